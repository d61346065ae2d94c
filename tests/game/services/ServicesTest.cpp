// App-open ads, the secondary network's privacy settings, consent, analytics,
// push, review, sharing and cross-promotion.

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/platform/AndroidBridge.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/services/Cross_promotion.hpp"
#include "game/services/FireBaseHandler.hpp"
#include "game/services/FirebaseNotifications.hpp"
#include "game/services/UMPFORMGgle.hpp"
#include "sdk/ads2/Advertisement.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace services_test {
namespace {

class AppOpenTest : public ServicesTest {};

TEST_F(AppOpenTest, ControllerShowsWhatItHoldsAndLoadsTheNextAfterClosing) {
  YOTAds_Manager* ads = AddAdManager();
  // No time has passed since the manager woke, so its first load cannot have finished and the call
  // only logs.
  ads->Yot_ShowAppOpnAds();
  EXPECT_EQ(logged("App open ad is not ready yet."), 1);
  seconds(1);
  ads->Yot_ShowAppOpnAds();
  EXPECT_EQ(logged("Showing app open ad."), 1);
  seconds(5.2);
  EXPECT_EQ(logged("App open ad full screen content closed."), 1);
  // One load from the start and one after closing. The early call that found nothing ready did not
  // add a third.
  EXPECT_EQ(logged("Loading app open ad."), 2);
}

TEST_F(AppOpenTest, SelfContainedAdShowsWhenTheAppReturnsWhileFresh) {
  struct Case {
    double timeout;
    int shown;
  };
  // The ad is about a second old when the app returns: well within four hours, but past a limit of
  // half a second, so the second case must not show it.
  for (const Case c : {Case{4 * 3600, 1}, Case{0.5, 0}}) {
    SCOPED_TRACE(c.timeout);
    engine::World::Reset();
    // The first component on the scene keeps the instance, so it is cleared here to let this
    // round's component take its place.
    AppOpenAds::Instance_opnad.reset();
    lines.clear();
    auto* ad = GameObject::Create("AppOpen")->AddComponent<AppOpenAds>();
    ad->Appopen_id = "ao";
    ad->TIMEOUT = c.timeout;
    EXPECT_EQ(AppOpenAds::Instance_opnad.get(), ad);
    ad->LoadAppOpenAd();
    seconds(1);
    // Leaving and returning are simulated through the device profile. Nothing calls a show method:
    // the component has to react to the change of state by itself.
    profile("app.foreground", false);
    seconds(0.1);
    profile("app.foreground", true);
    seconds(0.1);
    EXPECT_EQ(logged("App State changed to : Background"), 1);
    EXPECT_EQ(logged("App State changed to : Foreground"), 1);
    // Both state changes are logged in either case; only the show depends on the age of the ad.
    EXPECT_EQ(logged("Showing app open ad."), c.shown);
  }
}

TEST_F(AppOpenTest, ASecondSelfContainedAdKeepsTheFirstAsInstance) {
  auto* first = GameObject::Create("A")->AddComponent<AppOpenAds>();
  GameObject::Create("B")->AddComponent<AppOpenAds>();
  // The later component must not take over the instance, since callers holding on to it expect the
  // one that loaded first.
  EXPECT_EQ(AppOpenAds::Instance_opnad.get(), first);
}

// ---------------------------------------------------------------- secondary network

TEST_F(ServicesTest, SecondaryNetworkGetsThePrivacySettings) {
  struct Case {
    zervadsscript::Families category;
    const char* metadata;
    const char* key;
    const char* value;
  };
  // The category decides both the metadata name and its key: the first two set a privacy mode,
  // while None sends a flag under "user" instead.
  const Case cases[] = {{zervadsscript::Families::Childrens, "privacy", "mode", "app"},
                        {zervadsscript::Families::Mix, "privacy", "mode", "mixed"},
                        {zervadsscript::Families::None, "user", "nonbehavioral", "true"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metadata + std::string(":") + c.value);
    engine::World::Reset();
    zervadsscript::instance.reset();
    GameObject* go = GameObject::Create("Zerv");
    // The settings are submitted when the component wakes, so its object stays inactive until the
    // category and the consent flag are in place.
    go->SetActive(false);
    auto* z = go->AddComponent<zervadsscript>();
    z->AppCategory = c.category;
    z->GDPRCompliance = true;
    go->SetActive(true);
    // Reading with at() fails the test when the key was never submitted, instead of yielding an
    // empty value.
    EXPECT_EQ(sdk::ads2::Advertisement::SubmittedMetaData(c.metadata).at(c.key), c.value);
    EXPECT_EQ(sdk::ads2::Advertisement::SubmittedMetaData("gdpr").at("consent"), "true");
  }
}

TEST_F(ServicesTest, SecondaryShowsBeforeInitialisationDoNothing) {
  GameObject::Create("Zerv")->AddComponent<zervadsscript>();
  zervadsscript::instance->ShowZervRewarded();
  zervadsscript::instance->ShowZervInterstitialAd();
  // Time runs on after the calls, so a show that was merely put off until later would be caught as
  // well.
  seconds(1);
  EXPECT_EQ(count("ad", {{"network", "secondary"}, {"call", "show"}}), 0);
}

// ---------------------------------------------------------------- consent

TEST_F(ServicesTest, ConsentFormIsShownOnlyWhileConsentIsRequired) {
  struct Case {
    const char* region;
    const char* status;
    int loads;
    int shows;
  };
  // A form is loaded wherever the region has one, and the status then decides whether it is shown.
  // The region comes first: "other" loads nothing even though its status is required.
  const Case cases[] = {
      {"EEA", "required", 2, 1},    // shown, answered, loaded once more and not shown
      {"UK", "obtained", 1, 0},     // loaded, not shown
      {"other", "required", 0, 0},  // no form for this region
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region + std::string("/") + c.status);
    engine::World::Reset();
    events.clear();
    profile("consent.region", c.region);
    profile("consent.status", c.status);
    GameObject::Create("Consent")->AddComponent<UMPFORMGgle>();
    // Long enough for the longest path: load the form, show it, take the answer and load once
    // more.
    seconds(5);
    EXPECT_EQ(count("consent", {{"call", "loadForm"}}), c.loads);
    EXPECT_EQ(count("consent", {{"call", "showForm"}}), c.shows);
  }
}

