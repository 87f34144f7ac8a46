// Loading of "HorizontalCladding.xml" and the lookups over it.
#include "applications/qelm-ron/cladding/cladding_settings.h"

#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/table_file.h"
#include "libJointSub/qz_joint_records.h"
#include "platform/text_mode.h"
#include "tools/interface/tool_dstring.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

// Loads the cladding settings once into a shared document and answers lookups from it. The first
// lookup creates the instance, which tries the profile folder and then the applications folder;
// each file is checked for size and shape before it is parsed. Every lookup then builds a
// short-lived reader on the manufacturer's element, turns the cladding type number into a name and
// uses that name as the key to the other sections. Elements that are absent leave the caller's
// fields as they were, so general values can be read first and more specific ones laid over them.
const char kSettingsFileName[] = "HorizontalCladding.xml";

// Owned here: Instance creates it and Release deletes it. Element, text and path pointers taken
// from it end with it.
HorizontalCladdingSettings* g_settings = nullptr;

// What a settings file may hold before it is parsed: ours hold a few hundred
// elements of at most a few attributes. The XML parser looks attributes up
// one by one (quadratic in an element's count), so a damaged or hostile file
// beyond these is refused at once, with its line, rather than parsed for
// minutes.
constexpr std::size_t kSettingsLargestBytes = 1u << 20;
constexpr int kSettingsMostElements = 20000;
constexpr int kSettingsMostAttributes = 64;  // of one element

// The bound the text exceeds (and the line, 1 for the first, where it
// does), or null when within them all. An element is counted at each '<'
// that starts a name; its attributes are the '=' outside quotes before the
// tag closes.
const char* SettingsBeyondBounds(const std::string& text, int* line) {
  *line = 0;
  // Tested before the scan, so an oversized text is not walked at all. The line stays 0 because no
  // single line is at fault.
  if (text.size() > kSettingsLargestBytes) return "larger than 1 MiB";
  int elements = 0;
  int lineNumber = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++lineNumber;
    if (text[i] != '<' || i + 1 >= text.size()) continue;
    // isalpha is defined for unsigned char values and EOF, so a plain char with a negative value
    // must be converted first.
    const unsigned char next = static_cast<unsigned char>(text[i + 1]);
    // Closing tags, comments and declarations have '/', '!' or '?' after the '<' and are passed
    // over here.
    if (!(std::isalpha(next) || next == '_' || next == ':')) continue;
    *line = lineNumber;
    if (++elements > kSettingsMostElements) return "more than 20000 elements";
    int attributes = 0;
    char quote = 0;
    // Continues with the same index up to the '>' that closes the tag, so the outer loop resumes
    // behind it. A '>' within quotes does not end the tag: <a b="x>y" c="1"> is read to its real
    // end and counts two attributes.
    for (++i; i < text.size() && (quote || text[i] != '>'); ++i) {
      const char c = text[i];
      // A tag may run over several lines, and the outer loop does not see these characters, so
      // they are counted here.
      if (c == '\n') ++lineNumber;
      if (quote) {
        // Only the same kind of quote closes the value, so an apostrophe inside double quotes is
        // plain text. An '=' inside quotes ends up in this branch too and is not counted.
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '=' && ++attributes > kSettingsMostAttributes) {
        return "an element of more than 64 attributes";
      }
    }
  }
  *line = 0;
  return nullptr;
}

// ---- element access -------------------------------------------------------

const XMLElement* Child(const XMLElement* parent, const char* name) {
  // Takes a null parent, so calls can be nested along a path and the first missing element makes
  // the whole result null.
  return parent && name ? parent->FirstChildElement(name) : nullptr;
}

const XMLElement* FirstChild(const XMLElement* parent) { return parent ? parent->FirstChildElement() : nullptr; }

// Null both for a missing element and for one without text. The text belongs to the document and
// must not be freed or kept beyond it.
const char* TextOf(const XMLElement* e) { return e ? e->GetText() : nullptr; }

