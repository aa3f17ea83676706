// The part contact pass of encounters: the visible model parts that carry a
// contact type gathered by layer into three lists (player side, opponent side,
// others), each turned into contact points with a radius, and each side's
// attacking parts tested against the target parts of the other lists; hits go
// to the attacker's state record and its side record. Also the two vector
// rotations of the same code unit.
#include <bit>

#include "game/dlist/dlist_forms.h"
#include "game/kernel/tree_walk.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"

namespace game {

namespace {
constexpr uint32_t kContactLists[3] = {0x8005D050, 0x8005EF40, 0x80060E30};
constexpr uint32_t kContactCounts = 0x80062D20;  // u8 x 3
constexpr uint32_t kContactRecordBytes = 132, kContactListRecords = 60, kMaxContactPoints = 10;
constexpr uint32_t kContactSides[2] = {0x801BC03C, 0x801BC3D8};

// Contact record fields.
constexpr uint32_t kRecPart = 0x00, kRecPoints = 0x04, kRecLength = 0x7C, kRecCount = 0x80;
// Part state fields.
constexpr uint32_t kStPosition = 0x04, kStNumber = 0x68, kStFlags = 0x6C, kStRadius = 0x70, kStHitWord = 0x74;
constexpr uint32_t kStFirst = 0x98, kStSecond = 0xA4;
constexpr uint16_t kTarget = 0x0100, kAttacker = 0x0200, kTypeMask = 0x00F0, kPlayerSide = 0x0002, kOpponentSide = 0x0004;
// Side record fields.
constexpr uint32_t kSdEnable = 0x2DE, kSdHitCount = 0x2DF, kSdHits = 0x2E0, kSdPhase = 0x2E8, kSdFactor = 0x2EC;

uint32_t contact_record(uint32_t list, uint32_t i) { return kContactLists[list] + kContactRecordBytes * i; }
uint32_t state_of_record(uint8_t* rdram, uint32_t rec) { return load_u32(rdram, load_u32(rdram, rec + kRecPart) + 0x2C); }
// A record of `bytes` at a lies wholly in RDRAM.
bool in_rdram(uint32_t a, uint32_t bytes) { return a >= 0x80000000u && a <= 0x80800000u - bytes; }

void copy_point(uint8_t* rdram, uint32_t to, uint32_t from) {
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, to + k, load_u32(rdram, from + k));
}

float point_distance(uint8_t* rdram, vuderu_context* ctx, uint32_t a, uint32_t b) {
    call_args(rdram, ctx, vram::contact_point_distance,
              {load_u32(rdram, a), load_u32(rdram, a + 4), load_u32(rdram, a + 8), load_u32(rdram, b),
               load_u32(rdram, b + 4), load_u32(rdram, b + 8)});
    return ctx->f0.fl;
}

// Points of one record by its part's contact type.
void contact_points(uint8_t* rdram, vuderu_context* ctx, uint32_t list, uint32_t i) {
    const uint32_t rec = contact_record(list, i), st = state_of_record(rdram, rec);
    const uint32_t type = load_u16(rdram, st + kStFlags) & kTypeMask;
    const auto one_point = [&](uint32_t from) {
        copy_point(rdram, rec + kRecPoints, from);
        store_u8(rdram, rec + kRecCount, 1);
    };
    if (type == 0x10) {
        one_point(st + kStPosition);
    } else if (type == 0x20) {
        call(rdram, ctx, vram::contact_points_chain, rec, rec + kContactRecordBytes);
    } else if (type == 0x30) {
        one_point(st + kStFirst);
    } else if (type >= 0x40 && type <= 0x90) {
        for (uint32_t k = 0; k < 12; k += 4) {
            const double a = load_f32(rdram, st + kStFirst + k), b = load_f32(rdram, st + kStSecond + k);
            store_f32(rdram, rec + kRecPoints + k, static_cast<float>((a + b) * 0.5));
        }
        store_u8(rdram, rec + kRecCount, 1);
    } else if (type == 0xA0) {
        call(rdram, ctx, vram::contact_points_segment, rec);
    }
}

// Reported once per routine: a list full at 60 records, a chain without its
// next record.
void report_once(cvlog::Limiter& said, const char* text) {
    if (said.allow()) game_report("%s", text);
}
}  // namespace

