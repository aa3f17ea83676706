// Code file 13's field-script routines, the kind-88 script actor and the sound
// point of areas 0-9.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/area_00.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_00 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fov = ::game::field_objects::vram;
namespace script_calls {
constexpr uint32_t kAttached = 0x64, kSoundCount = 0xA8, kFrame = 0x3C, kSoundAt = 0x90;
constexpr uint32_t kScript = 0x80245E78, kPlayerX = 0x80249B30;
constexpr uint32_t kPublished = 0x801BCC48, kCastSlot0 = 0x801BCC78, kSequenceStep = 0x801BC78A;
constexpr uint32_t kReturnWord = 0x801BBBF0;

// The running object of a script call, or 0 (reported once for the routine).
uint32_t running_object(uint8_t* rdram, const char* name, uint32_t vram) {
    const uint32_t o = load_u32(rdram, am::kCurrentObject);
    return present_or_skip(o, name, vram, "the running object (0x8008D5D4)", kernel::obj::size) ? o : 0;
}
}  // namespace script_calls
using namespace script_calls;  // NOLINT

// A burst at the running object's model; its attached object removed.
void func_80242D00_1115670(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = running_object(rdram, "func_80242D00_1115670", vram::func_80242D00_1115670);
    if (o == 0) return;
    call(rdram, ctx, gv::emit_particle_at_model_point, o, std::bit_cast<uint32_t>(0.0f));
    if (const uint32_t attached = load_u32(rdram, o + kAttached); attached != 0) {
        call(rdram, ctx, gv::object_destroy, attached);
        store_u32(rdram, o + kAttached, 0);
    }
}

// The shared model sequence for the running object: 1 once it is over.
void func_80242D50_11156C0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = running_object(rdram, "func_80242D50_11156C0", vram::func_80242D50_11156C0);
    if (o == 0) return set_v0(ctx, 0);
    set_v0(ctx, call(rdram, ctx, gv::func_80129554_1021D24, o, 255, 64));
}

// The player put at (the module's x, -, -328.0); the sequence's step reset.
void func_80242D7C_11156EC(uint8_t* rdram, vuderu_context* ctx) {
    if (const uint32_t s = am::player_root_state(rdram, "func_80242D7C_11156EC", vram::func_80242D7C_11156EC)) {
        store_u32(rdram, s + 4, load_u32(rdram, kPlayerX));
        store_f32(rdram, s + 12, -328.0f);
    }
    store_u16(rdram, kSequenceStep, 0);
    set_v0(ctx, kReturnWord);
}

// The script actor: gone on flag 8; else its resources, sound 7 and the
// kind-88 actor.
void func_80242DB4_1115724(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 8) != 0) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::release_kind_actor) == 0) return;
    call(rdram, ctx, gv::save_sound_players);
    call(rdram, ctx, gv::sound_play, 7);
    store_u16(rdram, o + kSoundCount, 30);
    am::create_kind_actor(rdram, ctx, o, am::KindActor{88, 2, 4, vram::func_80242E44_11157B4});
}

// Ready: the script bound with the actor as cast member 0.
void func_80242E44_11157B4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, fov::field_script_init, o, kScript);
    store_u32(rdram, kCastSlot0, o);
    call(rdram, ctx, fov::field_script_cast_ready);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80242E90_1115800);
}

// Each frame: the position published in thousandths, sound 99 on the 30th
// frame, the script run.
void func_80242E90_1115800(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_80242E90_1115800", vram::func_80242E90_1115800))
        for (uint32_t i = 0; i < 3; ++i)
            store_u32(rdram, kPublished + 4 * i, static_cast<uint32_t>(mips::trunc_w(load_f32(rdram, s + 4 + 4 * i) * 1000.0f)));
    if (const uint16_t n = load_u16(rdram, o + kSoundCount); n != 0) {
        store_u16(rdram, o + kSoundCount, static_cast<uint16_t>(n - 1));
        if (n - 1 == 0) call(rdram, ctx, gv::sound_play_grouped, 99);
    }
    call(rdram, ctx, fov::field_script_run, o, parts);
}

// The sound point: gone when its record's flag is set; else its position.
void func_80243B70_11164E0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = load_u32(rdram, o + am::obj::placement);
    const uint16_t flag = load_u16(rdram, rec + 0x14);
    if (flag != 0 && call(rdram, ctx, gv::event_flag_test, flag) != 0) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    call(rdram, ctx, gv::object_set_freezable, o);
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::kind_release_routine) == 0) return;
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, o + kSoundAt + 4 * i, static_cast<float>(static_cast<double>(load_s16(rdram, rec + 6 + 2 * i)) / 10.0));
    store_u16(rdram, o + kFrame, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243C6C_11165DC);
}

// Sound 1632 at the point on every 180th frame, the first included.
void func_80243C6C_11165DC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = load_u16(rdram, o + kFrame);
    if (n % 180 == 0) {
        const float at[3] = {load_f32(rdram, o + kSoundAt), load_f32(rdram, o + kSoundAt + 4), load_f32(rdram, o + kSoundAt + 8)};
        am::sound_at(rdram, ctx, at, 1632, 1.5f, 1.0f);
    }
    store_u16(rdram, o + kFrame, static_cast<uint16_t>(n + 1));
}

}  // namespace game::area_00
