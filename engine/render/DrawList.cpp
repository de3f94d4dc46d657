/*
 * Trims one frame's draw calls by flagging items as hidden, leaving the list and its order intact.
 * Both passes compare pixel boxes clipped to the output: hideCovered() walks from the last item to
 * the first, gathering opaque covers, then hideBlackOnBlack() walks forward from the clear,
 * growing a box of what has been drawn. The second pass relies on the flags set by the first.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

PixelBox boundsOfQuad(const SDL_Vertex* four) {
  float minX = four[0].position.x, maxX = minX, minY = four[0].position.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, four[i].position.x);
    maxX = std::max(maxX, four[i].position.x);
    minY = std::min(minY, four[i].position.y);
    maxY = std::max(maxY, four[i].position.y);
  }
  constexpr int kMargin = 2;
  return {static_cast<int>(std::floor(minX)) - kMargin,
          static_cast<int>(std::floor(minY)) - kMargin, static_cast<int>(std::ceil(maxX)) + kMargin,
          static_cast<int>(std::ceil(maxY)) + kMargin};
}

PixelBox DrawItem::touched() const {
  if (kind != Kind::Copy || !plain) return footprint;
  // Clamped so that the cast and the two-pixel margin stay within int: an x of 3e9 becomes
  // 1000000000, then 999999998.
  auto whole = [](float v) { return static_cast<int>(v < -1e9f ? -1e9f : v > 1e9f ? 1e9f : v); };
  return {whole(dst.x) - 2, whole(dst.y) - 2, whole(dst.x + dst.w) + 2, whole(dst.y + dst.h) + 2};
}

void DrawList::clear() {
  items_.clear();
  vertices_.clear();
}

size_t DrawList::hideCovered(int width, int height) {
  // The few largest covers seen so far (walking from the last item back): the full-screen
  // backdrops that make this pass worth having are always among them.
  constexpr size_t kKeep = 8;
  std::array<PixelBox, kKeep> covers;
  size_t coverCount = 0;
  size_t hiddenCount = 0;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    DrawItem& item = *it;
    const PixelBox touched = item.touched().clippedTo(width, height);
    bool hidden = touched.empty();
    for (size_t i = 0; i < coverCount && !hidden; ++i) hidden = covers[i].contains(touched);
    // Assigned either way, so a rerun wipes earlier marks, including those of hideBlackOnBlack().
    item.hidden = hidden;
    if (hidden) {
      ++hiddenCount;
      continue;
    }
    if (!item.opaque) continue;
    const PixelBox cover = item.cover.clippedTo(width, height);
    if (cover.empty()) continue;
    if (coverCount < kKeep) {
      covers[coverCount++] = cover;
    } else {
      auto smallest =
          std::min_element(covers.begin(), covers.end(),
                           [](const auto& a, const auto& b) { return a.area() < b.area(); });
      // Forgetting a small cover can only leave an item drawn needlessly, never hide a visible
      // one.
      if (smallest->area() < cover.area()) *smallest = cover;
    }
  }
  return hiddenCount;
}

}  // namespace engine

namespace engine {

size_t DrawList::hideBlackOnBlack(int width, int height) {
  if (items_.empty() || items_.front().kind != DrawItem::Kind::Clear || items_.front().hidden) {
    return 0;  // no clear drawn: the pixels below are not known to be black
  }
  // The box around everything drawn so far: conservative, and these frames have few calls.
  PixelBox drawn{};
  size_t count = 0;
  for (size_t i = 1; i < items_.size(); ++i) {
    DrawItem& item = items_[i];
    if (item.hidden) continue;
    const PixelBox touched = item.touched().clippedTo(width, height);
    // Strict comparisons suit half-open boxes: one ending at x1 = 10 and one starting at x0 = 10
    // share no pixel.
    const bool overlaps = !drawn.empty() && touched.x0 < drawn.x1 && drawn.x0 < touched.x1 &&
                          touched.y0 < drawn.y1 && drawn.y0 < touched.y1;
    if (item.blackOnly && !overlaps) {
      item.hidden = true;
      ++count;
      continue;
    }
    // The union also spans gaps: after boxes at x 0..10 and 90..100 in the same rows, a black item
    // at 40..50 there is still drawn.
    drawn = drawn.empty()
                ? touched
                : PixelBox{std::min(drawn.x0, touched.x0), std::min(drawn.y0, touched.y0),
                           std::max(drawn.x1, touched.x1), std::max(drawn.y1, touched.y1)};
  }
  return count;
}

}  // namespace engine
