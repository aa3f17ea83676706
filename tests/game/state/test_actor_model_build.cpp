// The actor model build over the kernel's part routines and the animation
// sampler (kind_model_fixture.h): the workspace's blocks, templates and list,
// the parts created from them and their colours, values, scale and box bytes;
// the enable table.
#include <bit>
#include <string>

#include "game/records/game_state.h"
#include "game/state/model_workspace.h"
#include "game/vram/state.h"
#include "tests/game/state/kind_model_fixture.h"
#include "tests/game/state/characters_golden.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace ws = game::model_workspace;
namespace gs = game::gs;

// Runs the real build on a fresh object and a hand-planted slot record. Tests that need another
// bone count, kind or side call record() again before build().
class ModelBuild : public KindModelTest {
protected:
    // The base set-up has to come first: record() copies the animation reference that it stores in
    // anim.
    void SetUp() override {
        KindModelTest::SetUp();
        object = run(vram::object_create, object_template(1, 0x4143544F, 0x100));
        record(8, kKind, 0);
    }
    // Wipes the whole record before planting it, so nothing from an earlier build survives,
    // including the object pointer in word 0. Bone list, skeleton and animation stay the same for
    // every call; only count, kind and side vary.
    void record(uint32_t n, uint32_t kind, uint8_t side) {
        mem().fill(kRec, 224, 0);
        mem().u32(kRec + 0x04, kBones).u16(kRec + 0x0C, static_cast<uint16_t>(n)).u16(kRec + 0x0E, kind);
        mem().u32(kRec + 0x10, kSkeletonEntry).u32(kRec + 0x14, kFloatsEntry);
        mem().u32(kRec + 0x1C, anim).u32(kRec + 0x20, 0x00020000).u32(kRec + 0x24, 0);
        // Non-zero filler, so that a test can see the build clear these 12 bytes.
        mem().fill(kRec + 0x28, 12, 0x77);
        mem().u8(kRec + 0x74, side);
    }
    // The upper half of the default layers word is a marker: the templates must hold 0x1000, so
    // only the low half may reach them.
    uint32_t build(uint32_t second = 0, uint32_t layers = 0xABCD1000) {
        return run(vram::actor_model_build, object, kRec, second, layers);
    }
    // Follows the gathered-part table to part i and from there to its full record at +0x2C. The
    // table holds the latest gathering, so this is meaningful only after a build that succeeded.
    uint32_t gathered_state(uint32_t i) { return mem().u32(mem().u32(0x8008DA88 + 4 * i) + 0x2C); }

    uint32_t object = 0;
};

