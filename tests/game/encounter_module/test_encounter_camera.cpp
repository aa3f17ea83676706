// The encounter camera object: its creation once at a time, the anchor, each
// path step's request with the offsets turned by the heading (MIPS goldens,
// tests/game/oracle/encounter_camera_oracle.c), the release's wait and hold,
// the end, the chained paths' cue wait and the kind's file address.
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;
using Calls = std::vector<std::vector<uint32_t>>;

// Follows the encounter camera object from creation through anchoring, path steps and chaining to
// release and removal. The word at em::kCameraObject ties the routines together: creation fills it
// only when it is 0, the anchor and step routines find the object through it, and the end state
// clears it. Each state is run by hand and judged by the next state it selects and by the camera
// requests it sends, which the fixture records. The view state holds six different numbers so that
// a swapped eye or look coordinate would show.
class EncounterCameraTest : public ModuleTest {
protected:
    static constexpr uint32_t kTemplate = 0x80387C50, kFirst = 0x80399990, kView = 0x80312000, kViewState = 0x80312100,
                              kPath = 0x8038CCB0;
    EncounterCameraTest() {
        plant_template(kTemplate, kFirst);
        mem().u32(game::gs::at(game::gs::camera_view_part), kView).u32(kView + 0x2C, kViewState);
        // The six floats run from 100 to 105: the eye is the first three, the point looked at the
        // next three.
        for (uint32_t i = 0; i < 6; ++i) mem().f32(kViewState + 0x30 + 4 * i, 100.0f + static_cast<float>(i));
        // Thirteen arguments follow the four in registers, so each recorded request has 17 values.
        record_calls(gv::camera_move_request, requests_, 13);
        mem().u16(game::gs::at(game::gs::scene_id), 5);
    }
    // Builds the object by hand instead of through the creation routine, so its copied view,
    // mirror flag and path stay unset until a test writes them.
    uint32_t camera_object() {
        const uint32_t o = run(gv::object_create_child, player(), object_template(6, 0x70000006, 0x10));
        mem().u32(em::kCameraObject, o).u32(o + 0x2C, player());
        return o;
    }
    Calls requests_;
};

TEST_F(EncounterCameraTest, CreateOnceWithTheCamerasEyeAndTheMirror) {
    // The value 3 in the field at bit 21 is what makes the mirror flag at +0x4C come out as 1.
    mem().u32(kPlayerSide + 0x30, 3u << 21);
    // Kind and entry carry extra high bits, of which only the low halfwords 0x29 and 4 may reach
    // the object. The speed travels as raw float bits.
    run(em::vram::encounter_camera_create, player(), 0x10029, 0x20004, bits(1.5f));
    const uint32_t o = mem().u32(em::kCameraObject);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(state_of(o), kFirst);
    EXPECT_EQ(mem().u32(o + 0x2C), player());
    EXPECT_EQ(mem().u16(o + 0x30), 0x29u);
    EXPECT_EQ(mem().u16(o + 0x32), 4u);
    EXPECT_EQ(mem().u8(o + 0x4C), 1u);
    EXPECT_EQ(f32(o + 0x50), 1.5f);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(f32(o + 0x60 + 4 * i), 100.0f + static_cast<float>(i));
    EXPECT_EQ(f32(o + 0x78), 35.0f);
    Fake& create = fake(gv::object_create_child);
    // The word is still set, so the routine must turn back before it even asks for a new object.
    run(em::vram::encounter_camera_create, other(), 1, 1, bits(1.0f));
    EXPECT_EQ(create.count(), 0u) << "one camera object at a time";
    // Only the word is cleared; the object stays under the player, and its removal is left to its
    // own end state.
    run(em::vram::encounter_camera_forget);
    EXPECT_EQ(mem().u32(em::kCameraObject), 0u);
    EXPECT_FALSE(children(player()).empty()) << "forgetting does not destroy";
    fake(gv::object_create_child).returns({0});
    mem().u32(kOpponentSide + 0x30, 2u << 21);
    run(em::vram::encounter_camera_create, other(), 1, 1, bits(1.0f));
    EXPECT_EQ(mem().u32(em::kCameraObject), 0u) << "a failed creation leaves the word free";
}

