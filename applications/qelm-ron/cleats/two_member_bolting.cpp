// Bolt rows of two members bolted through one support.
#include "applications/qelm-ron/cleats/two_member_bolting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/cleats/design_report.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/flat_bars.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"

namespace {

// Plans the bolt rows for two members on opposite sides of a primary part and creates the bolts.
// AnalyseTwoMemberBolting fills defaults, cuts both members' sections, brings their offsets to
// common levels and splits one spacing list into three records: the shared rows stay in the bolt
// record, the others go to the upper and lower ones. DefineTwoMemberBolts reads the offsets
// without defaulting them, so they must be filled before it runs. Row distances run down from the
// first member's top for types 1 and 2, and up from its bottom for type 3.
constexpr int kMaxSpacing = 100;  // the spacing lists hold elements 1 .. 100
// The shared group takes no spacing beyond this index; rows after it fall to the lower record even
// where both members could carry them.
constexpr int kLastCommonSpacing = 19;
// Spacings 1 to 14 receive defaults. From 15 on an unset spacing stays unset and ends the row walk
// in HasNext.
constexpr int kTwoMemberDefaultedSpacings = 14;

// Bolt record fields: Across (byte 0), Count (4), Code12 (12), Type (16),
// Diameter (48), Along (80), Offset88 (88), First (96), Edge1 and Edge2
// (1752, 1760), End1 and End2 (1776, 1784).
int& Across(qz_screw_parameters_s* b) {
  return b->ints[0];
}
int& Count(qz_screw_parameters_s* b) {
  return b->ints[1];
}
int& Code12(qz_screw_parameters_s* b) {
  return b->ints[3];
}
int& Type(qz_screw_parameters_s* b) {
  return b->ints[4];
}
double& Diameter(qz_screw_parameters_s* b) {
  return b->doubles[0];
}
double& Along(qz_screw_parameters_s* b) {
  return b->doubles[4];
}
double& Offset88(qz_screw_parameters_s* b) {
  return b->doubles[5];
}
double& First(qz_screw_parameters_s* b) {
  return b->doubles[6];
}
double& Edge1(qz_screw_parameters_s* b) {
  return b->rw[1];
}
double& Edge2(qz_screw_parameters_s* b) {
  return b->rw[2];
}
double& End1(qz_screw_parameters_s* b) {
  return b->rb[1];
}
double& End2(qz_screw_parameters_s* b) {
  return b->rb[2];
}

bool Unset(double v) {
  // The mark is compared exactly, so an unset value must be tested before any arithmetic is done
  // with it.
  return v == QZ_DEFAULT_DOUBLE;
}
bool Unset(int v) {
  return v == QZ_DEFAULT;
}

// Parameter record fields by byte.
double& P208(qz_joint_parameters_s* p) {
  return ParamDouble<208>(*p);
}
double& P264(qz_joint_parameters_s* p) {
  return ParamDouble<264>(*p);
}
double& P272(qz_joint_parameters_s* p) {
  return ParamDouble<272>(*p);
}
double& P320(qz_joint_parameters_s* p) {
  return ParamDouble<320>(*p);
}
double& P328(qz_joint_parameters_s* p) {
  return ParamDouble<328>(*p);
}
double& P392(qz_joint_parameters_s* p) {
  return ParamDouble<392>(*p);
}
double& P432(qz_joint_parameters_s* p) {
  return ParamDouble<432>(*p);
}
double& P488(qz_joint_parameters_s* p) {
  return ParamDouble<488>(*p);
}
double& P584(qz_joint_parameters_s* p) {
  return ParamDouble<584>(*p);
}
double& P624(qz_joint_parameters_s* p) {
  return ParamDouble<624>(*p);
}
double& P680(qz_joint_parameters_s* p) {
  return ParamDouble<680>(*p);
}
double& P688(qz_joint_parameters_s* p) {
  return ParamDouble<688>(*p);
}
double V(const qz_joint_parameters_s* p, double& (*field)(qz_joint_parameters_s*)) {
  // The accessors want a mutable record. The cast is used for reading, and the value is returned
  // as a copy.
  return field(const_cast<qz_joint_parameters_s*>(p));
}

double SpacingSum(const qz_screw_parameters_s& b) {
  // The limit is 101 rows because 100 spacings separate 101 rows; a negative count is passed as 0.
  return qz_spacing_total(std::clamp(b.ints[1], 0, kMaxSpacing + 1), b.lb);
}

// The section of the part in the vertical plane x = at: its outline points
// (first the reference, then bottom, top and the two across).
struct SectionPoints {
  geo_point_s* points[5] = {};
  MemberSection section;
};
SectionPoints SectionAt(int part, double at) {
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, at, -1000.0, 0.0);
  qz_point(&b, at, 1000.0, 0.0);
  SectionPoints s;
  // Both points must exist before their y is read; otherwise section stays as it was initialised.
  if (qz_part_box_plane_intersection(part, a, b, s.points) && s.points[1] && s.points[2])
    s.section = {s.points[1]->y, s.points[2]->y};
  return s;
}

