// Test entries of the joints harness; each prints what it observes.
#include "tests/harness/joints_harness_entries.h"

#include <cstdio>
#include <cstring>

#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Prints one labelled point without ending the line, so callers can string several together and
// must add the newline themselves. A null pointer is printed as "label=null" instead of being
// read, because some context points may be absent.
void print_point(const char* label, const geo_point_s* p) {
  if (p)
    std::printf("%s=%.3f,%.3f,%.3f", label, p->x, p->y, p->z);
  else
    std::printf("%s=null", label);
}

// Reads the library's point count, depth and application prefix at the moment of the call.
// Printing it before and after a nested joint run shows what that run left changed.
void print_state(const char* who) {
  std::printf("%s points=%d depth=%d prefix=%d\n", who, qz_user_point_count(), qz_user_point_depth(),
              qz_application_prefix());
}

}  // namespace

// Prints the context and the merged parameter records as they reached the entry, then lets
// parameter int 5 choose the road: 1 forwards to joint 151, 2 to joint 103, another value stops
// here.
int HarnessProbeJoint150(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s s, qz_weld_parameters_s w) {
  std::printf("probe primary=%d ", c->primary);
  print_point("origin", c->coord_points[0]);
  std::printf(" ");
  print_point("x", c->coord_points[1]);
  std::printf(" ");
  print_point("refer", c->refer_point);
  std::printf("\n");
  std::printf("probe merged p.int0=%d p.int4=%d p.dbl0=%g p.dbl15=%g p.dbl16=%g p.text1344=%s p.text1684=%s "
              "s.int8=%d s.int9=%d s.lw1=%g s.text1792=%s w.size0=%g w.size2_0=%g w.rft2_0=%g\n",
              p.ints[0], p.ints[4], p.doubles[0], p.doubles[15], p.doubles[16], p.text20a, p.texts80[4], s.ints[8],
              s.ints[9], s.lw[1], s.text10, w.size[0], w.size2[0], w.root_face_thck2[0]);
  // The six reads below need at least six factors behind the returned pointer.
  const double* f = qz_screw_distance_factors();
  std::printf("probe factors=%g,%g,%g,%g,%g,%g\n", f[0], f[1], f[2], f[3], f[4], f[5]);
  print_state("probe");
  if (p.ints[5] == 1) {  // the forwarding road: joint 151 of application 7
    // The records are passed on as received, with int 5 still 1, so a joint reached this way must
    // not forward on that value again. The state is printed on both sides of the call for
    // comparison.
    const int r = qz_joint(c, 7, 151, p, s, w);
    std::printf("probe forwarded result=%d\n", r);
    print_state("probe after");
  } else if (p.ints[5] == 2) {  // the host's own joint 103 (prefix 0)
    std::printf("probe forwarded result=%d\n", qz_joint(c, 0, 103, p, s, w));
  }
  // The forwarded result appears only in the printed line; the entry answers 1 on all three roads.
  return 1;
}

// Works on a copy of the context, so joint 4 sees the altered secondaries while c stays the
// argument it was. Too few secondaries for the choice means the context goes on as given.
int HarnessPartTwice169(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s s, qz_weld_parameters_s w) {
  const int choice = p.ints[0];
  // Int 0 carried the choice for this entry. It must be cleared before p is passed on, or joint 4
  // would take the choice for a parameter of its own.
  p.ints[0] = QZ_DEFAULT;  // the joint's own
  qz_joint_s given = *c;
  const int last = given.secondary_count - 1;
  // Needs two secondaries. With 11, 12, 13 the last index is 2, and choice 1 gives 11, 12, 12.
  if (choice == 1 && last >= 1) given.secondary[last] = given.secondary[last - 1];
  // Needs one secondary. With primary 7 and secondaries 11, 12 choice 2 gives 11, 7.
  if (choice == 2 && last >= 0) given.secondary[last] = given.primary;
  std::printf("part twice: joint 4 on %d with", given.primary);
  // Prints the ids after the change, at most ten of them.
  for (int k = 0; k <= last && k < 10; ++k) std::printf(" %d", given.secondary[k]);
  std::printf("\n");
  const int r = qz_joint(&given, 23, 4, p, s, w);
  std::printf("part twice: result=%d\n", r);
  // Joint 4's own result is handed back, so the caller can tell a refusal from a joint that was
  // made.
  return r;
}

// Answers a fixed 5, unlike the probe's 1, so a forwarding caller can tell whose result it
// received.
int HarnessForwardedJoint151(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  std::printf("forwarded primary=%d ", c->primary);
  print_point("xdir", c->xdir);
  std::printf("\n");
  print_state("forwarded");
  return 5;
}

