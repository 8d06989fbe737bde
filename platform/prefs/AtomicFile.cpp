/*
 * Replaces a file whole by writing a temporary file beside it and renaming that over the target. A
 * caller takes a name from tempPathFor and passes it with the target to replaceFileAtomically,
 * which returns an empty string or what failed. The process id inside each temporary name lets
 * removeStaleTemps clear what dead writers left. The steps that change files first ask one
 * process-wide hook, which can make a step fail with an errno as if the system had refused it.
 */
#include "platform/prefs/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/text/PrintableText.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kShownPathCharacters = 200;

// A function-local static is built on first use, so the hook can be set or asked even while other
// statics are still being initialised.
FileStepHook& stepHook() {
  static FileStepHook hook;
  return hook;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// One write may take fewer bytes than asked for, so the loop drops what was taken and goes on with
// the rest. The hook is asked before each attempt, so it can also fail a later write of the same
// file. On false, errno holds the cause.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n =
        fileStepAllowed(FileStep::Write) ? ::write(fd, bytes.data(), bytes.size()) : -1;
    if (n < 0) {
      // Interrupted before a byte was taken: the same bytes are tried again.
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Temporary files are `<name>.tmp-<pid>-<n>`: the process id tells a later run whether the
// writer still runs, the count keeps two stores of one process apart.
const std::string kTempInfix = ".tmp-";
// Atomic, so that threads asking for names at the same time get different numbers.
std::atomic<unsigned> tempCount{0};

// The writer's process id when `name` is one of the temporary files of `targetName`.
std::optional<pid_t> tempWriter(std::string_view name, std::string_view targetName) {
  // For the target `prefs.json`, `prefs.json.tmp-412-3` gives 412, while `prefs.json.tmp-412` and
  // `prefs.json.tmp-412-3x` give nothing. A file that merely resembles a temporary one must not
  // match, because removeStaleTemps deletes what does.
  if (!name.starts_with(targetName) || !name.substr(targetName.size()).starts_with(kTempInfix)) {
    return std::nullopt;
  }
  name.remove_prefix(targetName.size() + kTempInfix.size());
  long long pid = 0;
  unsigned count = 0;
  const char* end = name.data() + name.size();
  const auto [afterPid, pidError] = std::from_chars(name.data(), end, pid);
  // Zero and negative ids are refused because kill() takes them for process groups. The test
  // against `end` must come before the dereference, as the name may stop right after the digits.
  if (pidError != std::errc{} || pid <= 0 || pid > std::numeric_limits<pid_t>::max() ||
      afterPid == end || *afterPid != '-') {
    return std::nullopt;
  }
  const auto [afterCount, countError] = std::from_chars(afterPid + 1, end, count);
  if (countError != std::errc{} || afterCount != end) {
    return std::nullopt;
  }
  return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and only checks the target. EPERM means that the process exists but
// belongs to another user, so it counts as running.
bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

FileStepHook setFileStepHook(FileStepHook hook) {
  return std::exchange(stepHook(), std::move(hook));
}

bool fileStepAllowed(FileStep step) {
  const FileStepHook& hook = stepHook();
  if (!hook) {
    return true;
  }
  const int error = hook(step);
  if (error == 0) {
    return true;
  }
  // Callers build their messages from errno, so a refused step reads like a failed system call.
  errno = error;
  return false;
}

std::string quotedPath(const fs::path& path) { return quoted(path.string(), kShownPathCharacters); }

fs::path followLinks(fs::path path, std::error_code& ec) {
  // The hop limit ends a loop such as a -> b -> a, which would otherwise never reach a path that
  // is not a link.
  for (int hop = 0; hop < 40; ++hop) {
    if (fs::symlink_status(path, ec).type() != fs::file_type::symlink) {
      ec.clear();  // a missing file or a folder that cannot be searched shows up when opened
      return path;
    }
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) {
      return {};
    }
    // A relative link counts from the folder that holds it, not from the working directory:
    // `/a/prefs` linking to `../b/p` becomes `/a/../b/p`.
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

// The name extends the target's own path, which keeps both in one folder: rename() cannot move a
// file between file systems.
fs::path tempPathFor(const fs::path& target) {
  fs::path temp = target;
  temp += kTempInfix + std::to_string(::getpid()) + "-" + std::to_string(tempCount++);
  return temp;
}

void removeStaleTemps(const fs::path& target) {
  // A bare file name has an empty parent path, which cannot be opened as a folder.
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string targetName = target.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto writer = tempWriter(it->path().filename().string(), targetName);
    // Files of this process are kept too, since its own id is found running; another store or
    // thread may be writing one.
    if (writer && !processRuns(*writer) && fileStepAllowed(FileStep::Remove)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

std::string replaceFileAtomically(const fs::path& temp, const fs::path& target,
                                  std::string_view bytes) {
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  // An error here needs no report: if the folder is missing, creating the temporary file fails
  // next and says why.
  std::error_code ignored;
  fs::create_directories(dir, ignored);

  const int fd =
      fileStepAllowed(FileStep::Create)
          ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644)
          : -1;
  if (fd < 0) {
    return "cannot create " + quotedPath(temp) + ": " + std::strerror(errno);
  }
  std::string failure;
  // The bytes are flushed before the rename. In the other order a crash could leave the target's
  // name on a file whose content never reached the disk.
  if (!writeAll(fd, bytes)) {
    failure = "cannot write " + quotedPath(temp) + ": " + std::strerror(errno);
  } else if (!fileStepAllowed(FileStep::Flush) || ::fsync(fd) != 0) {
    failure = "cannot flush " + quotedPath(temp) + ": " + std::strerror(errno);
  }
  // The descriptor is closed after a failure as well, but the first failure is the one reported.
  if (::close(fd) != 0 && failure.empty()) {
    failure = "cannot close " + quotedPath(temp) + ": " + std::strerror(errno);
  }
  if (failure.empty() &&
      (!fileStepAllowed(FileStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0)) {
    failure = "cannot rename " + quotedPath(temp) + ": " + std::strerror(errno);
  }
  // Every failure up to here leaves the target as it was, so only the temporary file has to go.
  if (!failure.empty()) {
    if (fileStepAllowed(FileStep::Remove)) {
      ::unlink(temp.c_str());
    }
    return failure;
  }
  // Make the rename itself durable. A folder that cannot be synced (some
  // file systems refuse) still holds the new file, so this is not a failure.
  if (fileStepAllowed(FileStep::FlushFolder)) {
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
  }
  return {};
}

fs::path freeAsideName(const fs::path& target) {
  const std::string base = target.string() + ".corrupt-" + utcStamp();
  fs::path aside = base;
  std::error_code ec;
  // The plain name is tried first, then `-2`, `-3` and so on, for files set aside within the same
  // second. The link itself is examined, so a dangling link also counts as a taken name.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  return aside;
}

bool readAll(int fd, std::string& text, std::size_t limit) {
  char buffer[16384];
  // The limit is tested before each read, so the text can pass it by up to 16383 bytes. Reaching
  // it returns true just like the end of the file; the caller has to compare the size to tell them
  // apart.
  while (text.size() < limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) {
      return true;
    }
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace platform
