// The joint API's periphery end to end: the joints harness runs search paths,
// geometry fetches, rebar records, the traced vq forwarders and the
// string-class forms inside served joint calls against hostsim's model.
#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/host_command_responder.h"
#include "hostsim/joint_host.h"
#include "hostsim/model_fetch.h"
#include "hostsim/model_responder.h"
#include "hostsim/test_catalogue.h"
#include "libRPC/rpclib.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/harness/joints_harness_path.h"
#include "platform/file_status.h"

namespace periphery_e2e_test {

using hostsim::JointHost;
using hostsim::JointRequest;

// Checks what a joint process prints, which host calls it makes and what the model holds
// afterwards against values computed here from the same model. The fixture fills the model,
// start() launches the process and chains the responders that answer its calls, and run() sends
// one joint request whose number selects a harness entry from 190 to 194. The tests then read the
// output text and the transcript of calls. Variables and folders set on the model between two runs
// of one session take effect in the later run, so one test can walk through several settings.
constexpr int kApp = 230000000;

class Periphery : public ::testing::Test {
 protected:
  hostsim::Model model{&hostsim::test_catalogue()};
  // The session and host are declared after the model so that they are destroyed before it; the
  // host is built from both the model and the session.
  std::unique_ptr<hostsim::Session> session;
  std::unique_ptr<JointHost> host;
  TempDirForTests dir;
  int rafter = 0, purlin = 0, plate = 0, assembly = 0;
  // Lets a test change what the model answered before the reply goes back.
  std::function<void(hostsim::HostCall&)> tamper;