// e grows by the next spacing; false once the list is used up or the next
// spacing is unset (a row 2^31 mm away).
bool HasNext(const qz_screw_parameters_s& R, int k) {
  return k <= kMaxSpacing && !Unset(R.lb[k]);
}
bool Advance(const qz_screw_parameters_s& R, int* k, double* e) {
  if (!HasNext(R, *k)) return false;
  *e += R.lb[(*k)++];
  return true;
}

void PrintCounts(qz_screw_parameters_s* R, qz_screw_parameters_s* U, qz_screw_parameters_s* L) {
  std::printf("In Common            = %i\n", Count(R));
  std::printf("Non Common at top    = %i\n", Count(U));
  std::printf("Non Common at bottom = %i\n", Count(L));
}

}  // namespace

TwoMemberBoltingState& TwoMemberBolting() {
  // One instance serves the whole process: the analysis writes topDifference, the bolt creation
  // writes boltLineMember, and the next joint overwrites both.
  static TwoMemberBoltingState state;
  return state;
}

double DefaultEightOrTen(qz_profile_data_s profile, double value) {
  if (!Unset(value)) return value;
  return profile.dims[1] < 200.0 ? 8.0 : 10.0;
}

void DefaultAnalysisBolt(int, qz_screw_parameters_s* bolt) {
  if (!BoltSizeType(bolt)[0]) std::snprintf(BoltSizeType(bolt), sizeof bolt->text10, "M");
  if (Unset(Diameter(bolt))) Diameter(bolt) = 20.0;
  // Comes after the diameter default, since the tolerance is derived from the diameter.
  BoltTolerance(bolt) = DefaultTwoOrThree(Diameter(bolt), BoltTolerance(bolt));
}

// For each member, height = top offset + zone length + bottom offset, with the zone length in P584
// or P624. The missing offsets are solved from this; if the zone length is unset too, they stay
// unset. The second member is handled last and can lean on an offset just found for the first.
void DefaultMemberOffsets(const MemberSection& first, const MemberSection& second, const qz_screw_parameters_s* bolt,
                          qz_joint_parameters_s* par) {
  const double T1 = first.top, B1 = first.bottom, T2 = second.top, B2 = second.bottom;
  const int type = bolt->ints[4];
  double &o320 = P320(par), &o328 = P328(par), &o264 = P264(par), &o272 = P272(par);
  const double C1 = P584(par), C2 = P624(par);
  if ((Unset(o320) || Unset(o328)) && !Unset(C1)) {
    if (!Unset(o320)) {
      o328 = T1 - B1 - o320 - C1;
    } else if (!Unset(o328)) {
      o320 = T1 - B1 - o328 - C1;
    } else if (type == 1) {
      // Type 1 starts both zones at the same level, T1 - o320 = T2 - o264, if the second member's
      // top offset is known; otherwise 50 is used.
      o320 = !Unset(o264) ? T1 - T2 + o264 : 50.0;
      o328 = T1 - o320 - B1 - C1;
    } else if (type == 3) {
      o328 = 50.0;
      o320 = T1 - (B1 + 50.0) - C1;
    } else {
      // Centres the zone: a member from 0 to 300 with a zone of 200 gets 50 at both ends.
      o320 = o328 = (T1 - B1 - C1) / 2;
    }
  }
  if (!(!Unset(o264) && !Unset(o272)) && !Unset(C2)) {
    if (!Unset(o264)) {
      o272 = T2 - B2 - o264 - C2;
    } else if (!Unset(o272)) {
      o264 = T2 - B2 - o272 - C2;
    } else if (type == 3) {
      o272 = 50.0;
      o264 = T2 - (B2 + 50.0) - C2;
    } else if (type == 1) {
      o264 = !Unset(o320) ? T2 - T1 + o320 : 50.0;
      o272 = T2 - o264 - B2 - C2;
    } else {
      o264 = o272 = (T2 - B2 - C2) / 2;
    }
  }
}

