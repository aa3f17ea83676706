// Scene 118's camera paths through file 44's rows on the kit's fakes: each
// path step's time, points and field of view as the path service is asked
// them, each data float planted with a value of its own.
#include <bit>
#include <tuple>
#include <vector>

#include "game/scene_118/camera.h"
#include "game/scene_118/scene_118.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_camera_paths_test {

namespace s118 = ::game::scene_118;

// Runs seven camera path steps against a data area filled with recognisable floats, so a value
// read from the wrong address shows up as a wrong number. The floats are planted first, then one
// table drives the fixture's path check with a step's address, number, time and expected values.
// Numbers written out in the table are the step's own constants, and d(address) stands for a float
// it must load.
class Scene118CameraPaths : public scenetest::SupportSceneTest {
protected:
    Scene118CameraPaths() : SupportSceneTest(s118::kFile, 3, 10) {}
};

TEST_F(Scene118CameraPaths, EachPathAsksTheServiceItsOwnPoints) {
    // Neighbouring words differ by exactly 1.0: 0x801EDB2C is 0x2C past the base, giving 44 * 0.25
    // + 800 = 811. Planted values start above 800, well clear of the table's literals, the largest
    // of which is 93.7.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801EDB00) * 0.25f + 800.0f; };
    for (uint32_t a = 0x801EDB2C; a <= 0x801EDD04; a += 4) setf(a, d(a));
    // The 14 floats are four x, y, z points followed by two field of view values. In the first row
    // those two differ (816 and 817); in the others both come from the same address.
    const std::tuple<uint32_t, int32_t, float, std::vector<float>> rows[] = {
        {0x801E1C74, 1, 2.0f, {48.0f, 6.7f, -106.0f, 48.0f, d(0x801EDB3C), -106.0f, 48.0f, d(0x801EDB38), -48.0f, 48.0f, d(0x801EDB38), -48.0f, d(0x801EDB40), d(0x801EDB44)}},
        {0x801E210C, 16, 1.5f, {-5.7f, 10.8f, d(0x801EDBA0), d(0x801EDBA4), d(0x801EDBA8), -43.0f, d(0x801EDB94), 15.0f, d(0x801EDB98), d(0x801EDB94), d(0x801EDBAC), d(0x801EDB98), d(0x801EDB9C), d(0x801EDB9C)}},
        {0x801E2384, 21, d(0x801EDBFC), {d(0x801EDBF0), 1.7f, d(0x801EDBEC), d(0x801EDBF0), d(0x801EDC00), d(0x801EDBEC), d(0x801EDBF4), d(0x801EDC04), d(0x801EDBEC), d(0x801EDBF4), d(0x801EDC08), d(0x801EDBEC), d(0x801EDBF8), d(0x801EDBF8)}},
        {0x801E25D0, 30, d(0x801EDC24), {-17.7f, 15.8f, d(0x801EDC28), d(0x801EDC2C), d(0x801EDC30), -15.0f, d(0x801EDC34), d(0x801EDC38), 0.5f, d(0x801EDC3C), d(0x801EDC40), d(0x801EDC44), d(0x801EDC20), d(0x801EDC20)}},
        {0x801E2A04, 44, d(0x801EDC98), {93.7f, 8.6f, d(0x801EDC9C), 63.0f, d(0x801EDCA0), -1.0f, 46.0f, d(0x801EDC8C), d(0x801EDC90), 46.0f, d(0x801EDC8C), d(0x801EDC90), d(0x801EDC94), d(0x801EDC94)}},
        {0x801E2B0C, 46, d(0x801EDCA8), {63.0f, 11.1f, -1.0f, d(0x801EDCAC), 17.5f, d(0x801EDCB0), 46.0f, d(0x801EDCB4), d(0x801EDCB8), d(0x801EDCBC), d(0x801EDCC0), d(0x801EDCC4), d(0x801EDCA4), d(0x801EDCA4)}},
        {0x801E2D2C, 50, d(0x801EDCF4), {71.3f, 12.1f, d(0x801EDCF8), d(0x801EDCFC), d(0x801EDD00), d(0x801EDD04), d(0x801EDCEC), 12.5f, 10.5f, d(0x801EDCEC), 12.5f, 10.5f, d(0x801EDCF0), d(0x801EDCF0)}},
    };
    for (const auto& [vram, i, t1, want] : rows) {
        SCOPED_TRACE(i);
        expect_fovy_path(vram, i, t1, want);
    }
}

}  // namespace scene_118_camera_paths_test
