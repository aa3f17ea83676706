// A player's model: the loader asks for the kind's file and makes the kind
// actor, which places the model, points the player's view at it, prints the
// kind's name, switches the entry with left and right on row 1 and fades out
// (with glows) while the other player holds the same kind confirmed.
#include <algorithm>

#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/sound.h"

namespace game::screen_module {

using namespace twin;
namespace gv = ::game::vram;

namespace {

// Carries one player's model through load, setup and run states. The loader turns the player's
// list index into a kind, repeats its file request until it is accepted, and creates an actor that
// starts in the setup state. Setup places the model and the view and picks the starting look; the
// run state then prints the name, fades the model and watches for a change of kind. A change
// stores the new index, spawns a fresh loader and ends the old actor, so the per-player globals
// are what link one model to the next.
constexpr uint32_t kThirdKind = 250;

void parts_alpha(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t alpha) {
    call_args(rdram, ctx, gv::set_object_parts_color1, {actor, 0, 0, 0, alpha});
}

// The glow of a taken model: its phases step by 50, 100, 150; a glow on every
// tenth frame of the counter (its value before the step).
void glow_step(uint8_t* rdram, vuderu_context* ctx, uint32_t actor) {
    // The count is taken before the step, and setup clears it, so the first taken frame has t = 0
    // and makes a glow at once; the next come at 10 and 20. Frames on which the kind is free do
    // not advance it.
    const uint16_t t = load_u16(rdram, actor + field::counter);
    const uint32_t phases[] = {field::phase_r, field::phase_g, field::phase_b};
    for (uint32_t i = 0; i < 3; ++i)
        store_u16(rdram, actor + phases[i], static_cast<uint16_t>(load_u16(rdram, actor + phases[i]) + 50 * (i + 1)));
    store_u16(rdram, actor + field::counter, static_cast<uint16_t>(t + 1));
    if (t % 10 != 0) return;
    const uint32_t q = call(rdram, ctx, gv::object_create_child, actor, kGlowTemplate);
    if (q == 0) return;
    // The glow starts from phases already stepped for this frame. It also gets the player number
    // and actor slot, so it holds its own copy of both.
    for (uint32_t f : phases) store_u16(rdram, q + f, load_u16(rdram, actor + f));
    store_u8(rdram, q + field::player, load_u8(rdram, actor + field::player));
    store_u32(rdram, q + field::actor_slot, load_u32(rdram, actor + field::actor_slot));
}

// The state record of gathered part 0 (the actor's first part), or 0 (reported).
uint32_t sprite_state(uint8_t* rdram) {
    // Takes entry 0 of the gathered list without naming an actor, so that list must hold this
    // actor's parts when it is called.
    const uint32_t part = gathered(rdram, 0, TWIN_SITE(player_model_run));
    if (part == 0) return 0;
    const uint32_t s = load_u32(rdram, part + kernel::part::state);
    return present_or_skip(s, TWIN_SITE(player_model_run), "first part's state record", kernel::part::state_size) ? s
                                                                                                                  : 0;
}

}  // namespace

// a0 model loader (+0x90 the player): until the kind's file is accepted.
void player_model_load(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t l = arg0(ctx);
    const uint32_t p = load_u8(rdram, l + field::player);
    const uint32_t kind = call(rdram, ctx, player_kind_at, p, load_u8(rdram, player_kind_index + p)) & 0xFFFF;
    // The kind is published before its file is accepted, so other code that reads player_kind sees
    // the new choice while the model is still loading.
    store_u16(rdram, player_kind + 2 * p, static_cast<uint16_t>(kind));
    const uint32_t file = kind_first_file(rdram, kind);
    // Returning without a new state keeps the loader here, and the next call looks the kind up and
    // asks again.
    if (call(rdram, ctx, gv::request_resource_file, l, file, 0) == 0) return;
    call_args(rdram, ctx, gv::create_kind_actor,
              {l, kind, 0, load_u8(rdram, kActorFlags + p), vram::player_model_setup,
               load_u16(rdram, kActorValue + 2 * p)});
}

// a0 the kind actor (+0x90 the player): beam, place, look, camera.
void player_model_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx);
    const uint32_t p = load_u8(rdram, a + field::player);
    // A beam that cannot be created is skipped and the rest of the setup goes on.
    if (const uint32_t b = call(rdram, ctx, gv::object_create_child, a, kBeamTemplate); b != 0)
        store_u8(rdram, b + field::player, static_cast<uint8_t>(p));
    const uint32_t part = load_u32(rdram, a + kernel::obj::first_part);
    if (present_or_skip(part, TWIN_SITE(player_model_setup), "actor's first part", kernel::part::size)) {
        const uint32_t s = load_u32(rdram, part + kernel::part::state);
        if (present_or_skip(s, TWIN_SITE(player_model_setup), "first part's state record", kernel::part::state_size)) {
            store_vec3(rdram, s + sprite::x, load_f32(rdram, kModelPoint), load_f32(rdram, kModelPoint + 4),
                       load_f32(rdram, kModelPoint + 8));
            // Player 0's model is turned to angle 0; the other player's keeps the angle it was
            // created with.
            if (p == 0) store_u16(rdram, s + sprite::angle_y, 0);
        }
    }
    const bool taken = kind_taken(rdram, ctx, p);
    call(rdram, ctx, set_actor_parts_mode_data, a, taken ? kTakenModelData : kFreeModelData);
    // A model whose kind is already taken starts fully transparent instead of appearing and then
    // fading.
    parts_alpha(rdram, ctx, a, taken ? 0 : 255);
    for (uint32_t f : {field::phase_r, field::phase_g, field::phase_b, field::phase_d, field::counter})
        store_u16(rdram, a + f, 0);
    const uint32_t slot = load_u32(rdram, kViewSlotWords + 4 * p);
    const uint32_t record = load_u32(rdram, a + field::actor_slot);
    // The checked size of 0x54 covers the float read at +0x50 of the slot record.
    if (present_or_skip(slot, TWIN_SITE(player_model_setup), "view slot object", kernel::obj::size) &&
        present_or_skip(record, TWIN_SITE(player_model_setup), "actor slot record", 0x54)) {
        const uint32_t v = load_u32(rdram, slot + kernel::obj::user);
        if (present_or_skip(v, TWIN_SITE(player_model_setup), "view record", 0x48)) {
            // The height in the slot record sets both view heights. A value of 20 gives h = 2, an
            // eye at 8 and a look point at 18, so the view tilts upward by the same amount for
            // each kind.
            const float h = load_f32(rdram, record + 0x50) - 18.0f;
            store_f32(rdram, v + view::eye_y, h + 6.0f);
            store_f32(rdram, v + view::look_y, h + 16.0f);
            // Kind 250 moves the whole view forward by 2: look 2, eye 27 and far 52 instead of 0,
            // 25 and 50. The eye stays 25 from the look point in z.
            const float z = load_u16(rdram, player_kind + 2 * p) == kThirdKind ? 2.0f : 0.0f;
            store_f32(rdram, v + view::look_z, z);
            store_f32(rdram, v + view::eye_z, z + 25.0f);
            store_f32(rdram, v + view::far, z + 50.0f);
        }
    }
    install_state(rdram, ctx, a, vram::player_model_run);
}

