#pragma once
// Coin sums that stop at the largest balance the store can hold instead of
// wrapping round to a negative one.

#include <algorithm>
#include <limits>

namespace coins {

// `balance` plus `change` (negative for a price), kept inside int.
inline int Add(int balance, long long change) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(balance) + change,
                                                std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace coins
