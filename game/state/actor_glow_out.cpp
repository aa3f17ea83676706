// The actor glow-out: one frame a call of a timed effect on an actor's model
// (an announced wait with sparkles, the model turned into a silhouette that
// brightens while its root part widens, a glow_burst of particles, the glow_fade), its
// progress in four halfwords of the game state, so one runs at a time.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/actor_parts.h"
#include "game/state/effect_objects.h"
#include "game/support/report_name.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace effect;

// Name put into the reports of the routine and its helpers, so that each one points back to the
// same entry.
constexpr const char* kGlowName = GAME_REPORT_NAME(func_80129554_1021D24);
// Halfwords that carry the effect from one call to the next; everything else is read anew each
// time. The state goes 0, 1, 2, 3, 4 and stays at 4, so later calls keep returning 1 until it is
// set back to 0.
constexpr uint32_t kGlowState = gs::at(gs::glow_state), kGlowTimer = gs::at(gs::glow_timer),
                   kGlowIntensity = gs::at(gs::glow_intensity);
constexpr uint32_t kGlowWiden = 0x8018CDD0;          // f64
constexpr uint32_t kGlowFirstScale = 0x8018CDD8;     // f32
constexpr uint32_t kGlowFirstRise = 0x8018CDDC;      // f32
constexpr uint32_t kGlowOtherScale = 0x8018CDE0;     // f32
constexpr uint32_t kGlowSilhouette = 0xC017AFE8;     // 0x8017AFE8 | 0x40000000
constexpr uint32_t kGlowSoundStart = 0x135, kGlowSoundSwitch = 0x136, kGlowSoundBurst = 0x137;
constexpr uint32_t kGlowParticle = 1, kGlowRing = 6;

// Built afresh on each call and keeps nothing between frames. The list holds one word per part,
// and the count limits each loop over the gathered table.
struct GlowOut {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t object, slot, list, count;

    // Gathered part i's full state record, or 0 (reported once) when the table
    // holds no part there.
    uint32_t record(uint32_t i) const {
        // One limiter serves all part indices, so only the first missing part met is named. A part
        // without a full record counts as missing too.
        static cvlog::Limiter said{1};
        const uint32_t part = load_u32(rdram, kGatheredTable + 4 * i);
        const uint32_t rec = part != 0 ? load_u32(rdram, part + kPartFull) : 0;
        if (rec == 0 && said.allow()) game_report("%s: gathered part %u is missing; it is skipped", kGlowName, i);
        return rec;
    }
    // A negative list word marks a part without a model. Loops test this before asking for the
    // record, so such parts are not reported as missing.
    bool modelled(uint32_t i) const { return load_s32(rdram, list + 4 * i) >= 0; }
    void sparkle(float v) const { call(rdram, ctx, vram::emit_particle_at_model_point, object, f32_bits(v)); }
    // Model point n into the three floats at p.
    void point(uint32_t p, uint32_t n) const {
        call(rdram, ctx, vram::model_point_world_position, p, kGatheredTable, slot, n);
    }
    uint32_t spawn(float x, float y, float z, float scale, uint32_t kind) const {
        return call_args(rdram, ctx, vram::func_8012A0F0_10228C0,
                         {object, f32_bits(x), f32_bits(y), f32_bits(z), f32_bits(scale), kind});
    }
    uint32_t random(uint32_t n) const { return call(rdram, ctx, vram::random_number, n); }
    // The compact record of an effect object's first part, or 0 (reported).
    uint32_t effect_record(uint32_t o) const {
        static cvlog::Limiter said{1};
        return compact(rdram, load_u32(rdram, o + kFirstPart), kGlowName, said);
    }
    void steps(uint32_t o, uint8_t r, uint8_t g, uint8_t b, uint8_t a) const {
        const uint8_t v[4] = {r, g, b, a};
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, o + kSteps + k, v[k]);
    }
};

void glow_switch_to_silhouette(const GlowOut& g) {
    call(g.rdram, g.ctx, vram::part_set_priority, load_u32(g.rdram, kGatheredTable), 0x80000900);
    // Part 0 is left out: it is the root, which state 2 widens instead of colouring.
    for (uint32_t i = 1; i < g.count; ++i) {
        if (!g.modelled(i)) continue;
        const uint32_t rec = g.record(i);
        if (rec == 0) continue;
        set_flag(g.rdram, rec + kRenderMode, 0x100);
        store_u32(g.rdram, rec + kListWord, kGlowSilhouette);
        set_colour1(g.rdram, rec, 0, 0, 0, 0xFF);
    }
}

