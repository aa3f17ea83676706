// A model of kind-6 parts animated each frame by its object's state routine in
// the kernel's object pass and drawn by the kernel's draw pass: the matrices the
// frame's list points at follow the poses sampled from the cartridge.
#include <cmath>

#include "game/kernel/part_kinds.h"
#include "tests/game/anim_fixture.h"

namespace {

using namespace game;
using gametest::AnimTest;
namespace a = game::anim;

constexpr uint32_t kDisplayList = 0x80100000, kFrameUnits = 0x80360000, kFloat = 0x80370000;

class AnimInFrame : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // The frame's draw pass: a view opening layers 4 and 128 that draws nothing itself.
        for (uint32_t r : {vram::frame_zbuffer_clear, vram::frame_color_image_set, vram::frame_color_clear}) fake(r);
        fake(kernel::kPartKinds[1].setup).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u8(r, static_cast<uint32_t>(c->r4) + kernel::part::visible, 1);
        });
        fake(kernel::kPartKinds[1].draw);
        fake(0x80001060).returns({0});  // standard resolution
        // The kind's files are resident at fixed addresses.
        fake(vram::resource_address).does([](uint8_t*, vuderu_context* c) { c->r2 = 0xFFFFFFFF80380000ull; });
        const uint32_t viewer = run(vram::object_create, object_template(3, 0x56494557, 0x200));
        run(vram::part_create, viewer, part_template(40, 0x56494557, 0xFFFFFFFF, 0x0084, 1));
    }
    // The matrix commands of one frame's list, as float matrices.
    std::vector<std::array<float, 16>> drawn_matrices() {
        mem().u32(kernel::kDisplayListPtr, kDisplayList);
        mem().u32(kernel::kAlloc64Current, kFrameUnits).u32(kernel::kAlloc64End, kFrameUnits + 64 * 32);
        run(0x80006790);  // the draw pass
        std::vector<std::array<float, 16>> out;
        for (uint32_t p = kDisplayList; p < mem().u32(kernel::kDisplayListPtr); p += 8) {
            if (mem().u32(p) != 0xDA380003) continue;
            run(vram::mtx_load_fixed, mem().u32(p + 4) | 0x80000000, kFloat);
            std::array<float, 16> m{};
            for (uint32_t k = 0; k < 16; ++k) m[k] = f32(kFloat + 4 * k);
            out.push_back(m);
        }
        return out;
    }
};

TEST_F(AnimInFrame, DrawnMatricesFollowTheSampledPoses) {
    Anim an;
    an.count = 4, an.length = 4, an.tracks = 2;
    // The body turns a quarter turn about y per keyframe; part 2 holds still.
    an.vector = [](uint32_t k, uint32_t t, uint32_t) {
        return t == 0 ? std::array<int16_t, 3>{0, static_cast<int16_t>(2048 * k), 0} : std::array<int16_t, 3>{0, 0, 0};
    };
    const uint32_t id = add_anim(0, an);
    const uint32_t owner = build_model(3, {id, 0, a::kLoop, 1.0f}, 2);
    fake(kRoutines).does([](uint8_t* r, vuderu_context* c) {
        // The object's state: one animation step of its model a frame.
        const uint32_t table = static_cast<uint32_t>(c->r5);
        c->r4 = static_cast<int32_t>(table);
        c->r5 = static_cast<int32_t>(kModel);
        get_function(static_cast<int32_t>(vram::model_animate))(r, c);
    });
    run(vram::object_set_state, owner, kRoutines);
    mem().u32(state(0) + 0x28, kModelEntry);  // the root is drawn too (it is never posed)

    float walked = 0.0f;
    for (uint32_t frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        run(vram::objects_run);
        const uint32_t k = frame % 4;
        EXPECT_EQ(angles(1), (std::array<int16_t, 3>{0, static_cast<int16_t>(2048 * k), 0}));
        const auto m = drawn_matrices();
        ASSERT_EQ(m.size(), 3u) << "root, body and part 2 in mode 0";
        // The body's rotation: a quarter turn per keyframe about y.
        const float c = std::cos(static_cast<float>(k) * static_cast<float>(M_PI) / 2.0f);
        EXPECT_NEAR(m[1][0], c, 1.0f / 65536.0f);
        EXPECT_NEAR(m[1][10], c, 1.0f / 65536.0f);
        EXPECT_NEAR(std::abs(m[1][2]), std::abs(std::sin(static_cast<float>(k) * static_cast<float>(M_PI) / 2.0f)),
                    1.0f / 65536.0f);
        // Its translation is the body offset of the keyframe's root-motion record.
        EXPECT_NEAR(m[1][12], 1.0f, 1.0f / 65536.0f);
        EXPECT_NEAR(m[1][13], (32.0f + static_cast<float>(k)) / 64.0f, 1.0f / 65536.0f);
        EXPECT_NEAR(m[1][14], -1.0f, 1.0f / 65536.0f);
        // Part 2 holds still; the root walks by the displacement records (2, 0.5, 3) per step.
        EXPECT_NEAR(m[2][0], 1.0f, 1.0f / 65536.0f);
        walked += k == 0 ? 0.0f : 2.0f;  // nothing at the start of each cycle
        EXPECT_EQ(m[0][12], walked);
    }
}

}  // namespace
