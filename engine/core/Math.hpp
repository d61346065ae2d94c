#pragma once
// Vector math with the conventions the game's numbers were written against:
// left-handed coordinates (+Z forward, +Y up, +X right), Euler angles in
// degrees applied Z first, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // w, x, y, z
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
}  // namespace vec3

inline Quat IdentityQuat() {
  return Quat(1, 0, 0, 0);
}

// Rotation by `degrees` about `axis` (need not be normalised).
Quat AngleAxis(float degrees, Vec3 axis);
// Euler degrees (x, y, z) applied Z, then X, then Y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
  return Euler(Vec3(x, y, z));
}
// Inverse of Euler(): each angle in [0, 360).
Vec3 EulerAngles(const Quat& q);
// Rotation whose forward (+Z) looks along `forward` with `up` as close to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = vec3::up);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
float Angle(Vec3 from, Vec3 to);

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float InverseLerp(float a, float b, float v);
// Hermite smooth step between `from` and `to` with t clamped to [0, 1].
float SmoothStep(float from, float to, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);

float Magnitude(Vec3 v);
float SqrMagnitude(Vec3 v);
Vec3 Normalized(Vec3 v);  // zero for a (near) zero vector
float Distance(Vec3 a, Vec3 b);
Vec3 ClampMagnitude(Vec3 v, float maxLength);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
Vec3 Reflect(Vec3 direction, Vec3 normal);

// Translation * rotation * scale.
Mat4 TRS(Vec3 position, const Quat& rotation, Vec3 scale);

}  // namespace engine
