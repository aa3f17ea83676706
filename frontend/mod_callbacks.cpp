/*
 * Queues UI events with their callbacks and runs them later, when a caller brings rdram and a
 * register context. `run_queued_ui_callbacks` takes entries until the queue is empty, lays each
 * event out as four words at the caller's stack pointer and passes that address to the function.
 * Events without a record layout, and those whose UI context is gone, are dropped.
 */
#include "frontend/mod_callbacks.h"

#include <bit>
#include <cstring>

#include "frontend/ui_context.h"
#include "os/lock_free.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace vuderuui {
namespace {

// Room set aside at the start, not a limit: `enqueue` allocates more when it runs out.
constexpr size_t kQueueRoom = 1024;

// Made with the program's other statics, before any element handles an event.
moodycamel::ConcurrentQueue<QueuedCallback> queued_ui_callbacks(kQueueRoom);

void put_word(uint8_t* record, int index, uint32_t value) { std::memcpy(record + index * 4, &value, 4); }

// Opens the callback's context for the call; closed however the call ends.
struct OpenForCall {
    ContextId id;
    explicit OpenForCall(ContextId context) : id(context) { id.open(); }
    ~OpenForCall() { id.close(); }
    OpenForCall(const OpenForCall&) = delete;
    OpenForCall& operator=(const OpenForCall&) = delete;
};

}  // namespace

void queue_ui_callback(ResourceId resource, const Event& event, const UICallback& callback) {
    queued_ui_callbacks.enqueue(QueuedCallback{resource, event, callback});
}

bool take_ui_callback(QueuedCallback& out) { return queued_ui_callbacks.try_dequeue(out); }

// Fills 16 bytes: the type, then three payload words, 0 where the event has no value. Floats are
// stored as their bits, so a click at x 1.0 puts 0x3F800000 in word 1. On false the type word is
// already written, so the record is incomplete.
bool write_event_record(const Event& event, uint8_t* record) {
    put_word(record, 0, static_cast<uint32_t>(event.type));
    uint32_t words[3] = {0, 0, 0};
    switch (event.type) {
        case EventType::Click: {
            const auto& click = std::get<EventClick>(event.variant);
            words[0] = std::bit_cast<uint32_t>(click.x);
            words[1] = std::bit_cast<uint32_t>(click.y);
            break;
        }
        case EventType::Focus: words[0] = std::get<EventFocus>(event.variant).active ? 1u : 0u; break;
        case EventType::Hover: words[0] = std::get<EventHover>(event.variant).active ? 1u : 0u; break;
        case EventType::Enable: words[0] = std::get<EventEnable>(event.variant).active ? 1u : 0u; break;
        case EventType::Drag: {
            const auto& drag = std::get<EventDrag>(event.variant);
            words[0] = std::bit_cast<uint32_t>(drag.x);
            words[1] = std::bit_cast<uint32_t>(drag.y);
            words[2] = static_cast<uint32_t>(drag.phase);
            break;
        }
        case EventType::MenuAction:
            words[0] = static_cast<uint32_t>(std::get<EventMenuAction>(event.variant).action);
            break;
        case EventType::Update: break;
        default: return false;  // text, navigate, mouse button
    }
    for (int word = 0; word < 3; word++) put_word(record, word + 1, words[word]);
    return true;
}

void run_queued_ui_callbacks(uint8_t* rdram, vuderu_context* ctx) {
    // The record lies in the caller's argument area; the calls get their own below it.
    const uint32_t record = static_cast<uint32_t>(ctx->r29);
    // With r29 at 0x80100000 the record ends at 0x8010000F and the callee starts from 0x800FFFF0,
    // so arguments it saves in its 16-byte area can't overwrite the event.
    ctx->r29 = static_cast<int32_t>(record - 16u);
    QueuedCallback queued;
    // An event queued by a callback runs in this same loop. The next event reuses the record, so a
    // callback must copy what it wants to keep.
    while (take_ui_callback(queued)) {
        if (!write_event_record(queued.event, vuderu::rdram_at(rdram, record))) continue;
        // A context destroyed since the event was queued has nothing to run in.
        if (!context_exists(queued.callback.context)) continue;
        OpenForCall open(queued.callback.context);
        // Set again for each call, since the previous function may have changed the argument
        // registers.
        ctx->r4 = static_cast<int32_t>(queued.resource.slot_id);
        ctx->r5 = static_cast<int32_t>(record);
        ctx->r6 = static_cast<int32_t>(queued.callback.userdata);
        vuderu_func* function = LOOKUP_FUNC(queued.callback.callback);
        function(rdram, ctx);
    }
    // Adds the 16 back instead of restoring a saved value, so each callback must return with r29
    // as it found it.
    ctx->r29 = static_cast<int32_t>(static_cast<uint32_t>(ctx->r29) + 16u);
}

}  // namespace vuderuui
