/*
 * Gives each new object a table slot, the most recently freed one first, and takes it back on
 * destruction.
 */
#include "engine/core/Object.hpp"

namespace engine {
namespace detail {
// Never freed, like the slot table.
std::vector<std::uint32_t>& FreeSlots() {
  static auto* free = new std::vector<std::uint32_t>();
  return *free;
}
}  // namespace detail

Object::Object() {
  auto& slots = detail::Slots();
  auto& free = detail::FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    // Never 0, because the table starts with one reserved entry.
    slot_ = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
}

Object::~Object() {
  auto& e = detail::Slots()[slot_];
  e.object = nullptr;
  // The slot's next owner inherits this, so a handle holding generation 1 fails against 2.
  ++e.generation;
  detail::FreeSlots().push_back(slot_);
}

}  // namespace engine
