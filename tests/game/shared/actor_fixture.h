#pragma once
// Actor entries over the object system: the pools and class parents, the field
// code's prop routines mapped at their addresses, and the prop templates.
#include <bit>

#include "game/code_files.h"
#include "game/field/field.h"
#include "game/field/field_props.h"
#include "game/shared/actor_entries.h"
#include "game/shared/field_prop.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace gametest {

class ActorTest : public MainTest {
protected:
    static constexpr uint32_t kActorType = 0x46414354, kRemainsType = 0x52454D53;

    void SetUp() override {
        parents = plant_area(150, 60);
        for (auto part : game::code_file_rows(game::field::kFile))  // every listing of code file 10
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        for (uint32_t t : {0x80217710u, 0x80217738u}) mem().words(t, {kActorType, 4, 0, 0, 0});
        mem().words(0x80217724, {kRemainsType, 4, 0, 0, 0});
        run(game::vram::clear_actor_entries);
    }

    // register_field_actor (or its twin) at (x, y, z) with a heading.
    uint32_t register_actor(uint32_t id, uint8_t kind, uint16_t variant, float x = 0, float y = 0, float z = 0,
                            int16_t heading = 0, bool second = false) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run_args(second ? game::vram::register_field_actor_2 : game::vram::register_field_actor,
                        {0, 0, std::bit_cast<uint32_t>(z), static_cast<uint32_t>(static_cast<int32_t>(heading)), id,
                         kind, variant});
    }
    uint32_t entry(uint32_t i) const { return game::actors::kEntries + game::actors::kEntrySize * i; }
    uint32_t saved(uint32_t i) const { return game::actors::kSaved + game::actors::kSavedSize * i; }
    uint32_t actor_of(uint32_t id) {
        const uint32_t e = run(game::vram::find_actor_entry, id);
        return e != 0 ? mem().u32(e + 4) : 0;
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }

    Parents parents{};
};

}  // namespace gametest
