// tools::DString over the dynamic C string functions.
#include "tools/interface/tool_string.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "tools/interface/tool_dstring.h"
#include "tools/interface/tool_memory.h"
#include "tools/interface/tool_numtext.h"
#include "tools/interface/tool_pattern.h"

namespace tools {

namespace {
const char kEmpty[1] = "";
}

DString::DString(const DString& other) : m_text(tool_strdup(other.m_text)) {}
DString::DString(const char* s) : m_text(tool_strdup(s)) {}
DString::DString(const std::string& s) : m_text(tool_strdup(s.c_str())) {}
DString::DString(char c) : m_text(nullptr) { *this = c; }
DString::DString(int value, const char* format)
    : m_text(tool_strdup(tool_itoa_format(format, value))) {}
DString::DString(double value, const char* format)
    : m_text(tool_strdup(tool_ftoa_format(format, value))) {}
DString::~DString() { tool_strfree(&m_text); }

DString& DString::operator=(const DString& other) {
    if (this != &other) tool_strcpy(&m_text, other.m_text);
    return *this;
}

DString& DString::operator=(DString&& other) noexcept {
    if (this != &other) {
        tool_strfree(&m_text);
        m_text = other.m_text;
        other.m_text = nullptr;
    }
    return *this;
}

DString& DString::operator=(const char* s) {
    if (s != m_text) tool_strcpy(&m_text, s);
    return *this;
}

DString& DString::operator=(const std::string& s) {
    tool_strcpy(&m_text, s.c_str());
    return *this;
}

DString& DString::operator=(int value) {
    tool_strcpy(&m_text, tool_itoa(value));
    return *this;
}

DString& DString::operator=(double value) {
    tool_strcpy(&m_text, tool_ftoa(0, 12, value));
    return *this;
}

DString& DString::operator=(char c) {
    const char text[2] = {c, 0};
    tool_strcpy(&m_text, text);
    return *this;
}

bool DString::set_double(double value, const char* format) {
    return tool_strcpy(&m_text, tool_ftoa_format(format, value)) != nullptr;
}

bool DString::set_double(double value, int min_decimals, int decimals) {
    if (min_decimals < 0) min_decimals = 1;
    if (decimals < min_decimals) decimals = 12;
    return tool_strcpy(&m_text, tool_ftoa(min_decimals, decimals, value)) != nullptr;
}

void DString::copy_to(DString& other) const { tool_strcpy(&other.m_text, m_text); }

void DString::clear() { tool_strfree(&m_text); }

DString& DString::format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    tool_vsprintf(&m_text, format, args);
    va_end(args);
    return *this;
}

// --- queries ---------------------------------------------------------------

const char* DString::c_str() const { return m_text ? m_text : kEmpty; }
int DString::length() const { return tool_strlen(m_text); }
bool DString::is_integer() const { return tool_is_integer_text(c_str()) != 0; }
bool DString::is_real() const { return tool_is_real_text(c_str()) != 0; }
char DString::at(int pos) { return tool_char_at(m_text, pos); }
char DString::at(int pos) const { return tool_char_at(m_text, pos); }
int DString::set_at(int pos, char c) { return tool_set_char_at(m_text, pos, c); }
int DString::to_int() const { return tool_atoi(m_text); }
double DString::to_double() const { return tool_atof(m_text); }

bool DString::starts_with(const DString& other) const {
    return std::strncmp(c_str(), other.c_str(), static_cast<size_t>(other.length())) == 0;
}

bool DString::ends_with(const DString& other) const {
    int n = length();
    int k = other.length();
    return k <= n && std::strcmp(c_str() + (n - k), other.c_str()) == 0;
}

// --- searching --------------------------------------------------------------

int DString::find(const char* s) const { return find(s, 0); }

int DString::find(const char* s, int start) const {
    if (!s || start < 0 || start >= length()) return -1;
    const char* hit = std::strstr(m_text + start, s);
    return hit ? static_cast<int>(hit - m_text) : -1;
}