bool HasText(const XMLElement* e) {
  const char* text = TextOf(e);
  return text && *text;
}

// The path of the loaded settings, for reports.
const char* SettingsPath() {
  return g_settings ? g_settings->Path().c_str() : kSettingsFileName;
}

// A value that is no number, or one out of range, is bad input: it reads as 0
// (as a missing number does) and is reported with its line.
void ReportNoNumber(const XMLElement* e, const char* name, const char* text) {
  ReportBadTable(SettingsPath(), e ? e->GetLineNum() : 0, "%s holds no number (\"%s\"): read as 0", name,
                 text ? text : "");
}

// The element's int ("%d"): false when there is no such element; 0 when it
// holds no number (reported when it holds text).
bool ReadInt(const XMLElement* parent, const char* name, int* field) {
  // The result tells whether the element exists, not whether its number was good. A missing
  // element leaves the field alone, which keeps defaults and earlier values in force.
  const XMLElement* e = Child(parent, name);
  if (!e) return false;
  int value = 0;
  const char* text = TextOf(e);
  int used = 0;
  // The %n gives the number of characters read, so only the digits of a text such as "12 mm" go to
  // the usability check. The order of the tests matters: that string is built only after a number
  // has been read and its length is known.
  if (!text || std::sscanf(text, "%d%n", &value, &used) != 1 ||
      !TableIntUsable(std::string(text, static_cast<size_t>(used)), 10)) {
    if (text && *text) ReportNoNumber(e, name, text);
    value = 0;
  }
  *field = value;
  return true;
}

// Follows the same contract as ReadInt: an absent element keeps the field, and an unusable number
// sets it to 0. Trailing text is ignored, so "75 mm" reads as 75.
bool ReadDouble(const XMLElement* parent, const char* name, double* field) {
  const XMLElement* e = Child(parent, name);
  if (!e) return false;
  double value = 0.0;
  const char* text = TextOf(e);
  if (!text || std::sscanf(text, "%lf", &value) != 1 || !TableNumberUsable(value)) {
    if (text && *text) ReportNoNumber(e, name, text);
    value = 0.0;
  }
  *field = value;
  return true;
}

bool AttributeIs(const XMLElement* e, const char* attribute, const char* value) {
  return tool_stricmp(e->Attribute(attribute), value) == 0;
}

