// Polling two controllers and reading every binding of a profile: what one
// controller read of the game costs the input library.

#include <cstdlib>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "input/device_state.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "runtime/general_config.h"
#include "tests/support/virtual_pad.h"

namespace {

using namespace vuderuinput;

SDL_GameController* attach_bench_pad(uint16_t product) {
    const int index = cvtest::attach_virtual_pad({0x045E, product, "Bench Pad"});
    return index < 0 ? nullptr : SDL_GameControllerOpen(index);
}

struct TwoPads {
    TwoPads() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_GAMECONTROLLER);
        vuderu::config::create_general_tab();
        create_sp_profiles();
        apply_default_bindings(get_sp_controller_profile_index(), InputDevice::Controller);
        set_single_player_mode(true);  // every read walks both controllers
        for (uint16_t product : {1, 2}) {
            if (SDL_GameController* c = attach_bench_pad(product)) {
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

// One poll of two controllers and a read of every binding; with SDL refreshing
// the joysticks first when `update_joysticks`, as the main thread's event pump does.
template <bool update_joysticks>
void poll_and_read_profile(benchmark::State& state) {
    static TwoPads pads;
    if (!pads.ok) {
        state.SkipWithError("no virtual controllers");
        return;
    }
    const int32_t profile = get_sp_controller_profile_index();
    for (auto _ : state) {
        if constexpr (update_joysticks) SDL_JoystickUpdate();
        update_input_state();
        benchmark::DoNotOptimize(read_profile(profile));
    }
}
void BM_PollTwoControllersAndReadProfile(benchmark::State& state) { poll_and_read_profile<false>(state); }
void BM_UpdateJoysticksPollAndReadProfile(benchmark::State& state) { poll_and_read_profile<true>(state); }
BENCHMARK(BM_PollTwoControllersAndReadProfile);
BENCHMARK(BM_UpdateJoysticksPollAndReadProfile);

}  // namespace