TEST_F(EncounterCameraTest, AnchorTakesTheRootAndHeadingAndSelectsThePath) {
    const uint32_t o = camera_object();
    place(kPlayerState, 1.0f, 2.0f, 3.0f, 0x800);
    Fake& select = fake(em::vram::camera_path_select);
    // The argument below is not the camera object: the routine writes to o, found through the
    // word, and only passes its argument on to the path select.
    run(em::vram::encounter_camera_anchor, 0x80390000);
    EXPECT_EQ(f32(o + 0x34), 1.0f);
    EXPECT_EQ(f32(o + 0x38), 2.0f);
    EXPECT_EQ(f32(o + 0x3C), 3.0f);
    EXPECT_EQ(mem().u16(o + 0x40), 0x800u);
    // The heading 0x800 is a quarter turn, so its sine is 1 and its cosine 0. Both are kept at
    // +0x44 and +0x48 for the turning of each later step.
    EXPECT_NEAR(f32(o + 0x44), 1.0f, 1e-6);
    EXPECT_NEAR(f32(o + 0x48), 0.0f, 1e-6);
    ASSERT_EQ(select.count(), 1u);
    EXPECT_EQ(select.calls()[0].a[0], 0x80390000u);
}

TEST_F(EncounterCameraTest, PathStepTurnsTheOffsetsAndEndsByLengthOrHold) {
    struct Golden {
        uint32_t eye[3], look[3];
    };
    const Golden plain{{0x4106147Bu, 0x41C40000u, 0x41B2B852u}, {0x4184F5C3u, 0x41A0CCCDu, 0x4223A3D7u}};
    // Mirroring flips the sign of the x offset before the turn. With sine 0.6 and cosine 0.8 the
    // plain eye x is 10 + 3.3 * 0.8 - 7.1 * 0.6 = 8.38, the mirrored one 10 - 3.3 * 0.8 - 7.1 *
    // 0.6 = 3.1. Heights do not change.
    const Golden mirrored{{0x40466664u, 0x41C40000u, 0x41D26666u}, {0x4194F5C3u, 0x41A0CCCDu, 0x421DA3D7u}};
    struct Case {
        uint8_t mirror;
        uint16_t length, step;
        int16_t hold;
        // The step is raised first and then compared with the length: length 3 ends from step 2
        // on, and length 1 ends on the first step. A nonzero hold ends the path at once, whatever
        // the step.
        uint32_t result;
    } cases[] = {{0, 1, 0, 0, 1}, {1, 3, 0, 0, 0}, {0, 3, 0, 5, 1}, {0, 3, 2, 0, 1}, {1, 3, 7, 0, 1}};
    const uint32_t o = camera_object();
    mem().f32(o + 0x34, 10).f32(o + 0x38, 20).f32(o + 0x3C, 30).f32(o + 0x44, 0.6f).f32(o + 0x48, 0.8f);
    Fake& offsets = fake(em::vram::camera_path_offsets).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t b = static_cast<uint32_t>(c->r4);
        // Three eye offsets, three look offsets and a value that goes into the request unchanged.
        // The word after them passes its high halfword as a signed number, so 0xFFF6 arrives as
        // 0xFFFFFFF6.
        const float v[7] = {3.3f, 4.5f, -7.1f, -1.25f, 0.1f, 12.7f, 0.75f};
        for (uint32_t i = 0; i < 7; ++i) vuderu::store_f32(r, b + 4 * i, v[i]);
        vuderu::store_u32(r, b + 0x1C, 0xFFF61234u);
    });
    for (const Case& c : cases) {
        requests_.clear();
        fake(em::vram::camera_path_length).returns({c.length});
        mem().u8(o + 0x4C, c.mirror).u16(o + 0x42, static_cast<uint16_t>(c.hold)).u16(kPath + 4, c.step);
        EXPECT_EQ(run(em::vram::encounter_camera_path_step, 0x80390000), c.result) << c.length << " " << c.step;
        // The step count goes up even when the path ends or is held, and the request below is sent
        // in those cases too.
        EXPECT_EQ(mem().u16(kPath + 4), c.step + 1u);
        EXPECT_EQ(offsets.calls().back().a[1], kPath);
        ASSERT_EQ(requests_.size(), 1u);
        const Golden& g = c.mirror ? mirrored : plain;
        const std::vector<uint32_t> want{0x8038B520u, 402, 0x80390000u, 0, 1, bits(1.0f), g.eye[0], g.eye[1], g.eye[2],
                                         bits(1.0f), g.look[0], g.look[1], g.look[2], bits(1.0f), bits(0.75f), 1, 0xFFFFFFF6u};
        EXPECT_EQ(requests_[0], want);
    }
}

TEST_F(EncounterCameraTest, RunStateReleasesOnceThePathEnds) {
    const uint32_t o = camera_object();
    // The first run finds the path unfinished and must leave the state alone; the second sees its
    // end.
    fake(em::vram::encounter_camera_path_step).returns({0, 1});
    run(em::vram::encounter_camera_run_state, o);
    EXPECT_EQ(state_of(o), 0u);
    run(em::vram::encounter_camera_run_state, o);
    EXPECT_EQ(state_of(o), em::vram::encounter_camera_release_state);
}

