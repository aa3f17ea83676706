// The two-player select screen's controller: its set-up builds both views, the
// cards, the model loaders, the lights spawner and its sprites in one frame;
// then it waits until both players have confirmed, turns the cards back,
// stores both choices and passes to the destination page.
#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/sound.h"

namespace game::screen_module {

using namespace twin;
namespace gv = ::game::vram;

namespace twin {

uint32_t spawn_model_loader(uint8_t* rdram, vuderu_context* ctx, uint32_t p) {
    const uint32_t t = kModelLoaderTemplate;
    // The template's 20 bytes go by value as five words, between the parent word and the class
    // number.
    const uint32_t m = call_args(rdram, ctx, gv::spawn_object_in_class,
                                 {load_u32(rdram, kSpawnParentWord), load_u32(rdram, t), load_u32(rdram, t + 4),
                                  load_u32(rdram, t + 8), load_u32(rdram, t + 12), load_u32(rdram, t + 16), 3});
    // A result of 0 means no object was made. Storing the player number then would write to
    // address 0x90.
    if (m != 0) store_u8(rdram, m + field::player, static_cast<uint8_t>(p));
    return m;
}

}  // namespace twin

namespace {

// Player i's view: its box, eye, look-at, field of view, far distance and data.
void view_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t i) {
    // Two links lead to the view: the slot word gives the slot object, whose user field gives the
    // record. If either is 0 the view is left as it was and the set-up goes on.
    const uint32_t slot = load_u32(rdram, kViewSlotWords + 4 * i);
    if (!present_or_skip(slot, TWIN_SITE(twin_select_setup), "view slot object", kernel::obj::size)) return;
    const uint32_t v = load_u32(rdram, slot + kernel::obj::user);
    if (!present_or_skip(v, TWIN_SITE(twin_select_setup), "view record", 0x48)) return;
    // -1 for player 0 and +1 for player 1, which mirrors the two views around x = 160 on screen
    // and x = 100 in the scene.
    const int32_t s = 2 * static_cast<int32_t>(i) - 1;
    int32_t box[4];
    // Player 0 gets 160 - 70 - 60 = 30, so a box from 30 to 150; player 1 gets 170 to 290. Both
    // reach from 20 to 120 in height.
    box[0] = mips::trunc_w(static_cast<double>(160 + 70 * s) - 60.0);
    box[1] = 20;
    box[2] = box[0] + 120;
    box[3] = box[1] + 100;
    // The eyes stand at x = 75 and x = 125 and look at the same point, so the two players see it
    // from opposite sides.
    store_vec3(rdram, v + view::eye_x, static_cast<float>(100 + 25 * s), 6.0f, 25.0f);
    store_vec3(rdram, v + view::look_x, 100.0f, 16.0f, 0.0f);
    store_f32(rdram, v + view::fov, 40.0f);
    store_f32(rdram, v + view::far, 50.0f);
    const bool high = call(rdram, ctx, gv::is_high_resolution) != 0;
    // The order left, top, right, bottom matches the record's first four u16 fields. In high
    // resolution each value doubles, so player 1's 170 to 290 becomes 340 to 580.
    for (uint32_t k = 0; k < 4; ++k)
        store_u16(rdram, v + 2 * k, static_cast<uint16_t>(high ? 2 * box[k] : box[k]));
    // The 16 bytes of view data come from a separate table for high resolution, so the box and
    // this data have to be chosen by the same flag.
    const uint32_t data = (high ? kViewDataHigh : kViewData) + 16 * i;
    for (uint32_t k = 0; k < 16; k += 4) store_u32(rdram, v + view::data + k, load_u32(rdram, data + k));
}

// The three 2D sprites of the controller: position, size, entry, colour ids.
struct Sprite2d {
    uint32_t x, y, width, height, entry, colour1, colour2;
};
// The last two values of a row go to set_last_part_colors, the others to create_kind_part.
constexpr Sprite2d kSprites[] = {{144, 25, 32, 32, 12, 1, 27}, {122, 40, 16, 16, 10, 1, 3}, {182, 40, 16, 16, 11, 1, 13}};

}  // namespace

