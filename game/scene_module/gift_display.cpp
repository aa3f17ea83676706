// The gift display: the given item's picture flies from the townsperson to the
// screen point (225, 80) a tenth of the remaining way each frame, holds there
// under the item's name, then flies to the player and is gone after 72 frames.
// The item file preloaders are rows of one form.
#include "game/records/kernel_records.h"
#include "game/scene_module/screen_forms.h"
#include "game/scene_module/town_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace gift_display {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;
using namespace town;

constexpr uint32_t kRecord = 0x8038A918, kSprite = 0x8038A910, kCompanion = 0x8038A90C, kCounter = 0x803889B4;
constexpr uint32_t kCompanionTemplate = 0x80388968;
constexpr uint32_t kNameFormat = 0x803894F0, kClearFormat = 0x803894F8;
constexpr uint32_t kStartSize = 0x80389510, kShrink = 0x80389518, kGrow = 0x80389520;
constexpr uint32_t kPictureFile = 193, kSlot = 16, kTextSlot = 15;
constexpr float kScreenX = 225.0f, kScreenY = 80.0f;
constexpr uint16_t kFlyIn = 20, kHoldEnd = 50, kLast = 71;
// The picture's compact record: screen x and y, rotation, three sizes.
constexpr uint32_t kPicX = 0x04, kPicY = 0x08, kPicTurn = 0x12, kPicSizes = 0x18;

struct Screen {
    float x, y;
};
// A world point through the camera onto the screen; negative coordinates become 0.
Screen project(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z) {
    StackFrame frame(ctx, 8);
    store_f32(rdram, frame.addr(), 0.0f);
    store_f32(rdram, frame.addr(4), 0.0f);
    const uint32_t view = load_u32(rdram, kCameraView);
    const uint32_t camera = in_rdram(view, 0x34) ? load_u32(rdram, view + kState) : 0;
    call_args(rdram, ctx, gv::project_point_to_screen, {camera, bits(x), bits(y), bits(z), frame.addr(), frame.addr(4)});
    Screen s{load_f32(rdram, frame.addr()), load_f32(rdram, frame.addr(4))};
    if (s.x < 0.0f) s.x = 0.0f;
    if (s.y < 0.0f) s.y = 0.0f;
    return s;
}
// A tenth of the way toward the point, each size by `scale` (double).
void step_toward(uint8_t* rdram, uint32_t rec, Screen to, double scale, bool divide) {
    const float x = load_f32(rdram, rec + kPicX), y = load_f32(rdram, rec + kPicY);
    store_f32(rdram, rec + kPicX, x + (to.x - x) / 10.0f);
    store_f32(rdram, rec + kPicY, y + (to.y - y) / 10.0f);
    for (uint32_t i = 0; i < 3; ++i) {
        const double size = load_f32(rdram, rec + kPicSizes + 4 * i);
        store_f32(rdram, rec + kPicSizes + 4 * i, static_cast<float>(divide ? size / scale : size * scale));
    }
}
}  // namespace gift_display

// a0 item, a1..a3 the source point (float bits), then two floats: the record.
void gift_display_params_set(uint8_t* rdram, vuderu_context* ctx) {
    using namespace gift_display;
    store_u16(rdram, kRecord, static_cast<uint16_t>(arg0(ctx) & 0xFF));
    store_u32(rdram, kRecord + 0x04, arg1(ctx));
    store_u32(rdram, kRecord + 0x08, arg2(ctx));
    store_u32(rdram, kRecord + 0x0C, arg3(ctx));
    store_u32(rdram, kRecord + 0x10, stack_arg(rdram, ctx, 4));
    store_u32(rdram, kRecord + 0x14, stack_arg(rdram, ctx, 5));
}