// a0 the kind actor, a1 gathered parts: name, switching, fade and glows.
void player_model_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx);
    const uint32_t p = load_u8(rdram, a + field::player);
    const int8_t cursor = load_s8(rdram, player_cursor + p);
    if (!both_confirmed(rdram, ctx)) {
        const uint32_t name = call(rdram, ctx, kind_text_lookup, load_u16(rdram, player_kind + 2 * p));
        const bool bright = cursor == 1;
        // Text slots 2 and 3 are used for the names, because player_card_open prints the status
        // numbers in slots 0 and 1.
        call_args(rdram, ctx, gv::text_print,
                  {p + 2, text_column(rdram, p), 145, bright ? kNameBrightFormat : kNameDimFormat, bright ? 221u : 120u,
                   name});
    }
    bool changed = false;
    // The exit request is asked for on row 1 alone, since the cursor test comes first.
    if (cursor == 1 && call(rdram, ctx, vram::twin_select_exit_requested) == 0) {
        const uint16_t dirs = load_u16(rdram, pad_record(p) + kPadStick);
        const uint32_t total = load_u8(rdram, player_kind_total + p);
        uint32_t index = load_u8(rdram, player_kind_index + p);
        // The index wraps at both ends: with a total of 5, left from 0 gives 4 and right from 4
        // gives 0. If both bits are set the moves cancel, yet changed stays true and the model is
        // loaded again.
        if ((dirs & kLeft) != 0) {
            index = index == 0 ? total - 1 : index - 1;
            changed = true;
        }
        if ((dirs & kRight) != 0) {
            index = index + 1 == total ? 0 : index + 1;
            changed = true;
        }
        store_u8(rdram, player_kind_index + p, static_cast<uint8_t>(index));
    }
    if (!changed) {
        const uint32_t s = sprite_state(rdram);
        // The alpha read back from the first part is the fade's progress; no separate counter is
        // kept. A missing record counts as 0.
        const uint32_t alpha_now = s != 0 ? load_u8(rdram, s + sprite::alpha) : 0;
        if (kind_taken(rdram, ctx, p)) {
            // Full alpha marks the first frame of the fade, so the taken look is set once. From
            // 255 in steps of 8 the alpha reaches 7 after 31 frames and 0 on the 32nd; the signed
            // maximum stops it from wrapping.
            if (alpha_now == 255) call(rdram, ctx, set_actor_parts_mode_data, a, kTakenModelData);
            parts_alpha(rdram, ctx, a, static_cast<uint32_t>(std::max(static_cast<int32_t>(alpha_now) - 8, 0)));
            glow_step(rdram, ctx, a);
        } else if (alpha_now == 255) {
            // The free look returns after the alpha is back at 255, so a model fading in still
            // uses the taken data.
            call(rdram, ctx, set_actor_parts_mode_data, a, kFreeModelData);
            parts_alpha(rdram, ctx, a, 255);
        } else {
            parts_alpha(rdram, ctx, a, std::min(alpha_now + 8, 255u));
        }
        return;
    }
    call(rdram, ctx, gv::sound_play_twin, 0x300);
    // The new index is already stored at this point, which matters because the loader reads it
    // from there.
    spawn_model_loader(rdram, ctx, p);
    if (const uint32_t beam = load_u32(rdram, a + kernel::obj::child); beam != 0) {
        const uint32_t part = load_u32(rdram, a + kernel::obj::first_part);
        if (present_or_skip(part, TWIN_SITE(player_model_run), "actor's first part", kernel::part::size))
            store_u8(rdram, part + kernel::part::visible, 0);
        call(rdram, ctx, gv::object_destroy, beam);
    }
    // The old actor leaves through its end state, while the new loader works on its own.
    install_state(rdram, ctx, a, actor_end_state);
}

}  // namespace game::screen_module
