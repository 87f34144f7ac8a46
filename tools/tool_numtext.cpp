// Number text, named characters, bit arrays and number checks.
#include "tools/interface/tool_numtext.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/interface/tool_dstring.h"

namespace {

// Saturates: 99999999999 becomes INT_MAX. strtoll itself stops at the long long limits, so even
// longer digit strings end at the same int limit.
int clamp_to_int(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Decimal as scanf's "%d" reads it, saturating instead of overflowing.
int read_decimal(const char* s) { return clamp_to_int(std::strtoll(s, nullptr, 10)); }

// Unsigned conversion into an int the way "%x"/"%o" store it (low 32 bits).
int read_unsigned(const char* s, int base) {
    // The mask keeps the low 32 bits, so "0xFFFFFFFF" ends up as -1. In base 16 strtoull accepts
    // the 0x prefix, so the caller need not strip it.
    unsigned long long v = std::strtoull(s, nullptr, base);
    return static_cast<int>(static_cast<unsigned int>(v & 0xFFFFFFFFull));
}

}  // namespace

// The prefix picks the base, and it must come first. A leading zero alone does not mean octal:
// "017" gives 17. In "-0x1F" the sign sends the text to the decimal reader, which stops at the x
// and gives 0.
int tool_atoi(const char* s) {
    if (!s || !*s) return 0;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return read_unsigned(s, 16);
    if (s[0] == 'o' || s[0] == 'O') return read_unsigned(s + 1, 8);
    return read_decimal(s);
}

double tool_atof(const char* s) {
    if (!s || !*s) return 0.0;
    char* end = nullptr;
    double v = std::strtod(s, &end);
    return end == s ? 0.0 : v;
}

// The result lives in a static buffer that the next call overwrites, so copy it to keep it. Twenty
// bytes hold "-2147483648" and its terminator.
const char* tool_itoa(int v) {
    static char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%d", v);
    return buffer;
}

// The format must consume exactly one int. Text beyond 199 characters is cut.
const char* tool_itoa_format(const char* format, int v) {
    static char buffer[200];
    buffer[0] = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer, sizeof buffer, format ? format : "%d", v);
#pragma GCC diagnostic pop
    return buffer;
}

const char* tool_ftoa(int min_decimals, int decimals, double x) {
    static char buffer[200];
    buffer[0] = 0;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    // Only fraction digits are trimmed, never zeros of the integer part.
    if (std::strchr(buffer, '.')) {
        size_t len = std::strlen(buffer);
        int keep = min_decimals > 0 ? min_decimals : 0;
        // decimals counts the fraction digits still shown and stops the trimming at keep. With
        // min_decimals 2 and decimals 4, 1.5 prints as "1.5000", loses two zeros and stays "1.50".
        while (decimals > keep && len > 0 && buffer[len - 1] == '0') {
            buffer[--len] = 0;
            --decimals;
        }
        // When the whole fraction is trimmed the point goes too: "3." becomes "3".
        if (len > 0 && buffer[len - 1] == '.') buffer[--len] = 0;
    }
    return buffer;
}

const char* tool_ftoa_format(const char* format, double x) {
    static char buffer[200];
    buffer[0] = 0;
    // A format without an 'f' could make snprintf read the double as another type, so "%d" is
    // replaced by the default.
    if (!format || !std::strchr(format, 'f')) format = "%.3f";
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer, sizeof buffer, format, x);
#pragma GCC diagnostic pop
    return buffer;
}

// Returns how many runs the text holds, but writes only the first max of them, so a result above
// max tells the caller that numbers were left out.
int tool_parse_ints(const char* text, const char* set, int max, int* out) {
    if (!text || !set || !*text || !out) return 0;
    int count = 0;
    std::string number;  // a run of set characters is read whole
    bool open = false;
    auto close = [&]() {
        if (count < max) out[count] = read_decimal(number.c_str());
        ++count;
        number.clear();
        open = false;
    };
    for (const char* p = text; *p; ++p) {
        if (std::strchr(set, *p)) {
            number += *p;
            open = true;
        } else if (open) {
            close();
        }
    }
    // A run that reaches the end of the text has no separator to close it.
    if (open) close();
    return count;
}

char tool_char_from_name(const char* name, char default_char) {
    if (!name) return default_char;
    // These two names differ only in case, so they are compared exactly. "Phi" matches neither and
    // yields its first letter.
    if (std::strcmp(name, "phi") == 0) return static_cast<char>(248);
    if (std::strcmp(name, "PHI") == 0) return static_cast<char>(216);
    if (std::strlen(name) > 8 && tool_strnicmp(name, "unicode", 7) == 0)
        return static_cast<char>(tool_atoi(name + 8));
    // The digits go through tool_atoi, so they are decimal unless prefixed: \67 is 'C'.
    if (name[0] == '\\') return static_cast<char>(tool_atoi(name + 1));
    if (tool_stricmp(name, "none") == 0) return default_char;
    return name[0];
}

void tool_print_bits(const char* label, int count, const unsigned char* bits) {
    if (label) std::printf("%s", label);
    for (int i = 0; bits && i < count; ++i) std::printf("%d", (bits[i / 8] >> (i % 8)) & 1);
    std::printf("\n");
}

// Works in place on the first count bits, lowest bit of each byte first; bits from count on keep
// their values. With 10 bits, bit 1 trades places with bit 8.
unsigned char* tool_reverse_bits(int count, unsigned char* bits) {
    if (!bits) return nullptr;
    auto get = [bits](int i) { return (bits[i / 8] >> (i % 8)) & 1; };
    auto set = [bits](int i, int v) {
        if (v)
            bits[i / 8] = static_cast<unsigned char>(bits[i / 8] | (1u << (i % 8)));
        else
            bits[i / 8] = static_cast<unsigned char>(bits[i / 8] & ~(1u << (i % 8)));
    };
    for (int i = 0, j = count - 1; i < j; ++i, --j) {
        int a = get(i);
        set(i, get(j));
        set(j, a);
    }
    return bits;
}

int tool_is_integer_text(const char* s) {
    if (!s) return 0;
    if (*s == '+' || *s == '-') ++s;
    // A sign alone is not a number.
    if (!*s) return 0;
    for (; *s; ++s)
        if (!tool_is_digit(*s)) return 0;
    return 1;
}

int tool_is_real_text(const char* s) {
    if (!s) return 0;
    if (*s == '+' || *s == '-') ++s;
    int digits = 0;
    int dots = 0;
    for (; *s && *s != 'e' && *s != 'E'; ++s) {
        if (tool_is_digit(*s))
            ++digits;
        else if (*s == '.' && dots == 0)
            ++dots;
        else
            return 0;
    }
    // The point is what separates real from integer text: "1e5" and "7" fail here, while "5." and
    // "-.5" pass.
    if (dots != 1 || digits == 0) return 0;
    if (!*s) return 1;
    ++s;  // the exponent letter
    if (*s == '+' || *s == '-') ++s;
    if (!*s) return 0;
    for (; *s; ++s)
        if (!tool_is_digit(*s)) return 0;
    return 1;
}
