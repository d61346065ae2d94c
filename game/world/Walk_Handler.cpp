#include "game/world/Walk_Handler.hpp"

bool Walk_Handler::IsMove = false;
