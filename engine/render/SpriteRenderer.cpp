/*
 * Names each public field for the visitor, in the order the fields are declared.
 */
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

void SpriteRenderer::reflect(Visitor& v) {
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("flipX", flipX);
  v.field("flipY", flipY);
  v.field("sortingOrder", sortingOrder);
}

}  // namespace engine
