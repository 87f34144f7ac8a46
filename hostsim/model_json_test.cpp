// Model files and pictures: loading the sample models, the round trip, bad files, and the SVG.
#include "hostsim/model_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "hostlink/joint_records.h"
#include "hostsim/host_conventions.h"
#include "hostsim/generated_model_for_tests.h"
#include "hostsim/host_paths.h"
#include "hostsim/host_records.h"
#include "hostsim/joint_coordsys.h"
#include "hostsim/model_check_run.h"
#include "hostsim/model_svg.h"
#include "hostsim/test_catalogue.h"
#include "platform/child_process.h"

namespace hostsim {
namespace {

// Builds on source_dir(), so a test finds the model files whatever folder it is started from.
std::string sample(const std::string& name) { return source_dir() + "/testdata/models/" + name; }

// Owns one temporary folder for the length of a test: the constructor makes it, the destructor
// removes it with everything in it. A test keeps it as a local declared before it writes, so the
// folder outlives each file put there.
class TempDir {
 public:
  TempDir() {
    path_ = plat_make_temp_folder("hostsim_model");
  }
  ~TempDir() {
    // With an error_code the removal reports failure instead of throwing. An exception leaving a
    // destructor would end the whole test program, and a leftover folder is not worth that.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Reads one known sample and spot-checks each kind of content at a place where the reader could go
// wrong: unset against empty, integer against double, and record fields the file sets against
// fields it leaves alone. The values come from the sample, so an edit there has to be matched
// here.
TEST(ModelJson, LoadsTheSampleModel) {
  Model m(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_file(sample("two_rafters_purlins.json"), &m, &err)) << err;
  EXPECT_EQ(m.parts().size(), 7u);
  // Set but empty is not unset.
  ASSERT_NE(m.variable("QZ_FIRM"), nullptr);
  EXPECT_EQ(*m.variable("QZ_FIRM"), "");
  // A name the file does not mention answers null, while a name given as "" answers a pointer to
  // an empty text. Callers have to test the pointer before they read the value.
  EXPECT_EQ(m.variable("QZ_IMPERIAL_INPUT"), nullptr);
  const AttrValue* a = m.attribute(1001, "Dim_A");
  ASSERT_NE(a, nullptr);
  // The kind follows how the number is written in the file: with a decimal point it is a Double,
  // without one an Int. Rewriting this attribute in the sample without its point would change its
  // kind.
  EXPECT_EQ(a->kind, AttrValue::Double);
  EXPECT_EQ(m.attribute(1001, "Cleat_Angle")->kind, AttrValue::Int);
  EXPECT_EQ(m.attribute(1011, "PurlinProf")->s, "QELM-RON-Z20016");
  const JointAttrSet* set = m.joint_attr_set(230000004, "default");
  ASSERT_NE(set, nullptr);
  // A set is found by number and name together. The number alone is not enough, and no other set
  // of that number stands in for a missing name.
  EXPECT_EQ(m.joint_attr_set(230000004, "other"), nullptr);
  // The offsets read below are only valid in a record of full size, so the test stops here if the
  // size is wrong.
  ASSERT_EQ(set->params.size(), size_t(kJointParamsSize));
  int32_t i0, i1;
  double d0, d1;
  // The record is a plain byte vector, so fields are copied out with memcpy rather than read
  // through a cast pointer. Two neighbouring ints are taken at 0 and 4, and two neighbouring
  // doubles at 168 and 176.
  std::memcpy(&i0, &set->params[0], 4);
  std::memcpy(&i1, &set->params[4], 4);
  std::memcpy(&d0, &set->params[168], 8);
  std::memcpy(&d1, &set->params[176], 8);
  // In each pair the sample sets the first field and leaves out the second. A set 0 stays 0 and
  // the field left out holds the unset marker, so the two can be told apart.
  EXPECT_EQ(i0, 0);
  EXPECT_EQ(i1, kUnsetInt);
  EXPECT_EQ(d0, 10.0);
  EXPECT_EQ(d1, kUnsetDouble);
  EXPECT_STREQ(reinterpret_cast<const char*>(&set->params[1344]), "CR");
  // The ten bolt records are one contiguous block, so record k starts at k * kScrewParamsSize.
  EXPECT_EQ(set->bolts.size(), size_t(10 * kScrewParamsSize));
  ASSERT_EQ(m.macro_inputs().size(), 3u);
  EXPECT_EQ(m.macro_inputs()[2].items.size(), 5u);
  EXPECT_EQ(m.selection().size(), 7u);
  // The purlins were drawn square to the roof: the joint system's y is the roof normal, x runs along them.
  CoordSysAnswer js = joint_coord_system(m, 1001, 1011, {0, 0, 1000}, {});
  // The answer is three points: the origin, a point on x and a point on y. Subtracting the first
  // from the others gives the axes, each 1000 long.
  ASSERT_EQ(js.result, 1);
  Vec y = js.points[2] - js.points[0];
  // The roof rises 1000 over 6000, so the y part of its unit normal is -1000 / 6082.76 = -0.1644,
  // and on an axis 1000 long that is about -164.4.
  EXPECT_NEAR(y.y, -1000 * 1000 / std::hypot(6000.0, 1000.0), 1e-3);
  EXPECT_NEAR((js.points[1] - js.points[0]).x, 1000, 1e-6);
}

// Builds a model the way a run would, writes it, reads it into a second model and writes that one.
// Equal texts show that nothing the writer puts out is lost or changed by the reader.
TEST(ModelJson, RoundTripKeepsEveryObject) {
  Model m(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_file(sample("two_rafters_purlins.json"), &m, &err)) << err;
  // Add what a run makes: a joint with its objects, a bolt group, a weld, a point, a fitting, messages.
  Joint j;
  // Prefix times 10,000,000 plus the joint's number: 23 x 10,000,000 + 4.
  j.number = 230000004;
  j.primary = 1001;
  j.secondaries = {1011};
  // Every byte is filled with a value that is neither zero nor part of an initial record, so the
  // whole record has to travel through the file.
  j.attributes.assign(kJointAttrSize, 0x5A);
  int jid = m.add_joint(j);
  // While a joint is on the running stack, the objects added to the model are entered in its
  // created list. The push therefore has to come before the bolt group, weld and point, and the
  // pop after them.
  m.push_running_joint(jid);
  BoltGroup b;
  b.standard = "8.8XOX";
  b.diameter = 12;
  b.positions = {{0, 100, 3300}, {0, 160, 3300}};
  b.parts = {1001, 1011};
  // Differs from the default of 0, so the writer has to put it in the file.
  b.other_length = 1.6;
  const int bid = m.add_bolt_group(b);
  Weld w;
  w.main_part = 1001;
  w.secondary_part = 1011;
  w.points = {{0, 0, 3200}, {0, 100, 3200}};
  m.add_weld(w);
  m.add_point({1, 2, 3});
  m.pop_running_joint();
  // A fitting plane is given by three points: here a corner at y 5000 and one point 1000 away
  // along x and one along z, which makes the plane square to y.
  const Vec fit[3] = {{0, 5000, 0}, {1000, 5000, 0}, {0, 5000, 1000}};
  ASSERT_TRUE(m.add_fitting(1001, fit, false));
  m.log("joint 230000004: done");
  m.set_joint_status(jid, 1);
  // The default program is "joints"; only another value shows that the key is written and read.
  m.set_program("joints_harness");
  // The bolt group, the weld and the point, all added between push and pop. The fitting came after
  // the pop and is not among them.
  EXPECT_EQ(m.joint(jid)->created.size(), 3u);

  std::string first = model_to_json(m);
  Model again(&test_catalogue());
  ASSERT_TRUE(load_model_json(first, "written", &again, &err)) << err;
  // Comparing texts cannot show a field that the writer itself leaves out, since both writings
  // would lack it alike. The bolt group's extra length and the program are therefore checked on
  // the model that was read back.
  EXPECT_EQ(model_to_json(again), first);
  ASSERT_NE(again.bolt_group(bid), nullptr);
  EXPECT_EQ(again.bolt_group(bid)->other_length, 1.6);
  EXPECT_EQ(again.program(), "joints_harness");
}

// Read back, the needed form gives the same model as the full one: both forms of the copy are those of the model.
void ExpectTheSameModelReadBack(const Model& m, const std::string& what) {
  // The ASSERT below only leaves this helper, so a caller looping over files goes on to the next
  // one. The trace puts the file's name into each failure message.
  SCOPED_TRACE(what);
  // Both texts are taken from the model before anything is read back; the full one is the
  // yardstick because it spells out the defaults too.
  const std::string needed = model_to_json(m), full = model_to_json(m, ModelFileForm::full);
  Model again(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_json(needed, what, &again, &err)) << err;
  // This catches a disagreement between writer and reader about a default. If the writer left out
  // a part start of 1 and the reader filled in 0, the full form of the copy would show the 0.
  EXPECT_EQ(model_to_json(again, ModelFileForm::full), full);
  EXPECT_EQ(model_to_json(again), needed);
  // Strictly smaller, because the full form of even a plain model spells out defaults that the
  // needed form drops.
  EXPECT_LT(needed.size(), full.size());
}

// Every sample model, as it is and turned and moved as the check's copy is, and a model after a run.
TEST(ModelJson, WrittenWithoutDefaultsAModelReadsBackTheSame) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(source_dir() + "/testdata/models"))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Without a lower bound, a wrong or emptied folder would leave the loop nothing to do and the
  // test would pass having checked nothing.
  ASSERT_GT(files.size(), 50u);
  // directory_iterator gives files in no specified order; sorting keeps the order of the checks
  // the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    // A fresh model for each file, so that no object of one sample can reach the next.
    Model m(&test_catalogue());
    std::string err;
    ASSERT_TRUE(load_model_file(file.string(), &m, &err)) << err;
    ExpectTheSameModelReadBack(m, file.filename().string());
    // The motion changes m in place, so the check of the model as read has to come before it.
    m.apply_motion(kCheckMotion);
    ExpectTheSameModelReadBack(m, file.filename().string() + " turned");
  }
  Model generated(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_json(generated_model_json(200), "generated", &generated, &err)) << err;
  ExpectTheSameModelReadBack(generated, "generated");
}

// Left out: what the reader takes when it is missing, and the systems it works out; kept: what differs from them.
TEST(ModelJson, TheNeededFormLeavesOutDefaultsAndDerivedSystemsOnly) {
  // Each kind of object comes twice: once with nothing beyond what it needs, once with values that
  // differ from the defaults. The first must be written bare, the second with just its
  // differences.
  Model m(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_json(R"({"parts": [
      {"id": 1001, "profile": "IPE400", "points": [[0, 0, 0], [6000, 0, 0]]},
      {"id": 1002, "profile": "IPE400", "points": [[0, 0, 0], [0, 6000, 0]], "part_start": 3,
       "position": {"rotation": "HI", "dz1": 0.5}}],
      "bolt_groups": [
      {"id": 2001, "diameter": 12, "parts": [1001], "positions": [[0, 0, 0], [0, 60, 0]]},
      {"id": 2002, "diameter": 12, "parts": [1001], "positions": [[0, 0, 0], [0, 60, 0]],
       "coordinate_system": {"origin": [0, 0, 0], "x_point": [0, 0, 1000], "y_point": [1000, 0, 0]}}]})",
                              "given", &m, &err))
      << err;
  const nlohmann::json needed = nlohmann::json::parse(model_to_json(m));
  // Part 1001, which gives only id, profile and points, so the keys listed next all stand at what
  // the reader would fill in.
  const nlohmann::json& plain = needed["parts"][0];
  for (const char* key : {"form", "material", "part_start", "position_number", "plane_x", "plane_z", "position",
                          "fittings", "cut_by", "joined_with", "coordinate_system"})
    EXPECT_FALSE(plain.contains(key)) << key;
  EXPECT_EQ(needed["parts"][1]["part_start"], 3);
  // Inside "position" too, only what differs is written. The rotation given as "HI" comes back as
  // its code 2, and the reader takes either spelling.
  EXPECT_EQ(needed["parts"][1]["position"], nlohmann::json::parse(R"({"rotation": 2, "dz1": 0.5})"));
  // Group 2001 gave no system, so the one it has was worked out from its bolts and is not written.
  // Group 2002 has the same bolts but a system of its own, x along global z and y along global x,
  // which could not be worked out again.
  EXPECT_FALSE(needed["bolt_groups"][0].contains("coordinate_system"));
  EXPECT_FALSE(needed["bolt_groups"][0].contains("slots"));
  EXPECT_EQ(needed["bolt_groups"][1]["coordinate_system"]["x_point"], nlohmann::json::parse("[0.0, 0.0, 1000.0]"));
  for (const char* key : {"selection", "welds", "joints", "database", "numbering_up_to_date"})
    EXPECT_FALSE(needed.contains(key)) << key;
  // These two are written even when there is nothing to tell, so their presence does not mean that
  // the model has been run.
  EXPECT_TRUE(needed.contains("messages") && needed.contains("status"));

  const nlohmann::json full = nlohmann::json::parse(model_to_json(m, ModelFileForm::full));
  for (const char* key : {"form", "part_start", "plane_x", "position", "fittings", "coordinate_system"})
    EXPECT_TRUE(full["parts"][0].contains(key)) << key;
  // The full form also writes the system that was worked out for group 2001, the very one the
  // needed form drops.
  EXPECT_TRUE(full["bolt_groups"][0].contains("coordinate_system"));
  EXPECT_EQ(full["database"], "model.db1");
}

