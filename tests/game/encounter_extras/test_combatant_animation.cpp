// The scene-10 combatant animation: the host's rest state handing over to file
// 12, the row by kind and coin, the sound on the rounded scaled frame, the
// camera object made once and only for a usable path, destroyed at the path's
// end with its word left standing.
#include <bit>

#include "game/records/game_state.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_extras.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/encounter_extras/extras_fixture.h"

namespace combatant_animation_test {

namespace ev = game::encounter::vram;
constexpr uint32_t kRows = 0x80248C48, kRowIndex = 0x80249500, kCameraWord = 0x801BCD08, kCameraTemplate = 0x80248DA8;
constexpr uint32_t kPathUsable = 0x80374E48, kPathStart = 0x8037488C, kPathStep = 0x80374994;
constexpr uint32_t kModel = 0x80312000, kParts = 0x80312100, kPath = 0x80312200, kView = 0x80312300, kViewState = 0x80312400;

class CombatantAnimation : public gametest::ExtrasTest {
protected:
    CombatantAnimation() {
        // Each of the 21 rows is 16 bytes: the animation, its speed, a word whose top byte is the
        // sound frame (9) and whose next byte is the step sound's variant, then the camera path.
        // Animation, speed and variant grow with k, so a value passed on tells which row it came
        // from.
        for (uint32_t k = 0; k < 21; ++k)
            mem().words(kRows + 16 * k, {0x06000000 + k, std::bit_cast<uint32_t>(1.0f + k), (9u << 24) | ((k + 1) << 16), kPath});
        mem().u16(kPath, 0x12).u16(kPath + 2, 0x34);
        // The fourth word is the state a new object starts in; the camera runs from 0x80240F44.
        mem().words(kCameraTemplate, {0x75000000, 0x80, 0, 0x80240F44, 0});
        mem().u32(other() + 0x5C, kModel).u16(other() + 0x36, 41);
        place(kOtherState, 3.0f, -4.0f);
        mem().f32(kOtherState + 8, 1.5f).u16(kOtherState + 0x12, 0x400);
        // The camera's start is read through two pointers, the view part and its state at +0x2C.
        // The floats 10 to 15 reappear in the camera object from +0x60.
        mem().u32(game::gs::at(game::gs::camera_view_part), kView).u32(kView + 0x2C, kViewState);
        for (uint32_t i = 0; i < 6; ++i) mem().f32(kViewState + 0x30 + 4 * i, 10.0f + i);
        random_ = &fake(game::vram::random_number).returns({0});
        reset_ = &fake(game::vram::model_anim_reset_time);
        vector_ = &fake(game::vram::set_parts_vector_18);
        last_ = &fake(game::vram::anim_last_frame).returns({59});
        usable_ = &fake(kPathUsable).returns({1});
        start_ = &fake(kPathStart);
        step_ = &fake(kPathStep).returns({0});
        sound_ = &fake(ev::actor_sound_at_position);
        step_sound_ = &fake(game::vram::actor_step_pose);
        animate_ = &fake(game::vram::model_animate).returns({0});
        // A word other than 0 keeps a new camera from being made, so it has to start at 0.
        mem().u32(kCameraWord, 0);
    }
    uint32_t state() { return mem().u32(other() + 0x1C); }
    // Runs whatever state the combatant holds at that moment, so successive calls follow its state
    // changes.
    void frame() { run(state(), other(), kParts); }
    gametest::Fake *random_, *reset_, *vector_, *last_, *usable_, *start_, *step_, *sound_, *step_sound_, *animate_;
};

TEST_F(CombatantAnimation, TheHostsRestStateHandsOverInScene10) {
    mem().u16(game::encounter::kSceneId, 10);
    mem().u32(other() + 0x1C, ev::combatant_rest_blend_state);
    // Handing over takes a frame of its own: it resets the model's time and sets the next state,
    // and the row is chosen on the frame after.
    frame();
    ASSERT_EQ(reset_->count(), 1u);
    EXPECT_EQ(reset_->calls()[0].a[0], kParts);
    EXPECT_EQ(reset_->calls()[0].a[1], kModel);
    EXPECT_EQ(state(), gametest::ex::func_8024092C_110A68C);
    frame();  // the row, the animation and the camera
    EXPECT_EQ(state(), gametest::ex::func_80240BD4_110A934);
    ASSERT_EQ(vector_->count(), 1u);
    EXPECT_EQ(vector_->calls()[0].a[1], 0x06000000u);
    EXPECT_EQ(vector_->calls()[0].a[2], 0u);
    EXPECT_EQ(vector_->calls()[0].a[3], std::bit_cast<uint32_t>(1.0f));
    EXPECT_NE(mem().u32(kCameraWord), 0u);
}

TEST_F(CombatantAnimation, RowByKindAndCoin) {
    struct Case {
        uint16_t kind;
        uint32_t heads, tails;  // rows for coin 0 and 1
    };
    // Rows 10 to 14 come out for either coin, and the last pair is what kinds 80 and 0 fall to.
    // 0x4057 is 87 with bit 14 set and gets the rows of 87, so that bit has no part in the choice.
    const Case cases[] = {{41, 0, 1},   {43, 0, 1},   {283, 2, 3},  {284, 2, 3},  {49, 4, 5},   {50, 6, 7},
                          {46, 8, 9},   {328, 10, 10}, {244, 11, 11}, {245, 12, 12}, {246, 13, 13}, {89, 14, 14},
                          {240, 15, 16}, {249, 15, 16}, {250, 15, 16}, {85, 17, 18}, {93, 17, 18}, {241, 17, 18},
                          {282, 17, 18}, {286, 17, 18}, {329, 17, 18}, {87, 18, 19}, {88, 18, 19}, {0x4057, 18, 19},
                          {80, 19, 20},  {0, 19, 20}};
    // The reference `anim_last_frame` reads: the row's animation, two halfwords 0, the row's speed.
    std::vector<uint32_t> reference;
    // The first argument is a pointer, so the record it points at is copied out while the call is
    // running. The body also supplies the result, 59, in r2.
    last_->does([&reference](uint8_t* r, vuderu_context* c) {
        const uint32_t a = static_cast<uint32_t>(c->r4);
        reference = {vuderu::load_u32(r, a), vuderu::load_u32(r, a + 4), vuderu::load_u32(r, a + 8)};
        c->r2 = 59;
    });
    for (const Case& c : cases)
        for (uint32_t coin : {0u, 1u}) {
            random_->returns({coin});
            mem().u16(other() + 0x36, c.kind);
            run(gametest::ex::func_8024092C_110A68C, other(), kParts);
            const uint32_t k = coin ? c.tails : c.heads;
            EXPECT_EQ(mem().u16(kRowIndex), k) << c.kind << " coin " << coin;
            EXPECT_EQ(vector_->calls().back().a[1], 0x06000000u + k) << c.kind;
            EXPECT_EQ(reference, (std::vector<uint32_t>{0x06000000u + k, 0, std::bit_cast<uint32_t>(1.0f + static_cast<float>(k))})) << c.kind;
        }
    EXPECT_EQ(random_->calls().back().a[0], 2u);
}

TEST_F(CombatantAnimation, TheSoundOnTheRoundedScaledFrame) {
    struct Case {
        uint16_t row;
        uint32_t sound;  // 0: the step sound with the row's variant
    };
    const Case cases[] = {{0, 0}, {2, 0x509}, {3, 0x509}, {6, 0x5D7}, {7, 0x5D7}, {11, 0x229}, {12, 0x229}, {13, 0x229}, {14, 0}, {20, 0}};
    // Scale 0.5 of frame 9 is 4.5: frame 4 (to nearest even).
    mem().f32(kModel + 0x24, 0.5f);
    for (const Case& c : cases) {
        // The row is set directly in the index word, so neither kind nor coin matters here.
        mem().u16(kRowIndex, c.row);
        const size_t sounds = sound_->count(), steps = step_sound_->count();
        std::vector<size_t> played;  // sounds of either kind after frames 3, 4 and 5
        for (uint16_t f : {3, 4, 5}) {
            mem().u16(kModel + 0x20, f);
            run(gametest::ex::func_80240BD4_110A934, other(), kParts);
            played.push_back(sound_->count() + step_sound_->count() - sounds - steps);
        }
        // The counts are running totals: nothing at frame 3, one sound at 4, none added at 5.
        // Rounding 4.5 up would give 0, 0, 1.
        EXPECT_EQ(played, (std::vector<size_t>{0, 1, 1})) << c.row;
        if (c.sound != 0) {
            ASSERT_EQ(sound_->count(), sounds + 1) << c.row;
            EXPECT_EQ(sound_->calls().back().a[1], c.sound);
            EXPECT_EQ(sound_->calls().back().a[2], std::bit_cast<uint32_t>(1.0f));
            EXPECT_EQ(step_sound_->count(), steps);
        } else {
            ASSERT_EQ(step_sound_->count(), steps + 1) << c.row;
            EXPECT_EQ(step_sound_->calls().back().a[1], kParts);
            // The variant is the row's own byte, set to row + 1 in the constructor: row 14 passes
            // 15.
            EXPECT_EQ(step_sound_->calls().back().a[2], c.row + 1u);
            EXPECT_EQ(sound_->count(), sounds);
        }
    }
    mem().u32(other() + 0x1C, gametest::ex::func_80240BD4_110A934);
    // A 1 from the animation call ends this state; the constructor's default is 0.
    animate_->returns({1});
    frame();
    EXPECT_EQ(state(), gametest::ex::func_80240D98_110AAF8);
    EXPECT_EQ(animate_->calls().back().a[1], kModel);
}

TEST_F(CombatantAnimation, TheCameraObjectFollowsItsPathOnce) {
    run(gametest::ex::func_8024092C_110A68C, other(), kParts);
    const uint32_t o = mem().u32(kCameraWord);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(mem().u32(o + 0x0C), other());  // a child of the combatant
    EXPECT_EQ(mem().u32(o + 0x2C), other());
    EXPECT_EQ(f32(o + 0x34), 3.0f);
    EXPECT_EQ(f32(o + 0x38), 1.5f);
    EXPECT_EQ(f32(o + 0x3C), -4.0f);
    EXPECT_EQ(mem().u16(o + 0x40), 0x400);
    // The heading 0x400 is an eighth of the 0x2000 turn, 45 degrees, where sine and cosine are
    // both about 0.7071, so the two fields hold the same value.
    EXPECT_NEAR(f32(o + 0x44), 0.7071f, 1e-3);
    EXPECT_NEAR(f32(o + 0x48), 0.7071f, 1e-3);
    // The last frame, 59, divided by 10: 5.9.
    EXPECT_EQ(f32(o + 0x50), static_cast<float>(59 / 10.0));
    EXPECT_EQ(mem().u16(o + 0x42), 0u);
    EXPECT_EQ(mem().u8(o + 0x4C), 0u);
    EXPECT_EQ(mem().u32(o + 0x54), 0u);
    EXPECT_EQ(mem().u16(o + 0x5E), 0u);
    EXPECT_EQ(mem().u32(o + 0x58), kPath);
    EXPECT_EQ(mem().u16(o + 0x5C), 10);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(f32(o + 0x60 + 4 * i), 10.0f + i);
    EXPECT_EQ(f32(o + 0x78), 35.0f);
    EXPECT_EQ(usable_->calls()[0].a[1], kPath);
    // A second animation while it stands: no new camera.
    run(gametest::ex::func_8024092C_110A68C, other(), kParts);
    EXPECT_EQ(mem().u32(kCameraWord), o);
    // The path test is not asked a second time: the standing word is looked at first.
    EXPECT_EQ(usable_->count(), 1u);
    // Its states: the path started, stepped to its end, then the object destroyed.
    run(mem().u32(o + 0x1C), o);
    // The path's first two halfwords, planted as 0x12 and 0x34.
    EXPECT_EQ(mem().u16(o + 0x30), 0x12);
    EXPECT_EQ(mem().u16(o + 0x32), 0x34);
    ASSERT_EQ(start_->count(), 1u);
    EXPECT_EQ(start_->calls()[0].a[0], o);
    // The step answers 0 here, so the object goes on stepping in the same state; the 1 further
    // down ends the path.
    run(mem().u32(o + 0x1C), o);
    EXPECT_EQ(mem().u32(o + 0x1C), gametest::ex::func_80240FA0_110AD00);
    // The planted 7 makes the later 0 prove that the end of the path clears this halfword.
    mem().u16(o + 0x5E, 7);
    step_->returns({1});
    run(mem().u32(o + 0x1C), o);
    EXPECT_EQ(mem().u16(o + 0x5E), 0);
    EXPECT_EQ(mem().u32(o + 0x1C), gametest::ex::func_80240FE4_110AD44);
    const uint32_t children = mem().u32(other() + 0x08);
    EXPECT_EQ(children, o);
    run(mem().u32(o + 0x1C), o);
    // The parent's list shows that the object is gone; the word cannot, as it still holds the
    // address.
    EXPECT_NE(mem().u32(other() + 0x08), o);
    EXPECT_EQ(mem().u32(kCameraWord), o);  // not cleared
}

TEST_F(CombatantAnimation, NoCameraForAnUnusablePath) {
    // With the path refused, no object is made and the word keeps the 0 from the constructor, so
    // it does not stand in the way of a later camera.
    usable_->returns({0});
    run(gametest::ex::func_8024092C_110A68C, other(), kParts);
    EXPECT_EQ(mem().u32(kCameraWord), 0u);
    EXPECT_EQ(mem().u32(other() + 0x08), 0u);
}

}  // namespace combatant_animation_test
