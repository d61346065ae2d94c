// The allocation-free helpers of steady frames: the stable sort that keeps
// its buffer and the pool of lists for re-entered code.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/ScratchPool.hpp"
#include "engine/core/StableSort.hpp"

namespace engine {
namespace {

// Keys with many ties; the second member records the original order.
using Item = std::pair<int, int>;
bool KeyLess(const Item& x, const Item& y) {
  return x.first < y.first;
}

TEST(StableSort, MatchesStdStableSortAcrossRunAndMergeSizes) {
  std::mt19937 rng(5);
  // Around the insertion runs (16), one merge, uneven tails, many merges.
  for (const std::size_t n : {0u, 1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 257u, 1000u}) {
    for (const int keys : {1, 3, 50}) {
      std::vector<Item> items;
      std::uniform_int_distribution<int> key(0, keys - 1);
      for (std::size_t i = 0; i < n; ++i) items.emplace_back(key(rng), static_cast<int>(i));
      std::vector<Item> expected = items;
      std::stable_sort(expected.begin(), expected.end(), KeyLess);
      std::vector<Item> scratch;
      StableSort(items, scratch, KeyLess);
      EXPECT_EQ(items, expected) << n << " items, " << keys << " keys";
    }
  }
}

TEST(StableSort, ReusesTheCallersBuffer) {
  std::vector<Item> items;
  for (int i = 0; i < 200; ++i) items.emplace_back(200 - i, i);
  std::vector<Item> scratch;
  StableSort(items, scratch, KeyLess);
  const Item* buffer = scratch.data();
  std::reverse(items.begin(), items.end());
  StableSort(items, scratch, KeyLess);
  EXPECT_EQ(scratch.data(), buffer) << "the second sort of the same size keeps the buffer";
  EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
}

TEST(ScratchPool, NestedLeasesGetTheirOwnListsAndGiveThemBackEmpty) {
  ScratchPool<int> pool;
  const int* outerList = nullptr;
  {
    const ScratchPool<int>::Lease outer(pool);
    outer->assign({1, 2, 3});
    outerList = outer->data();
    {
      // The level below borrows while the outer list is in use, and the pool
      // grows for it: the outer list neither moves nor changes.
      const ScratchPool<int>::Lease inner(pool);
      EXPECT_TRUE(inner->empty());
      inner->assign(100, 7);
      EXPECT_NE(&*inner, &*outer);
      const ScratchPool<int>::Lease deeper(pool);
      EXPECT_NE(&*deeper, &*inner);
    }
    EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(outer->data(), outerList);
  }
  const ScratchPool<int>::Lease again(pool);
  EXPECT_TRUE(again->empty()) << "a list comes back empty";
  EXPECT_GE(again->capacity(), 3u) << "and with the capacity it had";
}

}  // namespace
}  // namespace engine
