// The design-file inquiry in served calls of the linked test host, on the
// members of testdata/models/inquiry_joint.json (rafter 4001, S355, mark RA/3;
// purlins 4011, S450, mark PU/101 and 4012, S390, mark PUR/12) with joints
// and design files of each case in a fresh model folder. The inquiry text of
// each case and the files afterwards are compared line by line.
#include "applications/qelm-ron/common/design_file_inquiry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_selection.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/file_status.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

constexpr int kRafter = 4001, kPurlin = 4011, kSecondPurlin = 4012;
const char kCaseMark[] = "=== case ";

std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return f ? s.str() : "(missing)";
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::string Lines(const std::vector<std::string>& lines, const char* end) {
  std::string s;
  for (const std::string& line : lines) s += line + end;
  return s;
}

struct InquiryHost : cr_test::SampleHost {
  TempDirForTests folder;
  std::string output;  // what the process printed in the last inquiry run

  InquiryHost() : cr_test::SampleHost("inquiry_joint.json") {
    model.set_folder(folder.path());
    EXPECT_EQ(plat_mkdir(folder.file("DesignFiles").c_str()), 0);
  }
  void AddJoint(int id, int primary, std::vector<int> secondaries) {
    hostsim::Joint j;
    j.id = id;
    j.number = 230000004;
    j.primary = primary;
    j.secondaries = std::move(secondaries);
    EXPECT_EQ(model.add_joint(j), id);
  }
  // The design file "j<id>.txt" in the model folder (LF line ends).
  std::string Text(int id, const std::vector<std::string>& lines) {
    const std::string path = folder.file("j" + std::to_string(id) + ".txt");
    WriteBytes(path, Lines(lines, "\n"));
    return path;
  }
  // Inquires each (id, type) in order; the inquiry text of each.
  std::map<int, std::vector<std::string>> Inquire(const std::vector<std::pair<int, int>>& inquiries) {
    qz_test::LinkRun run = this->run([&inquiries] {
      for (const auto& q : inquiries) {
        qz_add_info_text((kCaseMark + std::to_string(q.first)).c_str());
        if (InquireJointDesignInfo(q.first, q.second) != 1) std::printf("answer=not 1\n");
      }
      return 1;
    });
    EXPECT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "answer"), "") << run.output;
    output = run.output;
    std::map<int, std::vector<std::string>> shown;
    int current = 0;
    for (const std::string& line : model.info_text()) {
      if (line.rfind(kCaseMark, 0) == 0)
        current = std::stoi(line.substr(sizeof kCaseMark - 1));
      else
        shown[current].push_back(line);
    }
    EXPECT_TRUE(model.messages().empty()) << "no joint message";
    model.info_text().clear();
    return shown;
  }
  // Files left on the way in the model folder and its DesignFiles folder: any named "*.tmp" or beginning with a
  // dot (the given names excepted).
  std::vector<std::string> TemporaryFiles(const std::vector<std::string>& except = {}) {
    std::vector<std::string> found;
    for (const char* sub : {"", "DesignFiles"}) {
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(folder.file(sub), ec)) {
        const std::string name = e.path().filename().string();
        const bool on_the_way = name[0] == '.' || (name.size() > 4 && name.substr(name.size() - 4) == ".tmp");
        if (on_the_way && std::find(except.begin(), except.end(), name) == except.end()) found.push_back(name);
      }
    }
    return found;
  }
};

const std::string kMainMark = "Mark :        RA/3";
const std::string kBothMarks = "Mark :        PU/101                      PUR/12";  // PUR ends at column 45

