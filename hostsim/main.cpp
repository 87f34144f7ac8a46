// hostsim: starts the process under the stand-in host, asks it for its about
// texts, prints the exchange and stops it.
//   hostsim [-name <base>] [--program <path to joints>]
#include <cstdio>
#include <cstring>
#include <string>

#include "hostsim/host_command_responder.h"
#include "hostsim/hostsim_link.h"
#include "hostsim/hostsim_transcript.h"

int main(int argc, char** argv) {
  hostsim::SessionOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "-name") == 0) {
      options.base = argv[i + 1];
    } else if (std::strcmp(argv[i], "--program") == 0) {
      options.program = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: hostsim [-name <base>] [--program <joints>]\n");
      return 2;
    }
  }
  hostsim::Session session(options);
  // Host commands are checked against the command table; none is modelled yet.
  session.set_responder(hostsim::table_responder());
  if (!session.start()) return 1;

  std::vector<hostsim::Arg> args = hostsim::served_args("mcmdDeveloperAboutInfo");
  const int sizes[4] = {128, 64, 32, 128};
  for (int i = 0; i < 4; ++i) args[2 * i + 1] = hostsim::Arg::value_of(sizes[i]);
  hostsim::CallResult r = session.call("mcmdDeveloperAboutInfo", args);
  int status = session.stop();

  std::printf("\n--- exchange ---\n");
  for (const hostsim::TranscriptEntry& e : session.transcript()) std::printf("%s", hostsim_describe(e).c_str());
  std::printf("\n--- about texts ---\n");
  if (r.replied) {
    std::printf("title:   %s\nversion: %s\ndate:    %s\nnotice:  %s\nresult:  %d\n", args[0].text().c_str(),
                args[2].text().c_str(), args[4].text().c_str(), args[6].text().c_str(), r.result);
  } else {
    std::printf("no reply\n");
  }
  std::printf("\n--- process output ---\n%s", session.process_stdout().c_str());
  std::string err = session.process_stderr();
  if (!err.empty()) std::printf("--- process errors ---\n%s", err.c_str());
  std::printf("--- exit status %d ---\n", status);
  return r.replied && status == 0 ? 0 : 1;
}
