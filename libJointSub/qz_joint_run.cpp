// run_standard_joint and the joint and detail runners.
#include "libJointSub/qz_joint_run.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_default_merge.h"
#include "libJointSub/qz_number_tables.h"
#include "libJointSub/qz_running_request.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// The prefix of the application now running, set by run_standard_joint. The runners compare their
// own prefix with it: equal runs the joint here, different hands it to another application.
int g_prefix = 0;
// Stay 0 until a positive factor is set; run_standard_joint sets all six at the start of each run.
double g_factors[6] = {0, 0, 0, 0, 0, 0};
int g_trace = 0;
int g_dispatch_trace = 0;

// Whole request numbers (without prefix) whose mode becomes 0 unless it is 9 or 30.
constexpr int k_forced_mode_numbers[] = {3,  7,  25, 40, 42, 45, 50,  53,  54,  55,  58,  59,  60,  61,
                                         62, 63, 72, 73, 75, 86, 93, 102, 116, 117, 120, 121, 132, 1001};

bool forced_mode_number(int number) {
  // Compares the number with its prefix still in it, so run_standard_joint must ask before it
  // splits the number.
  for (int n : k_forced_mode_numbers)
    if (n == number) return true;
  return false;
}

// Lets a context without a point be passed to host commands that take points by value; a null x
// direction goes out as (0, 0, 0).
geo_point_s value_or_zero(const geo_point_s* p) { return p ? *p : geo_point_s(); }

// Twelve user points: the first eight answered, then four at (0, 0, 0).
void make_coord_points(const geo_point_s answered[12], geo_point_s* points[12]) {
  // Takes only the first eight of the twelve answered; whatever the host put in the last four is
  // replaced by zeros.
  for (int i = 0; i < 8; ++i) qz_point(&points[i], answered[i].x, answered[i].y, answered[i].z);
  for (int i = 8; i < 12; ++i) qz_point(&points[i], 0, 0, 0);
}

// A joint whose context names one part twice (the primary again as a secondary, one secondary twice) would build
// its connection from one member as from two: bolts through where the second member is not, fittings made twice.
// It is refused before anything is made, as the joint run refuses a joint whose coordinate system the host cannot
// give: the console line of that refusal, and the joint fails. The cause goes to standard error. True when refused.
bool refuse_part_named_twice(const qz_joint_s* context, int number) {
  int first = 0, second = 0;
  // The places come back numbered as qz_part_named_twice counts them, so a first place of 0 means
  // the primary. That is why the wording below branches on it.
  const int part = qz_part_named_twice(context, &first, &second);
  if (!part) return false;
  std::printf("  *** Joint error: part %d is given twice\n", part);
  // Flushed at once, so the console line appears before the detail that goes to standard error.
  std::fflush(stdout);
  char places[64];
  if (first == 0)
    std::snprintf(places, sizeof places, "the primary and secondary %d", second);
  else
    std::snprintf(places, sizeof places, "secondaries %d and %d", first, second);
  std::fprintf(stderr, "joint %d: part %d is given twice, as %s: nothing is made\n", number, part, places);
  std::fflush(stderr);
  // Sets the status here because the caller only sees a result of 0, which says nothing of the
  // cause.
  qz_set_joint_status(2);
  return true;
}

}  // namespace

// A number from the host may hold any prefix: wrap as the host's int does
// instead of overflowing.
int qz_full_joint_number(int prefix, int n) {
  // Unsigned arithmetic wraps by definition, whereas an overflowing int product would be undefined
  // behaviour.
  return static_cast<int>(static_cast<unsigned>(prefix) * static_cast<unsigned>(QZ_PREFIX_FACTOR) +
                          static_cast<unsigned>(n));
}

int qz_split_joint_number(int number, int pair[2]) {
  // Division and remainder both cut toward zero, so pair[0] times the factor plus pair[1] gives
  // the number back, for a negative number too.
  const int n = number % QZ_PREFIX_FACTOR;
  if (pair) {
    pair[0] = number / QZ_PREFIX_FACTOR;
    pair[1] = n;
  }
  return n;
}

int qz_detail_number(int number) {
  const int n = number % QZ_PREFIX_FACTOR;
  // Details start above 1000 once the prefix is off: 1000 is still a joint and gives 0, 1001 is
  // detail 1. The 0 is what run_standard_joint takes as "a joint".
  return n <= 1000 ? 0 : n - 1000;
}

void qz_set_application_prefix(int prefix) { g_prefix = prefix; }
int qz_application_prefix() { return g_prefix; }