  // Only the model is filled here. The process is left to start(), so a test can still create
  // folders or set variables before launching it.
  void SetUp() override {
    rafter = add_beam("IPE400", {0, 0, 3000}, {0, 6000, 3000});
    purlin = add_beam("QELM-RON-Z20016", {100, 2500, 3300}, {6100, 2500, 3300});
    hostsim::Part p;
    // A zigzag polybeam of a flat bar: 75 mitred joints of four corners each.
    p.form = hostsim::PartForm::Polybeam;
    p.profile = "PL100*10";
    p.name = "ZIGZAG";
    // y alternates between 0 and 100, so the points run (0,0), (100,100), (200,0) and so on. With
    // four corners at each of the 75 points the polygon has 300 points, enough to overflow one
    // batch of 256.
    for (int i = 0; i < 75; ++i) p.points.push_back({100.0 * i, 100.0 * (i % 2), 0});
    std::string err;
    plate = model.add_part(p, &err);
    ASSERT_GT(plate, 0) << err;
    hostsim::Assembly a;
    a.prefix = "A";
    a.name = "FRAME-ASSEMBLY";
    a.start = 7;
    a.parts = {plate};
    assembly = model.add_assembly(a);
    // The link is kept on both sides: the assembly lists the part and the part names its assembly.
    // The entry that asks for the part's assembly expects this id back.
    model.part(plate)->assembly = assembly;
  }
  void start() {
    hostsim::SessionOptions options;
    options.program = harness_program();
    session = std::make_unique<hostsim::Session>(options);
    host = std::make_unique<JointHost>(model, *session);
    auto inner = hostsim::table_responder(host->responder(hostsim::model_responder(&model)));
    // The lambda reads tamper through this at each call, so a test may set it after start(). It
    // runs after the inner responder, so it alters an answer already filled in, and it leaves the
    // returned flag alone.
    session->set_responder([this, inner](hostsim::HostCall& c, hostsim::HostReply& r) {
      const bool answered = inner(c, r);
      if (tamper) tamper(c);
      return answered;
    });
    // ASSERT leaves only start(), not the calling test, so a failed launch is recorded but the
    // test body goes on.
    ASSERT_TRUE(session->start());
  }
  void TearDown() override {
    // The session is null when a test ends before start(). Otherwise stop() must return 0, so each
    // started test also checks how its process ended.
    if (session) {
      EXPECT_EQ(session->stop(), 0);
    }
  }
  int add_beam(const std::string& profile, hostsim::Vec a, hostsim::Vec b) {
    hostsim::Part p;
    p.profile = profile;
    p.points = {a, b};
    std::string err;
    int id = model.add_part(p, &err);
    // EXPECT is needed here because gtest's ASSERT macros return without a value and do not
    // compile in a function returning int.
    EXPECT_GT(id, 0) << err;
    return id;
  }
  int run(int n, int part = 0) {
    auto r = std::make_unique<JointRequest>();
    r->joint.ints[1] = rafter;
    r->joint.ints[2] = purlin;
    r->joint.ints[12] = 1;
    // Entry 190 is sent as joint number 230000190.
    r->number = kApp + n;
    r->mode = 1;
    hostsim::unset_parameters(&r->parameters);
    // This must follow unset_parameters, which would otherwise overwrite the part id. Entries that
    // need no part are sent 0.
    r->parameters.ints[0] = part;
    for (auto& s : r->screws) hostsim::unset_screw(&s);
    hostsim::unset_weld(&r->weld);
    const auto result = host->run(*r);
    EXPECT_TRUE(result.replied);
    return result.result;
  }
  std::string out() const { return session->process_stdout(); }
  bool printed(const std::string& text) const { return out().find(text) != std::string::npos; }
  int count_of(const std::string& text) const {
    int n = 0;
    const std::string o = out();
    // The search resumes one character after each hit, so overlapping matches would be counted
    // too.
    for (size_t at = o.find(text); at != std::string::npos; at = o.find(text, at + 1)) ++n;
    return n;
  }
  std::vector<std::string> process_calls() const {
    std::vector<std::string> names;
    // Keeps only calls made by the process, in transcript order; host messages and other message
    // types are dropped.
    for (const auto& t : session->transcript())
      if (!t.from_host && t.type == MESSAGE_CALL) names.push_back(t.name);
    return names;
  }
  std::string folder(const std::string& name, const std::vector<std::string>& files) {
    const std::string path = dir.file(name);
    EXPECT_EQ(plat_mkdir(path.c_str()), 0);
    // Each file contains its folder's name, so the line read back tells which folder's copy was
    // opened.
    for (const std::string& f : files) std::ofstream(path + "/" + f) << name << "\n";
    return path;
  }
};

TEST_F(Periphery, FilesAreFoundInTheModelFolderAndTheHostFoldersInOrder) {
  // The names are spread so that each one exposes one step of the search: a.dat is in every filled
  // folder, b.dat starts at project, c.dat at firm, while d.dat is only in system and e.dat only
  // in profdb.
  const std::string m = folder("model", {"a.dat"});
  const std::string project = folder("project", {"a.dat", "b.dat"});
  const std::string firm = folder("firm", {"a.dat", "b.dat", "c.dat"});
  const std::string system = folder("system", {"a.dat", "b.dat", "c.dat", "d.dat"});
  const std::string profdb = folder("profdb", {"a.dat", "b.dat", "c.dat", "e.dat"});
  // Stays empty; it later becomes QZ_SYSTEM to show a search that finds nothing there.
  const std::string other = folder("other", {});
  start();

  // No folder known at all: names are tested as given and come back bare.
  EXPECT_EQ(run(190), 1);
  EXPECT_TRUE(printed("folders system=(null) firm=(null) project=(null) profdb=(null)\nsystemfolder=(null)\n"
                      "dbdir result=0 folder= second=\n"))
      << out();
  EXPECT_TRUE(printed("system a.dat 0 a.dat\nprofdb a.dat 0 a.dat\n")) << out();
  EXPECT_TRUE(printed("model 'nothere.dat' opened=0 path=nothere.dat line=\n")) << out();

  model.set_folder(m);
  model.set_variable("QZ_SYSTEM", system);
  model.set_variable("QZ_FIRM", firm);
  model.set_variable("QZ_PROJECT", project);
  model.set_variable("QZ_PROFDB", profdb);
  EXPECT_EQ(run(190), 1);
  const std::string all = "folders system=" + system + " firm=" + firm + " project=" + project + " profdb=" + profdb +
                          "\nsystemfolder=" + system + "\ndbdir result=1 folder=" + m + " second=model.db1\n";
  EXPECT_TRUE(printed(all)) << out();
  // Model folder; QZ_PROJECT; QZ_FIRM; then QZ_SYSTEM or QZ_PROFDB.
  for (const std::string& line : std::vector<std::string>{
           "system a.dat 1 " + m + "\\a.dat", "profdb a.dat 1 " + m + "\\a.dat", "system b.dat 1 " + project + "\\b.dat",
        "profdb b.dat 1 " + project + "\\b.dat", "system c.dat 1 " + firm + "\\c.dat",
        "profdb c.dat 1 " + firm + "\\c.dat", "system d.dat 1 " + system + "\\d.dat", "profdb d.dat 0 d.dat",
        "system e.dat 0 e.dat", "profdb e.dat 1 " + profdb + "\\e.dat", "system none.dat 0 none.dat"})
    EXPECT_TRUE(printed(line + "\n")) << line << "\n" << out();
  EXPECT_TRUE(printed("open system d.dat line=system\nopen profdb e.dat line=profdb\nopen system e.dat null=1\n"));
  // The model file opener joins folder and name with a forward slash, while the finders above join
  // them with a backslash.
  EXPECT_TRUE(printed("model 'a.dat' opened=1 path=" + m + "/a.dat line=model\n")) << out();
  EXPECT_TRUE(printed("model 'nothere.dat' opened=0 path=nothere.dat line=\nmodel '' opened=0 path=untouched"));

  // Without QZ_PROJECT and QZ_FIRM the system finder searches the model
  // folder, then QZ_SYSTEM; the system folder stays the one found first.
  model.unset_variable("QZ_PROJECT");
  model.unset_variable("QZ_FIRM");
  model.set_variable("QZ_SYSTEM", other);
  // Clears the calls of the first two runs so that the count below covers the third alone.
  session->clear_transcript();
  EXPECT_EQ(run(190), 1);
  EXPECT_TRUE(printed("systemfolder=" + system + "\n"));
  // b.dat still lies in the old system folder, so this miss proves that the finder follows the new
  // QZ_SYSTEM although the reported system folder keeps its first value.
  EXPECT_TRUE(printed("system b.dat 0 b.dat\nprofdb b.dat 1 " + profdb + "\\b.dat\n")) << out();
  auto calls = process_calls();
  // Two finders over six names, three openers, two model files, one direct ask.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ucmd_get_database_directory"), 2 * 6 + 3 + 2 + 1);
}

TEST_F(Periphery, APolygonOf300PointsArrivesInTwoBatchesAndEveryFetchIsReleased) {
  start();
  EXPECT_EQ(run(191, plate), 1);
  // A point is three doubles, 24 bytes, so a batch of 256 points takes 6144 bytes and room for two
  // batches takes 12288. The 300 points fill the first batch and put 44 in the second.
  EXPECT_TRUE(printed("polygon result=1 count=300 sizes=6144,12288\n")) << out();
  // The points are the model's, in order.
  std::vector<hostsim::Vec> expected = hostsim::part_polygon_points(model, plate);
  ASSERT_EQ(expected.size(), 300u);
  std::string lines;
  char line[128];
  for (const auto& p : expected) {
    std::snprintf(line, sizeof line, "pt %.3f %.3f %.3f\n", p.x, p.y, p.z);
    lines += line;
  }
  // All 300 lines are matched as one block, so a missing, repeated or reordered point at the batch
  // boundary fails.
  EXPECT_TRUE(printed(lines));
  EXPECT_TRUE(printed("polygon freed=1 count=0 null=1 live=0\n")) << out();
  // Two polygon calls: the first answered -1, the second the last 44 points.
  auto calls = process_calls();
  // The third call belongs to the polygon asked for the unknown part 999999.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ucmdGetPartPolygon"), 2 + 1);
  size_t edges = 0;
  for (const auto& piece : model.part_solid(plate).pieces) edges += hostsim::piece_edges(piece).size();
  // The sizes below grow by 26624 bytes, which is 256 edges of 104 bytes. Three batches hold 768
  // edges, so a fourth is needed only above that number.
  ASSERT_GT(edges, 768u);  // four batches
  EXPECT_TRUE(printed("edges result=1 count=" + std::to_string(edges) + " sizes=26624,53248,79872,106496\n"))
      << out();
  EXPECT_TRUE(printed("edges freed=1 live=0\n"));
  // The step of 240 bytes is ten points, so 75 points need eight batches; the match stops after
  // the first three sizes.
  EXPECT_TRUE(printed("reference result=1 count=75 sizes=240,480,720,")) << out();
  EXPECT_TRUE(printed("center result=1 count=2 live=1\ncenter freed=1 live=0\n")) << out();
  EXPECT_TRUE(printed("unknown part result=0 count=0 null=1\n"));
  EXPECT_TRUE(printed("rebar db result=3 count=3 first=10 last=16\nrebar db freed=1 count=0 live=0\n")) << out();
  EXPECT_TRUE(printed("Error fetching polygon for part 999999. Could not fetch points.\n"
                      "polygon unknown result=0 count=0 live=0\n"))
      << out();
}

// The host record a rebar of the entry's pattern must arrive as, byte for byte.
std::vector<uint8_t> expected_record(int kind, int id) {
  const int size = kind == 1 ? 30096 : kind == 2 ? 12528 : 4416;
  // Zero filling matters: padding, text terminators and unused array slots are compared too, so
  // the arriving record must hold zeros there.
  std::vector<uint8_t> r(size, 0);
  auto put = [&](int at, const void* v, size_t n) { std::memcpy(r.data() + at, v, n); };
  auto put_int = [&](int at, int v) { put(at, &v, 4); };
  auto put_double = [&](int at, double v) { put(at, &v, 8); };
  // Copies no terminator; the zero fill supplies it.
  auto put_text = [&](int at, const char* t) { put(at, t, std::strlen(t)); };
  const bool group = kind == 1, mesh = kind == 2;
  put_int(0, id);
  put_int(4, 2);
  // The group record has an extra integer at offset 8, so its fields from here to offset 304 lie 4
  // bytes later than in the other two kinds.
  put_text(group ? 12 : 8, "T41");
  put_text(group ? 94 : 90, "T21A");
  put_int(group ? 116 : 112, 6);
  put_text(group ? 120 : 116, "T21B");
  put_text(group ? 141 : 137, "T162");
  put_int(group ? 304 : 300, 9);
  if (!mesh)
    for (int i = 0; i < 8; ++i) put_double((group ? 360 : 304) + 8 * i, i + 1);
  // The mesh has no block of eight doubles, so its points start at 304, where that block starts in
  // a single rebar. There the 64 bytes push the points to 368.
  const int points = group ? 432 : mesh ? 304 : 368;
  put_int(points, 3);
  for (int i = 0; i < 3; ++i) {
    put_double(points + 8 + 24 * i, i);
    put_double(points + 16 + 24 * i, i + 0.5);
    put_double(points + 24 + 24 * i, i + 0.25);
  }
  // The distance from the point count shows the array's room: 24440 - 432 = 8 + 1000 x 24 for a
  // group, and 2712 - 304 = 8 + 100 x 24 for a mesh, the same as for a single rebar.
  const int first = group ? 24440 : mesh ? 2712 : 2776;
  put_int(first, 5);
  for (int i = 0; i < 5; ++i) put_double(first + 8 + 8 * i, 0.5 * (i + 1));
  if (group) {
    put_int(8, 15);
    put_int(308, 17);
    put_int(424, 1);
  }
  // A single rebar ends here; the rest of its 4416 bytes stays zero.
  if (!group && !mesh) return r;
  put_int(group ? 25240 : 3512, 16);
  const int p1 = group ? 312 : 11528, p2 = group ? 336 : 11552;
  for (int k = 0; k < 3; ++k) {
    put_double(p1 + 8 * k, 1 + k);
    put_double(p2 + 8 * k, 4 + k);
  }
  const int second = group ? 25248 : 3516;
  put_int(second, 4);
  // Doubles sit on multiples of 8. The mesh count at 3516 is followed directly by them at 3520,
  // while the group count at 25248 needs 4 bytes of padding first.
  for (int i = 0; i < 4; ++i) put_double(second + (group ? 8 : 4) + 8 * i, 10 + i);
  if (mesh) {
    put_int(7520, 22);
    put_int(7524, 2);
    for (int i = 0; i < 2; ++i) put_double(7528 + 8 * i, 20 + i);
  }
  return r;
}

TEST_F(Periphery, RebarGroupMeshAndSingleRebarRoundTripByteForByte) {
  start();
  EXPECT_EQ(run(192), 1);
  ASSERT_EQ(model.rebars().size(), 3u);
  const char* names[3] = {"single", "group", "mesh"};
  for (const auto& kv : model.rebars()) {
    const hostsim::Rebar& b = kv.second;
    EXPECT_TRUE(printed(std::string("rebar ") + names[b.kind] + " id=" + std::to_string(b.id) +
                        " selected=1 same=1 modified=1 value6=60\n"))
        << out();
    // The kept record is the created one with the modification: value 6 only.
    std::vector<uint8_t> want = expected_record(b.kind, b.id);
    // This is the offset where expected_record wrote 6; only these four bytes change to 60.
    const int at = b.kind == 1 ? 116 : 112;
    int v = 60;
    std::memcpy(want.data() + at, &v, 4);
    // Equal sizes are required before the loop, which indexes both records by the same i. The loop
    // stops at the first difference to keep the failure output short.
    ASSERT_EQ(want.size(), b.record.size());
    for (size_t i = 0; i < want.size(); ++i)
      if (want[i] != b.record[i]) {
        ADD_FAILURE() << names[b.kind] << " differs at byte " << i;
        break;
      }
  }
  // A kind outside the three is refused, which agrees with exactly three rebars in the model.
  EXPECT_TRUE(printed("rebar kind3 create=0 select=0 null=0\n"));
  auto calls = process_calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ucmdCreateRebarGroup"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ucmdSelectRebarMesh"), 2);
}

