// The rewrite's copies, word for word, their buffers and the limits that submit
// a task unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "port/hud/hud_classes.h"
#include "port/hud/hud_keys.h"
#include "port/hud/hud_rewrite.h"
#include "port/hud_inspector.h"
#include "tests/port/fresh_port_system.h"
#include "tests/port/hud/display_list_builder.h"
#include "tests/support/fresh_process.h"

namespace {

using cvtest::DisplayListBuilder;
using cvtest::kList;
using Words = std::vector<uint32_t>;

constexpr uint32_t kMarker0 = 0xE0525464u, kMarker1 = 0x10000064u;

Words words_at(uint8_t* rdram, uint32_t address, size_t count) {
    Words w;
    for (size_t i = 0; i < count; ++i) w.push_back(vuderu::load_u32(rdram, address + 4 * static_cast<uint32_t>(i)));
    return w;
}

// Each test starts with a fresh HUD record: buffer A next, the rewrite on, the
// reports not yet given.
class HudRewriteTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("CV_NO_HUD_REWRITE");
        cv::hud::set_inspector_enabled(true);
    }
    // Rewrites kList; the copy's words up to the copied G_ENDDL of the top list.
    Words rewrite(uint32_t expected_buffer, size_t words) {
        const uint32_t copy = cv::hud::rewrite_hud_list(ram_.rdram(), kList);
        EXPECT_EQ(copy, expected_buffer);
        return copy == 0 ? Words{} : words_at(ram_.rdram(), copy, words);
    }
    std::string tex_key(uint32_t address) {
        return cv::hud::make_tex_key(ram_.rdram(), address, address & 0x1FFFFFFF);
    }
    cvtest::FreshPortSystem port_;
    cvtest::RdramFixture ram_;
};

TEST_F(HudRewriteTest, ARightTextureRectangleIsWrappedInTheExtendedScissorAndRectAlign) {
    uint8_t* r = ram_.rdram();
    DisplayListBuilder(r, kList)
        .texture(0x80250000u)
        .cmd(0xED000000u, 0x005003C0u)
        .tex_rect(300, 10, 316, 26)
        .end();
    cv::hud::set_override(tex_key(0x80250000u), cv::hud::kRight);
    const uint32_t rect_w0 = 0xE4000000u | DisplayListBuilder::corner(316, 26);
    const Words expected = {kMarker0, kMarker1, 0xFD100000u, 0x80250000u, 0xED000000u, 0x005003C0u,
                            0x64000005u, 0x01000000u, 0x00000000u, 0x000003C0u,             // extended scissor
                            0x64000006u, 0x00400400u, 0xFB000000u, 0xFB000000u,             // rect align right
                            rect_w0, DisplayListBuilder::corner(300, 10), 0xE1000000u, 0, 0xF1000000u, 0x04000400u,
                            0x64000006u, 0x00800800u, 0, 0,                                 // rect align off
                            0xED000000u, 0x005003C0u,                                       // the game's scissor
                            0xDF000000u, 0};
    EXPECT_EQ(rewrite(0x807C8000u, expected.size()), expected);
    // The game's list is as it was.
    EXPECT_EQ(vuderu::load_u32(r, kList + 16), rect_w0);
}

// A scissor with fractions in its top left corner and mode bits 2: the extended
// scissor keeps the mode and drops the fractions of the left and top edges.
TEST_F(HudRewriteTest, TheExtendedScissorDropsTheCornersFractionsAndKeepsTheMode) {
    uint8_t* r = ram_.rdram();
    DisplayListBuilder(r, kList)
        .texture(0x80250000u)
        .cmd(0xED043023u, 0x025003C0u)
        .tex_rect(300, 10, 316, 26)
        .end();
    cv::hud::set_override(tex_key(0x80250000u), cv::hud::kRight);
    const Words copy = rewrite(0x807C8000u, 10);
    ASSERT_EQ(copy.size(), 10u);
    EXPECT_EQ(Words(copy.begin() + 4, copy.end()),
              (Words{0xED043023u, 0x025003C0u, 0x64000005u, 0x01000002u, 0x00400020u, 0x000003C0u}));
}

// A fill rectangle is classified by the key of all four of its edges.
TEST_F(HudRewriteTest, AFillIsClassifiedByAllFourEdges) {
    uint8_t* r = ram_.rdram();
    DisplayListBuilder(r, kList).cmd(0xED000000u, 0x005003C0u).fill_rect(10, 12, 20, 26).end();
    cv::hud::set_override(cv::hud::make_fill_key(0, 10, 12, 20, 26), cv::hud::kLeft);
    const uint32_t fill_w0 = vuderu::load_u32(r, kList + 8), fill_w1 = vuderu::load_u32(r, kList + 12);
    const Words expected = {kMarker0, kMarker1, 0xED000000u, 0x005003C0u,
                            0x64000005u, 0x01000000u, 0, 0x3C0,     // extended scissor
                            0x64000006u, 0, 0, 0,                   // rect align left
                            fill_w0, fill_w1,
                            0x64000006u, 0x00800800u, 0, 0,         // rect align off
                            0xED000000u, 0x005003C0u, 0xDF000000u, 0};
    EXPECT_EQ(rewrite(0x807C8000u, expected.size()), expected);
}

