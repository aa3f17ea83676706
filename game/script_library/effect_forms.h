#pragma once
// The effect objects' forms and the records their rows pass: spawners that
// differ only in template and fields, the running states that differ only in
// their table and words, and the helpers every set-up and state shares.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "game/kernel/object_calls.h"
#include "game/script_library/effect_records.h"
#include "game/vram/script_library.h"
#include "game/support/mips_math.h"
#include "game/support/family.h"
#include "game/support/missing.h"
#include "game/support/routine.h"

namespace game::script_library::fx {

// ---- Arguments as the routine received them -----------------------------------------
// A source: 0..3 = a0..a3, n >= 4 = argument n + 1 (the word at sp + 0x10 + 4 (n - 4)),
// kF12 / kF14 = the float registers.
inline constexpr uint8_t kF12 = 40, kF14 = 41;
inline constexpr uint8_t arg(unsigned one_based) { return static_cast<uint8_t>(one_based - 1); }

struct Args {
    uint32_t a[4];
    uint32_t f12, f14;
    uint32_t sp;
    uint32_t word(uint8_t* rdram, uint8_t src) const;
};
Args args_of(const vuderu_context* ctx);

// ---- Fields a spawner stores ----------------------------------------------------------
enum class Put : uint8_t {
    word,        // the argument word as it is
    half,        // its low half
    byte,        // its low byte
    sixteenths,  // trunc(float * 16.0) as a byte
    mapped_x,    // (x - ox) * s + ox with the map words
    mapped_z,    // the same with oz
    const_word,  // the source number itself as a word
    const_half,  // the source number itself as a halfword
};
// `at` below 0x100 is an offset in the new object; otherwise an address.
struct Field {
    uint32_t at;
    uint8_t src;
    Put put;
};
inline constexpr unsigned kMaxFields = 20;
struct Spawner {
    uint32_t tmpl;
    std::array<Field, kMaxFields> fields;
    uint8_t count;
    bool shake = false;           // camera_shake_push(2, 0) after a spawn
    uint32_t tracked_flags = 0;   // a tracked set: index = count, flag[index] = 1, *a0 = index
    uint32_t tracked_count = 0;
};
// A spawner's record from its fields, counted as written.
constexpr Spawner spawner(uint32_t tmpl, std::initializer_list<Field> fields, bool shake = false,
                          uint32_t tracked_flags = 0, uint32_t tracked_count = 0) {
    Spawner s{tmpl, {}, 0, shake, tracked_flags, tracked_count};
    for (const Field& f : fields) s.fields[s.count++] = f;
    return s;
}
void store_fields(uint8_t* rdram, uint32_t object, const Args& a, const Field* fields, unsigned count);
// The spawner pattern: the object under the support object, its fields, v0 1 (0 and v1 0
// when the pool is empty).
void spawn_effect(uint8_t* rdram, vuderu_context* ctx, const Spawner& s);

// ---- Helpers of set-ups and states ------------------------------------------------------
// A routine of this file at its address, for reports.
inline Site file_site(uint32_t vram) { return Site{25, vram}; }
void destroy_effect(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
// trunc(degrees * 2048 / 90) in the low half.
uint16_t degrees_to_units(float degrees);
// The effect record of `part` (its word +0x30), or 0 when the part or its record is
// missing (reported once for the routine at `at`).
uint32_t effect_record(uint8_t* rdram, uint32_t part, Site at, const char* routine);
// The first gathered part's effect record (the state's a1 table), or 0 as above.
uint32_t gathered_record(uint8_t* rdram, uint32_t table, Site at, const char* routine);
// part_create(o, template), then object_gather_parts(o): the new part's record, or 0
// (reported) when there is no part; the part itself into *part when asked.
uint32_t create_effect_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t tmpl, Site at,
                            const char* routine, uint32_t* part = nullptr);
// kind_entry_address(o, &rec+0x40, kind, entry).
void show_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t record, uint32_t kind, uint32_t entry);
// The camera-facing angles into rec+0x12 (yaw) and rec+0x10 (pitch).
void face_camera(uint8_t* rdram, vuderu_context* ctx, uint32_t record, Site at, const char* routine);
void set_colour(uint8_t* rdram, uint32_t at, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void set_scale(uint8_t* rdram, uint32_t record, float x, float y, float z);
void copy_floats(uint8_t* rdram, uint32_t to, uint32_t from, unsigned count);
inline void or_word(uint8_t* rdram, uint32_t at, uint32_t bits) { store_u32(rdram, at, load_u32(rdram, at) | bits); }
// f0 of effect_random_unit.
float random_unit(uint8_t* rdram, vuderu_context* ctx);

// The model parts 1 .. count - 1 of the object's model description (object +0x5C) whose
// word is not negative, as gathered: `each(state record)` for each present one.
template <typename Each>
void for_listed_parts(uint8_t* rdram, uint32_t object, Site at, const char* routine, Each each);

// The name the forms give in their reports (the address says which row).
inline constexpr const char* kFormName = "effect routine";

// ---- Running-state forms ------------------------------------------------------------------
// Point sprites: entry word[table + 4 trunc(counter / frames * scale)] of the kind (no
// texture without a table), counter + 1, ended once it passes the frames.
struct CountedSprite {
    uint32_t table, scale, kind;
};
void counted_sprite_run(uint8_t* rdram, vuderu_context* ctx, Site at, const CountedSprite& p);
inline constexpr CountedSprite kPointSprite{kPointSpriteEntries, kPointSpriteScale, 168};
inline constexpr CountedSprite kSharedPointSprite{0, 0, 170};

// Flipbook sprites: the counter counted, entry word[table + 4 (counter mod 20)] of the kind
// (none without a table), facing the camera, ended once the counter passes the life.
struct FlipbookRun {
    uint32_t table, kind;
};
void flipbook_run(uint8_t* rdram, vuderu_context* ctx, Site at, const FlipbookRun& p);
inline constexpr FlipbookRun kFlipbookRunB{kFlipbookEntries, 733};
inline constexpr FlipbookRun kFlipbookRunC{0, 0};  // its texture table is not known

// Tracked effects: ended in the frame the set's flag of their index is clear; otherwise
// the second set shows entry word[table + 4 (step mod 40)] and counts its step.
struct TrackedRun {
    uint32_t flags, table;
};
void tracked_run(uint8_t* rdram, vuderu_context* ctx, Site at, const TrackedRun& p);
inline constexpr TrackedRun kTrackedRunA{kTrackedFlagsA, 0};
inline constexpr TrackedRun kTrackedRunB{kTrackedFlagsB, kTrackedEntriesB};

// A single stop of a tracked set: index < 32 and below the count clears its flag (v0 1).
struct TrackedSet {
    uint32_t flags, count;
};
void tracked_stop(uint8_t* rdram, vuderu_context* ctx, const TrackedSet& s);
inline constexpr TrackedSet kTrackedSetA{kTrackedFlagsA, kTrackedCountA};
inline constexpr TrackedSet kTrackedSetB{kTrackedFlagsB, kTrackedCountB};

// Word setters: the word = a0, or the word = `value`.
void word_from_a0(uint8_t* rdram, vuderu_context* ctx, uint32_t word);
void word_to_value(uint8_t* rdram, vuderu_context* ctx, uint32_t word, uint32_t value);
// Calls effect_random_seed_reset and nothing else.
void seed_reset_call(uint8_t* rdram, vuderu_context* ctx);

// Camera-facing sprite set-ups (sparkle, ember): the part, the sprite list, entry 0 of the
// kind, position, facing, render word 0x300, white colour 1, hidden; the scale halved or
// not and colour 2 by the member.
enum class Glow : uint8_t { sparkle, ember };
struct GlowSetup {
    uint32_t part_template, kind, next;
    Glow glow;
};
void glow_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const GlowSetup& p);
inline constexpr GlowSetup kSparkleSetup{0x801DA550, 1139, vram::sparkle_run_state, Glow::sparkle};
inline constexpr GlowSetup kEmberSetup{0x801DA594, 1140, vram::ember_run_state, Glow::ember};

