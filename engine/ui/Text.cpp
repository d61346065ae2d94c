/*
 * Exposes a label's fields to a Visitor under their own names.
 */
#include "engine/ui/Text.hpp"

namespace engine {

void Text::reflect(Visitor& v) {
  v.field("text", text);
  v.field("color", color);
  v.field("fontSize", fontSize);
  v.field("alignment", alignment);
  v.field("raycastTarget", raycastTarget);
}

}  // namespace engine
