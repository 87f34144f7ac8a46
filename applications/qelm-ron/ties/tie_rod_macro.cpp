// The tie rod macro.
#include "applications/qelm-ron/ties/tie_rod_macro.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// The limit holds in both directions and includes its ends: 200 and -200 pass, 200.5 is refused.
constexpr double kMostOffset = 200.0;
constexpr double kSameSlope = 0.5, kFlatBelow = 11.5, kOneBendBelow = 20.5;
constexpr int kBoltGroupType = 10, kPartType = 2;
constexpr int kHoleStructure = 100000;
enum : int {
  kMsgOffset = 100749,
  kMsgBoltMissing = 100752,
  kMsgPurlinMissing = 100750,
  kMsgRodProfile = 30051,
  kMsgNotParallel = 100748,
  kMsgNoBay = 504,
};

// Gives back 0, the macro's failure result, so that a check can show its message and leave in one
// return statement.
int Refuse(int message) {
  qz_joint_message(message, 1);
  return 0;
}

// The id is tested first, so a pick that is absent (0) is never looked up.
bool IsOfType(int id, int type) {
  int t = 0;
  return id > 0 && qz_get_object_type(id, &t) && t == type;
}

// What a pick is, for a cause on standard error: "1011 (a part)", "none".
std::string PickText(int id) {
  int type = 0;
  if (id <= 0) return "none";
  if (!qz_get_object_type(id, &type)) return std::to_string(id) + " (no object)";
  if (type == kPartType) return std::to_string(id) + " (a part)";
  if (type == kBoltGroupType) return std::to_string(id) + " (a bolt group)";
  return std::to_string(id) + " (an object of type " + std::to_string(type) + ")";
}

// A refusal whose message shows a wider case: the cause on standard error first.
int RefuseBecause(const qz_macro_s* input, int message, const char* cause, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
int RefuseBecause(const qz_macro_s* input, int message, const char* cause, ...) {
  va_list values;
  va_start(values, cause);
  ReportRunCauseV("macro", input->number, "no rod is made", cause, values);
  va_end(values);
  return Refuse(message);
}

// The same part (or bolt group) picked twice: one rod end taken for both, or one purlin for the pair. Refused before
// anything is made, as a pick missing from the form is.
int RefuseAPickGivenTwice(const qz_macro_s* input, const int* picks, int count, int message) {
  // The result is -1 when all picks differ and 0 after a refusal, so callers must compare with 0
  // and not test for true. The positions found count from 0 and are shown from 1.
  int first = 0, second = 0;
  const int twice = qz_id_given_twice(picks, count, &first, &second);
  if (!twice) return -1;
  return RefuseBecause(input, message, "%d is picked twice, as picks %d and %d", twice, first + 1, second + 1);
}

// First piercing of the part along the line, or null.
geo_point_s* Pierce(int part, geo_point_s* from, geo_point_s* to) {
  // The line's points and the hit are in the current work plane, so callers set the plane first. A
  // miss gives null, which CreatePurlinTieHoles also uses as a plain yes or no.
  qz_polygon_s hits{};
  double flag = 0.0;
  if (qz_part_with_line_cut(part, from, to, &hits, &flag) <= 0 || hits.count < 1) return nullptr;
  return hits.points[0];
}

// A 12 mm hole group with one hole at the plane's (x, 0, 0), across the
// purlin's web; its id.
int WebHole(int purlin, double x) {
  const qz_profile_data_s p = PartProfile(purlin);
  qz_screw_attributes("Purlin_Hole", 12.0, p.dims[3] + p.dims[2] + 100, "8.8XOX", 2.0, 0, 0.0, 0.0, 0, kHoleStructure,
                      0.0, 1);
  qz_position(0, 0, 0, 0, 0, 0, 0, 0);
  qz_screw_positions_s one{};
  one.number = 1;
  return qz_screws(PointAt(x, 0, 0), PointAt(x, 100, 0), 1, &purlin, one);
}

// A pierce that would run along a part's end face (x 0 of its own system)
// starts this far inside the part, so it meets the web however the model is
// turned or moved.
constexpr double kInsideEndFace = 1.0;

// The plane's origin moved onto the purlin's web face along its z; `inside`
// moves the pierce off a plane x = 0 that is the purlin's start face.
void OntoWeb(int purlin, double inside = 0.0) {
  // Only z is shifted; x, y and the plane's turn stay. When the line misses the purlin, the plane
  // stays where it was.
  if (geo_point_s* face = Pierce(purlin, PointAt(inside, 0, -250), PointAt(inside, 0, 250)))
    qz_set_turned_plane(0, 0, face->z, 0, 0, 0);
}

void SetRodAttributes(int macro) {
  char assembly[CR_POSITION_TEXT_SIZE], part[CR_POSITION_TEXT_SIZE], grade[CR_ATTRIBUTE_TEXT_SIZE];
  BuildPositionNumber(macro, "tieassem", "tieassemnum", "CR", assembly);
  BuildPositionNumber(macro, "tiepartstring", "tiepartnum", "WK", part);
  ReadTextAttribute(macro, "tiegrade", "", grade);
  qz_part_attributes(assembly, part, "TIE", grade, IntAttributeOrZero(macro, "group"), 0);
}

// Any shape other than 1 and 2 ends in two bends. The bend angle goes to the two bent forms only.
int MakeRod(int shape, TieRodEnd* a, TieRodEnd* b, double bend) {
  if (shape == 1) return CreateStraightTieRod(a, b);
  if (shape == 2) return CreateTieRodOneBend(a, b, bend);
  return CreateTieRodTwoBends(a, b, bend);
}

}  // namespace

