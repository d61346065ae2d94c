/*
 * Walks the consent flow against a simulated device profile: update the consent information, load
 * a form, show it, then read back the status. Tests set profile keys, step frames so that queued
 * callbacks run, and only then query ConsentInformation. The stages build on each other, so a test
 * updates before it loads and loads before it shows.
 */
#include "SdkFixture.hpp"
#include "sdk/consent/ConsentForm.hpp"
#include "sdk/consent/ConsentInformation.hpp"

using namespace sdk::consent;

namespace {

class ConsentTest : public SdkTest {
 protected:
  // An empty result means success, and a callback that never ran would look the same, which is why
  // the flag is checked too. The callback writes to locals by reference, so it has to run within
  // the ten frames stepped here.
  std::optional<FormError> Update(const ConsentRequestParameters& request = {}) {
    std::optional<FormError> result;
    bool called = false;
    ConsentInformation::Update(request, [&](const std::optional<FormError>& e) {
      result = e;
      called = true;
    });
    Frames(10);
    EXPECT_TRUE(called);
    return result;
  }
  std::pair<std::shared_ptr<ConsentForm>, std::optional<FormError>> LoadForm() {
    std::pair<std::shared_ptr<ConsentForm>, std::optional<FormError>> result;
    // If the callback has not run after ten frames, both halves stay empty, and a caller that
    // dereferences the error would have nothing to read.
    ConsentForm::Load([&](auto form, const auto& e) { result = {form, e}; });
    Frames(10);
    return result;
  }
};

}  // namespace

TEST_F(ConsentTest, RegionAndProfileStatusDecideWhetherAFormIsNeeded) {
  struct Case {
    const char* region;
    const char* status;
    bool available;
    ConsentStatus expected;
  };
  // The status key counts only where the region asks for consent: "other" with "required" still
  // gives NotRequired. "EEA" with "unknown" shows that a form can be available before the status
  // is known.
  for (const Case& c : {Case{"other", "required", false, ConsentStatus::NotRequired},
                        Case{"EEA", "required", true, ConsentStatus::Required},
                        Case{"UK", "obtained", true, ConsentStatus::Obtained},
                        Case{"EEA", "unknown", true, ConsentStatus::Unknown}}) {
    Set("consent.region", c.region);
    Set("consent.status", c.status);
    EXPECT_FALSE(Update());
    EXPECT_EQ(ConsentInformation::IsConsentFormAvailable(), c.available) << c.region;
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.expected) << c.region << " " << c.status;
  }
}

TEST_F(ConsentTest, DebugGeographyAppliesOnlyToListedTestDevices) {
  ConsentRequestParameters request;
  request.debugSettings = {DebugGeography::EEA, {"hash-1"}};
  Update(request);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
  // The same request now takes effect because the device's hashed id matches the listed "hash-1";
  // before this the EEA setting was ignored.
  Set("consent.deviceHashedId", "hash-1");
  Update(request);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentTest, ShownFormIsAnsweredDismissedAndUsedOnce) {
  Set("consent.region", "EEA");
  Set("consent.answer", "decline");
  Update();
  auto [form, error] = LoadForm();
  ASSERT_TRUE(form);
  bool dismissed = false;
  form->Show([&](const std::optional<FormError>& e) { dismissed = !e; });
  Frames(1);
  EXPECT_EQ(OverlaysShown(), 1u);
  // 180 frames at 1/60 s are three seconds, enough for the form to close by itself and take its
  // answer from the profile.
  Frames(180);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(OverlaysShown(), 0u);
  // Obtained means that an answer was given, not that it was yes: here the user declined.
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(ConsentInformation::PersonalisedAdsConsent(), false);
  // The answer holds for later updates.
  Update();
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);

  std::optional<FormError> again;
  form->Show([&](const std::optional<FormError>& e) { again = e; });
  Frames(1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ErrorCode, kFormInvalidOperation);
}

TEST_F(ConsentTest, PressingConsentAnswersYes) {
  Set("consent.region", "EEA");
  Update();
  auto form = LoadForm().first;
  form->Show([](const auto&) {});
  Frames(1);
  // Pressed one frame after showing, before the form closes by itself, so the answer comes from
  // the button.
  ASSERT_TRUE(engine::Overlays::current().PressTopmost("Consent"));
  Frames(1);
  EXPECT_EQ(ConsentInformation::PersonalisedAdsConsent(), true);
  EXPECT_TRUE(ConsentInformation::CanRequestAds());
}

TEST_F(ConsentTest, EachStageFailsWithItsError) {
  Set("network", false);
  auto offline = Update();
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->ErrorCode, kFormNetworkError);
  // Each failure is switched off before the next stage, or it could hide the error that stage is
  // meant to give.
  Set("network", true);

  Set("consent.updateError", "Publisher misconfiguration");
  EXPECT_EQ(Update()->Message, "Publisher misconfiguration");
  Set("consent.updateError", "");

  Update();  // region "other": no form can be built
  EXPECT_EQ(LoadForm().second->ErrorCode, kFormUnavailable);

  Set("consent.region", "EEA");
  Update();
  // Set after a good update in a region that needs a form, so the load itself is what fails.
  Set("consent.loadError", "load broke");
  EXPECT_EQ(LoadForm().second->Message, "load broke");
  Set("consent.loadError", "");

  Set("consent.showError", "show broke");
  auto form = LoadForm().first;
  std::optional<FormError> shown;
  form->Show([&](const std::optional<FormError>& e) { shown = e; });
  Frames(1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Message, "show broke");
  EXPECT_EQ(OverlaysShown(), 0u);
}
