#pragma once
// Scene 122's set-build script (actor 3's slot 0, on the set object): the kinds
// of the set (1130, 1241, 1095) into the support records, the first files of
// kinds 1131, 1132 (0x4000 bytes each) and 1133 (0x8000), each counted only when
// it loaded; then the 23 set parts in one step: created, gathered, given their
// models (set part 11 a library model stored directly) and the texture entries
// of parts 6, 7 (kind 1133) and 11 (kind 1132), then each part's draw list,
// mode, colours and visibility, then every part's transform. Then it holds.
#include "game/scene_122/scene_122.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_122 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// The set's part templates: the module's two and file 100's blended one.
inline constexpr uint32_t kSolid = 0x801E9D68, kTextured = 0x801E9D78, kBlended = 0x8038D89C;
// File 100's file records of kinds 1131, 1132 and 1133 (id, size, buffer).
inline constexpr uint32_t kFileRecords = 0x8038DF70;
inline constexpr uint8_t kSetParts = 23;

// The draw lists (file 25's data, tagged with bit 30).
inline constexpr uint32_t kPlain = 0xC01D9628, kBlend = 0xC01D9FE8;

// A part drawn with `list` in mode 256 and its first colour.
constexpr PartRow opaque(uint8_t n, uint32_t list, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return drawn(part_fields(n), list, 256, r, g, b, a);
}
// A part drawn with `list` in mode 768 with both colours (the second white, alpha 0).
constexpr PartRow blended(uint8_t n, uint32_t list, uint8_t r, uint8_t g, uint8_t b) {
    return with_fields(drawn(part_fields(n), list, 768, r, g, b, 0), second_colour_bytes(255, 255, 255, 0));
}

constexpr StageBuild set_build() {
    StageBuild b = stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {}, {}, {});
    constexpr uint32_t kTemplates[kSetParts] = {kSolid,   kSolid,    kSolid,    kSolid,    kSolid,   kBlended, kTextured, kTextured,
                                                kTextured, kBlended, kSolid,    kTextured, kBlended, kSolid,   kSolid,    kSolid,
                                                kSolid,   kSolid,    kBlended,  kBlended,  kBlended, kBlended, kBlended};
    for (uint32_t t : kTemplates) b.templates[b.n_templates++] = t;
    // Models in part order (part 11's is stored among its fields), each texture after its part's model.
    constexpr int32_t kEntries[kSetParts] = {0, 1, 2, 3, 4, 4, 6, 7, 8, 1, 0, -1, 9, 14, 15, 16, 17, 18, 10, 11, 12, 13, 5};
    for (uint8_t n = 0; n < kSetParts; ++n) {
        if (n == 11) {
            b.animations[b.n_animations++] = texture_entry(11, 1132, 0);
            continue;
        }
        const int32_t kind = n == 9 ? 1095 : n == 10 ? 1241 : 1130;
        b.animations[b.n_animations++] = animation(n, kind, kEntries[n]);
        if (n == 6 || n == 7) b.animations[b.n_animations++] = texture_entry(n, 1133, 0);
    }
    const PartRow looks[] = {
        opaque(1, 0xC01D9768, 255, 255, 255, 255),
        opaque(2, 0xC01D97C0, 0, 0, 0, 255),
        opaque(3, 0xC01D97C0, 255, 255, 255, 255),
        opaque(4, kPlain, 0, 0, 0, 255),
        with_fields(blended(5, kBlend, 127, 255, 255), visible(0)),
        blended(6, kBlend, 0, 255, 255),
        blended(7, kBlend, 0, 255, 255),
        opaque(8, 0xC01D96C8, 255, 255, 255, 0),
        part_fields(9, field_word(0x30, 0xC01D9F00), field_word(0x24, 768), colour_bytes(72, 220, 0, 0),
                    second_colour_bytes(8, 30, 255, 0), visible(0)),
        with_fields(opaque(10, 0xC01D9718, 255, 255, 255, 0), visible(0)),
        part_fields(11, field_word(0x28, 0x801D9908), field_half(0x00, 0), field_half(0x2C, 0), field_word(0x30, 0),
                    field_word(0x24, 768), colour_bytes(255, 255, 255, 0), second_colour_bytes(255, 255, 255, 0), visible(0)),
        with_fields(blended(12, kBlend, 255, 255, 255), visible(0)),
    };
    for (const PartRow& r : looks) b.rows[b.n_rows++] = r;
    for (uint8_t n = 13; n <= 17; ++n) b.rows[b.n_rows++] = opaque(n, kPlain, 0, 0, 0, 255);
    for (uint8_t n = 18; n <= 21; ++n) b.rows[b.n_rows++] = with_fields(opaque(n, kPlain, 255, 255, 255, 255), visible(0));
    b.rows[b.n_rows++] = with_fields(blended(22, kBlend, 127, 255, 255), visible(0));
    // The transforms: at the origin, unturned, scale 1.0, but for parts 3, 5, 9 and 10.
    for (uint8_t n = 0; n < kSetParts; ++n) {
        const Val z = n == 3 ? Val(68.0f) : n == 5 ? F(0x801EA51C) : Val(0.0f);
        const Val s = n == 9 ? F(0x801EA520) : n == 10 ? F(0x801EA524) : Val(1.0f);
        b.rows[b.n_rows++] = placed(n, 0.0f, n == 10 ? -20.0f : 0.0f, z, n == 10 ? 2048 : 0, scale3(s));
    }
    return b;
}

inline constexpr auto set_build_script = script(
    step(0x801E2C24, 0, load_kind(1130, support_record(0), Counter::support), load_kind(1241, support_record(1), Counter::support),
         load_kind(1095, support_record(2), Counter::support), set_word(kFileRecords + 4, 0x4000),
         load_kind_first(1131, kFileRecords), set_word(kFileRecords + 16, 0x4000), load_kind_first(1132, kFileRecords + 12),
         set_word(kFileRecords + 28, 0x8000), load_kind_first(1133, kFileRecords + 24)),
    step(0x801E2D10, 1, set_build()),
    pass_steps(0x801E4428, 2, 3),
    end_step(0x801E4458, 5));

}  // namespace game::scene_122