// Keeps two relations: s = p + e + shift, and r = H - p - q, where p and q are the offsets before
// and behind the zone and r is its length. With nothing given, e = 40, p = 50 and s = 90 at shift
// 0. If s, e and p are all given and disagree, p gives way: s = 100 and e = 40 turn p into 60.
void PlanSingleSideRows(qz_screw_parameters_s* bolt, double* p, double* q, double shift, double H, double* r) {
  double& e = End1(bolt);
  double& s = First(bolt);
  if (Unset(e)) e = Unset(s) || Unset(*p) ? 40.0 : s - *p - shift;
  if (Unset(*p)) *p = !Unset(s) ? s - e - shift : 50.0;
  if (Unset(s)) s = *p + e + shift;
  *p = s - e - shift;
  if (Unset(Count(bolt))) {
    // A given zone length fixes the far offset, so the rows can be counted against the real end of
    // the zone.
    if (!Unset(*r) && Unset(*q)) *q = H - *p - *r;
    // Rows while the next one keeps the end offset to the zone's end.
    double room = 0, limit = 0;
    if (!Unset(*q)) {
      // With H = 300, p = q = 50 and e = 40, room is 160. One spacing of 70 leaves 90, above 39.9,
      // and a second would leave 20, so two rows result. The 0.1 lets a row that keeps exactly e
      // to the end still count.
      room = H - *p - *q - e;
      limit = e - 0.1;
    } else {
      room = (H < 275 ? std::floor(0.55 * H / 5) : std::floor(0.6 * H / 5)) * 5 - e;
      // With no far offset, the rows fill about 0.55 or 0.6 of the height, rounded down to a
      // multiple of 5. H = 310 gives 185, less e = 40 leaves 145, and spacings of 70 again give
      // two rows.
      limit = e + 0.1;
    }
    int n = 1;
    double used = 0;
    // An unset spacing ends the rows: it would put the next one 2^31 mm away.
    while (n <= kMaxSpacing && !Unset(bolt->lb[n]) && room - (used + bolt->lb[n]) > limit) used += bolt->lb[n++];
    Count(bolt) = n;
    if (!Unset(*q)) End2(bolt) = H - *p - *q - e - used;
  }
  // Summed after the count is settled, as both far-end branches below depend on it.
  const double sum = SpacingSum(*bolt);
  if (Unset(*q)) {
    if (!Unset(*r)) {
      *q = H - *p - *r;
      End2(bolt) = *r - sum - e;
    } else {
      End2(bolt) = e;
      *q = H - *p - 2 * e - sum;
    }
  }
  *r = H - *p - *q;
  // Whatever was given or derived above, the far end distance closes the sum: zone length = e +
  // spacings + End2.
  End2(bolt) = *r - sum - e;
}

void DefaultAnalysisSpacings(qz_screw_parameters_s* bolt, qz_joint_parameters_s* par, double shift, double H) {
  if (Unset(Type(bolt))) Type(bolt) = 1;
  // A gap takes the spacing before it, so 90, unset, 60, unset becomes 90, 90, 60, 60.
  for (int i = 1; i <= kTwoMemberDefaultedSpacings; ++i)
    if (Unset(bolt->lb[i])) bolt->lb[i] = i == 1 ? 70.0 : bolt->lb[i - 1];
  if (Type(bolt) == 1) {
    PlanSingleSideRows(bolt, &P320(par), &P328(par), shift, H, &P584(par));
  } else if (Type(bolt) == 3) {
    // Type 3 counts from the bottom, so the two offsets change places and the shift changes sign.
    PlanSingleSideRows(bolt, &P328(par), &P320(par), -shift, H, &P584(par));
  } else if (Type(bolt) == 2 && Unset(Count(bolt))) {
    Count(bolt) = 2;
  }
}