// Sets up one context and attribute record, creates joint 153 from it twice, then tries two
// numbers without secondaries. The request must name at least one secondary, since the first is
// read unchecked.
int HarnessSubJointCreator152(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  static qz_joint_attributes_s attributes;
  qz_joint_s sub;
  // Clears the context first, so a field the set-up call leaves alone is zero and not stack
  // garbage.
  std::memset(&sub, 0, sizeof sub);
  geo_point_s* up = nullptr;
  qz_point(&up, 0, 0, 1000);
  const int secondaries[1] = {c->secondary[0]};
  // The set-up comes before the byte writes below, which lay single attributes over the prepared
  // record.
  qz_init_joint_context(&sub, &attributes, c->primary, 1, secondaries, "Internal", 2, 9, up);
  const int cut = 1;
  // The attributes are raw bytes addressed by offset, so values are copied in with memcpy, which
  // needs no alignment at that offset.
  std::memcpy(attributes.bytes + 0, &cut, sizeof cut);        // "cut"
  // The length takes in the terminating zero: four letters and one here, two and one for the
  // prefix below.
  std::memcpy(attributes.bytes + 6796, "S355", 5);             // material
  std::memcpy(attributes.bytes + 7456, "WK", 3);               // part-position prefix
  qz_set_create_joint_text("oneshot");
  // The number is 23 * 10,000,000 + 153, which is HarnessSubJoint153 in this harness.
  const int first = qz_create_joint(&sub, &attributes, 230000153);
  // Repeats the first creation unchanged; the text printed afterwards shows what remains of the
  // one set before both.
  const int second = qz_create_joint(&sub, &attributes, 230000153);
  std::printf("creator joints=%d,%d text='%s'\n", first, second, qz_create_joint_text());
  // Without secondary parts a number that is not negative asks for a detail.
  sub.secondary_count = 0;
  // Only whether the id is above 0 is printed, so the output does not depend on the ids the host
  // hands out.
  const int as_detail = qz_create_joint(&sub, &attributes, 5);
  const int negative = qz_create_joint(&sub, &attributes, -1);
  std::printf("creator without secondaries=%d,%d\n", as_detail > 0, negative > 0);
  print_state("creator");
  return first > 0 && second > 0 ? 1 : 0;
}

// Prints the context as the created joint receives it, to be held against what entry 152 wrote
// into the attributes.
int HarnessSubJoint153(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s, qz_weld_parameters_s) {
  std::printf("subjoint id=%d primary=%d count=%d group=%d name=%s material=%s part=%s cut=%d position=%d ",
              c->field1, c->primary, c->secondary_count, c->group, c->name, c->texts20[0], c->texts20[1], p.ints[0],
              c->position_type);
  print_point("up", c->up);
  std::printf("\n");
  print_state("subjoint");
  qz_joint_message(30054, 1);
  // The message and the status come after the printing. The 1 below is the entry's own answer;
  // HarnessAnswer judges what the host gets.
  qz_set_joint_status(2);
  return 1;
}

// Saves the current plane, turns it, then sets it again from the saved points, printing the same
// point p under both planes.
int HarnessPlaneRoundTrip154(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_plane_s saved{};
  qz_get_current_plane_points(&saved);
  geo_point_s* p = nullptr;
  qz_point(&p, 100, 200, 300);
  const int turned = qz_set_turned_plane(50, 0, 0, 2, 0, 0);
  std::printf("roundtrip turned=%d ", turned);
  print_point("p", p);
  std::printf("\n");
  const int back = qz_set_plane(saved.origin, saved.x_point, saved.y_point);
  std::printf("roundtrip back=%d ", back);
  // After an exact return p reads 100.000,200.000,300.000 again.
  print_point("p", p);
  std::printf(" ");
  print_point("o", saved.origin);
  std::printf(" ");
  print_point("x", saved.x_point);
  std::printf(" ");
  print_point("y", saved.y_point);
  std::printf("\n");
  return 1;
}

namespace {

// A 150 x 100 x 10 plate along the current plane's x from (0, y, 0), and two bolts through it and the primary
// at x 40 and 110; the line "<label> plate=<id> bolts=<id>".
int PlateWithTwoBolts(int primary, double y, const char* label) {
  geo_point_s *a = nullptr, *b = nullptr, *far = nullptr;
  qz_point(&a, 0, y, 0);
  qz_point(&b, 150, y, 0);
  // Gives the bolt group its direction from a; at 1000 it lies well past the plate's end.
  qz_point(&far, 1000, y, 0);
  const int plate = qz_plate(100, 10, a, b);
  const int parts[2] = {primary, plate};
  qz_screw_positions_s grid{};
  grid.number = 2;
  // On the 150 long plate, 40 and 110 leave 40 to either end and 70 between the bolts.
  grid.x[0] = 40;
  grid.x[1] = 110;
  // Without a plate there is no second part to bolt, so the group is skipped and printed as 0.
  const int bolts = plate ? qz_screws(a, far, 2, parts, grid) : 0;
  std::printf("%s plate=%d bolts=%d\n", label, plate, bolts);
  // Only the plate id is answered; a failed bolt group shows in the printed line alone.
  return plate;
}

}  // namespace

