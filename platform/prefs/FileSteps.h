#pragma once
// The steps by which the preference store changes files, and a hook it calls before each one, so
// that tests can make a step fail (a full disk, an I/O error) or end the process there (a kill).

#include <functional>

namespace platform {

enum class FileStep {
  Create,       // a temporary file
  Write,        // one write into it
  Flush,        // its fsync
  Rename,       // a rename: a temporary file over its target, or a bad file aside
  FlushFolder,  // the fsync of the folder after a rename
  Remove,       // a temporary file left by a killed writer, or one whose write failed
};

// Returns 0 to let the step run, or an errno to make it fail with that error.
using FileStepHook = std::function<int(FileStep step)>;

// Replaces the hook (none lets every step run); the previous one is returned.
FileStepHook setFileStepHook(FileStepHook hook);

}  // namespace platform
