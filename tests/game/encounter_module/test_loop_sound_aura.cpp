// The sustained state's loop sound while it lasts (by phase, by the sides'
// standing, by the state's end) and its aura: the two effects at the anchor
// point, the holder following the combatant and its end after both effects.
#include "game/records/kernel_records.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Checks two kinds of holder on a combatant by running their states against faked sound, effect
// and anchor routines. The loop sound's hold state either updates the sound and stays, or plays
// 0x6B8 and leaves: to its destroy state when the phase or a downed side ends it, to a wait state
// when only the sustained state is over. The aura's start state places two effects at the anchor
// point and passes on to the follow state, which moves the holder and ends it once it is marked
// ended and both effects are over.
class LoopSoundTest : public ModuleTest {
protected:
    uint32_t holder() {
        return run(gv::object_create_child, player(), object_template(10, 0x7000000A, 0x10, 0, em::vram::hold_loop_sound_state));
    }
    // The sustained state is the value 2 in bits 3 and 4 together with kind 5. The write replaces
    // the whole word, so down bits left at 29 and 30 by an earlier case go too.
    void sustain(uint32_t side_record, uint32_t bits34 = 2, uint8_t kind = 5) {
        mem().u8(side_record + 0x390, kind).u32(side_record + 0x30, bits34 << 3);
    }
    void stand_both() { mem().u16(kPlayerSide + 2, 50).u16(kOpponentSide + 2, 50); }
    // One frame of a new holder on the player: the volume updates, the sounds played, its state after.
    struct Ran {
        std::size_t updates;
        std::vector<uint32_t> sounds;
        uint32_t state;
    };
    // Calling fake again starts its record anew; the loops below rely on this when they look for
    // exactly one update or one sound per round.
    Ran hold_once() {
        Fake& update = fake(em::vram::loop_sound_update);
        Fake& sound = fake(gv::sound_play);
        const uint32_t h = holder();
        run(em::vram::hold_loop_sound_state, h);
        Ran r{update.count(), {}, state_of(h)};
        for (const FakeCall& c : sound.calls()) r.sounds.push_back(c.a[0]);
        // Only a holder that kept the sound has an update call to look at. The routine is given
        // the holder's parent, not the holder.
        if (r.updates != 0) {
            EXPECT_EQ(update.calls()[0].a[0], player());
        }
        return r;
    }
};

TEST_F(LoopSoundTest, PhaseFifteenKeepsTheSoundWhileElevenToFourteenAndSixteenEndTheHolder) {
    for (uint8_t phase : {5, 10, 15, 11, 14, 16, 30}) {
        stand_both();
        sustain(kPlayerSide);
        mem().u8(em::kPhase, phase);
        const Ran r = hold_once();
        // Of the phases tried from 11 up, 15 alone keeps the sound; its neighbours 14 and 16 end
        // the holder.
        const bool runs = phase < 11 || phase == 15;
        EXPECT_EQ(r.updates, runs ? 1u : 0u) << +phase;
        EXPECT_EQ(r.sounds, runs ? std::vector<uint32_t>{} : std::vector<uint32_t>{0x6B8}) << +phase;
        EXPECT_EQ(r.state, runs ? em::vram::hold_loop_sound_state : em::vram::loop_sound_holder_destroy) << +phase;
    }
}

TEST_F(LoopSoundTest, ASideThatGoesDownEndsTheHolderEvenInTheSustainedState) {
    struct Case {
        uint32_t side_record;
        int16_t strength;
        uint32_t down;
    } cases[] = {{kPlayerSide, 0, 0}, {kPlayerSide, 50, 1u << 29}, {kOpponentSide, -3, 0}, {kOpponentSide, 50, 2u << 29}};
    mem().u8(em::kPhase, 5);
    for (const Case& c : cases) {
        stand_both();
        sustain(kPlayerSide);
        // stand_both leaves this word alone and only the player is sustained, so a down bit from
        // an earlier opponent case would otherwise remain.
        mem().u32(kOpponentSide + 0x30, 0);
        mem().u16(c.side_record + 2, static_cast<uint16_t>(c.strength));
        // Setting the bit on top keeps the player's sustained bits, 0x10 becoming 0x20000010, so
        // it is the down bit that ends the holder.
        mem().u32(c.side_record + 0x30, mem().u32(c.side_record + 0x30) | c.down);
        const Ran r = hold_once();
        EXPECT_EQ(r.updates, 0u);
        EXPECT_EQ(r.sounds, std::vector<uint32_t>{0x6B8});
        EXPECT_EQ(r.state, em::vram::loop_sound_holder_destroy);
    }
}

TEST_F(LoopSoundTest, AnEndedSustainedStateStopsTheSoundAndWaitsForTheNext) {
    mem().u8(em::kPhase, 5);
    // Each pair misses in one part: 1, 3 and 0 are the wrong bits with kind 5, the last has the
    // right bits with kind 4. The sides stand and the phase is 5, so the holder waits and is not
    // destroyed.
    for (auto [bits34, kind] : {std::pair{1u, 5}, {3u, 5}, {0u, 5}, {2u, 4}}) {
        stand_both();
        sustain(kPlayerSide, bits34, static_cast<uint8_t>(kind));
        const Ran r = hold_once();
        EXPECT_EQ(r.updates, 0u);
        EXPECT_EQ(r.sounds, std::vector<uint32_t>{0x6B8});
        EXPECT_EQ(r.state, em::vram::loop_sound_wait_state) << bits34 << " " << kind;
    }
}