// A record with awkward contents: words of any bits, doubles no JSON number holds (NaN, infinities) or that only
// their sign tells apart (-0), texts reaching the next text or a slot, bytes that are no text, and a text at the
// record's very end with no end of its own.
std::vector<uint8_t> AwkwardRecord(size_t size, std::mt19937* rng) {
  // Starting from the host's initial values leaves most fields at the base, so the awkward bytes
  // lie scattered among fields that the writer should skip.
  std::vector<uint8_t> r = initial_record(size);
  // Gives 0 to n - 1, both ends included. n must be at least 1, because n - 1 is unsigned and
  // would wrap.
  auto below = [rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(*rng); };
  // Comparing such values as doubles misleads: NaN is unequal even to itself, and -0.0 equals 0.0
  // although the bytes differ. The value 1e-310 is below the normal range of a double and has to
  // keep its exact bits as well.
  const double doubles[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, -0.0, 1e-310, 12.5, -2147483647.0};
  for (int k = 0; k < 60; ++k) {
    // The offset is at most size - 17, so the longest text written below, 12 bytes, ends at size -
    // 6 and stays inside. The record must be longer than 16 bytes.
    const size_t at = below(size - 16);
    switch (k % 4) {
      case 0: {
        const uint32_t word = static_cast<uint32_t>((*rng)());
        // The mask rounds the offset down to a multiple of 4, the place where an int field can
        // start: 1687 becomes 1684.
        std::memcpy(&r[at & ~size_t(3)], &word, 4);
        break;
      }
      case 1:
        // Rounded down to a multiple of 8, for example 175 to 168. The write takes no notice of
        // the record's layout, so a double may also land on ints or in the middle of a text.
        std::memcpy(&r[at & ~size_t(7)], &doubles[below(std::size(doubles))], 8);
        break;
      case 2:
        // One to 12 printable characters from space (32) to '~' (126), with no end mark. What
        // follows in the record decides where the text stops.
        for (size_t n = 1 + below(12), i = 0; i < n; ++i) r[at + i] = static_cast<uint8_t>(' ' + below(95));
        break;
      default:
        r[at] = static_cast<uint8_t>(below(256));
    }
  }
  // Done last, so that no earlier write can put a zero here. A reader of this text has to stop at
  // the record's size, not at a terminator.
  for (size_t i = size - 3; i < size; ++i) r[i] = 'Z';
  return r;
}