void glow_burst(const GlowOut& g) {
    uint8_t* rdram = g.rdram;
    // The point routine writes to a game address, so the three floats need room on the game's
    // stack rather than in a local array.
    StackFrame frame(g.ctx, 16);
    const uint32_t p = frame.addr();
    // These read memory at each use, so they give whatever point was stored last.
    auto px = [&] { return load_f32(rdram, p); };
    auto py = [&] { return load_f32(rdram, p + 4); };
    auto pz = [&] { return load_f32(rdram, p + 8); };
    g.point(p, 1);
    if (const uint32_t o = g.spawn(px(), py(), pz(), load_f32(rdram, kGlowFirstScale), kGlowParticle)) {
        g.steps(o, 0, 10, 10, 5);
        store_u16(rdram, o + kStartCountdown, 30);
        store_f32(rdram, o + kVelocity + 4, load_f32(rdram, kGlowFirstRise));
        if (const uint32_t rec = g.effect_record(o)) set_colour1(rdram, rec, 255, 255, 255, 0xC0);
    }
    for (uint32_t i = 2; i < g.count; ++i) {
        if (!g.modelled(i)) continue;
        // The position is still the one left by an earlier pass, since the part's own point is
        // fetched only after the spawn. Part 2 uses point 1; a part that is skipped or whose spawn
        // fails leaves the stored point unchanged.
        const uint32_t o = g.spawn(px(), py() + 2.0f, pz(), load_f32(rdram, kGlowOtherScale), kGlowParticle);
        if (o == 0) continue;
        // Separate statements fix the order of the random draws; as arguments of one call their
        // order would be unspecified.
        const uint8_t green = static_cast<uint8_t>(g.random(2) + 2);
        const uint8_t blue = static_cast<uint8_t>(g.random(2) + 2);
        g.steps(o, 0, green, blue, 2);
        g.point(p, i);
        if (const uint32_t rec = g.effect_record(o)) set_colour1(rdram, rec, 255, 255, 255, 0xFF);
        // The part index serves as the countdown, which staggers the particles: 2, 3, 4 and so on.
        store_u16(rdram, o + kStartCountdown, static_cast<uint16_t>(i));
    }
    // The loop has overwritten the point, so point 1 is fetched again for the two rings.
    g.point(p, 1);
    for (uint16_t delay : {30, 32})
        if (const uint32_t o = g.spawn(px(), py(), pz(), 0.0f, kGlowRing)) store_u16(rdram, o + kStartCountdown, delay);
}

// The first part's state record (the full one, else the compact one).
uint32_t glow_first_record(const GlowOut& g) {
    // Gives 0 when the object has no first part, and callers must test for that.
    const uint32_t part = load_u32(g.rdram, g.object + kFirstPart);
    const uint32_t rec = part != 0 ? load_u32(g.rdram, part + kPartFull) : 0;
    return rec != 0 ? rec : (part != 0 ? load_u32(g.rdram, part + kCompactRecord) : 0);
}

// State 3: the glow_fade; true when it has ended.
bool glow_fade(const GlowOut& g) {
    uint8_t* rdram = g.rdram;
    const uint32_t first = glow_first_record(g);
    uint8_t a = 0;
    if (first != 0) {
        a = load_u8(rdram, first + kAlphaByte);
        // Steps of 5 reach 0 exactly only from a multiple of 5, which the 0xFF stored before the
        // first fade is.
        if (a != 0) store_u8(rdram, first + kAlphaByte, a = static_cast<uint8_t>(a - 5));
    }
    // The other parts copy the first record's alpha, so they fade in step with it. Without a first
    // record they get 0 at once.
    for (uint32_t i = 2; i < g.count; ++i)
        if (g.modelled(i))
            if (const uint32_t rec = g.record(i)) store_u8(rdram, rec + kAlphaByte, a);
    // Starting from 31, the fade takes 32 calls, and alpha has come down from 255 to 95 when the
    // root is hidden.
    const uint16_t t = load_u16(rdram, kGlowTimer);
    if (t != 0) {
        store_u16(rdram, kGlowTimer, static_cast<uint16_t>(t - 1));
        return false;
    }
    if (const uint32_t root = load_u32(rdram, kGatheredTable)) store_u8(rdram, root + kVisibleByte, 0);
    store_u16(rdram, kGlowState, 4);
    return true;
}

// The timer: true (lowered by one) while it runs.
bool glow_timer_runs(uint8_t* rdram) {
    // A stored n gives n true answers and then a false one, so a state that starts with 95 lasts
    // 96 calls.
    const uint16_t t = load_u16(rdram, kGlowTimer);
    if (t != 0) store_u16(rdram, kGlowTimer, static_cast<uint16_t>(t - 1));
    return t != 0;
}
}  // namespace

