// Moving objects beside the real player in a field area (the player area
// fixture: code files 9-11 through the code-set loader, code file 10's own
// player state walking from a demo script): room code (the area object's
// script) spawns the player's smoke, a moving object placed far away; the
// game's frame runs it, and every smoke particle rises around the walking
// player's root part, read again for each spawn, never around the object.
#include <bit>

#include "game/scene_module/module_records.h"
#include "game/vram/scene_module.h"
#include "game/vram/state.h"
#include "tests/game/field_player/player_area_fixture.h"

namespace moving_objects_with_the_player_test {

using namespace gametest::field_area;
namespace sm = game::scene_module;

class MovingObjectsWithThePlayer : public PlayerAreaTest {
protected:
    static constexpr uint32_t kSmokeType = 3;
    void SetUp() override {
        PlayerAreaTest::SetUp();
        for (auto part : game::code_file_rows(sm::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        // The module's data: the moving-object template, type 3 the player's smoke.
        mem().words(sm::kMovingTemplate, {0x70000070, 0x100, 0, sm::vram::moving_object_start, 0});
        mem().fill(sm::kStartHandlers, 8 * sm::kHandlerCount, 0);
        mem().u32(sm::kFrameHandlers + 4 * kSmokeType, sm::vram::player_smoke_frame);
        const uint32_t parent = run(vram::object_create, object_template(50, 0x70000050, 0x50));
        mem().u32(sm::kClass4Parent, parent).u32(sm::kClass4Limit, 20);
        particles = &fake(vram::spawn_param_object).returns({1});
        fake(kScript).does([this](uint8_t* r, vuderu_context* c) {
            if (frame_number != spawn_at) return;
            c->f12.fl = 500.0f;
            c->f14.fl = 0.0f;
            spawned = game::call_args(r, c, sm::vram::spawn_moving_object_class4,
                                      {0, 0, std::bit_cast<uint32_t>(-500.0f), 0, 0, 0, kSmokeType});
        });
    }
    gametest::Fake* particles = nullptr;
    size_t spawn_at = 0;
    uint32_t spawned = 0;
};

TEST_F(MovingObjectsWithThePlayer, ThePlayersSmokeRisesAroundTheWalkingPlayer) {
    std::vector<PadFrame> script = repeat({}, 4);
    const auto walking = repeat({0, 0, 0, 80}, 40);
    script.insert(script.end(), walking.begin(), walking.end());
    play(script);
    frames(6);
    spawn_at = frame_number + 1;
    std::vector<gametest::FieldPoint> player;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        player.push_back(at());
    }
    EXPECT_EQ(spawned, 1u);
    // 16 smoke particles (c = 0..15) and the flames of c = 0, 2, 4, from the frame after the spawn.
    ASSERT_EQ(particles->count(), 19u);
    const gametest::FieldPoint first = player.front(), last = player.back();
    EXPECT_GT(std::abs(last[0] - first[0]) + std::abs(last[2] - first[2]), 10.0f) << "the player walked";
    size_t near = 0;
    for (const auto& p : particles->calls()) {
        const float x = p.f12, z = std::bit_cast<float>(p.a[2]);
        for (const auto& q : player)
            if (std::abs(x - q[0]) <= 4.0f && std::abs(z - q[2]) <= 4.0f) {  // offsets up to 3 (smoke) and 4 (flames)
                ++near;
                break;
            }
        EXPECT_LT(std::abs(x), 400.0f) << "never at the object";
    }
    EXPECT_EQ(near, particles->count());
    EXPECT_GT(std::abs(particles->calls().back().f12 - particles->calls().front().f12) +
                  std::abs(std::bit_cast<float>(particles->calls().back().a[2]) - std::bit_cast<float>(particles->calls().front().a[2])),
              5.0f)
        << "the smoke moved with the player";
}

}  // namespace moving_objects_with_the_player_test
