// The purlin restraint bodies: a cleat on the purlin web, a cleat on the
// second member's web (an eaves member, or for type 9 of the rafter form a
// third cleat on a rafter), the strut between them joined to both, packer
// plates, an eaves stiffener and the bolts, sized from the range's restraint
// table by the purlin depth and the restraint type (0 to 10). Nothing calls
// them yet. Each answers 0 when the restraint was built, else the number of
// the joint message that tells why not: 101161 no gauges for a member,
// 101162 no valid table row, 101163 no web face found, 101164 the stiffener
// failed, 101165 no sleeve hole pair, 101166 (types 4 and 8) the strut's foot
// would lie off the eaves member's flange bolts, which bolt the strut there:
// nothing is made. A failure keeps the parts made so far; every return gives
// the caller's work plane back.
#pragma once

#include "libJointSub/qz_user_points.h"

enum : int {
  kRestraintNoGauges = 101161,
  kRestraintNoRow = 101162,
  kRestraintNoFace = 101163,
  kRestraintNoStiffener = 101164,
  kRestraintNoSleeve = 101165,
  kRestraintFootOffTheBolts = 101166,
};

// The part texts of the strut.
struct RestraintStrutTexts {
  const char* assembly;
  const char* partPosition;
  const char* name;
  const char* material;
};

// The Ternik range ("TERNIK_Restraint.dat"). The pick point's x is the
// position along the members, its y's sign chooses the upper or lower purlin
// line; the attribute object gives "boltgrade", "eavesboltgrade",
// "stiffener" and "inverted". flags (cleared unless type 2): [1] turns the
// purlin cleat and shifts the purlin bolts, [0] the same at the eaves member.
int TernikEavesRestraint(int eaves, int purlin, const geo_point_s* pick, const double* referenceX,
                         int attributeObject, int type, int stiffenerOption, RestraintStrutTexts strut,
                         int partAttribute, int flags[2]);

// The Mordax range ("MORDAX_Restraint.dat"), with M12 bolts of the given
// standards. holeSelector (not for type 7): 1 or 0 marks the upper or lower
// purlin line, -1 or -2 the lower or upper eaves line, with 100000. flags are
// cleared unless the type is 2, 3, 7 or 10. The attribute object also gives
// "Factory".
int MordaxEavesRestraint(int eaves, int purlin, const geo_point_s* pick, const double* referenceX,
                         int attributeObject, int type, int stiffenerOption, RestraintStrutTexts strut,
                         int partAttribute, int holeSelector, const char* eavesBoltStandard,
                         const char* purlinBoltStandard, int flags[2]);

// The Ternik range for sleeved members too (a member of neither profile type
// 15 nor 16 is found through the sleeve at its holes), without stiffener,
// packers or flags; type 9 replaces the eaves cleat by a third cleat bolted to
// the rafter.
int TernikRafterRestraint(int eaves, int purlin, const geo_point_s* pick, const double* referenceX,
                          int attributeObject, int type, RestraintStrutTexts strut, int partAttribute, int rafter);
