#include "engine/physics/BulletHeap.hpp"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine::detail {

namespace {

// Before each block: its size class, then a mark no C allocator's own header
// holds there (it would be a chunk size beyond any address space).
struct alignas(16) Header {
  std::uint64_t sizeClass;
  std::uint64_t mark;
};
constexpr std::uint64_t kMark = 0xB011E7B10C5A11EDull;
constexpr std::uint64_t kLarge = ~0ull;

// Classes of 32 bytes up to 1 KiB, then doubling up to 16 KiB.
constexpr std::size_t kFine = 32, kFineClasses = 32, kCoarseClasses = 4;
constexpr std::size_t kClasses = kFineClasses + kCoarseClasses;

std::size_t ClassOf(std::size_t bytes) {
  if (bytes <= kFine * kFineClasses) return (bytes + kFine - 1) / kFine - 1;
  std::size_t c = kFineClasses, size = 2 * kFine * kFineClasses;
  while (size < bytes && c < kClasses) {
    size *= 2;
    ++c;
  }
  return c;
}

std::size_t SizeOf(std::size_t sizeClass) {
  if (sizeClass < kFineClasses) return (sizeClass + 1) * kFine;
  return kFine * kFineClasses << (sizeClass - kFineClasses + 1);
}

struct FreeBlock {
  FreeBlock* next;
};

struct Heap {
  std::mutex lock;  // Bullet is driven from one thread; the lock keeps it sound if not
  std::array<FreeBlock*, kClasses> free{};
  std::size_t blocks = 0;
};

Heap& TheHeap() {
  static Heap* heap = new Heap;  // never destroyed: Bullet may free during exit
  return *heap;
}

void* Allocate(std::size_t bytes) {
  const std::size_t c = ClassOf(bytes);
  Header* h = nullptr;
  if (c >= kClasses) {
    h = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
    if (!h) return nullptr;
    h->sizeClass = kLarge;
  } else {
    Heap& heap = TheHeap();
    {
      const std::lock_guard<std::mutex> held(heap.lock);
      if (FreeBlock* b = heap.free[c]) {
        heap.free[c] = b->next;
        return b;
      }
      ++heap.blocks;
    }
    h = static_cast<Header*>(std::malloc(sizeof(Header) + SizeOf(c)));
    if (!h) return nullptr;
    h->sizeClass = c;
  }
  h->mark = kMark;
  return h + 1;
}

void Free(void* block) {
  if (!block) return;
  Header* h = static_cast<Header*>(block) - 1;
  if (h->mark != kMark) {  // taken by Bullet's own start-up, before this heap was installed
    std::free(block);
    return;
  }
  if (h->sizeClass == kLarge) {
    h->mark = 0;
    std::free(h);
    return;
  }
  Heap& heap = TheHeap();
  const std::lock_guard<std::mutex> held(heap.lock);
  auto* b = static_cast<FreeBlock*>(block);
  b->next = heap.free[h->sizeClass];
  heap.free[h->sizeClass] = b;
}

}  // namespace

std::size_t BulletHeapBlocks() {
  Heap& heap = TheHeap();
  const std::lock_guard<std::mutex> held(heap.lock);
  return heap.blocks;
}

void UseBulletHeap() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(&Allocate, &Free);
    return true;
  }();
  (void)installed;
}

namespace {
// Installed as the program starts, before any code of ours asks Bullet for
// memory: a block freed here is then always one this heap handed out (telling
// a block of the C allocator's apart would mean reading before its start).
[[maybe_unused]] const bool kInstalledAtStart = (UseBulletHeap(), true);
}  // namespace

}  // namespace engine::detail
