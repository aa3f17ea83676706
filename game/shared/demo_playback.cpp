// Demo playback: the attract demo's script of 6-byte records stands in for the
// player's controller. Once a frame the driver copies the next record into a pad
// record; command records restart the demo, end it with an area change, or place
// the player and the camera. A real press of A, B, Z or Start ends the demo.
// Also the demo state's reset and the script's lookup among the resources.
#include "common/log.h"
#include "game/kernel/frame_loop.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/records/pad_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/shared/demo_end.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kScriptIds = 0x80183370, kSecondBlockIds = 0x80183378;  // u16 per demo number
constexpr uint32_t kBlinkText = 0x80190A08, kScene5Text = 0x801909FC, kSceneText = 0x801909F0;
constexpr uint32_t kRealPressed = pad::kPadRecords + 4;  // controller 0's newly pressed buttons
constexpr uint32_t kEndButtons = 0xF000;                 // A, B, Z, Start
constexpr uint32_t kPadBytes = 32;
constexpr uint32_t kRecordBytes = 6;
constexpr uint16_t kCommand = 0x0C00;
constexpr uint32_t kDemoEndArea = 115;
constexpr uint32_t kTextSlot = 15;
constexpr uint32_t kRdramEnd = 0x80800000;
constexpr uint32_t kMostCommands = 0x10000;  // more in one frame means the index went round

enum : uint16_t { kRestart = 0, kEnd = 1, kPlace = 2 };

cvlog::Limiter g_script_reports(4, 1000);

// The change to area 115 that ends a demo.
void request_demo_end(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, at(gs::area_number), kDemoEndArea);
    call_args(rdram, ctx, vram::func_8012FE50_1028620, {2, kDemoEndArea, 1, 1, 2});
}

void clear_all_event_flags(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::clear_event_flags2);
    call(rdram, ctx, vram::clear_event_flags3);
    call(rdram, ctx, vram::clear_event_flags);
}

// The resource's address with bit 31 set, or 0 when it is not resident; a
// load is asked for first.
uint32_t resident(uint8_t* rdram, vuderu_context* ctx, uint16_t id) {
    call(rdram, ctx, vram::resource_load_poll, id);
    if (static_cast<int32_t>(call(rdram, ctx, vram::resource_find, id)) == -1) return 0;
    return call(rdram, ctx, vram::resource_address, id) | 0x80000000u;
}

float fortieths(int16_t v) { return static_cast<float>(static_cast<double>(v) / 40.0); }
int16_t low_first(uint8_t* rdram, uint32_t at_low) {
    return static_cast<int16_t>(load_u8(rdram, at_low + 1) * 256 + load_u8(rdram, at_low));
}

// Command 2 at r: the player and the camera placed from the two records after
// it; the camera keeps its roll.
void place(uint8_t* rdram, vuderu_context* ctx, uint32_t r) {
    const uint32_t root = load_u32(rdram, at(gs::player_root_part));
    if (root != 0) {
        const uint32_t s = load_u32(rdram, root + 0x2C);
        store_f32(rdram, s + 0x04, fortieths(load_s16(rdram, r + 6)));
        store_f32(rdram, s + 0x0C, fortieths(load_s16(rdram, r + 8)));
        store_u16(rdram, s + 0x12, static_cast<uint16_t>(load_u8(rdram, r + 5) * 256 + load_u8(rdram, r + 4)));
    }
    const uint32_t view = load_u32(rdram, at(gs::camera_view_part));
    if (view == 0) return;  // no camera yet: nothing to place (the game would write near address 0)
    const uint32_t c = load_u32(rdram, view + 0x2C);
    StackFrame frame(ctx, 8);
    const uint32_t roll = frame.addr(0), yaw = frame.addr(2), pitch = frame.addr(4);
    call(rdram, ctx, vram::func_8011A0F0_10128C0, roll);
    store_f32(rdram, c + 0x30, fortieths(load_s16(rdram, r + 12)));
    store_f32(rdram, c + 0x38, fortieths(load_s16(rdram, r + 14)));
    store_f32(rdram, c + 0x3C, fortieths(low_first(rdram, r + 10)));
    store_f32(rdram, c + 0x44, fortieths(low_first(rdram, r + 16)));
    call(rdram, ctx, vram::get_camera_angles, yaw, pitch);
    const auto angle = [&](uint32_t a) { return static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, a))); };
    call_args(rdram, ctx, vram::func_8011A148_1012918,
              {angle(yaw), angle(pitch), angle(roll), c + 0x48, c + 0x4C, c + 0x50});
}

bool past_end(uint8_t* rdram, uint32_t script) {
    if (g_script_reports.allow())
        game_report("%s: the demo script at 0x%08X runs past RDRAM at record %u", GAME_REPORT_NAME(demo_playback_step), script,
                    load_u16(rdram, at(gs::demo_record_index)));
    return false;
}

