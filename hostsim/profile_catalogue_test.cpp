// The catalogue: exact names, parametric names, refusals, bad files and the record the host answers.
#include "hostsim/profile_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "hostsim/host_conventions.h"
#include "hostsim/section.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

struct NameCase {
  const char* name;
  int type;
  double d16, d24, d32, d40;
};

TEST(ProfileCatalogue, AnswersNamesTheJointsUse) {
  const NameCase cases[] = {
      {"QELM-RON-B20016", kProfLippedC, 200, 65, 1.6, 18},
      {"QELM-RON-Z20016", kProfZ, 200, 62, 1.6, 18},
      {"QELM-RON-W17516", kProfSigma, 175, 62, 1.6, 18},
      {"QELM-RON-WDJ200", kProfAngle, 200, 60, 6, 6},
      {"QELM-RON-GG205", kProfPlate, 205, 8, 8, 8},  // the cladding packers: as thick as the firm's packer plate
      {"QELM-RON-FN235KPW10", kProfAngle, 185, 60, 10, 10},  // 35 deeper than the WL cleat, as 235 is above 200
      {"QELM-RON-FN350KPW12", kProfAngle, 300, 60, 12, 12},
      {"QELM-RON-FN999KPW8", kProfAngle, 150, 60, 8, 8},  // a depth the firm has no cleat for: the WL cleat's
      {"QELM-RON-JDFME-45", kProfAngle, 60, 50, 6, 6},
      {"PL60*6", kProfPlate, 60, 6, 6, 6},
      {"PL105 5", kProfPlate, 105, 5, 5, 5},
      {"PLT6*120", kProfPlate, 120, 6, 6, 6},  // larger number is the width
      {"FLT40*6", kProfPlate, 40, 6, 6, 6},
      {"FLT6*45", kProfPlate, 45, 6, 6, 6},
      {"PLT212*4.0", kProfPlate, 212, 4, 4, 4},
      {"L60*80*2.7", kProfAngle, 60, 80, 2.7, 2.7},
      {"RSA150*75*10", kProfAngle, 150, 75, 10, 10},
      {"D12", kProfRound, 12, 12, 0, 0},
      {"IPE400", kProfI, 400, 180, 8.6, 13.5},
      {"QELM-RON-WJ205", kProfAngle, 100, 50, 6, 6},
      {"QELM-RON-WJF185", kProfAngle, 100, 65, 6, 6},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Profile p;
    ASSERT_TRUE(test_catalogue().find(c.name, &p));
    EXPECT_EQ(p.type, c.type);
    EXPECT_DOUBLE_EQ(p.dims[0], c.d16);
    EXPECT_DOUBLE_EQ(p.dims[1], c.d24);
    EXPECT_DOUBLE_EQ(p.dims[2], c.d32);
    EXPECT_DOUBLE_EQ(p.dims[3], c.d40);
    // Every catalogued profile has a solid outline.
    EXPECT_FALSE(make_section(p).pieces.empty());
  }
}

TEST(ProfileCatalogue, RefusesUnknownNames) {
  for (const char* n : {"", "QELM-RON-", "QELM-RON-B", "PL", "PL60*", "L60*80", "XYZ200", "qelm-ron-b20016",
                        "PL0*0"}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(test_catalogue().find(n, nullptr));
  }
}

TEST(ProfileCatalogue, SecondGroupMirrorsFirstWhenOmitted) {
  Profile p;
  ASSERT_TRUE(test_catalogue().find("IPE300", &p));
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(p.dims[k], p.dims[5 + k]);
  ASSERT_TRUE(test_catalogue().find("QELM-RON-Z20016", &p));
  EXPECT_DOUBLE_EQ(p.dims[6], 68);  // bottom flange differs from the top
  EXPECT_DOUBLE_EQ(p.dims[7], 90);  // lip angle
}

