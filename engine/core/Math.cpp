/*
 * Vector, quaternion and angle helpers on top of glm, with angles passed in and out in degrees.
 * Blend factors are clamped to 0..1, so interpolation does not overshoot its ends, and several
 * functions test for a near-zero length before dividing by it. RotateTowards and LerpAngle build
 * on the angle differences computed here.
 */
#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Quat AngleAxis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-12f) return IdentityQuat();
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

namespace {

// AngleAxis about a unit axis, to the bit: the axis needs no normalising, and
// a zero angle (of either sign) has the sine and cosine it would be given,
// without asking for them. Most joints turn about one or two axes only.
Quat AxisTurn(float degrees, Vec3 unitAxis) {
  const float half = degrees * kDeg2Rad * 0.5f;
  if (half == 0) return Quat(1.f, unitAxis * half);
  return Quat(std::cos(half), unitAxis * std::sin(half));
}

}  // namespace

Quat Euler(Vec3 d) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return AxisTurn(d.y, vec3::up) * AxisTurn(d.x, vec3::right) * AxisTurn(d.z, vec3::forward);
}

// Brings an angle into 0..360, 360 excluded: -90 becomes 270. Values within 0.0001 of 360 snap to
// 0, since a tiny negative angle plus 360 can round to 360 itself.
static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f - 1e-4f) r = 0.f;
  return r;
}

Vec3 EulerAngles(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Rotation matrix of Ry * Rx * Rz; m[col][row] in glm.
  const glm::mat3 m = glm::mat3_cast(q);
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);  // row 1, col 2
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold Z into Y
    // Here Y and Z turn about the same line, so only their combination can be recovered. With x =
    // 90, y = 50 and z = 20 the result is y = 30 and z = 0, the same rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (SqrMagnitude(forward) < 1e-12f) return IdentityQuat();
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (SqrMagnitude(r) < 1e-12f) {
    // Looking straight along `up`: any right vector will do.
    r = glm::cross(std::abs(f.y) < 0.99f ? vec3::up : vec3::right, f);
  }
  r = glm::normalize(r);
  // Recomputed from the other two axes, so `up` need not be perpendicular to `forward`.
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value; the result lies in 0..180.
  // Differences below about 0.16 degrees are reported as exactly 0.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero. For 90 degrees apart and a limit of 30,
  // the blend factor is 1/3.
  if (angle == 0.f) return to;
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float Angle(Vec3 from, Vec3 to) {
  const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.f;
  return std::acos(std::clamp(glm::dot(from, to) / denom, -1.f, 1.f)) * kRad2Deg;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float dist = Magnitude(d);
  if (dist <= maxDelta || dist == 0.f) return target;
  return current + d / dist * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) {
  return std::clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
  // Works for a descending range too: a = 10, b = 0, v = 7.5 gives 0.25.
  return a == b ? 0.f : Clamp01((v - a) / (b - a));
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The slope is zero at both ends; t = 0.25 becomes 0.15625.
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

float Repeat(float t, float length) {
  // floor rounds down, so negative input wraps upwards: -30 with length 360 gives 330. The length
  // must be above zero; the clamp absorbs rounding.
  return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  // Rises to length, then falls back: t = 4 with length 3 gives 2.
  return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // Picks the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20.
  if (d > 180.f) d -= 360.f;
  return d;
}

float LerpAngle(float a, float b, float t) {
  // The result is not wrapped: halfway from 350 to 10 is 360.
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Magnitude(Vec3 v) {
  return std::sqrt(SqrMagnitude(v));
}
float SqrMagnitude(Vec3 v) {
  return glm::dot(v, v);
}
Vec3 Normalized(Vec3 v) {
  const float m = Magnitude(v);
  return m > 1e-5f ? v / m : vec3::zero;
}
float Distance(Vec3 a, Vec3 b) {
  return Magnitude(a - b);
}
Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  const float m = Magnitude(v);
  return m > maxLength ? v / m * maxLength : v;
}
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
  const float n2 = SqrMagnitude(normal);
  // Dividing by the squared length lets the normal have any length but near zero, which returns v
  // unchanged.
  return n2 < 1e-12f ? v : v - normal * (glm::dot(v, normal) / n2);
}
Vec3 Reflect(Vec3 d, Vec3 n) {
  // n must be a unit vector, or the result is scaled wrongly.
  return d - 2.f * glm::dot(d, n) * n;
}

Mat4 TRS(Vec3 position, const Quat& rotation, Vec3 scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies scale before rotation, along the object's own axes.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.f);
  return m;
}

}  // namespace engine