TEST_F(EncounterCameraTest, ReleaseWaitsThenHoldsTheCameraWhereItIs) {
    struct Case {
        uint16_t wait;
        int16_t hold;
        uint16_t scene;
        int runs;
        // The release comes on the run whose count reaches the wait, so 3 takes three runs, while
        // 0 and 1 both take one. A nonzero hold skips the wait, as with 10 here. Scenes 10 and 11
        // get mode 8, scene 5 gets mode 3.
        uint32_t mode;
    } cases[] = {{0, 0, 5, 1, 3}, {1, 0, 5, 1, 3}, {3, 0, 11, 3, 8}, {10, 1, 10, 1, 8}};
    for (const Case& c : cases) {
        requests_.clear();
        const uint32_t o = camera_object();
        // The counter at +0x5E has to start at 0, or the wait would come out short; the chain
        // state zeroes it when it ends a path.
        mem().u16(o + 0x5C, c.wait).u16(o + 0x5E, 0).u16(o + 0x42, static_cast<uint16_t>(c.hold));
        mem().u16(game::gs::at(game::gs::scene_id), c.scene);
        int runs = 0;
        while (state_of(o) != em::vram::encounter_camera_end_state && runs < 20) {
            run(em::vram::encounter_camera_release_state, o);
            ++runs;
        }
        EXPECT_EQ(runs, c.runs) << c.wait;
        ASSERT_EQ(requests_.size(), 1u);
        std::vector<uint32_t> want{0x8038B59Cu, 508, o, c.mode, 1, bits(1.0f)};
        // These are the view state's present values. The object's own copies at +0x60 were never
        // filled here, so they cannot be the source.
        for (uint32_t i = 0; i < 3; ++i) want.push_back(bits(100.0f + static_cast<float>(i)));
        want.push_back(bits(1.0f));
        for (uint32_t i = 3; i < 6; ++i) want.push_back(bits(100.0f + static_cast<float>(i)));
        want.insert(want.end(), {bits(1.0f), bits(35.0f), 1, 0});
        EXPECT_EQ(requests_[0], want);
        // The end state removes the object as well as clearing the word, so the next case starts
        // with no child left under the player.
        run(em::vram::encounter_camera_end_state, o);
        EXPECT_EQ(mem().u32(em::kCameraObject), 0u);
        EXPECT_TRUE(children(player()).empty());
    }
}

TEST_F(EncounterCameraTest, WaitStateSelectsTheNextPathAtTheCueFrame) {
    constexpr uint32_t kCue = 0x80316000, kNode = 0x80316100;
    const uint32_t o = camera_object();
    mem().u32(o + 0x54, kCue).u32(o + 0x58, kNode).u16(kCue + 2, 12).u16(kNode, 41).u16(kNode + 2, 6);
    // The cue's frame 12 is scaled to 18 before the comparison, once per run. The actor's frame 17
    // is therefore still too early, and 18 is enough.
    Fake& scale = fake(gv::scale_frame_count).returns({18, 18});
    Fake& select = fake(em::vram::camera_path_select);
    mem().u16(kPlayerActor + 0x20, 17);
    run(em::vram::encounter_camera_wait_state, o);
    EXPECT_EQ(state_of(o), 0u);
    EXPECT_EQ(scale.calls()[0].a[0], 12u);
    EXPECT_EQ(select.count(), 0u);
    mem().u16(kPlayerActor + 0x20, 18);
    run(em::vram::encounter_camera_wait_state, o);
    // Kind and entry are copied from the node into the object, from where the select takes them
    // for the path record; the select then gets the object itself as its argument.
    EXPECT_EQ(mem().u16(o + 0x30), 41u);
    EXPECT_EQ(mem().u16(o + 0x32), 6u);
    ASSERT_EQ(select.count(), 1u);
    EXPECT_EQ(select.calls()[0].a[0], o);
    EXPECT_EQ(state_of(o), em::vram::encounter_camera_chain_state);
}

TEST_F(EncounterCameraTest, KindFileRomAddressIsTheFirstFilesStartAs64Bits) {
    constexpr uint32_t kHeader = 0x80317000, kFiles = 0x80317100;
    mem().u32(em::kKindTable + 4 * 41, kHeader).u32(kHeader, kFiles).u16(kFiles, 293);
    Fake& start = fake(gv::file_rom_start).returns({0x00B12340});
    // The 64-bit result lies in r2 and r3. run returns r2, the high word, which is 0; the address
    // itself has to be read from r3.
    EXPECT_EQ(run(em::vram::kind_file_rom_address, 0x10029), 0u);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r3), 0x00B12340u);
    // The kind is cut to its low halfword, 0x29 or 41, whose record starts with a pointer to the
    // file list; 293 is the first number in that list.
    EXPECT_EQ(start.calls()[0].a[0], 293u);
}

}  // namespace
