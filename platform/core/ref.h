#pragma once
// Weak references. Every object and component carries a life token; a Ref reads empty as
// soon as its target has been destroyed, so no reference can outlive what it points to.
// Tokens are counted without atomics: the engine runs on one thread.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

/// Thrown when code reaches through an empty reference; the engine logs it with the
/// object and component that made the call and goes on with the frame.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LifeToken {
 public:
  bool alive() const { return alive_; }
  void kill() { alive_ = false; }
  void retain() { ++refs_; }
  void release() {
    if (--refs_ == 0) delete this;
  }

 private:
  uint32_t refs_ = 1;
  bool alive_ = true;
};

/// Base of everything a Ref can point to.
class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;

  /// The token shared with every Ref to this; made on first use.
  LifeToken* lifeToken() const {
    if (!token_) token_ = new LifeToken;
    return token_;
  }

 protected:
  ~Trackable() { markDestroyed(); }
  /// From now on every Ref to this reads empty.
  void markDestroyed() {
    if (!token_) return;
    token_->kill();
    token_->release();
    token_ = nullptr;
  }

 private:
  mutable LifeToken* token_ = nullptr;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) {
      token_ = target->lifeToken();
      token_->retain();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}
  Ref(const Ref& other) : token_(other.token_), ptr_(other.ptr_) {
    if (token_) token_->retain();
  }
  Ref(Ref&& other) noexcept
      : token_(std::exchange(other.token_, nullptr)), ptr_(std::exchange(other.ptr_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(token_, other.token_);
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~Ref() {
    if (token_) token_->release();
  }

  /// The target, or null once it has been destroyed.
  T* get() const { return token_ && token_->alive() ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T& deref() const {
    T* p = get();
    if (!p) throw MissingReference("reference to a destroyed or missing object");
    return *p;
  }

  LifeToken* token_ = nullptr;
  T* ptr_ = nullptr;
};

}  // namespace engine