// As atoi reads it, the value kept within an int.
int AttributeInt(const XMLElement* e, const char* attribute) {
  const char* text = e->Attribute(attribute);
  if (!text) return 0;
  // strtol limits its result to the range of long, which can be wider than int, so the next line
  // limits it again. A missing attribute has already returned 0 and therefore matches a search for
  // index 0.
  const long value = std::strtol(text, nullptr, 10);
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Gives 0 for a missing attribute as well as for a bad one. Callers that read "RailDepth" skip an
// entry with 0, so an entry without a depth takes no part.
double AttributeDouble(const XMLElement* e, const char* attribute) {
  const char* text = e->Attribute(attribute);
  const double value = text ? std::atof(text) : 0.0;
  if (TableNumberUsable(value)) return value;
  ReportNoNumber(e, attribute, text);
  return 0.0;
}

// The line of an element for reports.
int LineOf(const XMLElement* e) { return e ? e->GetLineNum() : 0; }

// ---- the document's parts ------------------------------------------------

// Copies an element's text into a profile field, cut (and reported) to fit.
void CopyText(const XMLElement* e, char* field, const char* path) {
  // An element without text empties the field instead of leaving the old value, so callers check
  // HasText first where the old value should stay.
  const char* text = TextOf(e);
  if (!text) text = "";
  const size_t length = std::strlen(text);
  if (length >= static_cast<size_t>(kCladdingProfileSize))
    ReportBadTable(path, LineOf(e), "a text of %zu characters is cut to its field of %d", length,
                   kCladdingProfileSize - 1);
  // One character of the field is kept for the terminator, so a text exactly as long as the field
  // already loses its last character.
  const size_t n = length < static_cast<size_t>(kCladdingProfileSize) ? length : kCladdingProfileSize - 1;
  std::memcpy(field, text, n);
  field[n] = '\0';
}

// The lookups of one call over the loaded document.
class SettingsReader {
 public:
  // The manufacturer's name is used as an element name, which must match in case, unlike the
  // attribute values compared later. If it is not found, manufacturer_ stays null and the lookups
  // find nothing. The path pointer is borrowed, so the reader must not outlive the settings.
  SettingsReader(const HorizontalCladdingSettings& settings, const char* manufacturerName)
      : path_(settings.Path().c_str()) {
    const XMLDocument* document = settings.Document();
    const XMLElement* root = document ? document->FirstChildElement("HorizontalCladding") : nullptr;
    manufacturer_ = manufacturerName ? Child(Child(root, "Manufacturers"), manufacturerName) : nullptr;
  }

  bool FindCladdingTypeName(int number, tools::DString* name) const;
  void ReadStrutProfile(const SearchData& query, CladdingCleatData* data) const;
  void ReadCleatSettings(const SearchData& query, CladdingCleatData* data) const;
  // Its step 1: the type's position element, its strut values and each
  // end's cleat name and offset.
  void ReadCladdingData(const SearchData& query, CladdingCleatData* data, tools::DString names[2]) const;
  bool ReadDefaultCleatDirections(const tools::DString& typeName, const int shortCleat[2],
                                  const int railProfileType[2], int column, int cleatKind[2],
                                  const char* memberType[2]) const;
  double ReadTieWireBoltOffset(const tools::DString& typeName) const;

 private:
  // The first child of the manufacturer's section element whose attribute
  // equals the value (case ignored).
  const XMLElement* FirstWithAttribute(const char* section, const char* attribute, const char* value) const {
    // Looks at the section's children whatever their element names are, and the first match in
    // file order wins.
    for (const XMLElement* e = FirstChild(Child(manufacturer_, section)); e; e = e->NextSiblingElement())
      if (AttributeIs(e, attribute, value)) return e;
    return nullptr;
  }
  void ReadCleatValues(const char* name, int end, double depth, const SearchData& query,
                       CladdingCleatData* data) const;
  void ReadCleatDimensions(const XMLElement* cleat, int end, bool withBoltSizes, CladdingCleatData* data) const;
  void ReadCleatProfile(const XMLElement* e, int end, const SearchData& query, CladdingCleatData* data) const;
  static void ReadCutBack(const XMLElement* e, int end, const SearchData& query, CladdingCleatData* data);

  const XMLElement* manufacturer_ = nullptr;
  const char* path_;
};

// The name found here is the key for the strut, cladding and default sections, so it has to be
// looked up before them. The first entry with the number decides: if it has no name text the
// search ends there with false.
bool SettingsReader::FindCladdingTypeName(int number, tools::DString* name) const {
  for (const XMLElement* e = FirstChild(Child(manufacturer_, "CladdingTypes")); e; e = e->NextSiblingElement()) {
    int value = 0;
    if (!ReadInt(e, "CladdingTypeNum", &value) || value != number) continue;
    const XMLElement* text = Child(e, "CladdingTypeName");
    if (!HasText(text)) return false;
    *name = TextOf(text);
    return true;
  }
  return false;
}

// Picks the group of profiles by index and then a profile by depth. Without a match the caller's
// StrutProfile stays as it was.
void SettingsReader::ReadStrutProfile(const SearchData& query, CladdingCleatData* data) const {
  // An eaves beam's depth never counts; otherwise the deeper member's.
  double depth = query.RailDepth[0];
  // With depths of 200 and 240 the search uses 240, but with an eaves beam it stays at 200, the
  // first member's depth.
  if (!query.Eaves && query.RailDepth[1] > query.RailDepth[0]) depth = query.RailDepth[1];
  const XMLElement* strut = FirstWithAttribute("StrutData", "type", query.CladdingTypeName.c_str());
  if (!strut) return;
  // Read before any profile is chosen, so it takes effect even when no depth matches below.
  ReadInt(strut, "StdBoltPair", &data->StdBoltPair);
  const XMLElement* profiles = FirstChild(Child(strut, "StrutProfiles"));
  while (profiles && AttributeInt(profiles, "ProfileIndex") != query.ProfileIndex)
    profiles = profiles->NextSiblingElement();
  for (const XMLElement* e = FirstChild(profiles); e; e = e->NextSiblingElement()) {
    const double railDepth = AttributeDouble(e, "RailDepth");
    if (railDepth == 0.0 || !HasText(e)) continue;
    // A depth of -1 in the file fits any member. The first fitting entry ends the search, so an
    // entry with -1 has to stand after those for particular depths, or it hides them.
    if (std::fabs(railDepth + 1.0) <= 0.001 || std::fabs(railDepth - depth) <= 0.001) {
      CopyText(e, data->StrutProfile, path_);
      return;
    }
  }
}

// The kind elements by cleat kind.
const char* const kKindElements[] = {"AcrossRailCleats", "AlongRailCleats", "AttachedToColumnCleats",
                                     "SpecialPCRCleats"};

// The name of an end's cleat in its kind element.
const char* SelectCleatName(const XMLElement* kind, int shortCleat, bool top, bool eaves) {
  // The search goes from the particular name to the general: eaves name for the top end, then a
  // common name, then one by short or long cleat. Each step is taken only if the element before it
  // is missing; an element that exists but has no text ends the search with an empty name.
  const XMLElement* e = nullptr;
  if (top && eaves) e = Child(kind, "EavesCleatName");
  if (!e) e = Child(kind, "TopCleatName");
  if (!e) {
    if (top)
      e = Child(kind, shortCleat == 1 ? "ShortTopCleatName" : "LongTopCleatName");
    else
      e = Child(kind, shortCleat == 1 ? "ShortBtmCleatName" : "LongBtmCleatName");
  }
  const char* text = TextOf(e);
  return text ? text : "";
}

void SettingsReader::ReadCladdingData(const SearchData& query, CladdingCleatData* data, tools::DString names[2]) const {
  const char* position = query.ColumnPosition ? "ColumnPosition" : "IntermediatePosition";
  const XMLElement* place = nullptr;
  // The loop stops once a position element is found. An entry of the right type that lacks this
  // position does not end the search, so a later entry of the same type can still supply it.
  for (const XMLElement* e = FirstChild(Child(manufacturer_, "CladdingData")); e && !place;
       e = e->NextSiblingElement())
    if (AttributeIs(e, "type", query.CladdingTypeName.c_str())) place = Child(e, position);
  if (!place) return;
  ReadDouble(place, "StrutOffset", &data->StrutOffset);
  ReadDouble(place, "StrutOffset2", &data->StrutOffset2);
  ReadInt(place, "StrutOffsetFlag", &data->StrutOffsetFlag);
  ReadDouble(place, "StrutRotation", &data->StrutRotation);
  for (int end = 0; end < 2; ++end) {
    const int kind = query.CleatKind[end];
    // The range check keeps the kind from indexing outside kKindElements, whose order must follow
    // the numbering of the cleat kinds.
    const XMLElement* kindElement = kind >= 0 && kind <= 3 ? Child(place, kKindElements[kind]) : nullptr;
    if (!kindElement) break;  // this end and any after it stay unnamed
    names[end] = SelectCleatName(kindElement, query.ShortCleat[end], end == 1, query.Eaves);
    ReadDouble(kindElement, "CleatOffset", &data->CleatOffset[end]);
  }
}

// Works in two steps: the cladding section gives each end a cleat name, and that name leads to the
// cleat's dimensions in another section. For rail depths of 200 and 240, a cleat on the column
// uses 240 at its end, while other kinds use the depth of their own end.
void SettingsReader::ReadCleatSettings(const SearchData& query, CladdingCleatData* data) const {
  tools::DString names[2];
  ReadCladdingData(query, data, names);
  for (int end = 0; end < 2; ++end) {
    // A cleat on the column serves both members: the deeper one's values.
    const double depth = query.CleatKind[end] == kColumnCleat
                             ? (query.RailDepth[0] > query.RailDepth[1] ? query.RailDepth[0] : query.RailDepth[1])
                             : query.RailDepth[end];
    ReadCleatValues(names[end].c_str(), end, depth, query, data);
  }
}

// The flag selects the element: 1 reads the short cut back and 0 the long one. Any other value
// leaves CutBack unchanged.
void SettingsReader::ReadCutBack(const XMLElement* e, int end, const SearchData& query, CladdingCleatData* data) {
  if (query.ShortCleat[end] == 1)
    ReadDouble(e, "ShortCutBack", &data->CutBack[end]);
  else if (query.ShortCleat[end] == 0)
    ReadDouble(e, "LongCutBack", &data->CutBack[end]);
}

void SettingsReader::ReadCleatDimensions(const XMLElement* cleat, int end, bool withBoltSizes,
                                         CladdingCleatData* data) const {
  // The plain "EdgeDist" is read into both distances and each numbered element after it replaces
  // its own. With "EdgeDist" 30 and "EdgeDist2" 40 the result is 30 and 40; reading in the other
  // order would lose the 40.
  ReadDouble(cleat, "EdgeDist", &data->EdgeDist1[end]);
  ReadDouble(cleat, "EdgeDist1", &data->EdgeDist1[end]);
  ReadDouble(cleat, "EdgeDist", &data->EdgeDist2[end]);
  ReadDouble(cleat, "EdgeDist2", &data->EdgeDist2[end]);
  ReadDouble(cleat, "BackMark", &data->BackMark[end]);
  ReadDouble(cleat, "BoltCenters", &data->BoltCenters[end]);
  ReadDouble(cleat, "HoleExtraLength", &data->HoleExtraLength[end]);
  ReadDouble(cleat, "CleatBoltCentres", &data->CleatBoltCentres[end]);
  // Off for entries that depend on the rail depth, so bolt diameter and tolerance come from the
  // cleat's own element whatever the rail.
  if (withBoltSizes) {
    ReadDouble(cleat, "BoltDiameter", &data->BoltDiameter[end]);
    ReadDouble(cleat, "BoltTolerance", &data->BoltTolerance[end]);
  }
  ReadDouble(cleat, "BoltOffset", &data->BoltOffset[end]);
  ReadDouble(cleat, "SecondRowDistance", &data->SecondRowDistance[end]);
  ReadDouble(cleat, "FlangeEdgeDist", &data->FlangeEdgeDist[end]);
  ReadDouble(cleat, "FlangeBackMark", &data->FlangeBackMark[end]);
  ReadDouble(cleat, "WebEdgeDist", &data->WebEdgeDist[end]);
  ReadDouble(cleat, "WebBackMark", &data->WebBackMark[end]);
  ReadDouble(cleat, "NotchWidth", &data->NotchWidth[end]);
  ReadDouble(cleat, "NotchDepth", &data->NotchDepth[end]);
}

// A common profile goes before the sided ones, and LeftRight matters only when there is none. If
// no text is found the field is emptied; it does not keep a profile read earlier.
void SettingsReader::ReadCleatProfile(const XMLElement* e, int end, const SearchData& query,
                                      CladdingCleatData* data) const {
  const XMLElement* profile = Child(e, "Profile");
  if (!HasText(profile) && query.LeftRight == 0) profile = Child(e, "LeftProfile");
  if (!HasText(profile) && query.LeftRight == 1) profile = Child(e, "RightProfile");
  if (HasText(profile))
    CopyText(profile, data->CleatProfile[end], path_);
  else
    data->CleatProfile[end][0] = '\0';
}

// Reads the cleat's general values first and then lays one depth-specific entry over them, so such
// an entry needs only the dimensions that differ. An unknown cleat name changes nothing.
void SettingsReader::ReadCleatValues(const char* name, int end, double depth, const SearchData& query,
                                     CladdingCleatData* data) const {
  const XMLElement* cleat = FirstWithAttribute("Cleats", "Name", name);
  if (!cleat) return;
  ReadCutBack(cleat, end, query, data);
  ReadCleatDimensions(cleat, end, true, data);
  ReadCleatProfile(cleat, end, query, data);
  // The first entry deeper than the member (within 0.001) overrides.
  for (const XMLElement* e = FirstChild(Child(cleat, "RailSpecificData")); e; e = e->NextSiblingElement()) {
    const double railDepth = AttributeDouble(e, "RailDepth");
    // For a member 200 deep and entries of 175, 200 and 250, the first is passed over (25 is not
    // below 0.001) and the second is used (0 is). As the first fit wins, entries must stand in
    // rising order of depth.
    if (railDepth == 0.0 || !(depth - railDepth < 0.001)) continue;
    ReadCleatDimensions(e, end, false, data);
    ReadCleatProfile(e, end, query, data);
    ReadCutBack(e, end, query, data);
    break;
  }
}

// Each end is searched separately, and the result is true if at least one of them was found. An
// end without a fitting entry keeps the kind the caller passed in.
bool SettingsReader::ReadDefaultCleatDirections(const tools::DString& typeName, const int shortCleat[2],
                                                const int railProfileType[2], int column, int cleatKind[2],
                                                const char* memberType[2]) const {
  const XMLElement* data = Child(Child(manufacturer_, "Defaults"), "DefaultData");
  while (data && !AttributeIs(data, "type", typeName.c_str())) data = data->NextSiblingElement();
  const XMLElement* place = Child(data, column != 0 ? "ColumnPosition" : "IntermediatePosition");
  bool found = false;
  for (int end = 0; end < 2; ++end) {
    const XMLElement* e = Child(Child(place, end == 0 ? "BottomCleats" : "TopCleats"), "DefaultCleatDirection");
    for (; e; e = e->NextSiblingElement()) {
      const char* type = e->Attribute("MemberType");
      // An entry without a member type fits any member, so it has to stand after those that name
      // one. The comparison ignores case.
      const bool memberFits = !type || !*type || tool_stricmp(type, memberType[end] ? memberType[end] : "") == 0;
      // A missing "RailProfileType" reads as 0 and so fits rail profile type 0.
      if (!memberFits || AttributeInt(e, "RailProfileType") != railProfileType[end]) continue;
      int kind = 0;
      ReadInt(e, shortCleat[end] == 1 ? "ShortCleatDir" : "LongCleatDir", &kind);
      cleatKind[end] = kind;
      found = true;
      break;
    }
  }
  return found;
}

double SettingsReader::ReadTieWireBoltOffset(const tools::DString& typeName) const {
  // Set beforehand because ReadDouble leaves it alone when the element is missing. The caller can
  // thus tell an offset that was not given from one of 0.
  double offset = QZ_DEFAULT_DOUBLE;
  ReadDouble(FirstWithAttribute("StrutData", "type", typeName.c_str()), "TieWireBoltOffset", &offset);
  return offset;
}

// The settings of a lookup when a document is loaded, else null.
const HorizontalCladdingSettings* LoadedSettings(const char* manufacturerName) {
  // Instance returns an object even when loading failed, so its pointer proves nothing; the valid
  // flag tells whether there is a document.
  int valid = 0;
  const HorizontalCladdingSettings* settings = HorizontalCladdingSettings::Instance(manufacturerName, &valid);
  return valid ? settings : nullptr;
}

}  // namespace

