// A frame's display list built by the game's own routines, closed as the kernel
// closes it, then walked by the renderer's display-list processor with the F3DEX2
// handlers: the RDP and RSP state and the draw calls it leaves are what the
// game's words ask for.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"
#include "game/kernel/frame_loop.h"
#include "game/kernel/scheduler.h"
#include "renderer/frame/workload.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "game/code_files.h"
#include "game/scene_100/gauge_display.h"
#include "game/scene_100/scene_100.h"
#include "runtime/overlays.h"
#include "game/scene_steps/step_services.h"
#include "tests/game/dlist_fixture.h"
#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/renderer_fixture.h"

namespace {
using gametest::DlistTest;
using namespace game;

// The frame's list starts here: open_frame() sets the write pointer to this address and count()
// walks from it.
constexpr uint32_t kFrameRecord0 = 0x800692B0;
constexpr uint32_t kAllocBase = 0x80300000;
constexpr uint32_t kViewPart = 0x80210000;
constexpr uint32_t kModelList = 0x80260000, kVertices = 0x80261000;
constexpr uint32_t kParentMatrix = 0x80262000;
// Strips the segment bits of a CPU address, so 0x80300000 becomes 0x00300000. The renderer works
// with physical addresses, while the game's words mostly hold CPU ones.
constexpr uint32_t kPhysical = 0x1FFFFFFF;

// The renderer's CPU side over the game's RDRAM: a synthetic F3DEX2 build planted
// where the frame's task says its microcode lies, and a processor whose databases
// know only that build.
class Decoder {
public:
    // The processor is made first because making it plants the microcode in memory, which
    // loadUcodeGBI then has to recognise. State and processor are linked both ways before that
    // load. Both addresses are physical.
    Decoder(uint8_t* rdram, uint32_t text, uint32_t data)
        : processor_(makeProcessor(rdram, text, data)),
          state_(rdram, &miIntr_, [](VE64::State&) {}) {
        processor_->setState(&state_);
        VE64::ComponentLinks links;
        links.displayListProcessor = processor_.get();
        state_.setup(links);
        processor_->loadUcodeGBI(text, data, true);
    }
    VE64::State& state() { return state_; }
    VE64::DisplayListProcessor& processor() { return *processor_; }
    VE64::RSP& rsp() { return *state_.rsp(); }
    VE64::RDP& rdp() { return *state_.rdp(); }

private:
    // The hashes are taken from memory after planting, so the two database entries match what lies
    // there. Hashing before planting would give entries that match nothing.
    static std::unique_ptr<VE64::DisplayListProcessor> makeProcessor(uint8_t* rdram, uint32_t text, uint32_t data) {
        cvtest::plantMicrocode(rdram, text, cvtest::kTestTextSize, 1);
        cvtest::plantMicrocode(rdram, data, cvtest::kTestDataSize, 2);
        std::vector<VE64::GBIDatabaseEntry> t{
            {cvtest::kTestTextSize, cvtest::hashOf(rdram, text, cvtest::kTestTextSize), {&cvtest::kTestF3DEX2}}};
        std::vector<VE64::GBIDatabaseEntry> d{
            {cvtest::kTestDataSize, cvtest::hashOf(rdram, data, cvtest::kTestDataSize), {&cvtest::kTestF3DEX2}}};
        return std::make_unique<VE64::DisplayListProcessor>(std::move(t), std::move(d));
    }
    // The member order matters: state_ is given the address of miIntr_ and a pointer to the
    // processor, so it is declared last, built last and destroyed first.
    uint32_t miIntr_ = 0;
    std::unique_ptr<VE64::DisplayListProcessor> processor_;
    VE64::State state_;
};

using Matrix = float[4][4];

// The frame is built and read back in a fixed order: open_frame(), the row's own commands,
// close_and_decode(), then the checks on the decoder's state. The helpers are made public because
// the rows are lambdas outside the class that receive the fixture by reference.
class DlistDecode : public DlistTest {
public:
    using DlistTest::fake;
    using DlistTest::mem;
    using DlistTest::run;
    using DlistTest::run_args;
    using DlistTest::high;
    using DlistTest::kWritePointer;

protected:
    void SetUp() override {
        DlistTest::SetUp();
        alloc_ = kAllocBase;
        // Makes a frame allocator that hands out consecutive blocks: two 64-byte requests give
        // 0x80300000 and 0x80300040. Both sizes draw on the one alloc_, so their blocks cannot
        // overlap, and setting alloc_ back rewinds them together.
        const auto bump = [this](uint32_t bytes) {
            return [this, bytes](uint8_t*, vuderu_context* c) {
                c->r2 = alloc_;
                alloc_ += bytes;
            };
        };
        fake(vram::frame_alloc_64).does(bump(64));
        fake(vram::frame_alloc_16).does(bump(16));
        // Resource n lies at 0x80400000 + n * 0x10000, so resource 2 is at 0x80420000.
        fake(vram::resource_address).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80400000 + (c->r4 << 16); });
        fake(0x80130290).returns({0});  // the high-resolution options
        fake(0x801302CC).returns({0});
        fake(vram::sched_fb_index).returns({0});
        fake(vram::sched_submit);
        fake(sdk::osWritebackDCacheAll);
        // The static lists and viewports the routines point at.
        const int16_t low[8] = {640, 480, 511, 0, 640, 480, 511, 0};
        // Viewport scale and translation are in quarter pixels: 1280 / 4 = 320 and 960 / 4 = 240,
        // the values the main test expects in high resolution. The low set gives 160 and 120.
        const int16_t hi[8] = {1280, 960, 511, 0, 1280, 960, 511, 0};
        for (uint32_t k = 0; k < 8; ++k) {
            mem().u16(0x800433A0 + 2 * k, static_cast<uint16_t>(low[k]));
            mem().u16(0x800433B0 + 2 * k, static_cast<uint16_t>(hi[k]));
        }
        // The perspective view's render-state list (here only one-cycle mode; its
        // real contents come with the boot segment's data) and the tile layer's.
        mem().u32(0x800433E0, 0xE3000A01).u32(0x800433E4, 0).u32(0x800433E8, 0xDF000000).u32(0x800433EC, 0);
        // Both lists consist of an end command alone, so a call of either returns at once and
        // changes no state.
        for (uint32_t list : {0x80043830u, 0x80043848u}) mem().u32(list, 0xDF000000).u32(list + 4, 0);
        mem().u32(0x80043750, 0xDF000000).u32(0x80043754, 0).u32(0x80043758, 0xE1000000);
        // Projection 2, 3, 4 on the diagonal; the view a translation by (1, 2, 3).
        fake(vram::mtx_perspective).does([this](uint8_t*, vuderu_context* c) {
            const Matrix p = {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}};
            fixed(static_cast<uint32_t>(c->r4), p);
            // The routine also returns a halfword through its second argument, so the fake has to
            // write one there.
            mem().u16(static_cast<uint32_t>(c->r5), 0x1234);
        });
        fake(vram::mtx_look_at).does([this](uint8_t*, vuderu_context* c) {
            // The translation stands in the last row because vectors multiply from the left. View
            // times projection then has the last row 1 * 2, 2 * 3, 3 * 4 = 2, 6, 12, which the
            // main test looks for.
            const Matrix v = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}};
            fixed(static_cast<uint32_t>(c->r4), v);
        });
    }

    // A fixed-point matrix as the game stores one: sixteen integer halves, then
    // sixteen fraction halves.
    void fixed(uint32_t at, const Matrix& m) {
        for (uint32_t k = 0; k < 16; ++k) {
            // 30.5 becomes 0x001E8000: integer half 0x001E, fraction half 0x8000. A negative value
            // splits the same way, -0.5 being 0xFFFF and 0x8000, because the halves are cut from
            // the two's complement word. Values must fit in sixteen signed integer bits.
            const auto v = static_cast<int32_t>(m[k / 4][k % 4] * 65536.0f);
            mem().u16(at + 2 * k, static_cast<uint16_t>(static_cast<uint32_t>(v) >> 16));
            mem().u16(at + 32 + 2 * k, static_cast<uint16_t>(v & 0xFFFF));
        }
    }

    // The frame's opening as the kernel's frame loop runs it, and a perspective view.
    void open_frame() {
        mem().u32(kWritePointer, kFrameRecord0).u16(kernel::kFrameIndex, 0);
        mem().u16(kKernelState + 0x9A, 2);
        // The red, green and blue of the clear colour; the main test expects them back packed as
        // the 5551 fill colour.
        mem().u16(kKernelState + 0x92, 0x20).u16(kKernelState + 0x94, 0x40).u16(kKernelState + 0x96, 0x80);
        mem().u16(kKernelState + 0x98, 1);
        mem().u16(frame::kHighResFlag, high ? 1 : 0);
        // The tasks are set up first, then come the clears and at last the view, so the view's
        // viewport, matrices and scissor are the ones in force when a row adds its commands.
        run(vram::frame_tasks_init);
        run(0x800079B0);  // depth clear
        run(0x80007750);  // colour image
        run(0x800078AC);  // colour clear
        const uint32_t state = kViewPart + 0x100, params = kViewPart + 0x400;
        mem().u32(kViewPart + 0x2C, state);
        // Replaces the answer 0 given in SetUp. It is set here because `high` changes between
        // frames of one test, after SetUp has run.
        fake(0x80130290).returns({high ? 1u : 0u});
        // The values do not reach the matrices, since the faked perspective and look-at routines
        // ignore their float arguments.
        for (uint32_t i = 0; i < 14; ++i) mem().f32(params + 4 * i, static_cast<float>(i + 1));
        run(0x80007BD0, kViewPart, params);
        run(0x80007DE4, kViewPart);
    }

    // The kernel's close, then the walk of the task's list with the task's microcode.
    std::unique_ptr<Decoder> close_and_decode() {
        run(vram::frame_close_and_submit);
        const uint32_t t = frame::kFrameTasks;
        // The addresses are read from the frame's task, and the decoder plants its microcode
        // exactly there: text at 0x20, data at 0x28, with the list to walk at 0x40.
        const uint32_t text = mem().u32(t + 0x20) & kPhysical, data = mem().u32(t + 0x28) & kPhysical;
        // Held by pointer because the decoder's parts point at one another; moving it would leave
        // those pointers at the old place.
        auto d = std::make_unique<Decoder>(rdram(), text, data);
        d->processor().processDisplayList(mem().u32(t + 0x40) & kPhysical);
        return d;
    }

