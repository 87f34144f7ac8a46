// What the process's main does once the joint side has handed over its
// served-command handlers: installs the optional crash handler, takes the
// process and link names from the command line, prints the start line, serves
// until the host ends the link, prints the stop line and answers the serve
// loop's result (0 after the exit message, -1 after a link failure).
#pragma once

int qz_process_main(int argc, char** argv);
