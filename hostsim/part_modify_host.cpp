// Part record selection and masked modification, moving of objects.
#include "hostsim/part_modify_host.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

namespace pi = part_info;

// Stops at the first zero byte, at the field's width or at the end of the element, whichever comes
// first, so a field filled to its last byte without a closing zero is still read within bounds.
std::string modify_text_at(const Element& e, int offset, int width) {
  std::string s;
  for (int i = 0; i < width && offset + i < e.size && e.data[offset + i]; ++i)
    s += static_cast<char>(e.data[offset + i]);
  return s;
}

// Writes the whole field: at most width - 1 characters and zeros after them, so no old text
// remains. With a width of 4, "ABCDE" becomes "ABC" and a zero.
void set_text_at(Element& e, int offset, int width, const std::string& text) {
  for (int i = 0; i < width && offset + i < e.size; ++i)
    e.data[offset + i] = i < static_cast<int>(text.size()) && i < width - 1 ? static_cast<unsigned char>(text[i]) : 0;
}

// The rotation angle of the part about its axis in degrees, 0 to 360: the rotation code's quarter turns (VO
// -90, OB 0, HI +90, UN 180) and drot.
double rotation_angle(const Placement& pos) {
  // Code 0 with no drot gives -90, which becomes 270 below, because fmod keeps the sign of its
  // first argument. Code 2 with drot 300 gives 390 and so 30.
  const double a = std::fmod((pos.rotation - 1) * 90.0 + pos.drot, 360.0);
  return a < 0 ? a + 360.0 : a;
}

// The record of a part, or of the part a part cut or union holds (under the sub-object's id and type).
void fill_record(Model& m, const Part& p, Element& rec, int id, int type) {
  // Cleared first, because the profile fields and the reference points below are written only
  // under a condition and must read as zero otherwise.
  std::memset(rec.data, 0, rec.size);
  rec.set<int32_t>(id, pi::kId);
  rec.set<int32_t>(type, pi::kObjType);
  set_text_at(rec, pi::kPartPrefix, pi::kPrefixWidth, p.part_prefix);
  set_text_at(rec, pi::kAssemblyPrefix, pi::kPrefixWidth, p.assembly_prefix);
  rec.set<int32_t>(p.part_start, pi::kPartStart);
  rec.set<int32_t>(p.assembly_start, pi::kAssemblyStart);
  rec.set<int32_t>(p.position_number, pi::kPositionNo);
  set_text_at(rec, pi::kName, pi::kNameWidth, p.name);
  set_text_at(rec, pi::kProfile, pi::kProfileWidth, p.profile);
  set_text_at(rec, pi::kMaterial, pi::kMaterialWidth, p.material);
  set_text_at(rec, pi::kFinish, pi::kFinishWidth, p.finish);
  // The class is text in the model and an int in the record. Text that does not begin with a
  // number gives 0.
  rec.set<int32_t>(std::atoi(p.klass.c_str()), pi::kClass);
  const double off[6] = {p.pos.dx1, p.pos.dy1, p.pos.dz1, p.pos.dx2, p.pos.dy2, p.pos.dz2};
  for (int i = 0; i < 6; ++i) rec.set(off[i], pi::kOffsets + 8 * i);
  rec.set<int32_t>(p.pos.in_plane, pi::kInPlaneCode);
  rec.set(p.pos.dly, pi::kDly);
  rec.set<int32_t>(p.pos.rotation, pi::kRotationCode);
  rec.set(p.pos.drot, pi::kDrot);
  rec.set<int32_t>(p.pos.depth, pi::kDepthCode);
  rec.set(p.pos.dlz, pi::kDlz);
  Profile prof;
  if (m.catalogue() && m.catalogue()->find(p.profile, &prof)) {
    // Goes through the profile record, so the type and dimensions come out exactly as fill_record
    // of the catalogue lays them out.
    unsigned char profile_record[kProfileRecordSize] = {};
    ProfileCatalogue::fill_record(prof, profile_record);
    int32_t type = 0;
    std::memcpy(&type, profile_record + kProfTypeOffset, 4);
    rec.set<int32_t>(type, pi::kProfileType);
    for (int k = 0; k < kProfDimCount; ++k) {
      double d = 0;
      std::memcpy(&d, profile_record + kProfDim1Offset + 8 * k, 8);
      rec.set(d, pi::kProfileDims + 8 * k);
    }
  }
  rec.set(rotation_angle(p.pos), pi::kRotationAngle);
  // The bound keeps base + 2 * id + 1 within an int32. Part 7 gets base + 14 and base + 15, so no
  // two parts share a reference point id.
  if (p.id > 0 && p.id < (INT32_MAX - pi::kReferencePointBase) / 2) {
    rec.set<int32_t>(pi::kReferencePointBase + 2 * p.id, pi::kRefPoint1);
    rec.set<int32_t>(pi::kReferencePointBase + 2 * p.id + 1, pi::kRefPoint2);
  }
}

}  // namespace

