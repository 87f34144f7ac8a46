// The stand-in host's model: parts, bolt groups, welds, points, joints, assemblies, attributes, selection,
// host variables, joint attribute sets, the message log, the work plane and the requests the model is made for;
// all geometry stored in global mm.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/geo_extrema.h"
#include "hostsim/id_lists.h"
#include "hostsim/id_types.h"
#include "hostsim/model_motion.h"
#include "hostsim/part_places.h"
#include "hostsim/profile_catalogue.h"
#include "hostsim/sim_vec.h"
#include "hostsim/solid.h"
#include "hostsim/work_plane.h"

namespace hostsim {

enum class PartForm { Beam, Polybeam, ContourPlate, FoldedPlate, Polyplate };
const char* part_form_name(PartForm f);
bool part_form_from_name(const std::string& s, PartForm* f);

// Position codes as numbers: in plane 0 MI, 1 LI, 2 RE; rotation 0 VO, 1 OB, 2 HI, 3 UN; depth 0 MI, 1 VO, 2 HI.
struct Placement {
  double dx1 = 0, dy1 = 0, dz1 = 0, dx2 = 0, dy2 = 0, dz2 = 0;
  int in_plane = 0;
  double dly = 0;
  int rotation = 1;
  double drot = 0;
  int depth = 0;
  double dlz = 0;
};

// A fitting or line cut: the plane through three global points.
struct PlaneCut {
  Vec p[3];
  bool line_cut = false;
  int id = 0;  // its id as a sub-object of the part
};

struct Part {
  int id = 0;
  PartForm form = PartForm::Beam;
  std::string profile, material, finish, name, klass;
  std::string part_prefix, assembly_prefix;
  int part_start = 1, assembly_start = 1;
  int position_number = 0;  // given by the host's numbering; the mark is prefix + (start + position number - 1)
  bool numbering_up_to_date = true;  // false: changed since the host last numbered the model
  Placement pos;
  std::vector<Vec> points;           // defining points, global
  Vec plane_x{1, 0, 0}, plane_z{0, 0, 1};  // the work plane's axes when the part was made (global)
  std::vector<PlaneCut> plane_cuts;  // fittings and line cuts in the order made
  std::vector<std::pair<int, Solid>> cuts;    // cutting part id and its solid when cut
  std::vector<std::pair<int, Solid>> unions;  // joined part id and its solid when joined
  int assembly = 0;
};

// The members are ordered so that no padding falls between them: a big model holds hundreds of thousands.
struct BoltGroup {
  int id = 0;
  int kind = 0;
  std::string standard;
  double diameter = 0, hole = 0, length = 0;
  std::vector<Vec> positions;  // bolt centres, global
  Vec axis{0, 0, 1};           // bolt direction, global
  std::vector<int> parts;      // parts bolted, in the host's order (the first along the bolt first)
  // A group from a model file: its slot lengths (x and y of its own system) and the slotted parts (bit k: the
  // k-th part of the order along the bolt, k = 0 to 4); a group made over the link keeps these in its record.
  double slot1 = 0, slot2 = 0;
  int slotted_parts = 0;
  // The group's own system (global): origin, x point and y point 1000 mm along its axes; the record's bolt
  // positions are in it (host_conventions.h item 4). Unset (framed false): add_bolt_group derives it.
  bool framed = false;
  Vec frame[3];
  double other_length = 0;     // the extra bolt length the group was given (record byte 208)
  std::vector<uint8_t> info;   // the host's bolt-group record (2640 bytes) when made over the link or changed
};

// The system a group without its own takes from its bolts (one loaded from a model file): origin at the first
// bolt, z along the bolt axis, x toward the first bolt that lies elsewhere across the axis, else the global x (or
// y) made square to z.
void derive_bolt_frame(BoltGroup* b);

// What shapes a part, as an object of its own whose father is the part (host_conventions.h item 8): a fitting
// or line cut, a cut made by another part, or a part joined to it.
struct PartSubObject {
  int id = 0;
  int type = 0;   // kObjFitting, kObjLineCut, kObjPartCut or kObjUnion
  int part = 0;   // the part it shapes
  int other = 0;  // the cutting or joined part (part cuts and unions)
  Part shape;     // that part's record and defining points as they were (part cuts and unions)
  Vec frame[3];   // its own system (global): origin, x point, y point
  Solid solid;    // the cutting or joined solid (part cuts and unions)
};

struct Weld {
  int id = 0;
  int main_part = 0, secondary_part = 0;
  double size = 0;
  int type = 0;
  std::vector<Vec> points;  // weld line, global
  std::vector<uint8_t> record;  // the weld-creation record as last sent (6808 bytes), empty when none
};

struct PointObject {
  int id = 0;
  Vec p;
};

struct Assembly {
  int id = 0;
  std::string prefix, name;
  int start = 1;
  int position_number = 0;
  std::vector<int> parts;
};

struct Joint {
  int id = 0;
  int number = 0;
  int primary = 0;
  std::vector<int> secondaries;
  std::string name;
  int position_type = 0;
  Vec up{0, 0, 1000};                     // global direction
  std::vector<uint8_t> record;            // host joint record as sent (1048 bytes), empty for a loaded joint
  std::vector<uint8_t> attributes;        // joint attribute record (13320 bytes), empty when none
  // The parameter record (3656 bytes) the joint was last run with, as its request gave it (the host keeps a
  // joint's parameters with it); empty when it was given none.
  std::vector<uint8_t> params;
  // Objects the joint made, in order. Changed through the model (record_created, add_joint, take_created,
  // add_created, forget_created), which keeps an index of the joints that name each object.
  std::vector<int> created;
  int status = 0;
};

// A joint that the process handed to the host's own application (prefix 0) with
// `ucmd_joint_in_other_application`: what the host received, points as sent (in the plane current then).
struct ForwardedJoint {
  int prefix = 0;
  int number = 0;
  Vec up, xdir, refer_point;
  std::vector<uint8_t> joint_record;  // host joint record (1048 bytes)
  std::vector<uint8_t> params;        // parameter record (3656 bytes)
  std::vector<uint8_t> bolts;         // the ten bolt records (19680 bytes)
  int bolt_records = 0;               // how many of them the process filled
  int result = 0;                     // what the host answered
};

// A named attribute value: int, double or text.
struct AttrValue {
  enum Kind { Int, Double, Text } kind = Int;
  int32_t i = 0;
  double d = 0;
  std::string s;
  // The value type the host answers when it is not the kind's own (0, 1, 2):
  // 3 a number with a text (d and s), 7 a real (d).
  int host_type = -1;

