// Scene 200's drift stages A to D: the camera sent the block every frame,
// the block drifted and wobbled; stage D lifts part 5, sets the environment
// colours and distances and hands over to the stage frame's first stage.
#include "game/records/kernel_records.h"
#include "game/scene_200/director.h"
#include "game/scene_200/scene_200.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_200.h"
#include "game/vram/sound.h"

namespace game::scene_200 {

namespace {
// Addresses of doubles, eight bytes apart, in block order: eye x, y, z, then look-at x, y, z. None
// is 0, so drift moves all six elements.
constexpr uint32_t kDriftA[6] = {0x802483A0, 0x802483A8, 0x802483B0, 0x802483B8, 0x802483C0, 0x802483C8};
constexpr uint32_t kDriftB[6] = {0x802483D8, 0x802483E0, 0x802483E8, 0x802483F0, 0x802483F8, 0x80248400};
constexpr uint32_t kDriftC[6] = {0x80248420, 0x80248428, 0x80248430, 0x80248438, 0x80248440, 0x80248448};
constexpr uint8_t kEnvironment[15] = {0x39, 0x02, 0x03, 0xFD, 0x61, 0x0E, 0x01, 0x01, 0x7F, 0xFE, 0x8A, 0x0F, 0x21, 0xA6, 0xF4};
constexpr uint8_t kEnvironmentColour[4] = {0x00, 0x00, 0x00, 0xA0};

// The block set to its next shot and that shot sent.
void cut_to(uint8_t* rdram, vuderu_context* ctx, uint32_t director, const Val (&v)[6], uint32_t tag, uint32_t number) {
    // The block is filled first because block_shot names its words and request reads them when it
    // is sent.
    set_block(rdram, v);
    request(rdram, ctx, director, block_shot(tag, number, 35.0f));
}
}  // namespace

// Sends the block for counts 0 to 36, with the vertical shake of the eye starting at 6. The wobble
// comes before the request and shows this frame; the drift comes after it and shows on the next.
void func_80242D38_12EED48(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t director = arg0(ctx);
    const uint16_t c = count_frame(rdram, director);
    if (c >= 6) {
        if (c == 6) {
            perform(rdram, ctx, move_to(kActor283, 0x80246984));
            call(rdram, ctx, game::vram::sound_play, 410);
        }
        wobble(rdram, 1, c);
    }
    request(rdram, ctx, director, block_shot(0x80247BE0, 1225, 35.0f));
    drift(rdram, kDriftA);
    // On this frame two requests go out, the drifting block and then the cut; set_block also
    // discards the drift just added.
    if (c >= 36) {
        cut_to(rdram, ctx, director, {-14.0f, 8.0f, -15.0f, word(0x802483D0), word(0x802483D4), -32.5f}, 0x80247C1C, 1245);
        store_u16(rdram, director + dir::frame_count, 0);
        call(rdram, ctx, game::vram::object_set_state, director, vram::func_80243018_12EF028);
    }
}

// Like the stage before, but both drift and wobble follow the request, so each change is seen one
// frame later. It runs for 46 frames, counts 0 to 45, before cutting.
void func_80243018_12EF028(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t director = arg0(ctx);
    const uint16_t c = count_frame(rdram, director);
    request(rdram, ctx, director, block_shot(0x80247C58, 1264, 35.0f));
    drift(rdram, kDriftB);
    wobble(rdram, 1, c);
    if (c >= 45) {
        // The word at 0x80248408 is used twice, for the eye's y and the look-at's x.
        cut_to(rdram, ctx, director,
               {word(0x8024840C), word(0x80248408), word(0x80248410), word(0x80248408), word(0x80248414), word(0x80248418)},
               0x80247C94, 1286);
        perform(rdram, ctx, move_to(kActor283, 0x80246978));
        call(rdram, ctx, game::vram::message_start, 0x802470B0);
        store_u16(rdram, director + dir::frame_count, 0);
        call(rdram, ctx, game::vram::object_set_state, director, vram::func_802432D4_12EF2E4);
    }
}

// Drifts for 60 frames, then holds the view, shaking only the eye's x, until the message started
// by the previous stage has finished.
void func_802432D4_12EF2E4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t director = arg0(ctx);
    const uint16_t c = count_frame(rdram, director);
    request(rdram, ctx, director, block_shot(0x80247CD0, 1306, 58.5f));
    if (c < 60) drift(rdram, kDriftC);
    wobble(rdram, 0, c, 0x80248450, 0x80248458);
    // Keeps a long wait from wrapping the counter to 0, which would start the drift again. At c =
    // 4096 it stores 4081, so the count cycles from 4081 to 4096, stays above 60 and still
    // alternates even and odd for the wobble.
    if (c >= 4096) store_u16(rdram, director + dir::frame_count, static_cast<uint16_t>(c + 1 - 16));
    // Both conditions are needed: a message that ends early still waits for the drift to finish.
    if (c >= 60 && call(rdram, ctx, game::vram::message_is_idle) == 1) {
        // The next stage's lift reads this speed on its first frame, so it must start from rest.
        store_f32(rdram, director + dir::lift_speed, 0.0f);
        store_u16(rdram, director + dir::frame_count, 0);
        call(rdram, ctx, game::vram::sound_play, 411);
        call(rdram, ctx, game::vram::object_set_state, director, vram::func_802434E0_12EF4F0);
    }
}

// Lifts part 5 while the view shakes in the eye's y, then at count 45 swaps the environment and
// prepares the block for the routine that follows. The lift runs before the request, the wobble
// after it.
void func_802434E0_12EF4F0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t director = arg0(ctx), parts = arg1(ctx);
    const uint16_t c = count_frame(rdram, director);
    lift(rdram, director, parts, 5, 0x80248460, Site{kFile, vram::func_802434E0_12EF4F0});
    request(rdram, ctx, director, block_shot(0x80247D0C, 1347, 58.5f));
    wobble(rdram, 1, c, 0x80248468, 0x80248470);
    if (c >= 45) {
        // Overwrites the live environment bytes; the part records filled at the scene's entry hold
        // their own copies of environment_colour, which this leaves alone.
        for (uint32_t i = 0; i < 15; ++i) store_u8(rdram, gs::at(gs::env_colours) + i, kEnvironment[i]);
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, gs::at(gs::environment_colour) + i, kEnvironmentColour[i]);
        store_f32(rdram, gs::at(gs::near_clip), 5.0f);
        store_f32(rdram, gs::at(gs::far_clip), 700.0f);
        // Unlike cut_to, this only fills the block; no request for the new view is sent in this
        // routine.
        set_block(rdram, {8.5f, 2.0f, word(0x80248478), word(0x8024847C), word(0x80248480), word(0x80248484)});
        store_u16(rdram, director + dir::frame_count, 0);
        // Copied as a raw word, so the bits arrive unchanged.
        store_u32(rdram, director + dir::camera_twist, load_u32(rdram, 0x80248488));
        call(rdram, ctx, game::vram::object_set_state, director, vram::func_8024372C_12EF73C);
    }
}

}  // namespace game::scene_200
