// The cladding settings file "HorizontalCladding.xml": cleat names, cleat and
// bolt dimensions, strut offsets, strut profiles and default cleat
// directions per manufacturer, cladding type and place of a connection.
//
// The file is found in the data folders: QZ_PROFDB + "\cr\", else
// QZ_APPLICATIONS + "\cold_rolled\" (for the manufacturer "HALVANE", in any
// case, their "HalvaneSettings\" sub-folders). It is parsed once, on the
// first lookup, and stays loaded (or stays missing: a failed load is not
// tried again) until ReleaseHorizontalCladdingSettings.
//
// Layout (element names compare exactly; the values of the attributes
// "type", "Name" and "MemberType" ignore case):
//   HorizontalCladding / Manufacturers / <manufacturer name, "QELMRON">
//     CladdingTypes / * { CladdingTypeNum (int), CladdingTypeName }
//     CladdingData / *[type] / ColumnPosition | IntermediatePosition {
//         StrutOffset, StrutOffset2, StrutOffsetFlag (int), StrutRotation,
//         AcrossRailCleats | AlongRailCleats | AttachedToColumnCleats |
//         SpecialPCRCleats { EavesCleatName, TopCleatName, ShortTopCleatName,
//           LongTopCleatName, ShortBtmCleatName, LongBtmCleatName, CleatOffset } }
//     Cleats / *[Name] { ShortCutBack, LongCutBack, EdgeDist, EdgeDist1,
//         EdgeDist2, BackMark, BoltCenters, HoleExtraLength, CleatBoltCentres,
//         BoltDiameter, BoltTolerance, BoltOffset, SecondRowDistance,
//         FlangeEdgeDist, FlangeBackMark, WebEdgeDist, WebBackMark,
//         NotchWidth, NotchDepth, LeftProfile, RightProfile, Profile,
//         RailSpecificData / *[RailDepth] { the same but the bolt sizes } }
//     Defaults / DefaultData[type] (and every element after the first) /
//         ColumnPosition | IntermediatePosition / TopCleats | BottomCleats /
//         DefaultCleatDirection[RailProfileType, MemberType] (and every
//         element after it) { ShortCleatDir (int), LongCleatDir (int) }
//     StrutData / *[type] { TieWireBoltOffset, StdBoltPair (int),
//         StrutProfiles / *[ProfileIndex] / *[RailDepth; -1 any depth] text }
// "*" is any element in document order. Numbers in element text are read
// as "%d" or "%lf": an element without a number gives 0, a missing element
// leaves the field as it was. Numeric attributes read as atoi/atof do (a
// missing one is 0). A value whose text holds no number, or a number no
// settings file can mean (not finite, beyond the table range of
// table_file.h), reads as 0 and is reported.
//
// Standard output: "Horizontal cladding xml does not exist!\n" when the
// QZ_APPLICATIONS file does not load either. Standard error: a file that
// opens but does not parse (its path, line and the parser's error), no file
// at all, a text cut to its field, and a value that holds no number (its
// path, line and text).
#pragma once

#include <memory>

#include "applications/qelm-ron/cladding/cladding_cleat_data.h"
#include "tools/interface/tool_string.h"

namespace tinyxml2 {
class XMLDocument;
}

// Cleat kinds of an end.
enum : int {
  kAcrossRailCleat = 0,
  kAlongRailCleat = 1,
  kColumnCleat = 2,
  kSpecialPcrCleat = 3,
};

// The query of one connection.
struct SearchData {
  tools::DString CladdingTypeName;
  bool ColumnPosition = false;  // ColumnPosition elements, else IntermediatePosition
  int CladdingTypeNum = 0;
  double RailDepth[2] = {0.0, 0.0};  // lower (0) and upper (1) member
  int CleatKind[2] = {-1, -1};
  int ShortCleat[2] = {-1, -1};  // 1 short, 0 long, -1 not known
  bool Eaves = false;            // the upper member is an eaves beam
  int ProfileIndex = 0;
  int LeftRight = static_cast<int>(0x80000000u);  // 0 left, 1 right
};

// The process-wide settings; one instance from the first Instance to Release.
class HorizontalCladdingSettings {
 public:
  // The instance, made and loaded on the first call (the name chooses the
  // sub-folders then; later calls ignore it). *valid (when given) tells
  // whether a document is loaded.
  static HorizontalCladdingSettings* Instance(const char* manufacturerName, int* valid);
  // Deletes the instance; nothing when there is none.
  static void Release();

  // Null when no file could be loaded.
  const tinyxml2::XMLDocument* Document() const { return document_.get(); }
  // The path the document was loaded from.
  const tools::DString& Path() const { return path_; }
  const tools::DString& ApplicationsSubfolder() const { return applicationsSubfolder_; }
  const tools::DString& ProfdbSubfolder() const { return profdbSubfolder_; }

  HorizontalCladdingSettings(const HorizontalCladdingSettings&) = delete;
  HorizontalCladdingSettings& operator=(const HorizontalCladdingSettings&) = delete;

 private:
  explicit HorizontalCladdingSettings(const char* manufacturerName);
  ~HorizontalCladdingSettings();
  void Load();
  bool LoadFromProfdb();
  bool LoadDocument(const char* path);

  std::unique_ptr<tinyxml2::XMLDocument> document_;
  tools::DString path_;
  tools::DString applicationsSubfolder_;
  tools::DString profdbSubfolder_;
};

// HorizontalCladdingSettings::Release.
void ReleaseHorizontalCladdingSettings();

// Whether the settings file of the manufacturer loaded: false when it is missing, unreadable, beyond its bounds or
// not well-formed (each reported where it was found), so that no lookup can find anything.
bool CladdingSettingsUsable(const char* manufacturerName);

// Fills the record for one connection: 1 when the cladding type was found
// (the record then holds ColumnCleatHoleSpread 70), else 0 with the record
// untouched. An unset type number counts as 0; column position and eaves
// count when they are 1.
int ReadCladdingSettings(const char* manufacturerName, int claddingTypeNum, int columnPosition,
                         const double railDepth[2], const int cleatKind[2], const int shortCleat[2], int eaves,
                         CladdingCleatData* data, int profileIndex, int leftRight);

// The default cleat kind of each end (0 bottom, 1 top) from the settings'
// DefaultCleatDirection for the end's short flag, rail profile type code and
// member text ("Rail" or "EavesBeam"); an end without one keeps its kind.
// 1 when either end found one.
int GetDefaultCleatDirections(const char* manufacturerName, const int shortCleat[2], const int railProfileType[2],
                              int column, int claddingTypeNum, int cleatKind[2], const char* memberType0,
                              const char* memberType1);

// The "TieWireBoltOffset" of the cladding type, or the unset double.
double GetTieWireBoltOffsetSetting(const char* manufacturerName, int claddingTypeNum);