// ---- loading ---------------------------------------------------------------

HorizontalCladdingSettings::HorizontalCladdingSettings(const char* manufacturerName) {
  // One manufacturer keeps its settings in subfolders of its own. The choice is made at
  // construction and holds for the life of the instance.
  const bool halvane = tool_stricmp(manufacturerName, "HALVANE") == 0;
  applicationsSubfolder_ = halvane ? "\\cold_rolled\\HalvaneSettings\\" : "\\cold_rolled\\";
  profdbSubfolder_ = halvane ? "\\cr\\HalvaneSettings\\" : "\\cr\\";
}

HorizontalCladdingSettings::~HorizontalCladdingSettings() = default;

// The file is loaded on the first call only. Later calls get the same document whatever
// manufacturer they name, and a failed load is not tried again until Release has been called.
HorizontalCladdingSettings* HorizontalCladdingSettings::Instance(const char* manufacturerName, int* valid) {
  if (!g_settings) {
    g_settings = new HorizontalCladdingSettings(manufacturerName);
    g_settings->Load();
  }
  if (valid) *valid = g_settings->document_ != nullptr;
  return g_settings;
}

// Pointers from earlier Instance calls are invalid afterwards. The next lookup builds a new
// instance and reads the file again, which is how a changed file takes effect.
void HorizontalCladdingSettings::Release() {
  delete g_settings;
  g_settings = nullptr;
}

