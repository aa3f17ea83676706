#pragma once
// Area 21 with code file 15 in the slot: its templates (each naming a first
// state routine of the file), sounds, messages and player actions recorded
// (each action's 32-byte record copied at the call).
#include <array>
#include <string>
#include <vector>

#include "game/area_20/area_20.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/area_modules/area_fixture.h"

namespace gametest::area_modules {

namespace a20 = game::area_20::vram;

// An action record as the rows give it, big-endian.
struct Record {
    std::array<uint8_t, 32> bytes{};
    Record& w(uint32_t at, uint32_t v) {
        for (uint32_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
        return *this;
    }
    Record& h(uint32_t at, uint16_t v) {
        bytes[at] = static_cast<uint8_t>(v >> 8);
        bytes[at + 1] = static_cast<uint8_t>(v);
        return *this;
    }
    Record& f(uint32_t at, float v) { return w(at, std::bit_cast<uint32_t>(v)); }
};

class Area20Test : public AreaTest {
protected:
    static constexpr uint32_t kImage = 0x19980;
    static constexpr uint32_t kDoor = 0x80258300, kSequenceOne = 0x80258314,
                              kSequenceTwo = 0x80258328, kRising = 0x8025833C,
                              kEncounter = 0x80258350, kFlag116 = 0x80258364,
                              kFlag117 = 0x80258378;  // templates in the module's data

    explicit Area20Test(uint16_t area = 21) : AreaTest(game::area_20::kFile, area, kImage, kImage + 0x100) {
        image_template(kDoor, 0x444F4F52, a20::func_802408F0_1126730);
        image_template(kSequenceOne, 0x53455131, a20::func_80241550_1127390);
        image_template(kSequenceTwo, 0x53455132, a20::func_80243420_1129260);
        image_template(kRising, 0x52495345, a20::func_80244734_112A574);
        image_template(kEncounter, 0x454E3837, a20::func_80244930_112A770);
        image_template(kFlag116, 0x46313136, a20::func_80244C10_112AA50);
        image_template(kFlag117, 0x46313137, a20::func_802477E0_112D620);
    }
    void SetUp() override {
        AreaTest::SetUp();
        resources = &fake(vram::request_kind_resources).returns({1});
        sounds = &fake(vram::sound_play);
        messages = &fake(vram::message_start);
        idle = &fake(vram::message_is_idle).returns({1});
        animations = &fake(vram::set_part_animation);
        actions = &fake(game::field_control::vram::player_request_action).does([this](uint8_t* r, vuderu_context* c) {
            Action a{static_cast<uint32_t>(c->r4), {}};
            const uint32_t rec = static_cast<uint32_t>(c->r5);
            if (rec != 0)
                for (uint32_t i = 0; i < 32; ++i) a.record[i] = game::load_u8(r, rec + i);
            action_log.push_back(a);
            c->r2 = 1;
        });
    }
    // The field area's actor creation, which places an actor by its object's
    // record, recorded: the children of a scene have none, a record of zeros
    // stands in.
    Fake* record_creators() {
        const auto other = fake_at(vram::create_kind_actor_default)->action();
        mem().fill(kPlacements + 0x20 * 7, 0x20, 0);
        return &fake(vram::create_kind_actor_default).does([other](uint8_t* r, vuderu_context* c) {
            const uint32_t object = static_cast<uint32_t>(c->r4);
            if (game::load_u32(r, object + 0x38) == 0) game::store_u32(r, object + 0x38, kPlacements + 0x20 * 7);
            other(r, c);
        });
    }
    // A kind-48 actor made from the module's template `tmpl` by its creator
    // through the field area's actor creation (one frame) and placed (one more).
    uint32_t made_actor(uint32_t tmpl) {
        const uint32_t o = place(tmpl, 6, 0, 0, 0, 48);
        run(vram::main_frame);
        run(vram::main_frame);
        return o;
    }
    // The state record of an object's first part.
    uint32_t root(uint32_t o) { return mem().u32(mem().u32(o + 0x24) + 0x2C); }
    // The frames run, from `from` on, until the object is no longer under the
    // area object (at most `limit`): the frame of its destruction.
    uint32_t frames_to_destroy(uint32_t o, uint32_t limit = 400, uint32_t from = 0) {
        uint32_t n = from;
        while (under(area, o) && n < limit) {
            run(vram::main_frame);
            ++n;
        }
        return n;
    }
    // The player held where the test puts it (its movement out of the pass).
    void hold_player() { mem().u32(player + 0x20, 0); }
    struct Action {
        uint32_t code;
        std::array<uint8_t, 32> record;
        uint32_t u32(uint32_t at) const {
            return (uint32_t{record[at]} << 24) | (uint32_t{record[at + 1]} << 16) | (uint32_t{record[at + 2]} << 8) |
                   record[at + 3];
        }
        uint16_t u16(uint32_t at) const { return static_cast<uint16_t>((record[at] << 8) | record[at + 1]); }
        float f32(uint32_t at) const { return std::bit_cast<float>(u32(at)); }
    };
    // The codes of the player's requests, in order.
    std::vector<uint32_t> codes() const {
        std::vector<uint32_t> out;
        for (const auto& a : action_log) out.push_back(a.code);
        return out;
    }
    std::vector<Action> action_log;
    Fake *resources{}, *sounds{}, *messages{}, *idle{}, *animations{}, *actions{};
};

}  // namespace gametest::area_modules