// Walks the workspace in the order of its use: blocks, the templates pointing at them, then the
// list pointing at the templates. Bone 0 is checked apart because it has no skeleton record, so
// bone i reads record i - 1; bone 3, for example, gets the offset (3.0, 1.0, -4.0).
TEST_F(ModelBuild, BlocksTemplatesAndListDescribeEveryBone) {
    mem().u8(ws::kEnable + 2, 1);  // bone 2 shown; bones 1, 4, 5... hidden
    ASSERT_EQ(build(), 0u);
    EXPECT_EQ(mem().u32(kRec), object);
    for (uint32_t k = 0; k < 12; ++k) EXPECT_EQ(mem().u8(kRec + 0x28 + k), 0u);
    EXPECT_EQ(mem().u32(object + 0x5C), kRec);
    // Bone 0: unit offsets and scales, the root mode, no display data.
    const uint32_t b0 = ws::block(0);
    EXPECT_EQ(f32(b0), 1.0f);
    EXPECT_EQ(f32(b0 + 8), 1.0f);
    EXPECT_EQ(mem().u32(b0 + 0x14), 0x00010008u);
    EXPECT_EQ(mem().u32(b0 + 0x1C), 0x8017BC50u);
    EXPECT_EQ(mem().u8(b0 + 0x3C), 255u);
    EXPECT_EQ(f32(b0 + 0x34), 1.0f);
    for (uint32_t i = 1; i < 8; ++i) {
        SCOPED_TRACE(i);
        const uint32_t b = ws::block(i);
        // The offset from the parent: skeleton record i - 1, resolved in file A.
        EXPECT_EQ(f32(b), 1.0f + (i - 1));
        EXPECT_EQ(f32(b + 4), 0.5f * (i - 1));
        EXPECT_EQ(f32(b + 8), -2.0f * (i - 1));
        EXPECT_EQ(mem().u8(b + 0x3C), i - 1);
        // The track byte is also taken one place back: bone 4 reads byte 3, which the fixture
        // planted as 6.
        EXPECT_EQ(mem().u8(b + 0x3D), i + 2);
        // The vector (speed 1.0) and what the sampler gives for track i - 1.
        EXPECT_EQ(mem().u32(b + 0x24), anim);
        // The record's third vector word was planted as 0, so the 1.0 found here comes from the
        // build.
        EXPECT_EQ(f32(b + 0x2C), 1.0f);
        const uint32_t out = 0x80342000;
        // Samples the same track into scratch memory and compares, so this checks which track and
        // vector the build passes on, not the sampler's arithmetic.
        run_args(vram::anim_sample_track, {anim, 0x00020000, f32_bits(1.0f), i - 1, out});
        for (uint32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(mem().u16(b + 0x0C + 2 * k), mem().u16(out + 2 * k));
            EXPECT_EQ(mem().u32(b + 0x30 + 4 * k), mem().u32(out + 8 + 4 * k));
        }
        if (i == 3) {  // no display data
            EXPECT_EQ(mem().u32(b + 0x14), 0x00050008u);
            EXPECT_EQ(mem().u32(b + 0x1C), 0x8017BC50u);
            EXPECT_EQ(mem().u16(b + 0x18), 0u);
            EXPECT_EQ(mem().u16(b + 0x20), 0u);
        } else {
            // The enable byte decides the low half: 0x13 for bone 2, which is enabled, and 0x15
            // for the others with display data.
            EXPECT_EQ(mem().u32(b + 0x14), i == 2 ? 0x00040013u : 0x00040015u);
            EXPECT_EQ(mem().u32(b + 0x1C), 0x06000000u | (0x40 * i));
            EXPECT_EQ(mem().u16(b + 0x18), kFileA);
            EXPECT_EQ(mem().u16(b + 0x20), kFileB);
        }
        const uint32_t t = ws::part_template(i);
        EXPECT_EQ(mem().u32(t), 0u);
        EXPECT_EQ(mem().u32(t + 4), 0x80000900u);
        EXPECT_EQ(mem().u16(t + 8), 0x1000u);
        EXPECT_EQ(mem().u16(t + 0xA), 6u);
        EXPECT_EQ(mem().u32(t + 0xC), b);
        EXPECT_EQ(mem().u16(ws::kList + 8 * i), i - 1);
        EXPECT_EQ(mem().u32(ws::kList + 8 * i + 4), t);
    }
    // Entry 0 has no parent to name, so its first halfword carries the bone count instead.
    EXPECT_EQ(mem().u16(ws::kList), 8u);
    EXPECT_EQ(mem().u32(kRec + 0x34), mem().u32(ws::block(1) + 4));
}

TEST_F(ModelBuild, ThePartsTakeValuesColoursScaleAndTheBoxFromTheModel) {
    ASSERT_EQ(build(), 0u);
    ASSERT_NE(mem().u32(object + 0x24), 0u);
    EXPECT_EQ(run(vram::object_gather_parts, object), 8u);
    for (uint32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const uint32_t s = gathered_state(i);
        EXPECT_EQ(f32(s + 0x70), 0.25f * i);
        const bool shown = i % 5 != 3;
        // A bone without display data keeps the colours its part's set-up gave.
        if (shown) {
            EXPECT_EQ(mem().u32(s + 0x48), 0xFFFFFFFFu);
        }
        // The environment colour's bytes 11, 22, 33 and 44 packed into one word, which bone 3 must
        // not receive.
        EXPECT_EQ(mem().u32(s + 0x4C) == 0x0B16212Cu, shown);
        EXPECT_EQ(mem().u32(s + 0x30) & 0x40000000u, i == 1 ? 0x40000000u : 0u);
    }
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(f32(gathered_state(0) + 0x18 + 4 * k), 2.0f);
    // The size figures measured from the skeleton, then the box bytes from them.
    const float half_width = f32(kRec + 0x68), height = f32(kRec + 0x50);
    // The addend is the planted 0.5, so cutting to an integer rounds to the nearest; the last cast
    // keeps the low eight bits.
    EXPECT_EQ(mem().u8(object + 0x4C), static_cast<uint8_t>(static_cast<uint32_t>(0.5 + half_width)));
    EXPECT_EQ(mem().u8(object + 0x4D), static_cast<uint8_t>(static_cast<uint32_t>(0.5 + height)));
}

