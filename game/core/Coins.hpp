#pragma once
// The coin balance. Every change reads the saved balance and writes the new one in the same
// store transaction, so nothing cached can undo a change made elsewhere, and sums stop at the
// largest balance the store can hold instead of wrapping round to a negative one.

#include <functional>

#include "engine/store/Prefs.hpp"

namespace coins {

// `balance` plus `change` (negative for a price), kept inside int.
int Add(int balance, long long change);

// Adds `amount` to the saved balance, with whatever `alongside` sets in the same commit (the
// unlock a completion brings). True once saved.
bool Earn(int amount, const std::function<void(engine::Prefs::Transaction&)>& alongside = {});

// Takes `price` from the saved balance together with what `grant` sets (the thing bought), all
// in one commit, only when the saved balance covers the price and `grant` returns true (it
// declines what is already owned). Saved, Declined, or Failed (reported).
engine::Prefs::Outcome Spend(int price,
                             const std::function<bool(engine::Prefs::Transaction&)>& grant);

// The first-run welcome: 200 coins added and "Reward" set to 1 in one commit, once per store
// (never a set that would overwrite coins earned meanwhile). True when it was given now.
bool GiveWelcome();

}  // namespace coins
