// Kind data and the encounter camera's paths: entry records, path lengths
// (MIPS goldens from tests/game/oracle/module_oracle.c), the path record's
// choice, the camera object's first and chaining states and the move's reach
// test.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Runs the kind lookup and camera path routines on planted memory and checks the results, the
// state words and the calls they make. The fixture plants one kind entry and can hang a camera
// object under the player; each test then sets the fields its routine reads. A select copies the
// path from the camera object into the record at kPathRecord, and the length routine follows that
// record back to the kind entry. Callees are replaced by fakes where a test needs to choose their
// answer or see their arguments.
constexpr uint32_t kPathRecord = 0x8038CCB0;

class CameraPathTest : public ModuleTest {
protected:
    static constexpr uint32_t kKindRecord = 0x80320000, kEntries = 0x80320100, kEntry = 0x80320200;
    static constexpr uint32_t kCue = 0x80321000, kNode = 0x80321100, kNext = 0x80321200;
    // Kind 300's entry 5 is kEntry.
    CameraPathTest() {
        // Three links lead to the entry: the kind table holds one pointer per kind, the kind
        // record's word at +4 points to its entry list, and that list holds one pointer per entry.
        // All are 4 bytes wide, hence the factors on 300 and 5.
        mem().u32(em::kKindTable + 4 * 300, kKindRecord).u32(kKindRecord + 4, kEntries).u32(kEntries + 4 * 5, kEntry);
    }
    // Makes a child of the player and registers it in the em::kCameraObject word, so the latest
    // call decides which object the routines find there. Cue and node are only addresses here; a
    // test must fill what they point to.
    uint32_t camera() {
        const uint32_t o = run(gv::object_create_child, player(), object_template(6, 0x70000006, 0x10));
        mem().u32(em::kCameraObject, o).u32(o + 0x2C, player()).u32(o + 0x54, kCue).u32(o + 0x58, kNode);
        return o;
    }
};

TEST_F(CameraPathTest, KindEntryRecordTakesTheLowHalfwords) {
    EXPECT_EQ(run(em::vram::kind_entry_record, 300, 5), kEntry);
    // 0xFFFF012C has the low halfword 0x012C, which is 300, and 0x70005 has 5, so the same entry
    // must come back.
    EXPECT_EQ(run(em::vram::kind_entry_record, 0xFFFF012C, 0x70005), kEntry);
}

TEST_F(CameraPathTest, PathLengthIsFramesTimesSpeedTruncatedLessOne) {
    // frames (u16 +0x1E of the entry, its low 15 bits), speed bits: v0 from MIPS.
    const struct {
        uint16_t frames;
        // First row: 0x8123 without its top bit is 291 frames, the speed is 1.37, the product
        // 398.67 is cut to 398 and less one gives 397, or 0x18D. With zero frames the result wraps
        // to 0xFFFF, so the length is a 16-bit value.
        uint32_t speed, length;
    } golden[] = {{0x8123, 0x3FAF5C29, 0x018D}, {0x0028, 0x3F000000, 0x0013}, {0x0000, 0x3F800000, 0xFFFF},
                  {0x0064, 0x3EAA7EFA, 0x0020}, {0x0001, 0x3F800000, 0x0000}, {0x7FFF, 0x3F7D70A4, 0x7EB6},
                  {0x350D, 0x3C132E03, 0x0079}, {0x61C3, 0x3C6EF2C6, 0x016C}};
    // The length routine gets only the path record, so kind 300 and entry 5 must stand there for
    // it to reach kEntry, whose frames the loop rewrites.
    mem().u16(kPathRecord, 300).u16(kPathRecord + 2, 5);
    for (const auto& g : golden) {
        mem().u16(kEntry + 0x1E, g.frames).u32(kPathRecord + 8, g.speed);
        EXPECT_EQ(run(em::vram::camera_path_length, kPathRecord), g.length) << g.frames;
    }
}

TEST_F(CameraPathTest, SelectCopiesTheCameraObjectsPathAndRestartsIt) {
    const uint32_t o = camera();
    // The step count starts at 9 so that its reset to 0 can be seen.
    mem().u16(o + 0x30, 77).u16(o + 0x32, 3).f32(o + 0x50, 1.75f).u16(kPathRecord + 4, 9);
    // The argument is no object's address; the values still come from o, which the routine finds
    // through em::kCameraObject.
    run(em::vram::camera_path_select, 0xDEAD);
    EXPECT_EQ(mem().u16(kPathRecord), 77u);
    EXPECT_EQ(mem().u16(kPathRecord + 2), 3u);
    EXPECT_EQ(mem().u16(kPathRecord + 4), 0u);
    EXPECT_EQ(f32(kPathRecord + 8), 1.75f);
}

TEST_F(CameraPathTest, FirstStateAnchorsAndRuns) {
    const uint32_t o = camera();
    Fake& anchor = fake(0x803748C0);
    run(em::vram::encounter_camera_first_state, o);
    ASSERT_EQ(anchor.count(), 1u);
    EXPECT_EQ(anchor.calls()[0].a[0], o);
    EXPECT_EQ(state_of(o), 0x80374B74u);
}

