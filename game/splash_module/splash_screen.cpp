// The start-up splash screen: a first picture with a linking picture beneath
// it, then a second picture, each fading in, holding and fading out; START
// skips ahead. The screen object rebuilds its display list every frame and
// hands over to the main segment's next object when both sequences are done.
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/splash_module/splash_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sound.h"
#include "game/vram/splash_module.h"
#include "game/vram/state.h"

namespace game::splash_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;

uint8_t add8(uint8_t a, int32_t d) { return static_cast<uint8_t>(a + d); }
void set_word(uint8_t* rdram, uint32_t a, uint32_t v) { store_u32(rdram, a, v); }
int32_t word(uint8_t* rdram, uint32_t a) { return load_s32(rdram, a); }

}  // namespace

// a0 the second object: its part, then nothing more.
void splash_backdrop_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::part_create, o, kBackdropPartTemplate);
    call(rdram, ctx, gv::object_set_state, o, vram::splash_idle);
}

// a0 the screen object, a1 the gathered-part table: its part drawing the
// display list of the one 376-byte buffer, the sequences reset.
void splash_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, gv::part_create, o, kScreenPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t buffer = call(rdram, ctx, gv::heap_alloc_clear, kBufferBytes);
    set_word(rdram, kBuffer, buffer);
    present_or_skip(buffer, "splash_start", vram::splash_start, "display-list buffer", kBufferBytes);
    const uint32_t part = load_u32(rdram, parts);
    if (present_or_skip(part, "splash_start", vram::splash_start, "part", kp::size)) {
        const uint32_t state = load_u32(rdram, part + kp::state);
        if (present_or_skip(state, "splash_start", vram::splash_start, "part state record", 0x2C)) {
            set_word(rdram, state + 0x28, buffer | 0x40000000);
            store_u16(rdram, state + 0x00, 0);
        }
        store_u16(rdram, part + kp::layers, 2);
    }
    call(rdram, ctx, sdk::osViSetSpecialFeatures, 6);
    call(rdram, ctx, gv::sound_play_twin, 1);
    store_u8(rdram, kDone, 0);
    set_word(rdram, kFirstCounter, 0);
    set_word(rdram, kFirstPhase, 0);
    store_u8(rdram, kFirstAlpha, 0);
    set_word(rdram, kSecondCounter, 0);
    set_word(rdram, kInputDelay, kInputDelayFrames);
    set_word(rdram, kSecondPhase, 0);
    store_u8(rdram, kSecondAlpha, 0);
    call(rdram, ctx, vram::splash_build_display_list, 0, buffer);
    call(rdram, ctx, gv::object_set_state, o, vram::splash_run);
}

// a0 the screen object: START after the input delay, both sequences, the
// display list, and the hand-over once done.
void splash_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    uint16_t pressed = 0;
    if (const uint32_t delay = load_u32(rdram, kInputDelay); delay != 0)
        set_word(rdram, kInputDelay, delay - 1);
    else
        pressed = load_u16(rdram, kPad0Pressed);
    if (pressed & kStart) {
        const int32_t second = word(rdram, kSecondPhase);
        if (word(rdram, kFirstPhase) < 3) {
            set_word(rdram, kFirstPhase, 3);
            set_word(rdram, kSecondPhase, 2);
        } else if (second == 1 || second == 2) {
            set_word(rdram, kSecondPhase, static_cast<uint32_t>(second + 1));
        }
    }
    call(rdram, ctx, vram::splash_first_step);
    call(rdram, ctx, vram::splash_second_step);
    call(rdram, ctx, vram::splash_build_display_list, 0, load_u32(rdram, kBuffer));
    if (load_u8(rdram, kDone) != 0) {
        call(rdram, ctx, gv::set_frame_pacing, 2);
        call(rdram, ctx, gv::object_replace, o, kFollowingTemplate);
    }
}

// One frame of the first picture: in by 12, a 169-frame hold with the linking
// picture, out by 9; its end starts the second sequence.
void splash_first_step(uint8_t* rdram, vuderu_context*) {
    const int32_t phase = word(rdram, kFirstPhase);
    if (phase >= 3) return set_word(rdram, kFirstVisible, 0);
    if (phase < 0) return;
    set_word(rdram, kFirstVisible, 1);
    if (phase == 0) {
        uint8_t alpha = add8(load_u8(rdram, kFirstAlpha), 12);
        if (alpha > 240) {
            alpha = 255;
            set_word(rdram, kFirstPhase, 1);
        }
        store_u8(rdram, kFirstAlpha, alpha);
        set_word(rdram, kFirstCounter, 0);
    } else if (phase == 1) {
        const uint32_t counter = load_u32(rdram, kFirstCounter) + 1;
        set_word(rdram, kFirstCounter, counter);
        store_u8(rdram, kFirstAlpha, 255);
        set_word(rdram, kLinkVisible, 1);
        if (counter == 169) {
            set_word(rdram, kFirstPhase, 2);
            set_word(rdram, kFirstCounter, 0);
        }
    } else {
        set_word(rdram, kFirstCounter, load_u32(rdram, kFirstCounter) + 1);
        uint8_t alpha = add8(load_u8(rdram, kFirstAlpha), -9);
        if (alpha < 10) {
            alpha = 0;
            set_word(rdram, kFirstPhase, 3);
            set_word(rdram, kSecondPhase, 1);
        }
        store_u8(rdram, kFirstAlpha, alpha);
    }
}

// One frame of the second picture: in by 3, a 97-frame hold that hides the
// linking picture, out by 12, then done.
void splash_second_step(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t phase = word(rdram, kSecondPhase);
    if (phase == 0) return set_word(rdram, kSecondVisible, 0);
    if (phase == 4) {
        store_u8(rdram, kDone, 1);
        call(rdram, ctx, gv::sound_play_twin, 1);
        return;
    }
    if (phase < 1 || phase > 3) return;
    set_word(rdram, kSecondVisible, 1);
    if (phase == 2) {
        const uint32_t counter = load_u32(rdram, kSecondCounter) + 1;
        set_word(rdram, kSecondCounter, counter);
        store_u8(rdram, kSecondAlpha, 255);
        set_word(rdram, kLinkVisible, 0);
        if (static_cast<int32_t>(counter) > 96) set_word(rdram, kSecondPhase, 3);
        return;
    }
    uint8_t alpha = add8(load_u8(rdram, kSecondAlpha), phase == 1 ? 3 : -12);
    if (phase == 1 && alpha > 240) {
        alpha = 255;
        set_word(rdram, kSecondPhase, 2);
    } else if (phase == 3 && alpha < 10) {
        alpha = 0;
        set_word(rdram, kSecondPhase, 4);
    }
    store_u8(rdram, kSecondAlpha, alpha);
    set_word(rdram, kSecondCounter, 0);
}

}  // namespace game::splash_module
