// The picture: real edges only, weld seams along the parts, bolts with axis and length, holes apart, labels and
// scale bars, titles wrapped, and a big model's overview kept to outlines.
#include "hostsim/model_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <future>
#include <sstream>
#include <string>

#include "hostsim/request_report.h"
#include "hostsim/joint_on_rafter_for_tests.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool same(const Vec& a, const Vec& b) { return norm(a - b) < 1e-6; }

// A square plate 200 x 200, 10 thick, is two triangles to hostsim's solid: its picture draws the twelve edges of
// the box and never the diagonal where the triangles meet.
TEST(VisibleEdges, ATriangulatedPlateShowsOnlyItsOutline) {
  Model m(&test_catalogue());
  Part p;
  p.form = PartForm::ContourPlate;
  p.profile = "PL10";
  p.points = {{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}};
  const int plate = m.add_part(p);
  const Solid s = m.part_solid(plate);
  ASSERT_GE(s.pieces.size(), 2u);
  const auto edges = visible_edges(s);
  EXPECT_EQ(edges.size(), 12u);
  for (const auto& e : edges) {
    const Vec d = e.second - e.first;
    const int along = (std::fabs(d.x) > 1e-6) + (std::fabs(d.y) > 1e-6) + (std::fabs(d.z) > 1e-6);
    EXPECT_EQ(along, 1) << "a diagonal from " << e.first.x << "," << e.first.y << " to " << e.second.x << ","
                        << e.second.y;
  }
}

// A plate with a round hole cut through it: the solid's pieces meet along lines that cross the hole's rim, and
// each rim facet is drawn on the top face all the same (the stretches of a piece edge judged one by one).
TEST(VisibleEdges, AHoleCutThroughAPlateKeepsItsWholeRim) {
  Model m(&test_catalogue());
  Part p;
  p.form = PartForm::ContourPlate;
  p.profile = "PL8";
  for (int k = 0; k < 6; ++k)
    p.points.push_back({100 * std::cos(k * 3.14159265358979 / 3), 100 * std::sin(k * 3.14159265358979 / 3), 0});
  const int plate = m.add_part(p);
  Part rod;
  rod.profile = "D60";
  rod.points = {{0, 0, -4}, {0, 0, 4}};
  const int cutter = m.add_part(rod);
  ASSERT_TRUE(m.add_part_cut(cutter, plate, 11));
  m.remove_object(cutter);
  // The rim on the top face (z = 4): every edge there within the rod's radius, and together once round.
  double turned = 0;
  for (const auto& e : visible_edges(m.part_solid(plate))) {
    if (std::fabs(e.first.z - 4) > 1e-6 || std::fabs(e.second.z - 4) > 1e-6) continue;
    if (std::hypot(e.first.x, e.first.y) > 31 || std::hypot(e.second.x, e.second.y) > 31) continue;
    double a = std::atan2(e.second.y, e.second.x) - std::atan2(e.first.y, e.first.x);
    while (a > 3.14159265358979) a -= 2 * 3.14159265358979;
    while (a < -3.14159265358979) a += 2 * 3.14159265358979;
    turned += std::fabs(a);
  }
  EXPECT_NEAR(turned, 2 * 3.14159265358979, 1e-6);
}