  static AttrValue of_int(int32_t v) {
    AttrValue a;
    a.kind = Int;
    a.i = v;
    return a;
  }
  static AttrValue of_double(double v) {
    AttrValue a;
    a.kind = Double;
    a.d = v;
    return a;
  }
  static AttrValue of_text(std::string v) {
    AttrValue a;
    a.kind = Text;
    a.s = std::move(v);
    return a;
  }
};

// A joint's default attribute set: raw parameter record (3656), ten bolt records (19680) and weld record (1928).
struct JointAttrSet {
  std::vector<uint8_t> params, bolts, weld;
};

// A reinforcing bar object: the host record as last sent (kept byte for byte; its first int is the id).
struct Rebar {
  int id = 0;
  int kind = 0;  // 0 single rebar, 1 rebar group, 2 rebar mesh
  std::vector<uint8_t> record;
};

// A twin pair the host knows (the model file's list): asked for either part, the host answers the other,
// through the twin slot or by changing the part slot (host_conventions.h item 6).
struct TwinPair {
  int part = 0, twin = 0;
  bool through_part_slot = false;
};

struct MacroInput {
  int kind = 0;
  std::vector<int> items;
  std::vector<int> second;
};

// A request that a model file is made for: a joint or detail (sent with jcmd_run_standard_joint; n above 1000
// of the number is detail n - 1000) or a macro (mcmd_run_macro), with its parts, mode and up direction (in the
// plane current when it runs) or its macro inputs, or the inquiry of an object (mcmd_inquire_object_info, with
// the object's id in number), and a short title.
struct Request {
  enum Kind { Joint, Macro, Inquire } kind = Joint;
  int number = 0;
  std::string title;
  int primary = 0;
  std::vector<int> secondaries;
  int mode = 1;
  Vec up{0, 0, 1000};
  Vec at{0, 0, 0};  // the reference point (point 2 of the request): where a detail is made
  std::vector<MacroInput> inputs;  // a macro's; empty: the model's own macro inputs stay
  std::map<std::string, AttrValue> attributes;  // the attributes of its macro or joint object
  // What the host's own joints (prefix 0) that this joint request forwards answer.
  int host_joint_result = 1;
  // A joint request that runs again the joint the model holds for the same number, primary and secondaries
  // (the last one), as the host does when one of its parts changes; none: it runs as a new joint.
  bool rerun = false;
  // Why the request makes nothing where the process says nothing of it (a case the connection leaves silent): what
  // the model's author states, shown in place of a reason.
  std::string nothing_because;
  // The parameter, ten bolt and weld records a joint request carries (the values the user gave the joint);
  // an empty record goes out unset, as the process's initialisers leave it.
  JointAttrSet records;
};

// Where a part runs and what it looks like, in global coordinates.
struct PartFrame {
  Vec origin, x_point, y_point;  // as the coordinate-system command answers (origin to x point = length)
  Vec x, y, z;                   // unit axes
  double length = 0;
};

class Model {
 public:
  explicit Model(const ProfileCatalogue* catalogue = nullptr) : catalogue_(catalogue) {}
  // The database file name a model answers when its file names none.
  static constexpr const char* kDefaultDatabase = "model.db1";

