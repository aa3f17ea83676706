// The puff turret (watches for the player, turns to it and blows puffs: slow
// and harmless at rest, twice as fast, rising and launching while alerted;
// shots only spark on it) and its puffs (grow with their speed, fade in and
// out, launch the player during their first 20 frames when blown alerted).
#include "game/field_objects/moving_object_steps.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"

namespace game::field_objects {

namespace puff_turret {
namespace u = update;
namespace v = ::game::vram;

// A turret that cycles through states on its timer while blowing puffs, and the update of the
// puffs themselves. The turret's watch starts an alert by storing a nonzero value in kAlert; that
// field sets the rate, speed and rise of the puffs and is handed on when one is spawned, until
// state 9 runs out and clears it. Each call ticks the timer, lets the state act, and only then
// blows, checks for shots and places the part, so a new heading or alert takes effect at once.
constexpr uint32_t kAlert = 0x92, kHeading = 0xA2, kFlags = 0xAC, kParam = 0xA8;
constexpr uint32_t kAlertedSounds = 0x80217C78, kRestingSounds = 0x80217C80;

// Built anew on each call with the player's position in `pl`, so the tests in one call agree on
// where the player is, while the object's own fields are read live.
struct Turret : u::ObjectView {
    u::Point pl;

    bool in_window() const {
        const float y = f(0x98);
        // The lower bound is included and the upper is not: a turret at height 100 accepts 85 up
        // to, but not at, 110.
        return pl.y >= y - 15.0f && pl.y < y + 10.0f;
    }
    bool sight_from(double x, double z) const {
        const u::Point p = at();
        const float y1 = static_cast<float>(static_cast<double>(p.y) + 1.0);
        // Both ends lie 1 above the turret, so the segment is level and the player's height plays
        // no part here; in_window judges that.
        return u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, {static_cast<float>(x), y1, static_cast<float>(z)},
                               {pl.x, y1, pl.z}) == 0;
    }
    void watch() const {
        if (blocked()) return;
        const u::Point p = at();
        const uint32_t hd = h(kHeading);
        // Flag bit 0 chooses the kind of watch. Clear, the turret looks all round and turns first
        // (state 4); set, it looks only ahead and goes straight to state 9 with its heading
        // unchanged.
        if ((b(kFlags) & 1) == 0) {
            if (!(player_near(p.x, p.z, 45.0f) && in_window() && sight_from(p.x, p.z))) return;
            go(4);
        } else {
            const float s = sin(hd), c = cos(hd);
            // The circle's centre is 35 ahead and its radius 30, so along the heading it covers 5
            // to 65.
            if (!(player_near(p.x + 35.0f * s, p.z + 35.0f * c, 30.0f) && in_window())) return;
            if (!sight_from(static_cast<double>(p.x) + 5.0 * s, static_cast<double>(p.z) + 5.0 * c)) return;
            go(9);
        }
        // Area 37 gives 3 * 10 + 20 = 50. The 20 keeps the value nonzero when tens() is 0, as a
        // value of 0 would mean rest.
        set_h(kAlert, tens() * 10 + 20);
        serial();
        play(u::triple_sound(rdram, ctx, o, kAlertedSounds));
    }
    void turn(uint16_t t) const {
        const u::Point p = at();
        const uint32_t a = atan2(pl.x - p.x, pl.z - p.z);
        const uint32_t hd = step_toward(h(kHeading), a, 68);
        set_h(kHeading, hd);
        // Turning lasts at least 30 counts and stops waiting for the aim at 90. Entering state 9
        // at 15 leaves half the 30 counts that watch's own go(9) gives.
        if ((t >= 30 && facing(hd, a, 68)) || t >= 90) go(9, 15);
    }
    void puffs(uint16_t t) const {
        const int16_t alert = static_cast<int16_t>(h(kAlert));
        // At rest counts 0, 4 and 8 blow a puff; alerted, 0, 2 and 4 do.
        if (blocked() || t % (alert == 0 ? 4 : 2) != 0) return;
        const float speed = static_cast<float>(d(alert == 0 ? 0x8021AAA0 : 0x8021AA98));
        float vy = 0.0f;
        if (alert != 0)
            vy = static_cast<float>(d(0x8021AAB0) + static_cast<double>(static_cast<int32_t>(random(35))) / d(0x8021AAA8));
        const u::Point p = at();
        const uint32_t hd = h(kHeading);
        const float s = sin(hd), c = cos(hd);
        // The puff starts 4.5 out along the heading and moves the same way, with the alert value
        // as its last argument.
        u::attached_child(rdram, ctx, o,
                          {static_cast<float>(static_cast<double>(p.x) + 4.5 * s),
                           static_cast<float>(static_cast<double>(p.y) + d(0x8021AAB8)),
                           static_cast<float>(static_cast<double>(p.z) + 4.5 * c)},
                          {speed * s, vy, speed * c}, h(0xA0), hd, h(0xA4), 16, 0, static_cast<uint32_t>(alert));
    }
    // A shot sparks on it and stops it; it takes no damage.
    void sparks() const {
        // The state is read again after the switch, so a turret dropped in this call already shows
        // 0, and a shot is then neither looked up nor released.
        const uint8_t st = b(u::kState);
        if (st == 0 || st == 7) return;
        const uint32_t shot = u::shot_reaching(rdram, ctx, o);
        if (shot == 0) return;
        stop();
        u::Point p = at();
        u::ranged_sound(rdram, ctx, p, 938);
        p.y += 2.0f;
        u::effect(rdram, ctx, p, 33);
        u::release_shot(rdram, ctx, shot);
    }
};

}  // namespace puff_turret

