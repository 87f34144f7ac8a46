// Drawing the model: the parts' visible edges (or outlines), bolts, holes and weld seams are gathered once in
// global mm; each panel projects them into its own frame and writes them as a few paths, through a buffer that
// formats every number once with to_chars. A big model's parts are gathered side by side on kept threads, in
// pieces; the outlines of each piece in each view drawn side by side too, and each view then written from them in
// order. Labels of the close-up are placed one by one where they overlap no label placed before, joined to their
// part by a leader line.
#include "hostsim/model_svg.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "geometry/geo_extrema.h"
#include "hostsim/host_conventions.h"
#include "hostsim/joint_coordsys.h"
#include "hostsim/markup_text.h"
#include "hostsim/request_report.h"
#include "hostsim/tenths_text.h"
#include "hostsim/worker_pool.h"
#include "platform/file_replacement.h"

namespace hostsim {

namespace {

// ---- Output ---------------------------------------------------------------------------------------------------

// SVG text gathered in a buffer and handed to the stream in large pieces, or gathered in a string (a text drawn
// beside others and written after them) with no buffer of its own, whose fresh pages would cost as much again;
// numbers written with to_chars. Text for a stream reaches it only from the buffer, which the program keeps for
// the next picture: the system reads memory it has not written to a file before far slower than it is copied (on
// a virtual machine some microseconds a page, 5 ms for a big model's picture against 0.3 ms for its copy).
class SvgText {
 public:
  // The room a caller may take at once through room().
  static constexpr size_t kRoom = 4 * kTenthsRoom + 64;
  explicit SvgText(std::ostream& out) : out_(&out) {
    Kept& k = kept();
    if (k.taken.exchange(true)) {
      owned_.reset(new char[kChunk + kRoom]);  // another text is being written to a stream meanwhile
      buffer_ = owned_.get();
    } else {
      if (!k.bytes) k.bytes.reset(new char[kChunk + kRoom]);
      took_kept_ = true;
      buffer_ = k.bytes.get();
    }
  }
  // The string holds the text when this ends; expected: about how long the text will be (room for it made at
  // once, the string grown as it goes beyond, every byte of room being written once more to make it).
  explicit SvgText(std::string* into, size_t expected = kChunk) : into_(into) {
    into_->clear();
    into_->resize(expected + kRoom);
    buffer_ = &(*into_)[0];
  }
  ~SvgText() {
    if (into_)
      into_->resize(used_);
    else
      flush();
    if (took_kept_) kept().taken.store(false);
  }
  SvgText& operator<<(const char* s) { return text(s, std::strlen(s)); }
  SvgText& operator<<(const std::string& s) { return text(s.data(), s.size()); }
  SvgText& operator<<(char c) {
    buffer_[used_++] = c;
    return spill();
  }
  SvgText& operator<<(size_t v) { return integer(static_cast<long long>(v)); }
  SvgText& operator<<(int v) { return integer(v); }
  // One decimal, as printf's "%.1f" writes it.
  SvgText& operator<<(double v) {
    used_ = static_cast<size_t>(write_tenths(buffer_ + used_, v) - buffer_);
    return spill();
  }
  // n bytes of text as they are.
  SvgText& write(const char* s, size_t n) { return text(s, n); }
  // Where the next n bytes (at most kRoom) go; taken() says where they ended.
  char* room() { return buffer_ + used_; }
  void taken(char* end) {
    used_ = static_cast<size_t>(end - buffer_);
    spill();
  }
  // Hands what is gathered to the stream (a string's text is whole when this ends).
  void flush() {
    if (into_) return;
    out_->write(buffer_, static_cast<std::streamsize>(used_));
    used_ = 0;
  }

 private:
  static constexpr size_t kChunk = 1 << 20;
  SvgText& text(const char* s, size_t n) {
    if (into_) {
      make_room(n);
      std::memcpy(buffer_ + used_, s, n);
      used_ += n;
      return spill();
    }
    // Into the buffer up to kChunk (below it between calls), handed on each time it is full.
    do {
      const size_t piece = std::min(n, kChunk - used_);
      std::memcpy(buffer_ + used_, s, piece);
      used_ += piece, s += piece, n -= piece;
      spill();
    } while (n > 0);
    return *this;
  }
  SvgText& integer(long long v) {
    used_ = static_cast<size_t>(std::to_chars(buffer_ + used_, buffer_ + used_ + 32, v).ptr - buffer_);
    return spill();
  }
  // A string made long enough for n bytes and kRoom after them beyond what is used: the text is written inside
  // the string's length, which runs ahead of it.
  void make_room(size_t n) {
    if (used_ + n + kRoom <= into_->size()) return;
    into_->resize(std::max(2 * into_->size(), used_ + n + kRoom));
    buffer_ = &(*into_)[0];
  }
  // There is always kRoom to spare: below kChunk bytes used in the buffer, kRoom before a string's length.
  SvgText& spill() {
    if (into_)
      make_room(0);
    else if (used_ >= kChunk)
      flush();
    return *this;
  }
  // The buffer kept for texts to a stream, and whether one is using it.
  struct Kept {
    std::unique_ptr<char[]> bytes;
    std::atomic<bool> taken{false};
  };
  static Kept& kept() {
    static Kept k;
    return k;
  }
  std::ostream* out_ = nullptr;
  std::string* into_ = nullptr;
  std::unique_ptr<char[]> owned_;
  bool took_kept_ = false;
  char* buffer_ = nullptr;
  size_t used_ = 0;
};

// The text in lines of at most width characters, broken at blanks where it can be.
std::vector<std::string> wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > width) {
    size_t cut = rest.rfind(' ', width);
    if (cut == std::string::npos || cut < width / 2) cut = width;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(cut + (cut < rest.size() && rest[cut] == ' ' ? 1 : 0));
  }
  lines.push_back(rest);
  return lines;
}

// ---- What is drawn ----------------------------------------------------------------------------------------------

struct SvgSegment {
  Vec a, b;
};

// A run of segments of the scene.
struct Lines {
  const SvgSegment *first, *last;
  const SvgSegment* begin() const { return first; }
  const SvgSegment* end() const { return last; }
};

// A part as drawn: its visible edges, or its outline for an untouched part of a big model; the segments
// [from, from + count) of the scene's piece `piece`.
// Made with nothing written (see gather_parts).
struct PartLines {
  int id;
  uint32_t piece;
  size_t from, count;
  bool made;     // made by the runs: drawn green
  bool earlier;  // made by an earlier request (a joint or macro other than the runs): drawn apart from the others
  bool outline;  // an outline, not the part's edges
};

// An allocator that leaves the elements it makes as they are: the parts' lines are each written once as they are
// gathered, side by side on a big model, where writing them all once before cost as much as a piece of the work.
template <typename T>
struct LeftAsMade : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = LeftAsMade<U>;
  };
  LeftAsMade() = default;
  template <typename U>
  LeftAsMade(const LeftAsMade<U>&) {}
  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

struct BoltMark {
  Vec p, axis;
  double length = 0, diameter = 0;
  bool hole = false;  // a hole without a bolt
  bool made = false;
};

struct Seam {
  Vec a, b;
};

// Everything the runs made, with what their sub-joints made in turn.
std::set<int> made_by(const Model& m, const std::vector<int>& runs) {
  std::set<int> out;
  for (int run : runs)
    for (int id : objects_made(m, run)) out.insert(id);
  return out;
}

// The parts that the model's other joints and macros made (earlier requests), not what the runs made.
std::set<int> made_earlier(const Model& m, const std::vector<int>& runs, const std::set<int>& made) {
  std::set<int> out;
  for (const auto& kv : m.joints()) {
    if (std::find(runs.begin(), runs.end(), kv.first) != runs.end() || made.count(kv.first)) continue;
    for (int id : objects_made(m, kv.first))
      if (!made.count(id) && m.part(id)) out.insert(id);
  }
  return out;
}

// The parts the runs touched: made, shaped, bolted or welded by them, or named by their joints. A tree rather
// than a hash set: every part of a big model is looked up in it, and a few comparisons cost less than a hash's
// division.
std::set<int> touched_by(const Model& m, const std::vector<int>& runs, const std::set<int>& made) {
  std::set<int> out;
  for (int id : made) {
    if (m.part(id)) out.insert(id);
    auto b = m.bolt_groups().find(id);
    if (b != m.bolt_groups().end()) out.insert(b->second.parts.begin(), b->second.parts.end());
    auto w = m.welds().find(id);
    if (w != m.welds().end()) out.insert({w->second.main_part, w->second.secondary_part});
    if (const PartSubObject* s = m.subobject(id)) out.insert({s->part, s->other});
  }
  for (int run : runs) {
    auto j = m.joints().find(run);
    if (j == m.joints().end()) continue;
    out.insert(j->second.primary);
    out.insert(j->second.secondaries.begin(), j->second.secondaries.end());
  }
  return out;
}

// A member's axis line or a plate's outline, from its defining points, added to out.
void add_outline(const Part& p, std::vector<SvgSegment>* out) {
  for (size_t i = 0; i + 1 < p.points.size(); ++i) out->push_back({p.points[i], p.points[i + 1]});
  const bool plate = p.form == PartForm::ContourPlate;
  if (plate && p.points.size() > 2) out->push_back({p.points.back(), p.points.front()});
}

// The lines of some of a scene's parts, gathered apart: a big model's parts are gathered in pieces side by side.
struct ScenePiece {
  std::vector<SvgSegment> segments;
  size_t outline_lines = 0, given_lines = 0;
};

struct Scene {
  std::vector<std::vector<SvgSegment>> pieces;  // every part's lines, part after part, in one or more pieces
  std::vector<PartLines, LeftAsMade<PartLines>> parts;  // every part, detailed or outlined: each written once
  std::vector<BoltMark> bolts;
  std::vector<Seam> seams;
  std::vector<bool> seam_made;
  std::set<int> earlier;  // the parts earlier requests made (drawn apart from the model's own)
  bool of_a_request = false;  // the request's own bolts and holes drawn apart from the others
  size_t outline_lines = 0, given_lines = 0;  // of the parts the runs did not make: outlines, edges
  Lines lines(const PartLines& p) const {
    const SvgSegment* first = pieces[p.piece].data() + p.from;
    return {first, first + p.count};
  }
  // The lines of the next piece.
  void take(ScenePiece&& piece) {
    pieces.push_back(std::move(piece.segments));
    outline_lines += piece.outline_lines;
    given_lines += piece.given_lines;
  }
};

// Whether ids, asked in increasing order, are in a set: a cursor through it, where a lookup for every part of a
// big model cost a tenth of gathering it.
class MembersInOrder {
 public:
  explicit MembersInOrder(const std::set<int>& s) : at_(s.begin()), end_(s.end()) {}
  bool has(int id) {
    while (at_ != end_ && *at_ < id) ++at_;
    return at_ != end_ && *at_ == id;
  }

 private:
  std::set<int>::const_iterator at_, end_;
};

