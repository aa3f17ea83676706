// The pair cameras on the player camera's fixture field: the player and an
// opponent placed, the radius against the golden rows of
// oracle/pair_camera_oracle.c, the 48-unit yaw steps and the swing's end, the
// phase that skips the swing, the set-ups by phase, the fixed framing with the
// refresh bytes clear, and the eye pulled in by the collision test.
#include "game/collision/collision_forms.h"
#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/player_camera_fixture.h"

namespace pair_cameras_test {

using namespace game;
using gametest::bitsf;
using gametest::fbits;
using gametest::V3;

// Places two figures in emulated memory, runs a pair camera's swing or set-up routine, and
// compares the resulting yaw, look-at point and eye with values worked out here. Most tests loop
// over both camera rows, taking the routine addresses, record address, yaw offset and hand-over
// state from the PairCamera row, so one set of expectations covers the two. State changes go to a
// fake that records them without switching, which lets a test call the same swing again after it
// has handed over. Yaw lives in the first halfword of the row's record and carries over between
// calls, so tests set it before relying on a turn.
constexpr uint32_t kOppRecord = 0x80307000, kOpp = 0x80307100, kOppPart = 0x80307200, kOppState = 0x80307300;
constexpr double kBaseA = 57.9, kBaseB = 61.3, kHeightA = 19.1, kHeightB = 23.7;

// dist, radius of the pair camera, radius of the second pair camera (oracle/pair_camera_oracle.c).
struct RadiusRow {
    float dx, dz;
    uint32_t dist, ra, rb;
};
// The columns hold float bit patterns. At distance 20 both radii are 55; beyond it they grow
// linearly from the base, by 1 + (dist - 20) / 80 for the first camera and / 40 for the second.
// Distance 40 gives 57.9 * 1.25 = 72.375 and 61.3 * 1.5 = 91.95. The last row lies just over 20,
// where the radius already jumps to about the base.
constexpr RadiusRow kRadii[] = {{20.0f, 0.0f, 0x41A00000, 0x425C0000, 0x425C0000},
                                {0.0f, 40.0f, 0x42200000, 0x4290C000, 0x42B7E666},
                                {12.5f, -17.25f, 0x41AA6C4A, 0x426B5F30, 0x427D2FC7},
                                {-33.3f, 71.9f, 0x429E7956, 0x42C98BA8, 0x431814A7},
                                {0.1f, 20.0f, 0x41A00083, 0x426799C9, 0x42753398}};

class PairCameras : public gametest::PlayerCameraTest {
protected:
    PairCameras() {
        put_f64(mem(), 0x80188028, kBaseA);
        put_f64(mem(), 0x80188030, kHeightA);
        put_f64(mem(), 0x80188E20, kBaseB);
        put_f64(mem(), 0x80188E28, kHeightB);
        // The bytes at 0x230 and 0x231 let the swing refresh the framed positions from the
        // figures; with both clear it keeps the stored ones.
        mem().u32(gs(0xF0), 1).u8(gs(0x230), 1).u8(gs(0x231), 1);
        // The opponent's position sits at the end of a pointer chain: record, object, part at
        // +0x24, state at +0x2C. figures() writes into that last state.
        mem().u32(gs(0x448), kOppRecord).u32(kOppRecord, kOpp).u32(kOpp + 0x24, kOppPart).u32(kOppPart + 0x2C, kOppState);
        states = &fake(vram::object_set_state);
    }
    void figures(V3 a, V3 b) {
        place_player(a, 0);
        mem().f32(kOppState + 4, b.x).f32(kOppState + 8, b.y).f32(kOppState + 12, b.z);
    }
    // Uses the game's own arctangent, y in f12 and x in f14, so the expected bearing carries the
    // same rounding as the routine under test.
    int32_t atan2(float y, float x) {
        ctx().f12.fl = y;
        ctx().f14.fl = x;
        return static_cast<int32_t>(run(vram::angle_atan2));
    }
    void swing(const PairCamera& row) { run(row.swing, kObject, kTable); }
    gametest::Fake* states = nullptr;
};

const PairCamera* const kRows[] = {&kPairCamera, &kPairCameraB};

TEST_F(PairCameras, RadiusAndEyeFollowTheSeparationAsTheOracleDoes) {
    for (const PairCamera* row : kRows) {
        for (const RadiusRow& r : kRadii) {
            SCOPED_TRACE(testing::Message() << std::hex << row->swing << " " << r.dx << "," << r.dz);
            figures({0, 2, 0}, {r.dx, 5, r.dz});
            mem().u16(row->record, 100);
            swing(*row);
            const int32_t bearing = atan2(r.dz, r.dx);
            const int32_t target = (bearing + row->target_offset) & 0x1FFF;
            const int32_t yaw = s16(row->record);
            const int32_t d = player_camera::wrap13(target - 100);
            // From yaw 100 a turn is cut to 48 either way, giving 148 or 52; a target within 48 is
            // taken exactly.
            EXPECT_EQ(yaw, d > 48 ? 148 : d < -48 ? 52 : target);
            const float radius = bitsf(row == &kPairCamera ? r.ra : r.rb);
            const V3 l = look();
            EXPECT_EQ(fbits(l.x), fbits(static_cast<float>(static_cast<double>(0.0f + r.dx) * 0.5)));
            // The look-at height is the mean of the two heights plus 8: (2 + 5) / 2 + 8 = 11.5.
            EXPECT_EQ(fbits(l.y), fbits(static_cast<float>(static_cast<double>(7.0f) * 0.5 + 8.0)));
            // The eye stands one radius behind the look-at point along the yaw after this frame's
            // turn, not the yaw it started from.
            EXPECT_TRUE(gametest::same_bits(eye().x, l.x - radius * cosine(yaw)));
            EXPECT_TRUE(gametest::same_bits(eye().z, l.z - radius * sine(yaw)));
            const double height = row == &kPairCamera ? kHeightA : kHeightB;
            EXPECT_EQ(fbits(eye().y), fbits(static_cast<float>(height + static_cast<double>(7.0f) * 0.5)));
            EXPECT_EQ(mem().u32(row->look_copy), fbits(l.x));
        }
    }
}

TEST_F(PairCameras, YawStepsAtMost48UnitsTheShortWayAndEndsWithinThem) {
    struct Case {
        int32_t off;  // target - yaw
        int32_t moved;
        bool ends;
    };
    // 48 is still close enough to end the swing, 49 is not. An offset of 8000 on the 8192-unit
    // circle is -192 the short way, hence a step of -48.
    const Case cases[] = {{49, 48, false}, {48, 48, true}, {-49, -48, false}, {-48, -48, true}, {0, 0, true},
                          {8000, -48, false}};
    for (const PairCamera* row : kRows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << row->swing << std::dec << " off " << c.off);
            figures({0, 0, 0}, {30, 0, 10});
            const int32_t target = (atan2(10, 30) + row->target_offset) & 0x1FFF;
            const int32_t start = (target - c.off) & 0x1FFF;
            // 0x7777 is a marker: if it is still there after the swing, no bearing was written.
            mem().u16(row->record, static_cast<uint16_t>(start)).u8(gs(0x299), 0).u16(0x8016398C, 0x7777);
            const size_t before = states->count();
            swing(*row);
            EXPECT_EQ(s16(row->record), c.ends ? target : start + c.moved);
            EXPECT_EQ(mem().u8(gs(0x299)), c.ends ? 1 : 0);
            ASSERT_EQ(states->count(), before + (c.ends ? 1 : 0));
            if (c.ends) {
                EXPECT_EQ(states->calls().back().a[1], row->follow_up);
            }
            // Only the pair camera records the opponent's bearing off the view.
            EXPECT_EQ(mem().u16(0x8016398C) != 0x7777, c.ends && row->bearing_out != 0);
        }
    }
}

