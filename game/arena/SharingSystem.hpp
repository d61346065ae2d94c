#pragma once
// The share button in the arena's 3-D scene: a tap on the object named
// "Button-Share" captures "gameshot.png" into the data folder and opens the
// Android share sheet with a boast text.

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ray.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace KaploshotArena {

class SharingSystem : public engine::Behaviour {
  HOMEDAY_COMPONENT(SharingSystem)
 public:
  engine::AudioClipRef cameraSfx;
  bool canTap = true;
  std::string gameTitle = "YOUR GAME NAME HERE";
  std::string storeLink;  // ends the share text; empty: the ad manager's store page
  std::string path;
  std::string imageName;
  std::string fullPath;
  engine::RaycastHit hitInfo;
  engine::Ray ray;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

  void touchManager();
  void playSfx(const engine::AudioClipRef& _clip);
  static void ShareImage(const std::string& imageFileName, const std::string& subject,
                         const std::string& title, const std::string& message);
  // "OMG! I scored <level> in #<title>. Can you beat my score? <link>"
  std::string shareMessage() const;

 private:
  engine::Sequence captureScreenshot();
  engine::Sequence reactiveTap();
  void onShareTapped();
};

}  // namespace KaploshotArena
