// The camera track: an area object that, once the player comes within 40 units
// of its trigger point, takes the camera through its track's steps (jumps,
// timed moves, pauses, a hold) and at the end hands the camera back where it is.
#include "game/field_effects/movers.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"

namespace game::field_effects {

namespace {
// Fields of the track object: the pointer to its entries, the u8 entry index, the u8 mark that a
// timed move's speeds are worked out, and the u16 count of frames already paused.
constexpr uint32_t kTrackList = 0x38, kTrackIndex = 0x98, kTrackComputed = 0x99, kTrackPause = 0x9C;
constexpr uint32_t kEntryBytes = 32;
// These words sit at fixed addresses, not in the object, so all track objects share one pair of
// speeds.
constexpr uint32_t kEyeSpeed = 0x801E4060, kLookSpeed = 0x801E4064, kStepWord = 0x801E405C;
constexpr uint32_t kStepTag = 0x801E2FA4, kStepLine = 892, kEndTag = 0x801E2FE8, kEndLine = 904;
constexpr uint32_t kCameraActive = 0x801BBCE5, kContactAction = 0x801BCAE5, kContactObject = 0x801BCAE8,
                   kPlayerStateBits = 0x801BCAE0;

// The index is not checked against a length: a run ends at an entry of kind 0 or stays on one of
// kind 4.
uint32_t track_entry(uint8_t* rdram, uint32_t object, uint32_t index) {
    return load_u32(rdram, object + kTrackList) + kEntryBytes * index;
}
// One halfword packs both values: 0x203C gives count 0x03C = 60 here and kind 2 in track_kind.
uint32_t track_count(uint8_t* rdram, uint32_t entry) { return load_u16(rdram, entry + 0x0C) & 0xFFF; }
// The halfword is sign-extended before the shift, so a set top bit gives kinds 0xF8 to 0xFF, not 8
// to 15; those land in the step's default case.
uint32_t track_kind(uint8_t* rdram, uint32_t entry) {
    return (static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, entry + 0x0C))) >> 12) & 0xFF;
}
// Coordinates are stored in tenths: 1234 becomes 123.4, and the s16 limits the eye to about 3276
// units either way.
listed::Vec eye_target(uint8_t* rdram, uint32_t entry) {
    return {static_cast<float>(load_s16(rdram, entry + 6) / 10.0), static_cast<float>(load_s16(rdram, entry + 8) / 10.0),
            static_cast<float>(load_s16(rdram, entry + 0xA) / 10.0)};
}
// Also tenths, but held as 32-bit words, so the look point can lie much farther out than the eye.
listed::Vec look_target(uint8_t* rdram, uint32_t entry) {
    listed::Vec v;
    for (uint32_t i = 0; i < 3; ++i) v[i] = static_cast<float>(static_cast<int32_t>(load_u32(rdram, entry + 0x10 + 4 * i)) / 10.0);
    return v;
}

// float_sqrt of the summed squares of a - b, in double precision.
float track_distance(uint8_t* rdram, vuderu_context* ctx, const listed::Vec& a, const listed::Vec& b) {
    double sum = 0.0;
    for (uint32_t i = 0; i < 3; ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        sum += d * d;
    }
    // The sum is narrowed to a float because float_sqrt takes its argument in f12 and leaves the
    // root in f0.
    ctx->f12.fl = static_cast<float>(sum);
    call(rdram, ctx, ::game::vram::float_sqrt);
    return ctx->f0.fl;
}

void track_next(uint8_t* rdram, uint32_t object) {
    store_u8(rdram, object + kTrackIndex, load_u8(rdram, object + kTrackIndex) + 1);
    store_u16(rdram, kStepWord, 0);
}

// Steps 5 and 6 for the entry at the index (speeds already stored for kind 2):
// true when the request answered 0 and the track advanced.
bool request_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t kind) {
    const uint32_t entry = track_entry(rdram, object, load_u8(rdram, object + kTrackIndex));
    // Kind 2 keeps the speeds its caller stored; the other kinds overwrite them with 1.0.
    if (kind != 2) {
        store_f32(rdram, kEyeSpeed, 1.0f);
        store_f32(rdram, kLookSpeed, 1.0f);
    }
    // A nonzero answer leaves the index alone, so the same entry is requested again on the next
    // frame.
    if (listed::camera_request(rdram, ctx, kStepTag, kStepLine, object, 0, kind, load_f32(rdram, kEyeSpeed),
                               eye_target(rdram, entry), load_f32(rdram, kLookSpeed), look_target(rdram, entry)) != 0)
        return false;
    // Cleared so that a later timed move measures its own distances instead of reusing these
    // speeds.
    store_u8(rdram, object + kTrackComputed, 0);
    track_next(rdram, object);
    return true;
}
}  // namespace

