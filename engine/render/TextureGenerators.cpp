/*
 * Draws the built-in pictures from code. GeneratePicture matches a name against the forms it knows
 * and runs a generator, which builds a bitmap, mostly by composing Shape predicates and painting
 * them with Fill. Shapes work in unit coordinates, so they do not depend on the pixel size, and
 * several Fill calls on one bitmap layer over each other. Pictures are not cached here: each call
 * draws anew.
 */
#include "engine/render/TextureGenerators.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "engine/core/Reflect.hpp"

namespace engine {
namespace {

// ---------------------------------------------------------------- drawing helpers
// Shapes are tests on the unit square (x right, y down); Fill covers each
// pixel with 4x4 samples so edges are smooth and icons tint cleanly.

using Shape = std::function<bool(Vec2)>;

void Fill(Bitmap& img, const Shape& shape, Color c) {
  constexpr int kSamples = 4;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4x4 grid inside the pixel: for x = 0 in a 64-pixel
          // image they lie at 0.125, 0.375, 0.625 and 0.875 of a pixel, divided by 64.
          const Vec2 p((x + (sx + 0.5f) / kSamples) / img.width,
                       (y + (sy + 0.5f) / kSamples) / img.height);
          hits += shape(p) ? 1 : 0;
        }
      if (hits == 0) continue;
      // The share of samples hit scales the colour's alpha: 8 of 16 with an opaque colour gives
      // 0.5.
      const float cover = c.a * hits / float(kSamples * kSamples);
      const Color under = img.at(x, y);
      const float a = cover + under.a * (1 - cover);
      // Colours are stored without alpha multiplied in, so the blend is divided by the resulting
      // alpha. Half-covered white over a clear pixel gives (1 * 0.5 + 0) / 0.5 = 1: the edge stays
      // white at alpha 0.5 rather than turning grey. The a > 0 test avoids dividing by zero when
      // both layers are clear.
      auto mix = [&](float top, float bottom) {
        return a > 0 ? (top * cover + bottom * under.a * (1 - cover)) / a : 0.f;
      };
      img.set(x, y, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), a});
    }
  }
}

Shape Circle(Vec2 centre, float r) {
  return [=](Vec2 p) { return glm::length(p - centre) <= r; };
}
Shape Ring(Vec2 centre, float inner, float outer) {
  return [=](Vec2 p) {
    const float d = glm::length(p - centre);
    return d >= inner && d <= outer;
  };
}
Shape Box(float x0, float y0, float x1, float y1) {
  return [=](Vec2 p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
}
Shape RoundedBox(float x0, float y0, float x1, float y1, float r) {
  return [=](Vec2 p) {
    // q is the nearest point of the box shrunk by r, so corners round off while sides stay
    // straight. With r = 0.25 on the unit square, (0, 0) is 0.35 from q and falls outside; (0,
    // 0.5) is exactly 0.25 away and counts as inside. r must not exceed half a side, or clamp gets
    // its bounds reversed.
    const Vec2 q(std::clamp(p.x, x0 + r, x1 - r), std::clamp(p.y, y0 + r, y1 - r));
    return glm::length(p - q) <= r;
  };
}
// Even-odd fill of a closed polygon.
Shape Polygon(std::vector<Vec2> pts) {
  return [pts = std::move(pts)](Vec2 p) {
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline. With no points the
    // size - 1 wraps around, but the loop body is not entered.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[i], b = pts[j];
      // Counts the edges crossed to the right of p. Comparing both ends with the same strict >
      // makes a vertex shared by two edges count consistently and skips horizontal edges, so b.y -
      // a.y is not zero in the division.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  };
}
// A thick straight stroke from a to b.
Shape Stroke(Vec2 a, Vec2 b, float halfWidth) {
  return [=](Vec2 p) {
    const Vec2 ab = b - a;
    // t is the position along the segment of the point nearest p; clamping it to 0..1 gives the
    // stroke round ends. a and b must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + t * ab)) <= halfWidth;
  };
}
Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Vec2 p) {
    return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(p); });
  };
}
Shape Minus(Shape a, Shape b) {
  // Both shapes are captured by copy, so the result does not depend on the arguments staying
  // alive.
  return [=](Vec2 p) { return a(p) && !b(p); };
}

constexpr int kIcon = 64;
const Color kWhite = Color::white();

Bitmap Icon(const Shape& shape) {
  Bitmap img(kIcon, kIcon);
  Fill(img, shape, kWhite);
  return img;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    // Starts at -90 degrees, which points up because y runs down, and alternates outer and inner
    // radius. Five points give ten vertices 36 degrees apart.
    const float a = -glm::half_pi<float>() + i * glm::pi<float>() / points;
    pts.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
  return pts;
}