// The needed form writes each record as what differs from the base the reader starts from, and every byte reads
// back as it was: a joint attribute set's three records, a joint's record, attribute and parameter records, a
// forwarded joint's and a request's, each at the host's initial values and with awkward contents. A set's record at
// its initial values is left out; no record is written whole.
TEST(ModelJson, RecordsWrittenAsTheirDifferencesReadBackByteForByte) {
  // The fixed seed makes the records the same on each run with the same standard library, so a
  // failure can be repeated.
  std::mt19937 rng(86);
  Model m(&test_catalogue());
  JointAttrSet initial{initial_record(kJointParamsSize), initial_record(10 * kScrewParamsSize),
                       initial_record(kWeldParamsSize)};
  m.set_joint_attr_set(230000004, "default", initial);
  // Elements of a braced list are evaluated from left to right, so the three calls draw from rng
  // in a fixed order. As plain function arguments their order would be up to the compiler.
  m.set_joint_attr_set(230000004, "awkward",
                       {AwkwardRecord(kJointParamsSize, &rng), AwkwardRecord(10 * kScrewParamsSize, &rng),
                        AwkwardRecord(kWeldParamsSize, &rng)});
  // The pass with initial values comes first, so the checks on joints[0] and requests[0] at the
  // end look at the plain records.
  for (bool awkward : {false, true}) {
    Joint j;
    j.number = 230000023;
    // The plain form of this record is all zeros, unlike the attribute and parameter records,
    // which start from the host's unset values.
    j.record = awkward ? AwkwardRecord(kJointRecordSize, &rng) : std::vector<uint8_t>(kJointRecordSize, 0);
    j.attributes = awkward ? AwkwardRecord(kJointAttrSize, &rng) : initial_record(kJointAttrSize);
    j.params = awkward ? AwkwardRecord(kJointParamsSize, &rng) : initial_record(kJointParamsSize);
    m.add_joint(j);
    ForwardedJoint f;
    f.joint_record = awkward ? AwkwardRecord(kJointRecordSize, &rng) : std::vector<uint8_t>(kJointRecordSize, 0);
    f.params = awkward ? AwkwardRecord(kJointParamsSize, &rng) : initial_record(kJointParamsSize);
    f.bolts = awkward ? AwkwardRecord(10 * kScrewParamsSize, &rng) : initial_record(10 * kScrewParamsSize);
    m.forwarded_joints().push_back(f);
    Request q;
    q.number = 230000004;
    q.primary = 1;
    // In the second pass the request carries the same bytes as the stored "awkward" set, so one
    // content is written in two places of the file.
    q.records = awkward ? *m.joint_attr_set(230000004, "awkward") : initial;
    m.requests().push_back(q);
  }
  ExpectTheSameModelReadBack(m, "records");

  const std::string text = model_to_json(m);
  // The quotes belong to the search: it looks for a key "hex", which is a record written whole.
  // Texts that are not UTF-8 carry hex: inside a longer string and do not match.
  EXPECT_EQ(text.find("\"hex\""), std::string::npos);
  const nlohmann::json needed = nlohmann::json::parse(text);
  const nlohmann::json& sets = needed["joint_attribute_sets"];
  ASSERT_EQ(sets.size(), 2u);
  // The "default" set was stored first but comes out second, after "awkward", so the checks go by
  // this order and not by the order of the calls.
  EXPECT_EQ(sets[1]["name"], "default");
  for (const char* key : {"params", "bolts", "weld"}) EXPECT_FALSE(sets[1].contains(key)) << key;
  // At its initial values the attribute record still names its base, while the joint's other two
  // records shrink to an empty object. The base assumed when none is named is thus not the same
  // for all of them.
  EXPECT_EQ(needed["joints"][0]["attribute_record"], nlohmann::json::parse(R"({"base": "unset"})"));
  EXPECT_EQ(needed["joints"][0]["record"], nlohmann::json::object());
  EXPECT_EQ(needed["joints"][0]["params"], nlohmann::json::object());
  EXPECT_EQ(needed["requests"][0]["params"], nlohmann::json::object());
}

