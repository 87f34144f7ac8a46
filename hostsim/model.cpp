// The stand-in host's object store: adding, finding and removing objects, attributes, variables and sets.
#include "hostsim/model.h"

#include <algorithm>
#include <cstring>

#include "hostsim/host_conventions.h"
#include "hostsim/host_paths.h"

namespace hostsim {

namespace {
// Keeps the objects of a model in one map per kind, with one id space shared between them and a
// type table saying which ids are taken. Adding an object settles its id, stores it and sets its
// type; all but assemblies are also entered in the running joint's list of created objects. Side
// indexes (who made an object, which bolt groups join a part, which assemblies list a member, the
// parts in id order, where parts start) follow these changes, some at once and some when next
// asked. A joint is rerun by start_rerun, then its adds, which get the old ids back through
// new_id, then end_rerun.
const char* const kFormNames[] = {"beam", "polybeam", "contour_plate", "folded_plate", "polyplate"};

}  // namespace

// The first bolt is the origin, and x points to the first other bolt that is off the axis line
// through it. With axis (0,0,2) and bolts (10,0,0), (10,0,5), (10,70,0), the second bolt is passed
// over, x is (0,1,0), y is (-1,0,0), and the frame is (10,0,0), (10,1000,0), (-990,0,0).
void derive_bolt_frame(BoltGroup* b) {
  // An axis of no length can't be made a unit vector, so global z stands in.
  const Vec z = norm(b->axis) > 1e-9 ? unit(b->axis) : Vec(0, 0, 1);
  const Vec o = b->positions.empty() ? Vec(0, 0, 0) : b->positions[0];
  // Takes away the part of d along z, which keeps x square to the axis even when the bolts are at
  // different heights.
  auto across = [&z](const Vec& d) { return d - z * dot(d, z); };
  Vec x(0, 0, 0);
  for (const Vec& p : b->positions)
    if (norm(across(p - o)) > 1e-6) {
      x = unit(across(p - o));
      break;
    }
  // x is still zero when there is one bolt or none, or they all lie along the axis. Global x is
  // then laid into the bolt plane, or global y when the axis itself runs along global x.
  if (norm(x) < 0.5) x = norm(across(Vec(1, 0, 0))) > 1e-6 ? unit(across(Vec(1, 0, 0))) : unit(across(Vec(0, 1, 0)));
  const Vec y = cross(z, x);
  b->frame[0] = o;
  b->frame[1] = o + x * 1000.0;
  b->frame[2] = o + y * 1000.0;
  b->framed = true;
}

// The names are found by the enum's number, so kFormNames must keep the order of PartForm; there
// is no range check.
const char* part_form_name(PartForm f) { return kFormNames[static_cast<int>(f)]; }

// The match is exact, and *f is left as it was when no name fits.
bool part_form_from_name(const std::string& s, PartForm* f) {
  for (int i = 0; i < 5; ++i)
    if (s == kFormNames[i]) {
      *f = static_cast<PartForm>(i);
      return true;
    }
  return false;
}

// Does nothing when the running joint isn't in the store. A joint is kept out of its own list,
// since its removal walks that list.
void Model::record_created(int id) {
  int j = running_joint();
  auto it = joints_.find(j);
  if (it == joints_.end() || j == id) return;
  it->second.created.push_back(id);
  note_made(j, id);
}

// The first maker goes into made_by_ and later ones into also_made_by_, so the usual single maker
// needs one lookup. If joints 5 and then 9 note object 20, made_by_ holds 5 and also_made_by_
// holds 9. Zero means no maker.
void Model::note_made(int joint_id, int id) {
  const int first = made_by_.of(id);
  if (first == 0)
    made_by_.set(id, joint_id);
  else if (first != joint_id)
    also_made_by_.insert(id, joint_id);
}

// The two indexes name the joints to visit, which saves searching every joint's list. They are
// cleared last because they are read on the way.
void Model::drop_from_made_lists(int id) {
  auto drop_from = [this, id](int joint_id) {
    if (Joint* j = joint(joint_id)) j->created.erase(std::remove(j->created.begin(), j->created.end(), id), j->created.end());
  };
  if (const int first = made_by_.of(id)) drop_from(first);
  for (int other : also_made_by_.of(id)) drop_from(other);
  made_by_.erase(id);
  also_made_by_.erase_key(id);
}

// Empties the joint's list and hands it over in the order made; the objects themselves stay in the
// model. The index entries go too, so that they agree with the emptied list.
std::vector<int> Model::take_created(int joint_id) {
  Joint* j = joint(joint_id);
  if (!j) return {};
  std::vector<int> made;
  made.swap(j->created);
  for (int id : made) {
    if (made_by_.of(id) == joint_id) made_by_.erase(id);
    also_made_by_.erase(id, joint_id);
  }
  return made;
}

void Model::add_created(int joint_id, const std::vector<int>& ids) {
  Joint* j = joint(joint_id);
  if (!j) return;
  j->created.insert(j->created.end(), ids.begin(), ids.end());
  for (int id : ids) note_made(joint_id, id);
}

void Model::forget_created(int joint_id, int id) {
  Joint* j = joint(joint_id);
  if (!j) return;
  j->created.erase(std::remove(j->created.begin(), j->created.end(), id), j->created.end());
  if (made_by_.of(id) == joint_id) made_by_.erase(id);
  also_made_by_.erase(id, joint_id);
}

// The indexes give candidates, and a joint counts when its list really holds the id. Of several,
// the lowest joint id wins: with candidates 9 and 5 both listing the object, the answer is 5. Zero
// means none.
int Model::joint_that_made(int id) const {
  int found = 0;
  auto take = [&](int joint_id) {
    auto j = joints_.find(joint_id);
    if (j == joints_.end() || (found != 0 && found < joint_id)) return;
    const std::vector<int>& c = j->second.created;
    if (std::find(c.begin(), c.end(), id) != c.end()) found = joint_id;
  };
  if (const int first = made_by_.of(id)) take(first);
  for (int other : also_made_by_.of(id)) take(other);
  return found;
}

// Returns the new id, or 0 with the reason in *error. A positive id already in use is refused
// here, whereas the other add methods quietly take a new one.
int Model::add_part(Part part, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return 0;
  };
  Profile prof;
  if (!catalogue_ || !catalogue_->find(part.profile, &prof)) return fail("unknown profile '" + part.profile + "'");
  // As a host does: a section of no height or width (a plate of no width or thickness) makes no part.
  if (!(prof.height() > 0) || !(prof.width() > 0))
    return fail("the profile '" + part.profile + "' has no size (height or width 0 or less)");
  size_t need = part.form == PartForm::ContourPlate ? 3 : 2;
  if (part.points.size() < need || part.points.size() > 100) return fail("wrong number of points");
  if (part.id > 0 && object_type(part.id) != 0) return fail("id " + std::to_string(part.id) + " is taken");
  if (part.id <= 0) part.id = new_id();
  reserve_id(part.id);
  int id = part.id;
  forget_shape(id);
  // The part has to be in the store before its solid can be tried, since part_frame and part_solid
  // look it up by id.
  const Part& added = parts_[id] = std::move(part);
  // A part whose frame stands has a base solid of some piece (part_frame builds it when pieces can go), and
  // joining only adds pieces: the whole solid is built only when something may cut it away.
  if (!part_frame(id, nullptr) || (!added.cuts.empty() && part_solid(id).pieces.empty())) {
    // Type, order and maker aren't entered yet, so taking the part and its shape out again is
    // enough. The id stays reserved.
    parts_.erase(id);
    forget_shape(id);
    return fail("the part has no solid (points too close or profile without size)");
  }
  set_type(id, kObjPart);
  part_order_added(&added);
  record_created(id);
  part_changed(id);
  return id;
}