void ReleaseHorizontalCladdingSettings() { HorizontalCladdingSettings::Release(); }

// Parses the file at the path; false (the document left empty) when it does
// not open or does not parse, which is reported.
bool HorizontalCladdingSettings::LoadDocument(const char* path) {
  std::string text;
  // errno is read right after this call, so nothing that could change it may be put in between.
  if (!ReadWholeTable(path, "rb", &text)) {
    // A missing file is the next candidate's turn; anything else is reported.
    if (errno != ENOENT && errno != ENOTDIR)
      ReportBadTable(path, 0, "the cladding settings cannot be read (%s)", std::strerror(errno));
    return false;
  }
  int line = 0;
  // Must run before the parser, since its purpose is to keep an excessive text away from it.
  const char* bound = SettingsBeyondBounds(text, &line);
  if (bound) {
    ReportBadTable(path, line, "the cladding settings are refused unparsed: %s", bound);
    return false;
  }
  // Collapsing whitespace trims the texts and turns line breaks inside them into single spaces, so
  // names laid out over several lines still compare equal.
  auto document = std::make_unique<XMLDocument>(true, tinyxml2::COLLAPSE_WHITESPACE);
  if (document->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    ReportBadTable(path, document->ErrorLineNum(), "the cladding settings are not well-formed XML: %s",
                   document->ErrorStr());
    return false;
  }
  // The members are set only after a successful parse. A rejected file leaves the document empty,
  // and the next folder can be tried from a clean start.
  document_ = std::move(document);
  path_ = path;
  return true;
}

