// RDP commands in a display list -> the rasteriser's state and the draw-call
// change bits they mark.
#include <gtest/gtest.h>

#include "renderer/display_lists/state/rdp.h"
#include "support/renderer_fixture.h"

namespace {

using VE64::ChangeBit::Texture;
constexpr uint32_t kList = 0x1000;

// One command and everything it is expected to do. The two words go into a display list as they
// stand, and changes is compared with the whole change mask, so marking an extra bit fails a case
// just as missing one does.
struct StateCase {
    const char* name;
    uint32_t w0, w1;
    uint32_t changes;  // the change bits the command marks
    // A plain function pointer, so the lambdas in the table must capture nothing and can look only
    // at the RDP they are given.
    void (*check)(const VE64::RDP&);
};

const StateCase kCases[] = {
    {"set tile", 0xF5101000u | (8u << 9) | 0x40, 0x07094260u, 1u << Texture,
     [](const VE64::RDP& r) {
         // The second word 0x07094260 splits into tile 7 (bits 24-26), palette 0 (20-23), cmt 2
         // (18-19), maskt 5 (14-17), shiftt 0 (10-13), cms 2 (8-9), masks 6 (4-7) and shifts 0
         // (0-3).
         const VE64::TileDescriptor& t = r.tiles[7];
         EXPECT_EQ(t.fmt, 0);
         EXPECT_EQ(t.siz, 2);
         EXPECT_EQ(t.line, 8);
         EXPECT_EQ(t.tmem, 0x40);
         EXPECT_EQ(t.palette, 0);
         EXPECT_EQ(t.cmt, 2);
         EXPECT_EQ(t.maskt, 5);
         EXPECT_EQ(t.shiftt, 0);
         EXPECT_EQ(t.cms, 2);
         EXPECT_EQ(t.masks, 6);
         EXPECT_EQ(t.shifts, 0);
     }},
    // Tile 3: 8-bit intensity, line 2, TMEM 0x100, palette 5, T mirrored with mask
    // 3 and shift 2, S mirrored with mask 4 and shift 11.
    {"set tile of an intensity texture", 0xF5000000u | 4u << 21 | 1u << 19 | 2u << 9 | 0x100u,
     3u << 24 | 5u << 20 | 1u << 18 | 3u << 14 | 2u << 10 | 1u << 8 | 4u << 4 | 11u, 1u << Texture,
     [](const VE64::RDP& r) {
         const VE64::TileDescriptor& t = r.tiles[3];
         EXPECT_EQ(t.fmt, 4);
         EXPECT_EQ(t.siz, 1);
         EXPECT_EQ(t.line, 2);
         EXPECT_EQ(t.tmem, 0x100);
         EXPECT_EQ(t.palette, 5);
         EXPECT_EQ(t.cmt, 1);
         EXPECT_EQ(t.maskt, 3);
         EXPECT_EQ(t.shiftt, 2);
         EXPECT_EQ(t.cms, 1);
         EXPECT_EQ(t.masks, 4);
         EXPECT_EQ(t.shifts, 11);
     }},
    // Every field at its highest value, each read from its own bits: tile 7 (3
    // bits), format 7 (3), size 3 (2), line and TMEM 511 (9 each), palette 15 (4),
    // clamp and mirror 3 (2), masks and shifts 15 (4).
    {"set tile with every field at its highest", 0xF5000000u | 7u << 21 | 3u << 19 | 511u << 9 | 511u,
     7u << 24 | 15u << 20 | 3u << 18 | 15u << 14 | 15u << 10 | 3u << 8 | 15u << 4 | 15u, 1u << Texture,
     [](const VE64::RDP& r) {
         // With neighbouring bits set too, a field read one bit too wide shows up: masks taken
         // from five bits instead of four would pull in the low bit of cms and give 31.
         const VE64::TileDescriptor& t = r.tiles[7];
         EXPECT_EQ(t.fmt, 7);
         EXPECT_EQ(t.siz, 3);
         EXPECT_EQ(t.line, 511);
         EXPECT_EQ(t.tmem, 511);
         EXPECT_EQ(t.palette, 15);
         EXPECT_EQ(t.cmt, 3);
         EXPECT_EQ(t.maskt, 15);
         EXPECT_EQ(t.shiftt, 15);
         EXPECT_EQ(t.cms, 3);
         EXPECT_EQ(t.masks, 15);
         EXPECT_EQ(t.shifts, 15);
     }},
    {"set tile size", 0xF2004008u, 0x0307C07Cu, 1u << Texture,
     [](const VE64::RDP& r) {
         // The corners are stored as the raw 12-bit fixed-point values with two fraction bits:
         // 0x07C stays 124, which is 31.0 texels, the last texel of a 32-texel tile.
         EXPECT_EQ(r.tiles[3].uls, 4);
         EXPECT_EQ(r.tiles[3].ult, 8);
         EXPECT_EQ(r.tiles[3].lrs, 124);
         EXPECT_EQ(r.tiles[3].lrt, 124);
     }},
    {"texture image", 0xFD10013Fu, 0x00123456u, 1u << Texture,
     [](const VE64::RDP& r) {
         // The command carries the width less one, so 0x13F = 319 has to be stored as 320.
         EXPECT_EQ(r.textureImage, (VE64::ImageDescriptor{0x123456, 0, 2, 320}));
     }},
    {"combine", 0xFC121824u, 0xFF33FFFFu, 1u << VE64::ChangeBit::Combine,
     [](const VE64::RDP& r) { EXPECT_EQ(r.combineStack.top(), 0xFF33FFFFFC121824ull); /* w0 low, w1 high */ }},
    {"env colour", 0xFB000000u, 0xFF800040u, 1u << VE64::ChangeBit::EnvColor,
     [](const VE64::RDP& r) {
         // Each colour byte is divided by 255, not 256, so 0xFF gives exactly 1.0. The bytes run
         // R, G, B, A from the top of the word.
         EXPECT_EQ(r.envColorStack.top(), (VE64::Color4{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}));
     }},
    {"prim colour with LOD values", 0xFA001F80u, 0x000000FFu, 1u << VE64::ChangeBit::PrimColor,
     [](const VE64::RDP& r) {
         // Three different divisors meet in this command: the LOD fraction 0x80 is over 256 (0.5),
         // the minimum level 0x1F is over 32 (0.96875), and the colour bytes are over 255.
         EXPECT_FLOAT_EQ(r.primColorStack.top().lodFraction, 0.5f);
         EXPECT_FLOAT_EQ(r.primColorStack.top().minLevel, 0.96875f);
         EXPECT_FLOAT_EQ(r.primColorStack.top().color.a, 1.0f);
     }},
    {"blend colour", 0xF9000000u, 0x10203040u, 1u << VE64::ChangeBit::BlendColor,
     [](const VE64::RDP& r) { EXPECT_FLOAT_EQ(r.blendColorStack.top().g, 0x20 / 255.0f); }},
    {"fog colour", 0xF8000000u, 0x10203040u, 1u << VE64::ChangeBit::FogColor,
     [](const VE64::RDP& r) { EXPECT_FLOAT_EQ(r.fogColorStack.top().b, 0x30 / 255.0f); }},
    {"fill colour stays raw", 0xF7000000u, 0xFFFE0001u, 1u << VE64::ChangeBit::FillColor,
     [](const VE64::RDP& r) { EXPECT_EQ(r.fillColorStack.top(), 0xFFFE0001u); }},
    {"other modes", 0xEF382C10u, 0x00504A50u, 1u << VE64::ChangeBit::OtherMode,
     [](const VE64::RDP& r) {
         // The high word is the low 24 bits of w0: the opcode byte 0xEF must not end up in it. The
         // low word is w1 unchanged.
         EXPECT_EQ(r.otherModeH(), 0x382C10u);
         EXPECT_EQ(r.otherModeL(), 0x00504A50u);
     }},
    {"prim depth ignores bit 15 of z", 0xEE000000u, 0xFFFF8000u, 1u << VE64::ChangeBit::PrimDepth,
     [](const VE64::RDP& r) {
         // z has 15 significant bits, so 0xFFFF is masked to 0x7FFF and 32767 / 32767 gives 1.0.
         // Left in, bit 15 would give about 2.0. Delta z keeps all 16 bits.
         EXPECT_NEAR(r.primDepthStack.top()[0], 1.0f, 1e-6f);
         EXPECT_NEAR(r.primDepthStack.top()[1], 32768.0f / 65535.0f, 1e-6f);
     }},
    {"prim depth z and delta z from their halves", 0xEE000000u, 0x12345678u, 1u << VE64::ChangeBit::PrimDepth,
     [](const VE64::RDP& r) {
         // The upper half is z over 32767 and the lower half is delta z over 65535. The tolerance
         // is tight enough to tell these divisors from 32768 and 65536, which would move the
         // results by about 4e-6 and 5e-6.
         EXPECT_NEAR(r.primDepthStack.top()[0], 0x1234 / 32767.0f, 1e-7f);
         EXPECT_NEAR(r.primDepthStack.top()[1], 0x5678 / 65535.0f, 1e-7f);
     }},
    {"scissor", 0xED004008u, 0x025003C0u, 1u << VE64::ChangeBit::Scissor,
     [](const VE64::RDP& r) {
         // Edges are in quarter pixels: 0x500 = 1280 and 0x3C0 = 960 are the right and bottom of a
         // 320 by 240 screen. The mode comes from bits 24-25 of w1, next to the right edge's
         // field.
         EXPECT_EQ(r.scissorStack.top(), VE64::FixedRect(4, 8, 1280, 960));
         EXPECT_EQ(r.scissorModes[0], 2);
     }},
    {"convert", 0xEC000000u | (0x1ABu << 13) | (0x0CDu << 4) | 0x9u, (0x15u << 27) | (0x101u << 18) | (0x1FFu << 9) | 0x3u,
     1u << VE64::ChangeBit::Convert,
     [](const VE64::RDP& r) {
         // k2 straddles the two words: 0x9 from the bottom of w0 supplies the upper four bits and
         // 0x15 from the top of w1 the lower five, giving 0x135. The values are kept as unsigned
         // nine-bit numbers, so 0x1FF reads back as 511 and not -1.
         const int32_t expected[6] = {0x1AB, 0x0CD, (0x9 << 5) | 0x15, 0x101, 0x1FF, 0x3};
         for (int k = 0; k < 6; ++k) EXPECT_EQ(r.convertK[k], expected[k]) << k;
     }},
    {"key R", 0xEB000000u, 0x0FFF3366u, 1u << VE64::ChangeBit::Key,
     [](const VE64::RDP& r) {
         EXPECT_FLOAT_EQ(r.keyCenter.r, 0x33 / 255.0f);
         EXPECT_FLOAT_EQ(r.keyScale.r, 0x66 / 255.0f);
     }},
    {"key GB", 0xEA123000u, 0x11223344u, 1u << VE64::ChangeBit::Key,
     [](const VE64::RDP& r) {
         EXPECT_FLOAT_EQ(r.keyCenter.g, 0x11 / 255.0f);
         EXPECT_FLOAT_EQ(r.keyScale.g, 0x22 / 255.0f);
         EXPECT_FLOAT_EQ(r.keyCenter.b, 0x33 / 255.0f);
         EXPECT_FLOAT_EQ(r.keyScale.b, 0x44 / 255.0f);
     }},
    {"syncs do nothing", 0xE7000000u, 0, 0, [](const VE64::RDP&) {}},
    {"load sync does nothing", 0xE6000000u, 0, 0, [](const VE64::RDP&) {}},
};

class RDPCommand : public testing::TestWithParam<StateCase> {};

// Runs the command through the display list processor rather than calling a setter, so opcode
// dispatch and field decoding are covered along with the state change.
TEST_P(RDPCommand, SetsStateAndMarksItsChangeBit) {
    const StateCase& c = GetParam();
    cvtest::RendererFixture f;
    // Drops whatever setup may have marked, since the comparison below is for the exact mask.
    f.state().drawCallChanges.clear();
    f.run(kList, {{c.w0, c.w1}, {cvtest::kEndDL, 0}});
    EXPECT_EQ(f.state().drawCallChanges.value, c.changes);
    c.check(*f.state().rdp());
}

INSTANTIATE_TEST_SUITE_P(Table, RDPCommand, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StateCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so "set tile" becomes "set_tile". Names must stay
                             // unique after this, so two cases must differ in more than their
                             // punctuation.
                             std::string name = info.param.name;
                             // isalnum is undefined for negative values other than EOF, which a
                             // signed char could hold, hence the cast.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// SetConvert's six coefficients, nine bits each: k0 w0 13-21, k1 w0 4-12, k2
// w0 0-3 over w1 27-31, k3 w1 18-26, k4 w1 9-17, k5 w1 0-8. Each one alone at
// its top bit and at all nine bits reaches its own coefficient only.
TEST(RDPState, EachConvertCoefficientFromItsOwnNineBits) {
    // Builds the command for one coefficient with the other five left at zero. Only k2 touches
    // both words: 0x1FF puts 0xF at the bottom of w0 and 0x1F at bit 27 of w1, while 0x001 reaches
    // w1 alone.
    const auto encode = [](int k, uint32_t v, uint32_t& w0, uint32_t& w1) {
        w0 = 0xEC000000u;
        w1 = 0;
        switch (k) {
            case 0: w0 |= v << 13; break;
            case 1: w0 |= v << 4; break;
            case 2: w0 |= v >> 5, w1 |= (v & 0x1F) << 27; break;
            case 3: w1 |= v << 18; break;
            case 4: w1 |= v << 9; break;
            default: w1 |= v; break;
        }
    };
    for (int k = 0; k < 6; ++k) {
        for (const uint32_t value : {0x100u, 0x1FFu, 0x001u}) {
            SCOPED_TRACE(testing::Message() << "k" << k << " = 0x" << std::hex << value);
            uint32_t w0 = 0, w1 = 0;
            encode(k, value, w0, w1);
            // A new fixture for each value, so no coefficient is left over from the previous round
            // and the five others must still read 0.
            cvtest::RendererFixture f;
            f.run(kList, {{w0, w1}, {cvtest::kEndDL, 0}});
            const VE64::RDP& r = *f.state().rdp();
            for (int j = 0; j < 6; ++j) EXPECT_EQ(r.convertK[j], j == k ? int32_t(value) : 0) << "k" << j;
        }
    }
}

// The tile and the four coordinates of the load commands and of SetTileSize,
// each from its own bits: all ones, then the lowest bit of each field alone.
TEST(RDPState, LoadAndTileSizeCoordinatesFromTheirOwnBits) {
    const struct {
        const char* name;
        uint32_t opcode;
    } commands[] = {{"LoadTile", 0xF4}, {"LoadBlock", 0xF3}, {"LoadTLUT", 0xF0}, {"SetTileSize", 0xF2}};
    // In the first pattern w0 holds two 12-bit fields of 0xFFF, and w1 holds tile 7 and two more.
    // In the second each field is 1, with tile 1, so a field read from the wrong shift gives
    // something other than 1.
    const struct {
        uint32_t w0, w1;
        uint8_t tile;
        uint16_t value;
    } patterns[] = {{0xFFFFFFu, 0x07FFFFFFu, 7, 0xFFF}, {1u << 12 | 1u, 1u << 24 | 1u << 12 | 1u, 1, 1}};
    for (const auto& command : commands) {
        for (const auto& pattern : patterns) {
            SCOPED_TRACE(testing::Message() << command.name << " with fields of " << pattern.value);
            cvtest::RendererFixture f;
            f.run(kList, {{command.opcode << 24 | pattern.w0, pattern.w1}, {cvtest::kEndDL, 0}});
            // The load commands write their coordinates into the same tile descriptor as
            // SetTileSize, so one set of checks serves all four commands.
            const VE64::TileDescriptor& t = f.state().rdp()->tiles[pattern.tile];
            EXPECT_EQ(t.uls, pattern.value);
            EXPECT_EQ(t.ult, pattern.value);
            EXPECT_EQ(t.lrs, pattern.value);
            EXPECT_EQ(t.lrt, pattern.value) << "the fourth (dxt for LoadBlock)";
        }
    }
}

TEST(RDPState, CombineAndOtherModeMarkOnlyWhenTheyChange) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    f.state().drawCallChanges.clear();
    rdp.setCombine(0x1234);
    // The first call only puts a known value in place; its mark is cleared so that the repeat of
    // 0x1234 is judged alone.
    f.state().drawCallChanges.clear();
    rdp.setCombine(0x1234);
    rdp.setOtherMode(0, 0);  // the reset value
    EXPECT_EQ(f.state().drawCallChanges.value, 0u);
    rdp.setEnvColor(0);  // the others mark on every call
    EXPECT_EQ(f.state().drawCallChanges.value, 1u << VE64::ChangeBit::EnvColor);
}

// A push duplicates the top entry, so the state in force does not change until the next set, which
// overwrites the copy and leaves the saved entry below for the pop.
TEST(RDPState, StacksPushCopyAndPopMarksOnlyWhenItPops) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    f.state().drawCallChanges.clear();
    // The last entry cannot be popped: top() needs at least one entry to return.
    rdp.popCombine();  // size 1: nothing
    EXPECT_EQ(f.state().drawCallChanges.value, 0u);
    rdp.setFillColor(7);
    rdp.pushFillColor();
    EXPECT_EQ(rdp.fillColorStack.top(), 7u);
    rdp.setFillColor(9);
    f.state().drawCallChanges.clear();
    rdp.popFillColor();
    EXPECT_EQ(rdp.fillColorStack.top(), 7u);
    EXPECT_EQ(f.state().drawCallChanges.value, 1u << VE64::ChangeBit::FillColor);
    // From size 1, twenty pushes would make 21, but the stack stops at its 16 entries.
    for (int i = 0; i < 20; ++i) rdp.pushEnvColor();
    EXPECT_EQ(rdp.envColorStack.size, 16);
}

