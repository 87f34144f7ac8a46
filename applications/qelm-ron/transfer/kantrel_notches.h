// The formed ends of a compound section as the notched end joints record
// them on the part ("Point0..." and "Point1..." attributes, "Joint ID 0/1"),
// checked against the cut plates that the part really has. Attributes whose
// joint is gone are removed from the model.
#pragma once

#include "applications/qelm-ron/transfer/transfer_records.h"
#include "geometry/geo_point.h"

// Fills the tail's end block and joint ids from the part's attributes
// (system: the part's coordinate system as origin, x point and y point, in
// the work plane the sub-objects are read in). Answers 1 when every end's
// attributes agree with the part's cut plates, 0 when they do not.
int ReadKantrelNotches(int part_id, const geo_point_s system[3], PlenstripTail* tail);
