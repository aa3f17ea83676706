// The 2D microcodes' commands: the S2DEX and S2DEX2 tables walked by the
// processor, object-texture loads with their status words, and the two
// background commands, whose strips are checked against a naive model (every
// frame row drawn samples the image row it covers) by replaying their loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "renderer/frame/configuration.h"
#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/textures/replacement_database.h"
#include "renderer/textures/texture_cache.h"
#include "support/rdp_commands.h"
#include "support/renderer_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Commands = std::vector<std::pair<uint32_t, uint32_t>>;
using cvtest::RendererFixture;
using F = VE64::GBIFamily;

constexpr uint32_t kList = 0x1000, kRecord = 0x3000, kImage = 0x40000;

// ---- records as the game writes them (N64 byte offsets into word-swapped RDRAM) ----

void put16(uint8_t* rdram, uint32_t at, uint16_t v) { std::memcpy(rdram + (at ^ 2), &v, 2); }
void put32(uint8_t* rdram, uint32_t at, uint32_t v) { std::memcpy(rdram + at, &v, 4); }

struct BackgroundRecord {
    uint16_t imageX = 0, imageW = 0;
    int16_t frameX = 0;
    uint16_t frameW = 0, imageY = 0, imageH = 0;
    int16_t frameY = 0;
    uint16_t frameH = 0;
    uint32_t imagePtr = kImage;
    uint16_t imageLoad = 0;
    uint8_t imageFmt = 0, imageSiz = 2;
    uint16_t imagePal = 0, imageFlip = 0, scaleW = 1024, scaleH = 1024;
    int32_t imageYorig = 0;

    void write(uint8_t* rdram, uint32_t at) const {
        const uint16_t halves[8] = {imageX, imageW, uint16_t(frameX), frameW, imageY, imageH, uint16_t(frameY), frameH};
        for (uint32_t i = 0; i < 8; ++i) put16(rdram, at + 2 * i, halves[i]);
        put32(rdram, at + 16, imagePtr);
        put16(rdram, at + 20, imageLoad);
        rdram[(at + 22) ^ 3] = imageFmt;
        rdram[(at + 23) ^ 3] = imageSiz;
        put16(rdram, at + 24, imagePal);
        put16(rdram, at + 26, imageFlip);
        put16(rdram, at + 28, scaleW);
        put16(rdram, at + 30, scaleH);
        put32(rdram, at + 32, static_cast<uint32_t>(imageYorig));
    }
};

// A background whose frame shows the whole image, `width` x `rows` texels, at
// (0, 0) (scale 1 in the one-cycle form; tmemH to be set for the copy form).
BackgroundRecord wholeImage(uint16_t width, uint16_t rows) {
    BackgroundRecord bg;
    bg.imageW = bg.frameW = static_cast<uint16_t>(width * 4);
    bg.imageH = bg.frameH = static_cast<uint16_t>(rows * 4);
    return bg;
}

struct ObjectTextureRecord {
    uint32_t type = 0x34, image = kImage;
    uint16_t tmem = 0, tsize = 0, tline = 0, sid = 0;
    uint32_t flag = 0, mask = 0;

    void write(uint8_t* rdram, uint32_t at) const {
        put32(rdram, at, type);
        put32(rdram, at + 4, image);
        put16(rdram, at + 8, tmem);
        put16(rdram, at + 10, tsize);
        put16(rdram, at + 12, tline);
        put16(rdram, at + 14, sid);
        put32(rdram, at + 16, flag);
        put32(rdram, at + 20, mask);
    }
};

// A fixture whose unrecognised microcode is read as `family`.
void useFamily(RendererFixture& f, F family) {
    f.processor().gbiManager().setForcedFamily(family);
    f.processor().loadUcodeGBI(0x400000, 0x402000, true);
    ASSERT_NE(f.processor().currentGBI(), nullptr);
    ASSERT_EQ(f.processor().currentGBI()->family, family);
}

uint32_t endOf(F family) { return family == F::S2DEX ? 0xB8000000u : 0xDF000000u; }

// Runs the commands then the family's end of list; the pending draw call is closed.
void runList(RendererFixture& f, F family, Commands commands) {
    commands.push_back({endOf(family), 0});
    f.run(kList, commands);
    f.state().flush();
}

const std::vector<VE64::LoadOperation>& loadsOf(RendererFixture& f) {
    return f.state().workload().drawData.loadOperations;
}

std::vector<VE64::DrawCall> drawCallsOf(RendererFixture& f) {
    std::vector<VE64::DrawCall> calls;
    for (const VE64::FramebufferPair& pair : f.state().workload().pairs)
        for (const VE64::Projection& projection : pair.projections)
            for (const VE64::DrawCall& call : projection.drawCalls) calls.push_back(call);
    return calls;
}

// Opcodes per family: object texture loads, backgrounds, render mode, move word.
struct Opcodes {
    F family;
    uint32_t loadTexture, bgCopy, bg1Cyc, renderMode, moveWord, half1;
};
constexpr Opcodes kS2DEX{F::S2DEX, 0xC1, 0x02, 0x01, 0xB1, 0xBC, 0xB4};
constexpr Opcodes kS2DEX2{F::S2DEX2, 0x05, 0x0A, 0x09, 0x0B, 0xDB, 0xE1};

uint32_t op(uint32_t opcode, uint32_t rest = 0) { return opcode << 24 | rest; }

// ---- the tables ----

class S2DEXTables : public testing::TestWithParam<Opcodes> {};

