/*
 * Exposes the held item references to reflection and, on waking, stores this holder in a shared
 * static, which each later holder to wake overwrites.
 */
#include "game/family/Hand_objects.hpp"

#include "engine/core/Reflect.hpp"

engine::Ref<Hand_objects> Hand_objects::ins;

void Hand_objects::reflect(engine::Visitor& v) {
  v.classField("ins", ins);
  v.field("petfood", petfood);
  v.field("SoupBowl", SoupBowl);
  v.field("Cookies", Cookies);
  v.field("Cake", Cake);
  v.field("SchoolBag", SchoolBag);
  v.field("newspaper", newspaper);
  v.field("book", book);
  v.field("cane", cane);
}

void Hand_objects::Awake() {
  ins = this;
}
