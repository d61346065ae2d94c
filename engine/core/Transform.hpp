#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
  HOMEDAY_COMPONENT(Transform)
 public:
  ~Transform() override;
  void reflect(Visitor& v) override;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  // Setting the value a transform already holds (to the bit) changes
  // nothing, and stamps nothing: figures pose every joint every frame, and
  // most joints hold still.
  void setLocalPosition(Vec3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    touch();
  }
  void setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    eulerSet_ = false;
    touch();
  }
  void setLocalScale(Vec3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    touch();
  }
  void setLocalEulerAngles(Vec3 e) {
    if (eulerSet_ && SameBits(e, localEuler_)) return;  // the rotation is Euler(e) already
    localRotation_ = Euler(e);
    localEuler_ = e;
    eulerSet_ = true;
    touch();
  }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(const Quat& q);
  void setEulerAngles(Vec3 e) { setRotation(Euler(e)); }
  void SetPositionAndRotation(Vec3 p, const Quat& q);

  Vec3 forward() const { return rotation() * vec3::forward; }
  Vec3 right() const { return rotation() * vec3::right; }
  Vec3 up() const { return rotation() * vec3::up; }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 target, Vec3 worldUp = vec3::up);
  void LookAt(const Transform& target, Vec3 worldUp = vec3::up) {
    LookAt(target.position(), worldUp);
  }

  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world pose by default; with worldPositionStays false the local
  // values are kept and the world pose follows the new parent.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Checked: throws IndexOutOfRange for a bad index.
  Transform& GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Direct child by name, or a path "a/b/c" below this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // Change stamps: every change to a transform (its values or its parent)
  // stamps it and everything below it with the current epoch, so a reader
  // that remembers the epoch it last looked in (the physics world) can skip
  // what has not moved since. The reader advances the epoch after looking.
  std::uint64_t changeStamp() const { return changed_; }
  static std::uint64_t ChangeEpoch() { return epoch_; }
  static void AdvanceChangeEpoch() { ++epoch_; }
  // A watched transform is listed each time it is stamped (once an epoch), so
  // the reader visits what moved instead of looking at everything it placed.
  // TakeMoved hands the list over and starts an empty one (`into` is emptied
  // and its storage reused); a listed transform destroyed since reads empty.
  void watch() { watched_ = true; }
  static void TakeMoved(std::vector<Ref<Transform>>& into) {
    into.clear();
    into.swap(moved_);
  }

 private:
  friend class World;
  friend class GameObject;
  void detachFromParent();
  static bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  // Stamps this subtree; a transform already stamped in this epoch has its
  // subtree stamped too, so repeated moves in one epoch stop there.
  void touch() {
    if (changed_ == epoch_) return;
    changed_ = epoch_;
    if (watched_) moved_.emplace_back(this);
    for (Transform* child : children_) child->touch();
  }
  inline static std::uint64_t epoch_ = 1;
  inline static std::vector<Ref<Transform>> moved_;
  std::uint64_t changed_ = 0;
  bool watched_ = false;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  // The angles the local rotation was last set from, while it still is.
  Vec3 localEuler_{0, 0, 0};
  bool eulerSet_ = false;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
