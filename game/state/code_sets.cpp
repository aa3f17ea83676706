// Loading for the main segment: the code set of a scene, the resource loader
// that brings one resource file and its asset list into memory at once or a
// budgeted step per frame, and the frame request flags that keep resource
// requests, area events and event-mask claims to one per frame.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/loader_record.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;
namespace lr = loader_record;

constexpr uint32_t kAreaToScene = 0x80175940;  // u16 per area number (game data)
constexpr uint32_t kLoadPointer = 0x80089470;  // file_load_next's load pointer
constexpr uint32_t kCodeSetStart = 0x801BF1A0;

constexpr uint64_t kRdramEnd = 0x80800000;

// The next code file at the load pointer. A file whose memory would run past the
// 8 MB of RDRAM (a damaged file table) ends the process instead of overwriting
// host memory.
void load_next(uint8_t* rdram, vuderu_context* ctx, uint32_t file) {
    const uint32_t at = (load_u32(rdram, kLoadPointer) + 7) & ~7u;
    const uint32_t size = call(rdram, ctx, vram::file_mem_size, file);
    if (at < 0x80000000u || at + uint64_t{size} > kRdramEnd)
        game_fatal("%s: code file %u at 0x%08X (%u bytes) would run past the "
                   "8 MB of RDRAM", GAME_REPORT_NAME(func_801251BC_101D98C),
                   file, at, size);
    call(rdram, ctx, vram::file_load_next, file);
}

// The area read back from the record after the first files, as the game does.
uint32_t area_now(uint8_t* rdram) { return load_u16(rdram, at(gs::area_number)); }
}  // namespace

// a0 area number: the scene id of the area, then the scene's code files one
// after another from 0x801BF1A0, each at its link address.
void func_801251BC_101D98C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t area = arg0(ctx) & 0xFFFF;
    const uint32_t scene = load_u16(rdram, kAreaToScene + 2 * area);
    store_u16(rdram, at(gs::scene_id), static_cast<uint16_t>(scene));
    store_u32(rdram, kLoadPointer, kCodeSetStart);
    switch (scene) {
        case 1: case 2: case 3: case 7: case 8:
            load_next(rdram, ctx, 9);
            load_next(rdram, ctx, 10);
            return;
        case 5: case 6: case 10: case 11: case 15: {
            load_next(rdram, ctx, 9);
            load_next(rdram, ctx, 10);
            load_next(rdram, ctx, 11);
            const uint32_t group = area_now(rdram) / 10;
            if ((group >= 14 && group <= 18) || group == 21) load_next(rdram, ctx, 12);
            return;
        }
        case 9: case 16: case 17:
            load_next(rdram, ctx, 24);
            return;
        case 200:
            for (uint32_t f : {9u, 10u, 11u, 54u}) load_next(rdram, ctx, f);
            return;
        default:
            break;
    }
    if (scene >= 100 && scene <= 127) {
        load_next(rdram, ctx, 25);
        load_next(rdram, ctx, 26 + (scene - 100));
        return;
    }
    // Field scenes: the field code set and the area's own module (file 23 for
    // areas 100 to 109, which holds no code).
    call(rdram, ctx, vram::set_encounter_flag, 0);
    load_next(rdram, ctx, 9);
    load_next(rdram, ctx, 10);
    load_next(rdram, ctx, 11);
    const uint32_t a = area_now(rdram);
    if (a < 110) load_next(rdram, ctx, 13 + a / 10);
}

// a0 byte budget of one call: asynchronous mode with a cleared record, 1; 0 and
// nothing changed while asynchronous already.
void resource_loader_begin(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, lr::kAsync) != 0) return set_v0(ctx, 0);
    store_u8(rdram, lr::kAsync, 1);
    for (uint32_t w : {lr::kStream0, lr::kDestination, lr::kProgress0, lr::kProgress0 + 4, lr::kProgress0 + 8,
                       lr::kProgress0 + 12, lr::kLoaded})
        store_u32(rdram, w, 0);
    for (uint32_t b : {lr::kStreamByte0, lr::kStreamByte0 + 1, lr::kPollState, lr::kByte71, lr::kAssetStep,
                       lr::kByte9C})
        store_u8(rdram, b, 0);
    store_u32(rdram, lr::kBudget, arg0(ctx));
    set_v0(ctx, 1);
}

