// Where the transfer's files live: paths in the model folder that the host
// names, the one way every transfer output is written whole or appended to,
// and what of them failed in the run.
//
// Every output goes through the safe writer (platform/file_replacement.h):
// a file of its own beside the output takes what the run writes, and is
// renamed over the output only when complete, so a run that is killed, or
// whose writer fails, leaves each output as it was before the run or whole,
// never cut short. Within a run (ModelFolderForRun) an output is put in
// place once, when the run ends (or when PutRunOutputsInPlace is asked):
// what the run appends to a file that stood before it (the error log, the
// drawings list) is that file's earlier bytes followed by the run's lines,
// and a file the run starts afresh holds only what the run wrote. Outside a
// run each write is put in place at once.
#pragma once

#include <string>
#include <vector>

// The model folder and the model's database file name as the host gives
// them; both empty when the host names no folder.
struct ModelFolder {
  std::string folder;
  std::string database;
};
ModelFolder GetModelFolder();

// While one is alive the host is asked for the folder once and every path
// of the run is made from that answer, and the run's failed outputs are
// kept: a file that the run could not start is not appended to for the rest
// of the run, so the earlier one stays as it was (and the run's lines do not
// mix into it). Its end puts the outputs still waiting in place, in the order
// the run first wrote them (each that cannot be is named on standard error
// and fails the run); an end by an exception drops them, so the earlier
// files stay.
class ModelFolderForRun {
 public:
  ModelFolderForRun();
  ~ModelFolderForRun();
  ModelFolderForRun(const ModelFolderForRun&) = delete;
  ModelFolderForRun& operator=(const ModelFolderForRun&) = delete;

  struct Held;

 private:
  Held* held_;
  Held* outer_;
};

// The folder and the name joined with "/"; empty when the host names no
// folder, so that nothing is ever written to the root of a drive.
std::string ModelFolderPath(const char* name);

// Appends text to the file in text mode (line ends become CR LF): the file
// becomes its earlier bytes followed by the text, replaced whole. What stands
// at its name is read only when it is a plain file of one name: a symbolic
// link, a hard link, a folder or a pipe there is refused, never followed
// (plat_fopen_no_link). True when the text was taken (within a run: it waits
// for the run's end with the file's earlier bytes) or, outside a run, when
// the file was replaced; otherwise why (when given) says what stood in the
// way, and within a run the file then counts as not started.
bool AppendToFile(const std::string& path, const std::string& text, std::string* why = nullptr);
// Makes the file hold the text (text mode) alone: a link at its name is
// replaced, never written through. False, with why, when it could not be
// written: within a run the file then counts as not started.
bool ReplaceFile(const std::string& path, const std::string& text, std::string* why = nullptr);
// Removes the file: within a run when the run's outputs are put in place (an
// earlier file stays until then), outside one at once. A later write of the
// run starts the file afresh.
void RemoveOutputFile(const std::string& path);

// An output of the run that could not be written, and why.
struct LostOutput {
  std::string path;
  std::string why;
  std::string text;  // what the run wrote to it (its earlier bytes aside), when it was put in place
};
// Puts the run's waiting outputs in place now, in the order the run first
// wrote each, all but the one at `except` (a path; empty: none): each
// replaces its file whole, or removes it. The ones that could not be put in
// place, with why: their earlier files stay. Nothing outside a run.
std::vector<LostOutput> PutRunOutputsInPlace(const std::string& except = std::string());

// Why a file could not be opened, from errno, in the words of the reports.
std::string FileErrorText(int error);
// Marks the file as one the run could not start (see ModelFolderForRun).
void SetOutputNotStarted(const std::string& path);
// True the first time in the run that a failure of the file is to be
// reported (always true outside a run): every failed output is reported
// once, however many writes it loses. The first why is kept.
bool FirstFailureOf(const std::string& path, const std::string& why = std::string());
// Whether any output of the run failed.
bool AnyOutputFailed();
// The outputs of the run that failed, each with the why first reported.
std::vector<LostOutput> FailedRunOutputs();
// Whether a run (ModelFolderForRun) is going on.
bool InTransferRun();
