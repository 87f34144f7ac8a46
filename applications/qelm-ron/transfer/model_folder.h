// Where the transfer's files live: paths in the model folder that the host
// names, the one way every transfer output is written whole or appended to,
// and what of them failed in the run.
#pragma once

#include <string>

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
// mix into it).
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

// Appends text to the file in text mode (line ends become CR LF), in place:
// a symbolic link, a folder or a pipe at its name is refused, never followed
// (plat_fopen_no_link). True only when the file opened and the text reached
// it whole; otherwise why (when given) says what stood in the way.
bool AppendToFile(const std::string& path, const std::string& text, std::string* why = nullptr);
// Makes the file hold the text (text mode) through the safe writer
// (platform/file_replacement.h): a file of its own beside it, renamed over
// it when complete, so that a failed write leaves the earlier file whole and
// a link at its name is replaced, never written through. False, with why, when
// it could not be written: within a run the file then counts as not started.
bool ReplaceFile(const std::string& path, const std::string& text, std::string* why = nullptr);

// Why a file could not be opened, from errno, in the words of the reports.
std::string FileErrorText(int error);
// Marks the file as one the run could not start (see ModelFolderForRun).
void SetOutputNotStarted(const std::string& path);
// True the first time in the run that a failure of the file is to be
// reported (always true outside a run): every failed output is reported
// once, however many writes it loses.
bool FirstFailureOf(const std::string& path);
// Whether any output of the run failed.
bool AnyOutputFailed();
// Whether a run (ModelFolderForRun) is going on.
bool InTransferRun();
