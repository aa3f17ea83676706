// The synthetic game booted through its real entry with a first object of its
// own: a model of kind-6 parts whose state routine animates it every frame
// (keyframes streamed from the dump), drawn by the draw pass into each frame's
// list; the matrices the list points at follow the sampled poses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/kernel/part_kinds.h"
#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "runtime/overlays.h"
#include "runtime/rom_image.h"
#include "tests/port/boot_run.h"
#include "tests/support/lookup_call.h"

namespace game {
void object_create(uint8_t* rdram, vuderu_context* ctx);
}

namespace {

using cvtest::BootRun;

constexpr uint32_t kKind = 3, kFileA = 5, kRomA = 0x1000;
// Records of the synthetic dump, where the main segment's code would lie (outside the heap).
constexpr uint32_t kAsset = 0x80130000, kFiles = 0x80130010, kEntries = 0x80130020, kHeader = 0x80131000;
constexpr uint32_t kModel = 0x80132000, kPartList = 0x80133000, kParams = 0x80134000, kTemplates = 0x80135000;
constexpr uint32_t kObjectTemplate = 0x80136000, kAnimateState = 0x80700000;

uint64_t sext(uint32_t v) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v))); }
using cvtest::call;
void push16(std::vector<uint8_t>& rom, uint16_t v) {
    rom.push_back(static_cast<uint8_t>(v >> 8));
    rom.push_back(static_cast<uint8_t>(v));
}

// The object's state: one animation step of its model each frame.
void animate_state(uint8_t* r, vuderu_context* c) { call(r, c, game::vram::model_animate, static_cast<uint32_t>(c->r5), kModel); }
void view_setup(uint8_t* r, vuderu_context* c) { vuderu::store_u8(r, static_cast<uint32_t>(c->r4) + 0x22, 1); }
void view_draw(uint8_t*, vuderu_context*) {}
void resident_files(uint8_t*, vuderu_context* c) { c->r2 = sext(0x80380000); }

// The dump's data: the sine table, the height constant, the kind with its
// animation (the body a quarter turn about y per keyframe, part 2 still), and
// the templates of a three-part model and a view opening layers 4 and 128.
void plant(uint8_t* r) {
    for (uint32_t i = 0; i <= 2048; ++i)
        vuderu::store_f32(r, 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
    const uint64_t k = std::bit_cast<uint64_t>(64.0);
    vuderu::store_u32(r, 0x8004C800, static_cast<uint32_t>(k >> 32));
    vuderu::store_u32(r, 0x8004C804, static_cast<uint32_t>(k));
    vuderu::store_u32(r, 0x80171CEC + 4 * kKind, kAsset);
    vuderu::store_u32(r, kAsset, kFiles);
    vuderu::store_u32(r, kAsset + 4, kEntries);
    vuderu::store_u16(r, kFiles, kFileA);
    vuderu::store_u32(r, 0x80038FF0 + 4 * (kFileA - 1), kRomA);

    std::vector<uint8_t> rom(kRomA, 0);
    for (uint32_t kf = 0; kf < 4; ++kf)
        for (uint32_t t = 0; t < 2; ++t)
            for (uint16_t v : {uint16_t{0}, static_cast<uint16_t>(t == 0 ? 2048 * kf : 0), uint16_t{0}}) push16(rom, v);
    const uint32_t records = static_cast<uint32_t>(rom.size()) - kRomA;
    for (uint32_t kf = 0; kf < 5; ++kf)
        for (float f : {0.0f, 0.0f, 0.0f, 1.0f, 32.0f + static_cast<float>(kf), -1.0f}) {
            const uint32_t b = std::bit_cast<uint32_t>(f);
            push16(rom, static_cast<uint16_t>(b >> 16));
            push16(rom, static_cast<uint16_t>(b));
        }
    vuderu::set_rom_image(std::move(rom));
    vuderu::store_u32(r, kEntries + 4, kHeader);
    vuderu::store_u32(r, kHeader + 4, records);
    vuderu::store_u16(r, kHeader + 8, 4);
    vuderu::store_u16(r, kHeader + 0xA, 4);
    vuderu::store_u8(r, kHeader + 0xC, 2);
    vuderu::store_u8(r, kHeader + 0xD, 1);

    const uint32_t words[] = {0x4D4F444C, 0x100, 0, kAnimateState, 0};
    for (uint32_t i = 0; i < 5; ++i) vuderu::store_u32(r, kObjectTemplate + 4 * i, words[i]);
    vuderu::store_u16(r, kPartList, 3);
    for (uint32_t e = 0; e < 3; ++e) {
        const uint32_t params = kParams + 0x40 * e, tmpl = kTemplates + 0x20 * e;
        vuderu::store_u32(r, params + 0x1C, 0x80390000 + e);  // every part drawn
        vuderu::store_f32(r, params + 0x30, 1.0f);
        vuderu::store_u32(r, params + 0x24, (kKind << 16) | 1);
        vuderu::store_u32(r, params + 0x28, 0x0100);  // frame 0, loop
        vuderu::store_f32(r, params + 0x2C, 1.0f);
        vuderu::store_u8(r, params + 0x3C, static_cast<uint8_t>(e == 0 ? 0 : e - 1));
        vuderu::store_u32(r, tmpl, 0x50000000u + e);
        vuderu::store_u32(r, tmpl + 4, 0x100);
        vuderu::store_u32(r, tmpl + 8, 0x00040006);
        vuderu::store_u32(r, tmpl + 12, params);
        if (e != 0) vuderu::store_u16(r, kPartList + 8 * e, static_cast<uint16_t>(e == 1 ? 0 : 1));
        vuderu::store_u32(r, kPartList + 8 * e + 4, tmpl);
    }
    const uint32_t view = kTemplates + 0x100;
    vuderu::store_u32(r, view, 0x56494557);
    vuderu::store_u32(r, view + 4, 0xFFFFFFFF);
    vuderu::store_u32(r, view + 8, 0x00840001);
    vuderu::store_u32(r, view + 12, 0);
    vuderu::store_u16(r, kModel + 0x0C, 3);
    vuderu::store_u32(r, kModel + 0x1C, (kKind << 16) | 1);
    vuderu::store_u32(r, kModel + 0x20, 0x0100);
    vuderu::store_f32(r, kModel + 0x24, 1.0f);
    vuderu::store_f32(r, kModel + 0x34, 1.0f);
}

// The matrices a frame's list loads, as floats.
std::vector<std::array<float, 16>> matrices(uint8_t* r, const n64os::OSTask& task) {
    std::vector<std::array<float, 16>> out;
    for (uint32_t p = task.data_ptr; p + 8 <= task.data_ptr + task.data_size; p += 8) {
        if (vuderu::load_u32(r, p) != 0xDA380003) continue;
        const uint32_t m = vuderu::load_u32(r, p + 4) | 0x80000000;
        std::array<float, 16> f{};
        for (uint32_t k = 0; k < 16; ++k) {
            const uint32_t hi = vuderu::load_u16(r, m + 2 * k), lo = vuderu::load_u16(r, m + 32 + 2 * k);
            f[k] = static_cast<float>(static_cast<int32_t>((hi << 16) | lo)) / 65536.0f;
        }
        out.push_back(f);
    }
    return out;
}

}  // namespace

