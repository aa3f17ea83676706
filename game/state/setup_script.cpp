// The area set-up script: 16-bit commands naming the files an area needs, the
// entry position, colours, the camera's start, the clip distances and sounds.
// Run once a frame until it ends; a file still streaming suspends the script at
// its command, which runs again on the next call.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/state/loader_record.h"
#include "game/state/main_callees.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;
namespace lr = loader_record;

// Indexed by area number. The word at +0xC of the record found there is the address of the area's
// script.
constexpr uint32_t kAreaRecords = 0x80175490;  // word per area number
constexpr uint32_t kKindTable = 0x80171CEC;
// The script's progress is kept in fields of the loader record, because the Script object lasts
// for one call only. The resume address, the phase byte and the in-progress byte must survive
// between calls while a file streams.
constexpr uint32_t kResume = lr::kStream0;        // word: the command to resume at
constexpr uint32_t kKindPhase = lr::kStreamByte0; // u8: 0 file A due, 1 file B due
constexpr uint32_t kInProgress = lr::kByte71;     // u8
constexpr uint32_t kDemoHalves = 0x8017DC40;      // two u16
constexpr uint32_t kRdramEnd = 0x80800000;
// Ends the script only where an opcode is expected. As an operand, 0xFFFF is plain data, for
// example -1 when read by real().
constexpr uint16_t kEnd = 0xFFFF;

// A cursor over the script. Commands have no length field, so each one must read exactly its own
// operands to leave pos at the next opcode.
struct Script {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t pos;

    // The next halfword; a script that runs off RDRAM ends the process.
    uint16_t next() {
        // pos + 2 may equal the end, so the halfword at 0x807FFFFE can still be read.
        if (pos < 0x80000000u || pos + 2 > kRdramEnd)
            game_fatal("%s: the area set-up script runs past RDRAM at 0x%08X", GAME_REPORT_NAME(func_80125968_101E138), pos);
        const uint16_t v = load_u16(rdram, pos);
        pos += 2;
        return v;
    }
    // Operands are signed whole numbers without a fraction: 0xFFF6 gives -10.0.
    float real() { return static_cast<float>(static_cast<int16_t>(next())); }
};

uint32_t transition_type(uint8_t* rdram, vuderu_context* ctx) {
    return call(rdram, ctx, vram::get_transition_type) & 0xFF;
}
// Transition types under which the script's sounds (13) and entry number (14) are read but not
// applied.
bool quiet_type(uint32_t t) { return t == 9 || t == 24 || t == 30 || t == 31 || t == 29; }

// Looks at the entry whose index equals the count; a nonzero id there is taken as a full table.
// The file commands then count as done, so the script goes on without that file instead of waiting
// for it.
bool table_full(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = call(rdram, ctx, vram::resource_count);
    return (call(rdram, ctx, vram::resource_entry_id, n) & 0xFFFF) != 0;
}

// Any nonzero poll result counts as resident; 0 means the file is still streaming.
bool resident(uint8_t* rdram, vuderu_context* ctx, uint32_t file) {
    return call(rdram, ctx, vram::resource_load_poll, file) != 0;
}

// File A, then file B of the kind, by the phase byte; false to suspend.
bool kind_files(uint8_t* rdram, vuderu_context* ctx, uint32_t kind) {
    const uint32_t files = load_u32(rdram, load_u32(rdram, kKindTable + 4 * kind));
    // The phase byte makes a suspended command continue where it stopped. If A is resident and B
    // still streams, the phase stays 1 and the next call polls B alone. It returns to 0 once B is
    // in, so the next kind starts with A again.
    if (load_u8(rdram, kKindPhase) == 0) {
        if (!resident(rdram, ctx, load_u16(rdram, files))) return false;
        store_u8(rdram, kKindPhase, 1);
    }
    if (!resident(rdram, ctx, load_u16(rdram, files + 2))) return false;
    store_u8(rdram, kKindPhase, 0);
    return true;
}

// `bytes` bytes at +0xF20 + n and their copies at +0xF36 + copy.
void colour(Script& s, uint32_t n, uint32_t copy, uint32_t bytes) {
    // Each byte takes a whole halfword of the script, of which the low half is kept. The two
    // offsets are separate because the copies are packed more tightly than the originals.
    for (uint32_t i = 0; i < bytes; ++i) {
        const uint8_t v = static_cast<uint8_t>(s.next());
        store_u8(s.rdram, at(gs::env_colours + n + i), v);
        store_u8(s.rdram, at(gs::env_colour_copies + copy + i), v);
    }
}

