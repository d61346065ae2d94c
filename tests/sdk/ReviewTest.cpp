/*
 * Takes the review flow through its two steps, requesting review information and launching with
 * it, by polling the returned operations as frames pass. The second test makes either step fail
 * through the profile and checks the error code that comes back.
 */
#include "SdkFixture.hpp"
#include "sdk/review/ReviewManager.hpp"

using namespace sdk::review;

TEST_F(SdkTest, ReviewRequestAndLaunchCompleteInFrames) {
  ReviewManager manager;
  auto request = manager.RequestReviewFlow();
  // The request completes on the tenth frame, so after nine it must still be pending.
  Frames(9);
  EXPECT_FALSE(request->IsDone());
  Frames(1);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
  auto launch = manager.LaunchReviewFlow(request->GetResult());
  Frames(1);
  EXPECT_EQ(OverlaysShown(), 1u);
  EXPECT_FALSE(launch->IsDone());
  // Three seconds of frames let the overlay close by itself, which is what completes the launch.
  Frames(180);
  EXPECT_TRUE(launch->IsDone());
  EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
  EXPECT_EQ(OverlaysShown(), 0u);
  // Review information is good for one launch.
  auto again = manager.LaunchReviewFlow(request->GetResult());
  Frames(1);
  EXPECT_EQ(again->Error(), ReviewErrorCode::InvalidRequest);
}

TEST_F(SdkTest, ReviewFailuresComeFromTheProfileAndTheNetwork) {
  struct Case {
    const char* key;
    nlohmann::json value;
    bool atLaunch;
    ReviewErrorCode expected;
  };
  // A name that is not a known error, such as "Whatever", is reported as ErrorUnknown.
  for (const Case& c :
       {Case{"review.error", "PlayStoreNotFound", false, ReviewErrorCode::PlayStoreNotFound},
        Case{"network", false, false, ReviewErrorCode::NetworkError},
        Case{"review.error", "Whatever", false, ReviewErrorCode::ErrorUnknown},
        Case{"review.launchError", "ErrorUnknown", true, ReviewErrorCode::ErrorUnknown}}) {
    // Without this reset, an earlier case's error or missing network would still be set, and the
    // last case needs its request to succeed.
    engine::DeviceProfile::instance().reset();
    Set(c.key, c.value);
    ReviewManager manager;
    auto request = manager.RequestReviewFlow();
    Frames(10);
    ASSERT_TRUE(request->IsDone());
    if (!c.atLaunch) {
      EXPECT_EQ(request->Error(), c.expected) << c.key;
      // A failed request has no review information, so there is nothing to launch with.
      EXPECT_FALSE(request->GetResult());
      continue;
    }
    auto launch = manager.LaunchReviewFlow(request->GetResult());
    Frames(1);
    EXPECT_EQ(launch->Error(), c.expected) << c.key;
    EXPECT_EQ(OverlaysShown(), 0u);
  }
}