// The record cleared through begin with budget 0, asynchronous mode off.
void resource_loader_reset(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, lr::kAsync, 0);
    call(rdram, ctx, vram::resource_loader_begin, 0);
    store_u8(rdram, lr::kAsync, 0);
}

// a0 file number: 2 when already resident (or 0 when synchronous), 1 once the
// file and its asset list are loaded, 0 while an asynchronous load goes on. A
// number above 624 answers 0 for ever when asynchronous, as in the game.
void resource_load_poll(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t file = arg0(ctx) & 0xFFFF;
    if (load_u8(rdram, lr::kAsync) == 0) {
        if (file == 0 || static_cast<int32_t>(call(rdram, ctx, vram::resource_find, file)) != -1)
            return set_v0(ctx, 2);
        const uint32_t address = call(rdram, ctx, vram::file_load_alloc, file);
        store_u32(rdram, lr::kLoaded, address);
        call(rdram, ctx, vram::asset_list_load, file, address);
        return set_v0(ctx, 1);
    }
    if (file == 0) return set_v0(ctx, 1);
    if (file > 624) return set_v0(ctx, 0);
    uint8_t state = load_u8(rdram, lr::kPollState);
    if (state == 0) {
        if (static_cast<int32_t>(call(rdram, ctx, vram::resource_find, file)) != -1) return set_v0(ctx, 2);
        state = 1;
        store_u8(rdram, lr::kPollState, 1);
        store_u32(rdram, lr::kDestination, 0);
    }
    if (state == 1) {
        const uint32_t step = load_u8(rdram, lr::kToCodeBuffer) != 0 ? vram::file_stream_reserved
                                                                      : vram::file_stream_alloc;
        const uint32_t address = call(rdram, ctx, step, file);
        store_u32(rdram, lr::kLoaded, address);
        if (address == 0) return set_v0(ctx, 0);
        store_u8(rdram, lr::kPollState, 2);
    }
    if (call(rdram, ctx, vram::asset_list_stream, file, load_u32(rdram, lr::kLoaded)) == 0) return set_v0(ctx, 0);
    store_u8(rdram, lr::kPollState, 0);
    set_v0(ctx, 1);
}

// Once per frame, before the object pass: this frame's flags become last frame's.
void frame_request_flags_step(uint8_t* rdram, vuderu_context*) {
    store_u8(rdram, at(gs::resource_waited_last), load_u8(rdram, at(gs::resource_waited)) != 0 ? 1 : 0);
    store_u8(rdram, at(gs::resource_waited), 0);
    if (load_u8(rdram, at(gs::kind_release)) != 0) {
        store_u8(rdram, at(gs::kind_release_last), 1);
    } else {
        store_u8(rdram, at(gs::kind_release_last), 0);
        store_u16(rdram, at(gs::pause_mask), 0);
    }
    store_u8(rdram, at(gs::kind_release), 0);
}

void frame_request_flags_clear(uint8_t* rdram, vuderu_context*) {
    store_u8(rdram, at(gs::resource_waited), 0);
    store_u8(rdram, at(gs::resource_waited_last), 0);
    store_u16(rdram, at(gs::pause_mask), 0);
    store_u8(rdram, at(gs::kind_release), 0);
    store_u8(rdram, at(gs::kind_release_last), 0);
    store_u32(rdram, at(gs::resource_owner), 0);
}

// a0 event mask: held for this frame and the next, 1; 0 while a request was made
// last frame or a claim is held.
void event_mask_claim(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, at(gs::resource_waited_last)) != 0 || load_u8(rdram, at(gs::kind_release_last)) != 0)
        return set_v0(ctx, 0);
    store_u8(rdram, at(gs::kind_release_last), 1);
    store_u8(rdram, at(gs::kind_release), 1);
    store_u16(rdram, at(gs::pause_mask), static_cast<uint16_t>(arg0(ctx)));
    set_v0(ctx, 1);
}

}  // namespace game