public:
    // The frame's commands whose opcode is `op`.
    uint32_t count(uint32_t op) {
        // Steps through the 8-byte commands up to the write pointer and adds 1 for each top byte
        // equal to `op`. Lists that the frame's list calls are not entered, so their rectangles
        // have to be declared in a row's nested_rects.
        uint32_t n = 0;
        for (uint32_t a = kFrameRecord0; a < mem().u32(kWritePointer); a += 8) n += mem().u32(a) >> 24 == op;
        return n;
    }

public:
    // A model part (kind 6) whose model list loads three vertices and draws one
    // triangle, after `prefix` commands.
    void model_part(uint32_t part, uint32_t render_word, std::initializer_list<std::pair<uint32_t, uint32_t>> prefix,
                    const Matrix& local) {
        const uint32_t s = part + 0x100;
        // The part's state is put 0x100 after the part, and a second record at 0x800 supplies the
        // parent's matrix through its word at 0x1C.
        mem().u32(part + 0x2C, s).u32(part + 0x0C, part + 0x800).u32(part + 0x800 + 0x1C, kParentMatrix);
        mem().u16(s + 0x00, 3).u16(s + 0x2C, 5).u32(s + 0x24, render_word).u32(s + 0x28, kModelList);
        mem().u32(s + 0x30, 0).u16(s + 0x58, 0).u32(s + 0x44, 0).u32(s + 0x40, 0).u32(s + 0x34, 0);
        mem().u32(s + 0x48, 0x0A0B0C0D).u32(s + 0x4C, 0x40506032);  // fog near 500: multiplier 256, offset 0
        uint32_t at = kModelList;
        const auto put = [&](uint32_t w0, uint32_t w1) {
            mem().u32(at, w0).u32(at + 4, w1);
            at += 8;
        };
        // The prefix goes before the vertex load, so a matrix command in it is already in force
        // when the vertices are transformed.
        for (const auto& [w0, w1] : prefix) put(w0, w1);
        put(cvtest::vtxW0(3, 0), kVertices);
        put(cvtest::tri1W0(0, 1, 2), 0);
        put(0xDF000000, 0);
        for (uint32_t k = 0; k < 3; ++k)
            cvtest::plantVertex(rdram(), (kVertices & kPhysical) + 16 * k,
                                {static_cast<int16_t>(k * 10), static_cast<int16_t>(k * 7 % 5), -20, 0, 0, 9, 8, 7, 6});
        // The matrix is copied into the fake, which stays installed after this call has returned.
        fake(vram::part_local_matrix_float).does([this, local](uint8_t*, vuderu_context* c) {
            for (uint32_t i = 0; i < 16; ++i) mem().f32(static_cast<uint32_t>(c->r4) + 4 * i, local[i / 4][i % 4]);
        });
        // With the multiplication by the parent's matrix doing nothing, the matrix that reaches
        // the list is `local` itself. That is why the rows can compare with kLocalA and kLocalB
        // directly.
        fake(vram::mtx_mul_part_matrix);
        run(0x8000C768, part);
    }

