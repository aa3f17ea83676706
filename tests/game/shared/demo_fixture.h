#pragma once
// Demo scripts built by hand (6-byte records: frame records and commands), the
// resources they live in (a stand-in for the resource table answering by id),
// and stand-ins for the text print and sound calls of the demo driver.
#include <map>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/records/pad_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"

namespace gametest {

// A demo script as the game stores it.
struct DemoScript {
    std::vector<uint8_t> bytes;
    DemoScript& frame(uint16_t held, uint16_t pressed, int8_t x, int8_t y) {
        push16(held), push16(pressed), bytes.push_back(static_cast<uint8_t>(x)),
            bytes.push_back(static_cast<uint8_t>(y));
        return *this;
    }
    DemoScript& command(uint16_t c, uint16_t heading = 0) {
        push16(0x0C00), push16(c);
        bytes.push_back(static_cast<uint8_t>(heading)), bytes.push_back(static_cast<uint8_t>(heading >> 8));
        return *this;
    }
    // Command 2 and its two data records (values in 1/40 units; the look-at
    // values and the heading low byte first).
    DemoScript& place(uint16_t heading, int16_t px, int16_t pz, int16_t look_x, int16_t eye_x, int16_t eye_z,
                      int16_t look_z) {
        command(2, heading);
        push16(static_cast<uint16_t>(px)), push16(static_cast<uint16_t>(pz));
        bytes.push_back(static_cast<uint8_t>(look_x)), bytes.push_back(static_cast<uint8_t>(look_x >> 8));
        push16(static_cast<uint16_t>(eye_x)), push16(static_cast<uint16_t>(eye_z));
        bytes.push_back(static_cast<uint8_t>(look_z)), bytes.push_back(static_cast<uint8_t>(look_z >> 8));
        return *this;
    }
    void push16(uint16_t v) { bytes.push_back(static_cast<uint8_t>(v >> 8)), bytes.push_back(static_cast<uint8_t>(v)); }
};

class DemoTest : public MainTest {
protected:
    static constexpr uint32_t kScriptIds = 0x80183370, kSecondIds = 0x80183378;

    void SetUp() override {
        polls = &fake(game::vram::resource_load_poll);
        fake(game::vram::resource_find).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = resident.count(static_cast<uint16_t>(c->r4)) ? 3 : static_cast<uint64_t>(-1);
        });
        fake(game::vram::resource_address).does([this](uint8_t*, vuderu_context* c) {
            const auto it = resident.find(static_cast<uint16_t>(c->r4));
            c->r2 = it != resident.end() ? (it->second & 0x7FFFFFFF) : 0;  // the table keeps it without bit 31
        });
        texts = &fake(game::vram::text_print);
        sounds = &fake(game::vram::sound_play);
    }
    // A resident resource at `address` holding the script, as demo `number`'s script.
    void plant_script(const DemoScript& s, uint32_t address, uint8_t number = 0, uint16_t id = 700) {
        mem().bytes(address, s.bytes);
        mem().u16(kScriptIds + 2 * number, id);
        resident[id] = address;
    }
    // Controller n's pad record.
    uint32_t pad(uint32_t n) const { return game::pad::kPadRecords + 32 * n; }
    void fill_pad(uint32_t n, uint8_t seed) {
        for (uint32_t i = 0; i < 32; ++i) mem().u8(pad(n) + i, static_cast<uint8_t>(seed + 7 * i));
    }
    // The pad record controller 0 gives with a frame record's fields in it.
    std::vector<uint8_t> replayed(uint16_t held, uint16_t pressed, int8_t x, int8_t y) {
        auto b = mem().bytes(pad(0), 32);
        const uint16_t fields[] = {held, pressed, static_cast<uint16_t>(int16_t{x}), static_cast<uint16_t>(int16_t{y})};
        for (uint32_t i = 0; i < 4; ++i)
            b[2 + 2 * i] = static_cast<uint8_t>(fields[i] >> 8), b[3 + 2 * i] = static_cast<uint8_t>(fields[i]);
        return b;
    }

    std::map<uint16_t, uint32_t> resident;
    Fake* polls = nullptr;
    Fake* texts = nullptr;
    Fake* sounds = nullptr;
};

}  // namespace gametest
