// Named user attributes of model objects, read, written and deleted through
// the host (which keeps them; nothing is cached here), the position-number
// text built from two of them, and translated message texts.
#pragma once

#include <cstddef>

enum : int {
  QZ_ATTRIBUTE_NAME_SIZE = 20,   // 19 characters and a zero
  QZ_ATTRIBUTE_TEXT_SIZE = 80,   // 79 characters and a zero on the link
  QZ_ATTRIBUTE_VALUE_TEXT_SIZE = 256,
  QZ_POSITION_NUMBER_TEXT_SIZE = 80,
  QZ_MESSAGE_KEY_SIZE = 64,      // group and message names: 63 characters
  QZ_MESSAGE_ANSWER_SIZE = 512,
};

// Value types of the attribute record.
enum : int {
  QZ_ATTRIBUTE_INT = 0,
  QZ_ATTRIBUTE_DOUBLE = 1,
  QZ_ATTRIBUTE_STRING = 2,
  QZ_ATTRIBUTE_NUMBER_AND_TEXT = 3,  // answered by the host only
  QZ_ATTRIBUTE_FLOAT = 7,            // answered by the host only
};

// The host's attribute record (128 bytes), sent with every byte not set zero.
struct qz_attribute_s {
  int zero;
  char name[QZ_ATTRIBUTE_NAME_SIZE];
  int object_id;
  int value_type;
  char text[QZ_ATTRIBUTE_TEXT_SIZE];
  double value;
  unsigned char tail[8];
};
static_assert(sizeof(qz_attribute_s) == 128 && offsetof(qz_attribute_s, name) == 4 &&
                  offsetof(qz_attribute_s, object_id) == 24 && offsetof(qz_attribute_s, value_type) == 28 &&
                  offsetof(qz_attribute_s, text) == 32 && offsetof(qz_attribute_s, value) == 112,
              "attribute record layout on the link");

// A value in every form: unset int and double and an empty text when absent.
struct qz_attribute_value_s {
  int int_value;
  double double_value;
  char text_value[QZ_ATTRIBUTE_VALUE_TEXT_SIZE];
};

// Reading. Names are cut to 19 characters; a null name is sent empty.
// 1 when the host has the attribute with a readable type (0, 1, 2, 3, 7).
int get_attribute_value(const char* name, int object_id, qz_attribute_value_s* value);
// destination may be null; it receives the unset int on failure.
int qz_get_attribute_int(const char* name, int object_id, int* destination);
// destination receives the unset double on failure.
int qz_get_attribute_double(const char* name, int object_id, double* destination);
// The text without leading and trailing blanks, cut to size - 1 characters;
// 0 and an empty destination when it is empty or all blanks.
int qz_get_attribute_string(const char* name, int object_id, char* destination, int size);
// prefix attribute text + "\<start number>" ("\1" without one) into
// destination (80 bytes); always 1.
int qz_get_position_number_text(const char* prefix_name, const char* start_name, int object_id, char* destination);

// Writing and deleting; each answers the host's result (nonzero: done).
// Types 0, 1 and 2; the numeric slot takes int_value for type 0, else
// double_value; the text is cut to 79 characters.
int qz_insert_attribute_value(const char* name, int object_id, int value_type, const qz_attribute_value_s* value);
int qz_insert_attribute_int(const char* name, int object_id, const int* value);
int qz_insert_attribute_double(const char* name, int object_id, const double* value);
int qz_insert_attribute_string(const char* name, int object_id, const char* text);
int qz_update_attribute_value(const char* name, int object_id, int value_type, const qz_attribute_value_s* value);
int qz_update_attribute_int(const char* name, int object_id, const int* value);
int qz_update_attribute_double(const char* name, int object_id, const double* value);
int qz_update_attribute_string(const char* name, int object_id, const char* text);
int qz_delete_attribute(const char* name, int object_id, int value_type);
int qz_delete_attribute_int(const char* name, int object_id);
int qz_delete_attribute_double(const char* name, int object_id);
int qz_delete_attribute_string(const char* name, int object_id);

// Translated messages: 1 and the translation, or 0 and the message name (by
// name) or "group:number" (by number); at most size - 1 characters. A null
// destination or a size below 1 only gives the result.
int qz_get_translated_message(const char* group, const char* message, char* destination, int size);
int qz_get_translated_message_by_number(const char* group, int number, char* destination, int size);