TEST(RDPState, ImagesChangeOnlyOnADifferenceAndMarkNothing) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    f.state().drawCallChanges.clear();
    rdp.setColorImage(0, 2, 320, 0x100000);
    EXPECT_TRUE(rdp.colorImageChanged);
    // Setting the same image again does not lower the flag; it stays up until someone clears it,
    // as here, so that the next calls can show they leave it down.
    rdp.colorImageChanged = false;
    rdp.setColorImage(0, 2, 320, 0x100000);
    EXPECT_FALSE(rdp.colorImageChanged);
    // Only the low 24 bits count, so 0x7F100000 is the same image as 0x100000.
    rdp.setColorImage(0, 2, 320, 0x7F100000);  // the top byte is no address
    EXPECT_FALSE(rdp.colorImageChanged);
    rdp.setDepthImage(0x200000);
    EXPECT_TRUE(rdp.depthImageChanged);
    EXPECT_EQ(f.state().drawCallChanges.value, 0u);
}

TEST(RDPState, ScissorFollowsItsAlignmentRecord) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    // The colour image has to be set before the scissor, because an origin is scaled by the
    // image's width.
    rdp.setColorImage(0, 2, 320, 0x100000);
    VE64::AlignmentRecord a;
    a.originLeft = 0x400;
    a.offsetTop = 4;
    a.maxY = 900;
    rdp.setScissorAlign(a);
    // The stored record is applied here: the top becomes 0 + 4, and the bottom 956 is cut to maxY,
    // 900.
    rdp.setScissor(0, 0, 0, 100, 956);
    // 320 x 0x400 >> 8 = 1280 quarter pixels on the left; the right keeps no origin.
    EXPECT_EQ(rdp.scissorStack.top(), VE64::FixedRect(1280, 4, 100, 900));
    EXPECT_EQ(rdp.scissorOriginsLeft[0], 0x400);
    // 0x800 stands for no origin and returns the coordinate as it is. Lower values add width x
    // origin / 256, rounded down: 0x200 adds 320 x 512 / 256 = 640.
    EXPECT_EQ(rdp.applyOrigin(10, 0x800), 10);
    EXPECT_EQ(rdp.applyOrigin(10, 0x200), 10 + 640);
    EXPECT_EQ(rdp.applyOrigin(10, 0x7FF), 10 + (320 * 0x7FF >> 8)) << "0x7FF is still an origin";
    // Offsets move the edges they name; the bounds clamp them.
    a = VE64::AlignmentRecord{};
    a.offsetLeft = 8, a.offsetTop = -4, a.offsetRight = 12, a.offsetBottom = 16;
    a.minY = 0;
    // This call takes its record as an argument. Left is 40 + 8, right 400 + 12 and bottom 600 +
    // 16, while the top, 2 - 4 = -2, is raised to minY, 0.
    rdp.setScissorAligned(1, 40, 2, 400, 600, a);
    EXPECT_EQ(rdp.scissorStack.top(), VE64::FixedRect(48, 0, 412, 616));
}

