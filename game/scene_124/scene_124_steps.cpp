// Scene 124's routines written by hand: the sprite reset, place and animate
// routines and the sprite script's timeline.
#include <bit>

#include "game/scene_124/scene_124.h"
#include "game/scene_124/sprites.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/scene_124.h"

namespace game::scene_124 {

namespace {

namespace sv = ::game::step_services;

// Sprite i's words: game addresses, read and written through the checked access.
uint32_t active_word(uint32_t i) { return kSpriteActive + 4 * i; }
uint32_t frame_word(uint32_t i) { return kSpriteFrame + 4 * i; }
// Sprite i's set part (8 + i): a field of its compact record, its own visible byte.
steps::Target sprite_field(uint32_t i, uint32_t field, steps::Width w = steps::Width::f32) {
    return support_part_field(kFirstSpritePart + i, field, w);
}
void show(uint8_t* rdram, uint32_t i, uint8_t shown) {
    uint32_t at = 0;
    if (steps::reach(rdram, support_visible(kFirstSpritePart + i), at)) store_u8(rdram, at, shown);
}

// The timeline's placements: on frame e, sprite `sprite` at (x, y, z), then the sound.
struct Placement {
    uint32_t e;
    float x, y, z;
    int32_t sound;
};
constexpr Placement kPlacements[kSprites] = {
    {30, 230.0f, 20.0f, 5.0f, 1283},     {60, 170.0f, 20.0f, 10.0f, 1284},    {70, 210.0f, 20.0f, -14.0f, 1284},
    {90, 250.0f, 20.0f, -9.0f, 1284},    {95, 260.0f, 20.0f, -9.0f, 1284},    {110, 187.0f, 20.0f, -3.0f, 1284},
    {121, -130.0f, -59.0f, 33.0f, 1284}, {130, -130.0f, -55.0f, -16.0f, 1284}, {135, -130.0f, -14.0f, -22.0f, 1284},
    {170, -130.0f, -35.0f, 4.0f, 1284},  {190, -130.0f, -101.0f, 32.0f, 1284}, {195, -130.0f, -36.0f, 25.0f, 1284},
    {210, -130.0f, -72.0f, 47.0f, 1284}, {230, -130.0f, -70.0f, 11.0f, 1284},
};
constexpr uint32_t kTimelineEnd = 235;

// While a sprite routine runs its reports name it; its caller's name after.
class Naming {
public:
    explicit Naming(uint32_t vram) : saved_(steps::current_step_vram) { steps::current_step_vram = vram; }
    ~Naming() { steps::current_step_vram = saved_; }
    Naming(const Naming&) = delete;
    Naming& operator=(const Naming&) = delete;

private:
    uint32_t saved_;
};

}  // namespace

// Every sprite inactive at frame 0 and hidden.
void sprite_reset(uint8_t* rdram, vuderu_context*) {
    const Naming naming(vram::sprite_reset);
    for (uint32_t i = 0; i < kSprites; ++i) {
        store_u32(rdram, active_word(i), 0);
        store_u32(rdram, frame_word(i), 0);
        show(rdram, i, 0);
    }
}

// a0 = sprite i, a1 = on: active[i] = on, shown when on is nonzero; then its
// position (a2, a3 the bits of x and y, sp+16 z's).
void sprite_place(uint8_t* rdram, vuderu_context* ctx) {
    const Naming naming(vram::sprite_place);
    const uint32_t i = arg0(ctx), on = arg1(ctx);
    const uint32_t x = arg2(ctx), y = arg3(ctx), z = stack_arg(rdram, ctx, 4);
    store_u32(rdram, active_word(i), on);
    show(rdram, i, on != 0 ? 1 : 0);
    const uint32_t bits[3] = {x, y, z};
    for (uint32_t k = 0; k < 3; ++k) {
        uint32_t at = 0;
        if (steps::reach(rdram, sprite_field(i, 0x04 + 4 * k), at)) store_u32(rdram, at, bits[k]);
    }
}

// a0 = sprite i: while it is active, kind_entry_address(the set object, its
// record's +0x40, 1135, the entry of its frame), then frame = (frame + 1) mod
// N, the game's signed remainder; a frame count of 0 takes the break exit the
// game's division check takes. A missing part skips the call, the frame still moves.
void sprite_animate(uint8_t* rdram, vuderu_context* ctx) {
    const Naming naming(vram::sprite_animate);
    const uint32_t i = arg0(ctx);
    if (load_u32(rdram, active_word(i)) == 0) return;
    const int32_t frame = load_s32(rdram, frame_word(i));
    uint32_t field = 0;
    if (steps::reach(rdram, sprite_field(i, 0x40, steps::Width::u32), field))
        call(rdram, ctx, sv::kind_entry_address, load_u32(rdram, steps::shapes::kActor3Pair), field, static_cast<uint32_t>(kSpriteKind),
             load_u32(rdram, kFrameEntries + 4 * static_cast<uint32_t>(frame)));
    const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(frame) + 1u);
    store_u32(rdram, frame_word(i), static_cast<uint32_t>(mips::rem_checked(next, load_s32(rdram, kFrameCount), vram::sprite_animate)));
}

// The sprite script's step 3 on the frame timer (3, 1): at frame 235 the timer
// stopped and step 4 at once; on a placement's frame the sprite placed (on)
// and its sound; then, on every frame but the last, every sprite animated.
void sprite_timeline(uint8_t* rdram, vuderu_context* ctx) {
    steps::current_step_vram = 0x801E3450;  // the step its reports name
    const uint32_t e = call(rdram, ctx, sv::actor_frame_timer_elapsed, 3, 1);
    if (e == kTimelineEnd) {
        call(rdram, ctx, sv::actor_frame_timer_stop, 3, 1);
        set_v0(ctx, 4);
        return;
    }
    for (uint32_t i = 0; i < kSprites; ++i) {
        const Placement& p = kPlacements[i];
        if (p.e != e) continue;
        call_args(rdram, ctx, vram::sprite_place, {i, 1u, f32_bits(p.x), f32_bits(p.y), f32_bits(p.z)});
        call(rdram, ctx, sv::support_sound_play, static_cast<uint32_t>(p.sound));
        break;
    }
    steps::act(rdram, ctx, kAnimateAll);
    set_v0(ctx, 3);
}

}  // namespace game::scene_124
