// Talking characters on a planted talker: the talk test's radius, cone and
// facing (edges 512/513 and 1024/1025), and the three chains walked through
// their states with the hand-off fields, messages and sounds they leave.
#include <gtest/gtest.h>

#include <cmath>

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "tests/game/state/placed_fixture.h"

namespace gametest {
namespace {

using namespace game;

// Checks a talker's talk test and its chain states on planted memory, with the radius check,
// arctangent, messages and sounds replaced by fakes. The first test runs the real talk test over a
// table of bearings and headings. The second fakes that test and steps three chains from wait
// through approach, reply, pause, finish and cooldown, then through the release, reading the
// hand-off fields after the steps. Both lean on the position, heading and spawn bytes planted in
// SetUp, and a fake's answer must be set before the step that asks for it.
class Talkers : public PlacedTest {
protected:
    Fake* within = nullptr;
    Fake* atan2 = nullptr;
    void SetUp() override {
        PlacedTest::SetUp();
        within = &fake(vram::player_within_radius_3d).returns({1});
        atan2 = &fake(vram::angle_atan2).returns({0});
        mem().f32(kRec + 0x04, 100.0f).f32(kRec + 0x0C, -20.0f).u16(kRec + 0x12, 0x0300);
        // The 12 is the talk radius the chains are expected to pass on: 12.0 while waiting, and 12
        // plus the chain's extra while cooling down.
        mem().u8(kSpawn + 0x11, 12).u8(kSpawn + 0x12, 2);
    }
    // Floats travel as their bit patterns because run takes integer words. The routine wants the
    // skip flag third and the distance behind fourth, the reverse of this helper's own order.
    uint32_t can_talk(float back, bool skip) {
        return run(vram::talker_can_talk, kObject, std::bit_cast<uint32_t>(6.5f), skip ? 1u : 0u, std::bit_cast<uint32_t>(back));
    }
    float gsf(uint32_t off) { return f32(gs(off)); }
};

TEST_F(Talkers, TalkTestNeedsTheRadiusTheConeAndTheFacingUnlessSkipped) {
    // Talker heading 0x300; the player faces it when its heading is 0x300 + 4096.
    struct Row { bool near; uint32_t bearing; int16_t player_heading; bool skip; uint32_t want; };
    // Angles have 8,192 units to the turn, so 1024 is 45 degrees and the cone's 512 is 22.5 to
    // either side. Both limits are inclusive: bearing 0x500 is 512 off heading 0x300 and passes,
    // 0x501 fails. In the last row 0x1300 - 8192 is stored as 0xF300, whose low 13 bits are 0x1300
    // again.
    const Row rows[] = {
        {false, 0x300, 0x1300, false, 0},              // out of the radius: nothing else asked
        {true, 0x300, 0x1300, false, 1},               // straight ahead, facing it
        {true, 0x300 + 512, 0x1300, false, 1},         // the cone's edge
        {true, 0x300 + 513, 0x1300, false, 0},
        {true, 0x300 - 512, 0x1300, false, 1},
        {true, (0x300 - 513) & 0x1FFF, 0x1300, false, 0},
        {true, 0x300 + 4096, 0x1300, false, 0},        // behind the talker
        {true, 0x300, 0x1300 + 1024, false, 1},        // facing within 45 degrees
        {true, 0x300, 0x1300 + 1025, false, 0},
        {true, 0x300, 0x1300 - 1025, false, 0},
        {true, 0x300, 0x1300 - 1025, true, 1},         // the approach skips the facing test
        {true, 0x300, 0x0300, true, 1},
        {true, 0x300, static_cast<int16_t>(0x1300 - 8192), false, 1},  // the heading's 13 bits count
    };
    for (const Row& r : rows) {
        within->returns({r.near ? 1u : 0u});
        atan2->returns({r.bearing});
        mem().u16(kPlayerRec + 0x12, static_cast<uint16_t>(r.player_heading));
        EXPECT_EQ(can_talk(5.0f, r.skip), r.want) << std::hex << r.bearing << " " << r.player_heading << " " << r.skip;
    }
    // The radius is passed on; the bearing is taken from the point 5 units behind.
    EXPECT_EQ(within->calls().back().a[0], kObject);
    EXPECT_EQ(within->calls().back().a[1], std::bit_cast<uint32_t>(6.5f));
    mem().f32(kPlayerRec + 0x04, 90.0f).f32(kPlayerRec + 0x0C, -30.0f);
    can_talk(5.0f, false);
    // f12 and f14 are the two float arguments, x difference first, then z. Equality is exact, so
    // the expected value keeps the order of the arithmetic: the point behind the talker is formed
    // first and then taken from the player's position.
    EXPECT_EQ(atan2->calls().back().f12, 90.0f - (100.0f - 5.0f * sine));
    EXPECT_EQ(atan2->calls().back().f14, -30.0f - (-20.0f - 5.0f * cosine));
    EXPECT_EQ(sin_args.back(), 0x300u);
}

// The three chains' rows as the listing gives them.
struct Chain {
    uint8_t sub_kind;
    // Addresses of the state routines. A zero reply marks the chain without a reply branch; its
    // pause is zero too, and its finish and cooldown are the same routine.
    uint32_t wait, approach, reply, pause, finish, cooldown, release;
    float wait_back, approach_back, walk;
    // True where the product and sum are formed in double and rounded to float once at the end,
    // which can differ in the last bit from float arithmetic.
    bool walk_double;
    float faced_back;
    // Address of the chain's walking speed, not the speed itself. The test plants each address's
    // low byte there as a float, 104, 108 or 112, so a read from another chain's word shows up.
    uint32_t speed;
    bool sounds;
    int cooldown_extra;
};
const Chain kChains[] = {
    {1, 0x80136000, 0x801361C8, 0x801362DC, 0x80136354, 0x801363C8, 0x8013643C, 0x801364B4, 5.0f, 8.0f, 7.0f, true,
     5.0f, 0x8018DB68, true, 30},
    {3, 0x801364F4, 0x801366BC, 0x801367C8, 0x80136840, 0x80136898, 0x80136900, 0x80136978, 8.0f, 8.0f, 10.0f, true,
     8.0f, 0x8018DB6C, false, 30},
    {2, 0x801369B8, 0x80136B0C, 0, 0, 0x80136BE0, 0x80136BE0, 0x80136C68, 0.0f, 0.0f, 20.0f, false, 0.0f, 0x8018DB70,
     false, 20},
};

TEST_F(Talkers, EachChainTalksRepliesAndReleasesThePlayer) {
    Fake& talk = fake(vram::talker_can_talk);
    Fake& claim = fake(vram::field_mode_claim).returns({0});  // a refused claim does not stop the chain
    Fake& message = fake(vram::message_start);
    Fake& idle = fake(vram::message_is_idle);
    Fake& sound = fake(vram::sound_play_twin);
    Fake& reply = fake(vram::side_record_byte);
    mem().u32(0x8017AC24 + 4 * 2, 0x80233300);
    for (const Chain& c : kChains) {
        for (const bool replies : {true, false}) {
            if (c.reply == 0 && replies) continue;
            SCOPED_TRACE(testing::Message() << int(c.sub_kind) << " reply " << replies);
            // The fakes keep counting across chains and passes, so later checks compare against
            // these starting counts.
            const std::size_t s0 = set_state->count(), m0 = message.count(), n0 = sound.count();
            for (uint32_t a : {0x8018DB68u, 0x8018DB6Cu, 0x8018DB70u}) mem().f32(a, static_cast<float>(a & 0xFF));
            mem().u16(gs(gs::walk_done), 0).u16(gs(gs::handoff_request), 0).u16(gs(gs::handoff_step), 0);
            // Wait: nothing while the player cannot talk; then the hand-off.
            talk.returns({0});
            step(c.wait);
            EXPECT_EQ(set_state->count(), s0);
            talk.returns({1});
            step(c.wait);
            EXPECT_EQ(talk.calls().back().a[1], std::bit_cast<uint32_t>(12.0f));
            EXPECT_EQ(talk.calls().back().a[2], 0u);
            EXPECT_EQ(talk.calls().back().a[3], std::bit_cast<uint32_t>(c.wait_back));
            EXPECT_EQ(claim.calls().back().a[0], 0u);
            EXPECT_EQ(mem().u16(gs(gs::handoff_request)), 5u);
            // The entry point lies ahead of the talker by the walk distance. The golden words
            // below fit a planted sine of about 0.707 and cosine of about -0.383: for chain 1, x
            // is 100 + 7 * 0.707 = 104.95 and z is -20 - 7 * 0.383 = -22.68.
            const float wx = c.walk_double ? static_cast<float>(100.0f + static_cast<double>(c.walk) * sine) : 100.0f + c.walk * sine;
            const float wz = c.walk_double ? static_cast<float>(-20.0f + static_cast<double>(c.walk) * cosine) : -20.0f + c.walk * cosine;
            EXPECT_EQ(gsf(gs::entry_x), wx);
            EXPECT_EQ(gsf(gs::entry_z), wz);
            // Chains 1 and 2 against the formula compiled for MIPS (placed_oracle.c).
            if (c.sub_kind != 3) {
                EXPECT_EQ(mem().u32(gs(gs::entry_x)), c.sub_kind == 1 ? 0x42D1E645u : 0x42E448C6u);
                EXPECT_EQ(mem().u32(gs(gs::entry_z)), c.sub_kind == 1 ? 0xC1B56E26u : 0xC1DD3AB6u);
            }
            EXPECT_EQ(gsf(gs::seq_face_x), 100.0f - c.faced_back * sine);
            EXPECT_EQ(gsf(gs::seq_face_z), -20.0f - c.faced_back * cosine);
            EXPECT_EQ(gsf(gs::seq_speed), static_cast<float>(c.speed & 0xFF));
            EXPECT_EQ(gsf(gs::seq_rate), 1.0f);
            EXPECT_EQ(mem().u32(gs(gs::seq_motion)), 0x0168003Eu);
            EXPECT_EQ(mem().u16(gs(gs::seq_heading_offset)), 0u);
            EXPECT_EQ(mem().u16(gs(gs::seq_play_flags)), 0x1100u);
            EXPECT_EQ(next_state(), c.approach);
            // Approach: waits for the walk; the test now skips the facing.
            step(c.approach);
            EXPECT_EQ(talk.calls().back().a[2], 1u);
            EXPECT_EQ(talk.calls().back().a[3], std::bit_cast<uint32_t>(c.approach_back));
            EXPECT_EQ(next_state(), c.approach);
            mem().u16(gs(gs::walk_done), 1);
            // This answer picks the branch for the chains that ask: 1 leads to the reply state, 0
            // straight to finish.
            reply.returns({replies ? 1u : 0u});
            step(c.approach);
            const uint32_t first = c.reply == 0 ? 0x80233300 : 0x80217F5C;
            ASSERT_EQ(message.count(), m0 + 1);
            EXPECT_EQ(message.calls().back().a[0], first);
            if (c.reply != 0) {
                EXPECT_EQ(reply.calls().back().a[0], 39u);
                EXPECT_EQ(reply.calls().back().a[1], 0u);
                EXPECT_EQ(sound.calls().back().a[0], 987u);
            }
            EXPECT_EQ(mem().u16(gs(gs::handoff_request)), replies ? 5u : 1u);
            if (replies) {
                EXPECT_EQ(mem().u8(gs(gs::game_byte_16)), 2u);
                EXPECT_EQ(next_state(), c.reply);
                idle.returns({0});
                step(c.reply);
                EXPECT_EQ(next_state(), c.reply);
                idle.returns({1});
                step(c.reply);
                EXPECT_EQ(mem().u16(gs(gs::handoff_request)), 4u);
                EXPECT_EQ(mem().u16(gs(gs::handoff_step)), 1u);
                EXPECT_EQ(mem().u16(kObject + 0x90), 64u);
                EXPECT_EQ(next_state(), c.pause);
                const std::size_t before = sound.count();
                // The count at +0x90 starts at 64 and ends at 0xFFFF, so the state runs once for
                // each value from 64 down to 0, which makes 65. The cap of 100 stops the loop if
                // the state is never left.
                int frames = 0;
                while (next_state() == c.pause && frames < 100) step(c.pause), ++frames;
                EXPECT_EQ(frames, 65) << "65 frames from the reply to the second message";
                EXPECT_EQ(mem().u16(kObject + 0x90), 0xFFFFu);
                EXPECT_EQ(message.calls().back().a[0], 0x80217FB0u);
                ASSERT_EQ(sound.count(), before + (c.sounds ? 2 : 1));
                if (c.sounds) {
                    EXPECT_EQ(sound.calls()[before].a[0], 990u);
                }
                EXPECT_EQ(sound.calls().back().a[0], 988u);
            }
            EXPECT_EQ(next_state(), c.finish);
            // Finish (variant 2: its read state, which also cools down).
            const std::size_t before_finish = sound.count();
            idle.returns({0});
            step(c.finish);
            EXPECT_EQ(next_state(), c.finish);
            idle.returns({1});
            within->returns({1});
            // Cleared so that the 1 or 2 read next must come from this pass. In chain 2 a single
            // step both sees the message idle and writes 2, as its finish is already its cooldown.
            mem().u16(gs(gs::handoff_step), 0);
            step(c.finish);
            if (c.reply != 0) {
                EXPECT_EQ(sound.count(), before_finish + (c.sounds ? 1 : 0));
                EXPECT_EQ(mem().u32(gs(gs::seq_motion)), 0x02A80003u);
                EXPECT_EQ(mem().u16(gs(gs::seq_play_flags)), 0x1000u);
                EXPECT_EQ(gsf(gs::seq_rate), 3.0f);
                EXPECT_EQ(mem().u16(gs(gs::handoff_step)), 1u);
                EXPECT_EQ(next_state(), c.cooldown);
                step(c.cooldown);
            }
            // Cooldown: step 2 every frame; back to the wait once the player is away.
            EXPECT_EQ(mem().u16(gs(gs::handoff_step)), 2u);
            EXPECT_EQ(next_state(), c.cooldown);
            EXPECT_EQ(within->calls().back().a[1], std::bit_cast<uint32_t>(static_cast<float>(12 + c.cooldown_extra)));
            within->returns({0});
            step(c.cooldown);
            EXPECT_EQ(next_state(), c.wait);
            // The player leaves during the approach: the release waits for the free field.
            talk.returns({0});
            // step takes the routine's address, so the approach can be entered again although the
            // chain has just gone back to its wait.
            step(c.approach);
            EXPECT_EQ(next_state(), c.release);
            mem().u16(gs(gs::field_mode), 1).u16(gs(gs::handoff_step), 0);
            step(c.release);
            EXPECT_EQ(mem().u16(gs(gs::handoff_step)), 2u);
            EXPECT_EQ(next_state(), c.release);
            mem().u16(gs(gs::field_mode), 0);
            step(c.release);
            EXPECT_EQ(next_state(), c.wait);
            // With a reply and the extra sounds there are four: 987 at the first message, 990 and
            // 988 around the pause, and one at finish. Without the extras 987 and 988 remain;
            // without a reply, 987 and the finish sound if the chain has it.
            EXPECT_EQ(sound.count(), n0 + (c.reply == 0 ? 0 : replies ? (c.sounds ? 4 : 2) : (c.sounds ? 2 : 1)));
        }
    }
}

}  // namespace
}  // namespace gametest
