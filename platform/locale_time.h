// Local date and time texts of GetDateFormatEx(DATE_SHORTDATE) and
// GetTimeFormatEx for the user's locale: those calls on Windows (in the ANSI
// code page), elsewhere strftime's %x and %X for the environment's LC_TIME.
#pragma once

#include <cstdint>

// The short date of a time (seconds since 1970-01-01 UTC) in local time.
// Gives the length written (without terminator), 0 when it does not fit.
int plat_format_short_date(int64_t time, char* buf, int size);
// The time of day of a time in local time, as the locale writes it.
int plat_format_time(int64_t time, char* buf, int size);
