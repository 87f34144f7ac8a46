// The class-based transfer pass: the generic `cr_fileTransfer`, which holds
// one run's state and runs a fixed sequence of virtual steps, and the firm's
// `Qelmron_NewFileTransfer`, which gives the firm's data provider, project
// texts, output names and its "VA" production record. It records the panel
// joint rails and like parts (methods '+' and '-') after checking them, with
// their end cleats, against the firm's standard data; a part that fails a
// check becomes a drawing-requirement record (',' or '.').
#pragma once

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "applications/qelm-ron/common/cr_data.h"
#include "applications/qelm-ron/common/qelmron_data.h"
#include "applications/qelm-ron/transfer/bolt_group_record.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/standard_data.h"
#include "geometry/geo_point.h"
#include "hostlink/joint_records.h"
#include "libJointSub/qz_dynamic_list.h"
#include "tools/interface/tool_string.h"

// Record kinds (their character codes).
enum : int {
  kKindDrawing = '!',          // a drawing-requirement record
  kKindPlus = '+',             // method 43, checked and standard
  kKindPlusFailed = ',',       // method 43, a check failed
  kKindMinus = '-',            // method 45, checked and standard
  kKindMinusFailed = '.',      // method 45, a check failed
};

// One group of like parts, as the record writer receives it.
struct TransferGroupRecord {
  int quantity;
  int sectionNumber;
  int startCleatFlag;
  int endCleatFlag;
  char mark[50];
  char section[80];
  char startCleatName[50];
  char endCleatName[50];
  double dimB;
  double dimA;
  double dimC;
  double dimD;
  double dimE;
  double dimERight;
  double spare[2];
  double dimF;
  double endValue;
  int direction;  // 0 left-hand, any other value (unset included) right-hand
};
// The record's name in the pass's own terms.
using TransferPartRecord = TransferGroupRecord;

// A record waiting for the merge by kind and mark.
struct HeldRecord {
  int kind;
  int partId;
  char mark[50];
  char word5[30];
  TransferGroupRecord* data;  // owned; null when none was given
};

// One line of the transfer data file as this pass reads it.
struct TransferDataEntry {
  int method;
  char profile[80];
  char word4[30];
  char word3[160];
  char words[10][30];  // words 5 to 14
  int line;            // the row's line in the table, for our reports on standard error
};

// One report column set: by category or profile (a '?' makes a wildcard).
struct ReportColumn {
  char category[50];
  int columnTypes[5];
  char attributeNames[5][50];
};

struct ReportRow {
  int partId;
  int kind;
  int quantity;
  int overlap;
  int doubleSpan;
  int pjrType;
  char givenMark[50];
  char mark[50];
  char section[80];
  char systemCode;
  char finishCode;
  char stiffenedCode;
  double length;
  double angle;
  double extra1;
  double extra2;
};

// One hole of one bolt group, in the part's own coordinates.
struct HoleRecord {
  int boltId;
  int holeIndex;
  int direction;
  char face[3];
  char code[112];
  double along;
  double across;
  geo_point_s globalPoint;
  geo_point_s point;
};

struct HolePosition {
  double along;
  char code[8];
};

class cr_fileTransfer {
 public:
  explicit cr_fileTransfer(const qz_macro_s* macro);
  virtual ~cr_fileTransfer();
  cr_fileTransfer(const cr_fileTransfer&) = delete;
  cr_fileTransfer& operator=(const cr_fileTransfer&) = delete;

  int Run();

  void SetWriteErrorLogHeader(bool on) { writeErrorLogHeader = on; }
  void SetStartNewReport(bool on) { startNewReport = on; }
  void SetWriteTransferHeader(bool on) { writeTransferHeader = on; }
  void SetWriteDrawingsHeader(bool on) { writeDrawingsHeader = on; }
  void SetReportFileName(const tools::DString& name) { reportFileName = name; }
  void SetErrorLogName(const tools::DString& name) { errorLogName = name; }
  void SetExtension(const tools::DString& name) { extension = name; }
  void SetDrawingsListName(const tools::DString& name) { drawingsListName = name; }
  void SetTransferFileName(const tools::DString& name) { transferFileName = name; }
  tools::DString GetErrorLogName() const { return errorLogName; }
  int GetFatalCount() const { return fatalCount; }
  int GetWarningCount() const { return warningCount; }
  int GetUnknownCount() const { return unknownCount; }
  int GetMacroObject() const { return macroObject; }
  qz_dynamic_list_s* GetSelection() { return &selection; }
  int GetRecordsWritten() const { return recordsWritten; }

