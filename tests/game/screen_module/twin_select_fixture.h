/*
 * Builds the memory and fake services that tests of the two-player select screen run against, then
 * drives its objects frame by frame. The constructor plants templates, view objects and tables;
 * `screen` then runs the controller's set-up and builds both cards, and `open_cards` turns them.
 * `step` gathers one object's parts and runs its current state, and nothing else advances, so the
 * controller and each card must be stepped separately. Tests steer through `pad`, `totals_` and
 * the fakes' return values, and check memory or the logged calls.
 */
#pragma once
// The two-player select screen over code file 24: the real object and part
// routines with the screen's sprite template (kind 13, compact records), its
// object templates naming the screen's first states, the two view slot objects
// with their view records, the light records, the kind table and the screen's
// file data planted; the main segment's player services, texts, sounds, part
// animations, area requests, kind actors, resource requests and random numbers
// faked and logged. Pads 0 and 1 (ports 1 and 2) are driven by the test.
#include <bit>
#include <map>

#include "game/kernel/part_kinds.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/screen_module.h"
#include "game/screen_module/twin_select.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/screen_module/screen_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest {

namespace scr = game::screen_module;
namespace tw = game::screen_module::twin;

class TwinSelectTest : public ScreenTest {
protected:
    static constexpr uint32_t kViewRecords = 0x80340000;  // two, 0x100 apart
    static constexpr uint32_t kLights = 0x80341000;       // eight, 0x10 apart
    // Records are 0x20 apart: two pointers at +0, the file number at +0x10 and two entry words at
    // +0x18.
    static constexpr uint32_t kKindRecords = 0x80342000;  // per kind: record, files, entries
    static constexpr uint32_t kNames = 0x80350000;        // the name of kind k at kNames + k
    static constexpr uint16_t kKinds[3] = {284, 283, 41};
    // A and B are bits of the pressed halfword and the four directions are bits of the stick
    // halfword; `pad` takes them as separate arguments.
    static constexpr uint16_t kA = 0x8000, kB = 0x4000, kRight = 0x100, kLeft = 0x200, kDown = 0x400, kUp = 0x800;

    TwinSelectTest() : ScreenTest(scr::kFile) {
        // Has to come before `plant_views`, which already creates objects.
        init_objects(60, 140, 8, 40, 100);
        plant_trig_tables(mem());
        mem().words(tw::kSpritePartTemplate, {0x53505254, 0, 0x0000000D, 0});
        fake(game::kernel::kPartKinds[13].setup);
        plant_templates();
        plant_views();
        plant_file_data();
        fake_services();
    }

