// Beams, plates, polybeams and polygon plates: current state in, one host
// creation command out.
#include "libJointSub/qz_beam.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <strings.h>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_numtext.h"

namespace {

// Offsets beyond this magnitude count as unset. It lies 100000 below 2147483648, so an unset value
// stays recognisable after a smaller amount has been added to it.
constexpr double kUnsetMagnitude = 2147383648.0;

// The process-wide polybeam polygon: set only inside qz_polybeam.
qz_polygon_s g_polybeam;

// Passes a set value through and turns an unset one into 0 with a warning that names the call and
// the field. The warning is printed whether tracing is on or not.
double checked(const char* call, const char* field, double value) {
  if (!qz_is_unset_offset(value)) return value;
  std::printf("  *** %s: Warning: %s = QZ_DEFAULT\n", call, field);
  return 0.0;
}

void class_text(int part_class, char out[22]) { std::snprintf(out, 22, "%d", part_class); }

// A line part's unset offsets are warned about, in this order, and taken as 0.
void check_line_offsets(const char* call, double& dx1, double& dx2, double& dy1, double& dy2, double& dz1,
                        double& dz2, double& dly, double& dlz, double& drot) {
  // Holds a reference, so the loop below writes the cleaned value straight back into the caller's
  // variable.
  struct Offset {
    const char* field;
    double& value;
  };
  for (const Offset& o : {Offset{"dx1", dx1}, Offset{"dx2", dx2}, Offset{"dy1", dy1}, Offset{"dy2", dy2},
                          Offset{"dz1", dz1}, Offset{"dz2", dz2}, Offset{"dly", dly}, Offset{"dlz", dlz},
                          Offset{"drot", drot}})
    o.value = checked(call, o.field, o.value);
}

// Both end points of a line part must exist; the first missing one is reported.
bool line_points_exist(const char* call, const geo_point_s* start, const geo_point_s* end) {
  if (!qz_point_exists(start)) {
    std::printf("  *** %s: point line.p1 does not exist\n", call);
    return false;
  }
  if (!qz_point_exists(end)) {
    std::printf("  *** %s: point line.p2 does not exist\n", call);
    return false;
  }
  return true;
}

// The profile the host kept, traced on success and reported on failure.
void report_created(const jt_beam_struct* record, int id, const char* what) {
  // Read back from the record rather than taken from the caller's argument, so the message shows
  // the text that the record holds, within its 62-byte field.
  char sent[62];
  jt_get_text(record, JT_BEAM_PROFILE, 62, sent);
  if (qz_trace_on()) std::printf("  created %s : %d '%s'\n", what, id, sent);
  if (!id) std::printf("  *** error creating %s: '%s'\n", what, sent);
}

// prefix + text(d1) [+ separator + text(d2)], each join kept within 80.
void dimension_profile(const char* prefix, double d1, const double* d2, char out[80]) {
  // The profile is built from left to right, with text and joined taking turns so that no join
  // reads from the buffer it writes. Without d2, as for contour plates, the profile ends after the
  // first dimension.
  char text[80] = {};
  qz_join_profile_text(text, prefix, qz_plate_thickness_text(d1));
  if (d2) {
    // One character and a zero. If the separator is empty, the two dimensions stand directly next
    // to each other.
    char separator[2] = {};
    qz_parametric_profile_separator(separator);
    char joined[80];
    qz_join_profile_text(joined, text, separator);
    qz_join_profile_text(text, joined, qz_plate_thickness_text(*d2));
  }
  qz_copy_text(out, text, 80);
}

void plate_prefix(char out[60], bool folded) {
  char name[60] = {};
  if (folded) qz_get_folded_plate_name(name);
  else qz_get_plate_name(name);
  qz_copy_text(out, name, 60);
}

// Record on the heap: 9360 bytes is a lot for deep joint stacks.
std::unique_ptr<jt_beam_struct> new_record() { return std::unique_ptr<jt_beam_struct>(new jt_beam_struct()); }

// The name goes both ways: its present text is passed to the host function in a larger buffer, and
// the buffer comes back into it. The caller must therefore supply 60 bytes that already hold a
// terminated text.
int ask_prefix(char* name, int (*ask)(char*)) {
  if (!name) return 0;
  char buffer[1024] = {};
  qz_copy_text(buffer, name, sizeof buffer);
  int answer = ask(buffer);
  // Cuts the answer to the 59 characters that fit in the caller's 60-byte field.
  buffer[59] = '\0';
  qz_copy_text(name, buffer, 60);
  return answer;
}

}  // namespace

