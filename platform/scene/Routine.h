#pragma once
// Timed routines: C++20 coroutines that the engine's scheduler resumes after their waits.
//
//   Routine Blink(SceneObject& lamp) {
//     for (int i = 0; i < 3; ++i) {
//       lamp.setActive(!lamp.activeSelf());
//       co_await WaitForSeconds{0.5};
//     }
//   }
//   ...
//   StartCoroutine(Blink(lamp));   // in a component: runs at once up to the first wait
//
// A Routine is created suspended and does nothing until Component::StartCoroutine takes it.
// Inside a routine:
//   co_await WaitForSeconds{s};    resumes in the routine step of the first frame whose running
//                                  time has reached start + s (start = time when the wait began);
//                                  s <= 0 (or not a number) resumes in the next frame
//   co_await WaitForRealSeconds{s}; the same on the real clock, which the engine's time scale
//                                  leaves alone (Engine::setTimeScale): the music's waits
//   co_await WaitForNextFrame{};   resumes in the routine step of the next frame
//   co_await WaitForEndOfFrame{};  resumes at the end of the frame, after render (a wait begun
//                                  between frames, e.g. during a scene load, ends with the next
//                                  frame)
//   co_await Child(...);           runs another Routine as part of this one, to its completion
//                                  (an exception in the child is rethrown here)
// Waiters resume in the order they began waiting. A started routine belongs to the component that
// started it and is destroyed with that component's object (or by StopCoroutine); a routine that
// ends is forgotten by the scheduler at once.
//
// Write routines as member functions of the component (or free functions); their parameters are
// copied into the routine. A capturing lambda used as a routine keeps its captures in the lambda
// object, which must outlive the routine: never start `[&]() -> Routine {...}()` on a temporary.

#include <coroutine>
#include <exception>

namespace platform {

namespace detail {
struct RoutineRecord;

#if defined(__wasm__)
// Not inlined: inlined into a final suspension, the resume would become a tail call again.
[[gnu::noinline]] inline void resumeParent(std::coroutine_handle<> parent) noexcept {
  if (parent) parent.resume();
}
#endif
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  class ChildAwaiter;

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // True until the coroutine is handed to the scheduler or to an awaiting routine.
  bool valid() const { return static_cast<bool>(handle); }

  // `co_await child` inside another routine.
  ChildAwaiter operator co_await() && noexcept;

  // Gives up ownership of the coroutine (the scheduler calls this).
  Handle release() noexcept {
    Handle h = handle;
    handle = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle(h) {}
  Handle handle;
};

struct Routine::promise_type {
  // The scheduler's record of the started routine this frame belongs to (children share it).
  detail::RoutineRecord* record = nullptr;
  // The routine awaiting this one, when it runs as a child.
  std::coroutine_handle<> continuation;
  // The child this routine awaits; owned: destroyed with this frame.
  Handle child;
  std::exception_ptr exception;

  promise_type() = default;
  promise_type(const promise_type&) = delete;
  promise_type& operator=(const promise_type&) = delete;
  ~promise_type() {
    if (child) {
      child.destroy();
    }
  }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
#if defined(__wasm__)
    // Handing control straight to the parent compiles to a tail call, which not every
    // WebAssembly engine has: there the parent is resumed by an ordinary call (the child is
    // already suspended, so the parent may destroy it meanwhile; nothing here touches it after).
    void await_suspend(Handle h) noexcept { detail::resumeParent(h.promise().continuation); }
#else
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      std::coroutine_handle<> next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
#endif
    void await_resume() const noexcept {}
  };

  Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

class Routine::ChildAwaiter {
 public:
  explicit ChildAwaiter(Handle child) : awaitedChild(child) {}
  ChildAwaiter(const ChildAwaiter&) = delete;
  ChildAwaiter& operator=(const ChildAwaiter&) = delete;
  ~ChildAwaiter() {
    if (awaitedChild && !waitingParent) {
      awaitedChild.destroy();  // never awaited
    }
  }

  bool await_ready() const noexcept { return !awaitedChild; }
  // Runs the child at once. A child that ends without waiting lets the parent go straight on
  // (no suspension, so loops of such children use no stack); one that waits resumes the parent
  // when it ends.
  bool await_suspend(Handle parent) {
    waitingParent = parent;
    awaitedChild.promise().record = parent.promise().record;
    parent.promise().child = awaitedChild;  // the parent's frame owns the child from here on
    awaitedChild.resume();
    if (awaitedChild.done()) {
      return false;
    }
    awaitedChild.promise().continuation = parent;
    return true;
  }
  void await_resume() {
    if (!waitingParent) {
      return;
    }
    Handle child = waitingParent.promise().child;
    waitingParent.promise().child = {};
    std::exception_ptr failure = child.promise().exception;
    child.destroy();
    if (failure) {
      std::rethrow_exception(failure);
    }
  }

 private:
  Handle awaitedChild;
  Handle waitingParent;
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept {
  return ChildAwaiter(release());
}

// co_await WaitForSeconds{s}: see the top of this file.
struct WaitForSeconds {
  double seconds = 0.0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitForRealSeconds{s}: see the top of this file.
struct WaitForRealSeconds {
  double seconds = 0.0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitForNextFrame{}: resumes in the next frame's routine step.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitForEndOfFrame{}: resumes at the end of the frame, after render.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace platform
