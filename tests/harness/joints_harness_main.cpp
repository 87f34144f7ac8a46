// main of the joints harness: the shipped process's start-up, with the
// harness's test entries installed after the application entries, so they
// fill (or replace) their numbers, each answering what its flows came to.
#include "applications/application_entries.h"
#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_clock_for_tests.h"
#include "hostlink/process_main.h"
#include "libJointSub/qz_served_handlers.h"
#include "tests/harness/harness_answers.h"
#include "tests/harness/joints_harness_entries.h"

namespace {

// Each entry answers what its flows came to (harness_answers.h).
#define QZ_HARNESS_JOINT(n, f) qz_joint_entry(n, HarnessAnswered<f>::Run),
#define QZ_HARNESS_JOINT_2(n, f) qz_joint_2_entry(n, HarnessAnswered<f>::Run),
#define QZ_HARNESS_JOINT_N(n, f) qz_joint_n_entry(n, HarnessAnswered<f>::Run),
#define QZ_HARNESS_DETAIL(d, f) qz_detail_entry(d, HarnessAnswered<f>::Run),
#define QZ_HARNESS_MACRO(n, f) qz_macro_entry(n, HarnessAnswered<f>::Run),
const qz_table_entry_s k_harness_entries[] = {QZ_HARNESS_JOINT_ENTRIES(QZ_HARNESS_JOINT)
                                                  QZ_HARNESS_JOINT_2_ENTRIES(QZ_HARNESS_JOINT_2)
                                                      QZ_HARNESS_JOINT_N_ENTRIES(QZ_HARNESS_JOINT_N)
                                                          QZ_HARNESS_DETAIL_ENTRIES(QZ_HARNESS_DETAIL)
                                                              QZ_HARNESS_MACRO_ENTRIES(QZ_HARNESS_MACRO)
                                                                  qz_table_entry_s{}};

}  // namespace

int main(int argc, char** argv) {
  qz_install_served_handlers();
  qz_install_application_services();
  qz_install_entries(qz_application_entries);
  qz_install_entries(k_harness_entries);
  // The file transfer (macro 18) dates its outputs by the tests' fixed clock.
  SetTransferClock(FixedTransferTime);
  return qz_process_main(argc, argv);
}
