// Ids listed under a key (the bolt groups through a part, what shapes a part): each list a sorted vector of its
// own, and no list at all for a key with none, as a big model holds hundreds of thousands of such ids and a node
// apiece would cost several times the ids themselves.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

namespace hostsim {

class IdLists {
 public:
  // Adds id under key (once).
  void insert(int key, int id) {
    std::vector<int>& ids = lists_[key];
    auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at == ids.end() || *at != id) ids.insert(at, id);
  }
  // Takes id from under key; the key goes when its last id goes.
  void erase(int key, int id) {
    auto list = lists_.find(key);
    if (list == lists_.end()) return;
    std::vector<int>& ids = list->second;
    auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id) ids.erase(at);
    if (ids.empty()) lists_.erase(list);
  }
  // Forgets the key and its ids.
  void erase_key(int key) { lists_.erase(key); }
  // The ids under key in increasing order, none when it has none.
  const std::vector<int>& of(int key) const {
    static const std::vector<int> kNone;
    auto list = lists_.find(key);
    return list == lists_.end() ? kNone : list->second;
  }
  // How many keys have ids.
  size_t keys() const { return lists_.size(); }

 private:
  std::map<int, std::vector<int>> lists_;
};

}  // namespace hostsim