TEST_P(S2DEXTables, ModesWordsAndLoadsRunTheirHandlers) {
    const Opcodes o = GetParam();
    RendererFixture f;
    useFamily(f, o.family);
    VE64::RSP& rsp = *f.state().rsp();
    rsp.setFog(100, 7);
    const float fogBefore[2] = {rsp.fogMultiplier, rsp.fogOffset};
    const bool f3dNumbering = o.family == F::S2DEX;
    // G_MOVEWORD: segment 5 set, fog (index 8) ignored.
    const uint32_t segmentW0 = f3dNumbering ? op(o.moveWord, 5u << 10 | 6u) : op(o.moveWord, 6u << 16 | 5u << 2);
    const uint32_t fogW0 = f3dNumbering ? op(o.moveWord, 8u) : op(o.moveWord, 8u << 16);
    // Other mode H: the cycle type field (bits 20-21) set to copy.
    const uint32_t otherModeH = f3dNumbering ? op(0xBA, 20u << 8 | 2u) : op(0xE3, (32u - 20u - 2u) << 8 | 1u);
    // Other mode L: the alpha compare field (bits 0-1) set to dither.
    const uint32_t otherModeL = f3dNumbering ? op(0xB9, 0u << 8 | 2u) : op(0xE2, (32u - 0u - 2u) << 8 | 1u);
    const uint64_t skipped = f.processor().skippedCommands();
    runList(f, o.family,
            {{op(o.renderMode), 0x8u}, {segmentW0, 0x123450}, {fogW0, 0x01000200u}, {otherModeH, 0x00200000u},
             {otherModeL, 0x3u}});
    EXPECT_EQ(f.processor().skippedCommands(), skipped);
    EXPECT_EQ(rsp.objRenderMode, 0x8u);
    EXPECT_EQ(rsp.segment(5), 0x123450u);
    EXPECT_EQ(rsp.fogMultiplier, fogBefore[0]);
    EXPECT_EQ(rsp.fogOffset, fogBefore[1]);
    EXPECT_EQ(f.state().rdp()->otherModeH() & 0x00300000u, 0x00200000u);
    EXPECT_EQ(f.state().rdp()->otherModeL() & 0x3u, 0x3u);
}

// 0xE4 draws a texture rectangle only before the first half word; otherwise it
// does nothing and the next command runs.
TEST_P(S2DEXTables, TextureRectangleOnlyBeforeTheFirstHalfWord) {
    const Opcodes o = GetParam();
    const uint32_t half2 = o.family == F::S2DEX ? 0xB3 : 0xF1;
    const uint32_t rectW0 = op(0xE4, (100u * 4) << 12 | 100u * 4), rectW1 = 10u * 4 << 12 | 10u * 4;
    {
        RendererFixture f;
        useFamily(f, o.family);
        runList(f, o.family, {{rectW0, rectW1}, {op(o.half1), 0}, {op(half2), 0x04000400u}});
        EXPECT_EQ(drawCallsOf(f).size(), 1u);
    }
    {
        RendererFixture f;
        useFamily(f, o.family);
        runList(f, o.family, {{rectW0, rectW1}, {op(o.renderMode), 0x8u}, {op(half2), 0x04000400u}});
        EXPECT_TRUE(drawCallsOf(f).empty());
        EXPECT_EQ(f.state().rsp()->objRenderMode, 0x8u) << "the command after 0xE4 ran";
    }
}

// Object-texture load records: tile, block and palette loads, the status word
// that skips a load already made, and sids without a status word.
TEST_P(S2DEXTables, ObjectTextureLoads) {
    const Opcodes o = GetParam();
    struct Case {
        const char* name;
        ObjectTextureRecord record;
        uint32_t loads;  // loads of the first command
        uint32_t type;
        uint16_t width, lrs, lrt;
        uint8_t siz;    // of tile 7: type bits 11-12
        uint16_t line;  // of tile 7: (tsize + 1) masked by type bits 16-23, in words of 512 bits
    };
    const Case cases[] = {
        // tsize 63: an image 64 texels wide, loaded to lrs 63 * 4; tline 31 the lrt.
        {"tile", {0x34, kImage, 0x40, 63, 7 * 4 + 3, 0, 1, 1}, 1, VE64::LoadOperation::Tile, 64, 63 * 4, 31, 0, 0},
        {"block", {0x33, kImage, 0x00, 255, 0x400, 4, 2, 2}, 1, VE64::LoadOperation::Block, 256, 255 * 4, 0x400, 0, 0},
        {"palette", {0x30, kImage, 0x100, 15, 0, 8, 1, 1}, 1, VE64::LoadOperation::TLUT, 16, 60, 0, 0, 0},
        {"unknown type", {0x3F, kImage, 0, 15, 0, 0, 1, 1}, 0, 0, 16, 0, 0, 0, 0},
        // tsize 1023: lrs 4092 takes all twelve bits of the load word's field.
        {"tile 1024 texels wide", {0x34, kImage, 0, 1023, 0, 0, 1, 1}, 1, VE64::LoadOperation::Tile, 1024, 1023 * 4, 0,
         0, 0},
        // The SDK's own load types: 16-bit loads; a tile load's line from (63 + 1) AND 0xFC.
        {"tile of the SDK's type", {0x00FC1034u, kImage, 0x40, 63, 31, 0, 1, 1}, 1, VE64::LoadOperation::Tile, 64,
         63 * 4, 31, 2, 16},
        {"block of the SDK's type", {0x00001033u, kImage, 0x00, 255, 0x400, 4, 2, 2}, 1, VE64::LoadOperation::Block,
         256, 255 * 4, 0x400, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RendererFixture f;
        useFamily(f, o.family);
        c.record.write(f.rdram(), kRecord);
        runList(f, o.family, {{op(o.loadTexture, 23), kRecord}});
        const VE64::RDP& rdp = *f.state().rdp();
        EXPECT_EQ(rdp.textureImage.width, c.width);
        EXPECT_EQ(rdp.textureImage.address, kImage);
        EXPECT_EQ(rdp.textureImage.fmt, 0);
        EXPECT_EQ(rdp.textureImage.siz, 2) << "object images load as 16-bit";
        EXPECT_EQ(f.state().rsp()->objTextureState, 0x81);
        ASSERT_EQ(loadsOf(f).size(), c.loads);
        if (c.loads == 0) continue;
        const VE64::LoadOperation& load = loadsOf(f)[0];
        EXPECT_EQ(load.type, c.type);
        EXPECT_EQ(load.tileIndex, 7);
        EXPECT_EQ(load.tile.tmem, c.record.tmem);
        EXPECT_EQ(load.uls, 0);
        EXPECT_EQ(load.ult, 0);
        EXPECT_EQ(load.lrs, c.lrs);
        EXPECT_EQ(load.lrt, c.lrt);
        EXPECT_EQ(rdp.tiles[7].fmt, 0);
        EXPECT_EQ(rdp.tiles[7].siz, c.siz);
        EXPECT_EQ(rdp.tiles[7].line, c.line);
        EXPECT_EQ(rdp.tiles[7].tmem, c.record.tmem);
        const VE64::TileDescriptor& t = rdp.tiles[7];
        const int rest[] = {t.palette, t.cmt, t.cms, t.maskt, t.masks, t.shiftt, t.shifts};
        EXPECT_THAT(rest, testing::Each(0)) << "every other field of tile 7 is 0";
    }
}

// The four object-texture load opcodes (G_OBJ_LOADTXTR, _LDTX_SPRITE, _LDTX_RECT
// and _LDTX_RECT_R) each load the record's texture.
TEST_P(S2DEXTables, EachOfTheFourLoadOpcodesLoadsTheRecord) {
    const Opcodes o = GetParam();
    for (uint32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "opcode 0x" << std::hex << o.loadTexture + k);
        RendererFixture f;
        useFamily(f, o.family);
        const ObjectTextureRecord record{0x34, kImage, 0x40, 63, 7 * 4 + 3, 0, 1, 1};
        record.write(f.rdram(), kRecord);
        runList(f, o.family, {{op(o.loadTexture + k, 23), kRecord}});
        ASSERT_EQ(loadsOf(f).size(), 1u);
        EXPECT_EQ(loadsOf(f)[0].type, VE64::LoadOperation::Tile);
        EXPECT_EQ(f.state().rdp()->textureImage.address, kImage);
    }
}

