// Status lighting: the controller that lights a combatant's model by its
// side's condition (the whole model pulsing for a status, the parts of a
// marked region pulsing red), the part order map of its draw tree, a part's
// tree position by its list index and the colour wave of its channels.
#include <algorithm>
#include <iterator>

#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kPartLights = 0x8038CCC0;    // light set per tree position (255: the default lights)
constexpr uint32_t kPartOrderMap = 0x8038CCE0;  // list index per tree position
constexpr uint32_t kWalkStack = 0x8038CD00;     // part addresses of the draw tree's walk
// The work arrays hold 32 parts and the walk 28 addresses (the action lists
// follow at 0x8038CD70): a larger model or a deeper tree is lit only so far.
constexpr uint32_t kWorkParts = 32, kWalkDepth = 28;
constexpr uint32_t kLightTemplate = 0x803883E0;
constexpr uint32_t kActorParts = 0x0C;          // u16 of the actor record: its part count
uint32_t part_count(uint8_t* rdram, uint32_t c) { return load_u16(rdram, load_u32(rdram, c + combatant::actor) + kActorParts); }

// Controller fields.
namespace ctl {
constexpr uint32_t combatant = 0x2C, light = 0x30, parts = 0x31, mode = 0x33, last_flags = 0x34, flags = 0x38, colour = 0x39,
                   regions = 0x3C, region_colour = 0x3D;
}
// Part draw tree and light list word.
constexpr uint32_t kSibling = 0x00, kChild = 0x08, kLightWord = 0x34;
constexpr uint32_t kDefaultLights = 0xC017B768;
constexpr uint32_t kOtherEffectLights[] = {0x801E0CB8, 0x803854D0, 0x80385508};
constexpr uint32_t kRegionSwitch = 0x801BBC0C, kFrameCounter = 0x801BBC20;
constexpr uint32_t kSceneAmbient = 0x801BCB10, kSceneDirectional = 0x801BCB13, kSceneDirection = 0x801BCB16;
constexpr uint32_t kStatusPeriod = 0x8038B838, kRegionPeriod = 0x8038B840;
constexpr uint32_t kPlayerLead = 0xAAA;  // a third of a turn
constexpr uint32_t kRuns = 25;
// Side record fields.
constexpr uint32_t kSecondStateCount = 0x9E, kFlaggedStates = 0xA6, kSideRegions = 0x2B8, kStatus4Count = 0x396;
constexpr uint32_t kStatusFieldShift = 25, kStatusFieldMask = 0xF;

// The count of parts the work arrays take for a model of n; one report when
// the model has more.
uint32_t work_parts(uint32_t n, const char* routine, uint32_t vram) {
    if (n <= kWorkParts) return n;
    static cvlog::Limiter said{1};
    if (said.allow())
        game_report("%s (0x%08X): a model of %u parts; its parts from the 33rd on are not lit", routine, vram, n);
    return kWorkParts;
}
uint32_t map_at(uint8_t* rdram, uint32_t position) { return load_u8(rdram, kPartOrderMap + position); }
uint32_t state_of_part(uint8_t* rdram, uint32_t part) { return load_u32(rdram, part + combatant::part_state); }

struct Rgb {
    uint8_t r, g, b;
};
Rgb rgb_at(uint8_t* rdram, uint32_t at) { return {load_u8(rdram, at), load_u8(rdram, at + 1), load_u8(rdram, at + 2)}; }

