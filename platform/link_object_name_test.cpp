// Link object names: prefix, slashes, and the documented shortening.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/environment.h"
#include "platform/link_object_name.h"
#include "platform/named_event.h"

namespace link_object_name_test {

// Checks the system names built from a prefix and a name, short and shortened, and makes an event
// under a shortened one. name_of sets or clears QZ_LINK_PREFIX before each name, and the setting
// stays in the process afterwards.
std::string name_of(const char* prefix, const std::string& name) {
  if (prefix)
    plat_set_env("QZ_LINK_PREFIX", prefix);
  else
    plat_unset_env("QZ_LINK_PREFIX");
  char out[PLAT_MAX_OBJECT_NAME + 1];
  // The returned pointer leads into out; the std::string copies the text before out goes away.
  return plat_link_object_name(name.c_str(), out);
}

// The system's root of the names, and the separator that nothing after it may hold.
#ifdef _WIN32
const std::string kRoot = "Local\\";
const char* const kSplitPrefix = "a\\b";
const char* const kSplitName = "c\\d";
#else
const std::string kRoot = "/";
const char* const kSplitPrefix = "a/b";
const char* const kSplitName = "c/d";
#endif

TEST(LinkObjectName, PrefixThenNameWithOnlyTheLeadingSeparator) {
  EXPECT_EQ(name_of(nullptr, "qz_mapping_object"), kRoot + "qz_mapping_object");
  EXPECT_EQ(name_of("t1_", "joints_send"), kRoot + "t1_joints_send");
  // On POSIX the joined text "/a/bc/d" becomes "/a_bc_d".
  EXPECT_EQ(name_of(kSplitPrefix, kSplitName), kRoot + "a_bc_d");
}

TEST(LinkObjectName, ALongNameIsCutAndEndsInTheHashOfTheWholeName) {
  std::string a = name_of("p", std::string(400, 'x') + "_send");
  std::string b = name_of("p", std::string(400, 'x') + "_receive");
  EXPECT_EQ(a.size(), PLAT_MAX_OBJECT_NAME);
  // The first 233 characters hold only the root, the "p" and x's, so the two names can differ only
  // in their hashes.
  EXPECT_EQ(a.substr(0, PLAT_MAX_OBJECT_NAME - 17), b.substr(0, PLAT_MAX_OBJECT_NAME - 17));
  EXPECT_NE(a, b);
  EXPECT_EQ(a[PLAT_MAX_OBJECT_NAME - 17], '~');
  EXPECT_EQ(name_of("p", std::string(400, 'x') + "_send"), a);
  // The shortened name is usable.
  plat_event_s* e = plat_create_event((std::string(400, 'x') + "_send").c_str());
  ASSERT_NE(e, nullptr);
  // Removed before closing: on Windows the name goes with the last handle, and a later call would
  // return -1.
  EXPECT_EQ(plat_remove_event((std::string(400, 'x') + "_send").c_str()), 0);
  plat_close_event(e);
}

}  // namespace
