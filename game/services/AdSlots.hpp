#pragma once
// Three slots of one full-screen ad kind of the primary network
// (interstitial, rewarded or rewarded interstitial), as the ad manager keeps
// them: load into a slot (destroying what it held), pick the ready slot
// (2, then 1, then 0), and the ad's events, after which a closed ad or one
// that failed to open is loaded again. The texts and which of them only the
// debug switch shows differ per kind and slot, so they come in a table.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/services/AdText.hpp"
#include "game/services/MainThread.hpp"
#include "sdk/ads/FullScreenAd.hpp"

namespace services {

struct SlotTexts {
  std::string destroying, loading, loaded, loadFailed;
  std::string paid, impression, clicked, opened, closed, failedToOpen;
};

struct FamilyTexts {
  std::array<SlotTexts, 3> slot;
  Shown destroying = Shown::Debug;
  Shown loadResult = Shown::Debug;  // the loaded and failed-to-load messages
};

// The keyword every request of the game carries.
inline constexpr const char* kRequestKeyword = "zerv-admob-sample";

template <class Ad>
class AdSlots {
 public:
  // Finds these slots again when a callback arrives: null once their owner is gone.
  using Resolve = std::function<AdSlots*()>;
  // Loads slot k again (the owner sets its slot selector and loads).
  using Reload = std::function<void(int k)>;

  AdSlots(std::array<std::shared_ptr<Ad>*, 3> slots, const FamilyTexts& texts)
      : slots_(slots), texts_(texts) {}
  AdSlots(const AdSlots&) = delete;
  AdSlots& operator=(const AdSlots&) = delete;
  ~AdSlots() {
    for (auto* slot : slots_)
      if (*slot) (*slot)->Destroy();
  }

  std::shared_ptr<Ad>& at(int k) { return *slots_[static_cast<std::size_t>(k)]; }

  // First of slots 2, 1, 0 that holds an ad ready to be shown; -1 when none.
  int ready() const {
    for (int k = 2; k >= 0; --k) {
      const auto& ad = *slots_[static_cast<std::size_t>(k)];
      if (ad && ad->CanShowAd()) return k;
    }
    return -1;
  }

  void load(int k, const std::string& unitId, Resolve resolve, Reload reload) {
    if (k < 0 || k > 2) return;
    const SlotTexts& t = texts_.slot[static_cast<std::size_t>(k)];
    if (auto& held = at(k)) {
      AdLog(texts_.destroying, engine::LogLevel::Info, t.destroying);
      held->Destroy();
      held.reset();
    }
    AdDebug(t.loading);
    sdk::ads::AdRequest request;
    request.AddKeyword(kRequestKeyword);
    Ad::Load(unitId, request,
             [k, resolve, reload](std::shared_ptr<Ad> ad,
                                  const std::optional<sdk::ads::AdError>& error) {
               OnMainThread([=] {
                 if (AdSlots* self = resolve()) self->loaded(k, ad, error, resolve, reload);
               });
             });
  }

  const SlotTexts& texts(int k) const { return texts_.slot[static_cast<std::size_t>(k)]; }
  // One of these ads is on the screen now (opened, not yet closed).
  bool onScreen() const { return onScreen_ > 0; }

 private:
  void loaded(int k, const std::shared_ptr<Ad>& ad, const std::optional<sdk::ads::AdError>& error,
              const Resolve& resolve, const Reload& reload) {
    const SlotTexts& t = texts(k);
    if (!ad || error) {
      AdLog(texts_.loadResult, engine::LogLevel::Error,
            t.loadFailed + (error ? error->ToString() : std::string()));
      return;
    }
    AdLog(texts_.loadResult, engine::LogLevel::Info, t.loaded + ad->GetResponseInfo().ToString());
    at(k) = ad;
    listen(*ad, k, resolve, reload);
  }

  void listen(Ad& ad, int k, const Resolve& resolve, const Reload& reload) {
    // Each handler runs on the main thread and finds the slots again: their
    // owner may be gone by then.
    auto on = [resolve, k](auto body) {
      return [resolve, k, body](const auto&... args) {
        OnMainThread([=] {
          if (AdSlots* self = resolve()) body(self->texts(k), args...);
        });
      };
    };
    ad.OnAdPaid.add(on([](const SlotTexts& t, const sdk::ads::AdValue& v) {
      AdDebug(PaidText(t.paid, v.Value, v.CurrencyCode));
    }));
    ad.OnAdImpressionRecorded.add(on([](const SlotTexts& t) { AdDebug(t.impression); }));
    ad.OnAdClicked.add(on([](const SlotTexts& t) { AdDebug(t.clicked); }));
    auto count = [resolve](int opened) {
      return [resolve, opened] {
        OnMainThread([resolve, opened] {
          if (AdSlots* self = resolve()) self->onScreen_ = std::max(0, self->onScreen_ + opened);
        });
      };
    };
    ad.OnAdFullScreenContentOpened.add(on([](const SlotTexts& t) { AdDebug(t.opened); }));
    ad.OnAdFullScreenContentOpened.add(count(1));
    ad.OnAdFullScreenContentClosed.add(count(-1));
    ad.OnAdFullScreenContentClosed.add(on([reload, k](const SlotTexts& t) {
      AdDebug(t.closed);
      reload(k);
    }));
    ad.OnAdFullScreenContentFailed.add(
        on([reload, k](const SlotTexts& t, const sdk::ads::AdError& error) {
          AdLog(Shown::Debug, engine::LogLevel::Error, t.failedToOpen + error.ToString());
          reload(k);
        }));
  }

  std::array<std::shared_ptr<Ad>*, 3> slots_;
  const FamilyTexts& texts_;
  int onScreen_ = 0;
};

}  // namespace services