TEST(ProfileCatalogue, BadLinesAreReportedWithTheirLine) {
  ProfileCatalogue c;
  std::string err;
  EXPECT_FALSE(c.load_text("A 1 1 2 3 4 5\nB 1 1 2 3\n", "cat", &err));
  EXPECT_EQ(err.rfind("cat:2:", 0), 0u) << err;
  EXPECT_EQ(c.size(), 0u);  // nothing of a bad file is kept
  EXPECT_FALSE(c.load_text("A x 1 2 3 4 5\n", "cat", &err));
  EXPECT_EQ(err, "cat:1: bad type code 'x'");
  // A misspelt keyword is named as an unknown key; a word too many is counted.
  EXPECT_FALSE(c.load_text("patern A% 1 $1 2 3 4 5\n", "cat", &err));
  EXPECT_EQ(err, "cat:1: unknown key 'patern' (an entry is NAME TYPE d16 ... or pattern NAME TYPE d16 ...)");
  EXPECT_FALSE(c.load_text("A 1 1 2 3 4 5 shape=I\n", "cat", &err));
  EXPECT_EQ(err, "cat:1: expected a name, a type and 5 or 10 dimensions, got 8 fields");
  EXPECT_FALSE(c.load_text("pattern A% 1 $4 2 3 4 5\n", "cat", &err));
  EXPECT_FALSE(c.load_text(std::string(70, 'N') + " 1 1 2 3 4 5\n", "cat", &err));
  EXPECT_FALSE(c.load("/nonexistent/profiles.txt", &err));
  EXPECT_TRUE(c.load_text("# comment\n\nA 1 1 2 3 4 5\r\n", "cat", &err)) << err;
  EXPECT_TRUE(c.find("A", nullptr));
}

// The firm's rod cleat is drawn bent, as the bracing's arithmetic has it: its outline starts on the member's line
// (section point (u, v) at y = v, z = u), the first leg on the face from u 0 to 50, the bent leg 60 up at the band
// angle, the end plate 40 square to it, 6 thick inside the bends; nothing of it behind the face (v below 0). At 45
// degrees: P2 = (50 + 42.426, 42.426), P3 = P2 + 40 (-0.7071, 0.7071) = (64.142, 70.711); the plate's middle
// (78.284, 56.569) is where the rod passes.
TEST(ProfileCatalogue, TheRodCleatIsDrawnBentFromItsLine) {
  Profile p;
  ASSERT_TRUE(test_catalogue().find("QELM-RON-JDFME-45", &p));
  EXPECT_TRUE(p.bent);
  EXPECT_EQ(p.type, kProfAngle);
  const Section s = make_section(p);
  ASSERT_EQ(s.pieces.size(), 3u);
  const double r = 42.42640687119285, q = 28.284271247461902;
  auto has = [&s](size_t piece, double v, double u) {
    for (const Point2& c : s.pieces[piece])
      if (std::fabs(c.y - v) < 1e-9 && std::fabs(c.z - u) < 1e-9) return true;
    return false;
  };
  EXPECT_TRUE(has(0, 0, 0));
  EXPECT_TRUE(has(0, 0, 50));
  EXPECT_TRUE(has(0, 6, 0));
  EXPECT_TRUE(has(1, 0, 50));
  EXPECT_TRUE(has(1, r, 50 + r));
  EXPECT_TRUE(has(2, r, 50 + r));
  EXPECT_TRUE(has(2, r + q, 50 + r - q));
  // The plate's inside face lies 6 back along the bent leg: its free corner at P3 - 6 (cos a, sin a).
  EXPECT_TRUE(has(2, r + q - 6 * 0.7071067811865476, 50 + r - q - 6 * 0.7071067811865476));
  double least_v = 1e9, least_u = 1e9;
  for (const SectionPiece& piece : s.pieces)
    for (const Point2& c : piece) {
      least_v = std::min(least_v, c.y);
      least_u = std::min(least_u, c.z);
    }
  EXPECT_NEAR(least_v, 0, 1e-9);
  EXPECT_NEAR(least_u, 0, 1e-9);
  // Any other angle keeps its box-centred outline.
  ASSERT_TRUE(test_catalogue().find("QELM-RON-AL", &p));
  EXPECT_FALSE(p.bent);
  EXPECT_NEAR(make_section(p).half_height, 40, 1e-9);
}

