/*
 * Tests the plumbing the SDKs share: when and on which thread results are delivered, full-screen
 * overlays, fill shares, checks on profile values and the dependency status. Calls queue their
 * results and stepping the world releases them, so tests queue work, step frames and then look at
 * what the handlers recorded.
 */
#include <thread>

#include "SdkFixture.hpp"
#include "engine/core/Log.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/ProfileSettings.hpp"
#include "sdk/core/ServicesApp.hpp"

using sdk::Delivery;
using sdk::Dispatcher;

TEST_F(SdkTest, ResultsArriveAfterTheirLatencyInFramesNeverInsideTheCall) {
  std::vector<long long> arrived;
  // Latency 0 still waits for the next step, so 0 and 1 both arrive in frame 1, and 3 arrives in
  // frame 3.
  for (int latency : {0, 1, 3})
    Dispatcher::current().after(
        latency, [&] { arrived.push_back(engine::World::current().time().frameCount); });
  EXPECT_TRUE(arrived.empty());
  Frames(3);
  EXPECT_EQ(arrived, (std::vector<long long>{1, 1, 3}));
}

TEST_F(SdkTest, HandlersRunOnTheWorkerThreadUnlessMainThreadWasAsked) {
  const auto mainId = std::this_thread::get_id();
  std::vector<std::pair<bool, bool>> seen;  // (worker flag, other thread)
  std::vector<int> order;
  auto record = [&](int n) {
    // n is copied because record has returned by the time the handler runs; the two vectors
    // outlive the frame and are captured by reference.
    return [&, n] {
      seen.push_back({Dispatcher::OnWorkerThread(), std::this_thread::get_id() != mainId});
      order.push_back(n);
    };
  };
  Dispatcher::current().deliver(Delivery::Worker, record(1));
  Dispatcher::current().deliver(Delivery::MainThread, record(2));
  Dispatcher::current().deliver(Delivery::Worker, record(3));
  EXPECT_TRUE(order.empty());
  Frames(1);
  // Handed over in order, and the frame waited for the worker.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}, {true, true}}));
}

TEST_F(SdkTest, AThrowingHandlerCostsOneLoggedErrorAndTheOthersStillRun) {
  std::vector<std::string> errors;
  engine::ScopedLogSink sink([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  bool laterRan = false;
  Dispatcher::current().deliver(Delivery::Worker, [] { throw std::runtime_error("boom"); });
  // Queued behind the throwing handler on the same thread, so it runs only if the exception is
  // caught for that handler alone.
  Dispatcher::current().deliver(Delivery::Worker, [&] { laterRan = true; });
  Frames(1);
  EXPECT_TRUE(laterRan);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(SdkTest, FullScreenClosesByItselfAfterItsDurationOnlyWhenAutoClosing) {
  for (bool autoClose : {true, false}) {
    // A new world for each pass keeps overlays and elapsed time from the previous one out of the
    // counts.
    engine::World::Reset();
    sdk::FullScreen::SetAutoClose(autoClose);
    std::vector<sdk::FullScreenClosed> closed;
    ASSERT_TRUE(sdk::FullScreen::current().present(
        {"t", "b", 0.5, {{"Close", true}}}, nullptr,
        [&](const sdk::FullScreenClosed& c) { closed.push_back(c); }));
    // One full screen at a time: a second present is refused while the first is up, and the
    // overlay count below stays at one.
    EXPECT_FALSE(sdk::FullScreen::current().present({"other", "", 1, {}}, nullptr, nullptr));
    // Half a second is 30 frames of 1/60 s, so the screen is still up after 29 and may close on
    // the 30th.
    Frames(29);
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(OverlaysShown(), 1u);
    Frames(1);
    EXPECT_EQ(closed.size(), autoClose ? 1u : 0u) << "autoClose " << autoClose;
    EXPECT_EQ(OverlaysShown(), autoClose ? 0u : 1u);
    // Without auto-close the duration passes with no effect, and a button press has to end it. The
    // result then names that button.
    if (!autoClose) {
      ASSERT_TRUE(engine::Overlays::current().PressTopmost("Close"));
      Frames(1);
      ASSERT_EQ(closed.size(), 1u);
      EXPECT_EQ(closed[0].button, "Close");
    }
  }
}

TEST_F(SdkTest, FillSharesSpreadEvenlyOverRequests) {
  struct Case {
    double fraction;
    std::vector<bool> fills;
  };
  // The fills so far equal the request number times the fraction, rounded up. For 0.25 that gives
  // 1, 1, 1, 1, 2, so requests 1 and 5 are filled; for 0.75 it gives 1, 2, 3, 3, so the fourth is
  // not.
  for (const Case& c : {Case{1, {1, 1, 1, 1}}, Case{0, {0, 0, 0, 0}}, Case{0.5, {1, 0, 1, 0}},
                        Case{0.25, {1, 0, 0, 0, 1, 0, 0, 0}}, Case{0.75, {1, 1, 1, 0}}}) {
    // The counter carries its position between calls, so each case needs its own.
    sdk::FillCounter counter;
    std::vector<bool> got;
    for (std::size_t i = 0; i < c.fills.size(); ++i) got.push_back(counter.next(c.fraction));
    EXPECT_EQ(got, c.fills) << "fill " << c.fraction;
  }
}

TEST_F(SdkTest, BrokenProfileValuesNameTheKey) {
  struct Case {
    const char* key;
    nlohmann::json value;
  };
  // A fraction above 1, a string in place of a number, a negative frame count and a duration of
  // zero must all be refused.
  for (const Case& c : {Case{"x.fill", 1.5}, Case{"x.fill", "most"}, Case{"x.latencyFrames", -2},
                        Case{"x.durationSeconds", 0}}) {
    Set(c.key, c.value);
    try {
      const std::string key = c.key;
      if (key == "x.fill") sdk::Fraction(key, 1);
      if (key == "x.latencyFrames") sdk::Frames(key, 1);
      if (key == "x.durationSeconds") sdk::Seconds(key, 1);
      // Reached only when the reader returned a value instead of throwing.
      ADD_FAILURE() << c.key << " = " << c.value << " was accepted";
    } catch (const engine::ProfileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

TEST_F(SdkTest, DependencyCheckReportsTheProfileStatusOnTheWorker) {
  std::vector<std::pair<sdk::DependencyStatus, bool>> results;
  auto check = [&] {
    sdk::ServicesApp::CheckAndFixDependenciesAsync([&](sdk::DependencyStatus s) {
      results.push_back({s, Dispatcher::OnWorkerThread()});
    });
  };
  check();
  // The first check has not been delivered yet, but it still reports Available below: the status
  // is read when the call is made, not when the handler runs.
  Set("services.dependencies", "UnavailableMissing");
  check();
  Frames(5);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], std::make_pair(sdk::DependencyStatus::Available, true));
  EXPECT_EQ(results[1], std::make_pair(sdk::DependencyStatus::UnavailableMissing, true));
  EXPECT_STREQ(sdk::DependencyStatusName(results[1].first), "UnavailableMissing");
  Set("services.dependencies", "Fine");
  // An unknown status name throws from the call itself, with no frame stepped.
  EXPECT_THROW(check(), engine::ProfileError);
}