protected:
    // The next address the faked frame allocators hand out. The tests set it back to kAllocBase
    // before each frame.
    uint32_t alloc_ = kAllocBase;
};

// Flattens the workload's nesting and keeps its order, so the last call in the result is the last
// one drawn. Rows rely on this when they look at calls.back().
std::vector<VE64::DrawCall> drawCallsOf(const VE64::Workload& w) {
    std::vector<VE64::DrawCall> calls;
    for (const auto& pair : w.pairs)
        for (const auto& projection : pair.projections)
            calls.insert(calls.end(), projection.drawCalls.begin(), projection.drawCalls.end());
    return calls;
}

// The matrices have passed through 16.16 fixed point, whose step is about 0.000015, so the
// tolerance of 0.0001 allows for that rounding and little more.
bool sameMatrix(const VE64::Matrix4& m, const Matrix& e) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(m.m[r][c] - e[r][c]) > 1e-4f) return false;
    return true;
}

}  // namespace

namespace {

using Calls = std::vector<VE64::DrawCall>;

// One case of the main test: build() appends commands to an open frame, and check() sees the
// decoder after the frame is closed and walked. The counts let the main test work out how many
// draw calls must exist, so a row that draws more has to state it here.
struct Row {
    const char* name;
    uint32_t models;  // model lists drawn: three vertices and one triangle each
    std::function<void(DlistDecode&)> build;
    std::function<void(DlistDecode&, Decoder&, const Calls&, bool high)> check;
    bool own_scissor = false;  // the row's part sets a scissor of its own
    uint32_t nested_rects = 0;  // rectangles of a list the frame's list calls
};

// The scales differ on the three axes and the translation has a negative and a fractional part, so
// swapped elements or a lost fraction half would show.
constexpr Matrix kLocalA = {{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 2, 0}, {10, -20, 30.5f, 1}};
constexpr Matrix kLocalB = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {-7, 8, -9, 1}};
constexpr uint32_t kPartA = 0x80220000, kPartB = 0x80230000, kRectPart = 0x80240000, kImagePart = 0x80250000;
constexpr uint32_t kTilePart = 0x80270000, kTextPart = 0x80280000, kLabelPart = 0x80290000;

// The draw call of the rectangle at `rect` (10.2 fixed point), if any.
const VE64::DrawCall* callWithRect(const Calls& calls, const VE64::FixedRect& rect) {
    // Edges are in quarter pixels and must match exactly. The first match is returned as a pointer
    // into `calls`, valid as long as that vector is, or null when no call has the rectangle.
    for (const auto& c : calls)
        if (c.rect == rect) return &c;
    return nullptr;
}

// Colour r, g, b, a in 0..1 from an RGBA word.
void expectColour(const float* c, uint32_t rgba) {
    EXPECT_FLOAT_EQ(c[0], static_cast<float>(rgba >> 24) / 255.0f);
    EXPECT_FLOAT_EQ(c[1], static_cast<float>((rgba >> 16) & 0xFF) / 255.0f);
    EXPECT_FLOAT_EQ(c[2], static_cast<float>((rgba >> 8) & 0xFF) / 255.0f);
    EXPECT_FLOAT_EQ(c[3], static_cast<float>(rgba & 0xFF) / 255.0f);
}

