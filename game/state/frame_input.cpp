// The frame input step: once a frame the frame counter moves on and the four pad
// records of the game state are filled, the player's from the first controller,
// the demo driver or the neutral template; while the readout is switched on,
// camera and player values are printed into the label slots 0 to 10.
#include <cmath>
#include <utility>
#include <vector>

#include "common/log.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/records/pad_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kNeutralPad = 0x80176090;
constexpr uint32_t kReadoutOff = 0x801760B0;  // u32, frames without a readout
constexpr uint32_t kPadBytes = 32;
enum : uint16_t { kSceneFirstPad = 5, kSceneOwnInput = 15 };

cvlog::Limiter g_readout_reports(2, 1000);

void copy_pad(uint8_t* rdram, uint32_t to, uint32_t from) {
    for (uint32_t i = 0; i < kPadBytes; i += 4) store_u32(rdram, to + i, load_u32(rdram, from + i));
}
uint32_t controller(uint32_t n) { return pad::kPadRecords + kPadBytes * n; }

// The player side's pad record by the scene and the input mode.
void player_pad(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t scene = load_u16(rdram, at(gs::scene_id));
    if (scene == kSceneOwnInput) return;
    const uint32_t to = at(gs::player_pad);
    if (scene == kSceneFirstPad) return copy_pad(rdram, to, controller(0));
    switch (call(rdram, ctx, vram::get_demo_mode) & 0xFF) {
        case 0:
            copy_pad(rdram, to, kNeutralPad);
            return;
        case 2:
            if ((call(rdram, ctx, vram::get_demo_variant) & 0xFF) != 0) {
                copy_pad(rdram, to, controller(0));
                call(rdram, ctx, vram::demo_frame_counter_step);
            } else {
                call(rdram, ctx, vram::demo_playback_step, to);
            }
            return;
        default:
            copy_pad(rdram, to, controller(0));
            return;
    }
}

// One label slot at (20, y) with the values after the format.
void print(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, uint32_t y, uint32_t format,
           std::vector<uint32_t> values = {}) {
    std::vector<uint32_t> args = {slot, 20, y, format};
    args.insert(args.end(), values.begin(), values.end());
    call_args(rdram, ctx, vram::label_print, std::span<const uint32_t>(args));
}

// A value as two integers: truncated, and its first decimal digit.
std::pair<uint32_t, uint32_t> int_and_decimal(float v) {
    const double tenfold = static_cast<double>(std::fabs(v)) * 10.0;
    return {static_cast<uint32_t>(mips::trunc_w(v)), static_cast<uint32_t>(mips::trunc_w(tenfold) % 10)};
}
std::vector<uint32_t> triple(uint8_t* rdram, uint32_t at_x) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < 3; ++i) {
        const auto [whole, tenth] = int_and_decimal(load_f32(rdram, at_x + 4 * i));
        out.push_back(whole);
        out.push_back(tenth);
    }
    return out;
}
uint32_t sext16(uint8_t* rdram, uint32_t a) { return static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, a))); }

float horizontal(uint8_t* rdram, vuderu_context* ctx, float x0, float z0, float x1, float z1) {
    const float dx = x1 - x0, dz = z1 - z0;
    ctx->f12.fl = dx * dx + dz * dz;
    call(rdram, ctx, vram::float_sqrt);
    return ctx->f0.fl;
}

void print_readout(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t root = load_u32(rdram, at(gs::player_root_part));
    const uint32_t view = load_u32(rdram, at(gs::camera_view_part));
    const uint32_t player = root != 0 ? load_u32(rdram, root + 0x2C) : 0;
    const uint32_t cam = view != 0 ? load_u32(rdram, view + 0x2C) : 0;
    if (player == 0 || cam == 0) {
        // Nothing to read yet (the game would read near address 0).
        if (g_readout_reports.allow())
            game_report(
                "%s: readout without the player's or the camera's part state; "
                "not printed", GAME_REPORT_NAME(frame_input_step));
        return;
    }
    print(rdram, ctx, 8, 50, 0x8018D38C);
    print(rdram, ctx, 9, 50, 0x8018D390);
    print(rdram, ctx, 10, 50, 0x8018D394);
    print(rdram, ctx, 2, 50, 0x8018D398, triple(rdram, cam + 0x30));
    print(rdram, ctx, 3, 60, 0x8018D3B0, triple(rdram, cam + 0x3C));

    StackFrame frame(ctx, 8);
    const uint32_t yaw_at = frame.addr(0), pitch_at = frame.addr(2), roll_at = frame.addr(4);
    call(rdram, ctx, vram::get_camera_angles, yaw_at, pitch_at);
    const uint32_t yaw = sext16(rdram, yaw_at), pitch = sext16(rdram, pitch_at);
    const uint32_t facing = (2048u - sext16(rdram, player + 0x12)) & 0x1FFF;
    const uint32_t diff = static_cast<uint32_t>(static_cast<int32_t>((facing - yaw) << 19) >> 19);
    print(rdram, ctx, 4, 70, 0x8018D3C8, {yaw, pitch, facing, diff});

    const float ex = load_f32(rdram, cam + 0x30), ez = load_f32(rdram, cam + 0x38);
    const auto look =
        int_and_decimal(horizontal(rdram, ctx, ex, ez, load_f32(rdram, cam + 0x3C), load_f32(rdram, cam + 0x44)));
    const auto body =
        int_and_decimal(horizontal(rdram, ctx, ex, ez, load_f32(rdram, player + 0x04), load_f32(rdram, player + 0x0C)));
    print(rdram, ctx, 5, 80, 0x8018D3E0, {look.first, look.second, body.first, body.second});

    call(rdram, ctx, vram::func_8011A0F0_10128C0, roll_at);
    const auto milli = [&](uint32_t a) { return static_cast<uint32_t>(mips::trunc_w(load_f32(rdram, a) * 1000.0f)); };
    print(rdram, ctx, 6, 90, 0x8018D3FC,
          {milli(cam + 0x48), milli(cam + 0x4C), milli(cam + 0x50), sext16(rdram, roll_at)});

    const uint32_t first = call(rdram, ctx, vram::marked_object_digit_pair);
    const uint32_t second = call(rdram, ctx, vram::marked_object_digit_pair);
    print(rdram, ctx, 7, 100, 0x8018D410, {(first & 0xFFFF) >> 8, second & 0xFF});

    print(rdram, ctx, 0, 30, 0x8018D424, triple(rdram, player + 0x04));
    print(rdram, ctx, 1, 40, 0x8018D43C,
          {sext16(rdram, player + 0x10), sext16(rdram, player + 0x12) & 0x1FFF, sext16(rdram, player + 0x14)});
}
}  // namespace

// The frame counter, the four pad records, and the readout while it is on. The
// calling main routine's a0 and a1 pass through unread.
void frame_input_step(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, at(gs::frame_counter), static_cast<uint16_t>(load_u16(rdram, at(gs::frame_counter)) + 1));
    player_pad(rdram, ctx);
    const uint16_t scene = load_u16(rdram, at(gs::scene_id));
    if (scene == 10 || scene == 11) copy_pad(rdram, at(gs::other_pad), controller(1));
    copy_pad(rdram, at(gs::pad_copy), controller(3));
    copy_pad(rdram, at(gs::neutral_pad), kNeutralPad);

    const uint32_t switch_object = load_u32(rdram, at(gs::parent_class0));
    if (switch_object != 0 && load_u32(rdram, switch_object + 0x24) != 0)
        print_readout(rdram, ctx);
    else
        store_u32(rdram, kReadoutOff, load_u32(rdram, kReadoutOff) + 1);
}

}  // namespace game