// A joint's attribute record on the unset base is the record as the host initialises it, every int and double
// slot unset: the joint has the attributes its record sets and no others (the base read as zeros gave an
// attribute of 0 for every named slot left out).
TEST(ModelJson, AJointAttributeRecordOnTheUnsetBaseLeavesItsOtherSlotsUnset) {
  Model m(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_json(R"({"joints": [{"id": 5001, "number": 230000023, "attribute_record":
      {"base": "unset", "set": [{"at": 0, "int": 1}, {"at": 2888, "double": 150.0}]}}]})",
                              "given", &m, &err))
      << err;
  const Joint* j = m.joint(5001);
  ASSERT_NE(j, nullptr);
  // The expected record is built by hand: initial values with an int 1 at byte 0 and a double
  // 150.0 at byte 2888. Comparing all bytes shows that nothing else was touched.
  std::vector<uint8_t> expected = initial_record(kJointAttrSize);
  const int32_t cut = 1;
  const double dx = 150.0;
  std::memcpy(&expected[0], &cut, 4);
  std::memcpy(&expected[2888], &dx, 8);
  EXPECT_EQ(j->attributes, expected);
  // Named attributes of a joint are answered from its record: "cut" from the int at byte 0, "dx"
  // from the double at 2888. A slot holding the unset marker answers null.
  ASSERT_NE(m.attribute(5001, "cut"), nullptr);
  EXPECT_EQ(m.attribute(5001, "cut")->i, 1);
  ASSERT_NE(m.attribute(5001, "dx"), nullptr);
  EXPECT_EQ(m.attribute(5001, "dx")->d, 150.0);
  for (const char* unset : {"cut1", "cut2", "typ", "atab1", "dy", "tj1", "tj2", "lprof"})
    EXPECT_EQ(m.attribute(5001, unset), nullptr) << unset;
}

// Each case has to be refused with a message that starts with the origin and contains the given
// words. Only a fragment is compared, so the rest of the wording may change without touching this
// table.
TEST(ModelJson, BadFilesAreReportedNotLoaded) {
  // Offsets are checked against the record's size: an int at 3654 would end at 3658 in a record of
  // 3656 bytes, and a text at 1900 of width 80 would end at 1980 in one of 1928.
  // 18446744073709551615 is 2^64 - 1: adding 8 in 64 bits wraps round to 7, so a bounds check made
  // on the plain sum would let it pass.
  struct Bad {
    const char* text;
    const char* says;
  } cases[] = {
      {"{", "parse"},
      {"[]", "JSON object"},
      {R"({"parts":[{"profile":"NOPE","points":[[0,0,0],[1000,0,0]]}]})", "NOPE"},
      {R"({"parts":[{"profile":"IPE200","points":[[0,0],[1000,0,0]]}]})", "three numbers"},
      {R"({"parts":[{"profile":"IPE200","points":[[0,0,0],[1000,0,0]],"position":{"rotation":"XX"}}]})", "XX"},
      {R"({"parts":[{"form":"blob","profile":"IPE200","points":[[0,0,0],[1000,0,0]]}]})", "form"},
      {R"({"joint_attribute_sets":[{"number":1,"params":{"hex":"00"}}]})", "3656"},
      {R"({"joint_attribute_sets":[{"number":1,"params":{"set":[{"at":3654,"int":1}]}}]})", "outside"},
      {R"({"joint_attribute_sets":[{"number":1,"weld":{"set":[{"at":1900,"text":"x","width":80}]}}]})", "outside"},
      {R"({"joint_attribute_sets":[{"number":1,"params":{"set":[{"at":-4,"int":1}]}}]})", "byte offset"},
      {R"({"joint_attribute_sets":[{"number":1,"params":{"set":[{"at":18446744073709551615,"double":1}]}}]})", "outside"},
      {R"({"joint_attribute_sets":[{"number":1,"params":{"set":[{"at":8,"text":"x","width":18446744073709551615}]}}]})", "outside"},
      {R"({"variables":{"A":1}})", "variables.A"},
      {R"({"attributes":{"x1":{"a":1}}})", "object id"},
      {R"({"attributes":{"1001x":{"a":1}}})", "object id"},
      {R"({"requests":[{"title":"both","joint":230000004,"macro":230000010,"primary":1}]})", "a joint or a macro"},
      {R"({"requests":[{"title":"neither"}]})", "a joint or a macro"},
      {R"({"requests":[{"joint":"4","primary":1}]})", "an integer"},
      {R"({"requests":[{"joint":230000004}]})", "names its primary"},
      {R"({"requests":[{"joint":230000004,"primary":1,"inputs":[{"kind":4,"items":[1]}]}]})", "belong to a macro"},
      {R"({"requests":[{"macro":230000010,"inputs":[{"kind":4,"items":"1"}]}]})", "requests[0].inputs[0].items"},
      {R"({"requests":[{"joint":230000004,"primary":1,"up":[0,0]}]})", "requests[0].up"},
      {R"({"requests":[{"joint":230001003,"primary":1,"at":[0,"0",0]}]})", "requests[0].at"},
      {R"({"requests":[{"macro":230000010,"at":[0,0,0]}]})", "\"at\" belongs to a joint request"},
      {R"({"requests":[7]})", "requests[0]: a request is an object"},
      {R"({"requests":[{"macro":230000010,"params":{"set":[{"at":0,"int":1}]}}]})", "belong to a joint request"},
      {R"({"requests":[{"joint":230000027,"primary":1,"weld":{"set":[{"at":1928,"int":1}]}}]})",
       "requests[0].weld: int at 1928 is outside"},
      {R"({"requests":[{"joint":230000027,"primary":1,"rerun":1}]})", "requests[0].rerun: true or false"},
      {R"({"requests":[{"macro":230000016,"rerun":true}]})", "rerun belongs to a joint request"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.text);
    Model m(&test_catalogue());
    std::string err;
    EXPECT_FALSE(load_model_json(c.text, "bad.json", &m, &err));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // rfind with start position 0 can only match at the very beginning, so this is a test for the
    // prefix.
    EXPECT_EQ(err.rfind("bad.json: ", 0), 0u) << err;
  }
  Model m(&test_catalogue());
  std::string err;
  EXPECT_FALSE(load_model_file("/nonexistent/model.json", &m, &err));
  // A file that cannot be opened is reported with its path and the system's own text, without the
  // origin prefix that errors in the content carry.
  EXPECT_EQ(err, "cannot read model /nonexistent/model.json: No such file or directory");
}

