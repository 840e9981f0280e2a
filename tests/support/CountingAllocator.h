// CountingAllocator: replaces the program's global allocator with malloc/free
// and a counter, so a test can prove a stretch of frames allocates nothing.
//
// Include it in exactly one source file of a test program.
//
//   testsupport::AllocationCount count;   // starts counting
//   for (...) engine.Frame();
//   EXPECT_EQ(count.Stop(), 0);
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
inline std::atomic<bool> g_countAllocations{false};
inline std::atomic<long> g_allocations{0};

class AllocationCount {
 public:
  AllocationCount() {
    g_allocations = 0;
    g_countAllocations = true;
  }
  ~AllocationCount() { g_countAllocations = false; }
  long Stop() {
    g_countAllocations = false;
    return g_allocations.load();
  }
};

inline void* CountedMalloc(std::size_t size) {
  if (g_countAllocations.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
}  // namespace testsupport

// Every form is replaced, the nothrow ones too: the library's temporary
// buffers (stable_sort) come from those and must pair with the same free.
// GCC cannot see that malloc and free match underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = testsupport::CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return testsupport::CountedMalloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return testsupport::CountedMalloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
