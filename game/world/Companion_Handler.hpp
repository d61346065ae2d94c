#pragma once
// A companion who walks with the mother's view: while the class-wide IsMove
// is set she steps straight towards her target and her own camera replaces
// the main one. Once she stands at the target her walk is over: the switch
// clears and the main camera comes back. Hiding her mid-walk gives the main
// camera back as well, so the player is never left looking through hers.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/world/StraightWalk.hpp"

namespace engine {
class Camera;
}

class Companion_Handler : public world::StraightWalker {
  HOMEDAY_COMPONENT(Companion_Handler)
 public:
  static engine::Ref<Companion_Handler> instace;
  static bool IsMove;

  engine::Ref<engine::GameObject> innercam;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void takeMainCamera();
  void giveBackMainCamera();
  bool atTarget() const;
  void arrive();

  // The main cameras this companion switched off, until she hands them back:
  // the main camera may change on the way (the mother gets into the car).
  std::vector<engine::Ref<engine::Camera>> heldCameras_;
};