  // The pass's message log: one tagged line in the error log, counted here
  // (a log that cannot be written: WriteLogText, transfer_log.h).
  void LogMessage(int level, const char* text);
  void LogFormatted(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // An output of the pass that could not be written: its FATAL line, once in
  // the run for the file (OutputFailureText, transfer_log.h).
  void LogOutputFailure(const char* what, const std::string& path, const std::string& why);
  // Starts an output with its heading (replacing an earlier file whole); one
  // that cannot be written is logged as above.
  void StartOutput(const char* what, const std::string& path, const std::string& heading);

  // Virtual steps, in slot order.
  virtual int TransferSelectedParts();
  virtual void OpenOutputFiles();
  virtual bool AcceptsWebHoles(const char* partName);
  virtual tools::DString GetSectionName(const tools::DString& name);
  virtual void WritePartRecord(std::string* out, const TransferGroupRecord* record);
  virtual void CheckCompoundDrawings(int partId, const char* profile);
  virtual bool HandlesTransferMethod(int method);
  virtual void ApplyTransferMethod(int* index, TransferDataEntry* entry, int value);
  virtual void WriteTypeHeading(std::string* out, int kind, const char* text);
  // One hole record per bolt position of the group (its system in the part's
  // coordinates) with its hole code, appended to holes.
  virtual void BuildHoleCodes(const BoltGroupRecord& bolt, std::vector<HoleRecord>* holes, int boltId,
                              const geo_point_s boltSystem[3], int partId);
  virtual ICrData* GetData() = 0;

  // Selection and held records.
  void PrepareSelection();
  int LoadTransferData(std::vector<TransferDataEntry>* entries, const char* fileName);
  bool CheckDiscontinued(TransferDataEntry* entry, const char* profile);
  void CheckNonPreferred(TransferDataEntry* entry, const char* profile);
  static bool IsCheckedMethod(int method) { return method == kKindPlus || method == kKindMinus; }
  void TransferPart(int* index, TransferDataEntry* entry);
  int CountPartGroup(int* index, bool byPartPosition, char* mark, bool withTwins);
  double GetPartLength(int partId);
  void HoldRecord(int kind, const TransferGroupRecord* data, int partId, const char* mark, const char (*words)[30]);
  void WriteHeldRecords();
  // The record data of every kind is a group record.
  void FixRecordMark(int kind, TransferGroupRecord* data, const char* mark);
  static size_t GetRecordSize(int kind);
  static int GetRecordQuantity(int kind, const TransferGroupRecord* data);
  static void SetRecordQuantity(int kind, TransferGroupRecord* data, int quantity);

  // Standard data.
  bool LoadStandardData();
  int ReadStandardDataFile();
  const StandardDataRow* FindStandardRow(const char* profile) const;
  int GetLengthLimitResult(int partId, double length) const;
  int CheckPartLength(int partId, double length, const char* mark);
  int MatchCleatPair(StandardDataRow* row, int* typeOut, const char* startName, const char* endName);
  int ReadPjrClearances(StandardDataRow* row, const char* startName, const char* endName);

  // Part checks. Points are in the part's own coordinates unless stated;
  // each check answers 0 when it passes, 1 when not.
  int CheckPart(int partId, int method, TransferGroupRecord* record);
  int FindCleats(int partId, std::vector<int>* ids, int wanted);
  int GetCleatType(int cleatId, int* type);
  int CheckCleatOrientations(const int types[2], TransferGroupRecord* record);
  int CheckCleatNames(int partId, const geo_point_s partPoints[3], StandardDataRow* row, int* sectionNumber,
                      const int cleatIds[2], const geo_point_s cleatPoints[2][3], const HostPartRecord cleats[2],
                      TransferGroupRecord* record);
  int CheckCleatsDetails(int partId, const int cleatIds[2], TransferGroupRecord* record);
  // True when the cleat is standard: no extra bolts, cuts or odd length.
  bool CheckCleatDetails(int cleatId, int partId, const char* name);
  void CheckPartCuts(int partId, int* notches, int* mitres, int* slots);
  int CheckCleatFacing(const geo_point_s cleatPoints[3], int type, int method);
  // The seven points (the cleat's origin, x and y points, the part's origin
  // and x point, and both again lowered by half the part's height) in the
  // cleat's own coordinates, and where the cleat's line meets the part's.
  void ComputeCleatPoints(const geo_point_s cleatPoints[3], const geo_point_s partPoints[3], const HostPartRecord& part,
                          int type, const HostPartRecord& cleat, geo_point_s seven[7], geo_point_s* intersection);
  // The points (given in the current coordinates) in the system of the
  // three plane points: origin, x point, y point.
  static void ReexpressPoints(const geo_point_s plane[3], geo_point_s* points, int count);
  int CheckCleatLocation(const StandardDataRow* row, int method, int type, const geo_point_s& intersection,
                         bool atStart, double cleatLength, const HostPartRecord& cleat, TransferGroupRecord* record);
  void SetHoleDimensions(int partId, int cleatId, bool atStart, int type, TransferGroupRecord* record);
  int CheckClearances(int type, const StandardDataRow* row, const geo_point_s cleatPoints[3],
                      const geo_point_s partPoints[3], const geo_point_s seven[7], TransferGroupRecord* record);
  int CheckClearance(double value, double c1, double c2, const char* name, bool report);
  int CheckCleatClearance(double value, double c1, double c2, const char* name, bool report) {
    return CheckClearance(value, c1, c2, name, report);
  }

  // Holes.
  void CollectBolts(int partId, std::vector<int>* bolts);
  int CollectHoleRecords(const std::vector<int>& bolts, std::vector<HoleRecord>* holes, int partId);
  // The same for the part's own bolt groups.
  int CollectHoleRecords(int partId, std::vector<HoleRecord>* holes);
  // Slots belong only to the flagged parts of the order along the bolt.
  void ApplySlottedHoleParts(BoltGroupRecord* bolt, int boltId, int partId);
  // The parts along the bolt, deepest first: 0 ordered, 1 not (a warning in
  // this pass's log).
  int OrderPartsAlongBolt(int boltId, std::vector<int>* parts);
  // True when the bolt's countersink lies in the part (step 3 of the codes).
  bool CountersinkIsInPart(int boltId, int partId);
  void ClassifyHole(int partId, HoleRecord* hole, const char* name);
  bool MatchStandardHole(const StandardHole& standard, HoleRecord* hole, double acrossOrigin, double farX,
                         double nearX);
  int CheckPartHoles(int partId, int kind, std::vector<HoleRecord>* holes, int* slots, int* markAndDrill,
                     std::vector<HolePosition>* positions, const char* name);
  // The punch positions of the standard holes kept; the code form depends on
  // the record kind. The holes' points are in the part's own coordinates.
  static int BuildHolePositions(int kind, const std::vector<HoleRecord>& holes, double nearX, double farX,
                                std::vector<HolePosition>* positions);
  static char GetHoleLetter(int kind, const char* code);
  static void SetKindHoleCode(const HoleRecord& hole, HolePosition* position, char letter, int kind);
  static bool IsHoleCodeKind(int kind);

  // Records, report and drawings.
  void WriteRecord(int kind, const TransferGroupRecord* data, int partId, const char* mark, const char* words);
  void AddReportRow(int partId, int kind, const char* mark, const TransferGroupRecord* data);
  static void FillReportRow(ReportRow* row, int partId, int kind, const char* mark, const TransferGroupRecord* data);
  void WriteReport();
  const ReportColumn* FindReportColumns(int kind, int partId) const;
  // The report data table into reportData; on failure none and a warning.
  const std::vector<ReportColumn>& LoadReportData();
  int ReadReportDataFile();
  // The report's text so far (its heading when it starts afresh); false
  // when the model folder is unknown.
  bool OpenReportFile(std::string* text);
  void WriteReportHeadings(std::string* out, const ReportRow& row);
  void WriteReportRow(std::string* out, const ReportRow& row);
  void AddDrawingLine(int type, const char* name);

  // The four steps of OpenOutputFiles, each only when its switch is on.
  void WriteTransferFileHeader();
  void WriteErrorLogHeader();
  void WriteDrawingsListHeader();
  void DeleteReportFile();

  // Release of one table each.
  void FreeStandardData();
  void FreeReportData();
  void FreeReportRows();
  void FreeHeldRecords();

  // The heading block of the error log, the drawings list (the database name
  // whole, an empty line at the end) and the report (the name cut before
  // ".db1", no empty line).
  std::string HeadingBlock(bool fullDatabaseName, bool emptyLineAtEnd);

  // Output file paths in the model folder.
  std::string ModelPath(const tools::DString& name) const;
  std::string TransferFileNameText() const;

 protected:
  int macroObject;
  int recordsWritten = 0;
  int fatalCount = 0;
  int warningCount = 0;
  int unknownCount = 0;
  bool writeErrorLogHeader = true;
  bool startNewReport = true;
  bool writeTransferHeader = true;
  bool writeDrawingsHeader = true;
  tools::DString reportFileName;
  tools::DString errorLogName;
  tools::DString extension;
  tools::DString drawingsListName;
  tools::DString transferFileName;
  qz_dynamic_list_s selection{};
  std::unordered_set<std::string> writtenLines;
  std::vector<StandardDataRow> standardData;
  // The clearance table, read at its first use in the run.
  ClearanceTable clearances;
  bool clearancesRead = false;
  bool clearancesFound = false;
  std::vector<ReportRow> reportRows;
  std::vector<ReportColumn> reportData;
  ReportColumn defaultColumns;
  std::vector<HeldRecord> heldRecords;

 private:
  mutable std::string modelFolder_;  // asked once per object
  std::string transferDataPath_;     // the transfer data table read, for lines that name a row
  mutable std::string database_;
  mutable bool haveFolder_ = false;
  void AskModelFolder() const;
};

class Qelmron_NewFileTransfer : public cr_fileTransfer {
 public:
  explicit Qelmron_NewFileTransfer(const qz_macro_s* macro);
  ~Qelmron_NewFileTransfer() override = default;

