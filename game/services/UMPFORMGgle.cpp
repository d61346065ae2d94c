/*
 * Runs the consent dialogue as a chain of callbacks: update the consent information, load a form,
 * show it if consent is required, then load the next one after dismissal. Awake starts the chain
 * and __ExtraCallOnSettings starts it again. Each SDK answer passes through Later, which moves it
 * to the main thread and drops it if the component is gone. The chain ends at an error, when no
 * form is available or when the status is no longer Required.
 */
#include "game/services/UMPFORMGgle.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Reflect.hpp"
#include "game/services/MainThread.hpp"
#include "sdk/consent/ConsentInformation.hpp"

using sdk::consent::FormError;

namespace {

// Runs `fn` on the main thread with the component, if it still exists.
template <class F>
void Later(engine::Ref<UMPFORMGgle> self, F fn) {
  // Both the reference and the function are copied into the queue, so nothing here depends on the
  // SDK callback's own frame.
  services::OnMainThread([self, fn] {
    if (self) fn(*self);
  });
}

}  // namespace

void UMPFORMGgle::reflect(engine::Visitor& v) {
  v.field("testDeviceHashedIds", testDeviceHashedIds);
  v.op("__ExtraCallOnSettings", this, &UMPFORMGgle::__ExtraCallOnSettings);
}

void UMPFORMGgle::Awake() {
  services::PrepareMainThreadQueue();
  RequestConsentInfo();
}

void UMPFORMGgle::__ExtraCallOnSettings() {
  RequestConsentInfo();
}

void UMPFORMGgle::RequestConsentInfo() {
  sdk::consent::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.debugSettings.debugGeography = sdk::consent::DebugGeography::EEA;
  request.debugSettings.testDeviceHashedIds.assign(testDeviceHashedIds.begin(),
                                                   testDeviceHashedIds.end());
  engine::Ref<UMPFORMGgle> self(this);
  sdk::consent::ConsentInformation::Update(request, [self](const std::optional<FormError>& error) {
    Later(self, [error](UMPFORMGgle& c) { c.OnConsentInfoUpdated(error); });
  });
}

void UMPFORMGgle::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  if (error) {
    engine::Log::Error("YOT errorr : AAA" + error->Message);
    return;
  }
  // With no form available the chain stops here without a log line.
  if (sdk::consent::ConsentInformation::IsConsentFormAvailable()) LoadConsentForm();
}

void UMPFORMGgle::LoadConsentForm() {
  engine::Ref<UMPFORMGgle> self(this);
  sdk::consent::ConsentForm::Load([self](std::shared_ptr<sdk::consent::ConsentForm> form,
                                         const std::optional<FormError>& error) {
    Later(self, [form, error](UMPFORMGgle& c) { c.OnLoadConsentForm(form, error); });
  });
}

void UMPFORMGgle::OnLoadConsentForm(std::shared_ptr<sdk::consent::ConsentForm> consentForm,
                                    const std::optional<FormError>& error) {
  if (error) {
    engine::Log::Error("YOT errorr : AA " + error->Message);
    return;
  }
  // The member keeps the form alive while it is on screen, and a form that need not be shown is
  // held here too.
  _consentForm = std::move(consentForm);
  // This test ends the load, show and load again cycle: once the player's answer has changed the
  // status, the freshly loaded form is kept but not shown.
  if (sdk::consent::ConsentInformation::GetConsentStatus() != sdk::consent::ConsentStatus::Required)
    return;
  engine::Ref<UMPFORMGgle> self(this);
  _consentForm->Show([self](const std::optional<FormError>& dismissed) {
    Later(self, [dismissed](UMPFORMGgle& c) { c.OnShowForm(dismissed); });
  });
}

// A fresh form is loaded after each dismissal and shown only while consent
// is still required.
void UMPFORMGgle::OnShowForm(const std::optional<FormError>& error) {
  // A form that failed to show is not followed by another load, so a lasting error cannot make the
  // chain repeat without end.
  if (error) {
    engine::Log::Error("YOT errorr : A " + error->Message);
    return;
  }
  LoadConsentForm();
}
