// What the Win32 side of the platform shares: owner-only security for the named objects it makes, and whether an
// object or a file belongs to this user (its owner is the token's user or the token's default owner, which is the
// Administrators group for an elevated administrator).
#pragma once

#include <windows.h>

#include <string>

// Security attributes whose DACL grants everything to this user and nothing to anyone else; the object's owner
// is this user. Valid while the holder lives.
class PlatOwnerOnlySecurity {
 public:
  PlatOwnerOnlySecurity();
  ~PlatOwnerOnlySecurity();
  PlatOwnerOnlySecurity(const PlatOwnerOnlySecurity&) = delete;
  PlatOwnerOnlySecurity& operator=(const PlatOwnerOnlySecurity&) = delete;
  // Null when the descriptor could not be built (the object then gets no security of ours and is not made).
  SECURITY_ATTRIBUTES* attributes() { return ok_ ? &sa_ : nullptr; }

 private:
  SECURITY_ATTRIBUTES sa_{};
  SECURITY_DESCRIPTOR sd_{};
  PACL acl_ = nullptr;
  bool ok_ = false;
};

// Whether the kernel object behind handle is owned by this user.
bool plat_handle_is_own(HANDLE handle);
// What a name's removal answers, given the handle that opening the name gave (null: it did not open): 0 for an
// object of this user's, else -1 with errno ENOENT (none) or EPERM (another user's). Closes the handle.
int plat_own_object_found(HANDLE handle);
// Whether the file or folder at path (ANSI) is owned by this user; false when it has no owner to read.
bool plat_path_is_own(const char* path);

// UTF-16 of an ANSI text (the code page of the file and object names the C runtime uses).
std::wstring plat_wide(const char* text);
// The errno value that stands for a Windows error code.
int plat_errno_of(DWORD error);
// The system's text for a Windows error code, without its closing full stop ("error N" when it has none).
std::string plat_error_text(DWORD error);
