// The button-sequence watcher: three five-press sequences on pad 0, each
// counted only when the saved progress allows it; the first allowed one
// completed stores its number, plays its sound, prints its notice and ends the
// watcher.
#include "game/records/game_state.h"
#include "game/screen_module/list_screens.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;

constexpr uint32_t kSequences = 0x801CE604, kSequenceSize = 10, kSteps = 5, kSequenceCount = 3;
constexpr uint32_t kProgress = 0x801CFDF0, kFirstAllowed = 0x801CFDF3, kOthersAllowed = 0x801CFDF4;
constexpr uint32_t kCompleted = gs::at(gs::opponent_choice);  // u8: the completed sequence's number
constexpr uint32_t kSounds[kSequenceCount] = {0x506, 0x509, 0x340};

}  // namespace

// a0 sequence i: its progress moved by pad 0's new buttons; v0 1 (and the
// number stored) once it has all five.
void button_code_match(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t i = arg0(ctx) & 0xFF;
    uint8_t p = load_u8(rdram, kProgress + i);
    const uint16_t expected = load_u16(rdram, kSequences + kSequenceSize * i + 2 * p);
    const uint16_t pressed = load_u16(rdram, 0x80089478);
    if (pressed == expected) ++p;
    else if (pressed != 0) p = 0;
    store_u8(rdram, kProgress + i, p);
    if (p < kSteps) return set_v0(ctx, 0);
    store_u8(rdram, kCompleted, static_cast<uint8_t>(i + 1));
    set_v0(ctx, 1);
}

void button_code_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    for (uint32_t i = 0; i < kSequenceCount; ++i) store_u8(rdram, kProgress + i, 0);
    store_u8(rdram, kCompleted, 0);
    const uint32_t mask = call(rdram, ctx, gv::pak_cleared_levels_mask);
    if (mask == 0) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    store_u8(rdram, kFirstAllowed, (mask & 2) != 0 ? 1 : 0);
    store_u8(rdram, kOthersAllowed, (mask & 4) != 0 ? 1 : 0);
    if ((mask & 6) != 0) install(rdram, ctx, o, vram::button_code_run);
    else call(rdram, ctx, gv::object_destroy, o);
}

void button_code_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    for (uint32_t i = 0; i < kSequenceCount; ++i) {
        if (call(rdram, ctx, vram::button_code_match, i) != 1) continue;
        if (load_u8(rdram, i == 0 ? kFirstAllowed : kOthersAllowed) == 0) {
            store_u8(rdram, kCompleted, 0);
            store_u8(rdram, kProgress + i, 0);
            return;
        }
        call(rdram, ctx, gv::sound_play, kSounds[i]);
        call_args(rdram, ctx, gv::text_print, {15, 239, 98, 0x801CF724, 0, i, 0});
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
}

}  // namespace game::screen_module
