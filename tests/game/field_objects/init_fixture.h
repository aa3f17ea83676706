#pragma once
// The moving objects' init routines over the kernel's pools: a moving object
// made by the object system, the compact part template (kind 12, a compact
// record), distinct floats at every scale constant the routines read, room
// colour bytes and a field colour table, and recording stand-ins for the
// animation, image, display-list, asset-entry, random, sound and ground
// services.
#include <bit>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "game/code_files.h"
#include "game/field_objects/field_objects.h"
#include "game/field_objects/moving_object_parts.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace gametest {

namespace mi = game::field_objects::init;

class InitTest : public MainTest {
protected:
    static constexpr uint32_t kTable = 0x8008DA88, kParams = 0x80390000;

    InitTest() {
        for (auto part : game::code_file_rows(game::field_objects::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        init_objects(20, 40, 8, 20, 20);
        mem().fill(kParams, 0x40, 0);
        mem().words(mi::kPartTemplate, {0x4D4F4250, 0x11111111, (1u << 16) | 12u, kParams});
        mem().words(mi::kRoomColour, {0x11223344});
        for (uint32_t a = 0x8021A7B0; a < 0x8021A890; a += 4) mem().f32(a, scale_at(a));
        for (uint32_t a = 0x8021ADB0; a < 0x8021ADE0; a += 4) mem().f32(a, scale_at(a));
        for (uint32_t e = 0; e < 8; ++e) mem().u32(mi::kColourTable + 4 * e, 0x10203000u + e);
        namespace v = game::vram;
        animations = &fake(v::set_part_animation);
        images = &fake(v::kind_entry_address).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, static_cast<uint32_t>(c->r5), 0xA0000000u | static_cast<uint32_t>(c->r6) << 8 | static_cast<uint32_t>(c->r7));
        });
        pointers = &fake(v::set_part_entry_pointer);
        fake(v::part_mode_display_list).returns({0xC0DE0019});
        fake(v::kind_entry_pointer).does([](uint8_t*, vuderu_context* c) {
            c->r2 = 0xE0000000u | static_cast<uint32_t>(c->r4) << 8 | static_cast<uint32_t>(c->r5);
        });
        randoms = &fake(v::random_number).does([this](uint8_t*, vuderu_context* c) {
            draws.push_back(static_cast<uint32_t>(c->r4));
            c->r2 = random_answer;
        });
        model_anims = &fake(v::set_model_animation_ex);
        sounds = &fake(game::field::vram::sound_at_point_ranged);
        ground = &fake(v::segment_hit_test_filter4).returns({1});
        slots = &fake(v::display_slot_register).returns({1});
        // The real part_create, each new part's record kept as it was made.
        vuderu_func* real_create = get_function(static_cast<int32_t>(v::part_create));
        creates = &fake(v::part_create).does([this, real_create](uint8_t* r, vuderu_context* c) {
            real_create(r, c);
            const uint32_t part = static_cast<uint32_t>(c->r2);
            if (part != 0 && !refuse_parts) made[part] = mem().bytes(record(part), 0x50);
            if (refuse_parts && --refuse_parts == 0) c->r2 = 0;
        });
        object = run(v::object_create, object_template(1, 0x4D4F5645, 0x100));
        place(1.5f, 2.5f, 3.5f, 0x111, 0x222, 0x333);
    }
    static float scale_at(uint32_t a) { return static_cast<float>(a & 0xFFF) / 16.0f; }
    void place(float x, float y, float z, uint16_t a0, uint16_t a2, uint16_t a4) {
        mem().f32(object + mi::x, x).f32(object + mi::y, y).f32(object + mi::z, z);
        mem().u16(object + mi::pitch, a0).u16(object + mi::heading, a2).u16(object + mi::roll, a4);
    }
    void init(uint32_t vram) { run(vram, object, kTable); }
    uint32_t record(uint32_t part) { return mem().u32(part + 0x30); }
    std::vector<uint32_t> parts() {
        std::vector<uint32_t> out;
        for (uint32_t p = mem().u32(object + 0x24); p != 0; p = mem().u32(p + 0x10)) out.push_back(p);
        return out;
    }
    uint32_t rec(uint32_t i) { return record(mem().u32(kTable + 4 * i)); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }

    uint32_t object = 0, random_answer = 0;
    std::map<uint32_t, std::vector<uint8_t>> made;  // part: its record as made
    uint32_t refuse_parts = 0;                       // the n-th part made from now is reported as not made
    Fake* creates;
    std::vector<uint32_t> draws;
    Fake *animations, *images, *pointers, *randoms, *model_anims, *sounds, *ground, *slots;
};

}  // namespace gametest
