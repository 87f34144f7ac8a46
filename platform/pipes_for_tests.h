// Two pipes in a test's folder, for tests that a name a program writes is refused when a pipe stands there: "pipe",
// which nothing reads (opening it to write fails at once), and "read_pipe", held open for reading without waiting
// (opening it to write would succeed), so the test can see that nothing was written through it. Header only, for
// the unit tests of every folder on systems with pipes at names.
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/temp_dir_for_tests.h"

class PipesForTests {
 public:
  explicit PipesForTests(const TempDirForTests& dir) : unread(dir.file("pipe")), with_reader(dir.file("read_pipe")) {
    if (mkfifo(unread.c_str(), 0600) == 0 && mkfifo(with_reader.c_str(), 0600) == 0)
      reader_ = open(with_reader.c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~PipesForTests() {
    if (reader_ >= 0) close(reader_);
  }
  PipesForTests(const PipesForTests&) = delete;
  PipesForTests& operator=(const PipesForTests&) = delete;

  // Whether both pipes were made and the reader opened.
  bool made() const { return reader_ >= 0; }
  // Whether nothing has been written through "read_pipe" (nothing waits there to be read).
  bool nothing_written() const {
    char byte;
    return made() && read(reader_, &byte, 1) <= 0;
  }

  const std::string unread, with_reader;

 private:
  int reader_ = -1;
};
#endif