int Model::add_bolt_group(BoltGroup b) {
  if (b.id <= 0 || object_type(b.id) != 0) b.id = new_id();
  if (!b.framed) derive_bolt_frame(&b);
  reserve_id(b.id);
  int id = b.id;
  // The index is filled before the group is moved into the map, because b.parts can't be relied on
  // afterwards.
  for (int part : b.parts) part_bolt_groups_.insert(part, id);
  bolts_[id] = std::move(b);
  set_type(id, kObjBoltGroup);
  record_created(id);
  return id;
}

int Model::add_weld(Weld w) {
  if (w.id <= 0 || object_type(w.id) != 0) w.id = new_id();
  reserve_id(w.id);
  int id = w.id;
  welds_[id] = std::move(w);
  set_type(id, kObjWeld);
  record_created(id);
  return id;
}

int Model::add_point(Vec global_point, int id) {
  if (id <= 0 || object_type(id) != 0) id = new_id();
  reserve_id(id);
  points_[id] = PointObject{id, global_point};
  set_type(id, kObjPoint);
  record_created(id);
  return id;
}

// Unlike the other kinds, an assembly isn't recorded with the running joint, so this call alone
// doesn't make it go when that joint is removed.
int Model::add_assembly(Assembly a) {
  if (a.id <= 0 || object_type(a.id) != 0) a.id = new_id();
  reserve_id(a.id);
  int id = a.id;
  for (int member : a.parts) assemblies_listing_.insert(member, id);
  assemblies_[id] = std::move(a);
  set_type(id, kObjAssembly);
  return id;
}