// A stiffener plate 10 thick and 70 tall standing on a beam's flange against its web: one weld toward the web
// (its point off to the web's side), one toward the flange (its point above): each seam runs along the plate
// where it meets that face.
TEST(WeldSeam, ASeamRunsAlongTheEdgeWhereItsPartsMeetTowardTheWeldsPoint) {
  Model m(&test_catalogue());
  Part beam;
  beam.profile = "IPE300";  // web 7.1 thick at y -3.55..3.55, flanges 10.7 thick at z 139.3..150 and -150..-139.3
  beam.points = {{-500, 0, 0}, {500, 0, 0}};
  const int b = m.add_part(beam);
  Part plate;
  plate.form = PartForm::ContourPlate;
  plate.profile = "PL10";  // standing in the plane x = 0 from the web's face out to y 70, under the top flange
  plate.points = {{0, 3.55, 69.3}, {0, 73.55, 69.3}, {0, 73.55, 139.3}, {0, 3.55, 139.3}};
  plate.plane_z = {1, 0, 0};
  const int p = m.add_part(plate);
  Weld w;
  w.main_part = b;
  w.secondary_part = p;
  w.points = {{0, -1000, 100}};  // toward the web
  std::pair<Vec, Vec> seam = weld_seam(m, w);
  EXPECT_NEAR(seam.first.y, 3.55, 1e-6);
  EXPECT_NEAR(seam.second.y, 3.55, 1e-6);
  EXPECT_NEAR(std::fabs(seam.first.z - seam.second.z), 70, 1e-6);
  w.points = {{0, 40, 1000}};  // toward the flange
  seam = weld_seam(m, w);
  EXPECT_NEAR(seam.first.z, 139.3, 1e-6);
  EXPECT_NEAR(seam.second.z, 139.3, 1e-6);
  EXPECT_NEAR(std::fabs(seam.first.y - seam.second.y), 70, 1e-6);
  // A weld with its own line keeps it.
  w.points = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
  seam = weld_seam(m, w);
  EXPECT_TRUE(same(seam.first, {0, 0, 0}) && same(seam.second, {0, 0, 100}));
}

// A plate standing skew on a beam's top flange (at 45 degrees in plan, its foot running off the flange's edge):
// the seam runs along the plate's foot as far as it stands on the flange, not across the plate's thickness at a
// corner.
TEST(WeldSeam, ASkewPlateIsWeldedAlongTheStretchOfItsFootOnTheFlange) {
  Model m(&test_catalogue());
  Part beam;
  beam.profile = "IPE300";  // top flange z 139.3..150, y -75..75
  beam.points = {{-500, 0, 0}, {500, 0, 0}};
  const int b = m.add_part(beam);
  Part plate;
  plate.form = PartForm::ContourPlate;
  plate.profile = "PL10";
  const double r = 200 / std::sqrt(2.0);  // 200 long: its foot leaves the flange at y 75, some 106 along
  plate.points = {{0, 0, 150}, {r, r, 150}, {r, r, 250}, {0, 0, 250}};
  plate.plane_z = {1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0};
  const int p = m.add_part(plate);
  Weld w;
  w.main_part = b;
  w.secondary_part = p;
  w.points = {{20, 20, -1000}};  // below: toward the flange
  const std::pair<Vec, Vec> seam = weld_seam(m, w);
  EXPECT_NEAR(seam.first.z, 150, 1e-6);
  EXPECT_NEAR(seam.second.z, 150, 1e-6);
  EXPECT_GT(norm(seam.second - seam.first), 90);
  EXPECT_LT(norm(seam.second - seam.first), 115);
}

// No tag opens inside another: each '<' comes after the '>' that closes the tag before it (attribute values
// never hold '<' in XML).
bool tags_apart(const std::string& svg) {
  bool inside = false;
  for (char c : svg) {
    if (c == '<' && inside) return false;
    if (c == '<') inside = true;
    if (c == '>') inside = false;
  }
  return !inside;
}

class Picture : public ::testing::Test {
 protected:
  Model m{&test_catalogue()};
  int rafter = 0, purlin = 0, joint = 0, cleat = 0;

  void SetUp() override {
    const JointOnRafter ids = add_joint_on_rafter(m, 250);
    rafter = ids.rafter;
    purlin = ids.purlin;
    joint = ids.joint;
    m.push_running_joint(joint);
    Part c;
    c.profile = "L150*90*8";
    c.name = "CLEAT";
    c.points = {{-90, -75, 150}, {-90, 105, 150}};
    cleat = m.add_part(c);
    BoltGroup bolts;
    bolts.standard = "8.8XOX";
    bolts.diameter = 16;
    bolts.hole = 18;
    bolts.length = 60;
    bolts.kind = 110;
    bolts.axis = {0, 0, 1};
    bolts.positions = {{-40, -20, 150}, {-40, 40, 150}};
    bolts.parts = {rafter, cleat};
    m.add_bolt_group(bolts);
    BoltGroup holes = bolts;
    holes.kind = kHolesOnlyKind;
    holes.positions = {{-40, 10, 150}};
    m.add_bolt_group(holes);
    m.pop_running_joint();
  }
};