TEST_F(PairCameras, PhaseAboveThreeHandsOverAtOnceAndMissingFiguresSkipTheFrame) {
    for (const PairCamera* row : kRows) {
        figures({0, 0, 0}, {30, 0, 10});
        mem().u16(row->record, 5).u8(gs(gs::encounter_phase), 4);
        // Yaw 5 and eye -1 are markers that must survive, while the look-at still moves to the
        // midpoint of 0 and 30.
        mem().f32(kSlot + 0x30, -1.0f);
        swing(*row);
        EXPECT_EQ(s16(row->record), 5) << "no turn";
        EXPECT_EQ(bitsf(mem().u32(kSlot + 0x30)), -1.0f) << "no eye";
        EXPECT_EQ(look().x, 15.0f) << "the look-at still moves";
        ASSERT_EQ(states->calls().back().a[1], row->follow_up);
        mem().u8(gs(gs::encounter_phase), 0).u8(gs(gs::support_switch), 0);
        const size_t before = states->count();
        // The midpoint would now be 115, so a look-at still at 15 shows the whole frame was
        // skipped.
        figures({100, 0, 0}, {130, 0, 10});
        swing(*row);
        EXPECT_EQ(look().x, 15.0f) << "nothing happens without byte +0xF5";
        EXPECT_EQ(states->count(), before);
        // The second camera's pass needs the switch on again, since the fixture is not rebuilt
        // between rows.
        mem().u8(gs(gs::support_switch), 1);
    }
}

TEST_F(PairCameras, WithoutRefreshTheFramedPositionsStayTheStoredOnes) {
    const PairCamera& row = kPairCamera;
    mem().u8(gs(0x230), 0).u8(gs(0x231), 0);
    // The stored triples at +0x1C and +0x28 are what the swing copies to +0x04 and +0x10 to frame.
    // Their midpoint x is (1 + 11) / 2 = 6, whereas the live figures would give 550.
    for (uint32_t i = 0; i < 3; ++i) mem().f32(row.record + 0x1C + 4 * i, 1.0f + i).f32(row.record + 0x28 + 4 * i, 11.0f + i);
    figures({500, 0, 500}, {600, 0, 600});
    swing(row);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bitsf(mem().u32(row.record + 0x04 + 4 * i)), 1.0f + i);
        EXPECT_EQ(bitsf(mem().u32(row.record + 0x10 + 4 * i)), 11.0f + i);
    }
    EXPECT_EQ(look().x, 6.0f);
}