TEST_F(Periphery, PipeTestTracesOnlyWithACapitalY) {
  start();
  // Unset: nothing traced, the forwarders still answer.
  EXPECT_EQ(run(193, plate), 1);
  const std::string summary = "vq saved=1 assembly=" + std::to_string(assembly) +
                              " select=1 name=FRAME-ASSEMBLY part=1 prof=PL100*10 parts=1 count=3 coordsys=1 extrema=1 "
                              "goto=1\n";
  EXPECT_TRUE(printed(summary)) << out();
  EXPECT_FALSE(printed("SLAVE")) << out();
  auto calls = process_calls();
  // Two variable asks per traced forwarder, traced or not.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ucmdGetEnvironmentVariable"), 2 * 7);

  model.set_variable("VQ_PIPETEST", "yes");
  EXPECT_EQ(run(193, plate), 1);
  EXPECT_FALSE(printed("SLAVE"));

  // Only the first letter's case differs in effect: "yes" above traces nothing, while "Y" here and
  // "YES" in the next test do.
  model.set_variable("VQ_PIPETEST", "Y");
  EXPECT_EQ(run(193, plate), 1);
  EXPECT_TRUE(printed("BEFORE (SLAVE): vq_current_plane\nretval: 0\nAFTER (SLAVE): vq_current_plane\nretval: 1\n"))
      << out();
  EXPECT_TRUE(printed("BEFORE (SLAVE): vq_select_assembly\nassembly_id: " + std::to_string(assembly) +
                      "\nid: 0\nobj_type: 0\nprefix: \nname: \nstart_no: 0\npos_no: 0\nretval: 0\n"
                      "AFTER (SLAVE): vq_select_assembly\nassembly_id: " +
                      std::to_string(assembly) + "\nid: " + std::to_string(assembly) +
                      "\nobj_type: 4\nprefix: A\nname: FRAME-ASSEMBLY\nstart_no: 7\npos_no: 0\nretval: 1\n"))
      << out();
  // The match ends at "mat: " because the fixture sets no material for the plate.
  EXPECT_TRUE(printed("AFTER (SLAVE): vq_select_part\npart_id: " + std::to_string(plate) + "\nid: " +
                      std::to_string(plate) + "\nobj_type: 2\nsysnum: 0\nprof: PL100*10\nmat: "))
      << out();
  EXPECT_TRUE(printed("AFTER (SLAVE): vq_get_part_assembly\nid: " + std::to_string(plate) + "\nretval: " +
                      std::to_string(assembly) + "\n"));
  EXPECT_TRUE(printed("AFTER (SLAVE): vq_select_model_parts\npart_list\nobject[0]: " + std::to_string(rafter) +
                      "\nobject[1]: " + std::to_string(purlin) + "\nobject[2]: " + std::to_string(plate) +
                      "\nretval: 1\n"))
      << out();
  EXPECT_TRUE(printed("AFTER (SLAVE): vq_select_coordsys\nobject_id: " + std::to_string(plate) + "\npoint 0:  x y z: "));
  // The entry works in the global plane, and the run leaves the host's plane global as it found it.
  EXPECT_NEAR(hostsim::norm(model.plane().origin()), 0, 1e-6);
  EXPECT_NEAR(model.plane().x_axis().x, 1, 1e-9);
  EXPECT_NEAR(model.plane().y_axis().y, 1, 1e-9);
  geo_extrema_s box;
  // The expected box is taken from the model and printed with the same six decimals as the trace,
  // so the comparison is on text.
  ASSERT_TRUE(model.extrema(plate, &box));
  char extrema[256];
  std::snprintf(extrema, sizeof extrema,
                "\nmin_point:  x y z: %f  %f  %f\nmax_point:  x y z: %f  %f  %f\nretval: 1\n", box.xmin, box.ymin,
                box.zmin, box.xmax, box.ymax, box.zmax);
  EXPECT_TRUE(printed("AFTER (SLAVE): vq_get_part_extrema\npart_id: " + std::to_string(plate) + extrema)) << extrema;
  // The two earlier runs traced nothing, so all seven pairs come from the run with "Y". They match
  // the seven forwarders counted above.
  EXPECT_EQ(count_of("BEFORE (SLAVE): "), 7);
  EXPECT_EQ(count_of("AFTER (SLAVE): "), 7);
}

