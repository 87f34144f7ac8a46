// The finish of the parts a joint creates next, chosen from a finish code.
// Finish words: "GALVANISED", "BLACK", "MILL", "POWDER COATED"; a name counts
// as galvanised when it begins with "GALV". The plain finish of a part kind:
// 2 "BLACK", 3 "MILL", any other kind none.
#pragma once

enum : int {
  CR_FINISH_GALVANISED_OR_PLAIN = 0,
  CR_FINISH_PLAIN = 1,
  CR_FINISH_GALVANISED = 2,  // codes 2 to 4: ApplyFinishCode only
  CR_FINISH_BLACK = 3,
  CR_FINISH_POWDER_COATED = 4,
};

// Code unset (0x80000000): the given name; when it is galvanised and
// galvanising is not allowed, status 1 then message 555 and the answer 0 (the
// name stays the finish). Code 0: the plain finish when galvanising is not
// allowed, else "GALVANISED"; 1: the plain finish; any other code changes
// nothing. Otherwise 1.
int SetPartFinish(int code, const char* name, int galvanising_not_allowed, int part_kind);
// The newer form, the flag the other way round: unset as above but with
// SetJointWarning(555) (message, then status 1) and false; 0: "GALVANISED"
// when allowed, else plain; 1 plain; 2 "GALVANISED"; 3 "BLACK"; 4 "POWDER
// COATED"; any other code changes nothing. Otherwise true.
bool ApplyFinishCode(int code, const char* name, bool galvanising_allowed, int part_kind);
