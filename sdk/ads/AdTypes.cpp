#include "sdk/ads/AdTypes.hpp"

#include <algorithm>
#include <cmath>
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
  // Screen points as the banner is drawn in them (the short side is always
  // 360 points): a 1280 x 720 screen is 640 points wide, a 2532 x 1170 phone 779.
  const float pixelsWide = static_cast<float>(engine::Screen::width());
  const float pixelsHigh = static_cast<float>(engine::Screen::height());
  const float pixelsPerPoint = std::min(pixelsWide, pixelsHigh) / engine::Screen::kShortSidePoints;
  const int screenWidth = std::max(1, static_cast<int>(std::lround(pixelsWide / pixelsPerPoint)));
  const int w = width == FullWidth ? screenWidth : std::clamp(width, 1, screenWidth);
  // The network's anchored height: a sixth of the short side, 60 points.
  const int h = static_cast<int>(engine::Screen::kShortSidePoints / 6);
  return {w, h, true};
}

}  // namespace sdk::ads
