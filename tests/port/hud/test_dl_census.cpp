// The census report of a list, and which tasks are reported.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "port/hud/dl_census.h"
#include "port/hud/display_list_walker.h"
#include "port/hud_inspector.h"
#include "tests/port/hud/display_list_builder.h"

namespace {

using cvtest::DisplayListBuilder;

using cvtest::kList;

TEST(DisplayListCensus, DueForTheFirstTaskAndEveryNth) {
    struct Case {
        const char* value;
        std::vector<int> reported;  // of tasks 0..7
    };
    const Case cases[] = {{"1", {0, 1, 2, 3, 4, 5, 6, 7}}, {"3", {0, 3, 6}}, {"0", {}}, {"-2", {}}, {"x", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const int interval = cv::hud::census_interval(c.value);
        // The loop never changes this count, so census_due_at() itself has to advance it. With
        // interval 3, tasks 0, 3 and 6 are due; a text that gives no positive interval reports
        // nothing.
        uint64_t count = 0;
        std::vector<int> reported;
        for (int task = 0; task < 8; ++task)
            if (cv::hud::census_due_at(interval, count)) reported.push_back(task);
        EXPECT_EQ(reported, c.reported);
    }
}

TEST(DisplayListCensus, ReportsWhatTheListHolds) {
    cvtest::RdramFixture ram;
    uint8_t* r = ram.rdram();
    // A perspective projection: fovy 60, aspect 4/3, near 10, far 1000.
    const double f = 1 / std::tan(30 * 3.14159265358979 / 180), n = 10, fa = 1000;
    // These elements are enough to recover the camera: the aspect is [5] / [0], near is [14] /
    // ([10] - 1) = -20.202 / -2.0202 = 10, and far is [14] / ([10] + 1) = 1000.
    cv::hud::Matrix4 persp{};
    persp[0] = f / (4.0 / 3);
    persp[5] = f;
    persp[10] = (n + fa) / (n - fa);
    persp[11] = -1;
    persp[14] = 2 * n * fa / (n - fa);
    cvtest::put_fixed_matrix(r, 0x80210000u, persp);
    cv::hud::Matrix4 ortho = cvtest::kIdentityMatrix;
    ortho[0] = 0.5;
    ortho[5] = -0.0083333;
    ortho[12] = -1;
    ortho[13] = 1;
    cvtest::put_fixed_matrix(r, 0x80210040u, ortho);
    cvtest::put_viewport(r, 0x80220000u, 160, 120, 160, 120);
    DisplayListBuilder b(r, kList);
    b.segment(6, 0x00300000u).cmd(0xFF10013Fu, 0x80300000u);
    // Sent three times but expected once in the report: a repeat of the same viewport adds no
    // line.
    for (int i = 0; i < 3; ++i) b.viewport(0x80220000u);
    b.tex_rect(1, 2, 3, 4);  // before any scissor: index 0
    b.cmd(0xED000000u, 0x005003C0u);
    // Opcode 0x06 draws two triangles, so three fall under this projection.
    b.matrix(0x80210000u, true, true, false).triangle(0, 1, 2).cmd(0x06000204u, 0x00000204u);
    // This matrix is multiplied, not loaded, yet the report shows its own values and not those of
    // the product.
    b.matrix(0x80210040u, true, false, false).triangle(0, 1, 2);
    b.fill_colour(0xABCD0001u);
    // With the texture rectangle these make 45. The report prints 40 of them, the last being the
    // fill at x 38, and sums up the other five.
    for (int i = 0; i < 44; ++i) b.fill_rect(i, 0, i + 1, 1);
    b.call(0x06000000u).end();
    // The call through segment 6 lands here and leaves the list at once. This word is not among
    // the 59 commands, which do include the caller's G_ENDDL.
    DisplayListBuilder(r, 0x80300000u).cmd(0x12000000u, 0);

    testing::internal::CaptureStderr();
    cv::hud::print_display_list_census(r, kList);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string expected_head =
        "[cv-dl] list 0 at 0x80100000: 59 commands, 1 calls, 0 vtx loads, 4 tris, 2 matrices, 45 rects, 1 walks left "
        "the list\n"
        "[cv-dl]   G_MOVEWORD DB060018 00300000\n"
        "[cv-dl]   left the list: walk from 0x06000000 (segment 6 base 0x00300000)\n"
        "[cv-dl]   colour image 0x80300000\n"
        "[cv-dl]   viewport 0: scale 160.0,120.0 trans 160.0,120.0 -> x 0.0..320.0 y 0.0..240.0\n"
        "[cv-dl]   scissor 0: 0.0,0.0..320.0,240.0 mode 0\n"
        "[cv-dl]   projection 0: load persp aspect 1.3333 fovy 60.00 near 10.0 far 1000.0 (3 tris)\n"
        "[cv-dl]   projection 1: mul  ortho sx 0.50000 sy -0.00833 tx -1.000 ty 1.000 (1 tris)\n"
        "[cv-dl]   tex  1.0,2.0..3.0,4.0 image 0x00000000 scissor 0\n"
        "[cv-dl]   fill 0.0,0.0..1.0,1.0 colour 0xABCD0001 scissor 0\n";
    EXPECT_EQ(err.substr(0, expected_head.size()), expected_head);
    EXPECT_NE(err.find("[cv-dl]   fill 38.0,0.0..39.0,1.0 colour 0xABCD0001 scissor 0\n[cv-dl]   ... 5 more rects\n"),
              std::string::npos)
        << err;
}

}  // namespace