// A small cleat where the joint is, for the picture's close-up: a 150 x 100 x 10 plate along the joint's x from
// its origin, and two M12 bolts through it and the primary (a bolt needs a diameter: the host refuses one of none).
int HarnessCleat155(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  // The bolt attributes are set before the helper creates the group, as it sets none itself.
  qz_screw_attributes("M", 12, 40, "8.8XOX", 2, 0, 0, 0, 0, 110, 0, 1);
  return PlateWithTwoBolts(c->primary, 0, "cleat");
}

namespace {

// The check's test joints (tests/model_check_e2e_test.cpp) on a primary that is a fin plate 120 deep: a plate
// cleat 150 long from the primary's origin along it, across its depth's middle, bolted to it by two M12 bolts 40
// long.
enum class CheckCleat { InItsFrame, AlongGlobalX, Lifted };

// Reads the primary's system, sets a plane at its origin, then builds the shared plate and bolts
// in that plane.
int MakeCheckCleat(qz_joint_s* c, CheckCleat how) {
  constexpr double kFinHalfDepth = 60.0, kLift = 10.0, kThickness = 10.0;
  // Must come before the system is read: the coordinates below are then global, and adding 1000 to
  // x or z moves along the global axes.
  if (how == CheckCleat::AlongGlobalX) qz_set_global_plane();
  geo_point_s sys[3];
  qz_part_coord_values(c->primary, sys);
  geo_point_s *origin = nullptr, *x = nullptr, *y = nullptr;
  qz_point(&origin, sys[0].x, sys[0].y, sys[0].z);
  if (how == CheckCleat::AlongGlobalX) {
    qz_point(&x, sys[0].x + 1000, sys[0].y, sys[0].z);
    qz_point(&y, sys[0].x, sys[0].y, sys[0].z + 1000);
  } else {
    qz_point(&x, sys[1].x, sys[1].y, sys[1].z);
    qz_point(&y, sys[2].x, sys[2].y, sys[2].z);
  }
  // The primary's own plane (or one along the global x): the cleat lies flat across the fin.
  qz_set_plane(origin, x, y);
  // Lifted gives 60 + 10 + 5 = 75 for the plate's middle, so its faces lie at 70 and 80, the
  // nearer one 10 clear of the fin's edge at 60.
  const double up = how == CheckCleat::Lifted ? kFinHalfDepth + kLift + kThickness / 2 : 0.0;
  qz_part_attributes("", "", "CLEAT", "S355", 0, 0);
  qz_screw_attributes("M", 12, 40, "8.8XOX", 2, 0, 0, 0, 0, 110, 0, 1);
  return PlateWithTwoBolts(c->primary, up, "check cleat");
}

}  // namespace

int HarnessCheckCleat159(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return MakeCheckCleat(c, CheckCleat::InItsFrame);
}

// On a primary that itself runs along the global x the cleat runs the same way as that of 159; the
// two part only when the primary is turned.
int HarnessCheckCleatGlobalX167(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return MakeCheckCleat(c, CheckCleat::AlongGlobalX);
}

// The offset goes to the helper as y, so the bolts move with the plate.
int HarnessCheckCleatLifted168(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return MakeCheckCleat(c, CheckCleat::Lifted);
}

// Printing int 0 of both records shows whether they arrived separately and in order.
int HarnessTwoBolts150(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s s1, qz_screw_parameters_s s2,
                       qz_weld_parameters_s) {
  std::printf("two bolts s1.int0=%d s2.int0=%d\n", s1.ints[0], s2.ints[0]);
  return 2;
}

// Reads the first and the tenth record, so the caller must pass at least ten.
int HarnessBoltList150(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s* s, qz_weld_parameters_s) {
  std::printf("bolt list s0.int8=%d s9.int8=%d\n", s[0].ints[8], s[9].ints[8]);
  return 9;
}

int HarnessDetail50(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  std::printf("detail50 primary=%d ", c->primary);
  print_point("origin", c->coord_points[0]);
  std::printf("\n");
  print_state("detail50");
  return 7;
}

// Passes the same pointer variable three times, so the printed count shows how the library counts
// repeated calls.
int HarnessMacro90(qz_macro_s*) {
  geo_point_s* p = nullptr;
  for (int i = 0; i < 3; ++i) qz_point(&p, i, 0, 0);
  print_state("macro90");
  return 3;
}