TEST_P(S2DEXTables, AStatusWordSkipsALoadAlreadyMade) {
    const Opcodes o = GetParam();
    struct Case {
        uint16_t sid;
        uint32_t loads;  // after two commands
    };
    for (const Case c : {Case{0, 1}, Case{4, 1}, Case{12, 1}, Case{2, 1}, Case{16, 2}, Case{100, 2}}) {
        SCOPED_TRACE(testing::Message() << "sid " << c.sid);
        RendererFixture f;
        useFamily(f, o.family);
        ObjectTextureRecord record{0x34, kImage, 0, 63, 31, c.sid, 0x5, 0xF};
        record.write(f.rdram(), kRecord);
        runList(f, o.family, {{op(o.loadTexture, 23), kRecord}, {op(o.loadTexture + 1, 23), kRecord}});
        EXPECT_EQ(loadsOf(f).size(), c.loads);
        const uint32_t index = (c.sid >> 2) & 0x3F;
        if (index < 4) {
            EXPECT_EQ(f.state().rsp()->objTextureStatus[index], 0x5u);
        }
    }
}

TEST_P(S2DEXTables, ARecordOutsideRDRAMLoadsNothing) {
    const Opcodes o = GetParam();
    RendererFixture f;
    useFamily(f, o.family);
    runList(f, o.family, {{op(o.loadTexture, 23), (8u << 20) - 8}, {op(o.bgCopy), 0x7FFFF0}, {op(o.bg1Cyc), 0x7FFFF0}});
    EXPECT_TRUE(loadsOf(f).empty());
    EXPECT_TRUE(drawCallsOf(f).empty());
}

INSTANTIATE_TEST_SUITE_P(Families, S2DEXTables, testing::Values(kS2DEX, kS2DEX2),
                         [](const testing::TestParamInfo<Opcodes>& info) {
                             return std::string(info.param.family == F::S2DEX ? "S2DEX" : "S2DEX2");
                         });

// ---- backgrounds ----

// A 16-bit image whose every texel holds its row number.
void plantRowImage(uint8_t* rdram, uint32_t widthTexels, uint32_t rows) {
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < widthTexels; ++x) put16(rdram, kImage + 2 * (y * widthTexels + x), uint16_t(y));
}

// The row number a 16-bit TMEM row starting at word `word` holds in its first
// texel (odd rows have their 32-bit halves swapped).
uint16_t tmemRowValue(const VE64::RDP& rdp, uint32_t row, uint32_t line) {
    const uint32_t at = (row * line * 8 + ((row & 1) ? 4 : 0)) & 0xFFF;
    return static_cast<uint16_t>(rdp.tmem[at] << 8 | rdp.tmem[at + 1]);
}

struct DrawnRow {
    int32_t y;
    uint16_t imageRow;
};

// Replays each rectangle's loads and reads, for every frame row it covers, the
// image row TMEM holds where the rectangle samples it.
std::vector<DrawnRow> sampledRows(RendererFixture& f) {
    VE64::State& state = f.state();
    VE64::RDP& rdp = *state.rdp();
    const VE64::Workload& w = state.workload();
    size_t replayed = 0, rect = 0;
    std::vector<DrawnRow> rows;
    for (const VE64::DrawCall& call : drawCallsOf(f)) {
        const size_t end = size_t(call.firstLoadOperation) + call.loadOperationCount;
        if (end > replayed) {
            rdp.replayLoads(w.drawData.loadOperations.data() + replayed, end - replayed);
            replayed = end;
        }
        const float t0 = w.drawData.triTcFloats[12 * rect + 1];
        ++rect;
        const uint32_t line = rdp.tiles[0].line;
        for (int32_t y = call.rect.top(true); y < call.rect.bottom(true); ++y) {
            const float t = t0 + static_cast<float>(y - call.rect.top(true)) * call.dtdy / 1024.0f;
            rows.push_back({y, tmemRowValue(rdp, static_cast<uint32_t>(std::floor(t)), line)});
        }
    }
    return rows;
}