// While the colour image is the 640-wide buffer at 0x400000 the right-aligned
// offsets are minus 640 (0xF6000000) and the scissor's right edge counts from
// 640; back on another image they count from 320 again.
TEST_F(HudRewriteTest, TheWideColourImageShiftsByItsOwnWidth) {
    uint8_t* r = ram_.rdram();
    DisplayListBuilder(r, kList)
        .texture(0x80250000u)
        .cmd(0xFF10027Fu, 0x00400000u)
        .cmd(0xED000000u, 0x00A00780u)
        .tex_rect(600, 10, 616, 26)
        .cmd(0xFF10013Fu, 0x00100000u)
        .cmd(0xED000000u, 0x005003C0u)
        .tex_rect(300, 10, 316, 26)
        .end();
    cv::hud::set_override(tex_key(0x80250000u), cv::hud::kRight);
    const uint32_t wide_w0 = 0xE4000000u | DisplayListBuilder::corner(616, 26);
    const uint32_t narrow_w0 = 0xE4000000u | DisplayListBuilder::corner(316, 26);
    const Words expected = {kMarker0, kMarker1, 0xFD100000u, 0x80250000u, 0xFF10027Fu, 0x00400000u,
                            0xED000000u, 0x00A00780u,
                            0x64000005u, 0x01000000u, 0x00000000u, 0x00000780u,             // extended scissor
                            0x64000006u, 0x00400400u, 0xF6000000u, 0xF6000000u,             // rect align right
                            wide_w0, DisplayListBuilder::corner(600, 10), 0xE1000000u, 0, 0xF1000000u, 0x04000400u,
                            0x64000006u, 0x00800800u, 0, 0,                                 // rect align off
                            0xED000000u, 0x00A00780u,                                       // the game's scissor
                            0xFF10013Fu, 0x00100000u, 0xED000000u, 0x005003C0u,
                            0x64000005u, 0x01000000u, 0x00000000u, 0x000003C0u,
                            0x64000006u, 0x00400400u, 0xFB000000u, 0xFB000000u,
                            narrow_w0, DisplayListBuilder::corner(300, 10), 0xE1000000u, 0, 0xF1000000u, 0x04000400u,
                            0x64000006u, 0x00800800u, 0, 0,
                            0xED000000u, 0x005003C0u,
                            0xDF000000u, 0};
    EXPECT_EQ(rewrite(0x807C8000u, expected.size()), expected);
}