namespace {

// Copies bytes because an offset in a record need not be aligned for T. A value that would run
// past the end reads as zero: four bytes at offset 2 of a 5-byte record give 0.
template <class T>
T record_value(const std::vector<uint8_t>& r, size_t at) {
  T v{};
  if (at + sizeof(T) <= r.size()) std::memcpy(&v, r.data() + at, sizeof(T));
  return v;
}

}  // namespace

int Model::add_joint(Joint j) {
  if (j.id <= 0 || object_type(j.id) != 0) j.id = new_id();
  reserve_id(j.id);
  int id = j.id;
  record_created(id);
  joints_[id] = std::move(j);
  set_type(id, kObjJoint);
  // A joint may arrive with its list already filled; without these notes, removing one of those
  // objects would leave its id in the list.
  for (int made : joints_[id].created) note_made(id, made);
  const std::vector<uint8_t>& A = joints_[id].attributes;
  // A record of any other size is stored with the joint but not unpacked into named attributes.
  if (A.size() == size_t(kJointAttrSize)) {
    namespace ja = joint_attr;
    const std::pair<const char*, int> ints[] = {{"cut", ja::kCut}, {"cut1", ja::kCut1}, {"cut2", ja::kCut2},
                                                {"typ", ja::kTyp}, {"atab1", ja::kAtab1}};
    for (const auto& s : ints) {
      int32_t v = record_value<int32_t>(A, s.second);
      // An unset field gets no attribute, so a lookup doesn't mistake the unset mark for a value.
      if (v == kUnsetInt) continue;
      set_attribute(id, s.first, AttrValue::of_int(v));
    }
    const std::pair<const char*, int> dbls[] = {{"dx", ja::kDx}, {"dy", ja::kDy}, {"tj1", ja::kTj1}, {"tj2", ja::kTj2}};
    for (const auto& s : dbls) {
      double v = record_value<double>(A, s.second);
      if (v == kUnsetDouble) continue;
      set_attribute(id, s.first, AttrValue::of_double(v));
    }
    const char* t = reinterpret_cast<const char*>(A.data() + ja::kLprof);
    // The text may fill its whole field with no closing zero, so the length is bounded by the
    // field's width.
    std::string lprof(t, strnlen(t, ja::kLprofWidth));
    if (!lprof.empty()) {
      set_attribute(id, "lprof", AttrValue::of_text(lprof));
    }
  }
  return id;
}

// During a rerun the old ids are handed out first, in the order they were made, passing over those
// taken meanwhile. With 12 and 15 waiting and 12 taken, the next id is 15, and after that the
// counter goes on.
int Model::new_id() {
  while (!reused_ids_.empty()) {
    const int id = reused_ids_.front();
    reused_ids_.erase(reused_ids_.begin());
    if (object_type(id) == 0) return id;
  }
  return next_id_++;
}

// Removes what the joint made but keeps the attributes under the old ids, so an object remade with
// the same id finds them again. Must be closed with end_rerun.
bool Model::start_rerun(int joint_id) {
  Joint* j = joint(joint_id);
  if (!j) return false;
  // A copy, since remove_object takes ids out of the joint's own list during the loop.
  const std::vector<int> made = j->created;
  for (int id : made) {
    auto kept = attributes_.find(id);
    std::map<std::string, AttrValue> attributes;
    if (kept != attributes_.end()) attributes = kept->second;
    remove_object(id);
    if (!attributes.empty()) attributes_[id] = std::move(attributes);
  }
  reused_ids_ = made;
  rerun_ids_ = made;
  return true;
}

// Attributes kept for an id that the rerun didn't use again are dropped here; those of remade
// objects stay.
void Model::end_rerun() {
  for (int id : rerun_ids_)
    if (object_type(id) == 0) attributes_.erase(id);
  reused_ids_.clear();
  rerun_ids_.clear();
}