std::vector<Row> rows() {
    return {
        {"ModelPartLoadsItsMatrixWithAnEnvironmentColour", 1,
         [](DlistDecode& t) { t.model_part(kPartA, 0x00000200, {}, kLocalA); },
         [](DlistDecode& t, Decoder& d, const Calls& calls, bool) {
             EXPECT_EQ(d.rsp().modelViewStack.size, 1);  // load, no push
             EXPECT_TRUE(sameMatrix(d.rsp().modelViewStack.top(), kLocalA));
             // The row plants nothing at the part's 0x1C, so the address found there is the one
             // the draw routine stored for the matrix it allocated.
             EXPECT_EQ(d.rsp().modelViewPhysicalAddresses[0], t.mem().u32(kPartA + 0x1C) & kPhysical);
             const auto& e = d.rdp().envColorStack.top();
             EXPECT_EQ((VE64::Color4{0x40 / 255.0f, 0x50 / 255.0f, 0x60 / 255.0f, 0x32 / 255.0f}), e);
             ASSERT_FALSE(calls.empty());
             EXPECT_EQ(calls.back().triangleCount, 1u);
             expectColour(calls.back().envColor, 0x40506032);
         }},
        {"ModelPartInTheSegmentModeWithFogAndPrimitiveColour", 1,
         [](DlistDecode& t) {
             // The model list itself loads a matrix from segment 6, offset 0. That works only if
             // the draw routine has pointed segment 6 at the part's matrix, which the checks on
             // segments 6 and 7 confirm.
             t.model_part(kPartB, 0x00040500, {{0xDA380003, 0x06000000}}, kLocalB);
         },
         [](DlistDecode& t, Decoder& d, const Calls& calls, bool) {
             const uint32_t m = t.mem().u32(kPartB + 0x1C) & kPhysical;
             EXPECT_EQ(d.rsp().segment(6), m);
             EXPECT_EQ(d.rsp().segment(7), kParentMatrix & kPhysical);
             EXPECT_EQ(d.rsp().modelViewPhysicalAddresses[0], m);
             EXPECT_TRUE(sameMatrix(d.rsp().modelViewStack.top(), kLocalB));
             // With fog from 500 to 1000 the standard formulas give 128000 / (1000 - 500) = 256
             // and (500 - 500) * 256 / 500 = 0.
             EXPECT_EQ(d.rsp().fogMultiplier, 256.0f);
             EXPECT_EQ(d.rsp().fogOffset, 0.0f);
             // Red, green and blue come from the same word that gives the environment colour in
             // the row above, but alpha is 1 and not the word's 0x32.
             EXPECT_EQ((VE64::Color4{0x40 / 255.0f, 0x50 / 255.0f, 0x60 / 255.0f, 1.0f}),
                       d.rdp().fogColorStack.top());
             ASSERT_FALSE(calls.empty());
             EXPECT_EQ(calls.back().triangleCount, 1u);
             expectColour(calls.back().primColor, 0x0A0B0C0D);
         }},
        {"ScreenRectangleInOneCycleMode", 0,
         [](DlistDecode& t) {
             const uint32_t p = kRectPart + 0x400;
             t.mem().u32(kRectPart + 0x2C, kRectPart + 0x100);
             t.mem().u16(p, 10).u16(p + 2, 20).u32(p + 4, 0x102030FF).u32(p + 8, 0);
             t.mem().u16(p + 0xC, 100).u16(p + 0xE, 50).u16(p + 0x10, 0);
             t.run(0x8000A780, kRectPart, p);
             t.run(0x8000A828, kRectPart);
         },
         [](DlistDecode&, Decoder&, const Calls& calls, bool high) {
             const int32_t k = high ? 2 : 1;  // the game doubles the rectangle in high resolution
             // Position (10, 20) and size 100 x 50 in quarter pixels: left 40, top 80, right (10 +
             // 100) * 4 = 440, bottom (20 + 50) * 4 = 280.
             const VE64::DrawCall* c = callWithRect(calls, VE64::FixedRect(40 * k, 80 * k, 440 * k, 280 * k));
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->combine, 0xFFFDF6FBFCFFFFFFull);
             EXPECT_EQ(c->otherModeL(), 0x00504240u);
             EXPECT_EQ((c->otherModeH() >> 20) & 3, 0u);  // one cycle
             expectColour(c->primColor, 0x102030FF);
         }},
        {"ImageRectangleOpaqueFill", 0,
         [](DlistDecode& t) {
             const uint32_t p = kImagePart + 0x400, record = kImagePart + 0x300;
             t.mem().u32(kImagePart + 0x2C, 0).u32(kImagePart + 0x30, record);
             // Adds the low 24 bits of the segmented address to the resource's base: resource 1
             // with 0x05000100 gives 0x80410100.
             t.fake(vram::resource_resolve).does([](uint8_t*, vuderu_context* c) {
                 c->r2 = 0x80400000 + (c->r4 << 16) + (c->r5 & 0xFFFFFF);
             });
             t.mem().fill(p, 0x40, 0).u16(p, 10).u16(p + 2, 20).u16(p + 4, 40).u16(p + 6, 30);
             t.mem().u32(p + 8, 0x11223344).u32(p + 0xC, 0x55667788).u16(p + 0x10, 0);
             t.mem().u32(p + 0x14, 0x99AABBCC).u16(p + 0x18, 1).u32(p + 0x1C, 0x05000100);
             t.mem().u16(p + 0x20, 2).u32(p + 0x24, 0x05000200).f32(p + 0x34, 9.0f);
             t.run(0x80011900, kImagePart, p);
             t.run(0x80011958, kImagePart);
         },
         [](DlistDecode&, Decoder&, const Calls& calls, bool high) {
             const int32_t k = high ? 2 : 1;
             // From (10, 20) with size 40 x 30: the right edge is (10 + 40) * 4 = 200 and the
             // bottom one (20 + 30) * 4 = 200, doubled in high resolution.
             const VE64::DrawCall* c = callWithRect(calls, VE64::FixedRect(40 * k, 80 * k, 200 * k, 200 * k));
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->otherModeL(), 0x0F0A4000u);
             EXPECT_EQ(c->combine, 0xFFFDF6FBFCFFFFFFull);
             expectColour(c->primColor, 0x11223344);
         }},
        {"PanelPartsAndDigitsFromTheirCreators", 0,
         [](DlistDecode& t) {
             // Parts made by the panel creators over the kernel's pools: a plain
             // rectangle, then a four-digit display of 305 (thousands hidden);
             // the visible ones drawn as the draw pass draws kind 13.
             t.mem().u32(0x800892B0 + 0xDC, 0xFFFFFFFF).u32(0x800892B0 + 0x1A0, 0xFFFFFFFF);  // sentinel priorities
             t.run(vram::heap_init, 0x80600000, 0x40000);
             t.run_args(vram::objects_init, {8, 16, 4, 4, 16});
             t.mem().words(0x80700F00, {0x70000001, 0x100, 0, 0, 0});
             const uint32_t owner = t.run(vram::object_create, 0x80700F00);
             t.mem().words(0x80181A84, {7, 0x80000800, 0x0010000D, 0});
             t.mem().u32(0x80171CEC + 4 * 521, 0x80700F40).words(0x80700F40, {0x80700F50, 0x80700F60});
             t.mem().u16(0x80700F50, 0x321).u32(0x80700F60 + 12, 0x05000300);
             t.fake(vram::resource_resolve).does([](uint8_t*, vuderu_context* c) {
                 c->r2 = 0x80400000 + (c->r4 << 16) + (c->r5 & 0xFFFFFF);
             });
             t.run_args(vram::create_part_from_args2, {owner, 0x80700F80, 10, 20, 40, 30, 0, 0x11, 0x22, 0x33, 0xFF});
             t.run_args(vram::create_number_display, {owner, 0x8008DA88, 305, 100, 50});
             // Walks the owner's parts from the head at 0x24 through the link at 0x10. The byte at
             // 0x22 is the visible flag; skipping parts where it is 0 is what keeps the hidden
             // thousands digit out of the list.
             for (uint32_t p = t.mem().u32(owner + 0x24); p != 0; p = t.mem().u32(p + 0x10))
                 if (t.mem().u8(p + 0x22) != 0) t.run(0x80011958, p);
         },
         [](DlistDecode&, Decoder&, const Calls& calls, bool high) {
             const int32_t k = high ? 2 : 1;
             const VE64::DrawCall* rect = callWithRect(calls, VE64::FixedRect(40 * k, 80 * k, 200 * k, 200 * k));
             ASSERT_NE(rect, nullptr);
             expectColour(rect->primColor, 0x112233FF);
             // Units, tens and hundreds 7 units apart from x 100, 8 x 8 each; no thousands.
             for (int32_t x : {100, 93, 86})
                 EXPECT_NE(callWithRect(calls, VE64::FixedRect(4 * x * k, 200 * k, 4 * (x + 8) * k, 232 * k)), nullptr) << x;
             // 79 is where a fourth digit would stand, 7 units left of the hundreds, so a call
             // here would mean that the thousands were drawn.
             EXPECT_EQ(callWithRect(calls, VE64::FixedRect(4 * 79 * k, 200 * k, 4 * 87 * k, 232 * k)), nullptr);
             uint32_t digits = 0;
             for (const auto& c : calls) digits += c.rect.uly == 200 * k;
             EXPECT_EQ(digits, 3u) << "three digits, after the frame's two clears and the rectangle";
         }},
        {"TileLayerLoadsItsTilesAndDrawsTextureRectangles", 0,
         [](DlistDecode& t) {
             constexpr uint32_t kResource = 0x80480000, kGrid = kResource + 0x100, kCells = kResource + 0x200;
             const uint32_t s = kTilePart + 0x100, p = kTilePart + 0x400;
             t.mem().u32(kTilePart + 0x2C, s);
             t.fake(vram::resource_address).returns({kResource});
             // The segment number is dropped and the low 24 bits are added to the resource, so the
             // two words planted below, 0x07000100 and 0x07000200, lead to kGrid and kCells.
             t.fake(vram::resource_resolve).does([](uint8_t*, vuderu_context* c) {
                 c->r2 = kResource + (c->r5 & 0xFFFFFF);
             });
             t.mem().u8(kGrid, 0).u8(kGrid + 1, 1);
             for (uint16_t i = 0; i < 8; ++i) t.mem().u16(kCells + 2 * i, i);
             t.mem().u16(p, 0).u16(p + 2, 0).u8(p + 4, 2).u8(p + 5, 1).u8(p + 6, 2).u8(p + 7, 2).u16(p + 8, 2);
             t.mem().u16(p + 0xA, 6).u32(p + 0xC, 0x07000100).u32(p + 0x10, 0x07000200);
             t.mem().u32(p + 0x14, 0x80500000).u32(p + 0x18, 0x80510000);
             t.run(0x80013730, kTilePart, p);
             t.run(0x80013828, kTilePart);
         },
         [](DlistDecode& t, Decoder& d, const Calls& calls, bool high) {
             const VE64::TileDescriptor& tile = d.rdp().tiles[0];
             EXPECT_EQ(tile.fmt, 2);  // colour-indexed, 8-bit, mirrored and masked to 128 both ways
             EXPECT_EQ(tile.siz, 1);
             EXPECT_EQ(tile.line, 4);
             EXPECT_EQ(tile.cms, 1);
             EXPECT_EQ(tile.cmt, 1);
             EXPECT_EQ(tile.masks, 7);
             // One texture rectangle per cell, one texel per pixel (half a texel in
             // high resolution, where the cells are drawn twice as large).
             const int16_t step = high ? 0x200 : 0x400;
             uint32_t textured = 0;
             for (const auto& c : calls) textured += c.dsdx == step && c.dtdy == step;
             // The list's own texture rectangle commands give the expected number, so each of them
             // must have become a call with this step.
             EXPECT_EQ(textured, t.count(0xE4));
             const int32_t k = high ? 2 : 1;
             // The first cell covers 32 x 32 pixels from the screen's corner, 128 in quarter
             // pixels, and twice that in high resolution.
             const VE64::DrawCall* first = callWithRect(calls, VE64::FixedRect(0, 0, 128 * k, 128 * k));
             EXPECT_NE(first, nullptr);
         }},
        {"TextPartDrawsItsGlyphsFromTheComposedImage", 0,
         [](DlistDecode& t) {
             constexpr uint32_t kSlot = 0x8008EF70, kImage = 0x800F51C0, kWork = 0x800FB3C0;
             const uint32_t s = kTextPart + 0x100;
             t.mem().words(0x80043570, {0xCCCCCCCC, 0x33333333});
             t.mem().u8(kTextPart + 0x22, 1).u32(kTextPart + 0x2C, s);
             t.mem().fill(s, 0x1C, 0).u16(s, 20).u16(s + 2, 30);
             t.mem().u32(s + 0x0C, kImage).u32(s + 0x10, kWork).u32(s + 0x14, kSlot + 8).u32(s + 0x18, kSlot + 18);
             t.mem().fill(kSlot + 8, 10, 0);
             // Two glyph records of 8 bytes, then 0xFF as the end. Byte 2 of a record is the
             // glyph's alpha (0x80, 0x40) and byte 4 its width (10, 12), as the colours and
             // rectangles checked below show.
             t.mem().bytes(kSlot + 18, {0, 0, 0x80, 0, 10, 0, 0, 0, 0, 0, 0x40, 0, 12, 0, 0, 0, 0xFF});
             t.run(0x8000919C, kTextPart);
         },
         [](DlistDecode&, Decoder& d, const Calls& calls, bool high) {
             const VE64::TileDescriptor& tile = d.rdp().tiles[0];
             EXPECT_EQ(tile.fmt, 2);  // colour-indexed, 4-bit, 128 bytes a row
             EXPECT_EQ(tile.siz, 0);
             EXPECT_EQ(tile.line, 16);
             const int32_t k = high ? 8 : 4;
             // The text starts at (20, 30). The first glyph spans x 20 to 30 and the second starts
             // where it ends, 30 to 42, so each width also moves the pen.
             const VE64::DrawCall* a = callWithRect(calls, VE64::FixedRect(20 * k, 30 * k, 30 * k, 44 * k));
             const VE64::DrawCall* b = callWithRect(calls, VE64::FixedRect(30 * k, 30 * k, 42 * k, 44 * k));
             ASSERT_NE(a, nullptr);
             ASSERT_NE(b, nullptr);
             const int16_t step = high ? 0x200 : 0x400;  // a texel two pixels wide in high resolution
             EXPECT_EQ(a->dsdx, step);
             EXPECT_EQ(a->dtdy, step);
             EXPECT_EQ(a->combine, 0xFF64FE7FFCFFB3FFull);
             expectColour(a->primColor, 0x00000080);
             expectColour(b->primColor, 0x00000040);
         }},
        {"LabelPartDrawsCellsInCopyMode", 0,
         [](DlistDecode& t) {
             const uint32_t s = kLabelPart + 0x100, codes = kLabelPart + 0x200;
             t.mem().words(0x800435B4, {0x802A0000, 0x802B0000}).words(0x8004358C, {0x802C0000, 0x802C0020});
             t.mem().u8(kLabelPart + 0x22, 1).u32(kLabelPart + 0x2C, s);
             // The label's position (10, 20) is the corner of its backing rectangle, 40 and 80 in
             // quarter pixels. The rectangle checked below is 256 x 16 pixels.
             t.mem().u16(s, 10).u16(s + 2, 20).u32(s + 4, codes);
             t.mem().u16(codes, 0xA4A3).u16(codes + 2, 0xFFFF);  // glyph 2
             t.run(0x8000A06C, kLabelPart);
         },
         [](DlistDecode&, Decoder& d, const Calls& calls, bool) {
             // The backing rectangle, then the cell; labels are not scaled in high resolution.
             EXPECT_NE(callWithRect(calls, VE64::FixedRect(40, 80, 1064, 144)), nullptr);
             ASSERT_FALSE(calls.empty());
             // The cell is drawn after its backing rectangle, so it is the frame's last call, and
             // tile 0 still holds its settings.
             const VE64::DrawCall& cell = calls.back();
             EXPECT_EQ((cell.otherModeH() >> 20) & 3, 2u);  // copy mode
             EXPECT_EQ(cell.dsdx, 0x400);  // four texels a cycle in copy mode: one a pixel
             EXPECT_EQ(d.rdp().tiles[0].siz, 0);
         },
         true},
        // Scene 100's gauge at T = 1.5 s: its list (written by the scene step into
        // the library's buffer of the frame) called from the frame's list: the
        // label, 16 x 8 texels over 32 x 16 pixels, and six ticks of 4 x 16.
        {"SceneGaugeDrawsItsLabelAndTicks", 0,
         [](DlistDecode& t) {
             namespace sv = game::step_services;
             namespace gauge = game::scene_100::gauge;
             constexpr uint32_t kObject = 0x802D0000, kTable = 0x802D0100, kParts = 0x802D0200, kImages = 0x802E0000;
             t.fake(sv::scene_clock_passed).returns({0});
             // The elapsed time is a 64-bit count of microseconds returned in two registers, the
             // high word in r2 and the low word in r3.
             t.fake(sv::scene_clock_elapsed_us).does([](uint8_t*, vuderu_context* c) {
                 c->r2 = 0;
                 c->r3 = 1'500'000;
             });
             t.fake(sv::ull_to_d).does([](uint8_t*, vuderu_context* c) { c->f0.d = static_cast<double>(c->r5 & 0xFFFFFFFF); });
             t.fake(sv::resource_resolve).does([](uint8_t*, vuderu_context* c) { c->r2 = kImages + (c->r5 & 0xFFFFFF); });
             // The tick period is a double in the game's data, planted high word first. At
             // 1,000,000 microseconds a second, 1,500,000 gives T = 1.5 and trunc(1.5 + 5.0) = 6
             // ticks.
             const uint64_t second = std::bit_cast<uint64_t>(1'000'000.0);
             t.mem().u32(gauge::kTickPeriod, static_cast<uint32_t>(second >> 32)).u32(gauge::kTickPeriod + 4, static_cast<uint32_t>(second));
             t.mem().u32(0x80171CEC + 4 * gauge::kImageKind, kTable + 0x80).u32(kTable + 0x80, kTable + 0x90);
             t.mem().u32(kTable + 0x84, kTable + 0x98).u16(kTable + 0x90, 9).u32(kTable + 0x98, 0x0A000000).u32(kTable + 0x9C, 0x0A000100);
             t.mem().u32(0x801DAC48, kObject).u32(0x801DAC4C, kTable).u32(kObject + 0x24, kParts);
             t.mem().u32(kTable, kParts).u32(kTable + 4, kParts + 0x40).u32(kParts + 0x10, kParts + 0x40);
             t.mem().u32(kParts + 0x40 + 0x10, 0).u32(kParts + 0x40 + 0x30, kParts + 0x100);
             // The library's list starts as a bare end command, so it holds nothing to draw before
             // the scene step has written to it.
             t.mem().u32(gauge::kLibraryList, 0xDF000000).u32(gauge::kLibraryList + 4, 0);
             t.mem().u16(sv::kFrameBufferIndex, 0);
             // Registers the file's routines at their addresses. This has to come before the scene
             // step is run, which is called by its address.
             for (const auto part : game::code_file_rows(game::scene_100::kFile))  // file 26 loaded
                 for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
             t.run(0x801E5848);
             // The part's draw: a call of the list its display-list word names.
             const uint32_t at = t.mem().u32(t.kWritePointer);
             // Opcode 0xDE calls a list and returns from it. The mask takes the top two bits off
             // the address, and the write pointer is then moved past the command so that the close
             // appends after it.
             t.mem().u32(at, 0xDE000000).u32(at + 4, t.mem().u32(kParts + 0x100 + 0x30) & 0x3FFFFFFF);
             t.mem().u32(t.kWritePointer, at + 8);
         },
         [](DlistDecode&, Decoder& d, const Calls& calls, bool high) {
             EXPECT_EQ(d.rdp().tiles[0].siz, 2);  // RGBA, 16 bits a texel
             const int32_t s = high ? 2 : 1;
             const auto q = [](int32_t v) { return 4 * v; };  // 10.2 fixed point
             // In low resolution the label starts at 160 - 105 = 55, 120 + 75 = 195; in high
             // resolution both the centre and the offsets double, giving 110, 390.
             const int32_t x0 = (high ? 320 : 160) - 105 * s, y0 = (high ? 240 : 120) + 75 * s;
             const VE64::DrawCall* label = callWithRect(calls, VE64::FixedRect(q(x0), q(y0), q(x0 + 32 * s - 1), q(y0 + 16 * s - 1)));
             ASSERT_NE(label, nullptr);
             EXPECT_EQ(label->dsdx, high ? 0x100 : 0x200) << "a quarter or a half texel a pixel";
             uint32_t ticks = 0;
             // The ticks are drawn at one texel a pixel and the label at a half or a quarter, so
             // the step alone tells them apart.
             for (const auto& c : calls) ticks += c.dsdx == 0x400 && c.dtdy == 0x400;
             EXPECT_EQ(ticks, 6u) << "trunc(1.5 + 5.0) ticks";
             for (int32_t i = 0; i < 6; ++i) {
                 // Ticks are 7 pixels apart, starting at 160 - 68 = 92 and ending at 127 for the
                 // sixth; in high resolution they start at 184 and are 14 apart.
                 const int32_t tx = (high ? 320 : 160) + (7 * i - 68) * s;
                 EXPECT_NE(callWithRect(calls, VE64::FixedRect(q(tx), q(y0), q(tx + 4 * s - 1), q(y0 + 16 * s - 1))), nullptr) << i;
             }
         },
         false, 7},
    };
}