    void plant_templates() {
        const std::pair<uint32_t, uint32_t> rows[] = {
            {tw::kCardTemplate, scr::vram::player_card_setup},  {tw::kModelLoaderTemplate, scr::vram::player_model_load},
            {tw::kGlowTemplate, scr::vram::model_glow_setup},   {tw::kBeamTemplate, scr::vram::model_beam_setup},
            {tw::kLightsSpawnerTemplate, scr::vram::sweep_light_spawner},
            {tw::kLightTemplate, scr::vram::sweep_light_setup}};
        uint32_t n = 0;
        // The id grows with the row, so the order of `rows` matters: tests find the cards by
        // 0x54570000 and the lights spawner by 0x54570004. A new row belongs at the end.
        for (const auto& [t, state] : rows) mem().words(t, {0x54570000 + n++, 0x100, 0, state, 0});
        for (uint32_t p = 0; p < 2; ++p) mem().words(tw::kEffectPartTemplates + 16 * p, {0x45464600 + p, 0, 0x0000000D, 0});
    }
    void plant_views() {
        for (uint32_t i = 0; i < 2; ++i) {
            const uint32_t o = run(game::vram::object_create, object_template(40 + i, 0x56494557 + i, 0x100));
            // The links run from the slot word to the view object, and from its word at +0x2C to
            // the view record. The set-up's results are then read straight from kViewRecords.
            mem().u32(o + 0x2C, kViewRecords + 0x100 * i).u32(tw::kViewSlotWords + 4 * i, o);
            mem().fill(kViewRecords + 0x100 * i, 0x50, 0);
            // Normal data runs from 0x10 to 0x1F and high-resolution data from 0x80 to 0x8F, so a
            // copied byte tells which table it came from. Both views get the same bytes.
            for (uint32_t b = 0; b < 16; ++b)
                mem().u8(tw::kViewData + 16 * i + b, static_cast<uint8_t>(0x10 + b)).u8(tw::kViewDataHigh + 16 * i + b,
                                                                                        static_cast<uint8_t>(0x80 + b));
        }
    }
    void plant_file_data() {
        const float card[2][3] = {{80.5f, 60.0f, 1.0f}, {240.25f, 60.0f, 1.0f}};
        for (uint32_t p = 0; p < 2; ++p)
            for (uint32_t k = 0; k < 3; ++k) mem().f32(tw::kCardPosition + 12 * p + 4 * k, card[p][k]);
        // These bytes run from 1 to 171 and the second colour table from 200 to 214, so no value
        // appears twice and a wrong index or table shows.
        for (uint32_t i = 0; i < 18; ++i) mem().u8(tw::kRowColours + i, static_cast<uint8_t>(10 * i + 1));
        for (uint32_t i = 0; i < 15; ++i) mem().u8(tw::kRowColours2 + i, static_cast<uint8_t>(200 + i));
        for (uint32_t i = 0; i < 15; ++i) {
            mem().f32(tw::kRowPosition + 4 * i, 0.25f * static_cast<float>(i));
            mem().f32(tw::kRowScaleA + 4 * i, 1.5f).f32(tw::kRowScaleB + 4 * i, 0.5f);
        }
        for (uint32_t i = 0; i < 12; ++i) mem().f32(tw::kArrowPosition + 4 * i, 0.5f);
        mem().f32(tw::kCardScale, 2.0f).f32(tw::kArrowScale, 0.75f).f32(tw::kGlowScale, 0.3f);
        mem().f32(tw::kModelPoint, 100.0f).f32(tw::kModelPoint + 4, 16.0f).f32(tw::kModelPoint + 8, 0.0f);
        for (uint32_t j = 0; j < 8; ++j) mem().u32(tw::kLightRecords + 4 * j, kLights + 0x10 * j);
        // Choice i leads to area 300 + i and emblem 20 + i; choice 3, for example, gives 303 and
        // 23.
        for (uint32_t i = 0; i < 8; ++i)
            mem().u16(tw::kDestinationAreas + 2 * i, static_cast<uint16_t>(300 + i)).u8(tw::kDestinationEmblems + i,
                                                                                        static_cast<uint8_t>(20 + i));
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t rec = kKindRecords + 0x20 * k;
            // The kind table is indexed by kind - 1. Kind 41 is k = 2: word 40 points to
            // 0x80342040, whose file number is 502 and whose entry words end in 2.
            mem().u32(tw::kKindTable + 4 * (kKinds[k] - 1), rec).words(rec, {rec + 0x10, rec + 0x18});
            mem().u16(rec + 0x10, static_cast<uint16_t>(500 + k)).words(rec + 0x18, {0x11110000 + k, 0x22220000 + k});
        }
    }
    void fake_services() {
        texts_ = &fake(game::vram::text_print);
        sounds_ = &fake(game::vram::sound_play);
        twins_ = &fake(game::vram::sound_play_twin);
        fake(game::vram::sound_play_grouped);
        slots_ = &fake(game::vram::open_slot_object);
        repeat_ = &fake(game::vram::pad_set_repeat);
        anims_ = &fake(game::vram::set_part_animation);
        entries_ = &fake(game::vram::set_part_entry_pointer);
        high_ = &fake(game::vram::is_high_resolution);
        // Normal resolution unless a test sets another answer before the controller's first step.
        high_->returns({0});
        request_ = &fake(game::vram::func_8012FE50_1028620);
        kind_parts_ = &fake(game::vram::create_kind_part);
        fake(game::vram::set_last_part_colors);
        // Hands over to the real part creation with the planted sprite template in r5, so the
        // screen's sprites are real parts that can be gathered and read. The other arguments stay
        // in their registers.
        fake(tw::create_part_two_entries).does([](uint8_t* r, vuderu_context* c) {
            c->r5 = tw::kSpritePartTemplate;
            get_function(static_cast<int32_t>(game::vram::part_create))(r, c);
        });
        // Reads `totals_` at call time, so a test may change it after construction as long as the
        // set-up has not run.
        fake(tw::player_kind_count).does([this](uint8_t*, vuderu_context* c) { c->r2 = totals_[c->r4 & 1]; });
        // The list repeats after three kinds, so totals above 3 still get a valid kind: index 3
        // gives 284 again.
        fake(tw::player_kind_at).does([](uint8_t*, vuderu_context* c) { c->r2 = kKinds[c->r5 % 3]; });
        // Returns an address that encodes the kind, 0x8035011C for kind 284, so a logged text
        // pointer shows whose name was asked for.
        fake(tw::kind_text_lookup).does([](uint8_t*, vuderu_context* c) { c->r2 = kNames + (c->r4 & 0xFFFF); });
        fake(tw::player_status_byte).returns({7});
        stores_ = &fake(tw::player_kind_store);
        adjusts_ = &fake(tw::player_adjust_add);
        mode_data_ = &fake(tw::set_actor_parts_mode_data);
        random_ = &fake(game::vram::random_number);
        resource_ = &fake(game::vram::request_resource_file);
        resource_->returns({1});
        actors_ = &fake(game::vram::create_kind_actor);
        // Ignores the template words passed by value and creates a real object from the loader
        // template's address. It therefore suits only spawns of model loaders; the words
        // themselves are checked in the call log.
        spawns_ = &fake(game::vram::spawn_object_in_class).does([](uint8_t* r, vuderu_context* c) {
            c->r4 = tw::kModelLoaderTemplate;
            get_function(static_cast<int32_t>(game::vram::object_create))(r, c);
        });
    }

    // The controller made from a template naming `twin_select_setup`.
    uint32_t make_controller() {
        return run(game::vram::object_create, object_template(50, 0x54574943, 0x200, 0, scr::vram::twin_select_setup));
    }
    // One frame of an object's state, with its parts gathered as the pass does.
    void step(uint32_t object) {
        run(game::vram::object_gather_parts, object);
        run(state_of(object), object, game::kernel::kGatheredParts);
    }
    // Player p's pad record this frame.
    void pad(uint32_t p, uint16_t pressed, uint16_t stick = 0) {
        mem().u16(tw::pad_record(p) + 4, pressed).u16(tw::pad_record(p) + 0xC, stick);
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    int16_t s16(uint32_t a) { return static_cast<int16_t>(mem().u16(a)); }
    int8_t s8(uint32_t a) { return static_cast<int8_t>(mem().u8(a)); }
    uint32_t compact(uint32_t part) { return mem().u32(part + game::kernel::part::compact); }
    // Player p's card part's turn angle.
    int16_t card_angle(uint32_t p) { return s16(compact(mem().u32(tw::player_card_part + 4 * p)) + tw::sprite::turn); }
    // Part n of an owner list from `first`.
    uint32_t nth(uint32_t first, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) first = mem().u32(first + game::kernel::part::owner_next);
        return first;
    }
    // The controller set up and both cards built (not yet open).
    uint32_t screen() {
        const uint32_t c = make_controller();
        step(c);
        for (uint32_t p = 0; p < 2; ++p) step(mem().u32(tw::player_card_objects + 4 * p));
        return c;
    }
    uint32_t card(uint32_t p) { return mem().u32(tw::player_card_objects + 4 * p); }
    // Both cards turned open (13 frames each).
    void open_cards() {
        for (int n = 0; n < 13; ++n)
            for (uint32_t p = 0; p < 2; ++p) step(card(p));
    }

    // Kinds available to each player, which the set-up copies into the screen's own bytes.
    uint32_t totals_[2] = {3, 3};
    Fake *texts_ = nullptr, *sounds_ = nullptr, *twins_ = nullptr, *slots_ = nullptr, *repeat_ = nullptr,
         *anims_ = nullptr, *entries_ = nullptr, *high_ = nullptr, *request_ = nullptr, *kind_parts_ = nullptr,
         *stores_ = nullptr, *adjusts_ = nullptr, *mode_data_ = nullptr, *random_ = nullptr, *resource_ = nullptr,
         *actors_ = nullptr, *spawns_ = nullptr;
};

}  // namespace gametest