TEST_F(ServicesTest, ConsentFailuresAreLoggedWithTheirStep) {
  profile("network", false);
  GameObject::Create("Consent")->AddComponent<UMPFORMGgle>();
  seconds(1);
  // The letters in the message tell the steps apart: AAA for the failed update offline, AA for a
  // form that does not load.
  EXPECT_EQ(logged("YOT errorr : AAA"), 1);
  profile("network", true);
  profile("consent.region", "EEA");
  profile("consent.loadError", "no form today");
  UMPFORMGgle* consent = GameObject::FindObjectOfType<UMPFORMGgle>();
  // Runs the consent steps again on the same component, as its own start has already been used up
  // by the offline attempt.
  consent->__ExtraCallOnSettings();
  seconds(1);
  // The earlier AAA line does not match this text, because a third A stands where the space is
  // expected, so the count of 1 belongs to the load error alone.
  EXPECT_EQ(logged("YOT errorr : AA no form today"), 1);
}

// ---------------------------------------------------------------- analytics and push

TEST_F(ServicesTest, LevelEventsAreQueuedUnderTheGameNames) {
  YOTAds_Manager* ads = AddAdManager();
  auto* analytics = GameObject::Create("Analytics")->AddComponent<FireBaseHandler>();
  ads->_firebaseAnalytics = analytics;
  // This event has to come first in the queue below, which shows that events sent before the
  // set-up finishes are neither dropped nor moved.
  ads->LevelStartAnalytics(0);  // before the dependency check: passed on all the same
  seconds(1);
  EXPECT_TRUE(analytics->firebaseInitialized);
  ads->LevelCompleteAnalytics(3);
  ads->LevelFailAnalytics(2);
  ads->GameStartAnalytics();
  ads->BackToHomeAnalytics(4);
  // Mode selection is sent straight to the analytics component, while the calls above go through
  // the manager.
  analytics->modeselectionAnalytics(2);
  std::vector<std::string> names;
  for (const auto& e : sdk::analytics::Analytics::QueuedEvents()) names.push_back(e.name);
  // The names are compared letter by letter and in order, including the space after the underscore
  // and the spelling "mode_slected_". Reports built on these names would split if one changed.
  const std::vector<std::string> expected = {"levelstart_ level_0", "levelwin_ level_3",
                                             "levelfail_ level_2",  "game_started",
                                             "back_home_ level_4",  "mode_slected_ 2"};
  EXPECT_EQ(names, expected);
  // The log line is spelled differently from the event: two underscores here, an underscore and a
  // space in the queued name.
  EXPECT_EQ(logged("levelfail__level_2"), 1);
}