// Runs the rows in both resolutions on one fixture. Memory is not cleared in between: open_frame()
// rewinds the list, and a new decoder is made per frame, so its counters and workload slots start
// afresh.
TEST_F(DlistDecode, TheRendererReachesTheStateTheGameAsksFor) {
    for (const Row& row : rows()) {
        for (bool mode : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (mode ? " high" : " low"));
            // Must be set before open_frame(), which passes it on to the game's resolution flag
            // and to the faked option.
            high = mode;
            alloc_ = kAllocBase;
            open_frame();
            row.build(*this);
            // Counted before the close, while the write pointer still stands at the end of the
            // row's commands. The frame's own clears are included.
            const uint32_t drawn = count(0xF6) + count(0xE4);  // fill and texture rectangles
            auto d = close_and_decode();
            EXPECT_EQ(d->processor().skippedCommands(), 0u);
            // Slot 0 is read right after this, so the test stops here if no workload was handed
            // on.
            ASSERT_EQ(d->state().workloadQueue().handedOn(), 1u);  // the full sync closed the frame
            const VE64::Workload& w = d->state().workloadQueue().slot(0);
            const Calls calls = drawCallsOf(w);
            // Frame opening: the colour image is the frame buffer, 16-bit, at the mode's width.
            EXPECT_EQ(d->rdp().colorImage.address, high ? 0x400000u : 0x38F800u);
            EXPECT_EQ(d->rdp().colorImage.width, high ? 640 : 320);
            EXPECT_EQ(d->rdp().colorImage.siz, 2);
            // Eight-bit channels cut to five bits each: 0x20 gives 0x2000, 0x40 gives 0x200, 0x80
            // gives 0x20, and with the alpha bit the pixel is 0x2221. A fill word holds two
            // pixels, hence 0x22212221.
            const uint32_t c = (0x20u << 8) | (0x40u << 3) | (0x80u >> 2) | 1;  // RGBA 5551
            EXPECT_EQ(d->rdp().fillColorStack.top(), c << 16 | c);
            // The view: its viewport, projection times view, and its scissor.
            EXPECT_EQ(d->rsp().viewportStack.top().scale[0], high ? 320.0f : 160.0f);
            EXPECT_EQ(d->rsp().viewportStack.top().translate[1], high ? 240.0f : 120.0f);
            const Matrix viewProj = {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {2, 6, 12, 1}};
            EXPECT_TRUE(sameMatrix(d->rsp().viewProjStack[0], viewProj));
            if (!row.own_scissor) {
                // In whole pixels the view's scissor is (16, 8) to (304, 232), and (32, 16) to
                // (608, 464) in high resolution.
                EXPECT_EQ(d->rdp().scissorStack.top(),
                          high ? VE64::FixedRect(128, 64, 2432, 1856) : VE64::FixedRect(64, 32, 1216, 928));
            }
            // Every rectangle and triangle the game wrote became a draw call.
            EXPECT_EQ(calls.size(), drawn + row.models + row.nested_rects) << drawn;
            EXPECT_EQ(w.drawData.vertexCount(), 3 * row.models);
            row.check(*this, *d, calls, high);
        }
    }
}

}  // namespace

