#pragma once
// A camera: how the world is projected to the screen. Screen points are in
// pixels with the origin at the bottom left; a screen point's z is the
// distance in world units in front of the camera.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ray.hpp"
#include "engine/core/Reflect.hpp"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
  HOMEDAY_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras draw from low to high depth
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
  Vec4 rect{0, 0, 1, 1};  // viewport: x, y, width, height as fractions of the screen

  void reflect(Visitor& v) override;

  // The first enabled camera on an active object tagged "MainCamera"; null if none.
  static Camera* main();
  // Enabled cameras on active objects in drawing order (depth, then scene order).
  static std::vector<Camera*> allCameras();

  Vec4 pixelRect() const;  // x, y, width, height in pixels
  float aspect() const;
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  Ray ScreenPointToRay(Vec3 screenPoint) const;
  Ray ScreenPointToRay(Vec2 screenPoint) const { return ScreenPointToRay(Vec3(screenPoint, 0)); }
  Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
  Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;

 private:
  // The point of the view at normalised device x, y and distance z.
  Vec3 cameraSpacePoint(Vec2 ndc, float z) const;
};

// Clear flags are written by name ("SolidColor") or by their number.
template <>
struct Codec<CameraClearFlags> {
  static Json write(CameraClearFlags f, const DumpContext&);
  static CameraClearFlags read(const Json& j, LoadContext&);
};

}  // namespace engine