int qz_set_screw_distance_factors(double f1, double f2, double f3, double f4, double f5, double f6) {
  const double f[6] = {f1, f2, f3, f4, f5, f6};
  // A factor of 0 or below means "leave as it is", so a caller can change one factor and keep the
  // others.
  for (int i = 0; i < 6; ++i)
    if (f[i] > 0) g_factors[i] = f[i];
  return 1;
}
// Points to the live array, not to a copy: a later set call changes what the holder of the pointer
// reads.
const double* qz_screw_distance_factors() { return g_factors; }

int qz_set_trace(int value) {
  g_trace = value;
  return value;
}
int qz_trace_on() { return g_trace; }

int qz_dispatch_trace() { return g_dispatch_trace; }

void qz_set_polygon_orientation(int flag) {
  if (flag)
    ucmdEnablePolygonOrientation();
  else
    ucmdDisablePolygonOrientation();
}

int qz_get_current_system() { return ucmd_get_current_system(0); }
int qz_set_current_system(int system) { return ucmd_set_current_system(system); }

int qz_set_detail_position(int flag1, geo_point_s first, int flag2, geo_point_s second, int flag3,
                           geo_point_s third, qz_detail_position_s* record) {
  if (!record) return 0;
  const geo_point_s triples[3] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    record->triples[i][0] = triples[i].x;
    record->triples[i][1] = triples[i].y;
    record->triples[i][2] = triples[i].z;
  }
  // The type field is not written here; a caller that needs it sets it on the record itself, as
  // qz_joint_coord_system does.
  record->flags[0] = flag1;
  record->flags[1] = flag2;
  record->flags[2] = flag3;
  return 1;
}

int qz_get_joint_coord_system(int primary, int secondary, int code, geo_point_s up, geo_point_s xdir,
                              qz_detail_position_s position, geo_point_s* points[12], int* error) {
  geo_point_s answered[12];
  int flag = 0;
  int result = ucmd_get_joint_coord_system(primary, secondary, code, up, xdir, position, answered, &flag);
  // The host's flag is handed on apart from the result, and it is the flag, not the result, that
  // the runners use to decide on failure.
  if (error) *error = flag;
  // The caller's points are replaced even when the host reports an error, so they have a meaning
  // only after the flag has been checked.
  if (points) make_coord_points(answered, points);
  return result;
}

int qz_get_detail_coord_system(int primary, geo_point_s refer_point, int zero, geo_point_s up, geo_point_s xdir,
                               qz_detail_position_s position, int* error, int last_int, geo_point_s* points[12]) {
  geo_point_s answered[12];
  int flag = 0;
  int result =
      ucmd_get_detail_coord_system(primary, refer_point, zero, up, xdir, position, answered, &flag, last_int);
  if (error) *error = flag;
  // As with the joint's system, null points mean that only the result and the flag are wanted.
  if (points) make_coord_points(answered, points);
  return result;
}

int qz_joint_coord_system(qz_joint_s* context) {
  if (!context) return 0;
  const geo_point_s xdir = value_or_zero(context->xdir);
  const geo_point_s up = value_or_zero(context->up);
  const int type = context->position_type;
  if (g_trace) {
    std::printf("joint->xdir\n");
    std::printf("joint->up\n");
    std::printf("joint->position_type %d\n", type);
  }
  // The float value widened to double is 0.10000000149..., not the double 0.1, so writing the
  // plain literal would send the host other bytes.
  const double f01 = static_cast<double>(0.1f);
  qz_detail_position_s position;
  std::memset(&position, 0, sizeof position);
  position.type = type;
  // Normally the code sent is the position type itself; for type 5 it is changed to 0 below while
  // position.type still says 5.
  int code = type;
  if (type == 3) {
    qz_set_detail_position(0, geo_point_s(1, 1, 1), 1, geo_point_s(1, 1, 1), 0, geo_point_s(1, 0, 0), &position);
  } else {
    // The second flag is 1 except for type 5, where it is cleared along with the code.
    qz_set_detail_position(0, geo_point_s(1, 1, 1), type == 5 ? 0 : 1, geo_point_s(f01, 1, 1), 0,
                           geo_point_s(f01, 1, 1), &position);
    if (type == 5) code = 0;
  }
  int error = 0;
  // Only the first secondary takes part in the coordinate system, however many the context names.
  qz_get_joint_coord_system(context->primary, context->secondary[0], code, up, xdir, position, context->coord_points,
                            &error);
  // On an error the work plane is left as it was and the 0 makes run_joint skip the merge and the
  // run.
  if (error > 0) {
    std::printf("  *** Joint error: illegal up direction\n");
    return 0;
  }
  // Must follow the host's answer: points 0, 1 and 2 are its origin, x point and y point, in the
  // order qz_set_plane is given them elsewhere.
  qz_set_plane(context->coord_points[0], context->coord_points[1], context->coord_points[2]);
  return 1;
}

