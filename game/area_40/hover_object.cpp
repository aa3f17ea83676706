// The hovering object of areas 40-49: three parts that bob and give off a
// particle every frame; on flag 312 with a player that takes orders, an
// exchange of actions and a first message, five messages each with its view,
// then its part 2 fades in, a ring of particles, the fade-out, the flight in a
// straight line to the player, a burst of particles around the player, the
// last action and flag 317 for the warp device.
#include "game/area_40/creature_event.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace ce = creature;

namespace hover {
// kFrame drives the bobbing and kStep is the counter that the states share, so a state must clear
// kStep before handing over to one that counts. kVelocity and kX each begin a run of three floats.
constexpr uint32_t kVelocity = 0x40, kFrame = 0x90, kStep = 0x92, kX = 0x98, kY = 0x9C, kZ = 0xA0;
constexpr uint32_t kTrail = 0x8025DE24;  // the child of the sparkle state, destroyed in the flight
constexpr uint32_t kRise = 0x8025DCD0;   // f32, the particles' vertical speed
constexpr float kGlide = 4294967296.0f;  // the camera code derives the look-at speed
// kOpen is only waited for here. The other five are raised in rising order as the scene advances,
// and kStill is also read back by the animation to stop the bobbing.
constexpr uint16_t kOpen = 312, kCalled = 313, kStill = 314, kRing = 315, kBurst = 316, kGo = 317;
constexpr char kName[] = "hovering object";
using C = Colour;
using S = Shown;
// The order matters, because the states address parts by index: part 0 is the one that flies to
// the player, part 1 is faded out, and part 2 is faded in and then out with it. Part 2 starts
// hidden with a last colour value of 0.
constexpr EventPart kParts[3] = {
    {.priority = 0x80000300, .kind = 3, .entry = 2, .render = 0x60300, .list = 0x80175C58, .asset_kind = 0x375,
     .asset_entry = 0, .c1 = C::all, .colour1 = {255, 255, 255, 255}, .visible = S::hidden},
    {.priority = 0x80000300, .kind = 0x4D9, .entry = 0, .render = 0x500, .list = 0x80259920, .c1 = C::all,
     .colour1 = {0, 0, 0, 255}, .c2 = C::env},
    {.priority = 0x80000300, .kind = 0x4D9, .entry = 0, .render = 0x100, .list = 0x80259978, .c1 = C::all,
     .colour1 = {0, 0, 0, 0}, .visible = S::hidden},
};
constexpr uint32_t kScales[3] = {0x8025DBF8, 0x8025DBFC, 0x8025DC00};
// One step of the conversation: its view, then its message.
struct Talk {
    // text and number go only to the camera request; message is what starts the spoken line.
    uint32_t text;
    uint16_t number;
    float eye[3], look[3];
    uint32_t message;
};
constexpr Talk kTalk[5] = {
    {0x8025D950, 1161, {-44.0f, 41.0f, 0.0f}, {3.0f, 28.0f, -1.0f}, 0x80259AAC},
    {0x8025D98C, 1171, {-7.0f, 53.0f, 6.0f}, {2.0f, 37.0f, -3.0f}, 0x80259BE4},
    {0x8025D9C8, 1181, {29.0f, 73.0f, 28.0f}, {1.0f, 36.0f, 11.0f}, 0x80259D38},
    {0x8025DA04, 1191, {-100.0f, 6.0f, 10.0f}, {3.0f, 22.0f, 10.0f}, 0x80259EA4},
    {0x8025DA40, 1201, {-15.0f, 44.0f, 0.0f}, {2.0f, 42.0f, 0.0f}, 0x80259FF0},
};
using Act = area_modules::ActionRow;
constexpr Act kGreet{3, 0x0000, 0x04100026, 3.0f, true, 15};
constexpr Act kStand{4, 0x1100, 0x04100026, 3.0f, false, 0};
constexpr Act kListen{5, 0x1000, 0x03480027, 4.0f, true, 10};
constexpr Act kTalkPose{4, 0x1100, 0x03480028, 4.0f, false, 0};
constexpr Act kCalledAct{5, 0x1002, 0x03480027, 10.0f, true, 20};
constexpr Act kLean{5, 0x1000, 0x04100031, 3.0f, true, 1};
constexpr Act kLast{5, 0x1100, 0x0348007A, 10.0f, true, 15};
}  // namespace hover

