/*
 * Keeps one texture per path and folds in decode jobs announced ahead of need. An announced
 * picture moves through stages: its job finishes, prepareAhead makes a texture of it, and its rows
 * are copied to the renderer in bands. addImage takes the picture over at whatever stage it has
 * reached, or loads the file itself. Leases count who still wants an announcement, and soon leases
 * those who expect to draw it shortly.
 */
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/render/DecodeQueue.h"

namespace engine {

TextureCache& TextureCache::instance() {
  static TextureCache* cache = new TextureCache();
  return *cache;
}

Texture* TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  auto found = textures_.find(path);
  if (found != textures_.end()) return found->second.get();
  const std::string full = Files::instance().fullPath(path);
  if (!Files::instance().exists(full)) {
    log("missing image: %s", path.c_str());
    return nullptr;
  }
  Texture* texture = nullptr;
  auto announced = announced_.find(path);
  // The job must be for the file the path resolves to now; otherwise the announcement is passed
  // over and the file is loaded directly.
  if (announced != announced_.end() && announced->second.job->fullPath() == full &&
      announced->second.prepared) {
    // Takes a reference before the erase destroys the announcement's own.
    RefPtr<Texture> prepared = announced->second.prepared;
    announced_.erase(announced);
    ++stats_.ready;
    textures_[path] = prepared;
    return prepared.get();
  }
  if (announced != announced_.end() && announced->second.job->fullPath() == full) {
    std::shared_ptr<DecodeJob> job = announced->second.job;
    announced_.erase(announced);
    // Sampled before the loop, so a job that finishes during it is not counted as ready. The loop
    // also ends when the callback reports no more work, and take then obtains the result.
    const bool ready = job->isDone();
    // Waiting is time the first frame would otherwise spend making renderer copies.
    while (whileWaiting_ && !job->isDone() && whileWaiting_()) {
    }
    bool decodedHere = false;
    texture = Texture::createFromDecoded(job->take(&decodedHere), full, path);
    ++(ready ? stats_.ready : decodedHere ? stats_.takenOver : stats_.waited);
  } else {
    ++stats_.unlisted;
    texture = Texture::createFromFile(full, path);
  }
  // A failure is not stored, so the next request for the path tries again.
  if (!texture) return nullptr;
  textures_[path] = RefPtr<Texture>(texture);
  // Bounded: a host that never draws never clears it.
  constexpr size_t kMostTaken = 64;
  if (takenSinceDrawn_.size() == kMostTaken) takenSinceDrawn_.erase(takenSinceDrawn_.begin());
  takenSinceDrawn_.push_back(path);
  return texture;
}