bool Model::remove_object(int id) {
  // A joint takes what it made with it (its main and secondary parts stay): the objects it made are gone before
  // the joint, so a sub-joint it made goes with its own objects as well.
  if (const Joint* j = joint(id)) {
    // Copied because removing what it made edits this joint's list while the loop is walking it.
    const Joint kept = *j;
    for (int made : kept.created)
      if (made != id && made != kept.primary &&
          std::find(kept.secondaries.begin(), kept.secondaries.end(), made) == kept.secondaries.end())
        remove_object(made);
  }
  if (!remove_subobject(id)) {
    if (const BoltGroup* g = bolt_group(id))
      for (int part : g->parts) part_bolt_groups_.erase(part, id);
    // Taken before the key is erased, as the list is needed again once the part is gone.
    const std::vector<int> shapers = part_shapers_.of(id);
    part_shapers_.erase_key(id);
    if (auto a = assemblies_.find(id); a != assemblies_.end())
      for (int member : a->second.parts) assemblies_listing_.erase(member, id);
    if (parts_.count(id)) {
      // Both calls come before the erase: the order list holds pointers to the parts, and its
      // search reads their ids.
      part_changed(id);
      part_order_removed(id);
    }
    bool gone = parts_.erase(id) + bolts_.erase(id) + welds_.erase(id) + points_.erase(id) + assemblies_.erase(id) +
                joints_.erase(id);
    // An id found in no map stops here, with its attributes and the selection untouched.
    if (!gone) return false;
    set_type(id, 0);
    // What shaped a removed part goes with it.
    for (int sub : shapers)
      if (subobjects_.erase(sub)) {
        set_type(sub, 0);
        drop_from_made_lists(sub);
      }
  }
  attributes_.erase(id);
  drop_from_made_lists(id);
  selection_.erase(std::remove(selection_.begin(), selection_.end(), id), selection_.end());
  return true;
}

// Handles parts, bolt groups, welds and points; other kinds give false. Fetching the part through
// the non-const part() also forgets its shape, so the solid is built anew from the shifted points.
bool Model::move_object(int id, const Vec& v) {
  auto shift = [&v](std::vector<Vec>& points) {
    for (Vec& q : points) q = q + v;
  };
  if (Part* p = part(id)) {
    part_changed(id);
    shift(p->points);
    for (PlaneCut& c : p->plane_cuts)
      for (Vec& q : c.p) q = q + v;
    // Its fittings and line cuts move with it.
    for (int sub : part_shapers_.of(id)) {
      auto kv = subobjects_.find(sub);
      if (kv != subobjects_.end() && (kv->second.type == kObjFitting || kv->second.type == kObjLineCut))
        for (Vec& q : kv->second.frame) q = q + v;
    }
    return true;
  }
  if (auto b = bolts_.find(id); b != bolts_.end()) {
    shift(b->second.positions);
    for (Vec& q : b->second.frame) q = q + v;
    return true;
  }
  if (auto w = welds_.find(id); w != welds_.end()) {
    shift(w->second.points);
    return true;
  }
  if (auto pt = points_.find(id); pt != points_.end()) {
    pt->second.p = pt->second.p + v;
    return true;
  }
  return false;
}

int Model::object_type(int id) const { return types_.of(id); }

// Built from the map on first use and then kept up by part_order_added and part_order_removed. The
// list changes with later adds and removals, so a caller shouldn't hold on to it across them.
const std::vector<const Part*>& Model::parts_in_id_order() const {
  if (!part_order_.made) {
    part_order_.parts.clear();
    part_order_.parts.reserve(parts_.size());
    for (const auto& kv : parts_) part_order_.parts.push_back(&kv.second);
    part_order_.made = true;
  }
  return part_order_.parts;
}

void Model::part_order_added(const Part* p) {
  if (!part_order_.made) return;
  std::vector<const Part*>& order = part_order_.parts;
  if (order.empty() || order.back()->id < p->id) {
    order.push_back(p);  // a model loaded or made in id order
    return;
  }
  // A reused or given id may fall in the middle: adding 30 to 10, 20, 40 puts it before 40.
  order.insert(std::lower_bound(order.begin(), order.end(), p->id, [](const Part* q, int id) { return q->id < id; }),
               p);
}

