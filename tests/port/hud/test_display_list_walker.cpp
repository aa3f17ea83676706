// The walker over display lists written into a test RDRAM: limits, segments,
// matrices, vertices, the scissor snap and the rectangle commands' half commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "port/hud/display_list_walker.h"
#include "tests/port/fresh_port_system.h"
#include "tests/port/hud/display_list_builder.h"

namespace {

using cv::hud::DisplayListPass;
using cvtest::DisplayListBuilder;

using cvtest::kList;

// One list and what its walk must leave behind. build writes the commands before the pass exists;
// check receives the finished pass and the same RDRAM, since the scissor case looks at words the
// walk has rewritten.
struct WalkCase {
    const char* name;
    std::function<void(uint8_t*)> build;
    std::function<void(const DisplayListPass&, uint8_t*)> check;
};

TEST(DisplayListWalker, FollowsListsAsTheRspWould) {
    const WalkCase cases[] = {
        {"G_ENDDL alone", [](uint8_t* r) { DisplayListBuilder(r, kList).end(); },
         [](const DisplayListPass& p, uint8_t*) {
             EXPECT_EQ(p.commands, 1);
             EXPECT_EQ(p.list_commands + p.vertex_loads + p.triangles + p.matrix_loads + p.left_list_walks, 0);
             EXPECT_TRUE(p.elements.empty());
         }},
        {"a call 13 deep is counted, not walked",
         [](uint8_t* r) {
             // Fourteen lists, 0x100 bytes apart, each load one vertex and call the next. The list
             // at depth 12 makes the thirteenth call, which is counted but not followed, so the
             // last list adds no fourteenth vertex load.
             for (uint32_t i = 0; i <= 13; ++i)
                 DisplayListBuilder(r, kList + 0x100 * i).vertices(0x80200000u, 1, 0).call(kList + 0x100 * (i + 1)).end();
         },
         [](const DisplayListPass& p, uint8_t*) {
             EXPECT_EQ(p.list_commands, 13);
             EXPECT_EQ(p.vertex_loads, 13);  // lists at depths 0..12
         }},
        {"a branch to itself stops after 200,000 commands",
         [](uint8_t* r) { DisplayListBuilder(r, kList).branch(kList); },
         [](const DisplayListPass& p, uint8_t*) {
             // A branch opens no new level, so neither the depth limit nor the check for a list
             // being walked ends this one. The command limit does, and it does not count as
             // leaving the list.
             EXPECT_EQ(p.commands, 200000);
             EXPECT_EQ(p.left_list_walks, 0);
         }},
        {"an unset segment resolves to its offset",
         [](uint8_t* r) {
             // Segment 6 has not been set, so its base is 0 and 0x06000100 means RDRAM offset
             // 0x100, where the second list is put.
             DisplayListBuilder(r, kList).call(0x06000100u).end();
             DisplayListBuilder(r, 0x80000100u).vertices(0x80200000u, 1, 0).end();
         },
         [](const DisplayListPass& p, uint8_t*) { EXPECT_EQ(p.vertex_loads, 1); }},
        {"a segment set by G_MOVEWORD",
         [](uint8_t* r) {
             DisplayListBuilder(r, kList).segment(6, 0x00300000u).call(0x06000100u).end();
             DisplayListBuilder(r, 0x80300100u).vertices(0x80200000u, 1, 0).end();
         },
         [](const DisplayListPass& p, uint8_t*) {
             EXPECT_EQ(p.vertex_loads, 1);
             EXPECT_EQ(p.segments[6], 0x00300000u);
             ASSERT_EQ(p.movewords.size(), 1u);
         }},
        {"G_VTX of 4 ending at 66 writes slots 62 and 63",
         [](uint8_t* r) { DisplayListBuilder(r, kList).cmd(0x01004084u, 0x80200000u).end(); },
         [](const DisplayListPass& p, uint8_t*) {
             // 0x01004084 asks for 4 vertices with end 0x84 / 2 = 66, so the first slot is 62.
             // Slots 64 and 65 lie past the last one, 63, and are dropped.
             EXPECT_FALSE(p.vertices[61].valid);
             EXPECT_TRUE(p.vertices[62].valid);
             EXPECT_TRUE(p.vertices[63].valid);
         }},
        {"G_VTX whose count exceeds its end writes nothing",
         [](uint8_t* r) { DisplayListBuilder(r, kList).cmd(0x01005008u, 0x80200000u).end(); },
         [](const DisplayListPass& p, uint8_t*) {
             // Count 5 with end 8 / 2 = 4 would start at slot -1. The command writes no vertex at
             // all, yet still counts as a load.
             for (const auto& v : p.vertices) EXPECT_FALSE(v.valid);
             EXPECT_EQ(p.vertex_loads, 1);
         }},
        {"a vertex behind the eye is invalid and its triangle no element",
         [](uint8_t* r) {
             cv::hud::Matrix4 flip = cvtest::kIdentityMatrix;
             // With the identity's last element negated, w comes out as -1 for a vertex loaded
             // under this matrix.
             flip[15] = -1;
             cvtest::put_fixed_matrix(r, 0x80210000u, flip);
             cvtest::put_vertex(r, 0x80200000u, 10, 10, 0);
             cvtest::put_vertex(r, 0x80200010u, 20, 10, 0);
             cvtest::put_vertex(r, 0x80200020u, 20, 20, 0);
             // Vertices are transformed when loaded, under the matrix current then: slots 0 and 1
             // stay valid after the matrix changes, and only slot 2 ends up behind the eye. The
             // case rests on this order of commands.
             DisplayListBuilder(r, kList)
                 .vertices(0x80200000u, 2, 0)
                 .matrix(0x80210000u, false, true, false)
                 .vertices(0x80200020u, 1, 2)
                 .triangle(0, 1, 2)
                 .end();
         },
         [](const DisplayListPass& p, uint8_t*) {
             EXPECT_TRUE(p.vertices[0].valid);
             EXPECT_FALSE(p.vertices[2].valid);
             EXPECT_EQ(p.triangles, 1);
             // One invalid corner is enough to keep the triangle out of the elements, although it
             // is counted.
             EXPECT_TRUE(p.elements.empty());
         }},
        {"a push at depth 17 does not push",
         [](uint8_t* r) {
             cvtest::put_fixed_matrix(r, 0x80210000u, cvtest::kIdentityMatrix);
             DisplayListBuilder b(r, kList);
             for (int i = 0; i < 18; ++i) b.matrix(0x80210000u, false, true, true);
             b.end();
         },
         [](const DisplayListPass& p, uint8_t*) {
             // Seventeen pushes raise the depth from 0 to 17. The eighteenth matrix is loaded
             // without a push, so the load count still reaches 18.
             EXPECT_EQ(p.modelview_depth, 17);
             EXPECT_EQ(p.matrix_loads, 18);
         }},
        {"G_POPMTX pops by w1 / 64, never below 0",
         [](uint8_t* r) {
             cvtest::put_fixed_matrix(r, 0x80210000u, cvtest::kIdentityMatrix);
             DisplayListBuilder b(r, kList);
             for (int i = 0; i < 3; ++i) b.matrix(0x80210000u, false, true, true);
             // 128 / 64 pops two of the three pushed matrices, which leaves depth 1.
             b.cmd(0xD8380002u, 128).end();
         },
         [](const DisplayListPass& p, uint8_t*) { EXPECT_EQ(p.modelview_depth, 1); }},
        {"the overscan scissors are snapped, the mode byte kept",
         [](uint8_t* r) {
             // In pixels the first scissor is 16,8 to 304,232 and the second 32,16 to 608,464;
             // they become 0,0 to 320,240 and 0,0 to 640,480. The third differs from the first by
             // its mode and by one pixel at the bottom, 0x3A4 for 0x3A0, which is enough to leave
             // it alone.
             DisplayListBuilder(r, kList)
                 .cmd(0xED040020u, 0x014C03A0u)
                 .cmd(0xED080040u, 0x02980740u)
                 .cmd(0xED040020u, 0x004C03A4u)
                 .end();
         },
         [](const DisplayListPass& p, uint8_t* r) {
             EXPECT_EQ(p.snapped_scissors, 2);
             EXPECT_EQ(vuderu::load_u32(r, kList), 0xED000000u);
             EXPECT_EQ(vuderu::load_u32(r, kList + 4), 0x015003C0u);
             EXPECT_EQ(vuderu::load_u32(r, kList + 8), 0xED000000u);
             EXPECT_EQ(vuderu::load_u32(r, kList + 12), 0x02A00780u);
             EXPECT_EQ(vuderu::load_u32(r, kList + 16), 0xED040020u);  // a near miss stays
             EXPECT_EQ(vuderu::load_u32(r, kList + 20), 0x004C03A4u);
         }},
        {"G_SETCIMG at 0x80400000 halves what follows, until the next",
         [](uint8_t* r) {
             DisplayListBuilder(r, kList)
                 .cmd(0xFF10027Fu, 0x80400000u)
                 .fill_rect(10, 10, 20, 20)
                 .cmd(0xFF10013Fu, 0x80300000u)
                 .fill_rect(30, 30, 40, 40)
                 .end();
         },
         [](const DisplayListPass& p, uint8_t*) {
             ASSERT_EQ(p.elements.size(), 2u);
             EXPECT_EQ(p.elements[0].key, "fill:0x00000000@5,5,10,10");
             EXPECT_FLOAT_EQ(p.elements[0].x0, 5.0f);
             // The key halves the corner as given, 20 / 2 = 10, while the element's right edge
             // takes in the rectangle's last pixel: (20 + 1) / 2 = 10.5.
             EXPECT_FLOAT_EQ(p.elements[0].x1, 10.5f);
             EXPECT_EQ(p.elements[1].key, "fill:0x00000000@30,30,40,40");
             EXPECT_EQ(p.colour_images.size(), 2u);
         }},
        {"a texture rectangle skips 0xE1 and 0xF1",
         [](uint8_t* r) { DisplayListBuilder(r, kList).tex_rect(0, 0, 8, 8).fill_colour(0x1234u).end(); },
         [](const DisplayListPass& p, uint8_t*) {
             // The rectangle, the fill colour and the end make three: the two half commands are
             // consumed with the rectangle and not counted.
             EXPECT_EQ(p.commands, 3);
             EXPECT_EQ(p.fill_colour, 0x1234u);
         }},
        {"a texture rectangle followed by G_SETTIMG continues 8 bytes on",
         [](uint8_t* r) {
             // The rectangle is written as a bare command because tex_rect() would add both
             // halves. A walker that skipped 16 bytes without looking at the opcodes would swallow
             // G_SETTIMG and lose the image address.
             DisplayListBuilder(r, kList).cmd(0xE4000000u | DisplayListBuilder::corner(8, 8), 0).texture(0x80250000u).end();
         },
         [](const DisplayListPass& p, uint8_t*) {
             EXPECT_EQ(p.commands, 3);
             EXPECT_EQ(p.texture_image, 0x80250000u);
         }},
        {"a foreign opcode ends the level as a left walk",
         [](uint8_t* r) {
             DisplayListBuilder(r, kList).call(0x80110000u).vertices(0x80200000u, 1, 0).end();
             // Opcode 0x12 ends only this level. The vertex load placed after the call shows that
             // the caller resumes.
             DisplayListBuilder(r, 0x80110000u).cmd(0x12345678u, 0).end();
         },
         [](const DisplayListPass& p, uint8_t*) {
             EXPECT_EQ(p.left_list_walks, 1);
             ASSERT_EQ(p.left_list_starts.size(), 1u);
             EXPECT_EQ(p.left_list_starts[0], 0x80110000u);
             EXPECT_EQ(p.vertex_loads, 1);  // the caller goes on
         }},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        cvtest::RdramFixture ram;
        c.build(ram.rdram());
        // RDRAM is passed twice, once to read from and once as the target of the scissor
        // write-back. The last argument turns on the collection of elements, which several checks
        // read.
        DisplayListPass pass(ram.rdram(), ram.rdram(), true);
        pass.walk(kList, 0);
        c.check(pass, ram.rdram());
    }
}

// A list that calls a list being walked would walk for ever: the walk stops at
// that call, reported once. Lists called one after the other are walked each time.
TEST(DisplayListWalker, ACallOfAListBeingWalkedStopsTheWalkOnceReported) {
    const cvtest::FreshPortSystem port;  // the reports not yet given
    cvtest::RdramFixture ram;
    DisplayListBuilder a(ram.rdram(), kList), b(ram.rdram(), 0x80110000u);
    // Each list holds a hundred calls of the other, so ending only the current level would let its
    // caller go on to the next call. The counts below show that the whole walk ends at the first
    // repeated list.
    for (int i = 0; i < 100; ++i) {
        a.call(0x80110000u);
        b.call(kList);
    }
    a.end();
    b.end();
    // A 72-byte list calling itself eight times.
    DisplayListBuilder self(ram.rdram(), 0x80120000u);
    for (int i = 0; i < 8; ++i) self.call(0x80120000u);
    self.end();
    testing::internal::CaptureStderr();
    // The second round must stop in the same way but stay silent, and so must the walks of the
    // self-calling list: four stopped walks give one line in the log.
    for (int walk = 0; walk < 2; ++walk) {
        DisplayListPass pass(ram.rdram(), nullptr, false);
        pass.walk(kList, 0);
        EXPECT_EQ(pass.commands, 2) << "a's first call, then b's call of a";
        // The refused call is counted as well as the followed one.
        EXPECT_EQ(pass.list_commands, 2);
        EXPECT_EQ(pass.left_list_walks, 1);
        DisplayListPass itself(ram.rdram(), nullptr, false);
        itself.walk(0x80120000u, 0);
        EXPECT_EQ(itself.commands, 1);
        EXPECT_EQ(itself.left_list_walks, 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[cv] HUD inspector: the display list at 0x00100000 is called while it is being walked; the walk "
              "stopped\n");

    // By the second call the list has been finished and is no longer being walked, so it is
    // followed again. Only nesting stops a walk, not repetition.
    DisplayListBuilder twice(ram.rdram(), 0x80130000u);
    twice.call(0x80140000u).call(0x80140000u).end();
    DisplayListBuilder(ram.rdram(), 0x80140000u).vertices(0x80200000u, 1, 0).end();
    DisplayListPass pass(ram.rdram(), nullptr, false);
    pass.walk(0x80130000u, 0);
    EXPECT_EQ(pass.vertex_loads, 2);
    EXPECT_EQ(pass.left_list_walks, 0);
}

// Lists that fan out, each calling the next level's list a hundred times, stop
// once the walk has taken as many commands as the 8 MiB of RDRAM hold
// (1,048,576), once reported.
TEST(DisplayListWalker, ListsFanningOutStopAtWhatRdramHolds) {
    const cvtest::FreshPortSystem port;  // the reports not yet given
    cvtest::RdramFixture ram;
    for (uint32_t level = 0; level <= 12; ++level) {
        // A list takes 101 * 8 = 808 bytes, so steps of 0x1000 keep the lists apart. The work
        // grows a hundredfold with each level, and the depth limit alone would not bound it
        // usefully.
        DisplayListBuilder list(ram.rdram(), kList + 0x1000 * level);
        for (int i = 0; i < 100; ++i) list.call(kList + 0x1000 * (level + 1));
        list.end();
    }
    testing::internal::CaptureStderr();
    for (int walk = 0; walk < 2; ++walk) {
        DisplayListPass pass(ram.rdram(), nullptr, false);
        pass.walk(kList, 0);
        // 8 MiB at 8 bytes a command gives 1,048,576. Reaching it ends the whole walk and counts
        // once as leaving the list, however many levels are open.
        EXPECT_EQ(pass.commands, 1048576);
        EXPECT_EQ(pass.left_list_walks, 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[cv] HUD inspector: a display-list walk stopped after 1048576 commands, as many as RDRAM holds\n");
}

TEST(DisplayListWalker, ReadsFixedPointMatricesAndResolvesAddresses) {
    cvtest::RdramFixture ram;
    // The values are multiples of 1/65536, so the trip through fixed point loses nothing and they
    // can be compared as they are.
    const cv::hud::Matrix4 m = {1.5, -2.25, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 12, -0.5, 0, 0};
    cvtest::put_fixed_matrix(ram.rdram(), 0x80210000u, m);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(cv::hud::read_fixed_matrix_element(ram.rdram(), 0x00210000u, i), m[static_cast<size_t>(i)]) << i;
    const uint32_t segments[16] = {0, 0, 0, 0x00123000u};
    // The segmented address adds its offset 0x10 to base 3, while the 0x80 and 0xA0 addresses come
    // out as plain RDRAM offsets.
    EXPECT_EQ(cv::hud::resolve_segmented(segments, 0x03000010u), 0x00123010u);
    EXPECT_EQ(cv::hud::resolve_segmented(segments, 0x80123456u), 0x00123456u);
    EXPECT_EQ(cv::hud::resolve_segmented(segments, 0xA0400000u), 0x00400000u);
    // Reads never leave the 8 MB: the address is masked.
    vuderu::store_u32(ram.rdram(), 0x80000010u, 0xCAFEF00Du);
    // 0x00800013 wraps at 8 MB to 0x13 and is then aligned down to the word at 0x10.
    EXPECT_EQ(cv::hud::read_rdram_word(ram.rdram(), 0x00800013u), 0xCAFEF00Du);
}

}  // namespace