namespace {
struct Position {
    float x, y, z;
};
// The position kept in the object, which is the master copy: the animation and the flight copy
// from it into the parts.
Position where(uint8_t* rdram, uint32_t o) {
    return {load_f32(rdram, o + hover::kX), load_f32(rdram, o + hover::kY), load_f32(rdram, o + hover::kZ)};
}
uint32_t part_of(uint8_t* rdram, uint32_t o, uint32_t i, uint32_t routine) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, hover::kName, routine);
}
// Uses the part itself, not the compact record that part_of returns, because the visible byte
// belongs to the part. A missing part is passed over.
void show(uint8_t* rdram, uint32_t o, uint32_t i, bool shown, uint32_t routine) {
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, hover::kName, routine))
        store_u8(rdram, p + kernel::part::visible, shown ? 1 : 0);
}
void act(uint8_t* rdram, vuderu_context* ctx, const hover::Act& a) {
    am::request_action(rdram, ctx, a);  // a refusal is not looked at
}
bool idle(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, fcv::player_action_get) == 0; }
// Fills in the camera values that are the same for the whole scene. Callers with mode 1 ask once
// and pass speeds of 0; callers with mode 2 pass an eye speed and kGlide and repeat the request on
// each frame of the move.
void view(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t text, uint16_t number, uint32_t mode, float eye_speed,
          const float (&eye)[3], float look_speed, const float (&look)[3]) {
    const am::CameraRow row{text, number, 0, mode, eye_speed, {eye[0], eye[1], eye[2]}, look_speed,
                            {look[0], look[1], look[2]}, 0.0f, 55.0f, -1, -1};
    am::camera_request(rdram, ctx, o, row);
}
void animate(uint8_t* rdram, vuderu_context* ctx, uint32_t o) { call(rdram, ctx, vram::hover_object_animate, o, am::kGatheredParts); }
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t s) { call(rdram, ctx, gv::object_set_state, o, s); }
// Returns the count before the increment, so the first call after a reset gives 0 and a test for c
// == 8 is met on the ninth pass.
uint16_t step_count(uint8_t* rdram, uint32_t o) {
    const uint16_t c = load_u16(rdram, o + hover::kStep);
    store_u16(rdram, o + hover::kStep, static_cast<uint16_t>(c + 1));
    return c;
}
// When there is no player record, ok is false and the position is all zeros, so callers must look
// at ok before using it.
Position player(uint8_t* rdram, uint32_t routine, bool* ok) {
    const uint32_t root = am::player_root_state(rdram, hover::kName, routine);
    *ok = root != 0;
    return root != 0 ? Position{load_f32(rdram, root + 4), load_f32(rdram, root + 8), load_f32(rdram, root + 12)} : Position{};
}
// The sum is cut to a byte and would wrap past 0 or 255; the callers' own limits keep it from
// doing so. The new value is returned.
uint8_t add_alpha(uint8_t* rdram, uint32_t c, int step) {
    const uint8_t a = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) + step);
    store_u8(rdram, c + 0x4B, a);
    return a;
}
}  // namespace

void hover_object_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::hover_object_init;
    ce::build_parts(rdram, ctx, o, hover::kParts, 3, hover::kName, at);
    for (uint32_t i = 0; i < 3; ++i)
        if (const uint32_t c = part_of(rdram, o, i, at)) {
            // Each part has one scale in module memory, used for all three axes.
            const float s = load_f32(rdram, hover::kScales[i]);
            for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, s);
            if (i == 0) store_u8(rdram, c + 0x4C, 26), store_u8(rdram, c + 0x4D, 255), store_u8(rdram, c + 0x4E, 102);
        }
    store_u16(rdram, o + hover::kFrame, 0);
    store_u16(rdram, o + hover::kStep, 0);
    for (uint32_t f : {hover::kX, hover::kY, hover::kZ}) store_f32(rdram, o + f, 0.0f);
    call(rdram, ctx, gv::object_set_freezable, o);
    next(rdram, ctx, o, vram::hover_object_wait_flag);
}