Texture* TextureCache::textureForKey(const std::string& path) const {
  auto found = textures_.find(path);
  return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path) {
  textures_.erase(path);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own reference. Sprite frames and copiesSoon_ hold references
    // too, so the pictures they name stay.
    if (it->second->referenceCount() == 1) {
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<std::string> TextureCache::keys() const {
  std::vector<std::string> out;
  for (const auto& entry : textures_) out.push_back(entry.first);
  return out;
}

std::vector<std::string> TextureCache::announcedKeys() const {
  std::vector<std::string> out;
  for (const auto& entry : announced_) out.push_back(entry.first);
  return out;
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  announced_.clear();
  copiesSoon_.clear();
}

void TextureCache::announce(const std::string& path, std::shared_ptr<DecodeJob> job, bool soon) {
  Announcement& entry = announced_[path];
  // A different job starts the entry over, with no leases, no prepared texture and a later order;
  // the same job just gains a lease.
  if (entry.job != job)
    entry = Announcement{std::move(job), 0, 0, ++announcements_, RefPtr<Texture>(), false};
  ++entry.leases;
  entry.soonLeases += soon;
}

void TextureCache::copySoon(Texture* texture) {
  if (texture) copiesSoon_.emplace_back(texture);
}

// Drops one entry only, so a texture listed twice by copySoon needs two calls to leave the list.
void TextureCache::dropCopySoon(Texture* texture) {
  auto found = std::find_if(copiesSoon_.begin(), copiesSoon_.end(),
                            [texture](const RefPtr<Texture>& t) { return t.get() == texture; });
  if (found != copiesSoon_.end()) copiesSoon_.erase(found);
}

void TextureCache::packIdle(uint64_t idleLooks) {
  for (auto& entry : textures_) {
    Texture* texture = entry.second.get();
    const bool soon =
        std::any_of(copiesSoon_.begin(), copiesSoon_.end(),
                    [texture](const RefPtr<Texture>& t) { return t.get() == texture; });
    // Pictures expected soon are exempt from packing, however long they have been idle.
    if (!soon) texture->packIfIdle(idleLooks);
  }
}

// Does at most one step a call, so the caller keeps control of its time. True means a band was
// copied or a packed texture was made, and another call may find more to do.
bool TextureCache::prepareAhead(SDL_Renderer* renderer, TextureFilter filter, double seconds) {
  if (!renderer || seconds <= 0) return false;
  // Cached pictures expected soon first (a loaded sheet's picture, a celebration at hand).
  for (const RefPtr<Texture>& soon : copiesSoon_) {
    if (soon->hasRendererCopy(renderer) || soon->awaitsItsPixels()) continue;
    const CopyAhead done = copyAhead(soon.get(), renderer, filter, seconds);
    // This erases from the vector being looped over, so the return must follow before the iterator
    // or the reference is used again.
    if (done == CopyAhead::Never) dropCopySoon(soon.get());  // its draw says why
    return done == CopyAhead::Band;
  }
  // Then a picture whose copy was begun; then the earliest announced.
  auto next = announced_.end();
  // A prepared picture that can still take rows ends the search, which finishes begun work first.
  // Failing that, the lowest order among finished jobs wins: orders 7, 3 and 5 pick 3.
  for (auto it = announced_.begin(); it != announced_.end(); ++it) {
    const Announcement& a = it->second;
    if (a.prepared) {
      // Packed pixels wanted only in case wait packed for their first draw, which unpacks them
      // into the copy: held whole ahead, every picture a screen may show some time would take
      // its full size for nothing.
      if (a.prepared->hasRendererCopy(renderer) || a.copyGivenUp ||
          (a.prepared->holdsPackedPixels() && a.soonLeases == 0)) {
        continue;
      }
      next = it;
      break;
    }
    // A decode that failed is left to the build, which logs it as it always does.
    if (!a.job->isDoneWell()) continue;
    if (next == announced_.end() || a.order < next->second.order) next = it;
  }
  if (next == announced_.end()) return false;
  Announcement& a = next->second;
  if (!a.prepared) {
    Texture* texture = Texture::createFromDecoded(a.job->take(), a.job->fullPath(), next->first);
    if (!texture) return false;
    a.prepared = RefPtr<Texture>(texture);
    // Making the texture was this call's step; without a soon lease its pixels stay packed.
    if (texture->holdsPackedPixels() && a.soonLeases == 0) return true;
  }
  const CopyAhead done = copyAhead(a.prepared.get(), renderer, filter, seconds);
  if (done == CopyAhead::Never) a.copyGivenUp = true;  // it cannot be copied; its draw says why
  return done == CopyAhead::Band;
}

TextureCache::CopyAhead TextureCache::copyAhead(Texture* texture, SDL_Renderer* renderer,
                                                TextureFilter filter, double seconds) {
  const double rowBytes = 4.0 * texture->pixelsWide();
  // Time is turned into whole rows, capped at the height. At 1 ns a byte a picture 1024 wide costs
  // 4096 ns a row, so 0.002 s allows 488 rows; less than one row is NoTime.
  const int rows = static_cast<int>(std::min(seconds / (copySecondsPerByte_ * rowBytes),
                                             static_cast<double>(texture->pixelsHigh())));
  if (rows < 1) return CopyAhead::NoTime;
  const auto start = std::chrono::steady_clock::now();
  const int copied = texture->copyRowsAhead(renderer, filter, rows);
  if (copied == 0) return CopyAhead::Never;
  const double spent =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Small bands time mostly the call itself; they would make the rate look worse than it is.
  const double bytes = rowBytes * copied;
  constexpr double kMeasurableBytes = 256 * 1024;
  // A quarter of each measurement is blended in: a rate of 1 ns and a measured 2 ns give 1.25 ns,
  // so one slow band shifts later estimates only a little. At 1024 wide, 64 rows are enough to
  // count.
  if (bytes >= kMeasurableBytes)
    copySecondsPerByte_ = 0.75 * copySecondsPerByte_ + 0.25 * spent / bytes;
  return CopyAhead::Band;
}

// Handles one texture a call, the latest taken first, so addImage can check its job between
// copies. False means no candidate is left.
bool TextureCache::prepareWhileWaiting(SDL_Renderer* renderer, TextureFilter filter) {
  if (!renderer) return false;
  while (!takenSinceDrawn_.empty()) {
    const std::string path = std::move(takenSinceDrawn_.back());
    takenSinceDrawn_.pop_back();
    auto found = textures_.find(path);
    // The path may have been removed from the cache since it was taken.
    if (found == textures_.end()) continue;
    found->second->sdlTexture(renderer, filter);  // nothing to do when it has one
    return true;
  }
  return false;
}

void TextureCache::withdraw(const std::string& path, const DecodeJob* job, bool soon) {
  auto found = announced_.find(path);
  // The job must match, so a holder of a replaced job cannot lower the counts of the announcement
  // that took its place.
  if (found == announced_.end() || found->second.job.get() != job) return;
  found->second.soonLeases -= soon && found->second.soonLeases > 0;
  // The last lease takes the entry with it, including a texture prepared but not yet used.
  if (--found->second.leases == 0) announced_.erase(found);
}

std::shared_ptr<DecodeJob> TextureCache::announcement(const std::string& path) const {
  auto found = announced_.find(path);
  return found == announced_.end() ? nullptr : found->second.job;
}

}  // namespace engine
