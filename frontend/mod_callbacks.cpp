#include "frontend/mod_callbacks.h"

#include <bit>

#include "frontend/ui_context.h"
#include "os/lock_free.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace vuderuui {
namespace {

moodycamel::ConcurrentQueue<QueuedCallback>& callback_queue() {
    static moodycamel::ConcurrentQueue<QueuedCallback> queue;
    return queue;
}

// Writes the event's record at `address`; false for events mods do not get.
bool write_event_record(uint8_t* rdram, uint32_t address, const Event& event) {
    using vuderu::store_f32;
    using vuderu::store_u32;
    using vuderu::store_u8;
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, address + i, 0);
    store_u32(rdram, address, static_cast<uint32_t>(event.type));
    switch (event.type) {
        case EventType::Click: {
            const auto& click = std::get<EventClick>(event.variant);
            store_f32(rdram, address + 4, click.x);
            store_f32(rdram, address + 8, click.y);
            return true;
        }
        case EventType::Focus: store_u8(rdram, address + 4, std::get<EventFocus>(event.variant).active); return true;
        case EventType::Hover: store_u8(rdram, address + 4, std::get<EventHover>(event.variant).active); return true;
        case EventType::Enable:
            store_u8(rdram, address + 4, std::get<EventEnable>(event.variant).active);
            return true;
        case EventType::Drag: {
            const auto& drag = std::get<EventDrag>(event.variant);
            store_f32(rdram, address + 4, drag.x);
            store_f32(rdram, address + 8, drag.y);
            store_u32(rdram, address + 12, static_cast<uint32_t>(drag.phase));
            return true;
        }
        case EventType::MenuAction:
            store_u32(rdram, address + 4, static_cast<uint32_t>(std::get<EventMenuAction>(event.variant).action));
            return true;
        case EventType::Update: return true;
        default: return false;
    }
}

}  // namespace

void queue_mod_callback(ResourceId resource, const Event& event, const ElementCallback& callback) {
    callback_queue().enqueue(QueuedCallback{resource, event, callback});
}

bool take_mod_callback(QueuedCallback& out) { return callback_queue().try_dequeue(out); }

void run_mod_callbacks(uint8_t* rdram, vuderu_context* ctx) {
    ctx->r29 -= 16;
    uint32_t record = static_cast<uint32_t>(ctx->r29);
    QueuedCallback queued;
    while (take_mod_callback(queued)) {
        if (!write_event_record(rdram, record, queued.event)) continue;
        // A context destroyed since the event was queued has nothing to run in.
        if (!context_exists(queued.callback.context)) continue;
        struct OpenForCall {
            ContextId id;
            explicit OpenForCall(ContextId context) : id(context) { id.open(); }
            ~OpenForCall() { id.close(); }  // also when the game thread is torn down inside the call
        } open_for_call(queued.callback.context);
        ctx->r4 = static_cast<int32_t>(queued.resource.slot_id);
        ctx->r5 = static_cast<int32_t>(record);
        ctx->r6 = static_cast<int32_t>(queued.callback.userdata);
        vuderu_func* function = LOOKUP_FUNC(queued.callback.callback);
        function(rdram, ctx);
    }
    ctx->r29 += 16;
}

}  // namespace vuderuui
