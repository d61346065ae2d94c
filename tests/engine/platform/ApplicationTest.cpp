/*
 * Checks the application-wide calls a game makes: quitting, frame rate, opening links and asking
 * about the device. Application is used through static functions, so the tests rely on the base
 * fixture for a fresh start and read results back through getters, captured events and captured
 * errors. Links go through a replaceable opener, while network and product facts come from the
 * device profile.
 */
#include "PlatformFixture.hpp"
#include "engine/platform/Application.hpp"

namespace engine::testing {
namespace {

class ApplicationTest : public PlatformTest {
 protected:
  // Test openers hold references to vectors local to a test body. Dropping the opener here keeps a
  // later OpenURL from calling into one that is gone.
  ~ApplicationTest() override { Application::SetUrlOpener(nullptr); }
};

TEST_F(ApplicationTest, QuitIsRecordedOnce) {
  EXPECT_FALSE(Application::isQuitting());
  Application::Quit();
  Application::Quit();
  EXPECT_TRUE(Application::isQuitting());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "quit");
}

TEST_F(ApplicationTest, TargetFrameRate) {
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::setTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  // Zero means no target and reads back as -1, the same value as before any setting.
  Application::setTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST_F(ApplicationTest, LinksAreRecordedAndHandedToTheOpener) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    // Returning false reports a failure: the link stays in openedURLs but gives one error.
    return url.find("fail") == std::string::npos;
  });
  Application::OpenURL("https://play.google.com/store/apps/details?id=com.homeday.game");
  Application::OpenURL("market://details?id=com.homeday.game");
  Application::OpenURL("https://fail.example");
  EXPECT_EQ(Application::openedURLs().size(), 3u);
  EXPECT_EQ(opened, Application::openedURLs());
  EXPECT_EQ(events[0],
            (std::pair<std::string, nlohmann::json>{
                "open_url",
                {{"url", "https://play.google.com/store/apps/details?id=com.homeday.game"}}}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("could not open https://fail.example"), std::string::npos);
}

TEST_F(ApplicationTest, WhatIsNotALinkIsNeverHandedOn) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The cases are an empty string, an option-like word, no scheme, a space, a line break and an
  // empty scheme.
  for (const char* bad : {"", "--help", "www.example.com", "https://a b", "https://x\n-y", ":x"}) {
    // Clearing per case makes the count below belong to this link alone.
    errors.clear();
    Application::OpenURL(bad);
    EXPECT_EQ(errors.size(), 1u) << bad;
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Application::openedURLs().empty());
}

TEST_F(ApplicationTest, ReachabilityFollowsTheProfileAtRunTime) {
  struct Case {
    nlohmann::json network;
    NetworkReachability expected;
  };
  const Case cases[] = {
      {true, NetworkReachability::ReachableViaLocalAreaNetwork},
      {"wifi", NetworkReachability::ReachableViaLocalAreaNetwork},
      {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
      {false, NetworkReachability::NotReachable},
      {"none", NetworkReachability::NotReachable},
  };
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  for (const Case& c : cases) {
    // The new value counts at once; there is no reset between cases.
    DeviceProfile::instance().set("network", c.network);
    EXPECT_EQ(Application::internetReachability(), c.expected) << c.network;
  }
}

TEST_F(ApplicationTest, DeviceFactsComeFromTheProfile) {
  EXPECT_EQ(Application::platform(), "Android");
  EXPECT_FALSE(Application::isEditor());
  DeviceProfile::instance().set("productName", "Homeday Test");
  EXPECT_EQ(Application::productName(), "Homeday Test");
}

}  // namespace
}  // namespace engine::testing