// Every refusal names the key and the array index of the value refused, and what was expected there.
TEST(ModelJson, StrictReadingNamesTheKeyAndTheIndexOfEveryBadValue) {
  // The valid remainder of a part, put after the value under test, so that this value is the only
  // thing the reader can object to.
  const std::string part = R"("profile": "IPE200", "points": [[0, 0, 0], [1000, 0, 0]])";
  const std::string whole = "a whole number from -2147483648 to 2147483647, got ";
  // Here the whole message is compared. The numbers sit at the edges of the conversions:
  // 4294967297 is 2^32 + 1 and would turn into the valid id 1 if cut to 32 bits, 2147483648 is one
  // above the largest int, and 9223372036854775808.0 is one above the largest 64-bit signed
  // integer, so it has to be refused before it is converted.
  struct Bad {
    std::string text, error;
  } cases[] = {
      {R"({"parts": [{"id": 2147483647, )" + part + "}]}", "parts[0].id: an object id from 1 to 2000000000, got 2147483647"},
      {R"({"parts": [{"id": 1e20, )" + part + "}]}", "parts[0].id: an object id from 1 to 2000000000, got 1e+20"},
      {R"({"parts": [{"id": 4294967297, )" + part + "}]}", "parts[0].id: an object id from 1 to 2000000000, got 4294967297"},
      {R"({"parts": [{"id": 9223372036854775808.0, )" + part + "}]}",
       "parts[0].id: an object id from 1 to 2000000000, got 9.223372036854776e+18"},
      {R"({"parts": [{"id": 1.5, )" + part + "}]}", "parts[0].id: an object id from 1 to 2000000000, got 1.5"},
      {R"({"parts": [{"id": true, )" + part + "}]}", "parts[0].id: an object id from 1 to 2000000000, got true"},
      {R"({"parts": [{"id": 0, )" + part + "}]}", "parts[0].id: an object id from 1 to 2000000000, got 0"},
      {R"({"parts": [{"id": -7, )" + part + "}]}", "parts[0].id: an object id from 1 to 2000000000, got -7"},
      {R"({"parts": [{"part_start": 2147483648, )" + part + "}]}", "parts[0].part_start: " + whole + "2147483648"},
      {R"({"parts": [{"part_start": 1.5, )" + part + "}]}", "parts[0].part_start: " + whole + "1.5"},
      {R"({"parts": [{"part_start": false, )" + part + "}]}", "parts[0].part_start: " + whole + "false"},
      {R"({"parts": [{"part_start": "1", )" + part + "}]}", "parts[0].part_start: " + whole + "\"1\""},
      {R"({"parts": [{"name": 7, )" + part + "}]}", "parts[0].name: a text, got 7"},
      {R"({"parts": [{"position": {"dx1": true}, )" + part + "}]}", "parts[0].position.dx1: a number, got true"},
      {R"({"parts": [{"position": [], )" + part + "}]}", "parts[0].position: an object {...}, got []"},
      {R"({"parts": [{"fittings": [{"line_cut": true}], )" + part + "}]}", "parts[0].fittings[0]: lacks \"plane\""},
      {R"({"parts": [{"fittings": [{"plane": [[0,0,0],[1,0,0],[0,1,0]], "line_cut": 1}], )" + part + "}]}",
       "parts[0].fittings[0].line_cut: true or false, got 1"},
      {R"({"parts": [{"id": 1001, "cut_by": ["x"], )" + part + "}]}",
       "parts[0].cut_by[0]: a part id or a cut {...}, got \"x\""},
      {R"({"parts": [{"id": 1001, "joined_with": [{"id": 5, "part": 9, "solid": [], "shape": []}], )" + part + "}]}",
       "parts[0].joined_with[0].shape: an object {...}, got []"},
      {R"({"bolt_groups": [{"id": 5, "slotted_parts": 1.5}]})", "bolt_groups[0].slotted_parts: " + whole + "1.5"},
      {R"({"parts": {}})", "parts: a list [...], got {}"},
      {R"({"parts": {"a": {"id": 1}}})", "parts: a list [...], got {\"a\":{\"id\":1}}"},
      {R"({"parts": [7]})", "parts[0]: an object {...}, got 7"},
      {R"({"selection": [1001, 2.5]})", "selection[1]: " + whole + "2.5"},
      {R"({"selection": {}})", "selection: a list [...], got {}"},
      {R"({"variables": []})", "variables: an object {...}, got []"},
      {R"({"attributes": {"2147483647": {}}})", "attributes: '2147483647' is not an object id (1 to 2000000000)"},
      {R"({"attributes": {"99999999999999999999": {}}})",
       "attributes: '99999999999999999999' is not an object id (1 to 2000000000)"},
      {R"({"attributes": {"1001": {"a": 4294967296}}})", "attributes.1001.a: " + whole + "4294967296"},
      {R"({"joints": [{"id": 5, "number": 1e300}]})", "joints[0].number: " + whole + "1e+300"},
      {R"({"joints": [{"id": 5, "created": [1, "2"]}]})", "joints[0].created[1]: " + whole + "\"2\""},
      {R"({"joint_attribute_sets": [{"params": {}}]})", "joint_attribute_sets[0]: lacks \"number\""},
      {R"({"joint_attribute_sets": [{"number": 1, "params": {"set": [{"at": 0, "int": 2147483648}]}}]})",
       "joint_attribute_sets[0].params.set[0].int: " + whole + "2147483648"},
      {R"({"joint_attribute_sets": [{"number": 1, "params": {"set": [{"at": 0, "double": "x"}]}}]})",
       "joint_attribute_sets[0].params.set[0].double: a number, got \"x\""},
      {R"({"requests": [{"joint": -4, "primary": 1001}]})", "requests[0]: the number is positive"},
      {R"({"requests": [{"joint": 230000004, "primary": 1001, "mode": 1.5}]})", "requests[0].mode: " + whole + "1.5"},
      {R"({"requests": [{"macro": 10, "inputs": [{"kind": 4, "items": [true]}]}]})",
       "requests[0].inputs[0].items[0]: " + whole + "true"},
      {R"({"macro_inputs": {"kind": 4}})", "macro_inputs: a list [...], got {\"kind\":4}"},
      {R"({"twin_pairs": [{"part": 1001, "twin": 4294967297}]})", "twin_pairs[0].twin: " + whole + "4294967297"},
      {R"({"messages": [1]})", "messages[0]: a text, got 1"},
      {R"({"program": 7})", "program: a text"},
      {R"({"program": "joint"})", R"(program: "joints" or "joints_harness")"},
      {R"({"status": 1e20})", "status: " + whole + "1e+20"},
      {R"({"bolt_groups": [{"id": 3e9}]})", "bolt_groups[0].id: an object id from 1 to 2000000000, got 3000000000.0"},
      {"{\"x\": " + std::string(200000, '[') + std::string(200000, ']') + "}", "nested deeper than 64 levels on line 1"},
      {"{\n\"x\":\n" + std::string(64, '[') + std::string(64, ']') + "}", "nested deeper than 64 levels on line 3"},
  };
  for (const Bad& c : cases) {
    // Cut to 200 characters, because one case is 400,000 brackets long and would swamp the output.
    SCOPED_TRACE(c.text.substr(0, 200));
    Model m(&test_catalogue());
    std::string err;
    EXPECT_FALSE(load_model_json(c.text, "bad.json", &m, &err));
    EXPECT_EQ(err, "bad.json: " + c.error);
  }
  // 64 levels are read; brackets inside texts are no nesting; a whole number written with a point is that number.
  for (const std::string& text :
       {"{\"x\": " + std::string(63, '[') + std::string(63, ']') + "}",
        "{\"variables\": {\"A\": \"" + std::string(200, '[') + "\"}}", std::string(R"({"status": 3.0})")}) {
    // The outer brace counts as a level: 1 + 63 = 64 is read, while the 1 + 64 among the cases
    // above is refused. The third text shows that only a real fraction is refused, since 3.0 is
    // taken as 3.
    Model m(&test_catalogue());
    std::string err;
    EXPECT_TRUE(load_model_json(text, "good.json", &m, &err)) << err;
  }
  // A text that is not UTF-8 in the file itself is a parse error that says so.
  Model m(&test_catalogue());
  std::string err;
  // In UTF-8 the byte 0xE4 opens a sequence of three bytes, and the 'g' after it cannot continue
  // one.
  EXPECT_FALSE(load_model_json("{\"variables\": {\"A\": \"Tr\xe4ger\"}}", "bad.json", &m, &err));
  EXPECT_NE(err.find("ill-formed UTF-8"), std::string::npos) << err;
}

