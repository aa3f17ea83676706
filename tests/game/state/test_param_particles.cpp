// The parameterised particles: the spawn's refusal at 32 free objects and its
// eighteen arguments (bytes from the low byte of each word, the alpha step
// signed), the set-up from a type row planted in RDRAM, and the per-frame move
// with gravity after it, the alpha clamps and the removal.
#include <gtest/gtest.h>

#include "tests/game/state/effect_fixture.h"

namespace gametest {
namespace {

using namespace game;

// Spawning, set-up and the per-frame state are run separately over one object, its part and its
// record, with the kernel calls around them faked. The spawner stores its arguments in the object,
// set-up copies them into the part's record along with values from the type row, and the state
// then moves and fades that record. Most tests call spawn_one first, because the later routines
// read what it left in the object. The fakes' call counts show which branch ran.
class ParamParticles : public EffectTest {
protected:
    static constexpr uint32_t kTypes = 0x80175D98, kTemplate = 0x80175C40, kPartTemplate = 0x80164F40;
    Fake* free_count = nullptr;
    Fake* spawn = nullptr;
    Fake* create = nullptr;
    Fake* model_ex = nullptr;
    Fake* entry = nullptr;
    Fake* freeze = nullptr;
    Fake* unfreeze = nullptr;

    void SetUp() override {
        EffectTest::SetUp();
        // 33 is the lowest count that lets a spawn through, so tests spawn successfully unless
        // they lower it.
        free_count = &fake(vram::objects_free_count).returns({33});
        spawn = &fake(vram::spawn_object_in_class).returns({kObject});
        create = &fake(vram::part_create).returns({kPart});
        fake(vram::object_gather_parts).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, kGathered, vuderu::load_u32(r, static_cast<uint32_t>(c->r4) + 0x24));
        });
        model_ex = &fake(vram::set_model_animation_ex);
        entry = &fake(vram::set_part_entry_pointer);
        freeze = &fake(vram::object_set_freezable);
        unfreeze = &fake(vram::object_clear_freezable);
        mem().words(kTemplate, {0x11, 0x22, 0x33, 0x44, 0x55}).words(kPartTemplate, {0xA, 0xB, 0xC, 0xD});
        mem().u32(0x801BBC2C, 0x80123450);
    }
    uint32_t spawn_one() {
        ctx().f12.fl = 1.0f;
        ctx().f14.fl = 2.0f;
        // Several words carry extra high bits to show that only the low byte is kept: 0x1234560A
        // stores 0x0A, 0x100 + 30 stores 30, and 0x77F6 stores 0xF6.
        return run_args(vram::spawn_param_object,
                        {0, 0, std::bit_cast<uint32_t>(3.0f), std::bit_cast<uint32_t>(0.5f),
                         std::bit_cast<uint32_t>(0.0f), std::bit_cast<uint32_t>(-0.25f), std::bit_cast<uint32_t>(-1.0f),
                         0x1234560A, 0xFFFFFF0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x100 + 30, 0x77F6,
                         std::bit_cast<uint32_t>(1.5f), 0x102, 0x201});
    }
};

TEST_F(ParamParticles, RefusedAtThirtyTwoFreeObjectsAndStoresTheLowBytes) {
    free_count->returns({32});
    EXPECT_EQ(spawn_one(), 0u);
    EXPECT_EQ(spawn->count(), 0u);
    free_count->returns({33});
    EXPECT_EQ(spawn_one(), 1u);
    ASSERT_EQ(spawn->count(), 1u);
    const FakeCall& s = spawn->calls()[0];
    EXPECT_EQ(s.a[0], 0x80123450u);
    EXPECT_EQ(s.a[1], 0x11u);
    // The template's five words follow the first argument, so the fifth lands in the second stack
    // place, just before the class.
    EXPECT_EQ(s.stack[1], 0x55u);
    EXPECT_EQ(s.stack[2], 4u);  // class
    EXPECT_EQ(f32(kObject + 0x40), 0.5f);
    EXPECT_EQ(f32(kObject + 0x44), 0.0f);
    EXPECT_EQ(f32(kObject + 0x48), -0.25f);
    EXPECT_EQ(f32(kObject + 0x94), -1.0f);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(kObject + 0x92)), -10);  // 0xF6, signed
    EXPECT_EQ(mem().u8(kObject + 0x91), 1);
    EXPECT_EQ(mem().u8(kObject + 0x90), 2);
    EXPECT_EQ(f32(kObject + 0xA4), 1.5f);
    EXPECT_EQ(f32(kObject + 0x98), 1.0f);
    EXPECT_EQ(f32(kObject + 0x9C), 2.0f);
    EXPECT_EQ(f32(kObject + 0xA0), 3.0f);
    // The stored order differs from the argument order: the value 30 is passed seventh among these
    // bytes but stored fourth, where the alpha belongs.
    EXPECT_EQ(mem().bytes(kObject + 0xA8, 7), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 30, 0x0D, 0x0E, 0x0F}));
    // Failure of the spawner.
    spawn->returns({0});
    EXPECT_EQ(spawn_one(), 0u);
}