// Returns false without a report when the variable is not set, because Load still has a second
// folder to try.
bool HorizontalCladdingSettings::LoadFromProfdb() {
  const char* folder = DataFolderVariable("QZ_PROFDB");
  if (!folder) return false;
  // The host's answer lives in a shared buffer: the path is built from a copy.
  const tools::DString copy(folder);
  tools::DString path;
  path.format("%s%s%s", copy.c_str(), profdbSubfolder_.c_str(), kSettingsFileName);
  return LoadDocument(path.c_str());
}

void HorizontalCladdingSettings::Load() {
  // The first file that loads wins and the two are not merged. A file here that is malformed or
  // over the bounds is reported, and the second folder is still tried.
  if (LoadFromProfdb()) return;
  const char* folder = DataFolderVariable("QZ_APPLICATIONS");
  if (!folder) {
    ReportBadTable(kSettingsFileName, 0, "no cladding settings: QZ_PROFDB gives none and QZ_APPLICATIONS is not set");
    return;
  }
  const tools::DString copy(folder);
  tools::DString path;
  path.format("%s%s%s", copy.c_str(), applicationsSubfolder_.c_str(), kSettingsFileName);
  // After this the instance remains without a document, and each lookup then returns its own value
  // for nothing found.
  if (!LoadDocument(path.c_str())) {
    std::printf("Horizontal cladding xml does not exist!\n");
    std::fflush(stdout);
    ReportBadTable(path.c_str(), 0, "no cladding settings: every cladding lookup finds nothing");
  }
}

