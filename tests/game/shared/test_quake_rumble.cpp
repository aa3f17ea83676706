// A camera quake shakes controller 0 through the whole chain: the quake's step
// starts a rumble pattern every 7th frame, the rumble object's per-pad step
// switches the motor by the pattern's mask, and the kernel's rumble service
// drives the port's Rumble Pak emulation, whose motor reaches the input
// callbacks' `set_rumble`. During a demo no rumble starts.
#include <bit>
#include <map>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "os/callbacks.h"
#include "tests/game/pak_fixture.h"

namespace {
using gametest::PakTest;
namespace vram = game::vram;
namespace gs = game::gs;

constexpr uint32_t kMasks = 0x80183334;  // u16 per rumble pattern
std::vector<std::pair<int, bool>> g_quake_motor;
void record_quake_motor(int port, bool on) { g_quake_motor.emplace_back(port, on); }

class QuakeRumble : public PakTest {
protected:
    QuakeRumble() {
        n64os::InputCallbacks input;
        input.set_rumble = record_quake_motor;
        n64os::set_callbacks({}, {}, {}, input, {}, {}, {}, {});
        run(vram::rumble_init_all);
        for (int i = 0; i < 3; ++i) run(vram::rumble_update);
        g_quake_motor.clear();
        mem().u16(kMasks + 2 * 5, 0xAAAA);  // the quake's pattern: strength trunc(7.0 x 5 / 7) = 5
    }
    ~QuakeRumble() override { n64os::set_callbacks({}, {}, {}, {}, {}, {}, {}, {}); }

    // Frames of the running area: the quake's step, the rumble object's pad step, the kernel's update.
    std::map<int, std::vector<bool>> quake(int frames) {
        ctx().f12.fl = 7.0f;
        run_args(vram::camera_quake_request, {0, 0, 40, std::bit_cast<uint32_t>(1.0f), 0});
        std::map<int, std::vector<bool>> motor;
        for (int f = 0; f < frames; ++f) {
            mem().u16(game::gs::at(gs::frame_counter), static_cast<uint16_t>(f));
            run(vram::camera_quake_step);
            run(vram::rumble_update_pad, 0);
            run(vram::rumble_update);
            for (const auto& [port, on] : g_quake_motor) {
                EXPECT_EQ(port, 0) << "controller 0 only";
                motor[f].push_back(on);
            }
            g_quake_motor.clear();
        }
        return motor;
    }
};

TEST_F(QuakeRumble, TheMotorFollowsThePatternAndEveryPulseRestartsIt) {
    const auto motor = quake(18);
    // Every 7th frame the quake starts the pattern: the motor goes on in that frame.
    for (int f : {0, 7, 14}) {
        ASSERT_TRUE(motor.count(f)) << f;
        EXPECT_TRUE(motor.at(f).front()) << "on at the pulse of frame " << f;
    }
    // Between pulses the mask 0xAAAA switches the motor every frame.
    int switches = 0;
    bool last = true;
    for (int f = 1; f < 7; ++f) {
        if (!motor.count(f)) continue;
        for (bool on : motor.at(f)) {
            if (on != last) ++switches;
            last = on;
        }
    }
    EXPECT_GE(switches, 5) << "on and off in turn";
}

TEST_F(QuakeRumble, NoRumbleDuringADemo) {
    mem().u8(game::gs::at(gs::demo_mode), 2);
    const auto motor = quake(18);
    EXPECT_TRUE(motor.empty());
    EXPECT_EQ(mem().u32(game::gs::at(gs::quake_active)), 1u) << "the quake itself goes on";
}

}  // namespace