// Brings the zones to common levels, T1 - o320 = T2 - o264 at the top and B1 + o328 = B2 + o272 at
// the bottom. An offset of the first member marked as given is not rewritten. Where the top offset
// does change, First follows it so that End1 is kept.
void AlignOffsetsType1(const MemberSection& first, const MemberSection& second, qz_joint_parameters_s* par,
                       qz_screw_parameters_s* bolt, GivenOffsets given) {
  const double T1 = first.top, B1 = first.bottom, T2 = second.top, B2 = second.bottom;
  double &o320 = P320(par), &o328 = P328(par), &o264 = P264(par), &o272 = P272(par);
  // With B1 = 0, B2 = -100 and o328 = 50 not given, o272 becomes 50 and the next line turns o328
  // into -50, so both zones end at -50, set by the lower member.
  if (Unset(o272)) o272 = B1 > B2 && !given.bottom ? o328 : B1 - B2 + o328;
  if (!given.bottom) o328 = B2 - B1 + o272;
  if (T1 > T2) {
    if (Unset(o264)) {
      o264 = T2 - T1 + o320;
      return;
    }
    if (given.top) return;
  } else {
    if (Unset(o264)) o264 = given.top ? T2 - T1 + o320 : o320;
    if (given.top) {
      if (T2 - o264 > T1 - o320) {
        // The second zone starts higher, so the first row moves up by the difference. For T1 =
        // 300, T2 = 350, o320 = 50, o264 = 60 and First = 90, the zones start at 250 and 290;
        // First becomes 50, which puts the row at 250, still 40 below the higher start.
        First(bolt) = First(bolt) - (T2 - T1) + (o264 - o320);
        End1(bolt) = First(bolt) - o320;
      }
      return;
    }
  }
  o320 = T1 - T2 + o264;
  First(bolt) = o320 + End1(bolt);
}

// The mirror image of AlignOffsetsType1: top and bottom change roles, and First is measured
// upwards from B1, so it follows o328 instead of o320.
void AlignOffsetsType3(const MemberSection& first, const MemberSection& second, qz_joint_parameters_s* par,
                       qz_screw_parameters_s* bolt, GivenOffsets given) {
  const double T1 = first.top, B1 = first.bottom, T2 = second.top, B2 = second.bottom;
  double &o320 = P320(par), &o328 = P328(par), &o264 = P264(par), &o272 = P272(par);
  if (Unset(o264)) o264 = T2 > T1 && !given.top ? o320 : T2 - T1 + o320;
  if (!given.top) o320 = T1 - T2 + o264;
  if (B2 > B1) {
    if (Unset(o272)) {
      o272 = B1 - B2 + o328;
      return;
    }
    if (given.bottom) return;
  } else {
    if (Unset(o272)) o272 = given.bottom ? o328 - (B2 - B1) : o328;
    if (given.bottom) {
      if (B1 + o328 > B2 + o272) {
        First(bolt) = (B2 - B1) + First(bolt) + (o272 - o328);
        End1(bolt) = First(bolt) - o328;
      }
      return;
    }
  }
  o328 = B2 - B1 + o272;
  First(bolt) = o328 + End1(bolt);
}

// Rows are kept in the order U, R, L until the requested number is reached. From 1, 2 and 1 rows,
// a request for 2 leaves 1, 1 and 0, and a request for 6 raises L to 3 using R's spacings 5 and 6.
// An unset request changes nothing.
int TrimRowsToTotal(qz_screw_parameters_s* R, qz_screw_parameters_s* U, qz_screw_parameters_s* L, int requested) {
  const int u = Count(U), r = Count(R), l = Count(L);
  const int total = u + r + l;
  if (Unset(requested)) return total;
  if (requested < u) {
    Count(U) = requested;
    Count(R) = Count(L) = 0;
  } else if (requested < u + r) {
    Count(R) = requested - u;
    Count(L) = 0;
  } else if (requested < total) {
    Count(L) = requested - u - r;
  } else if (requested > total) {
    // R's further spacings make up the rows missing below.
    for (int k = total + 1, n = l; n < l + (requested - total) && k <= kMaxSpacing && n < kMaxSpacing; ++k)
      L->lb[++n] = R->lb[k];
    Count(L) = std::min(l + (requested - total), kMaxSpacing);
  }
  return Count(U) + Count(R) + Count(L);
}

