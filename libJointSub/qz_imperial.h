// Rounding of lengths to steps (inch steps when the host variable
// QZ_IMPERIAL_INPUT is set), standard plate thicknesses and their text, and
// the small number and profile texts of the joint API.
#pragma once

// The inch step (1/32 inch doubled up to 1 inch, then whole inches) nearest
// to |length|, with the length's sign (0 counts as positive).
double qz_inch_step(double length);
// value rounded to a multiple of step: the next multiple above for a positive
// step, the multiple at or below for a negative one; 0 for a 0 step.
double qz_round_to_step(double value, double step);
// The given thickness when set (a negative one gives 0), else the next
// standard thickness above the computed one.
double qz_plate_thickness(double computed, double given);
// The thickness as text with QZ_PLATE_ROUNDING_DECIMALS decimals (1 when not
// set), trailing zeros dropped; a static text the next call overwrites.
const char* qz_plate_thickness_text(double thickness);

// values[1] + ... + values[count - 1]; 0 for a count below 2.
double qz_spacing_total(int count, const double* values);
// destination (80 bytes) = text1 followed by text2, at most 79 characters.
int qz_join_profile_text(char* destination, const char* text1, const char* text2);
// The value in decimal into buffer (at least 12 bytes); returns buffer.
char* qz_int_text(int value, int ignored, char* buffer);
// The value in decimal in a static text the next call overwrites.
const char* qz_int_static_text(int value);