namespace {

// The screen transitions' lists built by their set-up routines and called from
// the frame: the snapshot's texture rectangles (one per strip of lines, each
// loading its lines from the framebuffer), and a strip's two triangles.
class TransitionListsDecode : public DlistDecode {
protected:
    static constexpr uint32_t kObject = 0x80280000, kPart = 0x80281000, kRecord = 0x80281100;
    static constexpr uint32_t kBlock = 0x80282000;  // the block the heap hands out

    // The records are cleared because the second resolution reuses the same addresses. The heap is
    // faked to return kBlock, so the test knows where the set-up routine builds its lists.
    void plant_routines(bool hi) {
        mem().fill(kObject, 0x100, 0).fill(kPart, 0x200, 0).fill(kBlock, 0x4000, 0);
        mem().u32(kPart + 0x30, kRecord);
        // Every entry of the part table names the same part, so whatever the set-up stores for one
        // strip is overwritten by the next. The tests therefore reach the lists through kBlock and
        // not through the part.
        for (uint32_t i = 0; i < 78; ++i) mem().u32(0x8008DA88 + 4 * i, kPart);
        fake(vram::part_create).returns({kPart});
        fake(vram::object_gather_parts).returns({1});
        fake(vram::object_set_state);
        fake(vram::heap_alloc_clear).returns({kBlock});
        fake(vram::is_high_resolution).returns({hi ? 1u : 0u});
    }
    // A call of `list` from the frame being built.
    void call_list(uint32_t list) {
        // Appends a list call at the write pointer and moves the pointer past it, so the frame's
        // list goes on behind the called one.
        const uint32_t at = mem().u32(kWritePointer);
        mem().u32(at, 0xDE000000).u32(at + 4, list);
        mem().u32(kWritePointer, at + 8);
    }
};

TEST_F(TransitionListsDecode, TheSnapshotDrawsOneTextureRectanglePerStripOfLines) {
    for (bool mode : {false, true}) {
        SCOPED_TRACE(mode ? "high" : "low");
        high = mode;
        alloc_ = kAllocBase;
        open_frame();
        plant_routines(high);
        run(vram::screen_snapshot_start, kObject, 0x8008DA88);
        ASSERT_EQ(mem().u32(kObject + 0x98), kBlock);
        call_list(kBlock);
        auto d = close_and_decode();
        EXPECT_EQ(d->processor().skippedCommands(), 0u);
        ASSERT_EQ(d->state().workloadQueue().handedOn(), 1u);
        const Calls calls = drawCallsOf(d->state().workloadQueue().slot(0));
        // The strip height keeps a load at the same size in both modes: 320 pixels * 2 bytes * 6
        // lines and 640 * 2 * 3 are both 0xF00 bytes, which fits the 4096 bytes of texture memory.
        // The strips cover 39 * 6 = 234 and 153 * 3 = 459 lines.
        const int32_t strips = high ? 153 : 39, lines = high ? 3 : 6, width = high ? 640 : 320;
        int32_t found = 0;
        for (int32_t k = 0; k < strips; ++k) {
            const VE64::DrawCall* c = callWithRect(calls, VE64::FixedRect(0, 4 * lines * k, 4 * width, 4 * lines * (k + 1)));
            if (c == nullptr) continue;
            ++found;
            EXPECT_EQ(c->dsdx, 0x400);
            EXPECT_EQ(c->dtdy, 0x400);
        }
        // Missing strips are skipped in the loop and show up here as one wrong total instead of
        // one failure a strip.
        EXPECT_EQ(found, strips);
        // The last load came from the last strip's lines of the framebuffer.
        EXPECT_EQ(d->rdp().textureImage.address, (high ? 0x600000u : 0x3DA800u) + 0xF00u * (strips - 1));
        EXPECT_EQ(d->rdp().textureImage.siz, 2);
        EXPECT_EQ(d->rdp().scissorStack.top(), VE64::FixedRect(0, 0, 4 * (width - 1), 4 * (high ? 479 : 239)));
    }
}

TEST_F(TransitionListsDecode, AStripDrawsItsFourVerticesAsTwoTriangles) {
    for (bool mode : {false, true}) {
        SCOPED_TRACE(mode ? "high" : "low");
        high = mode;
        alloc_ = kAllocBase;
        open_frame();
        plant_routines(high);
        mem().u8(kObject + 0x90, 0);
        run(vram::strip_transition_setup, kObject, 0x8008DA88);
        // The gathered table holds the one fake part for every strip: strip 5's list
        // is the block's sixth, its vertices the sixth four.
        const uint32_t strip = 5, list = kBlock + 88 * strip;
        // Each resolution has its own vertex array, with four vertices of 16 bytes a strip.
        const uint32_t vertices = (high ? 0x80179708u : 0x80178D48u) + 64 * strip;
        // Bit 0 of v selects the right edge and bit 1 the lower one, so the corners come in the
        // order (0, 0), (10, 0), (0, 6), (10, 6). Texture coordinates have five fraction bits,
        // hence the factor 32.
        for (uint32_t v = 0; v < 4; ++v)
            cvtest::plantVertex(rdram(), (vertices & kPhysical) + 16 * v,
                                {static_cast<int16_t>(10 * (v & 1)), static_cast<int16_t>(6 * (v >> 1)), -20,
                                 static_cast<int16_t>(320 * 32 * (v & 1)), static_cast<int16_t>(6 * 32 * (v >> 1)),
                                 255, 255, 255});
        call_list(list);
        auto d = close_and_decode();
        EXPECT_EQ(d->processor().skippedCommands(), 0u);
        const VE64::Workload& w = d->state().workloadQueue().slot(0);
        const Calls calls = drawCallsOf(w);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().triangleCount, 2u) << "the strip: one call of two triangles";
        EXPECT_EQ(w.drawData.vertexCount(), 4u) << "the strip's four vertices, no others in the frame";
        // A strip is 6 lines of the framebuffer in both modes: 320 * 2 * 6 = 0xF00 bytes in low
        // resolution and 640 * 2 * 6 = 0x1E00 in high, so strip 5 starts five such steps in.
        EXPECT_EQ(d->rdp().textureImage.address, high ? 0x600000u + 0x1E00u * strip : 0x3DA800u + 0xF00u * strip);
        // 80 words of 8 bytes are 640 bytes, a line of 320 16-bit texels; 160 words hold a line of
        // 640.
        EXPECT_EQ(d->rdp().tiles[0].line, high ? 160 : 80) << "a line of the strip's texture, in 64-bit words";
    }
}

}  // namespace
