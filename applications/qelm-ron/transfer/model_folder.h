// Where the transfer's files live: paths in the model folder that the host
// names, and the one way every transfer output is appended to.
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
// of the run is made from that answer.
class ModelFolderForRun {
 public:
  ModelFolderForRun();
  ~ModelFolderForRun();
  ModelFolderForRun(const ModelFolderForRun&) = delete;
  ModelFolderForRun& operator=(const ModelFolderForRun&) = delete;

 private:
  ModelFolder held_;
  const ModelFolder* outer_;
};

// The folder and the name joined with "/"; empty when the host names no
// folder, so that nothing is ever written to the root of a drive.
std::string ModelFolderPath(const char* name);

// Appends text to the file in text mode (line ends become CR LF). True only
// when the file opened and the text reached it whole.
bool AppendToFile(const std::string& path, const std::string& text);
// Makes the file hold the text (text mode), written beside it first and then
// renamed over it, so that a failed write leaves the earlier file whole.
bool ReplaceFile(const std::string& path, const std::string& text);
