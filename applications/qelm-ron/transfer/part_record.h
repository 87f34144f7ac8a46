// The host's part record (qz_select_part) with the fields the transfer reads.
#pragma once

#include <string>

struct HostPartRecord {
  bool read = false;   // the host gave the record
  int object_type = 0;  // 2 a part
  std::string prefix;  // part position prefix
  int start = 0;       // position start number
  int position = 0;    // position number
  std::string name, profile, finish;
  int profile_type = 0;
  double height = 0, width = 0, further = 0, second_width = 0;
  double angle = 0;  // rotation angle in degrees
};

HostPartRecord ReadPartRecord(int part_id);
