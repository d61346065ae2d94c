#pragma once
// Base of everything a Ref can point at. Each live object owns a slot in a
// process-wide table; the slot's generation changes when the object dies, so
// old handles read as empty instead of dangling.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assert.hpp"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }
  // False once Destroy() has been asked for (the object may live to frame end).
  bool alive() const { return !destroyRequested_; }
  virtual std::string describe() const = 0;

 protected:
  friend class World;
  bool destroyRequested_ = false;

 private:
  std::uint32_t slot_;
  std::uint32_t generation_;
};

namespace detail {
struct SlotEntry {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Slot 0 is never used, so a zeroed handle is empty. Never freed: objects
// held by function-local statics (the World among them) may be destroyed
// after any other static at exit and still need the table. Inline: every
// scene handle resolved asks for it.
inline std::vector<SlotEntry>& Slots() {
  static auto* slots = new std::vector<SlotEntry>(1);
  return *slots;
}
inline Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
  HOMEDAY_ASSERT(OnMainThread(), "a scene handle was resolved off the main thread");
  auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const SlotEntry& e = slots[slot];
  return e.generation == generation ? e.object : nullptr;
}
}  // namespace detail

}  // namespace engine