// Compares the magnitude, so a large value of either sign counts as unset.
int qz_is_unset_offset(double value) { return std::fabs(value) > kUnsetMagnitude ? 1 : 0; }

int qz_get_plate_name(char* name) { return ask_prefix(name, ucmd_get_plate_name); }
int qz_get_folded_plate_name(char* name) { return ask_prefix(name, ucmd_get_folded_plate_name); }

// Finds the one character placed between the dimensions of a profile, '*' unless the environment
// says otherwise. The caller must supply two bytes.
int qz_parametric_profile_separator(char* separator) {
  if (!separator) return 0;
  const char* v = qz_getenv("QZ_PARAMETRIC_PROFILE_SEPARATOR");
  char c = '*';
  if (v) {
    if (std::strcmp(v, "none") == 0 || std::strcmp(v, "NONE") == 0) {
      // Only the spellings "none" and "NONE" match; "None" falls through to the last branch and
      // gives 'N'.
      c = ' ';
    } else if (std::strlen(v) > 8 &&
               (std::strncmp(v, "unicode", 7) == 0 || std::strncmp(v, "Unicode", 7) == 0 ||
                std::strncmp(v, "UNICODE", 7) == 0)) {
      // Skips the seven letters and one more character of any kind, so for "unicode:120" the
      // number text is "120". The length test guarantees that something follows; a bare "unicode"
      // ends in the last branch and gives 'u'. Only the low byte is kept, so 300 would become 44.
      c = static_cast<char>(tool_atoi(v + 8) & 0xff);
      // A zero would end the string and leave an empty separator, so the default is used instead.
      if (!c) c = '*';
    } else if (v[0] == '\\') {
      c = static_cast<char>(tool_atoi(v + 1) & 0xff);
      if (!c) c = '*';
    } else {
      c = v[0];  // an empty value gives an empty separator
    }
  }
  separator[0] = c;
  separator[1] = '\0';
  return 1;
}

// Unlike dimension_profile this truncates both dimensions to whole numbers and puts a fixed '*'
// between them, whatever separator is configured: 10.9 and 200 give the prefix followed by
// "10*200". The destination needs 80 bytes.
int qz_plate_profile_name(char* destination, double dimension1, double dimension2) {
  if (!destination) return 0;
  char prefix[60];
  plate_prefix(prefix, false);
  char text[160];
  std::snprintf(text, sizeof text, "%s%d*%d", prefix, static_cast<int>(dimension1), static_cast<int>(dimension2));
  qz_copy_text(destination, text, 80);
  return 1;
}

// The environment setting wins; otherwise the flat prefix follows from the plate name that the
// host gives. The destination needs 60 bytes.
int qz_flat_prefix(char* prefix) {
  if (!prefix) {
    qz_illegal_pointer("qz_flat_prefix");
    return 0;
  }
  char* value = qz_getenv_copy("QZ_FLAT_PREFIX");
  if (!value) {
    char plate[60] = {};
    qz_get_plate_name(plate);
    // A plate name of "PLT" in any letter case leads to "FLT"; any other name leads to "FL".
    const char* flat = strcasecmp(plate, "PLT") == 0 ? "FLT" : "FL";
    // Allocated with malloc so that the single free at the end fits both sources of the value.
    value = static_cast<char*>(std::malloc(std::strlen(flat) + 1));
    if (!value) return 0;
    std::strcpy(value, flat);
  }
  qz_copy_text(prefix, value, 60);
  std::free(value);
  return 1;
}

// Turns the polygon's point pointers into one row of values, as the host command takes them. One
// missing point stops the whole command, and the 0 reaches the caller like a refusal by the host.
int qz_polybeam_send(jt_beam_struct* record, qz_polygon_s polygon) {
  if (!record) return 0;
  std::unique_ptr<geo_point_s[]> points(new geo_point_s[QZ_POLYGON_MAX]);
  // Keeps the loop within the array of QZ_POLYGON_MAX places; a negative count is taken as 0.
  int n = polygon.count < 0 ? 0 : polygon.count > QZ_POLYGON_MAX ? QZ_POLYGON_MAX : polygon.count;
  for (int i = 0; i < n; ++i) {
    if (!qz_point_exists(polygon.points[i])) return 0;
    points[i] = *polygon.points[i];
  }
  // A polybeam needs at least three points; a two-point polygon is sent as a plain beam by
  // qz_beam_core instead.
  if (n < 3) return 0;
  return ucmd_create_polybeam(record, n, points.get());
}