int DString::find(char c) const { return find(c, 0); }

int DString::find(char c, int start) const {
    if (!c || start < 0 || start >= length()) return -1;
    const char* hit = std::strchr(m_text + start, c);
    return hit ? static_cast<int>(hit - m_text) : -1;
}

int DString::rfind(char c) const {
    if (!c || is_empty()) return -1;
    const char* hit = std::strrchr(m_text, c);
    return hit ? static_cast<int>(hit - m_text) : -1;
}

int DString::find_first_of(const char* set) const {
    if (!set || is_empty()) return -1;
    const char* hit = std::strpbrk(m_text, set);
    return hit ? static_cast<int>(hit - m_text) : -1;
}

// --- comparisons --------------------------------------------------------------

int DString::compare(const char* s) const {
    if (is_empty()) return s && *s ? -1 : 0;
    if (!s) return 1;
    return tool_strcmp(m_text, s);
}

int DString::compare_nocase(const char* s) const { return tool_stricmp(c_str(), s); }
int DString::compare_natural(const char* s) const { return tool_strcmp_natural(c_str(), s); }
bool DString::matches(const char* pattern, int ignore_case) const {
    return tool_strmatch(pattern, c_str(), ignore_case) != 0;
}

// --- copies -----------------------------------------------------------------

DString DString::substr(int pos, int n) const {
    DString out;
    int len = length();
    if (pos < 0 || pos >= len) return out;
    int rest = len - pos;
    tool_strncpy(&out.m_text, m_text + pos, n < 0 || n > rest ? rest : n);
    return out;
}

DString DString::left(int n) const {
    int len = length();
    return substr(0, n < 0 || n >= len ? len : n);
}

DString DString::right(int n) const {
    int len = length();
    if (n < 0) return DString();
    return substr(n >= len ? 0 : len - n, -1);
}

DString DString::mid(int pos) const { return substr(pos, -1); }

DString DString::upper() const {
    DString out(*this);
    out.to_upper();
    return out;
}

DString DString::lower() const {
    DString out(*this);
    out.to_lower();
    return out;
}

DString DString::reversed() const {
    DString out(*this);
    out.reverse();
    return out;
}


DString DString::quoted() const {
    DString out("\"");
    tool_strcat(&out.m_text, m_text);
    tool_strcat(&out.m_text, "\"");
    return out;
}

// --- in-place changes ---------------------------------------------------------

DString& DString::operator+=(const DString& other) {
    tool_strcat(&m_text, other.m_text);
    return *this;
}

DString& DString::operator+=(char c) {
    const char text[2] = {c, 0};
    tool_strcat(&m_text, text);
    return *this;
}

DString& DString::to_upper() {
    tool_strupr(m_text);
    return *this;
}

DString& DString::to_lower() {
    tool_strlwr(m_text);
    return *this;
}

DString& DString::reverse() {
    tool_strrev(m_text);
    return *this;
}

DString& DString::strip_leading(char c) {
    tool_strip_leading(m_text, c);
    return *this;
}

DString& DString::strip_trailing(char c) {
    tool_strip_trailing(m_text, c);
    return *this;
}

DString& DString::strip(char c) { return strip_leading(c).strip_trailing(c); }

DString& DString::replace(char from, char to) {
    tool_strreplace_char(m_text, from, to);
    return *this;
}

DString& DString::replace(const DString& pattern, const DString& replacement) {
    tool_strreplace(&m_text, pattern.c_str(), replacement.c_str());
    return *this;
}

DString& DString::erase(int pos, int n) {
    int len = length();
    if (!m_text || pos < 0 || pos >= len) return *this;
    if (n < 0 || n >= len - pos)
        m_text[pos] = 0;
    else
        std::memmove(m_text + pos, m_text + pos + n, static_cast<size_t>(len - pos - n + 1));
    return *this;
}

DString& DString::cut_left(int n) {
    tool_strcut_left(m_text, n);
    return *this;
}