TEST_F(ServicesTest, MissingDependenciesLeaveAnalyticsAndPushUnconfigured) {
  profile("services.dependencies", "UnavailableMissing");
  auto* analytics = GameObject::Create("Analytics")->AddComponent<FireBaseHandler>();
  auto* push = GameObject::Create("Push")->AddComponent<FirebaseNotifications>();
  // The topic is filled in, so the missing subscription below is due to the dependencies and not
  // to an empty name.
  push->SubscriptionEventName = "news";
  seconds(1);
  EXPECT_FALSE(analytics->firebaseInitialized);
  EXPECT_EQ(push->dependencyStatus, sdk::DependencyStatus::UnavailableMissing);
  // One line from each component, as both check the dependencies on their own.
  EXPECT_EQ(logged("Could not resolve all Firebase dependencies: UnavailableMissing"), 2);
  EXPECT_EQ(count("push", {{"call", "subscribe"}}), 0);
}

TEST_F(ServicesTest, PushSubscribesToTheTopicAndLogsMessagesButNotTheToken) {
  profile("push.token", "secret-token-123");
  // The message is due after 20 frames, well inside the 120 frames that run below.
  profile("push.messages",
          Json::array({{{"id", "hello"}, {"topic", "news"}, {"afterFrames", 20}}}));
  auto* push = GameObject::Create("Push")->AddComponent<FirebaseNotifications>();
  push->SubscriptionEventName = "news";
  seconds(2);
  EXPECT_EQ(count("push", {{"event", "subscribed"}, {"topic", "news"}}), 1);
  EXPECT_EQ(logged("Firebase messaging Events are subscribed !"), 1);
  // The sender is logged with its "/topics/" prefix, though the profile names the topic simply as
  // "news".
  EXPECT_EQ(logged("Received a new message from : /topics/news"), 1);
  // The token identifies the device, so it must not appear in any log line, not even as part of a
  // longer one.
  EXPECT_EQ(logged("secret-token-123"), 0);
}

TEST_F(ServicesTest, AFailedPushSubscriptionIsLogged) {
  GameObject::Create("Push")->AddComponent<FirebaseNotifications>();  // empty topic
  seconds(1);
  EXPECT_EQ(logged("could not be subscribed"), 1);
}

// ---------------------------------------------------------------- review and sharing

