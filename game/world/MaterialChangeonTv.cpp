#include "game/world/MaterialChangeonTv.hpp"