TEST(S2DEXBackground, ScaledStripsSampleTheImageRowsTheyCover) {
    struct Case {
        const char* name;
        uint16_t imageY;  // rows; a whole number of frame rows (the microcode starts on one)
        uint16_t scale;   // 5.10, both axes
        uint32_t renderMode;
        uint32_t rows = 40;  // of the image
        uint16_t imageX = 0;  // texels: the rows wrap across the image's right edge
        int32_t imageYorig = 0;  // rows: where the strips' phase starts
    };
    constexpr uint32_t kWidth = 64;
    for (const Case c : {Case{"top", 0, 1024, 0}, Case{"crossing the bottom", 20, 1024, 0},
                         Case{"odd start", 13, 1024, 0}, Case{"magnified", 7, 512, 0},
                         Case{"bilinear padding", 20, 1024, 0x8}, Case{"reduced", 4, 2048, 0},
                         Case{"an odd number of rows left at the bottom", 20, 1024, 0, 41},
                         Case{"odd rows left, padded", 20, 1024, 0x8, 41},
                         Case{"wrapping across the right edge", 20, 1024, 0, 41, 24},
                         Case{"wrapping, padded", 13, 1024, 0x8, 40, 24},
                         // 30 rows a strip: the first one shows a single frame row.
                         Case{"a first strip of one row", 29, 1024, 0},
                         // Strips that start at imageY itself show the same rows.
                         Case{"strips from imageY", 20, 1024, 0, 40, 0, 20},
                         Case{"strips from imageY, magnified", 7, 512, 0, 40, 0, 7},
                         // imageY at the image's height is its top again.
                         Case{"imageY at the bottom edge", 40, 1024, 0}}) {
        const uint32_t kRows = c.rows;
        SCOPED_TRACE(c.name);
        RendererFixture f;
        useFamily(f, F::S2DEX2);
        VE64::EnhancementConfiguration enhancements;
        enhancements.s2dex.framebufferFastPath = false;
        enhancements.s2dex.fixBilerpMismatch = false;
        VE64::ComponentLinks links = f.state().links();
        links.enhancementConfig = &enhancements;
        f.state().setup(links);
        plantRowImage(f.rdram(), kWidth, kRows);
        BackgroundRecord bg;
        bg.imageW = kWidth * 4;
        bg.imageH = kRows * 4;
        bg.imageY = static_cast<uint16_t>(c.imageY * 32);
        bg.imageX = static_cast<uint16_t>(c.imageX * 32);
        bg.frameW = 320 * 4;
        bg.frameH = 240 * 4;
        bg.scaleW = bg.scaleH = c.scale;
        bg.imageYorig = c.imageYorig * 32;
        bg.write(f.rdram(), kRecord);
        runList(f, F::S2DEX2, {{op(0x0B), c.renderMode}, {op(0x09), kRecord}});
        const std::vector<DrawnRow> rows = sampledRows(f);
        // The frame shows one image height from imageY on, wrapping at the bottom.
        const int32_t expectedRows = static_cast<int32_t>(((kRows * 4 * 1024 / c.scale - 1) & ~3u) / 4);
        ASSERT_EQ(static_cast<int32_t>(rows.size()), expectedRows);
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].y, static_cast<int32_t>(i)) << "rows drawn once each, top to bottom";
            const uint32_t expected = (c.imageY + static_cast<uint32_t>(i) * c.scale / 1024) % kRows;
            ASSERT_EQ(rows[i].imageRow, expected) << "frame row " << rows[i].y;
        }
    }
}

TEST(S2DEXBackground, CopyModeStripsOfTmemRows) {
    RendererFixture f;
    useFamily(f, F::S2DEX);
    plantRowImage(f.rdram(), 64, 40);
    BackgroundRecord bg = wholeImage(64, 40);
    bg.frameX = 8 * 4;
    bg.frameY = 4 * 4;
    bg.scaleH = 16 * 4;  // tmemH: 16 rows a strip
    bg.write(f.rdram(), kRecord);
    runList(f, F::S2DEX, {{op(0x02), kRecord}});
    const VE64::RDP& rdp = *f.state().rdp();
    EXPECT_EQ(rdp.tiles[0].line, 16) << "one 64-bit word per 4 texels of a row";
    // Two whole strips; the 8 rows below them are not drawn.
    ASSERT_EQ(loadsOf(f).size(), 2u);
    EXPECT_EQ(loadsOf(f)[1].ult, 64);
    EXPECT_EQ(loadsOf(f)[1].lrt, 124);
    const std::vector<VE64::DrawCall> calls = drawCallsOf(f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].rect.uly, (4 + 16) * 4);
    EXPECT_EQ(calls[1].dsdx, 4096);
    const std::vector<DrawnRow> rows = sampledRows(f);
    for (const DrawnRow& row : rows) ASSERT_EQ(row.imageRow, uint16_t(row.y - 4)) << "frame row " << row.y;
}

