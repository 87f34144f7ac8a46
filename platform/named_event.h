// Named auto-reset events in the shape of Windows events, for two processes.
// An event is a named semaphore that is posted only while its value is 0, so
// it holds at most one signal; a successful wait consumes it; a reset takes it
// back to 0. Names go through plat_link_object_name; objects are owner only
// (mode 0600), and another user's semaphore is never used. An event this
// process created is removed when the process ends (plat_cleanup_add), as
// Windows drops it with its last handle.
#pragma once

struct plat_event_s;

constexpr long PLAT_INFINITE = -1;

enum plat_wait_result { PLAT_WAIT_SIGNALLED = 0, PLAT_WAIT_TIMEOUT = 1, PLAT_WAIT_FAILED = -1 };

// Opens this user's event, creating it non-signalled when it does not exist.
// Null on failure, with errno EPERM when the name is another user's.
plat_event_s* plat_create_event(const char* name);
// Creates a new event, non-signalled; an existing one is never opened. Null
// on failure, with errno EEXIST when the name is taken.
plat_event_s* plat_create_new_event(const char* name);
// Signals the event (no change when it is signalled already). 0 or -1.
int plat_set_event(plat_event_s* event);
// Takes the event back to non-signalled. 0 or -1.
int plat_reset_event(plat_event_s* event);
// Waits for the signal, at most timeout_ms milliseconds (PLAT_INFINITE: no limit).
plat_wait_result plat_wait_event(plat_event_s* event, long timeout_ms);
// Releases the handle; the name stays until plat_remove_event.
void plat_close_event(plat_event_s* event);
// Removes the name from the system when the event is this user's; 0, or -1
// with errno ENOENT when there is none and EPERM when it is another user's.
int plat_remove_event(const char* name);
