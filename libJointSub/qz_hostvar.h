// The joint API's access to the host's own variables and to its unit
// question, and the bounded text copies that every fixed-size text field of
// the joint API goes through.
#pragma once

#include <cstddef>
#include <cstring>

enum : int {
  QZ_GETENV_BUFFER_SIZE = 2048,  // 2047 characters and the terminating zero
  QZ_GETENV_NAME_SIZE = 256,     // names are sent with at most 255 characters
};

// The value of a host variable, asked over the link: a pointer into one
// process-wide buffer that the next qz_getenv by anyone overwrites (a nested
// served call may ask in between, so keep a copy before the next host
// command). Null for a null name or when the host answers 0 (not set); a
// variable that is set but empty gives "". A value that fills the buffer
// (qz_text_fits_field) is reported and taken as not set.
const char* qz_getenv(const char* name);
// The same value in a fresh 2048-byte heap buffer the caller frees with
// free(); null when the name is null, memory is short or the host answers 0.
char* qz_getenv_copy(const char* name);

// Whether a text the host sent in a field of n bytes is whole: it fills no more than n - 2 characters. A text that
// reaches the field's end (n - 1 characters, or no zero within it) may be the host's cut of a longer one, which
// names another folder or file, so the process takes it as not given.
bool qz_text_fits_field(const char* text, int n);
// Says on standard error, once for each text, that `what` (the start and end of text) does not fit in the
// process's field of n bytes and is not used.
void qz_report_text_not_fitting(const char* what, const char* text, int n);

// Nonzero when the model works in imperial units (the host is asked each time).
int qz_imperial_unit_used();
int qz_is_imperial();

// Bounded copy into a field of n bytes: at most n - 1 characters and a zero.
// 0 for a null destination or source; n of 0 copies nothing and answers 1.
int qz_copy_text(char* destination, const char* source, int n);
// Bounded append: the destination stays within n - 1 characters and a zero.
// 0 for a null destination or text.
int qz_append_text(char* destination, const char* text, int n);
// At most n - 1 characters of source (null taken as empty) and a zero;
// nothing for a null destination or n below 1.
void qz_copy_text_truncated(char* destination, int n, const char* source);

// A text (null taken as empty) into a whole record field: at most W - 1
// characters, the rest of the field zero-filled so no stale bytes are sent.
template <std::size_t W>
void qz_fill_field(char (&field)[W], const char* source) {
  std::size_t n = 0;
  while (source && n < W - 1 && source[n]) ++n;
  if (n) std::memcpy(field, source, n);
  std::memset(field + n, 0, W - n);
}
