// File 15's sequel in area 22: on flag 123 the kind-329 actor (scripted), two
// drifting sprites and the colour block; the actor placed with its parts'
// words, the white fade on the director, the timed moves and their cuts, the
// 75-frame colour ramp against the MIPS oracle
// (tests/game/oracle/area_sequel_ramp_oracle.c), the eye speed eased, the
// three animations, the service object on 120 and the encounter from 150;
// the two spinning effects, the drifting sprite's 255 frames and the emitter.
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/area_20/area_20_fixture.h"

namespace sequel_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

// The constructor fills the module image and SetUp installs the fakes, so the Fake pointers can be
// used only inside a test body. The tests then step the kernel's frame and read the results from
// guest memory and from the calls the fakes recorded.
class Sequel : public Area20Test {
protected:
    static constexpr uint32_t kSequel = 0x80258508, kSpinA = 0x8025851C, kSpinB = 0x80258530, kSprite = 0x80258544;
    static constexpr uint32_t kActor = 0x80371400, kDirector = 0x80371600, kSpawned = 0x80372000;
    Sequel() : Area20Test(22) {
        // The second value marks the template words in the image and the third is the state
        // routine an object placed from that template starts in.
        image_template(kSequel, 0x53455155, a20::func_80250814_1136654);
        image_template(kSpinA, 0x5350494E, a20::func_80251688_11374C8);
        image_template(kSpinB, 0x53504942, a20::func_80251978_11377B8);
        image_template(kSprite, 0x53505254, a20::func_80251BEC_1137A2C);
        // Each float gets its word offset from 0x8025A100 as its value, so 0x8025A160 holds 24.0
        // and 0x8025A164 holds 25.0. A constant read from the wrong address then shows up as a
        // wrong number in the expectations. The lines below that set 0x8025A1C8 must come after
        // this loop, which would otherwise leave 50.0 there.
        for (uint32_t a = 0x8025A160; a <= 0x8025A1CC; a += 4) image_f32(a, static_cast<float>((a - 0x8025A100) / 4));
        image_f32(0x8025A1C8, 2.0f);  // the final move's eye speed
        image_f64(0x8025A1D0, 73.5);  // K
        image_f64(0x8025A1D8, 250.0);  // B
        // This is the floor of the eye speed and the next constant its step: from 2.0 the speed
        // needs six steps of 0.25 to reach 0.5.
        image_f64(0x8025A1E0, 0.5);
        image_f64(0x8025A1E8, 0.25);
        for (uint32_t a = 0x8025A1F0; a <= 0x8025A1F8; a += 4) image_f32(a, static_cast<float>((a - 0x8025A100) / 4));
        image_f32(0x8025A200, 2.0f);
        image_f32(0x8025A204, 1.0f);
        image_f64(0x8025A208, 0.5);
        image_f32(0x8025A210, -150.0f);
        image_f32(0x8025A214, 430.0f);
        image_f64(0x8025A218, 0.25);
        image_f64(0x8025A220, 1.5);
        image_f32(0x8025A228, 0.75f);
        image_f64(0x8025A230, 2.0);
        image_f32(0x8025A238, 3.0f);
        image_f64(0x8025A240, 4.0);
        image_f32(0x8025A248, -170.0f);
        image_f32(0x8025A24C, 445.0f);
        image_f32(0x8025A250, 0.5f);
        image_f32(0x8025A254, 0.375f);
        image_f64(0x8025A258, -180.0);
        image_f64(0x8025A260, 452.0);
        image_f32(0x8025A268, 0.8f);
        // Five numbered words stand for the sprite template, so a spawn call can be recognised by
        // the first of them, 0x54000000.
        for (uint32_t i = 0; i < 5; ++i) image_u32(0x80254AA4 + 4 * i, 0x54000000 + i);
    }
    void SetUp() override {
        Area20Test::SetUp();
        fake(vram::actor_spawn).returns({kActor});
        // An actor pointer of 0 is never ready, so the state that waits here can only go on if the
        // spawned actor was really stored.
        fake(vram::actor_is_ready).does([this](uint8_t*, vuderu_context* c) { c->r2 = ready && c->r4 != 0 ? 1 : 0; });
        positions = &fake(vram::actor_set_position);
        headings = &fake(vram::actor_set_heading);
        plays = &fake(vram::actor_command_play);
        fake(vram::actor_get_part_count).returns({3});
        words = &fake(vram::actor_set_part_state_word);
        // The halfword is read during the call because a check after the frame would not show the
        // order. The test puts 2 there beforehand and expects 0, so it must be cleared before the
        // fade begins; the 0xFFFF start value shows that the fake ran.
        fades = &fake(vram::screen_fade_begin).does([this](uint8_t* r, vuderu_context*) {
            fade_half = game::load_u16(r, 0x80089354);
        });
        // The nth spawn returns a zeroed record at kSpawned + 0x100 * n, so the third sprite is at
        // kSpawned + 0x200. Whatever a test finds in it was written by the caller after the spawn.
        spawns = &fake(vram::spawn_object_in_class).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t s = kSpawned + 0x100 * static_cast<uint32_t>(spawned++);
            for (uint32_t k = 0; k < 0x100; k += 4) game::store_u32(r, s + k, 0);
            c->r2 = s;
        });
        releases = &fake(vram::release_file_reference);
        services = &fake(game::field::vram::field_service_object_ensure);
        encounters = &fake(vram::encounter_start).does([this](uint8_t*, vuderu_context* c) { c->r2 = encounter_ok; });
        entries = &fake(vram::set_pending_area_flags);
        twins = &fake(vram::sound_play_twin);
        fake(vram::set_model_animation);
        fake(vram::kind_entry_address);
        fake(vram::high_resolution_option_set).returns({0});
        // The result is always the argument less one, which makes the emitter's random offset a
        // fixed number.
        fake(vram::random_number).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4 - 1; });
        particles = &fake(vram::spawn_param_object).returns({1});
        // The director is found through this module variable; the fade is later expected to
        // receive the same pointer.
        mem().u32(0x8025A2F0, kDirector);
    }
    std::vector<uint8_t> ramp() {
        std::vector<uint8_t> out;
        for (uint32_t k = 0; k < 12; ++k) out.push_back(mem().u8(0x801BCB10 + k));
        return out;
    }
    // The camera's answer to the next `n` requests: 1, then `last`.
    void moving_for(uint32_t n, uint32_t last = 0) {
        // The answers are counted from the test's first request, so those already made are padded
        // with 1 before the n new ones. Call this right before the frames it is meant for, since
        // an earlier request would use up an answer.
        requests->answers.assign(requests->calls.size() + n, 1);
        requests->answers.push_back(last);
    }
    bool ready = false;
    uint32_t encounter_ok = 0;
    int spawned = 0;
    uint16_t fade_half = 0xFFFF;
    Fake *positions{}, *headings{}, *plays{}, *words{}, *fades{}, *spawns{}, *releases{}, *services{}, *encounters{},
        *entries{}, *twins{}, *particles{};
};

