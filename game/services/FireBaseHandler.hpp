#pragma once
// Starts the analytics SDK (its dependency check, then collection on with a
// 30-minute session) and sends the game's analytics events by name. The game
// reaches it through the ad manager's analytics calls. Events are sent in
// every state; the SDK keeps or drops them.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "sdk/core/ServicesApp.hpp"

class FireBaseHandler : public engine::Behaviour {
  HOMEDAY_COMPONENT(FireBaseHandler)
 public:
  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  bool firebaseInitialized = false;
  static engine::Ref<FireBaseHandler> fbaseInstance;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;

  void FireBaseCallMethod();
  void GameStartAnalytics();
  void LevelStart(int num);
  void LevelWinAnalytics(int num);
  void LevelFailAnalytics(int num);
  void BackToHomeAnalytics(int num);
  void modeselectionAnalytics(int num);
  void Onpausepressed(int num);
  void AnalyticsEvent(const std::string& mode, int level, const std::string& _activity);
  void AnalyticsEvent(const std::string& mode, const std::string& _activity);

 private:
  void OnDependencies(sdk::DependencyStatus status);
  void InitializeFirebase();
};
