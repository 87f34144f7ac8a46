// Joint 109 of this application created as a sub-joint in the host model on a
// primary part ("Internal" attribute set, position type 2, up along y).
#pragma once

// The caller's record is read at bytes 405 (one byte) and 432, 440, 448
// (doubles); it holds at least 456 bytes. The joint's attribute record gets
// the object id (int at 16), the value (int at 124), those doubles (3504,
// 3512, 3520) and that byte (5876); its user group is the int attribute
// "group" of the object. 1 created; 0 and "Joint FAILED.\n" when the host
// refuses.
int CreateInternalJoint109(int prefix, int value, int primary, int secondary1, int secondary2, int count,
                           const void* record, int object_id);
