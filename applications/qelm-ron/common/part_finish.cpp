// Finish codes to part finishes.
#include "applications/qelm-ron/common/part_finish.h"

#include <cstring>

#include "applications/qelm-ron/common/joint_messages.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

const char* plain_finish(int part_kind) { return part_kind == 2 ? "BLACK" : part_kind == 3 ? "MILL" : ""; }

bool is_galvanised(const char* name) { return name && std::strncmp(name, "GALV", 4) == 0; }

// The finish a code gives, or null when the code changes nothing. The codes
// above 1 exist in the newer form only.
const char* finish_of(int code, bool galvanising_allowed, int part_kind, bool newer) {
  switch (code) {
    case CR_FINISH_GALVANISED_OR_PLAIN: return galvanising_allowed ? "GALVANISED" : plain_finish(part_kind);
    case CR_FINISH_PLAIN: return plain_finish(part_kind);
    case CR_FINISH_GALVANISED: return newer ? "GALVANISED" : nullptr;
    case CR_FINISH_BLACK: return newer ? "BLACK" : nullptr;
    case CR_FINISH_POWDER_COATED: return newer ? "POWDER COATED" : nullptr;
    default: return nullptr;
  }
}

}  // namespace

int SetPartFinish(int code, const char* name, int galvanising_not_allowed, int part_kind) {
  if (code == QZ_DEFAULT) {
    qz_part_finish(name ? name : "");
    if (is_galvanised(name) && galvanising_not_allowed) {
      // The one helper that sets the status before it shows the message.
      qz_set_joint_status(CR_STATUS_WARNING);
      qz_joint_message(CR_MSG_GALVANISING_NOT_ALLOWED, 1);
      return 0;
    }
    return 1;
  }
  if (const char* finish = finish_of(code, !galvanising_not_allowed, part_kind, false)) qz_part_finish(finish);
  return 1;
}

bool ApplyFinishCode(int code, const char* name, bool galvanising_allowed, int part_kind) {
  if (code == QZ_DEFAULT) {
    qz_part_finish(name ? name : "");
    if (is_galvanised(name) && !galvanising_allowed) {
      SetJointWarning(CR_MSG_GALVANISING_NOT_ALLOWED);
      return false;
    }
    return true;
  }
  if (const char* finish = finish_of(code, galvanising_allowed, part_kind, true)) qz_part_finish(finish);
  return true;
}
