// About texts: dictionary title and build word, constant label, date, build
// number and rights line.
#include "applications/qelm-ron/common/about_texts.h"

#include <cstring>

#include "libJointSub/qz_attribute.h"
#include "tools/interface/tool_dstring.h"

namespace {

// Fills the host's about box from constant texts and two dictionary lookups. GetDeveloperAboutInfo
// joins label, build word and build number into one version line, then hands each of the four
// results to put_text, which alone checks the caller's buffers.
constexpr int kDictionaryTextSize = 256;

void put_text(char* buffer, int size, const char* text) {
  if (!buffer || size <= 0) return;
  // A null text becomes an empty string. strncpy writes no terminator when the text fills the
  // count, so the next line sets it; with size 1 nothing is copied and only that zero is written.
  std::strncpy(buffer, text ? text : "", static_cast<size_t>(size - 1));
  buffer[size - 1] = '\0';
}

}  // namespace

const char* GetVersionLabel() { return "Cold-Rolled Connections 1.0"; }
const char* GetBuildDate() { return "10/10/2016 00:00:00"; }
const char* GetBuildNumber() { return "1111"; }
const char* GetRightsText() { return "All rights reserved."; }
const char* GetAccessModeText() { return "readonly"; }

int GetDeveloperAboutInfo(char* title, int title_size, char* version, int version_size, char* date, int date_size,
                          char* rights, int rights_size) {
  char aTitleTemp[kDictionaryTextSize];
  char aBuild[kDictionaryTextSize];
  std::memset(aTitleTemp, 0, sizeof aTitleTemp);
  std::memset(aBuild, 0, sizeof aBuild);
  qz_get_translated_message("j_d", "j_About_cold_rolled", aTitleTemp, sizeof aTitleTemp);
  qz_get_translated_message("j_d", "j_Build", aBuild, sizeof aBuild);

  char* pVersion = nullptr;
  tool_sprintf(&pVersion, "%s (%s %s)", GetVersionLabel(), aBuild, GetBuildNumber());

  put_text(title, title_size, aTitleTemp);
  put_text(version, version_size, pVersion);
  put_text(date, date_size, GetBuildDate());
  put_text(rights, rights_size, GetRightsText());

  // Freed only now, since put_text has copied the line into the caller's buffer.
  tool_strfree(&pVersion);
  return 1;
}