// a0 controller, a1 gathered parts: the whole screen in one frame.
void twin_select_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    // The first 16 bytes hold a part template, and the word at +0x10 is the counter whose address
    // create_kind_part receives.
    StackFrame frame(ctx, 0x18);
    const uint32_t s = frame.addr(), counter = frame.addr(0x10);
    // A copy on the stack lets the priority and layer be changed below without touching the main
    // segment's template.
    copy_template(rdram, s, kSpritePartTemplate);
    call(rdram, ctx, gv::sound_play_grouped, 92);
    for (uint32_t p = 0; p < 2; ++p) {
        // Only the low byte of the count is kept.
        store_u8(rdram, player_kind_total + p, static_cast<uint8_t>(call(rdram, ctx, player_kind_count, p)));
        store_u8(rdram, player_kind_index + p, 0);
        // Must be cleared here: twin_select_both_confirmed looks for 1 in both words, and old
        // values would let the wait state run through at once.
        store_u32(rdram, player_confirmed + 4 * p, 0);
    }
    // 0x2000, 0x4000 and 0x10 come back below as the layer masks of the parts made from the
    // template.
    for (uint32_t id : {0x10u, 0x2000u, 0x4000u, 0x200u}) call(rdram, ctx, gv::open_slot_object, id);
    for (uint32_t i = 0; i < 2; ++i) {
        store_u32(rdram, s + part_template::priority, static_cast<uint32_t>(-3));
        store_u16(rdram, s + part_template::layer, i == 0 ? 0x2000 : 0x4000);
        call(rdram, ctx, gv::part_create, c, s);
        // The gathered table is refilled after each new part, because the lookup by i reads the
        // part from that table. Parts added to the controller ahead of this loop could shift those
        // indices.
        call(rdram, ctx, gv::object_gather_parts, c);
        // A 0 from either lookup comes through as 0, so one test covers a missing part and a
        // missing record.
        if (const uint32_t r = sprite_of(rdram, gathered(rdram, i, TWIN_SITE(twin_select_setup)),
                                         TWIN_SITE(twin_select_setup));
            r != 0)
            store_u32(rdram, r + sprite::data, kControllerSpriteData[i]);
    }
    for (uint32_t i = 0; i < 2; ++i) view_setup(rdram, ctx, i);
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t k = call(rdram, ctx, gv::object_create_child, c, kCardTemplate);
        // The word is stored even when no card was made, so a 0 there marks the missing card.
        store_u32(rdram, player_card_objects + 4 * i, k);
        if (k != 0) store_u8(rdram, k + field::player, static_cast<uint8_t>(i));
    }
    for (uint32_t i = 0; i < 2; ++i) spawn_model_loader(rdram, ctx, i);
    // The four marks are cleared before the lights spawner is created, so it finds none left from
    // an earlier visit.
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, sweep_light_busy + i, 0);
    call(rdram, ctx, gv::object_create_child, c, kLightsSpawnerTemplate);
    for (const Sprite2d& k : kSprites) {
        call_args(rdram, ctx, gv::create_kind_part,
                  {c, counter, 0x66, k.x, k.y, k.width, k.height, 0, 0, 255, kAssetKind, k.entry});
        // Acts on the part made last, so it has to follow its create call before another part is
        // added.
        call(rdram, ctx, gv::set_last_part_colors, c, k.colour1, k.colour2);
    }
    // The template still carries the priority -3 from the loop above; only the layer changes.
    store_u16(rdram, s + part_template::layer, 0x10);
    call(rdram, ctx, gv::part_create, c, s);
    // The gather call returns the number of parts, so one less is the index of the part just
    // added: with six parts, k is 5.
    const uint32_t k = (call(rdram, ctx, gv::object_gather_parts, c) - 1) & 0xFF;
    call_args(rdram, ctx, gv::set_part_animation, {c, k, kAssetKind, 2});
    if (const uint32_t r = sprite_of(rdram, gathered(rdram, k, TWIN_SITE(twin_select_setup)), TWIN_SITE(twin_select_setup));
        r != 0) {
        store_u32(rdram, r + sprite::mode, 0x101);
        store_u32(rdram, r + sprite::data, kBackdropSpriteData);
        store_vec3(rdram, r + sprite::x, 160.0f, 120.0f, -20.0f);
        store_u16(rdram, r + sprite::turn, 0x1000);
        store_vec3(rdram, r + sprite::scale_x, 3.0f, 3.0f, 3.0f);
        // One word store clears the three colour bytes and the alpha byte at +0x4B together.
        store_u32(rdram, r + sprite::colour1, 0);
    }
    install_state(rdram, ctx, c, vram::twin_select_wait_both);
}

// a0 controller: once both confirmed, the cards turn back by 0x155 a frame;
// the first to pass 0x2000 stores both choices and opens the destination page.
void twin_select_wait_both(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    // Until both players have confirmed, a frame ends here and neither the cards nor the texts are
    // touched.
    if (!both_confirmed(rdram, ctx)) return;
    for (uint32_t p = 0; p < 2; ++p) {
        const uint32_t card = sprite_of(rdram, load_u32(rdram, player_card_part + 4 * p), TWIN_SITE(twin_select_wait_both));
        // A card without a sprite is passed over, and the other card alone can then end the turn.
        if (card == 0) continue;
        // The angle is a signed 16-bit value. From 0x1000, for example, twelve steps reach 0x1FFC
        // and the thirteenth passes 0x2000, where it is set back to exactly that limit.
        const int16_t angle = static_cast<int16_t>(load_s16(rdram, card + sprite::turn) + 0x155);
        store_u16(rdram, card + sprite::turn, static_cast<uint16_t>(angle));
        if (angle > 0x2000) {
            store_u16(rdram, card + sprite::turn, 0x2000);
            // Both players' choices are stored whichever card arrived first. The break below keeps
            // the second card from sending them, and the adjustments, again in the same frame.
            for (uint32_t j = 0; j < 2; ++j) {
                call(rdram, ctx, player_kind_store, j, load_u16(rdram, player_kind + 2 * j));
                // The signed load keeps negative adjustments negative in the 32-bit argument: -3
                // goes as 0xFFFFFFFD.
                call(rdram, ctx, player_adjust_add, j, static_cast<uint32_t>(load_s8(rdram, player_adjust + j)));
            }
            install_state(rdram, ctx, c, vram::twin_select_area_page_setup);
            break;
        }
    }
    // The break leaves only the loop, so these two calls also run on the frame that changes the
    // state.
    call(rdram, ctx, vram::player_cards_fade_both);
    call(rdram, ctx, vram::twin_select_reset_text_slots);
}

}  // namespace game::screen_module
