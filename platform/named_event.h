// Named auto-reset events for two processes. On Windows they are the system's
// events (CreateEventW with a DACL of this user alone; another owner's event
// of the name is refused), which end with their last handle. Elsewhere an
// event is a named semaphore that is posted only while its value is 0, so it
// holds at most one signal; a successful wait consumes it; a reset takes it
// back to 0; objects are owner only (mode 0600), another user's semaphore is
// never used, and an event this process created is removed when the process
// ends (plat_cleanup_add), as Windows drops it with its last handle. Names go
// through plat_link_object_name.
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
// Removes the name from the system when the event is this user's (on Windows
// the name goes with the event's last handle: nothing to do); 0, or -1 with
// errno ENOENT when there is none and EPERM when it is another user's.
int plat_remove_event(const char* name);
