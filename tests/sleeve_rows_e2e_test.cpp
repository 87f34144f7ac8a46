// Every row of the sample purlin sleeve tables built once under hostsim --check: for each table, one generated
// model holds a rafter and, per row, a pair of purlins of the row's profile meeting on it, and one hostsim run
// asks the table's joint for every pair. Each line of the tables is whole (its 24 fields), every request passes
// every rule of the check (the clash rule and the turned copy included), and the rows that name a sleeve make it
// where the joint makes one.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"

namespace sleeve_rows_e2e_test {

struct Row {
  std::string key, sleeve;
  int code = 0;
  size_t fields = 0, line = 0;
};

std::vector<Row> read_rows(const std::string& path) {
  std::vector<Row> rows;
  std::ifstream in(path);
  std::string text;
  for (size_t n = 1; std::getline(in, text); ++n) {
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string one; words >> one;) w.push_back(one);
    if (w.empty() || w[0][0] == '#') continue;
    Row r;
    r.key = w[0];
    r.code = w.size() > 1 ? std::atoi(w[1].c_str()) : 0;
    r.sleeve = w.size() > 2 ? w[2] : "";
    r.fields = w.size();
    r.line = n;
    rows.push_back(r);
  }
  return rows;
}

// Section heights (the catalogue's third column) by profile name.
std::map<std::string, double> catalogue_heights() {
  std::map<std::string, double> h;
  std::ifstream in(e2e::source_dir() + "/testdata/hostsim/profiles.txt");
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    std::string name, type;
    double height = 0;
    if (words >> name >> type >> height && name[0] != '#') h[name] = height;
  }
  return h;
}

struct Table {
  const char* file;    // under testdata/
  const char* folder;  // the data folder the joint reads it from, under testdata/
  const char* joint;
  const char* params;  // the request's parameter settings
};

const Table kTables[] = {
    {"purlin_profdb/cr/ZSleeve.dat", "purlin_profdb", "230000004", R"([])"},
    {"profdb/cr/QelmronHCSleeve.dat", "profdb", "230000120", R"([{"at": 120, "int": 1}, {"at": 12, "int": 1}])"},
    {"sleeve_profdb/cr/QelmronHCSleeve.dat", "sleeve_profdb", "230000120",
     R"([{"at": 120, "int": 1}, {"at": 12, "int": 1}])"},
};

// Rows whose build the check still faults, left out of the run with what it finds (a debt list: a row leaves it
// when its cause is mended).
struct RowNotYetMended {
  const char* file;
  const char* key;
  const char* why;
};
const std::vector<RowNotYetMended> kRowsNotYetMended = {
};

bool not_yet_mended(const char* file, const std::string& key) {
  for (const auto& m : kRowsNotYetMended)
    if (std::string(file) == m.file && key == m.key) return true;
  return false;
}

// The firm's side-rail rows of its cladding table are the cladding macros' (a rail's sleeve), not a purlin joint's.
bool side_rail(const std::string& key) { return key.rfind("QELM-RON-W", 0) == 0 || key.rfind("QELM-RON-A", 0) == 0; }

