// Animation frame triggers: the trigger frames scaled by the speed, the
// first-row-only searches of the three tables, the player's and other actors'
// step sounds by event code and surface class, and the slot sounds at a point.
#include <bit>
#include <vector>

#include "game/field_effects/field_sounds.h"
#include "game/vram/field_effects.h"
#include "tests/game/field_effects/sound_fixture.h"

namespace frame_triggers_test {

namespace v = game::field_effects::vram;
using namespace game::field_effects;

class FrameTriggers : public gametest::FieldSoundTest {
protected:
    static constexpr uint32_t kRef = 0x80393000, kSound = 0x80393100, kScale = 0x80393104;
    static constexpr uint32_t kTable = 0x80394000;

    FrameTriggers() {
        // The event table: two rows of one word (only the first counts), then the end.
        event_row(0, 0x01680002, 9, 20, 30, 1);
        event_row(1, 0x01680002, 4, 4, 4, 2);
        event_row(2, kSoftWordB, 3, 6, 9, 3);
        event_row(3, 0x03200015, 5, 0, 0, 2);
        event_row(4, 0x019100CF, 7, 0, 0, 9);
        mem().u32(kEventTable + 8 * 5, 0);
        for (uint32_t r = 0; r < 3; ++r)
            for (uint32_t k = 0; k < 6; ++k) mem().u16(kClassSounds + 12 * r + 2 * k, static_cast<uint16_t>(500 + 10 * r + k));
        mem().f32(kPlayerStepScale, 0.3f).f32(kActorStepScale, 0.4f).f32(kVariantStepScale, 0.6f);
    }
    void event_row(uint32_t n, uint32_t word, uint8_t a, uint8_t b, uint8_t c, uint8_t code) {
        mem().u32(kEventTable + 8 * n, word).u8(kEventTable + 8 * n + 4, a).u8(kEventTable + 8 * n + 5, b)
            .u8(kEventTable + 8 * n + 6, c).u8(kEventTable + 8 * n + 7, code);
    }
    void ref(uint32_t word, uint16_t frame, float speed = 1.0f) {
        mem().u32(kRef, word).u16(kRef + 4, frame).u16(kRef + 6, 0).f32(kRef + 8, speed);
    }
    void outs() { mem().u16(kSound, 0xEEEE).f32(kScale, 1.0f); }
};

TEST_F(FrameTriggers, TriggerFramesScaleWithTheSpeedAndOnlyTheFirstRowOfAWordCounts) {
    struct Case {
        uint32_t word;
        uint16_t frame;
        float speed;
        uint32_t code;
    };
    const Case cases[] = {
        {0x01680002, 9, 1.0f, 1},  {0x01680002, 20, 1.0f, 1}, {0x01680002, 4, 0.5f, 1},  // 9 x 0.5 = 4.5 -> 4
        {0x01680002, 4, 1.0f, 0},  // the second row of the word is never tested
        {0x01680002, 10, 0.5f, 1}, {0x01680002, 0xFFFF, -0.5f, 1},  // -4.5 -> 0xFFFF
        {0x01680002, 0, -0.1f, 1},  // -0.9 truncates to 0
        {0x03200015, 0, 1.0f, 2},   // frame 0 of a row with B = 0
        {0x04000000, 9, 1.0f, 0},
    };
    for (const Case& c : cases) {
        ref(c.word, c.frame, c.speed);
        EXPECT_EQ(run(v::anim_frame_event_code, kRef), c.code) << std::hex << c.word << std::dec << " frame " << c.frame
                                                               << " speed " << c.speed;
    }
}

TEST_F(FrameTriggers, TableSoundAndSlotSearches) {
    mem().words(kTable, {0x01680002, (5u << 16) | 8, 901u << 16, 0x01680002, (6u << 16) | 7, 902u << 16, 0});
    struct Case {
        uint16_t frame;
        uint32_t sound;
    };
    for (const Case& c : {Case{5, 901}, Case{8, 901}, Case{6, 0}, Case{7, 0}}) {
        ref(0x01680002, c.frame);
        EXPECT_EQ(run(v::anim_frame_table_sound, kRef, kTable), c.sound) << c.frame;
    }
    mem().words(kTable + 0x100, {0x01680002, 0x0A141E00, 0});
    for (const auto& [frame, slot] : {std::pair{10, 1u}, {20, 2u}, {30, 3u}, {11, 0u}}) {
        ref(0x01680002, static_cast<uint16_t>(frame));
        EXPECT_EQ(run(v::anim_frame_table_slot, kRef, kTable + 0x100), slot) << frame;
    }
    ref(0x02000000, 10);
    EXPECT_EQ(run(v::anim_frame_table_slot, kRef, kTable + 0x100), 0u);
}

// Event code and surface class to sound and scale, for the player and other actors.
TEST_F(FrameTriggers, StepSoundsByEventCodeAndSurfaceClass) {
    struct Case {
        uint32_t word;
        uint16_t frame, surface_id;
        uint32_t player_sound;
        float player_scale;
        uint32_t actor_sound;
        float actor_scale;
    };
    const Case cases[] = {
        {0x01680002, 9, 1640, 1640, 1.0f, 510, 1.0f},         // event 1: the surface itself / row 1, class 0
        {0x03200015, 5, 1648, 501, 0.75f, 521, 0.75f},        // event 2: 0.75 and class 1
        {0x03200015, 5, 1652, 1652, 0.75f, 1652, 0.75f},      // class 5 passes the surface id through
        {kSoftWordB, 6, 1660, 503, 1.0f, 523, 0.4f},          // event 3, the soft word's own scale for actors
        {kSoftWordB, 4, 1660, 0, 1.0f, 0, 1.0f},              // no trigger
        {0x019100CF, 7, 1660, 0, 1.0f, 0, 1.0f},              // event code 9
    };
    for (const Case& c : cases) {
        surface(c.surface_id);
        ref(c.word, c.frame);
        outs();
        run(v::player_step_sound, kRef, kSound, kScale);
        EXPECT_EQ(mem().u16(kSound), c.player_sound) << std::hex << c.word;
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kScale)), c.player_scale) << std::hex << c.word;
        outs();
        run(v::actor_step_sound, kRef, kSound, kScale);
        EXPECT_EQ(mem().u16(kSound), c.actor_sound) << std::hex << c.word;
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kScale)), c.actor_scale) << std::hex << c.word;
    }
    // Event 1 of a soft word gives the player its own scale.
    event_row(0, kSoftWordA, 9, 0, 0, 1);
    ref(kSoftWordA, 9);
    outs();
    run(v::player_step_sound, kRef, kSound, kScale);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(kScale)), 0.3f);
}