// The heart of "icons/heart", scaled by `k` about the centre of the square.
Shape Heart(float k = 1) {
  const Shape unit = Union({Circle({0.3f, 0.35f}, 0.22f), Circle({0.7f, 0.35f}, 0.22f),
                            Polygon({{0.1f, 0.42f}, {0.9f, 0.42f}, {0.5f, 0.9f}})});
  // The sample point is scaled by 1 / k rather than the shape by k: with k = 0.5, p.x = 0.75 tests
  // the unit heart at 1.0, so the heart appears half as large.
  return [=](Vec2 p) { return unit((p - Vec2(0.5f)) / k + Vec2(0.5f)); };
}

// "icons/hearts:N:M": a row of M hearts, the first N filled and the others
// drawn as outlines, so every count from 0 to M reads differently.
std::optional<GeneratedPicture> HeartsForm(std::string_view name) {
  constexpr std::string_view kPrefix = "icons/hearts:";
  if (!name.starts_with(kPrefix)) return std::nullopt;
  const std::string rest(name.substr(kPrefix.size()));
  int filled = -1, total = -1;
  char tail = 0;
  // The extra %c catches trailing text: "3:5" converts two values, "3:5x" three and is refused.
  // The limit of 8 also keeps the bitmap within 512 pixels of width.
  if (std::sscanf(rest.c_str(), "%d:%d%c", &filled, &total, &tail) != 2 || total < 1 || total > 8 ||
      filled < 0 || filled > total)
    throw FieldError("texture \"" + std::string(name) +
                     "\": expected icons/hearts:FILLED:TOTAL with 0 <= FILLED <= TOTAL <= 8");
  Bitmap img(kIcon * total, kIcon);
  // The outline is the full heart with a smaller one cut out, so both kinds have the same outer
  // edge.
  const Shape whole = Heart(0.92f), outline = Minus(whole, Heart(0.62f));
  for (int i = 0; i < total; ++i) {
    const Shape& heart = i < filled ? whole : outline;
    // Cell i of the row, in the heart's own unit square.
    Fill(
        img,
        [&heart, total, i](Vec2 p) {
          // With 5 hearts, p.x = 0.5 and i = 2 give 0.5, the middle of the third cell. Points in
          // other cells land outside 0..1, where the heart covers nothing, so each Fill over the
          // whole bitmap paints one cell.
          return heart({p.x * total - i, p.y});
        },
        kWhite);
  }
  return GeneratedPicture{img, {}};
}

Shape Speaker() {
  return Union({Box(0.12f, 0.38f, 0.32f, 0.62f),
                Polygon({{0.3f, 0.38f}, {0.55f, 0.15f}, {0.55f, 0.85f}, {0.3f, 0.62f}})});
}

Shape Cross(float inset, float halfWidth) {
  return Union({Stroke({inset, inset}, {1 - inset, 1 - inset}, halfWidth),
                Stroke({1 - inset, inset}, {inset, 1 - inset}, halfWidth)});
}

// ---------------------------------------------------------------- named pictures

using Generator = std::function<GeneratedPicture()>;

GeneratedPicture Solid(Color c) {
  return {Bitmap(4, 4, c), {}};
}

GeneratedPicture Checker(Color a, Color b) {
  constexpr int kSize = 64, kCell = 8;
  Bitmap img(kSize, kSize);
  // Cell indices are summed, so neighbours differ: x = 8, y = 0 gives 1 and colour b. Eight cells
  // a side, an even number, let the pattern repeat without a seam.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) img.set(x, y, ((x / kCell + y / kCell) % 2 == 0) ? a : b);
  return {img, {}};
}

GeneratedPicture Gradient(Color top, Color bottom) {
  constexpr int kHeight = 64;
  Bitmap img(4, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Divided by height - 1 so that the last row, 63 / 63, is exactly the bottom colour.
    const float t = y / float(kHeight - 1);
    const Color c{Lerp(top.r, bottom.r, t), Lerp(top.g, bottom.g, t), Lerp(top.b, bottom.b, t),
                  Lerp(top.a, bottom.a, t)};
    for (int x = 0; x < 4; ++x) img.set(x, y, c);
  }
  return {img, {}};
}

GeneratedPicture Rounded(int size, float radiusPx) {
  Bitmap img(size, size);
  // The shape needs the radius as a fraction, 16 / 64 = 0.25, while the border stays in pixels.
  // Making the border equal the radius keeps the whole curve inside the nine-slice corners, which
  // are not stretched. The radius may be at most half the size.
  const float r = radiusPx / size;
  Fill(img, RoundedBox(0, 0, 1, 1, r), kWhite);
  return {img, Vec4(radiusPx)};
}

