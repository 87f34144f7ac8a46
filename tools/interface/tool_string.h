// tools::DString, the system's string value: exactly one heap char pointer (a
// dynamic C string, null for the empty text). Copying duplicates the text, moving
// hands the pointer over. Comparisons and queries treat a null text and an empty
// one alike; only ptr() tells them apart.
#pragma once

#include <string>

namespace tools {

// The user-provided destructor keeps this type from being trivially copyable, so
// Array::SetCapacity moves its elements one by one. A raw byte copy would leave old and new slots
// holding the same pointer when the old storage is deleted.
class DString {
public:
    // Needs no heap block, so the spare slots that Array creates with new T[n] cost one null
    // pointer each.
    DString() noexcept : m_text(nullptr) {}
    DString(const DString& other);
    // Clearing the source is essential: otherwise two objects would own one block. The moved-from
    // object stays usable as the empty text.
    DString(DString&& other) noexcept : m_text(other.m_text) { other.m_text = nullptr; }
    // Deliberately callable without a cast, so a literal can be passed where a DString is
    // expected, as in Add("one") on an array of texts.
    DString(const char* s);
    DString(const std::string& s);
    explicit DString(char c);
    // Explicit, like the char and double forms, so a number never turns into text unnoticed in an
    // argument or comparison.
    explicit DString(int value, const char* format = nullptr);
    explicit DString(double value, const char* format = nullptr);
    ~DString();

    DString& operator=(const DString& other);
    // Array::Add and Array::SetCapacity reach this form through std::move when they fill slots of
    // new storage.
    DString& operator=(DString&& other) noexcept;
    DString& operator=(const char* s);
    DString& operator=(const std::string& s);
    DString& operator=(int value);
    DString& operator=(double value);
    DString& operator=(char c);

    bool set_double(double value, const char* format);
    bool set_double(double value, int min_decimals, int decimals);
    void copy_to(DString& other) const;
    void clear();
    DString& format(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Access and queries.
    const char* c_str() const;  // never null
    // Gives a writable pointer even from a const object. Ownership stays here, so the caller must
    // not free it.
    char* ptr() const { return m_text; }
    int length() const;
    // The null test has to come first, since it guards the read of the first character.
    bool is_empty() const { return !m_text || !m_text[0]; }
    bool has_text() const { return !is_empty(); }
    bool is_integer() const;
    bool is_real() const;
    char at(int pos);
    // Both forms of at return the character by value, so writing goes through set_at.
    char at(int pos) const;
    int set_at(int pos, char c);
    int to_int() const;
    double to_double() const;
    bool starts_with(const DString& other) const;
    bool ends_with(const DString& other) const;

    // Searching: offsets from the start, -1 when not found.
    int find(const char* s) const;
    int find(const char* s, int start) const;
    int find(char c) const;
    int find(char c, int start) const;
    int rfind(char c) const;
    int find_first_of(const char* set) const;

    // Comparisons.
    int compare(const char* s) const;
    int compare_nocase(const char* s) const;
    int compare_natural(const char* s) const;
    bool matches(const char* pattern, int ignore_case) const;

    // Copies.
    DString left(int n) const;
    DString right(int n) const;
    DString substr(int pos, int n) const;
    DString mid(int pos) const;
    DString upper() const;
    DString lower() const;
    DString reversed() const;
    DString quoted() const;

    // In-place changes.
    DString& operator+=(const DString& other);
    // Needed for s += 'x': the char constructor is explicit, so the DString overload would not
    // accept a character.
    DString& operator+=(char c);
    DString& to_upper();
    DString& to_lower();
    DString& reverse();
    DString& strip_leading(char c);
    DString& strip_trailing(char c);
    DString& strip(char c);
    DString& replace(char from, char to);
    DString& replace(const DString& pattern, const DString& replacement);
    DString& erase(int pos, int n);
    DString& cut_left(int n);
    DString& cut_right(int n);
    DString& remove_suffix(const DString& suffix);
    DString& repeat(int n);
    DString& divide(int n);

private:
    // Either null or a heap block that belongs to this object alone.
    char* m_text;
};

static_assert(sizeof(DString) == sizeof(char*), "DString is one pointer wide");

// The mixed forms take a raw text on either side without building a temporary DString. Two plain
// char pointers never get here and compare as addresses.
bool operator==(const DString& a, const DString& b);
bool operator==(const DString& a, const char* b);
bool operator==(const char* a, const DString& b);
bool operator!=(const DString& a, const DString& b);
bool operator!=(const DString& a, const char* b);
bool operator!=(const char* a, const DString& b);
bool operator<(const DString& a, const DString& b);
bool operator<(const DString& a, const char* b);
bool operator<(const char* a, const DString& b);
bool operator>(const DString& a, const DString& b);
bool operator>(const DString& a, const char* b);
bool operator>(const char* a, const DString& b);
bool operator<=(const DString& a, const DString& b);
bool operator<=(const DString& a, const char* b);
bool operator<=(const char* a, const DString& b);
bool operator>=(const DString& a, const DString& b);
bool operator>=(const DString& a, const char* b);
bool operator>=(const char* a, const DString& b);

DString operator+(const DString& a, const DString& b);
DString operator+(const DString& a, const char* b);
DString operator+(const char* a, const DString& b);
DString operator+(const DString& a, int value);
// Without this overload a char would be promoted and select the int form.
DString operator+(const DString& a, char c);
DString operator-(const DString& a, const DString& suffix);
// The count arrives as text: a literal such as "3" converts implicitly, while an int variable does
// not compile because that constructor is explicit.
DString operator*(const DString& a, const DString& times);
DString operator/(const DString& a, const DString& parts);

}  // namespace tools
