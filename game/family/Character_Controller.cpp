#include "game/family/Character_Controller.hpp"

engine::Ref<Character_Controller> Character_Controller::instance;