// ---- lookups -----------------------------------------------------------------

bool CladdingSettingsUsable(const char* manufacturerName) { return LoadedSettings(manufacturerName) != nullptr; }

// A result of 1 means that the cladding type was found, not that every field was filled. Fields
// the file does not mention keep what the caller put there, so data must be initialised
// beforehand.
int ReadCladdingSettings(const char* manufacturerName, int claddingTypeNum, int columnPosition,
                         const double railDepth[2], const int cleatKind[2], const int shortCleat[2], int eaves,
                         CladdingCleatData* data, int profileIndex, int leftRight) {
  const HorizontalCladdingSettings* settings = LoadedSettings(manufacturerName);
  if (!settings || !data || !railDepth || !cleatKind || !shortCleat) return 0;
  SearchData query;
  query.CladdingTypeNum = claddingTypeNum == QZ_DEFAULT ? 0 : claddingTypeNum;
  // Only the value 1 counts as a column position, and likewise for eaves below; an unset or other
  // number means no.
  query.ColumnPosition = columnPosition == 1;
  query.Eaves = eaves == 1;
  query.ProfileIndex = profileIndex;
  query.LeftRight = leftRight;
  for (int end = 0; end < 2; ++end) {
    query.RailDepth[end] = railDepth[end];
    query.CleatKind[end] = cleatKind[end];
    query.ShortCleat[end] = shortCleat[end];
  }
  const SettingsReader reader(*settings, manufacturerName);
  // Comes before anything is written, so a result of 0 leaves data untouched.
  if (!reader.FindCladdingTypeName(query.CladdingTypeNum, &query.CladdingTypeName)) return 0;
  reader.ReadStrutProfile(query, data);
  reader.ReadCleatSettings(query, data);
  // A fixed value that is not taken from the file. It overwrites whatever the caller had set.
  data->ColumnCleatHoleSpread = 70.0;
  return 1;
}

