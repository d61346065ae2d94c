#pragma once
// The app store's in-app review flow. RequestReviewFlow asks the store for
// the right to show the review dialog; its result (review information)
// launches it once. Both are operations the caller polls (IsDone, from a
// timed sequence) that complete on the main thread at an SDK dispatch point.
// The dialog is a full-screen overlay, the store's rating card: five star
// buttons (a tap rates and closes) and "Not now"; as with the real store, the
// game is never told what the player did (the "review" events record it).
//
// Device profile (see sdk/README.md):
//   "network"              offline: the request fails with NetworkError
//   "review.error"         an error name the request fails with (default "NoError")
//   "review.launchError"   an error name the launch fails with (default "NoError")
//   "review.latencyFrames" frames until a request completes (default 10)
//   "review.dialogSeconds" how long the dialog stays up headless (default 3)
// Calls and results appear on the "review" event channel.

#include <memory>

namespace sdk::review {

enum class ReviewErrorCode {
  NoError = 0,
  ErrorUnknown = 1,
  PlayStoreNotFound = 2,
  NetworkError = 3,
  InvalidRequest = 4,
};
const char* ReviewErrorName(ReviewErrorCode code);

class ReviewOperation {
 public:
  bool IsDone() const { return done_; }
  ReviewErrorCode Error() const { return error_; }
  void complete(ReviewErrorCode error) {
    error_ = error;
    done_ = true;
  }

 private:
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
};

// The right to show the dialog once.
class ReviewInfo {
 public:
  bool used = false;
};

class ReviewRequest : public ReviewOperation {
 public:
  // Null until the request succeeded.
  std::shared_ptr<ReviewInfo> GetResult() const { return info_; }
  void setResult(std::shared_ptr<ReviewInfo> info) { info_ = std::move(info); }

 private:
  std::shared_ptr<ReviewInfo> info_;
};

class ReviewManager {
 public:
  std::shared_ptr<ReviewRequest> RequestReviewFlow();
  // A used or missing review information completes with InvalidRequest.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(std::shared_ptr<ReviewInfo> info);
};

}  // namespace sdk::review
