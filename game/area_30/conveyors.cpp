// The conveyor belts of areas 30-39: floor objects whose collision shape reports
// type 37, carrying the player along their heading one way or the other by
// event flag 191; each belt scrolls its texture by its speed and keeps the one
// shared hum at the volume of the belt nearest the eye; the hum controller
// resets that distance every frame and marks an encounter's start and end.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_30.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace conveyor {
constexpr uint32_t kNearest = 0x8024F500;  // f32: the nearest belt's distance from the eye this frame
constexpr uint32_t kResetAtSetUp = 0x8024F128, kResetInField = 0x8024F12C, kResetInEncounter = 0x8024F130;
constexpr uint32_t kScrollFactor = 0x8024F138;  // f64
constexpr uint32_t kHumChild = 0x80249B94;      // the controller's child's template
constexpr uint32_t kBeltData = 0xC0249BC0;
constexpr uint32_t kDirectionFlag = 191;
constexpr uint16_t kKind = 928, kHum = 371, kEncounterStart = 1627;
constexpr float kHumRange = 500.0f;
constexpr uint32_t kScroll = 0x90;  // f32 accumulator
// The push record the field code keeps on its stack.
namespace push {
constexpr uint32_t x = 0x00, heading = 0x0C, speed = 0x10;
}
// The placement record's heading and speed (the upper half of its word +0x10).
constexpr uint32_t kPlacementHeading = 0x0C, kPlacementSpeed = 0x10;
}  // namespace conveyor
namespace cv = conveyor;

namespace {

// The placement's position: each s16 in tenths, divided in double.
void placement_point(uint8_t* rdram, uint32_t placement, float (&p)[3]) {
    for (uint32_t i = 0; i < 3; ++i)
        p[i] = static_cast<float>(static_cast<double>(load_s16(rdram, placement + 6 + 2 * i)) / 10.0);
}
// The placement's speed in units a frame.
float placement_speed(uint8_t* rdram, uint32_t placement) {
    return static_cast<float>(static_cast<double>(load_u16(rdram, placement + cv::kPlacementSpeed)) / 10.0);
}
bool running_forward(uint8_t* rdram, vuderu_context* ctx) {
    return call(rdram, ctx, gv::event_flag_test, cv::kDirectionFlag) != 0;
}

// The hum controller's two frame states share one step: the distance reset from
// the word `reset`, and once the encounter flag reads 1 (entering) or not 1
// (leaving) the sound and the other state.
void hum_step(uint8_t* rdram, vuderu_context* ctx, uint32_t reset, bool entering, uint16_t sound, uint32_t next) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, cv::kNearest, load_u32(rdram, reset));
    if ((call(rdram, ctx, gv::get_encounter_flag) == 1) != entering) return;
    call(rdram, ctx, gv::sound_play, sound);
    call(rdram, ctx, gv::object_set_state, o, next);
}

}  // namespace

// a0 the belt the player's ground query hit, a1 the 20-byte record: the belt's
// place, heading and signed speed (positive while flag 191 is set); v0 1.
// A belt without its placement record pushes with speed 0 (reported once).
void conveyor_push_query(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t placement = load_u32(rdram, arg0(ctx) + am::obj::placement);
    const uint32_t record = arg1(ctx);
    if (!present_or_skip(placement, "conveyor_push_query", vram::conveyor_push_query, "the belt's placement record", 0x14)) {
        for (uint32_t i = 0; i < 0x14; i += 4) store_u32(rdram, record + i, 0);
        set_v0(ctx, 1);
        return;
    }
    float p[3];
    placement_point(rdram, placement, p);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, record + cv::push::x + 4 * i, p[i]);
    store_u16(rdram, record + cv::push::heading, load_u16(rdram, placement + cv::kPlacementHeading));
    const bool forward = running_forward(rdram, ctx);
    const float s = placement_speed(rdram, placement);
    store_f32(rdram, record + cv::push::speed, forward ? s : -s);
    set_v0(ctx, 1);
}