// Point sprites' set-ups: the shared sprite part, model kind and texture entry 0, the
// position from the object's three bytes or from the shared point's floats, the yaw,
// colour 1 from +0x94, render word |= 0x100, scale 1, the list from +0x98.
struct PointSetup {
    uint32_t model_kind, texture_kind;
    bool shared_point;
    uint16_t yaw;
    uint32_t next;
};
void point_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const PointSetup& p);
inline constexpr PointSetup kPointSetup{167, 168, false, 0, vram::point_sprite_run_state};
inline constexpr PointSetup kSharedPointSetup{169, 170, true, 0x1000, vram::shared_point_sprite_run_state};

// Effect models' set-ups: the part (its template's second word patched from the type's
// parameter word first, for the effect model), model kind 167, the texture (a fixed kind
// and entry, or by the style byte +0xA8), position, angles in degrees, both colours
// with alpha 255, render word |= 0x300, scale in sixteenths times `scale`, the list
// (fixed, or the word +0xA8).
enum class Texture : uint8_t { fixed, by_style };
struct ModelLookSetup {
    uint32_t part_template;
    bool patch_template;
    Texture texture;
    uint32_t kind, entry;
    float scale;
    uint32_t list;  // 0: the word +0xA8 with the direct bit
    uint32_t next;
};
void model_look_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const ModelLookSetup& p);
inline constexpr ModelLookSetup kEffectModelSetup{kEffectModelPartTemplate, true, Texture::fixed, 733, 0, 1.5f,
                                                  kModelList | kDirectList, vram::effect_model_run_state};
