// The player camera with its eye passes running (not held still) against a
// collision scene, frame by frame: with a pillar on the line from the trailing
// eye to the player, the eye clearance and obstruction avoidance move the eye
// so that the player stays in sight and the eye never enters the pillar (held
// still, the passes leave the view blocked on every frame).
#include "tests/game/player_camera_fixture.h"

namespace player_camera_passes_test {

using namespace game;
using gametest::MeshRecord;
using gametest::V3;
namespace pc = game::player_camera;

class PlayerCameraPasses : public gametest::PlayerCameraTest {
protected:
    PlayerCameraPasses() : PlayerCameraTest(false) {
        mem().u8(0x801635B0, 0xFF).u8(0x80163670, 0xFF);  // the other queries' type lists: every type collides
    }
    // A square pillar of half-width h about (x, z), facing out.
    void pillar(int16_t x, int16_t z, int16_t h) {
        std::vector<MeshRecord> m;
        wall_x(m, static_cast<int16_t>(x - h), -50, 200, static_cast<int16_t>(z - h), static_cast<int16_t>(z + h), false);
        wall_x(m, static_cast<int16_t>(x + h), -50, 200, static_cast<int16_t>(z - h), static_cast<int16_t>(z + h), true);
        wall_z(m, static_cast<int16_t>(z - h), static_cast<int16_t>(x - h), static_cast<int16_t>(x + h), -50, 200, false);
        wall_z(m, static_cast<int16_t>(z + h), static_cast<int16_t>(x - h), static_cast<int16_t>(x + h), -50, 200, true);
        m.push_back(gametest::end_record());
        add_object(0, plant_mesh(kMeshes, m), {0, 0, 0});
    }
    bool sight_blocked() {
        const V3 p = player();
        return any_hit(vram::segment_any_hit, 0x11, eye(), {p.x, p.y + 15.0f, p.z}) != 0;
    }
};

TEST_F(PlayerCameraPasses, APillarBetweenIsAvoidedWithinAFewFrames) {
    // The player walks away from the camera (heading 0, along +z) past a pillar,
    // which then stands on the line from the trailing eye to the player.
    pillar(0, 0, 6);
    mem().u8(pc::kPassSelect, 0).u8(pc::kSecondPass, 1);
    place_player({0, 0, 10}, 0);
    save_player({0, 0, 10});
    place_camera({0, 25, -65}, {0, 15, 10});
    int blocked_frames = 0, last_blocked = -1;
    for (int f = 0; f < 40; ++f) {
        V3 p = player();
        p.z += 1.5f;
        place_player(p, 0);
        frame();
        if (sight_blocked()) {
            ++blocked_frames;
            last_blocked = f;
        }
        const V3 e = eye();
        EXPECT_FALSE(e.x > -6.0f && e.x < 6.0f && e.z > -6.0f && e.z < 6.0f) << "the eye inside the pillar, frame " << f;
    }
    EXPECT_LT(blocked_frames, 10) << "the view came free";
    EXPECT_LT(last_blocked, 39) << "free at the end";
}

}  // namespace player_camera_passes_test
