// The hand journal read from any text, as a start finds it beside the preference file: a text read
// as a journal writes back to a text that reads back the same journal; any other is refused with a
// reason safe to print.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/PrintableLine.h"
#include "game/resume/HandJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const game::JournalRead read = game::readJournal(text);
  if (!read.journal) {
    if (read.problem.empty() || !fuzz::printableLine(read.problem)) {
      std::abort();
    }
    return 0;
  }
  const game::JournalRead again = game::readJournal(game::journalText(*read.journal, read.version));
  if (!read.problem.empty() || !again.journal || !(*again.journal == *read.journal) ||
      again.version != read.version) {
    std::abort();
  }
  return 0;
}
