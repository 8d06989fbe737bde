#pragma once
// Test helpers: a journal of what happened, and components that write to it.

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace platform::test {

using Journal = std::vector<std::string>;

// Writes "create NAME", "start NAME", "update NAME" (the object's name) to a journal.
class Recorder : public Component {
 public:
  explicit Recorder(Journal& journal, bool recordUpdates = true)
      : journal_(&journal), recordUpdates_(recordUpdates) {}
  void onCreate() override { journal_->push_back("create " + object().name); }
  void onSceneStart() override { journal_->push_back("start " + object().name); }
  void onUpdate() override {
    if (recordUpdates_) {
      journal_->push_back("update " + object().name);
    }
  }

 protected:
  Journal* journal_;
  bool recordUpdates_;
};

// Counts its destructions (frames of destroyed routines destroy their locals).
struct DtorCounter {
  explicit DtorCounter(int& counter) : count(&counter) {}
  DtorCounter(const DtorCounter&) = delete;
  DtorCounter& operator=(const DtorCounter&) = delete;
  ~DtorCounter() { ++*count; }
  int* count;
};

// A component with no behaviour of its own, to start routines on.
class Host : public Component {};

}  // namespace platform::test
