#pragma once
// Reaches up to the editor: the frame pipeline may not know it.
#include "renderer/presets/panel.h"
