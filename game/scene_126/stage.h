#pragma once
// Scene 126's set script (actor 3's slot 0, on the set object): kind 1136 into
// the support record and the first files of kinds 888 (2048 bytes) and 1137
// (4096), each counted only when it loaded; the ten set parts built in one
// step from a stack copy of the module's eight part templates (set part 9 the
// library's model with kind 888's texture entry); from 8.3 s sixteen calls
// counted, then on the 17th set part 9 placed and shown with sound 528, grown
// in x and y over 30 frames (the scale written before the test) and hidden.
// Five rests follow the hold that no step leads to.
#include "game/scene_126/scene_126.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_126 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's eight part templates (16 bytes each); the set uses 1, 4 and 5.
inline constexpr uint32_t kTemplates = 0x801E5738;
inline constexpr steps::shapes::PartTemplates part_template{kTemplates};
// File 100's file records of kinds 888 and 1137 (id, size, buffer).
inline constexpr uint32_t kFileRecords = 0x8038DF70;
inline constexpr uint8_t kSetParts = 10;

// A part drawn (the kit's drawn) with `list` (file 25's data, tagged with
// bit 30) in `mode` with its first colour.

constexpr StageBuild set_build() {
    StageBuild b = stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {}, {}, {});
    constexpr uint32_t kUses[kSetParts] = {1, 1, 1, 1, 1, 1, 4, 5, 5, 4};
    for (uint32_t k : kUses) b.templates[b.n_templates++] = part_template(k);
    constexpr int32_t kEntries[kSetParts - 1] = {6, 7, 6, 7, 0, 2, 3, 4, 8};
    for (uint8_t n = 0; n + 1 < kSetParts; ++n) b.animations[b.n_animations++] = animation(n, 1136, kEntries[n]);
    b.animations[b.n_animations++] = texture_entry(9, 888, 0);
    // Set part 9 carries the library's model: its draw list, model and the kind header's two ids.
    b.rows[b.n_rows++] = part_fields(9, field_word(0x30, 0), field_word(0x28, 0x801D9908), field_half(0x00, 0), field_half(0x2C, 0));
    // Then each part's transform and look, in part order.
    const PartRow looks[] = {
        drawn(part_fields(5), 0xC01D9768, 256, 255, 255, 255, 255),
        drawn(part_fields(6), 0xC01D96C8, 256, 255, 255, 255, 255),
        drawn(part_fields(7), 0xC01DA058, 256, 255, 255, 255, 127),
        with_fields(drawn(part_fields(8), 0xC01DA0B8, 768, 0, 0, 0, 127), second_colour_bytes(63, 93, 41, 127), visible(0)),
        part_fields(9, field_word(0x24, 768), colour_bytes(0, 200, 255, 127), second_colour_bytes(255, 255, 255, 127), visible(0)),
    };
    for (uint8_t n = 0; n < kSetParts; ++n) {
        const Val z = n < 2 ? Val(125.0f) : n < 4 ? Val(-125.0f) : Val(0.0f);
        PartRow r = n == 9 ? part_fields(9, position(0.0f, 0.0f, 0.0f), field_half(0x10, 0x800), heading(0), field_half(0x14, 0))
                           : placed(n, 0.0f, 0.0f, z, 0);
        if (n <= 5 || n == 9) r = with_fields(r, scale3(1.0f));
        b.rows[b.n_rows++] = r;
        if (n >= 5) b.rows[b.n_rows++] = looks[n - 5];
    }
    return from_template_copy(b, stack_copy(kTemplates, 128));
}

// Set part 9's scale in x and y, e / 30 x 30.0 on the frame timer (3, 0).
inline constexpr RampTargets kPart9Growth =
    recipe(Recipe::product, ramp_to(support_part_field(9, 0x18), 0.0f, 30.0f, support_part_field(9, 0x1C), 0.0f, 30.0f));

// clang-format off
inline constexpr auto set_script = script(
    step(0x801E1FC4, 0, load_kind(1136, support_record(0), Counter::support), set_word(kFileRecords + 4, 2048),
         load_kind_first(888, kFileRecords), set_word(kFileRecords + 16, 4096), load_kind_first(1137, kFileRecords + 12)),
    step(0x801E2054, 1, set_build()),
    step(0x801E2A5C, 2, at_time(8'300'000), set_word(kFlashCount, 0)),
    step(0x801E2AA4, 3, count_below(kFlashCount, 16), set(support_part_field(9, 0x04), 0.0f), set(support_part_field(9, 0x08), 0.0f),
         set(support_part_field(9, 0x0C), F(0x801E5998)), set(support_visible(9), Val::bits(1)), frame_timer_start(3, 0), sound(528)),
    step(0x801E2B54, 4, before(frame_ramp(3, 0, 30, kPart9Growth)), frames_passed(3, 0, 30), frame_timer_stop(3, 0),
         set(support_visible(9), Val::bits(0))),
    end_step(0x801E2C10, 5),
    end_steps(0x801E2C20, 6, 5));
// clang-format on

}  // namespace game::scene_126
