#pragma once
// Element events for mod code: the UI thread queues one record per registered
// callback each time an element handles an event, and the game side runs them
// later on a game thread with the element's context open.

#include <cstdint>

#include "frontend/ui_event.h"
#include "frontend/ui_ids.h"
#include "runtime/vuderu_context.h"

namespace vuderuui {

struct QueuedCallback {
    ResourceId resource;
    Event event;
    ElementCallback callback;
};

// Copies the three into a record on one process-wide lock-free queue; never blocks.
void queue_mod_callback(ResourceId resource, const Event& event, const ElementCallback& callback);
// Takes the oldest queued record; false when none waits.
bool take_mod_callback(QueuedCallback& out);

// Called from game code: runs every queued record in order. Each event becomes a
// 16-byte record on the MIPS stack (the type word first, then its values); the
// mod function at the record's address is called with a0 = the element's id,
// a1 = the record's address, a2 = the user data, inside the element's context.
// Text, Navigate and MouseButton events are not handed to mods.
void run_mod_callbacks(uint8_t* rdram, vuderu_context* ctx);

}  // namespace vuderuui
