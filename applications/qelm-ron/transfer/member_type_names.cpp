// The member-type headings.
#include "applications/qelm-ron/transfer/member_type_names.h"

#include <cstring>

namespace {

// Turns a kind into its heading by using it as the index into this table, then copies the entry
// with the given text in place of each '%'. Position is meaning here: the blank entries keep later
// kinds in place and must not be removed.
const char* const kNames[] = {
    "", "PURLIN", "C-SECTION", "EAVES BEAM", "VARDELT RAIL", "", "", "", "", "", "",
    "SAG BAR ANGLE", "SAG BAR", "APEX ANGLE", "APEX TIE", "C-SECTION SLEEVE", "CC", "PURLIN CLEAT", "CLOSERS",
    "DIA. TIE ANGLE", "EAVES BEAM STIFFENER CLEAT", "EAVES BRACE", "GABLE POST INSET RAIL", "HEAVY END BAY SLEEVE",
    "HEAVY SIDE RAIL SUPPORT", "NUTS BOLTS AND WASHERS", "PACKING PLATE", "PANEL JOINT RAIL", "SLEEVE",
    "RAFTER STAY", "RE%", "RESTRAINT STAY", "SIDE RAIL SUPPORT", "NON-STANDARD MEMBER", "LOWER EAVES BRACE",
    "SPECIAL SIDE RAIL SUPPORT", "TIE BAR", "TRIMMER CLEAT", "TIE WIRE", "CHANNEL APEX TIE", "SPECIAL PJR",
    "VERTICAL MEMBER CLEAT", "VEE SHAPED CLEAT", "HCSY", "Non Standard HCSY", "HCSB", "Non Standard HCSB",
    "WQJ CLEAT", "C-SECTION", "PURLIN", "VARDELT RAIL", "PURLIN", "NELVO RAIL SUPPORT", "SPECIAL NELVO RAIL",
    "NELVO STARTER CLEAT", "WIJ CLEAT", "RIVETED CEE RAIL", "RIVETED CEE RAIL", "MEZZANINE SAG ROD"};

// The array takes its length from its entries, so this stops the build when one is added or
// dropped without the bound used below.
static_assert(sizeof kNames / sizeof kNames[0] == kMemberTypeNames, "one heading per kind 0 to 58");

}  // namespace

std::string MemberTypeHeading(int kind, const char* text) {
  if (kind < 0 || kind >= kMemberTypeNames) return std::string();
  const char* entry = kNames[kind];
  // Kind 30 with "200" gives "RE200"; with null or "NONE" it gives "RE".
  const char* given = text && std::strcmp(text, "NONE") != 0 ? text : "";
  std::string heading;
  for (const char* c = entry; *c; ++c) {
    if (*c == '%')
      heading += given;
    else
      heading += *c;
  }
  return heading;
}
