// Auto-reset events: one signal at most, consumed by a wait, cleared by a reset.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/crash_hook.h"
#include "platform/environment.h"
#include "platform/named_event.h"

namespace named_event_test {

TEST(NamedEvent, HoldsOneSignalThatAWaitConsumes) {
  plat_set_env("QZ_LINK_PREFIX", ("qzev" + std::to_string(plat_current_process_id()) + "_").c_str());
  plat_remove_event("ev");
  plat_event_s* a = plat_create_event("ev");
  plat_event_s* b = plat_create_event("ev");  // a second handle of the same event
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(plat_wait_event(b, 0), PLAT_WAIT_TIMEOUT);  // created non-signalled
  EXPECT_EQ(plat_set_event(a), 0);
  EXPECT_EQ(plat_set_event(a), 0);
  EXPECT_EQ(plat_wait_event(b, 10), PLAT_WAIT_SIGNALLED);
  EXPECT_EQ(plat_wait_event(b, 0), PLAT_WAIT_TIMEOUT);  // the second set added nothing
  plat_set_event(a);
  EXPECT_EQ(plat_reset_event(b), 0);
  EXPECT_EQ(plat_wait_event(a, 0), PLAT_WAIT_TIMEOUT);
  // Removed while open (on Windows it goes with its last handle): the handles still work, the name is gone after.
  EXPECT_EQ(plat_remove_event("ev"), 0);
  EXPECT_EQ(plat_set_event(a), 0);
  EXPECT_EQ(plat_wait_event(b, 0), PLAT_WAIT_SIGNALLED);
  plat_close_event(a);
  plat_close_event(b);
  EXPECT_EQ(plat_remove_event("ev"), -1);
}

TEST(NamedEvent, ANewEventNeverOpensAnExistingOne) {
  plat_set_env("QZ_LINK_PREFIX", ("qzev" + std::to_string(plat_current_process_id()) + "_").c_str());
  plat_remove_event("fresh");
  plat_event_s* made = plat_create_new_event("fresh");
  ASSERT_NE(made, nullptr);
  errno = 0;
  EXPECT_EQ(plat_create_new_event("fresh"), nullptr);
  EXPECT_EQ(errno, EEXIST);
  plat_event_s* opened = plat_create_event("fresh");  // this user's: opened
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(plat_set_event(made), 0);
  EXPECT_EQ(plat_wait_event(opened, 0), PLAT_WAIT_SIGNALLED);
  EXPECT_EQ(plat_remove_event("fresh"), 0);
  plat_close_event(opened);
  plat_close_event(made);
  errno = 0;
  EXPECT_EQ(plat_remove_event("fresh"), -1);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
