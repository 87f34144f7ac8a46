// Strut end plates: the "BACKING PLATE" on a purlin's web where a strut line
// meets it, through which the strut end joint bolts the strut (it is the
// joint's extra part). "QELM-RON-XQKG145" and "QELM-RON-XQKG175" on 145 and
// 175 mm purlins, as long as the purlin is deep less 2, with bolts through
// plate and purlin and holes in the plate by the strut's profile and the
// side code; "QELM-RON-XQKG1" 60 long on deeper purlins (205, 235, 265, 300,
// 350), without holes. Each lies on the web that a line across the purlin's
// middle pierces (a Z's flange tips stand beyond it).
// Numbering and grade from the attribute source: "tieassem"/"tieassemnum"
// ("CR"), "clamppartstring"/"clamppartnum" ("WK"), "tiegrade", "group".
#pragma once

// Side code: 0 both struts (the end of a "QELM-RON-LR" run, or one strut
// that ends at the purlin), 1 both struts otherwise, 2 one strut starting.
enum : int { kPlateBothEnds = 0, kPlateStartAndEnd = 1, kPlateStartOnly = 2 };

// Whether the purlin gets a plate, and for which strut: strut1 starts at
// the purlin, strut2 ends there (either may be 0). The plate's id, 0 when no
// rule asks for one. The rafter (or 0) gives the plate's direction.
int ChooseStrutEndPlate(int purlin, int strut1, int strut2, int rafter, int attributeSource);

// The plate with its bolts and holes; its id, 0 when the host refused it or
// the purlin's web was not pierced twice. The work plane is kept.
int CreateStrutEndPlate(int rafter, int purlin, int strut, int sideCode, int attributeSource);
