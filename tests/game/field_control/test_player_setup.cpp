// The player object's set-up: kind by form (a form above 3 rewritten to 0), the
// actor-ready step's box, flags and mask, the first state by the actor slot
// record's bits 0x3000, the start pose by area and contact snapshot, and the
// save, restore and reset of flags, pose and collision mask.
#include <array>

#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "tests/game/field_control/player_state_fixture.h"

namespace player_setup_test {

namespace v = game::field_control::vram;
namespace fc = game::field_control;

constexpr uint32_t kCounter = 0x801BBCF4, kForm = 0x801BBCE7, kSecondKind = 0x801BBCE4, kArea = 0x801BBBF4;
constexpr uint32_t kStateBits = 0x801BCAE0, kSnapshot = 0x801BCAE2, kMaskCopy = 0x801BCAEC, kStage = 0x801BBF96;
constexpr uint32_t kCameraMode = 0x801E4010, kLedgeHalf = 0x80216BFC;
using Ref = std::array<uint32_t, 3>;

// The fixture puts fakes at the routines the set-up code calls, so a test reads back which call
// was made with which arguments. The fakes are kept as pointers so that single rows can change
// their answers.
class PlayerSetup : public gametest::PlayerStateTest {
protected:
    // Side byte and event flag answer 1 from the start. An answer of 0 can force the default pose
    // in some areas, as the start pose table below shows, so a test that wants that pose asks for
    // it.
    PlayerSetup() {
        actor = &fake(game::vram::create_kind_actor_default);
        child = &fake(game::vram::object_create_child);
        freezable = &fake(game::vram::object_set_freezable);
        transition = &fake(game::vram::get_transition_type);
        side_byte = &fake(game::vram::side_record_byte).returns({1});
        flag = &fake(game::vram::event_flag_test).returns({1});
        gather = &fake(game::vram::object_gather_parts);
        parts18 = &fake(game::vram::set_parts_vector_18);
        // Four distinct start animations, and a camera mode byte that shows a write.
        for (uint32_t i = 0; i < 4; ++i) plant_ref(0x801E0BF4 + 12 * i, {0xA0 + i, 0xB0 + i, 0xC0 + i});
        // 0xEE is neither of the modes the start pose writes, 0 and 5, so finding it afterwards
        // means the byte was left alone.
        mem().u8(kCameraMode, 0xEE);
    }
    // A Ref is three words, 12 bytes, which is why the start animations are 12 bytes apart.
    void plant_ref(uint32_t at, Ref r) { mem().words(at, {r[0], r[1], r[2]}); }
    Ref ref(uint32_t at) { return {mem().u32(at), mem().u32(at + 4), mem().u32(at + 8)}; }
    Ref animation() { return ref(kHeader + 0x1C); }
    Ref start_anim(uint32_t i) { return ref(0x801E0BF4 + 12 * i); }

