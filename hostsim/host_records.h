// The records that the host puts into a joint or macro request, in their initial (unset) state, and the
// host joint record filled from a model joint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostsim/model.h"

namespace hostsim {

// A run of like fields of one of the process's records: `count` ints or doubles from byte `at`, and whether the
// host starts them unset (kUnsetInt, kUnsetDouble) or at 0.
struct RecordRun {
  enum Kind { Int, Double };
  size_t at;
  size_t count;
  Kind kind;
  bool starts_unset;
};
// The runs of ints and doubles of the record of this size: the parameter record, one or ten bolt-group records,
// the weld record, the joint attribute record and the host joint record; none for another size. The bytes
// outside them (texts, ints that start at 0) start at 0.
std::vector<RecordRun> record_runs(size_t size);
// The record of this size as the host initialises it: the runs that start unset unset, every other byte 0.
std::vector<uint8_t> initial_record(size_t size);

// Parameter record (3656 bytes) with every int, double and sub-record field unset and every text empty.
std::vector<uint8_t> unset_joint_parameters();
// One bolt-group record (1968 bytes): 11 ints and 218 doubles unset, deletion code 0, texts empty.
std::vector<uint8_t> unset_screw_parameters();
// Weld record (1928 bytes): two leading ints 0, every array unset, texts empty.
std::vector<uint8_t> unset_weld_parameters();

// Joint attribute record (13320 bytes) as the host initialises it: every int slot and double slot unset, the
// text area zero (layout in host_conventions.h).
std::vector<uint8_t> unset_joint_attributes();

// Host joint record (1048 bytes) for a request: joint id, primary, first ten secondaries, count, name,
// position type and the up direction (in the current plane, as the request carries it).
std::vector<uint8_t> joint_request_record(const Joint& joint, const Vec& up_in_plane);

// Macro request record (448 bytes): the macro object id at 0 and the macro number at 16.
std::vector<uint8_t> macro_request_record(int macro_object_id, int number);

}  // namespace hostsim
