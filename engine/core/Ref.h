// Intrusive reference counting. Objects start with one reference owned by their creator;
// factories hand that reference to the auto-release pool, which drops it at the end of the frame.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() {
    assert(refCount_ > 0 && "retain on a freed object");
    ++refCount_;
  }
  void release();  // deletes the object when the count reaches zero
  Ref* autorelease();
  uint32_t referenceCount() const { return refCount_; }

  // Engine objects alive right now, of every kind: what a leak check compares over a long run.
  static size_t liveObjects();

 protected:
  Ref();

 private:
  uint32_t refCount_ = 1;
};

// Drops one reference per autorelease() call when drained (end of every frame).
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object) { objects_.push_back(object); }
  void drain();
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> objects_;
};

// Owning counted reference, RAII style.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : ptr_(object) {  // NOLINT: implicit by design, like a raw pointer
    if (ptr_) ptr_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
  RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  ~RefPtr() { reset(); }
  RefPtr& operator=(RefPtr other) {
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  void reset() {
    if (T* old = std::exchange(ptr_, nullptr)) old->release();
  }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  bool operator==(const T* other) const { return ptr_ == other; }
  bool operator!=(const T* other) const { return ptr_ != other; }

 private:
  T* ptr_ = nullptr;
};

// Creates with `new`, runs init(args...) and autoreleases; deletes and answers null when init
// fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace engine
