// The sample sweep, one sample model a run: `sample_check_sweep NAME.json` runs every request of
// testdata/models/NAME.json with hostsim --check (the turned copy included; `sample_check_sweep NAME.json
// --check-rules` leaves it out, as the sanitizer build's sweep does), under the program the model names
// ("program": "joints_harness" for the joints harness, else joints), from a folder of its own that links the
// tree's testdata (so the model's data folders resolve and what the run writes stays there). Exit status 0 when
// the check finds nothing (and for a model that names no requests), 1 when it finds anything or a request fails to
// run: every finding is printed.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/temp_dir_for_tests.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string source_dir() {
  if (const char* d = std::getenv("QZ_SOURCE_DIR")) return d;
  const std::string f = __FILE__;
  return f.substr(0, f.rfind("/tests/sample_check/"));
}

std::string binary_dir() {
  if (const char* d = std::getenv("QZ_BINARY_DIR")) return d;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// Joints 150-199, details 40-60 and macros 90-100 are the harness's test entries
// (tests/harness/joints_harness_entries.h).
bool test_entry(const nlohmann::json& request) {
  if (request.contains("macro")) {
    const int n = request["macro"].get<int>() % 10000000;
    return n >= 90 && n <= 100;
  }
  if (!request.contains("joint")) return false;
  const int n = request["joint"].get<int>() % 10000000;
  return (n >= 150 && n <= 199) || (n >= 1040 && n <= 1060);
}

// The sample models whose clashes (a made or changed part running into another part's material) are not yet
// mended: they run with --check-without-clashes, every other rule still applies. What each runs into, as the
// clash rule reports it; a model leaves this table when its clashes are mended.
struct NotYetMended {
  const char* model;
  const char* clashes;
};
const NotYetMended kClashesNotYetMended[] = {
    {"bay_ties_wall_wired", "a JE clamp plate 1.6 into rail 3011 at (301.7, 1390.0, 1028.4): not the set-in web's "
        "width (the 50 plate fits the flat, and bay_ties_wall passes), so the plate is laid a wall into the web there; "
        "not traced. (Request 1 stops at its third sub-joint's refusal 100507 after the tie run made every tie; the "
        "sub-joint and the macro end failed, and the ties the refusal left are not measured.)"},
    {"bay_wall_side_rails", "request 3: a JE clamp plate of a first rail's tie-end sub-joint 1.6 into its sigma rail "
        "3014 at (301.7, 4500.0, 4571.6), as in bay_ties_wall_wired (not the set-in web's width; not traced). The "
        "harness entry runs the tie-end sub-joints as the macro does, and its ties pass"},
    {"cladding_bay", "the rails stand web up, so each span's upper rail opens toward the strut: the along-rail WL120 "
        "cleat takes its level from the downward pierce (the upper rail's web inner face) and no facing, and hangs "
        "from there (with the strut unioned with it) through the 20 mm lip at the sheeting line (1.6). Giving sigma "
        "rails (type 23) the lipped C's treatment in the facing step was tried: it leaves that cleat where it is, "
        "turns the lower rails to facing 1, which the settings' ShortCleatDir for type 23 makes across-rail "
        "FN205XP5A cleats whose strut bolts miss the strut (27.5, 7.5), and moves twelve cladding end-to-end tests; "
        "not kept. The fixed-position test request lays its across-rail cleats a wall into the strut"},
    {"cladding_column", "the column cleat (L184*60*6) and the strut unioned with it hang from the upper rail's web "
        "inner face through its lip (1.6): the upper rail opens toward the strut and sigma rails are in none of the "
        "facing lists. Giving them the lipped C's facing treatment mends this model, but not the bay models (see "
        "cladding_bay) and it moves twelve cladding end-to-end tests; not kept"},
    {"cladding_topbottom", "the upper along-rail WL120 cleat and its strut hang from the upper rail's web inner face "
        "through its lip (1.6), as in cladding_bay; the special PCR cleat pair under the eaves beam: the "
        "top-and-bottom flow makes its hole points with width 0 (so they share one x), the hook that would set them "
        "apart for the pair (AdjustCleatHoles, given the bolt centres 40) does nothing, and the pair's two LV cleats "
        "stand the back mark either side of that x with their legs toward each other, 2.5 into each other. Spreading "
        "the points by the bolt centres would bring the cleats closer still; which spread the pair wants is "
        "settled nowhere"},
    {"eaves_strut", "the type-27 counter-formed strut QELM-RON-HL (\"RE\" \"UN\" \"MI\" in the turned plane) starts at "
        "its first bolt, on the six-corner fin plate's middle line (the fin is a 60 wide strip along the strut), and "
        "runs 20 past it; its 100 leg is centred on that line, so the end's corners reach 50 across it: the upper "
        "one through the eaves cleat's upright leg (6.0), the lower one through the bottom flange (1.8). At the "
        "purlin end the line stops 40 short of the web face (the HK3 cleat's middle) and the end, 20 on at 31 "
        "degrees, reaches 17.2 + 25.6 toward it: 2.0 into the web. The strut's end overlap and its centring are "
        "the builder's; which to change (the end cut, the edge distance, the box) is not settled"},
    {"eaves_strut_b20520", "the inclined strut QELM-RON-AL (\"LI\" \"VO\" \"MI\") rests on its first fin plate "
        "(x 2061) and runs 25 past its first bolt; its 60 leg is centred on the line, so the end's upper corner "
        "reaches the AK2 cleat's upright leg, which the heel of a centred (\"MI\") box puts inside the C (z "
        "-10..-4 of the eaves system, 6.0); at the purlin end the 25 overlap carries it 2.7 into the AK3 cleat"},
    {"eaves_strut_z14514", "as eaves_strut: the type-27 strut's end, 20 past its first bolt with the 100 leg "
        "centred, through its cleat's upright leg (6.0) and the eaves beam's bottom flange (1.8), and 1.4 into the "
        "Z14514's web at the purlin end"},
    {"packed_cleat", "requests 5, 7 and 8: the Z200 purlins are drawn level with the Z200 MDX-SKW rafter and end "
        "at its web face, so each purlin end (and joint 115's FLM-Q1 cleats) lies under the rafter's top flange "
        "through its 18 lip (1.6). Whether these are sample drawings to mend or the joints' fits is not traced"},
    {"purlin_cleat_z_stays", "the HK3 stay plates run 2.0 into their XHK stays: each stay lies flat on the purlin web's face "
        "(y 2000.8 to 2002.8) with its 40 leg standing out to y 2040.8, while the plate's line stands 50 inside the "
        "purlin box's edge (y 2061.2 - 50 = 2011.2) and its 80 leg runs out from the rafter web at y 2011.2 to "
        "2017.2: the stay's bolt crosses a gap of 8.4 and the stay's standing leg crosses the plate's leg; the 50 "
        "and the plate's side are the plate's own arithmetic, and which to change is not settled"},
    {"purlin_cleat_z_stays_fire", "the HK3 stay plates run 2.0 into their XHK stays: each stay lies flat on the purlin web's face "
        "(y 2000.8 to 2002.8) with its 40 leg standing out to y 2040.8, while the plate's line stands 50 inside the "
        "purlin box's edge (y 2061.2 - 50 = 2011.2) and its 80 leg runs out from the rafter web at y 2011.2 to "
        "2017.2: the stay's bolt crosses a gap of 8.4 and the stay's standing leg crosses the plate's leg; the 50 "
        "and the plate's side are the plate's own arithmetic, and which to change is not settled"},
    {"restraint", "10 findings, walls (1.6, 1.8) deep: request 7's TRN-KIJ purlin cleat and its strut through "
        "purlin 1014's web, the strut through 1015's; requests 9, 10 and 16: the Mordax MDX-XKW strut's end through "
        "C purlin 1011's web at its hole (global y 1531.7); request 12: the type-9 rafter cleat L165*66*3 lays its "
        "foot on the rafter top under Z purlin 1012's bottom flange, which rests there (the foot runs 120 toward the "
        "purlin from x 3000 - 30 and does not stop at the flange's toe), the strut with it; request 17 (Mordax type "
        "8): the MDX-WS cleat through the eaves member's bottom flange and the strut through its top flange. The "
        "bodies no number reaches; which of their set-outs to change is not traced"},
    {"sleeve_joint_120", "request 9: the Z14514 purlin drawn upside down (\"UN\") is the same point-symmetric Z with "
        "its flanges' widths swapped, its lower flange still toward -y, but the joint's plane follows the purlin's y "
        "axis, so the upright WL10 cleat stands on the side that lower flange points to and its 10 leg crosses it "
        "(1.4); whether the joint should set its cleat by the lower flange's side or refuse an upside-down Z is "
        "settled nowhere"},
    {"sleeve_joint_120_bolted", "requests 8, 9 and 15 stop before the end fittings, and "
        "their Z20520 sleeve's web lies in the purlin webs along its length (1.6): the table's depth offset is 0 "
        "and the joint takes off (2.0 - 1.6) / 2, leaving both webs on one line. No depth offset mends it: a Z's "
        "flanges leave its web on opposite sides, and the sleeve's web spans the purlin's depth, so set back to "
        "back (offset 2.0: web at 0.8..2.8 from the purlin's web centre) it runs 1.6 through the purlin's bottom "
        "flange, and on the other side (offset -1.6) through its top flange and every cleat and stay. Square Z "
        "sections cannot nest; elsewhere the purlin-end fittings excuse the nested web, so a convention for a "
        "lapped Z sleeve (or the fitting allowance) wants a decision"},
    {"welded_plate", "request 3: the detail's fixed QELM-RON-HK3 for a lipped C stands its 80 leg out from the web "
        "across a B20520 twin that is 70 - 2 x 2.0 = 66 wide inside (web to lip), through the top lip (2.0) on each "
        "side; which cleat or side a C this narrow takes is settled nowhere. Refusing such a C (12, before anything "
        "is made; B30025 and B35030 are wide enough) also refuses the nested detail 1 of the stay landing harness "
        "sample stay_detail.json, whose B20520 twin is the same drawing, so that sample wants reworking first"},
};

bool clashes_not_yet_mended(const std::string& name) {
  for (const NotYetMended& m : kClashesNotYetMended)
    if (name == std::string(m.model) + ".json") return true;
  return false;
}

int fail(const std::string& model, const std::string& why) {
  std::printf("%s: %s\n", model.c_str(), why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--check-rules")) {
    std::fprintf(stderr, "usage: sample_check_sweep NAME.json [--check-rules] (a sample model of testdata/models)\n");
    return 2;
  }
  const std::string name = argv[1], src = source_dir(), bin = binary_dir();
  const std::string path = src + "/testdata/models/" + name;
  nlohmann::json model;
  try {
    model = nlohmann::json::parse(slurp(path));
  } catch (const nlohmann::json::exception& e) {
    return fail(name, std::string("cannot read the model: ") + e.what());
  }
  if (!model.contains("requests") || model["requests"].empty()) {
    std::printf("%s names no requests\n", name.c_str());
    return 0;
  }
  const std::string program = model.value("program", "joints");
  if (program != "joints" && program != "joints_harness")
    return fail(name, "\"program\" names " + program + ": joints or joints_harness");
  if (program == "joints")
    for (const nlohmann::json& q : model["requests"])
      if (test_entry(q))
        return fail(name,
                    "a request names a test entry of the joints harness: the model must name "
                    "\"program\": \"joints_harness\"");
  TempDirForTests work;
  fs::create_directory_symlink(src + "/testdata", work.file("testdata"));
  std::string options = argc == 3 ? " --check-rules" : " --check";
  if (clashes_not_yet_mended(name)) options += " --check-without-clashes";
  if (!model.contains("folder")) {
    fs::create_directory(work.file("folder"));
    options += " --folder '" + work.file("folder") + "'";
  }
  const std::string process = program == "joints" ? bin + "/bin/joints" : bin + "/tests/joints_harness";
#ifdef QZ_TEST_HOSTSIM
  const std::string hostsim = QZ_TEST_HOSTSIM;  // the test host the build names (tests/CMakeLists.txt)
#else
  const std::string hostsim = bin + "/bin/hostsim";
#endif
  const std::string cmd = "cd '" + work.path() + "' && '" + hostsim + "' --program '" + process +
                          "' --catalogue '" + src + "/testdata/hostsim/profiles.txt' --model '" + path + "'" + options +
                          " >'" + work.file("out.txt") + "' 2>'" + work.file("err.txt") + "'";
  const int rc = std::system(cmd.c_str());
  const int status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  const std::string out = slurp(work.file("out.txt")), err = slurp(work.file("err.txt"));
  const size_t check = out.find("--- check ---");
  std::printf("%s (%s): hostsim exit status %d\n%s", name.c_str(), program.c_str(), status,
              check == std::string::npos ? "" : out.substr(check).c_str());
  if (status == 4) return fail(name, "the check found what is printed above");
  if (status != 0)
    return fail(name, "hostsim did not run every request (exit status " + std::to_string(status) + ")\n" + err);
  std::printf("%s: every request passes the check\n", name.c_str());
  return 0;
}