TEST_F(Sequel, TheSequelRampsTheColoursUnderItsMovesAndEndsInTheEncounter) {
    const uint32_t o = place(kSequel, 5, 0, 0, 0, 329);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80250814_1136654) << "flag 123 awaited";
    run(vram::event_flag_set, 123);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80250914_1136754);
    EXPECT_EQ(mem().u32(0x8025A2FC), kActor);
    // Two sprites from the template, in class 2, with their start and velocity.
    ASSERT_EQ(spawns->count(), 2u);
    EXPECT_EQ(spawns->calls()[0].a[1], 0x54000000u);
    // The template's five words fill a1 to a3 and the first two stack words, which puts the class
    // in the third.
    EXPECT_EQ(spawns->calls()[0].stack[2], 2u) << "class 2";
    // The sprite keeps its position from 0x90 and its velocity from 0x40, the same fields the
    // drifting sprite's own test fills by hand.
    EXPECT_EQ(f32(kSpawned + 0x90), -160.0f);
    EXPECT_EQ(f32(kSpawned + 0x98), 460.0f);
    EXPECT_EQ(f32(kSpawned + 0x48), 24.0f);
    EXPECT_EQ(f32(kSpawned + 0x100 + 0x94), -123.0f);
    EXPECT_EQ(f32(kSpawned + 0x100 + 0x48), 25.0f);
    EXPECT_EQ(ramp(), (std::vector<uint8_t>{32, 32, 32, 255, 255, 255, 192, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mem().u8(0x801BCB1C), 192u);

    // The actor ready: placed, its words on all three parts, the fade on the director.
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80250914_1136754);
    ready = true;
    mem().u16(0x80089354, 2);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80250AB0_11368F0);
    // The float travels in an integer register, so its bits are compared: 0xC340B333 is -192.7.
    EXPECT_EQ(positions->calls()[0].a[1], 0xC340B333u);
    EXPECT_EQ(headings->calls()[0].a[1], 0x800u);
    EXPECT_EQ(ids(plays).size(), 1u);
    EXPECT_EQ(plays->calls()[0].a[1], 0x80254B48u);
    ASSERT_EQ(words->count(), 3u);
    EXPECT_EQ(words->calls()[2].a[1], 2u);
    EXPECT_EQ(words->calls()[2].a[2], 0x8017AF90u);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fades->calls()[0].a[0], kDirector);
    EXPECT_EQ(fades->calls()[0].stack[0], 30u);
    EXPECT_EQ(fades->calls()[0].stack[2], 2u);
    EXPECT_EQ(fade_half, 0u);
    ASSERT_EQ(count(0x80259E9C), 1u);
    // The numbers come from the constructor's fill: 26.0 is the word at 0x8025A168 and 29.0 the
    // one at 0x8025A174.
    expect_row(last(0x80259E9C), CameraRow{0x80259E9C, 0x607, 0, 1, 0.0f, {26.0f, 27.0f, 450.0f}, 0.0f, {28.0f, 29.0f, 450.0f}},
               o, "the first view");
    EXPECT_EQ(f32(0x801BBDD8), 0.0f) << "nothing staged";

    // The timed moves: sent every frame, cut once there, the third sprite.
    moving_for(2);
    // The answers are 1, 1 and 0, so the state lasts three frames. The frame that reads 0 also
    // makes the cut and spawns the third sprite.
    EXPECT_EQ(frames_in(o, a20::func_80250AB0_11368F0), 3u);
    EXPECT_EQ(count(0x80259EDC), 3u);
    EXPECT_EQ(last(0x80259EDC).mode, 2u);
    EXPECT_EQ(last(0x80259EDC).eye_speed, 30.0f);
    EXPECT_EQ(last(0x80259EDC).look_speed, 4294967296.0f);
    EXPECT_EQ(count(0x80259F1C), 1u);
    ASSERT_EQ(spawns->count(), 3u);
    EXPECT_EQ(f32(kSpawned + 0x200 + 0x90), -180.0f);
    // These are the bits of 0.06.
    EXPECT_EQ(mem().u32(kSpawned + 0x200 + 0x40), 0x3D75C28Fu);
    moving_for(0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80250DDC_1136C1C);
    // The eye speed is now kept in the object, since the ramp state lowers it there frame by
    // frame.
    EXPECT_EQ(f32(o + 0x94), 2.0f);
    expect_row(last(0x80259F9C), CameraRow{0x80259F9C, 0x633, 0, 1, 0.0f, {47.0f, 48.0f, 450.0f}, 0.0f, {49.0f, -116.0f, 450.0f}},
               o, "the third cut");

    // The ramp: the oracle's bytes on the frames reading 0, 1, 37 and 74, then
    // unchanged; the eye speed eased from 75 on; the second animation on 72.
    moving_for(89);
    const std::vector<uint8_t> expected[] = {{16, 16, 16, 255, 250, 250, 192, 0, 0, 0, 0, 0},
                                            {17, 17, 16, 255, 248, 248, 193, 0, 0, 2, 1, 1},
                                            {66, 62, 40, 255, 210, 186, 225, 32, 0, 100, 69, 50},
                                            {117, 108, 64, 255, 170, 122, 0, 64, 0, 201, 139, 100}};
    const uint16_t at[] = {0, 1, 37, 74};
    uint32_t next = 0;
    for (uint16_t t = 0; t < 80; ++t) {
        run(vram::main_frame);
        if (next < 4 && t == at[next]) {
            EXPECT_EQ(ramp(), expected[next]) << "t " << t;
            ++next;
        }
        if (t == 72) {
            EXPECT_EQ(plays->calls().back().a[1], 0x80254B60u);
        }
        // The last ramp frame must still have the full speed, as easing begins one frame later.
        if (t == 74) {
            EXPECT_EQ(f32(o + 0x94), 2.0f);
        }
    }
    EXPECT_EQ(ramp(), expected[3]) << "the ramp stops at 74";
    EXPECT_EQ(last(0x80259FDC).eye_speed, 0.75f) << "five steps of 0.25 from 75";
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(last(0x80259FDC).eye_speed, 0.5f) << "held at the floor";
    EXPECT_EQ(last(0x80259FDC).look_speed, 4294967296.0f);
    ASSERT_EQ(state(o), a20::func_80251504_1137344);
    EXPECT_EQ(releases->calls().at(0).a[0], 133u);

    // The third animation on 35, the service object on 120, the encounter from 150.
    EXPECT_EQ(frames_in(o, a20::func_80251504_1137344, 160), 160u);
    EXPECT_EQ(plays->calls().back().a[1], 0x80254B54u);
    EXPECT_EQ(services->count(), 1u);
    EXPECT_EQ(encounters->count(), 10u) << "every frame from 150";
    EXPECT_EQ(encounters->calls()[0].a[0], kActor);
    // Once the start is accepted, the same frame writes the entry data, plays the sound and
    // removes the object.
    encounter_ok = 1;
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(0x801BBF94), 127u);
    ASSERT_EQ(entries->count(), 1u);
    EXPECT_EQ(entries->calls()[0].a[0], 0u);
    EXPECT_EQ(ids(twins), (std::vector<uint32_t>{7}));
    EXPECT_FALSE(under(area, o));
}

