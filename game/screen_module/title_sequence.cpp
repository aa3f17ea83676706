// The title controller: the first shot with its drifting camera, the second
// shot, the press-start prompt, the skip path and the hand-over to the main
// menu or the demonstration.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/screen_callees.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/title_support.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/sound.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
using namespace title;  // NOLINT

// The call returns to its caller, so the rest of the calling routine still runs in the same frame.
// A state that has to stop after the change needs its own return.
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, object, state);
}
// As the states here use it, 2 means the screen is covered and scenes may be swapped, and 0 means
// that no fade is left to wait for.
uint32_t fade_state(uint8_t* rdram) { return load_u8(rdram, fade_status); }
// Gives the caller no sign of the press: the caller carries on with its frame, including any state
// change of its own further down.
void skip_on_confirm(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    if (confirmed(rdram, ctx)) next(rdram, ctx, o, vram::title_skip);
}
// Destroys the object in `word` when there is one; a word of 0 is reported.
void destroy_word(uint8_t* rdram, vuderu_context* ctx, uint32_t word, const char* routine, uint32_t address) {
    // The word keeps the old address after the destroy. title_second_shot therefore stores 0
    // itself, which is what title_skip_setup later tests.
    const uint32_t o = load_u32(rdram, word);
    if (present_or_skip(o, routine, address, "object", 4)) call(rdram, ctx, gv::object_destroy, o);
}
// Installs `state` on the object in `word`; a word of 0 is reported.
void next_of_word(uint8_t* rdram, vuderu_context* ctx, uint32_t word, uint32_t state, const char* routine,
                  uint32_t address) {
    // Here the state goes to the object named by the word, not to the controller that is running.
    const uint32_t o = load_u32(rdram, word);
    if (present_or_skip(o, routine, address, "logo object", kernel::obj::size)) next(rdram, ctx, o, state);
}
void shot(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Shot& s) {
    camera_request(rdram, ctx, o, s.tag, s.line, s.eye, s.look);
}

}  // namespace

// Covers the screen, then builds the first shot and fades it in.
void title_start(uint8_t* rdram, vuderu_context* ctx) {
    // Runs again each frame until the cover is complete. Everything above the status test is
    // repeated on those frames, everything below it happens once.
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::angle_sin, kFirstShotAngle);
    // The sine comes back in f0, which the cosine call overwrites, so it must be saved before that
    // call. The quotient t is the tangent of the angle.
    const float s = ctx->f0.fl;
    call(rdram, ctx, gv::angle_cos, kFirstShotAngle);
    const float t = s / ctx->f0.fl;
    store_u32(rdram, title_controller, o);
    call(rdram, ctx, vram::fade_begin, 100);
    // Nothing may be built before the status reads 2, or the logo and intro objects would appear
    // in front of an uncovered screen.
    if (fade_state(rdram) != 2) return;
    call(rdram, ctx, gv::open_slot_object, 0x100);
    // The address is kept because title_prompt_wait and title_skip_reveal later change the logo's
    // state through this word.
    store_u32(rdram, title_logo_object, call(rdram, ctx, gv::object_create_child, o, kLogoTemplate));
    for (uint32_t i = 0; i < 2; ++i)
        store_u32(rdram, title_intro_objects + 4 * i, call(rdram, ctx, gv::object_create_child, o, kIntroTemplates[i]));
    // Eye and look-at are 10 apart in x and equal in z, so a look-at height of 10 * t raises the
    // line of sight by exactly the angle whose tangent was taken.
    camera_request(rdram, ctx, o, kFirstShotTag, kFirstShotLine, {10.0f, 0.0f, 2.0f}, {0.0f, 10.0f * t, 2.0f});
    // Arguments travel as 32-bit words, so -3 is passed as 0xFFFFFFFD. The skip path passes -100
    // instead.
    call(rdram, ctx, vram::fade_finish, static_cast<uint32_t>(-3));
    // title_intro_run counts up from this 0, while the later delay states load a start value and
    // count down.
    set_counter(rdram, o, 0);
    call(rdram, ctx, vram::state_bytes_reset);
    call(rdram, ctx, gv::pad_set_repeat, 0x0C000C0C, 10, 2, 0);
    call(rdram, ctx, gv::sound_play_grouped, 135);
    next(rdram, ctx, o, vram::title_intro_run);
}