// Slopes that differ by half a degree or more need two bends. Otherwise the first slope decides:
// below 11.5 straight, below 20.5 one bend, from there on two. So 10.0 and 10.4 give 1, 15.0 and
// 15.2 give 2, and 15.0 and 15.6 give 3.
int TieRodShapeBySlopes(double s1, double s2) {
  if (std::fabs(s1 - s2) >= kSameSlope) return 3;
  return s1 < kFlatBelow ? 1 : s1 < kOneBendBelow ? 2 : 3;
}

// The slope in degrees of the object's normal (x axis cross y axis) against the horizontal,
// positive when the normal points down. A level normal gives r = 0, an angle of 90 and a slope of
// 0; a normal dipping 10 degrees gives r = 0.174, an angle of 80 and a slope of 10.
double TieRodSlope(int id) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(id);
  const qz_plane_s s = PartSystem(id);
  const geo_point_s a = *s.x_point - *s.origin, b = *s.y_point - *s.origin;
  const geo_point_s n = a.CrossProduct(b);
  qz_point_list_s points{};
  points.count = 2;
  points.points[0] = *s.origin;
  // The normal goes to global coordinates as two points, the origin and the normal's tip, since
  // the call moves points, not directions.
  points.points[1] = geo_point_s(s.origin->x + n.x, s.origin->y + n.y, s.origin->z + n.z);
  qz_transform_points_to_global(&points);
  const double d = qz_point_distance(&points.points[0], &points.points[1]);
  // A normal of no length counts as level. The next line catches a ratio that rounding has pushed
  // past 1, for which acos has no value.
  const double r = d > 0 ? (points.points[0].z - points.points[1].z) / d : 0.0;
  const double angle = std::fabs(r) > 1 ? 0.0 : std::acos(r) * 180.0 / M_PI;
  return 90.0 - angle;
}

bool CheckTieRodMembersParallel(const int purlins[2], const int rafters[2]) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlins[0]);
  const qz_plane_s p1 = PartSystem(purlins[0]), p2 = PartSystem(purlins[1]);
  bool ok = qz_lines_parallel({p1.origin, p1.x_point}, {p2.origin, p2.x_point});
  // Rafters are compared only when both were picked; with two picks their ids are 0 and the
  // purlins alone decide.
  if (ok && rafters[0] > 0 && rafters[1] > 0) {
    const qz_plane_s r1 = PartSystem(rafters[0]), r2 = PartSystem(rafters[1]);
    ok = qz_lines_parallel({r1.origin, r1.x_point}, {r2.origin, r2.x_point});
  }
  return ok;
}

