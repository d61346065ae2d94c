/*
 * Computes world bounds from the finest mesh and gives a renderer its own material on demand.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

void MeshRenderer::reflect(Visitor& v) {
  v.field("mesh", mesh);
  v.field("material", material);
}

Bounds MeshRenderer::bounds() const {
  return PrimitiveMesh(mesh).bounds.Transformed(transform().localToWorldMatrix());
}

Material& MeshRenderer::ownMaterial() {
  // An empty name marks a private material, so repeated calls keep returning it.
  if (!material || !material->name().empty()) {
    auto own = std::make_shared<Material>();
    if (material) own->CopyPropertiesFrom(*material);
    material = std::move(own);
  }
  return *material;
}

}  // namespace engine
