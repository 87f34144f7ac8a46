// The local date and time that the transfer writes into its records and
// headings. The system clock unless a clock is set, so a test can fix it.
#pragma once

#include <ctime>
#include <string>

using TransferClock = std::tm (*)();

// Now, in local time (the time zone taken from the environment).
std::tm TransferLocalTime();
// Null goes back to the system clock.
void SetTransferClock(TransferClock clock);

// Now in the C library's text form, "Mon Dec 14 10:22:05 2026\n": the
// "Created On" date of the transfer's headings.
std::string TransferDateText();
