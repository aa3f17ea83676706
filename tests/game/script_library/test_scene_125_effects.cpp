// Scene 125's dissolve and assembly state by state on a planted model (the listed
// parts drawn or not, their fixed-point matrices converted by the real routine), the
// matrix decompositions and the bobbing against MIPS goldens
// (tests/game/oracle/effect_objects_oracle.c; the arc tangents answered by fakes),
// the white alpha and the fade wrapper.
#include "tests/game/script_library/effect_fixture.h"

namespace scene_125_effects_test {

using gametest::EffectLibraryTest;
using gametest::Fake;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;
namespace gv = game::vram;

// A model of five entries: entry 0 the root (not drawn), 1 and 3 drawn, 2 not drawn, 4
// has no drawn part (its word is negative); part 3 draws in render mode 21. The part list
// names entries 1, 2, 3 and then the root.
class Scene125 : public EffectLibraryTest {
protected:
    static constexpr uint32_t kModelObject = 0x80630000, kModel = 0x80630100, kWords = 0x80630200;
    static constexpr uint32_t kParts = 0x80631000, kMatrices = 0x80632000, kMatrix = 0x80633000;
    static constexpr uint32_t kScratch = 0x80634000;

    Scene125() {
        neighbour(gv::object_gather_parts);
        mem().fill(kModelObject, 0xB4, 0).u32(kModelObject + 0x5C, kModel).u32(kModelObject + 0x24, kParts);
        mem().u32(kModel + 4, kWords).u16(kModel + 0x0C, 5).words(kWords, {0, 1, 2, 3, 0xFFFFFFFF});
        for (uint32_t i = 0; i < 5; ++i) {
            const uint32_t part = kParts + 0x100 * i, r = state(i);
            mem().fill(part, 0x100, 0).u32(part + 0x2C, r).u32(r + 0x24, i == 3 ? 0x00070015 : 0x00070016);
            mem().f32(r + 4, 100.0f + i).f32(r + 8, 200.0f + i).f32(r + 12, 300.0f + i);
            mem().u32(kGathered + 4 * i, part);
        }
        // Parts 1 and 3 were drawn: translations (5, 6, 7) and (-8, 9, -10), scale 2 in row 0.
        plant_fixed(kMatrices, {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
        plant_fixed(kMatrices + 0x40, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -8, 9, -10, 1});
        mem().u32(kParts + 0x100 + 0x1C, kMatrices).u32(kParts + 0x300 + 0x1C, kMatrices + 0x40);
        for (uint32_t list : {fx::kDissolveParts, fx::kAssemblyParts}) {
            mem().fill(list, 4 * 24, 0).words(list, {1, 2, 3});
        }
        mem().u32(fx::kDissolveModelWord, kModelObject).u32(fx::kAssemblyModelWord, kModelObject);
        // The arc tangents of the decompositions: fixed angles in degrees, or units.
        neighbour(v::euler_from_matrix_degrees, [this](uint8_t*, vuderu_context* c) {
            mem().f32(static_cast<uint32_t>(c->r5), 30.7f).f32(static_cast<uint32_t>(c->r6), -45.25f);
            mem().f32(static_cast<uint32_t>(c->r7), 179.9f);
        });
        units_ = &neighbour(v::euler_from_matrix_units, [this](uint8_t*, vuderu_context* c) {
            mem().u16(static_cast<uint32_t>(c->r4), 0x111).u16(static_cast<uint32_t>(c->r5), 0x222);
            mem().u16(static_cast<uint32_t>(c->r6), 0x333);
        });
    }
    static uint32_t state(uint32_t i) { return kParts + 0x100 * i + 0x80; }
    // A 4x4 float matrix in the fixed-point layout: integer halves, then fraction halves.
    void plant_fixed(uint32_t at, std::initializer_list<float> m) {
        uint32_t k = 0;
        for (float f : m) {
            const auto v = static_cast<uint32_t>(static_cast<int32_t>(f * 65536.0f));
            mem().u16(at + 2 * k, static_cast<uint16_t>(v >> 16)).u16(at + 32 + 2 * k, static_cast<uint16_t>(v));
            ++k;
        }
    }
    uint32_t colour(uint32_t i) { return mem().u32(state(i) + 0x48); }
    float pos(uint32_t i, uint32_t k) { return f32(state(i) + 4 + 4 * k); }
    float scale(uint32_t i) { return f32(state(i) + 0x18); }
    Fake* units_ = nullptr;
};

TEST_F(Scene125, DissolveGlowsDetachesFliesAndShrinksOverItsCalls) {
    mem().f32(fx::kDissolvePoint, 1.0f).f32(fx::kDissolvePoint + 4, 2.0f).f32(fx::kDissolvePoint + 8, 3.0f);
    mem().f32(fx::kDetachedScale, 0.5f).f32(fx::kShrinkStart, 1.0f).f32(fx::kShrinkChange, -0.9f);
    mem().u32(fx::kDissolveState, 0).u32(fx::kDissolveFlag, 0);
    const uint32_t untouched = mem().u32(state(2) + 0x24);
    int calls = 0;
    auto call = [&] {
        ++calls;
        return run(v::func_801D38B4_11DDED4);
    };
    EXPECT_EQ(call(), 0u);
    EXPECT_EQ(mem().u32(fx::kDissolveState), 1u);
    call();
    EXPECT_EQ(colour(1), 0x000000FFu) << "v = 0 on the first call";
    EXPECT_EQ(mem().u32(state(1) + 0x24), 0x00070116u);
    EXPECT_EQ(mem().u32(state(1) + 0x30), fx::kDissolveListOther);
    EXPECT_EQ(mem().u32(state(3) + 0x30), fx::kDissolveListMode21);
    EXPECT_EQ(mem().u32(state(4) + 0x30), 0u) << "no drawn part for a negative word";
    EXPECT_EQ(mem().u32(state(0) + 0x30), 0u) << "the root is left";
    while (mem().u32(fx::kDissolveState) == 1 && calls < 200) call();
    EXPECT_EQ(calls, 1 + 121);
    EXPECT_EQ(colour(3), 0xFFFFFFFFu) << "v = 255 on the 121st call";
    EXPECT_EQ(mem().u32(fx::kDissolveCounter), 121u) << "not reset";
    // Detached at the world placement.
    call();
    EXPECT_EQ(mem().u32(fx::kDissolveFlag), 1u);
    EXPECT_EQ(mem().u32(state(1) + 0x24), 0x00000116u & 0xFFFF);
    EXPECT_EQ(pos(1, 0), 5.0f);
    EXPECT_EQ(pos(3, 2), -10.0f);
    EXPECT_EQ(f32(fx::kDissolveSaved + 0), 5.0f);
    EXPECT_EQ(f32(fx::kDissolveSaved + 24 + 4), 9.0f) << "list entry 2's saved place";
    EXPECT_EQ(scale(1), 0.5f);
    EXPECT_EQ(mem().u16(state(1) + 0x10), 0x02BAu);
    EXPECT_EQ(mem().u16(state(1) + 0x12), 0xFBFBu);
    EXPECT_EQ(mem().u16(state(1) + 0x14), 0x0FFDu);
    EXPECT_EQ(mem().u32(state(2) + 0x24), untouched | 0x100) << "glowed, but not detached";
    EXPECT_EQ(pos(2, 0), 102.0f) << "a part not drawn is left alone";
    EXPECT_EQ(scale(2), 0.0f);
    // The flight: at the saved place first, at the point on the 256th call.
    call();
    EXPECT_EQ(pos(1, 0), 5.0f);
    while (mem().u32(fx::kDissolveState) == 3 && calls < 600) call();
    EXPECT_EQ(calls, 1 + 121 + 1 + 256);
    EXPECT_EQ(pos(1, 0), 1.0f);
    EXPECT_EQ(pos(3, 1), 2.0f);
    EXPECT_EQ(pos(3, 2), 3.0f);
    EXPECT_EQ(pos(2, 0), 102.0f);
    // The shrink over 31 calls, then 1 for ever.
    call();
    EXPECT_EQ(scale(1), 1.0f);
    uint32_t result = 0;
    while (result == 0 && calls < 800) result = call();
    EXPECT_EQ(calls, 1 + 121 + 1 + 256 + 31 + 1);
    EXPECT_EQ(scale(3), 1.0f + (30.0f / 30.0f) * -0.9f);
    EXPECT_EQ(call(), 1u);
    EXPECT_EQ(mem().u32(fx::kDissolveState), 5u);
}

// Both sequences answer 0 until their last state whatever the calls they make
// leave in v0 (the part gathering answers the model's five parts here).
TEST_F(Scene125, TheSequencesAnswerZeroUntilTheirLastState) {
    neighbour(gv::object_gather_parts, 5);
    for (uint32_t k = 0; k < 10; ++k) mem().u32(fx::kAssemblySegments + 8 * k, 1);
    struct Sequence {
        uint32_t routine, state_word, last;
    };
    for (const Sequence& q : {Sequence{v::func_801D38B4_11DDED4, fx::kDissolveState, 5}, Sequence{v::func_801D7798_11E1DB8, fx::kAssemblyState, 6}}) {
        mem().u32(q.state_word, 0);
        int calls = 0;
        while (mem().u32(q.state_word) != q.last && calls < 2000) {
            EXPECT_EQ(run(q.routine), 0u) << std::hex << q.routine << std::dec << " state " << mem().u32(q.state_word);
            ++calls;
        }
        EXPECT_EQ(mem().u32(q.state_word), q.last);
        EXPECT_EQ(run(q.routine), 1u);
    }
}

// Translation, scales with an all-zero row 1 left as it is, rows normalised (MIPS), angles
// from degrees; in units the cosine handed on (MIPS).
TEST_F(Scene125, MatrixDecompositionsScaleNormaliseAndTurn) {
    const float m[16] = {1.2f, -0.7f, 2.1f, 0, 0, 0, 0, 0, 0.3f, 0.4f, 1.7f, 0, 5.5f, -6.25f, 7.0f, 1};
    const uint32_t out = kScratch;  // x, y, z, three angles (halves at +0x0C), three scales at +0x14
    for (uint32_t form : {v::matrix_decompose_degrees, v::matrix_decompose_units}) {
        for (uint32_t k = 0; k < 16; ++k) mem().f32(kMatrix + 4 * k, m[k]);
        mem().fill(out, 0x40, 0xEE);
        run_args(form, {out, out + 4, out + 8, out + 0x0C, out + 0x0E, out + 0x10, out + 0x14, out + 0x18,
                        out + 0x1C, kMatrix});
        EXPECT_EQ(f32(out), 5.5f);
        EXPECT_EQ(f32(out + 4), -6.25f);
        EXPECT_EQ(f32(out + 8), 7.0f);
        EXPECT_EQ(mem().u32(out + 0x14), 0x402125DBu);
        EXPECT_EQ(mem().u32(out + 0x18), 0u) << "scale y of the zero row";
        EXPECT_EQ(mem().u32(out + 0x1C), 0x3FE2D10Bu);
        EXPECT_EQ(mem().u32(kMatrix), 0x3EF4026Au);
        EXPECT_EQ(mem().u32(kMatrix + 4), 0xBE8E56BEu);
        EXPECT_EQ(mem().u32(kMatrix + 8), 0x3F55821Cu);
        for (uint32_t k = 4; k < 8; ++k) EXPECT_EQ(mem().u32(kMatrix + 4 * k), 0u) << "row 1 unchanged";
        EXPECT_EQ(mem().u32(kMatrix + 0x20), 0x3E2D5CEEu);
        EXPECT_EQ(mem().u32(kMatrix + 0x28), 0x3F7598FBu);
    }
    EXPECT_EQ(mem().u16(out + 0x0C), 0x111u) << "units: written by the Euler routine";
    ASSERT_EQ(units_->count(), 1u);
    EXPECT_EQ(units_->calls()[0].a[3], 0x3F0D3ECCu) << "the cosine of the normalised row 0";
    EXPECT_EQ(units_->calls()[0].stack[0], kMatrix);
    // Degrees: the three angles converted and truncated (MIPS).
    for (uint32_t k = 0; k < 16; ++k) mem().f32(kMatrix + 4 * k, m[k]);
    run_args(v::matrix_decompose_degrees, {out, out + 4, out + 8, out + 0x0C, out + 0x0E, out + 0x10, out + 0x14,
                                           out + 0x18, out + 0x1C, kMatrix});
    EXPECT_EQ(mem().u16(out + 0x0C), 0x02BAu);
    EXPECT_EQ(mem().u16(out + 0x0E), 0xFBFBu);
    EXPECT_EQ(mem().u16(out + 0x10), 0x0FFDu);
}

// Offsets, velocities and decelerations after 1, 10, 20, 40 and 60 steps (MIPS), with the
// first part's height following; a start at offset 0 does not switch constants.
TEST_F(Scene125, BobbingReversesLikeASpring) {
    const float constants[] = {0.8f, 0.1f, -0.2f, -0.06f, 0.15f, 0.045f};
    for (uint32_t i = 0; i < 6; ++i) mem().f32(fx::kBobStart + 4 * i, constants[i]);
    mem().f32(state(0) + 8, 10.0f);
    run(v::bob_motion_init, kModelObject);
    EXPECT_EQ(f32(fx::kBobBase), 10.0f);
    EXPECT_EQ(f32(fx::kBobOffset), 0.0f);
    struct Golden {
        int step;
        uint32_t y, offset, velocity, deceleration;
    };
    const Golden goldens[] = {{1, 0x412CCCCD, 0x3F4CCCCD, 0x3F333333, 0x3DCCCCCD},
                              {10, 0x41580000, 0x40600000, 0xBE4CCCCE, 0x3DCCCCCD},
                              {20, 0x411947AE, 0xBED70A46, 0xBCA3D70A, 0xBD75C28F},
                              {40, 0x411828F5, 0xBEFAE151, 0x3E23D70A, 0xBD75C28F},
                              {60, 0x411FAE14, 0xBCA3D7B0, 0x3E8F5C29, 0xBD75C28F}};
    int n = 0;
    for (const Golden& g : goldens) {
        while (n < g.step) run(v::bob_motion_step, kModelObject), ++n;
        EXPECT_EQ(mem().u32(state(0) + 8), g.y) << g.step;
        EXPECT_EQ(mem().u32(fx::kBobOffset), g.offset) << g.step;
        EXPECT_EQ(mem().u32(fx::kBobVelocity), g.velocity) << g.step;
        EXPECT_EQ(mem().u32(fx::kBobDeceleration), g.deceleration) << g.step;
    }
}

TEST_F(Scene125, AssemblyAppearsGrowsFliesOutReattachesAndLosesItsGlow) {
    mem().f32(fx::kAssemblyPoint, 1.0f).f32(fx::kAssemblyPoint + 4, 2.0f).f32(fx::kAssemblyPoint + 8, 3.0f);
    for (uint32_t k = 0; k < 10; ++k) mem().u32(fx::kAssemblySegments + 8 * k, 10).f32(fx::kAssemblySegments + 8 * k + 4, 0.5f * k);
    mem().f32(fx::kAssemblyFactor, 2.0f).u32(fx::kAssemblyState, 0).u32(fx::kAssemblyWords + 4, 0xABCD);
    int calls = 0;
    auto call = [&] {
        ++calls;
        return run(v::func_801D7798_11E1DB8);
    };
    for (uint32_t k = 0; k < 3; ++k) mem().f32(state(0) + 4 + 4 * k, 7.0f);
    call();
    EXPECT_EQ(mem().u32(fx::kAssemblyFlag), 1u);
    EXPECT_EQ(colour(1), 0xFFFFFF00u);
    EXPECT_EQ(mem().u32(state(3) + 0x30), fx::kDissolveListMode21);
    EXPECT_EQ(pos(0, 0), 0.0f);
    EXPECT_EQ(pos(0, 1), 0.0f);
    EXPECT_EQ(pos(0, 2), 95.0f);
    EXPECT_EQ(mem().u16(state(0) + 0x12), 0x1000u);
    // Detached at the point with scale 0, the placement saved.
    call();
    EXPECT_EQ(mem().u32(fx::kAssemblyState), 2u);
    EXPECT_EQ(mem().u32(fx::kAssemblyWords), 0x00070116u);
    EXPECT_EQ(mem().u32(state(1) + 0x24), 0x0116u);
    EXPECT_EQ(f32(fx::kAssemblyLocal), 101.0f);
    EXPECT_EQ(f32(fx::kAssemblyWorld + 24), -8.0f);
    EXPECT_EQ(pos(1, 0), 1.0f);
    EXPECT_EQ(scale(3), 0.0f);
    EXPECT_EQ(mem().u16(state(1) + 0x10), 0x111u);
    EXPECT_EQ(mem().u32(fx::kAssemblyWords + 4), 0xABCDu) << "a part not drawn saves nothing";
    EXPECT_EQ(pos(2, 0), 102.0f);
    // Nine segments of 10 frames, each on 11 calls ending at the next value.
    for (uint32_t k = 0; k < 9; ++k) {
        for (int n = 0; n < 11; ++n) {
            ASSERT_EQ(mem().u32(fx::kAssemblySegment), k) << n;
            call();
        }
        EXPECT_EQ(scale(1), 0.5f * (k + 1) * 2.0f) << k;
        EXPECT_EQ(mem().u8(state(1) + 0x4B), 255u);
    }
    EXPECT_EQ(mem().u32(fx::kAssemblyState), 3u);
    EXPECT_EQ(scale(2), 0.0f);
    // The flight out: the point first, the world place on the 256th call.
    call();
    EXPECT_EQ(pos(3, 0), 1.0f);
    while (mem().u32(fx::kAssemblyState) == 3 && calls < 1000) call();
    EXPECT_EQ(pos(3, 0), -8.0f);
    EXPECT_EQ(pos(1, 2), 7.0f);
    // Re-attached as before.
    call();
    EXPECT_EQ(mem().u32(fx::kAssemblyFlag), 0u);
    EXPECT_EQ(mem().u32(state(1) + 0x24), 0x00070116u);
    EXPECT_EQ(pos(1, 0), 101.0f);
    EXPECT_EQ(scale(1), 1.0f);
    // The glow fades: 255 first, 0 on the 91st call, then 1 for ever.
    call();
    EXPECT_EQ(colour(1), 0xFFFFFFFFu);
    const int fade_start = calls;
    while (mem().u32(fx::kAssemblyState) == 5 && calls < 2000) call();
    EXPECT_EQ(calls - fade_start + 1, 91);
    EXPECT_EQ(colour(3), 0x000000FFu);
    EXPECT_EQ(call(), 1u);
}

TEST_F(Scene125, AssemblyWhiteAlphaTakesTheLowByte) {
    run(v::model_assembly_set_alpha, 0x180);
    EXPECT_EQ(colour(1), 0xFFFFFF80u);
    EXPECT_EQ(mem().u32(state(1) + 0x30), fx::kWhiteList);
    EXPECT_EQ(mem().u32(state(3) + 0x30), fx::kWhiteList);
    ctx().f12.fl = 4.0f;
    ctx().f14.fl = 5.0f;
    mem().u32(fx::kAssemblyState, 6);
    run(v::model_assembly_prepare, 0, 0, f32_of(6.0f));
    EXPECT_EQ(f32(fx::kAssemblyPoint + 8), 6.0f);
    EXPECT_EQ(mem().u32(fx::kAssemblyState), 0u);
    EXPECT_EQ(colour(1), 0x000000FFu);
}

TEST_F(Scene125, FadeWrapperKeepsItsRunningWord) {
    Fake& fade = neighbour(v::model_fade_step, 0);
    run(v::cast_fade_step_a, kModelObject);
    EXPECT_EQ(mem().u32(fx::kCastFadeRunning), 1u);
    answer(v::model_fade_step, 1);
    run(v::cast_fade_step_a, kModelObject);
    EXPECT_EQ(mem().u32(fx::kCastFadeRunning), 0u);
    EXPECT_EQ(fade.calls()[0].a[0], kModelObject);
}

// A listed entry whose gathered part is 0 is reported and left out; the other listed
// parts detach as before.
TEST_F(Scene125, AListedPartThatIsGoneIsSkipped) {
    mem().u32(kGathered + 4, 0).u32(fx::kDissolveState, 2).f32(fx::kDetachedScale, 0.5f);
    run(v::func_801D38B4_11DDED4);
    EXPECT_EQ(mem().u32(fx::kDissolveState), 3u);
    EXPECT_EQ(pos(3, 0), -8.0f);
    EXPECT_EQ(pos(1, 0), 101.0f) << "entry 1's part is not in the table";
    EXPECT_EQ(f32(fx::kDissolveSaved), 0.0f);
}

}  // namespace scene_125_effects_test