// Shared by the states up to the fade-out, which call it once on each pass. The flight and the
// finale leave it out, so from then on the object's position is changed by the flight alone.
void hover_object_animate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::hover_object_animate;
    const uint16_t c = load_u16(rdram, o + hover::kFrame);
    store_u16(rdram, o + hover::kFrame, static_cast<uint16_t>(c + 1));
    // Y swings between -5 and 0. A cycle takes about 273 frames (8192 / 30): at c = 68 the angle
    // is 2040, almost a quarter turn, and Y is close to 0. The 16-bit counter can wrap without a
    // jump, since 65536 is a whole number of turns. Once kStill is set, Y keeps its last value.
    if (!ce::flag(rdram, ctx, hover::kStill))
        store_f32(rdram, o + hover::kY, static_cast<float>(ce::sin_of(rdram, ctx, (c * 30u) & 0x1FFF) * 2.5 - 2.5));
    // Part 0 is left out because it is hidden here and gets its position during the flight.
    for (uint32_t i : {1u, 2u})
        if (const uint32_t p = part_of(rdram, o, i, at)) store_f32(rdram, p + 0x08, load_f32(rdram, o + hover::kY));
    // A random direction puts the frame's particle on a circle of radius 7, 35 units above the
    // object's Y.
    const uint32_t a = ce::random(rdram, ctx, 8192);
    const Position p = where(rdram, o);
    const double s = ce::sin_of(rdram, ctx, a & 0x1FFF), k = ce::cos_of(rdram, ctx, a & 0x1FFF);
    ce::particle(rdram, ctx, static_cast<float>(p.x + 7.0 * s), p.y + 35.0f, static_cast<float>(p.z + 7.0 * k), 0.0f,
                 load_f32(rdram, hover::kRise), 0.0f, 5);
}

void hover_object_wait_flag(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    animate(rdram, ctx, o);
    // Both conditions must hold on the same frame. The flag alone is not enough, as the greeting
    // below would be asked of a player who can't take it.
    if (!ce::flag(rdram, ctx, hover::kOpen) || call(rdram, ctx, fcv::player_can_take_request) == 0) return;
    act(rdram, ctx, hover::kGreet);
    // Restarts the bobbing at angle 0, where Y is -2.5.
    store_u16(rdram, o + hover::kFrame, 0);
    call(rdram, ctx, gv::sound_play, 397);
    next(rdram, ctx, o, vram::hover_object_wait_player);
}

void hover_object_wait_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    animate(rdram, ctx, o);
    if (!idle(rdram, ctx)) return;
    act(rdram, ctx, hover::kStand);
    // wait_delay counts from this zero.
    store_u16(rdram, o + hover::kStep, 0);
    next(rdram, ctx, o, vram::hover_object_wait_delay);
}

void hover_object_wait_delay(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t d = step_count(rdram, o);
    animate(rdram, ctx, o);
    // d runs from 0, so the message starts on the 121st pass.
    if (d < 120) return;
    call(rdram, ctx, gv::message_start, 0x80259A30);
    call(rdram, ctx, gv::sound_play_grouped, 115);
    next(rdram, ctx, o, vram::hover_object_wait_message);
}

void hover_object_wait_message(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::message_is_idle) == 0) return;
    act(rdram, ctx, hover::kListen);
    // The message has ended, so the player gets the next action; the following state waits for
    // that action to finish before setting the pose for the conversation.
    store_u16(rdram, o + hover::kStep, 0);
    next(rdram, ctx, o, vram::hover_object_wait_player_2);
}

void hover_object_wait_player_2(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    animate(rdram, ctx, o);
    if (!idle(rdram, ctx)) return;
    act(rdram, ctx, hover::kTalkPose);
    store_u16(rdram, o + hover::kStep, 0);
    next(rdram, ctx, o, vram::func_802552E4_11636A4);
}

