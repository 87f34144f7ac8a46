// Word, list, number and NAME=value readers over fixed 80-character fields.
#include "libJointSub/qz_attr_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_joint_records.h"

// Takes words, numbers and NAME=value settings out of bounded text fields. The attribute readers
// share one path: for_each_value cuts each 80-character line into items with qz_split_text,
// matches them against a key in capitals and hands the value text to a small reader for its type.
// The list readers and the bolt-group reader are built from repeated calls of these, so the order
// of their calls decides which setting wins. What is not found in the text generally stays as the
// caller set it, so callers fill in their starting values first.
void qz_upper_case(char* text) {
  if (!text) return;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF, which a plain char may hold.
  for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

void qz_squeeze_blanks(char* field) {
  if (!field) return;
  int out = 0;
  // Compacting in place works because out never passes i, so no character is overwritten before it
  // is read.
  for (int i = 0; i < QZ_TEXT_FIELD - 1 && field[i]; ++i)
    if (field[i] != ' ') field[out++] = field[i];
  for (int i = out; i < QZ_TEXT_FIELD - 1; ++i) field[i] = ' ';
  field[QZ_TEXT_FIELD - 1] = '\0';
}

// Adjacent separators give empty items: "a,,b" split at "," gives "a", "" and "b", and a trailing
// separator gives a last empty item. An empty separator gives the whole line as one item. Whatever
// follows the twentieth item is dropped.
int qz_split_text(const char* text, const char* separator, int* count, char items[][QZ_TEXT_FIELD]) {
  if (!text || !separator || !count || !items) return 0;
  char line[QZ_TEXT_FIELD];
  qz_copy_text(line, text, sizeof line);
  size_t sep_len = std::strlen(separator);
  int n = 0;
  const char* p = line;
  while (n < QZ_SPLIT_MAX_ITEMS) {
    const char* next = sep_len ? std::strstr(p, separator) : nullptr;
    size_t len = next ? static_cast<size_t>(next - p) : std::strlen(p);
    if (len > QZ_TEXT_FIELD - 1) len = QZ_TEXT_FIELD - 1;
    std::memcpy(items[n], p, len);
    items[n][len] = '\0';
    ++n;
    if (!next) break;
    p = next + sep_len;
  }
  *count = n;
  return 1;
}

// The caller sets *more to 1 before the first call and passes the same cursor and flag on each
// time. Once *more is 0, word and cursor stay as they are.
int qz_next_word(const char** cursor, char* word, int* more) {
  if (!cursor || !*cursor || !word || !more) {
    if (more) *more = 0;
    return 0;
  }
  if (!*more) return 0;
  const char* p = *cursor;
  while (*p == ' ') ++p;
  int n = 0;
  while (*p && *p != ' ' && *p != '\n') {
    // The cursor moves on even when the word is full, so the tail of an overlong word is skipped
    // and does not come back as the next word.
    if (n < QZ_TEXT_FIELD - 1) word[n++] = *p;
    ++p;
  }
  word[n] = '\0';
  // Only the character that ended the word counts: a blank lets another
  // word come, even when nothing but blanks follows.
  if (*p == '\0' || *p == '\n') *more = 0;
  *cursor = p;
  return *more;
}

int qz_parse_spacing_list(const char* text, double* values, int capacity) {
  if (!text || !values || capacity <= 0) return 0;
  const char* cursor = text;
  int more = 1, stored = 0;
  char word[QZ_TEXT_FIELD];
  while (more && stored < capacity) {
    qz_next_word(&cursor, word, &more);
    // Trailing blanks give one empty word, and that call also clears more, so the loop ends.
    if (!word[0]) continue;
    int n = 0;
    double v = 0.0;
    // "3*50" reads both parts and adds 50 three times. A plain "75" reads only the count and falls
    // to the next test. A zero is dropped there, but "2*0" does store two zeros.
    if (std::sscanf(word, "%d*%lf", &n, &v) == 2) {
      for (int i = 0; i < n && stored < capacity; ++i) values[stored++] = v;
    } else if (std::sscanf(word, "%lf", &v) == 1 && v != 0.0) {
      values[stored++] = v;
    }
  }
  return stored;
}

namespace {

// The text (at most 79 characters) with everything but the numbers blanked.
void filter_numbers(const char* text, char* out) {
  char in[QZ_TEXT_FIELD];
  qz_copy_text(in, text, sizeof in);
  size_t n = std::strlen(in);
  for (size_t i = 0; i < n; ++i) {
    char c = in[i];
    // Looks at the input, not at the filtered output, so "12-5" becomes "12 5" and gives 12 and 5,
    // while the minus in "x60 -5" follows a blank and stays.
    bool after_digit = i > 0 && std::isdigit(static_cast<unsigned char>(in[i - 1]));
    bool keep = std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && after_digit) || (c == '-' && !after_digit);
    out[i] = keep ? c : ' ';
  }
  out[n] = '\0';
}

int read_doubles(const char* text, double v[8]) {
  char f[QZ_TEXT_FIELD];
  filter_numbers(text, f);
  int n = std::sscanf(f, "%lf %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
  // sscanf answers EOF, a negative number, when the filtered text is all blanks; callers get a
  // count of 0 instead.
  return n < 0 ? 0 : n;
}

}  // namespace

double qz_number_in_text(int index, const char* text) {
  if (!text || index < 1 || index > 8) return 0.0;
  double v[8] = {};
  return read_doubles(text, v) >= index ? v[index - 1] : 0.0;
}
double qz_number_in_text_2(int index, const char* text) { return qz_number_in_text(index, text); }

// %d stops at a decimal point and the whole scan ends there: "PL 12.5 8" gives 12 for index 1 and
// 0 for every later index.
int qz_integer_in_text(int index, const char* text) {
  if (!text || index < 1 || index > 8) return 0;
  char f[QZ_TEXT_FIELD];
  filter_numbers(text, f);
  int v[8] = {};
  int n = std::sscanf(f, "%d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
  return n >= index ? v[index - 1] : 0;
}

// values must have room for nine doubles, since all of values[0] to values[8] are written however
// few numbers were read.
int qz_numbers_in_text(const char* text, double* values) {
  if (!text || !values) return 0;
  double v[8] = {};
  int n = read_doubles(text, v);
  values[0] = n;
  for (int i = 0; i < 8; ++i) values[i + 1] = i < n ? v[i] : 0.0;
  return 1;
}
int qz_numbers_in_text_2(const char* text, double* values) { return qz_numbers_in_text(text, values); }

namespace {

// "NAME=" from a name of at most 18 characters, in capitals.
void make_key(const char* name, char key[QZ_ATTR_NAME_MAX + 2]) {
  qz_copy_text(key, name, QZ_ATTR_NAME_MAX + 1);
  qz_upper_case(key);
  qz_append_text(key, "=", QZ_ATTR_NAME_MAX + 2);
}

// Calls read(value text) for every item NAME=value of the lines, in order.
template <class Read>
int for_each_value(const char* name, const char* text, int lines, Read read) {
  if (!name || !text) return 0;
  char key[QZ_ATTR_NAME_MAX + 2];
  make_key(name, key);
  size_t key_len = std::strlen(key);
  int found = 0;
  for (int l = 0; l < lines; ++l) {
    char line[QZ_TEXT_FIELD];
    // Lines lie at fixed steps of 80 characters, so text must hold as many lines as the reader
    // asks for, also when the last ones are empty.
    qz_copy_text(line, text + QZ_TEXT_FIELD * l, sizeof line);
    int count = 0;
    char items[QZ_SPLIT_MAX_ITEMS][QZ_TEXT_FIELD];
    qz_split_text(line, ", ", &count, items);
    for (int i = 0; i < count; ++i)
      if (std::strncmp(items[i], key, key_len) == 0) {
        // Every matching item is read, so the last one that reads wins. One that fails rings the
        // bell and leaves an earlier success standing.
        if (read(items[i] + key_len)) found = 1;
        else mnc_bell();
      }
  }
  return found;
}

}  // namespace

int qz_read_text_value(char* destination, const char* name, const char* text) {
  if (!destination) return 0;
  return for_each_value(name, text, QZ_ATTR_TEXT_LINES, [&](const char* v) {
    char word[QZ_TEXT_FIELD];
    // The value ends at the first blank, and an empty value fails, leaving destination unchanged.
    if (std::sscanf(v, "%79s", word) != 1) return false;
    qz_copy_text(destination, word, QZ_TEXT_FIELD);
    return true;
  });
}

int qz_read_double_value(double* destination, const char* name, const char* text) {
  if (!destination) return 0;
  return for_each_value(name, text, QZ_ATTR_TEXT_LINES, [&](const char* v) {
    // DEF counts as a value that was read, which matters to qz_read_double_list.
    if (std::strncmp(v, "DEF", 3) == 0) {
      *destination = QZ_DEFAULT_DOUBLE;
      return true;
    }
    double d = 0.0;
    if (std::sscanf(v, "%lf", &d) != 1) return false;
    *destination = d;
    return true;
  });
}

// Reads one line more than the other readers, so text must hold five lines. "NW=4.7" gives 4.
int qz_read_int_value(int* destination, const char* name, const char* text) {
  if (!destination) return 0;
  return for_each_value(name, text, QZ_ATTR_INT_LINES, [&](const char* v) {
    int i = 0;
    if (std::sscanf(v, "%d", &i) != 1) return false;
    *destination = i;
    return true;
  });
}

namespace {
// NAME followed by the number i, bounded like every name.
void numbered_name(const char* name, int i, char out[QZ_TEXT_FIELD]) {
  qz_copy_text(out, name, QZ_TEXT_FIELD);
  qz_append_text(out, qz_int_static_text(i), QZ_TEXT_FIELD);
}
}  // namespace

int qz_read_double_list(int count, const char* text, const char* name, double default_value, double* list) {
  if (!text || !name || !list) return 0;
  double all = 0.0;
  // With "LW=50, LW2=75" and count 3 the list becomes 50, 75, 50. "LW=DEF" also takes this branch,
  // so the elements become QZ_DEFAULT_DOUBLE and default_value is not used.
  if (qz_read_double_value(&all, name, text)) {
    for (int i = 1; i <= count; ++i) list[i] = all;
  } else {
    for (int i = 1; i <= count; ++i)
      if (list[i] == QZ_DEFAULT_DOUBLE) list[i] = default_value;
  }
  char single[QZ_TEXT_FIELD];
  // Single elements come after the common value, so they win wherever they stand in the text.
  for (int i = 1; i <= count; ++i) {
    numbered_name(name, i, single);
    qz_read_double_value(&list[i], single, text);
  }
  return 1;
}

int qz_read_text_list(int count, const char* text, const char* name, char list[][QZ_TEXT_FIELD]) {
  if (!text || !name || !list) return 0;
  char all[QZ_TEXT_FIELD] = {};
  // "xx" as the common value keeps each element as it was; for a single element it is stored like
  // any other text.
  if (qz_read_text_value(all, name, text) && std::strcmp(all, "xx") != 0)
    for (int i = 1; i <= count; ++i) qz_copy_text(list[i], all, QZ_TEXT_FIELD);
  char single[QZ_TEXT_FIELD];
  for (int i = 1; i <= count; ++i) {
    numbered_name(name, i, single);
    qz_read_text_value(list[i], single, text);
  }
  return 1;
}

int qz_read_screw_group_text(const char* text, char* m, int* nw, double* lw, double* lwa, double* rw, double* rwf,
                             int* lwtyp, int* nb, double* lb, double* lba, double* rb, double* rbf, int* lbtyp,
                             int* too_many) {
  if (!text || !m || !nw || !lw || !lwa || !rw || !rwf || !lwtyp || !nb || !lb || !lba || !rb || !rbf || !lbtyp ||
      !too_many)
    return 0;
  // NW1 is read after NW and so wins when both are given; NB1 and M1 work the same way.
  qz_read_int_value(nw, "nw", text);
  qz_read_int_value(nw, "nw1", text);
  qz_read_int_value(nb, "nb", text);
  qz_read_int_value(nb, "nb1", text);
  qz_read_text_value(m, "m", text);
  qz_read_text_value(m, "m1", text);
  qz_read_double_value(rwf, "rwf", text);
  qz_read_double_value(rbf, "rbf", text);
  qz_read_double_value(lwa, "lwa", text);
  qz_read_double_value(lba, "lba", text);
  qz_read_int_value(lwtyp, "lwtyp", text);
  qz_read_int_value(lbtyp, "lbtyp", text);
  // Products of unset counts must not overflow.
  *too_many = static_cast<long long>(*nb) * static_cast<long long>(*nw) > 100 ? 1 : 0;
  // Passing QZ_DEFAULT_DOUBLE as the default leaves unset elements unset. All 100 elements are
  // handled whatever nw and nb say.
  qz_read_double_list(100, text, "lw", QZ_DEFAULT_DOUBLE, lw);
  qz_read_double_list(100, text, "lb", QZ_DEFAULT_DOUBLE, lb);
  qz_read_double_list(2, text, "rw", QZ_DEFAULT_DOUBLE, rw);
  qz_read_double_list(2, text, "rb", QZ_DEFAULT_DOUBLE, rb);
  return 1;
}
