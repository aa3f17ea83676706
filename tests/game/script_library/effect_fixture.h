#pragma once
// The library's effect objects under test: an effect object, its one part and the
// part's effect record planted by hand; the object and part pools' routines as fakes
// that hand these out (or none) as the object system does (a new object's user area
// cleared); the kernel's and state services' calls logged in one order; the effect
// random numbers faithful (effect_random_unit over the written generator); the camera
// at a planted eye and look-at with its arc tangents scripted.
#include <deque>

#include "game/records/kernel_records.h"
#include "game/script_library/effect_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/script_library/library_fixture.h"

namespace gametest {

namespace fx = game::script_library::fx;

// Spawner arguments: argument n's word with distinct low bytes (3n) and halves ((n << 8) | 3n).
constexpr uint32_t W(uint32_t n) { return 0x5A000000u | (n << 16) | (n << 8) | (n * 3); }
constexpr uint32_t H(uint32_t n) { return (n << 8) | (n * 3); }
constexpr uint32_t Y(uint32_t n) { return n * 3; }
// A field a spawn leaves, and a spawner's call with the fields it must leave.
struct Expect {
    uint32_t at;  // below 0x100: in the object
    int width;
    uint32_t value;
};
struct SpawnCase {
    const char* name;
    uint32_t routine, tmpl;
    float f12, f14;
    std::vector<uint32_t> args;  // a0, a1, ... (argument 5 on: stack words)
    std::vector<Expect> fields;
    bool shake = false;
};

class EffectLibraryTest : public LibraryTest {
protected:
    static constexpr uint32_t kSupport = 0x80600000, kObject = 0x80600100, kPart = 0x80600200, kRec = 0x80600300;
    static constexpr uint32_t kCameraPart = 0x80600400, kCameraRec = 0x80600500;
    static constexpr uint32_t kGathered = fx::kGatheredParts;

    Fake* create = nullptr;
    Fake* part_create = nullptr;
    Fake* gather = nullptr;
    Fake* anim = nullptr;
    Fake* entry = nullptr;
    Fake* set_state = nullptr;
    Fake* destroy = nullptr;
    Fake* shake = nullptr;
    Fake* atan2 = nullptr;
    std::deque<uint32_t> objects;      // object_create_child's answers in turn (then 0)
    bool part_pool_empty = false;
    std::deque<uint32_t> angles{0x234, 0x0456};  // angle_atan2's answers in turn (then 0)

    EffectLibraryTest() {
        mem().fill(kSupport, 0x700, 0);
        mem().u32(fx::kSupportObjectWord, kSupport);
        plant_effect();
        create = &neighbour(game::vram::object_create_child, [this](uint8_t*, vuderu_context* c) {
            uint32_t o = 0;
            if (!objects.empty()) o = objects.front(), objects.pop_front();
            if (o != 0) mem().fill(o + 0x90, 0x24, 0);
            c->r2 = static_cast<int32_t>(o);
        });
        part_create = &neighbour(game::vram::part_create, [this](uint8_t*, vuderu_context* c) {
            c->r2 = part_pool_empty ? 0 : static_cast<int32_t>(kPart);
        });
        gather = &neighbour(game::vram::object_gather_parts, [this](uint8_t*, vuderu_context*) {
            if (!part_pool_empty) mem().u32(kGathered, kPart);
        });
        anim = &neighbour(game::vram::set_part_animation);
        entry = &neighbour(game::vram::kind_entry_address);
        set_state = &neighbour(game::vram::object_set_state);
        destroy = &neighbour(game::vram::object_destroy);
        shake = &neighbour(fx::callee::camera_shake_push);
        atan2 = &neighbour(game::vram::angle_atan2, [this](uint8_t*, vuderu_context* c) {
            uint32_t a = 0;
            if (!angles.empty()) a = angles.front(), angles.pop_front();
            c->r2 = a;
        });
        neighbour(sl::vram::effect_random_seed_reset, [this](uint8_t*, vuderu_context*) {
            mem().u32(fx::kRandomState, 1);
        });
        neighbour(sl::vram::effect_random_unit, [this](uint8_t*, vuderu_context* c) {
            const uint32_t x = run(sl::vram::effect_random_next);
            c->f0.fl = static_cast<float>(x >> 24) / 255.0f;
        });
        // The camera: eye (1, 2, 3), look-at (4, 6, 7): dx 3, dy 4, dz 4.
        mem().u32(fx::kCameraPartWord, kCameraPart).u32(kCameraPart + 0x2C, kCameraRec);
        mem().f32(kCameraRec + 0x30, 1.0f).f32(kCameraRec + 0x34, 2.0f).f32(kCameraRec + 0x38, 3.0f);
        mem().f32(kCameraRec + 0x3C, 4.0f).f32(kCameraRec + 0x40, 6.0f).f32(kCameraRec + 0x44, 7.0f);
    }