// Finds the two ends of the bay along the first purlin, spaces n holes between them and sets a
// matching hole in the second purlin for each. Both arrays need room for n ends. It returns false
// before any hole is made.
bool CreatePurlinTieHoles(const int rafters[2], const int purlins[2], int n, double offset, TieRodEnd* ends1,
                          TieRodEnd* ends2) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlins[0]);
  OntoWeb(purlins[0], kInsideEndFace);
  double ends[2] = {0, 0};
  int found = 0;
  if (rafters[0] > 0 && rafters[1] > 0) {
    ends[0] = PartOrigin(rafters[0])->x;
    ends[1] = PartOrigin(rafters[1])->x;
    found = 2;
  } else {
    // Without rafters the bay is the stretch where the purlins overlap: an end of one counts when
    // a line across at its x meets the other. With purlins from 0 to 6000 and from 1000 to 7000,
    // the ends found are 6000 and 1000.
    const geo_extrema_s box1 = PartBox(purlins[0]), box2 = PartBox(purlins[1]);
    const geo_point_s* o2 = PartOrigin(purlins[1]);
    // The line is carried 150 past the second purlin's origin, on the side away from the first, so
    // that it does not stop at that origin.
    const double beyond = ClearlyBelow(o2->z, 0.0) ? -150.0 : 150.0;
    for (double x : {box1.xmin, box1.xmax})
      if (found < 2 && Pierce(purlins[1], PointAt(x, 0, 0), PointAt(x, o2->y, o2->z + beyond))) ends[found++] = x;
    for (double x : {box2.xmin, box2.xmax})
      if (found < 2 && Pierce(purlins[0], PointAt(x, o2->y, o2->z), PointAt(x, 0, -150))) ends[found++] = x;
  }
  // Fewer than two ends, or two at the same x, leave no length to divide.
  if (found < 2 || NearlyEqual(ends[0], ends[1])) return false;
  // A negative offset is measured from the other end of the bay: the ends change places, and from
  // here on only its size counts.
  if (offset < 0) std::swap(ends[0], ends[1]);
  qz_set_turned_plane(ends[0], 0, 0, 0, 0, 0);
  // The holes are laid at positive x, so the plane is turned when the other end lies at a smaller
  // x than the origin.
  if (ends[1] - ends[0] < 0) qz_set_turned_plane(0, 0, 0, 3, 0, 0);
  const double span = std::fabs(ends[1] - ends[0]);
  // The offset shortens the bay before it is divided. For a span of 6000, an offset of 200 and n =
  // 3, the pitch is 5800 / 4 = 1450 and the holes stand at 1650, 3100 and 4550, the last one pitch
  // from the far end.
  const double pitch = (span - std::fabs(offset)) / (n + 1);
  for (int k = 1; k <= n; ++k) {
    const double x = std::fabs(offset) + k * pitch;
    ends1[k - 1].bolt = WebHole(purlins[0], x);
    ends1[k - 1].boltNumber = 1;
    // Made while the first purlin's plane is current and read after the change to the second's, so
    // that x is then in the second purlin's system. Swapping the two steps would lose the
    // transfer.
    geo_point_s* hole = PointAt(x, 0, 0);
    // Scoped to the loop body: it brings the first purlin's plane back at the end of each round,
    // where the next x is measured.
    CrWorkPlaneKeeper back;
    SetPlaneToPart(purlins[1]);
    qz_set_turned_plane(hole->x, 0, 0, 0, 0, 0);
    // No inside distance is given, because the plane already stands at the hole's x and not at the
    // purlin's start.
    OntoWeb(purlins[1]);
    ends2[k - 1].bolt = WebHole(purlins[1], 0);
    ends2[k - 1].boltNumber = 1;
  }
  return true;
}

