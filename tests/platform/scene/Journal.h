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
      : entries(&journal), withUpdates(recordUpdates) {}
  void onCreate() override { entries->push_back("create " + object().name); }
  void onSceneStart() override { entries->push_back("start " + object().name); }
  void onUpdate() override {
    if (withUpdates) {
      entries->push_back("update " + object().name);
    }
  }

 protected:
  Journal* entries;
  bool withUpdates;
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
