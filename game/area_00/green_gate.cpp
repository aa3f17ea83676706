// The green gate pair of areas 0-9: two green parts and three companions; the
// gate holds event flag 4 while it waits for the player, then takes the field,
// moves the camera onto itself, hands the player a scripted walk and plays its
// part sequence, ending with flag 1. Once flag 3 is set it is gone for good.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_00.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_00 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace gate {

constexpr uint32_t kKindTable = 0x80171CEC;
constexpr uint32_t kHoldRequests = 0x801BBD71, kReleased = 0x801BBD76;
constexpr uint32_t kClass1Parent = 0x801BBC34, kClass2Parent = 0x801BBC40;
constexpr uint32_t kCompanionA = 0x80245D7C, kCompanionB = 0x80245D68, kCompanionC = 0x80245DA4;
constexpr uint32_t kCameraSite = 0x802498E8, kLookX = 0x80249A90;
constexpr uint32_t kGateCountdown = 0x90;
constexpr uint32_t kObjFlags = am::obj::flags, kObjKind = am::obj::kind, kRelease = am::obj::release;
constexpr uint32_t kCompactY = 0x08, kCompactMode = 0x24, kCompactWord = 0x30, kCompactColour = 0x48;

// The kind's first file id: the u16 at the address in the first word of its header.
uint16_t first_file(uint8_t* rdram, uint32_t object) {
    const uint32_t header = load_u32(rdram, kKindTable + 4 * load_u16(rdram, object + kObjKind));
    return load_u16(rdram, load_u32(rdram, header));
}

}  // namespace gate
using namespace gate;  // NOLINT

// Destroyed at once once flag 3 is set; with a player root part, marks its
// release routine and waits for the kind's first file.
void func_802408F0_1113260(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 3) != 0) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    if (load_u32(rdram, gs::at(gs::player_root_part)) == 0) return;
    store_u8(rdram, kHoldRequests, 1);
    store_u32(rdram, o + kObjFlags, load_u32(rdram, o + kObjFlags) | 0x8000);
    store_u32(rdram, o + kRelease, vram::func_80240F0C_111387C);
    if (call(rdram, ctx, gv::load_resource_file_step, first_file(rdram, o), 0x3000) == 1)
        call(rdram, ctx, gv::object_set_state, o, vram::func_802409AC_111331C);
}

// Set-up: three companions, the two green parts, their animations, flag 4.
void func_802409AC_111331C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_create_child, load_u32(rdram, kClass1Parent), kCompanionA);
    call(rdram, ctx, gv::object_create_child, load_u32(rdram, kClass1Parent), kCompanionB);
    call(rdram, ctx, gv::object_create_child, load_u32(rdram, kClass2Parent), kCompanionC);
    call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 1);
    const char* name = "func_802409AC_111331C";
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, name, vram::func_802409AC_111331C)) {
        store_u32(rdram, c + kCompactMode, load_u32(rdram, c + kCompactMode) | 0x100);
        store_u32(rdram, c + kCompactWord, 0xC017B7F8);
        constexpr uint8_t kGreen[4] = {0, 255, 0, 128};
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + kCompactColour + i, kGreen[i]);
        store_f32(rdram, c + kCompactY, -10.0f);
    }
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, 1, name, vram::func_802409AC_111331C))
        store_u32(rdram, p + kernel::part::priority, 0x80000600);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 1, name, vram::func_802409AC_111331C)) {
        store_u32(rdram, c + kCompactMode, load_u32(rdram, c + kCompactMode) | 0x100);
        store_u32(rdram, c + kCompactWord, 0xC017B388);
        for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, c + kCompactColour + i, i == 1 ? 255 : 0);
        store_f32(rdram, c + kCompactY, -55.0f);
    }
    call(rdram, ctx, gv::set_part_animation, o, 0, 128, 4);
    call(rdram, ctx, gv::set_part_animation, o, 1, 128, 3);
    call(rdram, ctx, gv::event_flag_set, 4);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240B84_11134F4);
}

// Waits for the player within 15.0, then takes the field and clears flag 4.
void func_80240B84_11134F4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::object_near_player_xz, o, std::bit_cast<uint32_t>(15.0f)) == 0) return;
    call(rdram, ctx, field::vram::field_display_flag_clear);
    store_u16(rdram, o + kGateCountdown, 70);
    call(rdram, ctx, gv::field_mode_claim, 0);
    call(rdram, ctx, gv::event_flag_clear, 4);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240BE8_1113558);
}

// The camera onto the gate, asked every frame until it has arrived; then sound
// 447 and the player's scripted walk.
void func_80240BE8_1113558(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const am::CameraRow row{kCameraSite, 230, 0, 2, 1.0f, {668.0f, 35.0f, 179.0f}, 1.5f,
                            {load_f32(rdram, kLookX), 18.0f, 249.0f}, 0.0f, 35.0f, -1, -1};
    if (am::camera_request(rdram, ctx, o, row) != 0) return;
    call(rdram, ctx, gv::sound_play_twin, 447);
    am::player_script_request(rdram, 4);
    store_u32(rdram, am::script::kBlock + am::script::animation, 0x03480017);
    store_u16(rdram, am::script::kBlock + am::script::h0c, 0);
    store_u16(rdram, am::script::kBlock + am::script::heading, 0x1000);
    store_f32(rdram, am::script::kBlock + am::script::f08, 6.5f);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240D00_1113670);
}

// First release: both parts hidden, the second release routine armed with a
// count of 5.0 in +0x90.
void func_80240F0C_111387C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    store_u8(rdram, kReleased, 1);
    store_u32(rdram, o + kObjFlags, 0x8000);
    const char* name = "func_80240F0C_111387C";
    for (uint32_t i = 0; i < 2; ++i)
        if (const uint32_t p = am::module_part(rdram, o, parts, i, name, vram::func_80240F0C_111387C))
            store_u8(rdram, p + kernel::part::visible, 0);
    store_u32(rdram, o + kRelease, vram::func_80240F4C_11138BC);
    store_f32(rdram, o + kGateCountdown, 5.0f);
}

// Later releases: 1 while the count read is not 0.0; on 0.0 the kind's file
// is freed and the object destroyed (0).
void func_80240F4C_11138BC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u8(rdram, kReleased, 1);
    const float n = load_f32(rdram, o + kGateCountdown);
    store_f32(rdram, o + kGateCountdown, n - 1.0f);
    if (n != 0.0f) {
        set_v0(ctx, 1);
        return;
    }
    call(rdram, ctx, gv::release_file_reference, first_file(rdram, o));
    call(rdram, ctx, gv::object_destroy, o);
    set_v0(ctx, 0);
}

}  // namespace game::area_00