// Common end of qz_beam, qz_beam_three_points and qz_polybeam. Most of the state arrives as
// arguments, but the class extension and the four doubles are read from the current part
// attributes here, so they apply even when a caller passes its own values for the rest.
int qz_beam_core(const char* assembly_position, const char* part_position, const char* name, const char* profile,
                 const char* material, const char* finish, const geo_point_s* start, const geo_point_s* end,
                 const geo_point_s* third, double dx1, double dy1, double dz1, double dx2, double dy2, double dz2,
                 const char* in_plane, double dly, const char* rotation, double drot, const char* depth, double dlz,
                 int part_class, int) {
  if (!profile || !start || !end) {
    qz_illegal_pointer("qz_beam");
    return 0;
  }
  if (qz_trace_on()) std::printf("qz_beam: '%s' '%s' '%s' '%s'\n", profile, in_plane, rotation, depth);
  check_line_offsets("qz_beam", dx1, dx2, dy1, dy2, dz1, dz2, dly, dlz, drot);
  char klass[22];
  class_text(part_class, klass);
  // The record and the host command get copies, so the caller's const points can't be changed
  // through them. Without a third point a default one is sent, and the last argument of
  // ucmd_create_beam tells the host whether it counts.
  geo_point_s p1 = *start, p2 = *end, p3 = third ? *third : geo_point_s();
  if (qz_trace_on()) std::printf("****ruz_beam,prof= %s \n", profile);
  auto record = new_record();
  jt_construct_beam_struct(record.get(), assembly_position, part_position, name, profile, material, finish, &p1, &p2,
                           dx1, dy1, dz1, dx2, dy2, dz2, in_plane, dly, rotation, drot, depth, dlz, klass);
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  // The class text is taken out of the record, extended and put back, so this has to follow the
  // construct call that received it.
  char extended[22];
  jt_get_text(record.get(), JT_BEAM_CLASS, 22, extended);
  qz_extend_class_text(extended, a.extension_value, a.extension_flag, a.extension_count);
  jt_put_text(record.get(), JT_BEAM_CLASS, 22, extended);
  jt_put_double(record.get(), JT_BEAM_DOUBLE1, a.doubles[0]);
  jt_put_double(record.get(), JT_BEAM_DOUBLE2, a.doubles[1]);
  jt_put_double(record.get(), JT_BEAM_DOUBLE3, a.doubles[2]);
  jt_put_double(record.get(), JT_BEAM_DOUBLE4, a.doubles[3]);
  // Decides what is created. Outside qz_polybeam the polygon is empty and a plain beam results; a
  // polygon of three or more points makes the same record a polybeam, and the start, end and third
  // points aren't sent.
  int id = g_polybeam.count > 2 ? qz_polybeam_send(record.get(), g_polybeam)
                                : ucmd_create_beam(record.get(), &p1, &p2, &p3, third ? 1 : 0);
  report_created(record.get(), id, "beam");
  return id;
}

// Adds the current attributes and position to the profile and the two points. Both points must
// exist, and a missing one is reported before anything is sent.
int qz_beam(const char* profile, geo_point_s* start, geo_point_s* end) {
  if (!profile) {
    qz_illegal_pointer("qz_beam");
    return 0;
  }
  if (!line_points_exist("qz_beam", start, end)) return 0;
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  const qz_current_position_s& p = qz_current_position();
  return qz_beam_core(a.assembly_position, a.part_position, a.name, profile, a.material, a.finish, start, end,
                      nullptr, p.dx1, p.dy1, p.dz1, p.dx2, p.dy2, p.dz2, p.in_plane, p.dly, p.rotation, p.drot,
                      p.depth, p.dlz, a.part_class, a.second_int);
}