TEST(DesignFileInquiry, MarksRewrittenWhenTheGradesMatch) {
  InquiryHost host;
  // 5001 (two secondaries) has both forms of the file: the DesignFiles one is read.
  const std::string dat = host.folder.file("DesignFiles/j5001.dat");
  WriteBytes(dat, Lines({"Joint 5001", "Grade : S355", "Mark : old main mark", "Grade : S450 S390", "Mark :stale",
                         "Note: Mark : not a mark line"},
                        "\n"));
  const std::string decoy = host.Text(5001, {"Grade : S275", "Mark : decoy"});
  // 5002 (one secondary): the second word of the second "Grade" line is not read; every later "Mark" line gets
  // the first secondary's mark.
  const std::string one =
      host.Text(5002, {"Grade : S355 extra", "Grade : S450 S999", "Mark : a", "Mark : b", "Mark : c"});
  // 5004 (no secondaries): only the first "Grade" line counts; later "Mark" lines are kept.
  host.AddJoint(5004, kRafter, {});
  const std::string none = host.Text(5004, {"Grade : S355", "Grade : NOT-READ", "Mark : one", "Mark : two"});
  // 5009: lines over 80 characters come out split; a rebuilt "Mark" line is cut at 80.
  host.AddJoint(5009, kRafter, {kPurlin, kSecondPurlin});
  const std::string longMark = "Mark" + std::string(70, ' ') + ":";
  const std::string longLines = host.Text(5009, {std::string(100, 'x'), "Grade : S355", longMark, longMark});

  std::map<int, std::vector<std::string>> shown =
      host.Inquire({{kRafter, 2}, {5001, 3}, {5002, 3}, {5004, 3}, {5009, 3}});
  EXPECT_TRUE(shown[kRafter].empty()) << "another object type";
  const std::vector<std::string> rewritten = {"Joint 5001",        "Grade : S355", kMainMark,
                                              "Grade : S450 S390", kBothMarks,     "Note: Mark : not a mark line"};
  std::vector<std::string> text = {""};
  text.insert(text.end(), rewritten.begin(), rewritten.end());
  EXPECT_EQ(shown[5001], text);
  EXPECT_EQ(ReadBytes(dat), Lines(rewritten, "\r\n"));
  EXPECT_EQ(ReadBytes(decoy), "Grade : S275\nMark : decoy\n");
  const std::vector<std::string> oneText = {"Grade : S355 extra", "Grade : S450 S999", kMainMark,
                                            "Mark :        PU/101", "Mark :        PU/101"};
  EXPECT_EQ(ReadBytes(one), Lines(oneText, "\r\n"));
  EXPECT_EQ(shown[5002].size(), oneText.size() + 1);
  const std::vector<std::string> noneText = {"Grade : S355", "Grade : NOT-READ", kMainMark, "Mark : two"};
  EXPECT_EQ(ReadBytes(none), Lines(noneText, "\r\n"));
  const std::string cutMark = longMark + std::string(5, ' ');
  const std::vector<std::string> longText = {std::string(80, 'x'), std::string(20, 'x'), "Grade : S355", cutMark,
                                             cutMark};
  EXPECT_EQ(ReadBytes(longLines), Lines(longText, "\r\n"));
  EXPECT_EQ(shown[5009].size(), longText.size() + 1);
  EXPECT_EQ(host.TemporaryFiles(), std::vector<std::string>{});
}

TEST(DesignFileInquiry, ChangedGradesNoFileAndNumberingOutOfDate) {
  InquiryHost host;
  for (int id : {5005, 5006, 5007, 5008}) host.AddJoint(id, kRafter, {kPurlin, kSecondPurlin});
  host.AddJoint(5003, kRafter, {kPurlin});
  const std::vector<std::string> main = {"Grade : S275", "Mark : x"};
  const std::vector<std::string> first = {"Grade : S355", "Grade : S460 S390", "Mark : x"};
  const std::vector<std::string> second = {"Grade : S355", "Grade : S450 S460", "Mark : x"};
  const std::vector<std::string> wordOver20 = {"Grade : S355" + std::string(25, 'A'), "Mark : x"};
  const std::string files[] = {host.Text(5005, main), host.Text(5006, first), host.Text(5007, second),
                               host.Text(5008, wordOver20)};
  std::map<int, std::vector<std::string>> shown = host.Inquire({{5005, 3}, {5006, 3}, {5007, 3}, {5008, 3}, {5003, 3}});
  const std::vector<std::string> changed = {"", "One or More members has changed grade.", "",
                                            "Joint Must Be reapplied"};
  for (int id : {5005, 5006, 5007, 5008}) EXPECT_EQ(shown[id], changed) << id;
  EXPECT_EQ(ReadBytes(files[0]), Lines(main, "\n"));
  EXPECT_EQ(ReadBytes(files[1]), Lines(first, "\n"));
  EXPECT_EQ(ReadBytes(files[2]), Lines(second, "\n"));
  EXPECT_EQ(ReadBytes(files[3]), Lines(wordOver20, "\n"));
  EXPECT_EQ(shown[5003], (std::vector<std::string>{"", "No Design Information for Joint 5003."}));
  EXPECT_EQ(host.TemporaryFiles(), std::vector<std::string>{});

  host.model.set_numbering_up_to_date(false);
  const std::string file = host.Text(5002, {"Mark : x"});
  shown = host.Inquire({{5002, 3}});
  EXPECT_EQ(shown[5002], (std::vector<std::string>{"", "Numbering Not Up to date.", "", kMainMark}));
  EXPECT_EQ(ReadBytes(file), kMainMark + "\r\n");
}

