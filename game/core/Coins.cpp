/*
 * Each change runs as a callback inside the store's Update: returning false declines it, returning
 * true asks for the commit, and only a Saved outcome counts as success for Earn and GiveWelcome.
 */
#include "game/core/Coins.hpp"

#include <algorithm>
#include <limits>

#include "game/core/StoreKeys.hpp"

namespace coins {

namespace {
constexpr int kWelcomeCoins = 200;
}

int Add(int balance, long long change) {
  // Summed as long long before clamping: 2147483600 plus 100 gives 2147483647.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(balance) + change,
                                                std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

bool Earn(int amount, const std::function<void(engine::Prefs::Transaction&)>& alongside) {
  return engine::Prefs::instance().Update([&](engine::Prefs::Transaction& t) {
    if (alongside) alongside(t);
    // Zero skips only the coin write; what `alongside` set is still committed.
    if (amount != 0) t.SetInt(store_keys::Coins, Add(t.GetInt(store_keys::Coins), amount));
    return true;
  }) == engine::Prefs::Outcome::Saved;
}

engine::Prefs::Outcome Spend(int price,
                             const std::function<bool(engine::Prefs::Transaction&)>& grant) {
  return engine::Prefs::instance().Update([&](engine::Prefs::Transaction& t) {
    const int balance = t.GetInt(store_keys::Coins);
    // With 30 coins and a price of 50 the left test already declines, so `grant` never runs.
    if (balance < price || !grant(t)) return false;
    t.SetInt(store_keys::Coins, Add(balance, -static_cast<long long>(price)));
    return true;
  });
}

bool GiveWelcome() {
  return engine::Prefs::instance().Update([](engine::Prefs::Transaction& t) {
    // A second call stops here and returns false.
    if (t.GetInt(store_keys::Reward) != 0) return false;
    t.SetInt(store_keys::Reward, 1);
    t.SetInt(store_keys::Coins, Add(t.GetInt(store_keys::Coins), kWelcomeCoins));
    return true;
  }) == engine::Prefs::Outcome::Saved;
}

}  // namespace coins