// a0 actor object, a1 colour limit, a2 first wait: v0 1 once the glow-out has ended.
void func_80129554_1021D24(uint8_t* rdram, vuderu_context* ctx) {
    // Works on the shared gathered table without filling it, so the table must already hold this
    // actor's parts.
    const uint32_t object = arg0(ctx);
    const int32_t limit = static_cast<int32_t>(arg1(ctx));
    const uint32_t wait = arg2(ctx);
    const uint32_t slot = load_u32(rdram, object + 0x5C);
    if (slot == 0) {
        static cvlog::Limiter said{1};
        if (said.allow()) game_report("%s: actor 0x%08X has no slot record; nothing is done", kGlowName, object);
        return set_v0(ctx, 0);
    }
    const GlowOut g{rdram, ctx, object, slot, load_u32(rdram, slot + 0x04),
                    actor_parts::bounded_count(load_u16(rdram, slot + 0x0C), kGatheredTable, kGlowName)};
    switch (load_u16(rdram, kGlowState)) {
    case 0:
        // A wait of 60 stores 59 and makes state 1 last 60 calls. The wait must be at least 1,
        // because 0 wraps to 65535.
        store_u16(rdram, kGlowTimer, static_cast<uint16_t>(wait - 1));
        store_u16(rdram, kGlowState, 1);
        call(rdram, ctx, vram::sound_play_twin, kGlowSoundStart);
        return set_v0(ctx, 0);
    case 1:
        g.sparkle(0.0f);
        if (glow_timer_runs(rdram)) return set_v0(ctx, 0);
        call(rdram, ctx, vram::sound_play_twin, kGlowSoundSwitch);
        store_u16(rdram, kGlowTimer, 95);
        store_u16(rdram, kGlowIntensity, 0);
        glow_switch_to_silhouette(g);
        store_u16(rdram, kGlowState, 2);
        return set_v0(ctx, 0);
    case 2: {
        // Grows from 3 to 288 over the 96 calls of this state, taking the first sparkle value up
        // to 4.5 and the second to 2.25.
        const uint16_t n = static_cast<uint16_t>(load_u16(rdram, kGlowIntensity) + 3);
        store_u16(rdram, kGlowIntensity, n);
        g.sparkle(static_cast<float>(n) * 0.015625f);
        g.sparkle(static_cast<float>(n) * 0.0078125f);
        // Only the upper end is capped and the store keeps the low byte, so the limit has to lie
        // within 0 to 255: an uncapped 288 would be stored as 32.
        auto capped = [limit](int32_t v) { return v > limit ? limit : v; };
        // Red rises half as fast again as green and blue. Each colour is drawn once before the
        // loop, so all parts flicker alike.
        const int32_t r = capped(mips::trunc_w(static_cast<double>(n) * 1.5 + static_cast<double>(static_cast<int32_t>(g.random(20)))));
        const int32_t gr = capped(n + static_cast<int32_t>(g.random(20)));
        const int32_t b = capped(n + static_cast<int32_t>(g.random(20)));
        for (uint32_t i = 1; i < g.count; ++i) {
            if (!g.modelled(i)) continue;
            const uint32_t rec = g.record(i);
            if (rec == 0) continue;
            store_u8(rdram, rec + kRed, static_cast<uint8_t>(r));
            store_u8(rdram, rec + kGreen, static_cast<uint8_t>(gr));
            store_u8(rdram, rec + kBlue, static_cast<uint8_t>(b));
        }
        if (const uint32_t root = g.record(0)) {
            const double widen = load_f64(rdram, kGlowWiden);
            // The step is added to the current scale on each call, so the widening builds up; the
            // height is left alone.
            for (uint32_t axis : {kScaleX, kScaleZ})
                store_f32(rdram, root + axis, static_cast<float>(static_cast<double>(load_f32(rdram, root + axis)) + widen));
        }
        if (glow_timer_runs(rdram)) return set_v0(ctx, 0);
        store_u16(rdram, kGlowTimer, 31);
        glow_burst(g);
        call(rdram, ctx, vram::sound_play_twin, kGlowSoundBurst);
        // Full alpha and the new timer must be in place before the fade below, which already runs
        // its first step in this call.
        if (const uint32_t first = glow_first_record(g)) store_u8(rdram, first + kAlphaByte, 0xFF);
        store_u16(rdram, kGlowState, 3);
        return set_v0(ctx, glow_fade(g) ? 1 : 0);
    }
    case 3:
        return set_v0(ctx, glow_fade(g) ? 1 : 0);
    case 4:
        return set_v0(ctx, 1);
    default:
        return set_v0(ctx, 0);
    }
}

}  // namespace game