// The length in 64-bit words of every RDP command: 2 for the texture
// rectangles, 4 for a triangle plus 8 with shade, 8 with texture and 2 with
// depth, 1 for every other command.
TEST(RDPState, CommandLengths) {
    // Indexed by the low three bits of the opcode: bit 0 adds depth (2), bit 1 texture (8) and bit
    // 2 shade (8) to the base of 4. Opcode 0x0F has all three: 4 + 8 + 8 + 2 = 22.
    const uint8_t triangles[8] = {4, 6, 12, 14, 12, 14, 20, 22};
    for (uint32_t c = 0; c < 64; ++c) {
        const uint32_t expected = c == 0x24 || c == 0x25 ? 2 : c >= 0x08 && c <= 0x0F ? triangles[c - 8] : 1;
        EXPECT_EQ(VE64::RDP::commandWordCount(uint8_t(c)), expected) << std::hex << c;
    }
}

// Flag 0 is bit 0, the pair is bits 1-2 and flag 3 is bit 3. Each setter replaces only its own
// bits, so clearing the upper ones leaves 1.
TEST(RDPState, ExtendedDrawFlags) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    rdp.setExtendedDrawFlag0(1);
    rdp.setExtendedDrawFlags12(7);  // two bits kept
    rdp.setExtendedDrawFlag3(1);
    EXPECT_EQ(rdp.extendedDrawFlags, 0xFu);
    rdp.setExtendedDrawFlag3(0);
    rdp.setExtendedDrawFlags12(0);
    EXPECT_EQ(rdp.extendedDrawFlags, 1u);
    f.state().resetExtended();
    EXPECT_EQ(rdp.extendedDrawFlags, 0u);
}

