/*
 * Turns the UI tree into a flat sequence of images and texts handed to a callback.
 * ForEachUiElement supplies the elements in drawing order; each one gets a base record, which its
 * enabled Image and Text components copy and complete. Button tints are gathered during the same
 * walk and looked up when an image is reached.
 */
#include "engine/ui/UiDrawable.hpp"

#include <map>

#include "engine/ui/Button.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

namespace {
Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

struct Tint {
  Color color;
  bool pressed;
};

UiDrawable ImageDrawable(const Image& image, const UiDrawable& base, const Tint* tint) {
  UiDrawable d = base;
  d.kind = UiDrawable::Kind::Image;
  d.color = tint ? Multiply(image.color, tint->color) : image.color;
  d.pressed = tint && tint->pressed;
  d.sprite = image.sprite;
  d.type = image.type;
  d.fillMethod = image.fillMethod;
  d.fillOrigin = image.fillOrigin;
  d.fillAmount = image.fillAmount;
  d.fillClockwise = image.fillClockwise;
  return d;
}

UiDrawable TextDrawable(const Text& text, const UiDrawable& base, float pixelsPerUnit) {
  UiDrawable d = base;
  d.kind = UiDrawable::Kind::Text;
  d.color = text.color;
  // A view into the component's own string, not a copy.
  d.text = text.text;
  d.fontSize = static_cast<float>(text.fontSize) * pixelsPerUnit;
  d.alignment = text.alignment;
  return d;
}
}  // namespace

void ForEachDrawable(const std::function<void(const UiDrawable&)>& fn) {
  // A button's graphic is its own object's image or one set below it, so the
  // tint is known before the graphic is reached.
  std::map<const Image*, Tint> tints;
  ForEachUiElement([&](GameObject& go, const UiFrame& frame, const Canvas& canvas) {
    bool pressed = false;
    // A disabled button gives neither a tint nor a press. If two buttons share a graphic, the one
    // visited later sets its tint.
    for (const Button* b : go.GetComponents<Button>()) {
      if (!b->enabled()) continue;
      pressed = pressed || b->pressed();
      if (const Image* g = b->graphic()) tints[g] = {b->tint(), b->pressed()};
    }
    UiDrawable base{};
    base.object = &go;
    base.rect = frame.screenRect();
    base.sortingOrder = canvas.sortingOrder;
    base.pressed = pressed;
    // Components on one object are passed on in their stored order, so an Image listed before a
    // Text lies behind it.
    for (const auto& c : go.components()) {
      const auto* b = dynamic_cast<const Behaviour*>(c.get());
      if (!b || !b->alive() || !b->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(b)) {
        auto it = tints.find(image);
        UiDrawable d = ImageDrawable(*image, base, it == tints.end() ? nullptr : &it->second);
        // The tint carries the press to a graphic on a child object; this adds the press of a
        // button on the image's own object.
        d.pressed = d.pressed || pressed;
        fn(d);
      } else if (const auto* text = dynamic_cast<const Text*>(b)) {
        // Only the vertical scale counts: size 14 at scale.y 2 becomes 28 pixels, whatever scale.x
        // is.
        fn(TextDrawable(*text, base, frame.scale.y));
      }
    }
  });
}

}  // namespace engine
