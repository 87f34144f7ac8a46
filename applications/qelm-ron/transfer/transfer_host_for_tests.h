// Test support: the linked test host (tests/support/qz_test_link.h) with a
// fresh model folder, in which the body runs as its current folder too (the
// copy file goes there), and readers of what the body left in it.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/qz_test_link.h"
#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"

namespace transfer_test {

struct TransferHost : qz_test::ModelHost {
  TempDirForTests folder;

  TransferHost() { model.set_folder(folder.path()); }

  qz_test::LinkRun run_in_folder(std::function<int()> body) {
    const std::string where = folder.path();
    return run([body, where] {
      if (plat_chdir(where.c_str()) != 0) return -1;
      return body();
    });
  }
  // The whole file of the model folder, byte for byte ("" when missing).
  std::string file(const std::string& name) const {
    std::ifstream in(folder.file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool exists(const std::string& name) const { return std::ifstream(folder.file(name)).good(); }

  // A part with its mark: prefix and start number, position number 1.
  int part(const std::string& profile, hostsim::Vec a, hostsim::Vec b, const std::string& prefix = "P", int start = 1,
           const std::string& name = "PURLIN") {
    hostsim::Part p;
    p.profile = profile;
    p.points = {a, b};
    p.part_prefix = prefix;
    p.part_start = start;
    p.position_number = 1;
    p.name = name;
    std::string error;
    const int id = model.add_part(p, &error);
    EXPECT_GT(id, 0) << error;
    return id;
  }
  // An assembly of the parts, marked prefix + start.
  int assembly(const std::string& prefix, int start, std::vector<int> parts) {
    hostsim::Assembly a;
    a.prefix = prefix;
    a.start = start;
    a.position_number = 1;
    a.parts = parts;
    const int id = model.add_assembly(a);
    for (int p : parts) model.part(p)->assembly = id;
    return id;
  }
  // A bolt group through the parts (in the host's order) with its system at
  // the first bolt: x along x_dir, y along y_dir, the bolts along x_dir × y_dir.
  int bolts(std::vector<int> parts, double hole, std::vector<hostsim::Vec> positions, hostsim::Vec x_dir,
            hostsim::Vec y_dir, const std::string& standard = "4.6XOX", double slot1 = 0, double slot2 = 0,
            int slotted_parts = 0) {
    hostsim::BoltGroup g;
    g.standard = standard;
    g.hole = hole;
    g.diameter = hole - 2;
    g.kind = 110;
    g.parts = parts;
    g.positions = positions;
    g.axis = hostsim::cross(x_dir, y_dir);
    g.frame[0] = positions.front();
    g.frame[1] = positions.front() + x_dir * 1000.0;
    g.frame[2] = positions.front() + y_dir * 1000.0;
    g.framed = true;
    g.slot1 = slot1;
    g.slot2 = slot2;
    g.slotted_parts = slotted_parts;
    return model.add_bolt_group(g);
  }
  void text(int id, const std::string& name, const std::string& value) {
    hostsim::AttrValue v;
    v.kind = hostsim::AttrValue::Text;
    v.s = value;
    model.set_attribute(id, name, v);
  }
  void number(int id, const std::string& name, double value) {
    hostsim::AttrValue v;
    v.kind = hostsim::AttrValue::Double;
    v.d = value;
    model.set_attribute(id, name, v);
  }
  void whole(int id, const std::string& name, int value) {
    hostsim::AttrValue v;
    v.kind = hostsim::AttrValue::Int;
    v.i = value;
    model.set_attribute(id, name, v);
  }
};

// Directions of the bolt groups of a member along global x (its y up, its z
// toward global -y): through the web, through a flange, along the member.
inline const hostsim::Vec kUp{0, 0, 1}, kAlong{1, 0, 0}, kBack{-1, 0, 0}, kAcross{0, 1, 0};

// The file under testdata/, byte for byte.
inline std::string testdata(const std::string& relative) {
  std::ifstream in(hostsim::source_dir() + "/testdata/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace transfer_test
