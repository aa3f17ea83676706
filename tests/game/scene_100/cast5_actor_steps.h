#pragma once
// The five-member cast's actors' scripts under the step kit's fakes: Scene
// 100's fixture with the services these scripts add (the kinds 43, 284, 321
// and the second kind-87 controller's queries and switches, the signals, the
// short effect) answered and logged by the fakes.
#include <array>

#include "tests/game/scene_100/scene_100_steps.h"

namespace scene_100_test {

inline scenetest::SceneTest* g_cast5 = nullptr;

template <uint32_t V>
void cast5_thunk(uint8_t* rdram, vuderu_context* ctx) {
    g_cast5->handle(V, rdram, ctx);
}
template <uint32_t... V>
constexpr std::array<std::pair<uint32_t, vuderu_func*>, sizeof...(V)> cast5_thunks() {
    return {std::pair<uint32_t, vuderu_func*>{V, &cast5_thunk<V>}...};
}
inline constexpr auto kCast5Services = cast5_thunks<
    sv::cast_k43.transition_pending, sv::cast_k43.anim_done, sv::cast_k43.current_anim_is, sv::cast_k284.anim_done,
    sv::cast_k284.transition_pending, sv::cast_k284.current_anim_is, sv::cast_k321.anim_done, sv::cast_k321.current_anim_is,
    sv::cast_k321.set_anim_loop, sv::cast_k87b.anim_done, sv::cast_k87b.set_anim_loop, sv::cast_k87.anim_done,
    sv::cast_k87.set_anim_loop, sv::cast_k284_set_attachment, sv::cast_k284_set_attachment_variant,
    sv::cast_k321_set_attachment, sv::cast_k321_set_attachment_variant, sv::cast_k87b_set_alt_parts,
    sv::cast_k43_effect_start, sv::cast_k43_effect_running, sv::cast_k284_motion_offset, sv::spawn_short_effect,
    sv::actor_signal_set, sv::actor_signal_take>();

class Cast5Steps : public Scene100Steps {
protected:
    Cast5Steps() {
        g_cast5 = this;
        for (const auto& [vram, func] : kCast5Services) vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), func);
    }
    ~Cast5Steps() override { g_cast5 = nullptr; }
    std::vector<uint32_t> ids(uint32_t vram) const {
        std::vector<uint32_t> out;
        for (const auto& c : calls_to(vram)) out.push_back(c.a[0]);
        return out;
    }
};

}  // namespace scene_100_test
