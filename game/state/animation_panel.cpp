// The animation control panel: controller 1 drives one animation reference
// (key, index, frame, flag bits, speed) of a model, shows it on two label
// lines and applies it to the model's parts.
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/state.h"

#include <utility>

namespace game {

namespace {
// Runs a debug-style panel in which newly pressed buttons edit a small animation reference record
// in place, and the edited record is then handed to the model's parts. START's key change and the
// key lookup come first, because the label lines and the index wrap need the entry's index count.
// Index, flags, frame and speed follow in that order, each working on what the earlier steps
// stored.
constexpr uint32_t kKeys = 0x801636B0, kKeyBytes = 6, kKeyCount = 10;  // {u16 key, u16 indices}
constexpr uint32_t kButtons = 0x80089478;                              // pad record 0 +4: new presses
constexpr uint32_t kFormatKey = 0x8018DF54, kFormatFrame = 0x8018DF68;
constexpr uint16_t kA = 0x8000, kB = 0x4000, kZ = 0x2000, kStart = 0x1000, kUp = 0x0800, kDown = 0x0400,
                   kLeft = 0x0200, kRight = 0x0100, kR = 0x0010, kCUp = 0x0008, kCDown = 0x0004, kCLeft = 0x0002,
                   kCRight = 0x0001;
// Reference record fields.
constexpr uint32_t kKey = 0, kIndex = 2, kFrame = 4, kFlags = 6, kSpeed = 8;

uint32_t key_entry(uint32_t i) { return kKeys + kKeyBytes * i; }
// The entry holding the key, or kKeyCount.
uint32_t find_key(uint8_t* rdram, uint32_t key) {
    for (uint32_t i = 0; i < kKeyCount; ++i)
        if (load_u16(rdram, key_entry(i)) == key) return i;
    return kKeyCount;
}
}  // namespace

// a0 gathered part table, a1 reference record: one frame of the panel.
void animation_control_panel(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg0(ctx), r = arg1(ctx);
    const auto pressed = [&](uint16_t button) { return (load_u16(rdram, kButtons) & button) != 0; };
    const auto apply = [&](uint32_t vram) {
        // The record's three words are read at the moment of the call, so a change must be stored
        // before apply. The first word packs key and index, the second frame and flags, the third
        // the speed's bits.
        call(rdram, ctx, vram, parts, load_u32(rdram, r), load_u32(rdram, r + 4), load_u32(rdram, r + 8));
    };
    const auto speed = [&] { return static_cast<double>(load_f32(rdram, r + kSpeed)); };
    const auto set_speed = [&](double v) { store_f32(rdram, r + kSpeed, static_cast<float>(v)); };

    if (pressed(kStart)) {
        const uint32_t at = find_key(rdram, load_u16(rdram, r + kKey));
        // The last entry, 9, wraps to 0, and so does a failed search: 10 + 1 is not below 10.
        const uint32_t next = at + 1 < kKeyCount ? at + 1 : 0;
        // The whole-word store puts the key in the high half and clears the index: key 0x0012
        // gives 0x00120000.
        store_u32(rdram, r, static_cast<uint32_t>(load_u16(rdram, key_entry(next))) << 16);
        store_u16(rdram, r + kFrame, 0);
        apply(vram::set_parts_vector_18);
    }
    // The game's search ends only at a match; a key outside the ten entries
    // takes entry 0's key, as START does, reported.
    uint32_t at = find_key(rdram, load_u16(rdram, r + kKey));
    if (at == kKeyCount) {
        game_report("%s: key 0x%04X is not in the key table; entry 0's is taken", GAME_REPORT_NAME(animation_control_panel),
                    load_u16(rdram, r + kKey));
        at = 0;
        store_u16(rdram, r + kKey, load_u16(rdram, key_entry(0)));
    }
    const int32_t count = load_u16(rdram, key_entry(at) + 2);
    // Printed before the index, flag and speed input below, so those changes show on the next
    // frame, while START's shows at once.
    call_args(rdram, ctx, vram::label_print, {9, 20, 160, kFormatKey, load_u32(rdram, r), static_cast<uint32_t>(count)});
    call_args(rdram, ctx, vram::label_print,
              {10, 20, 170, kFormatFrame, load_u16(rdram, r + kFrame),
               static_cast<uint32_t>(mips::trunc_w(speed() * 100.0)) & 0xFFFF});

    const int32_t index = load_u16(rdram, r + kIndex);
    if (pressed(kUp) || pressed(kDown)) {
        // Up wins when both are pressed. With count 4, Up takes 0 to 3 and Down takes 3 to 0.
        const int32_t next = pressed(kUp) ? (index == 0 ? count - 1 : index - 1) : (index < count - 1 ? index + 1 : 0);
        store_u16(rdram, r + kIndex, static_cast<uint16_t>(next));
        store_u16(rdram, r + kFrame, 0);
        apply(vram::set_parts_vector_24);
    }

    const std::pair<uint16_t, uint16_t> toggles[] = {{kR, 0x2}, {kB, 0x10}, {kA, 0x1}};
    for (const auto& [button, bit] : toggles) {
        if (!pressed(button)) continue;
        store_u16(rdram, r + kFlags, load_u16(rdram, r + kFlags) ^ bit);
        call(rdram, ctx, vram::part_set_state_flags, load_u32(rdram, parts), bit, 3, 0);
    }

    // While bit 0x1 is set this applies every frame, even without input, taking the frame from the
    // second part's state and not from the record.
    if ((load_u16(rdram, r + kFlags) & 0x1) != 0) {
        const uint32_t part1_state = load_u32(rdram, load_u32(rdram, parts + 4) + 0x2C);
        uint16_t frame = load_u16(rdram, part1_state + 0x60);
        if (pressed(kLeft)) frame = frame == 0 ? 0 : static_cast<uint16_t>(frame - 1);
        else if (pressed(kRight)) frame = static_cast<uint16_t>(frame + 1);
        store_u16(rdram, r + kFrame, frame);
        apply(vram::set_parts_vector_24);
    }

    if (pressed(kCLeft) || pressed(kCRight)) {
        if (pressed(kCLeft)) {
            if (speed() > 0.0) set_speed(speed() - 1.0 / 64.0);
        } else {
            // From zero or below, the speed restarts at 1/256 instead of adding a full step.
            set_speed(speed() <= 0.0 ? 1.0 / 256.0 : speed() + 1.0 / 64.0);
        }
        apply(vram::set_parts_vector_24);
    }
    if (pressed(kCUp) || pressed(kCDown)) {
        if (pressed(kCUp)) {
            if (speed() > 0.0) set_speed(speed() * 0.5);
        } else {
            // Doubling zero would leave it at zero, hence the 1/256 start.
            set_speed(speed() <= 0.0 ? 1.0 / 256.0 : speed() * 2.0);
        }
        apply(vram::set_parts_vector_24);
    }
    // Tested last, so Z overrides any C-button speed change of the same frame.
    if (pressed(kZ)) {
        set_speed(1.0);
        apply(vram::set_parts_vector_24);
    }
}

}  // namespace game
