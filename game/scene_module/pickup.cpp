// The pickup: the player faces the nearest container actor, reaches, receives
// the actor's item and holds it up while the item's picture flies across the
// screen with its name shown, then gets control back; a mode-2 actor starts the
// marker sequence instead. The scene is frozen from the start to the return.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/scene_module/player_sequences.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"

namespace game::scene_module {

namespace {



// Runs the pickup as a chain of player states, each installing the next: check, begin, reach, an
// optional wait for the actor, give, show, lower and return. What must last from one frame to the
// next is kept at fixed addresses in the emulated memory: the actor id, the picture, its frame
// count, the companion object and the full mark. The check stores the actor id that the later
// states look up again. Begin freezes the scene, requests the file and opens the slot; return
// lifts the freeze and releases the file once the player stands again. A state that returns
// without an install stays current and runs again.
constexpr uint32_t kActorId = gs::at(0x244);  // u16
constexpr uint32_t kPicture = 0x8038A900, kReachRef = 0x8038A904, kCleared = 0x8038A908, kPickupItem = 0x8038A90A;
constexpr uint32_t kCompanion = 0x8038A90C, kPictureFrames = 0x803889AC, kFull = 0x803889B0;
constexpr uint32_t kReachFlagged = 0x80388994, kReachPlain = 0x8038897C;
// The reach and hold records lie 12 bytes apart in turn, each hold right after a reach: 0x8038897C
// + 12 = 0x80388988, and 0x80388994 + 12 = 0x803889A0.
constexpr uint32_t kHoldA = 0x80388988, kHoldB = 0x803889A0;
constexpr uint32_t kPreloadTemplate = 0x80388954, kCompanionTemplate = 0x80388968;
constexpr uint32_t kTextFullFlagged = 0x80389454, kTextGotFlagged = 0x8038947C, kTextEmptyActor = 0x80389484;
constexpr uint32_t kTextFull = 0x803894A0, kTextGot = 0x803894C8, kTextClear = 0x803894D0;
constexpr uint32_t kPictureSize = 0x803894FC, kPictureShrink = 0x80389500, kPictureGrow = 0x80389508;  // f32, f64, f64
constexpr uint32_t kPickupFile = 193, kPickupSlot = 16, kTextSlot = 15;
constexpr uint8_t kEventItem = 38;
constexpr uint32_t kEventFlag = 626;
constexpr float kPictureX = 225.0f, kPictureY = 80.0f;

uint32_t pickup_actor_id(uint8_t* rdram) { return load_u16(rdram, kActorId); }
// This answer splits the sequence: a flagged actor is started, waited for and kept with its item
// cleared, while an unflagged one is unregistered when its item is taken.
bool pickup_flag1(const PlayerFrame& f) { return call(f.rdram, f.ctx, game::vram::actor_entry_flag1, pickup_actor_id(f.rdram)) != 0; }
uint32_t pickup_mode(const PlayerFrame& f) { return call(f.rdram, f.ctx, game::vram::actor_entry_byte9, pickup_actor_id(f.rdram)); }
bool is_reaching(uint32_t id) { return id == player_anim::kReachA || id == player_anim::kReachB; }
uint32_t player_object_word(uint8_t* rdram) { return load_u32(rdram, gs::at(gs::player_object)); }

void pickup_print(const PlayerFrame& f, uint32_t format, std::initializer_list<uint32_t> more = {}) {
    // The order is that of text_print's arguments; values for the format string must come last, so
    // they are appended.
    std::vector<uint32_t> args{kTextSlot, 2000, 176, format, 4, f32_bits(0.0f)};
    args.insert(args.end(), more);
    call_args(f.rdram, f.ctx, game::vram::text_print, args);
}

// `world_to_screen` of a point through the camera view record: screen x and y,
// negative ones as 0.
std::pair<float, float> pickup_to_screen(const PlayerFrame& f, const Point& p, const char* routine, uint32_t vram) {
    const uint32_t view = camera_view_record(f.rdram, routine, vram);
    // Without a camera record the result is the point 0, 0, which the callers use like any other.
    if (view == 0) return {0.0f, 0.0f};
    StackFrame frame(f.ctx, 8);
    const uint32_t sx = frame.addr(), sy = frame.addr(4);
    store_f32(f.rdram, sx, 0.0f);
    // Both outputs start at 0, so a coordinate that the call leaves unwritten reads as 0.
    store_f32(f.rdram, sy, 0.0f);
    call_args(f.rdram, f.ctx, game::vram::project_point_to_screen,
              {view, f32_bits(p[0]), f32_bits(p[1]), f32_bits(p[2]), sx, sy});
    return {std::max(load_f32(f.rdram, sx), 0.0f), std::max(load_f32(f.rdram, sy), 0.0f)};
}

void picture_sizes_set(uint8_t* rdram, uint32_t state, uint32_t size_bits) {
    for (uint32_t off : {0x20u, 0x1Cu, 0x18u}) store_u32(rdram, state + off, size_bits);
}

// The picture's compact state, 0 after one report.
uint32_t picture_state(uint8_t* rdram, uint32_t picture, const char* routine, uint32_t vram) {
    // The sizes passed to the checks cover the last word used: the pointer at 0x30 ends at 0x34,
    // and the size word at 0x20 ends at 0x24. The pointer is read only after the picture itself
    // has passed.
    const uint32_t state = present_or_skip(picture, routine, vram, "item picture", 0x34) ? load_u32(rdram, picture + 0x30) : 0;
    return present_or_skip(state, routine, vram, "item picture's state", 0x24) ? state : 0;
}

}  // namespace

// Accepts an actor that is near, at about the same height and in front of the player. When a test
// fails, the player goes back to the main state.
void pickup_state_check(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "pickup_state_check", vram::pickup_state_check);
    const uint32_t root = player_root(rdram, "pickup_state_check", vram::pickup_state_check);
    if (f.header == 0 || root == 0) return;
    const uint32_t parts = f.parts;
    const Point p = fp::root_point(rdram, root);
    // x and y travel in the float registers, while z and the radius of 5 go as plain words after
    // the two integer arguments.
    ctx->f12.fl = p[0];
    ctx->f14.fl = p[1];
    const uint32_t id = call(rdram, ctx, game::vram::find_actor_at_sphere, arg0(ctx), arg1(ctx), f32_bits(p[2]),
                             f32_bits(5.0f)) & 0xFFFF;
    if (id != 0) {
        // Stored before the height and facing tests, so the id changes even when the pickup is
        // then refused.
        store_u16(rdram, kActorId, static_cast<uint16_t>(id));
        const CommandBlock b = command_block(rdram, ctx, id);
        // The difference is cut to a whole number first: 2.9 counts as 2 and passes, 3.0 does not.
        if (mips::trunc_w(std::fabs(p[1] - b.p[1])) < 3) {
            // Turns the direction between the two points into a heading; 6144 is three quarters of
            // a turn of 8192. The mask brings negative results back into range: 6144 - 7000 = -856
            // becomes 7336.
            const uint32_t g = (6144 - fp::atan2_of(rdram, ctx, p[2] - b.p[2], p[0] - b.p[0])) & 0x1FFF;
            const uint32_t heading = load_u16(rdram, root + fp::root::heading) & 0x1FFF;
            store_u16(rdram, root + fp::root::heading, static_cast<uint16_t>(heading));
            uint32_t d = (heading - g) & 0x1FFF;
            // Takes the shorter way round: heading 8000 and goal 100 differ by 7900, which becomes
            // 292. The limit of 1024 is an eighth of a turn to either side.
            if (d >= 4096) d = 8192 - d;
            if (d < 1025) {
                // The player snaps to face the actor at once; no state turns them gradually.
                store_u16(rdram, root + fp::root::heading, static_cast<uint16_t>(g));
                install(f, vram::pickup_state_begin);
                return;
            }
        }
    }
    call(rdram, ctx, player_callee::player_field_resume, f.object, parts, f.header, 0);
    install(f, player_callee::player_main_state);
}

