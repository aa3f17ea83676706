// The colour sequences: a chain walked frame by frame (set, hold, blend, next),
// blend 0 and hold 0, a self-loop, palette indices past the end, the parent's
// end byte, a missing node; the entry states and the turning light.
#include "game/records/kernel_records.h"
#include "game/vram/encounter_extras.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter_extras/extras_fixture.h"

namespace colour_sequences_test {

constexpr uint32_t kPalette = 0x80248DC0, kTemplate = 0x80248E78;
constexpr uint32_t kA = 0x80249000, kB = 0x80249010, kC = 0x80249020;  // synthetic chain nodes
constexpr uint32_t kTriple0 = 0x801BCB10, kTriple1 = 0x801BCB13, kTriple2 = 0x801BCB19;
constexpr uint32_t kDirections = 0x801BCB16, kDirections2 = 0x801BCB1C;

class ColourSequences : public gametest::ExtrasTest {
protected:
    ColourSequences() {
        // Palette entry i: (10 + i, 20 + i, 30 + i); entry 1 (10, 100, 0), entry 2 (200, 0, 255).
        for (uint32_t i = 0; i < 9; ++i)
            mem().bytes(kPalette + 3 * i, {static_cast<uint8_t>(10 + i), static_cast<uint8_t>(20 + i), static_cast<uint8_t>(30 + i)});
        mem().bytes(kPalette + 3, {10, 100, 0}).bytes(kPalette + 6, {200, 0, 255});
        mem().words(kTemplate, {0x74000000, 0x80, 0, gametest::ex::func_80241340_110B0A0, 0});
        parent_ = run(game::vram::object_create, object_template(3, 0x70000003, 0x100));
    }
    void node(uint32_t at, uint8_t i0, uint8_t i1, uint8_t i2, uint8_t hold, uint8_t blend, uint32_t next) {
        mem().bytes(at, {i0, i1, i2, hold, blend, 0, 0, 0}).u32(at + 8, next);
    }
    uint32_t start(uint32_t first) { return run(gametest::ex::env_sequence_create, parent_, first); }
    void step(uint32_t o) { run(mem().u32(o + 0x1C), o); }
    std::vector<uint8_t> colours() {
        std::vector<uint8_t> v = mem().bytes(kTriple0, 3);
        for (uint32_t a : {kTriple1, kTriple2})
            for (uint8_t b : mem().bytes(a, 3)) v.push_back(b);
        return v;
    }
    std::vector<uint8_t> entry(uint32_t i) {  // palette entry i three times over
        std::vector<uint8_t> e = mem().bytes(kPalette + 3 * (i < 9 ? i : 0), 3), v;
        for (int k = 0; k < 3; ++k) v.insert(v.end(), e.begin(), e.end());
        return v;
    }
    uint32_t parent_ = 0;
};

TEST_F(ColourSequences, HoldThenBlendThenTheNextNode) {
    node(kA, 1, 1, 1, 2, 3, kB);  // hold 2, blend 3 toward entry 2
    node(kB, 2, 2, 2, 0, 0, kB);  // a self-loop with blend 0
    const uint32_t o = start(kA);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(mem().u32(o + 0x2C), kA);
    step(o);  // first state
    EXPECT_EQ(mem().u32(o + 0x1C), gametest::ex::func_80241378_110B0D8);
    // Blends: t = 1/4, 2/4, 3/4 from (10, 100, 0) to (200, 0, 255), rounded to nearest even.
    const std::vector<uint8_t> q1 = {58, 75, 64}, q2 = {105, 50, 128}, q3 = {152, 25, 191};
    auto thrice = [](const std::vector<uint8_t>& t) {
        std::vector<uint8_t> v;
        for (int k = 0; k < 3; ++k) v.insert(v.end(), t.begin(), t.end());
        return v;
    };
    const std::vector<std::vector<uint8_t>> frames = {
        entry(1), entry(1), entry(1),  // set, then two more held frames
        thrice(q1), thrice(q2), thrice(q3),
        entry(2),  // node B set
        entry(2),  // its blend toward itself at t = 1
        entry(2), entry(2)};
    for (size_t f = 0; f < frames.size(); ++f) {
        step(o);
        EXPECT_EQ(colours(), frames[f]) << "frame " << f;
    }
    EXPECT_EQ(mem().u32(o + 0x30), kB);
}

TEST_F(ColourSequences, HoldZeroBlendsOnTheNextFrameAndIndexNineReadsEntryZero) {
    node(kA, 9, 200, 0, 0, 0, kC);
    node(kC, 1, 1, 1, 0, 0, kA);
    const uint32_t o = start(kA);
    step(o);
    step(o);
    EXPECT_EQ(colours(), entry(0));
    EXPECT_EQ(mem().u8(o + 0x35), 2);  // held no frame: the blend is next
    step(o);  // the blend, t = 1: node C's colours; C is current
    EXPECT_EQ(colours(), entry(1));
    EXPECT_EQ(mem().u32(o + 0x30), kC);
    EXPECT_EQ(mem().u8(o + 0x35), 0);
}

TEST_F(ColourSequences, TheParentsEndByteDestroysTheSequence) {
    node(kA, 1, 1, 1, 5, 5, kA);
    const uint32_t o = start(kA);
    step(o);
    step(o);
    EXPECT_EQ(mem().u32(o + 0x1C), gametest::ex::func_80241378_110B0D8);
    mem().u8(parent_ + 0x6C, 1);
    step(o);
    EXPECT_EQ(mem().u32(o + 0x1C), gametest::ex::func_802415B8_110B318);
    EXPECT_EQ(mem().u32(parent_ + 0x08), o);
    step(o);
    EXPECT_NE(mem().u32(parent_ + 0x08), o);  // gone from its parent
}

TEST_F(ColourSequences, AMissingNodeKeepsTheColoursAndTheObject) {
    node(kA, 1, 1, 1, 0, 2, 0);  // its next node word is 0
    const uint32_t o = start(kA);
    step(o);
    step(o);  // set and held
    step(o);  // the blend cannot read the next node: nothing changes
    step(o);
    EXPECT_EQ(colours(), entry(1));
    EXPECT_EQ(mem().u32(o + 0x1C), gametest::ex::func_80241378_110B0D8);
    EXPECT_EQ(mem().u8(o + 0x35), 2);
    mem().u32(o + 0x30, 0);
    step(o);
    EXPECT_EQ(colours(), entry(1));
}

TEST_F(ColourSequences, EntryStatesSetTheDirectionsAndStartTheirChains) {
    struct Case {
        uint32_t state;
        int8_t d;
        uint32_t first;
    };
    const Case cases[] = {{gametest::ex::func_802415D8_110B338, -15, 0x80248DDC},
                          {gametest::ex::func_8024164C_110B3AC, -26, 0x80248E3C},
                          {gametest::ex::func_802416B4_110B414, -26, 0x80248E54}};
    for (const Case& c : cases) {
        const uint32_t o = run(game::vram::object_create, object_template(4, 0x70000004, 0x100));
        run(c.state, o);
        const std::vector<uint8_t> dirs = {64, 64, static_cast<uint8_t>(c.d)};
        const std::vector<uint8_t> dirs2 = {0xC0, 0xC0, static_cast<uint8_t>(c.d)};
        EXPECT_EQ(mem().bytes(kDirections, 3), dirs);
        EXPECT_EQ(mem().bytes(kDirections2, 3), dirs2);
        const uint32_t child = mem().u32(o + 0x08);
        ASSERT_NE(child, 0u);
        EXPECT_EQ(mem().u32(child + 0x2C), c.first);
        EXPECT_EQ(mem().u32(o + 0x1C), gametest::ex::func_80241640_110B3A0);
    }
}

TEST_F(ColourSequences, TheTurningLightRunsFrom16To108) {
    const uint32_t o = run(game::vram::object_create, object_template(4, 0x70000004, 0x100));
    mem().bytes(kDirections, {1, 2, 3});
    run(gametest::ex::func_8024171C_110B47C, o);
    EXPECT_EQ(mem().bytes(kDirections, 3), (std::vector<uint8_t>{16, 0, 0}));
    std::vector<uint8_t> seen;
    for (int f = 0; f < 26; ++f) {
        run(mem().u32(o + 0x1C), o);
        seen.push_back(mem().u8(kDirections));
    }
    std::vector<uint8_t> want;
    for (int x = 20; x <= 108; x += 4) want.push_back(static_cast<uint8_t>(x));
    want.push_back(16);
    want.push_back(20);
    want.push_back(24);
    EXPECT_EQ(seen, want);
}

}  // namespace colour_sequences_test

