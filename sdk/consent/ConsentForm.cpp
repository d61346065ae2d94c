/*
 * Simulates loading and showing a consent form, with outcomes steered by the device profile. Load
 * and Show only schedule work on the Dispatcher; the decision falls at a later dispatch point, and
 * the game's callback is then handed to the worker thread. A dismissed form writes the answer and
 * status into ConsentState, which ConsentInformation reads. Profile errors are caught in the
 * scheduled code and turned into a FormError, so the game still gets its callback.
 */
#include "sdk/consent/ConsentForm.hpp"

#include "engine/platform/DeviceProfile.hpp"
#include "sdk/consent/ConsentState.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/FullScreen.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk::consent {

namespace {

// The label is also the button's identity: the closing handler compares the pressed label with
// this constant.
constexpr const char* kConsent = "Consent";
constexpr const char* kDecline = "Do not consent";

void Deliver(std::function<void()> fn) {
  Dispatcher::current().deliver(Delivery::Worker, std::move(fn));
}

void Failed(const char* event, const FormError& error, const ConsentForm::Dismissed& onDismissed) {
  EmitConsent("event", event, "message", error.Message);
  // Both values are copied because the callback runs after this function has returned.
  Deliver([onDismissed, error] { onDismissed(error); });
}

// What a form that closed by itself answers.
bool AutoAnswer() {
  const std::string key = "consent.answer";
  const std::string answer = Text(key, "consent");
  // Any other text throws, so a misspelt profile value is not taken for a decline.
  if (answer != "consent" && answer != "decline")
    throw engine::ProfileError(engine::DeviceProfile::instance().source() + ": \"" + key +
                               "\": expected \"consent\" or \"decline\", got \"" + answer + "\"");
  return answer == "consent";
}

}  // namespace

void ConsentForm::Load(Loaded onLoaded) {
  EmitConsent("call", "loadForm");
  // The checks run when the latency is over, so they see the form availability and network of that
  // moment, not those of the call.
  Dispatcher::current().after(ConsentLatency(), [onLoaded] {
    std::optional<FormError> error;
    // The first failure wins: a profile error, then no available form, then no network.
    try {
      if (const std::string e = StageError("load"); !e.empty())
        error = FormError{kFormInternalError, e};
    } catch (const engine::ProfileError& e) {
      error = FormError{kFormInternalError, e.what()};
    }
    if (!error && !ConsentState::current().formAvailable)
      error = FormError{kFormUnavailable, "No available form can be built."};
    if (!error && !NetworkReachable()) error = FormError{kFormNetworkError, "Network error."};
    std::shared_ptr<ConsentForm> form;
    if (error) {
      EmitConsent("event", "loadFailed", "message", error->Message);
    } else {
      // Must be owned by a shared_ptr, because Show calls shared_from_this.
      form = std::make_shared<ConsentForm>();
      EmitConsent("event", "formLoaded");
    }
    Deliver([form, error, onLoaded] { onLoaded(form, error); });
  });
}

void ConsentForm::Show(Dismissed onDismissed) {
  EmitConsent("call", "showForm");
  // Capturing self keeps the form alive until the next dispatch point even if the game drops its
  // pointer at once.
  Dispatcher::current().after(
      1, [self = shared_from_this(), onDismissed] { self->present(onDismissed); });
}

void ConsentForm::present(const Dismissed& onDismissed) {
  double seconds = 3;
  try {
    if (const std::string e = StageError("show"); !e.empty())
      return Failed("showFailed", {kFormInternalError, e}, onDismissed);
    seconds = Seconds("consent.formSeconds", 3);
  } catch (const engine::ProfileError& e) {
    return Failed("showFailed", {kFormInternalError, e.what()}, onDismissed);
  }
  if (shown_)
    return Failed("showFailed", {kFormInvalidOperation, "The form was already shown."},
                  onDismissed);
  const bool presented = FullScreen::current().present(
      {"Your privacy choices",
       "Homeday and its partners would like to use your data to show you personalised ads.",
       seconds,
       {{kConsent, true}, {kDecline, true}}},
      nullptr, [onDismissed](const FullScreenClosed& closed) {
        bool personalised = closed.button == kConsent;
        // An empty label means the overlay closed by itself, so the profile answers in the user's
        // place.
        if (closed.button.empty()) {
          try {
            personalised = AutoAnswer();
          } catch (const engine::ProfileError& e) {
            // Returns before the state is written, so the earlier answer and status stand.
            return Failed("showFailed", {kFormInternalError, e.what()}, onDismissed);
          }
        }
        auto& state = ConsentState::current();
        // Written before the callback is handed over, so a handler that asks for the status
        // already sees Obtained.
        state.answer = personalised;
        state.status = ConsentStatus::Obtained;
        EmitConsent("event", "formDismissed", "answer", personalised ? "consent" : "decline");
        Deliver([onDismissed] { onDismissed(std::nullopt); });
      });
  if (!presented)
    return Failed("showFailed", {kFormInvalidOperation, "Another full-screen form is showing."},
                  onDismissed);
  // Set only once the overlay is up; a form refused because another was showing can be shown again
  // later.
  shown_ = true;
  EmitConsent("event", "formShown");
}

}  // namespace sdk::consent
