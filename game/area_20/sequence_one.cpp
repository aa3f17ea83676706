// Event sequence one of areas 20-29: three parts at a fixed spot; the player
// within 35.0 of the trigger point plays a timed scene of actions, cameras,
// sounds and two sound-driver commands, hands over to the kind-48 actor on
// flag 115 and, once it hands back, goes on to the change to area 22. Flag
// 120 records the scene; with it set the object stays idle. The steps that
// wait for the player to be free are rows of `player_step` (area_20_steps.h).
#include <bit>

#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace fv = ::game::field_control::vram;
namespace am = ::game::area_modules;
namespace sequence_one {
constexpr uint32_t kResourceRelease = 0x80126EAC;
constexpr uint32_t kHandshake = 0x801BC024;
constexpr uint32_t kChildA = 0x80252094, kChildB = 0x802520A8, kChildAWord = 0x8025A270, kChildBWord = 0x8025A274;
uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }

struct PartSetup {
    uint32_t priority;
    uint16_t kind, entry;
    bool placed;        // the third part: its own display list, placed at (-42.0, 0.0, 272.0)
    uint8_t colour[4];  // the first colour of the two others
};
constexpr PartSetup kParts[3] = {{0x80000600, 0x286, 4, false, {0, 255, 166, 255}},
                                 {0x80000600, 0x286, 3, false, {0, 255, 255, 255}},
                                 {0x80000C00, 0x294, 0, true, {}}};
}  // namespace sequence_one
namespace s1 = sequence_one;

// Once the kind's files are resident: idle when flag 120 is set, else the
// three parts, flags 115 and 119 cleared.
void func_80241550_1127390(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80241550_1127390";
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, s1::kResourceRelease) == 0) return;
    if (call(rdram, ctx, gv::event_flag_test, 120) != 0)
        return static_cast<void>(call(rdram, ctx, gv::object_set_state, o, vram::func_802426EC_112852C));
    for (const s1::PartSetup& p : s1::kParts) am::template_parts(rdram, ctx, o, p.priority);
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < 3; ++i) {
        const s1::PartSetup& p = s1::kParts[i];
        if (p.placed) {
            placed_part(rdram, ctx, o, i, p.entry, kName, vram::func_80241550_1127390);
            continue;
        }
        call(rdram, ctx, gv::set_part_animation, o, i, p.kind, p.entry);
        const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, i, kName, vram::func_80241550_1127390);
        if (c == 0) continue;
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x500);
        store_u32(rdram, c + 0x30, 0xC017B710);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, 1.0f);
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, p.colour[k]);
        am::take_environment_colour(rdram, c);
    }
    call(rdram, ctx, gv::event_flag_clear, 115);
    call(rdram, ctx, gv::event_flag_clear, 119);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241928_1127768);
}

// The trigger: the player within 35.0 of (-65.0, [z]) in x-z: flag 120, the
// field taken, the player stopped.
void func_80241928_1127768(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_near(rdram, ctx, -65.0f, load_f32(rdram, 0x80258550), 35.0f)) return;
    take_field(rdram, ctx, 120);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, fv::field_event_code_take);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802419BC_11277FC);
}

// The first view, the walk to (-58.0, [z]), the two children.
void func_802419BC_11277FC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fv::player_can_take_request) == 0) return;
    staged_view(rdram, ctx, o, steps::kFirstView);
    player_walk(rdram, ctx, steps::kFirstWalk);
    store_u32(rdram, s1::kChildAWord, call(rdram, ctx, gv::object_create_child, o, s1::kChildA));
    store_u32(rdram, s1::kChildBWord, call(rdram, ctx, gv::object_create_child, o, s1::kChildB));
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241B50_1127990);
}

// The timeline: 60 a sound; 90 the handshake 1, a view, driver command 7; 102
// a view and an animation; 132 a view; 142 the player placed, a view, an
// animation, the grouped sound. The requests here do not wait for the player.
void func_80241F20_1127D60(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o);
    switch (n) {
        case 60:
            call(rdram, ctx, gv::sound_play, 427);
            break;
        case 90:
            store_u8(rdram, s1::kHandshake, 1);
            staged_view(rdram, ctx, o, steps::kView90);
            call(rdram, ctx, gv::sound_play, 7);
            break;
        case 102:
            staged_view(rdram, ctx, o, steps::kView102);
            player_animation(rdram, ctx, steps::kAt102);
            break;
        case 132:
            staged_view(rdram, ctx, o, steps::kView132);
            break;
        case 142:
            if (const uint32_t p = am::player_root_state(rdram, "func_80241F20_1127D60", vram::func_80241F20_1127D60)) {
                store_f32(rdram, p + 4, load_f32(rdram, 0x802585B4));
                store_f32(rdram, p + 12, load_f32(rdram, 0x802585B8));
                store_u16(rdram, p + 0x12, 0x1000);
            }
            staged_view(rdram, ctx, o, steps::kView142);
            player_animation(rdram, ctx, steps::kAt142);
            call(rdram, ctx, gv::sound_play_grouped, 124);
            call(rdram, ctx, gv::object_set_state, o, vram::func_8024236C_11281AC);
            break;
        default:
            break;
    }
}

// The hand-back: flag 115 set again with no message showing; the walk to the
// module's point.
void func_8024244C_112828C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 115) == 0 || call(rdram, ctx, gv::message_is_idle) != 1) return;
    call(rdram, ctx, gv::event_flag_clear, 115);
    player_walk(rdram, ctx, steps::kLastWalk);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802424FC_112833C);
}

// The player eased toward 0x1C00; 40 the handshake 4 and driver command 8; 70
// the area number 22 and the change to it (its answer not used).
void func_80242638_1128478(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o);
    if (const uint32_t p = am::player_root_state(rdram, "func_80242638_1128478", vram::func_80242638_1128478)) {
        const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, p + 0x12)));
        store_u16(rdram, p + 0x12, static_cast<uint16_t>(call(rdram, ctx, field::vram::angle_lerp, h, 0x1C00, s1::b(0.1f))));
    }
    if (n == 40) {
        store_u8(rdram, s1::kHandshake, 4);
        call(rdram, ctx, gv::sound_play, 8);
    } else if (n == 70) {
        store_u16(rdram, gs::at(gs::area_number), 22);
        call_args(rdram, ctx, gv::func_8012FE50_1028620, {30, 22, 6, 1, 0});
    }
}

}  // namespace game::area_20