// The pass: gathering, points, hit words cleared, each enabled side's attackers
// against the targets of the other lists.
void part_contact_pass(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, kContactSides[0] + kSdEnable) == 0 && load_u8(rdram, kContactSides[1] + kSdEnable) == 0) return;
    for (uint32_t n = 0; n < 3; ++n) store_u8(rdram, kContactCounts + n, 0);
    for (uint32_t bit = 0x8000; bit != 0; bit >>= 1) {
        const uint32_t view = kernel::layer_view(rdram, bit, [&](uint32_t p) {
            return call(rdram, ctx, vram::part_is_visible, p) != 0;
        });
        if (view != 0) call(rdram, ctx, vram::contact_gather, bit, view);
    }
    for (uint32_t n = 0; n < 3; ++n) {
        for (uint32_t i = 0; i < load_u8(rdram, kContactCounts + n); ++i) {
            const uint32_t st = state_of_record(rdram, contact_record(n, i));
            if ((load_u16(rdram, st + kStFlags) & (kTarget | kAttacker)) != 0) contact_points(rdram, ctx, n, i);
            store_u16(rdram, st + kStHitWord, 0);
        }
    }
    for (uint32_t s = 0; s < 2; ++s) {
        if (load_u8(rdram, kContactSides[s] + kSdEnable) == 0) continue;
        for (uint32_t i = 0; i < load_u8(rdram, kContactCounts + s); ++i) {
            const uint32_t a = contact_record(s, i);
            if ((load_u16(rdram, state_of_record(rdram, a) + kStFlags) & kAttacker) == 0) continue;
            for (uint32_t n = 0; n < 3; ++n) {
                if (n == s) continue;
                for (uint32_t j = 0; j < load_u8(rdram, kContactCounts + n); ++j) {
                    const uint32_t b = contact_record(n, j);
                    if ((load_u16(rdram, state_of_record(rdram, b) + kStFlags) & kTarget) != 0)
                        call(rdram, ctx, vram::contact_test, a, b, kContactSides[s]);
                }
            }
        }
    }
}

// a0 layer bit, a1 view part: the contact parts from the view on, depth first,
// appended to their side's list. A list holds 60 records: the game does not
// check; a part past them is left out, said once.
void contact_gather(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter said_full{1};
    const uint16_t bit = static_cast<uint16_t>(arg0(ctx));
    kernel::TraversalStack stack(rdram, kernel::kPassStack, "contact_gather");
    kernel::walk_depth_first(rdram, stack, arg1(ctx), [&](uint32_t p) {
        if ((load_u16(rdram, p + kernel::part::layers) & bit) == 0) return false;
        if (call(rdram, ctx, vram::part_is_visible, p) == 0) return false;
        if (load_u16(rdram, p + kernel::part::kind) != 6) return false;
        const uint16_t flags = load_u16(rdram, load_u32(rdram, p + kernel::part::state) + kStFlags);
        if ((flags & kTypeMask) == 0) return false;
        const uint32_t list = (flags & kPlayerSide) != 0 ? 0 : (flags & kOpponentSide) != 0 ? 1 : 2;
        const uint32_t count = load_u8(rdram, kContactCounts + list);
        if (count >= kContactListRecords) {
            report_once(said_full, "contact_gather (0x80006F8C): a contact list is full at 60 records; further parts are left out");
            return false;
        }
        store_u32(rdram, contact_record(list, count) + kRecPart, p);
        store_u8(rdram, kContactCounts + list, static_cast<uint8_t>(count + 1));
        return false;
    });
}

// a0 contact record, a1..a3 the start point (bits): points sampled strictly
// between the start and the part's first point, about a radius apart.
void contact_points_sample(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t rec = arg0(ctx), st = state_of_record(rdram, rec);
    const float s[3] = {std::bit_cast<float>(arg1(ctx)), std::bit_cast<float>(arg2(ctx)), std::bit_cast<float>(arg3(ctx))};
    const uint32_t end = st + kStFirst;
    call_args(rdram, ctx, vram::contact_point_distance,
              {arg1(ctx), arg2(ctx), arg3(ctx), load_u32(rdram, end), load_u32(rdram, end + 4), load_u32(rdram, end + 8)});
    const float length = ctx->f0.fl;
    store_f32(rdram, rec + kRecLength, length);
    int32_t n = mips::trunc_w(static_cast<double>(length / load_f32(rdram, st + kStRadius)) + 0.5) - 1;
    if (n < 1) n = 1;
    if (n > static_cast<int32_t>(kMaxContactPoints)) n = kMaxContactPoints;
    store_u8(rdram, rec + kRecCount, static_cast<uint8_t>(n));
    float step[3];
    for (uint32_t c = 0; c < 3; ++c) step[c] = (load_f32(rdram, end + 4 * c) - s[c]) / static_cast<float>(n + 1);
    for (int32_t k = 1; k <= n; ++k)
        for (uint32_t c = 0; c < 3; ++c)
            store_f32(rdram, rec + kRecPoints + 12 * (k - 1) + 4 * c, s[c] + static_cast<float>(k) * step[c]);
}