// The pulse's sine: the frame counter over the period, a turn per period,
// a third of a turn ahead for the player's combatant.
float pulse(uint8_t* rdram, vuderu_context* ctx, uint32_t period, bool player) {
    const double t = static_cast<double>(load_u16(rdram, kFrameCounter)) / load_f64(rdram, period) * 8192.0;
    uint32_t angle = static_cast<uint32_t>(mips::trunc_w(t)) & 0x1FFF;
    if (player) angle += kPlayerLead;
    call(rdram, ctx, gv::angle_sin, angle);
    return ctx->f0.fl;
}
Rgb wave(uint8_t* rdram, vuderu_context* ctx, Rgb peak, Rgb base, float s) {
    const auto c = [&](uint8_t p, uint8_t b) {
        return static_cast<uint8_t>(call(rdram, ctx, vram::colour_channel_wave, p, b, f32_bits(s)));
    };
    return {c(peak.r, base.r), c(peak.g, base.g), c(peak.b, base.b)};
}
// Light set `set`: `ambient` with the scene's directional colour and direction.
void light(uint8_t* rdram, vuderu_context* ctx, uint32_t set, Rgb ambient) {
    const Rgb d = rgb_at(rdram, kSceneDirectional);
    call(rdram, ctx, gv::set_ambient_light_color, set, ambient.r, ambient.g, ambient.b);
    call(rdram, ctx, gv::set_directional_light_color, set, d.r, d.g, d.b);
    call(rdram, ctx, gv::set_directional_light_direction, set, sext8(load_u8(rdram, kSceneDirection)),
         sext8(load_u8(rdram, kSceneDirection + 1)), sext8(load_u8(rdram, kSceneDirection + 2)));
}

// The status rows: the first whose flags are all set gives the mode and the
// pulse's two colours (`scene` takes the scene's ambient colour for the base).
struct StatusRow {
    uint8_t flags, mode;
    Rgb peak, base;
    bool scene;
};
constexpr StatusRow kStatusRows[] = {
    {1, 1, {0, 192, 192}, {0, 192, 192}, false}, {2, 2, {192, 0, 255}, {}, true},       {12, 12, {0, 255, 0}, {192, 64, 0}, false},
    {4, 4, {64, 255, 0}, {}, true},              {8, 8, {192, 128, 0}, {}, true},
};
// The list index ranges of each region.
struct Range {
    uint16_t first, last;
};
Range region_range(uint32_t region, bool small_model) {
    switch (region) {
    case 0: return small_model ? Range{3, 3} : Range{6, 6};
    case 1: return small_model ? Range{1, 2} : Range{1, 3};
    case 2: return {10, 12};
    case 3: return {7, 9};
    case 4: return {16, 18};
    default: return {13, 15};
    }
}
bool small_model_kind(uint16_t kind) { return kind == 86 || kind == 90 || kind == 91 || kind == 246; }
}  // namespace

// a0 combatant, a1 its gathered parts: the part order map, the list index of
// each part in draw order (depth first, a child before its next sibling).
void light_part_order_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), table = arg1(ctx);
    if (part_count(rdram, c) == 0) return;
    uint32_t part = load_u32(rdram, c + combatant::first_part), depth = 0;
    for (uint32_t i = 0; i < part_count(rdram, c); ++i) {
        const uint32_t n = part_count(rdram, c);
        if (i == work_parts(n, "light_part_order_build", vram::light_part_order_build)) return;
        uint32_t j = 0;
        while (j < n && load_u32(rdram, table + 4 * j) != part) ++j;
        store_u8(rdram, kPartOrderMap + i, static_cast<uint8_t>(j));
        if (part == 0) continue;
        const uint32_t child = load_u32(rdram, part + kChild), sibling = load_u32(rdram, part + kSibling);
        if (child != 0) {
            if (sibling != 0) {
                if (depth == kWalkDepth) {
                    static cvlog::Limiter said{1};
                    if (said.allow())
                        game_report("%s: a draw tree deeper than %u; its walk ends there",
                                    GAME_REPORT_NAME(light_part_order_build), kWalkDepth);
                    part = 0;
                    continue;
                }
                store_u32(rdram, kWalkStack + 4 * depth++, sibling);
            }
            part = child;
        } else if (sibling != 0) {
            part = sibling;
        } else if (depth != 0) {
            part = load_u32(rdram, kWalkStack + 4 * --depth);
        } else {
            part = 0;
        }
    }
}

// a0 combatant, a1 light set, a2 first and a3 last list index (clipped to
// the last part): the light set of the tree positions of those parts.
void light_assign_part_range(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), set = arg1(ctx) & 0xFF;
    const int32_t top = static_cast<int32_t>(part_count(rdram, c)) - 1;
    const int32_t first = std::min(static_cast<int32_t>(arg2(ctx) & 0xFFFF), top), last = std::min(static_cast<int32_t>(arg3(ctx) & 0xFFFF), top);
    for (int32_t o = first; o <= last; ++o) {
        const uint32_t p = call(rdram, ctx, vram::light_part_tree_position, c, static_cast<uint32_t>(o));
        if (p < kWorkParts) store_u8(rdram, kPartLights + p, static_cast<uint8_t>(set));
    }
}