// Uses 24 bones to cross the border between 18 and 19, where the animation reference changes from
// the record's vector to the second one. The parts are read without gathering them here, so the
// test also relies on the build having filled the table.
TEST_F(ModelBuild, NoPerBoneTableGivesZeroAndTheSecondVectorReachesBonesFromNineteen) {
    record(24, kKind, 0);
    mem().u32(kRec + 0x14, 0xFFFF);
    ASSERT_EQ(build(kSecond), 0u);
    for (uint32_t i = 0; i < 24; ++i) {
        EXPECT_EQ(f32(gathered_state(i) + 0x70), 0.0f) << i;
        EXPECT_EQ(mem().u32(ws::block(i) + 0x24), i < 19 ? anim : anim2) << i;
    }
    // The build writes the speed into the caller's own vector, replacing the planted 0x5EC2.
    EXPECT_EQ(f32(kSecond + 8), 1.0f);
}

// Sides 0 and 2 register the object as the player, 1 and 3 as the other, and 4 as neither. In
// scene 7 the encounter flag alone moves the mode between 0x1000 and 0.
TEST_F(ModelBuild, DisplayModeBySceneSidesAndTheEncounterFlag) {
    struct Case {
        uint16_t scene;
        uint8_t encounter, side;
        uint16_t mode;
        bool player, other;
    };
    const Case cases[] = {{2, 1, 0, 0x3000, true, false}, {2, 0, 2, 0x3000, true, false},
                          {5, 0, 1, 0x1000, false, true}, {15, 0, 3, 0x1000, false, true},
                          {7, 1, 4, 0x1000, false, false}, {7, 0, 4, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " side " << int(c.side));
        mem().u16(gs::at(gs::scene_id), c.scene).u8(gs::at(gs::encounter_flag), c.encounter);
        for (uint32_t f : {gs::player_object, gs::player_root_part, gs::player_slot_record, gs::other_object,
                           gs::other_root_part, gs::other_slot_record})
            mem().u32(gs::at(f), 0x5A5A5A5A);
        // A new object for each case has no parts yet, which is what makes the expected root part
        // 0 and not one left by an earlier build.
        object = run(vram::object_create, object_template(1, 0x4143544F, 0x100));
        record(2, kKind, c.side);
        ASSERT_EQ(build(), 0u);
        EXPECT_EQ(mem().u16(kRec + 0x18), c.mode);
        EXPECT_EQ(mem().u32(gs::at(gs::player_object)), c.player ? object : 0x5A5A5A5Au);
        EXPECT_EQ(mem().u32(gs::at(gs::player_slot_record)), c.player ? kRec : 0x5A5A5A5Au);
        // The root part is read before the parts exist: the new object has none yet.
        EXPECT_EQ(mem().u32(gs::at(gs::player_root_part)), c.player ? 0u : 0x5A5A5A5Au);
        EXPECT_EQ(mem().u32(gs::at(gs::other_object)), c.other ? object : 0x5A5A5A5Au);
        EXPECT_EQ(mem().u32(gs::at(gs::other_slot_record)), c.other ? kRec : 0x5A5A5A5Au);
    }
}

// Kind 45 is the control just past the range and keeps its own data for bone 6. Bone 5 is checked
// as well, to show that the switch touches no neighbour.
TEST_F(ModelBuild, BoneSixOfKindsFortyOneToFortyFourDrawsFromKindFortyInFileB) {
    constexpr uint32_t kAlt = 0x80343000, kAltEntries = 0x80343100, kOwn = 0x80344000;
    mem().u32(0x80171CEC + 4 * 40, kAlt).words(kAlt, {kFiles, kAltEntries});
    for (uint32_t k : {41u, 44u, 45u}) mem().u32(0x80171CEC + 4 * k, kOwn);
    mem().words(kOwn, {kFiles, kEntries});
    for (uint32_t i = 0; i < 32; ++i) mem().u32(kAltEntries + 4 * (20 + i), 0x0D000000 | (0x10 * i));
    for (uint32_t kind : {41u, 44u, 45u}) {
        SCOPED_TRACE(kind);
        object = run(vram::object_create, object_template(1, 0x4143544F, 0x100));
        // The 0xF000 bits must not disturb the lookup, which has to find the kind's table entry
        // from the lower bits.
        record(8, 0xF000 | kind, 4);
        ASSERT_EQ(build(), 0u);
        const uint32_t b6 = ws::block(6), b5 = ws::block(5);
        const bool alternative = kind != 45;
        EXPECT_EQ(mem().u16(b6 + 0x18), alternative ? kFileB : kFileA);
        EXPECT_EQ(mem().u32(b6 + 0x1C), alternative ? 0x0D000000u | 0x60 : 0x06000000u | (0x40 * 6));
        EXPECT_EQ(mem().u16(b5 + 0x18), kFileA);
        EXPECT_EQ(mem().u32(b5 + 0x1C), 0x06000000u | (0x40 * 5));
    }
}

