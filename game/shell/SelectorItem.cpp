/*
 * Gives the turntable access to an item's mesh and a way to remove the item.
 */
#include "game/shell/SelectorItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/render/MeshRenderer.hpp"

void SelectorItem::reflect(engine::Visitor& v) {
  v.op("DestroyItem", this, &SelectorItem::DestroyItem);
}

engine::MeshRenderer* SelectorItem::GetMesh() const {
  return GetComponentInChildren<engine::MeshRenderer>(true);
}

void SelectorItem::DestroyItem() {
  // The whole object goes, not just this component, so a pointer from GetMesh must not be kept
  // past this call.
  engine::Destroy(&gameObject());
}
