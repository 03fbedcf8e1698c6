#pragma once
// Routines: C++20 coroutines that run on a component across frames.
//
//   engine::Routine Blink(Image& img) {
//     for (;;) { img.setEnabled(!img.enabled()); co_await engine::WaitSeconds{0.5f}; }
//   }
//   component.startRoutine(Blink(img));
//
// A Routine is created suspended and does nothing until a component starts it; starting
// runs it at once up to its first wait. The routine belongs to that component from then on:
// it stops (its frame is destroyed, locals and all) when the component stops its routines,
// is destroyed, or its object is deactivated. Waits:
//   WaitSeconds  — scaled time; stands still while the time scale is 0;
//   NextFrame    — resumes in the next frame, with the deferred calls;
//   EndOfFrame   — resumes at the end of the current frame, after drawing.

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {WaitKind::Seconds, seconds}; }
};
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0}; }
};
struct EndOfFrame {
  detail::WaitAwaiter operator co_await() const { return {WaitKind::EndOfFrame, 0}; }
};

}  // namespace engine