// The commands from the current index on, then the frame record after them into
// the pad record at `pad`. False when the script cannot give a frame record:
// it runs past RDRAM, or restarts again before any frame record.
bool replay(uint8_t* rdram, vuderu_context* ctx, uint32_t script, uint32_t pad) {
    const uint32_t index_at = at(gs::demo_record_index);
    bool restarted = false;
    for (uint32_t commands = 0;; ++commands) {
        const uint32_t r = script + kRecordBytes * load_u16(rdram, index_at);
        if (r < 0x80000000u || r + kRecordBytes > kRdramEnd) return past_end(rdram, script);
        if (load_u16(rdram, r) != kCommand) {
            store_u16(rdram, pad + 0x2, load_u16(rdram, r));
            store_u16(rdram, pad + 0x4, load_u16(rdram, r + 2));
            store_u16(rdram, pad + 0x6, static_cast<uint16_t>(load_s8(rdram, r + 4)));
            store_u16(rdram, pad + 0x8, static_cast<uint16_t>(load_s8(rdram, r + 5)));
            store_u16(rdram, index_at, static_cast<uint16_t>(load_u16(rdram, index_at) + 1));
            return true;
        }
        if (commands == kMostCommands) {
            if (g_script_reports.allow())
                game_report("%s: the demo script at 0x%08X holds no frame record", GAME_REPORT_NAME(demo_playback_step), script);
            return false;
        }
        switch (load_u16(rdram, r + 2)) {
            case kRestart:
                if (restarted) {
                    if (g_script_reports.allow())
                        game_report(
                            "%s: the demo script at 0x%08X restarts without "
                            "a frame record; this frame plays the controller", GAME_REPORT_NAME(demo_playback_step),
                            script);
                    return false;
                }
                restarted = true;
                clear_all_event_flags(rdram, ctx);
                store_u16(rdram, index_at, 0);
                break;
            case kEnd:
                clear_all_event_flags(rdram, ctx);
                request_demo_end(rdram, ctx);
                store_u16(rdram, at(gs::area_flags), 1);
                break;
            case kPlace:
                if (r + 3 * kRecordBytes > kRdramEnd) return past_end(rdram, script);
                if (load_u16(rdram, at(gs::scene_id)) != 5) place(rdram, ctx, r);
                store_u16(rdram, index_at, static_cast<uint16_t>(load_u16(rdram, index_at) + 2));
                break;
            default:
                break;
        }
        store_u16(rdram, index_at, static_cast<uint16_t>(load_u16(rdram, index_at) + 1));
    }
}
}  // namespace

// Demo request 1, everything else cleared; a level kept by a demo comes back.
void demo_state_reset(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::set_demo_request, 1);
    call(rdram, ctx, vram::set_demo_mode, 0);
    call(rdram, ctx, vram::set_demo_variant, 0);
    call(rdram, ctx, vram::set_demo_number, 0);
    const uint16_t saved = load_u16(rdram, at(gs::demo_saved_level));
    if (saved != 0) {
        store_u8(rdram, at(gs::level), static_cast<uint8_t>(saved - 1));
        store_u16(rdram, at(gs::demo_saved_level), 0);
    }
    store_u16(rdram, at(gs::demo_record_index), 0);
    store_u32(rdram, at(gs::demo_script), 0);
    store_u32(rdram, at(gs::demo_second_block), 0);
}

// v0 1 when the demo script of the current demo number is resident (its
// address recorded), else 0; for demo request 4 the second block first.
void demo_script_load(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t request = call(rdram, ctx, vram::get_demo_request) & 0xFF;
    if (request != 2 && request != 4) return set_v0(ctx, 0);
    const uint32_t number = load_u8(rdram, at(gs::demo_number));
    if (request == 4) {
        const uint32_t block = resident(rdram, ctx, load_u16(rdram, kSecondBlockIds + 2 * number));
        if (block == 0) return set_v0(ctx, 0);
        store_u32(rdram, at(gs::demo_second_block), block);
    }
    const uint32_t script = resident(rdram, ctx, load_u16(rdram, kScriptIds + 2 * number));
    if (script == 0) return set_v0(ctx, 0);
    store_u32(rdram, at(gs::demo_script), script);
    set_v0(ctx, 1);
}

void demo_script_present(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, at(gs::demo_script)) != 0 ? 1 : 0);
}

// a0 the pad record to fill: controller 0's record with the held and pressed
// buttons and the stick of the next frame record.
void demo_playback_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    StackFrame frame(ctx, kPadBytes);
    const uint32_t local = frame.addr();
    for (uint32_t i = 0; i < kPadBytes; i += 4) store_u32(rdram, local + i, load_u32(rdram, pad::kPadRecords + i));
    const uint32_t script = load_u32(rdram, at(gs::demo_script));
    if (script != 0) {
        const uint32_t c = load_u16(rdram, frame::kFrameCounter) % 21;
        if (c >= 18)
            call(rdram, ctx, vram::text_print, kTextSlot, 0, 0, kBlinkText);
        else if (load_u16(rdram, at(gs::scene_id)) == 5)
            call(rdram, ctx, vram::text_print, kTextSlot, 24, 208, kScene5Text);
        else
            call(rdram, ctx, vram::text_print, kTextSlot, 124, 116, kSceneText);
        demo_end_on_press(rdram, ctx);
        replay(rdram, ctx, script, local);
    }
    for (uint32_t i = 0; i < kPadBytes; i += 4) store_u32(rdram, out + i, load_u32(rdram, local + i));
}

void demo_end_on_press(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, vram::transition_status) != 0 || (load_u16(rdram, kRealPressed) & kEndButtons) == 0) return;
    request_demo_end(rdram, ctx);
    call(rdram, ctx, vram::sound_play, 10);
}

// The demo index counts frames (the variant that plays the player's own input).
void demo_frame_counter_step(uint8_t* rdram, vuderu_context*) {
    const uint32_t index_at = at(gs::demo_record_index);
    store_u16(rdram, index_at, static_cast<uint16_t>(load_u16(rdram, index_at) + 1));
}

}  // namespace game