TEST(RDPState, ResetRestoresStacksAndKeepsTilesAndImages) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    rdp.setTile(2, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp.setColorImage(0, 2, 320, 0x100000);
    rdp.pushCombine();
    rdp.setScissor(0, 4, 4, 8, 8);
    // Nonzero in both lanes, so the zeros checked after the reset must come from the reset itself.
    rdp.setPrimDepth(0x4000, 0x8000);
    rdp.reset();
    // The primitive depth's first entry is 0 in both lanes.
    EXPECT_EQ(rdp.primDepthStack.size, 1);
    EXPECT_EQ(rdp.primDepthStack.top()[0], 0.0f);
    EXPECT_EQ(rdp.primDepthStack.top()[1], 0.0f);
    EXPECT_EQ(rdp.combineStack.size, 1);
    // The reset scissor is 8192 quarter pixels, or 2048 pixels, each way, not an empty rectangle.
    EXPECT_EQ(rdp.scissorStack.top(), VE64::FixedRect(0, 0, 8192, 8192));
    // Tiles and the colour image outlive reset(), so code that resets the RDP must not count on
    // them being cleared.
    EXPECT_EQ(rdp.tiles[2].line, 8);
    EXPECT_EQ(rdp.colorImage.width, 320);
}

}  // namespace
