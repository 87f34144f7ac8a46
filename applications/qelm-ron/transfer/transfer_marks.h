// What every record of the older transfer pass shares: the project texts of
// its head, the part and assembly marks by which parts are ordered and
// grouped, and the conversion of a global point into the work plane.
#pragma once

#include "applications/qelm-ron/transfer/transfer_records.h"
#include "geometry/geo_point.h"
#include "libJointSub/qz_dynamic_list.h"

// Room of a mark text: a prefix of up to 21 characters and a number.
enum : int { kTransferMarkSize = 40 };

// The macro object's "name", "project", "order" and "contract" (blanks
// trimmed) into the customer, project, order and contract of the head, cut
// to 20, 20, 10 and 8 characters; an absent one fills its field with blanks.
void ReadProjectTexts(TransferHeader* head, int macro_object);

// The id of the assembly that holds the object (its object record); 0 when
// the host cannot give the record.
int ObjectAssembly(int object_id);

// A part's mark: its position prefix and (start number + position number -
// 1). Empty (and false) when the part record cannot be read.
bool PartMark(int part_id, char* mark);
// The mark of the part's assembly, built the same way from the assembly
// record. Empty (and false) when the part or its assembly cannot be read.
bool AssemblyMark(int part_id, char* mark);

// Orders two part ids by part mark, then assembly mark, each compared as
// bytes (so "P10" comes before "P9"); two unreadable parts are equal.
int ComparePartMarks(const int* a, const int* b);
// Sorts by ComparePartMarks; parts that compare equal keep their order.
void SortPartsByMark(qz_dynamic_list_s* list);
// The same for a counted list: the count, then the ids.
void SortIdListByMark(int* list);

// A global point in the current work plane.
void ToPlanePoint(const geo_point_s& global, double out[3]);