int qz_beam_three_points(const char* profile, geo_point_s* start, geo_point_s* end, geo_point_s* third) {
  // Tests for null pointers only; unlike qz_beam it doesn't ask whether the points exist.
  if (!profile || !start || !end || !third) {
    qz_illegal_pointer("qz_beam_three_points");
    return 0;
  }
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  const qz_current_position_s& p = qz_current_position();
  return qz_beam_core(a.assembly_position, a.part_position, a.name, profile, a.material, a.finish, start, end, third,
                      p.dx1, p.dy1, p.dz1, p.dx2, p.dy2, p.dz2, p.in_plane, p.dly, p.rotation, p.drot, p.depth,
                      p.dlz, a.part_class, a.second_int);
}

// A plate between two points is a beam whose profile text is made from the plate prefix and two
// dimensions. The polybeam polygon is not consulted here, and the extended class and the extra
// doubles of qz_beam_core are not added.
int qz_plate_core(const char* assembly_position, const char* part_position, const char* name, double dimension1,
                  double dimension2, const char* material, const char* finish, const geo_point_s* start,
                  const geo_point_s* end, double dx1, double dy1, double dz1, double dx2, double dy2, double dz2,
                  const char* in_plane, double dly, const char* rotation, double drot, const char* depth, double dlz,
                  int part_class, int) {
  if (!start || !end) {
    qz_illegal_pointer("qz_plate");
    return 0;
  }
  if (qz_trace_on()) std::printf("qz_plate: %f %f '%s' '%s' '%s'\n", dimension1, dimension2, in_plane, rotation, depth);
  check_line_offsets("qz_plate", dx1, dx2, dy1, dy2, dz1, dz2, dly, dlz, drot);
  // Written as negated comparisons so that NaN is refused along with zero and negative sizes. The
  // message appears only while tracing, so callers must look at the 0.
  if (!(dimension1 > 0.0) || !(dimension2 > 0.0)) {
    if (qz_trace_on()) std::printf("  *** error creating plate\n");
    return 0;
  }
  char prefix[60];
  plate_prefix(prefix, false);
  char profile[80];
  dimension_profile(prefix, dimension1, &dimension2, profile);
  char klass[22];
  class_text(part_class, klass);
  if (qz_trace_on()) std::printf("****ruz_beam,prof= %s \n", profile);
  // p3 just fills the place of the third point; the 0 in the host command marks it as absent.
  geo_point_s p1 = *start, p2 = *end, p3;
  auto record = new_record();
  jt_construct_beam_struct(record.get(), assembly_position, part_position, name, profile, material, finish, &p1, &p2,
                           dx1, dy1, dz1, dx2, dy2, dz2, in_plane, dly, rotation, drot, depth, dlz, klass);
  int id = ucmd_create_beam(record.get(), &p1, &p2, &p3, 0);
  report_created(record.get(), id, "plate");
  return id;
}

int qz_plate(double dimension1, double dimension2, geo_point_s* start, geo_point_s* end) {
  if (!line_points_exist("qz_plate", start, end)) return 0;
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  const qz_current_position_s& p = qz_current_position();
  return qz_plate_core(a.assembly_position, a.part_position, a.name, dimension1, dimension2, a.material, a.finish,
                       start, end, p.dx1, p.dy1, p.dz1, p.dx2, p.dy2, p.dz2, p.in_plane, p.dly, p.rotation, p.drot,
                       p.depth, p.dlz, a.part_class, a.second_int);
}

// Reuses qz_beam_core for the record and hands it the polygon through g_polybeam, since the core
// has no parameter for it. Two points are accepted and give a plain beam.
int qz_polybeam(const char* profile, const qz_polygon_s* polygon) {
  if (!profile || !polygon || polygon->count < 2) return 0;
  if (polygon->count > QZ_POLYGON_MAX) return 0;
  bool missing = false;
  // Runs through all points before refusing, so one call reports every missing point. The printed
  // index counts from 0.
  for (int i = 0; i < polygon->count; ++i)
    if (!qz_point_exists(polygon->points[i])) {
      std::printf("  *** qz_polybeam: polygon point %d does not exist\n", i);
      missing = true;
    }
  // Empties the polygon even on the way to a refusal, so that no earlier points can reach a later
  // beam.
  std::memset(&g_polybeam, 0, sizeof g_polybeam);
  if (missing) return 0;
  // Copies the pointers, not the points, so the caller's points must stay valid until the core
  // returns. From here to the memset below every call of qz_beam_core would send this polygon.
  g_polybeam = *polygon;
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  const qz_current_position_s& p = qz_current_position();
  // The first two points fill the start and end of the record; the complete row travels through
  // the global.
  int id = qz_beam_core(a.assembly_position, a.part_position, a.name, profile, a.material, a.finish,
                        polygon->points[0], polygon->points[1], nullptr, p.dx1, p.dy1, p.dz1, p.dx2, p.dy2, p.dz2,
                        p.in_plane, p.dly, p.rotation, p.drot, p.depth, p.dlz, a.part_class, a.second_int);
  // Without this the next ordinary qz_beam would be sent as a polybeam with these points.
  std::memset(&g_polybeam, 0, sizeof g_polybeam);
  return id;
}