// Copy-mode strips of one TMEM row, of several, of as many as TMEM holds, drawn in copy
// mode (whose rectangles hold their last row): each strip loads its own image
// rows and draws them in as many frame rows, as many whole
// strips as the image holds; a strip taller than the image draws nothing.
TEST(S2DEXBackground, CopyModeStripsOfOneRowOrMore) {
    struct Case {
        uint16_t tmemRows;
        uint32_t strips;
    };
    for (const Case c : {Case{1, 40}, Case{2, 20}, Case{16, 2}, Case{32, 1}, Case{41, 0}}) {
        SCOPED_TRACE(testing::Message() << c.tmemRows << " rows a strip");
        RendererFixture f;
        useFamily(f, F::S2DEX);
        plantRowImage(f.rdram(), 64, 40);
        BackgroundRecord bg = wholeImage(64, 40);
        bg.frameX = 8 * 4;
        bg.frameY = 4 * 4;
        bg.scaleH = static_cast<uint16_t>(c.tmemRows * 4);
        bg.write(f.rdram(), kRecord);
        runList(f, F::S2DEX, {{0xEF000000u | 2u << 20, 0}, {op(0x02), kRecord}});  // copy mode
        const auto& loads = loadsOf(f);
        ASSERT_EQ(loads.size(), c.strips);
        for (uint32_t i = 0; i < c.strips; ++i) {
            EXPECT_EQ(loads[i].ult, i * c.tmemRows * 4) << "strip " << i;
            EXPECT_EQ(loads[i].lrt, ((i + 1) * c.tmemRows - 1) * 4) << "strip " << i;
        }
        const std::vector<DrawnRow> rows = sampledRows(f);
        ASSERT_EQ(rows.size(), size_t{c.strips} * c.tmemRows);
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].y, static_cast<int32_t>(4 + i)) << "rows drawn once each, top to bottom";
            ASSERT_EQ(rows[i].imageRow, uint16_t(i)) << "frame row " << rows[i].y;
        }
    }
}

TEST(S2DEXBackground, WhatDrawsNothing) {
    struct Case {
        const char* name;
        uint32_t opcode;
        std::function<void(BackgroundRecord&)> change;
    };
    const Case cases[] = {
        {"copy image shorter than its strips", 0x0A, [](BackgroundRecord& b) { b.imageH = 8 * 4; }},
        {"copy with no TMEM rows", 0x0A, [](BackgroundRecord& b) { b.scaleH = 0; }},
        {"copy of an empty image", 0x0A, [](BackgroundRecord& b) { b.imageW = 0; }},
        {"scaled frame left of the scissor", 0x09, [](BackgroundRecord& b) { b.frameX = -400 * 4; }},
        {"scaled empty image", 0x09, [](BackgroundRecord& b) { b.imageH = 0; }},
        {"scaled strips of no rows", 0x09,
         [](BackgroundRecord& b) {
             b.imageW = b.frameW = 4000 * 4;
             b.scaleW = 4096;  // a TMEM row would need 1001 words
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RendererFixture f;
        useFamily(f, F::S2DEX2);
        BackgroundRecord bg = wholeImage(64, 40);
        bg.scaleH = 16 * 4;
        if (c.opcode == 0x09) bg.scaleH = 1024;
        c.change(bg);
        bg.write(f.rdram(), kRecord);
        runList(f, F::S2DEX2, {{op(c.opcode), kRecord}});
        EXPECT_TRUE(drawCallsOf(f).empty());
        EXPECT_TRUE(loadsOf(f).empty());
    }
}

// scaleW and scaleH 0 count as 1 (the smallest step): no division by zero.
TEST(S2DEXBackground, ScaleZeroIsTakenAsOne) {
    RendererFixture f;
    useFamily(f, F::S2DEX2);
    plantRowImage(f.rdram(), 64, 40);
    BackgroundRecord bg = wholeImage(64, 40);
    bg.frameW = bg.frameH = 32 * 4;
    bg.scaleW = 0;
    bg.scaleH = 0;
    bg.write(f.rdram(), kRecord);
    runList(f, F::S2DEX2, {{op(0x09), kRecord}});
    const std::vector<VE64::DrawCall> calls = drawCallsOf(f);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].dsdx, 1);
    EXPECT_EQ(calls[0].dtdy, 1);
}

// Bilinear object render mode pads each strip by a row, unless "Fix Bilerp
// Mismatch" is on and the RDP samples points.
TEST(S2DEXBackground, BilerpPadding) {
    struct Case {
        bool fix;
        uint32_t filter;  // other mode H bits 12-13
        bool padded;
    };
    const Case cases[] = {{true, 0x0000, false}, {false, 0x0000, true}, {true, 0x2000, true}, {false, 0x2000, true}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "fix " << c.fix << " filter " << c.filter);
        RendererFixture f;
        useFamily(f, F::S2DEX2);
        VE64::EnhancementConfiguration enhancements;
        enhancements.s2dex.fixBilerpMismatch = c.fix;
        enhancements.s2dex.framebufferFastPath = false;
        VE64::ComponentLinks links = f.state().links();
        links.enhancementConfig = &enhancements;
        f.state().setup(links);
        BackgroundRecord bg = wholeImage(64, 120);
        bg.frameW = 32 * 4;
        bg.write(f.rdram(), kRecord);
        runList(f, F::S2DEX2,
                {{op(0x0B), 0x8u}, {op(0xE3, (32u - 12u - 2u) << 8 | 1u), c.filter}, {op(0x09), kRecord}});
        ASSERT_FALSE(loadsOf(f).empty());
        // 1024 texels x 32 a row (+32 padded), 128 a TMEM word: line 9 (10 padded),
        // 56 rows a strip (512 / 10 - 1 = 50 padded), each loaded with one more row.
        const VE64::LoadOperation& first = loadsOf(f)[0];
        EXPECT_EQ(first.tile.line, c.padded ? 10 : 9);
        EXPECT_EQ(first.lrt, c.padded ? 51 * 4 - 1 : 56 * 4 - 1) << "rows loaded: the strip's plus padding";
    }
}