int qz_forward_joint(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters,
                     qz_screw_parameters_s* screws, qz_weld_parameters_s weld, int selector) {
  if (!context) return 0;
  jt_joint_struct joint;
  // The conversion leaves the joint number, the one-shot text and other bytes alone, so without
  // this they would go to the host as stray stack contents.
  std::memset(&joint, 0, sizeof joint);
  jt_construct_joint_struct(context, &joint);
  const qz_prefixed_number_s number{prefix, n};
  // The points are sent by value beside the record. The selector tells which runner is calling: 1
  // for qz_joint, 2 for qz_joint_2, 3 for qz_joint_n_bolts.
  return ucmd_joint_in_other_application(value_or_zero(context->up), value_or_zero(context->xdir),
                                         value_or_zero(context->refer_point), &joint, number, parameters, screws,
                                         weld, selector);
}

int qz_forward_detail(qz_joint_s* context, int prefix, int detail, qz_joint_parameters_s parameters,
                      qz_screw_parameters_s screw, qz_weld_parameters_s weld) {
  if (!context) return 0;
  jt_joint_struct joint;
  std::memset(&joint, 0, sizeof joint);
  jt_construct_joint_struct(context, &joint);
  const qz_prefixed_number_s number{prefix, detail};
  // The detail takes one bolt record by value and no selector, where the joint takes a pointer to
  // a row of them.
  return ucmd_detail_in_other_application(value_or_zero(context->up), value_or_zero(context->xdir),
                                          value_or_zero(context->refer_point), &joint, number, parameters, screw,
                                          weld);
}

namespace {

// The common road of the three joint runners; `forward` hands the run to
// another application, `merge` fills the records from "default", `run` calls
// the table (or the slot of prefix 0 for a number below the prefix factor).
template <class Forward, class Merge, class Run>
int run_joint(qz_joint_s* context, int prefix, int n, Forward forward, Merge merge, Run run) {
  // Control runs in one line down to the pop, with no early return, so each pushed label is
  // popped. A new exit placed in between would have to pop it as well.
  const int number = qz_full_joint_number(prefix, n);
  const QzRunningRequest running(number, false);
  ucmdPushObjectConnectionLabel(number);
  // Stays 0 when the joint is refused or has no coordinate system, so 0 is the answer for nothing
  // run.
  int result = 0;
  // For a foreign prefix neither the plane nor the defaults are touched here: the parameters go
  // out just as the caller gave them.
  if (prefix != g_prefix) {
    result = forward();
  } else if (!refuse_part_named_twice(context, number)) {
    // Saved before qz_joint_coord_system moves the plane and put back after the run, also when the
    // coordinate system fails, so a joint called from within another leaves its caller's plane in
    // place.
    qz_plane_s saved{};
    qz_get_current_plane_points(&saved);
    if (qz_joint_coord_system(context)) {
      const int system = qz_get_current_system();
      // Merging must come before the run: both lambdas refer to the same parameter records, and
      // the run reads what the merge has filled in.
      merge(number);
      result = run(number);
      // Restores the current system as it was before the merge and the run, so a change made by
      // the connection does not reach the caller.
      qz_set_current_system(system);
    }
    qz_set_plane(saved.origin, saved.x_point, saved.y_point);
  }
  ucmdPopObjectConnectionLabel();
  return result;
}

}  // namespace

int qz_joint(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
             qz_weld_parameters_s weld) {
  // The lambdas capture the by-value arguments by reference, so the merged defaults end up in this
  // call's own copies and the caller's records stay unchanged.
  return run_joint(
      context, prefix, n,
      [&] {
        // Ten zeroed records, of which only the first is filled; the array has to live until the
        // forward call returns, which the unique_ptr sees to.
        auto screws = std::make_unique<qz_screw_parameters_s[]>(10);
        screws[0] = screw;
        return qz_forward_joint(context, prefix, n, parameters, screws.get(), weld, 1);
      },
      [&](int number) { qz_read_default_attributes(number, "default", &parameters, &screw, nullptr, &weld); },
      [&](int number) {
        // A full number below the prefix factor goes to the table without prefix, any other to the
        // user joints with its prefix and n apart.
        return number < QZ_PREFIX_FACTOR ? qz_unprefixed_joint(n, context, parameters, screw, weld)
                                         : qz_user_joints(prefix, n, context, parameters, screw, weld);
      });
}

