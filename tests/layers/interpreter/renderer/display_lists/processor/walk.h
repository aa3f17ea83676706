#pragma once
// The processor reaching down to the state, as it may.
#include "renderer/display_lists/records/command.h"
#include "renderer/display_lists/state/hub.h"