TEST_F(ParamParticles, SetUpBuildsThePartFromItsTypeRow) {
    spawn_one();
    mem().u32(kObject + 0x24, 0);  // no part yet
    // The fake also links the new part into the object, as the steps after creation work on that
    // part.
    create->does([this](uint8_t*, vuderu_context* c) {
        mem().u32(kObject + 0x24, kPart);
        c->r2 = kPart;
    });
    // Rows are 28 bytes long, and the type is 2 from the low byte of 0x102, so the row begins 56
    // bytes into the table.
    const uint32_t row = kTypes + 28 * 2;
    mem().words(row, {0x00000003, 0x00050001, 0x00070000, 0x00000000, 0x80000700, 0x00060102, 0x00123450});
    run(vram::param_particle_setup, kObject, kGathered);
    ASSERT_EQ(create->count(), 1u);
    // The part template copied to the stack with the row's priority.
    EXPECT_EQ(create->calls()[0].a[0], kObject);
    EXPECT_EQ(f32(kRec + 0x04), 1.0f);
    EXPECT_EQ(f32(kRec + 0x0C), 3.0f);
    EXPECT_EQ(f32(kRec + 0x1C), 1.5f);
    EXPECT_EQ(mem().bytes(kRec + 0x48, 7), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 30, 0x0D, 0x0E, 0x0F}));
    EXPECT_EQ(part_anim->calls().at(0).a[2], 3u);
    EXPECT_EQ(part_anim->calls().at(0).a[3], 5u);
    ASSERT_EQ(model_ex->count(), 1u);
    EXPECT_EQ(model_ex->calls()[0].a[1], 1u);
    EXPECT_EQ(model_ex->calls()[0].a[2], 7u);
    EXPECT_EQ(model_ex->calls()[0].stack[0], 1u);  // flags bit 0
    EXPECT_EQ(entry->count(), 0u);                 // entry kind 0
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x00060102u);
    // The row's last word 0x00123450 is stored with 0x40000000 added.
    EXPECT_EQ(mem().u32(kRec + 0x30), 0x40123450u);
    EXPECT_EQ(freeze->count(), 1u);
    EXPECT_EQ(next_state(), vram::param_particle_state);
}

TEST_F(ParamParticles, SetUpTemplateCarriesTheRowPriorityAndAFailedPartDestroys) {
    spawn_one();
    const uint32_t row = kTypes + 28 * 2;
    mem().words(row, {0, 0, 0, 0, 0x80000700, 0, 0});
    std::vector<uint32_t> seen;
    create->does([&](uint8_t* r, vuderu_context* c) {
        // The template copy lives on the routine's stack, so its words must be read during the
        // call. Returning 0 then plays the failed creation.
        for (uint32_t i = 0; i < 16; i += 4) seen.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r5) + i));
        c->r2 = 0;
    });
    run(vram::param_particle_setup, kObject, kGathered);
    // Only the second word differs from the planted template: 0xB gives way to the row's
    // 0x80000700.
    EXPECT_EQ(seen, (std::vector<uint32_t>{0xA, 0x80000700, 0xC, 0xD}));
    EXPECT_EQ(destroy->count(), 1u);
    EXPECT_EQ(set_state->count(), 0u);
    EXPECT_EQ(model_ex->count(), 0u);
}

TEST_F(ParamParticles, MovesThenFallsAndFadesWithItsClamps) {
    spawn_one();
    mem().f32(kObject + 0x44, 0.0f).f32(kObject + 0x40, 0.0f).f32(kObject + 0x48, 0.0f);
    mem().f32(kRec + 0x08, 10.0f);
    // A step of 0 holds the alpha at 200, so the particle lives through all three frames and only
    // its height changes.
    mem().u16(kObject + 0x92, 0).u8(kRec + 0x4B, 200);
    std::vector<float> heights;
    for (int i = 0; i < 3; ++i) {
        run(vram::param_particle_state, kObject, kGathered);
        heights.push_back(f32(kRec + 0x08));
    }
    // The position moves by the old speed before gravity of -1 is added: 10 + 0, then 10 - 1, then
    // 9 - 2.
    EXPECT_EQ(heights, (std::vector<float>{10.0f, 9.0f, 7.0f}));  // by 0, then g, then 2g
    EXPECT_EQ(unfreeze->count(), 3u);
    mem().u16(gs(0xEF0), 0x10);
    struct Case { uint8_t alpha; int16_t step; uint8_t after; bool destroyed; };
    // A faded alpha below 24 is set to 0 and the object destroyed: 33 - 10 = 23 ends it, while 34
    // - 10 = 24 stays. At the top, 250 + 10 stops at 255.
    for (const Case c : {Case{30, -10, 0, true}, Case{250, 10, 255, false}, Case{34, -10, 24, false},
                         Case{33, -10, 0, true}}) {
        // The fake's count adds up over the whole test, so each case compares against the count
        // before its own run.
        const std::size_t before = destroy->count();
        mem().u8(kRec + 0x4B, c.alpha).u16(kObject + 0x92, static_cast<uint16_t>(c.step));
        run(vram::param_particle_state, kObject, kGathered);
        EXPECT_EQ(mem().u8(kRec + 0x4B), c.after) << int(c.alpha);
        EXPECT_EQ(destroy->count() - before, c.destroyed ? 1u : 0u) << int(c.alpha);
    }
    EXPECT_EQ(freeze->count(), 4u);
    // A removal request ends it whatever its alpha.
    mem().u8(kRec + 0x4B, 200).u16(kObject + 0x92, 0).u32(kObject + 0x30, 0x20);
    const std::size_t before = destroy->count();
    run(vram::param_particle_state, kObject, kGathered);
    EXPECT_EQ(destroy->count(), before + 1);
}

}  // namespace
}  // namespace gametest
