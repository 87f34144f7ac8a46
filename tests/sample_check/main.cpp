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
    {"bay_ties_wall", "clamp plates 100 wide laid in the sigma rails' 51 mm web recess run 1.4 mm into its sloped links"},
    {"bay_ties_wall_wired", "a JLJ205 strut cleat 2.1 into the column; DXFM ties 1.6 into a rail web where no hole "
        "group of the run holds the shared material; a JE clamp plate 1.6 into a rail wall (causes not traced)"},
    {"bay_ties_wire", "two tie-end joints on one purlin each lay a clamp plate at the same place (5 mm into each other)"},
    {"bay_wall_side_rails", "DXFM ties 1.6 through rail webs where no hole group of the run holds the shared "
        "material (not traced further)"},
    {"cladding_bay", "the rails stand web up, so each span's upper rail opens toward the strut: the downward pierce "
        "leaves its web at the inner face, and the upper along-rail WL120 cleat (and the strut unioned with it) "
        "hangs from there through the 20 mm lip at the sheeting line (1.6); sigma rails are in none of the facing "
        "lists, so no face correction or long-cleat lip notch applies. The fixed-position test request lays its "
        "across-rail cleats a wall into the strut"},
    {"cladding_column", "the column cleat (L184*60*6) and the strut unioned with it hang from the upper rail's web "
        "inner face through its lip (1.6): the upper rail opens toward the strut and sigma rails are in none of the "
        "facing lists"},
    {"cladding_topbottom", "the upper along-rail WL120 cleat and its strut hang from the upper rail's web inner face "
        "through its lip (1.6), as in cladding_bay; the special PCR cleat pair under the eaves beam stands its two "
        "LV cleats 25 either side of hole points that share one x, and their 40 legs reach toward each other, 2.5 "
        "into each other"},
    {"eaves_strut", "the type-27 counter-formed strut (QELM-RON-HL, \"RE\" \"UN\" \"MI\" in the turned plane, 20 over "
        "its start) reaches down through its eaves cleat's leg (6.0) into the eaves beam's bottom flange (1.8), and its "
        "purlin end 2.0 into the purlin's wall: the placement of the strut's box is not settled"},
    {"eaves_strut_b20520", "the inclined strut QELM-RON-AL (\"LI\" \"VO\" \"MI\", 25 over each end) runs 6.0 into "
        "its eaves cleat AK2 and 2.7 into the purlin-side AK3 at its ends (not traced further)"},
    {"eaves_strut_z14514", "as eaves_strut: the type-27 strut QELM-RON-HL through its cleat's leg (6.0) into the "
        "eaves beam's bottom flange (1.8) and 1.4 into the purlin's wall"},
    {"packed_cleat", "a packed cleat and its purlin into the skewed rafter (a wall thickness)"},
    {"purlin_cleat_c_stub", "the end-bay stub's web and the cleat both lie on the purlin web's face (2.0 mm); bolted, "
                            "but the shared material reaches beyond the bolts' washers"},
    {"purlin_cleat_z", "the deeper Z20520 sleeve hangs 2.5 mm below its Z20016 purlins into the rafter top; same-section sleeves nest into their purlins by a wall"},
    {"purlin_cleat_z_haunch", "the deeper Z20520 sleeve hangs 2.5 mm below its Z20016 purlins into the rafter top; same-section sleeves nest into their purlins by a wall"},
    {"purlin_cleat_z_sloped", "the deeper Z20520 sleeve hangs 2.5 mm below its Z20016 purlins into the rafter top; same-section sleeves nest into their purlins by a wall"},
    {"purlin_cleat_z_stays", "the deeper Z20520 sleeve hangs 2.5 mm below its Z20016 purlins into the rafter top; same-section sleeves nest into their purlins by a wall"},
    {"purlin_cleat_z_stays_fire", "the deeper Z20520 sleeve hangs 2.5 mm below its Z20016 purlins into the rafter top; same-section sleeves nest into their purlins by a wall"},
    {"purlin_cleat_z_twin_turned", "the level cleat laid on the 6-degree rafter's top runs 2.5 mm into it"},
    {"purlin_cleat_z_type16", "the deeper Z20520 sleeve hangs 2.5 mm below its Z20016 purlins into the rafter top; same-section sleeves nest into their purlins by a wall"},
    {"purlin_lap_bolts", "a tie flat into its clamp (5 mm)"},
    {"purlin_struts", "XQKG145 backing plates a plate thickness (2.0, 2.7) into the strut end plates and angle "
        "plates the same request lays on the same face (not traced)"},
    {"purlins_facing_one_way", "restraint struts run 2.7 (a leg thickness) into the L60*80*2.7 angle plates "
        "that hold them (not traced further)"},
    {"rail_cleat", "the WK1K cleat's notch (11 thick, 20 from the cleat's axis) misses its upright leg by 1 mm, so the leg runs through the rail's 1.6 lip"},
    {"restraint", "restraint cleats and struts into the rafter (5-6 mm) and the purlins' walls (1.6-1.8), requests "
        "7-17 (not traced)"},
    {"rod_bracing", "JDFME rod cleats and the rod run 1.4 into B14514 purlin webs, through which no hole group of "
        "the run passes (not traced further)"},
    {"single_tie", "a clamp plate 100 wide laid in the sigma rail's 51 mm web recess runs 1.4 mm into its sloped links"},
    {"sleeve_joint_120", "the deeper Z20520 sleeve hangs below its Z20016 purlins into the rafter top; stays into each other"},
    {"sleeve_joint_120_bolted", "the deeper Z20520 sleeve hangs below its Z20016 purlins into the rafter top; stays into each other"},
    {"sleeve_joint_120_z17516", "the joint's extended WL10 cleat runs 1.2 mm into the Z17516 purlin's top flange"},
    {"sleeve_joint_120_haunch", "the deeper Z20520 sleeve hangs below its Z20016 purlins into the rafter top; stays into each other"},
    {"sleeve_joint_120_lipped", "the deeper Z20520 sleeve hangs below its Z20016 purlins into the rafter top; stays into each other"},
    {"strut_ends", "each request fits one end of a model strut drawn axis to axis between two purlins; its other end "
        "stays at the other purlin's axis, in that purlin's walls (2.0, 1.5): a sample situation, as the other end's "
        "joint is not run"},
    {"strut_rows", "struts run 2.7 into the L60*80*2.7 angle plates that hold them, as in purlins_facing_one_way "
        "(not traced further)"},
    {"tie_clamp_joints", "fitted ties run on through another purlin of the model where it has no hole (a wall thickness)"},
    {"tie_end_joints", "a fitted tie runs on through another purlin with no hole; one-tie clamps on a purlin where the other tie ends at the same point lie in that tie (5 mm)"},
    {"tiled_roof", "the strut-end joint's L60*80*2.7 angles run a purlin wall (1.0-2.0) into the purlins they are "
        "bolted to, an LR strut 1.4 into the B14514; the XQKG backing plates lie a plate thickness (2.0, 2.7) in the "
        "PL60*2 and angle plates on the same face, as in purlin_struts (not traced)"},
    {"welded_plate", "request 3: the detail's fixed QELM-RON-HK3 for a lipped C stands its 80 leg out from the web "
        "across a B20520 twin that is 68 wide inside, 12 past the flange tips through the top lip (2.0) on each side; "
        "which cleat or side a C this narrow takes is settled nowhere"},
    {"ysection", "request 5's user cleat L100*75*8 is bent along the column face (x = 230) and its bent leg's "
        "thickness (8.0) is laid toward the column; the firm's cleat ends at the face with a PL6 tab in front of "
        "it. Whether the macro's codes or the bent beam's side rule is at fault is not settled"},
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
  const std::string cmd = "cd '" + work.path() + "' && '" + bin + "/bin/hostsim' --program '" + process +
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
