// The application's start-up: the services of this application that the
// served-command handlers answer with.
#include "applications/qelm-ron/common/about_texts.h"
#include "hostlink/served_commands.h"
#include "libJointSub/qz_served_handlers.h"

void qz_start_application() { qz_set_about_info_provider(GetDeveloperAboutInfo); }