bool PartModifyHost::answer(HostCall& call, HostReply& reply) {
  const CommandName n(call.name);
  auto& e = call.elements;
  if (n == "ucmd_select_part") {
    const int id = e[0].get<int32_t>();
    const Part* p = model_->part(id);
    const PartSubObject* sub = model_->subobject(id);
    // A part is preferred over a sub-object of the same id. An id that is neither, or a sub-object
    // of another type, answers 0 and leaves the record untouched.
    reply.result = 0;
    if (p)
      fill_record(*model_, *p, e[1], id, kObjPart);
    else if (sub && (sub->type == kObjPartCut || sub->type == kObjUnion))
      fill_record(*model_, sub->shape, e[1], id, sub->type);
    else
      return true;
    reply.result = 1;
    return true;
  }
  if (n == "ucmd_modify_part_object") {
    const Element& rec = e[0];
    const int mask = e[1].get<int32_t>();
    // Kept before the part is looked up, so masks() also lists the calls that are refused.
    masks_.push_back(mask);
    Part* p = model_->part(rec.get<int32_t>(pi::kId));
    reply.result = 0;
    if (!p) return true;
    // The changes are made on a copy and stored at the end, so a refused profile leaves the part
    // as it was. The mask's bits combine: 5 takes the profile and the position group.
    Part changed = *p;
    if (mask & 1) {
      changed.profile = modify_text_at(rec, pi::kProfile, pi::kProfileWidth);
      Profile prof;
      // A known_profile_ function replaces the catalogue's answer altogether. With neither of
      // them, no profile is accepted.
      const bool known = known_profile_ ? known_profile_(changed.profile)
                                        : model_->catalogue() && model_->catalogue()->find(changed.profile, &prof);
      if (!known) return true;
    }
    if (mask & 2) {
      changed.name = modify_text_at(rec, pi::kName, pi::kNameWidth);
      changed.material = modify_text_at(rec, pi::kMaterial, pi::kMaterialWidth);
      changed.finish = modify_text_at(rec, pi::kFinish, pi::kFinishWidth);
      // A class that passes through the record is normalised: "099" is selected as 99 and written
      // back as "99".
      changed.klass = std::to_string(rec.get<int32_t>(pi::kClass));
      changed.part_prefix = modify_text_at(rec, pi::kPartPrefix, pi::kPrefixWidth);
      changed.assembly_prefix = modify_text_at(rec, pi::kAssemblyPrefix, pi::kPrefixWidth);
      changed.part_start = rec.get<int32_t>(pi::kPartStart);
      changed.assembly_start = rec.get<int32_t>(pi::kAssemblyStart);
    }
    if (mask & 4) {
      double* off[6] = {&changed.pos.dx1, &changed.pos.dy1, &changed.pos.dz1,
                        &changed.pos.dx2, &changed.pos.dy2, &changed.pos.dz2};
      for (int i = 0; i < 6; ++i) *off[i] = rec.get<double>(pi::kOffsets + 8 * i);
      changed.pos.in_plane = rec.get<int32_t>(pi::kInPlaneCode);
      changed.pos.dly = rec.get<double>(pi::kDly);
      changed.pos.rotation = rec.get<int32_t>(pi::kRotationCode);
      changed.pos.drot = rec.get<double>(pi::kDrot);
      changed.pos.depth = rec.get<int32_t>(pi::kDepthCode);
      changed.pos.dlz = rec.get<double>(pi::kDlz);
    }
    *p = changed;
    // Called after the copy is stored, so the model finds the new values. This happens for a mask
    // with none of the three bits too, which also answers 1.
    model_->part_changed(p->id);
    reply.result = 1;
    return true;
  }
  if (n == "ucmd_move_object") {
    const int id = e[0].get<int32_t>();
    // The components are turned from the current plane into global ones here, before the model
    // gets them.
    const Vec v = model_->plane().vector_to_global(Vec(e[1].get<double>(), e[2].get<double>(), e[3].get<double>()));
    reply.result = model_->move_object(id, v) ? 1 : 0;
    return true;
  }
  return false;
}

// The returned function holds this, so the host must outlive it, while next is held by value.
Responder PartModifyHost::responder(Responder next) {
  return [this, next](HostCall& call, HostReply& reply) {
    // The order matters: call_fits guards the unchecked reads in answer(). A call that does not
    // fit goes on to next, or is left unanswered when next is empty.
    if (call_fits(call) && answer(call, reply)) return true;
    return next ? next(call, reply) : false;
  };
}

}  // namespace hostsim