// Builds a plate from its outline. Only the thickness goes into the profile, and surfacing_type
// chooses between an ordinary contour plate and a surfacing that is sent with the same record and
// points.
int qz_polygon_plate_core(const char* assembly_position, const char* part_position, const char* name,
                          const char* material, const char* finish, double thickness, int count,
                          geo_point_s* const* points, double drot, const char* depth, double dlz, int part_class, int,
                          int surfacing_type) {
  if (qz_trace_on()) std::printf("qz_polygon_plate: %f\n", thickness);
  // Refuses NaN as well as zero and negative thickness, before the host is asked for the prefix.
  if (!(thickness > 0.0)) {
    if (qz_trace_on()) std::printf("  *** error creating plate\n");
    return 0;
  }
  dlz = checked("qz_polygon_plate", "dlz", dlz);
  checked("qz_polygon_plate", "drot", drot);  // the rotation is sent as 0 in any case
  char prefix[60];
  plate_prefix(prefix, false);
  char profile[80];
  dimension_profile(prefix, thickness, nullptr, profile);
  if (qz_trace_on()) std::printf("****contplate,prof= %s \n", profile);
  char klass[22];
  class_text(part_class, klass);
  auto record = new_record();
  // Allocated at full size whatever the count. The construct call receives it next to the caller's
  // pointers, and the host command takes the points from it, so the two calls must stay in this
  // order.
  std::unique_ptr<geo_point_s[]> array(new geo_point_s[QZ_POLYGON_MAX]);
  jt_construct_contour_plate_struct(record.get(), assembly_position, part_position, name, profile, material, finish,
                                    count, points, array.get(), depth, dlz, klass);
  // The count goes as given (the host refuses fewer than 3 points), within
  // the 100 places of the point array.
  const int sent_count = count < 0 ? 0 : count > QZ_POLYGON_MAX ? QZ_POLYGON_MAX : count;
  // A negative surfacing type matches neither branch: nothing is sent, id stays 0 and the creation
  // is reported as failed.
  int id = 0;
  if (surfacing_type == 0) id = ucmd_create_contour_plate(record.get(), sent_count, array.get());
  else if (surfacing_type > 0) id = ucmdCreateSurfacing(surfacing_type, record.get(), sent_count, array.get());
  report_created(record.get(), id, "contour plate");
  return id;
}

