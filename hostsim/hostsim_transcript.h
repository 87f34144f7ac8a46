// Readable lines for the messages of a transcript.
#pragma once

#include <string>

#include "hostsim/hostsim_link.h"

// One message: direction, type and name, then one line per element (kind
// letter and size, and the value: a number for 4- and 8-byte value elements,
// the text for string elements, the byte count otherwise).
std::string hostsim_describe(const hostsim::TranscriptEntry& entry);
