// Test support: the linked test host (tests/support/qz_test_link.h) with a
// fresh model folder, in which the body runs as its current folder too (the
// copy file goes there), and readers of what the body left in it.
#pragma once


#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_data.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "libJointSub/qz_dynamic_list.h"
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
  // A member from a to b with part mark C<n> in an assembly of its own marked A<n>.
  int marked(const std::string& profile, hostsim::Vec a, hostsim::Vec b, int n, const std::string& name = "MEMBER") {
    const int id = part(profile, a, b, "C", n, name);
    assembly("A", n, {id});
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

// A transfer data row: profile, method, then words 3, 4, ... (the rest empty).
inline TransferDataRow data_row(const char* profile, int method, std::vector<const char*> words) {
  TransferDataRow row{};
  std::snprintf(row.profile, sizeof row.profile, "%s", profile);
  row.method = method;
  for (size_t i = 0; i < words.size(); ++i) {
    const int n = kTransferFirstWord + static_cast<int>(i);
    char* word = n == kTransferFirstWord ? row.word3 : row.words[n - kTransferFirstWord - 1];
    std::snprintf(word, n == kTransferFirstWord ? sizeof row.word3 : sizeof row.words[0], "%s", words[i]);
  }
  return row;
}

// Expected log lines: each format with the mark for its "%s".
template <typename Formats>
std::vector<std::string> with_mark(const Formats& formats, const std::string& mark) {
  std::vector<std::string> lines;
  for (const auto& format : formats) {
    const std::string f = format;
    const size_t at = f.find("%s");
    lines.push_back(at == std::string::npos ? f : f.substr(0, at) + mark + f.substr(at + 2));
  }
  return lines;
}

// A member of a record builder's test: its id, its group's mark, its row and what the test expects of it.
template <typename Expected>
struct BuilderCase {
  int id;
  std::string mark;
  TransferDataRow row;
  Expected expected;
};

// Runs a record builder on each member alone (a list of one, from its start), all into the run's transfer file
// "T.wdx" of the folder, committed at the end: build(list, &index, i) for member i.
template <typename Build>
qz_test::LinkRun build_each(TransferHost* host, std::vector<int> ids, Build build) {
  return host->run_in_folder([ids, build]() mutable {
    if (!BeginTransferFile("T.wdx")) return 0;
    for (size_t i = 0; i < ids.size(); ++i) {
      qz_dynamic_list_s one{1, &ids[i]};
      int index = 0;
      build(&one, &index, i);
    }
    return CommitTransferFile() ? 1 : 0;
  });
}

// The files of the folder whose names begin with a dot: what the safe writer leaves on the way would be one.
inline int hidden_files(const std::string& folder) {
  int n = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) n += e.path().filename().string()[0] == '.';
  return n;
}

// The lines of a file written in text mode, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// What the record builders left for one group mark: its transfer-file line (the first, for "WJ" and
// "JW"), its copy-file line and the error log's lines that name the mark.
struct Built {
  std::string line, copy;
  std::vector<std::string> log;
  char status() const { return copy.size() > 172 ? copy[172] : '?'; }
  std::string field(size_t from, size_t n) const { return line.size() > from ? line.substr(from, n) : ""; }
  // The tail's entries that hold something, "code/position/hole" each ("WK", "VB", "AK" records).
  std::string beam_entries() const {
    std::string text;
    for (size_t at = 95; at + 9 <= line.size() && at < 95 + 150 * 9; at += 9) {
      const std::string e = line.substr(at, 9);
      if (e == "  00000  ") continue;
      text += (text.empty() ? "" : " ") + e.substr(0, 2) + "/" + std::to_string(std::stoi(e.substr(2, 5))) + "/" +
              e.substr(7, 2);
    }
    return text;
  }
  // The same for "WJ" and "JW": "code/offset/position/hole".
  std::string plenstrip_entries() const {
    std::string text;
    for (size_t at = 95 + 36; at + 12 <= line.size() && at < 95 + 36 + 110 * 12; at += 12) {
      const std::string e = line.substr(at, 12);
      if (e == "  00000000  ") continue;
      text += (text.empty() ? "" : " ") + e.substr(0, 2) + "/" + std::to_string(std::stoi(e.substr(2, 3))) + "/" +
              std::to_string(std::stoi(e.substr(5, 5))) + "/" + e.substr(10, 2);
    }
    return text;
  }
};

// The record of a mark from the run's transfer file and copy file in the folder (the committed "T.wdx"), and
// its log lines.
inline Built built(const TransferHost& host, const std::string& mark) {
  Built b;
  const std::string padded = (mark + "      ").substr(0, 6);
  const std::string transfer = host.file("T.wdx");
  for (const std::string& l : lines_of(transfer))
    if (l.size() > 81 && l.substr(70, 6) == padded && b.line.empty()) b.line = l;
  for (const std::string& l : lines_of(host.file("QELM-RONData.tmp")))
    if (l.size() > 171 && l.substr(160, 6) == padded) b.copy = l;
  for (const std::string& l : lines_of(host.file("QELM-RONError.log"))) {
    const size_t at = l.find(mark);
    const char after = at == std::string::npos || at + mark.size() >= l.size() ? ' ' : l[at + mark.size()];
    if (at != std::string::npos && !std::isalnum(static_cast<unsigned char>(after))) b.log.push_back(l);
  }
  return b;
}

}  // namespace transfer_test