GeneratedPicture Coin() {
  Bitmap img(kIcon, kIcon);
  const Vec2 c(0.5f, 0.5f);
  // Painted from back to front: dark rim, lighter face, thin ring, then the star. Reordering these
  // calls would hide the smaller parts.
  Fill(img, Circle(c, 0.48f), {0.80f, 0.55f, 0.10f, 1});
  Fill(img, Circle(c, 0.40f), {1.00f, 0.80f, 0.20f, 1});
  Fill(img, Ring(c, 0.30f, 0.34f), {0.85f, 0.62f, 0.12f, 1});
  Fill(img, Polygon(StarPoints(c, 0.2f, 0.09f, 5)), {1.0f, 0.93f, 0.55f, 1});
  return {img, {}};
}

const std::map<std::string, Generator, std::less<>>& FixedGenerators() {
  // Built on the first call and kept. It holds functions, so no picture is drawn until its name is
  // asked for, and std::less<> lets a string_view be looked up without making a string.
  static const std::map<std::string, Generator, std::less<>> table = {
      {"white", [] { return Solid(Color::white()); }},
      {"black", [] { return Solid(Color::black()); }},
      {"clear", [] { return Solid(Color::clear()); }},
      {"grey",
       [] {
         return Solid({0.5f, 0.5f, 0.5f, 1});
       }},
      {"checker",
       [] {
         return Checker(Color::white(), {0.6f, 0.6f, 0.6f, 1});
       }},
      {"gradient", [] { return Gradient(Color::white(), Color::black()); }},
      {"coin", Coin},
      {"ui/rounded", [] { return Rounded(64, 16); }},
      {"ui/panel", [] { return Rounded(128, 32); }},
      {"ui/circle",
       [] {
         return GeneratedPicture{Icon(Circle({0.5f, 0.5f}, 0.5f)), {}};
       }},
      {"icons/star",
       [] {
         return GeneratedPicture{Icon(Polygon(StarPoints({0.5f, 0.53f}, 0.47f, 0.2f, 5))), {}};
       }},
      {"icons/heart",
       [] {
         return GeneratedPicture{Icon(Heart()), {}};
       }},
      {"icons/star_outline",
       [] {
         // A smaller star about the same centre is cut out of the one used by "icons/star",
         // leaving its border.
         return GeneratedPicture{Icon(Minus(Polygon(StarPoints({0.5f, 0.53f}, 0.47f, 0.2f, 5)),
                                            Polygon(StarPoints({0.5f, 0.53f}, 0.33f, 0.14f, 5)))),
                                 {}};
       }},
      {"icons/play",
       [] {
         return GeneratedPicture{Icon(Polygon({{0.25f, 0.15f}, {0.85f, 0.5f}, {0.25f, 0.85f}})),
                                 {}};
       }},
      {"icons/pause",
       [] {
         return GeneratedPicture{
             Icon(Union({Box(0.22f, 0.15f, 0.42f, 0.85f), Box(0.58f, 0.15f, 0.78f, 0.85f)})), {}};
       }},
      {"icons/home",
       [] {
         return GeneratedPicture{
             Icon(Union({Polygon({{0.5f, 0.1f}, {0.92f, 0.5f}, {0.08f, 0.5f}}),
                         Minus(Box(0.2f, 0.45f, 0.8f, 0.9f), Box(0.42f, 0.62f, 0.58f, 0.9f))})),
             {}};
       }},
      {"icons/lock",
       [] {
         // The shackle is the upper half of a ring; two short boxes carry its ends down into the
         // body, which starts at 0.45. The circle cut from the body is the keyhole.
         return GeneratedPicture{
             Icon(Union({Minus(Ring({0.5f, 0.4f}, 0.14f, 0.24f), Box(0, 0.4f, 1, 1)),
                         Box(0.26f, 0.38f, 0.36f, 0.5f), Box(0.64f, 0.38f, 0.74f, 0.5f),
                         Minus(RoundedBox(0.18f, 0.45f, 0.82f, 0.92f, 0.06f),
                               Circle({0.5f, 0.65f}, 0.06f))})),
             {}};
       }},
      {"icons/sound_on",
       [] {
         // Each sound wave is a ring with everything left of x = 0.62 removed, leaving an arc on
         // the right.
         return GeneratedPicture{
             Icon(Union({Speaker(), Minus(Ring({0.55f, 0.5f}, 0.14f, 0.2f), Box(0, 0, 0.62f, 1)),
                         Minus(Ring({0.55f, 0.5f}, 0.28f, 0.34f), Box(0, 0, 0.62f, 1))})),
             {}};
       }},
      {"icons/sound_off",
       [] {
         return GeneratedPicture{
             Icon(Union({Speaker(), Stroke({0.65f, 0.35f}, {0.9f, 0.65f}, 0.045f),
                         Stroke({0.9f, 0.35f}, {0.65f, 0.65f}, 0.045f)})),
             {}};
       }},
      {"icons/music",
       [] {
         return GeneratedPicture{
             Icon(Union(
                 {Circle({0.32f, 0.75f}, 0.13f), Box(0.38f, 0.15f, 0.45f, 0.75f),
                  Polygon({{0.38f, 0.12f}, {0.78f, 0.25f}, {0.78f, 0.38f}, {0.45f, 0.27f}})})),
             {}};
       }},
      {"icons/restart",
       [] {
         // The ring's upper right quarter is cut away, and the triangle at the gap's start,
         // pointing right, makes the arrowhead.
         return GeneratedPicture{
             Icon(Union({Minus(Ring({0.5f, 0.52f}, 0.24f, 0.34f), Box(0.5f, 0, 1, 0.5f)),
                         Polygon({{0.45f, 0.02f}, {0.7f, 0.23f}, {0.45f, 0.4f}})})),
             {}};
       }},
      {"icons/close",
       [] {
         return GeneratedPicture{Icon(Cross(0.2f, 0.07f)), {}};
       }},
      {"icons/check",
       [] {
         return GeneratedPicture{Icon(Union({Stroke({0.15f, 0.52f}, {0.4f, 0.78f}, 0.07f),
                                             Stroke({0.4f, 0.78f}, {0.87f, 0.25f}, 0.07f)})),
                                 {}};
       }},
      {"icons/arrow",
       [] {
         return GeneratedPicture{
             Icon(Union({Box(0.1f, 0.42f, 0.6f, 0.58f),
                         Polygon({{0.55f, 0.2f}, {0.92f, 0.5f}, {0.55f, 0.8f}})})),
             {}};
       }},
      {"icons/share",
       [] {
         return GeneratedPicture{
             Icon(
                 Union({Circle({0.25f, 0.5f}, 0.12f), Circle({0.75f, 0.22f}, 0.12f),
                        Circle({0.75f, 0.78f}, 0.12f), Stroke({0.25f, 0.5f}, {0.75f, 0.22f}, 0.04f),
                        Stroke({0.25f, 0.5f}, {0.75f, 0.78f}, 0.04f)})),
             {}};
       }},
  };
  return table;
}

