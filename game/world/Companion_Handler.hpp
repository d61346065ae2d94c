#pragma once
// A companion who walks with the mother's view: while the class-wide IsMove
// is set she steps straight towards her target and her own camera replaces
// the main one.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/world/StraightWalk.hpp"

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
};
