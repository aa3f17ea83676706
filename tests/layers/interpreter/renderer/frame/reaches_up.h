#pragma once
// Below the interpreter: the frame pipeline may not know its state.
#include "renderer/display_lists/state/hub.h"
