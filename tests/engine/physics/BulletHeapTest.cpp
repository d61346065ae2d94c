// Bullet's allocations come from kept free lists: every size gets a block
// that holds it, and a block freed is handed out again for the same size
// instead of going to the heap.

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/BulletHeap.hpp"

namespace engine::detail {
namespace {

// In use from the program's start, before anything asks for it: so no block
// Bullet frees was taken from the C allocator.
TEST(BulletHeapTest, InUseFromTheStart) {
  const std::size_t taken = BulletHeapBlocks();
  std::vector<void*> held;
  for (int i = 0; i < 64; ++i) held.push_back(btAlignedAlloc(200, 16));
  EXPECT_GT(BulletHeapBlocks(), taken);
  for (void* b : held) btAlignedFree(b);
}

TEST(BulletHeapTest, BlocksHoldTheirSizeAndAreKeptForTheNext) {
  UseBulletHeap();
  for (const std::size_t size : {1, 16, 31, 500, 1000, 1024, 1500, 4096, 16000, 20000, 100000}) {
    const std::size_t taken = BulletHeapBlocks();
    for (int again = 0; again < 3; ++again) {
      void* block = btAlignedAlloc(static_cast<int>(size), 16);
      ASSERT_NE(block, nullptr) << size;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
      std::memset(block, 0xab, size);  // the whole block is ours (the sanitizer build checks)
      btAlignedFree(block);
    }
    // One block at most for the size; the largest are not kept at all.
    EXPECT_LE(BulletHeapBlocks() - taken, size <= 16000 ? 1u : 0u) << size;
  }
}

// Many blocks of one size alive at once are distinct, and all kept once freed.
TEST(BulletHeapTest, LiveBlocksAreDistinct) {
  UseBulletHeap();
  std::vector<void*> blocks;
  for (int round = 0; round < 2; ++round) {
    const std::size_t taken = BulletHeapBlocks();
    for (int i = 0; i < 64; ++i) {
      blocks.push_back(btAlignedAlloc(48, 16));
      std::memset(blocks.back(), i, 48);
    }
    for (int i = 0; i < 64; ++i)
      EXPECT_EQ(static_cast<unsigned char*>(blocks[static_cast<std::size_t>(i)])[47], i);
    for (void* b : blocks) btAlignedFree(b);
    blocks.clear();
    if (round == 1) {
      EXPECT_EQ(BulletHeapBlocks(), taken);
    }
  }
}

}  // namespace
}  // namespace engine::detail