// a0 combatant, a1 list index: v0 the first tree position mapped to it, or 255.
void light_part_tree_position(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = part_count(rdram, arg0(ctx)), index = arg1(ctx) & 0xFF;
    for (uint32_t i = 0; i < n; ++i)
        if (load_u8(rdram, kPartOrderMap + i) == index) return set_v0(ctx, i);
    set_v0(ctx, 255);
}

// a0 combatant, a1 parent: its parts' light lists cleared and the controller
// made under a1; v0 the controller or 0.
void status_light_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parent = arg1(ctx);
    call(rdram, ctx, gv::clear_parts_state_34, c);
    const uint32_t o = call(rdram, ctx, gv::object_create_child, parent, kLightTemplate);
    if (o != 0) {
        store_u32(rdram, o + 0x2C, c);
        store_u8(rdram, o + 0x30, c == load_u32(rdram, kPlayerCombatant) ? 0 : 1);
        store_u8(rdram, o + 0x31, static_cast<uint8_t>(part_count(rdram, c)));
    }
    set_v0(ctx, o);
}

// a0 controller: no status yet; the update from the next frame.
void status_light_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u8(rdram, o + ctl::last_flags, 0);
    store_u8(rdram, o + ctl::mode, 0);
    store_u8(rdram, o + ctl::flags, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::status_light_update);
}

