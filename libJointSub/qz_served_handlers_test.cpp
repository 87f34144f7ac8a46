// Served-command handlers and the number tables: lines, results, and what
// the handlers leave in the records and the process state.
#include "libJointSub/qz_served_handlers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_number_tables.h"

namespace {

// Calls the handlers and number tables directly and checks three things: the returned value, the
// exact text printed to captured standard output, and what stays behind in records or process
// state. The about and inquiry tests plug in recording functions that store their arguments in
// globals, which the test then inspects. Those provider settings are process-wide, so the tests
// set them to null before the no-provider case and again once done.
TEST(ConvertJointRequest, CopiesIntsAndBoundsEveryText) {
  auto joint = std::make_unique<jt_joint_struct>();
  // Filling the whole record with 'x' leaves no terminator in any text, so the conversion has to
  // bound and end each copy itself.
  std::memset(joint.get(), 'x', sizeof *joint);
  for (int i = 0; i < 15; ++i) joint->ints[i] = 100 + i;
  joint->ints[12] = 12;  // more secondaries than the record holds ids for
  joint->field7 = 77;
  joint->position_type = 4;
  qz_joint_s context;
  std::memset(&context, 0, sizeof context);
  ASSERT_EQ(qz_convert_joint_request(joint.get(), &context), 1);
  EXPECT_EQ(context.primary, 101);
  // Since ints[i] holds 100 + i, 111 shows that the tenth and last id slot is filled from
  // ints[11].
  EXPECT_EQ(context.secondary[9], 111);
  // The count arrives as sent, 12, although only ten ids fit; code that walks the ids must stop at
  // ten by itself.
  EXPECT_EQ(context.secondary_count, 12);
  EXPECT_EQ(context.field6, 114);
  EXPECT_EQ(context.field7, 77);
  EXPECT_EQ(context.position_type, 4);
  // One character of each field goes to the terminator: 82 leaves 81, 20 leaves 19 and 256 leaves
  // 255.
  EXPECT_EQ(std::string(context.name), std::string(81, 'x'));
  EXPECT_EQ(std::string(context.texts20[23]), std::string(19, 'x'));
  EXPECT_EQ(std::string(context.text256), std::string(255, 'x'));
  EXPECT_EQ(context.up, nullptr);
  EXPECT_EQ(qz_convert_joint_request(nullptr, &context), 0);
  EXPECT_EQ(qz_convert_joint_request(joint.get(), nullptr), 0);
}

// Checks what outlives a forwarded run. The application prefix (23) and the screw distance factors
// are read after the handler has returned, so they are process state and not part of the reply.
TEST(ServedHandlers, ForwardedJointSetsPrefixPointsAndBoltFactors) {
  auto joint = std::make_unique<jt_joint_struct>();
  auto params = std::make_unique<qz_joint_parameters_s>();
  auto screws = std::make_unique<qz_screw_parameters_s[]>(10);
  auto weld = std::make_unique<qz_weld_parameters_s>();
  testing::internal::CaptureStdout();
  int r = joint_in_other_application(geo_point_s(0, 0, 1), geo_point_s(1, 0, 0), geo_point_s(5, 6, 7), joint.get(),
                                     23, 4, *params, screws.get(), *weld, 9);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "joint_in_other_application started \njoint_in_other_application result = 0\n");
  EXPECT_EQ(r, 0);
  EXPECT_EQ(qz_application_prefix(), 23);
  const double* f = qz_screw_distance_factors();
  EXPECT_EQ(f[0], 1.5);
  EXPECT_EQ(f[2], 2.0);
  EXPECT_EQ(f[5], 3.0);
}

// What the about provider received.
struct AboutCall {
  // Both arrays follow the parameter order: title, version, date, notice.
  char* buffers[4];
  int sizes[4];
};
// A global, because the provider is a plain function pointer without a context argument.
AboutCall g_about_call;

int record_about(char* title, int title_size, char* version, int version_size, char* date, int date_size,
                 char* notice, int notice_size) {
  g_about_call = AboutCall{{title, version, date, notice}, {title_size, version_size, date_size, notice_size}};
  // Neither 0, the answer without a provider, nor 1, so seeing 7 proves that the provider's own
  // answer is passed on.
  return 7;
}