void pickup_state_begin(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "pickup_state_begin", vram::pickup_state_begin);
    if (f.header == 0) return;
    // While either byte is non-zero nothing is touched and the state runs again.
    if (load_u8(rdram, gs::at(gs::resource_waited_last)) != 0 || load_u8(rdram, gs::at(gs::kind_release_last)) != 0)
        return;
    // The player's own object is taken out of the freezable ones before the freeze begins, and
    // pickup_state_return undoes the two in the opposite order.
    call(rdram, ctx, game::vram::object_clear_freezable, player_object_word(rdram));
    call(rdram, ctx, game::vram::freeze_set);
    fp::zero_motion(rdram, f.object);
    fp::change_object_flags(rdram, f.object, 0xE0, 0);
    change_state_flags(rdram, 0xC0, 0);
    store_u16(rdram, kPictureFrames, 0);
    // pickup_state_give stores a picture only for a flagged actor with an item, so this 0 is how
    // pickup_state_show knows that there is none.
    store_u32(rdram, kPicture, 0);
    store_u16(rdram, kCleared, 0);
    store_u8(rdram, kPickupItem, 0);
    // A zero result keeps this state installed, and the next run goes through the steps above
    // again before it asks once more.
    if (call(rdram, ctx, game::vram::request_resource_file, f.object, kPickupFile, 0) == 0) return;
    call(rdram, ctx, game::vram::model_anim_resume, f.parts, f.header + fp::model::anim_flags);
    call(rdram, ctx, game::vram::open_slot_object, kPickupSlot);
    call(rdram, ctx, game::vram::model_anim_reset_time, f.parts, f.header);
    const uint32_t id = pickup_actor_id(rdram);
    const bool flagged = pickup_flag1(f);
    // The mode is asked only of a flagged actor; an unflagged one counts as mode 0 and gets the
    // plain reach.
    const uint32_t mode = flagged ? pickup_mode(f) : 0;
    if (flagged && mode == 2) {
        // The marker sequence takes over here with the scene still frozen, and it gets the actor
        // through its own id field.
        store_u16(rdram, marker::id, static_cast<uint16_t>(id));
        blend(f, pw::standing_ref, 10);
        install(f, vram::marker_state_begin);
        return;
    }
    const uint32_t ref = (flagged && mode == 1) ? kReachFlagged : kReachPlain;
    // Kept because pickup_state_reach goes on blending towards the same record until the reach
    // animation is current.
    store_u32(rdram, kReachRef, ref);
    blend(f, ref, 5);
    store_u8(rdram, kPickupItem, static_cast<uint8_t>(call(rdram, ctx, game::vram::actor_entry_byte8, id)));
    call(rdram, ctx, game::vram::object_create_child, f.object, kPreloadTemplate);
    fp::change_object_flags(rdram, f.object, 0, 0x80);
    install(f, vram::pickup_state_reach);
}

