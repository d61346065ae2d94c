#pragma once
// Asks the consent SDK whether this user must give (or renew) consent for
// personalised ads and, while the SDK says consent is required, loads and
// shows its consent form. It asks by itself when created; a settings control
// may ask again through __ExtraCallOnSettings.
//
// The SDK calls back on its worker thread; each step hops to the main thread.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "sdk/consent/ConsentForm.hpp"

class UMPFORMGgle : public engine::Behaviour {
  HOMEDAY_COMPONENT(UMPFORMGgle)
 public:
  std::shared_ptr<sdk::consent::ConsentForm> _consentForm;
  // Hashed ids of the test devices the debug geography applies to.
  engine::List<std::string> testDeviceHashedIds;

  void reflect(engine::Visitor& v) override;
  void Awake() override;

  void __ExtraCallOnSettings();

 private:
  void RequestConsentInfo();
  void OnConsentInfoUpdated(const std::optional<sdk::consent::FormError>& error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<sdk::consent::ConsentForm> consentForm,
                         const std::optional<sdk::consent::FormError>& error);
  void OnShowForm(const std::optional<sdk::consent::FormError>& error);
};