  const ProfileCatalogue* catalogue() const { return catalogue_; }
  void set_catalogue(const ProfileCatalogue* c) {
    catalogue_ = c;
    places_stale_ = true;
    forget_shapes();
  }

  // ---- objects ----
  // The next free id: while a joint runs again, the ids of what it made before, in order.
  int new_id();
  void reserve_id(int id) {
    if (id >= next_id_) next_id_ = id + 1;
  }
  // Adds a part; its profile must be in the catalogue and its points enough for its form. Answers the id, 0
  // when refused (why in *error).
  int add_part(Part part, std::string* error = nullptr);
  int add_bolt_group(BoltGroup b);
  int add_weld(Weld w);
  int add_point(Vec global_point, int id = 0);
  int add_assembly(Assembly a);
  // A joint with an attribute record also gets the record's set named slots as attributes ("cut", "cut1",
  // "cut2", "typ", "atab1", "dx", "dy", "tj1", "tj2", "lprof"; host_conventions.h).
  int add_joint(Joint j);
  // Removes a part (with what shapes it), bolt group, weld, point, assembly, joint (with the objects it made; its
  // main and secondary parts stay) or sub-object (a fitting, line cut, part cut or union: its part is shaped
  // without it); false for another id.
  bool remove_object(int id);
  // A joint run again (host_conventions.h item 3): start_rerun deletes what the joint made, keeping their user
  // attributes, and hands their ids to what it makes anew; end_rerun drops the attributes of ids not made again.
  // False when there is no such joint.
  bool start_rerun(int joint_id);
  void end_rerun();
  // Moves a part, bolt group, weld or point object by v (global); false for any other id.
  bool move_object(int id, const Vec& v);
  // Turns and moves everything the model holds in global coordinates (model_motion.cpp), the requests' up
  // directions and reference points with it.
  void apply_motion(const Motion& m);
  // The type code of an object (host_conventions.h ObjectType), 0 when there is none.
  int object_type(int id) const;
  // What a joint made, taken out of it (its list left empty); none for another id.
  std::vector<int> take_created(int joint_id);
  // Ids added at the end of what a joint made; nothing for another id.
  void add_created(int joint_id, const std::vector<int>& ids);
  // Takes id off what a joint made.
  void forget_created(int joint_id, int id);
  // The joint that made an object (the lowest id of the joints whose made list names it), 0 when none.
  int joint_that_made(int id) const;

