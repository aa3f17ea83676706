#pragma once
// Rumble: the game switches a player's motor on and off; each player's request
// moves a smooth envelope, stepped 60 times a second by the program's clock,
// and drives the high-frequency motor of the player's controllers (every open
// controller in single-player mode), scaled by "rumble_strength".

#include <cstdint>

namespace vuderuinput {

// Envelope steps per second, and how long one motor request lasts: requests are
// renewed at every step, so a program that stops renewing them (hung or gone)
// leaves the motors running for this long at most.
inline constexpr int kRumbleStepsPerSecond = 60;
inline constexpr uint32_t kRumbleRequestMs = 250;

// A player index outside 0 to 127 is ignored.
void set_player_rumble(int player, bool on);
// Steps the envelopes by the time passed since the last step and, when they
// moved, sends each driven controller its motor speed. Main thread, once a frame.
void update_rumble();
// The envelope level of a player (0 to 1; 0 for an index out of range).
float get_rumble_level(int player);

}  // namespace vuderuinput