// The process may hand over any bytes as a text: such texts, as keys and as values, are saved so that they read
// back byte for byte, and the file stays valid JSON.
// Long lists are held packed in blocks of about a MiB while they are read: lists of several blocks (parts read twice,
// bolt groups read once and freed block by block) load every object, in order, and a bad value in the last block is
// still named by its index in the file.
TEST(ModelJson, ListsLongerThanOnePackedBlockLoadWholeAndNameTheirBadValues) {
  const int parts = 20000, groups = 20000;
  std::string text = generated_model_json(parts);
  // Cuts the generated text off at its last ']', which closes the parts list. The list is closed
  // again together with the opening of "bolt_groups".
  text.erase(text.rfind(']'));  // ...]}\n: the bolt groups follow the parts
  // Every value depends on i, so a lost, doubled or swapped group shows: ids count up from 500001,
  // diameters repeat through 10 to 29, second parts through 1002 to 1101. The text in more is put
  // in as extra keys at the end of the object.
  auto group = [](int i, const std::string& more) {
    return "{\"id\": " + std::to_string(500001 + i) + ", \"standard\": \"8.8XOX\", \"diameter\": " +
           std::to_string(10 + i % 20) + ", \"parts\": [1001, " + std::to_string(1002 + i % 100) +
           "], \"positions\": [[" + std::to_string(i) + ", 0, 0], [" + std::to_string(i) + ", 80, 0]]" + more + "}";
  };
  // The two texts share their beginning and differ in the last group alone. good is initialised
  // before bad, which copies it.
  std::string good = text + "], \"bolt_groups\": [\n", bad = good;
  for (int i = 0; i < groups; ++i) {
    const std::string comma = i + 1 < groups ? ",\n" : "\n";
    good += group(i, "") + comma;
    // Only group 19999 gets the fraction, so the reader has to go through all the blocks before it
    // meets the error.
    bad += group(i, i + 1 < groups ? "" : ", \"slotted_parts\": 1.5") + comma;
  }
  good += "]}\n", bad += "]}\n";
  ASSERT_GT(good.size(), size_t(4) << 20);  // several blocks of each list

  Model m(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_json(good, "long.json", &m, &err)) << err;
  ASSERT_EQ(m.parts().size(), size_t(parts));
  const Part* last = m.part(1000 + parts);  // part i: an IPE400 rafter when i is even, else a purlin
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->points.size(), 2u);
  // The last part has index 19999 = 199 x 100 + 99, which agrees with y at 199 x 6000 and x
  // running from 99 x 6000 to 100 x 6000.
  EXPECT_EQ(last->points[0], Vec(99 * 6000, 199 * 6000, 4000));
  EXPECT_EQ(last->points[1], Vec(100 * 6000, 199 * 6000, 4000));
  ASSERT_EQ(m.bolt_groups().size(), size_t(groups));
  int i = 0;
  for (const auto& kv : m.bolt_groups()) {
    const BoltGroup& g = kv.second;
    // ASSERT rather than EXPECT: one missing group would shift all that follow and otherwise give
    // thousands of failures.
    ASSERT_EQ(kv.first, 500001 + i);
    ASSERT_EQ(g.diameter, 10 + i % 20) << i;
    ASSERT_EQ(g.standard, "8.8XOX") << i;
    ASSERT_EQ(g.parts, std::vector<int>({1001, 1002 + i % 100})) << i;
    ASSERT_EQ(g.positions, std::vector<Vec>({Vec(i, 0, 0), Vec(i, 80, 0)})) << i;
    ++i;
  }
  // Each group names part 1001, so looking up the groups by part has to return all 20000 of them.
  EXPECT_EQ(m.part_bolt_groups(1001).size(), size_t(groups));

  // A second model, because m already holds the objects of the good text.
  Model n(&test_catalogue());
  EXPECT_FALSE(load_model_json(bad, "long.json", &n, &err));
  EXPECT_NE(err.find("bolt_groups[19999].slotted_parts: a whole number"), std::string::npos) << err;
}

TEST(ModelJson, TextsThatAreNotUtf8AreSavedAndReadBackTheSame) {
  TempDir dir;
  Model m(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_file(sample("two_rafters_purlins.json"), &m, &err)) << err;
  // Each text breaks UTF-8 in its own way: a lead byte without its continuation, a byte that UTF-8
  // never uses, a sequence that stops early, '/' spelled in two bytes, and a surrogate. The last
  // two are valid UTF-8 but awkward: one looks just like the file's own marker and must not come
  // back as "A", the other holds a zero byte. Their lengths are given because a plain C string
  // would end at the zero.
  const std::string latin1 = "Tr\xe4ger", lone = "\xff", cut = "ab\xe2\x82", overlong = "\xc0\xaf",
                    surrogate = "\xed\xa0\x80", marked("\0hex:41", 7), nul_inside("a\0b", 3);
  // The awkward texts go through each place where the file holds a text: variable names and
  // values, attribute names and values, a part name, a message, both keys and the value of a
  // translation, a request title and a joint name.
  m.set_variable(latin1, cut);
  m.set_attribute(1001, latin1, AttrValue{AttrValue::Text, 0, 0, lone});
  m.set_attribute(1001, "marked", AttrValue{AttrValue::Text, 0, 0, marked});
  m.part(1001)->name = latin1;
  m.log(surrogate);
  m.set_translation(lone, latin1, overlong);
  Request q;
  q.primary = 1001;
  q.number = 230000004;
  q.title = cut;
  m.requests().push_back(q);
  Joint j;
  j.name = nul_inside;
  m.add_joint(j);

  const std::string path = dir.path() + "/model.json";
  ASSERT_TRUE(write_model_file(m, path, &err)) << err;
  // Opened as binary, so the bytes checked are those on disk, with no line end translated.
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string text = ss.str();
  EXPECT_TRUE(nlohmann::json::accept(text));
  EXPECT_NE(text.find(R"("\u0000hex:5472e4676572")"), std::string::npos);  // "Tr\xe4ger" as a key and a value

  Model back(&test_catalogue());
  ASSERT_TRUE(load_model_file(path, &back, &err)) << err;
  // Written beside itself, the copy reads as the model did written there (its data folders resolved).
  std::ostringstream there;
  // A plain model_to_json(m) would not do for the comparison: it keeps the model's relative
  // folders, while the file was written for another folder and has them resolved.
  write_model_json(m, there, host_folder_of_file(path));
  EXPECT_EQ(model_to_json(back), there.str());
  ASSERT_NE(back.variable(latin1), nullptr);
  EXPECT_EQ(*back.variable(latin1), cut);
  ASSERT_NE(back.attribute(1001, latin1), nullptr);
  EXPECT_EQ(back.attribute(1001, latin1)->s, lone);
  // This text is valid UTF-8, yet it has to be written in the marked form as well; written as it
  // stands, it would be decoded on reading.
  EXPECT_EQ(back.attribute(1001, "marked")->s, marked);
  EXPECT_EQ(back.part(1001)->name, latin1);
  // The message was logged last, so it stands behind those the sample may have brought along.
  EXPECT_EQ(back.messages().back(), surrogate);
  ASSERT_NE(back.translation(lone, latin1), nullptr);
  EXPECT_EQ(*back.translation(lone, latin1), overlong);
  EXPECT_EQ(back.requests().back().title, cut);
  EXPECT_EQ(back.joints().rbegin()->second.name, nul_inside);
}

