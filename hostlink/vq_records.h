// Records of the host's vq command family (saved planes, parts, assemblies,
// projects, reinforcements and bars) with the fields that the process names;
// bytes not named are the host's and travel as it fills them.
#pragma once

#include <cstddef>

#include "geometry/geo_point.h"
#include "hostlink/host_records.h"

// The host's saved work plane: opaque, handed back unchanged.
struct vq_plane_s {
  unsigned char bytes[200];
};

struct vq_assembly_s {
  int id;
  int obj_type;
  char prefix[24];
  int start_no;
  int pos_no;
  char name[64];
};

struct vq_part_s {
  int id;
  int obj_type;
  int sysnum;
  char prefix[22];
  char reserved34[22];
  int start_no;
  int reserved60;
  int pos_no;
  char name[22];
  char prof[62];
  char mat[22];
  char reserved174[274];
};

enum : int { VQ_PROJECT_TEXTS = 11, VQ_PROJECT_TEXT_SIZE = 82 };
struct vq_project_s {
  int id;
  int obj_type;
  char texts[VQ_PROJECT_TEXTS][VQ_PROJECT_TEXT_SIZE];
  char reserved[2];
};

enum : int { VQ_REINF_DOUBLES = 29 };
struct vq_reinf_s {
  int id;
  int obj_type;
  int cc;
  char bend[6];
  char steel[21];
  char name[21];
  char type_[21];
  char user_id[21];
  char reserved102[2];
  double values[VQ_REINF_DOUBLES];  // fii1..fii12, dx1, dy1, dz1, dx2, dy2, dz2, dist1..dist11
};

struct vq_bar_s {
  int id;
  int obj_type;
  int type;
  int bar_type;
  int fix_type;
  char steel[21];
  char reserved41[7];
  double fii, enddist, stirrup, radius, anch1, anch2, weldl;
  char reserved104[64];
};

enum : int { VQ_BAR_POLYGON_CAPACITY = 1000 };
struct vq_bar_polygon_s {
  int count;
  int reserved;
  geo_point_s points[VQ_BAR_POLYGON_CAPACITY];
  geo_point_s picked[VQ_BAR_POLYGON_CAPACITY];
  unsigned char tail[4000];
};

struct vq_coordsys_s {
  geo_point_s points[4];
};

// The int buffer of the bar creation (400 bytes).
enum : int { VQ_BAR_INT_CAPACITY = 100 };

static_assert(sizeof(vq_plane_s) == 200, "saved plane is 200 bytes");
static_assert(sizeof(vq_assembly_s) == 104 && offsetof(vq_assembly_s, start_no) == 32 &&
                  offsetof(vq_assembly_s, name) == 40,
              "assembly record");
static_assert(sizeof(vq_part_s) == 448 && offsetof(vq_part_s, start_no) == 56 && offsetof(vq_part_s, pos_no) == 64 &&
                  offsetof(vq_part_s, name) == 68 && offsetof(vq_part_s, prof) == 90 &&
                  offsetof(vq_part_s, mat) == 152,
              "part record");
static_assert(sizeof(vq_project_s) == 912 && offsetof(vq_project_s, texts) == 8, "project record");
static_assert(sizeof(vq_reinf_s) == 336 && offsetof(vq_reinf_s, steel) == 18 && offsetof(vq_reinf_s, user_id) == 81 &&
                  offsetof(vq_reinf_s, values) == 104,
              "reinforcement record");
static_assert(sizeof(vq_bar_s) == 168 && offsetof(vq_bar_s, steel) == 20 && offsetof(vq_bar_s, fii) == 48 &&
                  offsetof(vq_bar_s, weldl) == 96,
              "bar record");
static_assert(sizeof(vq_bar_polygon_s) == 52008 && offsetof(vq_bar_polygon_s, picked) == 24008,
              "bar polygon record");
static_assert(sizeof(vq_coordsys_s) == 96, "coordinate-system record");
