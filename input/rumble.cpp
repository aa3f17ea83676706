/*
 * Turns each player's on/off request into a smoothed level and sends it to the motors.
 * set_player_rumble only stores an atomic flag; update_rumble reads the flags, works out how many
 * fixed steps are due, moves each level by that many and drives the controllers under the
 * controller lock. The levels and the step clock are plain values, so they belong to the thread
 * that runs update_rumble.
 */
#include "input/rumble.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include <SDL2/SDL_gamecontroller.h>

#include "common/log.h"
#include "input/device_state.h"
#include "input/input_system.h"
#include "input/player_slots.h"
#include "os/clock.h"
#include "runtime/general_config.h"

namespace vuderuinput {
namespace {

constexpr int64_t kStepNs = 1'000'000'000 / kRumbleStepsPerSecond;
// After a long stall the envelope takes at most this many steps at once: enough
// to go from full to rest.
constexpr int64_t kMaxStepsAtOnce = 30;

using detail::RumbleState;

RumbleState& rumble() { return input_system().rumble; }

// Strength read only when the general tab exists and has the option.
bool read_strength(double* strength) {
    try {
        if (!vuderu::config::has_rumble_option()) return false;
        *strength = vuderu::config::get_rumble_strength();
        return true;
    } catch (const std::runtime_error&) {
        return false;  // no general tab yet
    }
}

int64_t steps_due(RumbleState& s) {
    const int64_t now = n64os::clock_ns();
    if (!s.stepped || now < s.last_step_ns) {  // the first step, or a clock that was replaced
        s.stepped = true;
        s.last_step_ns = now;
        return 1;
    }
    // Only whole steps count, and the remainder carries over. A step is 16,666,666 ns, so 40 ms
    // gives 2 steps and leaves about 6.7 ms for the next call.
    const int64_t steps = (now - s.last_step_ns) / kStepNs;
    if (steps <= 0) return 0;
    if (steps > kMaxStepsAtOnce) {
        // Drops the rest of the stall; advancing by 30 steps only would leave a backlog for the
        // next frames.
        s.last_step_ns = now;
        return kMaxStepsAtOnce;
    }
    s.last_step_ns += steps * kStepNs;
    return steps;
}

float step_level(float level, bool on) {
    if (on) return std::min(level + 0.17f, 1.0f);
    return std::max(level * 0.92f - 0.01f, 0.0f);
}

uint16_t motor_speed(double strength, float level) {
    // A smoothstep curve, flat at both ends. Strength is a percentage: at 100, level 0.5 gives
    // 32767. The clamp keeps the cast in range for other strengths.
    const double s = static_cast<double>(level) * level * (3.0 - 2.0 * level);
    const double speed = strength * 65535.0 / 100.0 * s;
    return static_cast<uint16_t>(std::clamp(speed, 0.0, 65535.0));
}

void drive(SDL_GameController* controller, uint16_t speed) {
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    if (joystick == nullptr) return;
    ControllerState* state = detail::find_controller_state_locked(SDL_JoystickInstanceID(joystick));
    if (state == nullptr || state->rumble_failed) return;
    if (SDL_JoystickRumble(joystick, 0, speed, kRumbleRequestMs) != 0) {
        // The mark stops further requests to a controller that refused one, instead of retrying at
        // every step.
        state->rumble_failed = true;
    }
}

}  // namespace

void set_player_rumble(int player, bool on) {
    if (player < 0 || player >= static_cast<int>(kPlayerSlots)) {
        static cvlog::Limiter limiter(3);
        if (limiter.allow()) cvlog::log(cvlog::Input, "rumble request for player %d ignored: no such player", player);
        return;
    }
    rumble().on[static_cast<std::size_t>(player)].store(on ? 1 : 0, std::memory_order_relaxed);
}

float get_rumble_level(int player) {
    if (player < 0 || player >= static_cast<int>(kPlayerSlots)) return 0.0f;
    return rumble().level[static_cast<std::size_t>(player)];
}

void update_rumble() {
    double strength = 0.0;
    if (!read_strength(&strength)) return;
    const bool single = is_single_player_mode();
    const uint64_t count = single ? 1 : std::min<uint64_t>(get_committed_player_count(), kPlayerSlots);
    if (count == 0) return;
    RumbleState& s = rumble();
    const int64_t steps = steps_due(s);
    if (steps == 0) return;

    for (uint64_t i = 0; i < count; ++i) {
        const bool on = s.on[i].load(std::memory_order_relaxed) == 1;
        for (int64_t k = 0; k < steps; ++k) {
            s.level[i] = step_level(s.level[i], on);
        }
        const uint16_t speed = motor_speed(strength, s.level[i]);
        // Held from looking up the handle until the motor request is made, so the controller
        // cannot be closed in between. The request goes out even at an unchanged level, because
        // each one expires.
        std::lock_guard lock(detail::controller_mutex());
        if (single) {
            for (SDL_GameController* controller : detail::open_controllers_locked()) {
                drive(controller, speed);
            }
        } else if (SDL_GameController* controller = get_committed_controller(static_cast<int>(i))) {
            drive(controller, speed);
        }
    }
}

}  // namespace vuderuinput