// With "Framebuffer Fast Path" on, a copy background whose image is a drawn
// framebuffer is drawn whole: one load, one rectangle, in a replacement group.
TEST(S2DEXBackground, ADrawnFramebufferTakesTheFastPath) {
    RendererFixture f;
    useFamily(f, F::S2DEX2);
    VE64::EmulatorConfiguration emulator;
    emulator.framebuffer.copyWithGPU = true;
    VE64::ComponentLinks links = f.state().links();
    links.emulatorConfig = &emulator;
    f.state().setup(links);
    // Draw into a 64-wide colour image at kImage, then a new colour image.
    const uint32_t fill[] = {0xEF000000u | 0x300000u, 0, 0xFF10003Fu, kImage, 0xED000000u, (64u * 4) << 12 | 40u * 4,
                             0xF6000000u | (63u * 4) << 12 | 39u * 4, 0, 0xFF10003Fu, 0x200000,
                             0xF6000000u | (63u * 4) << 12 | 39u * 4, 0};
    Commands commands;
    for (size_t i = 0; i < std::size(fill); i += 2) commands.push_back({fill[i], fill[i + 1]});
    BackgroundRecord bg = wholeImage(64, 40);
    bg.scaleH = 16 * 4;
    bg.write(f.rdram(), kRecord);
    commands.push_back({0xEF000000u | 0x200000u, 0});
    commands.push_back({op(0x0A), kRecord});
    runList(f, F::S2DEX2, commands);
    const VE64::Workload& w = f.state().workload();
    ASSERT_EQ(w.replacementGroups.size(), 1u);
    EXPECT_EQ(w.replacementGroups[0].range.count, 1u);
    EXPECT_EQ(drawCallsOf(f).size(), 3u) << "the two fills and the one background rectangle";
    ASSERT_EQ(loadsOf(f).size(), 1u);
    EXPECT_EQ(loadsOf(f)[0].lrs, 64 * 4 - 4) << "the whole image: imageW - 4";
    EXPECT_EQ(loadsOf(f)[0].lrt, 40 * 4 - 4) << "the whole image: imageH - 4";
}

// Without either, the strips are drawn in one group named by the image's hash.
TEST(S2DEXBackground, StripsGatherInOneGroupNamedByTheImage) {
    RendererFixture f;
    useFamily(f, F::S2DEX2);
    plantRowImage(f.rdram(), 64, 40);
    BackgroundRecord bg = wholeImage(64, 40);
    bg.scaleH = 8 * 4;
    bg.write(f.rdram(), kRecord);
    runList(f, F::S2DEX2, {{op(0x0A), kRecord}, {op(0x0A), kRecord}});
    const VE64::Workload& w = f.state().workload();
    ASSERT_EQ(w.replacementGroups.size(), 2u) << "one per command";
    EXPECT_EQ(w.replacementGroups[0].range.count, 5u);
    EXPECT_EQ(w.replacementGroups[0].range.firstDrawCall, 0u);
    EXPECT_EQ(w.replacementGroups[1].range.firstDrawCall, 5u);
    EXPECT_NE(w.replacementGroups[0].hash, 0u);
    EXPECT_EQ(w.replacementGroups[0].hash, w.replacementGroups[1].hash);
}

// A pack holding a replacement for the background's image (found by the hash of
// the RDRAM bytes a whole-image load reads): both backgrounds draw the image
// whole, in one rectangle whose tile is named by that hash, so that the
// replacement is what the draw shows; without it they draw strips.
TEST(S2DEXBackground, AReplacementFoundByTheImagesHashTakesTheFastPath) {
    struct Case {
        const char* name;
        uint32_t opcode;
        uint32_t stripLoads;
    };
    for (const Case c : {Case{"copy", 0x0A, 5}, Case{"scaled", 0x09, 2}}) {
        SCOPED_TRACE(c.name);
        BackgroundRecord bg = wholeImage(64, 40);
        bg.scaleH = c.opcode == 0x0A ? 8 * 4 : 1024;
        uint64_t hash = 0;
        {
            RendererFixture f;
            useFamily(f, F::S2DEX2);
            plantRowImage(f.rdram(), 64, 40);
            bg.write(f.rdram(), kRecord);
            runList(f, F::S2DEX2, {{op(c.opcode), kRecord}});
            EXPECT_EQ(loadsOf(f).size(), c.stripLoads) << "no replacement: strips";
            ASSERT_EQ(f.state().workload().replacementGroups.size(), 1u);
            hash = f.state().workload().replacementGroups[0].hash;
            for (const VE64::DrawCallTile& tile : f.state().workload().drawData.callTiles)
                EXPECT_FALSE(tile.namedByImage);
        }
        cvtest::TempDir pack;
        const std::string name = VE64::ReplacementDatabase::hashToString(hash);
        cvtest::write_file(pack / (name + ".png"), "not decoded here");
        cvtest::write_file(pack / "ve64.json", R"({"textures": [{"hashes": {"ve64": ")" + name + R"("}}]})");
        VE64::TextureCache cache;
        ASSERT_TRUE(cache.loadReplacementDirectory({pack.path().string(), ""}));
        RendererFixture f;
        useFamily(f, F::S2DEX2);
        VE64::ComponentLinks links = f.state().links();
        links.textureCache = &cache;
        f.state().setup(links);
        plantRowImage(f.rdram(), 64, 40);
        bg.write(f.rdram(), kRecord);
        runList(f, F::S2DEX2, {{cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1}, {op(c.opcode), kRecord}});
        const VE64::Workload& w = f.state().workload();
        EXPECT_EQ(loadsOf(f).size(), 1u) << "the whole image at once";
        ASSERT_EQ(drawCallsOf(f).size(), 1u);
        ASSERT_EQ(w.replacementGroups.size(), 1u);
        EXPECT_EQ(w.replacementGroups[0].hash, hash);
        EXPECT_EQ(w.replacementGroups[0].range.count, 1u);
        const VE64::DrawCall call = drawCallsOf(f)[0];
        ASSERT_GE(call.tileCount, 1u);
        const VE64::DrawCallTile& tile = w.drawData.callTiles[call.firstTile];
        EXPECT_TRUE(tile.namedByImage);
        EXPECT_EQ(tile.textureReference, hash);
        EXPECT_EQ(f.state().rdp()->tileReplacements[0], 0u) << "detached after the draw";
    }
}

