#pragma once
// An item of the carousel selector. The turntable asks it for its mesh (to
// centre and spin it) and asks it to remove itself when another item is shown.

#include "engine/core/Component.hpp"

namespace engine {
class MeshRenderer;
}

class SelectorItem : public engine::Behaviour {
  HOMEDAY_COMPONENT(SelectorItem)
 public:
  void reflect(engine::Visitor& v) override;
  // The first mesh renderer of the item or its children; null when it has none.
  engine::MeshRenderer* GetMesh() const;
  void DestroyItem();
};