void Model::part_order_removed(int id) {
  if (!part_order_.made) return;
  std::vector<const Part*>& order = part_order_.parts;
  auto at = std::lower_bound(order.begin(), order.end(), id, [](const Part* q, int i) { return q->id < i; });
  if (at == order.end() || (*at)->id != id) return;
  // A part near the end (what a run made last) leaves the block at once; one further in would move much of a big
  // model's block on every removal: the order is then made again when next asked.
  constexpr long kMovedAtMost = 64;
  // Of 1000 parts, removing the one at index 950 moves at most 50 pointers and is done at once; at
  // index 899 it is 101 from the end, and the list is dropped instead.
  if (order.end() - at <= kMovedAtMost)
    order.erase(at);
  else
    part_order_.forget();
}

Weld* Model::weld(int id) {
  auto it = welds_.find(id);
  return it == welds_.end() ? nullptr : &it->second;
}

// Each call for a stored part costs it its shape, so code that just reads should use the const
// overload.
Part* Model::part(int id) {
  auto it = parts_.find(id);
  if (it == parts_.end()) return nullptr;
  forget_shape(id);  // the caller may change it
  return &it->second;
}

BoltGroup* Model::bolt_group(int id) {
  auto it = bolts_.find(id);
  return it == bolts_.end() ? nullptr : &it->second;
}

// The parts must be changed here and not on the group itself, or part_bolt_groups_ would still
// point from the old parts.
bool Model::set_bolt_parts(int id, std::vector<int> parts) {
  BoltGroup* g = bolt_group(id);
  if (!g) return false;
  for (int part : g->parts) part_bolt_groups_.erase(part, id);
  for (int part : parts) part_bolt_groups_.insert(part, id);
  g->parts = std::move(parts);
  return true;
}

const Part* Model::part(int id) const {
  auto it = parts_.find(id);
  return it == parts_.end() ? nullptr : &it->second;
}

// Brings the index of part origins up to date before searching it: all parts when it is stale,
// otherwise those waiting in unplaced_. A part without a frame is left out of the index.
std::vector<int> Model::parts_starting_near(const Vec& p, double radius) const {
  auto place = [this](int id) {
    PartFrame f;
    if (part_frame(id, &f))
      places_.set(id, f.origin);
    else
      places_.erase(id);
  };
  if (places_stale_) {
    places_.clear();
    for (const auto& kv : parts_) place(kv.first);
    places_stale_ = false;
  } else {
    for (int id : unplaced_) place(id);
  }
  unplaced_.clear();
  return places_.near(p, radius);
}

// The assembly named on the part itself goes before any assembly that lists it. Zero means none.
int Model::assembly_of(int id) const {
  if (const Part* p = part(id))
    if (p->assembly) return p->assembly;
  const std::vector<int>& listing = assemblies_listing_.of(id);
  return listing.empty() ? 0 : listing.front();
}

Joint* Model::joint(int id) {
  auto it = joints_.find(id);
  return it == joints_.end() ? nullptr : &it->second;
}

bool Model::part_profile(int id, Profile* p) const {
  const Part* pt = part(id);
  return pt && catalogue_ && catalogue_->find(pt->profile, p);
}

// Tries the cut on the part first and records a sub-object for it once the solid is known to
// survive.
bool Model::add_fitting(int part_id, const Vec global_plane[3], bool line_cut, int id) {
  Part* p = part(part_id);
  if (!p) return false;
  // Three points in a line, or falling together, span no plane and give a normal of no length.
  Vec n = cross(global_plane[1] - global_plane[0], global_plane[2] - global_plane[0]);
  if (norm(n) < 1e-6) return false;
  PlaneCut c;
  for (int i = 0; i < 3; ++i) c.p[i] = global_plane[i];
  c.line_cut = line_cut;
  p->plane_cuts.push_back(c);
  if (part_solid(part_id).pieces.empty()) {
    // A cut that leaves nothing is refused.
    p->plane_cuts.pop_back();
    forget_shape(part_id);
    return false;
  }
  PartSubObject sub;
  sub.id = id;
  sub.type = line_cut ? kObjLineCut : kObjFitting;
  sub.part = part_id;
  const Vec x = unit(global_plane[1] - global_plane[0]);
  const Vec along_y = global_plane[2] - global_plane[0];
  sub.frame[0] = global_plane[0];
  sub.frame[1] = global_plane[0] + x * 1000.0;
  // The third point is squared against x. For points (0,0,0), (0,200,0), (0,50,30), x is (0,1,0),
  // the 50 along it is taken off, and the frame's third point becomes (0,0,1000).
  sub.frame[2] = global_plane[0] + unit(along_y - x * dot(along_y, x)) * 1000.0;
  // The cut carries its sub-object's id, which ties the two records together.
  p->plane_cuts.back().id = add_subobject(sub);
  return true;
}