// The belt's part (kind 928's shape and entry 7, the module's data, the second
// colour 0, 0, 255, 255) and its collision shape (kind 928 entry 6) at the part.
void conveyor_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::create_template_part(rdram, ctx, o, 0x80000900);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    call(rdram, ctx, gv::set_part_animation, o, 0, cv::kKind, 5);
    call_args(rdram, ctx, gv::set_part_entry_pointer, {o, cv::kKind, 7, 0, 0});  // part 0 by its index
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "conveyor_init", vram::conveyor_init);
    if (c != 0) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x4000);
        store_u32(rdram, c + 0x30, cv::kBeltData);
        constexpr uint8_t kSecond[4] = {0, 0, 255, 255};
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + 0x4C + i, kSecond[i]);
    }
    store_u32(rdram, o + am::obj::flags, 0x800);
    store_u32(rdram, o + 0x74, call(rdram, ctx, gv::kind_entry_pointer, cv::kKind, 6));
    if (c != 0) {
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + 0x78 + 4 * i, load_u32(rdram, c + 4 + 4 * i));
        store_u16(rdram, o + 0x84, 0);
        store_u16(rdram, o + 0x86, load_u16(rdram, c + am::compact::heading));
        store_u16(rdram, o + 0x88, 0);
    }
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, gv::object_set_state, o, vram::conveyor_update);
}

// Every frame: the hum at this belt's distance when it is strictly the nearest
// so far this frame; the texture scrolled by K x the speed (negative while flag
// 191 is set), its low byte the part's second colour's green.
void conveyor_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t placement = load_u32(rdram, o + am::obj::placement);
    if (!present_or_skip(placement, "conveyor_update", vram::conveyor_update, "the belt's placement record", 0x14)) return;
    float p[3];
    placement_point(rdram, placement, p);
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t eye = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
    if (present_or_skip(eye, "conveyor_update", vram::conveyor_update, "the camera view's state record", 0x3C)) {
        ctx->f12.fl = p[0];
        ctx->f14.fl = p[1];
        call_args(rdram, ctx, gv::point_distance,
                  {0, 0, f32_bits(p[2]), load_u32(rdram, eye + 0x30), load_u32(rdram, eye + 0x34), load_u32(rdram, eye + 0x38)});
        const float d = ctx->f0.fl;
        if (load_f32(rdram, cv::kNearest) > d) {
            store_f32(rdram, cv::kNearest, d);
            ctx->f12.fl = p[0];
            ctx->f14.fl = p[1];
            call_args(rdram, ctx, field::vram::sound_fade_by_distance, {0, 0, f32_bits(p[2]), f32_bits(cv::kHumRange), cv::kHum});
        }
    }
    const float speed = placement_speed(rdram, placement);
    const float s = running_forward(rdram, ctx) ? -speed : speed;
    const float scroll =
        static_cast<float>(static_cast<double>(load_f32(rdram, o + cv::kScroll)) - load_f64(rdram, cv::kScrollFactor) * s);
    store_f32(rdram, o + cv::kScroll, scroll);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "conveyor_update", vram::conveyor_update))
        store_u8(rdram, c + 0x4D, static_cast<uint8_t>(mips::trunc_w(scroll)));
}

// The hum controller: the distance reset, its child made, then the field state.
void conveyor_hum_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, cv::kNearest, load_u32(rdram, cv::kResetAtSetUp));
    call(rdram, ctx, gv::object_create_child, o, cv::kHumChild);
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, gv::object_set_state, o, vram::conveyor_hum_field);
}

// Outside encounters: an encounter's start plays 1627 and takes the
// encounter state.
void conveyor_hum_field(uint8_t* rdram, vuderu_context* ctx) {
    hum_step(rdram, ctx, cv::kResetInField, true, cv::kEncounterStart, vram::conveyor_hum_encounter);
}

// During an encounter: its end plays the hum (371) again and takes the field
// state.
void conveyor_hum_encounter(uint8_t* rdram, vuderu_context* ctx) {
    hum_step(rdram, ctx, cv::kResetInEncounter, false, cv::kHum, vram::conveyor_hum_field);
}

}  // namespace game::area_30
