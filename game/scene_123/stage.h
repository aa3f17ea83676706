#pragma once
// Scene 123's set script (actor 3's slot 0): kinds 1130 and 1241 into the
// support records, the 16 set parts in one step (part 0 as its template and
// kind leave it; parts 12-15 hidden; part 5 the kind-1241 model, scaled by
// [0x801E76DC]; part 6 blended at alpha 127), then part 6 turned twice by 34.
// The set piece (frame timer (3, 1)): once the cast script (actor 4) reaches
// step 4, sound 525 and set part 3 slid along x from -19.0 to 0.0 over 17
// frames, a pause of 5, then along z from 65.0 to 68.0 over 10, each value
// written before its end is tested.
#include "game/scene_123/scene_123.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_123 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's part template beside file 100's two.
inline constexpr uint32_t kModulePart = 0x801E70CC, kBlendedPart = 0x8038D89C;
inline constexpr uint8_t kSetParts = 16;
inline constexpr uint32_t kPlain = 0xC01D9628;  // the draw list most parts take (file 25's, tagged with bit 30)

// A part drawn with `list` in mode 256, white and opaque.
constexpr PartRow white(uint8_t n, uint32_t list) { return drawn(part_fields(n), list, 256, 255, 255, 255, 255); }

constexpr StageBuild set_build() {
    StageBuild b = stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {}, {}, {});
    for (uint8_t n = 0; n < kSetParts; ++n) {
        b.templates[b.n_templates++] = n < 2 ? kCompactPart : n == 6 || n >= 12 ? kBlendedPart : kModulePart;
        const int32_t entry = n <= 4 ? n : n == 5 ? 0 : n == 6 ? 9 : n <= 11 ? 14 + (n - 7) : 10 + (n - 12);
        b.animations[b.n_animations++] = animation(n, n == 5 ? 1241 : 1130, entry);
    }
    const PartRow looks[] = {
        white(1, 0xC01D9768),
        white(2, 0xC01D97C0),
        white(3, 0xC01D97C0),
        white(4, kPlain),
        white(5, 0xC01D96C8),
        part_fields(6, field_word(0x30, 0xC01D9FE8), field_word(0x24, 768), colour_bytes(255, 255, 255, 127),
                    second_colour_bytes(255, 255, 255, 127)),
    };
    for (const PartRow& r : looks) b.rows[b.n_rows++] = r;
    for (uint8_t n = 7; n <= 11; ++n) b.rows[b.n_rows++] = white(n, kPlain);
    for (uint8_t n = 12; n <= 15; ++n) b.rows[b.n_rows++] = with_fields(white(n, kPlain), visible(0));
    // The transforms: at the origin, unturned, scale 1.0, but for parts 3 and 5.
    for (uint8_t n = 0; n < kSetParts; ++n) {
        if (n == 3) b.rows[b.n_rows++] = placed(3, -19.0f, 0.0f, 65.0f, 0, scale3(1.0f));
        else if (n == 5) b.rows[b.n_rows++] = placed(5, 0.0f, -20.0f, 0.0f, 2048, scale3(F(0x801E76DC)));
        else b.rows[b.n_rows++] = placed(n, 0.0f, 0.0f, 0.0f, 0, scale3(1.0f));
    }
    return b;
}

// clang-format off
inline constexpr auto set_script = script(
    step(0x801E2914, 0, load_kind(1130, support_record(0), Counter::support), load_kind(1241, support_record(1), Counter::support)),
    step(0x801E2968, 1, set_build()),
    step(0x801E3814, 2, turn(support_part_field(6, 0x12, Width::u16), 34)),
    step(0x801E3840, 3, turn(support_part_field(6, 0x12, Width::u16), 34)),
    pass_step(0x801E386C, 4),
    end_step(0x801E387C, 5));

inline constexpr auto set_piece_script = script(
    step(0x801E388C, 0, record_copy_wait(3)),
    step(0x801E38D0, 1, step_wait(4, 0, 4), frame_timer_start(3, 1), sound(525)),
    step(0x801E3928, 2, before(frame_ramp(3, 1, 17, support_part_field(3, 0x04), -19.0f, 19.0f)), frames_passed(3, 1, 17),
         frame_timer_stop(3, 1), frame_timer_start(3, 1)),
    step(0x801E39E0, 3, frames_passed(3, 1, 5), frame_timer_stop(3, 1), frame_timer_start(3, 1)),
    step(0x801E3A38, 4, before(frame_ramp(3, 1, 10, support_part_field(3, 0x0C), 65.0f, 3.0f)), frames_passed(3, 1, 10),
         frame_timer_stop(3, 1)),
    pass_steps(0x801E3AE4, 5, 3),
    end_step(0x801E3B14, 8));
// clang-format on

}  // namespace game::scene_123
