// Paths in the model folder and the one way the transfer's files are written.
#include "applications/qelm-ron/transfer/model_folder.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <set>

#include "libJointSub/qz_run_outcome.h"
#include "libJointSub/qz_search_path.h"
#include "platform/file_error_text.h"
#include "platform/file_replacement.h"
#include "platform/file_status.h"
#include "platform/text_mode.h"

struct ModelFolderForRun::Held {
  // An output the run has written to and not yet put in place: the safe writer's file, which holds the output's
  // earlier bytes (when the run appends to it) and what the run wrote since, or, with no file, the output's removal.
  struct Output {
    std::unique_ptr<PlatFileReplacement> file;
    FILE* stream = nullptr;  // binary, the file's; closed by the file
    std::string text;        // what the run wrote to it, as given
  };

  ModelFolder folder;
  std::set<std::string> not_started;           // outputs the run could not start
  std::map<std::string, std::string> reported;  // outputs whose failure was reported, with the first why
  std::map<std::string, Output> pending;
  std::vector<std::string> order;  // the pending outputs in the order the run first wrote each
  int exceptions = 0;              // exceptions in flight when the run began
};

namespace {
using PendingOutput = ModelFolderForRun::Held::Output;
ModelFolderForRun::Held* g_run = nullptr;

ModelFolder AskHost() {
  char folder[QZ_DATABASE_DIRECTORY_SIZE] = {};
  char database[QZ_DATABASE_SECOND_SIZE] = {};
  ModelFolder m;
  if (!qz_get_database_directory(folder, database) || !folder[0]) return m;
  m.folder = folder;
  m.database = database;
  return m;
}

// The text as the Windows C runtime's text mode writes it: every LF as CR LF.
std::string InTextMode(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool WriteAll(FILE* f, const std::string& bytes) {
  errno = 0;
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
}

// The bytes a plain file of one name holds at the path ("" when nothing is there). Anything else at the name (a
// link, a hard link, a folder, a pipe) is refused unread.
bool ReadEarlier(const std::string& path, std::string* bytes, std::string* why) {
  FILE* f = plat_fopen_no_link(path.c_str(), "rb");
  if (!f) {
    if (errno == ENOENT) return true;
    *why = FileErrorText(errno);
    return false;
  }
  char block[8192];
  size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes->append(block, n);
  const bool read = std::ferror(f) == 0;
  const int error = errno;
  std::fclose(f);
  if (!read) *why = FileErrorText(error ? error : EIO);
  return read;
}

// The safe writer's file for the output, holding its earlier bytes unless the run starts it afresh.
bool StartOutput(const std::string& path, bool fresh, PendingOutput* out, std::string* why) {
  std::string earlier;
  if (!fresh && !ReadEarlier(path, &earlier, why)) return false;
  auto file = std::make_unique<PlatFileReplacement>(path, PlatFileReplacement::Named::kByProcess);
  FILE* f = file->stream(true);
  if (!f) {
    *why = file->error();
    return false;
  }
  if (!WriteAll(f, earlier)) {
    *why = FileErrorText(errno ? errno : EIO);
    return false;
  }
  out->file = std::move(file);
  out->stream = f;
  return true;
}

bool Put(PendingOutput* out, const std::string& text, std::string* why) {
  out->text += text;
  if (WriteAll(out->stream, InTextMode(text))) return true;
  *why = FileErrorText(errno ? errno : EIO);
  return false;
}

// Puts the output in place (or removes it): empty, or why not.
std::string Finish(const std::string& path, PendingOutput* out) {
  if (!out->file) {
    plat_remove(path.c_str());
    return std::string();
  }
  const bool put = out->file->commit();
  const std::string why = put ? std::string() : out->file->error();
  out->file.reset();
  out->stream = nullptr;
  return why;
}

// The run's waiting output at the path, made when there is none (it is then the last in the order).
PendingOutput& Pending(const std::string& path) {
  auto it = g_run->pending.find(path);
  if (it != g_run->pending.end()) return it->second;
  g_run->order.push_back(path);
  return g_run->pending[path];
}

// Drops what the run wrote to the output: its earlier file stays.
void Drop(const std::string& path) {
  auto it = g_run->pending.find(path);
  if (it == g_run->pending.end()) return;
  g_run->pending.erase(it);
  for (size_t i = 0; i < g_run->order.size(); ++i)
    if (g_run->order[i] == path) {
      g_run->order.erase(g_run->order.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

}  // namespace

ModelFolder GetModelFolder() {
  return g_run ? g_run->folder : AskHost();
}

ModelFolderForRun::ModelFolderForRun() : held_(new Held{GetModelFolder(), {}, {}, {}, {}, 0}), outer_(g_run) {
  held_->exceptions = std::uncaught_exceptions();
  g_run = held_;
}

ModelFolderForRun::~ModelFolderForRun() {
  // A run left by an exception drops what it wrote: the earlier files stay.
  if (std::uncaught_exceptions() <= held_->exceptions)
    for (const LostOutput& lost : PutRunOutputsInPlace()) qz_run_output_lost(lost.path.c_str(), lost.why.c_str());
  g_run = outer_;
  delete held_;
}

std::string ModelFolderPath(const char* name) {
  const ModelFolder m = GetModelFolder();
  if (m.folder.empty()) return std::string();
  return m.folder + "/" + (name ? name : "");
}

std::string FileErrorText(int error) { return plat_file_error_text(error); }

void SetOutputNotStarted(const std::string& path) {
  if (!g_run) return;
  Drop(path);
  g_run->not_started.insert(path);
}

bool FirstFailureOf(const std::string& path, const std::string& why) {
  return !g_run || g_run->reported.emplace(path, why).second;
}

bool AnyOutputFailed() {
  return g_run && !g_run->reported.empty();
}

std::vector<LostOutput> FailedRunOutputs() {
  std::vector<LostOutput> failed;
  if (g_run)
    for (const auto& kv : g_run->reported) failed.push_back({kv.first, kv.second, std::string()});
  return failed;
}

bool InTransferRun() {
  return g_run != nullptr;
}

bool AppendToFile(const std::string& path, const std::string& text, std::string* why) {
  std::string reason;
  if (path.empty()) {
    reason = "the host names no model folder";
  } else if (!g_run) {
    PendingOutput out;
    if (StartOutput(path, false, &out, &reason) && Put(&out, text, &reason) &&
        (reason = Finish(path, &out)).empty())
      return true;
  } else if (g_run->not_started.count(path)) {
    reason = "the run could not start it";
  } else {
    // A removed output (or none yet) is started: afresh after a removal, else on the earlier file's bytes.
    auto it = g_run->pending.find(path);
    const bool removed = it != g_run->pending.end() && !it->second.file;
    PendingOutput started;
    if ((it == g_run->pending.end() || removed) && !StartOutput(path, removed, &started, &reason)) {
      SetOutputNotStarted(path);
    } else {
      PendingOutput& out = Pending(path);
      if (started.file) out = std::move(started);
      if (Put(&out, text, &reason)) return true;
      SetOutputNotStarted(path);
    }
  }
  if (why) *why = reason;
  return false;
}

bool ReplaceFile(const std::string& path, const std::string& text, std::string* why) {
  std::string reason = "the host names no model folder";
  if (!path.empty()) {
    PendingOutput out;
    if (g_run) {
      Drop(path);
      g_run->not_started.erase(path);
    }
    if (StartOutput(path, true, &out, &reason) && Put(&out, text, &reason)) {
      if (g_run) {
        Pending(path) = std::move(out);
        return true;
      }
      if ((reason = Finish(path, &out)).empty()) return true;
    }
    SetOutputNotStarted(path);
  }
  if (why) *why = reason;
  return false;
}

void RemoveOutputFile(const std::string& path) {
  if (path.empty()) return;
  if (!g_run) {
    plat_remove(path.c_str());
    return;
  }
  Drop(path);
  g_run->not_started.erase(path);
  Pending(path);
}

std::vector<LostOutput> PutRunOutputsInPlace(const std::string& except) {
  std::vector<LostOutput> lost;
  if (!g_run) return lost;
  const std::vector<std::string> order = g_run->order;
  for (const std::string& path : order) {
    if (path == except) continue;
    auto it = g_run->pending.find(path);
    if (it == g_run->pending.end()) continue;
    PendingOutput out = std::move(it->second);
    Drop(path);
    const std::string why = Finish(path, &out);
    if (!why.empty()) lost.push_back({path, why, out.text});
  }
  return lost;
}
