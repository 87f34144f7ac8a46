// Owner-only security and ownership checks on Windows; see object_security_win32.h.
#include "platform/object_security_win32.h"

#include <aclapi.h>
#include <sddl.h>

#include <cerrno>
#include <vector>

namespace {

// The token's user and default owner, read once.
struct TokenSids {
  // Copies of the SID bytes; a vector stays empty when its SID could not be read.
  std::vector<unsigned char> user, owner;
};

// Asks twice: the first call has no buffer and only yields the size, the second fills the buffer.
// An empty result means failure.
std::vector<unsigned char> token_info(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
  DWORD size = 0;
  GetTokenInformation(token, kind, nullptr, 0, &size);
  std::vector<unsigned char> buf(size);
  if (size == 0 || !GetTokenInformation(token, kind, buf.data(), size, &size)) buf.clear();
  return buf;
}

// A failed read is kept as well: the SIDs then stay empty for the life of the process, and
// is_own_sid accepts no owner.
const TokenSids& token_sids() {
  static const TokenSids sids = [] {
    TokenSids s;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return s;
    std::vector<unsigned char> user = token_info(token, TokenUser);
    std::vector<unsigned char> owner = token_info(token, TokenOwner);
    CloseHandle(token);
    // The SID pointers lead into the user and owner buffers, which end with this lambda, so the
    // bytes themselves must be copied.
    auto copy = [](PSID sid) {
      std::vector<unsigned char> out;
      if (sid && IsValidSid(sid)) {
        out.resize(GetLengthSid(sid));
        CopySid(static_cast<DWORD>(out.size()), out.data(), sid);
      }
      return out;
    };
    if (!user.empty()) s.user = copy(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
    if (!owner.empty()) s.owner = copy(reinterpret_cast<TOKEN_OWNER*>(owner.data())->Owner);
    return s;
  }();
  return sids;
}

// Either SID will do, because Windows gives new objects the token's default owner, which may
// differ from the user: for an elevated administrator it can be the Administrators group.
bool is_own_sid(PSID owner) {
  if (!owner || !IsValidSid(owner)) return false;
  const TokenSids& s = token_sids();
  return (!s.user.empty() && EqualSid(owner, const_cast<unsigned char*>(s.user.data()))) ||
         (!s.owner.empty() && EqualSid(owner, const_cast<unsigned char*>(s.owner.data())));
}

}  // namespace

// Builds an access list with one entry, full access for the user, and names the user as owner. ok_
// is set only after every step has succeeded; on an early return the destructor still frees acl_.
PlatOwnerOnlySecurity::PlatOwnerOnlySecurity() {
  const TokenSids& s = token_sids();
  if (s.user.empty()) return;
  PSID user = const_cast<unsigned char*>(s.user.data());
  // ACCESS_ALLOWED_ACE already includes the first four bytes of the SID, so the sum is slightly
  // larger than needed: a 28-byte SID gives 8 + 12 + 28 = 48, where 44 would do.
  const DWORD acl_size = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(user);
  acl_ = static_cast<PACL>(LocalAlloc(LPTR, acl_size));
  if (!acl_ || !InitializeAcl(acl_, acl_size, ACL_REVISION) ||
      !AddAccessAllowedAce(acl_, ACL_REVISION, GENERIC_ALL, user) ||
      !InitializeSecurityDescriptor(&sd_, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&sd_, TRUE, acl_, FALSE) || !SetSecurityDescriptorOwner(&sd_, user, FALSE))
    return;
  sa_.nLength = sizeof sa_;
  // sa_ points to sd_ and sd_ to acl_, so this object must outlive the call that uses the
  // attributes.
  sa_.lpSecurityDescriptor = &sd_;
  sa_.bInheritHandle = FALSE;
  ok_ = true;
}

PlatOwnerOnlySecurity::~PlatOwnerOnlySecurity() {
  if (acl_) LocalFree(acl_);
}

// The handle needs READ_CONTROL; without it the query fails and the object counts as not own.
bool plat_handle_is_own(HANDLE handle) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (GetSecurityInfo(handle, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &sd) != ERROR_SUCCESS)
    return false;
  // owner points into sd, so it must be compared before sd is freed.
  const bool own = is_own_sid(owner);
  LocalFree(sd);
  return own;
}

// Takes over h and closes it. Pass the result of the open call directly, since a null h is
// explained by GetLastError, which another call in between could change.
int plat_own_object_found(HANDLE h) {
  if (!h) {
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EPERM : ENOENT;
    return -1;
  }
  const bool own = plat_handle_is_own(h);
  CloseHandle(h);
  if (own) return 0;
  errno = EPERM;
  return -1;
}

// A path whose owner can't be read, a missing one included, gives false.
bool plat_path_is_own(const char* path) {
  if (!path) return false;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  std::wstring w = plat_wide(path);
  if (GetNamedSecurityInfoW(w.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                            nullptr, &sd) != ERROR_SUCCESS)
    return false;
  const bool own = is_own_sid(owner);
  LocalFree(sd);
  return own;
}

std::wstring plat_wide(const char* text) {
  if (!text || !*text) return std::wstring();
  // The length -1 makes the count include the terminator: "ab" gives 3, and the resize below
  // leaves 2.
  int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, &w[0], n);
  w.resize(static_cast<size_t>(n - 1));
  return w;
}

// Several system errors share one errno, and an unlisted one becomes EIO.
int plat_errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
      return ENOENT;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

std::string plat_error_text(DWORD error) {
  char text[256] = {};
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                 sizeof text, nullptr);
  // n is 0 when the system has no text for the error; s is then empty and the number is given
  // instead, such as "error 5".
  std::string s(text, n);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == '.' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "error " + std::to_string(error) : s;
}