namespace {

// Joins the current attributes and position to a polygon. Of the position only drot, depth and dlz
// are used; the end offsets have no meaning for an outline.
int polygon_plate_from_state(double thickness, const qz_polygon_s* polygon, int surfacing_type) {
  if (!polygon) {
    qz_illegal_pointer("qz_polygon_plate");
    return 0;
  }
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  const qz_current_position_s& p = qz_current_position();
  return qz_polygon_plate_core(a.assembly_position, a.part_position, a.name, a.material, a.finish, thickness,
                               polygon->count, polygon->points, p.drot, p.depth, p.dlz, a.part_class, a.second_int,
                               surfacing_type);
}

// The shared shape of folded plates and polyplates.
int folded_core(bool poly, const char* assembly_position, const char* part_position, const char* name,
                const char* material, const char* finish, double thickness, double dimension2, int count,
                geo_point_s* const* points, const char* in_plane, double dly, double drot, const char* depth,
                double dlz, int part_class) {
  // This name appears in the trace and in the offset warnings, so the shared code still reports
  // the call that was made.
  const char* call = poly ? "qz_polyplate" : "qz_folded_plate";
  if (qz_trace_on()) std::printf("%s: %f\n", call, thickness);
  if (!(thickness > 0.0)) {
    if (qz_trace_on()) std::printf("  *** error creating plate\n");
    return 0;
  }
  dly = checked(call, "dly", dly);
  dlz = checked(call, "dlz", dlz);
  // The result is dropped on purpose: the call is there for its warning, and the rotation isn't
  // passed to either construct function.
  checked(call, "drot", drot);
  char prefix[60];
  // Both kinds take the folded plate name as prefix, and both put two dimensions into the profile.
  plate_prefix(prefix, true);
  char profile[80];
  dimension_profile(prefix, thickness, &dimension2, profile);
  if (qz_trace_on()) std::printf(poly ? "****polyplate,prof= %s \n" : "****folded plate,prof= %s \n", profile);
  char klass[22];
  class_text(part_class, klass);
  auto record = new_record();
  std::unique_ptr<geo_point_s[]> array(new geo_point_s[QZ_POLYGON_MAX]);
  // The flag selects the construct function here and the host command below. They belong together,
  // so a change to one side needs the matching change on the other.
  if (poly)
    jt_construct_polygon_part_struct_top(record.get(), assembly_position, part_position, name, profile, material,
                                         finish, count, points, array.get(), in_plane, dly, depth, dlz, klass);
  else
    jt_construct_polygon_part_struct(record.get(), assembly_position, part_position, name, profile, material, finish,
                                     count, points, array.get(), in_plane, dly, depth, dlz, klass);
  // Points are copied up to the first missing one; the host gets that many.
  int sent_count = 0;
  // A count outside 3 to QZ_POLYGON_MAX sends 0 points, where the contour plate would cut the
  // count to the limit. With a count of 5 and a null at index 3, three points are sent.
  if (count >= 3 && count <= QZ_POLYGON_MAX && points)
    while (sent_count < count && points[sent_count]) ++sent_count;
  // Called even with 0 points, which leaves the refusal to the host; a 0 answer is then reported
  // like any other failure.
  int id = poly ? ucmd_create_polybeam(record.get(), sent_count, array.get())
                : ucmd_create_folded_plate(record.get(), sent_count, array.get());
  report_created(record.get(), id, poly ? "polyplate" : "folded plate");
  return id;
}

}  // namespace

int qz_polygon_plate(double thickness, const qz_polygon_s* polygon) {
  if (qz_trace_on()) std::printf("qz_polygon_plate,t= %f \n", thickness);
  return polygon_plate_from_state(thickness, polygon, 0);
}

// Type 0 gives the same contour plate as qz_polygon_plate; a positive type is passed on to the
// host's surfacing command.
int qz_create_surfacing(int type, double thickness, const qz_polygon_s* polygon) {
  if (qz_trace_on()) std::printf("qz_polygon_plate,t= %f \n", thickness);
  return polygon_plate_from_state(thickness, polygon, type);
}

int qz_folded_plate_core(const char* assembly_position, const char* part_position, const char* name,
                         const char* material, const char* finish, double thickness, double dimension2, int count,
                         geo_point_s* const* points, const char* in_plane, double dly, double drot, const char* depth,
                         double dlz, int part_class, int) {
  return folded_core(false, assembly_position, part_position, name, material, finish, thickness, dimension2, count,
                     points, in_plane, dly, drot, depth, dlz, part_class);
}

int qz_polyplate_core(const char* assembly_position, const char* part_position, const char* name,
                      const char* material, const char* finish, double thickness, double dimension2, int count,
                      geo_point_s* const* points, const char* in_plane, double dly, double drot, const char* depth,
                      double dlz, int part_class, int) {
  return folded_core(true, assembly_position, part_position, name, material, finish, thickness, dimension2, count,
                     points, in_plane, dly, drot, depth, dlz, part_class);
}

// The polygon is checked here because its count and points are read for the core call; the
// thickness is checked in folded_core.
int qz_folded_plate(double thickness, double dimension2, const qz_polygon_s* polygon) {
  if (qz_trace_on()) std::printf("qz_folded_plate,t= %f \n", thickness);
  if (!polygon) {
    qz_illegal_pointer("qz_folded_plate");
    return 0;
  }
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  const qz_current_position_s& p = qz_current_position();
  return qz_folded_plate_core(a.assembly_position, a.part_position, a.name, a.material, a.finish, thickness,
                              dimension2, polygon->count, polygon->points, p.in_plane, p.dly, p.drot, p.depth, p.dlz,
                              a.part_class, a.second_int);
}