TEST_F(ModelBuild, BoxBytesAgainstTheMipsOracle) {
    for (const auto& row : characters_golden::kBoxes) {
        SCOPED_TRACE(testing::Message() << row.k << " " << std::hex << row.w << " " << row.h << " " << row.d);
        // Puts the oracle's sizes in place of the measured ones, so that each row reaches the
        // rounding exactly. The lambda holds row by reference, which works because the build runs
        // within the same iteration.
        fake(vram::model_measure_points).does([&row](uint8_t* r, vuderu_context* c) {
            const uint32_t rec = static_cast<uint32_t>(c->r4);
            vuderu::store_u32(r, rec + 0x68, row.w);
            vuderu::store_u32(r, rec + 0x50, row.h);
            vuderu::store_u32(r, rec + 0x6C, row.d);
        });
        plant_double(0x8018DFC0, row.k);
        object = run(vram::object_create, object_template(1, 0x4143544F, 0x100));
        record(2, kKind, 4);
        ASSERT_EQ(build(), 0u);
        EXPECT_EQ(mem().u8(object + 0x4C), row.b4c);
        EXPECT_EQ(mem().u8(object + 0x4D), row.b4d);
        EXPECT_EQ(mem().u8(object + 0x4E), row.b4e);
    }
}

// Pins how far a failed build gets: the object is registered and the list written, but nothing is
// gathered and the box byte keeps its 0x99.
TEST_F(ModelBuild, AFailedTreeReturnsOneAfterTheRegistrationAndBadCountsAreRefused) {
    record(4, kKind, 1);
    fake(vram::model_build_parts).returns({1});
    Fake& gather = fake(vram::object_gather_parts);
    mem().u8(object + 0x4C, 0x99);
    EXPECT_EQ(build(), 1u);
    EXPECT_EQ(mem().u32(gs::at(gs::other_object)), object);
    EXPECT_EQ(mem().u16(ws::kList), 4u);
    EXPECT_EQ(gather.count(), 0u);
    EXPECT_EQ(mem().u8(object + 0x4C), 0x99u);

    // A bone count outside 1..32 is outside the workspace: refused, reported.
    for (uint32_t n : {0u, 33u, 0xFFFFu}) {
        // The faked part build still answers 1, so the return value alone cannot prove a refusal;
        // the message and the untouched word 0 do.
        record(n, kKind, 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(build(), 1u) << n;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("actor_model_build (0x80139894)"), std::string::npos);
        EXPECT_EQ(mem().u32(kRec), 0u) << "nothing written";
    }
}

TEST_F(ModelBuild, TheDefaultBuildUsesLayer0x1000AndTheEnableTable) {
    Fake& b = fake(vram::actor_model_build).returns({1});
    // The caller's 0x2222 is deliberately different from 0x1000, to show that it is not passed on.
    EXPECT_EQ(run(vram::actor_model_build_default, 0x80400000, kRec, kSecond, 0x2222), 1u);
    ASSERT_EQ(b.count(), 1u);
    EXPECT_EQ(b.calls()[0].a[0], 0x80400000u);
    EXPECT_EQ(b.calls()[0].a[1], kRec);
    EXPECT_EQ(b.calls()[0].a[2], kSecond);
    EXPECT_EQ(b.calls()[0].a[3], 0x1000u);

    run(vram::part_enable_table_set_all);
    for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(mem().u8(ws::kEnable + i), 1u);
    EXPECT_EQ(mem().u8(ws::kEnable + 32), 0u);
    // Only the low bits select the bone: 0x305 clears byte 5, and 0x113 below sets byte 0x13.
    run(vram::part_enable_clear, 0x305);
    EXPECT_EQ(mem().u8(ws::kEnable + 5), 0u);
    run(vram::part_enable_table_clear);
    run(vram::part_mark_flag_set, 0x113);
    for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(mem().u8(ws::kEnable + i), i == 0x13 ? 1u : 0u);

    // The list: entry 0 the count, every entry its template 16 bytes on.
    mem().u16(0x8017BC7C + 2, 9).u16(0x8017BC7C + 4, 7);
    // The count is cut to 16 bits, so 0x10003 means 3 entries. Entry 2 lies at +0x10 and points to
    // the template at 2 * 16 = 0x20; the word at +0x18, where entry 3 would begin, stays 0.
    run(vram::part_template_list_build, 0x80345000, 0x80346000, 0x10003);
    EXPECT_EQ(mem().u16(0x80345000), 3u);
    EXPECT_EQ(mem().u16(0x80345008), 9u);
    EXPECT_EQ(mem().u16(0x80345010), 7u);
    EXPECT_EQ(mem().u32(0x80345014), 0x80346020u);
    EXPECT_EQ(mem().u32(0x80345018), 0u);
}

}  // namespace
