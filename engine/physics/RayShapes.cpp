/*
 * Solves quadratics for the point where a ray segment first enters a sphere or a capsule.
 * RayClosedForm picks the solver by the object's Bullet shape type and feeds it the world pose;
 * the capsule solver reuses the sphere one for its ends. Fractions run from 0 at `from` to 1 at
 * `to`, normals point outward, and a ray starting inside the shape gets no entry.
 */
#include "engine/physics/RayShapes.hpp"

#include <cmath>

namespace engine::detail {

std::optional<RayEntry> RaySphere(const btVector3& from, const btVector3& to,
                                  const btVector3& center, btScalar radius) {
  const btVector3 m = from - center;
  const btVector3 d = to - from;
  const btScalar c = m.length2() - radius * radius;
  const btScalar b = m.dot(d);
  const btScalar a = d.length2();
  if (c <= 0 || b >= 0 || a <= 0) return std::nullopt;  // inside, or heading away
  // `b` is half the usual linear term, so the 4 and 2 drop out. From z = -5 to 5 at a unit sphere
  // on the origin: a = 100, b = -50, c = 24, disc = 100, t = 0.4, which is z = -1.
  const btScalar disc = b * b - a * c;
  if (disc < 0) return std::nullopt;
  const btScalar t = (-b - std::sqrt(disc)) / a;
  if (t > 1) return std::nullopt;
  return RayEntry{t, (m + d * t).normalized()};
}

namespace {

// The nearer of two optional entries.
void KeepNearer(std::optional<RayEntry>& best, const std::optional<RayEntry>& e) {
  if (e && (!best || e->fraction < best->fraction)) best = e;
}

btScalar SegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  btScalar s = len2 > 0 ? (p - a).dot(ab) / len2 : 0;
  s = s < 0 ? 0 : (s > 1 ? 1 : s);
  return (p - (a + ab * s)).length2();
}

}  // namespace

std::optional<RayEntry> RayCapsule(const btVector3& from, const btVector3& to, const btVector3& a,
                                   const btVector3& b, btScalar radius) {
  // Checked for the whole capsule first: a start inside the cylinder could otherwise report
  // entering an end sphere from within.
  if (SegmentDistance2(from, a, b) <= radius * radius) return std::nullopt;
  // The union's first entry is the nearest entry into its parts: the two end
  // spheres and the side of the cylinder between them.
  std::optional<RayEntry> best = RaySphere(from, to, a, radius);
  KeepNearer(best, RaySphere(from, to, b, radius));
  const btVector3 axis = b - a;
  const btScalar length = axis.length();
  if (length <= 0) return best;
  const btVector3 w = axis / length;
  const btVector3 m = from - a;
  const btVector3 d = to - from;
  // Without the parts along the axis, the side becomes a circle in the plane across it.
  const btVector3 mPerp = m - w * m.dot(w);
  const btVector3 dPerp = d - w * d.dot(w);
  const btScalar qa = dPerp.length2();
  const btScalar qb = mPerp.dot(dPerp);
  const btScalar qc = mPerp.length2() - radius * radius;
  // A ray parallel to the axis has qa = 0 and can enter only through an end sphere.
  if (qa <= 0 || qb >= 0) return best;
  const btScalar disc = qb * qb - qa * qc;
  if (disc < 0) return best;
  const btScalar t = (-qb - std::sqrt(disc)) / qa;
  const btScalar along = (m + d * t).dot(w);
  // A start beyond an end but within `radius` of the axis line has qc < 0 and so a negative t; the
  // end spheres answer for it.
  if (t >= 0 && t <= 1 && along >= 0 && along <= length)
    KeepNearer(best, RayEntry{t, (mPerp + dPerp * t).normalized()});
  return best;
}

// True with an empty `entry` is a definite miss; false means the shape has no solver here and
// `entry` is untouched.
bool RayClosedForm(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                   std::optional<RayEntry>& entry) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      entry = RaySphere(from, to, pose.getOrigin(),
                        static_cast<const btSphereShape*>(shape)->getRadius());
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const btVector3 axis = pose.getBasis().getColumn(capsule->getUpAxis());
      // Bullet's half height leaves out the round ends, so this reaches the end spheres' centres.
      const btVector3 half = axis * capsule->getHalfHeight();
      entry = RayCapsule(from, to, pose.getOrigin() - half, pose.getOrigin() + half,
                         capsule->getRadius());
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine::detail
