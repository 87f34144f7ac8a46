// Position numbers of created parts: a prefix, a backslash and a start number
// ("CR\1"). Mark prefixes complete a numbering text; a joint's own numbers
// come from its attributes "prefix_<kind>" and "startno_<kind>".
#pragma once

#include "tools/interface/tool_string.h"

enum : int {
  // The numbering field that the mark prefixes complete: 19 characters and a zero.
  CR_NUMBERING_TEXT_SIZE = 20,
  // The position-number field of the attribute readers: 21 characters and a zero.
  CR_POSITION_TEXT_SIZE = 22,
};

// Index of the mark prefixes "M\", "F\" and "CR\".
enum : int { CR_MARK_PREFIX_M = 0, CR_MARK_PREFIX_F = 1, CR_MARK_PREFIX_CR = 2 };

// Completes the numbering text in place (a CR_NUMBERING_TEXT_SIZE field; the
// result is cut to fit): empty -> prefix + "1"; no backslash -> prefix + text,
// where "1001", "2001" and "3001" count as "1"; a first backslash that ends
// the text -> "1" appended; anything else stays. An index outside 0 to 2
// changes nothing. The Cr form is the same.
void AddMarkPrefix(char* text, int index);
void AddMarkPrefixCr(char* text, int index);
// The completed empty text, assigned only when the text object is empty.
void DefaultMarkPrefix(tools::DString& text, int index);

// out (CR_POSITION_TEXT_SIZE bytes, cut to fit) = the object's text attribute
// "prefix_<kind>" (the default prefix when absent or empty), a backslash and
// the int attribute "startno_<kind>" ("1" when absent or unset). Answers 0.
// The Cr form is the same.
int GetPrefixStartNumber(int object_id, const char* kind, const char* default_prefix, char* out);
int GetPrefixStartNumberCr(int object_id, const char* kind, const char* default_prefix, char* out);
// The same into a text object.
int GetPrefixStartNumberText(int object_id, const char* kind, const char* default_prefix, tools::DString& out);

// The same with the two attribute names given whole; out as above.
char* BuildPositionNumber(int object_id, const char* prefix_name, const char* start_name, const char* default_prefix,
                          char* out);
char* BuildPositionNumberCr(int object_id, const char* prefix_name, const char* start_name,
                            const char* default_prefix, char* out);
// The text attribute, or the default when absent or empty; out as above.
void GetPrefixAttribute(int object_id, const char* name, const char* default_text, char* out);
void GetPrefixAttributeCr(int object_id, const char* name, const char* default_text, char* out);
// The int attribute; 1 when absent or unset.
void GetStartNumberAttribute(int object_id, const char* name, int* out);
void GetStartNumberAttributeCr(int object_id, const char* name, int* out);

// "-2147483647", the start number of a part that is not numbered.
const char* UnsetStartNumberText();
