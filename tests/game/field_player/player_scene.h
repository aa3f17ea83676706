#pragma once
// The player on a scripted map: `field_segment_blocked` answered from a floor
// and a ceiling given as heights over (x, z) (vertical probes hit them) and a
// wall function for the other probes; the play-flag services faked and
// recorded; `player_has_room` answering as set. The player stands at the
// origin facing +z (heading 0).
#include <functional>
#include <optional>

#include "game/vram/field_control.h"
#include "tests/game/field_player/player_fixture.h"

namespace gametest {

class PlayerSceneTest : public PlayerTest {
protected:
    using Height = std::function<std::optional<float>(float x, float z)>;

    PlayerSceneTest() {
        place_player(0.0f, 0.0f, 0.0f, 0);
        mem().u16(fp::at::default_mask, 0x3F);
        room = &fake(fc::vram::player_has_room).does([this](uint8_t*, vuderu_context* c) { c->r2 = has_room ? 1 : 0; });
        hold = &fake(game::vram::model_anim_hold);
        resume = &fake(game::vram::model_anim_resume);
        backward = &fake(game::vram::model_anim_set_backward);
        forward = &fake(game::vram::model_anim_set_forward);
        clear_repeat = &fake(game::vram::model_anim_clear_repeat);
        // Starting a reference writes it to the model header, as set_parts_vector_18 does.
        starts->does([this](uint8_t*, vuderu_context* c) {
            mem().words(kHeader + fp::model::anim_id, {static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                                                       static_cast<uint32_t>(c->r7)});
        });
        use_scene();
    }

    // Floors and ceilings: a vertical probe hits the first surface between its ends.
    void use_scene() {
        script_segments(fc::vram::field_segment_blocked, [this](const FieldSegment& s) {
            FieldHit h;
            if (s.from[0] == s.to[0] && s.from[2] == s.to[2]) {
                const bool down = s.to[1] < s.from[1];
                const auto at = (down ? floor : ceiling)(s.from[0], s.from[2]);
                const float lo = down ? s.to[1] : s.from[1], hi = down ? s.from[1] : s.to[1];
                if (at && *at >= lo && *at <= hi) {
                    h.hit = true;
                    h.type = down ? floor_type : 0;
                    h.normal = down ? floor_normal : FieldPoint{0.0f, -1.0f, 0.0f};
                    h.contact = h.resolved = {s.from[0], *at, s.from[2]};  // the hit point (+0x380)
                }
                return h;
            }
            return wall ? wall(s) : h;
        });
    }
    static Height flat(float y) { return [y](float, float) { return std::optional<float>(y); }; }
    static Height none() { return [](float, float) { return std::optional<float>(); }; }
    // Ground at 0 for z below `edge`, at `below` (or none) beyond it.
    static Height step_at(float edge, std::optional<float> beyond) {
        return [edge, beyond](float, float z) { return z < edge ? std::optional<float>(0.0f) : beyond; };
    }

    // One call of the handler at `vram` by the convention with the fifth word.
    uint32_t handle(uint32_t vram, uint16_t step = 0, uint32_t fifth = 0) {
        return run_args(vram, {kPlayer, kPartTable, kHeader, step, fifth});
    }
    // The last animation reference started, as its three words.
    std::array<uint32_t, 3> last_start() const {
        const auto& c = starts->calls().back();
        return {c.a[1], c.a[2], c.a[3]};
    }
    uint16_t frame() { return mem().u16(kHeader + fp::model::anim_frame); }
    uint16_t play() { return mem().u16(kHeader + fp::model::anim_flags); }
    float rate() { return f32(kHeader + fp::model::anim_rate); }
    uint32_t player_flags() { return mem().u32(kPlayer + fp::obj::flags); }
    uint32_t mask() { return mem().u32(kPlayer + fp::obj::mask); }
    uint8_t camera_mode() { return mem().u8(fc::kFieldCameraMode); }

    Height floor = flat(0.0f), ceiling = none();
    uint8_t floor_type = 0;
    FieldPoint floor_normal{0.0f, 1.0f, 0.0f};
    std::function<FieldHit(const FieldSegment&)> wall;
    bool has_room = true;
    Fake *room, *hold, *resume, *backward, *forward, *clear_repeat;
};

}  // namespace gametest