// The flow ends silently on an error: only the review service's own events
// record it, and the game logs nothing.
TEST_F(ServicesTest, ReviewFlowErrorsEndTheFlowSilently) {
  struct Case {
    const char* requestError;
    const char* launchError;
    int launches;
    const char* failedEvent;
    const char* error;
  };
  // A failed request stops the flow before the launch (0 launches), while a failed launch has
  // already been counted (1). Null pointers mark the case without an error event to look for.
  const Case cases[] = {
      {"NoError", "NoError", 1, nullptr, nullptr},
      {"PlayStoreNotFound", "NoError", 0, "requestCompleted", "PlayStoreNotFound"},
      {"NoError", "ErrorUnknown", 1, "launchCompleted", "ErrorUnknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requestError + std::string("/") + c.launchError);
    engine::World::Reset();
    YOTAds_Manager::YotInstance.reset();
    events.clear();
    lines.clear();
    errors.clear();
    profile("review.error", c.requestError);
    profile("review.launchError", c.launchError);
    YOTAds_Manager* ads = AddAdManager();
    // Gives the manager time to see the connection, because it does not ask for a review while it
    // believes it is offline.
    seconds(0.1);
    ads->Yot_RateUs_Call();
    seconds(5);
    EXPECT_EQ(count("review", {{"call", "launchReviewFlow"}}), c.launches);
    if (c.failedEvent) {
      EXPECT_EQ(count("review", {{"event", c.failedEvent}, {"error", c.error}}), 1);
    }
    EXPECT_EQ(logged("In-app review"), 0);
    // The sequence must also finish after an error; one left running would mean the flow is stuck
    // waiting for an answer.
    EXPECT_FALSE(ads->IsSequenceRunning("StartTheReview"));
    EXPECT_TRUE(errors.empty());
  }
}

TEST_F(ServicesTest, ReviewIsNotAskedOffline) {
  profile("network", false);
  YOTAds_Manager* ads = AddAdManager();
  seconds(0.1);
  ads->Yot_RateUs_Call();
  seconds(1);
  // Checks the request, which is the first step of the flow, so a launch is ruled out along with
  // it.
  EXPECT_EQ(count("review", {{"call", "requestReviewFlow"}}), 0);
}

TEST_F(ServicesTest, ShareSendsTheNameAndTheStoreLink) {
  YOTAds_Manager* ads = AddAdManager();
  ads->storeWebAddress = "https://store.example";
  ads->Yot_ShareGame_Call();
  frames(1);
  const auto& intents = engine::AndroidBridge::get().startedIntents();
  // An assertion and not an expectation, because the lines below index the first intent.
  ASSERT_EQ(intents.size(), 1u);
  EXPECT_EQ(intents[0]["type"], "text/plain");
  const std::string text = engine::Application::productName() +
                           "\nDownload the game on play store at \n "
                           "https://store.example/store/apps/details?id=" +
                           engine::Application::identifier();
  // The expected text is turned into JSON as well, so its line breaks are escaped in the same way
  // as in the dump. The quotes around it make the match cover the whole value, whatever key it is
  // stored under.
  EXPECT_EQ(intents[0]["extras"].dump().find(Json(text).dump()) != std::string::npos, true)
      << intents[0].dump();
}

// ---------------------------------------------------------------- cross-promotion

TEST_F(ServicesTest, CrossPromotionRotatesIconsHidesOfflineAndOpensTheLink) {
  // The fixture does not reset this instance, so the test clears it before adding its own
  // component.
  Cross_promotion::instance.reset();
  GameObject* holder = GameObject::Create("Promotion");
  holder->SetActive(false);
  // The button is an object of its own, outside the holder. Hiding it therefore leaves the holder
  // active, and its loops can bring the button back later.
  GameObject* button = GameObject::Create("PromotionButton");
  auto* image = button->AddComponent<engine::Image>();
  auto* btn = button->AddComponent<engine::Button>();
  auto* promo = holder->AddComponent<Cross_promotion>();
  promo->games = {{"https://example.com/one", "icon-one"}};
  promo->promotionIcon = image;
  promo->promotionBtn = btn;
  holder->SetActive(true);
  EXPECT_EQ(image->sprite, "icon-one");
  // Long enough for the rotation to move on. With one entry it has to wrap round to the same icon
  // and not run past the end of the list.
  seconds(6);
  EXPECT_EQ(image->sprite, "icon-one") << "a single entry keeps showing";
  btn->onClick.Invoke();
  EXPECT_EQ(engine::Application::openedURLs().back(), "https://example.com/one");

  profile("network", false);
  // The connection is checked about once a second, so 1.1 s is enough to see one check.
  seconds(1.1);
  EXPECT_FALSE(button->activeSelf());
  // At least one, since each further check while offline may log the line again.
  EXPECT_GE(logged("Error. Check internet connection!"), 1);
  engine::Time::setTimeScale(0);
  profile("network", true);
  // Frames go on but game time does not, so waits measured in game time never end and the restored
  // connection goes unnoticed.
  seconds(2);
  EXPECT_FALSE(button->activeSelf()) << "paused: the loops stand still";
  engine::Time::setTimeScale(1);
  seconds(1.1);
  EXPECT_TRUE(button->activeSelf());
}

}  // namespace
}  // namespace services_test