// The first shot: the camera drifts every frame; after 450 frames the slow
// cover, and once covered the second shot.
void title_intro_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    skip_on_confirm(rdram, ctx, o);
    // If the view part or its state record is absent, only this frame's camera request is dropped.
    // The frame count and the fade test below go on.
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    if (present_or_skip(view, "title_intro_run", vram::title_intro_run, "camera view part", kernel::part::size)) {
        const uint32_t st = load_u32(rdram, view + kernel::part::state);
        if (present_or_skip(st, "title_intro_run", vram::title_intro_run, "camera state record", 0x48)) {
            // One z, the stored look-at z plus the step, serves both eye and look-at. The camera
            // therefore slides along z without turning, and x and y are handed back as they were
            // read.
            const float z = load_f32(rdram, st + 0x44) + load_f32(rdram, kDriftStep);
            camera_request(rdram, ctx, o, kDriftTag, kDriftLine,
                           {load_f32(rdram, st + 0x30), load_f32(rdram, st + 0x34), z},
                           {load_f32(rdram, st + 0x3C), load_f32(rdram, st + 0x40), z});
        }
    }
    const uint16_t n = static_cast<uint16_t>(counter(rdram, o) + 1);
    set_counter(rdram, o, n);
    // The equality makes the slow cover start once, on the 450th frame. With >= it would be
    // started again on each frame until the screen is covered.
    if (n == kIntroFrames) call(rdram, ctx, vram::fade_begin, 3);
    if (fade_state(rdram) == 2) next(rdram, ctx, o, vram::title_second_shot);
}

// One frame under the cover: the intro objects go, the second shot's camera
// and objects come, the fade-in and the logo's flash start.
void title_second_shot(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    skip_on_confirm(rdram, ctx, o);
    // Clearing each word after the destroy tells title_skip_setup that the intro objects are gone,
    // so a later skip does not destroy them a second time.
    for (uint32_t i = 0; i < 2; ++i) {
        destroy_word(rdram, ctx, title_intro_objects + 4 * i, "title_second_shot", vram::title_second_shot);
        store_u32(rdram, title_intro_objects + 4 * i, 0);
    }
    shot(rdram, ctx, o, kSecondShot);
    // These words also tell title_skip_setup that the scene objects exist, which keeps it from
    // making a second pair.
    for (uint32_t i = 0; i < 2; ++i)
        store_u32(rdram, title_scene_objects + 4 * i, call(rdram, ctx, gv::object_create_child, o, kSceneTemplates[i]));
    call(rdram, ctx, vram::fade_finish, static_cast<uint32_t>(-3));
    call(rdram, ctx, vram::title_logo_pulse_start);
    next(rdram, ctx, o, vram::title_wait_fade_in);
}

// Holds until the fade-in is over, then loads the counter that title_prompt_delay runs down.
void title_wait_fade_in(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    skip_on_confirm(rdram, ctx, o);
    if (fade_state(rdram) != 0) return;
    set_counter(rdram, o, kPromptDelay);
    next(rdram, ctx, o, vram::title_prompt_delay);
}

void title_prompt_delay(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    skip_on_confirm(rdram, ctx, o);
    // From 48, the first 48 calls only count down to 0, and the 49th falls through to print the
    // prompt.
    if (const uint16_t n = counter(rdram, o); n != 0) return set_counter(rdram, o, static_cast<uint16_t>(n - 1));
    // Reloads the same counter for the next state: title_prompt_wait uses it as its idle limit.
    set_counter(rdram, o, kIdleFrames);
    call(rdram, ctx, gv::text_print, kPromptSlot, kCentred, kPromptY, kPromptFormat);
    next(rdram, ctx, o, vram::title_prompt_wait);
}

// A press sends the logo up and leads to the menu; 900 idle frames start the
// demonstration.
void title_prompt_wait(uint8_t* rdram, vuderu_context* ctx) {
    // The confirm branch does not return. It sets the counter to 30 and the countdown below takes
    // it to 29 in the same call, so a press cannot fall into the demonstration branch even when
    // the counter had already reached 0.
    const uint32_t o = arg0(ctx);
    if (confirmed(rdram, ctx)) {
        call_args(rdram, ctx, gv::text_print, {kPromptSlot, kCentred, kPromptY, kPressedFormat, 4});
        next_of_word(rdram, ctx, title_logo_object, vram::title_logo_rise, "title_prompt_wait",
                     vram::title_prompt_wait);
        next(rdram, ctx, o, vram::title_menu_delay);
        set_counter(rdram, o, kMenuDelay);
    }
    // Without a press, 900 calls count down and the 901st starts the demonstration.
    if (const uint16_t n = counter(rdram, o); n != 0) return set_counter(rdram, o, static_cast<uint16_t>(n - 1));
    set_counter(rdram, o, 0xFFFF);
    call(rdram, ctx, gv::sound_play, 8);
    call(rdram, ctx, vram::demo_start);
    next(rdram, ctx, o, vram::title_idle);
}