// Same steps as qz_folded_plate, but the core sends the result as a polybeam record with its own
// construct function.
int qz_polyplate(double thickness, double dimension2, const qz_polygon_s* polygon) {
  if (qz_trace_on()) std::printf("qz_polyplate,t= %f \n", thickness);
  if (!polygon) {
    qz_illegal_pointer("qz_polyplate");
    return 0;
  }
  const qz_current_part_attributes_s& a = qz_current_part_attributes();
  const qz_current_position_s& p = qz_current_position();
  return qz_polyplate_core(a.assembly_position, a.part_position, a.name, a.material, a.finish, thickness, dimension2,
                           polygon->count, polygon->points, p.in_plane, p.dly, p.drot, p.depth, p.dlz, a.part_class,
                           a.second_int);
}

// Creates a contour plate in the plane of its own points: save the current plane, make the points,
// set a plane through three of them, create the plate and put the old plane back. If no three
// neighbouring points give a plane, as with fewer than three points, nothing is created and the
// answer is 0.
int qz_polygon_plate_in_own_plane(double thickness, const qz_point_value_list_s* list) {
  if (!list) {
    qz_illegal_pointer("qz_polygon_plate_in_own_plane");
    return 0;
  }
  qz_plane_s saved{};
  // Must come before any qz_set_plane, as this is the plane restored at the end.
  qz_get_current_plane_points(&saved);
  int n = list->count < 0 ? 0 : list->count > QZ_POLYGON_MAX ? QZ_POLYGON_MAX : list->count;
  geo_point_s* points[QZ_POLYGON_MAX] = {};
  // The points are made while the caller's plane is still current, before the search below changes
  // it.
  for (int i = 0; i < n; ++i) qz_point(&points[i], list->points[i].x, list->points[i].y, list->points[i].z);
  bool plane_set = false;
  double angle = 0.0;
  // Tries neighbouring triples in order, (0, 1, 2), then (1, 2, 3) and so on, and stops at the
  // first that sets a plane. A row that starts with points on one line can therefore still
  // succeed.
  for (int i = 0; i + 2 < n && !plane_set; ++i) {
    const geo_point_s &p0 = *points[i], &p1 = *points[i + 1], &p2 = *points[i + 2];
    double ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
    double bx = p2.x - p0.x, by = p2.y - p0.y, bz = p2.z - p0.z;
    double la = std::sqrt(ax * ax + ay * ay + az * az), lb = std::sqrt(bx * bx + by * by + bz * bz);
    // Coinciding points give a length of 0, which must not reach the division.
    if (la > 0.0 && lb > 0.0) {
      double c = (ax * bx + ay * by + az * bz) / (la * lb);
      c = c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c;  // rounding must not reach acos outside its domain
      angle = std::acos(c);
    }
    // The angle in radians between the directions from the first point to the second and to the
    // third. For (0,0,0), (1000,0,0), (2000,0,0) the cosine is 1 and the angle 0, so the triple is
    // skipped; moving on with (2000,1000,0) as third point gives about 0.785. The plane is set
    // only after the angle has passed.
    if (angle > 0.01 && qz_set_plane(points[i], points[i + 1], points[i + 2])) plane_set = true;
  }
  int id = 0;
  if (plane_set) {
    if (qz_trace_on()) std::printf("qz_polygon_plate,t= %f \n", thickness);
    const qz_current_part_attributes_s& a = qz_current_part_attributes();
    const qz_current_position_s& p = qz_current_position();
    id = qz_polygon_plate_core(a.assembly_position, a.part_position, a.name, a.material, a.finish, thickness, n,
                               points, p.drot, p.depth, p.dlz, a.part_class, a.second_int, 0);
  }
  // Runs on success and on failure alike, so the caller gets back the plane it had; an early
  // return added above would have to keep this.
  qz_set_plane(saved.origin, saved.x_point, saved.y_point);
  return id;
}

int qz_create_point(const geo_point_s* point) {
  if (!point) return 0;
  // The host command is given a copy, so the caller's const point stays unchanged; the 1 is the
  // number of points.
  geo_point_s copy = *point;
  return ucmd_create_point(&copy, 1);
}
