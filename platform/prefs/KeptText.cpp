/*
 * Keeps one text in a file through the atomic replacement of AtomicFile, or in memory with a
 * record of what was written and set aside. The file operations report through one routine and
 * share its flag, so a run of failures logs a single line until a write succeeds.
 */
#include "platform/prefs/KeptText.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/prefs/AtomicFile.h"

namespace platform {

namespace fs = std::filesystem;

std::string KeptFile::name() const { return quotedPath(file); }

// A successful write clears the flag; a successful read does not.
void KeptFile::failed(const std::string& what) {
  if (!failing) {
    warn("gin-rummy: " + what);
  }
  failing = true;
}

std::optional<std::string> KeptFile::read() {
  // Non-blocking, so that a named pipe at the path is refused instead of waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    // No file yet is an ordinary state and is not logged. A symbolic link at the path is refused
    // by O_NOFOLLOW and does get logged.
    if (errno == ENOENT) {
      removeStaleTemps(file);
    } else {
      failed("cannot read " + name() + ": " + std::strerror(errno));
    }
    return std::nullopt;
  }
  struct stat info {};
  std::string text;
  std::string unreadable;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // Reading one byte past kMaxSize lets the caller see that a text is too long instead of
    // getting a cut one that looks whole.
    unreadable = "it is not a regular file";
  } else if (!readAll(fd, text, kMaxSize + 1)) {
    unreadable = std::strerror(errno);
  }
  ::close(fd);
  if (!unreadable.empty()) {
    failed("cannot read " + name() + ": " + unreadable);
    return std::nullopt;
  }
  removeStaleTemps(file);
  return text;
}

bool KeptFile::write(std::string_view text) {
  const std::string failure = replaceFileAtomically(tempPathFor(file), file, text);
  if (!failure.empty()) {
    failed("could not write " + name() + " (" + failure + ")");
    return false;
  }
  failing = false;
  return true;
}

void KeptFile::remove() {
  if (fileStepAllowed(FileStep::Remove) && ::unlink(file.c_str()) != 0 && errno != ENOENT) {
    failed("cannot remove " + name() + ": " + std::strerror(errno));
  }
}

std::string KeptFile::setAside() {
  const fs::path aside = freeAsideName(file);
  std::error_code ec;
  if (fileStepAllowed(FileStep::Rename)) {
    fs::rename(file, aside, ec);
  } else {
    ec = std::error_code(errno, std::system_category());
  }
  if (ec) {
    failed("cannot move " + name() + " aside (" + ec.message() + ")");
    // A text that cannot be moved is removed, so that the next read does not meet the same
    // unusable text again.
    remove();
    return {};
  }
  return aside.string();
}

bool KeptInMemory::write(std::string_view written) {
  text = std::string(written);
  ++writes;
  bytesWritten += written.size();
  return true;
}

std::string KeptInMemory::setAside() {
  if (text) {
    // Moving out of the optional leaves it engaged with an unspecified string, so the reset is
    // what makes read() return nothing.
    setAsideTexts.push_back(std::move(*text));
    text.reset();
  }
  return "memory";
}

}  // namespace platform