// The n parts that each_part(f) hands to f(id, part) in increasing id order, as the scene's piece number `piece`,
// into parts[0, n): drawn by their edges edges_of(id) where detailed(id) says so, else by their outlines. Room is
// made at once for n lines (every part has a line at least: an outline has one or more); the lines of detailed
// parts beyond that grow as they come (room made ahead for every part's edges raised hostsim's peak memory).
// Every one of parts[0, n) is written.
template <typename EachPart, typename Detailed, typename EdgesOf>
ScenePiece gather_parts(const std::set<int>& made, const std::set<int>& earlier, size_t n, uint32_t piece,
                        const EachPart& each_part, Detailed detailed, const EdgesOf& edges_of,
                        PartLines* parts) {
  ScenePiece s;
  s.segments.reserve(n);
  size_t at = 0;
  MembersInOrder made_ones(made), earlier_ones(earlier);
  each_part([&](int id, const Part& part) {
    PartLines& pl = parts[at++];
    pl.id = id;
    pl.piece = piece;
    pl.made = made_ones.has(id);
    pl.earlier = earlier_ones.has(id);
    pl.outline = !detailed(id);
    pl.from = s.segments.size();
    if (pl.outline)
      add_outline(part, &s.segments);
    else
      for (const auto& e : edges_of(id)) s.segments.push_back({e.first, e.second});
    pl.count = s.segments.size() - pl.from;
    if (!pl.made) (pl.outline ? s.outline_lines : s.given_lines) += pl.count;
  });
  return s;
}

// The bolt groups and welds that show(id, joined) says yes to, joined being the parts they join, added to the
// scene. The bolt groups looked at are groups(), in increasing id order.
template <typename Show, typename Groups>
void add_marks(const Model& m, const std::set<int>& made, const Show& show, const Groups& groups, Scene* s) {
  for (int id : groups()) {
    auto found = m.bolt_groups().find(id);
    if (found == m.bolt_groups().end()) continue;
    const BoltGroup& g = found->second;
    if (!show(id, g.parts)) continue;
    for (const Vec& p : g.positions)
      s->bolts.push_back({p, unit(g.axis), g.length, g.diameter > 0 ? g.diameter : g.hole, g.kind == kHolesOnlyKind,
                          made.count(id) > 0});
  }
  for (const auto& kv : m.welds()) {
    if (!show(kv.first, {kv.second.main_part, kv.second.secondary_part})) continue;
    const std::pair<Vec, Vec> seam = weld_seam(m, kv.second);
    s->seams.push_back({seam.first, seam.second});
    s->seam_made.push_back(made.count(kv.first) > 0);
  }
}

// The scene: the parts that each_part(f) hands over (see gather_parts) in one piece, then the marks (see
// add_marks).
template <typename EachPart, typename Detailed, typename Show, typename Groups>
Scene scene_of(const Model& m, const std::set<int>& made, const std::set<int>& earlier, size_t n,
               const EachPart& each_part, const Detailed& detailed, const Show& show, const Groups& groups) {
  Scene s;
  s.parts.resize(n);
  s.take(gather_parts(made, earlier, n, 0, each_part, detailed,
                      [&m](int id) { return visible_edges(m.part_solid(id)); }, s.parts.data()));
  add_marks(m, made, show, groups, &s);
  return s;
}

// Every bolt group's id, in increasing order.
std::vector<int> all_groups(const Model& m) {
  std::vector<int> ids;
  ids.reserve(m.bolt_groups().size());
  for (const auto& kv : m.bolt_groups()) ids.push_back(kv.first);
  return ids;
}

// ---- Projections and panels -------------------------------------------------------------------------------------

// A parallel projection with unit axes: screen right u = (p - origin)·right, up v = (p - origin)·up, depth
// (p - origin)·depth; true lengths in the view's plane.
struct Projection {
  Vec right, up, depth;
  Vec origin{0, 0, 0};
  // Written out rather than through the geometry library's call: a big model's picture projects millions of points.
  void project(const Vec& p, double* u, double* v) const {
    const double dx = p.x - origin.x, dy = p.y - origin.y, dz = p.z - origin.z;
    *u = dx * right.x + dy * right.y + dz * right.z;
    *v = dx * up.x + dy * up.y + dz * up.z;
  }
  double depth_of(const Vec& p) const { return along(p, depth, origin); }
  // (p - origin)·axis: u, v or the depth alone.
  static double along(const Vec& p, const Vec& axis, const Vec& origin) {
    const double dx = p.x - origin.x, dy = p.y - origin.y, dz = p.z - origin.z;
    return dx * axis.x + dy * axis.y + dz * axis.z;
  }
};

// The view of a frame with origin o and unit axes x, y, z: x to the lower right, z to the lower left, y up, so
// that no member along one of the axes shrinks to a point.
Projection isometric_of(const Vec& o, const Vec& x, const Vec& y, const Vec& z) {
  const Vec right = unit(x - z);
  const Vec up = unit((x + z) * 0.5 + y);
  return {right, up, unit(cross(right, up)), o};
}

struct View {
  const char* name;
  Projection projection;
};

