#pragma once
// Model animation tests: a synthetic kind whose file A lies in a synthetic
// cartridge with animations laid out as the game stores them (16-byte headers
// reached through the kind table, keyframes of T x E vectors, 24-byte
// root-motion records), and models built by the kernel's part routines from
// kind-6 templates, with their part table and model header.
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <vector>

#include "game/dlist/animation.h"
#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "tests/game/kernel_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest {

class AnimTest : public KernelTest {
protected:
    static constexpr uint32_t kKind = 3, kFileA = 5, kFileB = 6;
    static constexpr uint32_t kAsset = 0x80310000, kFiles = 0x80310010, kEntries = 0x80310020;
    static constexpr uint32_t kHeaders = 0x80311000;  // header n at +16n
    static constexpr uint32_t kRomA = 0x20000;        // file A's start in the cartridge
    static constexpr uint32_t kModel = 0x80320000;    // the model header
    static constexpr uint32_t kTable = 0x80321000;    // the model's part table
    static constexpr uint32_t kPartList = 0x80322000, kParams = 0x80323000;
    static constexpr uint32_t kModelEntry = 0x80330000;
    static constexpr double kK = 64.0, kK2 = 32.0;

    // One animation's data: N keyframes of T tracks of E vectors.
    struct Anim {
        uint16_t count = 4;
        uint16_t length = 4;
        bool closed = false;
        uint8_t tracks = 4, vectors = 1;
        // The three s16 of vector e of track t in keyframe k.
        std::function<std::array<int16_t, 3>(uint32_t k, uint32_t t, uint32_t e)> vector =
            [](uint32_t k, uint32_t t, uint32_t e) -> std::array<int16_t, 3> {
            if (e == 1) return {static_cast<int16_t>(256 + 16 * k + t), 256, static_cast<int16_t>(512 - k)};
            return {static_cast<int16_t>(100 * k + 10 * t), static_cast<int16_t>(100 * k + 10 * t + 1),
                    static_cast<int16_t>(100 * k + 10 * t + 2)};
        };
        // Root-motion record k: displacement a, body b.
        std::function<std::array<float, 6>(uint32_t k)> root = [](uint32_t k) -> std::array<float, 6> {
            const float f = static_cast<float>(k);
            return {2.0f * f, 0.5f * f, 3.0f * f, 2.0f * f + 1.0f, 32.0f + f, 3.0f * f - 1.0f};
        };
    };

    void SetUp() override {
        init_objects(20, 120, 8, 110, 10);
        plant_trig_tables(mem());
        plant_double(game::anim::kHeightScale, kK);
        plant_double(game::anim::kBlendHeightScale, kK2);
        mem().u32(0x80171CEC + 4 * kKind, kAsset);
        mem().u32(kAsset, kFiles).u32(kAsset + 4, kEntries);
        mem().u16(kFiles, kFileA).u16(kFiles + 2, kFileB);
        mem().u32(0x80038FF0 + 4 * (kFileA - 1), kRomA);
        rom().assign(kRomA, 0xEE);
    }

    void plant_double(uint32_t a, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
    }

    // Animation n of the kind: its data appended to file A; returns its id.
    uint32_t add_anim(uint16_t n, const Anim& a) {
        auto& r = rom();
        const uint32_t keyframes = static_cast<uint32_t>(r.size()) - kRomA;
        for (uint32_t k = 0; k < a.count; ++k)
            for (uint32_t t = 0; t < a.tracks; ++t)
                for (uint32_t e = 0; e < a.vectors; ++e)
                    for (int16_t v : a.vector(k, t, e)) push16(r, static_cast<uint16_t>(v));
        const uint32_t records = static_cast<uint32_t>(r.size()) - kRomA;
        for (uint32_t k = 0; k < a.count + 1u; ++k)  // one spare record: the pair read at the last keyframe
            for (float f : a.root(k)) push32(r, std::bit_cast<uint32_t>(f));
        const uint32_t h = kHeaders + 16 * n;
        mem().u32(kEntries + 4 * n, h);
        // The high bytes are not part of the offsets.
        mem().u32(h, 0x0D000000 | keyframes).u32(h + 4, 0xAB000000 | records);
        mem().u16(h + 8, a.count).u16(h + 0xA, static_cast<uint16_t>((a.closed ? 0x8000 : 0) | a.length));
        mem().u8(h + 0xC, a.tracks).u8(h + 0xD, a.vectors).u16(h + 0xE, 0x5A5A);
        return (kKind << 16) | n;
    }

