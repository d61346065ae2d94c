#pragma once
// The consent form: loaded when the information update says one is
// available, shown once as a full-screen overlay with "Consent" and
// "Do not consent". Either answer (or, headless, the profile's
// "consent.answer" once "consent.formSeconds" have passed) dismisses it and
// makes the status obtained. A form is used once: load a fresh one to ask
// again. Callbacks are delivered on the SDK's worker thread.

#include <functional>
#include <memory>
#include <optional>

#include "sdk/consent/ConsentTypes.hpp"

namespace sdk::consent {

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
 public:
  using Loaded = std::function<void(std::shared_ptr<ConsentForm>, const std::optional<FormError>&)>;
  using Dismissed = std::function<void(const std::optional<FormError>& error)>;

  static void Load(Loaded onLoaded);
  void Show(Dismissed onDismissed);

 private:
  void present(const Dismissed& onDismissed);
  bool shown_ = false;
};

}  // namespace sdk::consent
