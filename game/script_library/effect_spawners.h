#pragma once
// The spawners as rows of the spawner form: each one's object template and the
// fields it stores from its arguments (sources: a0..a3, f12/f14, argument n).
#include "game/script_library/effect_forms.h"

namespace game::script_library::fx {

// The five position and scale words of an effect laid out as f12, f14, a2, a3, arg5, arg6.
#define FX_SIX_FLOATS(o) {o, kF12, Put::word}, {o + 4, kF14, Put::word}, {o + 8, 2, Put::word}, \
        {o + 12, 3, Put::word}, {o + 16, arg(5), Put::word}, {o + 20, arg(6), Put::word}
// Rotations (low halves), scales (sixteenths) and two RGB colours from arg5..arg15.
#define FX_MODEL_LOOK {0x9E, arg(5), Put::half}, {0xAC, arg(6), Put::half}, {0x9C, arg(7), Put::half}, \
        {0xA3, arg(8), Put::sixteenths}, {0xA7, arg(9), Put::sixteenths}, {0xA0, arg(10), Put::byte}, \
        {0xA1, arg(11), Put::byte}, {0xA2, arg(12), Put::byte}, {0xA4, arg(13), Put::byte}, \
        {0xA5, arg(14), Put::byte}, {0xA6, arg(15), Put::byte}

inline constexpr Spawner kSharedPointSpriteSpawn = spawner(
    0x801DA270,
    {{kSharedPoint, kF12, Put::word}, {kSharedPoint + 4, kF14, Put::word}, {kSharedPoint + 8, 2, Put::word},
      {0x94, 3, Put::byte}, {0x95, arg(5), Put::byte}, {0x96, arg(6), Put::byte}, {0x97, arg(7), Put::byte},
      {0x98, arg(8), Put::word}, {0xA0, arg(9), Put::half}, {0x9C, 0, Put::const_half}});

inline constexpr Spawner kFollowSpriteSpawn = spawner(
    0x801DA28C,
    {{0xA8, 0, Put::word}, {0x90, 1, Put::byte}, {0x91, 2, Put::byte}, {0x92, 3, Put::byte},
      {0x94, arg(5), Put::byte}, {0x95, arg(6), Put::byte}, {0x96, arg(7), Put::byte}, {0x97, arg(8), Put::byte},
      {0xA4, arg(9), Put::byte}, {0xA5, arg(10), Put::byte}, {0xA6, arg(11), Put::byte},
      {0xA7, arg(12), Put::byte}, {0x98, arg(13), Put::word}, {0xA0, arg(14), Put::half},
      {0x9C, 0, Put::const_half}});

inline constexpr Spawner kEffectModelSpawn = spawner(
    0x801DA2E0,
    {{0xB2, 0, Put::half}, {0x90, 1, Put::word}, {0x94, 2, Put::word}, {0x98, 3, Put::word}, FX_MODEL_LOOK,
      {0xA8, arg(16), Put::half}, {0xB0, 0, Put::const_half}}, true);

inline constexpr Spawner kMappedModelSpawn = spawner(
    0x801DA4E4,
    {{0xA8, 0, Put::byte}, {0x90, 1, Put::mapped_x}, {0x94, 2, Put::word}, {0x98, 3, Put::mapped_z}, FX_MODEL_LOOK,
      {0xB2, arg(16), Put::half}, {0xAA, arg(17), Put::byte}});

// The ember's fields; a 32-byte list record holds the same eight words in call order.
inline constexpr Spawner kEmberSpawn = spawner(
    0x801DA580,
    {FX_SIX_FLOATS(0x90), {0xAA, arg(7), Put::half}, {0xB2, arg(8), Put::half}, {0xA8, 0, Put::const_half},
      {0xB0, 0, Put::const_half}});
inline constexpr Spawner kListCSpawn{0x801DA5C4, kEmberSpawn.fields, kEmberSpawn.count};

inline constexpr Spawner kFlameSpriteSpawn = spawner(
    0x801DA704,
    {{0x90, 0, Put::half}, {0x94, 1, Put::word}, {0x98, 2, Put::word}, {0x9C, 3, Put::word},
      {0xA0, arg(5), Put::word}, {0xA4, arg(6), Put::word}, {0xAA, arg(7), Put::half}, {0xA8, 0, Put::const_half}});

inline constexpr Spawner kBubbleSpawn = spawner(
    0x801DA738,
    {FX_SIX_FLOATS(0x90), {0xA8, arg(7), Put::word}, {0xAC, arg(8), Put::word}, {0xB2, arg(9), Put::half},
      {0xB0, 0, Put::const_half}});

inline constexpr Spawner kPointEffectSpawn = spawner(
    0x801DA6F0,
    {{0x90, kF12, Put::word}, {0x94, kF14, Put::word}, {0x98, 2, Put::word}, {0x9C, 0, Put::const_word},
      {0xA0, 0, Put::const_word}, {0xA4, 0, Put::const_word}, {0xB0, 0, Put::const_half}, {0xA8, 3, Put::word},
      {0xAC, arg(5), Put::word}, {0xB2, arg(6), Put::half}});

inline constexpr Spawner kTrackedBSpawn = spawner(
    0x801DA69C,
    {{0x90, 1, Put::word}, {0x94, 2, Put::word}, {0x98, 3, Put::word}, {0x9C, arg(5), Put::word},
      {0xA0, arg(6), Put::word}, {0xA4, arg(7), Put::word}, {0xA8, arg(8), Put::word}, {0xAC, arg(9), Put::word}},
    true, kTrackedFlagsB, kTrackedCountB);

inline constexpr Spawner kFlipbookBSpawn = spawner(
    0x801DA6C4,
    {FX_SIX_FLOATS(0x90), {0xA8, arg(7), Put::word}, {0xB2, arg(8), Put::half}, {0xB0, 0, Put::const_half}});
// The other two flipbook sprites store the same fields from their own templates.
inline constexpr Spawner kFlipbookASpawn{0x801DA6B0, kFlipbookBSpawn.fields, kFlipbookBSpawn.count};
inline constexpr Spawner kFlipbookCSpawn{0x801DA6D8, kFlipbookBSpawn.fields, kFlipbookBSpawn.count};

inline constexpr Spawner kPointSpriteSpawn = spawner(
    0x801DA23C,
    {{0x90, 0, Put::byte}, {0x91, 1, Put::byte}, {0x92, 2, Put::byte}, {0x94, 3, Put::byte},
      {0x95, arg(5), Put::byte}, {0x96, arg(6), Put::byte}, {0x97, arg(7), Put::byte}, {0x98, arg(8), Put::word},
      {0xA0, arg(9), Put::half}, {0x9C, 0, Put::const_half}});

inline constexpr Spawner kSinkingModelSpawn = spawner(
    0x801DA354, {FX_SIX_FLOATS(0x90), {0xAC, arg(7), Put::half}, {0xA8, 0, Put::const_half}});

// The flame model: rotations from a3, arg5, arg6, then the look as the effect model's one
// argument earlier, the list and the period.
inline constexpr Spawner kFlameModelSpawn = spawner(
    0x801DA368,
    {{0x90, kF12, Put::word}, {0x94, kF14, Put::word}, {0x98, 2, Put::word}, {0x9E, 3, Put::half},
      {0xAC, arg(5), Put::half}, {0x9C, arg(6), Put::half}, {0xA3, arg(7), Put::sixteenths},
      {0xA7, arg(8), Put::sixteenths}, {0xA0, arg(9), Put::byte}, {0xA1, arg(10), Put::byte},
      {0xA2, arg(11), Put::byte}, {0xA4, arg(12), Put::byte}, {0xA5, arg(13), Put::byte}, {0xA6, arg(14), Put::byte},
      {0xA8, arg(15), Put::word}, {0xB2, arg(16), Put::half}, {0xAE, 1, Put::const_half},
      {0xB0, 0, Put::const_half}});

inline constexpr Spawner kLinkStripSpawn = spawner(
    0x801DA4C0,
    {{0xA0, 0, Put::half}, {0xA4, 1, Put::word}, {0xA8, 2, Put::word}, {0xAC, 3, Put::word},
      {0xB0, arg(5), Put::word}, {0x90, arg(6), Put::word}, {0x94, arg(7), Put::word}, {0x98, arg(8), Put::word},
      {0x9C, arg(9), Put::word}});

inline constexpr Spawner kSparkleSpawn = spawner(
    0x801DA53C, {FX_SIX_FLOATS(0x90), {0xB2, arg(7), Put::half}, {0xB0, 0, Put::const_half}});

inline constexpr Spawner kShakingEffectSpawn = spawner(
    0x801DA660,
    {FX_SIX_FLOATS(0x90), {0xA8, arg(7), Put::word}, {0xAC, arg(8), Put::word}, {0xB2, arg(9), Put::half},
      {0xB0, 0, Put::const_half}},
    true);

inline constexpr Spawner kTrackedASpawn = spawner(
    0x801DA684,
    {{0x90, 1, Put::word}, {0x94, 2, Put::word}, {0x98, 3, Put::word}, {0x9C, arg(5), Put::word},
      {0xA0, arg(6), Put::word}, {0xA4, arg(7), Put::word}, {0xA8, arg(8), Put::word}, {0xAC, arg(9), Put::word},
      {0xB1, arg(10), Put::byte}, {0xB2, arg(11), Put::byte}},
    false, kTrackedFlagsA, kTrackedCountA);

inline constexpr Spawner kSnowFlakeSpawn = spawner(
    0x801DA724,
    {{0x90, kF12, Put::word}, {0x94, kF14, Put::word}, {0x98, 2, Put::word}, {0xA4, 0, Put::const_half},
      {0xA8, 0, Put::const_half}, {0xAA, 0, Put::const_half}, {0xAC, 0, Put::const_word}, {0xB0, 0, Put::const_word}});

// The screen fade's globals: colours, length and counter (what a restart stores too),
// then the flags of a start.
inline constexpr Field kFadeColourFields[] = {
    {kFadeColours, 0, Put::byte},          {kFadeColours + 1, 1, Put::byte},      {kFadeColours + 2, 2, Put::byte},
    {kFadeColours + 3, 3, Put::byte},      {kFadeColours + 4, arg(5), Put::byte}, {kFadeColours + 5, arg(6), Put::byte},
    {kFadeColours + 6, arg(7), Put::byte}, {kFadeColours + 7, arg(8), Put::byte}, {kFadeLength, arg(9), Put::half},
    {kFadeCounter, 0, Put::const_half}};
inline constexpr Spawner kScreenFadeSpawn = spawner(
    0x801DA2BC,
    {kFadeColourFields[0], kFadeColourFields[1], kFadeColourFields[2], kFadeColourFields[3], kFadeColourFields[4],
      kFadeColourFields[5], kFadeColourFields[6], kFadeColourFields[7], kFadeColourFields[8], kFadeColourFields[9],
      {kFadeActive, 1, Put::const_word}, {kFadeRunning, 1, Put::const_word}, {kFadeRestart, 0, Put::const_word}});

#undef FX_SIX_FLOATS
#undef FX_MODEL_LOOK

// Whole lists of records: n records of `bytes` at a1, each made as the spawner's object
// (its fields read from the record as from a call), or handed to a spawner routine.
struct ListSpawn {
    const Spawner* spawner;  // 0: each record goes to `routine`
    uint32_t bytes;
    uint32_t routine;
    bool random_rise;        // +0xAC = unit * F(0x801DD23C) + F(0x801DD240)
};
void spawn_list(uint8_t* rdram, vuderu_context* ctx, Site at, const ListSpawn& p);
inline constexpr ListSpawn kSparkleList{nullptr, 28, vram::spawn_sparkle, false};
inline constexpr ListSpawn kEmberList{&kEmberSpawn, 32, 0, false};
inline constexpr ListSpawn kListC{&kListCSpawn, 32, 0, true};

}  // namespace game::script_library::fx
