// Attribute access and translated messages over the host commands.
#include "libJointSub/qz_attribute.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_user_points.h"

namespace {

// At most width - 1 characters of text (null taken as empty) and zeros to the
// end of the field.
void put_field(char* field, int width, const char* text) {
  std::memset(field, 0, static_cast<size_t>(width));
  // The copy stops at width - 1, so the last byte keeps its zero from the memset: a 20-byte name
  // field takes at most 19 characters. A null text leaves the whole field zero.
  if (text) std::memcpy(field, text, strnlen(text, static_cast<size_t>(width - 1)));
}

// A host field as text, never read past its width.
std::string field_text(const char* field, int width) { return std::string(field, strnlen(field, width)); }

// Unlike put_field this writes nothing behind the terminator, so it suits caller buffers whose
// remaining bytes must stay as they are. A null destination or a size below 1 is left alone.
void copy_bounded(char* destination, int size, const std::string& text) {
  if (!destination || size < 1) return;
  // A text exactly as long as the field must be cut too, as the zero needs a place: "Build 42"
  // into 4 bytes gives n = 3 and "Bui".
  size_t n = text.size() < static_cast<size_t>(size) ? text.size() : static_cast<size_t>(size - 1);
  std::memcpy(destination, text.data(), n);
  destination[n] = '\0';
}

// Clears just the first byte of the text, which is enough for readers that stop at the zero.
void set_unset(qz_attribute_value_s* value) {
  value->int_value = QZ_DEFAULT;
  value->double_value = QZ_DEFAULT_DOUBLE;
  value->text_value[0] = '\0';
}

// Truncated toward zero; a value outside the int range (and NaN) is unset.
int int_of(double v) {
  // Both limits lie one beyond the int range and are exclusive, so 2147483647.9 still truncates to
  // 2147483647 while 2147483648.0 is refused. Writing the test as a negated range also catches
  // NaN, for which both comparisons are false. The cast below is undefined outside this range.
  if (!(v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0)) return QZ_DEFAULT;
  return static_cast<int>(v);
}

// The decimal integer that starts the text, as atoi reads it; unset when it
// does not fit an int.
int int_of_text(const char* text) {
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would otherwise make a
  // good number unset. Text without leading digits gives 0, not the unset value.
  errno = 0;
  long long v = std::strtoll(text, nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return QZ_DEFAULT;
  return static_cast<int>(v);
}

// Zeroing the whole record first keeps stray stack bytes off the link and leaves text and value at
// zero for callers that don't fill them, such as qz_delete_attribute.
void fill_record(qz_attribute_s* record, const char* name, int object_id, int value_type) {
  std::memset(record, 0, sizeof *record);
  put_field(record->name, QZ_ATTRIBUTE_NAME_SIZE, name);
  record->object_id = object_id;
  record->value_type = value_type;
}

using AttributeCommand = int (*)(qz_attribute_s*);

// Shared path of the insert and update calls, which differ in the host command passed in. The
// function name is used for the null-pointer report; in that case the host isn't called and the
// answer is 0.
int send_value(AttributeCommand command, const char* function, const char* name, int object_id, int value_type,
               const qz_attribute_value_s* value) {
  if (!value) {
    qz_illegal_pointer(function);
    return 0;
  }
  qz_attribute_s record;
  fill_record(&record, name, object_id, value_type);
  // The link has one numeric slot, a double, so an int 7 travels as 7.0 and the type tells the
  // host how to take it. An int fits a double exactly.
  record.value = value_type == QZ_ATTRIBUTE_INT ? static_cast<double>(value->int_value) : value->double_value;
  // Two limits apply here: field_text stops at the 256 bytes of the value even without a
  // terminator, and put_field then cuts to the 79 characters of the record.
  put_field(record.text, QZ_ATTRIBUTE_TEXT_SIZE,
            field_text(value->text_value, QZ_ATTRIBUTE_VALUE_TEXT_SIZE).c_str());
  return command(&record);
}

qz_attribute_value_s int_value(int v) {
  qz_attribute_value_s value{};
  value.int_value = v;
  value.double_value = 0.0;
  return value;
}

qz_attribute_value_s double_value(double v) {
  qz_attribute_value_s value{};
  value.int_value = 0;
  value.double_value = v;
  return value;
}

qz_attribute_value_s string_value(const char* text) {
  qz_attribute_value_s value{};
  value.double_value = 0.0;
  // Cut to the 80-byte link width although the field has 256 bytes, since send_value could pass on
  // no more than that. The bytes behind it are zero from the initialiser.
  put_field(value.text_value, QZ_ATTRIBUTE_TEXT_SIZE, text);
  return value;
}

}  // namespace

// The typed readers all go through here: the host decides the type, and the answer is converted
// into each form that type can give. The caller picks the form it wants, so an attribute stored as
// a double can be read as an int.
int get_attribute_value(const char* name, int object_id, qz_attribute_value_s* value) {
  if (!value) {
    qz_illegal_pointer("get_attribute_value");
    return 0;
  }
  char field[QZ_ATTRIBUTE_NAME_SIZE];
  put_field(field, QZ_ATTRIBUTE_NAME_SIZE, name);
  if (qz_trace_on()) std::printf("get_attribute_value started\n");
  qz_attribute_s record;
  std::memset(&record, 0, sizeof record);
  // Done before the host is asked, so that a missing attribute and an unreadable type both leave
  // the unset forms behind. The typed readers copy their form without looking at the result and
  // depend on this.
  set_unset(value);
  if (!ucmd_get_attribute_value(field, object_id, &record)) return 0;
  if (qz_trace_on()) std::printf("get_attribute_value 2\n");
  const std::string text = field_text(record.text, QZ_ATTRIBUTE_TEXT_SIZE);
  switch (record.value_type) {
    case QZ_ATTRIBUTE_INT:
    case QZ_ATTRIBUTE_DOUBLE:
    // The numeric types leave the text empty, which is why qz_get_attribute_string answers 0 for
    // them.
    case QZ_ATTRIBUTE_FLOAT:
      value->double_value = record.value;
      value->int_value = int_of(record.value);
      return 1;
    case QZ_ATTRIBUTE_STRING:
      // Both numbers are read from the start of the text: "  12abc " gives 12 and 12.0, and "2.75"
      // gives 2 and 2.75. The text itself is kept with its blanks.
      value->int_value = int_of_text(text.c_str());
      value->double_value = std::atof(text.c_str());
      copy_bounded(value->text_value, QZ_ATTRIBUTE_VALUE_TEXT_SIZE, text);
      return 1;
    case QZ_ATTRIBUTE_NUMBER_AND_TEXT:
      value->double_value = record.value;
      value->int_value = int_of(record.value);
      copy_bounded(value->text_value, QZ_ATTRIBUTE_VALUE_TEXT_SIZE, text);
      return 1;
    // An unknown type looks to the caller just like a missing attribute: 0 and the unset forms.
    default:
      return 0;
  }
}

int qz_get_attribute_int(const char* name, int object_id, int* destination) {
  qz_attribute_value_s value;
  int result = get_attribute_value(name, object_id, &value);
  // The value is set even when the read failed, so a null destination turns this call into a plain
  // test for the attribute.
  if (destination) *destination = value.int_value;
  return result;
}

int qz_get_attribute_double(const char* name, int object_id, double* destination) {
  if (!destination) {
    qz_illegal_pointer("qz_get_attribute_double");
    return 0;
  }
  qz_attribute_value_s value;
  int result = get_attribute_value(name, object_id, &value);
  *destination = value.double_value;
  return result;
}

int qz_get_attribute_string(const char* name, int object_id, char* destination, int size) {
  if (!destination || size < 1) {
    qz_illegal_pointer("qz_get_attribute_string");
    return 0;
  }
  qz_attribute_value_s value;
  int result = get_attribute_value(name, object_id, &value);
  std::string text = field_text(value.text_value, QZ_ATTRIBUTE_VALUE_TEXT_SIZE);
  size_t first = text.find_first_not_of(' ');
  // Reached for a missing attribute, a blank text and a purely numeric attribute; the answer is 0
  // even if the host found the attribute.
  if (first == std::string::npos) {
    destination[0] = '\0';
    return 0;
  }
  size_t last = text.find_last_not_of(' ');
  // Trimming comes before cutting, so leading blanks use up no room in a short destination. Only
  // the blank character is trimmed, not tabs.
  copy_bounded(destination, size, text.substr(first, last - first + 1));
  return result;
}

int qz_get_position_number_text(const char* prefix_name, const char* start_name, int object_id, char* destination) {
  char text[QZ_POSITION_NUMBER_TEXT_SIZE];
  // The result can be ignored because a failed read leaves an empty string in text, so a missing
  // prefix just adds nothing.
  qz_get_attribute_string(prefix_name, object_id, text, sizeof text);
  qz_attribute_value_s start;
  // The default number. Sixteen bytes are enough for the backslash, the 11 characters of the
  // lowest int and the zero.
  char number[16] = "\\1";
  // A start attribute whose value doesn't fit an int reads as unset and so keeps the default "\1",
  // like a missing one.
  if (get_attribute_value(start_name, object_id, &start) && start.int_value != QZ_DEFAULT)
    std::snprintf(number, sizeof number, "\\%d", start.int_value);
  std::string joined = field_text(text, sizeof text) + number;
  // The number stands last and is lost first: a prefix of 79 characters fills the field and
  // nothing of "\123" remains.
  copy_bounded(destination, QZ_POSITION_NUMBER_TEXT_SIZE, joined);
  return 1;
}

int qz_insert_attribute_value(const char* name, int object_id, int value_type, const qz_attribute_value_s* value) {
  return send_value(ucmd_insert_attribute, "qz_insert_attribute_value", name, object_id, value_type, value);
}

// The value comes by pointer so that a null can be reported under this function's own name before
// anything is built.
int qz_insert_attribute_int(const char* name, int object_id, const int* value) {
  if (!value) {
    qz_illegal_pointer("qz_insert_attribute_int");
    return 0;
  }
  qz_attribute_value_s v = int_value(*value);
  return qz_insert_attribute_value(name, object_id, QZ_ATTRIBUTE_INT, &v);
}

int qz_insert_attribute_double(const char* name, int object_id, const double* value) {
  if (!value) {
    qz_illegal_pointer("qz_insert_attribute_double");
    return 0;
  }
  qz_attribute_value_s v = double_value(*value);
  return qz_insert_attribute_value(name, object_id, QZ_ATTRIBUTE_DOUBLE, &v);
}

// No null check as in the numeric writers: put_field takes a null text as empty, so the attribute
// is written with an empty text.
int qz_insert_attribute_string(const char* name, int object_id, const char* text) {
  qz_attribute_value_s v = string_value(text);
  return qz_insert_attribute_value(name, object_id, QZ_ATTRIBUTE_STRING, &v);
}

int qz_update_attribute_value(const char* name, int object_id, int value_type, const qz_attribute_value_s* value) {
  return send_value(ucmd_update_attribute, "qz_update_attribute_value", name, object_id, value_type, value);
}

int qz_update_attribute_int(const char* name, int object_id, const int* value) {
  if (!value) {
    qz_illegal_pointer("qz_update_attribute_int");
    return 0;
  }
  qz_attribute_value_s v = int_value(*value);
  return qz_update_attribute_value(name, object_id, QZ_ATTRIBUTE_INT, &v);
}

int qz_update_attribute_double(const char* name, int object_id, const double* value) {
  if (!value) {
    qz_illegal_pointer("qz_update_attribute_double");
    return 0;
  }
  qz_attribute_value_s v = double_value(*value);
  return qz_update_attribute_value(name, object_id, QZ_ATTRIBUTE_DOUBLE, &v);
}

int qz_update_attribute_string(const char* name, int object_id, const char* text) {
  qz_attribute_value_s v = string_value(text);
  return qz_update_attribute_value(name, object_id, QZ_ATTRIBUTE_STRING, &v);
}

// Only name, object and type are filled in; text and value go to the host as zeros.
int qz_delete_attribute(const char* name, int object_id, int value_type) {
  qz_attribute_s record;
  fill_record(&record, name, object_id, value_type);
  return ucmd_delete_attribute(&record);
}

int qz_delete_attribute_int(const char* name, int object_id) {
  return qz_delete_attribute(name, object_id, QZ_ATTRIBUTE_INT);
}
int qz_delete_attribute_double(const char* name, int object_id) {
  return qz_delete_attribute(name, object_id, QZ_ATTRIBUTE_DOUBLE);
}
int qz_delete_attribute_string(const char* name, int object_id) {
  return qz_delete_attribute(name, object_id, QZ_ATTRIBUTE_STRING);
}

int qz_get_translated_message(const char* group, const char* message, char* destination, int size) {
  char group_field[QZ_MESSAGE_KEY_SIZE], name_field[QZ_MESSAGE_KEY_SIZE];
  char answer[QZ_MESSAGE_ANSWER_SIZE] = {};
  put_field(group_field, QZ_MESSAGE_KEY_SIZE, group);
  put_field(name_field, QZ_MESSAGE_KEY_SIZE, message);
  int result = ucmdGetTranslatedMessageByName(group_field, name_field, answer) ? 1 : 0;
  // The fallback is the message name as the caller passed it, not the copy cut to 63 characters
  // for the host. A null name gives an empty text.
  copy_bounded(destination, size, result ? field_text(answer, sizeof answer) : std::string(message ? message : ""));
  return result;
}

int qz_get_translated_message_by_number(const char* group, int number, char* destination, int size) {
  char group_field[QZ_MESSAGE_KEY_SIZE];
  char answer[QZ_MESSAGE_ANSWER_SIZE] = {};
  put_field(group_field, QZ_MESSAGE_KEY_SIZE, group);
  int result = ucmdGetTranslatedMessageByNumber(group_field, number, answer) ? 1 : 0;
  std::string text;
  if (result) {
    text = field_text(answer, sizeof answer);
  } else {
    // Without a translation the caller still gets something that can be looked up: group "joint"
    // and number 12 give "joint:12".
    text = std::string(group ? group : "") + ":" + std::to_string(number);
  }
  copy_bounded(destination, size, text);
  return result;
}
