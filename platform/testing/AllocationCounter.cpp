#include "platform/testing/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Each thread counts its own, so a song rendered in the background does not count as the frame's.
thread_local std::uint64_t allocations = 0;

void* counted(std::size_t size) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

void* countedOrThrow(std::size_t size) {
  if (void* p = counted(size)) {
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

namespace platform {

std::uint64_t allocationCount() { return allocations; }

}  // namespace platform

void* operator new(std::size_t size) { return countedOrThrow(size); }
void* operator new[](std::size_t size) { return countedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
// The replacement pair is malloc and free; g++ cannot see that they match once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