DString& DString::cut_right(int n) {
    tool_strcut_right(m_text, n);
    return *this;
}

DString& DString::remove_suffix(const DString& suffix) {
    // The last occurrence ends the text exactly when the text ends with it.
    if (suffix.is_empty() || !ends_with(suffix)) return *this;
    m_text[length() - suffix.length()] = 0;
    return *this;
}

DString& DString::repeat(int n) {
    long long times = n < 0 ? -static_cast<long long>(n) : n;
    if (times == 1) return *this;
    if (times == 0) {
        clear();
        return *this;
    }
    size_t len = static_cast<size_t>(length());
    if (len == 0) return *this;
    if (len * static_cast<unsigned long long>(times) >= static_cast<unsigned long long>(INT_MAX)) {
        std::fprintf(stderr, "Error: tool_strcat: Memory allocation failed!\n");
        clear();
        return *this;
    }
    size_t total = len * static_cast<size_t>(times);
    char* out = static_cast<char*>(tool_calloc(static_cast<int>(total + 1), "tool_dstring", __LINE__));
    if (!out) {
        std::fprintf(stderr, "Error: tool_strcat: Memory allocation failed!\n");
        clear();
        return *this;
    }
    for (long long i = 0; i < times; ++i) std::memcpy(out + static_cast<size_t>(i) * len, m_text, len);
    clear();
    m_text = out;
    return *this;
}

DString& DString::divide(int n) {
    long long parts = n < 0 ? -static_cast<long long>(n) : n;
    if (parts <= 1) return *this;
    long long at = length() / parts;
    if (at < length()) m_text[at] = 0;
    return *this;
}

// --- free operators -------------------------------------------------------------

bool operator==(const DString& a, const DString& b) { return tool_strcmp(a.c_str(), b.c_str()) == 0; }
bool operator==(const DString& a, const char* b) { return tool_strcmp(a.c_str(), b ? b : "") == 0; }
bool operator==(const char* a, const DString& b) { return tool_strcmp(a ? a : "", b.c_str()) == 0; }
bool operator!=(const DString& a, const DString& b) { return !(a == b); }
bool operator!=(const DString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const DString& b) { return !(a == b); }
bool operator<(const DString& a, const DString& b) { return tool_strcmp(a.c_str(), b.c_str()) < 0; }
bool operator<(const DString& a, const char* b) { return tool_strcmp(a.c_str(), b ? b : "") < 0; }
bool operator<(const char* a, const DString& b) { return tool_strcmp(a ? a : "", b.c_str()) < 0; }
bool operator>(const DString& a, const DString& b) { return b < a; }
bool operator>(const DString& a, const char* b) { return b < a; }
bool operator>(const char* a, const DString& b) { return b < a; }
bool operator<=(const DString& a, const DString& b) { return !(b < a); }
bool operator<=(const DString& a, const char* b) { return !(b < a); }
bool operator<=(const char* a, const DString& b) { return !(b < a); }
bool operator>=(const DString& a, const DString& b) { return !(a < b); }
bool operator>=(const DString& a, const char* b) { return !(a < b); }
bool operator>=(const char* a, const DString& b) { return !(a < b); }

DString operator+(const DString& a, const DString& b) {
    DString out(a);
    out += b;
    return out;
}

DString operator+(const DString& a, const char* b) { return a + DString(b); }
DString operator+(const char* a, const DString& b) { return DString(a) + b; }
DString operator+(const DString& a, int value) { return a + DString(value); }
DString operator+(const DString& a, char c) {
    DString out(a);
    out += c;
    return out;
}

DString operator-(const DString& a, const DString& suffix) {
    DString out(a);
    out.remove_suffix(suffix);
    return out;
}

DString operator*(const DString& a, const DString& times) {
    DString out(a);
    out.repeat(tool_atoi(times.c_str()));
    return out;
}

DString operator/(const DString& a, const DString& parts) {
    DString out(a);
    out.divide(tool_atoi(parts.c_str()));
    return out;
}

}  // namespace tools
