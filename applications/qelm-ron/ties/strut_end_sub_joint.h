// The strut end sub-joint: joint 24 of this application on a purlin that
// one or two struts meet, created in the host model (which runs it back as
// the strut end joint) and exploded at once, so that its parts stay as plain
// parts. Its attribute record carries the extra part (the strut end plate)
// at byte 116 and the bolt standard ("boltgrade" of the attribute source,
// "8.8XOX" when empty) at byte 10506; its user group is "group".
#pragma once

// strut1 starts at the purlin, strut2 ends there; an empty first place takes
// the second strut. Part ids as ints, 0 for none. The new joint's id, 0
// after "Joint FAILED.\n".
int CreateStrutEndSubJoint(int purlin, int strut1, int strut2, int extraPart, int count, int attributeSource);
