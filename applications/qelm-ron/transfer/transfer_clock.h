// The local date and time that the transfer writes into its records and
// headings. The system clock unless a clock is set, so a test can fix it.
#pragma once

#include <ctime>

using TransferClock = std::tm (*)();

// Now, in local time (the time zone taken from the environment).
std::tm TransferLocalTime();
// Null goes back to the system clock.
void SetTransferClock(TransferClock clock);
