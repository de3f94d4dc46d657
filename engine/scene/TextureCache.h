// Textures by resource path: each image is decoded once and shared. Images announced by an
// ImagePrefetch are decoded on worker threads meanwhile, and while frames are drawn with time to
// spare they get their textures and renderer copies too, one a frame; asking for one then takes
// what is ready (waiting only if its decode is still under way).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class DecodeJob;

// How the images asked for since the last reset were found.
struct TextureCacheStats {
  unsigned unlisted = 0;   // no prefetch had them: decoded on the main thread there and then
  unsigned ready = 0;      // a worker had decoded them already
  unsigned waited = 0;     // a worker was decoding them: the main thread waited
  unsigned takenOver = 0;  // still queued: the main thread decoded them itself
  unsigned decodedOnMainThread() const { return unlisted + takenOver; }
};

class TextureCache {
 public:
  static TextureCache& instance();
  // Resource-relative (or absolute) path; null with one log line when the file is missing.
  Texture* addImage(const std::string& path);
  Texture* textureForKey(const std::string& path) const;
  void removeTextureForKey(const std::string& path);
  // Drops the textures that only the cache still holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t size() const { return textures_.size(); }
  // The paths of the cached textures, in order (diagnostics and tests).
  std::vector<std::string> keys() const;
  // The paths of the images announced and not yet asked for, in order (diagnostics and tests).
  std::vector<std::string> announcedKeys() const;

  const TextureCacheStats& stats() const { return stats_; }
  void resetStats() { stats_ = {}; }

  // For ImagePrefetch: a decode of `path` under way or done, or none. Leases that want the same
  // path share its one decode: each announces it, and it stays announced until the last of them
  // withdraws it (or the image is asked for).
  // `soon`: the lease expects it shown soon, so its renderer copy is made ahead (packed pixels of
  // pictures wanted only in case wait packed for their first draw).
  void announce(const std::string& path, std::shared_ptr<DecodeJob> job, bool soon);
  void withdraw(const std::string& path, const DecodeJob* job, bool soon);
  // For ImagePrefetch: a cached picture waiting packed that a lease expects shown soon gets its
  // renderer copy ahead too; until `texture` is whole or the lease lets it go.
  void copySoon(Texture* texture);
  void dropCopySoon(Texture* texture);
  bool isAnnounced(const std::string& path) const { return announced_.count(path) != 0; }
  // The decode announced for `path`, or null.
  std::shared_ptr<DecodeJob> announcement(const std::string& path) const;
  size_t announcedCount() const { return announced_.size(); }

  // For the director, between frames that are drawn: for the earliest announced image whose
  // decode is done, makes its texture and the renderer's copy of it now, as its first draw would,
  // so the frame that first shows it does neither (pictures wanted only in case: the texture,
  // packed). It spends about `seconds` (its bytes at the
  // rate copies have taken so far): a picture too large for that is copied a band of rows a
  // call, over as many frames as it takes. At most one image a call; it waits in its
  // announcement until it is asked for (or withdrawn). Answers whether it copied anything.
  bool prepareAhead(SDL_Renderer* renderer, TextureFilter filter, double seconds);
  // For the director, now and then: cached pictures no frame looked at has shown for `idleLooks`
  // looks go back to waiting packed (Texture::packIfIdle), but none a lease expects soon.
  void packIdle(uint64_t idleLooks);
  // What one byte of a renderer copy has been taking (seconds; a running estimate).
  double copySecondsPerByte() const { return copySecondsPerByte_; }
  // For the director: what the main thread does while a build waits for a decode, one step a
  // call, answering false when there is nothing left to do (null: it only waits).
  void setWhileWaiting(std::function<bool()> step) { whileWaiting_ = std::move(step); }
  // One such step: a picture taken since the last drawn frame (the build's, most recent first)
  // gets the renderer's copy its first draw would make. Only these: a step never takes long, and
  // the copy is one the next frame most likely needs.
  bool prepareWhileWaiting(SDL_Renderer* renderer, TextureFilter filter);
  // The pictures taken so far have been drawn (or will be, with their copies made then).
  void frameDrawn() { takenSinceDrawn_.clear(); }

 private:
  enum class CopyAhead { Band, NoTime, Never };
  CopyAhead copyAhead(Texture* texture, SDL_Renderer* renderer, TextureFilter filter,
                      double seconds);
  struct Announcement {
    std::shared_ptr<DecodeJob> job;
    unsigned leases = 0;
    unsigned soonLeases = 0;   // of them, those that expect it shown soon
    uint64_t order = 0;        // when it was first announced
    RefPtr<Texture> prepared;  // made ahead, with its renderer copy (or a part of it)
    bool copyGivenUp = false;  // the renderer cannot copy it ahead
  };
  std::map<std::string, RefPtr<Texture>> textures_;
  std::map<std::string, Announcement> announced_;
  std::vector<RefPtr<Texture>> copiesSoon_;  // cached, packed, expected shown soon
  uint64_t announcements_ = 0;
  TextureCacheStats stats_;
  std::function<bool()> whileWaiting_;
  std::vector<std::string> takenSinceDrawn_;  // most recent last
  // Starts high (a loaded phone's rate), so the first copies are small bands, and follows what
  // copies measure.
  double copySecondsPerByte_ = 4e-9;
};

}  // namespace engine
