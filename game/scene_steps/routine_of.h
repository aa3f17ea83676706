#pragma once
// A module subroutine made of the kit's actions: other functions of its module
// call it by address; it makes its actions in order and sets no result (v0
// keeps what its last call left). Its listing row:
//
//   inline constexpr auto kLightsOff = steps::routine_of(light_colour(0, 0, 0, 0), set_word(0x801EA628, 0));
//   FAMILY(0x801E292C, lights_off_reset, steps::module_routine<&kLightsOff>)
#include "game/scene_steps/script.h"

namespace game::steps {

template <class... A>
constexpr Acts<A...> routine_of(const A&... actions) {
    return {{actions...}};
}

template <const auto* Actions>
void module_routine(uint8_t* rdram, vuderu_context* ctx) {
    act(rdram, ctx, *Actions);
}

}  // namespace game::steps
