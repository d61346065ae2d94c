/*
 * Turns ad kinds, errors and response data into text and works out banner sizes. The adaptive size
 * depends on the screen at the moment of the call, so it has to be asked for again after the
 * screen changes.
 */
#include "sdk/ads/AdTypes.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/input/Screen.hpp"

namespace sdk::ads {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::RewardedInterstitial:
      return "rewardedInterstitial";
    case AdKind::AppOpen:
      return "appOpen";
  }
  // Reached only by a value outside the enum, since each named kind returns above.
  return "unknown";
}

AdRequest& AdRequest::AddKeyword(std::string keyword) {
  keywords_.push_back(std::move(keyword));
  return *this;
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

std::string ResponseInfo::ToString() const {
  return nlohmann::json{
      {"responseId", responseId_}, {"adUnitId", adUnitId_}, {"adapter", "homeday.ads"}}
      .dump();
}

const AdSize AdSize::Banner{320, 50, false};
const AdSize AdSize::MediumRectangle{300, 250, false};

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  // Screen points at 160 dpi-like density 2: a 1280 x 720 screen is 640 x 360.
  const int screenWidth = std::max(1, engine::Screen::width() / 2);
  const int screenHeight = std::max(1, engine::Screen::height() / 2);
  // FullWidth is -1 and has to be tested before the clamp, which would make it 1. On a 1280 x 720
  // screen a width of 1000 becomes 640, and the height is 360 / 6 = 60.
  const int w = width == FullWidth ? screenWidth : std::clamp(width, 1, screenWidth);
  // The network's anchored height: about a sixth of the short side of the
  // screen, between 50 and 90 points.
  const int h = std::clamp(std::min(screenWidth, screenHeight) / 6, 50, 90);
  return {w, h, true};
}

}  // namespace sdk::ads
