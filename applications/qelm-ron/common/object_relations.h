// What the host says about the objects around one: the objects connected to
// it (master connections of type 10: the parts a bolt group bolts, or a
// part's bolt groups, cuts and unions) and its sub-objects, as id lists the
// caller keeps. An id the host does not know gives an empty list.
#pragma once

#include <vector>

enum : int {
  kObjectTypeBoltGroup = 10,
  kObjectTypeUnion = 38,
  kRelationParts = 10,  // the master connections the cold-rolled helpers ask for
};

std::vector<int> MasterConnections(int object_id);
// The sub-objects (asked with 1) whose object type is the given one, in the
// host's order.
std::vector<int> SubObjectsOfType(int object_id, int type);
// The host's object type; 0 for an id it does not know.
int ObjectType(int object_id);
