// Changes to a bolt group that exists: the parts it bolts, its standard, its
// diameter and its position. Each reads the group from the host first and
// sends the change back; a group the host does not know stays unknown.
#pragma once

// The group's parts (as the host reports them) followed by the given ones,
// at most 20 in all (a standard-error line names what is left out). A group
// of kind 100000 first takes the given kind value and standard; the Cr form
// gives them to the group whatever its kind. The host's answer to the new
// part list.
int AddPartsToBoltGroup(int group_id, int kind, int partCount, const int* parts, const char* standard);
int AddPartsToBoltGroupCr(int group_id, int kind, int partCount, const int* parts, const char* standard);
// The group gets the parts the host reports for it again (at most 20); the
// host's answer, 0 when it reports none.
int RefreshBoltParts(int group_id);

// Size type "M", length 100.0, ninth value 99, the value as the eleventh and
// the twelfth unset; the group's own diameter, standard, tolerance, sixth
// value, slots and kind. 0.
int ModifyBoltStandardM(int group_id, double value);
// The same with the group's own length and twelfth value. 0.
int ModifyBoltValueKeepLength(int group_id, double value);
// The new diameter, the group's tolerance (hole less bolt) and every other
// value of its own, the ninth unset. The host's answer.
int ResizeBolt(int group_id, double diameter);
// In the part's system: both start offsets x and the in-plane offset, "MI",
// "HI", "MI"; length 100.0, ninth 99, eleventh 0.0, the group's own size,
// standard, tolerance, sixth value, slots, kind and twelfth. 0.
int RepositionBolt(int group_id, int part_id, double x, double inPlaneOffset);
