#pragma once
// Element events for mod code: when an element that carries mod callbacks
// handles an event, one record per callback goes on a process-wide lock-free
// queue (room for 1024 records made at start); a drain that game code calls on
// a game thread takes them in order, writes each event as a 16-byte record in
// RDRAM and calls the mod function with it, the callback's context open only
// around the call.

#include <cstdint>

#include "frontend/ui_event.h"
#include "frontend/ui_ids.h"
#include "runtime/vuderu_context.h"

namespace vuderuui {

using UICallback = ElementCallback;

struct QueuedCallback {
    ResourceId resource;
    Event event;
    UICallback callback;
};

// Copies the three into a record on the queue through the calling thread's
// producer; takes no lock.
void queue_ui_callback(ResourceId resource, const Event& event, const UICallback& callback);
// Takes the oldest queued record; false when none waits.
bool take_ui_callback(QueuedCallback& out);

// Writes the event's record at `record` (four 32-bit words in host order: the
// type, then the values of the table below, the rest 0). Text, navigate and
// mouse-button events have no record: only word 0 is written and the answer is
// false.
//   click       x bits, y bits, 0
//   focus, hover, enable   1 when active else 0, 0, 0
//   drag        x bits, y bits, phase (1 start, 2 move, 3 end)
//   update      0, 0, 0
//   menu action the action, 0, 0
bool write_event_record(const Event& event, uint8_t* record);

// The drain, called as game code on a game thread. The record lies at the
// caller's stack pointer (its 16-byte argument area); the stack pointer is
// lowered by 16 for the calls, so each mod function gets an argument area of
// its own below the record, and restored at the end. Each record's function
// gets a0 = the element's resource id, a1 = the record's address, a2 = the
// user value. A callback whose context is gone is skipped; an address without
// a function ends the process (the lookup's report).
void run_queued_ui_callbacks(uint8_t* rdram, vuderu_context* ctx);

}  // namespace vuderuui
