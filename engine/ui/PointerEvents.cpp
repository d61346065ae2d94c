/*
 * Exposes the three pointer events to a Visitor under their field names.
 */
#include "engine/ui/PointerEvents.hpp"

namespace engine {

void PointerEvents::reflect(Visitor& v) {
  v.field("onPointerDown", onPointerDown);
  v.field("onPointerUp", onPointerUp);
  v.field("onPointerClick", onPointerClick);
}

}  // namespace engine
