#pragma once
// Code file 10's panels, gauge, moving objects and screens over the field
// tests' fixture: code files 10 and 11's rows at their addresses, the object
// pools (their heap past code file 10's data and variables) and the class
// parents, and helpers to run an object's state as the object pass does and to
// read the screen parts' compact records.
#include <vector>

#include "game/code_files.h"
#include "game/encounter/encounter.h"
#include "game/field/field.h"
#include "game/field/screen_parts.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/field_control/field_fixture.h"

namespace gametest {

namespace fv = game::field::vram;
namespace sr = game::field::screen_record;

class FieldScreensTest : public FieldTest {
protected:
    static constexpr uint32_t kPartTable = 0x8008DA88;
    static constexpr uint32_t kScreenTemplate = kTemplates + 0x1800;  // a part of kind 12, with a compact record

    FieldScreensTest() {
        for (uint32_t file : {game::field::kFile, game::encounter::kFile})
            for (auto part : game::code_file_rows(file))
                for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        init_objects(120, 80, 8, 60, 60, 0x80700000);
        parents = plant_parents();
        mem().words(kScreenTemplate, {0, 0x100, 12, kScreenTemplate + 0x20});  // its parameters: zeros
    }

    // The object's state routine run once as the object pass runs it: its parts
    // gathered into the part table first.
    void step(uint32_t object) {
        run(game::vram::object_gather_parts, object);
        run(mem().u32(object + 0x1C), object, kPartTable);
    }
    uint32_t state(uint32_t object) { return mem().u32(object + 0x1C); }
    // Part i of the object's list (0 when it has fewer).
    uint32_t part(uint32_t object, uint32_t i) {
        uint32_t p = mem().u32(object + 0x24);
        while (p != 0 && i-- > 0) p = mem().u32(p + 0x10);
        return p;
    }
    uint32_t compact(uint32_t object, uint32_t i) { return mem().u32(part(object, i) + 0x30); }
    uint32_t part_count(uint32_t object) {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(object + 0x24); p != 0; p = mem().u32(p + 0x10)) ++n;
        return n;
    }
    // Whether the object is still in the tree under one of the class parents.
    bool alive(uint32_t object) {
        for (uint32_t root : {parents.area, parents.class0, parents.class1, parents.class27, parents.class346})
            if (in_tree(root, object)) return true;
        return false;
    }
    bool in_tree(uint32_t root, uint32_t object) {
        for (uint32_t o = mem().u32(root + 0x08); o != 0; o = mem().u32(o))
            if (o == object || in_tree(o, object)) return true;
        return false;
    }

    // create_part_counted as a recording stand-in for the screen part kinds'
    // set-up: a real part of kind 12 for the owner whose compact record takes
    // the parameter record that the template's word +0x0C points to; the count
    // byte advances. Every record is kept with the stack pointer of its call.
    struct Made {
        uint32_t owner, tmpl, record, sp;
        std::vector<uint8_t> bytes;
    };
    void stand_in_screen_parts() {
        fake(game::vram::create_part_counted).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t owner = static_cast<uint32_t>(c->r4), tmpl = static_cast<uint32_t>(c->r5),
                           count = static_cast<uint32_t>(c->r6);
            const uint32_t record = game::load_u32(r, tmpl + 0x0C);
            made.push_back({owner, tmpl, record, static_cast<uint32_t>(c->r29), mem().bytes(record, sr::size)});
            if (refuse_parts) return void(c->r2 = 1);
            const uint32_t p = game::call(r, c, game::vram::part_create, owner, kScreenTemplate);
            const uint32_t rec = game::load_u32(r, p + 0x30);
            for (uint32_t i = 0; i < sr::size; ++i) game::store_u8(r, rec + i, made.back().bytes[i]);
            game::store_u8(r, count, static_cast<uint8_t>(game::load_u8(r, count) + 1));
            c->r2 = 0;
        });
    }
    // The sprite and glyph image sets of the main segment's data.
    static constexpr uint32_t kSpriteSet = 0x80301000, kGlyphSet = 0x80301100;
    void plant_image_sets() {
        mem().u32(0x80172578, kSpriteSet).words(kSpriteSet, {kSpriteSet + 0x10, kSpriteSet + 0x20}).u16(kSpriteSet + 0x10, 296);
        for (uint32_t i = 0; i < 16; ++i) mem().u32(kSpriteSet + 0x20 + 4 * i, 0x0E000000 + 0x800 * i);
        mem().u32(0x80172570, kGlyphSet).words(kGlyphSet, {kGlyphSet + 0x10, kGlyphSet + 0x20}).u16(kGlyphSet + 0x10, 33);
        mem().u32(kGlyphSet + 0x20, 0x0D001000);
    }
    std::vector<Made> made;
    bool refuse_parts = false;
    Parents parents{};
};

// A halfword of a kept parameter record.
inline int16_t half(const std::vector<uint8_t>& b, uint32_t at) {
    return static_cast<int16_t>((b[at] << 8) | b[at + 1]);
}
inline uint32_t word(const std::vector<uint8_t>& b, uint32_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace gametest