// Walks down from T1, assigning rows by level. With members from 300 to 0 and 250 to -100, offsets
// of 50, spacings of 70 and First = 90, the rows lie at 210, 140, 70 and 0. The first is above the
// second member's zone at 200, the next two are in both zones, and the last is below the first
// member's limit of 50: 1, 2 and 1 rows.
int SplitRowsType1(qz_screw_parameters_s* R, qz_screw_parameters_s* U, qz_screw_parameters_s* L,
                   const MemberSection& first, const MemberSection& second, const qz_joint_parameters_s* par) {
  const double T1 = first.top, B1 = first.bottom, T2 = second.top, B2 = second.bottom;
  const double o320 = V(par, P320), o328 = V(par, P328), o264 = V(par, P264), o272 = V(par, P272);
  // Read now because Count(R) is overwritten with the shared rows before the trimming needs the
  // request.
  const int requested = Count(R);
  double e = First(R);
  int k = 1, n = 0;
  while ((T1 - e > T2 - o264 || T1 - e > T1 - o320) && Advance(*R, &k, &e)) ++n;
  Count(U) = n;
  First(R) = e;
  End1(R) = e - o320;
  n = 0;
  while (T1 - e > std::max(B1 + o328, B2 + o272) && k <= kLastCommonSpacing && HasNext(*R, k)) {
    // The shared spacings move to the front of the same list. This is done in place because n + 1
    // never passes k, so no spacing is overwritten before it is read; the copy has to come before
    // Advance steps k.
    R->lb[++n] = R->lb[k];
    Advance(*R, &k, &e);
  }
  Count(R) = n;
  First(L) = e;
  n = 0;
  // The lower of the two limits applies here, so these rows are still within reach of one member
  // after the shared zone has ended.
  while (T1 - e > std::min(B2 + o272, B1 + o328) && HasNext(*R, k)) {
    L->lb[++n] = R->lb[k];
    Advance(*R, &k, &e);
  }
  Count(L) = n;
  TrimRowsToTotal(R, U, L, requested);
  PrintCounts(R, U, L);
  return Count(R) + Count(U) + Count(L);
}

// Walks up from B1, so here U receives the rows below the shared zone and L those above it, the
// reverse of type 1.
int SplitRowsType3(qz_screw_parameters_s* R, qz_screw_parameters_s* U, qz_screw_parameters_s* L,
                   const MemberSection& first, const MemberSection& second, const qz_joint_parameters_s* par) {
  const double T1 = first.top, B1 = first.bottom, T2 = second.top, B2 = second.bottom;
  const double o320 = V(par, P320), o328 = V(par, P328), o264 = V(par, P264), o272 = V(par, P272);
  double e = First(R);
  int k = 1, n = 0;
  while ((B2 + o272 > B1 + e || B1 + e < B1 + o328) && Advance(*R, &k, &e)) ++n;
  Count(U) = n;
  First(R) = e;
  End1(R) = e - o328;
  n = 0;
  while (std::min(T2 - o264, T1 - o320) > B1 + e && k <= kLastCommonSpacing && HasNext(*R, k)) {
    R->lb[++n] = R->lb[k];
    Advance(*R, &k, &e);
  }
  const int common = n;
  First(L) = e;
  n = 0;
  while (std::max(T1 - o320, T2 - o264) > B1 + e && HasNext(*R, k)) {
    L->lb[++n] = R->lb[k];
    Advance(*R, &k, &e);
  }
  Count(L) = n;
  Count(R) = common;
  PrintCounts(R, U, L);
  return Count(R) + Count(U) + Count(L);
}

// Type 2 gives First as an offset from the first member's mid-height, while the alignment and the
// split need a distance from its top. First is converted on the way in and back again at the end.
void PlanTwoMemberRows(qz_screw_parameters_s* R, qz_screw_parameters_s* U, qz_screw_parameters_s* L,
                       const MemberSection& first, const MemberSection& second, qz_joint_parameters_s* par, double s0,
                       double e0) {
  const double T1 = first.top, B1 = first.bottom, T2 = second.top;
  if (Unset(First(R))) First(R) = 0.0;
  if (Unset(Count(R))) Count(R) = 2;
  for (int i = 1; i <= std::min(Count(R), kMaxSpacing); ++i) std::printf("lb[ %i ] = %lf\n", i, R->lb[i]);
  const double S = SpacingSum(*R);
  const double F = T1 - B1 - S;
  if (Unset(e0)) End1(R) = 40.0;
  End2(R) = End1(R);
  double &o320 = P320(par), &o328 = P328(par), &o264 = P264(par), &o272 = P272(par);
  if (Unset(o320) && Unset(o264) && Unset(o328) && Unset(o272) && Unset(P584(par))) {
    // With two rows 70 apart and end distances of 40 the zone is 150; in a member 300 high
    // DefaultMemberOffsets then leaves 75 above and below.
    P584(par) = S + 2 * End1(R);
  } else {
    if (((!Unset(o320) && Unset(o272)) || (!Unset(o328) && Unset(o264))) && Unset(P584(par)))
      P584(par) = S + End1(R) + End2(R);
    if (((!Unset(o264) && Unset(o328)) || (!Unset(o272) && Unset(o320))) && Unset(P624(par)))
      P624(par) = S + End1(R) + End2(R);
  }
  DefaultMemberOffsets(first, second, R, par);
  // F is the height left over beside the rows. The conversion is its own inverse: for a height of
  // 300 and spacings of 70, F / 2 is 115, so offset 0 becomes 115 from the top and 115 becomes 0.
  First(R) = F / 2 - First(R);
  // The offsets are tested after the defaulting, so those just derived count as given and are
  // kept.
  AlignOffsetsType1(first, second, par, R, {!Unset(o320), !Unset(o328)});
  if (!Unset(s0)) {
    std::printf("lba = %lf\n", First(R));
    First(R) = F / 2 - First(R);
    std::printf("lba = %lf\n", First(R));
    // A given start is again an offset from mid-height and replaces the aligned value; 10 becomes
    // 105 from the top when F is 230.
    First(R) = s0;
    std::printf("lba = %lf\n", First(R));
    First(R) = F / 2 - First(R);
    std::printf("lba = %lf\n", First(R));
  } else if (!Unset(e0)) {
    End1(R) = e0;
    if (T1 - o320 >= T2 - o264) {
      std::printf("1st High\n");
      First(R) = o320 + End1(R);
    } else {
      std::printf("2nd High\n");
      // The end distance is measured from the second member's zone but First from the first
      // member's top. With T1 = 300, T2 = 350, o264 = 50 and e0 = 40, First is 40 and the row lies
      // at 260 by either measure.
      First(R) = o264 + End1(R) - (T2 - T1);
      std::printf("r1 = %lf, rb[1] = %lf\n", o264, End1(R));
    }
    std::printf("r1 = %lf, rb[1] = %lf\n", o264, End1(R));
    std::printf("lba = %lf\n", First(R));
  } else {
    First(R) = F / 2;
  }
  SplitRowsType1(R, U, L, first, second, par);
  // The records now differ in row count, so each is converted with its own spacing total instead
  // of F.
  for (qz_screw_parameters_s* b : {R, U, L}) First(b) = (T1 - B1 - SpacingSum(*b)) / 2 - First(b);
}

