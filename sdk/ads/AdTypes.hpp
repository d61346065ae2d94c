#pragma once
// The primary ad network's plain data: requests, errors, paid values,
// rewards, response information, banner sizes and positions.

#include <map>
#include <string>
#include <vector>

namespace sdk::ads {

enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
// The kind's name in profile keys and events: "banner", "interstitial",
// "rewarded", "rewardedInterstitial", "appOpen".
const char* AdKindName(AdKind kind);

class AdRequest {
 public:
  AdRequest& AddKeyword(std::string keyword);
  const std::vector<std::string>& Keywords() const { return keywords_; }

 private:
  std::vector<std::string> keywords_;
};

// Error codes the network reports.
enum AdErrorCode {
  kInternalError = 0,   // SDK not initialised, a broken device profile
  kInvalidRequest = 1,  // empty ad unit id
  kNetworkError = 2,    // no network when the response was due
  kNoFill = 3,          // the network had no ad for this request
  kAdReused = 4,        // showing an ad that was already shown or destroyed
  kShowFailed = 5,      // the ad could not be shown (another is on screen, ...)
};

struct AdError {
  int code = kInternalError;
  std::string domain = "com.homeday.ads";
  std::string message;

  int GetCode() const { return code; }
  const std::string& GetMessage() const { return message; }
  // "Code: 3, Domain: com.homeday.ads, Message: No fill."
  std::string ToString() const;
};

struct AdValue {
  long long Value = 0;  // micros of CurrencyCode
  std::string CurrencyCode;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

class ResponseInfo {
 public:
  ResponseInfo() = default;
  ResponseInfo(std::string responseId, std::string adUnitId)
      : responseId_(std::move(responseId)), adUnitId_(std::move(adUnitId)) {}
  const std::string& GetResponseId() const { return responseId_; }
  // {"responseId": "...", "adUnitId": "...", "adapter": "homeday.ads"}
  std::string ToString() const;

 private:
  std::string responseId_;
  std::string adUnitId_;
};

struct AdSize {
  static constexpr int FullWidth = -1;
  static const AdSize Banner;           // 320 x 50
  static const AdSize MediumRectangle;  // 300 x 250
  // The anchored adaptive banner for the current screen orientation; width
  // FullWidth spans the screen (in screen points, as the network counts them).
  static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);

  int Width = 0;
  int Height = 0;
  bool Adaptive = false;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct InitializationStatus {
  // Adapter name -> "Ready".
  std::map<std::string, std::string> adapters;
};

struct RequestConfiguration {
  std::vector<std::string> TestDeviceIds;
};

}  // namespace sdk::ads