TEST(SleeveRows, EveryRowOfEachSampleTableBuildsUnderTheCheck) {
  const std::map<std::string, double> heights = catalogue_heights();
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.file);
    const std::vector<Row> rows = read_rows(e2e::source_dir() + "/testdata/" + t.file);
    ASSERT_FALSE(rows.empty());
    // An IPE300 rafter along the global y, its top at z 3150. A purlin rests on it; where the row's sleeve is the
    // deeper section it encloses the purlin and reaches half the difference below it, so the purlin is drawn that
    // much higher, the sleeve resting on the rafter.
    std::string parts =
        R"({"id": 1001, "profile": "IPE300", "name": "RAFTER", "points": [[0, 0, 3000], [0, 12000, 3000]],)"
        R"( "position": {"in_plane": "MI", "rotation": "OB", "depth": "MI"}})";
    std::string requests;
    std::vector<const Row*> asked;
    for (const Row& r : rows) {
      SCOPED_TRACE(r.key);
      EXPECT_EQ(r.fields, 24u) << "line " << r.line;
      if (side_rail(r.key) || not_yet_mended(t.file, r.key)) continue;
      ASSERT_TRUE(heights.count(r.key)) << "line " << r.line;
      const double h = heights.at(r.key);
      const double sleeve = heights.count(r.sleeve) ? heights.at(r.sleeve) : h;
      // The sleeve joint asks a 145 mm purlin for 35 mm below it (its 210004); such a purlin stands 40 clear.
      const double clear = t.joint == std::string("230000120") && h < 146 ? 40 : 0;
      const double z = 3150 + h / 2 + (sleeve > h ? (sleeve - h) / 2 : 0) + clear;
      const int i = static_cast<int>(asked.size()), id = 1100 + 2 * i;
      const double y = 500 + 700.0 * i;
      char buf[600];
      std::snprintf(buf, sizeof buf,
                    R"(, {"id": %d, "profile": "%s", "name": "PURLIN", "points": [[-4000, %g, %g], [0, %g, %g]],)"
                    R"( "position": {"in_plane": "MI", "rotation": "OB", "depth": "MI"}})"
                    R"(, {"id": %d, "profile": "%s", "name": "PURLIN", "points": [[0, %g, %g], [4000, %g, %g]],)"
                    R"( "position": {"in_plane": "MI", "rotation": "OB", "depth": "MI"}})",
                    id, r.key.c_str(), y, z, y, z, id + 1, r.key.c_str(), y, z, y, z);
      parts += buf;
      std::snprintf(buf, sizeof buf,
                    R"(%s{"title": "%s", "joint": %s, "primary": 1001, "secondaries": [%d, %d], "mode": 1,)"
                    R"( "up": [0, 0, 1000], "params": {"base": "unset", "set": %s}})",
                    requests.empty() ? "" : ", ", r.key.c_str(), t.joint, id, id + 1, t.params);
      requests += buf;
      asked.push_back(&r);
    }
    ASSERT_LE(asked.size(), 16u);
    const std::string data = e2e::host_source_dir() + "\\testdata\\" + t.folder + "\\";
    std::string escaped;
    for (char c : data) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    TempDirForTests dir;
    std::ofstream(dir.file("rows.json"))
        << R"({"variables": {"QZ_PROFDB": ")" << escaped << R"(", "QZ_APPLICATIONS": ")" << escaped
        << R"("}, "parts": [)" << parts << R"(], "joint_attribute_sets": [{"number": )" << t.joint
        << R"(, "name": "default", "params": {"base": "unset", "set": [{"at": 0, "int": 0}, {"at": 12, "int": 0},)"
        << R"( {"at": 744, "double": 0.0}, {"at": 760, "double": 0.0}, {"at": 376, "double": 0.0},)"
        << R"( {"at": 736, "double": 0.0}]}}], "requests": [)" << requests << "]}";
    const std::string cmd = "cd '" + dir.path() + "' && '" + e2e::hostsim_program() + "' --catalogue '" +
                            e2e::source_dir() + "/testdata/hostsim/profiles.txt' --model '" + dir.file("rows.json") +
                            "' --check --folder '" + dir.path() + "' >'" + dir.file("out.txt") + "' 2>'" +
                            dir.file("err.txt") + "'";
    const int status = e2e::shell(cmd);
    const std::string out = e2e::slurp(dir.file("out.txt"));
    const size_t check = out.find("--- check ---\n");
    EXPECT_EQ(status, 0) << (check == std::string::npos ? out : out.substr(check)) << e2e::slurp(dir.file("err.txt"));
    // A row that names a sleeve, on a joint that makes one, makes it of that profile (a purlin the joint refuses
    // before anything is made, such as another firm's section, makes nothing).
    for (size_t i = 0; i < asked.size(); ++i) {
      const Row& r = *asked[i];
      const int connection = r.code % 100;
      const bool makes = r.sleeve.compare(0, 4, "NONE") != 0 && !(t.joint == std::string("230000004") &&
                                                                    (connection == 11 || connection == 12));
      const std::string head = "request " + std::to_string(i + 1) + " ";
      const size_t from = out.find(head), to = out.find("request " + std::to_string(i + 2) + " ", from + 1);
      const std::string block = from == std::string::npos ? "" : out.substr(from, to - from);
      if (block.find("made nothing: message 30051") != std::string::npos) continue;
      EXPECT_EQ(block.find(r.sleeve + ", ") != std::string::npos && block.find("SLEEVE") != std::string::npos,
                makes)
          << r.key << " (line " << r.line << "):\n"
          << block;
    }
  }
}

}  // namespace sleeve_rows_e2e_test
