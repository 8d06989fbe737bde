#pragma once
// Runs independent drawing jobs on a few threads, so that building the art at
// start takes a fraction of the time one thread would (one after another in a build
// without threads, GIN_SINGLE_THREAD).

#include <functional>
#include <vector>

namespace content {

// Returns when every job has run. Each job must touch only its own output.
void runJobs(const std::vector<std::function<void()>>& jobs);

}  // namespace content
