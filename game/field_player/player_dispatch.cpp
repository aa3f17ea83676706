// The action dispatch of `player_main_state`: the animation id the player's
// model plays selects the action handler of the frame, with the bits it sets
// first and its fifth argument; any id no row names leaves the frame to the
// ground movement. The rows are compared by id range, in the order the game
// tests them.
#include <cmath>

#include "game/collision/camera.h"
#include "game/field_control/field_control.h"
#include "game/field_player/player_main.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/field_control.h"

namespace game::field_player {
namespace {

// What the dispatch does before the call: set bits only, or one of the turn rules.
enum class Before { bits, halt_turn, hang_turn, crawl_turn };
// The handler's fifth argument.
enum class Fifth { none, turn_class, pad_record };

struct DispatchRow {
    uint32_t first, last;  // animation ids, inclusive
    uint16_t bits;         // set in `player_state_flags` before the call
    Before before;
    uint32_t handler;
    Fifth fifth;
};

using namespace handler;
// clang-format off
constexpr DispatchRow kDispatch[] = {
    // ids                    bits    before               handler                        fifth
    {0x1900075, 0x1900075, 0,      Before::bits,       player_pose_sequence_handler, Fifth::none},
    {0x3480010, 0x3480010, 0,      Before::bits,       player_pose_sequence_handler, Fifth::none},
    {0x1900074, 0x1900074, 0,      Before::bits,       player_pose_sequence_handler, Fifth::none},
    {0x1900018, 0x1900018, 0,      Before::bits,       player_pose_sequence_handler, Fifth::none},
    {0x1680007, 0x1680007, 0x0800, Before::halt_turn,  player_halt_handler,          Fifth::turn_class},
    {0x168000D, 0x1680011, 0x0400, Before::hang_turn,  player_ledge_hang_handler,    Fifth::turn_class},
    {0x1680012, 0x1680014, 0,      Before::bits,       player_crawl_handler,         Fifth::turn_class},
    {0x1680015, 0x1680015, 0,      Before::crawl_turn, player_crawl_handler,         Fifth::turn_class},
    {0x1680016, 0x1680016, 0,      Before::bits,       player_crawl_handler,         Fifth::turn_class},
    {0x1680017, 0x1680017, 0,      Before::crawl_turn, player_crawl_handler,         Fifth::turn_class},
    {0x1680021, 0x1680021, 0x0800, Before::bits,       player_halt_handler,          Fifth::turn_class},
    {0x1680022, 0x1680022, 0x0800, Before::bits,       player_turnabout_handler,     Fifth::none},
    {0x1680023, 0x1680026, 0x0400, Before::bits,       player_climb_onto_handler,    Fifth::none},
    {0x168002A, 0x168002A, 0x0200, Before::bits,       player_drop_land_handler,     Fifth::none},
    {0x168002B, 0x168002B, 0x0100, Before::bits,       player_slide_handler,         Fifth::none},
    {0x168002E, 0x168002E, 0x0100, Before::bits,       player_slide_handler,         Fifth::none},
    {0x1680031, 0x1680031, 0x2500, Before::bits,       player_climb_onto_handler,    Fifth::none},
    {0x1680032, 0x1680033, 0x0200, Before::bits,       player_crawl_handler,         Fifth::turn_class},
    {0x168004C, 0x168004E, 0x0200, Before::bits,       player_jump_handler,          Fifth::none},
    {0x168004F, 0x1680050, 0x0200, Before::bits,       player_fall_handler,          Fifth::pad_record},
    {0x1680051, 0x1680053, 0x0200, Before::bits,       player_drop_land_handler,     Fifth::none},
};
// clang-format on

const DispatchRow* row_of(uint32_t anim) {
    for (const DispatchRow& r : kDispatch)
        if (anim >= r.first && anim <= r.last) return &r;
    return nullptr;
}

// The stick's heading relative to the root heading: (stick heading - old) & 0x1FFF,
// the root heading left as it was.
uint32_t stick_difference(MainFrame& f) {
    const int16_t old = f.heading();
    f.set_heading(f.stick_heading());
    const uint32_t d = static_cast<uint32_t>(f.heading() - old) & 0x1FFF;
    f.set_heading(static_cast<uint16_t>(old));
    return d;
}

// Rule T1: class 1 when the stick points backwards within 45 degrees.
void halt_turn(MainFrame& f) {
    if (!(f.strength > 1.0f)) return;
    const uint32_t d = stick_difference(f);
    if (d >= 0xC00 && d < 0x1400) f.turn_class = 1;
}

// Rule T2: C-down toggles the hanging camera; A climbs (4); else the stick's side.
void hang_turn(MainFrame& f) {
    if (f.pressed() & pad::kCDown) {
        const bool hanging_view = load_u8(f.rdram, field_control::kFieldCameraMode) == 10;
        call(f.rdram, f.ctx, field_control::vram::field_camera_mode_set, hanging_view ? 9 : 10);
    }
    if (f.pressed() & pad::kA) {
        f.turn_class = 4;
        return;
    }
    if (!(f.strength > 1.0f)) return;
    const uint32_t d = stick_difference(f);
    f.turn_class = d < 0x400 ? 3 : d < 0xC00 ? 1 : d < 0x1400 ? 0 : d < 0x1C00 ? 2 : 3;
}

// old + offset * 0.015625 in double precision, truncated and masked.
uint32_t eased_heading(int16_t old, int32_t offset) {
    return static_cast<uint32_t>(mips::trunc_w(static_cast<double>(old) + offset * 0.015625)) & 0x1FFF;
}

// Rule T3: a pushing surface takes the frame; Z (3); the stick angle itself
// turns the crawling player a little. False when the frame ends without a call.
bool crawl_turn(MainFrame& f) {
    if (call(f.rdram, f.ctx, service::player_push_surface_step) != 0) return false;
    if (f.pressed() & pad::kZ) {
        f.turn_class = 3;
        return true;
    }
    if (!(f.strength > 1.0f)) return true;
    const int32_t v = static_cast<int32_t>(camera::atan2_of(f.rdram, f.ctx, f.u, f.w));
    const int16_t old = f.heading();
    if (v < 0x871) {
        f.set_heading(eased_heading(old, v));
        f.turn_class = 1;
    } else if (v >= 0xA38 && v < 0x15C7) {
        f.set_heading(eased_heading(old, -(0x1000 - v)));
        f.turn_class = 2;
    } else if (v >= 0x178E) {
        f.set_heading(eased_heading(old, -(0x2000 - v)));
        f.turn_class = 1;
    }
    return true;
}

}  // namespace

void dispatch_by_animation(MainFrame& f) {
    const DispatchRow* row = row_of(f.anim);
    if (row == nullptr) {
        ground_movement(f);
        return;
    }
    switch (row->before) {
        case Before::bits: break;
        case Before::halt_turn: halt_turn(f); break;
        case Before::hang_turn: f.set_flags(row->bits); hang_turn(f); break;
        case Before::crawl_turn:
            if (!crawl_turn(f)) return;
            break;
    }
    if (row->before != Before::hang_turn && row->bits != 0) f.set_flags(row->bits);
    switch (row->fifth) {
        case Fifth::none: call_handler(f.rdram, f.ctx, row->handler, f.args()); break;
        case Fifth::turn_class: call_handler(f.rdram, f.ctx, row->handler, f.args(), f.turn_class); break;
        case Fifth::pad_record: call_handler(f.rdram, f.ctx, row->handler, f.args(), f.pad); break;
    }
}

}  // namespace game::field_player
