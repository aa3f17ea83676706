#pragma once
// Code file 56 mapped over the main segment: its rows at their addresses, the
// object pools and class parents of a running field area with room under the
// class-4 limit, a player object with its root part, state record and model
// header in the game state's player words, the player-state halfword clear, a
// pause menu object with its user fields and pad record, and pad 0 idle.
// Routines of code files 9, 10 and 11 and the module's routines not written yet
// are faked by the tests at their addresses (`fake_all`).
#include <bit>
#include <initializer_list>
#include <vector>

#include "game/code_files.h"
#include "game/scene_module/module_records.h"
#include "game/vram/scene_module.h"
#include "runtime/overlays.h"
#include "tests/game/main_fixture.h"

namespace gametest {

namespace sm = game::scene_module;

class SceneModuleTest : public MainTest {
protected:
    // The player's root part's state record and model header; the pause menu's pad record.
    static constexpr uint32_t kPlayerRootState = 0x80310100, kPlayerModel = 0x80310200;
    static constexpr uint32_t kPad0 = 0x80089470;  // pad 0's record: held +0x00, pressed +0x08

    SceneModuleTest() {
        parents_ = plant_area(160, 120, 120);
        mem().u32(sm::kClass4Limit, 100);
        for (auto part : game::code_file_rows(sm::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        // The player: a child of the area object with one part whose state record holds the position.
        player_ = run(game::vram::object_create_child, parents_.area, object_template(40, 0x70000040, 0x200));
        player_root_ = 0x80310000;
        mem().fill(player_root_, 0x40, 0).fill(kPlayerRootState, 0xB8, 0).fill(kPlayerModel, 0x40, 0);
        mem().u32(player_ + 0x24, player_root_).u32(player_root_ + 0x2C, kPlayerRootState);
        mem().u32(player_ + 0x5C, kPlayerModel);
        mem().u32(sm::kPlayerObject, player_).u32(sm::kPlayerRoot, player_root_);
        mem().u16(sm::kPlayerState, 0);
        mem().fill(kPad0, 0x10, 0);
    }

    uint32_t player() const { return player_; }
    uint32_t player_root() const { return player_root_; }
    const Parents& parents() const { return parents_; }

    // The pause menu object as its opening routine leaves it: a child of the
    // area object, user area clear, +0xA4 the player side's pad record.
    uint32_t open_pause_menu() {
        const uint32_t o = run(game::vram::object_create_child, parents_.area, object_template(41, 0x70000041, 0x300));
        mem().u32(o + sm::pause_menu::kPad, sm::kPadRecord);
        return o;
    }

    // Recording fakes at each address (routines of other code files, answering 0).
    void fake_all(std::initializer_list<uint32_t> addresses) {
        for (uint32_t a : addresses) fake(a);
    }

    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    uint32_t state_of(uint32_t object) { return mem().u32(object + game::kernel::obj::state); }

private:
    Parents parents_{};
    uint32_t player_ = 0, player_root_ = 0;
};

}  // namespace gametest
