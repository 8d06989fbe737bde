/*
 * Runs the jobs on up to eight threads, the caller included, each taking the next index from one
 * atomic counter until none is left; joining the others makes the call block until the last job
 * ends.
 */
#include "content/art/Jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace content {

void runJobs(const std::vector<std::function<void()>>& jobs) {
#if defined(GIN_SINGLE_THREAD)
  for (const std::function<void()>& job : jobs) job();
#else
  constexpr unsigned maxThreads = 8;
  unsigned threads = std::min({maxThreads, std::max(1u, std::thread::hardware_concurrency()),
                               static_cast<unsigned>(jobs.size())});
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      jobs[i]();
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the caller is a worker too.
  for (unsigned t = 1; t < threads; ++t) {
    pool.emplace_back(worker);
  }
  worker();
  for (std::thread& thread : pool) {
    thread.join();
  }
#endif
}

}  // namespace content