  // A change to a part's points, placement or profile made through the pointer is told with part_changed.
  Part* part(int id);
  const Part* part(int id) const;
  // Tells the model that a part's points, placement or profile changed (or the part came or went), so that
  // what it keeps about where parts lie follows.
  void part_changed(int id) {
    forget_shape(id);
    if (!places_stale_) unplaced_.insert(id);
  }
  // The parts whose frame origin lies within radius of p (global), in increasing id order: what the host's
  // twin rule looks at, answered without a walk over the model.
  std::vector<int> parts_starting_near(const Vec& p, double radius) const;
  // The assembly of a part, bolt group or any other object an assembly lists (the lowest such assembly id),
  // 0 when none.
  int assembly_of(int id) const;
  Joint* joint(int id);
  BoltGroup* bolt_group(int id);
  // Replaces the parts a bolt group goes through; false when there is no such group.
  bool set_bolt_parts(int id, std::vector<int> parts);
  Weld* weld(int id);
  const std::map<int, Part>& parts() const { return parts_; }
  // The parts in increasing id order: a walk over every part (a big model's picture) goes through this block
  // rather than step by step through the map's entries, which lie far apart in memory.
  const std::vector<const Part*>& parts_in_id_order() const;
  const std::map<int, BoltGroup>& bolt_groups() const { return bolts_; }
  const std::map<int, Weld>& welds() const { return welds_; }
  const std::map<int, PointObject>& points() const { return points_; }
  const std::map<int, Assembly>& assemblies() const { return assemblies_; }
  const std::map<int, Joint>& joints() const { return joints_; }

  // ---- shaping ----
  // Each fitting, line cut, part cut and union is also a sub-object of the part (id: a free one when 0).
  bool add_fitting(int part_id, const Vec global_plane[3], bool line_cut, int id = 0);
  // type 11 cut (cutter's solid removed from the part), 38 union (other part's solid joined), 39 weld cut (kept
  // as a record only). Answers the id of the cut or union object made, 1 for a weld cut (no object), 0 for
  // unknown parts or types.
  int add_part_cut(int cutter_id, int part_id, int type, int id = 0);
  // A part cut or union as a model file keeps it (its cutting or joined part may be gone): its id, 0 when its
  // part is unknown or its type is neither.
  int restore_part_cut(PartSubObject cut);
  const PartSubObject* subobject(int id) const;
  const std::map<int, PartSubObject>& subobjects() const { return subobjects_; }
  // The part's sub-objects: the bolt groups through it, then what shapes it in the order made.
  std::vector<int> part_subobjects(int part_id) const;
  // The bolt groups through a part, in increasing id order.
  const std::vector<int>& part_bolt_groups(int part_id) const { return part_bolt_groups_.of(part_id); }
  // The system of a part, bolt group or sub-object (global origin, x point, y point); false for another id.
  bool object_frame(int id, Vec out[3]) const;

  // ---- geometry (global) ----
  bool part_frame(int id, PartFrame* f) const;
  Solid part_solid(int id) const;
  // The part's own solid: its section with its fittings and cuts, without the solids that unions join to it.
  Solid part_own_solid(int id) const;
  bool part_profile(int id, Profile* p) const;