// a0 controller: the combatant's model lit for this frame by its side's
// condition; the controller's end once the encounter passes phase 9. A model
// of no parts is lit by nothing.
void status_light_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), c = load_u32(rdram, o + ctl::combatant);
    const uint32_t phase = load_u8(rdram, kPhase);
    if (phase == 15) return;
    const uint32_t n = part_count(rdram, c);
    store_u8(rdram, o + ctl::parts, static_cast<uint8_t>(n));
    call(rdram, ctx, gv::object_gather_parts, c);
    call(rdram, ctx, vram::light_part_order_build, c, kGathered);
    const uint32_t w = work_parts(n, "status_light_update", vram::status_light_update);
    const uint32_t set = load_u8(rdram, o + ctl::light);
    const bool player = c == load_u32(rdram, kPlayerCombatant);
    const auto part_at = [&](uint32_t list_index) { return list_index < n ? load_u32(rdram, kGathered + 4 * list_index) : 0u; };
    const auto set_word = [&](uint32_t part, uint32_t word) {
        if (part != 0) store_u32(rdram, state_of_part(rdram, part) + kLightWord, word);
    };
    if (w != 0) {
        const uint32_t first_word = load_u32(rdram, state_of_part(rdram, load_u32(rdram, c + combatant::first_part)) + kLightWord);
        if (std::find(std::begin(kOtherEffectLights), std::end(kOtherEffectLights), first_word) != std::end(kOtherEffectLights)) {
            for (uint32_t i = 1; i < n; ++i) set_word(load_u32(rdram, kGathered + 4 * i), 0);
            set_word(part_at(map_at(rdram, w - 1)), kDefaultLights);
            call(rdram, ctx, gv::object_gather_parts, o);
            return;
        }
    }
    call(rdram, ctx, gv::object_gather_parts, c);
    call(rdram, ctx, gv::clear_parts_state_34, c);
    for (uint32_t i = 0; i < w; ++i) store_u8(rdram, kPartLights + i, 255);
    const uint32_t s = own_side(rdram, c);
    uint8_t flags = 0, regions = 0;
    const uint32_t status = load_u32(rdram, s + side::status);
    if (load_u8(rdram, s + kStatus4Count) != 0 || ((status >> kStatusFieldShift) & kStatusFieldMask) == 4) flags |= 1;
    if (load_u16(rdram, s + kSecondStateCount) != 0) flags |= 2;
    if (load_u8(rdram, kRegionSwitch) != 0) {
        const uint8_t f = load_u8(rdram, s + kFlaggedStates);
        if ((f & 0x40) != 0) flags |= 4;
        if ((f & 0x80) != 0) flags |= 8;
        for (uint32_t k = 0; k < 6; ++k)
            if (load_s16(rdram, s + kSideRegions + 2 * k) < 0) regions |= static_cast<uint8_t>(1u << k);
    }
    store_u8(rdram, o + ctl::flags, flags);
    store_u8(rdram, o + ctl::regions, regions);
    const Rgb ambient = rgb_at(rdram, kSceneAmbient);
    Rgb status_colour = rgb_at(rdram, o + ctl::colour);
    if (w != 0) {
        if (flags != 0) {
            for (uint32_t i = 0; i < w; ++i) store_u8(rdram, kPartLights + i, static_cast<uint8_t>(set));
            const float sine = pulse(rdram, ctx, kStatusPeriod, player);
            for (const StatusRow& row : kStatusRows) {
                if ((flags & row.flags) != row.flags) continue;
                store_u8(rdram, o + ctl::mode, row.mode);
                status_colour = wave(rdram, ctx, row.peak, row.scene ? ambient : row.base, sine);
                break;
            }
            store_u8(rdram, o + ctl::colour, status_colour.r);
            store_u8(rdram, o + ctl::colour + 1, status_colour.g);
            store_u8(rdram, o + ctl::colour + 2, status_colour.b);
            light(rdram, ctx, set, status_colour);
        }
        if (regions != 0) {
            const Rgb base = flags != 0 ? status_colour : ambient;
            const Rgb red = wave(rdram, ctx, {255, 64, 64}, base, pulse(rdram, ctx, kRegionPeriod, player));
            store_u8(rdram, o + ctl::region_colour, red.r);
            store_u8(rdram, o + ctl::region_colour + 1, red.g);
            store_u8(rdram, o + ctl::region_colour + 2, red.b);
            light(rdram, ctx, set + 2, red);
            const bool small = small_model_kind(load_u16(rdram, c + combatant::kind));
            for (uint32_t k = 0; k < 6; ++k) {
                if ((regions & (1u << k)) == 0) continue;
                const Range r = region_range(k, small);
                call(rdram, ctx, vram::light_assign_part_range, c, set + 2, r.first, r.last);
                if (k == 0 && n == 20) call(rdram, ctx, vram::light_assign_part_range, c, set + 2, 19, 19);
                if (k == 0 && n > 20) call(rdram, ctx, vram::light_assign_part_range, c, set + 2, 19, 21);
            }
        }
        // Runs of parts in draw order that share a light: each starts one
        // position early, the first with the light of position 1.
        struct Run {
            uint8_t light, start;
        } runs[kRuns];
        uint32_t count = 1;
        runs[0] = {load_u8(rdram, kPartLights + 1), 0};
        for (uint32_t i = 1; i < w; ++i) {
            const uint8_t l = load_u8(rdram, kPartLights + i);
            if (l == runs[count - 1].light || count == kRuns) continue;
            runs[count++] = {l, static_cast<uint8_t>(i - 1)};
        }
        const uint32_t last = map_at(rdram, w - 1);
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t start = map_at(rdram, runs[k].start);
            if (runs[k].light == 255) set_word(part_at(start), kDefaultLights);
            else call(rdram, ctx, gv::attach_part_display_lists, c, runs[k].light, start, last);
        }
    }
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, o + ctl::last_flags + i, load_u8(rdram, o + ctl::flags + i));
    if (phase >= 10 && phase != 15) call(rdram, ctx, gv::object_set_state, o, vram::status_light_finish);
}

// a0 controller: the combatant's light lists cleared and the controller ended.
void status_light_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::clear_parts_state_34, load_u32(rdram, o + ctl::combatant));
    call(rdram, ctx, gv::object_destroy, o);
}

// a0 value at t = +1, a1 value at t = -1, a2 t (bits): v0 the low byte of
// half x t + mid in single precision, truncated.
void colour_channel_wave(uint8_t*, vuderu_context* ctx) {
    const int32_t peak = static_cast<int32_t>(arg0(ctx) & 0xFF), base = static_cast<int32_t>(arg1(ctx) & 0xFF);
    const int32_t mid = (peak + base) >> 1, half = (peak - base) / 2;
    const float t = std::bit_cast<float>(arg2(ctx));
    set_v0(ctx, static_cast<uint32_t>(mips::trunc_w(static_cast<float>(half) * t + static_cast<float>(mid))) & 0xFF);
}

}  // namespace game::encounter_module
