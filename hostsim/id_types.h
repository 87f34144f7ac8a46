// The type of every object a model holds, by its id, in one open-addressing table: the model keeps each kind of
// object in a map of its own, and asking the maps in turn took up to seven lookups for one id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hostsim {

class IdTypes {
 public:
  // Sets the type of id; a type of 0 forgets it.
  void set(int id, int type) {
    if (type == 0) return erase(id);
    if ((count_ + 1) * 4 > slots_.size() * 3) grow();  // at most three quarters full
    Slot& s = slots_[find(slots_, id)];
    if (s.type == 0) ++count_;
    s = Slot{id, type};
  }
  // Forgets id (nothing when it has no type). The slots after it that would no longer be found from their home
  // slot move back into the gap.
  void erase(int id) {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    size_t gap = find(slots_, id);
    if (slots_[gap].type == 0) return;
    for (size_t next = (gap + 1) & mask; slots_[next].type != 0; next = (next + 1) & mask) {
      // The entry at next stays when its home lies cyclically after the gap, up to next.
      const size_t h = home(slots_[next].id, mask);
      const bool stays = gap < next ? (h > gap && h <= next) : (h > gap || h <= next);
      if (stays) continue;
      slots_[gap] = slots_[next];
      gap = next;
    }
    slots_[gap] = Slot();
    --count_;
  }
  // The type of id, 0 when it has none.
  int of(int id) const { return slots_.empty() ? 0 : slots_[find(slots_, id)].type; }
  // How many ids have a type.
  size_t size() const { return count_; }

 private:
  struct Slot {
    int32_t id = 0;
    int32_t type = 0;  // 0: a free slot
  };
  static size_t home(int id, size_t mask) {
    uint64_t h = static_cast<uint32_t>(id) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 32;
    return static_cast<size_t>(h) & mask;
  }
  // The slot of id, or the free slot where it would go.
  static size_t find(const std::vector<Slot>& slots, int id) {
    const size_t mask = slots.size() - 1;
    size_t i = home(id, mask);
    while (slots[i].type != 0 && slots[i].id != id) i = (i + 1) & mask;
    return i;
  }
  void grow() {
    std::vector<Slot> bigger(slots_.empty() ? 64 : 2 * slots_.size());
    for (const Slot& s : slots_)
      if (s.type != 0) bigger[find(bigger, s.id)] = s;
    slots_.swap(bigger);
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace hostsim