// The ramp with K 0: IEEE infinities and NaN converted as the MIPS FPU does,
// every computed byte 0xFF; a final move there before 75 stops the ramp.
TEST_F(Sequel, ARampWithKZeroStoresTheInvalidBytesAndAnEarlyMoveStopsIt) {
    const uint32_t o = place(kSequel, 5, 0, 0, 0, 329);
    // Writing the state word and the counter enters the ramp directly at frame 0, without playing
    // the moves before it.
    mem().u32(o + 0x1C, a20::func_80250DDC_1136C1C).u16(o + 0x90, 0);
    // Both halves of the double are cleared. Frame 0 then divides 0 by 0 and gets NaN, and frame 1
    // divides 1 by 0 and gets infinity.
    mem().u32(0x8025A1D0, 0).u32(0x8025A1D4, 0);
    moving_for(1);
    run(vram::main_frame);
    EXPECT_EQ(ramp(), (std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255})) << "0 / 0";
    // The 7 overwrites one computed byte, so finding 255 there again proves that the second frame
    // wrote the ramp anew.
    mem().u8(0x801BCB19, 7);
    run(vram::main_frame);
    EXPECT_EQ(ramp(), (std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255})) << "t / 0";
    EXPECT_EQ(state(o), a20::func_80251504_1137344) << "the move there on its second frame";
    const auto now = ramp();
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(ramp(), now);
    // With B 100.0 the last frame's green and blue fall below zero: 20 and 0xFF (the oracle's).
    mem().u32(o + 0x1C, a20::func_80250DDC_1136C1C).u16(o + 0x90, 74);
    // The doubles are written as high and low words: K is 73.5 again and B is 100.0. Frame 74 gave
    // green 170 and blue 122 with B at 250.0, so 150 less leaves green at 20 and takes blue below
    // zero.
    mem().u32(0x8025A1D0, 0x40526000).u32(0x8025A1D4, 0).u32(0x8025A1D8, 0x40590000).u32(0x8025A1DC, 0);
    moving_for(1);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(0x801BCB14), 20u);
    EXPECT_EQ(mem().u8(0x801BCB15), 255u) << "below zero: 0xFF, not the low byte of -27";
}

