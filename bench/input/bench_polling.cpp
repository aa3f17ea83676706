// Polling two controllers and reading every binding of a profile: what one
// controller read of the game costs the input library.

#include <cstdlib>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "bench/input/virtual_pad.h"
#include "input/device_state.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "runtime/general_config.h"

namespace {

using namespace vuderuinput;

SDL_GameController* attach_virtual_pad(uint16_t product) {
    const int index = benchinput::attach_virtual_pad(product);
    return index < 0 ? nullptr : SDL_GameControllerOpen(index);
}

struct TwoPads {
    TwoPads() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_GAMECONTROLLER);
        vuderuui::config::create_general_tab();
        create_sp_profiles();
        apply_default_bindings(get_sp_controller_profile_index(), InputDevice::Controller);
        set_single_player_mode(true);  // every read walks both controllers
        for (uint16_t product : {1, 2}) {
            if (SDL_GameController* c = attach_virtual_pad(product)) {
                add_controller(c);
                ok = true;
            } else {
                ok = false;
            }
        }
    }
    bool ok = false;
};

float read_profile(int32_t profile) {
    float sum = 0.0f;
    for (int i = 0; i < kGameInputCount; ++i) {
        for (int slot = 0; slot < kBindingSlots; ++slot) {
            sum += get_input_field_value(0, load_input_binding(profile, static_cast<GameInput>(i), slot));
        }
    }
    return sum;
}

void BM_PollTwoControllersAndReadProfile(benchmark::State& state) {
    static TwoPads pads;
    if (!pads.ok) {
        state.SkipWithError("no virtual controllers");
        return;
    }
    const int32_t profile = get_sp_controller_profile_index();
    for (auto _ : state) {
        update_input_state();
        benchmark::DoNotOptimize(read_profile(profile));
    }
}
BENCHMARK(BM_PollTwoControllersAndReadProfile);

// The same with SDL refreshing the joysticks first, as the main thread's event pump does.
void BM_UpdateJoysticksPollAndReadProfile(benchmark::State& state) {
    static TwoPads pads;
    if (!pads.ok) {
        state.SkipWithError("no virtual controllers");
        return;
    }
    const int32_t profile = get_sp_controller_profile_index();
    for (auto _ : state) {
        SDL_JoystickUpdate();
        update_input_state();
        benchmark::DoNotOptimize(read_profile(profile));
    }
}
BENCHMARK(BM_UpdateJoysticksPollAndReadProfile);

}  // namespace
