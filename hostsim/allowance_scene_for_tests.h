// The small model the clash allowances' tests lay one contact out in, and the verdict the check gives it: the rule
// that allows it, "clash", or "" where the parts share no more than the allowance.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check_clash.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace allowance_scene {

// A model to lay one contact out in.
struct Scene {
  Model model{&test_catalogue()};

  // A part of the profile and name on the line from a to b, with its position.
  int part(const std::string& profile, const std::string& name, Vec a, Vec b, Placement pos = {}) {
    Part p;
    p.profile = profile;
    p.name = name;
    p.points = {a, b};
    p.pos = pos;
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }

  // A joint of the number connecting the parts; what `make` makes is the joint's.
  int joint(int number, int primary, const std::vector<int>& secondaries, const std::function<void()>& make,
            Vec up = {0, 0, 1000}) {
    Joint j;
    j.number = number;
    j.primary = primary;
    j.secondaries = secondaries;
    j.up = up;
    const int id = model.add_joint(j);
    model.push_running_joint(id);
    make();
    model.pop_running_joint();
    return id;
  }

  // A group of one bolt through the parts, away from the contacts it is put beside.
  void bolt(const std::vector<int>& parts, Vec at, Vec axis = {0, 1, 0}) {
    BoltGroup g;
    g.diameter = 12;
    g.hole = 14;
    g.length = 40;
    g.positions = {at};
    g.axis = axis;
    g.parts = parts;
    model.add_bolt_group(g);
  }

  void move(int id, Vec by) { ASSERT_TRUE(model.move_object(id, by)); }

  // What the check says of `made`'s contact with `other`: the rule that allows it, "clash", or "" where they share
  // no more than the allowance.
  std::string verdict(int made, int other) {
    RunRecord r;
    r.made = {made};
    r.connects = {other};
    std::string out;
    const std::string with = "part " + std::to_string(other) + " (";
    for (const CheckFinding& f : clash_rule(model, r, 1)) {
      if (f.text.find(with) == std::string::npos) continue;
      if (f.allowed.empty()) return "clash";
      out = f.allowed;
    }
    return out;
  }
};

// Joint 106's welded cleats (RSA150*75*10, 300 long) on QELM-RON-B20016 members of an IPE300 rafter along y at z
// 3000, each cleat's line on the member's web and crossing a flange.
struct WeldedCleatScene : Scene {
  int rafter = part("IPE300", "RAFTER", {0, 0, 3000}, {0, 8000, 3000});

  // A cleat drawn on the line from a to b, with its position codes and its z.
  int cleat(Vec a, Vec b, int in_plane, int rotation, int depth, Vec plane_z) {
    Part p;
    p.profile = "RSA150*75*10";
    p.name = "CLEAT";
    p.points = {a, b};
    p.pos.in_plane = in_plane;
    p.pos.rotation = rotation;
    p.pos.depth = depth;
    p.plane_z = plane_z;
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }

  void weld(int to) {
    Weld w;
    w.main_part = rafter;
    w.secondary_part = to;
    w.size = 8;
    w.type = 10;
    w.points = {{0, 0, 4000}};
    model.add_weld(w);
  }
};

// The verdict of a contact no rule allows; a case's verdict "rule" stands for the rule its test is about.
const char kClash[] = "clash";

// The verdict a case expects: the rule's text where it says "rule", else its verdict as written.
inline std::string expected_verdict(const std::string& verdict, const std::string& rule) {
  return verdict == "rule" ? rule : verdict;
}

}  // namespace allowance_scene
}  // namespace hostsim
