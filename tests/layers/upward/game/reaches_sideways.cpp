// A folder reaching sideways to one on its own layer: refused too.
#include "input/profiles.h"
#include "runtime/rdram.h"