inline constexpr ModelLookSetup kFlameModelSetup{0x8038D89C, false, Texture::fixed, 733, 20, 1.0f, 0,
                                                 vram::effect_model_b_run_state};
inline constexpr ModelLookSetup kMappedModelSetup{0x8038D89C, false, Texture::by_style, 0, 0, 1.0f,
                                                  kModelList | kDirectList, vram::effect_model_mapped_run_state};
// The style byte's texture: 0 kind 1084 entry 0, 1 kind 1084 entry 3, 2 kind 1085 entry 0
// (the tracked set a knows the first two); other values give none.
void show_style_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t record, uint8_t style,
                      uint8_t styles);

// Tracked effects' set-ups: the set's part, model kind 167, the texture (by the style
// byte +0xB2, or kind 733 entry 0), position, angles in degrees, scale (x, y, 1), render
// word |= 0x300, the two colours, the model list.
struct TrackedSetup {
    uint32_t part_template;
    bool styled;
    uint32_t colour1, colour2;  // RGBA
    uint32_t next;
};
void tracked_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const TrackedSetup& p);
inline constexpr TrackedSetup kTrackedSetupA{0x801DA818, true, 0xFFFFFFFF, 0xFFFFFFFF, vram::tracked_effect_a_run_state};
inline constexpr TrackedSetup kTrackedSetupB{0x801DA840, false, 0xFFFF78FF, 0xF40000FF, vram::tracked_effect_b_run_state};
// A tracked set's reset: its 32 flags and its count 0.
void tracked_reset(uint8_t* rdram, vuderu_context* ctx, const TrackedSet& s);

// Flipbook sprites' set-ups: the part, the sprite list, entry 0 of the kind, position,
// scale, facing, render word |= 0x300, colour 1 white with the alpha fraction, colour 2
// white.
struct FlipbookSetup {
    uint32_t part_template, list, kind, next;
};
void flipbook_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const FlipbookSetup& p);
inline constexpr FlipbookSetup kFlipbookSetupB{0x801DA950, kSpriteList, 733, vram::flipbook_sprite_b_run_state};
inline constexpr FlipbookSetup kFlipbookSetupC{0x801DA9B0, 0x801D9B60, 1137, vram::flipbook_sprite_c_run_state};

// The shared steps of the effects' set-ups.
void setup_position_from(uint8_t* rdram, uint32_t record, uint32_t object, uint32_t offset);
// +0x30, +0x00 and +0x2C cleared, the list in +0x28.
void setup_sprite_list(uint8_t* rdram, uint32_t record, uint32_t list);
// Three rotations in degrees (floats from `from`, 4 bytes apart) into the record's angles.
void angles_from_degrees(uint8_t* rdram, uint32_t record, uint32_t from);
// Entry word[table + 4 index] of the kind into the record's texture word; an index whose
// word lies outside RDRAM shows nothing (reported).
void show_table_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t record, uint32_t table,
                      int32_t index, uint32_t kind, Site at);
// A float truncated to a colour byte.
inline uint8_t colour_byte(float f) { return static_cast<uint8_t>(mips::trunc_w(f)); }

// ---- Template for the listed-part walk --------------------------------------------------
bool model_description(uint8_t* rdram, uint32_t object, uint32_t& words, uint32_t& count, Site at,
                       const char* routine);
template <typename Each>
void for_listed_parts(uint8_t* rdram, uint32_t object, Site at, const char* routine, Each each) {
    uint32_t words = 0, count = 0;
    if (!model_description(rdram, object, words, count, at, routine)) return;
    for (uint32_t i = 1; i < count; ++i) {
        if (load_s32(rdram, words + 4 * i) < 0) continue;
        const uint32_t part = load_u32(rdram, kGatheredParts + 4 * i);
        if (!present_or_skip(part, routine, at.vram, "a gathered model part", kActorPartState + 4)) continue;
        const uint32_t state = load_u32(rdram, part + kActorPartState);
        if (!present_or_skip(state, routine, at.vram, "a model part's state record", 0x50)) continue;
        each(state);
    }
}

}  // namespace game::script_library::fx
