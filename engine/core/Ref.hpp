#pragma once
// Ref<T>: a generation-checked handle to a scene object or component. It reads
// empty once its target is destroyed; dereferencing an empty Ref throws
// MissingReference, which the frame loop's guard turns into one logged error.

#include <compare>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Errors.hpp"
#include "engine/core/Object.hpp"

namespace engine {

// Type-erased handle, used by reflection and the scenario runner.
struct RefBase {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  Object* object() const { return detail::Resolve(slot, generation); }
  bool operator==(const RefBase&) const = default;
};

template <class T>
class Ref {
 public:
  using element_type = T;
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (p) base_ = {p->slot(), p->generation()};
  }
  Ref(T& p) : Ref(&p) {}
  template <class U>
  requires std::is_base_of_v<T, U> &&(!std::is_same_v<T, U>)Ref(const Ref<U>& other)
      : Ref(other.get()) {}

  // Typed view of an erased handle; empty when the target is not a T.
  static Ref FromBase(RefBase base) {
    Ref r;
    if (Object* o = base.object()) r = dynamic_cast<T*>(o);
    return r;
  }

  T* get() const {
    Object* o = base_.object();
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  const RefBase& base() const { return base_; }
  void reset() { base_ = {}; }

 private:
  T& deref() const {
    T* p = get();
    if (!p) throw MissingReference(std::string("missing reference to ") + typeid(T).name());
    return *p;
  }
  RefBase base_;
};

}  // namespace engine
