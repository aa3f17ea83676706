// Part colours by number and as raw bytes, and the shared colour pulses (their
// blend factor and channels checked against the MIPS oracle's table).
#include <array>

#include "tests/game/shared/panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

constexpr uint32_t kColorPart = 0x80480000, kColorRecord = 0x80481000;

class PartColors : public PanelTest {
protected:
    // A raw part of `kind` with its compact record (kinds 12, 13) or full one.
    uint32_t raw_part(uint16_t kind, uint32_t n = 0) {
        const uint32_t p = kColorPart + 0x40 * n, r = kColorRecord + 0x100 * n;
        mem().fill(p, 0x34, 0).fill(r, 0xB8, 0xEE).u16(p + 0x2A, kind);
        mem().u32(p + (kind == 12 || kind == 13 ? 0x30 : 0x2C), r);
        return p;
    }
    std::vector<uint8_t> rgba(uint32_t at) { return mem().bytes(at, 4); }
    // a3 and the stack words are the colour numbers (unused by the alpha pulse).
    uint32_t pulse(uint32_t routine, uint32_t part, int16_t step, uint32_t slot, std::array<uint32_t, 4> c = {}) {
        return run_args(routine, {part, static_cast<uint32_t>(static_cast<int32_t>(step)), slot, c[0], c[1], c[2], c[3]});
    }
};

TEST_F(PartColors, ColourNumbersReachKinds12And13Only) {
    const uint32_t k12 = raw_part(12, 0), k13 = raw_part(13, 1), k5 = raw_part(5, 2);
    run(vram::set_part_colors, k12, 3, 9);
    EXPECT_EQ(rgba(kColorRecord + 0x48), (std::vector<uint8_t>{10, 200, 255, 77}));
    EXPECT_EQ(rgba(kColorRecord + 0x4C), (std::vector<uint8_t>{250, 7, 128, 99}));
    run(vram::set_part_color1, k13, 0x109);  // the low byte is the number
    run(vram::set_part_color2, k13, 3);
    EXPECT_EQ(rgba(kColorRecord + 0x100 + 0x08), (std::vector<uint8_t>{250, 7, 128, 99}));
    EXPECT_EQ(rgba(kColorRecord + 0x100 + 0x0C), (std::vector<uint8_t>{10, 200, 255, 77}));
    EXPECT_EQ(rgba(kColorRecord + 0x100 + 0x48), std::vector<uint8_t>(4, 0xEE)) << "kind 13 keeps its colours at +0x08";
    run(vram::set_part_colors, k5, 3, 9);
    EXPECT_EQ(mem().bytes(kColorRecord + 0x200, 0xB8), std::vector<uint8_t>(0xB8, 0xEE)) << "kind 5 is left alone";
}

