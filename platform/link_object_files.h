// The files behind the link objects on POSIX systems, and who owns them
// (Windows link objects are no files: their owner is read from the object).
//
// POSIX shared-memory objects and named semaphores live as files in
// /dev/shm: the object "/name" is the file /dev/shm/name, the semaphore
// "/name" the file /dev/shm/sem.name. That folder is sticky, so only the
// owner of such a file (or the superuser) can remove or replace it: a file
// found to belong to this user stays this user's until this user removes it.
#pragma once

#include <string>

enum plat_link_object_kind { PLAT_LINK_BLOCK = 0, PLAT_LINK_EVENT = 1 };

// The file behind the link object with this system name (see
// plat_link_object_name).
std::string plat_link_object_file(const char* system_name, plat_link_object_kind kind);

enum plat_owner { PLAT_OWNER_NONE = 0, PLAT_OWNER_THIS_USER = 1, PLAT_OWNER_OTHER = 2 };

// Who holds the file: nobody (it does not exist), this user (a regular file
// of the effective user id), or someone else (another owner, or not a
// regular file: a link object of this user is never anything else).
plat_owner plat_file_owner(const std::string& file);

// The file of a link object of this user; on another user's object errno is
// set to EPERM and false returned, on a missing one ENOENT.
bool plat_link_object_is_own(const char* system_name, plat_link_object_kind kind, std::string* file);