void pickup_state_reach(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "pickup_state_reach", vram::pickup_state_reach);
    if (f.header == 0) return;
    uint32_t r = 0;
    if (is_reaching(anim_id(f))) r = animate(f);
    else blend(f, load_u32(rdram, kReachRef), 5);
    // r is set only by animate, so the frame in which the blend arrives at the reach animation
    // does not count as its end. The state moves on when animate reports a non-zero result during
    // the reach.
    if (!is_reaching(anim_id(f)) || r == 0) return;
    if (pickup_flag1(f)) {
        call(rdram, ctx, game::vram::actor_entry_start, pickup_actor_id(rdram));
        install(f, vram::pickup_state_wait_actor);
    } else {
        install(f, vram::pickup_state_give);
    }
}

void pickup_state_wait_actor(uint8_t* rdram, vuderu_context* ctx) {
    // The header is left 0 because this state does not animate the player.
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    if (call(rdram, ctx, game::vram::actor_entry_flags_1_and_2, pickup_actor_id(rdram)) == 0) install(f, vram::pickup_state_give);
}

// Past the header check it always installs the next state, so the item is added once per pickup.
void pickup_state_give(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "pickup_state_give", vram::pickup_state_give);
    if (f.header == 0) return;
    const uint32_t id = pickup_actor_id(rdram);
    const uint8_t item = static_cast<uint8_t>(call(rdram, ctx, game::vram::actor_entry_byte8, id));
    // Kept so that pickup_state_lower can destroy it.
    store_u32(rdram, kCompanion, call(rdram, ctx, game::vram::object_create_child, f.object, kCompanionTemplate));
    store_u8(rdram, kFull, 0);
    if (pickup_flag1(f)) {
        if (item != 0) {
            const uint32_t sprite = call_args(rdram, ctx, game::vram::create_item_icon_by_number,
                                              {f.object, item, f32_bits(kPictureX), f32_bits(kPictureY), f32_bits(0.0f), 1});
            store_u32(rdram, kPicture, sprite);
            const CommandBlock b = command_block(rdram, ctx, id);
            // The picture starts above the actor, 15 units up for a non-zero mode and 5 for mode
            // 0. The position given at creation is overwritten here if the picture has a state.
            const float height = pickup_mode(f) != 0 ? 15.0f : 5.0f;
            const auto [sx, sy] = pickup_to_screen(f, {b.p[0], b.p[1] + height, b.p[2]}, "pickup_state_give", vram::pickup_state_give);
            const uint32_t state = picture_state(rdram, sprite, "pickup_state_give", vram::pickup_state_give);
            if (state != 0) {
                store_f32(rdram, state + 0x04, sx);
                store_f32(rdram, state + 0x08, sy);
                picture_sizes_set(rdram, state, load_u32(rdram, kPictureSize));
            }
            // A result of 1 means that the item could not be added. The actor then keeps its item,
            // and kFull makes the picture fly back to it.
            if (call(rdram, ctx, game::vram::side_record_byte_add, item, 1) == 1) {
                pickup_print(f, kTextFullFlagged);
                store_u8(rdram, kFull, 1);
            } else {
                pickup_print(f, kTextGotFlagged, {call(rdram, ctx, game::vram::item_text_address, item)});
                // With the item number cleared, a later pickup from this actor takes the branch
                // for an empty one.
                call(rdram, ctx, game::vram::actor_entry_set_byte8, id, 0);
            }
            call(rdram, ctx, game::vram::show_item_model, f.object, sprite, item);
        } else {
            pickup_print(f, kTextEmptyActor);
        }
    } else if (call(rdram, ctx, game::vram::side_record_byte_add, item, 1) == 1) {
        pickup_print(f, kTextFull);
    } else {
        pickup_print(f, kTextGot, {call(rdram, ctx, game::vram::item_text_address, item)});
        call(rdram, ctx, game::vram::unregister_field_actor, id);
        if (item == kEventItem) call(rdram, ctx, game::vram::event_flag_set, kEventFlag);
    }
    // The hold must match the reach that was played, so it is picked by the current animation, not
    // by the flag.
    fp::apply_stored(rdram, ctx, f.parts, anim_id(f) == player_anim::kReachA ? kHoldA : kHoldB);
    install(f, vram::pickup_state_show);
}

