// The state reaching up to the processor that walks above it: refused, and with
// the processor's include below the two folders are a knot.
#include "renderer/display_lists/processor/walk.h"
#include "renderer/display_lists/state/hub.h"
