/*
 * Gives the class-wide reference `ins` its one definition.
 */
#include "game/world/Hand_objects.hpp"

engine::Ref<Hand_objects> Hand_objects::ins;
