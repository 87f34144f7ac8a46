// The inquiry text apart from the messages, the numbering state, and the model keys and requests that hold them.
#include "hostsim/model_inquiry.h"

#include <gtest/gtest.h>

#include "hostsim/host_call_for_tests.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

// Sends inquiry commands through a responder built over a Model and compares the replies with the
// model's own state. The responder works on the model by pointer, so a flag set directly on the
// model shows in the next reply. The later tests get that state from JSON text instead, write it
// out and load it again, to hold the loader and the writer to the same keys, defaults and
// refusals.
TEST(ModelInquiry, InfoTextLinesStayInOrderApartFromMessagesAndNumberingFollowsTheModel) {
  Model model(&test_catalogue());
  Responder responder = model_responder(&model);
  // The empty text counts as a line of its own: the handler appends whatever it is given, so three
  // calls must leave three entries.
  for (const char* line : {"", "Numbering Not Up to date.", "Mark :  RA/3"}) {
    Call add("ucmd_add_info_text");
    add[0].set_text(line);
    EXPECT_EQ(add.run(responder), 1);
  }
  Call message("ucmd_display_message_by_text");
  message[0].set_text("joint");
  message[1].set_text("joint_msg_5");
  message.run(responder);
  EXPECT_EQ(model.info_text(), (std::vector<std::string>{"", "Numbering Not Up to date.", "Mark :  RA/3"}));
  ASSERT_EQ(model.messages().size(), 1u);

  Call numbering("ucmd_numbering_up_to_date");
  numbering[0].set<int32_t>(4001);
  EXPECT_EQ(numbering.run(responder), 1);
  // Changed behind the responder's back: the same call run again must turn from 1 to 0, which
  // holds only while the handler reads the flag at each call.
  model.set_numbering_up_to_date(false);
  EXPECT_EQ(numbering.run(responder), 0);
  numbering[0].set<int32_t>(0);  // the same state whatever part is asked for
  EXPECT_EQ(numbering.run(responder), 0);
}

// A part that changed since the host last numbered the model is not up to date, whatever the model says.
TEST(ModelInquiry, APartChangedSinceTheNumberingIsNotUpToDate) {
  // Part 1 and the model leave the key out and so count as up to date; only part 2 is marked as
  // changed.
  const char* text = R"({"parts": [
      {"id": 1, "profile": "QELM-RON-Z20016", "points": [[0, 0, 0], [6000, 0, 0]]},
      {"id": 2, "profile": "QELM-RON-Z20016", "points": [[0, 900, 0], [6000, 900, 0]], "numbering_up_to_date": false}]})";
  Model model(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_json(text, "parts.json", &model, &err)) << err;
  Responder responder = model_responder(&model);
  auto up_to_date = [&responder](int id) {
    Call call("ucmd_numbering_up_to_date");
    call[0].set<int32_t>(id);
    return call.run(responder);
  };
  EXPECT_EQ(up_to_date(1), 1);
  EXPECT_EQ(up_to_date(2), 0);
  // Without a part the handler's second condition drops out, and the model's flag alone gives the
  // 1.
  EXPECT_EQ(up_to_date(999), 1);  // no part
  model.set_numbering_up_to_date(false);
  // Both flags must hold for a 1: part 1's own is still true, but the model's is now false.
  EXPECT_EQ(up_to_date(1), 0);
  // The part's flag outlives a written model.
  Model again(&test_catalogue());
  // The model's flag is false when it is written, yet part 1 must come back true: the two flags
  // are kept apart in the file.
  ASSERT_TRUE(load_model_json(model_to_json(model), "written.json", &again, &err)) << err;
  EXPECT_TRUE(again.part(1)->numbering_up_to_date);
  EXPECT_FALSE(again.part(2)->numbering_up_to_date);
}