TEST_F(Picture, WhatTheRunMadeIsLabelledMeasuredAndDrawnApart) {
  const std::string svg = model_to_svg(m, "joint 230000004 on rafter 1001", {joint});
  EXPECT_TRUE(tags_apart(svg));
  // The made cleat by name and profile, the request's own parts by id and profile.
  EXPECT_NE(svg.find(">CLEAT L150*90*8</text>"), std::string::npos);
  EXPECT_NE(svg.find(">" + std::to_string(rafter) + " IPE300</text>"), std::string::npos);
  EXPECT_NE(svg.find(">" + std::to_string(purlin) + " QELM-RON-Z20016</text>"), std::string::npos);
  // A scale bar in millimetres in each of the five panels, never a ratio.
  EXPECT_EQ(count(svg, " mm</text>"), 5u);
  EXPECT_EQ(svg.find("mm per px"), std::string::npos);
  // Bolts as red shafts with a head bar (one path each, five panels); the hole as a purple ring.
  EXPECT_EQ(count(svg, "<path stroke=\"#c00\""), 2u * 5);
  EXPECT_EQ(count(svg, "stroke=\"#7a2e9a\""), 1u * 5);
  EXPECT_NE(svg.find("This request made 1 part, 1 bolt group (2 bolts), 1 hole, 0 welds, 0 cuts and fittings."),
            std::string::npos);
  EXPECT_NE(svg.find("in the joint 230000004's frame"), std::string::npos);
}

// A later request's picture: what the first request made (its cleat, bolts and hole) is drawn apart from what
// this one made and from the model's own parts, its bolts grey and its hole pale; a failed request says so in red.
TEST_F(Picture, WhatEarlierRequestsMadeIsDrawnApartAndAFailureIsSaid) {
  // The first request's own picture: its bolts red, nothing said of a failure or of brown parts.
  const std::string first = model_to_svg(m, "request 1", {joint});
  EXPECT_EQ(count(first, "<path stroke=\"#c00\""), 2u * 5);
  EXPECT_EQ(first.find("FAILED"), std::string::npos);
  EXPECT_EQ(count(first, "stroke=\"#8d6e63\""), 0u);
  EXPECT_EQ(first.find("brown"), std::string::npos);
  Joint later;
  later.number = 230000004;
  later.primary = rafter;
  later.secondaries = {purlin};
  const int second = m.add_joint(later);
  m.push_running_joint(second);
  Part plate;
  plate.form = PartForm::ContourPlate;
  plate.profile = "PL10";
  plate.name = "PLATE";
  plate.points = {{200, -50, 150}, {300, -50, 150}, {300, 50, 150}, {200, 50, 150}};
  m.add_part(plate);
  m.pop_running_joint();
  const std::string svg = model_to_svg(m, "request 2", {second}, "status 2: message 551: no rafter bolts");
  EXPECT_TRUE(tags_apart(svg));
  // The earlier cleat in brown in the five panels, the plate in green, the earlier bolts grey and their hole pale.
  EXPECT_EQ(count(svg, "stroke=\"#8d6e63\""), 5u);
  EXPECT_EQ(count(svg, "<path stroke=\"#c00\""), 0u);
  EXPECT_EQ(count(svg, "<path stroke=\"#8a8a8a\""), 2u * 5);
  EXPECT_EQ(count(svg, "stroke=\"#c2a8d0\""), 1u * 5);
  EXPECT_NE(svg.find("brown: made by other joints and macros (earlier requests)"), std::string::npos);
  EXPECT_NE(svg.find(">FAILED: status 2: message 551: no rafter bolts</tspan>"), std::string::npos);
}

