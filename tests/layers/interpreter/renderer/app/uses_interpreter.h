#pragma once
// Above the interpreter: it may include any of its folders.
#include "renderer/display_lists/processor/walk.h"
