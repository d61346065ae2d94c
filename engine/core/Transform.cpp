/*
 * Places an object in a tree of parents by storing its position, rotation and scale relative to
 * the parent. World values are worked out by climbing the parents on each read, and the world
 * setters convert into the parent's space before they store. SetParent moves an object between a
 * parent's child list and the scene's list of roots, and can correct the local values so that it
 * stays put in the world.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"

namespace engine {

Transform::~Transform() = default;

void Transform::reflect(Visitor& v) {
  v.field("position", localPosition_);
  v.field("rotation", localRotation_);
  v.field("scale", localScale_);
  eulerSet_ = false;
  touch();  // the visitor may have set them
}

Mat4 Transform::localToWorldMatrix() const {
  const Mat4 local = TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale it is
// only an approximation.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
  const Quat local =
      parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  // Compared bit by bit: an unchanged rotation skips touch() and keeps eulerSet_, while -q counts
  // as a change although it means the same orientation.
  if (std::memcmp(&local, &localRotation_, sizeof local) == 0) return;
  localRotation_ = local;
  eulerSet_ = false;
  touch();
}

void Transform::SetPositionAndRotation(Vec3 p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.f));
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.f));
}

void Transform::Translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

// The side of the product picks the axes: r on the right turns about the object's own axes, r on
// the left about the world's.
void Transform::Rotate(Vec3 euler, Space space) {
  const Quat r = Euler(euler);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat r = AngleAxis(degrees, axis);
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (SqrMagnitude(dir) < 1e-12f) return;
  setRotation(LookRotation(dir, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw IndexOutOfRange("child index " + std::to_string(index) + " is out of range for '" +
                          gameObject().name + "' with " + std::to_string(childCount()) +
                          " children");
  return *children_[static_cast<std::size_t>(index)];
}

// Without a parent the index is the place among the scene's roots, or 0 when there is no scene.
int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& list = parent_->children_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
  }
  const Scene* scene = gameObject().scene();
  if (!scene) return 0;
  const auto& roots = scene->roots();
  return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject_) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the removal: of 4 children, 3 remain, so index 9 becomes 3 and the object goes
  // last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// Each path part names a direct child. If two children are called "a" and only the second holds
// "b", "a/b" still finds it, because a failed branch moves on to the next.
Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Counts an object as its own child, which is how SetParent also refuses to parent it to itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::detachFromParent() {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
  } else if (Scene* s = gameObject_->scene_) {
    s->removeRoot(*gameObject_);
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this))
    throw std::invalid_argument("cannot parent '" + gameObject().name + "' under its own child");
  // World values and scene are read while the old links still stand; after the detach they would
  // describe another place.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  Scene* scene = gameObject().scene();
  detachFromParent();
  gameObject_->scene_ = nullptr;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  } else {
    gameObject_->scene_ = scene;
    if (scene) scene->roots_.push_back(gameObject_);
  }
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    // World scale 6 under a parent of scale 2 gives 3; an axis where the parent's scale is 0 takes
    // the world scale undivided.
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
  }
  changed_ = 0;  // a new parent: stamped afresh whatever the epoch
  touch();
  World::current().refreshActive(*gameObject_);
}

}  // namespace engine