// The conversation: on each idle check a step, five views with their messages,
// then the hand-over to the fade-in.
void func_802552E4_11636A4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::message_is_idle) == 0) return;
    // Counted only on passes where no message is running, so i is the number of lines already
    // started. Values 0 to 4 each start a line, and 5 means that the fifth has ended.
    const uint16_t i = step_count(rdram, o);
    if (i < 5) {
        const hover::Talk& t = hover::kTalk[i];
        view(rdram, ctx, o, t.text, t.number, 1, 0.0f, t.eye, 0.0f, t.look);
        call(rdram, ctx, gv::message_start, t.message);
        return;
    }
    if (i > 5) return;
    store_u16(rdram, o + hover::kStep, 0);
    // Part 2 can be made visible at once because its alpha is still 0; it appears gradually in the
    // next state.
    show(rdram, o, 2, true, vram::func_802552E4_11636A4);
    call(rdram, ctx, gv::object_create_child, o, 0x802596F8);
    call(rdram, ctx, gv::event_flag_set, hover::kCalled);
    act(rdram, ctx, hover::kCalledAct);
    call(rdram, ctx, gv::sound_play, 398);
    next(rdram, ctx, o, vram::hover_object_fade_in);
}

// Raises part 2's alpha by 2 on each pass while the camera glides. From 0 it reaches 254 after 127
// passes, and that ends the state.
void hover_object_fade_in(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    animate(rdram, ctx, o);
    view(rdram, ctx, o, 0x8025DA7C, 1240, 2, load_f32(rdram, 0x8025DC1C), {-91.0f, 21.0f, -8.0f}, hover::kGlide,
         {1.0f, 11.0f, 4.0f});
    // The pose is asked for again on any pass that finds the player without an action, which first
    // happens when the action requested at the hand-over is over.
    if (idle(rdram, ctx)) act(rdram, ctx, hover::kStand);
    const uint32_t p2 = part_of(rdram, o, 2, vram::hover_object_fade_in);
    if (p2 == 0 || add_alpha(rdram, p2, 2) < 254) return;
    // Set after this pass's animation, so Y stays where that last bob left it through the sparkle
    // and the fade-out.
    call(rdram, ctx, gv::event_flag_set, hover::kStill);
    // Steps of 2 from 0 stop at 254, so the last unit is set by hand. The fade-out then starts
    // part 2 from 255.
    store_u8(rdram, p2 + 0x4B, 255);
    store_u16(rdram, o + hover::kStep, 0);
    next(rdram, ctx, o, vram::hover_object_sparkle);
}

// Three stretches by count: 0 to 59 move the camera and give off particles, 60 to 89 only animate,
// and 90 starts the fade-out.
void hover_object_sparkle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = step_count(rdram, o);
    animate(rdram, ctx, o);
    if (c < 60) {
        view(rdram, ctx, o, 0x8025DAB8, 1272, 2, load_f32(rdram, 0x8025DC20), {-91.0f, 21.0f, -8.0f}, hover::kGlide,
             {1.0f, 11.0f, 4.0f});
        // Ten particles in all, at counts 0, 6, 12 and so on up to 54.
        if (c % 6 == 0) {
            const uint32_t a = ce::random(rdram, ctx, 8192);
            const uint32_t h = ce::random(rdram, ctx, 180);
            const Position p = where(rdram, o);
            const double s = ce::sin_of(rdram, ctx, a & 0x1FFF), k = ce::cos_of(rdram, ctx, a & 0x1FFF);
            // The particle lies on a circle of radius 5. Its height is h in tenths, less 9, plus a
            // module offset: h = 0 gives -9 and h = 90 gives 0 before the offset. Dividing by 10.0
            // keeps the tenths that an integer division would drop.
            ce::particle(rdram, ctx, static_cast<float>(p.x + 5.0 * s),
                         static_cast<float>(p.y + h / 10.0 - 9.0 + load_f64(rdram, 0x8025DC28)),
                         static_cast<float>(p.z + 5.0 * k), 0.0f, 0.0f, 0.0f, 6);
        }
        return;
    }
    if (c < 90) return;
    call(rdram, ctx, gv::event_flag_set, hover::kRing);
    view(rdram, ctx, o, 0x8025DAF4, 1289, 1, 0.0f, {-90.0f, 12.0f, -30.0f}, 0.0f, {-43.0f, 15.0f, 15.0f});
    store_u16(rdram, o + hover::kStep, 0);
    // The child has to outlive this state, so its handle is kept in module memory for the flight
    // to destroy.
    store_u32(rdram, hover::kTrail, call(rdram, ctx, gv::object_create_child, o, 0x8025975C));
    call(rdram, ctx, gv::sound_play, 399);
    next(rdram, ctx, o, vram::hover_object_fade_out);
}