// The requests a model names survive the round trip; unknown keys at the top and in a request are named.
TEST(ModelJson, RequestsRoundTripAndUnknownKeysAreWarnings) {
  // The first request fills in nearly everything and carries one misspelt key; the third gives
  // only its number and shows the defaults. 230001006 is prefix 23 with n = 1006, which asks for
  // detail 6.
  const char* text = R"({"requests": [
      {"title": "a joint", "joint": 230001006, "primary": 1001, "secondaries": [1011, 1012], "mode": 9,
       "up": [0, 1000, 0], "at": [12.5, -3, 4000], "titel": "typo", "params": {"set": [{"at": 4, "int": 1}, {"at": 1684, "text": "8.8CSK"}]},
       "weld": {"base": "zero", "set": [{"at": 488, "double": 8.0}]}, "rerun": true},
      {"title": "a macro", "macro": 230000010, "inputs": [{"kind": 4, "items": [1001], "second": [3]}]},
      {"macro": 230000018}],
    "partz": [], "parts": []})";
  Model m(&test_catalogue());
  std::string err;
  std::vector<std::string> warnings;
  ASSERT_TRUE(load_model_json(text, "m.json", &m, &err, &warnings)) << err;
  // The order is part of the check: the unknown key at the top comes before the one inside a
  // request, although the file has them the other way round.
  EXPECT_EQ(warnings, (std::vector<std::string>{"m.json: unknown key 'partz' ignored",
                                                "m.json: requests[0]: unknown key 'titel' ignored"}));
  Model back(&test_catalogue());
  // The warnings of the first load are left in the vector on purpose: a count still at 2
  // afterwards shows that the second load added none.
  ASSERT_TRUE(load_model_json(model_to_json(m), "back.json", &back, &err, &warnings)) << err;
  EXPECT_EQ(warnings.size(), 2u);  // the written model has no unknown key
  // The same checks run on the model as read and on its copy, so a fault in reading and one in
  // writing both show up here.
  for (const Model* x : {&m, &back}) {
    const std::vector<Request>& r = x->requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Request::Joint);
    EXPECT_EQ(r[0].number, 230001006);
    EXPECT_EQ(r[0].title, "a joint");
    EXPECT_EQ(r[0].primary, 1001);
    EXPECT_EQ(r[0].secondaries, (std::vector<int>{1011, 1012}));
    EXPECT_EQ(r[0].mode, 9);
    EXPECT_EQ(r[0].up.y, 1000);
    EXPECT_EQ(r[0].at.x, 12.5);
    EXPECT_EQ(r[0].at.y, -3);
    EXPECT_EQ(r[0].at.z, 4000);
    // The records it carries: unset apart from what it sets; none given, none kept.
    ASSERT_EQ(r[0].records.params.size(), 3656u);
    qz_joint_parameters_s params;
    // The size was asserted above, so the copy stays inside the vector. Seen through the struct,
    // byte 4 is ints[1] and byte 1684 is texts80[4].
    std::memcpy(&params, r[0].records.params.data(), sizeof params);
    EXPECT_EQ(params.ints[0], kUnsetInt);
    EXPECT_EQ(params.ints[1], 1);
    EXPECT_STREQ(params.texts80[4], "8.8CSK");
    ASSERT_EQ(r[0].records.weld.size(), 1928u);
    qz_weld_parameters_s weld;
    std::memcpy(&weld, r[0].records.weld.data(), sizeof weld);
    EXPECT_EQ(weld.size[0], 8.0);
    // The weld record was given with base "zero", so a field it does not set is 0. ints[0] above
    // comes from the default base and holds the unset marker instead.
    EXPECT_EQ(weld.type[0], 0);
    // A record the request does not give stays an empty vector and is not filled with unset
    // values, so "not given" can be told from "given, but all unset".
    EXPECT_TRUE(r[0].records.bolts.empty());
    EXPECT_TRUE(r[1].records.params.empty());
    EXPECT_TRUE(r[0].rerun);
    EXPECT_FALSE(r[2].rerun);
    EXPECT_EQ(r[1].kind, Request::Macro);
    ASSERT_EQ(r[1].inputs.size(), 1u);
    EXPECT_EQ(r[1].inputs[0].items, std::vector<int>{1001});
    EXPECT_EQ(r[1].inputs[0].second, std::vector<int>{3});
    EXPECT_EQ(r[2].number, 230000018);
    EXPECT_TRUE(r[2].inputs.empty());
  }
}

TEST(ModelJson, AMacroRequestNamesItsMacroObjectsAttributes) {
  const char* text = R"({"requests": [{"macro": 230000018, "attributes": {"contract": "ABC", "copies": 2,
      "a name longer than nineteen": 0.5}}]})";
  Model m(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_json(text, "m.json", &m, &err)) << err;
  Model back(&test_catalogue());
  ASSERT_TRUE(load_model_json(model_to_json(m), "back.json", &back, &err)) << err;
  for (const Model* x : {&m, &back}) {
    const auto& a = x->requests().at(0).attributes;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a.at("contract").s, "ABC");
    EXPECT_EQ(a.at("copies").i, 2);
    // The key is cut after 19 characters, and the trailing space is the nineteenth, so it belongs
    // to the name looked up.
    EXPECT_EQ(a.at("a name longer than ").d, 0.5);  // kept under the host's key
  }
  // An inquiry takes no attributes, not even an empty object, and where they are allowed they have
  // to be an object, so an empty list is refused too.
  EXPECT_FALSE(load_model_json(R"({"requests": [{"inquire": 1001, "attributes": {}}]})", "j.json", &m, &err));
  EXPECT_FALSE(load_model_json(R"({"requests": [{"macro": 230000018, "attributes": []}]})", "k.json", &m, &err));
}