void pickup_state_show(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    const uint32_t sprite = load_u32(rdram, kPicture);
    const uint16_t c = load_u16(rdram, kPictureFrames);
    // Without a picture there is nothing to fly, and the state passes on in its first run.
    if (sprite == 0) {
        store_u16(rdram, kPictureFrames, static_cast<uint16_t>(c + 1));
        install(f, vram::pickup_state_lower);
        return;
    }
    const uint32_t state = picture_state(rdram, sprite, "pickup_state_show", vram::pickup_state_show);
    if (state != 0) {
        store_u16(rdram, state + 0x12, static_cast<uint16_t>(load_u16(rdram, state + 0x12) + 128));
        float tx = kPictureX, ty = kPictureY;
        double factor = 0.0;
        bool move = true, divide = false;
        // The flight has three phases: c = 0..19 moves to the fixed point and divides the sizes, c
        // = 20..50 holds still, and c = 51..71 moves to the actor or the player and multiplies the
        // sizes.
        if (c < 20) {
            factor = load_f64(rdram, kPictureShrink);
            divide = true;
        } else if (c <= 50) {
            move = false;
        } else {
            const bool high = pickup_mode(f) != 0;
            Point at;
            float height;
            // An item that did not fit returns to its actor, at the height pickup_state_give used;
            // one that was received goes to the player. The target is projected anew each frame.
            if (load_u8(rdram, kFull) != 0) {
                at = command_block(rdram, ctx, pickup_actor_id(rdram)).p;
                height = high ? 15.0f : 5.0f;
            } else {
                const uint32_t root = player_root(rdram, "pickup_state_show", vram::pickup_state_show);
                at = root != 0 ? fp::root_point(rdram, root) : Point{};
                height = high ? 15.0f : 8.0f;
            }
            std::tie(tx, ty) = pickup_to_screen(f, {at[0], at[1] + height, at[2]}, "pickup_state_show", vram::pickup_state_show);
            factor = load_f64(rdram, kPictureGrow);
        }
        if (move) {
            const float x = load_f32(rdram, state + 0x04), y = load_f32(rdram, state + 0x08);
            // Covers a tenth of the remaining way per frame, so the picture slows as it nears the
            // target: from 25 towards 225 it goes to 45, then 63. After 20 frames about an eighth
            // of the way is still left.
            store_f32(rdram, state + 0x04, x + (tx - x) / 10.0f);
            store_f32(rdram, state + 0x08, y + (ty - y) / 10.0f);
            for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) {
                const double v = load_f32(rdram, state + off);
                store_f32(rdram, state + off, static_cast<float>(divide ? v / factor : v * factor));
            }
        }
    }
    // Counted even when the picture's state is missing, so the sequence still ends, after 72 runs.
    store_u16(rdram, kPictureFrames, static_cast<uint16_t>(c + 1));
    if (c < 71) return;
    call(rdram, ctx, game::vram::part_destroy, sprite);
    call(rdram, ctx, game::vram::remove_item_model);
    call(rdram, ctx, game::vram::close_slot_object, kPickupSlot);
    // Only an actor that kept its item is finished here, after the picture is gone.
    if (load_u8(rdram, kFull) != 0) call(rdram, ctx, game::vram::actor_entry_finish, pickup_actor_id(rdram));
    install(f, vram::pickup_state_lower);
}