TEST_F(Sequel, TheSpinningEffectsTurnGrowAndFadeUntilFlag123) {
    const uint32_t a = place(kSpinA, 5, 0, 0, 0, 549);
    const uint32_t b = place(kSpinB, 6, 0, 0, 0, 549);
    run(vram::main_frame);
    ASSERT_EQ(state(a), a20::func_80251884_11376C4);
    ASSERT_EQ(state(b), a20::func_80251B6C_11379AC);
    const uint32_t ca = compact(a, 0), cb = compact(b, 0);
    EXPECT_EQ(mem().u32(part(a, 0) + 0x24), 0x80000600u);
    EXPECT_EQ(mem().u32(ca + 0x24) & 0x300u, 0x300u);
    EXPECT_EQ(mem().u32(ca + 0x30), 0xC0254C78u);
    EXPECT_EQ(f32(ca + 4), -150.0f);
    EXPECT_EQ(f32(ca + 8), -128.0f);
    EXPECT_EQ(f32(ca + 0x18), 1.0f) << "2.0 * 0.5";
    // The height factor starts at 1.0 and is multiplied by 0.5 on this first frame only; later
    // frames multiply it by 2.0, hence 2.5 for a factor of 1.25.
    EXPECT_EQ(f32(ca + 0x1C), 0.5f);
    EXPECT_EQ(mem().u32(ca + 0x48), 0x2040C0FFu);
    EXPECT_EQ(mem().u8(ca + 0x4E), 255u);
    EXPECT_EQ(f32(cb + 0x18), 4.0f) << "1.0 * 4.0";
    EXPECT_EQ(f32(cb + 0x1C), 12.0f);
    EXPECT_EQ(f32(cb + 4), -170.0f);
    EXPECT_EQ(mem().u32(cb + 0x48), 0x20FF8000u);
    // A: 34 a frame, the height factor up 0.25 a frame, back to 0.75 past 1.5.
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(ca + 0x12), 34u);
    EXPECT_EQ(f32(a + 0x94), 1.25f);
    EXPECT_EQ(f32(ca + 0x1C), 2.5f) << "now times 2.0";
    run(vram::main_frame);
    EXPECT_EQ(f32(a + 0x94), 1.5f) << "1.5 itself is not past";
    run(vram::main_frame);
    // The limit is tested after the step is added and must be exceeded, so the factor runs 1.25,
    // 1.5 and then 0.75.
    EXPECT_EQ(f32(a + 0x94), 0.75f) << "1.75 is past 1.5";
    // B: 45 a frame back through 0, alpha 3 a frame to 252 -> 250, then held.
    EXPECT_EQ(mem().u16(cb + 0x12), static_cast<uint16_t>((0 - 3 * 45) & 0x1FFF));
    // Alpha starts at 0, the low byte of the colour word, and three frames have passed. Another 80
    // bring it to 9 + 240 = 249, and the next step would give 252, so it is cut to 250.
    EXPECT_EQ(mem().u8(cb + 0x4B), 9u);
    for (int i = 0; i < 80; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u8(cb + 0x4B), 249u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(cb + 0x4B), 250u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(cb + 0x4B), 250u);
    run(vram::event_flag_set, 123);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, a));
    EXPECT_FALSE(under(area, b));
}

