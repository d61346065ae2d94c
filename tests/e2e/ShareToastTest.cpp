#include <gtest/gtest.h>

#include "app/windowed/ShareToast.hpp"
#include "engine/core/EventStream.hpp"
#include "engine/core/World.hpp"

namespace homeday {
namespace {

using namespace std::chrono_literals;

// A share shows its toast at the next frame, says whether the screenshot went with it, and
// goes after three seconds; a later share replaces an earlier toast.
TEST(ShareToastTest, AShareShowsForThreeSeconds) {
  engine::World::Reset();
  auto& overlays = engine::Overlays::current();
  ShareToast toast;
  const auto t0 = ShareToast::Clock::now();
  toast.update(t0);
  EXPECT_TRUE(overlays.shown().empty());

  engine::EventStream::Emit(
      "share", {{"action", "android.intent.action.SEND"},
                {"type", "text/plain"},
                {"extras", {{"android.intent.extra.TEXT", "Can you beat my score?"}}}});
  toast.update(t0 + 1s);
  ASSERT_EQ(overlays.shown().size(), 1u);
  EXPECT_EQ(overlays.shown()[0].second.title, "Shared");
  EXPECT_EQ(overlays.shown()[0].second.body, "Can you beat my score?");
  EXPECT_TRUE(overlays.shown()[0].second.banner) << "a toast must not take the pointer";

  engine::EventStream::Emit("share", {{"extras",
                                       {{"android.intent.extra.TEXT", "again"},
                                        {"android.intent.extra.STREAM", "content://gameshot"}}}});
  toast.update(t0 + 2s);
  ASSERT_EQ(overlays.shown().size(), 1u);
  EXPECT_EQ(overlays.shown()[0].second.title, "Shared, with the screenshot");
  toast.update(t0 + 4900ms);
  EXPECT_EQ(overlays.shown().size(), 1u);
  toast.update(t0 + 5s);
  EXPECT_TRUE(overlays.shown().empty());
}

}  // namespace
}  // namespace homeday