int qz_joint_2(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters, qz_screw_parameters_s screw1,
               qz_screw_parameters_s screw2, qz_weld_parameters_s weld) {
  return run_joint(
      context, prefix, n,
      [&] {
        auto screws = std::make_unique<qz_screw_parameters_s[]>(10);
        screws[0] = screw1;
        // The second bolt goes into slot 1 and the other eight records stay zero; selector 2 goes
        // with this layout.
        screws[1] = screw2;
        return qz_forward_joint(context, prefix, n, parameters, screws.get(), weld, 2);
      },
      [&](int number) { qz_read_default_attributes(number, "default", &parameters, &screw1, &screw2, &weld); },
      [&](int number) {
        // Both bolts have passed through the merge by now, each as its own record.
        return number < QZ_PREFIX_FACTOR ? qz_unprefixed_joint_2(n, context, parameters, screw1, screw2, weld)
                                         : qz_user_joints_2(prefix, n, context, parameters, screw1, screw2, weld);
      });
}

int qz_joint_n_bolts(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters,
                     qz_screw_parameters_s* screws, qz_weld_parameters_s weld) {
  // The caller's bolt array is passed on as it is, both to the host and to the merge. Defaults are
  // therefore written into the caller's records, not into a copy as in the other two runners.
  return run_joint(
      context, prefix, n, [&] { return qz_forward_joint(context, prefix, n, parameters, screws, weld, 3); },
      [&](int number) { qz_read_default_attributes_n_bolts(number, "default", &parameters, screws, &weld); },
      [&](int number) {
        return number < QZ_PREFIX_FACTOR ? qz_unprefixed_joint_n_bolts(n, context, parameters, screws, weld)
                                         : qz_user_joints_n_bolts(prefix, n, context, parameters, screws, weld);
      });
}

int qz_detail(qz_joint_s* context, int prefix, int detail, qz_joint_parameters_s parameters,
              qz_screw_parameters_s screw, qz_weld_parameters_s weld) {
  const int number = qz_full_joint_number(prefix, detail);
  const QzRunningRequest running(number, false);
  ucmdPushObjectConnectionLabel(number);
  // The foreign case leaves early and so needs a pop of its own; every return below the push has
  // one.
  if (prefix != g_prefix) {
    const int result = qz_forward_detail(context, prefix, detail, parameters, screw, weld);
    ucmdPopObjectConnectionLabel();
    return result;
  }
  qz_detail_position_s position;
  std::memset(&position, 0, sizeof position);
  // The placement of a detail is fixed, unlike that of a joint, which depends on the context's
  // position type.
  qz_set_detail_position(1, geo_point_s(1, 1, 0), 0, geo_point_s(0, 0, 1), 1, geo_point_s(0, 0, 1), &position);
  int error = 0;
  // A null context is replaced by zeros for this call and refused just after it. The int taken
  // from parameters.ints[41] is the caller's value, since the defaults are merged only later.
  qz_get_detail_coord_system(context ? context->primary : 0, value_or_zero(context ? context->refer_point : nullptr),
                             0, value_or_zero(context ? context->up : nullptr),
                             value_or_zero(context ? context->xdir : nullptr), position, &error,
                             parameters.ints[41], context ? context->coord_points : nullptr);
  // The plane has not been saved or changed yet, so only the label has to be undone here.
  if (error > 0 || !context) {
    std::printf("  *** Detail error: illegal up direction\n");
    ucmdPopObjectConnectionLabel();
    return 0;
  }
  // Saved only once the coordinate system is known to be good, and set back after the detail has
  // run.
  qz_plane_s saved{};
  qz_get_current_plane_points(&saved);
  qz_set_plane(context->coord_points[0], context->coord_points[1], context->coord_points[2]);
  // Fills this call's own copies before they are passed on to the detail; there is no second bolt,
  // hence the null.
  qz_read_default_attributes(number, "default", &parameters, &screw, nullptr, &weld);
  const int result = number < QZ_PREFIX_FACTOR ? qz_unprefixed_detail(detail, context, parameters, screw, weld)
                                               : qz_user_details(prefix, detail, context, parameters, screw, weld);
  qz_set_plane(saved.origin, saved.x_point, saved.y_point);
  ucmdPopObjectConnectionLabel();
  return result;
}