void pickup_state_lower(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "pickup_state_lower", vram::pickup_state_lower);
    // The message and the companion stay until animate reports a non-zero result.
    if (f.header == 0 || animate(f) == 0) return;
    call(rdram, ctx, game::vram::text_print, kTextSlot, 0, 0, kTextClear);
    const uint32_t companion = load_u32(rdram, kCompanion);
    if (present_or_skip(companion, "pickup_state_lower", vram::pickup_state_lower, "companion object", 0x30))
        call(rdram, ctx, game::vram::object_destroy, companion);
    blend(f, pw::standing_ref, 5);
    install(f, vram::pickup_state_return);
}

void pickup_state_return(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "pickup_state_return", vram::pickup_state_return);
    if (f.header == 0) return;
    change_state_flags(rdram, 0, 0x50);
    blend(f, pw::standing_ref, 5);
    // The freeze and the file are held until the standing animation is current; up to then the
    // blend is repeated each frame.
    if (anim_id(f) != player_anim::kStanding) return;
    call(rdram, ctx, game::vram::freeze_clear);
    call(rdram, ctx, game::vram::object_set_freezable, player_object_word(rdram));
    call(rdram, ctx, game::vram::release_file_reference, kPickupFile);
    install(f, player_callee::player_main_state);
}

}  // namespace game::scene_module