    gametest::Fake *actor, *child, *freezable, *transition, *side_byte, *flag, *gather, *parts18;
};

// The rows run back to back on one player, and the fakes' call lists keep growing, hence the
// running count n.
TEST_F(PlayerSetup, InitTakesTheKindByFormAndRewritesAFormAboveThree) {
    // Form picks the kind and a nonzero second byte picks the alternative: form 1 gives 44, or 283
    // with second 3. Form 3 gives 80 either way. Form 4 is the first one rewritten: it becomes 0
    // and takes form 0's kind 41, and 7 with second 1 takes 284.
    const struct {
        uint8_t form, second;
        uint16_t kind;
        uint8_t form_after;
    } rows[] = {{0, 0, 41, 0}, {0, 1, 284, 0}, {1, 0, 44, 1}, {1, 3, 283, 1}, {2, 1, 45, 2},
                {3, 0, 80, 3}, {3, 1, 80, 3},  {7, 0, 41, 0}, {7, 1, 284, 0}, {4, 0, 41, 0}};
    uint32_t n = 0;
    for (const auto& r : rows) {
        // The counter is planted again for each row. Left to run on, it would reach 0x209 after
        // ten rows and the two checks after the loop would fail.
        mem().u8(kForm, r.form).u8(kSecondKind, r.second).u16(kCounter, 0x1FF).u16(kArea, 5);
        run(v::player_object_init, kPlayer, kParts);
        EXPECT_EQ(mem().u16(kPlayer + 0x36), r.kind) << int(r.form) << " " << int(r.second);
        EXPECT_EQ(mem().u8(kForm), r.form_after) << int(r.form);
        // One actor is made per init. The assertion stops the test before back() could read an
        // empty list or an earlier row's call.
        ASSERT_EQ(actor->count(), ++n);
        const auto& c = actor->calls().back();
        // The fifth argument lies on the stack and is the routine to run once the actor is ready;
        // the next test runs it directly.
        EXPECT_EQ((std::array<uint32_t, 5>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]}),
                  (std::array<uint32_t, 5>{kPlayer, r.kind, 0, 0, v::player_actor_ready}));
    }
    // The byte holds the counter before it was raised: 0x1FF gives 0xFF. The raise then carries
    // into the high byte, giving 0x200.
    EXPECT_EQ(mem().u8(kPlayer + 0x35), 0xFF) << "the counter's low byte";
    EXPECT_EQ(mem().u16(kCounter), 0x200);
    ASSERT_EQ(child->count(), n);
    EXPECT_EQ(child->calls().back().a[0], kPlayer);
    EXPECT_EQ(child->calls().back().a[1], 0x801E0960u);
    // The start pose ran: area 5, no snapshot bits.
    EXPECT_EQ(animation(), start_anim(0));
    EXPECT_EQ(mem().u16(kStateBits), 0x80);
    EXPECT_EQ(mem().u8(kCameraMode), 0);
}

// Three choices are independent here: areas 77, 80 and 81 get a child, state bit 0x100 selects
// mask 0xF181, and transition type 24 leads to the state at 0x803771E8. Row 5 holds the near
// misses, every state bit except 0x100 and type 23.
TEST_F(PlayerSetup, ActorReadySetsTheBoxFlagsAndMaskThenTheFirstState) {
    const struct {
        uint16_t area, bits;
        uint32_t transition_type;
        bool child;
        uint32_t mask, next;
    } rows[] = {
        {77, 0, 0, true, 0xE7F, v::player_start_state},    {80, 0x100, 0, true, 0xF181, v::player_start_state},
        {81, 0x180, 24, true, 0xF181, 0x803771E8},        {79, 0x80, 24, false, 0xE7F, 0x803771E8},
        {5, 0xFEFF, 23, false, 0xE7F, v::player_start_state},
    };
    for (const auto& r : rows) {
        // The fakes count over all rows, so each row compares against the counts taken just before
        // its run.
        const std::size_t children = child->count(), built = probes->count();
        // The flag word starts with bits at both ends. The expected 0x100003E1 is 0x10000001 with
        // 0x3E0 added, so flags already set must survive.
        mem().u16(kArea, r.area).u16(kStateBits, r.bits).u32(kMaskCopy, 0).u32(kPlayer + 0x2C, 0x10000001);
        mem().u8(kPlayer + 0x3F, 9).u32(kPlayer + 0x54, 0);
        transition->returns({r.transition_type});
        // Clearing the state keeps the one installed by the row before from passing as this row's
        // result.
        state = 0;
        run(v::player_actor_ready, kPlayer);
        EXPECT_EQ(child->count() - children, r.child ? 1u : 0u) << r.area;
        if (r.child) {
            EXPECT_EQ(child->calls().back().a[1], 0x801E0BD0u);
        }
        EXPECT_EQ(mem().u32(kPlayer + 0x2C), 0x100003E1u);
        EXPECT_EQ(mem().bytes(kPlayer + 0x3E, 2), (std::vector<uint8_t>{5, 0}));
        EXPECT_EQ(mem().bytes(kPlayer + 0x4C, 4), (std::vector<uint8_t>{3, 18, 3, 1}));
        // The copy gets 0xE7F even in the rows where the player's own mask becomes 0xF181.
        // player_collision_reset later takes the mask from this copy.
        EXPECT_EQ(mem().u32(kMaskCopy), 0xE7Fu);
        EXPECT_EQ(mem().u32(kPlayer + 0x54), r.mask) << r.area;
        ASSERT_EQ(probes->count() - built, 1u);
        EXPECT_EQ(probes->calls().back().a[1], 0u);
        EXPECT_EQ(freezable->calls().back().a[0], kPlayer);
        EXPECT_EQ(state, r.next) << r.area;
    }
}

