/*
 * Keeps a record for each started routine and resumes its coroutine once a wait on the scheduler's
 * clock, the real clock or the frame's end is over. Awaiting a wait type finds the record through
 * the promise and queues an entry; resumeDue and resumeEndOfFrame later hand that entry's id and
 * sequence number to resume, which runs the coroutine to its next suspension. Queues hold ids
 * rather than pointers, so an entry whose routine has gone is skipped. A routine that is on the
 * call stack is only marked when stopped, and finishIfDone destroys it after control returns.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

// Destroys the coroutine still held here before taking the other's; without the self-check, a
// self-move would destroy the frame it means to keep.
Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) {
      handle.destroy();
    }
    handle = other.handle;
    other.handle = {};
  }
  return *this;
}

// The handle is still set only when nobody took the routine: release() clears it, so a started or
// awaited coroutine is not destroyed here.
Routine::~Routine() {
  if (handle) {
    handle.destroy();
  }
}

// The waiting routine may be a child: ChildAwaiter copied its parent's record pointer into its
// promise, so the wait is booked on the started routine.
void WaitForSeconds::await_suspend(Routine::Handle h) const {
  detail::RoutineRecord* record = h.promise().record;
  record->scheduler->waitSeconds(h, seconds);
}

void WaitForRealSeconds::await_suspend(Routine::Handle h) const {
  detail::RoutineRecord* record = h.promise().record;
  record->scheduler->waitRealSeconds(h, seconds);
}

// A zero wait is due at once, but resumeDue passes over entries queued in the current frame, which
// holds it until the next one.
void WaitForNextFrame::await_suspend(Routine::Handle h) const {
  detail::RoutineRecord* record = h.promise().record;
  record->scheduler->waitSeconds(h, 0.0);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  detail::RoutineRecord* record = h.promise().record;
  record->scheduler->waitEndOfFrame(h);
}

Scheduler::~Scheduler() { stopAll(); }

// An exception thrown before the first wait leaves through this call. A routine that ends without
// waiting is already forgotten when its handle is returned.
RoutineHandle Scheduler::start(Routine routine, Component* owner) {
  Routine::Handle root = routine.release();
  if (!root) {
    debugLog("StartCoroutine: the routine was already started or moved from; ignored");
    return {};
  }
  auto record = std::make_unique<detail::RoutineRecord>();
  record->id = nextId++;
  record->scheduler = this;
  record->owner = owner;
  record->root = root;
  record->resumeAt = root;
  root.promise().record = record.get();
  // Copied because the record moves into the map and may be destroyed before resume returns.
  const std::uint64_t id = record->id;
  records.emplace(id, std::move(record));
  resume(id, 0);
  return RoutineHandle{id};
}

void Scheduler::stop(RoutineHandle handle) {
  auto it = records.find(handle.id);
  if (it == records.end()) {
    return;
  }
  // A coroutine must be suspended to be destroyed, so one that stops itself runs on to its next
  // suspension.
  if (it->second->running > 0) {
    it->second->stopRequested = true;
    return;
  }
  std::vector<std::unique_ptr<detail::RoutineRecord>> doomed;
  doomed.push_back(std::move(it->second));
  records.erase(it);
  destroy(std::move(doomed));
}

// Matching records leave the map before any frame is destroyed, so destructors of routine locals
// that call the scheduler cannot disturb this loop.
void Scheduler::stopWhere(const std::function<bool(const Component*)>& ownerMatches) {
  std::vector<std::unique_ptr<detail::RoutineRecord>> doomed;
  for (auto it = records.begin(); it != records.end();) {
    detail::RoutineRecord& record = *it->second;
    if (!ownerMatches(record.owner)) {
      ++it;
    } else if (record.running > 0) {
      record.stopRequested = true;
      ++it;
    } else {
      doomed.push_back(std::move(it->second));
      it = records.erase(it);
    }
  }
  destroy(std::move(doomed));
}

void Scheduler::stopAll() {
  stopWhere([](const Component*) { return true; });
}

bool Scheduler::isAlive(RoutineHandle handle) const { return records.count(handle.id) > 0; }

Component* Scheduler::ownerOf(RoutineHandle handle) const {
  auto it = records.find(handle.id);
  return it == records.end() ? nullptr : it->second->owner;
}

std::size_t Scheduler::countOwnedBy(const Component* owner) const {
  return static_cast<std::size_t>(
      std::count_if(records.begin(), records.end(),
                    [&](const auto& entry) { return entry.second->owner == owner; }));
}

void Scheduler::destroy(std::vector<std::unique_ptr<detail::RoutineRecord>> doomed) {
  if (doomed.empty()) {
    return;
  }
  std::unordered_set<std::uint64_t> ids;
  for (const auto& record : doomed) {
    ids.insert(record->id);
  }
  std::erase_if(timed, [&](const TimedWait& w) { return ids.count(w.id) > 0; });
  std::erase_if(frameEnd, [&](const FrameEndWait& w) { return ids.count(w.id) > 0; });
  // Destroying a frame runs the destructors of its locals (and of awaited children), in start
  // order.
  for (auto& record : doomed) {
    record->root.destroy();
    record->root = {};
  }
}

// The leaf is the innermost awaiting routine; it is resumed directly, and its parents continue as
// it ends. The new number ties the record to one queue entry.
detail::RoutineRecord* Scheduler::registerWait(Routine::Handle leaf) {
  detail::RoutineRecord* record = leaf.promise().record;
  record->resumeAt = leaf;
  record->waitSeq = nextSeq++;
  return record;
}

void Scheduler::waitSeconds(Routine::Handle leaf, double seconds) {
  detail::RoutineRecord* record = registerWait(leaf);
  // Not a number (a 0 / 0 in a caller's arithmetic) waits like 0 s rather than forever.
  const double wait = seconds > 0.0 ? seconds : 0.0;
  // A 0.5 s wait begun at clock time 2.0 is due at 2.5.
  timed.push_back(TimedWait{record->waitSeq, record->id, clockFrame, clockTime + wait, false});
}

void Scheduler::waitRealSeconds(Routine::Handle leaf, double seconds) {
  detail::RoutineRecord* record = registerWait(leaf);
  const double wait = seconds > 0.0 ? seconds : 0.0;
  timed.push_back(TimedWait{record->waitSeq, record->id, clockFrame, clockRealTime + wait, true});
}

void Scheduler::waitEndOfFrame(Routine::Handle leaf) {
  detail::RoutineRecord* record = registerWait(leaf);
  frameEnd.push_back(FrameEndWait{record->waitSeq, record->id});
}

void Scheduler::resume(std::uint64_t id, std::uint64_t seq) {
  auto it = records.find(id);
  if (it == records.end()) {
    return;  // destroyed by a routine resumed earlier in this step
  }
  detail::RoutineRecord* record = it->second.get();
  // A different number means the entry belongs to a wait that is already over.
  if (record->waitSeq != seq || record->stopRequested) {
    return;
  }
  std::coroutine_handle<> target = record->resumeAt;
  record->waitSeq = 0;
  // While this is above zero, stop and stopWhere leave the record in place, so the pointer stays
  // valid across the resume.
  ++record->running;
  target.resume();
  --record->running;
  finishIfDone(record);
}

void Scheduler::finishIfDone(detail::RoutineRecord* record) {
  if (record->running > 0) {
    return;
  }
  const bool done = record->root.done();
  if (!done && !record->stopRequested) {
    return;
  }
  // The exception lives in the coroutine frame, so it is copied out before the frame is destroyed
  // and rethrown last.
  std::exception_ptr failure = done ? record->root.promise().exception : nullptr;
  auto it = records.find(record->id);
  std::vector<std::unique_ptr<detail::RoutineRecord>> doomed;
  doomed.push_back(std::move(it->second));
  records.erase(it);
  destroy(std::move(doomed));
  if (failure) {
    std::rethrow_exception(failure);
  }
}

// Earliest clock time with work to do, never in the past; infinity when nothing waits on this
// clock or the frame's end.
double Scheduler::nextDueTime() const {
  if (!frameEnd.empty()) {
    return clockTime;
  }
  double due = std::numeric_limits<double>::infinity();
  for (const TimedWait& w : timed) {
    if (!w.real) due = std::min(due, w.due - kTimeTolerance);
  }
  return std::max(due, clockTime);
}

double Scheduler::nextRealDueTime() const {
  double due = std::numeric_limits<double>::infinity();
  for (const TimedWait& w : timed) {
    if (w.real) due = std::min(due, w.due - kTimeTolerance);
  }
  return std::max(due, clockRealTime);
}

void Scheduler::resumeDue() {
  std::vector<TimedWait> due;
  due.swap(dueScratch);
  const double now = clockTime + kTimeTolerance;
  const double realNow = clockRealTime + kTimeTolerance;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < timed.size(); ++i) {
    const TimedWait& w = timed[i];
    // The frame test keeps a wait from ending in the frame it began, even if its time has come.
    if (w.frame < clockFrame && (w.real ? realNow : now) >= w.due) {
      due.push_back(w);
    } else {
      timed[kept++] = w;
    }
  }
  timed.resize(kept);
  std::size_t next = 0;
  try {
    for (; next < due.size(); ++next) {
      resume(due[next].id, due[next].seq);
    }
  } catch (...) {
    // A routine failed (its exception leaves the frame): the waiters after it stay due and resume
    // in the next step, in their waiting order (timed is kept sorted by it).
    const auto kept = static_cast<std::ptrdiff_t>(timed.size());
    // If waits 4, 5 and 6 are due and 5 throws, only 6 returns; with 3 and 9 already queued, the
    // merge turns 3, 9, 6 into 3, 6, 9.
    timed.insert(timed.end(), due.begin() + static_cast<std::ptrdiff_t>(next) + 1, due.end());
    std::inplace_merge(timed.begin(), timed.begin() + kept, timed.end(),
                       [](const TimedWait& a, const TimedWait& b) { return a.seq < b.seq; });
    due.clear();
    dueScratch.swap(due);
    throw;
  }
  due.clear();
  dueScratch.swap(due);
}

void Scheduler::resumeEndOfFrame() {
  std::vector<FrameEndWait> due;
  due.swap(frameEnd);
  std::size_t next = 0;
  try {
    for (; next < due.size(); ++next) {
      resume(due[next].id, due[next].seq);
    }
  } catch (...) {
    // As in resumeDue: the waiters after the failing routine resume at the next frame's end.
    frameEnd.insert(frameEnd.begin(), due.begin() + static_cast<std::ptrdiff_t>(next) + 1,
                    due.end());
    throw;
  }
  // Waits begun while resuming went to frameEnd and wait for the next frame's end.
}

}  // namespace platform