// Works in place: bolt and par come back with defaults filled and offsets aligned, while upper and
// lower are pure output. A null argument leaves everything untouched.
void AnalyseTwoMemberBolting(qz_screw_parameters_s* bolt, qz_joint_s* joint, qz_joint_parameters_s* par,
                             qz_screw_parameters_s* upper, qz_screw_parameters_s* lower) {
  if (!bolt || !joint || !par || !upper || !lower) return;
  // Saved before any defaulting, since type 2 has to know whether the start or the end distance
  // was really given.
  const double s0 = First(bolt), e0 = End1(bolt);
  DefaultAnalysisBolt(0, bolt);
  qz_profile_data_s sec1{}, sec2{}, primary{};
  qz_profile_data(joint->secondary[0], &sec1);
  qz_profile_data(joint->secondary[1], &sec2);
  qz_profile_data(joint->primary, &primary);

  if (Unset(Across(bolt))) Across(bolt) = 2;
  if (Unset(Edge1(bolt))) Edge1(bolt) = 1.5 * Diameter(bolt);
  if (Unset(Edge2(bolt))) Edge2(bolt) = Edge1(bolt);
  if (Across(bolt) == 2 && Unset(bolt->lw[1]))
    bolt->lw[1] = sec1.dims[1] < 200.0 && sec2.dims[1] < 200.0 ? 90.0 : 140.0;

  for (double& (*field)(qz_joint_parameters_s*) : {P208, P680, P688})
    if (Unset(field(par))) field(par) = 0.0;
  // With neither thickness given both sides take the larger default, so 8 and 10 give 10 twice;
  // with one given, the other copies it.
  if (Unset(P392(par)) && Unset(P432(par))) {
    P392(par) = P432(par) = std::max(DefaultEightOrTen(sec1, P392(par)), DefaultEightOrTen(sec2, P432(par)));
  } else if (Unset(P392(par))) {
    P392(par) = P432(par);
  } else if (Unset(P432(par))) {
    P432(par) = P392(par);
  }

  const double t = primary.dims[2];
  // The members are cut on either side of the primary, whose thickness t separates the two
  // positions. DefineTwoMemberBolts cuts at the same places, so both work with the same levels.
  const MemberSection first = SectionAt(joint->secondary[0], P208(par) + P392(par)).section;
  const MemberSection second = SectionAt(joint->secondary[1], -(t + P432(par) + P680(par))).section;
  const double H = std::max(first.top, second.top) - std::min(first.bottom, second.bottom);
  TwoMemberBolting().topDifference = first.top - second.top;

  DefaultMemberOffsets(first, second, bolt, par);
  // Must be noted before DefaultAnalysisSpacings, which fills these offsets for types 1 and 3 and
  // would make them look given.
  const GivenOffsets given{!Unset(P320(par)), !Unset(P328(par))};
  // The spacing step may set a count from the overall height. Putting the old one back keeps an
  // unset count recognisable as no request when the rows are split.
  const int count = Count(bolt);
  DefaultAnalysisSpacings(bolt, par, 0.0, H);
  Count(bolt) = count;

  if (!Unset(Count(bolt)) && Count(bolt) > 0 && !Unset(Diameter(bolt)) && Diameter(bolt) > 0) {
    // A spacing below 10 is a multiple of the diameter.
    for (int i = 1; i <= kMaxSpacing; ++i)
      if (!Unset(bolt->lb[i]) && bolt->lb[i] < 10.0) bolt->lb[i] = qz_round_to_step(bolt->lb[i] * Diameter(bolt), 5);
    if (!Unset(Across(bolt)) && Across(bolt) >= 1)
      for (int i = 1; i <= kMaxSpacing; ++i)
        if (!Unset(bolt->lw[i]) && bolt->lw[i] < 10.0) bolt->lw[i] = qz_round_to_step(bolt->lw[i] * Diameter(bolt), 5);
  }

  *upper = *bolt;
  *lower = *bolt;
  // Both copies were taken after the defaulting, so sizes, edges and type already agree and the
  // splits write just the row data.
  if (Type(bolt) == 3) {
    AlignOffsetsType3(first, second, par, bolt, given);
    SplitRowsType3(bolt, upper, lower, first, second, par);
  } else if (Type(bolt) == 1) {
    AlignOffsetsType1(first, second, par, bolt, given);
    SplitRowsType1(bolt, upper, lower, first, second, par);
  } else if (Type(bolt) == 2) {
    PlanTwoMemberRows(bolt, upper, lower, first, second, par, s0, e0);
  }
}