TEST(DesignFileInquiry, HostileFilesAndFoldersKeepTheDesignFileWhole) {
  InquiryHost host;
  const std::vector<std::string> lines = {"Grade : S355", "Grade : S450 S390", "Mark : m", "Mark : s"};
  for (int id : {5010, 5011}) host.AddJoint(id, kRafter, {kPurlin, kSecondPurlin});
  // 5010: a read-only design file keeps its old text.
  const std::string readOnly = host.Text(5010, lines);
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  // 5011 and 5014: a folder and a link to a victim at the name the new text was once written under: neither is in
  // the way, and neither is touched. (Windows gives links only to a privileged account: there the link is planted
  // when it can be.)
  host.AddJoint(5014, kRafter, {kPurlin, kSecondPurlin});
  const std::string blocked = host.Text(5011, lines);
  const std::string blocker = host.folder.file("j5011.tmp");
  ASSERT_EQ(plat_mkdir(blocker.c_str()), 0);
  const std::string linked = host.Text(5014, lines);
  WriteBytes(host.folder.file("victim.txt"), "victim");
  std::error_code link_error;
  std::filesystem::create_symlink(host.folder.file("victim.txt"), host.folder.file("j5014.tmp"), link_error);
#ifndef _WIN32
  ASSERT_FALSE(link_error) << link_error.message();
#endif
  // 5012: the host gives no record for the second secondary; 5013: none for the main part.
  host.AddJoint(5012, kRafter, {kPurlin, 9999});
  const std::string unknown = host.Text(5012, {"Grade : S355", "Grade : S450 ANY", "Mark : m", "Mark : s"});
  host.AddJoint(5013, 9998, {});
  const std::string noMain = host.Text(5013, {"Grade : ANY", "Mark : m"});

  std::map<int, std::vector<std::string>> shown = host.Inquire({{5010, 3}, {5011, 3}, {5012, 3}, {5013, 3}, {5014, 3}});
  const std::vector<std::string> rebuilt = {"", "Grade : S355", "Grade : S450 S390", kMainMark, kBothMarks};
  EXPECT_EQ(shown[5010], rebuilt) << "the new marks are shown";
  EXPECT_EQ(ReadBytes(readOnly), Lines(lines, "\n"));
  const std::string written = Lines({"Grade : S355", "Grade : S450 S390", kMainMark, kBothMarks}, "\r\n");
  EXPECT_EQ(shown[5011], rebuilt);
  EXPECT_EQ(ReadBytes(blocked), written);
  EXPECT_TRUE(std::filesystem::is_directory(blocker)) << "the folder at the old name is left alone";
  EXPECT_EQ(shown[5014], rebuilt);
  EXPECT_EQ(ReadBytes(linked), written);
  EXPECT_EQ(ReadBytes(host.folder.file("victim.txt")), "victim");
  EXPECT_EQ(shown[5012], (std::vector<std::string>{"", "Grade : S355", "Grade : S450 ANY", kMainMark, "Mark : s"}));
  EXPECT_EQ(ReadBytes(unknown), Lines({"Grade : S355", "Grade : S450 ANY", kMainMark, "Mark : s"}, "\r\n"));
  EXPECT_EQ(shown[5013], (std::vector<std::string>{"", "Grade : ANY", "Mark : m"}));
  EXPECT_EQ(host.TemporaryFiles({"j5011.tmp", "j5014.tmp"}), std::vector<std::string>{});
}