// Only bits 0x3000 of the record's halfword count: 0xC000 acts as 0, 0x1FFF as 0x1000 and 0xF00F
// as 0x3000. When both are clear, state bit 0x40 decides, and 0xBF is every low bit except that
// one.
TEST_F(PlayerSetup, StartStateByTheRecordsBitsAnd0x2000StaysFrameAfterFrame) {
    const struct {
        uint16_t header_bits, state_bits;
        uint32_t next;
    } rows[] = {{0x0000, 0x40, 0x801EFBEC}, {0xC000, 0xBF, 0x801E5010}, {0x1FFF, 0x40, 0x8021D8D0},
                {0x3000, 0, v::func_801C1970_108C4C0}, {0xF00F, 0x40, v::func_801C1970_108C4C0}};
    for (const auto& r : rows) {
        mem().u16(kHeader + 0x18, r.header_bits).u16(kStateBits, r.state_bits);
        state = v::player_start_state;
        frame();
        EXPECT_EQ(state, r.next) << std::hex << r.header_bits;
    }
    // 0x2FFF leaves just 0x2000 of the two bits. Installing the same state again would look the
    // same in `state`, so the number of installs is compared as well.
    const std::size_t installs_before = installs->count();
    mem().u16(kHeader + 0x18, 0x2FFF);
    state = v::player_start_state;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(installs->count(), installs_before);
    EXPECT_EQ(state, v::player_start_state);
}

// The area exceptions come first and can force the default pose whatever the snapshot holds. After
// them snapshot bit 0x100 wins over 0x200, and with neither the pose is animation 0. The 0x100
// pose replaces the state bits (0x1 becomes 0x100), while the 0x200 pose adds to them (0x4 becomes
// 0x104).
TEST_F(PlayerSetup, StartPoseByAreaAndContactSnapshot) {
    const struct {
        uint16_t area;
        uint32_t side, flag;
        uint8_t stage;
        uint16_t snapshot, bits;
        uint8_t mode;  // 0xEE: not written
        uint32_t anim;
        uint16_t snapshot_after, bits_after;
        bool ledge_cleared;
    } rows[] = {
        {0, 0, 1, 0, 0x100, 0x1, 0, 3, 0x80, 0x40, false},        // area 0, side byte 0: the default pose
        {0, 1, 1, 0, 0x100, 0x1, 5, 1, 0, 0x100, false},          // side byte set: by the snapshot
        {10, 1, 0, 0, 0x300, 0x1, 0, 3, 0x80, 0x40, false},       // flag 70 clear: default whatever the snapshot
        {50, 1, 0, 0, 0x200, 0x1, 0, 3, 0x80, 0x40, false},
        {50, 1, 1, 0, 0x200, 0x1, 0xEE, 2, 0, 0x101, true},       // flag 328 set: the 0x200 pose
        {17, 1, 1, 19, 0x100, 0x1, 0, 1, 0, 0x100, false},
        {17, 1, 1, 18, 0x100, 0x1, 5, 1, 0, 0x100, false},
        {18, 1, 1, 0, 0x0, 0x4, 0xEE, 2, 0, 0x104, true},         // area 18 adds 0x200
        {18, 1, 1, 0, 0x100, 0x4, 5, 1, 0, 0x100, false},         // 0x100 before 0x200
        {5, 1, 1, 0, 0x1000, 0x7, 0, 0, 0x1000, 0x80, false},
    };
    for (const auto& r : rows) {
        mem().u16(kArea, r.area).u8(kStage, r.stage).u16(kSnapshot, r.snapshot).u16(kStateBits, r.bits);
        // Both markers are planted for each row, since an earlier row may have overwritten them.
        mem().u8(kCameraMode, 0xEE).u16(kLedgeHalf, 0x1234);
        side_byte->returns({r.side});
        flag->returns({r.flag});
        // A dummy animation, unlike the four planted ones, makes a row fail if the pose writes
        // none.
        plant_ref(kHeader + 0x1C, {1, 2, 3});
        run(v::player_start_pose, kPlayer, kParts);
        const auto where = testing::Message() << "area " << r.area << " snapshot " << std::hex << r.snapshot;
        EXPECT_EQ(mem().u8(kCameraMode), r.mode) << where;
        EXPECT_EQ(animation(), start_anim(r.anim)) << where;
        EXPECT_EQ(mem().u16(kSnapshot), r.snapshot_after) << where;
        EXPECT_EQ(mem().u16(kStateBits), r.bits_after) << where;
        // The halfword is cleared in the same rows that leave the camera mode alone, those of the
        // 0x200 pose.
        EXPECT_EQ(mem().u16(kLedgeHalf), r.ledge_cleared ? 0 : 0x1234) << where;
    }
    EXPECT_EQ(side_byte->calls().back().a[0], 39u);
    EXPECT_EQ(side_byte->calls().back().a[1], 0u);
    // The last rows are for areas 17, 18 and 5, yet the last flag asked for is still area 50's
    // 328, so none of them asks for a different one.
    EXPECT_EQ(flag->calls().back().a[0], 328u);
}

