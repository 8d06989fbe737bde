#pragma once
// The scheduler of timed routines. The engine owns one (Engine::scheduler()); components reach it
// through StartCoroutine / StopCoroutine / StopAllCoroutines, and the awaitables of Routine.h
// register their waits with it.
//
// Safe while it runs: each step takes its list of due waiters before resuming any, looks every
// routine up again by id just before resuming it, and never holds a reference into a container
// that a resumed routine may grow. A routine stopped while it is executing (it stops itself, or a
// routine it started stops it) is destroyed as soon as it next suspends.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

namespace platform {

class Component;
class Scheduler;

// Names a started routine; returned by StartCoroutine, accepted by StopCoroutine. Stays valid
// (but refers to nothing) after the routine ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct RoutineRecord {
  std::uint64_t id = 0;
  Scheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> resumeAt;  // the innermost suspended frame (a child, or root)
  std::uint64_t waitSeq = 0;         // sequence number of the current wait, 0 when not waiting
  int running = 0;                   // > 0 while executing
  bool stopRequested = false;
};
}  // namespace detail

class Scheduler {
 public:
  // A wait of s seconds is due when time >= start + s - kTimeTolerance; the tolerance absorbs the
  // rounding of float durations and of summed frame steps (0.1 s at 1/60 s is 6 frames).
  static constexpr double kTimeTolerance = 1e-6;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();  // destroys every routine still alive

  // Takes the routine and runs it at once up to its first wait (or its end).
  RoutineHandle start(Routine routine, Component* owner);
  // Destroys the routine (a no-op when it already ended).
  void stop(RoutineHandle handle);
  // Destroys every routine whose owner matches.
  void stopWhere(const std::function<bool(const Component*)>& ownerMatches);
  void stopAll();

  bool isAlive(RoutineHandle handle) const;
  // The component that started the routine; nullptr when it has ended (or had no owner).
  Component* ownerOf(RoutineHandle handle) const;
  std::size_t size() const { return records.size(); }
  std::size_t countOwnedBy(const Component* owner) const;

  // The engine's clocks: the frame now running (0 before the first), its game time and its real
  // time (the same but for a time scale, see Engine::setTimeScale).
  void setClock(std::int64_t frame, double time, double realTime) {
    clockFrame = frame;
    clockTime = time;
    clockRealTime = realTime;
  }
  std::int64_t frame() const { return clockFrame; }
  double time() const { return clockTime; }
  double realTime() const { return clockRealTime; }

  // The game time from which the next waiter on the game clock is due: the current time while one
  // waits for the next frame (a wait of 0 s) or for a frame's end; infinity while none waits.
  double nextDueTime() const;
  // The real time from which the next WaitForRealSeconds is due; infinity while none waits.
  double nextRealDueTime() const;

  // Frame steps, called by the engine.
  void resumeDue();         // next-frame waits and elapsed WaitForSeconds, in waiting order
  void resumeEndOfFrame();  // WaitForEndOfFrame waiters, in waiting order

  // Called by the awaitables.
  void waitSeconds(Routine::Handle leaf, double seconds);
  void waitRealSeconds(Routine::Handle leaf, double seconds);
  void waitEndOfFrame(Routine::Handle leaf);

 private:
  struct TimedWait {
    std::uint64_t seq;
    std::uint64_t id;
    std::int64_t frame;  // frame in which the wait began: never due in that frame
    double due;
    bool real;  // `due` is on the real clock
  };
  struct FrameEndWait {
    std::uint64_t seq;
    std::uint64_t id;
  };

  detail::RoutineRecord* registerWait(Routine::Handle leaf);
  void resume(std::uint64_t id, std::uint64_t seq);
  void finishIfDone(detail::RoutineRecord* record);
  void destroy(std::vector<std::unique_ptr<detail::RoutineRecord>> doomed);

  std::map<std::uint64_t, std::unique_ptr<detail::RoutineRecord>> records;
  std::vector<TimedWait> timed;
  std::vector<FrameEndWait> frameEnd;
  std::vector<TimedWait> dueScratch;
  std::uint64_t nextId = 1;
  std::uint64_t nextSeq = 1;
  std::int64_t clockFrame = 0;
  double clockTime = 0.0;
  double clockRealTime = 0.0;
};

}  // namespace platform