    struct Ref {
        uint32_t id;
        uint16_t frame, flags;
        float speed = 1.0f;
        uint32_t w1() const { return (uint32_t{frame} << 16) | flags; }
        uint32_t w2() const { return std::bit_cast<uint32_t>(speed); }
    };
    void plant_ref(uint32_t at, const Ref& r) { mem().u32(at, r.id).u32(at + 4, r.w1()).u32(at + 8, r.w2()); }
    Ref ref_at(uint32_t at) {
        return {mem().u32(at), mem().u16(at + 4), mem().u16(at + 6), std::bit_cast<float>(mem().u32(at + 8))};
    }

    // A model of `parts` parts (root included), each part's parent the one
    // before it except that parts 2 and up hang from the body; every part plays
    // `r`, part i on track i - 1 (mirror track: the last track minus that).
    // Returns the owner object; the part table is at kTable, the header at kModel.
    uint32_t build_model(uint32_t parts, const Ref& r, uint32_t tracks = 4) {
        const uint32_t owner = run(game::vram::object_create, object_template(1, 0x4D4F444C, 0x100));
        mem().u16(kPartList, static_cast<uint16_t>(parts));
        for (uint32_t e = 0; e < parts; ++e) {
            const uint32_t params = kParams + 0x40 * e;
            mem().fill(params, 0x40, 0);
            mem().u32(params + 0x1C, e == 0 ? 0 : kModelEntry + e);
            mem().f32(params + 0x30, 1.0f);
            plant_ref(params + 0x24, r);
            const uint8_t track = static_cast<uint8_t>(e == 0 ? 0 : e - 1);
            mem().u8(params + 0x3C, track).u8(params + 0x3D, static_cast<uint8_t>(tracks - 1 - track % tracks));
            const uint32_t tmpl = part_template(e, 0x50000000 + e, 0x100, 0x0004, 6, params);
            if (e != 0) mem().u16(kPartList + 8 * e, static_cast<uint16_t>(e == 1 ? 0 : 1));
            mem().u32(kPartList + 8 * e + 4, tmpl);
        }
        EXPECT_EQ(run(game::vram::model_build_parts, owner, kPartList), 0u);
        const uint32_t n = run(game::vram::object_gather_parts, owner);
        EXPECT_EQ(n, parts);
        for (uint32_t i = 0; i < n; ++i) mem().u32(kTable + 4 * i, mem().u32(0x8008DA88 + 4 * i));
        mem().fill(kModel, 0x80, 0);
        mem().u16(kModel + 0x0C, static_cast<uint16_t>(parts));
        plant_ref(kModel + 0x1C, r);
        mem().f32(kModel + 0x34, 1.0f);
        return owner;
    }
    static uint32_t f32_bits(float f) { return std::bit_cast<uint32_t>(f); }
    uint32_t part(uint32_t i) { return mem().u32(kTable + 4 * i); }
    uint32_t state(uint32_t i) { return mem().u32(part(i) + 0x2C); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    int16_t s16(uint32_t a) { return static_cast<int16_t>(mem().u16(a)); }
    std::array<int16_t, 3> angles(uint32_t i) {
        return {s16(state(i) + 0x10), s16(state(i) + 0x12), s16(state(i) + 0x14)};
    }
    uint16_t frame_of(uint32_t i) { return mem().u16(state(i) + 0x60); }
    uint16_t flags_of(uint32_t i) { return mem().u16(state(i) + 0x62); }

    uint32_t animate() { return run(game::vram::model_animate, kTable, kModel); }

    static void push16(std::vector<uint8_t>& r, uint16_t v) {
        r.push_back(static_cast<uint8_t>(v >> 8));
        r.push_back(static_cast<uint8_t>(v));
    }
    static void push32(std::vector<uint8_t>& r, uint32_t v) {
        push16(r, static_cast<uint16_t>(v >> 16));
        push16(r, static_cast<uint16_t>(v));
    }
};

}  // namespace gametest
