// Stand-ins for the about and inquiry services until they are built; they
// are replaced in this one place, nothing else defines them.
#pragma once

// About texts and the design-file inquiry.
int GetDeveloperAboutInfo(char* title, int title_size, char* version, int version_size, char* date, int date_size,
                          char* rights, int rights_size);
int InquireJointDesignInfo(int id, int type);