int Model::add_part_cut(int cutter_id, int part_id, int type, int id) {
  Part* p = part(part_id);
  if (!p || !part(cutter_id) || cutter_id == part_id) return 0;
  // Type 39 is answered with 1 and stores nothing; types other than 11, 38 and 39 give 0.
  if (type != 11 && type != 38) return type == 39 ? 1 : 0;
  PartSubObject sub;
  sub.id = id;
  sub.type = type;
  sub.part = part_id;
  sub.other = cutter_id;
  // The cutter's shape, solid and frame go into the sub-object, beside its id in sub.other.
  sub.shape = *part(cutter_id);
  sub.solid = part_solid(cutter_id);
  PartFrame f;
  if (part_frame(cutter_id, &f)) {
    sub.frame[0] = f.origin;
    sub.frame[1] = f.x_point;
    sub.frame[2] = f.y_point;
  }
  return restore_part_cut(sub);
}

// Null when the id has no attributes or none of that name. Attributes are held by id apart from
// the objects, which lets a rerun keep them.
const AttrValue* Model::attribute(int id, const std::string& name) const {
  auto it = attributes_.find(id);
  if (it == attributes_.end()) return nullptr;
  auto jt = it->second.find(name);
  return jt == it->second.end() ? nullptr : &jt->second;
}

const std::string* Model::variable(const std::string& name) const {
  auto it = variables_.find(name);
  return it == variables_.end() ? nullptr : &it->second;
}

bool Model::is_folder_variable(const std::string& name) {
  static const char* const kFolders[] = {"QZ_PROFDB", "QZ_APPLICATIONS", "QZ_SYSTEM", "QZ_FIRM", "QZ_PROJECT"};
  for (const char* f : kFolders)
    if (name == f) return true;
  return false;
}

// *value is written when the variable exists; the folder variables are answered as resolved paths,
// the others as set.
bool Model::host_variable(const std::string& name, std::string* value) const {
  const std::string* v = variable(name);
  if (!v) return false;
  *value = is_folder_variable(name) ? resolved_folder(*v) : *v;
  return true;
}

std::string Model::resolved_folder(const std::string& folder) const {
  // A model made in memory answers its folders as set: relative to the process's current folder.
  return base_folder_.empty() ? folder : host_path_from(base_folder_, folder);
}

const std::string* Model::translation(const std::string& group, const std::string& key) const {
  auto it = translations_.find({group, key});
  return it == translations_.end() ? nullptr : &it->second;
}

const JointAttrSet* Model::joint_attr_set(int number, const std::string& name) const {
  auto it = attr_sets_.find({number, name});
  return it == attr_sets_.end() ? nullptr : &it->second;
}

namespace {

// The value at `byte` of a joint's parameter record, or where it is unset there, of its number's "default" set.
template <typename T>
T parameter_of(const Model& m, int joint, int byte, T unset) {
  const auto j = m.joints().find(joint);
  // A negative offset must be turned away before the cast, which would make it a huge one.
  if (j == m.joints().end() || byte < 0) return unset;
  const size_t at = static_cast<size_t>(byte);
  // The size is tested here because record_value answers zero past the end, and a record too short
  // has to count as unset for the default set to be asked.
  T v = j->second.params.size() >= at + sizeof(T) ? record_value<T>(j->second.params, at) : unset;
  if (v != unset) return v;
  const JointAttrSet* set = m.joint_attr_set(j->second.number, "default");
  if (set && set->params.size() >= at + sizeof(T)) v = record_value<T>(set->params, at);
  return v;
}

}  // namespace

double Model::joint_parameter(int joint, int byte) const {
  return parameter_of<double>(*this, joint, byte, kUnsetDouble);
}

int Model::joint_parameter_int(int joint, int byte) const {
  return parameter_of<int32_t>(*this, joint, byte, kUnsetInt);
}

// The status is remembered as the last one even when no joint has this id.
void Model::set_joint_status(int joint_id, int status) {
  last_status_ = status;
  if (Joint* j = joint(joint_id)) j->status = status;
}

}  // namespace hostsim