TEST_F(PartColors, RawColoursGoToTheFullRecordOrTheCompactOne) {
    const uint32_t full = raw_part(6, 0), k13 = raw_part(13, 1);
    run_args(vram::set_part_state_color1, {full, 1, 2, 3, 0x104});
    run_args(vram::set_part_state_color2, {k13, 5, 6, 7, 8});
    EXPECT_EQ(rgba(kColorRecord + 0x48), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(rgba(kColorRecord + 0x100 + 0x4C), (std::vector<uint8_t>{5, 6, 7, 8}));
    EXPECT_EQ(rgba(kColorRecord + 0x100 + 0x48), std::vector<uint8_t>(4, 0xEE));

    // Every part of an object in list order; an object without parts is left alone.
    const uint32_t a = make_rect(0x80490000, 1, 1), b = make_rect(0x80490000, 2, 2);
    run_args(vram::set_object_parts_color1, {owner(), 9, 8, 7, 6});
    EXPECT_EQ(rgba(compact(a) + 0x48), (std::vector<uint8_t>{9, 8, 7, 6}));
    EXPECT_EQ(rgba(compact(b) + 0x48), (std::vector<uint8_t>{9, 8, 7, 6}));
    const uint32_t empty = run(vram::object_create, object_template(2, 0x70000002, 0x100));
    run_args(vram::set_object_parts_color1, {empty, 1, 1, 1, 1});
    EXPECT_TRUE(parts_of(empty).empty());
}

TEST_F(PartColors, LastGatheredPartOfAnObject) {
    const uint32_t a = make_rect(0x80490000, 1, 1), b = make_rect(0x80490000, 2, 2);
    run(vram::set_last_part_colors, owner(), 0x203, 9);
    EXPECT_EQ(rgba(compact(b) + 0x08), (std::vector<uint8_t>{10, 200, 255, 77}));
    EXPECT_EQ(rgba(compact(b) + 0x0C), (std::vector<uint8_t>{250, 7, 128, 99}));
    EXPECT_EQ(rgba(compact(a) + 0x08), (std::vector<uint8_t>{1, 2, 3, 255}));
    // Without parts nothing is written, not even through a stale gathered entry.
    const uint32_t empty = run(vram::object_create, object_template(2, 0x70000002, 0x100));
    mem().u32(kGathered + 4 * 255, a);
    run(vram::set_last_part_colors, empty, 9, 9);
    EXPECT_EQ(rgba(compact(a) + 0x08), (std::vector<uint8_t>{1, 2, 3, 255}));
}

// (phase reached, blended R, G, B from colour 3 to 9, pulsed alpha): the MIPS
// oracle's rows (tests/game/oracle/screen_oracle.c).
struct PulseRow {
    uint16_t phase;
    uint8_t rgb[3];
    uint8_t alpha;
};
constexpr PulseRow kPulseRows[] = {
    {0x0000, {130, 103, 191}, 127}, {0x0100, {153, 84, 179}, 152}, {0x0555, {233, 19, 136}, 237},
    {0x0800, {250, 7, 128}, 255},   {0x0A00, {240, 14, 132}, 245}, {0x1234, {79, 143, 218}, 74},
    {0x1800, {10, 200, 255}, 0},    {0x1F00, {106, 122, 203}, 102}, {0x0C00, {214, 35, 146}, 217},
    {0x0333, {200, 46, 154}, 202},
};

TEST_F(PartColors, PulsesBlendByTheSharedPhaseAsTheMipsCodeDoes) {
    const uint32_t k12 = raw_part(12, 0), k13 = raw_part(13, 1);
    for (const PulseRow& r : kPulseRows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.phase);
        // Slot 2 starts 0x100 behind and steps 0x100 forward; slot 4 starts 0x300 ahead and steps back.
        mem().u16(kPhases + 4, static_cast<uint16_t>((r.phase - 0x100) & 0x1FFF));
        EXPECT_EQ(pulse(vram::pulse_part_colors, k12, 0x100, 2, {3, 9, 9, 3}), r.phase);
        EXPECT_EQ(rgba(kColorRecord + 0x48), (std::vector<uint8_t>{r.rgb[0], r.rgb[1], r.rgb[2], 0xEE}));
        mem().u16(kPhases + 8, static_cast<uint16_t>(r.phase + 0x300));
        EXPECT_EQ(pulse(vram::pulse_part_alpha, k13, -0x300, 4), r.phase);
        EXPECT_EQ(mem().u8(kColorRecord + 0x100 + 0x0B), r.alpha);
        EXPECT_EQ(mem().u16(kPhases + 8), r.phase);
    }
    // The second colour swings the other way: at sin = 1 it is exactly colour 3.
    mem().u16(kPhases, 0x700);
    pulse(vram::pulse_part_colors, k13, 0x100, 0, {3, 9, 9, 3});
    EXPECT_EQ(mem().bytes(kColorRecord + 0x100 + 0x08, 3), (std::vector<uint8_t>{250, 7, 128}));
    EXPECT_EQ(rgba(kColorRecord + 0x100 + 0x0C), (std::vector<uint8_t>{10, 200, 255, 0xEE}));
}

TEST_F(PartColors, PhasesWrapRunBackwardsAndAdvanceWithoutAColour) {
    struct Case {
        uint16_t start;
        int16_t step;
        uint16_t phase;
    };
    const uint32_t k5 = raw_part(5, 2), k13 = raw_part(13, 1);
    for (const Case& c : {Case{0x1F00, 0x200, 0x0100}, Case{0x0000, -256, 0x1F00}, Case{0x7FFF, 1, 0x0000},
                          Case{0x1000, 0x7FFF, 0x0FFF}}) {
        mem().u16(kPhases + 6, c.start);
        EXPECT_EQ(pulse(vram::pulse_part_colors, k5, c.step, 0x103, {3, 9, 3, 9}), c.phase) << std::hex << c.start;
        EXPECT_EQ(mem().u16(kPhases + 6), c.phase);
    }
    // From-number 34 keeps that colour; the phase still advances.
    mem().u16(kPhases, 0x100);
    EXPECT_EQ(pulse(vram::pulse_part_colors, k13, 0x200, 0, {34, 9, 34, 3}), 0x300u);
    EXPECT_EQ(mem().bytes(kColorRecord + 0x100, 0x10), std::vector<uint8_t>(0x10, 0xEE));
    // Equal from and to: the channel at every phase.
    for (uint16_t p : {0x0u, 0x555u, 0x1800u}) {
        mem().u16(kPhases, p);
        pulse(vram::pulse_part_colors, k13, 0, 0, {9, 9, 34, 3});
        EXPECT_EQ(rgba(kColorRecord + 0x100 + 0x08), (std::vector<uint8_t>{250, 7, 128, 0xEE}));
    }
    run(vram::set_color_pulse_phases, 0xFFFF1234);
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(mem().u16(kPhases + 2 * i), 0x1234u);
}

}  // namespace
