// hostsim's selection and model relations over the link: the user's
// selection (whole, paged, filtered), object types and records, assemblies,
// parents and children, the joints of a part, point objects and the inputs
// picked for a macro. (Object types, a joint's children and a part's joints
// are the model's own answers.)
//
// The host's conventions here:
// - ucmd_get_all_selected_objects hands the selection out in pages of at most
//   10,000 ids; the continuation int is the index of the next id; the answer
//   is 1 with a page and 0 (empty list) once every id has gone.
// - ucmd_get_selected_objects: the first 10,000 selected ids; the answer is
//   their number. ucmd_select_objects (kind, list): the selected objects of
//   that object type (0: all) into the list; the answer is their number.
// - Parents: a part's assembly (kind 4 asked, or any other kind when it has one), else the joint that made the object (kind 3). Children of an
//   assembly: its parts. Sub-objects: a joint's objects (of the kind asked,
//   0 all), an assembly's parts.
// - Object record (64 bytes, ucmd_select_object): int id at 0, int type at 4.
// - Macro input n of any macro object is the model's macro input n (from 1);
//   the second values travel only with ucmd_get_macro_input_ex.
#pragma once

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"

namespace hostsim {

class SelectionHost {
 public:
  explicit SelectionHost(Model* model) : model_(model) {}
  bool answer(HostCall& call, HostReply& reply);
  Responder responder(Responder next = Responder());
  // Pages handed out by ucmd_get_all_selected_objects so far.
  int pages() const { return pages_; }

 private:
  Model* model_;
  int pages_ = 0;
};

}  // namespace hostsim