// Returns 1 when at least one end got a default kind. The other end may still hold its earlier
// value, so cleatKind should be filled with sensible values before the call.
int GetDefaultCleatDirections(const char* manufacturerName, const int shortCleat[2], const int railProfileType[2],
                              int column, int claddingTypeNum, int cleatKind[2], const char* memberType0,
                              const char* memberType1) {
  const HorizontalCladdingSettings* settings = LoadedSettings(manufacturerName);
  if (!settings || !shortCleat || !railProfileType || !cleatKind) return 0;
  const SettingsReader reader(*settings, manufacturerName);
  tools::DString typeName;
  if (!reader.FindCladdingTypeName(claddingTypeNum == QZ_DEFAULT ? 0 : claddingTypeNum, &typeName)) return 0;
  const char* memberTypes[2] = {memberType0, memberType1};
  return reader.ReadDefaultCleatDirections(typeName, shortCleat, railProfileType, column, cleatKind, memberTypes)
             ? 1
             : 0;
}

// QZ_DEFAULT_DOUBLE stands for no document, an unknown cladding type and a missing element alike,
// so the caller cannot tell these cases apart.
double GetTieWireBoltOffsetSetting(const char* manufacturerName, int claddingTypeNum) {
  const HorizontalCladdingSettings* settings = LoadedSettings(manufacturerName);
  if (!settings) return QZ_DEFAULT_DOUBLE;
  const SettingsReader reader(*settings, manufacturerName);
  tools::DString typeName;
  if (!reader.FindCladdingTypeName(claddingTypeNum == QZ_DEFAULT ? 0 : claddingTypeNum, &typeName))
    return QZ_DEFAULT_DOUBLE;
  return reader.ReadTieWireBoltOffset(typeName);
}