void demo_op(Script& s) {
    uint8_t* rdram = s.rdram;
    vuderu_context* ctx = s.ctx;
    // Declarators are initialised left to right, so the variant is the first operand. The other
    // commands rely on the same order; reading operands inside a call's argument list would not
    // guarantee it.
    const uint32_t variant = s.next() & 0xFF, number = s.next() & 0xFF;
    call(rdram, ctx, vram::set_demo_request, 2);
    call(rdram, ctx, vram::set_demo_variant, variant);
    call(rdram, ctx, vram::set_demo_number, number);
    // The number is read back through its getter, and the choice below follows that value, not the
    // operand. 0 and 3 save the set-up, 2 sets the two halves, the rest do neither.
    const uint32_t now = call(rdram, ctx, vram::get_demo_number) & 0xFF;
    if (now == 0 || now == 3) {
        call(rdram, ctx, vram::save_setup_demo);
    } else if (now == 2) {
        store_u16(rdram, kDemoHalves, 1365);
        store_u16(rdram, kDemoHalves + 2, 1365);
    }
    // Only variant 0 plays a scene sound, and only in the scenes listed.
    if ((call(rdram, ctx, vram::get_demo_variant) & 0xFF) != 0) return;
    const uint32_t scene = load_u16(rdram, at(gs::scene_id));
    if (scene == 4) call(rdram, ctx, vram::sound_play, 109);
    else if (scene == 5 || scene == 10 || scene == 11 || scene == 15) call(rdram, ctx, vram::sound_play, 110);
}

// One command at s.pos (past its opcode); false when it must wait for a file.
bool command(Script& s, uint32_t op, uint32_t flags) {
    // Operands are read before any early return, so a command that changes nothing still leaves
    // pos at the next opcode. On false the caller drops pos and the whole command runs again, so a
    // command that can wait must not leave effects behind that may not be repeated. Here those are
    // the file commands 1, 10 and 15, whose only stored progress is the phase byte.
    uint8_t* rdram = s.rdram;
    vuderu_context* ctx = s.ctx;
    switch (op) {
        case 1: {
            const uint32_t kind = s.next();
            return table_full(rdram, ctx) || kind_files(rdram, ctx, kind);
        }
        case 3: {
            const float x = s.real(), y = s.real(), z = s.real();
            // Transition type 24 keeps the entry position and heading already in the state.
            if (transition_type(rdram, ctx) == 24) return true;
            store_f32(rdram, at(gs::entry_x), x);
            store_f32(rdram, at(gs::entry_y), y);
            store_f32(rdram, at(gs::entry_z), z);
            store_u16(rdram, at(gs::entry_heading), 0);
            return true;
        }
        case 4: case 5: case 6: case 7: case 8:
            // Each opcode fills one group of three: opcode 6 writes bytes 6 to 8 of both the
            // colours and the copies.
            colour(s, 3 * (op - 4), 3 * (op - 4), 3);
            return true;
        case 9:
            colour(s, 0x12, 0xF, 4);  // +0xF32..+0xF35, copies +0xF45..+0xF48
            return true;
        case 10: {
            // The kind is loaded when the mask shares a bit with the area flags: mask 4 with flags
            // 6 loads it, mask 1 with flags 6 does not. Both operands are consumed either way.
            const uint32_t mask = s.next(), kind = s.next();
            if ((mask & flags) == 0) return true;
            return table_full(rdram, ctx) || kind_files(rdram, ctx, kind);
        }
        case 11: {
            const uint8_t accepted = static_cast<uint8_t>(s.next()), kind = static_cast<uint8_t>(s.next());
            const uint8_t mode = static_cast<uint8_t>(s.next());
            store_u8(rdram, at(gs::req_accepted), accepted);
            store_u8(rdram, at(gs::req_kind), kind);
            store_u8(rdram, at(gs::req_mode), mode);
            // The list follows the operand order, eye before look. Each value goes to the word 4
            // bytes into its field.
            for (uint32_t f : {gs::req_eye_x, gs::req_eye_y, gs::req_eye_z, gs::req_look_x, gs::req_look_y,
                               gs::req_look_z})
                store_f32(rdram, at(f + 4), s.real());
            store_u8(rdram, at(gs::camera_start), 1);
            return true;
        }
        case 12: {
            const uint32_t mode = s.next(), number = s.next();
            call(rdram, ctx, callee::event_scene_set_mode_cues, mode);
            call(rdram, ctx, callee::event_scene_set_number, number);
            return true;
        }
        case 13:
            // The ids run up to a zero. Under a quiet type the loop still reads them all,
            // otherwise the next id would be taken for an opcode.
            for (uint32_t id = s.next(); id != 0; id = s.next())
                if (!quiet_type(transition_type(rdram, ctx))) call(rdram, ctx, vram::sound_play, id);
            return true;
        case 14: {
            // A later command 16 tests this entry number, so the order of the two in a script
            // matters.
            const uint16_t entry = s.next();
            if (!quiet_type(transition_type(rdram, ctx))) store_u16(rdram, at(gs::entry_number), entry);
            return true;
        }
        case 15: {
            const uint32_t file = s.next();
            return table_full(rdram, ctx) || resident(rdram, ctx, file);
        }
        case 16: {
            const float near = s.real(), far = s.real();
            const uint32_t mask = s.next();
            const uint32_t entry = load_u16(rdram, at(gs::entry_number));
            // A bit test, not a comparison: entry 2 matches mask 3, entry 4 does not, and entry 3
            // matches mask 1 as well as mask 2. Entry 0 matches no mask.
            if (entry != 0 && (entry & mask) != 0) {
                store_f32(rdram, at(gs::near_clip), near);
                store_f32(rdram, at(gs::far_clip), far);
            }
            // The area's copies are refreshed even without a match, and then take the distances
            // already in force.
            store_u32(rdram, at(gs::near_clip_area), load_u32(rdram, at(gs::near_clip)));
            store_u32(rdram, at(gs::far_clip_area), load_u32(rdram, at(gs::far_clip)));
            return true;
        }
        case 17: {
            const float x = s.real(), y = s.real(), z = s.real();
            const uint16_t heading = s.next();
            // Like command 3, except that the heading comes from the script instead of being set
            // to 0.
            if (transition_type(rdram, ctx) == 24) return true;
            store_f32(rdram, at(gs::entry_x), x);
            store_f32(rdram, at(gs::entry_y), y);
            store_f32(rdram, at(gs::entry_z), z);
            store_u16(rdram, at(gs::entry_heading), heading);
            return true;
        }
        case 18: {
            const float near = s.real(), far = s.real();
            // Sets the current distances and the area's copies together, whatever the entry
            // number.
            for (uint32_t f : {gs::near_clip, gs::near_clip_area}) store_f32(rdram, at(f), near);
            for (uint32_t f : {gs::far_clip, gs::far_clip_area}) store_f32(rdram, at(f), far);
            return true;
        }
        case 19:
            demo_op(s);
            return true;
        case 20: case 21: {
            const float x = s.real(), y = s.real(), z = s.real();
            // Only opcode 21 has a fourth operand. Opcode 20 must not read one, and stores 0.0 in
            // its place.
            const float w = op == 21 ? s.real() : 0.0f;
            if (transition_type(rdram, ctx) == 24) return true;
            const float v[] = {x, y, z, w};
            for (uint32_t i = 0; i < 4; ++i) store_f32(rdram, at(gs::area_point + 4 * i), v[i]);
            return true;
        }
        default:  // 2, 0 and the unknown opcodes: one operand
            s.next();
            return true;
    }
}
}  // namespace

