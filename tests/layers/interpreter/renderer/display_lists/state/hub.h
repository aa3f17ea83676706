#pragma once
// Reaches down to the records, as it may.
#include "renderer/display_lists/records/command.h"
