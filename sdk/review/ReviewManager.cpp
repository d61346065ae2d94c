/*
 * Plays the store's two-step review flow from profile settings: a request yields a ReviewInfo, and
 * a launch spends it to show the rating card. Both calls return their operation at once and settle
 * its outcome later, in a Dispatcher callback that keeps the operation alive by shared_ptr. Calls
 * and outcomes are also reported on the "review" event channel.
 */
#include "sdk/review/ReviewManager.hpp"

#include <array>

#include "engine/core/EventStream.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/FullScreen.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk::review {

namespace {

// Indexed by ReviewErrorCode and searched to get one back, so the order must follow the enum's
// values.
constexpr std::array<const char*, 5> kNames = {"NoError", "ErrorUnknown", "PlayStoreNotFound",
                                               "NetworkError", "InvalidRequest"};

void Emit(const char* what, const std::string& name, nlohmann::json extra = {}) {
  nlohmann::json fields = {{what, name}};
  // Without an argument extra is null, which update() would reject with an exception.
  if (extra.is_object()) fields.update(extra);
  engine::EventStream::Emit("review", fields);
}

ReviewErrorCode ProfileError(const std::string& key) {
  const std::string name = Text(key, "NoError");
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<ReviewErrorCode>(i);
  throw engine::ProfileError(engine::DeviceProfile::instance().source() + ": \"" + key +
                             "\": expected a review error name (NoError, PlayStoreNotFound, ...), "
                             "got \"" +
                             name + "\"");
}

// A broken profile fails the operation with ErrorUnknown and a logged error.
template <class F>
ReviewErrorCode Checked(F&& decide) {
  try {
    return decide();
  } catch (const engine::ProfileError& e) {
    engine::Log::Error(std::string("sdk review: ") + e.what());
    return ReviewErrorCode::ErrorUnknown;
  }
}

// The event goes out before complete(), so whatever the completion sets off is logged after it.
void Complete(ReviewOperation& op, const char* event, ReviewErrorCode error) {
  Emit("event", event, {{"error", ReviewErrorName(error)}});
  op.complete(error);
}

// The store's rating card: a row of star buttons (a tap rates and closes, as
// on the store) and "Not now".
constexpr const char* kStarLabels[] = {"1 star", "2 stars", "3 stars", "4 stars", "5 stars"};
constexpr const char* kNotNow = "Not now";

sdk::FullScreenContent RatingCard(double seconds) {
  sdk::FullScreenContent card{
      "Enjoying Homeday?", "How many stars would you give it on the store?", seconds, {}};
  for (const char* stars : kStarLabels) card.buttons.push_back({stars, true});
  card.buttons.push_back({kNotNow, true});
  return card;
}

// The stars a closing button gave; 0 for "Not now" or a dialog that closed by itself.
int StarsOf(const std::string& button) {
  // "4 stars" sits at index 3 and gives 4.
  for (int i = 0; i < 5; ++i)
    if (button == kStarLabels[i]) return i + 1;
  return 0;
}

}  // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
  const auto i = static_cast<std::size_t>(code);
  return i < kNames.size() ? kNames[i] : "ErrorUnknown";
}

std::shared_ptr<ReviewRequest> ReviewManager::RequestReviewFlow() {
  Emit("call", "requestReviewFlow");
  auto op = std::make_shared<ReviewRequest>();
  Dispatcher::current().after(LatencyFrames("review.latencyFrames", 10), [op] {
    // Settings are read when the result is due, not at the call. An error set in the profile wins
    // over an unreachable network.
    const ReviewErrorCode error = Checked([] {
      const auto e = ProfileError("review.error");
      if (e != ReviewErrorCode::NoError) return e;
      return NetworkReachable() ? ReviewErrorCode::NoError : ReviewErrorCode::NetworkError;
    });
    // Set before completing, so that a completion handler already finds the result.
    if (error == ReviewErrorCode::NoError) op->setResult(std::make_shared<ReviewInfo>());
    Complete(*op, "requestCompleted", error);
  });
  return op;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) {
  Emit("call", "launchReviewFlow");
  auto op = std::make_shared<ReviewOperation>();
  const bool usable = info && !info->used;
  // Marked at the call, not in the callback, so of two launches with one info in the same frame
  // the second gets InvalidRequest. The info stays spent even when the launch then fails.
  if (info) info->used = true;
  Dispatcher::current().after(1, [op, usable] {
    if (!usable) return Complete(*op, "launchCompleted", ReviewErrorCode::InvalidRequest);
    double seconds = 3;
    // A refused duration throws before "review.launchError" is read, and the launch ends with
    // ErrorUnknown and no card.
    const ReviewErrorCode error = Checked([&seconds] {
      seconds = Seconds("review.dialogSeconds", 3);
      return ProfileError("review.launchError");
    });
    if (error != ReviewErrorCode::NoError) return Complete(*op, "launchCompleted", error);
    const bool presented = FullScreen::current().present(
        RatingCard(seconds), nullptr, [op](const FullScreenClosed& closed) {
          Emit("event", "dialogClosed",
               {{"button", closed.button}, {"stars", StarsOf(closed.button)}});
          // Stars, "Not now" and closing by itself all complete with NoError; the rating appears
          // only in the event above.
          Complete(*op, "launchCompleted", ReviewErrorCode::NoError);
        });
    // Nothing was shown because another full-screen content is up, so no close will come and the
    // operation is completed here.
    if (!presented) return Complete(*op, "launchCompleted", ReviewErrorCode::ErrorUnknown);
    Emit("event", "dialogShown");
  });
  return op;
}

}  // namespace sdk::review