  ICrData* GetData() override { return &data; }
  tools::DString GetSectionName(const tools::DString& name) override;
  void WritePartRecord(std::string* out, const TransferGroupRecord* record) override;
  void WriteTypeHeading(std::string*, int, const char*) override {}

  void ReadProjectAttributes(int macroObjectId);
  void SetTransferFileNameFromProject(int macroObjectId);

 private:
  Qelmron_Data data;
  tools::DString customerName;
  tools::DString projectName;
  tools::DString orderNumber;
  tools::DString contractNumber;
};

// The firm's "VA" line (with its line end) for a group record and the
// project texts; numbers are (int)(value + 0.5).
std::string FormatFirmPartRecord(const TransferGroupRecord& r, const char* customer, const char* project,
                                 const char* order, const char* contract, const std::string& startCleat,
                                 const std::string& endCleat);

// A hole's code by its size and slot lengths: "18", "48" (size and equal
// slots), "22*60" (slots without a size), "18D(22*60)"; numbers truncated.
std::string HoleSizeCode(double size, double slotX, double slotY);

// The one drawing-line counter of the process, never reset by this pass.
int GetDrawingLineCount();

// Sort orders of the pass: the selected parts by part mark, then assembly
// mark; held records and report rows by kind, then mark.
int CompareSelectedParts(const int* a, const int* b);
int CompareHeldRecords(const HeldRecord* a, const HeldRecord* b);
int CompareReportRows(const ReportRow* a, const ReportRow* b);
// The merge key of a held record's data: its mark.
std::string GetRecordKey(int kind, const TransferGroupRecord* data);

// The drawing lines appended so far: true when the text is among them.
bool ListContains(const std::unordered_set<std::string>& list, const std::string& text);
// Appends the line to the file; unless always, only a line not yet in the
// list, which then remembers it.
void AppendLineOnce(std::unordered_set<std::string>* list, const std::string& line, const std::string& path,
                    bool always);
