// Fuzz target over the text functions that scan untrusted text: escaping,
// wildcards, brace and quote scanning, tokens, number text and expansion.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/interface/tool_dstring.h"
#include "tools/interface/tool_numtext.h"
#include "tools/interface/tool_pattern.h"
#include "tools/interface/tool_strlist.h"
#include "tools/interface/tool_string.h"

namespace {
// Runs one fuzzer input through the text functions, mostly just to exercise them, and aborts where
// a property that must hold for any text is broken. The input is cut into a pattern and a text,
// which then serve as wildcard, separator set, search string or subject as each function requires.
// Returned strings are freed within the same run, so nothing carries over to the next input.
char* echo_name(const char* name, int) { return *name == 'x' ? nullptr : tool_strdup(name); }
void release(char** v) { tool_strfree(v); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    input = input.c_str();  // up to the first zero byte
    // The first byte of value 1 divides the input: "a*", that byte, then "abc" gives pattern "a*"
    // and text "abc". Without it, both are the whole input.
    size_t cut = input.find('\x01');
    std::string pattern = cut == std::string::npos ? input : input.substr(0, cut);
    std::string text = cut == std::string::npos ? input : input.substr(cut + 1);

    char* escaped = tool_escape(text.c_str());
    char* back = tool_unescape(escaped);
    // Escaping and then unescaping must give back the same text. Empty text is exempt from the
    // check.
    if (!text.empty() && (!back || text != back)) std::abort();
    tool_strfree(&escaped);
    tool_strfree(&back);
    // Unescapes the raw text as well, which may hold sequences that tool_escape would not produce.
    back = tool_unescape(text.c_str());
    tool_strfree(&back);

    tool_strmatch(pattern.c_str(), text.c_str(), 0);
    tool_strmatch(pattern.c_str(), text.c_str(), 1);
    tool_find_unenclosed_char(text.c_str(), ",;");
    char *open = nullptr, *close = nullptr;
    tool_find_brace_pair(text.c_str(), &open, &close);
    // Swapping the arguments must exactly negate the result, since qsort needs a consistent order.
    if (tool_strcmp_natural(pattern.c_str(), text.c_str()) !=
        -tool_strcmp_natural(text.c_str(), pattern.c_str()))
        std::abort();
    tool_atoi(text.c_str());
    tool_atof(text.c_str());
    int numbers[4];
    tool_parse_ints(text.c_str(), "0123456789-", 4, numbers);
    tool_char_from_name(text.c_str(), '?');
    tool_is_real_text(text.c_str());

    char* expanded = tool_expand_percent(text.c_str(), echo_name, release);
    tool_strfree(&expanded);
    tool_strlist list = {0, nullptr};
    // The pattern acts as the set of separators, so it may be empty or contain repeats.
    tool_strlist_split(text.c_str(), pattern.c_str(), &list);
    tool_strlist_sort_natural(&list);
    tool_strlist_free(&list);

    char* holder = tool_strdup(text.c_str());
    tool_strreplace(&holder, pattern.c_str(), "ab");
    tool_collapse_double_backslashes(&holder);
    char* tabbed = nullptr;
    tool_change_tabulators_to_spaces(holder, &tabbed);
    tool_squeeze_char(holder, 0);
    tool_strfree(&tabbed);
    tool_strfree(&holder);

    tools::DString s(text.c_str());
    s.replace(tools::DString(pattern), tools::DString("x"));
    // The first argument runs from 0 to 6 and the second from -1 to 3, so a negative value is
    // covered.
    s.erase(static_cast<int>(size % 7), static_cast<int>(size % 5) - 1);
    s = s * tools::DString(std::to_string(size % 4));
    char field[8];
    tool_strlcpy(field, text.c_str(), sizeof field);
    // Both calls get the full size of field, 8 bytes, rather than the room left after the copy.
    tool_strlcat(field, pattern.c_str(), sizeof field);
    return 0;
}