// G_LOAD_UCODE in an F3DEX2 list switches to S2DEX2 when the databases name the
// microcode it loads so; the next command runs with the 2D table.
TEST(S2DEXBackground, LoadUcodeSwitchesIntoS2DEX2) {
    constexpr uint32_t kText2D = 0x200000, kData2D = 0x202000;
    static const VE64::GBIDescription k2D{"S2DEX2 test build", F::S2DEX2, false, false, false, false, false};
    RendererFixture f;
    cvtest::plantMicrocode(f.rdram(), kText2D, cvtest::kTestTextSize, 7);
    cvtest::plantMicrocode(f.rdram(), kData2D, cvtest::kTestDataSize, 8);
    // A processor that knows both builds.
    std::vector<VE64::GBIDatabaseEntry> text{
        {cvtest::kTestTextSize, cvtest::hashOf(f.rdram(), cvtest::kTestText, cvtest::kTestTextSize), {&cvtest::kTestF3DEX2}},
        {cvtest::kTestTextSize, cvtest::hashOf(f.rdram(), kText2D, cvtest::kTestTextSize), {&k2D}}};
    std::vector<VE64::GBIDatabaseEntry> data{
        {cvtest::kTestDataSize, cvtest::hashOf(f.rdram(), cvtest::kTestData, cvtest::kTestDataSize), {&cvtest::kTestF3DEX2}},
        {cvtest::kTestDataSize, cvtest::hashOf(f.rdram(), kData2D, cvtest::kTestDataSize), {&k2D}}};
    VE64::DisplayListProcessor processor(std::move(text), std::move(data));
    processor.setState(&f.state());
    VE64::ComponentLinks links = f.state().links();
    links.displayListProcessor = &processor;
    f.state().setup(links);
    processor.loadUcodeGBI(cvtest::kTestText, cvtest::kTestData, true);
    ASSERT_EQ(processor.currentGBI()->family, F::F3DEX2);
    f.state().rsp()->objTextureState = 0;
    const uint32_t list[] = {0xE1000000u, kData2D, 0xDD000000u, kText2D, op(0x0B), 0x8u, 0xDF000000u, 0};
    for (size_t i = 0; i < std::size(list); i += 2) f.command(kList + 4 * static_cast<uint32_t>(i), list[i], list[i + 1]);
    processor.processDisplayList(kList);
    ASSERT_EQ(processor.currentGBI()->family, F::S2DEX2);
    EXPECT_EQ(f.state().rsp()->objTextureState, 0x80) << "S2DEX2's reset ran";
    EXPECT_EQ(f.state().rsp()->objRenderMode, 0x8u) << "G_OBJ_RENDERMODE ran with the 2D table";
}

}  // namespace

namespace {

// A scaled background clipped by the scissor on the left starts at the scissor's
// left edge and shows the image from the column that lies there: a 320-texel
// image at one texel a pixel under a scissor from x 40 (frame at x 0).
TEST(S2DEXBackground, AScaledBackgroundClippedOnTheLeftStartsAtTheScissor) {
    RendererFixture f;
    useFamily(f, F::S2DEX2);
    plantRowImage(f.rdram(), 320, 40);
    BackgroundRecord bg = wholeImage(320, 40);
    bg.scaleW = bg.scaleH = 1024;
    bg.write(f.rdram(), kRecord);
    runList(f, F::S2DEX2, {{0xED000000u | (40u * 4) << 12, (320u * 4) << 12 | 240u * 4}, {op(0x09), kRecord}});
    std::vector<VE64::DrawCall> calls = drawCallsOf(f);
    calls.push_back(f.state().pendingDrawCall);
    ASSERT_GT(calls.size(), 1u);
    for (const VE64::DrawCall& call : calls) {
        if (call.triangleCount == 0) continue;
        EXPECT_EQ(call.rect.left(true), 40);
        EXPECT_EQ(call.rect.right(true), 319);
    }
    // The first strip's texture image starts at image column 40.
    const auto& loads = f.state().workload().drawData.loadOperations;
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.front().textureImage.address, kImage + 2 * 40);
}

}  // namespace

namespace {

// The fixture's state with "Framebuffer Fast Path" off; `enhancements` outlives
// its draws.
void withoutFastPath(RendererFixture& f, VE64::EnhancementConfiguration& enhancements) {
    enhancements.s2dex.framebufferFastPath = false;
    VE64::ComponentLinks links = f.state().links();
    links.enhancementConfig = &enhancements;
    f.state().setup(links);
}

// A scaled background given as a frame of one row (frameH 4, one row in 10.2)
// still draws that row, from the image row at imageY.
TEST(S2DEXBackground, AFrameOfOneRowDrawsThatRow) {
    for (const uint16_t imageY : {uint16_t{0}, uint16_t{7}}) {
        SCOPED_TRACE(testing::Message() << "imageY " << imageY);
        RendererFixture f;
        useFamily(f, F::S2DEX2);
        VE64::EnhancementConfiguration enhancements;
        withoutFastPath(f, enhancements);
        plantRowImage(f.rdram(), 64, 40);
        BackgroundRecord bg = wholeImage(64, 40);
        bg.imageY = static_cast<uint16_t>(imageY * 32);
        bg.frameH = 4;
        bg.write(f.rdram(), kRecord);
        runList(f, F::S2DEX2, {{op(0x09), kRecord}});
        const std::vector<DrawnRow> rows = sampledRows(f);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].y, 0);
        EXPECT_EQ(rows[0].imageRow, imageY);
    }
}