    // The effect object with its part first in the gathered-part table.
    void plant_effect() {
        mem().fill(kObject, 0xB4, 0).fill(kPart, 0x40, 0).fill(kRec, 0x50, 0);
        mem().u32(kObject + 0x24, kPart).u32(kPart + 0x30, kRec).u32(kGathered, kPart);
    }
    uint32_t step(uint32_t routine) { return run(routine, kObject, kGathered); }
    uint32_t next_state() const { return set_state->count() ? set_state->calls().back().a[1] : 0; }
    float rf(uint32_t offset) { return f32(kRec + offset); }
    // Runs with f12, f14 set first and the fifth and later arguments on the stack.
    uint32_t run_float_args(uint32_t vram, float f12, float f14, std::initializer_list<uint32_t> args) {
        ctx().f12.fl = f12;
        ctx().f14.fl = f14;
        return run_args(vram, args);
    }
    // The same with the arguments in a vector.
    uint32_t run_words(uint32_t vram, float f12, float f14, const std::vector<uint32_t>& args) {
        ctx().f12.fl = f12;
        ctx().f14.fl = f14;
        const uint64_t saved = ctx().r29;
        const uint32_t sp = kStackTop - 0x80;
        ctx().r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(sp)));
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i < 4) (&ctx().r4)[i] = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(args[i])));
            else mem().u32(sp + 0x10 + 4 * static_cast<uint32_t>(i - 4), args[i]);
        }
        get_function(static_cast<int32_t>(vram))(rdram(), &ctx());
        EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp) << "the routine left sp moved";
        ctx().r29 = saved;
        return static_cast<uint32_t>(ctx().r2);
    }
    static uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }
    uint32_t read_width(uint32_t at, int width) {
        return width == 4 ? mem().u32(at) : width == 2 ? mem().u16(at) : mem().u8(at);
    }
    // One spawn into kObject: 1 from its template under the support object, every field
    // as expected, the camera shake (pattern 2, mode 0) when the case has one.
    void expect_spawn(const SpawnCase& c) {
        SCOPED_TRACE(c.name);
        for (const Expect& e : c.fields)  // words the spawner must write hold something else before
            if (e.at >= 0x100) mem().u32(e.at & ~3u, 0xEEEEEEEE);
        mem().fill(kObject, 0xB4, 0xEE);
        objects = {kObject};
        const std::size_t creates = create->count(), shakes = shake->count();
        EXPECT_EQ(run_words(c.routine, c.f12, c.f14, c.args), 1u);
        ASSERT_EQ(create->count(), creates + 1);
        EXPECT_EQ(create->calls().back().a[0], kSupport);
        EXPECT_EQ(create->calls().back().a[1], c.tmpl);
        for (const Expect& e : c.fields)
            EXPECT_EQ(read_width(e.at < 0x100 ? kObject + e.at : e.at, e.width), e.value) << std::hex << "at 0x" << e.at;
        EXPECT_EQ(shake->count(), shakes + (c.shake ? 1 : 0));
        if (c.shake) {
            EXPECT_EQ(shake->calls().back().a[0], 2u);
            EXPECT_EQ(shake->calls().back().a[1], 0u);
        }
    }
};

}  // namespace gametest
