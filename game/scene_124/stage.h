#pragma once
// Scene 124's set script (actor 3's slot 0, on the set object): the kinds of
// the set (1123, 1124, 1134) into the support records, the first file of kind
// 1135 (10,240 bytes) counted only when it loaded; then the 22 set parts in
// one step from one stack copy of the module's templates: created, gathered,
// given their models and the sprites (parts 8-21) kind 1135's entry 0, then
// each part's fields in part order; then part 6 opaque, the throb's words
// cleared, and the throb on every call (its rest).
#include "game/scene_124/scene_124.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stack_copy.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_124 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

inline constexpr uint8_t kSetParts = 22;
// File 100's file record of kind 1135 (id, size, buffer).
inline constexpr uint32_t kFileRecord = 0x8038DF70;

// A part at the origin, unturned and scaled 1.0 (the kit's at_origin and
// scaled); a part drawn with a list of file 25's data, tagged with bit 30
// (the kit's drawn).
constexpr PartRow at_origin_scaled(uint8_t n) { return scaled(at_origin(n)); }

constexpr StageBuild set_build() {
    StageBuild b = stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {}, {}, {});
    constexpr uint8_t kTemplateOf[8] = {1, 1, 5, 5, 5, 0, 4, 5};  // then T4 for the sprites
    for (uint8_t n = 0; n < kSetParts; ++n) b.templates[b.n_templates++] = part_template(n < 8 ? kTemplateOf[n] : 4);
    constexpr int32_t kModels[8][2] = {{1123, 0}, {1123, 2}, {1123, 3}, {1123, 4}, {1123, 5}, {1124, 2}, {1124, 3}, {1124, 4}};
    for (uint8_t n = 0; n < kSetParts; ++n)
        b.animations[b.n_animations++] = n < 8 ? animation(n, kModels[n][0], kModels[n][1]) : animation(n, 1134, 0);
    for (uint8_t n = kFirstSpritePart; n < kSetParts; ++n) b.animations[b.n_animations++] = texture_entry(n, kSpriteKind, 0);
    const PartRow looks[] = {
        at_origin_scaled(0),
        with_fields(drawn(at_origin_scaled(1), 0xC01D9768, 256), colour_bytes(255, 255, 255, 255)),
        with_fields(drawn(at_origin(2), 0xC01D9FE8, 768), colour_bytes(0, 255, 255, 127), second_colour_bytes(255, 255, 255, 127)),
        with_fields(drawn(at_origin(3), 0xC01D9FE8, 768), colour_bytes(255, 0, 0, 127), second_colour_bytes(255, 255, 255, 127)),
        with_fields(drawn(at_origin(4), 0xC01DA088, 256), colour_bytes(255, 255, 255, 127)),
        at_origin_scaled(5),
        with_fields(drawn(at_origin(6), 0xC01D96C8, 256), colour_bytes(255, 255, 255, 255)),
        with_fields(drawn(at_origin(7), 0xC01DA0B8, 768), colour_bytes(0, 0, 0, 127), second_colour_bytes(63, 93, 41, 127)),
    };
    for (const PartRow& r : looks) b.rows[b.n_rows++] = r;
    for (uint8_t n = kFirstSpritePart; n < kSetParts; ++n)
        b.rows[b.n_rows++] = part_fields(n, field_word(0x30, 0xC01D9F00), field_word(0x24, 768), colour_bytes(255, 255, 255, 127),
                                         second_colour_bytes(255, 255, 255, 127), visible(0));
    return from_template_copy(b, stack_copy(kTemplates, kTemplateBytes));
}

inline constexpr auto set_script = script(
    step(0x801E1EB0, 0, load_kind(1123, support_record(0), Counter::support), load_kind(1124, support_record(1), Counter::support),
         load_kind(1134, support_record(2), Counter::support), set_word(kFileRecord + 4, 10240),
         load_kind_first(kSpriteKind, kFileRecord)),
    step(0x801E1F44, 1, set_build()),
    step(0x801E2970, 2, set(support_part_field(6, 0x4B, Width::u8), Val::bits(255)), flag_setter(kThrobCounter, 0, 0)),
    end_step(0x801E29A8, 3, kThrob));

}  // namespace game::scene_124