void hover_object_fade_out(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::hover_object_fade_out;
    const uint16_t c = step_count(rdram, o);
    animate(rdram, ctx, o);
    const uint32_t p1 = part_of(rdram, o, 1, at), p2 = part_of(rdram, o, 2, at);
    // Part 1's alpha decides for both parts, which fade in step. From 255 it falls by 3 a pass and
    // reaches 3 after 84 passes, where the test for 4 stops it before the byte could wrap below 0.
    // The rest of the 120 counts is a pause.
    if (p1 != 0 && load_u8(rdram, p1 + 0x4B) >= 4) {
        add_alpha(rdram, p1, -3);
        if (p2 != 0) add_alpha(rdram, p2, -3);
    }
    if (c < 120) return;
    Position p = where(rdram, o);
    ce::particle(rdram, ctx, p.x, p.y + 45.0f, p.z, 0.0f, 0.0f, 0.0f, 7);
    p.y += 45.0f;
    // The raised height must be stored, because the flight reads its starting point from the
    // object.
    store_f32(rdram, o + hover::kY, p.y);
    bool ok = false;
    const Position at_player = player(rdram, at, &ok);
    if (ok) {
        // The player's position is read once, so the path is a straight line to a point 10 above
        // where the player stood. Each pass covers a twentieth: a distance of 80 in x gives 4 a
        // pass.
        store_f32(rdram, o + hover::kVelocity, static_cast<float>((at_player.x - p.x) / 20.0));
        store_f32(rdram, o + hover::kVelocity + 4, static_cast<float>(((at_player.y + 10.0) - p.y) / 20.0));
        store_f32(rdram, o + hover::kVelocity + 8, static_cast<float>((at_player.z - p.z) / 20.0));
    }
    store_u16(rdram, o + hover::kStep, 0);
    call(rdram, ctx, gv::sound_play, 400);
    next(rdram, ctx, o, vram::hover_object_fly_to_player);
}

