// What one request did, as hostsim tells the user under the request's heading: the answer, the joint's status,
// every object the run made (parts with name, profile and size, bolt groups with standard, diameter, count and the
// parts they join, holes, welds, cuts and fittings, sub-joints with what they made in turn), the bolt groups it
// added parts to, the joint messages
// with their texts, the host's refusals, the files the run wrote, and, when it made nothing, why.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/model.h"

namespace hostsim {

// The bolt kind of a group that holds holes and no bolts (the process's marker kind).
constexpr int kHolesOnlyKind = 100000;

// What a request did, gathered around its run.
struct RequestOutcome {
  size_t index = 0;  // from 1, in the order run
  Request request;
  int object = 0;            // the joint or macro object (0 for an inquiry)
  bool replied = false;      // the process answered
  int result = 0;            // its answer
  bool no_entry = false;     // the process said it has no such joint, detail or macro
  bool rerun = false;        // the joint ran again on what it had made
  std::string program;       // the process that ran it ("joints", "joints_harness" or its path)
  std::vector<std::string> log;       // the model's message-log lines the run added
  std::vector<std::string> refusals;  // what the host refused, with why
  std::vector<std::string> files;     // files the run wrote in its folder
  std::vector<std::string> inquiry;   // the inquiry text it added
  std::vector<int> forwarded;         // joints it handed to the host's own application (their numbers)
  // Bolt groups that were in the model before the run and that the run added parts to, each with the parts added
  // in the group's order (a restraint joining the groups it finds on its gauge lines makes no group of its own).
  std::vector<std::pair<int, std::vector<int>>> joined;
  std::string output, errors;         // what the process printed meanwhile on standard output and error
};

// The parts each bolt group of the model goes through, by group id: what a run is compared with afterwards.
std::map<int, std::vector<int>> group_parts(const Model& model);

// The groups of `before` still in the model whose parts grew, each with the parts added, by group id.
std::vector<std::pair<int, std::vector<int>>> groups_joined(const std::map<int, std::vector<int>>& before,
                                                            const Model& model);

// The lines of the process's output that say something of their own: not its fixed lines for every run ("...
// started", "... result = N", "mcmd_run_macro N", "File Name = ...", "Part Profile OK") nor blank ones.
std::vector<std::string> telling_lines(const std::string& output);

// Everything the object made, with what its sub-joints made in turn right after each sub-joint, in order; objects
// no longer in the model left out.
std::vector<int> objects_made(const Model& model, int object);

// One line about an object: "part 1020 SLEEVE QELM-RON-Z20520, 1200 mm", "bolt group 1024: 2 x M12 8.8XOX, 40 mm,
// hole 14, through 1011, 1020, 1021", "holes 1030: 2 x 14 mm, through 1011", "weld 1040: 6 mm, 1020 to 1021",
// "fitting 1022 of part 1011", ...
std::string object_line(const Model& model, int id);

// The message lines of the run: "message 505: <text>" for a joint message (the model's dictionary text, else
// hostsim's list), the other messages the process showed as they came. Where the process gave the message's cause
// itself, on standard error as "<kind> <number>: message <M>: <cause>: <outcome>" (a number shown for a case its
// text does not name), that cause is the text: "message 25315: purlin 1011 ... stops 8.0 mm short ...: no cleat".
std::vector<std::string> message_lines(const Model& model, const RequestOutcome& outcome);

// The request's status as hostsim shows it: the joint's or macro's own status, and failed (2) for a joint that
// answered 0 and for a macro that answered 0 and made and wrote nothing (the model keeps the status they set).
int run_status(const Model& model, const RequestOutcome& outcome);

// The joint's status in words: "done (0)", "warning (1)", "failed (2)".
std::string status_text(int status);

// Why a request made nothing: the messages, the host's refusals, "no such entry" with where the entry may be,
// a joint number without its prefix, a joint handed to the host's own application, else the last lines the
// process printed of its own (errors first), or that the process gave no reason; empty when it made objects,
// wrote files or is an inquiry.
std::string why_nothing(const Model& model, const RequestOutcome& outcome);
// Why a request that made or wrote something ended with the status failed (2): its messages, the host's refusals,
// else the process's own error line or last lines, else that it gave no reason; empty for any other request.
std::string why_failed(const Model& model, const RequestOutcome& outcome);
// True when why_nothing names a reason (a message, a refusal, a missing entry, no answer ...).
bool nothing_explained(const Model& model, const RequestOutcome& outcome);

// Ids as "a,b,c".
std::string ids_text(const std::vector<int>& ids);
// "joint N", "detail D (N)", "macro N" or "inquiry of object N".
std::string request_name(const Request& q);
// The request's heading and its line of --list and the summary: its name, its parts or inputs, its title.
std::string describe(const Request& q);

// The line hostsim has always printed for a run: "joint N (id J, mode M, primary P, S secondaries): answered,
// result R, made K objects" (K: the objects the joint object made itself) or "macro N (object J, I inputs): ...".
std::string answer_line(const Model& model, const RequestOutcome& outcome, size_t macro_inputs);

// The notes of a request that made or wrote something, or of an inquiry: every message, every refusal of the host,
// and for a failed status that none of them explains, "failed: " and the process's own words. Empty when the
// request made nothing (why_nothing holds them).
std::vector<std::string> notes(const Model& model, const RequestOutcome& outcome);

// The lines under the answer line: status, what was made, the notes, the files written, or why nothing in one line
// (which holds the messages and refusals).
std::vector<std::string> report_lines(const Model& model, const RequestOutcome& outcome);

}  // namespace hostsim