// Once file 193 is resident: slot 16 opened, the item's picture at the source
// point's screen position, its model shown, the companion made, its name printed.
void gift_display_state_start(uint8_t* rdram, vuderu_context* ctx) {
    using namespace gift_display;
    const uint32_t self = arg0(ctx);
    if (call(rdram, ctx, gv::request_resource_file, self, kPictureFile, 0) == 0) return;
    call(rdram, ctx, gv::open_slot_object, kSlot);
    store_u16(rdram, kCounter, 0);
    const uint32_t item = load_u16(rdram, kRecord) & 0xFF;
    const uint32_t sprite =
        call_args(rdram, ctx, gv::create_item_icon_by_number, {self, item, bits(kScreenX), bits(kScreenY), bits(0.0f), 1});
    store_u32(rdram, kSprite, sprite);
    const Screen s = project(rdram, ctx, load_f32(rdram, kRecord + 4), load_f32(rdram, kRecord + 8),
                             load_f32(rdram, kRecord + 12));
    const uint32_t rec = in_rdram(sprite, 0x34) ? load_u32(rdram, sprite + 0x30) : 0;
    if (present_or_skip(rec, "gift_display_state_start", sv::gift_display_state_start, "picture's state record",
                        0x50)) {
        store_f32(rdram, rec + kPicX, s.x);
        store_f32(rdram, rec + kPicY, s.y);
        const float size = load_f32(rdram, kStartSize);
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, rec + kPicSizes + 8 - 4 * i, size);
    }
    call(rdram, ctx, gv::show_item_model, self, sprite, item);
    store_u32(rdram, kCompanion, call(rdram, ctx, gv::object_create_child, self, kCompanionTemplate));
    const uint32_t name = call(rdram, ctx, gv::item_text_address, item);
    call_args(rdram, ctx, gv::text_print, {kTextSlot, 2000, 176, kNameFormat, 4, bits(0.0f), name});
    call(rdram, ctx, gv::object_set_state, self, sv::gift_display_state_run);
}

// Per frame: the picture turns; 20 frames toward (225, 80) shrinking, 31
// holding, 21 toward the player growing; in the 72nd everything is freed.
void gift_display_state_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace gift_display;
    const uint32_t self = arg0(ctx);
    const uint32_t sprite = load_u32(rdram, kSprite);
    const uint16_t c = load_u16(rdram, kCounter);
    if (sprite == 0) {
        store_u16(rdram, kCounter, static_cast<uint16_t>(c + 1));
        call(rdram, ctx, gv::object_destroy, self);
        return;
    }
    const uint32_t rec = in_rdram(sprite, 0x34) ? load_u32(rdram, sprite + 0x30) : 0;
    if (present_or_skip(rec, "gift_display_state_run", sv::gift_display_state_run, "picture's state record", 0x50)) {
        store_u16(rdram, rec + kPicTurn, static_cast<uint16_t>(load_u16(rdram, rec + kPicTurn) + 128));
        if (c < kFlyIn) {
            step_toward(rdram, rec, {kScreenX, kScreenY}, load_f64(rdram, kShrink), true);
        } else if (c > kHoldEnd) {
            const uint32_t root = load_u32(rdram, kPlayerRoot);
            const uint32_t player = in_rdram(root, 0x34) ? load_u32(rdram, root + kState) : 0;
            if (present_or_skip(player, "gift_display_state_run", sv::gift_display_state_run,
                                "player's state record", 0x10)) {
                const Screen to = project(rdram, ctx, load_f32(rdram, player + kX), load_f32(rdram, player + kY) + 14.0f,
                                          load_f32(rdram, player + kZ));
                step_toward(rdram, rec, to, load_f64(rdram, kGrow), false);
            }
        }
    }
    store_u16(rdram, kCounter, static_cast<uint16_t>(c + 1));
    if (c < kLast) return;
    call(rdram, ctx, gv::text_print, kTextSlot, 0, 0, kClearFormat);
    const uint32_t companion = load_u32(rdram, kCompanion);
    if (present_or_skip(companion, "gift_display_state_run", sv::gift_display_state_run, "companion object", 0xB4))
        call(rdram, ctx, gv::object_destroy, companion);
    call(rdram, ctx, gv::part_destroy, sprite);
    call(rdram, ctx, gv::remove_item_model);
    call(rdram, ctx, gv::close_slot_object, kSlot);
    call(rdram, ctx, gv::release_file_reference, kPictureFile);
    call(rdram, ctx, gv::object_destroy, self);
}

void item_file_preload(uint8_t* rdram, vuderu_context* ctx, uint32_t item_byte) {
    const uint32_t self = arg0(ctx);
    if (call(rdram, ctx, gift_display::gv::request_item_model_file, load_u8(rdram, item_byte)) != 0)
        call(rdram, ctx, gift_display::gv::object_destroy, self);
}

}  // namespace game::scene_module