TEST_F(CameraPathTest, ChainStateFollowsClearNodesAndEndsOtherwise) {
    constexpr uint32_t kWait = 0x8037532C, kRelease = 0x80374BAC;
    struct Case {
        const char* what;
        uint32_t ended, next, clear, mirror_field, mirrored_flag, cue_flags;
        // The flag is 1 when the combatant's mirroring differs from the one kept on the camera
        // object. Only field value 3 counts as mirrored in these cases: 3 against flag 0 gives 1,
        // 3 against 1 gives 0, and 2 against 0 gives 0.
        uint32_t state, allow;  // allow: the flag passed to the reach test (2: not asked)
    } cases[] = {
        {"path running", 0, kNext, 1, 0, 0, 0, 0, 2},
        {"last node", 1, 0, 1, 0, 0, 0, kRelease, 2},
        {"last node, cue's other end", 1, 0, 1, 0, 0, 0x04, em::vram::encounter_camera_cue_end_state, 2},
        {"next node clear", 1, kNext, 1, 0, 0, 0, kWait, 0},
        {"next node clear, mirrored combatant", 1, kNext, 2, 3, 0, 0x04, kWait, 1},
        {"next node clear, both mirrored", 1, kNext, 1, 3, 1, 0, kWait, 0},
        {"next node blocked", 1, kNext, 0, 0, 1, 0, kRelease, 1},
        {"next node blocked, other cue flags", 1, kNext, 0, 2, 0, 0xFB, kRelease, 0},
    };
    for (const Case& c : cases) {
        // A new object per case starts with state 0, which is what the running path must leave in
        // place.
        const uint32_t o = camera();
        // The 7 at +0x5E is a marker that shows whether the state clears this counter.
        mem().u32(kNode + 8, c.next).u8(kCue + 1, static_cast<uint8_t>(c.cue_flags)).u16(o + 0x5E, 7);
        mem().u32(kPlayerSide + 0x30, c.mirror_field << 21).u8(o + 0x4C, static_cast<uint8_t>(c.mirrored_flag));
        Fake& step = fake(0x80374994).returns({c.ended});
        Fake& reach = fake(0x80374E88).returns({c.clear});
        run(em::vram::encounter_camera_chain_state, o);
        ASSERT_EQ(step.count(), 1u);
        EXPECT_EQ(step.calls()[0].a[0], o);
        EXPECT_EQ(state_of(o), c.state) << c.what;
        if (c.allow == 2) {
            EXPECT_EQ(reach.count(), 0u) << c.what;
        } else {
            ASSERT_EQ(reach.count(), 1u) << c.what;
            EXPECT_EQ(reach.calls()[0].a[0], player());
            EXPECT_EQ(reach.calls()[0].a[1], kNext);
            EXPECT_EQ(reach.calls()[0].a[2], c.allow) << c.what;
        }
        // Going on replaces the node with the next one and leaves the counter alone. Ending keeps
        // the old node and zeroes the counter, from which the release state counts its wait.
        if (c.state == kWait) {
            EXPECT_EQ(mem().u32(o + 0x58), kNext);
            EXPECT_EQ(mem().u16(o + 0x5E), 7u);
        } else if (c.state != 0) {
            EXPECT_EQ(mem().u32(o + 0x58), kNode);
            EXPECT_EQ(mem().u16(o + 0x5E), 0u) << c.what;
        }
    }
}

TEST_F(CameraPathTest, MoveContactTestsTheCurrentMovesBoxes) {
    constexpr uint32_t kRow = 0x80322000, kPair = 0x80322100;
    mem().u8(kOpponentSide + 0x2D9, 0x21).u32(kRow + 8, kPair);
    // The two answers serve the two runs in turn: no row first, which must give 0 without a reach
    // test, then kRow.
    Fake& find = fake(0x80374DF0).returns({0, kRow});
    Fake& reach = fake(0x80374E88).returns({2});
    EXPECT_EQ(run(em::vram::encounter_move_contact, other()), 0u);
    EXPECT_EQ(reach.count(), 0u);
    // The reach test's 2 comes back unchanged. Its second argument is the pointer at +8 of the
    // found row, not the row itself.
    EXPECT_EQ(run(em::vram::encounter_move_contact, other()), 2u);
    ASSERT_EQ(find.count(), 2u);
    EXPECT_EQ(find.calls()[1].a[0], 0x21u);
    ASSERT_EQ(reach.count(), 1u);
    EXPECT_EQ(reach.calls()[0].a[0], other());
    EXPECT_EQ(reach.calls()[0].a[1], kPair);
    EXPECT_EQ(reach.calls()[0].a[2], 1u);
}

TEST_F(CameraPathTest, PathOffsetsLeaveTheCameraOnItsAnchor) {
    constexpr uint32_t kBlock = 0x80323000;
    // The 0xAB filling shows both that the eight words up to 0x20 are really written as zero and
    // that the byte after them is not touched.
    mem().fill(kBlock, 0x24, 0xAB);
    run(em::vram::camera_path_offsets, kBlock, kPathRecord);
    for (uint32_t i = 0; i < 0x20; i += 4) EXPECT_EQ(mem().u32(kBlock + i), 0u) << i;
    EXPECT_EQ(mem().u8(kBlock + 0x20), 0xABu);
}

}  // namespace
