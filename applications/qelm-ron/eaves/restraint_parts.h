// The parts of a purlin restraint: the cleats on the purlin and eaves member
// webs, the strut between them, packer plates, the eaves stiffener and a
// purlin tie. Each sets the current part attributes and position and makes
// its part with qz_beam in the current work plane (a member's system).
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_user_points.h"

// Turns the work plane about its x axis so that its y axis is x x (0, dy, dz)
// (a direction of the current plane), reversed where the former y would then
// point down; true when it was reversed. A direction along x leaves the plane.
bool TurnPlaneSquareTo(double dy, double dz);

// Whether a hole (or a strut's start) at x along its member lies before the
// reference x that the restraint's cleats, strut and shifted bolts are set out
// against. One answer for all of them: a hole on the reference (within
// rounding, as where the pick is the reference itself) counts as past it, so
// the cleat and the strut laid on it agree, and the same model turned or moved
// lays them the same way.
bool BeforeReference(double x, const double* referenceX);

// The cleat line from (hole x, hole y, faceZ): with layout 1 over side x the
// strut offset in y (the far end extended by the end distance only for a
// "PLY" profile), otherwise over side x the gauge spacing (far end extended
// by the end distance); the near end is always extended by the end distance.
// *line (new user points) is set in every case. With create set the cleat
// ("CR\1", "QW\1", "CLEAT", "43A", 99) runs toward the reference x as the
// face side and side say (reverse turns it once more), set off across by the
// back mark, and *thickness gets its profile's thickness. The cleat's id, 0
// when create is 0.
int CreateRestraintCleat(int create, const char* profile, const geo_point_s* hole, int layout, double endDistance,
                         double backMark, double strutOffset, double faceZ, int faceSide, int side,
                         const double* referenceX, double gaugeSpacing, qz_line_s* line, double* thickness,
                         int reverse);

// The strut along the line. The work plane is turned about its x axis so that
// its y axis is square to the line (and keeps the side of the former y); it
// is left turned. The attribute object is not read. The strut's id.
int CreateRestraintStrut(int attributeObject, const char* material, const char* profile, const char* assembly,
                         const char* partPosition, const char* name, int partAttribute, double cleatThickness,
                         qz_line_s line, int side, int faceSide, const double* referenceX, int invert,
                         double startOffset, double endOffset, double backMark, int type);

// The size a packer under a member's cleat is named by: the member's gauge spacing, the span between the two
// lines its cleat bolts. A member with a single bolt line has no spacing; its cleat spans the strut offset
// instead (CreateRestraintCleat), and so does its packer: a packer named for a spacing of 0 is no plate.
int PackerSize(double gaugeSpacing, double strutOffset);

// A "TRN-GG-<size>" packer plate 70 long centred on the point along x
// (assembly numbering "pos5", default prefix "CR"; name "PLATE").
int CreatePackerPlate(int size, const geo_point_s* point, int attributeObject, const char* material,
                      int partAttribute);

// A "TRN-AKL-<size>" stiffener 146 long centred on the point along x, raised
// by its depth less back marks 3 and 4 ("pos4", "CR"; name "CLEAT"). 0 and
// nothing made when "Backmarks" has no row for the profile; else *depth gets
// its depth.
int CreateEavesStiffener(double size, const geo_point_s* point, int attributeObject, const char* material,
                         int partAttribute, MemberBackMark* backMarks, double* depth);

// A tie from the first plane (at x, its origin's height raised by an end
// offset) to the second (the same x in that plane), of the record's tie
// profile (section2) and part name (purlinTiesText); extraValue1 and
// extraValue2 are its first and second end offsets (types 0 and 3 take the
// second at the start, types 1 and 3 at the end). Writes "OrderLen",
// "PurlinCentre" and "PurlinDepth" as the profile asks. The work plane is
// kept. The tie's id.
int CreatePurlinTie(const int* purlin, int type, const Tie* tie, int unused, const double* x,
                    const geo_point_s* firstOrigin, const geo_point_s* firstX, const geo_point_s* firstY,
                    const geo_point_s* secondOrigin, const geo_point_s* secondX, const geo_point_s* secondY,
                    const char* assembly, const char* partPosition, const char* material, int partAttribute,
                    int flag);