TEST_F(PairCameras, CollisionPullsTheEyeInByTheControllersRule) {
    for (const PairCamera* row : kRows) {
        for (uint32_t answer : {0u, 1u, 2u}) {
            SCOPED_TRACE(testing::Message() << std::hex << row->swing << " answer " << answer);
            // The fake leaves a contact point in the query fields, as a hit test would, and
            // returns the answer in r2. The contact is written for answer 0 too, so the swing must
            // go by the return value.
            fake(row->hit_test).does([answer](uint8_t* r, vuderu_context* c) {
                vuderu::store_f32(r, gs::at(gs::query_contact), -7.5f);
                vuderu::store_f32(r, gs::at(gs::query_contact) + 8, 9.25f);
                c->r2 = answer;
            });
            figures({0, 0, 0}, {30, 0, 10});
            swing(*row);
            // The cameras read the answer differently: with hit_is_one set, a 2 counts as no hit,
            // otherwise anything but 0 pulls the eye in.
            const bool hit = row->hit_is_one ? answer == 1 : answer != 0;
            EXPECT_EQ(eye().x == -7.5f && eye().z == 9.25f, hit);
            EXPECT_NE(eye().y, -7.5f);
        }
    }
}

TEST_F(PairCameras, SetUpFramesAtPhaseZeroAndOtherwiseHandsOver) {
    fake(vram::part_create).does([](uint8_t* r, vuderu_context* c) {
        vuderu::store_u32(r, static_cast<uint32_t>(c->r4) + 0x24, kViewPart);
        c->r2 = kViewPart;
    });
    std::vector<uint32_t> words;  // the framing's stack words +0x10..+0x30
    // The stack words are copied during the call, because the caller's frame may be reused by the
    // time the test looks. In the MIPS calling convention r29 is the stack pointer and the fifth
    // argument word lies at +0x10.
    auto& frame = fake(vram::camera_frame_two_points).does([&words](uint8_t* r, vuderu_context* c) {
        words.clear();
        for (uint32_t i = 0; i < 9; ++i) words.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
    });
    auto& apply = fake(vram::camera_set_from_slot);
    auto& end = fake(vram::func_8011A7FC_1012FCC);
    // Six different coordinates let each argument of the framing call be told apart.
    figures({1, 2, 3}, {4, 5, 6});
    for (const PairCamera* row : kRows) {
        for (uint8_t phase : {0, 2}) {
            SCOPED_TRACE(testing::Message() << std::hex << row->swing << " phase " << int(phase));
            const size_t frames = frame.count(), applies = apply.count(), ends = end.count();
            // The 7 and the zero view part are stale values the set-up has to replace.
            mem().u8(gs(gs::encounter_phase), phase).u8(gs(0x299), 7).u32(gs(gs::camera_view_part), 0);
            run(row == &kPairCamera ? vram::pair_camera_init : vram::pair_camera_b_init, kObject, kTable);
            EXPECT_EQ(mem().u32(gs(gs::camera_view_part)), kViewPart);
            EXPECT_EQ(mem().u32(gs(gs::camera_object)), kObject);
            EXPECT_EQ(bitsf(mem().u32(row->record + 0x1C)), 1.0f);
            EXPECT_EQ(bitsf(mem().u32(row->record + 0x28 + 8)), 6.0f);
            // A camera that is not phase-gated frames the two figures at phase 2 as well; a gated
            // one applies the slot's camera instead.
            const bool frames_now = !row->phase_gated || phase == 0;
            ASSERT_EQ(frame.count(), frames + (frames_now ? 1 : 0));
            EXPECT_EQ(apply.count(), applies + (frames_now ? 0 : 1));
            if (frames_now) {
                const auto& call = frame.calls().back();
                EXPECT_EQ(call.a[2], fbits(3.0f));
                EXPECT_EQ(call.a[3], fbits(4.0f));
                // The first two floats travel in f12 and f14, the next two in a2 and a3, and the
                // rest on the stack, so the second figure's x is in a3 and its y is words[0].
                EXPECT_EQ(call.f12, 1.0f);
                EXPECT_EQ(call.f14, 2.0f);
                ASSERT_EQ(words.size(), 9u);
                EXPECT_EQ(words[0], fbits(5.0f));
                EXPECT_EQ(words[2], kSlot + 0x30);
                EXPECT_EQ(words[5], kSlot + 0x3C);
                EXPECT_EQ(words[8], row->record);
            }
            EXPECT_EQ(end.count(), ends + 1);
            EXPECT_EQ(mem().u8(gs(0x299)), 0);
            // The next state depends on the phase alone: even a camera that framed at phase 2 goes
            // straight to its follow-up.
            EXPECT_EQ(states->calls().back().a[1], phase == 0 ? row->swing : row->follow_up);
        }
    }
}

}  // namespace pair_cameras_test
