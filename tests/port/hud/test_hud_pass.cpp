// The HUD pass: switches, the scissor snap before the renderer reads the list,
// numbered frames published with their keys and built-in classes, the reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "port/hud/hud_pass.h"
#include "port/hud_inspector.h"
#include "tests/port/fresh_port_system.h"
#include "tests/port/hud/display_list_builder.h"
#include "tests/support/fresh_process.h"

namespace {

using cvtest::DisplayListBuilder;

using cvtest::kList;

// A fresh HUD record (frame numbers, the reports' limits) for each test. The
// CV_FULL_FRAME and CV_HUD_ELEMENTS_LOG switches are read once per process: the
// tests that depend on them run in a fresh copy of the program.
class HudPass : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this member is constructed anew
    // before each test body.
    cvtest::FreshPortSystem port_;
};

TEST_F(HudPass, SwitchReadings) {
    struct Case {
        const char* value;
        // Expected results of the three readers, in the order they are called below. The first is
        // off just for a leading zero, so unset and empty count as on; the second needs the
        // variable to exist, whatever its text; the third also rejects an empty text and a leading
        // zero.
        bool leading_zero_off, set, not_empty_nor_zero;
    };
    // Only the first character matters: "0x" reads like "0", while " 0" starts with a space and
    // counts as on.
    const Case cases[] = {
        {nullptr, true, false, false}, {"", true, true, false},  {"0", false, true, false},
        {"0x", false, true, false},    {"1", true, true, true},  {"no", true, true, true},
        {" 0", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        EXPECT_EQ(cv::hud::on_unless_leading_zero(c.value), c.leading_zero_off);
        EXPECT_EQ(cv::hud::on_when_set(c.value), c.set);
        EXPECT_EQ(cv::hud::on_unless_empty_or_leading_zero(c.value), c.not_empty_nor_zero);
    }
}

TEST_F(HudPass, SnapsScissorsAndPublishesNumberedFrames) {
    cvtest::run_in_fresh_process([] {
        setenv("CV_HUD_ELEMENTS_LOG", "0", 1);  // on whatever its value
        unsetenv("CV_FULL_FRAME");
        cv::hud::set_inspector_enabled(true);
        cvtest::RdramFixture ram;
        uint8_t* r = ram.rdram();
        // Scissor edges are 12-bit fields in quarter pixels. 0x040 and 0x020 are 16 and 8, 0x4C0
        // and 0x3A0 are 304 and 232; the snap turns this into 0, 0 to 320, 240, written as 0x500
        // and 0x3C0.
        DisplayListBuilder(r, kList)
            .cmd(0xED040020u, 0x004C03A0u)
            .fill_colour(0)
            .fill_rect(197, 143, 277, 223)
            .fill_rect(10, 10, 20, 20)
            .end();
        DisplayListBuilder(r, 0x80110000u).end();

        // One capture spans all three passes, so the text compared at the end also proves that the
        // reports are not repeated.
        testing::internal::CaptureStderr();
        cv::hud::run_hud_pass(r, kList);
        const cv::hud::HudFrame first = cv::hud::published_hud_frame();
        cv::hud::run_hud_pass(r, 0x80110000u);
        const cv::hud::HudFrame empty = cv::hud::published_hud_frame();
        // The first pass changed the scissor in RDRAM itself. Without restoring it, the third pass
        // would meet a list that is already snapped.
        DisplayListBuilder(r, kList).cmd(0xED040020u, 0x004C03A0u);  // the game writes its scissor again
        cv::hud::run_hud_pass(r, kList);
        const std::string err = testing::internal::GetCapturedStderr();

        // These words are read after the third pass, so they show that snapping goes on after its
        // one report.
        EXPECT_EQ(vuderu::load_u32(r, kList), 0xED000000u);
        EXPECT_EQ(vuderu::load_u32(r, kList + 4), 0x005003C0u);
        EXPECT_EQ(first.number, 1u);
        EXPECT_EQ(first.state, 0);
        ASSERT_EQ(first.elements.size(), 2u);
        // Both fills have the same colour, so it is the edges that give this one built-in class 2
        // and the other class 0.
        EXPECT_EQ(first.elements[0].key, "fill:0x00000000@197,143,277,223");
        EXPECT_EQ(first.elements[0].builtin_class, 2);
        EXPECT_TRUE(first.elements[0].rect);
        EXPECT_FALSE(first.elements[0].perspective);
        EXPECT_EQ(first.elements[1].builtin_class, 0);
        EXPECT_EQ(empty.number, 2u);
        EXPECT_TRUE(empty.elements.empty());
        // A list without elements still used up number 2.
        EXPECT_EQ(cv::hud::published_hud_frame().number, 3u);

        EXPECT_EQ(err,
                  "[cv] CV_FULL_FRAME: overscan scissors are drawn full frame\n"
                  "[cv] CV_FULL_FRAME: first list with an overscan scissor: 1 snapped\n"
                  "[cv-el] fill:0x00000000@197,143,277,223  x 197..278 y 143..224 rect\n"
                  "[cv-el] fill:0x00000000@10,10,20,20  x 10..21 y 10..21 rect\n"
                  "[cv] HUD inspector: first frame with 2D elements: 2\n");
    });
}

TEST_F(HudPass, WithTheInspectorOffScissorsAreStillSnappedAndNoFrameIsPublished) {
    cvtest::run_in_fresh_process([] {
        unsetenv("CV_FULL_FRAME");
        cv::hud::set_inspector_enabled(false);
        cvtest::RdramFixture ram;
        // This is the 640x480 case: 0x080, 0x040, 0x980 and 0x740 are 32, 16, 608 and 464 in
        // quarter pixels. The lower right corner becomes 0xA00 and 0x780, which is 640 and 480.
        DisplayListBuilder(ram.rdram(), kList).cmd(0xED080040u, 0x00980740u).fill_rect(10, 10, 20, 20).end();
        cv::hud::run_hud_pass(ram.rdram(), kList);
        EXPECT_EQ(vuderu::load_u32(ram.rdram(), kList + 4), 0x00A00780u);
        // Number 0 is the state before the first publication.
        EXPECT_EQ(cv::hud::published_hud_frame().number, 0u);
    });
}

TEST_F(HudPass, WithBothSwitchesOffTheListIsNotWalked) {
    cvtest::run_in_fresh_process([] {
        setenv("CV_FULL_FRAME", "0", 1);
        cv::hud::set_inspector_enabled(false);
        cvtest::RdramFixture ram;
        // The first test shows that this same scissor is snapped when the switch is on, so finding
        // it unchanged below is down to the switch.
        DisplayListBuilder(ram.rdram(), kList).cmd(0xED040020u, 0x004C03A0u).end();
        testing::internal::CaptureStderr();
        cv::hud::run_hud_pass(ram.rdram(), kList);
        // The notice about the switch is printed even though the pass leaves the list alone.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[cv] CV_FULL_FRAME: overscan scissors are left as the game sets them (CV_FULL_FRAME=0)\n");
        EXPECT_EQ(vuderu::load_u32(ram.rdram(), kList + 4), 0x004C03A0u);
    });
}

}  // namespace
