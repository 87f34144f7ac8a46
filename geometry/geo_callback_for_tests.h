// A stand-in for the embedding environment's current and base systems, for
// geometry tests that need the global transformation callback.
#pragma once

#include "geometry/geo_matrix.h"
#include "geometry/geo_transform.h"

// Current and base systems start at the identity; a set is always accepted.
class StandInCallback : public geometry::GlobalTransformationCallback {
 public:
  StandInCallback() {
    geo_matrix_identity(&current_.to_global);
    geo_matrix_identity(&current_.to_local);
    base_ = current_;
  }
  geo_transformation_record_s* GetTransformation(geo_transformation_record_s* r) override {
    *r = current_;
    return r;
  }
  int SetTransformation(const geo_transformation_record_s* r) override {
    current_ = *r;
    return 1;
  }
  geo_transformation_record_s* GetBaseTransformation(geo_transformation_record_s* r) override {
    *r = base_;
    return r;
  }
  void SetBaseTransformation(const geo_transformation_record_s* r) override { base_ = *r; }
  int GetTag() override { return 0; }
  geo_transformation_record_s current_{};
  geo_transformation_record_s base_{};
};
