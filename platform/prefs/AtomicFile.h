#pragma once
// The file steps every store that must survive a crash shares: a file replaced whole through a
// temporary file of its own in the same folder (`<name>.tmp-<pid>-<n>`: write, fsync, rename over
// the file, fsync the folder), so that a crash at any instant leaves the old content or the new;
// the clearing of temporary files that killed writers left; a free name to set a bad file aside
// under; symbolic links followed to the file they name. Each step passes the hook of FileSteps.h.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/prefs/FileSteps.h"

namespace platform {

// False, with errno set, when the hook makes `step` fail.
bool fileStepAllowed(FileStep step);

// A path for the messages: quoted, escaped and cut short.
std::string quotedPath(const std::filesystem::path& path);

// Follows symbolic links in the last component of `path` to the file they name (which may not
// exist yet). A link loop or an unreadable link sets `ec`.
std::filesystem::path followLinks(std::filesystem::path path, std::error_code& ec);

// A temporary file of this process beside `target`, named for it, that no other writer shares.
std::filesystem::path tempPathFor(const std::filesystem::path& target);

// Removes what killed writers left beside `target`; a live writer's file is still being written.
void removeStaleTemps(const std::filesystem::path& target);

// Replaces `target` by a file holding `bytes`, written first as `temp`, so that a crash at any
// instant leaves either the old or the new content. Returns an empty string on success, else what
// failed.
std::string replaceFileAtomically(const std::filesystem::path& temp,
                                  const std::filesystem::path& target, std::string_view bytes);

// A name beside `target` for a copy of it that no file has yet: `<name>.corrupt-<UTC time>[-n]`.
std::filesystem::path freeAsideName(const std::filesystem::path& target);

// Reads the whole of an open file, at most about `limit` bytes; false when a read fails.
bool readAll(int fd, std::string& text, std::size_t limit);

}  // namespace platform