  // ---- geometry answers in the current work plane ----
  WorkPlane& plane() { return plane_; }
  const WorkPlane& plane() const { return plane_; }
  // origin, x point, y point in plane coordinates of a part or a bolt group; false for any other id.
  bool coord_system(int id, Vec out[3]) const;
  // Box of the solid's corners in plane coordinates; false for an unknown part or an empty solid.
  bool extrema(int id, geo_extrema_s* box) const;
  // Entry and exit points (plane coordinates) of the line p1 -> p2 (plane coordinates), at most max_points.
  std::vector<Vec> pierce(int id, const Vec& p1, const Vec& p2, size_t max_points) const;
  std::vector<Vec> pierce_global(int id, const Vec& p1, const Vec& p2) const;

  // ---- attributes ----
  void set_attribute(int id, const std::string& name, const AttrValue& v) { attributes_[id][name] = v; }
  void remove_attribute(int id, const std::string& name) {
    auto it = attributes_.find(id);
    if (it != attributes_.end()) it->second.erase(name);
  }
  const AttrValue* attribute(int id, const std::string& name) const;
  const std::map<int, std::map<std::string, AttrValue>>& attributes() const { return attributes_; }

  // ---- the model folder (empty: the host answers none), the model's database file name and the rebars ----
  void set_folder(const std::string& folder) { folder_ = folder; }
  const std::string& folder() const { return folder_; }
  void set_database(const std::string& name) { database_ = name; }
  const std::string& database() const { return database_; }
  std::map<int, Rebar>& rebars() { return rebars_; }
  const std::map<int, Rebar>& rebars() const { return rebars_; }

  // ---- host variables: a variable set to "" is set (answered empty); an unset one is absent ----
  void set_variable(const std::string& name, const std::string& value) { variables_[name] = value; }
  void unset_variable(const std::string& name) { variables_.erase(name); }
  const std::string* variable(const std::string& name) const;
  const std::map<std::string, std::string>& variables() const { return variables_; }
  // The value the host answers (false when unset): a folder variable (is_folder_variable) that is relative is
  // taken from the base folder, in host form (hostsim/host_paths.h); any other variable as set.
  bool host_variable(const std::string& name, std::string* value) const;
  // QZ_PROFDB, QZ_APPLICATIONS and the search-path folders QZ_SYSTEM, QZ_FIRM and QZ_PROJECT.
  static bool is_folder_variable(const std::string& name);

  // ---- where the model file lies (host form, absolute; empty for a model made in memory: relative folders are
  // then the current folder's), and the program it is made for ("" the shipped joints; "joints_harness") ----
  void set_base_folder(const std::string& folder) { base_folder_ = folder; }
  const std::string& base_folder() const { return base_folder_; }
  // A folder the model names taken from the base folder when it is relative, in host form.
  std::string resolved_folder(const std::string& folder) const;
  void set_program(const std::string& program) { program_ = program; }
  const std::string& program() const { return program_; }

  // ---- twin pairs listed in the model file, and the host's dictionary (group, key) -> translation ----
  std::vector<TwinPair>& twin_pairs() { return twin_pairs_; }
  const std::vector<TwinPair>& twin_pairs() const { return twin_pairs_; }
  void set_translation(const std::string& group, const std::string& key, const std::string& text) {
    translations_[{group, key}] = text;
  }
  const std::string* translation(const std::string& group, const std::string& key) const;
  const std::map<std::pair<std::string, std::string>, std::string>& translations() const { return translations_; }

  // ---- joint attribute sets by (joint number, set name) ----
  void set_joint_attr_set(int number, const std::string& name, JointAttrSet s) { attr_sets_[{number, name}] = std::move(s); }
  const JointAttrSet* joint_attr_set(int number, const std::string& name) const;
  // The double at `byte` of the parameter record the joint (or detail) was run with, or where the record leaves it
  // unset, of its number's "default" attribute set (as the process fills an unset value from it); kUnsetDouble when
  // neither gives it, or for no joint.
  double joint_parameter(int joint, int byte) const;
  // The int at `byte` of that record, the same way; kUnsetInt when neither gives it.
  int joint_parameter_int(int joint, int byte) const;
  const std::map<std::pair<int, std::string>, JointAttrSet>& joint_attr_sets() const { return attr_sets_; }

