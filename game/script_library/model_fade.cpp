// The model fade of an event actor: its start (the parts' translucent lists,
// the fade's words, the actor-4 timer) and its step (the alpha from start to
// end over the timer's duration).
#include "game/script_library/effect_forms.h"
#include "game/script_library/library_support.h"
#include "game/support/mips_math.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;

// a0 actor object (its parts gathered), a1 timer id, a2 duration, a3 start alpha, arg5 end
// alpha, arg6 part 2 kept clear, arg7 and arg8 the list choice: the model's listed parts get
// render flag 0x100, a translucent list and the start alpha; the fade's words in the object;
// actor timer (4, id) started.
void model_fade_start(uint8_t* rdram, vuderu_context* ctx) {
    static constexpr uint32_t kLists21[3] = {0x801D9160, 0x801D91B8, 0x801D9210};
    static constexpr uint32_t kListsOther[3] = {0x801D9268, 0x801D92C0, 0x801D9310};
    const uint32_t object = arg0(ctx), id = arg1(ctx), duration = arg2(ctx);
    const uint8_t start = static_cast<uint8_t>(arg3(ctx)), end = static_cast<uint8_t>(stack_arg(rdram, ctx, 4));
    const uint32_t keep_clear = stack_arg(rdram, ctx, 5);
    const bool first = stack_arg(rdram, ctx, 6) != 0, second = stack_arg(rdram, ctx, 7) != 0;
    const unsigned choice = first ? (second ? 2 : 1) : 0;
    if (!present_or_skip(object, "model_fade_start", vram::model_fade_start, "the actor object", 0xA4)) return;
    for_listed_parts(rdram, object, file_site(vram::model_fade_start), "model_fade_start", [&](uint32_t state) {
        or_word(rdram, state + rec::render, 0x100);
        const bool mode21 = load_u8(rdram, state + rec::render + 3) == 0x15;
        store_u32(rdram, state + rec::list, kDirectList | (mode21 ? kLists21 : kListsOther)[choice]);
        store_u8(rdram, state + rec::alpha1, start);
    });
    store_u32(rdram, object + 0x90, id);
    store_u32(rdram, object + 0x94, duration);
    store_f32(rdram, object + 0x98, static_cast<float>(start));
    store_f32(rdram, object + 0x9C, static_cast<float>(end));
    store_u32(rdram, object + 0xA0, keep_clear);
    call(rdram, ctx, vram::actor_timer_start, 4, id);
}

// a0 = actor object (its parts gathered): once actor timer (4, +0x90) has
// passed the duration +0x94 it is stopped and v0 = 1, the parts keeping their
// alpha. Otherwise every drawn part but the root gets the alpha
// (t / duration) * (end - start) + start truncated to a byte, part 2 alpha 0
// when +0xA0 asks it, and v0 = 0.
void model_fade_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    set_v0(ctx, 0);
    if (!present_or_skip(object, "model_fade_step", vram::model_fade_step, "the actor object", 0xA4)) return;
    float f = 0.0f;
    if (!timer_fraction(rdram, ctx, 4, load_u32(rdram, object + 0x90), load_u32(rdram, object + 0x94),
                        kFadeSecondsScale, f))
        return set_v0(ctx, 1);
    const float start = load_f32(rdram, object + 0x98), end = load_f32(rdram, object + 0x9C);
    const auto alpha = static_cast<uint8_t>(mips::trunc_w(f * (end - start) + start));
    for_listed_parts(rdram, object, file_site(vram::model_fade_step), "model_fade_step",
                     [&](uint32_t state) { store_u8(rdram, state + rec::alpha1, alpha); });
    if (load_u32(rdram, object + 0xA0) == 0) return;
    const uint32_t part = load_u32(rdram, kGatheredParts + 8);
    if (!present_or_skip(part, "model_fade_step", vram::model_fade_step, "model part 2", kActorPartState + 4)) return;
    const uint32_t state = load_u32(rdram, part + kActorPartState);
    if (present_or_skip(state, "model_fade_step", vram::model_fade_step, "model part 2's state record", 0x50))
        store_u8(rdram, state + rec::alpha1, 0);
}

}  // namespace game::script_library