Color HexColor(std::string_view text) {
  return Codec<Color>::parseHex(std::string(text));
}

// "checker:#a:#b" / "gradient:#top:#bottom"
std::optional<GeneratedPicture> TwoColourForm(std::string_view name) {
  const auto first = name.find(':');
  // When there is no colon, first + 1 wraps to 0 and this search finds nothing either; the test
  // below then returns.
  const auto second = name.find(':', first + 1);
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view kind = name.substr(0, first);
  // Other prefixes are simply unknown names, so they give no picture; a known kind with a missing
  // second colour is an error and throws.
  if (kind != "checker" && kind != "gradient") return std::nullopt;
  if (second == std::string_view::npos)
    throw FieldError("texture \"" + std::string(name) + "\": expected " + std::string(kind) +
                     ":#rrggbb:#rrggbb");
  // In "checker:#fff000:#000000" the colons are at 7 and 15, so this takes 7 characters from 8,
  // "#fff000".
  const Color a = HexColor(name.substr(first + 1, second - first - 1));
  const Color b = HexColor(name.substr(second + 1));
  return kind == "checker" ? Checker(a, b) : Gradient(a, b);
}

}  // namespace

std::optional<GeneratedPicture> GeneratePicture(std::string_view name) {
  if (name.starts_with("#")) return Solid(HexColor(name));
  const auto& fixed = FixedGenerators();
  // Exact names come before the parametrised forms, so plain "checker" uses its default colours
  // and "checker:#a:#b" falls through to TwoColourForm. An empty result means an unknown name; a
  // malformed hearts or two-colour name throws instead.
  if (auto it = fixed.find(name); it != fixed.end()) return it->second();
  if (auto hearts = HeartsForm(name)) return hearts;
  return TwoColourForm(name);
}

std::vector<std::string> GeneratedPictureNames() {
  std::vector<std::string> names;
  // The table is a sorted map, so the names come out in alphabetical order.
  for (const auto& [name, gen] : FixedGenerators()) names.push_back(name);
  return names;
}

}  // namespace engine