// Each class around a call, a branch and a fill rectangle, with a viewport,
// scissor and projection seen before.
TEST_F(HudRewriteTest, EveryClassWrapsCallsBranchesAndFills) {
    uint8_t* r = ram_.rdram();
    const uint32_t sub = 0x80120000u, tail = 0x80130000u;
    DisplayListBuilder(r, sub).cmd(0xE7000000u, 0).end();
    DisplayListBuilder(r, tail).fill_rect(10, 10, 20, 20).end();
    DisplayListBuilder(r, kList)
        .viewport(0x80220000u)
        .cmd(0xED000000u, 0x005003C0u)
        .matrix(0x80210000u, true, true, false)
        .call(sub)
        .branch(tail);
    const std::string sub_key = cv::hud::make_dl_key(r, sub, sub & 0x1FFFFFFF);
    const std::string tail_key = cv::hud::make_dl_key(r, tail, tail & 0x1FFFFFFF);
    const std::string fill_key = cv::hud::make_fill_key(0, 10, 10, 20, 20);
    const Words viewport = {0xDC080008u, 0x80220000u}, scissor = {0xED000000u, 0x005003C0u},
                projection = {0xDA380007u, 0x80210000u};
    const Words ext_scissor = {0x64000005u, 0x01000000u, 0, 0x3C0};
    struct Wrap {
        Words list_open, list_close, rect_open, rect_close;
    };
    const auto cat = [](std::initializer_list<Words> parts) {
        Words all;
        for (const Words& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Wrap wraps[] = {
        {},
        {cat({ext_scissor, {0x64000007u, 0, 0, 0}, viewport}), cat({{0x64000007u, 0x800, 0, 0}, viewport, scissor}),
         cat({ext_scissor, {0x64000006u, 0, 0, 0}}), cat({{0x64000006u, 0x00800800u, 0, 0}, scissor})},
        {cat({ext_scissor, {0x64000007u, 0x400, 0xFB000000u, 0}, viewport}),
         cat({{0x64000007u, 0x800, 0, 0}, viewport, scissor}),
         cat({ext_scissor, {0x64000006u, 0x00400400u, 0xFB000000u, 0xFB000000u}}),
         cat({{0x64000006u, 0x00800800u, 0, 0}, scissor})},
        {cat({{0x6400000Cu, 0xFFFFFFFFu, 0x00120002u, 0}, projection}),
         cat({{0x6400000Cu, 0xFFFFFFFFu, 0x00020002u, 0}, projection}), {0x64000033u, 1}, {0x64000033u, 0}},
        {ext_scissor, scissor, ext_scissor, scissor},
    };
    for (int32_t c = 0; c < cv::hud::kHudClassCount; ++c) {
        SCOPED_TRACE(cv::hud::hud_class_name(c));
        cv::hud::clear_overrides();
        for (const std::string& key : {sub_key, tail_key, fill_key}) cv::hud::set_override(key, c);
        const uint32_t buffer = c % 2 == 0 ? 0x807C8000u : 0x807A0000u;
        const Wrap& w = wraps[c];
        const uint32_t after_sub = buffer + 64;  // marker, 3 commands, placeholder, the sub-list's copy
        const Words expected = cat({{kMarker0, kMarker1}, viewport, scissor, projection,
                                    {0xDE010000u, after_sub},  // the placeholder: jumps over the sub-list's copy
                                    {kMarker0, kMarker1, 0xE7000000u, 0, 0xDF000000u, 0},
                                    w.list_open, {0xDE000000u, buffer + 40}, {kMarker0, kMarker1}, w.list_close,
                                    w.list_open,  // the branch to the tail, inlined
                                    w.rect_open, {0xF6000000u | DisplayListBuilder::corner(20, 20),
                                                  DisplayListBuilder::corner(10, 10)},
                                    w.rect_close, w.list_close, {0xDF000000u, 0}});
        const Words copy = rewrite(buffer, expected.size());
        EXPECT_EQ(copy, expected);
    }
}

TEST_F(HudRewriteTest, AStretchedCallWithoutAProjectionWritesOnlyTheGroupCommands) {
    uint8_t* r = ram_.rdram();
    DisplayListBuilder(r, 0x80120000u).end();
    DisplayListBuilder(r, kList).call(0x80120000u).end();
    cv::hud::set_override(cv::hud::make_dl_key(r, 0x80120000u, 0x120000u), cv::hud::kStretch);
    const Words expected = {kMarker0, kMarker1, 0xDE010000u, 0x807C8000u + 32, kMarker0, kMarker1, 0xDF000000u, 0,
                            0x6400000Cu, 0xFFFFFFFFu, 0x00120002u, 0, 0xDE000000u, 0x807C8000u + 16, kMarker0, kMarker1,
                            0x6400000Cu, 0xFFFFFFFFu, 0x00020002u, 0, 0xDF000000u, 0};
    testing::internal::CaptureStderr();
    EXPECT_EQ(rewrite(0x807C8000u, expected.size()), expected);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[cv] HUD rewrite: 1 classified element draw(s) in a 88-byte copy\n");
}

TEST_F(HudRewriteTest, BuffersAlternateAndUnclassifiedListsAreStillCopied) {
    DisplayListBuilder(ram_.rdram(), kList).cmd(0xE7000000u, 0).end();
    testing::internal::CaptureStderr();
    for (uint32_t buffer : {0x807C8000u, 0x807A0000u, 0x807C8000u})
        EXPECT_EQ(rewrite(buffer, 6), (Words{kMarker0, kMarker1, 0xE7000000u, 0, 0xDF000000u, 0}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(HudRewriteTest, CallsBelowDepthNineKeepTheGamesList) {
    uint8_t* r = ram_.rdram();
    for (uint32_t i = 0; i <= 11; ++i) DisplayListBuilder(r, kList + 0x100 * i).call(kList + 0x100 * (i + 1)).end();
    DisplayListBuilder(r, kList + 0x100 * 12).end();
    // The list at depth 10 is copied; its call keeps the game's address.
    const uint32_t copy = cv::hud::rewrite_hud_list(r, kList);
    ASSERT_NE(copy, 0u);
    // Each level: marker, placeholder, then (after the copy of the next level) its call.
    uint32_t at = copy & 0x7FFFFF;
    for (int level = 0; level <= 10; ++level) {
        ASSERT_EQ(vuderu::load_u32(r, 0x80000000u | at), kMarker0) << level;
        at += 8;
        if (level == 10) break;
        EXPECT_EQ(vuderu::load_u32(r, 0x80000000u | at), 0xDE010000u) << level;
        at += 8;
    }
    EXPECT_EQ(vuderu::load_u32(r, 0x80000000u | at), 0xDE000000u);
    EXPECT_EQ(vuderu::load_u32(r, 0x80000000u | (at + 4)), kList + 0x100 * 11);
}

TEST_F(HudRewriteTest, ListsThatDoNotEndOrFitAreSubmittedUnchanged) {
    uint8_t* r = ram_.rdram();
    const auto list_of = [&](int commands) {
        DisplayListBuilder b(r, kList);
        for (int i = 0; i < commands - 1; ++i) b.cmd(0xE7000000u, 0);
        b.end();
    };
    // A buffer holds 20,480 commands: the enable marker and 20,479 more.
    list_of(20479);
    testing::internal::CaptureStderr();
    EXPECT_NE(cv::hud::rewrite_hud_list(r, kList), 0u);
    list_of(20480);
    EXPECT_EQ(cv::hud::rewrite_hud_list(r, kList), 0u);
    // Two lists of 30,000 commands, one called by the other: more than a buffer holds.
    DisplayListBuilder b(r, 0x80300000u);
    for (int i = 0; i < 29999; ++i) b.cmd(0xE7000000u, 0);
    b.end();
    DisplayListBuilder(r, kList).call(0x80300000u).call(0x80300000u).end();
    EXPECT_EQ(cv::hud::rewrite_hud_list(r, kList), 0u);
    DisplayListBuilder(r, kList).branch(kList);  // a branch to itself
    EXPECT_EQ(cv::hud::rewrite_hud_list(r, kList), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[cv] HUD rewrite: a list did not fit or did not end (163840 bytes used); submitted unchanged\n");
}

// 40,000 commands in one list without G_ENDDL end the copy (shown over both
// buffers' room, since one buffer holds fewer commands than that).
TEST_F(HudRewriteTest, FortyThousandCommandsPerList) {
    uint8_t* r = ram_.rdram();
    for (int commands : {40000, 40001}) {
        SCOPED_TRACE(commands);
        DisplayListBuilder b(r, kList);
        for (int i = 0; i < commands - 1; ++i) b.cmd(0xE7000000u, 0);
        b.end();
        std::vector<uint32_t> shadow(2 * cv::hud::HudRewrite::kCapacity / 4, 0);
        cv::hud::HudRewrite rewrite(r, cv::hud::HudRewrite::kBufferA, shadow);
        rewrite.capacity = 2 * cv::hud::HudRewrite::kCapacity;
        const uint32_t copy = rewrite.copy_list(kList, 0);
        EXPECT_EQ(copy != 0 && !rewrite.failed, commands == 40000);
        std::fill(r + cv::hud::HudRewrite::kBufferA, r + cv::hud::HudRewrite::kBufferA + rewrite.capacity, 0);
    }
}

TEST_F(HudRewriteTest, WhatTheGameKeepsInTheBuffersIsNeverOverwritten) {
    uint8_t* r = ram_.rdram();
    DisplayListBuilder(r, kList).cmd(0xE7000000u, 0).end();
    EXPECT_NE(cv::hud::rewrite_hud_list(r, kList), 0u);  // 0x7C8000
    vuderu::store_u32(r, 0x807A0008u, 0x12345678u);       // the game uses the other buffer
    testing::internal::CaptureStderr();
    EXPECT_EQ(cv::hud::rewrite_hud_list(r, kList), 0u);
    EXPECT_EQ(cv::hud::rewrite_hud_list(r, kList), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[cv] HUD rewrite: RDRAM 0x7A0000..0x7C7FFF is in use by the game; rewrite off\n");
    EXPECT_EQ(vuderu::load_u32(r, 0x807A0008u), 0x12345678u);
}

TEST_F(HudRewriteTest, OffWithTheInspectorOrTheSwitch) {
    DisplayListBuilder(ram_.rdram(), kList).end();
    // The switch is read at the first rewrite of a run.
    cvtest::run_in_fresh_process([this] {
        setenv("CV_NO_HUD_REWRITE", "1", 1);
        EXPECT_EQ(cv::hud::rewrite_hud_list(ram_.rdram(), kList), 0u);
    });
    cv::hud::set_inspector_enabled(false);
    EXPECT_EQ(cv::hud::rewrite_hud_list(ram_.rdram(), kList), 0u);
    cv::hud::set_inspector_enabled(true);
    EXPECT_EQ(cv::hud::rewrite_hud_list(ram_.rdram(), kList), 0x807C8000u);
}

}  // namespace
