// main of the shipped process `joints`: hands the joint side's handlers to the
// link, fills the number and macro tables from the application entries, then
// runs the process.
#include "applications/application_entries.h"
#include "hostlink/process_main.h"
#include "libJointSub/qz_served_handlers.h"

int main(int argc, char** argv) {
  qz_install_served_handlers();
  qz_install_application_services();
  qz_install_entries(qz_application_entries);
  return qz_process_main(argc, argv);
}