  // ---- selection, macro inputs, messages, status ----
  std::vector<int>& selection() { return selection_; }
  const std::vector<int>& selection() const { return selection_; }
  std::vector<MacroInput>& macro_inputs() { return macro_inputs_; }
  const std::vector<MacroInput>& macro_inputs() const { return macro_inputs_; }
  std::vector<Request>& requests() { return requests_; }
  const std::vector<Request>& requests() const { return requests_; }
  void log(const std::string& line) { messages_.push_back(line); }
  std::vector<ForwardedJoint>& forwarded_joints() { return forwarded_; }
  const std::vector<ForwardedJoint>& forwarded_joints() const { return forwarded_; }
  const std::vector<std::string>& messages() const { return messages_; }
  // The inquiry text (`ucmd_add_info_text`), apart from the messages, and whether the model's numbering is up
  // to date (`ucmd_numbering_up_to_date`).
  std::vector<std::string>& info_text() { return info_text_; }
  const std::vector<std::string>& info_text() const { return info_text_; }
  bool numbering_up_to_date() const { return numbering_up_to_date_; }
  void set_numbering_up_to_date(bool up_to_date) { numbering_up_to_date_ = up_to_date; }
  void set_joint_status(int joint_id, int status);
  int last_status() const { return last_status_; }
  void set_last_status(int s) { last_status_ = s; }

  // ---- running joints: objects made while a joint runs are recorded as its children ----
  void push_running_joint(int id) { running_.push_back(id); }
  void pop_running_joint() {
    if (!running_.empty()) running_.pop_back();
  }
  int running_joint() const { return running_.empty() ? 0 : running_.back(); }

  // ---- connection labels and polygon orientation, as the process sets them around its runs ----
  std::vector<int>& connection_labels() { return labels_; }
  bool polygon_orientation() const { return polygon_orientation_; }
  void set_polygon_orientation(bool on) { polygon_orientation_ = on; }

 private:
  void record_created(int id);
  // Notes in the index that joint_id's made list names id.
  void note_made(int joint_id, int id);
  // Takes id off every joint's made list that names it, through the index, and forgets its entries there.
  void drop_from_made_lists(int id);
  // Registers a sub-object under its id (a free one when 0); its id.
  int add_subobject(PartSubObject sub);
  // Forgets the sub-object and takes it off its part; false when id is none.
  bool remove_subobject(int id);
  Solid base_solid(const Part& p, PartFrame* frame) const;
  // A part's frame, solid and corners as last worked out, kept for the few parts asked last: the process asks
  // about one part several times in a row, and a solid is the dearest answer to work out. Only a few are kept, so
  // memory does not grow with the parts asked. A part's is forgotten whenever the part may change: a pointer to
  // it handed out, part_changed, the catalogue changed or the model moved.
  struct KeptShape {
    int id = 0;  // 0: a free entry
    bool has_frame = false, frame_ok = false, has_solid = false, has_corners = false;
    PartFrame frame;
    Solid solid;
    std::vector<Vec> corners;  // of every piece of the solid, global
  };
  static constexpr size_t kKeptShapes = 8;
  // The part's entry; without one, the oldest entry is taken for it.
  KeptShape& kept_shape(int id) const;
  // The solid of a part the model holds, kept: valid until the next ask about another part's shape.
  const Solid& kept_solid(int id) const;
  void forget_shape(int id) {
    for (KeptShape& k : kept_)
      if (k.id == id) k = KeptShape();
  }
  void forget_shapes() { kept_.fill(KeptShape()); }
  // Whether the part's base solid has any piece, with its frame; the solid goes to *solid when given. Without
  // it, a member's pieces are not built when nothing can take them away (no line cuts), as they are many and
  // the answer is known without them.
  bool make_base_solid(const Part& p, PartFrame* frame, Solid* solid) const;