// Runs in three stages: check the attributes, turn the picks into the bolted ends of each rod,
// then make the rods in one common shape. Each refusal returns 0 after its message; reaching the
// end returns 1.
int TieRodMacro9(qz_macro_s* input) {
  const int macro = input->id;
  CrWorkPlaneKeeper keep;
  int selection = QZ_DEFAULT, rods = QZ_DEFAULT, forced = QZ_DEFAULT;
  double offset = QZ_DEFAULT_DOUBLE, bend = QZ_DEFAULT_DOUBLE;
  qz_get_attribute_int("selectiontype", macro, &selection);
  qz_get_attribute_int("tiesalongbay", macro, &rods);
  qz_get_attribute_double("offset", macro, &offset);
  qz_get_attribute_double("bendangle", macro, &bend);
  qz_get_attribute_int("tietype", macro, &forced);
  // Offset and rod count get defaults here, but the bend angle does not: an unset one reaches the
  // bent rod functions as QZ_DEFAULT_DOUBLE.
  if (offset == QZ_DEFAULT_DOUBLE) offset = 0.0;
  if (rods == QZ_DEFAULT) rods = 1;
  if (offset < -kMostOffset || offset > kMostOffset) return Refuse(kMsgOffset);
  // The end arrays hold kMostTieRods rods; a form other than the two has no
  // ends to build from.
  if (rods < 1 || rods > kMostTieRods) return Refuse(kMsgNoBay);
  if (selection == QZ_DEFAULT)
    return RefuseBecause(input, kMsgPurlinMissing,
                         "the \"selectiontype\" attribute is not set: 0 takes the bolt groups of a rod's two ends "
                         "picked, 1 the purlins picked");
  if (selection != 0 && selection != 1)
    return RefuseBecause(input, kMsgPurlinMissing,
                         "the \"selectiontype\" attribute is %d: 0 takes the bolt groups of a rod's two ends picked, "
                         "1 the purlins picked",
                         selection);

  // Static, so the contents outlast a run. The first slot is cleared here; later slots get their
  // bolt and number in CreatePurlinTieHoles and their slope in the last loop.
  static TieRodEnd ends1[kMostTieRods], ends2[kMostTieRods];
  ends1[0] = TieRodEnd{};
  ends2[0] = TieRodEnd{};
  if (selection == 0) {
    TieRodEnd* picked[2] = {&ends1[0], &ends2[0]};
    int ids[2] = {0, 0};
    bool missing[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
      int id = 0, second = 0;
      qz_get_macro_input_item_ex(macro, 1, i + 1, &id, &second);
      std::printf("Macro Bolt Id%i\n", id);
      picked[i]->bolt = ids[i] = id;
      // The pick's second value is the bolt's number in the group; 0 means none was given and
      // stands for the first bolt.
      picked[i]->boltNumber = second == 0 ? 1 : second;
      missing[i] = !IsOfType(id, kBoltGroupType);
    }
    // Tested before the single picks so that one message can name both.
    if (missing[0] && missing[1])
      return RefuseBecause(input, kMsgBoltMissing,
                           "the picks %s and %s are not bolt groups, which \"selectiontype\" 0 takes for the rod's "
                           "two ends",
                           PickText(ids[0]).c_str(), PickText(ids[1]).c_str());
    for (int i = 0; i < 2; ++i)
      if (missing[i])
        return RefuseBecause(input, kMsgBoltMissing,
                             "pick %d, %s, is not a bolt group, which \"selectiontype\" 0 takes for the rod's end",
                             i + 1, PickText(ids[i]).c_str());
    if (RefuseAPickGivenTwice(input, ids, 2, kMsgBoltMissing) == 0) return 0;
    // Two picked bolt groups are the ends of just one rod, whatever "tiesalongbay" says.
    rods = 1;
  } else {
    int count = 0, rafters[2] = {0, 0}, purlins[2] = {0, 0};
    qz_get_macro_input_count(macro, 1, &count);
    // Four picks are two rafters and then two purlins; two picks are the purlins alone. Another
    // count leaves the purlin ids at 0 and is refused below.
    if (count == 4 || count == 2) {
      const int first = count == 4 ? 3 : 1;
      for (int i = 0; i < 2; ++i) {
        qz_get_macro_input_item(macro, 1, first + i, &purlins[i]);
        if (count == 4) qz_get_macro_input_item(macro, 1, i + 1, &rafters[i]);
        // A wrong rafter also clears the purlin id of its index, so the single test below covers
        // all the picks.
        if (!IsOfType(purlins[i], kPartType) || (count == 4 && !IsOfType(rafters[i], kPartType))) purlins[i] = 0;
      }
    }
    if (purlins[0] == 0 || purlins[1] == 0) return Refuse(kMsgPurlinMissing);
    // The picks in their order: the rafters first when there are four.
    const int picks[4] = {count == 4 ? rafters[0] : purlins[0], count == 4 ? rafters[1] : purlins[1], purlins[0],
                          purlins[1]};
    if (RefuseAPickGivenTwice(input, picks, count, kMsgPurlinMissing) == 0) return 0;
    // These checks stand before CreatePurlinTieHoles, the first step that adds anything to the
    // model, so a refusal here leaves no holes behind.
    if (!CheckPartProfileAllowed(purlins[0]) || !CheckPartProfileAllowed(purlins[1])) return Refuse(kMsgRodProfile);
    if (!CheckTieRodMembersParallel(purlins, rafters)) return Refuse(kMsgNotParallel);
    if (!CreatePurlinTieHoles(rafters, purlins, rods, offset, ends1, ends2)) return Refuse(kMsgNoBay);
  }

  // Needs the bolt groups to exist, picked or just made: the slope is read from each group's own
  // system. Only the first rod is measured.
  ends1[0].slope = TieRodSlope(ends1[0].bolt);
  ends2[0].slope = TieRodSlope(ends2[0].bolt);
  int shape = TieRodShapeBySlopes(ends1[0].slope, ends2[0].slope);
  // A "tietype" from 1 to 3 overrides the shape found from the slopes; other values leave it.
  if (forced >= 1 && forced <= 3) shape = forced;
  SetRodAttributes(macro);
  for (int i = 0; i < rods; ++i) {
    if (i > 0) {
      ends1[i].slope = ends1[0].slope;
      ends2[i].slope = ends2[0].slope;
    }
    // Bent rods get the attributes set afresh before each one, while straight rods all use the
    // call made before the loop.
    if (shape != 1) SetRodAttributes(macro);
    MakeRod(shape, &ends1[i], &ends2[i], bend);
  }
  std::fflush(stdout);
  return 1;
}