// a0 object, every frame while idle: starts the track when the field allows it
// and the player is within 40 units of the trigger point.
void camera_track_trigger(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    // Reset on each idle call, so a run that follows an earlier one starts without its index,
    // pause count or computed mark.
    store_u8(rdram, object + kTrackIndex, 0);
    store_u16(rdram, object + kTrackPause, 0);
    store_u8(rdram, object + kTrackComputed, 0);
    const uint32_t actor = load_u32(rdram, gs::at(gs::player_object));
    if (!present_or_skip(actor, "camera_track_trigger", vram::camera_track_trigger, "player actor", 0xB4)) return;
    if (load_u32(rdram, actor + 0x24) == 0 || load_u8(rdram, kCameraActive) == 0 || load_u8(rdram, kContactAction) != 0 ||
        load_u32(rdram, kContactObject) == 0 || (load_u16(rdram, kPlayerStateBits) & 0x20) == 0)
        return;
    const uint32_t player = player_state(rdram, "camera_track_trigger");
    if (player == 0) return;
    if (!present_or_skip(load_u32(rdram, object + kTrackList), "camera_track_trigger", vram::camera_track_trigger,
                         "track", kEntryBytes))
        return;
    // Entry 0 is not a step: its eye fields hold the trigger point, in tenths, and the steps begin
    // at entry 1.
    const uint32_t entry = track_entry(rdram, object, 0);
    double sum = 0.0;
    for (uint32_t i = 0; i < 3; ++i) {
        const double d = load_f32(rdram, player + 4 + 4 * i) - load_s16(rdram, entry + 6 + 2 * i) / 10.0;
        sum += d * d;
    }
    ctx->f12.fl = static_cast<float>(sum);
    call(rdram, ctx, ::game::vram::float_sqrt);
    // The limit is strict: a distance of exactly 40.0 does not start the track, and the negated
    // test also turns away a NaN.
    if (!(ctx->f0.fl < 40.0f)) return;
    // The index must leave 0 before the step routine takes over, since that routine reads its
    // entry through it.
    store_u8(rdram, object + kTrackIndex, 1);
    store_u16(rdram, kStepWord, 0);
    call(rdram, ctx, ::game::vram::object_set_state, object, vram::camera_track_step);
}

// a0 object, every frame: the step at the current entry.
void camera_track_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (!present_or_skip(load_u32(rdram, object + kTrackList), "camera_track_step", vram::camera_track_step, "track",
                         kEntryBytes))
        return;
    const uint32_t entry = track_entry(rdram, object, load_u8(rdram, object + kTrackIndex));
    const uint32_t kind = track_kind(rdram, entry);
    switch (kind) {
        case 0:
            // The end request passes the camera's present eye and look as its targets. Until it
            // answers 0 the object stays in this state and asks again; then the trigger routine is
            // back in charge.
            if (listed::camera_request(rdram, ctx, kEndTag, kEndLine, object, 2, 1, 1.0f, listed::camera_eye(rdram), 1.0f,
                                       listed::camera_look(rdram)) == 0)
                call(rdram, ctx, ::game::vram::object_set_state, object, vram::camera_track_trigger);
            return;
        // Nothing here moves the index on, so the object rests on this entry.
        case 4:
            return;
        case 3:
            // A count of 30 waits through 30 calls and advances on the 31st; a count of 0 advances
            // at once.
            if (load_u16(rdram, object + kTrackPause) < track_count(rdram, entry)) {
                store_u16(rdram, object + kTrackPause, load_u16(rdram, object + kTrackPause) + 1);
                return;
            }
            // Zeroed before advancing so the next pause entry counts from the start.
            store_u16(rdram, object + kTrackPause, 0);
            return track_next(rdram, object);
        case 2:
            // Speeds are measured once, from where the camera stands when the move begins.
            // Measuring again on a repeated request would use the distance then left and change
            // the speed.
            if (load_u8(rdram, object + kTrackComputed) == 0) {
                const float count = static_cast<float>(track_count(rdram, entry));
                // Distance over count: 120 units with a count of 60 gives 2.0. Eye and look get
                // separate speeds, so both cover their distances in the same count.
                store_f32(rdram, kEyeSpeed, track_distance(rdram, ctx, listed::camera_eye(rdram), eye_target(rdram, entry)) / count);
                store_f32(rdram, kLookSpeed, track_distance(rdram, ctx, listed::camera_look(rdram), look_target(rdram, entry)) / count);
                store_u8(rdram, object + kTrackComputed, 1);
            }
            if (request_step(rdram, ctx, object, 2)) {
                // request_step has already advanced the index, so this is the entry after the
                // finished move.
                const uint32_t next = track_entry(rdram, object, load_u8(rdram, object + kTrackIndex));
                // A jump right after a move is requested in the same call rather than a frame
                // later. If it is refused, the index still points at it and the default case
                // retries it next frame.
                if (track_kind(rdram, next) == 1) request_step(rdram, ctx, object, 1);
            }
            return;
        default:
            request_step(rdram, ctx, object, kind);
            return;
    }
}

}  // namespace game::field_effects