namespace colour_blend_golden_test {

// Bytes from a big-endian MIPS build of the blend (mips-oracle): from, to,
// blend frame, blend frames, the byte.
struct Golden {
    int from, to, frame, frames, byte;
};
constexpr Golden kGolden[] = {
    {10, 200, 0, 3, 58}, {10, 200, 2, 3, 152}, {0, 255, 0, 2, 85},    {0, 255, 1, 2, 170}, {255, 0, 0, 6, 219},
    {255, 0, 3, 6, 109}, {7, 8, 0, 1, 8},      {100, 33, 4, 9, 66},   {1, 254, 10, 12, 215}, {90, 91, 0, 0, 91},
};

class ColourBlendGolden : public gametest::ExtrasTest {};

TEST_F(ColourBlendGolden, BytesMatchTheMipsBuild) {
    constexpr uint32_t kPalette = 0x80248DC0, kOut = 0x80316000;
    for (const Golden& g : kGolden) {
        mem().bytes(kPalette + 3 * 1, {static_cast<uint8_t>(g.from), static_cast<uint8_t>(g.from), static_cast<uint8_t>(g.from)});
        mem().bytes(kPalette + 3 * 2, {static_cast<uint8_t>(g.to), 0, static_cast<uint8_t>(g.to)});
        const float t = static_cast<float>((g.frame + 1.0) / (g.frames + 1.0));
        run_args(gametest::ex::env_colour_blend, {kOut, kOut + 1, kOut + 2, 1, 2, std::bit_cast<uint32_t>(t)});
        EXPECT_EQ(mem().u8(kOut), g.byte) << g.from << " " << g.to << " " << g.frame << "/" << g.frames;
        EXPECT_EQ(mem().u8(kOut + 2), g.byte);
    }
}

}  // namespace colour_blend_golden_test
