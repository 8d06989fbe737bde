#pragma once
// Counts the program's heap allocations. Linking this replaces the global operator new and delete
// of the whole binary with counting ones over malloc and free, so only tests and benchmarks that
// measure allocations link it, each as a binary of its own.

#include <cstdint>

namespace platform {

// Allocations the calling thread has made through operator new since it started.
std::uint64_t allocationCount();

}  // namespace platform
