// G_SETOTHERMODE_L and G_SETOTHERMODE_H set one field of the other-mode words:
// every field of both words, at its own shift and width, in the F3DEX2 encoding
// (the game's) and in the F3D one. The field takes the command's data and no bit
// beside it changes, in the RSP's other-mode stack and in the RDP it feeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "support/renderer_fixture.h"

namespace other_mode_fields {

using cvtest::RendererFixture;

struct Field {
    const char* name;
    bool high;  // other mode H (else L)
    uint32_t shift, length;
};

// The other-mode fields as the microcode's interface lays them out.
const Field kFields[] = {
    {"AlphaCompare", false, 0, 2},  {"DepthSource", false, 2, 1},   {"RenderMode", false, 3, 29},
    {"Blender", false, 16, 16},     {"WholeLowWord", false, 0, 32}, {"AlphaDither", true, 4, 2},
    {"RGBDither", true, 6, 2},      {"ChromaKey", true, 8, 1},      {"TextureConvert", true, 9, 3},
    {"TextureFilter", true, 12, 2}, {"TextureLUT", true, 14, 2},    {"TextureLOD", true, 16, 1},
    {"TextureDetail", true, 17, 2}, {"Perspective", true, 19, 1},   {"CycleType", true, 20, 2},
    {"ColorDither", true, 22, 1},   {"Pipeline", true, 23, 1},
};

uint32_t fieldMask(const Field& f) {
    return f.length == 32 ? 0xFFFFFFFFu : ((1u << f.length) - 1) << f.shift;
}

// The command words of each encoding: F3DEX2 packs 32 - shift - length and
// length - 1, F3D the shift and the length themselves.
uint32_t f3dex2W0(const Field& f) {
    return (f.high ? 0xE3000000u : 0xE2000000u) | (32 - f.shift - f.length) << 8 | (f.length - 1);
}
uint32_t f3dW0(const Field& f) { return (f.high ? 0xBA000000u : 0xB9000000u) | f.shift << 8 | f.length; }

struct Start {
    const char* name;
    uint32_t h, l;     // the other mode before the command
    enum { Ones, Lowest, Highest } data;  // the command's data: the field all ones, or one end bit of it
};

void expectField(RendererFixture& f, const Field& field, const Start& start, uint32_t w0) {
    VE64::RSP& rsp = *f.state().rsp();
    rsp.setOtherMode(start.h, start.l);
    const uint32_t mask = fieldMask(field);
    const uint32_t data = start.data == Start::Ones     ? mask
                          : start.data == Start::Lowest ? 1u << field.shift
                                                        : mask & ~(mask >> 1);
    f.command(0x1000, w0, data);
    f.command(0x1008, cvtest::kEndDL, 0);
    f.processor().processDisplayList(0x1000);
    const uint32_t before = field.high ? start.h : start.l;
    const uint32_t want = (before & ~mask) | data;
    const uint32_t other = field.high ? start.l : start.h;
    const VE64::OtherModeWords& top = rsp.otherModeStack.top();
    EXPECT_EQ(field.high ? top.h : top.l, want) << std::hex << "data 0x" << data;
    EXPECT_EQ(field.high ? top.l : top.h, other) << "the other word is left alone";
    EXPECT_EQ(field.high ? f.state().rdp()->otherModeH() : f.state().rdp()->otherModeL(), want);
    EXPECT_EQ(field.high ? f.state().rdp()->otherModeL() : f.state().rdp()->otherModeH(), other);
}

const Start kStarts[] = {
    {"over ones, the lowest bit", 0xFFFFFFFFu, 0xFFFFFFFFu, Start::Lowest},
    {"over ones, the highest bit", 0xFFFFFFFFu, 0xFFFFFFFFu, Start::Highest},
    {"over zeros, all ones", 0, 0, Start::Ones},
    {"over a mixed word, all ones", 0x00A5C3F0u, 0x5A3C0F96u, Start::Ones},
    {"over a mixed word, the highest bit", 0x00A5C3F0u, 0x5A3C0F96u, Start::Highest},
};

class OtherModeFields : public testing::TestWithParam<Field> {};

TEST_P(OtherModeFields, TheF3DEX2CommandSetsTheFieldAndNothingBesideIt) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        RendererFixture f;
        expectField(f, GetParam(), start, f3dex2W0(GetParam()));
    }
}

TEST_P(OtherModeFields, TheF3DCommandSetsTheFieldAndNothingBesideIt) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        RendererFixture f;
        f.processor().gbiManager().setForcedFamily(VE64::GBIFamily::F3D);
        f.processor().loadUcodeGBI(0x400000, 0x402000, true);
        ASSERT_EQ(f.processor().currentGBI()->family, VE64::GBIFamily::F3D);
        expectField(f, GetParam(), start, f3dW0(GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OtherModeFields, testing::ValuesIn(kFields),
                         [](const testing::TestParamInfo<Field>& info) { return std::string(info.param.name); });

// One field after another: each command leaves the fields set before it.
TEST(OtherModeFields, FieldsSetOneAfterAnotherAddUp) {
    RendererFixture f;
    f.state().rsp()->setOtherMode(0, 0);
    uint32_t at = 0x1000, h = 0, l = 0;
    for (const Field& field : kFields) {
        if (field.length >= 16) continue;  // the render mode and blender overlap the small fields
        const uint32_t data = 1u << field.shift;
        f.command(at, f3dex2W0(field), data);
        at += 8;
        (field.high ? h : l) |= data;
    }
    f.command(at, cvtest::kEndDL, 0);
    f.processor().processDisplayList(0x1000);
    EXPECT_EQ(f.state().rsp()->otherModeStack.top().h, h);
    EXPECT_EQ(f.state().rsp()->otherModeStack.top().l, l);
    EXPECT_EQ(f.state().rdp()->otherModeH(), h);
    EXPECT_EQ(f.state().rdp()->otherModeL(), l);
}

}  // namespace other_mode_fields