TEST(BootRun, AModelAnimatedByItsObjectEachFrameIsDrawnInItsPose) {
    BootRun run;
    plant(run.rdram());
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kAnimateState), animate_state);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kernel::kPartKinds[1].setup), view_setup);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kernel::kPartKinds[1].draw), view_draw);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::resource_address), resident_files);
    cvtest::set_first_object([](uint8_t* r, vuderu_context* c) -> uint32_t {
        c->r4 = sext(kObjectTemplate);
        game::object_create(r, c);
        const uint32_t owner = static_cast<uint32_t>(c->r2);
        call(r, c, game::vram::model_build_parts, owner, kPartList);
        call(r, c, game::vram::part_create, owner, kTemplates + 0x100);
        return owner;
    });
    run.boot();
    ASSERT_EQ(cvtest::boot_run_log().objects_created.load(), 1);

    run.retrace(1);
    for (std::size_t i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const auto rec = run.wait_for_display_lists(i);
        ASSERT_EQ(rec.tasks.size(), i);
        ASSERT_TRUE(run.settle_after_frame(0x80400000u + static_cast<uint32_t>((i - 1) % 3) * 0x100000u));
        const auto m = matrices(run.rdram(), rec.tasks.back());
        ASSERT_EQ(m.size(), 3u) << "root, body and part 2";
        // Frame i ran i animation steps: the body shows keyframe (i - 1) mod 4.
        const float turn = static_cast<float>((i - 1) % 4) * static_cast<float>(M_PI) / 2.0f;
        EXPECT_NEAR(m[1][0], std::cos(turn), 1.0f / 65536.0f);
        EXPECT_NEAR(std::abs(m[1][2]), std::abs(std::sin(turn)), 1.0f / 65536.0f);
        EXPECT_NEAR(m[1][13], (32.0f + static_cast<float>((i - 1) % 4)) / 64.0f, 1.0f / 65536.0f);
        EXPECT_NEAR(m[2][0], 1.0f, 1.0f / 65536.0f);
        if (i < 6) run.run_to_end_of_pacing();
    }
    run.shutdown();
    vuderu::set_rom_image({});
}
