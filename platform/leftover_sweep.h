// Removing what ended processes left behind: the link objects and temporary
// folders of a session that was killed before it could remove them (Windows
// link objects end with their last handle: there only folders are left), and
// the safe writer's temporary files (file_replacement.h) of a run killed
// before its rename.
//
// Such things are recognised by their names: stem, then the decimal id of the
// process that made them, then a character that is not a digit (for example
// "qzs4711x1_joints_send" with the stem "qzs"). Only this user's are touched,
// and only when no process of that id exists any more.
#pragma once

#include <string>
#include <vector>

// The process id in a name of that form (stem, digits, a non-digit); 0 for another name.
unsigned long plat_tagged_process_id(const std::string& name, const char* stem);
// Whether a process of this id exists (of any user) and has not ended: one that ended but was not yet waited for
// by its parent counts as gone.
bool plat_process_exists(unsigned long pid);
// Removes the leftover link objects (shared blocks and events) whose system
// name is "/" followed by such a name. Returns how many were removed.
int plat_remove_leftover_link_objects(const char* stem);
// In each leftover folder of the temporary folder (TMPDIR, else /tmp) whose
// name is such a name, removes the listed files, then the folder when it is
// empty. Returns how many folders were removed.
int plat_remove_leftover_temp_folders(const char* stem, const std::vector<std::string>& files);

// The process id in a name of the safe writer's temporary files
// (".<name>.new-<process id>-<n>"); 0 for another name.
unsigned long plat_replacement_process_id(const std::string& name);
// Removes from folder (a system path; not its subfolders) the safe writer's
// temporary files whose process is gone and that are this user's plain files.
// Gives the names removed.
std::vector<std::string> plat_remove_leftover_replacements(const std::string& folder);
