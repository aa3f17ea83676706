// Camera obstruction avoidance: probes along and beside the line of sight from
// the eye to a point 15 units above the player; when geometry blocks them the
// eye turns around the player, first in pitch, then in yaw, in steps until the
// probes come free (at most 51 steps each), and the new eye is written to the
// camera slot. The look-at point never changes.
#include <cmath>
#include <cstdlib>

#include "common/log.h"
#include "game/collision/camera_probes.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"

namespace game {

namespace {
using namespace camera;

constexpr uint32_t kToggle = 0x80164E10;    // u8, bit 0 flipped by the pad
constexpr uint32_t kYawTurn = 0x80164E20;   // s16, the yaw search's accumulated turn
constexpr uint32_t kEase = 0x8018B2B8;      // double K1
constexpr uint32_t kShrink = 0x8018B2C0;    // double K2
constexpr uint32_t kSmooth = 0x8018B2C8;    // double K3
constexpr uint32_t kWallMotion = 0x01680053;
constexpr uint32_t kBoth = 0x11, kFront = 0x01;  // side modes of the any-hit test
constexpr int kMaxSteps = 51;
constexpr const char* kKeepName = GAME_REPORT_NAME(camera_keep_player_visible);

// Pitch is held strictly inside a quarter turn (2048 of 8192 units), so 2100 becomes 2047 and the
// search cannot carry the eye over or under the player.
int32_t clamp_pitch(int32_t p) { return p >= 2048 ? 2047 : p <= -2048 ? -2047 : p; }

struct Work {
    uint8_t* rdram;
    vuderu_context* ctx;
    float cosine(int32_t a) { return cos_of(rdram, ctx, a); }
    float sine(int32_t a) { return sin_of(rdram, ctx, a); }
    // p + n·(cos e cos y, sin e, cos e sin y).
    Vec along(const Vec& p, float n, int32_t e, int32_t y) {
        const float ce = cosine(e);
        return {p[0] + n * (ce * cosine(y)), p[1] + n * sine(e), p[2] + n * (ce * sine(y))};
    }
    Vec beside(const Vec& p, float n, int32_t a, float dy) {
        return {p[0] + n * cosine(a), p[1] + dy, p[2] + n * sine(a)};
    }
    bool hit(uint32_t mode, const Vec& s, const Vec& t) { return any_hit(rdram, ctx, mode, s, t) != 0; }
    float length(float x, float y, float z) { return sqrt_of(rdram, ctx, x * x + y * y + z * z); }
    float flat(float x, float z) { return sqrt_of(rdram, ctx, x * x + z * z); }
    int32_t atan2(float y, float x) { return static_cast<int32_t>(atan2_of(rdram, ctx, y, x)); }
    // Every search step leaves 2 in camera_handover. The kind-2 controller's set-up takes its
    // hand-over path only for the value 1, so this mark does not start it.
    void searched() { store_u8(rdram, gs::at(gs::camera_handover), 2); }
};

// One side pair at direction a: how far the filtered queries from either end get.
struct Side {
    // toward_player is tested only when the pair is blocked. It then means that the short step
    // from the point above the player to its side point is itself blocked.
    bool blocked = false, toward_player = false;
    float forward, backward, length;
};
Side side_pair(Work& w, const Vec& t, const Vec& eye, const Vec& p, int32_t a) {
    const Vec near_player = w.beside(Vec{p[0], t[1], p[2]}, 3.0f, a, 0.0f);
    const Vec near_eye = w.beside(eye, 4.5f, a, 0.0f);
    Side s;
    s.length = w.length(near_player[0] - near_eye[0], near_player[1] - near_eye[1], near_player[2] - near_eye[2]);
    // Both directions report the distance from the eye's side point, so forward gives the near
    // face of an obstacle and backward its far face. A direction that meets nothing counts as the
    // full length.
    auto reach = [&](const Vec& from, const Vec& to) {
        if (segment_query(w.rdram, w.ctx, vram::segment_hit_test_filter2, from, to) == 0) return s.length;
        s.blocked = true;
        const Vec c = query_contact(w.rdram);
        return w.length(c[0] - near_eye[0], c[1] - near_eye[1], c[2] - near_eye[2]);
    };
    s.forward = reach(near_eye, near_player);
    s.backward = reach(near_player, near_eye);
    if (s.blocked) s.toward_player = w.hit(kFront, t, near_player);
    return s;
}

// The fraction is the middle of the obstacle along the side line, measured from the eye: forward 8
// and backward 12 over a length of 20 give 0.5. It travels in f12; the 0 only fills a0, because
// the callee takes the result address from a1.
float ease(uint8_t* rdram, vuderu_context* ctx, const Side& s) {
    StackFrame frame(ctx, 8);
    ctx->f12.fl = static_cast<float>((static_cast<double>(s.forward) + s.backward) * 0.5 / s.length);
    call(rdram, ctx, vram::camera_ease_fraction, 0u, frame.addr(0));
    return load_f32(rdram, frame.addr(0));
}
}  // namespace

// f12 x, a1 the address of the result: 0.5 + sqrt(x - 0.75) above 0.75, else
// (1 - sqrt(K1 (0.75 - x))) / 2.
void camera_ease_fraction(uint8_t* rdram, vuderu_context* ctx) {
    const double x = ctx->f12.fl;
    const uint32_t out = arg1(ctx);
    double r;
    // The two branches meet at x = 0.75, where both give 0.5. At x = 1 the first gives (sqrt(1) +
    // 1) / 2 = 1.
    if (x > 0.75)
        r = (sqrt_of(rdram, ctx, static_cast<float>(4.0 * (x - 0.75))) + 1.0) * 0.5;
    else
        r = (1.0 - sqrt_of(rdram, ctx, static_cast<float>(load_f64(rdram, kEase) * (0.75 - x)))) * 0.5;
    store_f32(rdram, out, static_cast<float>(r));
}

// f12 the player's horizontal movement this frame, f14 its vertical movement.
void camera_keep_player_visible(uint8_t* rdram, vuderu_context* ctx) {
    const float h = ctx->f12.fl, v = ctx->f14.fl;
    Work w{rdram, ctx};
    // 1. The toggle.
    if ((load_u16(rdram, gs::at(gs::pad_copy + 2)) & 0x0200) && (load_u16(rdram, gs::at(gs::pad_copy + 4)) & 0x0002))
        store_u8(rdram, kToggle, load_u8(rdram, kToggle) ^ 1);
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    // Everything below reads through these two addresses, so a zero in either ends the pass with
    // the camera slot untouched. The toggle has already been handled by then.
    if (player == 0 || root == 0) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow()) cvlog::log(cvlog::Game, "%s: no player object or root part; the camera stays", kKeepName);
        return;
    }
    const uint32_t s = slot(rdram, kKeepName);
    // 2. Measure.
    int32_t y0;
    {
        StackFrame frame(ctx, 8);
        call(rdram, ctx, vram::get_camera_angles, frame.addr(0), frame.addr(2));
        // y0 is the camera's yaw before this pass moves anything; step 9 needs it as the base of
        // its smoothing.
        y0 = load_s16(rdram, frame.addr(0));
    }
    const Vec p = load_vec(rdram, load_u32(rdram, root + 0x2C) + 4);
    const Vec look = load_vec(rdram, s + kLookX);
    Vec eye = load_vec(rdram, s + kEyeX);
    const Vec t = {p[0], static_cast<float>(p[1] + 15.0), p[2]};
    const Vec d = sub(t, eye);
    const float hdist0 = w.flat(d[0], d[2]);
    const float dist = w.length(d[0], d[1], d[2]);
    const int32_t yaw = w.atan2(d[2], d[0]) & 0x1FFF;
    const int32_t pitch = wrap13(w.atan2(d[1], hdist0));
    // This eye to look-at distance is taken before the pitch search, which restores it when it
    // places the eye.
    const float d0 = w.length(eye[0] - look[0], eye[1] - look[1], eye[2] - look[2]);
    // 3. Vertical probes.
    const int32_t up = wrap13(pitch + 2048), dn = wrap13(pitch - 2048);
    const Vec a_up = w.along(t, 3.0f, up, yaw), b_up = w.along(eye, 4.5f, up, yaw);
    const Vec a_dn = w.along(t, 3.0f, dn, yaw), b_dn = w.along(eye, 4.5f, dn, yaw);
    const bool r_up = w.hit(kBoth, b_up, a_up);
    // The near tests tell whether geometry already lies between the eye and its own shifted point.
    // If it does, that side does not start a pitch search.
    const bool r_up_near = r_up && w.hit(kFront, eye, b_up);
    const bool r_dn = w.hit(kBoth, b_dn, a_dn);
    const bool r_dn_near = r_dn && w.hit(kFront, eye, b_dn);
    // 4. The wall-normal case, or the pitch direction.
    bool flag = false;
    int32_t wall_yaw = 0, pitch_dir = 0;
    const uint32_t model = load_u32(rdram, player + 0x5C);
    if (r_dn && model != 0 && load_u32(rdram, model + 0x1C) == kWallMotion) {
        const uint32_t n = gs::at(gs::query_normal);
        // The normal is zeroed before each query so that an older one cannot be taken for a new
        // result. wall_yaw uses what stands after the second query, cast from the player's end
        // towards the eye.
        store_vec(rdram, n, {0.0f, 0.0f, 0.0f});
        segment_query(rdram, ctx, vram::segment_hit_test, b_dn, a_dn);
        store_vec(rdram, n, {0.0f, 0.0f, 0.0f});
        segment_query(rdram, ctx, vram::segment_hit_test, a_dn, b_dn);
        // Half a turn is added because candidate() subtracts the yaw direction from the player's
        // position. A normal at 1000 gives 5096, which puts the eye at direction 1000 from the
        // player, on the side the normal faces.
        wall_yaw = (w.atan2(load_f32(rdram, n + 8), load_f32(rdram, n)) + 4096) & 0x1FFF;
        flag = true;
    } else if (r_up && !r_up_near && !r_dn) {
        // A larger pitch lowers the eye, since the search subtracts dist times its sine. A blocked
        // upper probe therefore moves the eye down, and a blocked lower one moves it up.
        pitch_dir = 1;
    } else if (r_dn && !r_dn_near && !r_up) {
        pitch_dir = -1;
    }
    // 5. The pitch search.
    if (pitch_dir != 0) {
        // The step grows with the vertical movement and is at least 1 when there is none: 2.5
        // gives 2.5 * 16 + 1 = 41 units.
        const int16_t n = static_cast<int16_t>(mips::trunc_w(std::fabs(static_cast<double>(v)) * 16.0 + 1.0));
        const float step = static_cast<float>(pitch_dir * n);
        int32_t pp = pitch;
        Vec c;
        for (int i = 0; i < kMaxSteps; ++i) {
            pp = clamp_pitch(wrap13(mips::trunc_w(step + static_cast<float>(pp))));
            const float cp = w.cosine(pp);
            c = {t[0] - dist * (cp * w.cosine(yaw)), static_cast<float>(t[1] - static_cast<double>(dist * w.sine(pp))),
                 t[2] - dist * (cp * w.sine(yaw))};
            // Only the side that was blocked is tested again: above the line for direction 1,
            // below it for -1.
            const int32_t across = wrap13(pp + 2048 * pitch_dir);
            const bool blocked = w.hit(kBoth, w.along(c, 4.5f, across, yaw), w.along(t, 3.0f, across, yaw));
            w.searched();
            if (!blocked) break;
        }
        // The candidate lies on a circle around the player, but the camera looks at another point.
        // Only the pitch from the candidate to the look-at is kept, and the eye is set back from
        // the look-at by the old distance d0.
        const int32_t q = clamp_pitch(
            wrap13(w.atan2(look[1] - c[1], w.flat(look[0] - c[0], look[2] - c[2]))));
        store_vec(rdram, s + kEyeX, w.along(look, -d0, q, yaw));
    }
    // 6. Side probes from the current eye.
    eye = load_vec(rdram, s + kEyeX);
    float hdist = w.flat(p[0] - eye[0], p[2] - eye[2]);
    const float dh = w.flat(eye[0] - look[0], eye[2] - look[2]);
    const bool direct = w.hit(kBoth, eye, t);
    const Side minus = side_pair(w, t, eye, p, (yaw + 6144) & 0x1FFF);
    const Side plus = side_pair(w, t, eye, p, (yaw + 2048) & 0x1FFF);
    // 7. The yaw direction and the ease factor.
    int32_t dir = 0, start = wall_yaw;
    if (flag) {
        dir = -1;
    } else if (minus.blocked && plus.blocked) {
        // With both sides blocked no direction is better, so the search borrows the wall case: a
        // fixed start yaw and large steps.
        flag = true, start = 1024, dir = -1;
    } else if ((minus.blocked && !minus.toward_player) || (direct && minus.toward_player)) {
        dir = -1;
    } else if ((plus.blocked && !plus.toward_player) || (direct && plus.toward_player)) {
        dir = 1;
    }
    // When both sides are blocked the minus side supplies the factor; with neither blocked it is
    // 1.
    const float e = minus.blocked ? ease(rdram, ctx, minus) : plus.blocked ? ease(rdram, ctx, plus) : 1.0f;
    // 8. The yaw search.
    auto height = [&] {
        // The height goes an eighth of the way to its goal, 25 plus the extra height above the
        // player. With the eye at 40 and a goal of 56 it gives 42. It starts from the unmoved eye,
        // so further steps do not add to it.
        return static_cast<float>(eye[1] + (load_f32(rdram, gs::at(gs::camera_extra_height)) + (p[1] + 25.0) - eye[1]) *
                                               0.125);
    };
    auto candidate = [&](int32_t y) {
        return Vec{p[0] - hdist * w.cosine(y), height(), p[2] - hdist * w.sine(y)};
    };
    Vec c = eye;
    int32_t y = yaw, size, steps = 0;
    bool run = dir != 0;
    if (flag) {
        y = start;
        w.searched();
        c = candidate(y);
        // If the start yaw is already free, the loop is skipped and that candidate is used as it
        // is.
        run = w.hit(kBoth, c, t);
        size = 1024;
    } else {
        const float m = h > std::fabs(v) ? h : std::fabs(v);
        // The larger of the two movements sets the step: 2 across, 1 down and an ease of 0.5 give
        // 0.5 * 16 * 2 + 1 = 17 units.
        size = mips::trunc_w(static_cast<double>(e) * 16.0 * m + 1.0);
    }
    store_u16(rdram, kYawTurn, 0);
    while (run && steps < kMaxSteps) {
        const float turn = static_cast<float>(dir) * static_cast<float>(size);
        int32_t acc = static_cast<int16_t>(mips::trunc_w(turn + static_cast<float>(load_s16(rdram, kYawTurn))));
        store_u16(rdram, kYawTurn, static_cast<uint16_t>(acc));
        // Past a full turn the count drops by 8192 and the radius is scaled by K2, unless that
        // would bring it to 20 or less. With steps of 1024, eight steps try the whole circle at
        // the first radius and the ninth changes it.
        if (std::abs(acc) >= 8193) {
            acc = mips::trunc_w(static_cast<float>(acc) - static_cast<float>(dir) * 8192.0f);
            store_u16(rdram, kYawTurn, static_cast<uint16_t>(acc));
            const double shrunk = load_f64(rdram, kShrink) * hdist;
            if (shrunk > 20.0) hdist = static_cast<float>(shrunk);
        }
        y = mips::trunc_w(turn + static_cast<float>(y)) & 0x1FFF;
        c = candidate(y);
        bool blocked = false;
        // The test repeats whichever probe caused the turn: the direct line in the wall case or
        // when the player's side is tight, otherwise the one blocked side line.
        if (flag || (direct && (minus.toward_player || plus.toward_player))) {
            blocked = w.hit(kBoth, c, t);
        } else if (minus.blocked && !minus.toward_player) {
            const int32_t a = (y + 6144) & 0x1FFF;
            blocked = w.hit(kFront, w.beside(c, 4.5f, a, 0.0f), w.beside(p, 3.0f, a, 15.0f));
        } else if (plus.blocked && !plus.toward_player) {
            const int32_t a = (y + 2048) & 0x1FFF;
            blocked = w.hit(kFront, w.beside(c, 4.5f, a, 0.0f), w.beside(p, 3.0f, a, 15.0f));
        }
        ++steps;
        w.searched();
        // If all steps are used up while still blocked, the last candidate stands and is placed
        // below.
        if (!blocked) break;
    }
    // 9. The final placement.
    int32_t ny = w.atan2(look[2] - c[2], look[0] - c[0]) & 0x1FFF;
    // Outside the wall case the yaw covers only the K3 share of the way from y0. Wrapping the
    // difference keeps the turn short across zero: from 8100 to 100 is 192, not -8000.
    if (!flag)
        ny = static_cast<int16_t>(
            mips::trunc_w(load_f64(rdram, kSmooth) * wrap13(ny - y0) + static_cast<double>(y0)));
    // The eye takes the candidate's height but keeps its old horizontal distance dh from the
    // look-at, whatever the search did to hdist. The wall case writes even after no steps, because
    // its start yaw alone has moved the candidate.
    if (flag || steps > 0)
        store_vec(rdram, s + kEyeX, {look[0] - dh * w.cosine(ny), c[1], look[2] - dh * w.sine(ny)});
}

}  // namespace game
