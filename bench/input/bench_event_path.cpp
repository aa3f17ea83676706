// The game's controller path: composing one player's N64 input, the main
// thread's full input poll with four controllers, one gyro sample, and a pad's
// change reaching the game's next read.

#include <cstdlib>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "input/device_state.h"
#include "input/event_pump.h"
#include "input/n64_input.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/sensor_events.h"
#include "port/controller_discovery.h"
#include "port/input_callbacks.h"
#include "runtime/general_config.h"
#include "tests/input/fresh_input_system.h"
#include "tests/support/virtual_pad.h"

namespace {

using namespace vuderuinput;

SDL_JoystickID attach_bench_pad(uint16_t product) {
    return cvtest::virtual_pad_id(cvtest::attach_virtual_pad({0x045E, product, "Bench Pad"}));
}

// Four virtual pads found by hot-plug and discovery, one per player, each with
// its own profile holding the default bindings.
struct FourPads {
    FourPads() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_GAMECONTROLLER);
        vuderu::config::create_general_tab({true, true, false});
        create_sp_profiles();
        set_player_count_limits(1, 4);
        cv::connect_controller_hooks();
        detail::set_mouse_mode_sink([](bool, bool) {});
        for (uint16_t product = 1; product <= 4; ++product) {
            ok = attach_bench_pad(product) >= 0 && ok;
        }
        cv::update_input_frame();  // hot-plug, profiles and the automatic assignment
        for (int player = 0; player < 4; ++player) {
            const int32_t profile = get_player_profile_index(player, InputDevice::Controller);
            if (profile >= 0) apply_default_bindings(profile, InputDevice::Controller);
        }
        ok = ok && get_committed_player_count() == 4;
    }
    cvtest::FreshInputSystem fresh_input;  // whatever benchmarks before set up
    bool ok = true;
};

FourPads& pads() {
    static FourPads p;
    return p;
}

void BM_GetN64Input(benchmark::State& state) {
    if (!pads().ok) {
        state.SkipWithError("no virtual controllers");
        return;
    }
    set_single_player_mode(state.range(0) != 0);  // single player: every binding on all four pads
    uint16_t buttons = 0;
    float x = 0.0f;
    float y = 0.0f;
    for (auto _ : state) {
        get_n64_input(0, &buttons, &x, &y);
        benchmark::DoNotOptimize(buttons);
    }
    set_single_player_mode(false);
}
BENCHMARK(BM_GetN64Input)->Arg(0)->Arg(1);

// The main thread's poll (events pumped, joysticks refreshed, device state,
// controller scan) and a controller read of all four ports.
void BM_FullPollFourControllers(benchmark::State& state) {
    if (!pads().ok) {
        state.SkipWithError("no virtual controllers");
        return;
    }
    uint16_t buttons = 0;
    float x = 0.0f;
    float y = 0.0f;
    for (auto _ : state) {
        cv::pump_input();
        for (int port = 0; port < 4; ++port) {
            get_n64_input(port, &buttons, &x, &y);
            benchmark::DoNotOptimize(buttons);
        }
    }
}
BENCHMARK(BM_FullPollFourControllers);

void BM_GyroSample(benchmark::State& state) {
    ControllerState* record = get_controller_state(900);
    record->accel[2] = 1.0f;
    SDL_ControllerSensorEvent event{};
    event.type = SDL_CONTROLLERSENSORUPDATE;
    event.which = 900;
    event.sensor = SDL_SENSOR_GYRO;
    event.data[0] = 0.01f;
    event.data[1] = -0.02f;
    event.data[2] = 0.005f;
    uint32_t time = 0;
    for (auto _ : state) {
        time += 4;
        event.timestamp = time;
        handle_sensor_event(event);
    }
    benchmark::DoNotOptimize(record->pending_gyro[0]);
}
BENCHMARK(BM_GyroSample);

// From a button change on a pad to what the game's next controller read sees:
// the change, the main thread's input tick (events, device state, discovery),
// then the game's read through the input callback. Beyond this the wait is at
// most the time to the main thread's next tick.
void BM_EventToGameRead(benchmark::State& state) {
    if (!pads().ok) {
        state.SkipWithError("no virtual controllers");
        return;
    }
    set_single_player_mode(false);
    SDL_Joystick* pad = SDL_JoystickFromPlayerIndex(0);
    if (pad == nullptr) pad = SDL_GameControllerGetJoystick(get_player_assignment(0, false).controller);
    if (pad == nullptr) {
        state.SkipWithError("no first player's pad");
        return;
    }
    bool down = false;
    uint16_t buttons = 0;
    float x = 0.0f;
    float y = 0.0f;
    for (auto _ : state) {
        down = !down;
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0);
        cv::update_input_frame();
        cv::get_input(0, &buttons, &x, &y);
        if (((buttons & 0x8000) != 0) != down) {
            state.SkipWithError("the game's read missed the change");
            return;
        }
    }
}
BENCHMARK(BM_EventToGameRead);

}  // namespace