// Entered with 29 left, because the press frame already took one off: 29 calls count down and the
// 30th prints the menu.
void title_menu_delay(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint16_t n = counter(rdram, o); n != 0) return set_counter(rdram, o, static_cast<uint16_t>(n - 1));
    // title_menu_wait_fade loads the same value, so title_menu_run starts with 900 in the counter
    // by either route.
    set_counter(rdram, o, kIdleFrames);
    menu_print(rdram, ctx, kMenuFormats);
    next(rdram, ctx, o, vram::title_menu_run);
}

// The skip path: cover at once (a running fade turns round), build the second
// shot under the cover, reveal it with the logo in place.
void title_skip(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // An existing fade object is reused: it gets the value 100 and its run state again. A new fade
    // is begun, with the same 100, only when there is none.
    if (const uint32_t fade = load_u32(rdram, fade_object); fade != 0) {
        store_u8(rdram, fade + screen_obj::own, 100);
        next(rdram, ctx, fade, vram::fade_run);
    } else {
        call(rdram, ctx, vram::fade_begin, 100);
    }
    next(rdram, ctx, o, vram::title_skip_setup);
}

// Can be reached from before or after title_second_shot, so it makes only what is absent and
// destroys only what is left. After a skip in the first shot the intro words are still set and
// that pair goes; after a skip in title_prompt_delay they are 0 and the scene pair stays.
void title_skip_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (fade_state(rdram) != 2) return;
    shot(rdram, ctx, o, kSkipShot);
    for (uint32_t i = 0; i < 2; ++i)
        if (load_u32(rdram, title_scene_objects + 4 * i) == 0)
            store_u32(rdram, title_scene_objects + 4 * i,
                      call(rdram, ctx, gv::object_create_child, o, kSceneTemplates[i]));
    // The test comes before destroy_word because a 0 is a normal case here and would otherwise be
    // reported as a missing object.
    for (uint32_t i = 0; i < 2; ++i)
        if (load_u32(rdram, title_intro_objects + 4 * i) != 0)
            destroy_word(rdram, ctx, title_intro_objects + 4 * i, "title_skip_setup", vram::title_skip_setup);
    next(rdram, ctx, o, vram::title_skip_reveal);
}

// Runs for one frame, still under the cover: the logo and caption are put in their final look
// before the fade-out of the cover is asked for.
void title_skip_reveal(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    next_of_word(rdram, ctx, title_logo_object, vram::title_logo_place, "title_skip_reveal",
                 vram::title_skip_reveal);
    call(rdram, ctx, vram::parts_set_alpha, load_u32(rdram, title_caption_sprites), 255, 5);
    call(rdram, ctx, vram::fade_finish, static_cast<uint32_t>(-100));
    // The skip path counts up in this word of its own and leaves the controller's counter alone
    // until title_menu_wait_fade sets it.
    store_u16(rdram, title_skip_counter, 0);
    next(rdram, ctx, o, vram::title_skip_menu_delay);
}

void title_skip_menu_delay(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = static_cast<uint16_t>(load_u16(rdram, title_skip_counter) + 1);
    store_u16(rdram, title_skip_counter, n);
    // Equality lets the 30th call alone print the menu. The fade is not looked at here, so the
    // menu may be printed while it still runs.
    if (n != kMenuDelay) return;
    menu_print(rdram, ctx, kSkipMenuFormats);
    next(rdram, ctx, o, vram::title_menu_wait_fade);
}

// Keeps the printed menu waiting until the fade has ended, and only then hands over to
// title_menu_run.
void title_menu_wait_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (fade_state(rdram) != 0) return;
    set_counter(rdram, o, kIdleFrames);
    next(rdram, ctx, o, vram::title_menu_run);
}

}  // namespace game::screen_module