TEST_F(FrameTriggers, StepSoundForActorDispatchesOnThePlayerSidesActor) {
    surface(1640);
    ref(0x01680002, 9);
    const uint32_t player = 0x80395000;
    mem().u32(game::gs::at(game::gs::player_object), player);
    outs();
    run(v::step_sound_for_actor, player, kRef, kSound, kScale);
    EXPECT_EQ(mem().u16(kSound), 1640);
    outs();
    run(v::step_sound_for_actor, player + 4, kRef, kSound, kScale);
    EXPECT_EQ(mem().u16(kSound), 510);
}

TEST_F(FrameTriggers, VariantStepSoundsByGroupVariantAndEvent) {
    for (uint32_t k = 0; k < 16; ++k) mem().u16(kVariantSounds + 2 * k, static_cast<uint16_t>(700 + k));
    const uint32_t player = 0x80395000;
    mem().u32(game::gs::at(game::gs::player_object), player);
    struct Case {
        uint32_t object, word;
        uint16_t frame;
        uint32_t n;
        uint32_t sound;
        float scale;
    };
    for (const Case& c : {Case{player, 0x01680002, 9, 0, 700, 1.0f}, Case{player, 0x01680002, 9, 4, 702, 1.0f},
                          Case{player + 4, 0x03200015, 5, 2, 709 + 4, 0.75f}, Case{player, kSoftWordB, 3, 0x103, 701, 0.6f},
                          Case{player, 0x01680002, 1, 0, 0, 1.0f}}) {
        ref(c.word, c.frame);
        outs();
        run_args(v::actor_step_sound_variant, {c.object, kRef, kSound, kScale, c.n});
        EXPECT_EQ(mem().u16(kSound), c.sound) << std::hex << c.word << " n " << c.n;
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kScale)), c.scale);
    }
}

// Slot 1 and 2 give the pair's sounds; slot 3 plays the pair's first at the point
// and, with the flag, gives no sound (past the four copied sounds).
TEST_F(FrameTriggers, SlotSoundsAtAPointRaiseTheScale) {
    mem().u16(kPointSounds, 11).u16(kPointSounds + 2, 12).u16(kPointSounds + 4, 13).u16(kPointSounds + 6, 14)
        .u16(kPointSounds + 8, 99);
    mem().words(kSlotTable, {0x01680002, 0x0A141E00, 0});
    struct Case {
        uint16_t frame;
        uint32_t flag, result;
        std::vector<uint32_t> played;
        float scale;
    };
    for (const Case& c : {Case{10, 0, 11, {}, 1.5f}, Case{20, 0, 12, {}, 1.5f}, Case{30, 0, 13, {11}, 1.5f},
                          Case{10, 1, 13, {}, 1.5f}, Case{20, 0x101, 14, {}, 1.5f}, Case{30, 1, 0, {13}, 1.5f},
                          Case{12, 0, 0, {}, 1.0f}}) {
        ref(0x01680002, c.frame);
        mem().f32(kScale, 1.0f);
        clear_queue();
        EXPECT_EQ(run_args(v::anim_step_sound_at_point, {kRef, std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(2.0f),
                                                          std::bit_cast<uint32_t>(3.0f), kScale, c.flag}),
                  c.result)
            << c.frame << " flag " << c.flag;
        EXPECT_EQ(queued_ids(), c.played) << c.frame;
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kScale)), c.scale);
    }
}

}  // namespace frame_triggers_test