// The picture fills the window it is shown in, its aspect kept: its size is the viewBox's alone.
TEST_F(Picture, ItScalesToTheWindowItIsShownIn) {
  const std::string svg = model_to_svg(m, "joint", {joint});
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"100%\" viewBox=\"0 0 1800.0 "),
            std::string::npos)
      << svg.substr(0, 300);
}

TEST_F(Picture, ALongTitleIsWrappedAndTheCloseUpOfAMacroFramesWhatItMade) {
  const std::string title(400, 'x');
  const std::string svg = model_to_svg(m, title + " " + title, {joint});
  EXPECT_GE(count(svg, "<tspan x=\"10\" dy=\"19\">"), 4u);
  EXPECT_EQ(svg.find(title + " "), std::string::npos);
  // A macro object (no primary) frames its made part in the part's own frame.
  Joint macro;
  macro.number = 230000006;
  const int id = m.add_joint(macro);
  m.push_running_joint(id);
  Part p;
  p.profile = "L150*90*8";
  p.name = "TIE CLEAT";
  p.points = {{3000, -75, 150}, {3000, 105, 150}};
  const int made = m.add_part(p);
  m.pop_running_joint();
  const std::string macro_svg = model_to_svg(m, "macro", {id});
  EXPECT_NE(macro_svg.find("Close-up of what the run made, in the frame of part " + std::to_string(made)),
            std::string::npos);
  EXPECT_NE(macro_svg.find(">TIE CLEAT L150*90*8</text>"), std::string::npos);
}

// The mm per px of the panel whose caption begins with caption, from its scale bar ("M x y V y H x2" and the
// length after it); -1 when there is none.
double scale_of(const std::string& svg, const std::string& caption) {
  const size_t at = svg.find(">" + caption);
  const size_t b = at == std::string::npos ? at : svg.find("stroke-width=\"1.5\" d=\"M", at);
  if (b == std::string::npos) return -1;
  double x = 0, y = 0, v = 0, x2 = 0, mm = 0;
  const size_t text = svg.find("font-size=\"12\">", b);
  if (std::sscanf(svg.c_str() + b + 23, "%lf %lfV%lfH%lf", &x, &y, &v, &x2) != 4 || text == std::string::npos ||
      std::sscanf(svg.c_str() + text + 15, "%lf mm", &mm) != 1 || x2 <= x)
    return -1;
  return mm / (x2 - x);
}

