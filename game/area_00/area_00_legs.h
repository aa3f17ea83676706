/*
 * Describes the movements of two gates as constant rows, each pairing a routine's address with up
 * to two part moves. A row's last value is the address that comes next: the four green gate rows
 * link this way in the order written and then lead to 0x80240F00. The turning gate forms two such
 * pairs, sink to turn and pause to back, each ending at an address that has no row here.
 */
#pragma once
// Code file 13's countdown states and camera rows, as its listing gives them.
#include "game/area_modules/countdown_leg.h"

namespace game::area_00::legs {
namespace am = ::game::area_modules;

using am::CameraRow;
using am::CountdownLeg;
using am::PartMove;
// Fills a move slot that a row does not use.
inline constexpr PartMove kNone{};
// The direction is kept apart from the amount: y(1, 0.5, -1) stores 0.5 and -1, not -0.5.
inline constexpr PartMove y(uint8_t part, double delta, int8_t sign = 1) { return {PartMove::kY, part, delta, 0, sign}; }
// Carries an address in place of an amount, so delta stays 0.0.
inline constexpr PartMove y_at(uint8_t part, uint32_t at, int8_t sign) { return {PartMove::kY, part, 0.0, at, sign}; }
// Here the direction lies in delta itself and sign stays 1, so the way back is turn(1, -64). The
// cast is needed because braces reject an implicit int16_t to double conversion.
inline constexpr PartMove turn(uint8_t part, int16_t delta) { return {PartMove::kHeading, part, static_cast<double>(delta), 0, 1}; }

// The green gate's part sequence.
inline constexpr CountdownLeg gate_part1_rise{"func_80240D00_1113670", 0x80240D00, 0x90, nullptr, {y(1, 0.5), kNone},
                                              448, 100, 0, 1.0f, 0, 0x80240D94};
inline constexpr CountdownLeg gate_part0_rise{"func_80240D94_1113704", 0x80240D94, 0x90, nullptr, {y_at(0, 0x80249A98, 1), kNone},
                                              0, 100, -1, 0.0f, 0, 0x80240DF4};
inline constexpr CountdownLeg gate_part0_fall{"func_80240DF4_1113764", 0x80240DF4, 0x90, nullptr, {y_at(0, 0x80249AA0, -1), kNone},
                                              1714, 70, 0, -10.0f, 0, 0x80240E7C};
inline constexpr CountdownLeg gate_part1_fall{"func_80240E7C_11137EC", 0x80240E7C, 0x90, nullptr, {y(1, 0.5, -1), kNone},
                                              0, -1, 1, -60.0f, 1, 0x80240F00};

// The turning gate's camera rows and part sequence.
inline constexpr CameraRow turn_c1{0x80249958, 386, 0, 2, 1.0f, {600.0f, 52.0f, 195.0f}, 1.0f, {640.0f, 33.0f, 253.0f}, 0.0f, 35.0f, -1, -1};
inline constexpr CameraRow turn_c2{0x80249994, 398, 0, 2, 1.0f, {600.0f, 52.0f, 195.0f}, 1.0f, {640.0f, 33.0f, 253.0f}, 0.0f, 35.0f, -1, -1};
inline constexpr CountdownLeg turn_part0_sink{"func_802411A8_1113B18", 0x802411A8, 0x90, nullptr, {y(0, 2.0, -1), kNone},
                                              0, 64, -1, 0.0f, 0, 0x80241200};
inline constexpr CountdownLeg turn_part1_turn{"func_80241200_1113B70", 0x80241200, 0x90, nullptr, {turn(1, 64), kNone},
                                              453, -1, -1, 0.0f, 2, 0x80241264};
inline constexpr CountdownLeg turn_pause{"func_802412A8_1113C18", 0x802412A8, 0x90, nullptr, {kNone, kNone},
                                         452, 63, -1, 0.0f, 0, 0x802412FC};
// The one row with two moves and a camera row: it reverses the turn of part 1 and moves part 0
// against its earlier sink, by 0.5 instead of 2.0.
inline constexpr CountdownLeg turn_back{"func_802412FC_1113C6C", 0x802412FC, 0x90, &turn_c1, {turn(1, -64), y(0, 0.5)},
                                        454, -1, -1, 0.0f, 0, 0x80241428};

}  // namespace game::area_00::legs