// The z extent of a section's material on the line across it at y (the pieces are convex): {1e9, -1e9} for none.
std::pair<double, double> MaterialAcross(const Section& s, double y) {
  double lo = 1e9, hi = -1e9;
  for (const SectionPiece& piece : s.pieces)
    for (size_t i = 0; i < piece.size(); ++i) {
      const Point2& a = piece[i];
      const Point2& b = piece[(i + 1) % piece.size()];
      if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
      const double z = a.z + (b.z - a.z) * (y - a.y) / (b.y - a.y);
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
  return {lo, hi};
}

// A sigma rail is punched on its web's flats. W20516 (205 deep, 1.6 wall, web inset 14): the web's outer face at
// z -32.5 (its inner -30.9); the middle quarter, y -25.625..25.625, set in to z -20.1..-18.5; the links rise the 12.4
// between them at 60 degrees to the web, so they end 12.4 / tan 60 = 7.159 further out, at |y| 32.784. The firm's web
// lines on that rail lie on the outer flats: the cladding gauge 50 from the sheeting face (|y| 52.5) and the back
// marks 55 and 140 from it (|y| 47.5 and 37.5); a level pierced there is the face a cleat's leg lies on (before, the
// links reached |y| 51.25 and the lines at 47.5 and 37.5 met them 1.8 and 6.7 below the face).
TEST(ProfileCatalogue, ASigmaRailsWebLinesLieOnItsFlats) {
  Profile p;
  ASSERT_TRUE(test_catalogue().find("QELM-RON-W20516", &p));
  const Section s = make_section(p);
  for (const double y : {52.5, 47.5, 37.5, -37.5, -47.5, -52.5, 32.8}) {
    SCOPED_TRACE(y);
    const auto web = MaterialAcross(s, y);
    EXPECT_NEAR(web.first, -32.5, 1e-9);
    EXPECT_NEAR(web.second, -30.9, 1e-9);
  }
  const auto middle = MaterialAcross(s, 0.0);
  EXPECT_NEAR(middle.first, -20.1, 1e-9);
  EXPECT_NEAR(middle.second, -18.5, 1e-9);
  // On a link, between the two.
  const auto link = MaterialAcross(s, 29.2);
  EXPECT_GT(link.first, -32.5 + 1);
  EXPECT_LT(link.first, -20.1 - 1);
}

TEST(ProfileCatalogue, OnlyAnAnglesFullEntryMayBeBent) {
  ProfileCatalogue c;
  std::string err;
  EXPECT_FALSE(c.load_text("A 1 1 2 3 4 5 6 7 8 9 10 bent\n", "cat", &err));
  EXPECT_EQ(err, "cat:1: 'bent' ends only an angle's entry (type 2) with 10 dimensions");
  EXPECT_FALSE(c.load_text("A 2 1 2 3 4 5 bent\n", "cat", &err));
  EXPECT_EQ(err, "cat:1: 'bent' ends only an angle's entry (type 2) with 10 dimensions");
  EXPECT_TRUE(c.load_text("pattern A-% 2 60 50 6 6 0 40 50 $1 6 0 bent\n", "cat", &err)) << err;
  Profile p;
  ASSERT_TRUE(c.find("A-30", &p));
  EXPECT_TRUE(p.bent);
  EXPECT_DOUBLE_EQ(p.dims[7], 30);
}

// Type codes are whole numbers from 1 within int, checked before any conversion (1e300 has no int value).
TEST(ProfileCatalogue, TypeCodesOutsideIntAndFoldersAreRefused) {
  for (const char* code : {"1e300", "2147483648", "-1", "0", "1.5", "nan", "inf"}) {
    ProfileCatalogue c;
    std::string err;
    EXPECT_FALSE(c.load_text(std::string("A ") + code + " 1 2 3 4 5\n", "cat", &err)) << code;
    EXPECT_EQ(err, std::string("cat:1: bad type code '") + code + "'");
  }
  ProfileCatalogue c;
  std::string err;
  EXPECT_TRUE(c.load_text("A 2147483647 1 2 3 4 5\n", "cat", &err)) << err;
  Profile p;
  ASSERT_TRUE(c.find("A", &p));
  EXPECT_EQ(p.type, 2147483647);
  const std::string folder = source_dir() + "/testdata/hostsim";
  EXPECT_FALSE(c.load(folder, &err));
  EXPECT_EQ(err, "cannot read profile catalogue " + folder + ": it is a folder");
}

TEST(ProfileCatalogue, RecordKeepsTheCallersReservedAndReferenceBytes) {
  unsigned char rec[kProfileRecordSize];
  std::memset(rec, 0xAB, sizeof rec);
  double ref = 1000.0;
  std::memcpy(rec + kProfRefLengthOffset, &ref, 8);
  Profile p;
  ASSERT_TRUE(test_catalogue().find("QELM-RON-B20016", &p));
  ProfileCatalogue::fill_record(p, rec);
  int32_t type;
  double d16, d72, got_ref;
  std::memcpy(&type, rec, 4);
  std::memcpy(&d16, rec + 16, 8);
  std::memcpy(&d72, rec + 72, 8);
  std::memcpy(&got_ref, rec + 8, 8);
  EXPECT_EQ(type, kProfLippedC);
  EXPECT_DOUBLE_EQ(d16, 200);
  EXPECT_DOUBLE_EQ(d72, 90);
  EXPECT_DOUBLE_EQ(got_ref, 1000.0);
  for (int i = 4; i < 8; ++i) EXPECT_EQ(rec[i], 0xAB);
  for (int i = 96; i < kProfileRecordSize; ++i) EXPECT_EQ(rec[i], 0xAB);
}

// Every fixed profile name the joints use is in the catalogue (their families and sizes are ours).
TEST(ProfileCatalogue, CoversTheFixedFirmNames) {
  const char* names[] = {"QELM-RON-LR", "QELM-RON-LV", "QELM-RON-XQ", "QELM-RON-XQS", "QELM-RON-W5827",
                         "QELM-RON-W5828", "QELM-RON-ED", "QELM-RON-WK1E", "QELM-RON-WK1K", "QELM-RON-XQKG145",
                         "QELM-RON-XQKG175", "QELM-RON-XQKG1", "QELM-RON-HL", "QELM-RON-GG", "QELM-RON-AL",
                         "QELM-RON-AKJ1", "QELM-RON-Y140/150", "QELM-RON-XHK", "QELM-RON-XHKP",
                         "QELM-RON-WL120", "QELM-RON-WL120K", "QELM-RON-WL120R", "QELM-RON-WL120KR",
                         "QELM-RON-MEJS", "QELM-RON-ME", "QELM-RON-MK", "QELM-RON-MKJS", "QELM-RON-MKP",
                         "QELM-RON-HK1", "QELM-RON-HK3", "QELM-RON-DXLG", "QELM-RON-DXFM", "QELM-RON-DXFMP",
                         "QELM-RON-JAL", "QELM-RON-AK1", "QELM-RON-AK2", "QELM-RON-AK3", "QELM-RON-AK5",
                         "QELM-RON-AK-PACKER", "QELM-RON-AKL", "QELM-RON-DIAG-STIFF", "QELM-RON-JE",
                         "QELM-RON-JE130", "QELM-RON-JE145", "QELM-RON-LDA2", "QELM-RON-LDA8",
                         "QELM-RON-JLJ145", "QELM-RON-JLJ350", "QELM-RON-JDFME-30", "QELM-RON-JDFME-60",
                         "QELM-RON-FN205XP6", "QELM-RON-FN205XP5A", "QELM-RON-FINPLATE", "L100*75*8",
                         "BLL100*50*10", "ZLGJCK200*60*3", "PL60*8", "FLT40*6", "D10", "TOLM-G739-CLT",
                         "FLM-QUAV-CLT", "WEP-WSK2", "TRN-GG-205", "TRN-AKL-200", "TRN-KIJ", "MDX-PURLIN-TIE"};
  for (const char* n : names) EXPECT_TRUE(test_catalogue().find(n, nullptr)) << n;
}

}  // namespace
}  // namespace hostsim