// A joint request gives its joint object attributes and the host's answer to the host's own joints it forwards;
// what the host received of such a joint is kept in the model and read back.
TEST(ModelJson, AJointRequestNamesItsJointObjectsAttributesAndForwardedJointsAreKept) {
  const char* text = R"({"requests": [{"joint": 230000105, "primary": 1, "host_joint_result": 0,
      "attributes": {"diameter": 16.0, "screwdin": "8.8XOX"}}, {"joint": 230000105, "primary": 1}]})";
  Model m(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_json(text, "m.json", &m, &err)) << err;
  // Forwarded joints are a result of a run, so the test adds one by hand instead of naming it in
  // the request text.
  ForwardedJoint f;
  f.number = 103;
  f.up = Vec(0, 1000, 0);
  f.xdir = Vec(1000, 0, 0);
  // The three records get different sizes and different fill bytes, so records swapped on the way
  // would not compare equal.
  f.joint_record.assign(1048, 1);
  f.params.assign(3656, 2);
  f.bolts.assign(19680, 3);
  f.bolt_records = 1;
  m.forwarded_joints().push_back(f);
  Model back(&test_catalogue());
  ASSERT_TRUE(load_model_json(model_to_json(m), "back.json", &back, &err)) << err;
  for (const Model* x : {&m, &back}) {
    ASSERT_EQ(x->requests().size(), 2u);
    EXPECT_EQ(x->requests()[0].host_joint_result, 0);
    // The second request leaves the key out and gets 1. An answer of 0 therefore has to be written
    // out, or it would read back as 1.
    EXPECT_EQ(x->requests()[1].host_joint_result, 1);
    EXPECT_EQ(x->requests()[0].attributes.at("diameter").d, 16.0);
    EXPECT_EQ(x->requests()[0].attributes.at("screwdin").s, "8.8XOX");
    ASSERT_EQ(x->forwarded_joints().size(), 1u);
    const ForwardedJoint& g = x->forwarded_joints()[0];
    EXPECT_EQ(g.number, 103);
    EXPECT_EQ(g.up.y, 1000.0);
    EXPECT_EQ(g.xdir.x, 1000.0);
    EXPECT_EQ(g.params, f.params);
    EXPECT_EQ(g.bolts, f.bolts);
    EXPECT_EQ(g.bolt_records, 1);
  }
  // The host's answer to forwarded joints belongs to a joint request; on a macro it is an error,
  // not an unknown key that is merely warned about.
  EXPECT_FALSE(load_model_json(R"({"requests": [{"macro": 230000018, "host_joint_result": 0}]})", "k.json", &m, &err));
}

TEST(ModelSvg, PictureShowsViewsPartsBoltsAndWelds) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  Model m(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_file(sample("level_rafters_c_purlins.json"), &m, &err)) << err;
  // The group has one position and names no parts, and the weld has only its two points, so the
  // picture has to cope with objects that are hardly filled in.
  BoltGroup b;
  b.positions = {{0, 2500, 3200}};
  m.add_bolt_group(b);
  Weld w;
  w.points = {{0, 0, 3200}, {0, 100, 3200}};
  m.add_weld(w);
  std::string path = dir.path() + "/model.svg";
  ASSERT_TRUE(write_model_svg(m, "two rafters", path, &err)) << err;
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string svg = ss.str();
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  // Looks for the titles of the four views, a profile name from the sample and two drawing
  // colours. The exact drawing is not compared, so the layout may change freely.
  for (const char* s : {"<svg", "Plan", "Front", "Side", "Isometric", "QELM-RON-B20016", "stroke=\"#c00\"", "#e67e00",
                        "</svg>"})
    EXPECT_NE(svg.find(s), std::string::npos) << s;
  // The writer does not create missing folders; it answers false.
  EXPECT_FALSE(write_model_svg(m, "x", dir.path() + "/no/such/dir/model.svg", &err));
}

// A weld known by one point (its direction, 1 m off) is marked where its parts meet: a post on a rafter
// (rafter box x -75..75, y 0..6000, z 2850..3150; post box x -100..100, y 1950..2050 upward) touches it in the
// rectangle x -75..75, y 1950..2050 at z 3150; a post standing 100 clear is marked in the gap's middle.
TEST(ModelSvg, AWeldKnownByItsDirectionIsMarkedWhereItsPartsMeet) {
  Model m(&test_catalogue());
  // Adds a straight member between two points and returns its id. Its box comes from the
  // catalogue's profile, so the numbers below depend on the sizes listed there.
  auto beam = [&m](const char* profile, Vec a, Vec b) {
    Part p;
    p.profile = profile;
    p.points = {a, b};
    return m.add_part(p);
  };
  int rafter = beam("IPE300", {0, 0, 3000}, {0, 6000, 3000});
  int post = beam("IPE200", {0, 2000, 3150}, {0, 2000, 3650});
  // Starts at z 3250, 100 above the rafter's top at 3150, so its box and the rafter's do not
  // touch.
  int clear = beam("IPE200", {0, 4000, 3250}, {0, 4000, 3650});
  Weld w;
  w.main_part = rafter;
  w.secondary_part = post;
  // A point on the rafter's top but 1000 along y from the post at y 2000: it gives a direction,
  // not the weld's place.
  w.points = {{0, 3000, 3150}};
  // The expected mark is the middle of the contact rectangle: x between -75 and 75 gives 0, y
  // between 1950 and 2050 gives 2000, and z is the shared face at 3150.
  Vec at = weld_mark_point(m, w);
  EXPECT_NEAR(at.x, 0, 1e-9);
  EXPECT_NEAR(at.y, 2000, 1e-9);
  EXPECT_NEAR(at.z, 3150, 1e-9);
  w.secondary_part = clear;
  at = weld_mark_point(m, w);
  EXPECT_NEAR(at.y, 4000, 1e-9);
  // With a gap the mark lies halfway between the two faces: (3150 + 3250) / 2 = 3200.
  EXPECT_NEAR(at.z, 3200, 1e-9);
  w.secondary_part = 4711;  // no such part: the point as given
  at = weld_mark_point(m, w);
  EXPECT_NEAR(at.y, 3000, 1e-9);
}

}  // namespace
}  // namespace hostsim