// A macro that ties two purlins 3 m apart with a rod and bolts it at each end: its close-up shows one end at
// least twice the overview's scale and says how many connections are alike; the overview names the tie and the
// macro's input parts but not a part the macro did not touch; each label's text is given the width its box was
// measured for (0.6 of the 12 px font per character).
TEST_F(Picture, AMacrosCloseUpShowsOneOfItsConnectionsLargeAndTheOverviewNamesOnlyItsOwn) {
  Part second;
  second.profile = "QELM-RON-Z20016";
  second.points = {{0, 3000, 250}, {6000, 3000, 250}};
  const int far_purlin = m.add_part(second);
  Part other;
  other.profile = "IPE200";
  other.points = {{6000, -3000, 0}, {6000, 3000, 0}};
  const int untouched = m.add_part(other);
  m.macro_inputs() = {{4, {purlin, far_purlin}, {}}};
  Joint macro;
  macro.number = 230000010;
  const int id = m.add_joint(macro);
  m.push_running_joint(id);
  Part tie;
  tie.profile = "D16";
  tie.name = "TIE";
  tie.points = {{3000, 0, 250}, {3000, 3000, 250}};
  m.add_part(tie);
  for (double y : {0.0, 3000.0}) {
    BoltGroup b;
    b.standard = "8.8XOX";
    b.diameter = 16;
    b.hole = 18;
    b.length = 60;
    b.kind = 110;
    b.axis = {0, 1, 0};
    b.positions = {{3000, y, 250}};
    b.parts = {purlin};
    m.add_bolt_group(b);
  }
  m.pop_running_joint();
  const std::string svg = model_to_svg(m, "macro", {id});
  EXPECT_TRUE(tags_apart(svg));
  const double plan = scale_of(svg, "Plan"), close = scale_of(svg, "Close-up of what the run made");
  ASSERT_GT(plan, 0);
  ASSERT_GT(close, 0) << svg;
  EXPECT_LE(close, plan / 2);
  EXPECT_NE(svg.find("one connection, 2 of 2 like it"), std::string::npos);
  EXPECT_NE(svg.find(">" + std::to_string(far_purlin) + " QELM-RON-Z20016</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">" + std::to_string(untouched) + " IPE200</text>"), std::string::npos);
  const std::string label = "TIE D16";
  const size_t at = svg.find(">" + label + "</text>");
  ASSERT_NE(at, std::string::npos);
  const size_t open = svg.rfind("<text", at), rect = svg.rfind("<rect", open);
  char measured[64];
  std::snprintf(measured, sizeof measured, "textLength=\"%.1f\"", label.size() * 7.2);
  EXPECT_NE(svg.substr(open, at - open).find(measured), std::string::npos) << svg.substr(rect, at - rect);
  std::snprintf(measured, sizeof measured, "width=\"%.1f\"", label.size() * 7.2 + 8);
  EXPECT_NE(svg.substr(rect, open - rect).find(measured), std::string::npos) << svg.substr(rect, at - rect);
}

// Above the stated number of parts the overview draws the parts the run did not touch as axis lines: the picture
// grows by a line per part and view, and the close-up still draws the touched parts by their edges.
TEST_F(Picture, ABigModelsOverviewDrawsUntouchedPartsAsOutlines) {
  const std::string small = model_to_svg(m, "small", {joint});
  for (size_t i = 0; i < kOutlinePartsAbove; ++i) {
    Part p;
    p.profile = "QELM-RON-Z20016";
    const double y = 10000 + 1500.0 * static_cast<double>(i);
    p.points = {{0, y, 250}, {6000, y, 250}};
    m.add_part(p);
  }
  const std::string big = model_to_svg(m, "big", {joint});
  // Outlined and detailed parts side by side in one view, each in a path of its own.
  EXPECT_TRUE(tags_apart(big));
  EXPECT_TRUE(tags_apart(small));
  EXPECT_NE(big.find("pale: outlines of the parts the request did not touch"), std::string::npos);
  EXPECT_EQ(small.find("pale: outlines"), std::string::npos);
  EXPECT_NE(big.find(">CLEAT L150*90*8</text>"), std::string::npos);
  // At most about one "M..L..." of some 24 bytes per untouched part and view.
  EXPECT_LT(big.size(), small.size() + kOutlinePartsAbove * 4 * 30);
}

// A fingerprint of a whole text (64-bit FNV-1a): two pictures with the same fingerprint are, for any test here,
// the same bytes.
uint64_t fingerprint(const std::string& text) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// The drawing may be made quicker, never different: the pictures of a small model and of a big one (outlines,
// skew members, plates, a close-up among them) keep the bytes they had before the drawing was last made quicker.
// A deliberate change of the picture sets these values anew.
TEST_F(Picture, ItsBytesStayTheSameWhenTheDrawingIsMadeQuicker) {
  const std::string small = model_to_svg(m, "small", {joint});
  for (size_t i = 0; i < kOutlinePartsAbove + 500; ++i) {
    Part p;
    const double k = static_cast<double>(i);
    const double y = 800 + 1500.0 * static_cast<double>(i % 60), x = 7000.0 * static_cast<double>(i / 60);
    if (i % 7 == 3) {
      p.form = PartForm::ContourPlate;
      p.profile = "PL10";
      p.points = {{x, y, 0}, {x + 400, y, 0}, {x + 400, y + 300, 10 + k / 10}, {x, y + 300, 10}};
    } else {
      p.profile = i % 2 ? "QELM-RON-Z20016" : "IPE300";
      p.points = {{x, y, 250 + k / 3}, {x + 6000 - k, y + (i % 5) * 37.25, 250 + (i % 11) * 91.7}};
    }
    m.add_part(p);
  }
  const std::string big = model_to_svg(m, "big", {joint});
  // Past 10,000 parts the scene is gathered in pieces side by side: the bytes are those of one drawn in one piece.
  for (size_t i = 0; i < 10000; ++i) {
    Part p;
    const double x = -3000.0 * static_cast<double>(i % 97), y = -2500.0 * static_cast<double>(i / 97);
    p.profile = i % 3 ? "QELM-RON-Z20016" : "IPE300";
    p.points = {{x, y, 300}, {x + 2750, y + (i % 4) * 125.5, 300 + (i % 9) * 40.0}};
    m.add_part(p);
  }
  const std::string bigger = model_to_svg(m, "bigger", {joint});
  EXPECT_EQ(small.size(), 16934u);
  EXPECT_EQ(big.size(), 289928u);
  EXPECT_EQ(bigger.size(), 820042u);
  EXPECT_EQ(fingerprint(small), 0x367201bd64855a9cull);
  EXPECT_EQ(fingerprint(big), 0x7fadd70471e340b3ull);
  EXPECT_EQ(fingerprint(bigger), 0x2adefc5c2381f6b5ull);
}

// The buffer kept for a picture's text to a stream serves one picture at a time: two pictures written at once, on
// two threads, are each the picture written alone.
TEST_F(Picture, TwoPicturesWrittenAtOnceAreEachWhole) {
  for (size_t i = 0; i < kOutlinePartsAbove + 3000; ++i) {
    Part p;
    p.profile = "QELM-RON-Z20016";
    const double x = 4000.0 * static_cast<double>(i % 50), y = 1500.0 * static_cast<double>(i / 50);
    p.points = {{x, y, 250}, {x + 3500, y + 10, 260}};
    m.add_part(p);
  }
  auto to_file = [this](const std::string& title) {
    std::ostringstream out;
    write_model_svg(m, title, out, {joint});
    return out.str();
  };
  const std::string alone_a = to_file("a"), alone_b = to_file("b");
  ASSERT_GT(alone_a.size(), 200u << 10);  // long enough for the two to overlap
  for (int round = 0; round < 3; ++round) {
    auto a = std::async(std::launch::async, to_file, "a");
    auto b = std::async(std::launch::async, to_file, "b");
    EXPECT_TRUE(a.get() == alone_a);
    EXPECT_TRUE(b.get() == alone_b);
  }
}

// The segments of the given parts' paths, and how many of them reach off the page (beyond 3276.7 px either way
// or left of and above it).
struct GivenLines {
  size_t count = 0, off_page = 0;
};
GivenLines given_lines(const std::string& svg) {
  const std::string open = "<path fill=\"none\" stroke=\"#1f4e79\" stroke-width=\"0.7\" d=\"";
  GivenLines g;
  for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const size_t from = at + open.size(), to = svg.find('"', from);
    std::istringstream d(svg.substr(from, to - from));
    char letter;
    double x1, y1, x2, y2;
    while (d >> letter >> x1 >> y1 >> letter >> x2 >> y2) {
      ++g.count;
      for (double v : {x1, y1, x2, y2})
        if (v < 0 || v > 3276.7) {
          ++g.off_page;
          break;
        }
    }
  }
  return g;
}

// A part drawn a second time on the same pixels adds nothing to a path, on the page and off it alike (a long part
// through the close-up reaches far beyond the page).
TEST_F(Picture, APartOnPixelsAlreadyTakenIsNotDrawnAgain) {
  Part tie;
  tie.profile = "QELM-RON-Z20016";
  tie.points = {{-50000, 400, 150}, {50000, 400, 150}};
  m.add_part(tie);
  const GivenLines once = given_lines(model_to_svg(m, "once", {joint}));
  m.add_part(tie);
  const GivenLines twice = given_lines(model_to_svg(m, "twice", {joint}));
  EXPECT_GT(once.off_page, 0u);
  EXPECT_EQ(twice.count, once.count);
  EXPECT_EQ(twice.off_page, once.off_page);
}

// Parts far smaller than a pixel of their view (a model kilometres long) still show, as a dash on their pixel.
TEST(PictureOfAFarSpreadModel, PartsSmallerThanAPixelStillShow) {
  Model m{&test_catalogue()};
  for (double y : {0.0, 100e6}) {
    Part p;
    p.profile = "QELM-RON-Z20016";
    p.points = {{0, y, 0}, {6000, y, 0}};
    m.add_part(p);
  }
  const std::string svg = model_to_svg(m, "far apart", {});
  EXPECT_TRUE(tags_apart(svg));
  // In the plan, side and isometric views a part is some 0.03 px long; every panel, the close-up too, has a path
  // of the parts.
  EXPECT_EQ(count(svg, "<path fill=\"none\" stroke=\"#1f4e79\" stroke-width=\"0.7\" d=\"M"), 5u);
}

// The segments of every path of the outlines of a big model's untouched parts.
size_t outline_segments(const std::string& svg) {
  const std::string open = "<path fill=\"none\" stroke=\"#7f9bb5\" stroke-width=\"0.5\" d=\"";
  size_t count = 0;
  for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const size_t from = at + open.size(), to = svg.find('"', from);
    count += static_cast<size_t>(std::count(svg.begin() + static_cast<long>(from), svg.begin() + static_cast<long>(to), 'M'));
  }
  return count;
}