TEST(ModelInquiry, FolderNumberingInfoTextAndInquiriesRoundTripThroughTheModelFile) {
  // In this raw string the doubled backslashes are JSON escapes, so the loaded folder has single
  // ones, as the escaped literal compared below does.
  const char* text = R"({"folder": "testdata\\models\\inquiry_joint", "numbering_up_to_date": false,
      "info_text": ["", "No Design Information for Joint 7."],
      "requests": [{"title": "the joint's design file", "inquire": 5001}]})";
  Model m(&test_catalogue());
  std::string err;
  std::vector<std::string> warnings;
  ASSERT_TRUE(load_model_json(text, "m.json", &m, &err, &warnings)) << err;
  EXPECT_TRUE(warnings.empty());
  Model back(&test_catalogue());
  ASSERT_TRUE(load_model_json(model_to_json(m), "back.json", &back, &err, &warnings)) << err;
  // The text after << is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // A key the loader drops fails on m already; one that only the writer drops fails on back.
  for (const Model* x : {&m, &back}) {
    EXPECT_EQ(x->folder(), "testdata\\models\\inquiry_joint");
    EXPECT_FALSE(x->numbering_up_to_date());
    EXPECT_EQ(x->info_text(), (std::vector<std::string>{"", "No Design Information for Joint 7."}));
    ASSERT_EQ(x->requests().size(), 1u);
    EXPECT_EQ(x->requests()[0].kind, Request::Inquire);
    EXPECT_EQ(x->requests()[0].number, 5001);
    EXPECT_EQ(x->requests()[0].title, "the joint's design file");
  }
  // Without the keys: no folder, numbering up to date, no inquiry text.
  Model plain(&test_catalogue());
  ASSERT_TRUE(load_model_json("{}", "plain.json", &plain, &err)) << err;
  EXPECT_EQ(plain.folder(), "");
  EXPECT_TRUE(plain.numbering_up_to_date());
  EXPECT_TRUE(plain.info_text().empty());

  // Three values of the wrong type, then two requests that mix an inquiry with what belongs to a
  // macro. Each `says` is only a fragment that the error must contain.
  const struct {
    const char* text;
    const char* says;
  } bad[] = {
      {R"({"numbering_up_to_date": 0})", "true or false"},
      {R"({"folder": 3})", "folder: a text"},
      {R"({"info_text": [1]})", "info_text: texts"},
      {R"({"requests": [{"inquire": 5001, "macro": 230000010}]})", "an object to inquire"},
      {R"({"requests": [{"inquire": 5001, "inputs": [{"kind": 4, "items": [1]}]}]})", "belong to a macro"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    Model x(&test_catalogue());
    EXPECT_FALSE(load_model_json(c.text, "bad.json", &x, &err));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

// A part's "PART_POS" is its position mark; an id that is no part answers 0; other value names are not modelled.
TEST(ModelInquiry, PartPositionIsThePartMark) {
  // The mark is the prefix and 10 + 3 - 1 = 12, hence "P12" below.
  const char* text = R"({"parts": [
      {"id": 1, "profile": "QELM-RON-Z20016", "points": [[0, 0, 0], [6000, 0, 0]], "part_prefix": "P",
       "part_start": 10, "position_number": 3}]})";
  Model model(&test_catalogue());
  std::string err;
  ASSERT_TRUE(load_model_json(text, "parts.json", &model, &err)) << err;
  Responder responder = model_responder(&model);
  Call pos("ucmd_get_object_value_string");
  pos[0].set<int32_t>(1);
  pos[1].set_text("PART_POS");
  EXPECT_EQ(pos.run(responder), 1);
  EXPECT_EQ(pos[2].text(), "P12");
  // The call's text element last held "P12"; the handler's branch for no part must overwrite it
  // with an empty text as well as answer 0.
  pos[0].set<int32_t>(99);
  EXPECT_EQ(pos.run(responder), 0);
  EXPECT_EQ(pos[2].text(), "");
  Call name("ucmd_get_object_value_string");
  name[0].set<int32_t>(1);
  name[1].set_text("WEIGHT");
  // Called directly because the return value is what matters here: false means the command was not
  // handled, unlike a handled call with result 0.
  EXPECT_FALSE(responder(name.call, name.reply));
}

}  // namespace
}  // namespace hostsim
