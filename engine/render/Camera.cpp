/*
 * Turns a camera's settings and transform into view and projection matrices, and converts points
 * between screen and world. Both directions go through the viewport in pixels, so they follow the
 * current screen size. The matrices are left-handed with clip depth from -1 to 1 and are computed
 * afresh on each call. The codec at the end maps clear flags to names and back.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Screen.hpp"

namespace engine {

void Camera::reflect(Visitor& v) {
  v.field("fieldOfView", fieldOfView);
  v.field("nearClipPlane", nearClipPlane);
  v.field("farClipPlane", farClipPlane);
  v.field("depth", depth);
  v.field("orthographic", orthographic);
  v.field("orthographicSize", orthographicSize);
  v.field("clearFlags", clearFlags);
  v.field("backgroundColor", backgroundColor);
  v.field("rect", rect);
}

Camera* Camera::main() {
  Camera* found = nullptr;
  ForEachActiveObject([&](GameObject& go) {
    // Returning true moves on to the next object; false ends the search at the first match.
    if (!go.CompareTag("MainCamera")) return true;
    // Asked every frame: the components are looked at in place, not listed.
    for (const auto& component : go.components()) {
      auto* c = dynamic_cast<Camera*>(component.get());
      if (c && c->alive() && c->enabled()) {
        found = c;
        return false;
      }
    }
    return true;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  for (Camera* c : GameObject::FindObjectsOfType<Camera>())
    if (c->enabled()) cameras.push_back(c);
  // The stable sort keeps cameras of equal depth in the order they were found.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Vec4 Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::aspect() const {
  const Vec4 r = pixelRect();
  // A viewport without height gives 1 instead of dividing by zero.
  return r.w > 0 ? r.z / r.w : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Scale does not distort a camera's view.
  return glm::inverse(TRS(t.position(), t.rotation(), vec3::one));
}

Mat4 Camera::projectionMatrix() const {
  const float a = aspect();
  // With size 5 and aspect 2 the view spans -10 to 10 across and -5 to 5 up.
  if (orthographic)
    return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                           orthographicSize, nearClipPlane, farClipPlane);
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, a, nearClipPlane, farClipPlane);
}

Vec3 Camera::cameraSpacePoint(Vec2 ndc, float z) const {
  if (orthographic) return {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, z};
  // Half the view height at distance 1. At 60 degrees it is tan(30°) = 0.577, so at z = 10 the top
  // edge lies 5.77 above the centre.
  const float h = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  return {ndc.x * h * aspect() * z, ndc.y * h * z, z};
}

namespace {

Vec2 ToNdc(const Vec4& pixels, Vec2 screen) {
  // Viewport edges map to -1 and 1: in a viewport 800 wide starting at 0, pixel 200 gives -0.5.
  return {(screen.x - pixels.x) / pixels.z * 2 - 1, (screen.y - pixels.y) / pixels.w * 2 - 1};
}

}  // namespace

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
  const Vec3 local = cameraSpacePoint(ToNdc(pixelRect(), Vec2(screenPoint)), screenPoint.z);
  // Uses the same unscaled transform that worldToCameraMatrix inverts, so both directions agree on
  // a scaled object too.
  return TRS(transform().position(), transform().rotation(), vec3::one) * Vec4(local, 1);
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
  // Rays start on the near plane, like the picture itself.
  const Vec3 start = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane});
  // Orthographic rays are parallel; perspective rays fan out from the camera's position.
  if (orthographic) return {start, transform().forward()};
  return {start, glm::normalize(start - transform().position())};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
  const Vec4 local = worldToCameraMatrix() * Vec4(worldPoint, 1);
  const Vec4 clip = projectionMatrix() * local;
  const Vec4 r = pixelRect();
  // A point behind a perspective camera lands mirrored; its negative z tells
  // the caller so.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // The returned z is the camera-space distance, not projected depth, so the result can go back
  // into ScreenToWorldPoint.
  return {r.x + (clip.x / w + 1) * 0.5f * r.z, r.y + (clip.y / w + 1) * 0.5f * r.w, local.z};
}

namespace {
constexpr std::array<const char*, 4> kClearNames = {"Skybox", "SolidColor", "Depth", "Nothing"};
}

Json Codec<CameraClearFlags>::write(CameraClearFlags f, const DumpContext&) {
  // The enum starts at 1 and the names at index 0.
  return kClearNames[static_cast<std::size_t>(f) - 1];
}

CameraClearFlags Codec<CameraClearFlags>::read(const Json& j, LoadContext&) {
  if (j.is_number_integer() && j.get<int>() >= 1 && j.get<int>() <= 4)
    return static_cast<CameraClearFlags>(j.get<int>());
  if (j.is_string())
    for (std::size_t i = 0; i < kClearNames.size(); ++i)
      if (j.get<std::string>() == kClearNames[i]) return static_cast<CameraClearFlags>(i + 1);
  // Unknown names and numbers outside 1 to 4 end up here.
  detail::Expected("clear flags: \"Skybox\", \"SolidColor\", \"Depth\" or \"Nothing\" (1 to 4)", j);
}

}  // namespace engine