// A design file that leads out of the model folder (a link planted at its name to a private file) is not read:
// nothing of that file is shown or written into a new file, the link and the private file stay as they were, and the
// inquiry goes on as without that design file. A link that stays inside the folder is followed. (Windows gives links
// only to a privileged account: there the case runs when the link can be made.)
TEST(DesignFileInquiry, ALinkOutOfTheModelFolderIsNotRead) {
  InquiryHost host;
  TempDirForTests elsewhere;
  const std::string secret = elsewhere.file("private.txt");
  WriteBytes(secret, "Grade : S355\nMark : secret\n");
  for (int id : {5020, 5021, 5022}) host.AddJoint(id, kRafter, {kPurlin, kSecondPurlin});
  std::error_code link_error;
  // 5020: its only design file is a link out; 5021: DesignFiles/j5021.dat is a link out, j5021.txt a file of its
  // own; 5022: a link to a file inside the folder.
  std::filesystem::create_symlink(secret, host.folder.file("j5020.txt"), link_error);
  if (link_error) GTEST_SKIP() << "no symbolic link: " << link_error.message();
  std::filesystem::create_symlink(secret, host.folder.file("DesignFiles/j5021.dat"), link_error);
  ASSERT_FALSE(link_error) << link_error.message();
  host.Text(5021, {"Grade : S355", "Grade : S450 S390", "Mark : m"});
  ASSERT_EQ(plat_mkdir(host.folder.file("archive").c_str()), 0);
  WriteBytes(host.folder.file("archive/j5022.txt"), "Grade : S355\nMark : m\n");
  std::filesystem::create_symlink(host.folder.file("archive/j5022.txt"), host.folder.file("j5022.txt"), link_error);
  ASSERT_FALSE(link_error) << link_error.message();

  std::map<int, std::vector<std::string>> shown = host.Inquire({{5020, 3}, {5021, 3}, {5022, 3}});
  EXPECT_EQ(shown[5020], (std::vector<std::string>{"", "No Design Information for Joint 5020."}));
  EXPECT_EQ(shown[5021], (std::vector<std::string>{"", "Grade : S355", "Grade : S450 S390", kMainMark}));
  EXPECT_EQ(shown[5022], (std::vector<std::string>{"", "Grade : S355", kMainMark}));
  EXPECT_EQ(ReadBytes(secret), "Grade : S355\nMark : secret\n");
  EXPECT_TRUE(std::filesystem::is_symlink(host.folder.file("j5020.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(host.folder.file("DesignFiles/j5021.dat")));
  EXPECT_EQ(host.TemporaryFiles(), std::vector<std::string>{});
}

// A folder or a pipe (where the system has them) at a design file's name is no design file: the inquiry names it
// on standard error with why and goes on to the next name, then to "No Design Information". A pipe is never
// opened, so nothing waits for a writer to it; it and the folder stay as they were.
TEST(DesignFileInquiry, AFolderOrAPipeAtADesignFilesNameIsNamedAndPassedOver) {
  InquiryHost host;
  for (int id : {5030, 5031, 5032, 5033}) host.AddJoint(id, kRafter, {kPurlin, kSecondPurlin});
  struct Planted {
    int id;
    bool pipe;      // else a folder
    bool textFile;  // a "j<id>.txt" of its own beside
  };
  std::vector<Planted> planted = {{5032, false, true}, {5033, false, false}};
#ifndef _WIN32
  planted.push_back({5030, true, true});
  planted.push_back({5031, true, false});
#endif
  std::vector<std::pair<int, int>> inquiries;
  for (const Planted& p : planted) {
    const std::string at = host.folder.file("DesignFiles/j" + std::to_string(p.id) + ".dat");
    if (!p.pipe) {
      ASSERT_EQ(plat_mkdir(at.c_str()), 0);
    }
#ifndef _WIN32
    if (p.pipe) {
      ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
    }
#endif
    if (p.textFile) host.Text(p.id, {"Grade : S355", "Mark : m"});
    inquiries.push_back({p.id, 3});
  }
  std::map<int, std::vector<std::string>> shown = host.Inquire(inquiries);
  for (const Planted& p : planted) {
    SCOPED_TRACE(p.id);
    const std::string at = host.folder.file("DesignFiles/j" + std::to_string(p.id) + ".dat");
    const std::string named = at + ": the design file cannot be read (" +
                              (p.pipe ? "it is not a plain file" : "it is a folder") +
                              "); the inquiry goes on without it\n";
    EXPECT_NE(host.output.find(named), std::string::npos) << host.output;
    const std::vector<std::string> none = {"", "No Design Information for Joint " + std::to_string(p.id) + "."};
    const std::vector<std::string> fromTheTextFile = {"", "Grade : S355", kMainMark};
    EXPECT_EQ(shown[p.id], p.textFile ? fromTheTextFile : none);
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(at, ec);
    EXPECT_EQ(st.type(), p.pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
  }
  EXPECT_EQ(host.TemporaryFiles(), std::vector<std::string>{});
}

}  // namespace
