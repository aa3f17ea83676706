// The two figures of the flag-116 event. The first (kind 48) loops its three
// animations until the event's hand-over on flag 115, plays a transition,
// loops again until the second, plays its longer sequence and signals back,
// waits for the end of the lift, turns, asks for one view and after 40
// frames destroys itself and the companion and signals a last time. The
// companion (kind 45) waits for its cue on flag 119, opens, then loops its two
// idle animations with sounds until the second cue (or the event sending it
// there), and plays its closing animation for good. The steps that only
// play or blend to an end are rows of the cast form (area_20_steps.h).
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_20.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace figures {
using namespace steps::flag_116;
constexpr uint32_t kCounter = 0x90, kRuns = 0x92, kSoundCounter = 0x3C;
constexpr uint32_t kFigureWord = 0x8025A2A0, kCompanionWord = 0x8025A2A4;
bool ended(uint8_t* rdram, vuderu_context* ctx, uint32_t o) { return am::animate(rdram, ctx, o) != 0; }
bool taken(uint8_t* rdram, vuderu_context* ctx, uint32_t flag) {
    if (call(rdram, ctx, gv::event_flag_test, flag) == 0) return false;
    call(rdram, ctx, gv::event_flag_clear, flag);
    return true;
}
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, o, state);
}
void near_sound(uint8_t* rdram, vuderu_context* ctx, uint16_t id) {
    if (eye_near(rdram)) call(rdram, ctx, gv::sound_play, id);
}
void reset_time(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    call(rdram, ctx, gv::model_anim_reset_time, am::kGatheredParts, load_u32(rdram, o + am::kModelHeader));
}
void destroy(uint8_t* rdram, vuderu_context* ctx, uint32_t word) {
    const uint32_t o = load_u32(rdram, word);
    if (present_or_skip(o, "func_802470E0_112CF20", vram::func_802470E0_112CF20, "a figure of the event"))
        call(rdram, ctx, gv::object_destroy, o);
}
}  // namespace figures
namespace fg = figures;

// The first figure's first animation: on its first two ends B1 and sound 1639.
void func_80246760_112C5A0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!fg::ended(rdram, ctx, o) || count_step(rdram, o, fg::kCounter) >= 2) return;
    set_reference(rdram, ctx, fg::kB1);
    call(rdram, ctx, gv::sound_play, 1639);
    fg::next(rdram, ctx, o, vram::func_802467FC_112C63C);
}

// At B2's end the first hand-over, if it has come: B4; else the loop again.
void func_80246874_112C6B4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!fg::ended(rdram, ctx, o)) return;
    if (fg::taken(rdram, ctx, 115)) {
        set_reference(rdram, ctx, fg::kB4);
        return fg::next(rdram, ctx, o, vram::func_802469F8_112C838);
    }
    store_u16(rdram, o + fg::kCounter, 0);
    fg::next(rdram, ctx, o, vram::func_80246920_112C760);
}

// B0 looped until the second hand-over comes at the end of a run.
void func_80246B38_112C978(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!fg::ended(rdram, ctx, o)) return;
    if (!fg::taken(rdram, ctx, 115)) {
        set_reference(rdram, ctx, fg::kB0);
        return fg::near_sound(rdram, ctx, 437);
    }
    store_u16(rdram, o + fg::kCounter, 0);
    fg::reset_time(rdram, ctx, o);
    call(rdram, ctx, gv::sound_play, 1639);
    fg::next(rdram, ctx, o, vram::func_80246C20_112CA60);
}

// The blend toward B3 for 30 frames, whether it has ended or not; then B4.
void func_80246C20_112CA60(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    blend_to(rdram, ctx, o, fg::kB3, 15);
    if (count_step(rdram, o, fg::kCounter) < 30) return;
    set_reference(rdram, ctx, fg::kB4);
    fg::next(rdram, ctx, o, vram::func_80246CDC_112CB1C);
}

// Blending toward B0 until the lift's end hands flag 115 over.
void func_80246EB8_112CCF8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    blend_to(rdram, ctx, o, fg::kB0, 15);
    if (!fg::taken(rdram, ctx, 115)) return;
    store_u16(rdram, o + fg::kCounter, 0);
    fg::next(rdram, ctx, o, vram::func_80246F44_112CD84);
}

// The turn by 182 a frame while the heading is 1821 or more; at the end of
// the blend to B6 the view.
void func_80246F44_112CD84(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_80246F44_112CD84", vram::func_80246F44_112CD84)) {
        const int16_t h = load_s16(rdram, s + am::compact::heading);
        if (h >= 1821) store_u16(rdram, s + am::compact::heading, static_cast<uint16_t>(h - 182));
    }
    if (blend_to(rdram, ctx, o, fg::kB6, 30) == 0) return;
    staged_view(rdram, ctx, o, fg::kD1);
    store_u16(rdram, o + fg::kCounter, 0);
    set_reference(rdram, ctx, fg::kB6);
    fg::next(rdram, ctx, o, vram::func_802470E0_112CF20);
}

// B6 played; at 40 both figures destroyed, this one first, then flag 115.
void func_802470E0_112CF20(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::animate(rdram, ctx, o);
    if (count_step(rdram, o, fg::kCounter) < 40) return;
    fg::destroy(rdram, ctx, fg::kFigureWord);
    fg::destroy(rdram, ctx, fg::kCompanionWord);
    call(rdram, ctx, gv::event_flag_set, 115);
}

// The companion's first idle animation three times over, sound 438 at the
// sound counter's 19 while the eye is near; the cue check.
void func_80247380_112D1C0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (fg::ended(rdram, ctx, o)) {
        if (count_step(rdram, o, fg::kRuns) < 2) {
            store_u16(rdram, o + fg::kSoundCounter, 0);
            set_reference(rdram, ctx, fg::kA1);
        } else {
            fg::next(rdram, ctx, o, vram::func_80247498_112D2D8);
        }
    }
    if (count_step(rdram, o, fg::kSoundCounter) == 19) fg::near_sound(rdram, ctx, 438);
    cue_check(rdram, ctx, o, 119, fg::kClosing);
}

// The second idle animation once, sound 439 at 42, 54 and 72 on a counter
// that runs only while the eye is near; the cue check.
void func_80247568_112D3A8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (eye_near(rdram)) {
        const uint16_t n = count_step(rdram, o, fg::kSoundCounter);
        if (n == 42 || n == 54 || n == 72) call(rdram, ctx, gv::sound_play, 439);
    }
    if (fg::ended(rdram, ctx, o)) {
        fg::reset_time(rdram, ctx, o);
        fg::next(rdram, ctx, o, vram::func_8024763C_112D47C);
    }
    cue_check(rdram, ctx, o, 119, fg::kClosing);
}

}  // namespace game::area_20
