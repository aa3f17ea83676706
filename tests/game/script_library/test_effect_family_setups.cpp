// The effect families' first states: the part each creates, its animation and
// texture, the record's fields from the object's, the next state; one table.
#include <functional>
#include <optional>

#include "tests/game/script_library/effect_fixture.h"

namespace effect_family_setup_test {

using gametest::EffectLibraryTest;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;

using FamilySetups = EffectLibraryTest;
// Runs the first state of ten effects from one table and compares the part and record each leaves
// with planted object fields. A row plants its input, names the state routine, and lists the
// expected template, animation, texture, record fields and next state. The tests reset the effect
// for each row, plant, step once, then compare fake calls and memory. Two further tests cover the
// style byte and an empty part pool. The call counters run on across rows, so they are compared
// with counts taken just before the step. Floats are compared by their bits, so a scale or
// position must match exactly.
uint32_t fb(float f) { return std::bit_cast<uint32_t>(f); }

// One expected value. The width matters because neighbouring halfwords, such as the angles at
// +0x10 and +0x12, are separate fields and a wider read would mix them.
struct RecordField {
    uint32_t at;  // in the effect record
    int width;
    uint32_t value;
};
struct Pair {
    uint32_t kind, entry;
};
// One row of the table. An empty anim or texture is itself an expectation: the routine must then
// make no such call.
struct SetUpCase {
    const char* name;
    uint32_t routine, part_template;
    std::function<void(gametest::RdramImage&, uint32_t, uint32_t)> plant;  // (memory, object, record)
    std::optional<Pair> anim, texture;
    std::vector<RecordField> fields;
    uint32_t next;
};

// The three-float position, both look colours, sixteenths 8 and 16 and degrees 359, 1000, 45.
void plant_model_look(gametest::RdramImage& m, uint32_t kObj) {
    // The position is copied unchanged to the record's +0x04, +0x08 and +0x0C.
    m.f32(kObj + 0x90, 1.0f).f32(kObj + 0x94, -2.0f).f32(kObj + 0x98, 3.5f);
    // Degrees become 8192nds of a turn, cut to whole units: 359 gives 8169 (0x1FE9), 45 gives
    // 1024. Nothing wraps at one turn, since 1000 gives 22755 (0x58E3).
    m.u16(kObj + 0x9E, 359).u16(kObj + 0xAC, 1000).u16(kObj + 0x9C, 45);
    // The low byte is no alpha here but a scale in sixteenths: 8 gives 0.5 and 0x10 gives 1.0. The
    // record's colours therefore get alpha 0xFF.
    m.u32(kObj + 0xA0, 0x01020308).u32(kObj + 0xA4, 0x04050610);
}
// Shared by the three model rows. The scales at +0x18 and +0x1C are left out because the effect
// model gets them 1.5 times larger, 0.75 and 1.5.
const std::vector<RecordField> kModelLookFields = {
    {0x04, 4, fb(1.0f)},   {0x08, 4, fb(-2.0f)},  {0x0C, 4, fb(3.5f)},  {0x10, 2, 0x1FE9},
    {0x12, 2, 0x58E3},     {0x14, 2, 0x0400},     {0x48, 4, 0x010203FF}, {0x4C, 4, 0x040506FF},
    {0x24, 4, 0x304},      {0x20, 4, fb(1.0f)}};
// Takes the list by value, so the shared fields stay unchanged while a row adds its own.
std::vector<RecordField> with(std::vector<RecordField> a, std::initializer_list<RecordField> more) {
    a.insert(a.end(), more);
    return a;
}

// Builds the rows afresh for each call. In the rows with a data pointer at +0x30, the expected
// value is the main memory address with 0x40000000 added, such as 0x801D8E60 to 0xC01D8E60.
std::vector<SetUpCase> setups() {
    return {
        {"point sprite", v::point_sprite_setup_state, 0x8038D89C,
         [](auto& m, uint32_t kObj, uint32_t) { m.u32(kObj + 0x90, 0x4A0CFF00).u32(kObj + 0x94, 0xC8C8C843).u32(kObj + 0x98, 0x801D8E60); },
         Pair{167, 0}, Pair{168, 0},
         {{0x04, 4, fb(74.0f)}, {0x08, 4, fb(12.0f)}, {0x0C, 4, fb(255.0f)}, {0x12, 2, 0}, {0x48, 4, 0xC8C8C843},
          {0x24, 4, 0x104}, {0x18, 4, fb(1.0f)}, {0x1C, 4, fb(1.0f)}, {0x20, 4, fb(1.0f)}, {0x30, 4, 0xC01D8E60}},
         v::point_sprite_run_state},
        {"shared-point sprite", v::shared_point_sprite_setup_state, 0x8038D89C,
         [](auto& m, uint32_t kObj, uint32_t) {
             // The position comes from this global point, not from the object.
             m.f32(fx::kSharedPoint, 1.5f).f32(fx::kSharedPoint + 4, 2.5f).f32(fx::kSharedPoint + 8, -3.5f);
             // Bytes 1, 2 and 3 at +0x90 would be the position for the plain point sprite; here
             // they must be ignored.
             m.u32(kObj + 0x90, 0x01020300).u32(kObj + 0x94, 0x11223344).u32(kObj + 0x98, 0x801D9000);
         },
         Pair{169, 0}, Pair{170, 0},
         {{0x04, 4, fb(1.5f)}, {0x08, 4, fb(2.5f)}, {0x0C, 4, fb(-3.5f)}, {0x12, 2, 0x1000}, {0x48, 4, 0x11223344},
          {0x30, 4, 0xC01D9000}},
         v::shared_point_sprite_run_state},
        {"effect model", v::effect_model_setup_state, fx::kEffectModelPartTemplate,
         [](auto& m, uint32_t kObj, uint32_t) {
             plant_model_look(m, kObj);
             // The 2 selects the third word of the parameters, at 2 * 4 = 8. The routine writes it
             // into the part template, which the test checks after its loop.
             m.u16(kObj + 0xB2, 2).u32(fx::kEffectModelParams + 8, 0x12345678);
         },
         Pair{167, 0}, Pair{733, 0},
         with(kModelLookFields, {{0x18, 4, 0x3F400000}, {0x1C, 4, fb(1.5f)}, {0x30, 4, 0xC01D8FA0}}),
         v::effect_model_run_state},
        {"flame model", v::effect_model_b_setup_state, 0x8038D89C,
         [](auto& m, uint32_t kObj, uint32_t) {
             plant_model_look(m, kObj);
             // This model takes its data pointer from the object, while the effect model and the
             // mapped model end with a fixed one.
             m.u32(kObj + 0xA8, 0x801D9000);
         },
         Pair{167, 0}, Pair{733, 20},
         with(kModelLookFields, {{0x18, 4, 0x3F000000}, {0x1C, 4, fb(1.0f)}, {0x30, 4, 0xC01D9000}}),
         v::effect_model_b_run_state},
        {"mapped model", v::effect_model_mapped_setup_state, 0x8038D89C,
         [](auto& m, uint32_t kObj, uint32_t) {
             plant_model_look(m, kObj);
             // Style 1 picks kind 1084, entry 3; the other styles have a test of their own.
             m.u8(kObj + 0xA8, 1);
         },
         Pair{167, 0}, Pair{1084, 3},
         with(kModelLookFields, {{0x18, 4, 0x3F000000}, {0x30, 4, 0xC01D8FA0}}), v::effect_model_mapped_run_state},
        {"tracked effect a", v::tracked_effect_a_setup_state, 0x801DA818,
         [](auto& m, uint32_t kObj, uint32_t) {
             // These angles are floats and may be negative: -30 gives -682, stored as 0xFD56.
             m.f32(kObj + 0x90, 4.0f).f32(kObj + 0x9C, 90.0f).f32(kObj + 0xA0, 45.0f).f32(kObj + 0xA4, -30.0f);
             // Only two scales come from the object, and the third is fixed at 1. Style 0 picks
             // entry 0 of kind 1084.
             m.f32(kObj + 0xA8, 0.25f).f32(kObj + 0xAC, 3.0f).u8(kObj + 0xB2, 0);
         },
         Pair{167, 0}, Pair{1084, 0},
         {{0x04, 4, fb(4.0f)}, {0x10, 2, 2048}, {0x12, 2, 1024}, {0x14, 2, 0xFD56}, {0x18, 4, fb(0.25f)},
          {0x1C, 4, fb(3.0f)}, {0x20, 4, fb(1.0f)}, {0x24, 4, 0x304}, {0x48, 4, 0xFFFFFFFF}, {0x4C, 4, 0xFFFFFFFF},
          {0x30, 4, 0xC01D8FA0}},
         v::tracked_effect_a_run_state},
        {"tracked effect b", v::tracked_effect_b_setup_state, 0x801DA840,
         [](auto& m, uint32_t kObj, uint32_t) { m.f32(kObj + 0x98, -4.0f).f32(kObj + 0xA8, 2.0f).f32(kObj + 0xAC, 0.5f).u8(kObj + 0xB2, 1); },
         Pair{167, 0}, Pair{733, 0},
         {{0x0C, 4, fb(-4.0f)}, {0x18, 4, fb(2.0f)}, {0x1C, 4, fb(0.5f)}, {0x48, 4, 0xFFFF78FF}, {0x4C, 4, 0xF40000FF},
          {0x30, 4, 0xC01D8FA0}},
         v::tracked_effect_b_run_state},
        {"flipbook sprite c", v::flipbook_sprite_c_setup_state, 0x801DA9B0,
         [](auto& m, uint32_t kObj, uint32_t kRecord) {
             // The scales at +0x9C and +0xA4 go to the record's +0x18 and +0x20.
             m.f32(kObj + 0x90, 1.0f).f32(kObj + 0x9C, 2.0f).f32(kObj + 0xA4, 3.0f).f32(kObj + 0xA8, 0.5f);
             // Stale values that the routine must clear to 0.
             m.u32(kRecord + 0x30, 0x1234).u16(kRecord, 0x55);
         },
         std::nullopt, Pair{1137, 0},
         {{0x04, 4, fb(1.0f)}, {0x18, 4, fb(2.0f)}, {0x20, 4, fb(3.0f)}, {0x28, 4, 0x801D9B60}, {0x30, 4, 0},
          {0x00, 2, 0}, {0x12, 2, 0x1234}, {0x10, 2, 0x456}, {0x24, 4, 0x304}, {0x48, 4, 0xFFFFFF7F},
          {0x4C, 4, 0xFFFFFFFF}},
         v::flipbook_sprite_c_run_state},
        {"flame sprite", v::flame_sprite_setup_state, 0x801DAA50,
         [](auto& m, uint32_t kObj, uint32_t kRecord) {
             m.f32(kObj + 0x94, 6.0f).f32(kObj + 0x98, 7.0f).f32(kObj + 0x9C, 8.0f).f32(kObj + 0xA0, 0.75f);
             // The second scale, then old angles in the record: this sprite starts unrotated, so
             // all three halfwords must become 0.
             m.f32(kObj + 0xA4, 1.25f).u32(kRecord + 0x10, 0x11112222).u16(kRecord + 0x14, 9);
         },
         std::nullopt, Pair{733, 0},
         {{0x04, 4, fb(6.0f)}, {0x08, 4, fb(7.0f)}, {0x0C, 4, fb(8.0f)}, {0x10, 4, 0}, {0x14, 2, 0},
          {0x18, 4, fb(0.75f)}, {0x1C, 4, fb(1.25f)}, {0x20, 4, fb(1.0f)}, {0x28, 4, 0x801D9908}, {0x24, 4, 0x304},
          {0x48, 4, 0xFFFF78FF}, {0x4C, 4, 0xF40000FF}},
         v::flame_sprite_run_state},
        {"debris piece", v::debris_piece_setup_state, 0x801DA9E0,
         [](auto& m, uint32_t kObj, uint32_t) {
             // The object's second float becomes the record's depth at +0x0C, while +0xA0 supplies
             // the height at +0x08. The scale comes from a global and not from the object.
             m.f32(kObj + 0x90, 1.0f).f32(kObj + 0x94, 2.0f).f32(kObj + 0xA0, 3.0f).f32(fx::kDebrisScale, 0.2f);
         },
         Pair{883, 1}, std::nullopt,
         {{0x04, 4, fb(1.0f)}, {0x08, 4, fb(3.0f)}, {0x0C, 4, fb(2.0f)}, {0x18, 4, fb(0.2f)}, {0x20, 4, fb(0.2f)},
          {0x24, 4, 0x304}, {0x48, 4, 0xFFFF647F}, {0x4C, 4, 0xFF4600FF}, {0x30, 4, 0xC01D9F00}, {0x12, 2, 0x1234}},
         v::debris_piece_run_state},
    };
}

TEST_F(FamilySetups, EachSetUpFillsItsPartFromItsObject) {
    for (const SetUpCase& s : setups()) {
        SCOPED_TRACE(s.name);
        // Resets the object and record, so that a field filled by the previous row cannot satisfy
        // this one.
        plant_effect();
        // A flag already set must survive: the routines add bits to this word, giving 4 + 0x100 =
        // 0x104 or 4 + 0x300 = 0x304.
        mem().u32(kRec + 0x24, 4);
        // Answers for the faked arc tangent, planted anew for each row. The first is turned by
        // half a turn, 0x234 + 0x1000 = 0x1234, and the second stays 0x456.
        angles = {0x234, 0x456};
        const std::size_t parts = part_create->count(), anims = anim->count(), entries = entry->count();
        s.plant(mem(), kObject, kRec);
        step(s.routine);
        // Fatal on failure, because the next checks read the last call and would otherwise look at
        // an earlier row's.
        ASSERT_EQ(part_create->count(), parts + 1);
        EXPECT_EQ(part_create->calls().back().a[0], kObject);
        EXPECT_EQ(part_create->calls().back().a[1], s.part_template);
        EXPECT_EQ(anim->count(), anims + (s.anim ? 1 : 0));
        if (s.anim) {
            EXPECT_EQ(anim->calls().back().a[2], s.anim->kind);
            EXPECT_EQ(anim->calls().back().a[3], s.anim->entry);
        }
        EXPECT_EQ(entry->count(), entries + (s.texture ? 1 : 0));
        if (s.texture) {
            // The texture entry is loaded into the record's own slot at +0x40, not into the part.
            EXPECT_EQ(entry->calls().back().a[1], kRec + 0x40);
            EXPECT_EQ(entry->calls().back().a[2], s.texture->kind);
            EXPECT_EQ(entry->calls().back().a[3], s.texture->entry);
        }
        for (const RecordField& f : s.fields)
            EXPECT_EQ(read_width(kRec + f.at, f.width), f.value) << std::hex << "record +0x" << f.at;
        EXPECT_EQ(next_state(), s.next);
    }
    // The word outlives the per-row reset, and only the effect model's row plants this value.
    EXPECT_EQ(mem().u32(0x801DA2F8), 0x12345678u) << "the effect model's part template patched from its type";
}

// Styles 0, 1, 2 pick their kind and entry; any other leaves the template's texture.
TEST_F(FamilySetups, TheStyleByteChoosesTheTexture) {
    struct Case {
        uint32_t routine, style_at;
        uint8_t style;
        std::optional<Pair> texture;
    };
    // How many styles are known depends on the routine: 2 still picks a texture for the mapped
    // model but none for tracked effect a.
    const Case cases[] = {{v::effect_model_mapped_setup_state, 0xA8, 0, Pair{1084, 0}},
                          {v::effect_model_mapped_setup_state, 0xA8, 2, Pair{1085, 0}},
                          {v::effect_model_mapped_setup_state, 0xA8, 3, std::nullopt},
                          {v::tracked_effect_a_setup_state, 0xB2, 1, Pair{1084, 3}},
                          {v::tracked_effect_a_setup_state, 0xB2, 2, std::nullopt}};
    for (const Case& c : cases) {
        plant_effect();
        // Marks the texture slot. The entry loader is a fake, so a changed marker would mean that
        // the routine wrote the slot directly.
        mem().u32(kRec + 0x40, 0xAAAA).u8(kObject + c.style_at, c.style);
        const std::size_t entries = entry->count();
        step(c.routine);
        ASSERT_EQ(entry->count(), entries + (c.texture ? 1 : 0)) << int(c.style);
        if (c.texture) {
            EXPECT_EQ(entry->calls().back().a[2], c.texture->kind);
            EXPECT_EQ(entry->calls().back().a[3], c.texture->entry);
        }
        EXPECT_EQ(mem().u32(kRec + 0x40), 0xAAAAu);
    }
}

// With no part from the pool nothing is written and the state stays for the next frame.
TEST_F(FamilySetups, NoPartWritesNothing) {
    part_pool_empty = true;
    for (const SetUpCase& s : setups()) {
        plant_effect();
        // Empties the first slot of the gathered part table too, so that no part from the reset
        // can be picked up there.
        mem().u32(kGathered, 0);
        // The inputs are complete, so the missing part is the only reason for the routine to do
        // nothing.
        s.plant(mem(), kObject, kRec);
        const std::size_t states = set_state->count();
        step(s.routine);
        // No state was requested, which is what makes the set-up run again in the next frame.
        EXPECT_EQ(set_state->count(), states) << s.name;
        // A completed set-up adds 0x100 or 0x300 to this word in the rows that list it, so 0 shows
        // that the record was left alone.
        EXPECT_EQ(mem().u32(kRec + 0x24), 0u) << s.name;
    }
}

}  // namespace effect_family_setup_test