TEST_F(Sequel, TheDriftingSpriteLives255FramesAndTheEmitterPlacesOneParticle) {
    const uint32_t s = place(kSprite, 5, 0, 0, 0, 3);
    // The start and velocity are set before the first frame because that frame copies the position
    // into the part.
    mem().f32(s + 0x90, -160.0f).f32(s + 0x94, -123.0f).f32(s + 0x98, 460.0f).f32(s + 0x40, 0.5f).f32(s + 0x48, -0.25f);
    run(vram::main_frame);
    ASSERT_EQ(state(s), a20::func_80251DB4_1137BF4);
    const uint32_t c = compact(s, 0);
    EXPECT_EQ(mem().u32(c + 0x24) & 0x60300u, 0x60300u);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC0254C18u);
    EXPECT_EQ(f32(c + 4), -160.0f);
    EXPECT_EQ(mem().u8(c + 0x4B), 255u);
    EXPECT_EQ(f32(c + 0x18), 0.375f) << "not high resolution";
    EXPECT_EQ(f32(c + 0x20), 0.5f);
    // The first frame only set the sprite up. Ten moves of 0.5 take x from -160.0 to -155.0, ten
    // of -0.25 take z from 460.0 to 457.5, and alpha loses one a frame.
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(f32(c + 4), -155.0f);
    EXPECT_EQ(f32(c + 0x0C), 457.5f);
    EXPECT_EQ(mem().u8(c + 0x4B), 245u);
    // The 10 counts the frames already run, so the result is the whole life: 255 steps of one,
    // until alpha is used up.
    EXPECT_EQ(frames_to_destroy(s, 300, 10), 255u) << "destroyed on its 255th frame";
    // The emitter: 99 - 50 tenths from (-180.0, 452.0).
    EXPECT_EQ(run(a20::func_80251EF8_1137D38), 1u);
    ASSERT_EQ(particles->count(), 1u);
    const auto& p = particles->calls()[0];
    // The fake random number gives 4.9 on both axes: -180.0 + 4.9 and 452.0 + 4.9. The first two
    // floats arrive in f12 and f14, the later ones as bits in a2 and on the stack.
    EXPECT_EQ(p.f12, -175.1f);
    EXPECT_EQ(p.f14, -130.0f);
    EXPECT_EQ(std::bit_cast<float>(p.a[2]), 456.9f);
    EXPECT_EQ(std::bit_cast<float>(p.stack[0]), 1.0f) << "rising";
}

}  // namespace sequel_test
