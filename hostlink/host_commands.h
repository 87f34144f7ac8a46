// Client stubs of the host's user commands: one function per command, named
// as the command, sending its arguments as the command's elements and reading
// them back from the host's reply. Declared from the command list.
//
// Every stub returns 0 (or nothing) at once when the call cannot be made (the
// link is closed, the host answered with an exit, the message was too big);
// its arguments are then left as they were. String and pointer arguments are
// in and out: the host's reply overwrites the buffers they point to. Value
// arguments go out only.
#pragma once

#include "hostlink/host_records.h"

#define HC_V(bytes, type) type
#define HC_S(bytes, type) type*
#define HC_P(bytes, type) type*
#define HOST_COMMAND(name, result, ...) result name(__VA_ARGS__);
#define HOST_COMMAND0(name, result) result name();
#define HOST_COMMAND_VARIABLE(name, result)
#include "hostlink/host_commands.def"

// Told the name and the answer of every command that answers an int, once
// the host answered it (a call that could not be made is not told): the joint
// API judges the host's answers to the commands that change the model by it.
// One observer for the process; null (the start) tells nobody.
using hc_answer_observer = void (*)(const char* command, int answer);
void hc_set_answer_observer(hc_answer_observer observer);

// Byte sizes of the fixed fields of ucmd_get_object_values.
enum : int {
  UCMD_OBJECT_VALUE_NAME_SIZE = 80,   // each name travels in 80 bytes: 79 characters and a zero
  UCMD_OBJECT_VALUE_SIZE = 104,       // each value comes back in 104 bytes
};

// Asks the host for the values of n named values of one object. Sends the
// object id and n as ints and each name cut to 79 characters in an 80-byte
// buffer; the host answers the n values, 104 bytes each, into values, which
// must hold 104 * n bytes. A request or reply that would not fit the link's
// message limit is refused with a report on standard error and answers 0,
// as does a negative n or a null names array with n above 0 (values are then
// left untouched).
int ucmd_get_object_values(int object_id, int n, const char* const* names, char* values);

// Largest n whose request and reply both fit one message.
int ucmd_get_object_values_max_names();
