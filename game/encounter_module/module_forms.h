#pragma once
// Forms of the encounter module's families (rows in encounter_module_routines.def).
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::encounter_module {

// a0 combatant, a1 part table: an action routine a combatant's state waits on,
// as a stand-in (action_stand_ins.cpp has each way): it ends at once.
enum class ActionEnd : uint8_t {
    kEnds,              // own status bit 24 cleared (the exchange can end)
    kEndsRestored,      // that, and the combatant's saved state given back
    kCodeCleared,       // the action code (status bits 25-28) cleared
    kSubStateCleared,   // the kind sub-state +0x390 and status bits 3-4 cleared
    kActsAsOtherKinds,  // the action's blend installed, as for every other kind
    kRecovers,          // the combatant's recovery installed
};
void action_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at, ActionEnd end);

// a0 object: a state whose own way is not known, left the way its caller goes
// in the other case: `state` installed (a stand-in).
void other_way_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at, uint32_t state);

// An action list filled from a range of move rows: the rows whose skill slot
// is usable (and, for a list by row code, whose row code is bit 28 of the
// side's state word), each entry enabled by the list's rule.
enum class ListRule : uint8_t {
    kRegionCodes,           // region code `code` or `code` + 1 with its region value not negative
    kCostWithinLevel,       // the side's level reaches the row's cost
    kCostWithinLevelClose,  // that, and the combatants closer than 20.0
};
struct ListFill {
    uint8_t first, last;  // move rows
    uint32_t count;       // the count byte; entries from count + 4
    ListRule rule;
    bool count_always;    // else only when a row qualifies
    uint8_t code = 0;     // the first region code of kRegionCodes
    bool by_row_code = false;
};
inline constexpr uint32_t kList1 = 0x8038CD70, kList2 = 0x8038CE18, kList3 = 0x8038CEC0;
inline constexpr ListFill kListFirst{0, 13, kList1, ListRule::kRegionCodes, true, 0};
inline constexpr ListFill kListSecond{14, 33, kList2, ListRule::kRegionCodes, true, 2};
inline constexpr ListFill kListSecondAlt{62, 64, kList2, ListRule::kCostWithinLevelClose, true};
inline constexpr ListFill kListThird{37, 56, kList3, ListRule::kCostWithinLevel, false, 0, true};
inline constexpr ListFill kListThirdAlt{57, 61, kList3, ListRule::kCostWithinLevel, false};
void action_list_fill(uint8_t* rdram, vuderu_context* ctx, const ListFill& list);

// a0 owner, a1 x, a2 y, a3 red, arg5 green, arg6 blue, arg7 picture, arg8
// counter: a picture of the displays' image set, its size by the picture.
struct PictureSize {
    uint8_t picture;  // 0xFF: every picture not listed before
    uint16_t width, height;
};
struct PictureSizes {
    PictureSize sizes[5];
    uint8_t below;  // pictures below this take sizes[0], the others the rest
};
inline constexpr PictureSizes kFramePictures{{{12, 32, 16}, {13, 80, 16}, {23, 256, 16}, {25, 128, 16}, {0xFF, 64, 16}}, 0};
inline constexpr PictureSizes kStatsPictures{{{0xFF, 64, 16}, {0xFF, 32, 8}}, 4};
inline constexpr PictureSizes kGradePictures{{{0xFF, 64, 16}}, 0};
void picture_part(uint8_t* rdram, vuderu_context* ctx, const PictureSizes& sizes);

// The last state of a result screen: after its delay, or A or Z on pad 0, the
// next screen under the screen's parent and the screen destroyed.
struct ScreenClose {
    uint32_t next_template;
    uint8_t text_slots;  // text slots 0 .. n - 1 cleared first
};
inline constexpr ScreenClose kTallyClose{0x80389B50, 0};
inline constexpr ScreenClose kStatListClose{0x80389B78, 6};
void screen_close(uint8_t* rdram, vuderu_context* ctx, const ScreenClose& close);

// A tally marker of a group: for 33 frames its category's icon flashes, and
// for the first 17 its cell (frame and icon) is lit; each channel is
// base + swing x s (s the sine's size), or kept.
struct TallyLevel {
    int16_t base, swing;
    uint8_t kept = 0;
};
struct TallyMark {
    TallyLevel icon[3], frame[3], cell_icon[3];
    uint8_t first_cell;  // the group's first frame part
};
inline constexpr TallyLevel kTallyKept{0, 0, 1};
inline constexpr TallyLevel kTallyCell{63, 191};
inline constexpr TallyMark kTallyFirst{{{255, 0}, {255, -128}, {255, -255}}, {{63, 191}, {32, 96}, kTallyKept},
                                       {kTallyCell, kTallyCell, kTallyCell}, 7};
inline constexpr TallyMark kTallySecond{{{255, -255}, {255, -80}, {255, 0}}, {kTallyKept, {40, 120}, {63, 191}},
                                        {kTallyCell, kTallyCell, kTallyCell}, 19};
void tally_mark(uint8_t* rdram, vuderu_context* ctx, const TallyMark& mark);

}  // namespace game::encounter_module
