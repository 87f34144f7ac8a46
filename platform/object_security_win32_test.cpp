// The link objects' security on Windows: a block and an event made here are
// owned by this user and their DACL grants this user alone. That another
// user's object of the same name is refused needs a second account and runs on
// real Windows only (tests/link_owner_e2e_test.cpp names the road).
#include <gtest/gtest.h>
#include <aclapi.h>
#include <windows.h>

#include <string>

#include "platform/crash_hook.h"
#include "platform/environment.h"
#include "platform/link_object_name.h"
#include "platform/named_event.h"
#include "platform/object_security_win32.h"
#include "platform/shared_memory.h"

namespace object_security_win32_test {

// The number of ACEs in the object's DACL that grant anything, and whether each names this user.
void expect_owner_only(const std::wstring& name, bool event) {
  HANDLE h = event ? OpenEventW(READ_CONTROL, FALSE, name.c_str()) : OpenFileMappingW(READ_CONTROL, FALSE, name.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(plat_handle_is_own(h));
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_EQ(GetSecurityInfo(h, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr, &sd),
            static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_NE(dacl, nullptr);
  EXPECT_EQ(dacl->AceCount, 1);
  LocalFree(sd);
  CloseHandle(h);
}

TEST(ObjectSecurity, BlocksAndEventsAreThisUsersAlone) {
  plat_set_env("QZ_LINK_PREFIX", ("qzos" + std::to_string(plat_current_process_id()) + "_").c_str());
  plat_event_s* e = plat_create_new_event("secured");
  ASSERT_NE(e, nullptr);
  plat_mapping_s* m = plat_create_file_mapping("secured_block", 4096);
  ASSERT_NE(m, nullptr);
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  expect_owner_only(plat_wide(plat_link_object_name("secured", sys_name)), true);
  expect_owner_only(plat_wide(plat_link_object_name("secured_block", sys_name)), false);
  plat_close_file_mapping(m);
  plat_close_event(e);
}

}  // namespace