  // The part map's entries in id order, kept as parts come and go. A copied model's is made again when first
  // asked, as the copy would point into the other model's map; a moved map keeps its entries.
  struct PartOrder {
    std::vector<const Part*> parts;
    bool made = true;
    PartOrder() = default;
    PartOrder(const PartOrder&) : made(false) {}
    PartOrder(PartOrder&& o) noexcept : parts(std::move(o.parts)), made(o.made) { o.forget(); }
    PartOrder& operator=(const PartOrder&) {
      forget();
      return *this;
    }
    PartOrder& operator=(PartOrder&& o) noexcept {
      parts = std::move(o.parts);
      made = o.made;
      o.forget();
      return *this;
    }
    void forget() {
      parts.clear();
      made = false;
    }
  };
  void part_order_added(const Part* p);
  void part_order_removed(int id);
  // Records an object's type (add_*) or forgets it (type 0).
  void set_type(int id, int type) { types_.set(id, type); }

  const ProfileCatalogue* catalogue_;
  int next_id_ = 1001;
  std::map<int, Part> parts_;
  std::map<int, BoltGroup> bolts_;
  std::map<int, Weld> welds_;
  std::map<int, PointObject> points_;
  std::map<int, Assembly> assemblies_;
  std::map<int, Joint> joints_;
  std::map<int, PartSubObject> subobjects_;
  // Every object's type by id, kept with the maps above.
  IdTypes types_;
  mutable PartOrder part_order_;
  // Per part, the bolt groups through it and the sub-objects that shape it (ids in order), kept with the maps
  // above so that a part's sub-objects are answered without a scan of the whole model.
  IdLists part_bolt_groups_;
  IdLists part_shapers_;
  // Per object id, the assemblies that list it.
  IdLists assemblies_listing_;
  // Per object id, the joint whose made list named it first (the table holds a joint id where it holds types
  // elsewhere), and any further joints that name it (a joint read from a file may name an object another names).
  // An entry may outlive its joint or the joint's list: each is checked against the list before it is used.
  IdTypes made_by_;
  IdLists also_made_by_;
  // The parts' frame origins, brought up to date when asked: every part when places_stale_, else the parts in
  // unplaced_ (added, removed, moved or changed since).
  mutable PartPlaces places_;
  mutable std::set<int> unplaced_;
  mutable bool places_stale_ = true;
  mutable std::array<KeptShape, kKeptShapes> kept_;
  mutable size_t next_kept_ = 0;
  std::map<int, std::map<std::string, AttrValue>> attributes_;
  std::map<std::string, std::string> variables_;
  std::string folder_;
  std::string base_folder_;
  std::string program_;
  std::string database_ = kDefaultDatabase;
  std::map<int, Rebar> rebars_;
  std::map<std::pair<int, std::string>, JointAttrSet> attr_sets_;
  std::vector<TwinPair> twin_pairs_;
  std::map<std::pair<std::string, std::string>, std::string> translations_;
  std::vector<int> selection_;
  std::vector<MacroInput> macro_inputs_;
  std::vector<Request> requests_;
  std::vector<int> reused_ids_;  // ids still to hand out again, in order
  std::vector<int> rerun_ids_;   // every id the joint run again had made
  std::vector<std::string> messages_;
  std::vector<ForwardedJoint> forwarded_;
  std::vector<std::string> info_text_;
  bool numbering_up_to_date_ = true;
  std::vector<int> running_;
  std::vector<int> labels_;
  bool polygon_orientation_ = false;
  int last_status_ = 0;
  WorkPlane plane_;
};

}  // namespace hostsim