TEST(ServedHandlers, AboutTextsComeFromTheProviderWhichNeverSeesAnEmptyBufferAndTheOldFormChangesNothing) {
  char title[128], version[64], date[32], notice[128];
  // The marker makes any write to the buffer visible.
  std::memset(version, '#', sizeof version);
  // No provider: nothing is filled.
  qz_set_about_info_provider(nullptr);
  EXPECT_EQ(mcmdDeveloperAboutInfo(title, 4, version, 0, date, 32, notice, 128), 0);
  EXPECT_EQ(version[0], '#');
  qz_set_about_info_provider(record_about);
  // Sizes 0 and -3 cover both sides of the "0 or less" rule: those buffers become null, while the
  // -3 itself is still forwarded unchanged.
  EXPECT_EQ(mcmdDeveloperAboutInfo(title, 4, version, 0, date, 32, notice, -3), 7);
  EXPECT_EQ(g_about_call.buffers[0], title);
  EXPECT_EQ(g_about_call.buffers[1], nullptr);
  EXPECT_EQ(g_about_call.buffers[2], date);
  EXPECT_EQ(g_about_call.buffers[3], nullptr);
  EXPECT_EQ(g_about_call.sizes[0], 4);
  EXPECT_EQ(g_about_call.sizes[3], -3);
  qz_set_about_info_provider(nullptr);
  char a[50] = "a", b[20] = "b", c[20] = "c", d[50] = "d";
  EXPECT_EQ(mcmd_developer_about_info(a, b, c, d), 0);
  EXPECT_STREQ(a, "a");
  EXPECT_EQ(mcmd_inquire_object_info(-5, 99), 1);
}

struct InquiryCall {
  // The counter tells "not called" apart from a call that passed zeros.
  int id = 0, type = 0, calls = 0;
};
InquiryCall g_inquiry_call;

int record_inquiry(int id, int type) {
  g_inquiry_call.id = id;
  g_inquiry_call.type = type;
  ++g_inquiry_call.calls;
  // Answers 0 so that the 1 expected from the handler cannot have come from here.
  return 0;
}

TEST(ServedHandlers, TheInquiryGoesToTheProviderAndAnswersOneWhateverItAnswers) {
  g_inquiry_call = InquiryCall{};
  qz_set_object_inquiry_provider(nullptr);
  EXPECT_EQ(mcmd_inquire_object_info(12, 3), 1);
  EXPECT_EQ(g_inquiry_call.calls, 0);
  qz_set_object_inquiry_provider(record_inquiry);
  EXPECT_EQ(mcmd_inquire_object_info(12, 3), 1);
  qz_set_object_inquiry_provider(nullptr);
  EXPECT_EQ(g_inquiry_call.calls, 1);
  EXPECT_EQ(g_inquiry_call.id, 12);
  EXPECT_EQ(g_inquiry_call.type, 3);
}

TEST(ServedHandlers, SystemCommandRunsTheTextBoundedToItsField) {
  char text[300];
  // The buffer holds no terminator at all, so the length limit alone ends the command.
  std::memset(text, ' ', sizeof text);
  // Six characters plus 249 spaces make up the 255 that count, indexes 0 to 254.
  std::memcpy(text, "exit 4", 6);
  text[299] = 'X';  // beyond the 255 characters: never reaches the interpreter
  // The result is a wait status, which carries the exit code in its second byte: 4 << 8 is 1024.
  EXPECT_EQ(qz_system_command(text), 4 << 8);
}

TEST(ServedHandlers, MacroNumbersOutsideTheTableAreReported) {
  qz_macro_s macro{};
  macro.number = 230000101;
  testing::internal::CaptureStdout();
  EXPECT_EQ(mcmd_run_macro(&macro), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "mcmd_run_macro 230000101\nMacro 230000101 not found\n");
}

TEST(NumberTables, NumbersOutsideTheirRangeAreReported) {
  qz_joint_s context{};
  auto params = std::make_unique<qz_joint_parameters_s>();
  auto screw = std::make_unique<qz_screw_parameters_s>();
  auto weld = std::make_unique<qz_weld_parameters_s>();
  // One capture spans all the calls, so the order of the messages is checked as well as their
  // wording.
  testing::internal::CaptureStdout();
  // Joint number 201 lies above its table and 0 below; both are refused with 0 and named in the
  // message.
  EXPECT_EQ(qz_user_joints(23, 201, &context, *params, *screw, *weld), 0);
  EXPECT_EQ(qz_user_joints_2(23, 0, &context, *params, *screw, *screw, *weld), 0);
  EXPECT_EQ(qz_user_details(23, 61, &context, *params, *screw, *weld), 0);
  EXPECT_EQ(qz_detail2(&context, 1001, *params, *screw, *screw, *weld), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Joint error: Unknown joint type 201\nJoint error: Unknown joint type 0\n"
            "Detail error: Unknown detail type 61\nqz_detail2 not done yet !!!!!!!!!!!\n");
}

}  // namespace
