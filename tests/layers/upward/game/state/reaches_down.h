#pragma once
// A folder reaching down, as it may: with core's include above, the two folders
// include each other in a cycle, which the check names and refuses.
#include "game/core/text_records.h"
