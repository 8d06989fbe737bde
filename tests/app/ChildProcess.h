#pragma once
// The program as a process of its own, for the tests that kill it: its stderr dropped or written to
// a file. SIGCHLD is blocked in the test while one runs (ChildSignalBlocked), so the end of a child
// can be waited for with a time limit.

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app::test {

class Child {
 public:
  using Clock = std::chrono::steady_clock;

  // `stderrFile`: where its stderr goes (truncated), "/dev/null" to drop it.
  explicit Child(const std::vector<std::string>& args,
                 const std::string& stderrFile = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Waits for the child to end, at most `limit`; true when it has ended.
  bool waitAtMost(Clock::duration limit) {
    const auto until = Clock::now() + limit;
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    for (;;) {
      if (reap(WNOHANG)) return true;
      const auto left = until - Clock::now();
      if (left <= Clock::duration::zero()) return false;
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      const timespec timeout{static_cast<time_t>(ns / 1000000000),
                             static_cast<long>(ns % 1000000000)};
      sigtimedwait(&childEnded, nullptr, &timeout);
    }
  }
  // Waits for the end; the wait status.
  int finish() {
    reap(0);
    return status;
  }

  pid_t pid = -1;

 private:
  bool reap(int options) {
    if (ended) return true;
    ended = waitpid(pid, &status, options) == pid;
    return ended;
  }
  bool ended = false;
  int status = 0;
};

// Blocks SIGCHLD for the test's thread, so that sigtimedwait can take it.
struct ChildSignalBlocked {
  ChildSignalBlocked() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &set, &saved);
  }
  ~ChildSignalBlocked() { pthread_sigmask(SIG_SETMASK, &saved, nullptr); }
  sigset_t saved;
};

}  // namespace app::test