TEST_F(Periphery, CountsFromTheHostAreClampedBeforeAnyLoop) {
  start();
  model.set_variable("VQ_PIPETEST", "YES");
  tamper = [](hostsim::HostCall& c) {
    // The model holds three parts, but the process is told 2000000000. It must cut this to 10000
    // before using it as a loop limit.
    if (c.name == "ucmd_vq_select_model_parts") c.elements[0].set<int32_t>(2000000000, 0);
  };
  EXPECT_EQ(run(193, plate), 1);
  // The trace lists 10000 objects, so a failure message shows only the first 2000 characters.
  EXPECT_TRUE(printed("count=10000 ")) << out().substr(0, 2000);
  // Index 9999 is the last one allowed, and it prints 0 because only the first three entries were
  // filled.
  EXPECT_TRUE(printed("object[9999]: 0\nretval: 1\n"));
  EXPECT_FALSE(printed("object[10000]"));
}

TEST_F(Periphery, EachStringFormAnswersWhatItsFieldFormAnswers) {
  const std::string m = folder("model", {"a.dat"});
  model.set_folder(m);
  model.set_variable("QZ_FLAT_PREFIX", "FLT");
  start();
  EXPECT_EQ(run(194), 1);
  std::istringstream lines(out());
  std::string line;
  int forms = 0;
  while (std::getline(lines, line)) {
    // Lines without a bar carry no pair to compare, such as the failed open checked at the end.
    if (line.rfind("form ", 0) != 0 || line.find('|') == std::string::npos) continue;
    ++forms;
    // Skips the six characters of "field=" and takes the text up to the first bar, so a field
    // value must not contain a bar itself. The nine skipped below are "|dstring=".
    const std::string field = line.substr(line.find("field=") + 6, line.find('|') - line.find("field=") - 6);
    const std::string form = line.substr(line.find("|dstring=") + 9);
    EXPECT_EQ(field, form) << line;
  }
  // Without this count the loop would pass on output that held no comparable line at all.
  EXPECT_EQ(forms, 7) << out();
  EXPECT_TRUE(printed("form plate_name field=1:PL|dstring=1:PL\n")) << out();
  EXPECT_TRUE(printed("form database_directory field=1:" + m + ",model.db1|")) << out();
  EXPECT_TRUE(printed("form open_model_file field=1:" + m + "/a.dat|")) << out();
  // The failed open still shows the path of a.dat, not the name that was not found.
  EXPECT_TRUE(printed("form open_model_file missing opened=0 path=" + m + "/a.dat\n")) << out();
}

}  // namespace
