#pragma once
// A stable sort that goes to the heap only to grow a buffer the caller keeps
// (std::stable_sort takes a fresh one on every call): equal elements keep
// their order, so the result is exactly std::stable_sort's. Short runs are
// sorted by insertion and then merged pairwise through `scratch`.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void StableSort(std::vector<T>& items, std::vector<T>& scratch, Less less) {
  constexpr std::size_t kRun = 16;
  const std::size_t n = items.size();
  for (std::size_t lo = 0; lo < n; lo += kRun) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(lo);
    const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(lo + kRun, n));
    for (auto i = first; i != last; ++i)
      std::rotate(std::upper_bound(first, i, *i, less), i, std::next(i));
  }
  if (n <= kRun) return;
  scratch.resize(n);
  std::vector<T>* from = &items;
  std::vector<T>* to = &scratch;
  for (std::size_t width = kRun; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const auto at = [&](std::size_t i) {
        return std::make_move_iterator(from->begin() + static_cast<std::ptrdiff_t>(std::min(i, n)));
      };
      // Ties take the left run's element first: the merge keeps the order.
      std::merge(at(lo), at(lo + width), at(lo + width), at(lo + 2 * width),
                 to->begin() + static_cast<std::ptrdiff_t>(lo), less);
    }
    std::swap(from, to);
  }
  if (from != &items) std::move(from->begin(), from->end(), items.begin());
}

}  // namespace engine