// The strips' TMEM budget: a colour-indexed image gets half of TMEM (the other
// half holds its palette), so its strips hold fewer rows than a 16-bit image's of
// the same width. Copy form: tmemH is halved for colour-indexed images.
TEST(S2DEXBackground, ColourIndexedStripsUseHalfOfTMEM) {
    struct Case {
        const char* name;
        uint8_t fmt, siz;
        uint16_t line;      // of the scaled strips' tile, in 64-bit words
        uint16_t rows;      // a scaled strip's
        uint16_t copyRows;  // a copy strip's, with tmemH 16 rows
    };
    // 64 texels at scale 1: 2048 in 10.5; N = 512 >> siz texels (10.5) a word;
    // line = (2048 + N - 1) / N + 1; rows = (256 for colour index, else 512) / line.
    const Case cases[] = {
        {"16-bit RGBA", 0, 2, 17, 30, 16},
        {"16-bit colour index", 2, 2, 17, 15, 8},
        {"8-bit colour index", 2, 1, 9, 28, 8},
        {"8-bit intensity", 4, 1, 9, 56, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            RendererFixture f;
            useFamily(f, F::S2DEX2);
            VE64::EnhancementConfiguration enhancements;
            withoutFastPath(f, enhancements);
            BackgroundRecord bg = wholeImage(64, 120);
            bg.imageFmt = c.fmt;
            bg.imageSiz = c.siz;
            bg.write(f.rdram(), kRecord);
            runList(f, F::S2DEX2, {{op(0x09), kRecord}});
            ASSERT_FALSE(loadsOf(f).empty());
            EXPECT_EQ(loadsOf(f)[0].tile.line, c.line);
            EXPECT_EQ(loadsOf(f)[0].lrt, c.rows * 4 - 1);
        }
        {
            RendererFixture f;
            useFamily(f, F::S2DEX);
            BackgroundRecord bg = wholeImage(64, 40);
            bg.imageFmt = c.fmt;
            bg.imageSiz = c.siz;
            bg.scaleH = 16 * 4;
            bg.write(f.rdram(), kRecord);
            runList(f, F::S2DEX, {{op(0x02), kRecord}});
            ASSERT_GE(loadsOf(f).size(), 2u);
            EXPECT_EQ(loadsOf(f)[1].ult, c.copyRows * 4);
            EXPECT_EQ(loadsOf(f)[1].lrt, 2 * c.copyRows * 4 - 4);
        }
    }
}

// The drawing tile of either background takes the low byte of imagePal as its
// palette: odd numbers too, for 4-bit images with sixteen palettes.
TEST(S2DEXBackground, TheDrawingTileTakesThePalettesLowByte) {
    struct Case {
        uint16_t imagePal;
        uint8_t palette;
    };
    for (const uint32_t opcode : {0x09u, 0x0Au}) {
        for (const Case c : {Case{5, 5}, Case{15, 15}, Case{0x0103, 3}}) {
            SCOPED_TRACE(testing::Message() << "opcode " << opcode << " imagePal " << c.imagePal);
            RendererFixture f;
            useFamily(f, F::S2DEX2);
            BackgroundRecord bg = wholeImage(64, 40);
            bg.imageFmt = 2;
            bg.imageSiz = 0;
            bg.imagePal = c.imagePal;
            bg.scaleH = opcode == 0x0A ? 16 * 4 : 1024;
            bg.write(f.rdram(), kRecord);
            runList(f, F::S2DEX2, {{op(opcode), kRecord}});
            const VE64::RDP& rdp = *f.state().rdp();
            EXPECT_EQ(rdp.tiles[0].palette, c.palette);
            EXPECT_EQ(rdp.tiles[0].fmt, 2);
            EXPECT_EQ(rdp.tiles[0].siz, 0);
        }
    }
}

}  // namespace

namespace {

// An object-texture load copies ((w0 & 0xFF) + 1) & 0xFF bytes of its record
// into the RSP's buffer, no more: 24, 64, or none at all for 0xFF.
TEST(S2DEXObjects, ALoadCopiesTheRecordBytesItsCommandCounts) {
    struct Case {
        uint32_t low;  // w0's low byte
        uint32_t copied;
    };
    for (const Case c : {Case{23, 24}, Case{0x3F, 64}, Case{0x07, 8}, Case{0xFF, 0}}) {
        SCOPED_TRACE(testing::Message() << "w0 low byte 0x" << std::hex << c.low);
        RendererFixture f;
        useFamily(f, F::S2DEX2);
        for (uint32_t i = 0; i < 96; ++i) f.rdram()[kRecord + i] = static_cast<uint8_t>(0x40 + i);
        ObjectTextureRecord{0x34, kImage, 0x40, 63, 31, 0, 1, 1}.write(f.rdram(), kRecord);
        VE64::RSP& rsp = *f.state().rsp();
        std::memset(rsp.objTextureBuffer, 0xEE, sizeof rsp.objTextureBuffer);
        runList(f, F::S2DEX2, {{op(0x05, c.low), kRecord}});
        for (uint32_t i = 0; i < sizeof rsp.objTextureBuffer; ++i)
            ASSERT_EQ(rsp.objTextureBuffer[i], i < c.copied ? f.rdram()[kRecord + i] : 0xEE) << "byte " << i;
    }
}

// The first strip of a scaled background starts tFrac (1/32 rows) into its
// first row: F = scaleH x floor(imageY x 32 / scaleH), tFrac = (F / 32) AND 31.
TEST(S2DEXBackground, TheFirstStripStartsTFracIntoItsRow) {
    struct Case {
        uint16_t imageY;  // 10.5
        uint16_t scale;
        float t;          // rows
    };
    for (const Case c : {Case{0, 1024, 0.0f}, Case{32, 512, 0.0f}, Case{48, 512, 0.5f}, Case{16, 512, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "imageY " << c.imageY << ", scale " << c.scale);
        RendererFixture f;
        useFamily(f, F::S2DEX2);
        VE64::EnhancementConfiguration enhancements;
        withoutFastPath(f, enhancements);
        BackgroundRecord bg = wholeImage(64, 40);
        bg.frameW = 64 * 4;
        bg.frameH = 120 * 4;
        bg.imageY = c.imageY;
        bg.scaleW = bg.scaleH = c.scale;
        bg.write(f.rdram(), kRecord);
        runList(f, F::S2DEX2, {{op(0x09), kRecord}});
        ASSERT_FALSE(drawCallsOf(f).empty());
        EXPECT_FLOAT_EQ(f.state().workload().drawData.triTcFloats[1], c.t);
    }
}

}  // namespace