// A big model's part seen end on at the model's origin (four zero coordinates in the front view) shows as any
// other: the picture of the model moved away from the origin has as many outline segments.
TEST(PictureOfAFarSpreadModel, APartEndOnAtTheOriginShowsAsAnyOther) {
  auto segments = [](double shift) {
    Model m{&test_catalogue()};
    for (size_t i = 0; i <= kOutlinePartsAbove; ++i) {
      Part p;
      p.profile = "QELM-RON-Z20016";
      const double x = shift + 7000.0 * static_cast<double>(i);
      p.points = i == 0 ? std::vector<Vec>{{x, 0, shift}, {x, 6000, shift}}
                        : std::vector<Vec>{{x, 0, shift}, {x + 5000, 0, shift}};
      m.add_part(p);
    }
    return outline_segments(model_to_svg(m, "end on", {}));
  };
  EXPECT_EQ(segments(0), segments(5000));
}

// Thousands of parts from one point (a fan): their pairs of pixels crowd one spot of the page, far more than the
// pairs kept for one spot, and still each distinct pair is drawn once and a repeated one not again.
TEST(PictureOfAFarSpreadModel, PartsCrowdingOnePixelAreEachDrawnOnce) {
  auto fan = [](int copies) {
    Model m{&test_catalogue()};
    for (int c = 0; c < copies; ++c)  // a copy comes a whole fan later, not next to its part
      for (int k = 0; k < 2100; ++k) {
        const double angle = 2 * 3.14159265358979 * k / 2100;
        Part p;
        p.profile = "QELM-RON-Z20016";
        p.points = {{0, 0, 0}, {200000 * std::cos(angle), 200000 * std::sin(angle), 500.0 * (k % 7)}};
        m.add_part(p);
      }
    return outline_segments(model_to_svg(m, "fan", {}));
  };
  const size_t once = fan(1);
  EXPECT_GT(once, 4000u);  // of the five panels' outlines, most of each fan's 2,100 parts are distinct
  EXPECT_EQ(fan(2), once);
}

}  // namespace
}  // namespace hostsim