// a0 contact record, a1 the record whose part's first point is the start. The
// record after the last of a list is not filled in the pass: one whose part
// word lies outside RDRAM gives no points, said once.
void contact_points_chain(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter said_unfilled{1};
    const uint32_t rec = arg0(ctx), other = arg1(ctx);
    const uint32_t part = load_u32(rdram, other + kRecPart);
    const uint32_t st = in_rdram(part, 0x30) ? load_u32(rdram, part + 0x2C) : 0;
    if (!in_rdram(st, 0xB8)) {
        report_once(said_unfilled, "contact_points_chain (0x80007328): the next contact record holds no part; no points");
        store_u8(rdram, rec + kRecCount, 0);
        return;
    }
    const uint32_t s = st + kStFirst;
    call(rdram, ctx, vram::contact_points_sample, rec, load_u32(rdram, s), load_u32(rdram, s + 4), load_u32(rdram, s + 8));
}

// a0 contact record: sampled from the part's second point to its first.
void contact_points_segment(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t rec = arg0(ctx), s = state_of_record(rdram, rec) + kStSecond;
    call(rdram, ctx, vram::contact_points_sample, rec, load_u32(rdram, s), load_u32(rdram, s + 4), load_u32(rdram, s + 8));
}

// a0 attacker record, a1 target record, a2 the attacker side's record: the
// first pair of points closer than the radii is a hit.
void contact_test(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx), b = arg1(ctx), side = arg2(ctx);
    const uint32_t sa = state_of_record(rdram, a), sb = state_of_record(rdram, b);
    const float limit = load_f32(rdram, sb + kStRadius) + load_f32(rdram, side + kSdFactor) * load_f32(rdram, sa + kStRadius);
    const int32_t na = load_s8(rdram, a + kRecCount), nb = load_s8(rdram, b + kRecCount);
    for (int32_t i = 0; i < na; ++i) {
        for (int32_t j = 0; j < nb; ++j) {
            if (!(point_distance(rdram, ctx, a + kRecPoints + 12 * i, b + kRecPoints + 12 * j) < limit)) continue;
            if (load_u8(rdram, side + kSdPhase) == 0) {
                store_u8(rdram, side + kSdPhase, 1);
                store_u8(rdram, side + kSdHitCount, 0);
            }
            const uint16_t word = load_u16(rdram, sa + kStHitWord);
            const uint16_t hits = word == 0 ? 0x0201 : static_cast<uint16_t>(word + 1);
            store_u16(rdram, sa + kStHitWord, hits);
            const uint32_t h = hits & 0xFF;
            if (h < 9) store_u32(rdram, sa + kStHitWord + 4 * h, load_u32(rdram, b + kRecPart));
            const uint32_t count = load_u8(rdram, side + kSdHitCount);
            if (load_u8(rdram, side + kSdPhase) == 1 && count < 8) {
                store_u8(rdram, side + kSdHits + count, static_cast<uint8_t>(load_u8(rdram, sb + kStNumber) + 1));
                store_u8(rdram, side + kSdHitCount, static_cast<uint8_t>(count + 1));
            }
            return;
        }
    }
    if (load_u8(rdram, side + kSdPhase) == 1) {
        store_u8(rdram, side + kSdPhase, 2);
        store_u8(rdram, side + kSdEnable, 0);
    }
}

// Point A in a0-a2, point B in a3 and the stack words +0x10, +0x14 (bits):
// f0 their distance.
void contact_point_distance(uint8_t* rdram, vuderu_context* ctx) {
    const auto f = [](uint32_t bits) { return std::bit_cast<float>(bits); };
    const float dx = f(arg0(ctx)) - f(arg3(ctx)), dy = f(arg1(ctx)) - f(stack_arg(rdram, ctx, 4)),
                dz = f(arg2(ctx)) - f(stack_arg(rdram, ctx, 5));
    ctx->f12.fl = dx * dx + dy * dy + dz * dz;
    call(rdram, ctx, vram::float_sqrt);
}

// a0 three floats, a1 angle: the pair of components (u, v) turned in place:
// u' = u cos - v sin, v' = u sin + v cos.
void vector_rotate(uint8_t* rdram, vuderu_context* ctx, uint32_t u, uint32_t v) {
    const uint32_t vec = arg0(ctx), angle = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(arg1(ctx))));
    call(rdram, ctx, vram::angle_sin, angle);
    const float s = ctx->f0.fl;
    call(rdram, ctx, vram::angle_cos, angle);
    const float c = ctx->f0.fl;
    const float a = load_f32(rdram, vec + 4 * u), b = load_f32(rdram, vec + 4 * v);
    store_f32(rdram, vec + 4 * u, a * c - b * s);
    store_f32(rdram, vec + 4 * v, a * s + b * c);
}

}  // namespace game