const View kViews[] = {
    {"Plan (x right, y up)", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"Front (x right, z up)", {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
    {"Side (y right, z up)", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
    {"Isometric", isometric_of({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0})},
};

// The screen box a panel shows, in projected mm.
struct Window {
  double umin = std::numeric_limits<double>::infinity(), umax = -umin, vmin = umin, vmax = -umin;
  void grow(double u, double v) {
    umin = std::min(umin, u);
    umax = std::max(umax, u);
    vmin = std::min(vmin, v);
    vmax = std::max(vmax, v);
  }
  // Grown by another window: as if by the points that grew it, after those that grew this one.
  void grow(const Window& w) {
    umin = std::min(umin, w.umin);
    umax = std::max(umax, w.umax);
    vmin = std::min(vmin, w.vmin);
    vmax = std::max(vmax, w.vmax);
  }
  bool empty() const { return !std::isfinite(umin); }
  double width() const { return umax - umin; }
  double height() const { return vmax - vmin; }
};

// A panel: its place on the page and the mapping of projected mm to it.
struct Panel {
  double ox, oy, W, H;
  Projection pr;
  double scale = 1, cu = 0, cv = 0;
  static constexpr double kTop = 24, kPad = 28;
  void fit(Window w) {
    if (w.empty()) w.umin = w.vmin = -500, w.umax = w.vmax = 500;
    const double span = std::max({w.width(), w.height(), 1.0});
    scale = std::min((W - 2 * kPad) / std::max(w.width(), span * 1e-3),
                     (H - kTop - 2 * kPad) / std::max(w.height(), span * 1e-3));
    cu = (w.umin + w.umax) / 2;
    cv = (w.vmin + w.vmax) / 2;
  }
  void to_screen(const Vec& p, double* x, double* y) const {
    double u, v;
    pr.project(p, &u, &v);
    *x = ox + W / 2 + (u - cu) * scale;
    *y = oy + kTop + (H - kTop) / 2 - (v - cv) * scale;
  }
};

// The windows through n projections grown by the lines [first, last). Grown in a copy held by this call: grown
// through the pointer, each point waited for the last one's stores.
template <size_t n>
void grow_windows(const std::array<Projection, n>& pr, const SvgSegment* first, const SvgSegment* last,
                  std::array<Window, n>* w) {
  std::array<Window, n> grown = *w;
  auto grow = [&](const Vec& p) {
    for (size_t i = 0; i < n; ++i) {
      double u, v;
      pr[i].project(p, &u, &v);
      grown[i].grow(u, v);
    }
  };
  for (const SvgSegment* e = first; e != last; ++e) grow(e->a), grow(e->b);
  *w = grown;
}

// The windows grown by the scene's bolts and seams, after its lines.
template <size_t n>
void grow_windows_by_marks(const std::array<Projection, n>& pr, const Scene& s, std::array<Window, n>* w) {
  for (const BoltMark& b : s.bolts) {
    const SvgSegment point{b.p, b.p};  // a point grows a window as a line with both ends there
    grow_windows(pr, &point, &point + 1, w);
  }
  for (const Seam& e : s.seams) {
    const SvgSegment seam{e.a, e.b};
    grow_windows(pr, &seam, &seam + 1, w);
  }
}

// A set of pixel pairs in an open-addressing table (an empty slot is Slot{}), as one path of a big model takes
// hundreds of thousands and a node apiece would cost more than drawing them. Slot: empty(), hash() and ==.
template <typename Slot>
class PixelPairSet {
 public:
  // Room for about n pairs without growing.
  void reserve(size_t n) {
    size_t slots = 1024;
    while (slots < 2 * n) slots *= 2;
    if (slots > slots_.size()) rehash(slots);
  }
  // False when the pair was taken already.
  bool insert(const Slot& k) {
    if ((count_ + 1) * 2 > slots_.size()) rehash(std::max<size_t>(1024, slots_.size() * 2));
    if (!place(slots_, k)) return false;
    ++count_;
    return true;
  }
  // f(pair) for every pair held.
  template <typename F>
  void each(const F& f) const {
    for (const Slot& s : slots_)
      if (!s.empty()) f(s);
  }
  void swap(PixelPairSet& o) {
    slots_.swap(o.slots_);
    std::swap(count_, o.count_);
  }

 private:
  // Puts the pair in its slot; false when it is there already.
  static bool place(std::vector<Slot>& slots, const Slot& k) {
    const size_t mask = slots.size() - 1;
    for (size_t i = k.hash() & mask;; i = (i + 1) & mask) {
      Slot& s = slots[i];
      if (s.empty()) {
        s = k;
        return true;
      }
      if (s == k) return false;
    }
  }
  void rehash(size_t size) {
    std::vector<Slot> bigger(size);
    for (const Slot& s : slots_)
      if (!s.empty()) place(bigger, s);
    slots_.swap(bigger);
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

uint64_t mixed(uint64_t h) {
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

// Two pixels of the page (0 to 3276.7 px across and down, in tenths) in one word, the smaller first, with a top
// bit so that no pair is the empty slot: the table of a path is a quarter of what two full keys take.
struct PagePair {
  uint64_t key = 0;
  bool empty() const { return key == 0; }
  size_t hash() const { return static_cast<size_t>(mixed(key * 0x9E3779B97F4A7C15ull)); }
  bool operator==(const PagePair& o) const { return key == o.key; }
};

// Any two pixels (each as 32 bits of x and 32 of y, offset by 2^30 tenths).
struct FarPair {
  uint64_t a = 0, b = 0;
  bool used = false;
  bool empty() const { return !used; }
  size_t hash() const {
    return static_cast<size_t>(mixed((a * 0x9E3779B97F4A7C15ull) ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2))));
  }
  bool operator==(const FarPair& o) const { return a == o.a && b == o.b; }
};

// The pairs on the page, kept near each other by where they lie: a pair goes to a bucket of kBucket slots chosen
// by the square of 1.6 px its first pixel lies in, so that the pairs of neighbouring parts, drawn one after
// another, share a few cache lines where a table keyed at random would miss on nearly every pair of a big path.
// A full bucket sends its further pairs to a table keyed at random: a crowded square costs what any pair cost
// before, never more. A pair is in that table only when its bucket is full, as buckets only fill.
class PagePairSet {
 public:
  // Room for about n pairs without growing.
  void reserve(size_t n) {
    size_t buckets = 64;
    while (buckets * kBucket < 2 * n) buckets *= 2;
    if (buckets * kBucket > slots_.size()) regrow(buckets);
  }
  // False when the pair was taken already.
  bool insert(const PagePair& k) {
    if ((count_ + 1) * 2 > slots_.size()) regrow(std::max<size_t>(64, 2 * slots_.size() / kBucket));
    if (!place(k)) return false;
    ++count_;
    return true;
  }
  // Starts fetching the bucket of a pair to be inserted soon.
  void prefetch(uint64_t key) const {
#if defined(__GNUC__) || defined(__clang__)
    if (!slots_.empty()) __builtin_prefetch(&slots_[bucket(key) * kBucket]);
#else
    (void)key;
#endif
  }

 private:
  static constexpr size_t kBucket = 16;
  size_t bucket(uint64_t key) const {
    // The square's column and row (1.6 px each way); squares 8 by 8 in a tile, whose buckets lie side by side.
    const uint64_t first = key >> 30;  // x << 15 | y of the first pixel, in tenths
    const uint64_t column = first >> 19 & 0x7FF, row = first >> 4 & 0x7FF;
    const uint64_t tile = (column >> 3) << 8 | (row >> 3);
    const uint64_t within = (column & 7) << 3 | (row & 7);
    return static_cast<size_t>(mixed(tile * 0x9E3779B97F4A7C15ull) << 6 | within) & (slots_.size() / kBucket - 1);
  }
  bool place(const PagePair& k) {
    uint64_t* b = &slots_[bucket(k.key) * kBucket];
    for (size_t i = 0; i < kBucket; ++i) {
      if (b[i] == 0) {
        b[i] = k.key;
        return true;
      }
      if (b[i] == k.key) return false;
    }
    return crowded_.insert(k);
  }
  void regrow(size_t buckets) {
    std::vector<uint64_t> old(buckets * kBucket);
    old.swap(slots_);
    PixelPairSet<PagePair> crowded;
    crowded.swap(crowded_);
    for (uint64_t key : old)
      if (key != 0) place(PagePair{key});
    crowded.each([this](const PagePair& k) { place(k); });
  }
  std::vector<uint64_t> slots_;
  PixelPairSet<PagePair> crowded_;
  size_t count_ = 0;
};


// A panel's mapping of global mm to its page, held by value where millions of points go through it: the
// numbers work out as Panel::to_screen's, operation for operation.
struct Screen {
  explicit Screen(const Panel& p)
      : pr(p.pr), x0(p.ox + p.W / 2), y0(p.oy + Panel::kTop + (p.H - Panel::kTop) / 2), cu(p.cu), cv(p.cv),
        scale(p.scale), u_of(axis_of(p.pr.right, p.pr.origin)), v_of(axis_of(p.pr.up, p.pr.origin)) {}
  void to_screen(const Vec& q, double* x, double* y) const {
    double u, v;
    pr.project(q, &u, &v);
    *x = x0 + (u - cu) * scale;
    *y = y0 - (v - cv) * scale;
  }
  Projection pr;
  double x0, y0, cu, cv, scale;
  // The plan, front and side: u and v are each a coordinate of the point (else none).
  double Vec::*u_of;
  double Vec::*v_of;

 private:
  // The coordinate that the model axis `axis` is, from a zero origin; else none.
  static double Vec::*axis_of(const Vec& axis, const Vec& origin) {
    if (origin.x != 0 || origin.y != 0 || origin.z != 0) return nullptr;
    if (axis.x == 1 && axis.y == 0 && axis.z == 0) return &Vec::x;
    if (axis.x == 0 && axis.y == 1 && axis.z == 0) return &Vec::y;
    if (axis.x == 0 && axis.y == 0 && axis.z == 1) return &Vec::z;
    return nullptr;
  }
};

// A segment on a panel's page: its ends in tenths of a pixel, as written, and the pair of pixels they make, by
// which a path writes it once.
struct PageSegment {
  double x[4];      // x1, y1, x2, y2 on the page
  Tenths t[4];      // their whole numbers of tenths
  uint64_t k1, k2;  // the two pixels (32 bits of x and 32 of y each, offset by 2^30 tenths), the smaller first
  PagePair page;    // the pair in one word when both lie on the page, else empty
  // The segment a to b through the screen. One shorter than a tenth of a pixel (a part of a model kilometres long)
  // becomes a one-pixel dash on its pixel, so that it still shows.
  void set(const Screen& screen, const Vec& a, const Vec& b) {
    double x0, y0, x1, y1;
    screen.to_screen(a, &x0, &y0);
    screen.to_screen(b, &x1, &y1);
    if (std::fabs(x0 - x1) < 0.1 && std::fabs(y0 - y1) < 0.1) {
      x0 = std::floor(x0), y0 = std::floor(y0) + 0.5, x1 = x0 + 1, y1 = y0;
    }
    x[0] = x0, x[1] = y0, x[2] = x1, x[3] = y1;
    // A pixel is keyed by the whole number of tenths its text shows; they are kept for writing it. Written out
    // four times rather than as a loop: the four roundings overlap.
    t[0] = tenths_of(x0), t[1] = tenths_of(y0), t[2] = tenths_of(x1), t[3] = tenths_of(y1);
    uint32_t at[4] = {static_cast<uint32_t>(t[0].whole + (1 << 30)), static_cast<uint32_t>(t[1].whole + (1 << 30)),
                      static_cast<uint32_t>(t[2].whole + (1 << 30)), static_cast<uint32_t>(t[3].whole + (1 << 30))};
    k1 = static_cast<uint64_t>(at[0]) << 32 | at[1], k2 = static_cast<uint64_t>(at[2]) << 32 | at[3];
    if (k2 < k1) std::swap(k1, k2);
    for (uint32_t& c : at) c -= 1u << 30;
    page = {};
    if ((at[0] | at[1] | at[2] | at[3]) < (1u << 15)) {
      uint64_t p1 = at[0] << 15 | at[1], p2 = at[2] << 15 | at[3];
      if (p2 < p1) std::swap(p1, p2);
      page.key = 1ull << 63 | p1 << 30 | p2;
    }
  }
  FarPair far() const { return {k1, k2, true}; }
  // "Mx1 y1Lx2 y2" at `at` (at most SvgText::kRoom); answers the end.
  char* write(char* at) const {
    *at++ = 'M';
    at = write_tenths(at, x[0], t[0]);
    *at++ = ' ';
    at = write_tenths(at, x[1], t[1]);
    *at++ = 'L';
    at = write_tenths(at, x[2], t[2]);
    *at++ = ' ';
    return write_tenths(at, x[3], t[3]);
  }
};

const char kGivenStyle[] = "fill=\"none\" stroke=\"#1f4e79\" stroke-width=\"0.7\"";
const char kOutlineStyle[] = "fill=\"none\" stroke=\"#7f9bb5\" stroke-width=\"0.5\"";
const char kMadeStyle[] = "fill=\"none\" stroke=\"#2e7d32\" stroke-width=\"1.1\"";
const char kEarlierStyle[] = "fill=\"none\" stroke=\"#8d6e63\" stroke-width=\"0.8\"";
const char kSeamStyle[] = "fill=\"none\" stroke=\"#e67e00\" stroke-width=\"3\" stroke-linecap=\"round\"";
const char kAxisStyle[] = "fill=\"none\" stroke=\"#888\" stroke-width=\"1\" stroke-dasharray=\"6 3\"";

// Writes segments as one path of one style; a segment that lands on pixels a segment of this path already took
// (both ends within a tenth of a pixel) is not written again.
class PathWriter {
 public:
  // expected: about how many segments will come (room made for them at once).
  PathWriter(SvgText& o, const Panel& panel, const char* style, size_t expected = 0)
      : o_(o), screen_(panel), style_(style) {
    page_.reserve(expected);
  }
  ~PathWriter() {
    while (pending_count_ > 0) write_first();
    if (open_) o_ << "\"/>\n";
  }
  void add(const Vec& a, const Vec& b) {
    // Looked up in the table a few segments later, in the order they came, its slot fetched meanwhile.
    if (pending_count_ == kAhead) write_first();
    PageSegment& p = pending_[(pending_first_ + pending_count_) % kAhead];
    p.set(screen_, a, b);
    // Neighbouring parts often land on the same pixels: the last pair is known without the table.
    if (any_ && p.k1 == last1_ && p.k2 == last2_) return;
    any_ = true, last1_ = p.k1, last2_ = p.k2;
    ++pending_count_;
  }

 private:
  static constexpr size_t kAhead = 32;
  // The first segment waiting: written when its pixels are new to the path.
  void write_first() {
    const PageSegment& p = pending_[pending_first_];
    pending_first_ = (pending_first_ + 1) % kAhead;
    --pending_count_;
    if (!(p.page.empty() ? far_.insert(p.far()) : page_.insert(p.page))) return;
    if (!open_) o_ << "<path " << style_ << " d=\"";
    open_ = true;
    o_.taken(p.write(o_.room()));
  }
  SvgText& o_;
  const Screen screen_;
  const char* style_;
  bool open_ = false;
  bool any_ = false;
  uint64_t last1_ = 0, last2_ = 0;
  PagePairSet page_;
  PixelPairSet<FarPair> far_;
  PageSegment pending_[kAhead];
  size_t pending_first_ = 0, pending_count_ = 0;
};

// A run of a big model's outline path in one view, drawn apart from the rest of the path, side by side with the
// others: every segment's text as if it were new to the path (one on the same pixels as the one before it left
// out), and for each, its pair of pixels and where its text ends. The path is then written from its runs in
// order, each segment only when its pair is new to the path (write_outline_path): the text one PathWriter gives.
struct OutlineRun {
  struct Segment {
    uint64_t page;  // the pair on the page, or 0: the next of `far`
    size_t end;     // where its text ends
  };
  // The text, in room that is written only as the text comes: fresh memory costs most when first written.
  std::unique_ptr<char[]> text;
  size_t length = 0, room = 0;
  std::vector<Segment> segments;
  std::vector<FarPair> far;
  // Where the next segment's text goes, with SvgText::kRoom after it.
  char* end() {
    if (room - length < SvgText::kRoom) {
      const size_t more = std::max(2 * room, length + SvgText::kRoom);
      std::unique_ptr<char[]> bigger(new char[more]);
      if (length > 0) std::memcpy(bigger.get(), text.get(), length);
      text = std::move(bigger);
      room = more;
    }
    return text.get() + length;
  }
};

// The run of the outlines of the scene's parts [from, to) that the runs did not make, through the panel. A
// segment on pixels that a segment before it in the run took is left out of it: the path has them already.
OutlineRun outline_run(const Panel& panel, const Scene& s, size_t from, size_t to) {
  // About the length of a segment's text on a page 1,800 px across: "M1234.5 123.4L1234.5 123.4".
  constexpr size_t kSegmentText = 28;
  // The pairs on the page the run took lately, by a hash of the pair: a view that sees the model end on (the
  // front along its rafters, say) puts most of its segments on pixels taken a few parts before, which a lookup
  // here finds at a fraction of the cost of writing them.
  constexpr size_t kLately = 4096;
  std::array<uint64_t, kLately> lately{};
  OutlineRun run;
  run.segments.reserve(to - from);
  const Screen screen(panel);
  run.text.reset(new char[run.room = (to - from) * kSegmentText + SvgText::kRoom]);
  // A view along a model axis (the front along the rafters, say) sees most segments where one a few parts before
  // lay, to the bit: those are known by their coordinates alone, before they are projected and rounded. Leaving
  // one out changes nothing written: the path leaves out every segment on pixels it took before.
  struct Seen {
    uint64_t bits[4];
    bool used;  // a slot not yet used matches nothing, a segment of four zeros neither
  };
  constexpr size_t kSeen = 1024;
  std::unique_ptr<Seen[]> seen(screen.u_of && screen.v_of ? new Seen[kSeen]() : nullptr);
  auto seen_lately = [&seen, &screen](const SvgSegment& line) {
    const double c[4] = {line.a.*screen.u_of, line.a.*screen.v_of, line.b.*screen.u_of, line.b.*screen.v_of};
    Seen k;
    std::memcpy(k.bits, c, sizeof c);
    k.used = true;
    const uint64_t h = mixed((k.bits[0] * 0x9E3779B97F4A7C15ull) ^ (k.bits[1] + (k.bits[0] << 6)) ^
                             (k.bits[2] * 0xBF58476D1CE4E5B9ull) ^ (k.bits[3] + (k.bits[2] >> 3)));
    Seen& slot = seen[h & (kSeen - 1)];
    if (slot.used && std::memcmp(slot.bits, k.bits, sizeof k.bits) == 0) return true;
    slot = k;
    return false;
  };
  {
    PageSegment e;
    bool any = false;
    uint64_t last1 = 0, last2 = 0;
    for (size_t i = from; i < to; ++i) {
      const PartLines& part = s.parts[i];
      if (part.made || !part.outline) continue;
      for (const SvgSegment& line : s.lines(part)) {
        if (seen && seen_lately(line)) continue;
        e.set(screen, line.a, line.b);
        if (any && e.k1 == last1 && e.k2 == last2) continue;
        any = true, last1 = e.k1, last2 = e.k2;
        if (!e.page.empty()) {
          uint64_t& slot = lately[mixed(e.page.key) & (kLately - 1)];
          if (slot == e.page.key) continue;
          slot = e.page.key;
        }
        run.length = static_cast<size_t>(e.write(run.end()) - run.text.get());
        if (e.page.empty()) run.far.push_back(e.far());
        run.segments.push_back({e.page.key, run.length});
      }
    }
  }
  return run;
}

// The outline path written from its runs in order (see OutlineRun), handed to put(text, length) in pieces that
// lie in the runs' texts or last as long as the program.
template <typename Put>
void write_outline_path(const Put& put, const std::vector<OutlineRun>& runs) {
  size_t segments = 0;
  for (const OutlineRun& r : runs) segments += r.segments.size();
  PagePairSet page;
  PixelPairSet<FarPair> far;
  page.reserve(segments);
  bool open = false;
  // The text [from, to) of a run, kept.
  auto keep = [&](const OutlineRun& r, size_t from, size_t to) {
    if (from == to) return;
    if (!open) {
      static const std::string start = std::string("<path ") + kOutlineStyle + " d=\"";
      put(start.data(), start.size());
    }
    open = true;
    put(r.text.get() + from, to - from);
  };
  constexpr size_t kAhead = 16;  // a pair's bucket fetched this many segments before it is looked up
  for (const OutlineRun& r : runs) {
    const std::vector<OutlineRun::Segment>& segments = r.segments;
    size_t kept_from = 0, end = 0, far_at = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
      if (i + kAhead < segments.size() && segments[i + kAhead].page) page.prefetch(segments[i + kAhead].page);
      const size_t start = end;
      end = segments[i].end;
      if (segments[i].page ? page.insert(PagePair{segments[i].page}) : far.insert(r.far[far_at++])) continue;
      keep(r, kept_from, start);
      kept_from = end;
    }
    keep(r, kept_from, end);
  }
  static const char kEnd[] = "\"/>\n";
  if (open) put(kEnd, sizeof kEnd - 1);
}

// At most this many parts are named in the overview.
constexpr size_t kOverviewLabelsUpTo = 80;

// A "nice" length for a scale bar about a fifth of the panel wide: 1, 2 or 5 times a power of ten millimetres.
double scale_bar_length(double panel_mm) {
  const double target = panel_mm / 5;
  const double decade = std::pow(10.0, std::floor(std::log10(std::max(target, 1e-3))));
  for (double f : {5.0, 2.0, 1.0})
    if (f * decade <= target) return f * decade;
  return decade;
}

std::string mm_text(double v) {
  char b[64];
  std::snprintf(b, sizeof b, v >= 1 ? "%.0f mm" : "%.3g mm", v);
  return b;
}

void frame_and_scale(SvgText& o, const Panel& p, const std::string& name) {
  o << "<rect x=\"" << p.ox + 2 << "\" y=\"" << p.oy + 2 << "\" width=\"" << p.W - 4 << "\" height=\"" << p.H - 4
    << "\" fill=\"none\" stroke=\"#999\"/>\n";
  o << "<text x=\"" << p.ox + 10 << "\" y=\"" << p.oy + 19 << "\" font-size=\"14\">" << markup_text(name) << "</text>\n";
  const double length = scale_bar_length((p.W - 2 * Panel::kPad) / p.scale);
  const double px = length * p.scale, x = p.ox + 14, y = p.oy + p.H - 14;
  o << "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\" d=\"M" << x << ' ' << y - 5 << "V" << y << "H" << x + px
    << "V" << y - 5 << "\"/>\n<text x=\"" << x + px + 6 << "\" y=\"" << y << "\" font-size=\"12\">" << mm_text(length)
    << "</text>\n";
}

// The parts, bolts, holes and seams of the scene through the panel; parts that keep(id) says no to are left out.
// write_outlines, when given, writes the path of every outline of the scene through the panel.
template <typename Keep>
void draw_scene(SvgText& o, const Panel& p, const Scene& s, const Keep& keep,
                const std::function<void(SvgText&)>& write_outlines = nullptr) {
  // One path at a time: a path is written as it grows, so two open at once would nest one in the other. The
  // parts are gone through once: the outlines are written at once, the other parts kept for their paths after.
  std::vector<const PartLines*> given, earlier, made;
  {
    std::optional<PathWriter> w;
    if (!write_outlines) w.emplace(o, p, kOutlineStyle, s.outline_lines);
    for (const PartLines& part : s.parts) {
      if (part.made)
        made.push_back(&part);
      else if (!keep(part.id))
        continue;
      else if (!part.outline)
        (part.earlier ? earlier : given).push_back(&part);
      else if (w)
        for (const SvgSegment& e : s.lines(part)) w->add(e.a, e.b);
    }
  }
  if (write_outlines) write_outlines(o);
  for (const auto& path : {std::make_pair(&given, kGivenStyle), std::make_pair(&earlier, kEarlierStyle),
                           std::make_pair(&made, kMadeStyle)}) {
    PathWriter w(o, p, path.second, path.first == &given ? s.given_lines : 0);
    for (const PartLines* part : *path.first)
      for (const SvgSegment& e : s.lines(*part)) w.add(e.a, e.b);
  }
  {
    PathWriter seams(o, p, kSeamStyle);
    for (const Seam& e : s.seams) seams.add(e.a, e.b);
  }
  // Bolts: the shaft along the axis, as long as the group's length and at least 2 px wide, with a dot at the head;
  // holes: a ring as wide as the hole. In a request's picture the bolts and holes it did not make (the model's own,
  // an earlier request's) are grey and pale purple.
  for (const BoltMark& b : s.bolts) {
    const bool own = b.made || !s.of_a_request;
    double x, y;
    p.to_screen(b.p, &x, &y);
    if (b.hole) {
      const double r = std::max(2.5, b.diameter / 2 * p.scale);
      o << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r << "\" fill=\"white\" stroke=\""
        << (own ? "#7a2e9a" : "#c2a8d0") << "\" stroke-width=\"1.2\"/>\n";
      continue;
    }
    const double half = std::max(b.length, 1.0) / 2;
    double x1, y1, x2, y2;
    p.to_screen(b.p - b.axis * half, &x1, &y1);
    p.to_screen(b.p + b.axis * half, &x2, &y2);
    // The shaft as wide as the bolt up to 3 px, so that it hides nothing; the head a bar across its start.
    const double width = std::clamp(b.diameter * p.scale, 1.5, 3.0);
    const double head = std::clamp(b.diameter * 1.7 * p.scale, 6.0, 14.0) / 2;
    double hx = y2 - y1, hy = x1 - x2;  // across the shaft on screen
    const double across = std::hypot(hx, hy);
    if (across < 1e-9) hx = 1, hy = 0; else hx /= across, hy /= across;
    o << "<path stroke=\"" << (own ? "#c00" : "#8a8a8a") << "\" stroke-width=\"" << width << "\" d=\"M" << x1 << ' ' << y1 << 'L' << x2 << ' ' << y2
      << "M" << x1 - hx * head << ' ' << y1 - hy * head << 'L' << x1 + hx * head << ' ' << y1 + hy * head << "\"/>\n";
  }
}

// ---- Labels -----------------------------------------------------------------------------------------------------

struct Label {
  double ax, ay;  // anchor on screen
  std::string text;
  bool made;
};

struct LabelBox {
  double x0, y0, x1, y1;
  bool overlaps(const LabelBox& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

// Places each label at the first spot around its anchor, ring by ring, that overlaps no label placed before and
// lies inside the panel; a leader line joins label and anchor. A label with no free spot is left out.
// Labels are set in a fixed-pitch font the picture names: every character advances 0.6 of the font's size
// (DejaVu Sans Mono and Liberation Mono 0.6, Consolas 0.55), so a label's box is measured by its characters; the
// text is also given that length (textLength), so that any other font a viewer uses fits the box as well.
const char kLabelFont[] = "DejaVu Sans Mono, Liberation Mono, Consolas, monospace";
constexpr double kLabelSize = 12, kLabelAdvance = 0.6 * kLabelSize;

// The characters of a UTF-8 text.
size_t characters(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void draw_labels(SvgText& o, const Panel& p, std::vector<Label> labels) {
  const double line_h = 16;
  std::vector<LabelBox> taken;
  const LabelBox inside{p.ox + 6, p.oy + Panel::kTop + 4, p.ox + p.W - 6, p.oy + p.H - 30};
  for (const Label& l : labels) {
    const double text_w = characters(l.text) * kLabelAdvance, w = text_w + 8, h = line_h;
    bool placed = false;
    LabelBox at{};
    for (int ring = 1; ring <= 8 && !placed; ++ring) {
      const double r = 28.0 * ring;
      for (int k = 0; k < 16 && !placed; ++k) {
        const double angle = -3.14159265358979 / 4 + k * 3.14159265358979 / 8;
        const double cx = l.ax + r * std::cos(angle), cy = l.ay - r * std::sin(angle);
        // The box stands to the right of its end point on the right side, to the left on the left side.
        const double x0 = std::cos(angle) >= 0 ? cx : cx - w;
        at = {x0, cy - h / 2, x0 + w, cy + h / 2};
        if (at.x0 < inside.x0 || at.x1 > inside.x1 || at.y0 < inside.y0 || at.y1 > inside.y1) continue;
        placed = std::none_of(taken.begin(), taken.end(), [&](const LabelBox& b) { return b.overlaps(at); });
      }
    }
    if (!placed) continue;
    taken.push_back(at);
    const double ex = std::clamp(l.ax, at.x0, at.x1), ey = std::clamp(l.ay, at.y0, at.y1);
    const char* colour = l.made ? "#1b5e20" : "#1f4e79";
    o << "<path fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"0.8\" d=\"M" << l.ax << ' ' << l.ay << 'L'
      << ex << ' ' << ey << "\"/><circle cx=\"" << l.ax << "\" cy=\"" << l.ay << "\" r=\"2\" fill=\"" << colour
      << "\"/>\n<rect x=\"" << at.x0 << "\" y=\"" << at.y0 << "\" width=\"" << at.x1 - at.x0 << "\" height=\""
      << at.y1 - at.y0 << "\" fill=\"white\" fill-opacity=\"0.85\" stroke=\"" << colour
      << "\" stroke-width=\"0.6\"/>\n<text x=\"" << at.x0 + 4 << "\" y=\"" << at.y1 - 4 << "\" font-family=\""
      << kLabelFont << "\" font-size=\"" << kLabelSize << "\" textLength=\"" << text_w
      << "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" << colour << "\">" << markup_text(l.text) << "</text>\n";
  }
}

// The middle of a part: halfway along its axis, or its points' centre.
Vec part_middle(const Model& m, int id) {
  PartFrame f;
  if (m.part_frame(id, &f)) return f.origin + f.x * (f.length / 2);
  const Part* p = m.part(id);
  Vec c(0, 0, 0);
  if (!p || p->points.empty()) return c;
  for (const Vec& q : p->points) c = c + q;
  return c * (1.0 / p->points.size());
}

// The request's own parts: a joint's primary and secondaries, a macro's input objects.
std::vector<int> own_parts(const Model& m, const std::vector<int>& runs) {
  std::vector<int> out;
  for (int run : runs) {
    auto j = m.joints().find(run);
    if (j == m.joints().end()) continue;
    if (j->second.primary > 0) {
      out.push_back(j->second.primary);
      out.insert(out.end(), j->second.secondaries.begin(), j->second.secondaries.end());
      continue;
    }
    for (const MacroInput& in : m.macro_inputs()) {
      out.insert(out.end(), in.items.begin(), in.items.end());
      out.insert(out.end(), in.second.begin(), in.second.end());
    }
  }
  return out;
}

// Of the panels of plan, front and side (the first three), the one where the most of the points lie at least a
// label's height from every other; the first on a tie.
int view_showing_apart(const std::vector<Panel>& panels, const std::vector<Vec>& points) {
  int best = 0;
  size_t best_apart = 0;
  for (int vi = 0; vi < 3; ++vi) {
    std::vector<std::pair<double, double>> at;
    for (const Vec& q : points) {
      double x, y;
      panels[vi].to_screen(q, &x, &y);
      at.push_back({x, y});
    }
    size_t apart = 0;
    for (size_t i = 0; i < at.size(); ++i) {
      bool alone = true;
      for (size_t k = 0; k < at.size() && alone; ++k)
        alone = k == i || std::hypot(at[i].first - at[k].first, at[i].second - at[k].second) >= 16;
      apart += alone;
    }
    if (apart > best_apart) best = vi, best_apart = apart;
  }
  return best;
}

// ---- The close-up -----------------------------------------------------------------------------------------------

// The close-up's frame: the view of the coordinate system of the first run that is a joint or detail, else of
// the longest part the runs made, else the model's isometric view. *named says which; *axes gets the joint's
// origin and axes.
Projection close_up_frame(const Model& m, const std::vector<int>& runs, const std::set<int>& made, std::string* named,
                          std::vector<Vec>* axes) {
  for (int id : runs) {
    auto it = m.joints().find(id);
    if (it == m.joints().end() || it->second.primary <= 0) continue;
    const Joint& j = it->second;
    const int secondary = j.secondaries.empty() ? 0 : j.secondaries[0];
    const bool detail = j.number % 10000000 > 1000;
    CoordSysAnswer a = detail ? detail_coord_system(m, j.primary, Vec(0, 0, 0), j.up, Vec(0, 0, 0))
                              : joint_coord_system(m, j.primary, secondary, j.up, Vec(0, 0, 0));
    if (a.error != 0) continue;
    *named = std::string(detail ? "detail" : "joint") + " " + std::to_string(j.number) + "'s frame";
    *axes = {a.points[0], unit(a.points[1] - a.points[0]), unit(a.points[2] - a.points[0]),
             unit(a.points[3] - a.points[0])};
    return isometric_of(a.points[0], (*axes)[1], (*axes)[2], (*axes)[3]);
  }
  int longest = 0;
  double length = 0;
  PartFrame best;
  for (int id : made) {
    PartFrame f;
    if (m.part_frame(id, &f) && f.length > length) longest = id, length = f.length, best = f;
  }
  if (longest) {
    *named = "frame of part " + std::to_string(longest);
    return isometric_of(best.origin, best.x, best.y, best.z);
  }
  *named = "model's frame";
  return kViews[3].projection;
}

// At most this many connections are shown, side by side, in a macro's close-up.
constexpr size_t kCloseUpsUpTo = 3;
// Made parts shorter than this (every side of their box) belong to connections; longer ones are what they join.
constexpr double kConnectionPartUpTo = 700;
// Pieces of a connection lie at most this far apart (between their boxes).
constexpr double kConnectionGap = 150;
// A connection's close-up is at least this wide and high, in mm.
constexpr double kConnectionViewFrom = 400;

// A connection a macro made: a group of the small things it made (parts no longer than kConnectionPartUpTo,
// bolts, holes and weld seams) that lie within kConnectionGap of each other, or, when it made only long parts,
// the ends of those. corners: the corners of its pieces' boxes; kind: what it holds, as text; alike: how many of
// the connections are of its kind; first_of_kind: the first of them.
struct Connection {
  std::vector<Vec> corners;
  std::string kind;
  size_t alike = 0;
  bool first_of_kind = false;
};

std::vector<Connection> connections_of(const Model& m, const Scene& s) {
  struct Piece {
    Vec lo, hi;
    std::string what;
  };
  std::vector<Piece> pieces, ends;
  auto box_of = [](std::initializer_list<Vec> points, Piece* piece) {
    for (const Vec& q : points) {
      piece->lo = Vec(std::min(piece->lo.x, q.x), std::min(piece->lo.y, q.y), std::min(piece->lo.z, q.z));
      piece->hi = Vec(std::max(piece->hi.x, q.x), std::max(piece->hi.y, q.y), std::max(piece->hi.z, q.z));
    }
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Vec none_lo(inf, inf, inf), none_hi(-inf, -inf, -inf);
  constexpr size_t kPiecesUpTo = 4000;  // a macro that made more is framed by its first ones
  for (const PartLines& part : s.parts) {
    if (!part.made || pieces.size() >= kPiecesUpTo) continue;
    Piece piece{none_lo, none_hi, ""};
    for (const SvgSegment& e : s.lines(part)) box_of({e.a, e.b}, &piece);
    if (piece.lo.x > piece.hi.x) continue;
    const Part* made = m.part(part.id);
    piece.what = made ? made->name + " " + made->profile : "part";
    const Vec side = piece.hi - piece.lo;
    if (std::max({side.x, side.y, side.z}) <= kConnectionPartUpTo) {
      pieces.push_back(piece);
      continue;
    }
    PartFrame f;
    if (made && m.part_frame(part.id, &f))
      for (const Vec& end : {f.origin, f.origin + f.x * f.length}) ends.push_back({end, end, "end of " + piece.what});
  }
  for (const BoltMark& b : s.bolts) {
    if (!b.made || pieces.size() >= kPiecesUpTo) continue;
    Piece piece{none_lo, none_hi, (b.hole ? "hole " : "bolt ") + std::to_string(std::lround(b.diameter))};
    box_of({b.p - b.axis * (b.length / 2), b.p + b.axis * (b.length / 2)}, &piece);
    pieces.push_back(piece);
  }
  for (size_t i = 0; i < s.seams.size(); ++i)
    if (s.seam_made[i] && pieces.size() < kPiecesUpTo) {
      Piece piece{none_lo, none_hi, "weld"};
      box_of({s.seams[i].a, s.seams[i].b}, &piece);
      pieces.push_back(piece);
    }
  if (pieces.empty()) pieces.swap(ends);
  // Pieces within the gap of each other are one connection (joined through any chain of them).
  std::vector<size_t> root(pieces.size());
  for (size_t i = 0; i < root.size(); ++i) root[i] = i;
  auto find = [&root](size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  auto gap = [](const Piece& a, const Piece& b) {
    const double dx = std::max({0.0, a.lo.x - b.hi.x, b.lo.x - a.hi.x});
    const double dy = std::max({0.0, a.lo.y - b.hi.y, b.lo.y - a.hi.y});
    const double dz = std::max({0.0, a.lo.z - b.hi.z, b.lo.z - a.hi.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t k = i + 1; k < pieces.size(); ++k)
      if (gap(pieces[i], pieces[k]) <= kConnectionGap) root[find(i)] = find(k);
  std::vector<Connection> out;
  std::vector<std::vector<std::string>> holds;
  std::vector<size_t> of_root(pieces.size(), SIZE_MAX);
  for (size_t i = 0; i < pieces.size(); ++i) {
    size_t& c = of_root[find(i)];
    if (c == SIZE_MAX) c = out.size(), out.emplace_back(), holds.emplace_back();
    const Piece& piece = pieces[i];
    for (int corner = 0; corner < 8; ++corner)
      out[c].corners.push_back(Vec(corner & 1 ? piece.hi.x : piece.lo.x, corner & 2 ? piece.hi.y : piece.lo.y,
                                   corner & 4 ? piece.hi.z : piece.lo.z));
    holds[c].push_back(piece.what);
  }
  std::map<std::string, size_t> first;
  for (size_t c = 0; c < out.size(); ++c) {
    std::sort(holds[c].begin(), holds[c].end());
    for (const std::string& w : holds[c]) out[c].kind += w + "; ";
    auto it = first.emplace(out[c].kind, c).first;
    out[c].first_of_kind = it->second == c;
    ++out[it->second].alike;
  }
  for (Connection& c : out) c.alike = out[first[c.kind]].alike;
  return out;
}

// One close-up panel: the scene through p (its frame set) in the window given, the parts around reaching into the
// depth [dmin, dmax]; the made parts and the request's own labelled; scale at least min_scale px per mm (about
// the window's middle). clip names the panel's clip path.
void draw_close_up_panel(SvgText& o, const Model& m, const Scene& overview, const std::vector<int>& runs,
                         const std::set<int>& made, bool big, Panel p, Window window, double dmin, double dmax,
                         const std::vector<Vec>& axes, const std::string& name, const std::string& clip,
                         double min_scale) {
  p.fit(window);
  if (p.scale < min_scale) {
    // Too wide a window for the scale asked: its middle, at that scale.
    p.scale = min_scale;
    const double half_u = (p.W - 2 * Panel::kPad) / min_scale / 2, half_v = (p.H - Panel::kTop - 2 * Panel::kPad) / min_scale / 2;
    window = Window{p.cu - half_u, p.cu + half_u, p.cv - half_v, p.cv + half_v};
  }
  // A big model's overview has outlines where the close-up needs every detail: the parts whose outline comes
  // into the window are drawn again by their edges, with every bolt and weld of theirs.
  Scene detailed;
  if (big) {
    std::unordered_set<int> in_window;
    // The range of a part's points along one of the panel's axes.
    auto range = [&overview](const PartLines& part, const Vec& axis, const Vec& origin, double* lo, double* hi) {
      *lo = std::numeric_limits<double>::infinity(), *hi = -*lo;
      for (const SvgSegment& e : overview.lines(part))
        for (const Vec& q : {e.a, e.b}) {
          const double d = Projection::along(q, axis, origin);
          *lo = std::min(*lo, d), *hi = std::max(*hi, d);
        }
    };
    for (const PartLines& part : overview.parts) {
      // An outline is the axis: the section around it reaches a little further. Across, then up, then in depth:
      // few of a big model's parts come past the first.
      const double reach = 500;
      double lo, hi;
      range(part, p.pr.right, p.pr.origin, &lo, &hi);
      if (!std::isfinite(lo) || !(hi + reach >= window.umin && lo - reach <= window.umax)) continue;
      range(part, p.pr.up, p.pr.origin, &lo, &hi);
      if (!(hi + reach >= window.vmin && lo - reach <= window.vmax)) continue;
      range(part, p.pr.depth, p.pr.origin, &lo, &hi);
      if (hi + reach >= dmin && lo - reach <= dmax) in_window.insert(part.id);
    }
    auto of_window = [&](int, const std::vector<int>& joined) {
      return std::any_of(joined.begin(), joined.end(), [&](int q) { return in_window.count(q) > 0; });
    };
    // Only a group through a part in the window can show: those parts' groups, in increasing id order.
    auto window_groups = [&] {
      std::vector<int> ids;
      for (int part : in_window) {
        const std::vector<int>& through = m.part_bolt_groups(part);
        ids.insert(ids.end(), through.begin(), through.end());
      }
      std::sort(ids.begin(), ids.end());
      ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
      return ids;
    };
    // The window's parts, looked up one by one: far fewer than the model's.
    std::vector<int> window_parts(in_window.begin(), in_window.end());
    std::sort(window_parts.begin(), window_parts.end());
    auto each_window_part = [&](const auto& f) {
      for (int id : window_parts) f(id, *m.part(id));
    };
    detailed = scene_of(m, made, overview.earlier, window_parts.size(), each_window_part, [](int) { return true; },
                        of_window, window_groups);
    detailed.of_a_request = overview.of_a_request;
  }
  const Scene& all = big ? detailed : overview;
  // The parts around: those with a line reaching into the window's depth, cut off at the panel's border.
  std::unordered_set<int> near;
  for (const PartLines& part : all.parts)
    for (const SvgSegment& e : all.lines(part)) {
      const double a = p.pr.depth_of(e.a), b = p.pr.depth_of(e.b);
      if (std::max(a, b) >= dmin && std::min(a, b) <= dmax) {
        near.insert(part.id);
        break;
      }
    }
  o << "<clipPath id=\"" << clip << "\"><rect x=\"" << p.ox + 3 << "\" y=\"" << p.oy + Panel::kTop + 2 << "\" width=\""
    << p.W - 6 << "\" height=\"" << p.H - Panel::kTop - 5 << "\"/></clipPath>\n<g clip-path=\"url(#" << clip << ")\">\n";
  if (!axes.empty()) {
    PathWriter w(o, p, kAxisStyle);
    const double length = window.height() / 4;
    for (int i = 1; i <= 3; ++i) w.add(axes[0], axes[0] + axes[i] * length);
  }
  draw_scene(o, p, all, [&near](int id) { return near.count(id) > 0; });
  if (!axes.empty()) {
    const double length = window.height() / 4 * 1.08;
    for (int i = 1; i <= 3; ++i) {
      double x, y;
      p.to_screen(axes[0] + axes[i] * length, &x, &y);
      o << "<text x=\"" << x << "\" y=\"" << y << "\" font-size=\"13\" fill=\"#666\">" << std::string(1, "xyz"[i - 1])
        << "</text>\n";
    }
  }
  // Labels: the made parts (name and profile), then the request's own parts (id and profile).
  std::vector<Label> labels;
  auto in_panel = [&p](double x, double y) {
    return x > p.ox + 40 && x < p.ox + p.W - 40 && y > p.oy + Panel::kTop + 30 && y < p.oy + p.H - 40;
  };
  auto label = [&](int id, bool mine) {
    const Part* part = m.part(id);
    if (!part) return;
    double x, y;
    p.to_screen(part_middle(m, id), &x, &y);
    PartFrame f;
    if ((!mine || !in_panel(x, y)) && m.part_frame(id, &f)) {
      // A part the run met (or a long one it made) reaches far beyond the window: anchored on its axis inside the
      // panel, part of the way out from the panel's middle, so that it does not crowd the joint.
      const double cx = p.ox + p.W / 2, cy = p.oy + (Panel::kTop + p.H) / 2, want = 0.3 * std::min(p.W, p.H);
      double best = std::numeric_limits<double>::infinity();
      for (int k = 0; k <= 40; ++k) {
        double sx, sy;
        p.to_screen(f.origin + f.x * (f.length * k / 40), &sx, &sy);
        const double miss = std::fabs(std::hypot(sx - cx, sy - cy) - want);
        if (in_panel(sx, sy) && miss < best) best = miss, x = sx, y = sy;
      }
    }
    if (!in_panel(x, y)) return;
    const std::string text = mine ? (part->name.empty() ? "" : part->name + " ") + part->profile
                                  : std::to_string(id) + " " + part->profile;
    labels.push_back({x, y, text, mine});
  };
  for (int id : made) label(id, true);
  for (int id : own_parts(m, runs))
    if (!made.count(id)) label(id, false);
  draw_labels(o, p, labels);
  o << "</g>\n";
  frame_and_scale(o, p, name);
}


void draw_close_up(SvgText& o, const Model& m, const Scene& overview, const std::vector<int>& runs,
                   const std::set<int>& made, bool big, Panel p, double overview_scale) {
  std::string frame_name;
  std::vector<Vec> axes;
  p.pr = close_up_frame(m, runs, made, &frame_name, &axes);
  // What the runs made: the window around it, and the depth it spans.
  Window window;
  double dmin = std::numeric_limits<double>::infinity(), dmax = -dmin;
  auto take = [&](const Vec& q) {
    double u, v;
    p.pr.project(q, &u, &v);
    window.grow(u, v);
    const double d = p.pr.depth_of(q);
    dmin = std::min(dmin, d);
    dmax = std::max(dmax, d);
  };
  for (const PartLines& part : overview.parts)
    if (part.made)
      for (const SvgSegment& e : overview.lines(part)) take(e.a), take(e.b);
  for (const BoltMark& b : overview.bolts)
    if (b.made) take(b.p - b.axis * (b.length / 2)), take(b.p + b.axis * (b.length / 2));
  for (size_t i = 0; i < overview.seams.size(); ++i)
    if (overview.seam_made[i]) take(overview.seams[i].a), take(overview.seams[i].b);
  std::string name = "Close-up of what the run made, in the " + frame_name;
  if (window.empty()) {
    const Vec centre = axes.empty() ? Vec(0, 0, 0) : axes[0];
    double u, v;
    p.pr.project(centre, &u, &v);
    window.grow(u - 400, v - 400), window.grow(u + 400, v + 400);
    dmin = p.pr.depth_of(centre) - 400, dmax = p.pr.depth_of(centre) + 400;
    name = "Close-up: the run made nothing; around the origin of the " + frame_name;
  }
  const double size = std::max(window.width(), window.height());
  const double margin = std::max(20.0, 0.3 * size);
  window.umin -= margin, window.umax += margin, window.vmin -= margin, window.vmax += margin;
  dmin -= margin, dmax += margin;
  // A macro's close-up shows its connections: one panel for each kind (at most three), in a row, at least twice
  // the overview's scale.
  const std::vector<Connection> connections = axes.empty() ? connections_of(m, overview) : std::vector<Connection>{};
  if (connections.empty()) {
    draw_close_up_panel(o, m, overview, runs, made, big, p, window, dmin, dmax, axes, name, "close-up", 0);
    return;
  }
  std::vector<const Connection*> shown;
  size_t kinds = 0;
  for (const Connection& c : connections) {
    if (c.first_of_kind) ++kinds;
    if (c.first_of_kind && shown.size() < kCloseUpsUpTo) shown.push_back(&c);
  }
  const double w = p.W / static_cast<double>(shown.size());
  for (size_t k = 0; k < shown.size(); ++k) {
    const Connection& c = *shown[k];
    Panel q = p;
    q.ox = p.ox + w * static_cast<double>(k);
    q.W = w;
    Window cw;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const Vec& corner : c.corners) {
      double u, v;
      q.pr.project(corner, &u, &v);
      cw.grow(u, v);
      const double d = q.pr.depth_of(corner);
      lo = std::min(lo, d), hi = std::max(hi, d);
    }
    // Room around it for the members it joins.
    const double around = std::max(80.0, 0.4 * std::max(cw.width(), cw.height()));
    cw.umin -= around, cw.umax += around, cw.vmin -= around, cw.vmax += around;
    // At least kConnectionViewFrom across, so that a lone hole shows the member it is in.
    const double du = std::max(0.0, kConnectionViewFrom - cw.width()) / 2,
                 dv = std::max(0.0, kConnectionViewFrom - cw.height()) / 2;
    cw.umin -= du, cw.umax += du, cw.vmin -= dv, cw.vmax += dv;
    lo -= around, hi += around;
    const std::string alike = std::to_string(c.alike) + " of " + std::to_string(connections.size()) + " like it";
    const std::string caption =
        kinds > 1 ? "Kind " + std::to_string(k + 1) + " of " + std::to_string(kinds) + ": " + alike
                  : name + (connections.size() > 1 ? ": one connection, " + alike : std::string());
    draw_close_up_panel(o, m, overview, runs, made, big, q, cw, lo, hi, axes, caption,
                        k == 0 ? "close-up" : "close-up-" + std::to_string(k + 1), 2 * overview_scale);
  }
}

// What the runs made, counted for the subtitle.
std::string made_counts(const Model& m, const std::set<int>& made) {
  size_t parts = 0, groups = 0, bolts = 0, holes = 0, welds = 0, cuts = 0, joints = 0;
  for (int id : made) {
    if (m.part(id)) ++parts;
    auto b = m.bolt_groups().find(id);
    if (b != m.bolt_groups().end()) {
      (b->second.kind == kHolesOnlyKind ? holes : bolts) += b->second.positions.size();
      if (b->second.kind != kHolesOnlyKind) ++groups;
    }
    if (m.welds().count(id)) ++welds;
    if (m.subobject(id)) ++cuts;
    if (m.joints().count(id)) ++joints;
  }
  auto count = [](size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  std::string s = count(parts, "part", "parts") + ", " + count(groups, "bolt group", "bolt groups") + " (" +
                  count(bolts, "bolt", "bolts") + "), " + count(holes, "hole", "holes") + ", " +
                  count(welds, "weld", "welds") + ", " + count(cuts, "cut or fitting", "cuts and fittings");
  if (joints) s += ", " + count(joints, "sub-joint", "sub-joints");
  return s;
}

}  // namespace

Vec weld_mark_point(const Model& m, const Weld& w) {
  if (w.points.size() != 1) return w.points.empty() ? Vec(0, 0, 0) : w.points[0];
  geo_extrema_s box[2];
  for (int k = 0; k < 2; ++k) {
    geo_extrema_init(&box[k]);
    bool any = false;
    for (const ConvexPiece& piece : m.part_solid(k ? w.secondary_part : w.main_part).pieces)
      for (const Vec& v : piece_vertices(piece)) geo_extrema_add_point(&box[k], v.x, v.y, v.z), any = true;
    if (!any) return w.points[0];  // a part without a solid
  }
  // Per axis the larger minimum and the smaller maximum bound the overlap, or the gap when they cross.
  auto mid = [](double min0, double min1, double max0, double max1) {
    return (std::max(min0, min1) + std::min(max0, max1)) / 2;
  };
  return Vec(mid(box[0].xmin, box[1].xmin, box[0].xmax, box[1].xmax),
             mid(box[0].ymin, box[1].ymin, box[0].ymax, box[1].ymax),
             mid(box[0].zmin, box[1].zmin, box[0].zmax, box[1].zmax));
}

std::pair<Vec, Vec> weld_seam(const Model& m, const Weld& w) {
  if (w.points.size() >= 2) return {w.points.front(), w.points.back()};
  const Solid solids[2] = {m.part_solid(w.main_part), m.part_solid(w.secondary_part)};
  auto on = [](const Solid& s, const Vec& v) {
    for (const ConvexPiece& piece : s.pieces)
      if (std::all_of(piece.planes.begin(), piece.planes.end(),
                      [&v](const HalfSpace& h) { return dot(h.n, v) <= h.d + 1.0; }))
        return true;
    return false;
  };
  // An edge of either part where it lies on the other (within 1 mm) is where a fillet can run: of each edge, the
  // longest stretch on the other part (an edge may leave the other part's face, as a plate set skew on a flange
  // does). Of the long ones (at least half the longest), the one farthest toward the weld's point from their middle.
  std::vector<std::pair<Vec, Vec>> contact;
  double longest = 1.0;
  constexpr int kSteps = 32;
  for (int k = 0; k < 2; ++k)
    for (const auto& e : visible_edges(solids[k])) {
      if (norm(e.second - e.first) <= 1.0) continue;
      int best_from = 0, best_to = -1;
      for (int i = 0, from = -1; i <= kSteps; ++i) {
        const bool in = on(solids[1 - k], e.first + (e.second - e.first) * (static_cast<double>(i) / kSteps));
        if (in && from < 0) from = i;
        if (in && i - from > best_to - best_from) best_from = from, best_to = i;
        if (!in) from = -1;
      }
      if (best_to <= best_from) continue;
      const std::pair<Vec, Vec> stretch = {e.first + (e.second - e.first) * (static_cast<double>(best_from) / kSteps),
                                           e.first + (e.second - e.first) * (static_cast<double>(best_to) / kSteps)};
      if (norm(stretch.second - stretch.first) <= 1.0) continue;
      contact.push_back(stretch);
      longest = std::max(longest, norm(stretch.second - stretch.first));
    }
  if (!contact.empty()) {
    Vec middle(0, 0, 0);
    for (const auto& e : contact) middle = middle + (e.first + e.second) * (0.5 / contact.size());
    const Vec toward = w.points.empty() || norm(w.points[0] - middle) < 1e-9 ? Vec(0, 0, 0) : unit(w.points[0] - middle);
    double best = -std::numeric_limits<double>::infinity();
    std::pair<Vec, Vec> seam;
    for (const auto& e : contact) {
      if (norm(e.second - e.first) < longest / 2) continue;
      const double side = dot((e.first + e.second) * 0.5 - middle, toward);
      if (side > best + 1e-6) best = side, seam = e;
    }
    return seam;
  }
  // No corner on the other part: along the longest side of the boxes' overlap.
  const Vec c = weld_mark_point(m, w);
  geo_extrema_s box[2];
  bool solid = true;
  for (int k = 0; k < 2; ++k) {
    geo_extrema_init(&box[k]);
    solid = solid && !solids[k].pieces.empty();
    for (const ConvexPiece& piece : solids[k].pieces)
      for (const Vec& v : piece_vertices(piece)) geo_extrema_add_point(&box[k], v.x, v.y, v.z);
  }
  if (!solid) return {c, c};
  const double sides[3] = {std::fabs(std::min(box[0].xmax, box[1].xmax) - std::max(box[0].xmin, box[1].xmin)),
                           std::fabs(std::min(box[0].ymax, box[1].ymax) - std::max(box[0].ymin, box[1].ymin)),
                           std::fabs(std::min(box[0].zmax, box[1].zmax) - std::max(box[0].zmin, box[1].zmin))};
  const int axis = sides[0] >= sides[1] && sides[0] >= sides[2] ? 0 : sides[1] >= sides[2] ? 1 : 2;
  const Vec d = axis == 0 ? Vec(sides[0] / 2, 0, 0) : axis == 1 ? Vec(0, sides[1] / 2, 0) : Vec(0, 0, sides[2] / 2);
  return {c - d, c + d};
}

std::vector<std::pair<Vec, Vec>> visible_edges(const Solid& solid) {
  // An edge is drawn where the surface turns: round a point of it, points a little off the edge in sixteen
  // directions are inside the solid for neither none, all, nor exactly one half-turn of directions in a row. A
  // seam inside a flat face or inside the solid is therefore left out. A piece's edge may be a seam along part of
  // its length and a real edge along the rest (where another piece's corner lies on it): it is cut at such
  // corners and each stretch judged by its middle.
  auto inside = [&solid](const Vec& q) {
    for (const ConvexPiece& piece : solid.pieces)
      if (std::all_of(piece.planes.begin(), piece.planes.end(),
                      [&q](const HalfSpace& h) { return dot(h.n, q) <= h.d + 1e-7; }))
        return true;
    return false;
  };
  constexpr int kDirections = 16;
  constexpr double kOff = 0.05;  // mm: well inside the thinnest wall
  auto turns_at = [&](const Vec& mid, const Vec& t) {
    const Vec a = unit(std::fabs(t.x) < 0.9 ? cross(t, Vec(1, 0, 0)) : cross(t, Vec(0, 1, 0)));
    const Vec b = cross(t, a);
    bool in[kDirections];
    int count = 0;
    for (int i = 0; i < kDirections; ++i) {
      // Off the frame by a fraction of a sixteenth of a turn, so that no probe lies in a face at a right angle.
      const double angle = (i + 0.37) * 2 * 3.14159265358979 / kDirections;
      in[i] = inside(mid + (a * std::cos(angle) + b * std::sin(angle)) * kOff);
      count += in[i];
    }
    if (count == 0 || count == kDirections) return false;
    if (count != kDirections / 2) return true;
    int runs = 0;  // flat when the inside directions are one half-turn in a row
    for (int i = 0; i < kDirections; ++i) runs += in[i] && !in[(i + kDirections - 1) % kDirections];
    return runs != 1;
  };
  std::vector<std::vector<Vec>> corners;
  for (const ConvexPiece& piece : solid.pieces) corners.push_back(piece_vertices(piece));
  std::vector<std::pair<Vec, Vec>> out;
  std::set<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>> seen;
  auto key = [](const Vec& v) {
    return std::make_tuple(std::lround(v.x * 100), std::lround(v.y * 100), std::lround(v.z * 100));
  };
  for (const ConvexPiece& piece : solid.pieces)
    for (const auto& e : piece_edges(piece)) {
      const Vec d = e.second - e.first;
      const double length = norm(d);
      if (length < 1e-9) continue;
      const Vec t = d * (1 / length);
      // The corners of every piece that lie inside this edge, as distances along it.
      std::vector<double> cuts = {0, length};
      for (const std::vector<Vec>& cs : corners)
        for (const Vec& c : cs) {
          const double s = dot(c - e.first, t);
          if (s > 1e-6 && s < length - 1e-6 && norm(e.first + t * s - c) < 1e-6) cuts.push_back(s);
        }
      std::sort(cuts.begin(), cuts.end());
      // Each stretch judged alone; neighbouring drawn stretches joined into one line.
      double from = -1;
      for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] < 1e-6) continue;
        const bool drawn = turns_at(e.first + t * ((cuts[i] + cuts[i + 1]) / 2), t);
        if (drawn && from < 0) from = cuts[i];
        const bool ends = !drawn || i + 2 == cuts.size();
        if (ends && from >= 0) {
          const double to = drawn ? cuts[i + 1] : cuts[i];
          const Vec p = e.first + t * from, q = e.first + t * to;
          const auto k1 = key(p), k2 = key(q);
          if (seen.insert(k1 < k2 ? std::make_pair(k1, k2) : std::make_pair(k2, k1)).second) out.push_back({p, q});
          from = -1;
        }
      }
    }
  return out;
}

void write_model_svg(const Model& m, const std::string& title, std::ostream& stream, const std::vector<int>& runs,
                     const std::string& failure) {
  const bool big = m.parts().size() > kOutlinePartsAbove;
  const std::set<int> made = made_by(m, runs);
  const std::set<int> touched = touched_by(m, runs, made);
  Scene scene;
  scene.earlier = made_earlier(m, runs, made);
  scene.of_a_request = !runs.empty();
  // A big model's overview: the parts the runs did not touch as outlines, only the runs' bolts and welds.
  // Only what the runs made can show of a big model's groups: those ids, in increasing order, are looked at.
  // A big model's parts lie far apart in memory: each one's record and points are fetched a few parts ahead.
  const std::vector<const Part*>& in_order = m.parts_in_id_order();
  auto parts_between = [&in_order](size_t from, size_t to) {
    return [&in_order, from, to](const auto& f) {
      constexpr size_t kRecordAhead = 16, kPointsAhead = 8;
      for (size_t i = from; i < to; ++i) {
#if defined(__GNUC__) || defined(__clang__)
        if (i + kRecordAhead < to) {
          __builtin_prefetch(&in_order[i + kRecordAhead]->form);
          __builtin_prefetch(&in_order[i + kRecordAhead]->points);
        }
        if (i + kPointsAhead < to) __builtin_prefetch(in_order[i + kPointsAhead]->points.data());
#endif
        f(in_order[i]->id, *in_order[i]);
      }
    };
  };
  // Plan, front and side across the top; the isometric view and the close-up below. Their windows are grown by
  // the parts' lines, then by the bolts and seams. A big model's parts are gathered in pieces side by side, each
  // piece growing windows of its own, taken in order after; its touched parts are gathered with no lines, which
  // this thread works out meanwhile and adds as a piece of their own: the model keeps the solids it works out,
  // which only one thread at a time may ask for.
  const std::array<Projection, 4> projections = {kViews[0].projection, kViews[1].projection, kViews[2].projection,
                                                 kViews[3].projection};
  constexpr size_t kPartsOfAPieceFrom = 5000;
  const size_t n = in_order.size();
  const size_t pieces = big ? std::clamp<size_t>(n / kPartsOfAPieceFrom, 1, WorkerPool::shared().threads() + 1) : 1;
  std::vector<std::array<Window, 4>> piece_windows(pieces);
  scene.parts.resize(n);
  // A big model's pieces go to the kept threads; this thread, waiting for an answer, does pieces still waiting.
  WorkerPool* const kept = big ? &WorkerPool::shared() : nullptr;
  PieceAnswers<ScenePiece> gathered(kept);
  for (size_t k = 0; k < pieces; ++k) {
    const size_t from = n * k / pieces, to = n * (k + 1) / pieces;
    // The first piece is this thread's own, gathered after the touched parts' edges.
    gathered.add(k > 0, [&, k, from, to] {
      ScenePiece piece = gather_parts(
          made, scene.earlier, to - from, static_cast<uint32_t>(k), parts_between(from, to),
          [&, touched_ones = MembersInOrder(touched)](int id) mutable { return !big || touched_ones.has(id); },
          [&](int id) { return big ? std::vector<std::pair<Vec, Vec>>{} : visible_edges(m.part_solid(id)); },
          scene.parts.data() + from);
      grow_windows(projections, piece.segments.data(), piece.segments.data() + piece.segments.size(),
                   &piece_windows[k]);
      return piece;
    });
  }
  // The touched parts' edges, by their places in the scene's parts.
  std::vector<std::pair<size_t, std::vector<std::pair<Vec, Vec>>>> touched_edges;
  if (big)
    for (int id : touched) {
      auto at = std::lower_bound(in_order.begin(), in_order.end(), id,
                                 [](const Part* p, int i) { return p->id < i; });
      if (at != in_order.end() && (*at)->id == id)
        touched_edges.emplace_back(static_cast<size_t>(at - in_order.begin()), visible_edges(m.part_solid(id)));
    }
  std::array<Window, 4> windows;
  for (size_t k = 0; k < pieces; ++k) {
    scene.take(gathered.get(k));
    for (size_t vi = 0; vi < 4; ++vi) windows[vi].grow(piece_windows[k][vi]);
  }
  if (big) {
    ScenePiece lines;
    for (const auto& [at, edges] : touched_edges) {
      PartLines& pl = scene.parts[at];
      pl.piece = static_cast<uint32_t>(pieces);
      pl.from = lines.segments.size();
      for (const auto& e : edges) lines.segments.push_back({e.first, e.second});
      pl.count = lines.segments.size() - pl.from;
      if (!pl.made) lines.given_lines += pl.count;
    }
    grow_windows(projections, lines.segments.data(), lines.segments.data() + lines.segments.size(), &windows);
    scene.take(std::move(lines));
  }
  add_marks(m, made, [&](int id, const std::vector<int>&) { return !big || made.count(id) > 0; },
            [&] { return big ? std::vector<int>(made.begin(), made.end()) : all_groups(m); }, &scene);
  grow_windows_by_marks(projections, scene, &windows);
  SvgText o(stream);
  const double W = 600, H = 450, page_w = 3 * W;
  const std::vector<std::string> lines = wrapped(title, static_cast<size_t>((page_w - 20) / 8.4));
  std::vector<std::string> failed;
  if (!failure.empty()) failed = wrapped("FAILED: " + failure, static_cast<size_t>((page_w - 20) / 8.9));
  if (failed.size() > 3) failed.resize(3), failed.back() += " ...";
  const double failed_h = 19.0 * failed.size();
  const double top = 14 + 19.0 * lines.size() + failed_h + 40;
  const double close_h = 620;
  const double page_h = top + H + close_h;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // As wide and high as the window it is shown in, its aspect kept (a converter takes the viewBox's size).
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"100%\" viewBox=\"0 0 " << page_w << " "
    << page_h << "\" font-family=\"sans-serif\">\n";
  o << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  o << "<text x=\"10\" y=\"0\" font-size=\"15\">";
  for (const std::string& l : lines) o << "<tspan x=\"10\" dy=\"19\">" << markup_text(l) << "</tspan>";
  o << "</text>\n";
  if (!failed.empty()) {
    o << "<text x=\"10\" y=\"" << 19.0 * lines.size() << "\" font-size=\"15\" font-weight=\"bold\" fill=\"#c00\">";
    for (const std::string& l : failed) o << "<tspan x=\"10\" dy=\"19\">" << markup_text(l) << "</tspan>";
    o << "</text>\n";
  }
  const double y1 = 14 + 19.0 * lines.size() + failed_h + 6;
  o << "<text x=\"10\" y=\"" << y1 << "\" font-size=\"13\">"
    << (runs.empty() ? std::string("no request ran") : "This request made " + made_counts(m, made) + ".")
    << "  The model: " << m.parts().size() << " parts, " << m.bolt_groups().size() << " bolt groups, "
    << m.welds().size() << " welds.</text>\n";
  if (runs.empty())
    o << "<text x=\"10\" y=\"" << y1 + 17 << "\" font-size=\"12\" fill=\"#444\">blue: parts"
      << (big ? " (pale: outlines)" : "") << (scene.earlier.empty() ? "" : "; brown: made by joints and macros")
      << "; red: bolts along their axis, as long as the bolt; purple rings: holes; orange: weld seams</text>\n";
  else
    o << "<text x=\"10\" y=\"" << y1 + 17 << "\" font-size=\"12\" fill=\"#444\">green: made by the request; "
      << (scene.earlier.empty() ? "" : "brown: made by other joints and macros (earlier requests); ")
      << "blue: other parts"
      << (big ? " (pale: outlines of the parts the request did not touch)" : "")
      << "; red: its bolts along their axis, as long as the bolt (grey: other bolts); purple rings: its holes "
         "(pale: others); orange: weld seams</text>\n";
  std::vector<Panel> panels;
  for (int vi = 0; vi < 4; ++vi) {
    panels.push_back({(vi % 3) * W, top + (vi / 3) * H, W, vi < 3 ? H : close_h, kViews[vi].projection});
    panels.back().fit(windows[vi]);
  }
  // What the request made and its own parts are named (id and profile) in the view of plan, front and side that
  // shows them farthest apart; without a request, every part of a small model.
  std::vector<int> named;
  if (runs.empty() && m.parts().size() <= kOverviewLabelsUpTo)
    for (const auto& kv : m.parts()) named.push_back(kv.first);
  for (int id : made)
    if (m.part(id) && named.size() < kOverviewLabelsUpTo) named.push_back(id);
  for (int id : own_parts(m, runs))
    if (!made.count(id) && m.part(id) && named.size() < kOverviewLabelsUpTo) named.push_back(id);
  std::vector<Vec> middles;
  for (int id : named) middles.push_back(part_middle(m, id));
  const int labelled = named.empty() ? -1 : view_showing_apart(panels, middles);
  std::vector<Label> labels;
  if (labelled >= 0)
    for (size_t i = 0; i < named.size(); ++i) {
      double x, y;
      panels[labelled].to_screen(middles[i], &x, &y);
      labels.push_back({x, y, std::to_string(named[i]) + " " + m.part(named[i])->profile, made.count(named[i]) > 0});
    }
  double overview_scale = 0;
  for (const Panel& p : panels) overview_scale = std::max(overview_scale, p.scale);
  // The views after the plan and the close-up are drawn side by side on a big model, each into its own text, while
  // this thread draws the plan straight into the stream; their texts follow in order as they come.
  auto text_of = [](const auto& draw) {
    // Room made for a view's text without its outlines, grown as it needs: every byte of room is written to make
    // it, and fresh memory costs as much again.
    constexpr size_t kViewText = 64 << 10;
    std::string text;
    {
      SvgText t(&text, kViewText);
      draw(t);
    }
    return text;
  };
  // The close-up, first: the solids it asks of the model may take longest of all, the first time. The views read
  // only the scene; the close-up alone asks the model.
  PieceAnswers<std::string> close_up(kept);
  close_up.add(big, [&] {
    return text_of([&](SvgText& t) {
      draw_close_up(t, m, scene, runs, made, big, Panel{W, top + H, 2 * W, close_h, kViews[3].projection},
                    overview_scale);
    });
  });
  // A big model's outlines, the bulk of its views, are drawn side by side: each view's in runs, a run per piece of
  // parts; each view then written from its runs by a piece handed over after them, the plan by this thread, which
  // draws its first run. The plan's and the isometric view's runs go first: theirs take the longest to write.
  std::array<PieceAnswers<OutlineRun>, 4> outline_runs{
      {PieceAnswers<OutlineRun>(kept), PieceAnswers<OutlineRun>(kept), PieceAnswers<OutlineRun>(kept),
       PieceAnswers<OutlineRun>(kept)}};
  // A view drawn beside the others: its outline path as pieces of its runs' texts, kept with them (a copy of its
  // text cost as much as the view), then the rest of it.
  struct ViewText {
    std::vector<OutlineRun> runs;
    std::vector<std::pair<const char*, size_t>> outline;
    std::string rest;
  };
  // The view's outline path handed to put in pieces (see write_outline_path), its runs kept in *runs.
  auto put_outlines = [&outline_runs](int vi, std::vector<OutlineRun>* runs, const auto& put) {
    for (size_t k = 0; k < outline_runs[vi].size(); ++k) runs->push_back(outline_runs[vi].get(k));
    write_outline_path(put, *runs);
  };
  auto draw_view = [&](SvgText& t, int vi, const std::function<void(SvgText&)>& outlines) {
    draw_scene(t, panels[vi], scene, [](int) { return true; }, outlines);
    if (vi == labelled) draw_labels(t, panels[vi], labels);
    frame_and_scale(t, panels[vi], kViews[vi].name);
  };
  std::array<PieceAnswers<ViewText>, 3> views{
      {PieceAnswers<ViewText>(kept), PieceAnswers<ViewText>(kept), PieceAnswers<ViewText>(kept)}};  // after the plan
  for (int vi : {0, 3, 1, 2}) {
    if (big)
      for (size_t k = 0; k < pieces; ++k)
        outline_runs[vi].add(vi > 0 || k > 0, [&, vi, k] {
          return outline_run(panels[vi], scene, n * k / pieces, n * (k + 1) / pieces);
        });
    if (vi > 0)
      views[vi - 1].add(big, [&, vi] {
        ViewText v;
        std::function<void(SvgText&)> outlines;
        if (big)
          outlines = [&](SvgText&) {
            put_outlines(vi, &v.runs, [&v](const char* text, size_t length) { v.outline.emplace_back(text, length); });
          };
        v.rest = text_of([&](SvgText& t) { draw_view(t, vi, outlines); });
        return v;
      });
  }
  {
    std::vector<OutlineRun> plan_runs;
    std::function<void(SvgText&)> outlines;
    if (big)
      outlines = [&](SvgText& t) {
        put_outlines(0, &plan_runs, [&t](const char* text, size_t length) { t.write(text, length); });
      };
    draw_view(o, 0, outlines);
  }
  auto write = [&o](const char* text, size_t length) { o.write(text, length); };
  for (PieceAnswers<ViewText>& view : views) {
    const ViewText v = view.get(0);
    for (const auto& piece : v.outline) write(piece.first, piece.second);
    write(v.rest.data(), v.rest.size());
  }
  const std::string close_up_text = close_up.get(0);
  write(close_up_text.data(), close_up_text.size());
  o << "</svg>\n";
}

std::string model_to_svg(const Model& model, const std::string& title, const std::vector<int>& runs,
                         const std::string& failure) {
  std::ostringstream o;
  write_model_svg(model, title, o, runs, failure);
  return o.str();
}

bool write_model_svg(const Model& model, const std::string& title, const std::string& path, std::string* error,
                     const std::vector<int>& runs, const std::string& failure) {
  PlatFileReplacement file(path);
  if (file.write([&](std::ostream& o) { write_model_svg(model, title, o, runs, failure); })) return true;
  if (error) *error = "cannot write picture " + path + ": " + file.error();
  return false;
}

}  // namespace hostsim