class AuraTest : public ModuleTest {
protected:
    AuraTest() {
        fake(gv::object_gather_parts).does([this](uint8_t*, vuderu_context* c) { gathered.push_back(static_cast<uint32_t>(c->r4)); });
        // Writes three floats to the address in r4, as the anchor routine's result. It reads point
        // at the time of the call, so a test moves the anchor by changing that member.
        fake(em::vram::aura_anchor_point).does([this](uint8_t* r, vuderu_context* c) {
            anchors.push_back({static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6)});
            const uint32_t out = static_cast<uint32_t>(c->r4);
            vuderu::store_f32(r, out, point[0]);
            vuderu::store_f32(r, out + 4, point[1]);
            vuderu::store_f32(r, out + 8, point[2]);
        });
        record_calls(game::field_effects::vram::effect_spawn, spawns, 24);
        // The outer effect's scale, then the inner one's; they differ so that a swap would show.
        mem().f32(0x8038B440, 1.25f).f32(0x8038B444, 0.75f);
    }
    uint32_t aura() { return run(gv::object_create_child, other(), object_template(11, 0x7000000B, 0x10)); }
    float point[3] = {1.5f, 20.0f, -3.0f};
    std::vector<uint32_t> gathered;
    std::vector<std::vector<uint32_t>> anchors, spawns;
};

TEST_F(AuraTest, TheStartPlacesBothEffectsOnTheAnchorPoint) {
    const uint32_t h = aura();
    run(em::vram::aura_holder_start, h);
    EXPECT_EQ(gathered, (std::vector<uint32_t>{other(), h}));
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(anchors[0], (std::vector<uint32_t>{other(), em::kGathered}));
    EXPECT_EQ(f32(h + 0x6C), 1.5f);
    EXPECT_EQ(f32(h + 0x70), 20.0f);
    EXPECT_EQ(f32(h + 0x74), -3.0f);
    ASSERT_EQ(spawns.size(), 2u);
    const std::vector<uint32_t> outer{h, 50, bits(1.5f), bits(20.0f), bits(-3.0f), 255, 0, 255, 0, 255, 255, 0, 128, 0, 255, 255,
                                      0, 255, 0, 255, 128, 2, 24, bits(1.25f), bits(1.25f), bits(1.25f), bits(0.0f), 4};
    const std::vector<uint32_t> inner{h, 49, bits(1.5f), bits(20.0f), bits(-3.0f), 255, 0, 255, 64, 255, 255, 0, 128, 0, 255, 255,
                                      192, 255, 0, 255, 64, 1, 24, bits(0.75f), bits(0.75f), bits(0.75f), bits(0.0f), 5};
    EXPECT_EQ(spawns[0], outer);
    EXPECT_EQ(spawns[1], inner);
    EXPECT_EQ(state_of(h), em::vram::aura_holder_follow);
}

TEST_F(AuraTest, ItFollowsAndEndsOnlyAfterTheStateAndBothEffects) {
    const uint32_t h = aura();
    // +0x4E holds the number of effects and +0x4C the number ended, with 0x8000 as the ended mark.
    // The 2 in bits 3 and 4 keeps the state going.
    mem().u16(h + 0x4E, 2).u16(h + 0x4C, 0).u32(kOpponentSide + 0x30, 2u << 3);
    run(em::vram::aura_holder_follow, h);
    EXPECT_EQ(f32(h + 0x70), 20.0f) << "on the anchor";
    EXPECT_EQ(mem().u16(h + 0x4C), 0u) << "the state lasts";
    point[1] = 25.0f;
    mem().u16(h + 0x4C, 2);  // both effects ended while the state lasts
    run(em::vram::aura_holder_follow, h);
    EXPECT_EQ(f32(h + 0x70), 25.0f);
    EXPECT_EQ(state_of(h), 0u) << "not marked ended: the aura stays";
    // Bits of 0 end the state although the kind is 5. The mark is added to the count, 1 becoming
    // 0x8001, and with one of two effects over the holder remains.
    mem().u16(h + 0x4C, 1).u32(kOpponentSide + 0x30, 0).u8(kOpponentSide + 0x390, 5);
    run(em::vram::aura_holder_follow, h);
    EXPECT_EQ(mem().u16(h + 0x4C), 0x8001u) << "marked ended";
    EXPECT_EQ(state_of(h), 0u) << "an effect still runs";
    // Marked, and two of two effects over: now both conditions hold.
    mem().u16(h + 0x4C, 0x8002);
    run(em::vram::aura_holder_follow, h);
    EXPECT_EQ(state_of(h), em::vram::effect_holder_destroy);
}

}  // namespace