// Moves the object by its velocity on each pass until it is near the player. Distance ends the
// state, not the count; the count only times the events on the way.
void hover_object_fly_to_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::hover_object_fly_to_player;
    const uint16_t c = step_count(rdram, o);
    if (c == 2) {
        show(rdram, o, 0, true, at);
        // The sparkle state's child: 0 when its creation failed, and nothing is destroyed then.
        if (const uint32_t trail = load_u32(rdram, hover::kTrail)) call(rdram, ctx, gv::object_destroy, trail);
    }
    Position p = where(rdram, o);
    // Part 0 is placed before the move below, so it shows the position of the previous pass, while
    // the arrival test uses the new one.
    if (const uint32_t p0 = part_of(rdram, o, 0, at)) {
        store_f32(rdram, p0 + 4, p.x);
        store_f32(rdram, p0 + 8, p.y);
        store_f32(rdram, p0 + 12, p.z);
    }
    // Drawn in separate steps so that the order of the random numbers is fixed; as arguments of
    // one call their order would be up to the compiler.
    const uint32_t r1 = ce::random(rdram, ctx, 200), r2 = ce::random(rdram, ctx, 200), r3 = ce::random(rdram, ctx, 200);
    const uint32_t r4 = ce::random(rdram, ctx, 100);
    // Maps a draw to an offset around 0: 0 gives -1, 100 gives 0 and 150 gives 0.5.
    const auto off = [](uint32_t r) { return (static_cast<double>(r) - 100.0) / 100.0; };
    ctx->f12.fl = static_cast<float>(p.x + off(r1));
    ctx->f14.fl = static_cast<float>(off(r2) + p.y + 3.0);
    const float size = static_cast<float>(load_f64(rdram, 0x8025DC40) + r4 / load_f64(rdram, 0x8025DC38));
    call_args(rdram, ctx, gv::spawn_param_object,
              {0, 0, f32_bits(static_cast<float>(off(r3) + p.z)), f32_bits(0.0f), f32_bits(load_f32(rdram, 0x8025DC30)),
               f32_bits(0.0f), 0, 255, 255, 255, 128, 128, 128, 160, static_cast<uint32_t>(-2), f32_bits(size), 3, 0});
    p.x += load_f32(rdram, o + hover::kVelocity);
    p.y += load_f32(rdram, o + hover::kVelocity + 4);
    p.z += load_f32(rdram, o + hover::kVelocity + 8);
    store_f32(rdram, o + hover::kX, p.x);
    store_f32(rdram, o + hover::kY, p.y);
    store_f32(rdram, o + hover::kZ, p.z);
    // The two requests are on successive passes, first action 0 and then the lean, after 15 and 16
    // of the 20 planned steps.
    if (c == 14) call(rdram, ctx, fcv::player_request_action, 0, 0);
    if (c == 15) act(rdram, ctx, hover::kLean);
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.z;
    // Only x and z are given, so height plays no part. From 80 units away at 4 a pass, the object
    // is 4 away after 19 passes and within the radius of 5.
    if (call(rdram, ctx, fcv::player_within_radius, 0, 0, f32_bits(5.0f)) == 0) return;
    view(rdram, ctx, o, 0x8025DB30, 1378, 1, 0.0f, {-55.0f, 20.0f, -8.0f}, 0.0f, {-85.0f, 10.0f, 8.0f});
    bool ok = false;
    const Position pl = player(rdram, at, &ok);
    // The particle appears 10 above the player, the same height the flight aimed at, but at the
    // player's present position.
    if (ok) ce::particle(rdram, ctx, pl.x, static_cast<float>(pl.y + 10.0), pl.z, 0.0f, 0.0f, 0.0f, 7);
    store_u16(rdram, o + hover::kStep, 0);
    show(rdram, o, 0, false, at);
    call(rdram, ctx, gv::sound_play, 401);
    call(rdram, ctx, gv::rumble_start, 0, 5, 9);
    next(rdram, ctx, o, vram::hover_object_finale);
}

// Runs on one counter: two children at 8, the burst at 114 and the end at 180, with the camera
// request repeated on each pass.
void hover_object_finale(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::hover_object_finale;
    const uint16_t c = step_count(rdram, o);
    view(rdram, ctx, o, 0x8025DB6C, 1407, 2, 0.25f, {-60.0f, 20.0f, 17.0f}, hover::kGlide, {-83.0f, 10.0f, -6.0f});
    if (c == 8) {
        call(rdram, ctx, gv::object_create_child, o, 0x80259734);
        call(rdram, ctx, gv::object_create_child, o, 0x80259748);
    }
    show(rdram, o, 0, false, at);
    if (c == 114) {
        call(rdram, ctx, gv::event_flag_set, hover::kBurst);
        bool ok = false;
        const Position pl = player(rdram, at, &ok);
        // Each particle starts in a random direction at distance d from the player, 12 above the
        // player's position: a draw of 250 gives d = 2.5. The vertical speed is 4 plus r in
        // tenths, so r = 20 gives 6.
        for (int n = 0; n < 32; ++n) {
            const uint32_t a = ce::random(rdram, ctx, 8192);
            const float d = static_cast<float>(ce::random(rdram, ctx, 500) / 100.0);
            const float s = ce::sin_of(rdram, ctx, a & 0x1FFF), k = ce::cos_of(rdram, ctx, a & 0x1FFF);
            const uint32_t r = ce::random(rdram, ctx, 40);
            // Tested after the draws, so the same count of random numbers is used up whether or
            // not the player's record is present.
            if (ok)
                ce::particle(rdram, ctx, pl.x + s * d, pl.y + 12.0f, d * k + pl.z, 0.0f,
                             static_cast<float>(r / 10.0 + 4.0), 0.0f, 8);
        }
    }
    if (c < 180) return;
    act(rdram, ctx, hover::kLast);
    // Raised only now, at count 180, so whatever waits for this flag starts after the burst and
    // the last action's request.
    call(rdram, ctx, gv::event_flag_set, hover::kGo);
    next(rdram, ctx, o, vram::hover_object_done);
}

}  // namespace game::area_40