// a0 turret, a1 gathered-part table: always 1.
void puff_turret_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace puff_turret;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    uint32_t pr = 0;
    // enter has already set v0 when it fails, so a plain return is enough.
    if (!u::enter(rdram, ctx, table, 1, vram::puff_turret_update, pr)) return;
    const Turret tu{{rdram, ctx, o, table}, u::player_position(rdram, pr)};
    // Ticking before the switch lets a go() inside it have the last word on the timer.
    const uint16_t t = tu.tick();
    switch (tu.b(u::kState)) {
        case 0: return set_v0(ctx, 1);
        case 2: tu.watch(); break;
        case 4: tu.turn(t); break;
        case 9:
            if (t < 30) break;
            tu.go(15);
            tu.set_h(kAlert, 0);
            tu.play(u::triple_sound(rdram, ctx, o, kRestingSounds));
            break;
        case 15:
            // The player is not looked for during these 75 counts, since watch runs only in state
            // 2.
            if (t < 75) break;
            tu.go(2);
            tu.set_h(kAlert, 0);
            break;
        case 7:
            u::break_frame(rdram, ctx, o, t, 18, 0.0f);
            if (t < 4) break;
            tu.hide(0);
            u::drop(rdram, ctx, o);
            break;
        default: break;
    }
    tu.puffs(t);
    tu.sparks();
    tu.place(0, tu.at(), 0, tu.h(kHeading), 0);
    set_v0(ctx, 1);
}

// a0 puff, a1 gathered-part table: 0 once it has faded out.
void puff_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace puff_turret;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    if (!u::parts_present(rdram, table, 1, vram::puff_update)) return set_v0(ctx, 0);
    const u::ObjectView pu{rdram, ctx, o, table};
    const uint16_t t = pu.tick();
    const float vx = pu.f(u::kVx), vz = pu.f(u::kVz);
    // Growth follows the horizontal speed alone; vy is left out.
    const float grow = static_cast<float>(pu.d(0x8021AAC0) * static_cast<double>(pu.length(vx, vz)));
    const uint32_t r = pu.rec(0);
    for (uint32_t k : {0x18u, 0x1Cu, 0x20u}) store_f32(rdram, r + k, load_f32(rdram, r + k) + grow);
    pu.set_f(u::kVy, static_cast<float>(static_cast<double>(pu.f(u::kVy)) + pu.d(0x8021AAC8)));
    uint8_t alpha = load_u8(rdram, r + 0x4B);
    // Four steps of 48 add 192. Starting from alpha 0, the fall of 12 per call from count 20
    // reaches 12 at count 34, which is below 24 and ends the puff.
    if (t < 4) {
        store_u8(rdram, r + 0x4B, static_cast<uint8_t>(alpha + 48));
    } else if (t >= 20) {
        alpha = static_cast<uint8_t>(alpha - 12);
        store_u8(rdram, r + 0x4B, alpha);
        if (alpha < 24) return set_v0(ctx, 0);
    }
    const uint32_t param = load_u32(rdram, o + kParam);
    // Only a puff with a nonzero param can launch, and only before the fade begins at count 20.
    if (param != 0 && t < 20) {
        const uint32_t a = pu.atan2(vx, vz);
        call(rdram, ctx, field::vram::level_table_value, pu.b(u::kSubtype));
        // f0 still holds the value from the call above, so no other call may come between. A param
        // of 50 and a value of 1.5 make 75.
        const int32_t damage = mips::trunc_w(static_cast<float>(static_cast<int32_t>(param)) * ctx->f0.fl);
        if (u::launch_on_contact(rdram, ctx, pu.at(), 0.2f, a, 1.5f, load_f32(rdram, 0x8021AAD0), damage) != 0)
            u::effect(rdram, ctx, pu.at(), 2);
    }
    const u::Point p = pu.at();
    store_f32(rdram, r + 4, p.x);
    store_f32(rdram, r + 8, p.y);
    store_f32(rdram, r + 12, p.z);
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
