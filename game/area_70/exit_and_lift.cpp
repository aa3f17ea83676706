// The exit to area 72 and the lift ride to area 80.
#include "game/area_70/room.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_70.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_70 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fc = ::game::field_control::vram;

namespace {
// Runs two separate chains that each end in an area change. The exit waits out a delay, marks
// itself open, takes control when the player comes near and, after the walk, leaves for area 72.
// The lift puts the player at the origin and moves a single shaft part past in a loop, so the ride
// is shown by the shaft and not by the player. Its speed is kept in the object and follows the
// frame count until the ride leaves for area 80.
constexpr uint32_t kExitZ = 0x80246C10;
constexpr View kExitView{0x80246B64,
                         585,
                         {{0.0f, 0x80246C14}, {0.0f, 0x80246C18}, {0.0f, 0x80246C1C}},
                         {{0.0f, 0x80246C20}, {0.0f, 0x80246C24}, {0.0f, 0x80246C28}}};
constexpr View kLiftView{0x80246B9C,
                         707,
                         {{0.0f, 0x80246C2C}, {0.0f, 0x80246C30}, {0.0f, 0x80246C34}},
                         {{0.0f, 0x80246C38}, {0.0f, 0x80246C3C}, {0.0f, 0x80246C40}}};
constexpr uint32_t kSpeed = 0x94;                                  // float: the shaft's speed a frame
constexpr uint32_t kBuildUp = 0x80246C48, kRunBack = 0x80246C50;   // doubles
constexpr uint32_t kAreaNumber = 0x801BBBF4, kExitEntry = 0x801BBBF6;
}  // namespace

void file20_exit_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, o + kCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_exit_delay);
}

void file20_exit_delay(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The counter was zeroed by setup; the exit is marked with 1 only once the count reaches 60,
    // and the player is not looked for before that.
    if (count(rdram, o) <= 59) return;
    store_u8(rdram, kExitMark, 1);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_exit_wait_player);
}

void file20_exit_wait_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!area_modules::player_near(rdram, ctx, -65.0f, load_f32(rdram, kExitZ), 25.0f)) return;
    take_control(rdram, ctx);
    fixed_view(rdram, ctx, o, kExitView);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_exit_walk);
}

void file20_exit_change_area(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Waits until the player is free again after the walk. The idle state set at the end keeps the
    // change from being asked for twice.
    if (!area_modules::player_free(rdram, ctx)) return;
    store_u8(rdram, kExitMark, 4);
    store_u16(rdram, kAreaNumber, 72);
    change_area(rdram, ctx, 9, 72, 1);
    call(rdram, ctx, gv::object_set_state, o, vram::state_idle_80243D88);
}

void file20_lift_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Nothing is built until there is a player object, so a retry leaves no half-made lift behind.
    if (load_u32(rdram, gs::at(gs::player_object)) == 0) return;
    one_part(rdram, ctx, o, 0x80000600);
    call(rdram, ctx, gv::set_part_animation, o, 0, 660, 2);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "file20_lift_setup", vram::file20_lift_setup)) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x13);
        // The display list is asked for with the first gathered part, so the part has to be
        // created and gathered before this.
        store_u32(rdram, c + 0x30, call(rdram, ctx, gv::part_mode_display_list, load_u32(rdram, am::kGatheredParts)));
        store_f32(rdram, c + 0x20, 1.0f);
        store_f32(rdram, c + 0x1C, load_f32(rdram, c + 0x20));
        store_f32(rdram, c + 0x18, 1.0f);
        store_f32(rdram, c + 0x04, 0.0f);
        // 20.0 is the top of the range in which the ride keeps this height, so the loop starts at
        // its upper end.
        store_f32(rdram, c + 0x08, 20.0f);
        store_f32(rdram, c + 0x0C, 0.0f);
        store_u16(rdram, c + 0x12, 0);
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
        am::take_environment_colour(rdram, c);
    }
    store_f32(rdram, o + kSpeed, 0.0f);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, gv::sound_play, 0x1AD);
    store_u16(rdram, o + kCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_lift_board);
}

void file20_lift_board(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The mask is saved before it is set to 0; in the other order the saved mask would be the 0.
    call(rdram, ctx, fc::player_collision_mask_save);
    call(rdram, ctx, fc::player_collision_mask_set, 0);
    if (const uint32_t player = load_u32(rdram, gs::at(gs::player_object))) {
        // Clears only bit 0x40 and leaves the player's other flags alone.
        store_u32(rdram, player + 0x2C, load_u32(rdram, player + 0x2C) & ~0x40u);
        store_f32(rdram, player + 0x44, 0.0f);
    }
    if (const uint32_t p = am::player_root_state(rdram, "file20_lift_board", vram::file20_lift_board)) {
        // Puts the player at the origin, the same x and z as the shaft part.
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, p + 0x04 + 4 * k, 0.0f);
        store_u16(rdram, p + 0x12, 0x1C00);
    }
    call(rdram, ctx, fc::field_submode_set, 2);
    call(rdram, ctx, fc::field_mode_set, 1);
    fixed_view(rdram, ctx, o, kLiftView);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_lift_pose);
}

// The shaft's speed a frame after frame c of the ride: built up (minus the
// first step) over frames 30-89, run back (plus the second) over 240-300,
// in double and stored as a float.
float lift_speed_step(float speed, uint16_t c, double build_up, double run_back) {
    if (c >= 30 && c < 90) speed = static_cast<float>(static_cast<double>(speed) - build_up);
    if (c >= 240 && c <= 300) speed = static_cast<float>(static_cast<double>(speed) + run_back);
    return speed;
}

void file20_lift_ride(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    // The speed is updated before the part is looked up, so the ride keeps its timing and still
    // ends at 300 even when the part has no compact state.
    store_f32(rdram, o + kSpeed, lift_speed_step(load_f32(rdram, o + kSpeed), c, load_f64(rdram, kBuildUp), load_f64(rdram, kRunBack)));
    // On the last frame the area number and exit entry are stored before the change is requested,
    // and the return leaves the shaft where it is.
    if (c == 300) {
        for (uint16_t id : {0x666, 0x1AB, 10}) call(rdram, ctx, gv::sound_play, id);
        call(rdram, ctx, gv::event_flag_set, 416);
        store_u16(rdram, kExitEntry, 33);
        store_u16(rdram, kAreaNumber, 80);
        change_area(rdram, ctx, 16, 80, 2);
        call(rdram, ctx, gv::object_set_state, o, vram::state_idle_80244248);
        return;
    }
    const uint32_t s = am::module_compact(rdram, o, am::kGatheredParts, 0, "file20_lift_ride", vram::file20_lift_ride);
    if (s == 0) return;
    float y = load_f32(rdram, s + 0x08) + load_f32(rdram, o + kSpeed);
    // Keeps the height above 0 and at most 20 while the shaft moves down: 0.2 with a speed of -0.6
    // gives -0.4, which becomes 19.6. Exactly 0 becomes 20. A single addition is enough as long as
    // a step is smaller than 20.
    if (y <= 0.0f) y += 20.0f;
    store_f32(rdram, s + 0x08, y);
}

}  // namespace game::area_70
