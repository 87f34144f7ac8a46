// hostsim's answer to the part-creation and shaping commands: it decodes the
// 9360-byte part record at the host's offsets, builds the part in the model
// (profiles from the catalogue, parametric plate names with the configured
// separator, beams, plates, polybeams, contour, folded and polyplates and
// surfacing), applies part cuts, unions, fittings, line cuts and polygon
// chamfers, keeps objects made while the temporary status is on apart from
// the running joint, deletes objects, and answers the plate prefixes, the
// unit question and the host variables of its model.
//
// Record offsets read (little-endian): 4 kind (2 = part), 9352 tail (4 for
// parts); texts 9238 profile (62), 9206 material (32), 9144 finish (62),
// 9300 name (22), 9012 class (22), 8984 / 8980 assembly prefix and start,
// 9328 / 9324 part prefix and start; offsets 9128 dx1, 9120 dy1, 9112 dz1,
// 9104 dx2, 9096 dy2, 9088 dz2; 9080 in-plane code, 9072 dly, 9064 rotation
// code, 9056 drot, 9048 depth code, 9040 dlz. A polygon record without the
// settings block (int 1424 = 0) sent with ucmd_create_polybeam is a polyplate.
//
// Chamfer types: 1 straight (a point x along the edge before the vertex and
// one y along the edge after it), any other a rounded corner between the
// same two points.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"
#include "hostsim/profile_catalogue.h"

namespace hostsim {

struct ReceivedRecord {
  std::string command;
  std::vector<unsigned char> record;  // the 9360 bytes as sent
  std::vector<Vec> points;            // in the plane coordinates they were sent in
  int result = 0;                     // the id answered, 0 when refused
};

struct Chamfer {
  int vertex = 0, type = 0;
  double x = 0, y = 0;
};

class PartCreationHost {
 public:
  // The model's catalogue is copied; the model is pointed at the copy, which
  // learns parametric plate names. Both must outlive the responder.
  explicit PartCreationHost(Model* model);
  PartCreationHost(const PartCreationHost&) = delete;
  PartCreationHost& operator=(const PartCreationHost&) = delete;

  // Host settings answered to the process.
  std::string plate_prefix = "PL";
  std::string folded_plate_prefix = "PL";
  std::string flat_prefix = "FL";
  std::string joint_material = "S235JR";
  std::string joint_position = "J\\1";
  bool imperial = false;

  // Answers the commands this file knows; false for the rest.
  bool answer(HostCall& call, HostReply& reply);
  // Tries answer, then next (when set).
  Responder responder(Responder next = Responder());

  const std::vector<ReceivedRecord>& records() const { return records_; }
  const std::set<int>& temporary() const { return temporary_; }
  int temporary_status() const { return temporary_status_; }
  const std::vector<Chamfer>* chamfers(int part_id) const;
  const std::vector<std::string>& refusals() const { return refusals_; }

  // The model's catalogue name for a profile text: the text itself when the
  // catalogue knows it, else a parametric plate name read with the model's
  // separator (QZ_PARAMETRIC_PROFILE_SEPARATOR, as the process reads it),
  // which is then learnt under its own name. False for an unknown profile.
  bool resolve_profile(const std::string& name);

 private:
  int create(HostCall& call, PartForm form, int record_index, int count_index, int points_index);
  bool chamfer(HostCall& call, HostReply& reply);
  void apply_chamfers(int part_id);
  int refuse(const std::string& command, const std::string& why);
  char separator() const;

  Model* model_;
  ProfileCatalogue catalogue_;
  std::vector<ReceivedRecord> records_;
  std::set<int> temporary_;
  int temporary_status_ = 0;
  struct Outline {
    std::vector<Vec> original;
    std::vector<Chamfer> chamfers;
  };
  std::map<int, Outline> outlines_;
  std::vector<std::string> refusals_;
};

}  // namespace hostsim