int qz_call_joint(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters,
                  qz_screw_parameters_s screw, qz_weld_parameters_s weld) {
  // Goes through the full runner, so a joint called from a connection gets its own label, plane
  // and merged defaults.
  return qz_joint(context, prefix, n, parameters, screw, weld);
}

int qz_call_joint_n_bolts(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters,
                          qz_screw_parameters_s* screws, qz_weld_parameters_s weld) {
  // The bolt array is shared with the caller all the way down, so merged defaults remain in it
  // after the call.
  return qz_joint_n_bolts(context, prefix, n, parameters, screws, weld);
}

int qz_call_detail(qz_joint_s* context, int prefix, int detail, qz_joint_parameters_s parameters,
                   qz_screw_parameters_s screw, qz_weld_parameters_s weld) {
  // The same road as a detail started by the host, the forwarding for another prefix included.
  return qz_detail(context, prefix, detail, parameters, screw, weld);
}

int run_standard_joint(qz_joint_s* context, int number, int mode, qz_joint_parameters_s parameters,
                       qz_screw_parameters_s* screws, qz_weld_parameters_s weld, geo_point_s* up,
                       geo_point_s* refer_point) {
  std::unique_ptr<qz_screw_parameters_s[]> own_screws;
  // Without bolts the run gets ten records of zeros, which is not the unset marker. The owner is
  // declared outside the block so that the array lasts until the function returns.
  if (!screws) {
    own_screws = std::make_unique<qz_screw_parameters_s[]>(10);
    screws = own_screws.get();
  }
  // Copied now because the modes with one or two bolts take records by value. An array passed in
  // must hold at least two records, whatever the mode.
  const qz_screw_parameters_s bolt1 = screws[0];
  const qz_screw_parameters_s bolt2 = screws[1];
  // Opened before the first qz_point below, so the points of the context are made inside the scope
  // that is closed after the run.
  qz_user_point_scope scope;
  qz_joint_s local;
  // A null context is replaced by a zeroed local one, so the code below can write its points
  // without a test.
  if (!context) {
    std::memset(&local, 0, sizeof local);
    context = &local;
  }
  const geo_point_s r = value_or_zero(refer_point);
  const geo_point_s u = value_or_zero(up);
  // Replaces the context's own points with new ones from the arguments; a null argument gives a
  // point at the origin, not a null pointer.
  qz_point(&context->refer_point, r.x, r.y, r.z);
  qz_point(&context->up, u.x, u.y, u.z);
  context->xdir = nullptr;
  // All six are positive, so factors left over from an earlier run are fully overwritten.
  qz_set_screw_distance_factors(1.5, 1.5, 2.0, 2.0, 3.0, 3.0);
  // Joint 3 with mode 1 is turned to mode 0 and so runs through qz_joint_2 with two bolts instead
  // of qz_joint with one.
  if (mode != 9 && mode != 30 && forced_mode_number(number)) mode = 0;
  int pair[2];
  const int n = qz_split_joint_number(number, pair);
  const int prefix = pair[0];
  // Must be set before the dispatch: the runners then find their prefix equal to it and run the
  // joint here, and only a nested call with another prefix is forwarded.
  g_prefix = prefix;
  const int detail = qz_detail_number(number);
  int result;
  // For joints mode 9 takes the whole bolt array, mode 1 the first bolt, and any other mode, 0 and
  // 30 included, the first two.
  if (detail == 0) {
    if (mode == 9)
      result = qz_joint_n_bolts(context, prefix, n, parameters, screws, weld);
    else if (mode == 1)
      result = qz_joint(context, prefix, n, parameters, bolt1, weld);
    else
      result = qz_joint_2(context, prefix, n, parameters, bolt1, bolt2, weld);
  } else if (mode == 0) {
    // The number less 1000 still has the prefix in it, while qz_detail below gets prefix and
    // detail apart. Details in any mode but 0 take one bolt.
    result = qz_detail2(context, number - 1000, parameters, bolt1, bolt2, weld);
  } else {
    result = qz_detail(context, prefix, detail, parameters, bolt1, weld);
  }
  // Closed only after the result is there, since the runners read the context's points up to their
  // end.
  scope.close();
  // Orientation is switched off and the saved points are dropped after every run, whatever its
  // result, so that the next request does not inherit them.
  qz_set_polygon_orientation(0);
  qz_clear_saved_points();
  return result;
}
