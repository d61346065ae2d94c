#pragma once
// Draws one of the built-in shapes with a material.

#include "engine/core/Bounds.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class MeshRenderer final : public Behaviour {
  HOMEDAY_COMPONENT(MeshRenderer)
 public:
  Primitive mesh = Primitive::Cube;
  MaterialRef material;  // null draws plain white

  void reflect(Visitor& v) override;
  // The world-space box around the drawn shape.
  Bounds bounds() const;
  // The material, made private to this renderer first if it was shared, so
  // changing it changes this renderer only.
  Material& ownMaterial();
};

}  // namespace engine
