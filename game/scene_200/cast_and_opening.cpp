// Scene 200's entry (the director's eight parts, two actors and child) and the
// opening's three states.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_200/director.h"
#include "game/scene_200/scene_200.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_200.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::scene_200 {

namespace {

// Gives director_part the address to name when it reports a part index out of range.
constexpr Site kEntry{kFile, vram::scene200_entry};
constexpr uint32_t kDisplayWord = 0xC017AF38;
constexpr int32_t kCastAssetKind = 1240;
struct CastPart {
    int32_t entry;
    bool placed;
    Val x, y, z;
    bool hidden;
};
// The row index is the part number. Eight parts are created but only 0 to 6 have rows, so part 7
// gets no animation or position here. Row 5, at y = 82, is the part that func_802434E0_12EF4F0
// later moves with lift.
constexpr CastPart kCastParts[7] = {
    {0, false, 0.0f, 0.0f, 0.0f, false},
    {1, true, 0.0f, 0.0f, -177.0f, false},
    {2, true, 0.0f, 0.0f, -177.0f, false},
    {4, true, 47.0f, 5.0f, 75.0f, true},
    {4, true, word(0x80248108), 31.0f, 41.0f, true},
    {3, true, 0.0f, 82.0f, 0.0f, false},
    {3, true, 0.0f, 82.0f, -50.0f, false},
};

}  // namespace

// Builds the director's parts, sets them up from kCastParts, spawns the actors and child, and
// hands over to the opening. The parts must be created and gathered before the loop, because
// director_part looks them up in the gathered table.
void scene200_entry(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t director = arg0(ctx), parts = arg1(ctx);
    {
        StackFrame frame(ctx, 0x10);
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, frame.addr(i), load_u32(rdram, kPartTemplate + i));
        for (int i = 0; i < 8; ++i) {
            // Only the word at offset 4 differs from the template; it is written again before each
            // part_create.
            store_u32(rdram, frame.addr(4), 0x80000C00);
            call(rdram, ctx, game::vram::part_create, director, frame.addr(0));
        }
    }
    call(rdram, ctx, game::vram::object_gather_parts, director);
    for (uint32_t n = 0; n < 7; ++n) {
        const CastPart& p = kCastParts[n];
        call(rdram, ctx, game::vram::set_part_animation, director, n, kCastAssetKind, static_cast<uint32_t>(p.entry));
        const uint32_t c = director_part(rdram, director, parts, n, kEntry);
        // Without a compact record the part keeps the animation just set but gets none of the
        // fields below.
        if (c == 0) continue;
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
        store_u32(rdram, c + 0x30, kDisplayWord);
        if (p.placed) {
            // Offsets 0x04, 0x08 and 0x0C hold x, y and z as float bits, so the Val's word is
            // stored without conversion.
            store_u32(rdram, c + 0x04, steps::value(rdram, p.x));
            store_u32(rdram, c + 0x08, steps::value(rdram, p.y));
            store_u32(rdram, c + 0x0C, steps::value(rdram, p.z));
        }
        for (uint32_t k = 0; k < 4; ++k)
            store_u8(rdram, c + 0x4C + k, load_u8(rdram, gs::at(gs::environment_colour) + k));
        // The byte cleared belongs to the part itself, reached through the gathered table, not to
        // its compact record c.
        if (p.hidden) store_u8(rdram, load_u32(rdram, parts + 4 * n) + 0x22, 0);
    }
    // The actors may not be ready on return; the next state polls both words before commanding
    // them.
    store_u32(rdram, kActor41, call(rdram, ctx, game::vram::actor_spawn, 41));
    store_u32(rdram, kActor283, call(rdram, ctx, game::vram::actor_spawn, 283));
    store_u32(rdram, kChild, call(rdram, ctx, game::vram::object_create_child, director, 0x802467D4));
    call(rdram, ctx, game::vram::object_set_state, director, vram::func_80240EBC_12ECECC);
}

// Waits until both actors are ready, then places, turns and commands them, and sends the first
// shot. An early return leaves the state unchanged, so the check repeats next frame.
void func_80240EBC_12ECECC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t director = arg0(ctx);
    if (call(rdram, ctx, game::vram::actor_is_ready, load_u32(rdram, kActor41)) == 0) return;
    if (call(rdram, ctx, game::vram::actor_is_ready, load_u32(rdram, kActor283)) == 0) return;
    perform(rdram, ctx, place(kActor41, 0.0f, 0.0f, -33.0f));
    perform(rdram, ctx, face(kActor41, 0));
    perform(rdram, ctx, move_to(kActor41, 0x80246810));
    perform(rdram, ctx, place(kActor283, 0.0f, 0.0f, 17.0f));
    perform(rdram, ctx, face(kActor283, 4096));
    perform(rdram, ctx, move_to(kActor283, 0x802468C4));
    request(rdram, ctx, director,
            shot(0x80247460, 716, {word(0x8024810C), 2.5f, word(0x8024810C)},
                 {word(0x80248110), word(0x80248114), word(0x80248118)}));
    // The next state's waits of 30 and 60 are counted from here.
    store_u16(rdram, director + dir::frame_count, 0);
    call(rdram, ctx, game::vram::object_set_state, director, vram::func_80241024_12ED034);
}

// Times the opening by the count before the increment: the fade and the grouped sound start when c
// is 30, on the 31st frame, and the first message and the handover follow at 60.
void func_80241024_12ED034(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t director = arg0(ctx);
    const uint16_t c = count_frame(rdram, director);
    if (c == 30) {
        store_u8(rdram, gs::at(gs::transition_running), 0);
        store_u8(rdram, gs::at(gs::fade_control), 0);
        call_args(rdram, ctx, game::vram::screen_fade_begin, {director, 0, 0, 0, 30, 0, 2, 0});
        call(rdram, ctx, game::vram::sound_play_grouped, 106);
    }
    if (c >= 60) {
        call(rdram, ctx, game::vram::message_start, 0x802469F0);
        call(rdram, ctx, game::vram::object_set_state, director, vram::func_802410C8_12ED0D8);
    }
}

// Holds until the first message has finished, then starts the second and gives actor 283 the
// command that goes with it.
void func_802410C8_12ED0D8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t director = arg0(ctx);
    if (call(rdram, ctx, game::vram::message_is_idle) == 0) return;
    call(rdram, ctx, game::vram::message_start, 0x80246A30);
    perform(rdram, ctx, command_3(kActor283, 0x802468D0, 5));
    // Dialogue lines with a return rule wait for idle_seen, so a mark left from earlier must not
    // release the next one.
    store_u8(rdram, director + dir::idle_seen, 0);
    call(rdram, ctx, game::vram::object_set_state, director, vram::func_80241128_12ED138);
}

}  // namespace game::scene_200