// Creates the group for one bolt record on the line of the member chosen by flag and type. The
// members are list[1] and list[2]. Returns 0 for a null argument or when the record holds no rows.
int DefineTwoMemberBolts(qz_screw_parameters_s* bolt, qz_joint_s* joint, qz_joint_parameters_s* par, int flag,
                         const int* list) {
  if (!bolt || !joint || !par || !list) return 0;
  std::snprintf(joint->text80, sizeof joint->text80, "%s", LastBoltGroupText(joint->field1));
  qz_profile_data_s primary{}, m1{}, m2{};
  qz_profile_data(joint->primary, &primary);
  qz_profile_data(list[1], &m1);
  qz_profile_data(list[2], &m2);
  const double t = primary.dims[2], f1 = m1.dims[3], f2 = m2.dims[3];

  const double x1 = P208(par) + P392(par), x2 = -(t + P432(par) + P680(par));
  SectionPoints s1 = SectionAt(list[1], x1);
  SectionPoints s2 = SectionAt(list[2], x2);
  const double T1 = s1.section.top, B1 = s1.section.bottom, T2 = s2.section.top, B2 = s2.section.bottom;
  const double o320 = P320(par), o328 = P328(par), o264 = P264(par), o272 = P272(par);
  const int type = Type(bolt);

  // The rows this group makes are the rows the two members share: they run through the chosen member's part, the
  // primary and the other member's part on its far side, each drilled for them.
  int parts[3] = {0, joint->primary, 0};
  // For flag 0 the line lies on the member whose zone starts first in counting direction: the
  // higher start, or for type 3 the lower one. A tie goes to the second member.
  bool onFirst = false;
  double fromY = 0, toY = 0;
  if (flag == 0) {
    // The first member's line from B1 to T1; on the second member the same
    // line, shifted beyond the primary below.
    onFirst = (T1 - o320 > T2 - o264 && type != 3) || (B2 + o272 > B1 + o328 && type == 3);
    fromY = B1;
    toY = T1;
  } else {
    // Otherwise the line lies on the first member if its zone reaches further in counting
    // direction, down or for type 3 up. The opposite type tests mean that at most one of the two
    // can hold.
    const bool fromBottom = B2 + o272 > B1 + o328 && type != 3;
    const bool fromTop = type == 3 && T1 - o320 > T2 - o264;
    onFirst = fromBottom || fromTop;
    fromY = onFirst ? B1 + (fromBottom ? o328 : o320) : B2 + o272;
    toY = onFirst ? (fromBottom ? T1 - o320 : T1) : T2 - o264;
  }
  SectionPoints& section = onFirst ? s1 : s2;
  // The line of the second member lies beyond the primary.
  const double lineX = onFirst ? x1 : x1 - (t + P432(par) + P680(par));
  parts[0] = onFirst ? list[1] : list[2];
  parts[2] = onFirst ? list[2] : list[1];
  TwoMemberBolting().boltLineMember = onFirst ? 1 : 2;
  const double d = onFirst ? (P680(par) + f2) / 2 : (P208(par) + f1) / 2;

  qz_screw_positions_s positions{};
  qz_screw_section_s frame = {section.points[0], section.points[1], section.points[2], section.points[3],
                              section.points[4]};
  qz_screw_positions(2, joint->primary, parts[0], bolt, &frame, &positions, QZ_DEFAULT_DOUBLE);
  for (int i = 0; i < std::clamp(positions.number, 0, 100); ++i)
    std::printf("%i\tx=%lf\ty=%lf\n", i, positions.x[i], positions.y[i]);

  const double along = Along(bolt);
  // The field is borrowed for the bolt settings and put back before returning; otherwise a second
  // call with the same record would add d again.
  Along(bolt) = Unset(along) ? d : d + along;
  int group = 0;
  // A split may leave a record without rows; no group is made then.
  if (Count(bolt) != 0) {
    qz_screw_attributes(BoltSizeType(bolt), Diameter(bolt), P208(par) + P392(par) + 20 + 100, joint->text80,
                        BoltTolerance(bolt), BoltAssemblyType(bolt), BoltSlot1(bolt), BoltSlot2(bolt),
                        JointBoltGroup(joint), BoltKind(bolt), Along(bolt), BoltThreadIn(bolt));
    qz_set_bolt_options(BoltOption1(bolt), BoltOption2(bolt));
    qz_position(First(bolt), 0.0, 0, 0.0, 1, 0.0, 0, 0.0);
    geo_point_s *p1 = nullptr, *p2 = nullptr;
    qz_point(&p1, lineX, fromY, 0.0);
    qz_point(&p2, lineX, toY, 0.0);
    std::printf("Define Bolt\n");
    // The third part is counted only if its id is positive, which is why the far member stands
    // last in the list.
    group = qz_screws(p1, p2, parts[2] > 0 ? 3 : 2, parts, positions);
    std::printf("Bolt Defined\n");
  }
  Along(bolt) = along;
  return group;
}

