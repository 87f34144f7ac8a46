// The refusal of a part picked twice among a test macro's inputs.
#include "tests/harness/harness_picks.h"

#include "applications/qelm-ron/common/joint_messages.h"
#include "libJointSub/qz_joint_records.h"

namespace {

// The shipped bay macros' message for members the bay cannot take, a part picked twice among them.
constexpr int kPickedTwiceMessage = 101153;

}  // namespace

bool RefusePartPickedTwice(const qz_macro_s* macro, const std::vector<int>& picks,
                           const std::function<std::string(int)>& name) {
  int first = 0, second = 0;
  const int twice = qz_id_given_twice(picks.data(), static_cast<int>(picks.size()), &first, &second);
  if (!twice) return false;
  ReportRunCause("macro", macro->number, "nothing is made", "%d is picked twice, as %s and as %s", twice,
                 name(first).c_str(), name(second).c_str());
  SetJointFailed(kPickedTwiceMessage);
  return true;
}