// a0 area, a1 area flags: 1 once the area's set-up script has run to its end,
// 0 when it waits for a file.
void func_80125968_101E138(uint8_t* rdram, vuderu_context* ctx) {
    // On a resumed call the area number is not used, but the flags are: command 10 tests the ones
    // passed with that call.
    const uint32_t area = arg0(ctx) & 0xFFFF, flags = arg1(ctx) & 0xFFFF;
    Script s{rdram, ctx, 0};
    if (load_u8(rdram, kInProgress) == 0) {
        const uint32_t record = load_u32(rdram, kAreaRecords + 4 * area);
        if (record < 0x80000000u || record + 0x10 > kRdramEnd)
            game_fatal("%s: area %u has no record (0x%08X)", GAME_REPORT_NAME(func_80125968_101E138), area, record);
        s.pos = load_u32(rdram, record + 0xC);
        // Cleared only when a script starts, not when it resumes.
        store_u32(rdram, lr::kLoaded, 0);
        // Set only when the loader is asynchronous; the next call then takes its position from
        // kResume and not from the area record.
        if (load_u8(rdram, lr::kAsync) != 0) store_u8(rdram, kInProgress, 1);
    } else {
        s.pos = load_u32(rdram, kResume);
    }
    // Commands run back to back within one call until one has to wait or the end is reached.
    for (;;) {
        // Taken before the opcode is read, so a resumed call sees the whole command again. If
        // command 15 at 0x80200000 waits, pos is already 0x80200004 but 0x80200000 is saved.
        const uint32_t at_op = s.pos;
        const uint16_t op = s.next();
        if (op == kEnd) break;
        if (!command(s, op, flags)) {
            store_u32(rdram, kResume, at_op);
            return set_v0(ctx, 0);
        }
    }
    // Reached only through the end opcode. A waiting return skips the reset, since the load in
    // progress and the saved position are still needed.
    call(rdram, ctx, vram::resource_loader_reset);
    set_v0(ctx, 1);
}

}  // namespace game