// Completes the cross spacings and edges, stores the resulting plate dimension in P488 and writes
// the name, for which the buffer must hold kFlatBarNameSize characters.
void MakeEndPlateProfileName(qz_screw_parameters_s* bolt, qz_joint_parameters_s* par, char* name) {
  if (Unset(Across(bolt))) Across(bolt) = 1;
  // Rounds up to the next multiple of 5: with P208 = 12, 52 becomes 55.
  if (Unset(Edge1(bolt))) Edge1(bolt) = std::ceil((P208(par) + 40) / 5) * 5;
  Code12(bolt) = 1;
  Offset88(bolt) = QZ_DEFAULT_DOUBLE;
  for (int i = 1; i <= 4; ++i)
    if (Unset(bolt->lw[i])) bolt->lw[i] = i == 1 ? 50.0 : bolt->lw[i - 1];
  const double L = qz_spacing_total(std::clamp(Across(bolt), 0, kMaxSpacing + 1), bolt->lw) + Edge1(bolt);
  // With the second edge given the dimension is fixed, so it goes into the name as it is, without
  // trying the standard lengths below.
  if (!Unset(Edge2(bolt))) {
    P488(par) = L + Edge2(bolt);
    char prefix[60] = {};
    qz_flat_prefix(prefix);
    std::snprintf(name, kFlatBarNameSize, qz_imperial_unit_used() ? "%s%.3f*%.3f" : "%s%.0f*%.0f", prefix, P392(par),
                  P488(par));
    return;
  }
  const double d = Diameter(bolt);
  // Takes 100, then 150, if at least two diameters remain for the second edge. For d = 20, L = 55
  // leaves 45 and gives 100; L = 90 leaves 10, then 60, and gives 150; L = 120 fits neither and
  // gets the first edge added again.
  double length = 100 - L >= 2 * d ? 100.0 : 2 * d <= 150 - L ? 150.0 : L + Edge1(bolt);
  Edge2(bolt) = length - L;
  MakeFlatBarProfileName(P392(par), &length, 1, name);
  // The length was handed over by address, so the edge is worked out again from the value that
  // came back, and P488 matches it.
  Edge2(bolt) = length - L;
  P488(par) = length;
}
