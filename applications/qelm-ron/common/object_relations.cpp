// Id lists of the host's object relations.
#include "applications/qelm-ron/common/object_relations.h"

#include <memory>

#include "libJointSub/qz_selection.h"

namespace {

// Copies the host's fixed-size id lists into vectors that the caller owns. The reported count is
// clamped to 0 .. QZ_ID_LIST_CAPACITY first, so a negative count gives an empty vector and a too
// large one can't read past the ids array.
std::vector<int> Ids(const qz_id_list_s& list) {
  const int n = list.count < 0 ? 0 : list.count > QZ_ID_LIST_CAPACITY ? QZ_ID_LIST_CAPACITY : list.count;
  return std::vector<int>(list.ids, list.ids + n);
}

}  // namespace

std::vector<int> MasterConnections(int object_id) {
  auto list = std::make_unique<qz_id_list_s>();
  qz_get_master_connections(object_id, kRelationParts, list.get());
  return Ids(*list);
}

std::vector<int> SubObjectsOfType(int object_id, int type) {
  auto list = std::make_unique<qz_id_list_s>();
  qz_get_subobjects(object_id, 1, list.get());
  std::vector<int> kept;
  for (int id : Ids(*list))
    if (ObjectType(id) == type) kept.push_back(id);
  return kept;
}

int ObjectType(int object_id) {
  // Stays 0 when the host writes no type.
  int type = 0;
  qz_get_object_type(object_id, &type);
  return type;
}
