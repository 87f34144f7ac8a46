// The current bolt and stud settings that bolt-group creation and bolt
// modification copy into the host's records, their setters, the joint's bolt
// standard and the bolt description text.
#pragma once

#include <cstddef>

struct qz_screw_attributes_s {
  char size_type[10];
  char screwdin[20];
  double screw_diameter;
  double length;
  double tolerance;
  int assembly_type;
  double slot1;
  double slot2;
  int slotted_parts;
  int group;
  int structure;
  double other_length;
  int thread_in;
  int options[2];
  int option;
};

struct qz_stud_settings_s {
  double diameter;
  double requested_length;
  double length;
  int assembly_type;
  int group;
  char size_type[10];
  char screwdin[20];
};

// What qz_stud_attributes reads.
struct qz_stud_attributes_s {
  double diameter;
  double length;  // the requested length
  int unused;
  int assembly_type;
  int group;
  char size_type[10];
  char screwdin[20];
  double stud_length;
};

// The process-wide settings (zero at start, never reset between requests).
qz_screw_attributes_s& qz_current_screw_attributes();
qz_stud_settings_s& qz_current_stud_attributes();

int qz_screw_attributes(const char* size_type, double screw_diameter, double length, const char* screwdin,
                        double tolerance, int assembly_type, double slot1, double slot2, int group, int structure,
                        double other_length, int thread_in);
int qz_screw_attributes_d(const char* size_type, double screw_diameter, double length, double tolerance,
                          double slot1, double slot2, int group);
int qz_stud_attributes(const qz_stud_attributes_s* stud);
int qz_set_bolt_options(int first, int second);
int qz_set_bolt_option(int option);
void qz_set_slotted_parts(int mask);
int qz_get_joint_bolt_standard(char* standard);
// Writes the description (such as M20*60/0/0/2/1/60/0/1/110) into out, cut
// to size - 1 characters.
int qz_screw_description_text(const char* size_type, double diameter, double length, double a, int k, double b,
                              double c, char* out, std::size_t size);