// Save, reset and restore run in turn on one player. The reset between them changes each saved
// value, so the restore has something to undo.
TEST_F(PlayerSetup, RestoreAfterSaveGivesBackFlagsBitsAnimationAndMask) {
    mem().u32(kPlayer + 0x2C, 0x12345678).u16(kStateBits, 0x140).u32(kPlayer + 0x54, 0xF181);
    plant_ref(kHeader + 0x1C, {0x11, 0x22, 0x33});
    run(v::player_state_save);
    EXPECT_EQ(mem().u16(fc::kSavedStateBits), 0x140);
    EXPECT_EQ(ref(fc::kSavedAnimation), (Ref{0x11, 0x22, 0x33}));
    EXPECT_EQ(mem().u32(fc::kSavedMask), 0xF181u);
    EXPECT_EQ(mem().u32(fc::kSavedFlags), 0x12345678u);

    // The reset takes its mask from this copy. 0xE7F differs from the saved 0xF181, so the two
    // sources can't be confused.
    mem().u32(kMaskCopy, 0xE7F);
    run(v::player_collision_reset);
    // The reset replaces the whole flag word, whereas the actor-ready step only adds the same
    // bits. Adding them here would have left 0x123457F8.
    EXPECT_EQ(mem().u32(kPlayer + 0x2C), 0x3E0u);
    EXPECT_EQ(mem().u16(kStateBits), 0x80);
    EXPECT_EQ(animation(), start_anim(0));
    EXPECT_EQ(mem().u32(kPlayer + 0x54), 0xE7Fu);
    // The count covers save and reset together, and the one call names the first start animation
    // as its source.
    ASSERT_EQ(parts18->count(), 1u);
    EXPECT_EQ(parts18->calls()[0].a[0], 0x8008DA88u);
    EXPECT_EQ(parts18->calls()[0].a[1], 0x801E0BF4u);

    run(v::player_state_restore);
    EXPECT_EQ(mem().u32(kPlayer + 0x2C), 0x12345678u);
    EXPECT_EQ(mem().u16(kStateBits), 0x140);
    EXPECT_EQ(animation(), (Ref{0x11, 0x22, 0x33}));
    EXPECT_EQ(mem().u32(kPlayer + 0x54), 0xF181u);
    ASSERT_EQ(parts18->count(), 2u);
    // The restore hands over the address of the saved copy itself, not that of the header's
    // animation.
    EXPECT_EQ(parts18->calls()[1].a[1], fc::kSavedAnimation);
    ASSERT_EQ(gather->count(), 2u);
    EXPECT_EQ(gather->calls()[1].a[0], kPlayer);
    ASSERT_EQ(probes->count(), 2u);
    EXPECT_EQ(probes->calls()[1].a[0], kPlayer);
    EXPECT_EQ(probes->calls()[1].a[1], 0u);
}

TEST_F(PlayerSetup, FieldCameraModeKeepsTheLowByte) {
    // The argument is wider than the byte it goes to: 0x1234 is stored as 0x34.
    run(v::field_camera_mode_set, 0x1234);
    EXPECT_EQ(mem().u8(kCameraMode), 0x34);
}

}  // namespace player_setup_test
