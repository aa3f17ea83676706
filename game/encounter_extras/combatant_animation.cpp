// The scene-10 combatant animation: one of 21 rows by the combatant's kind and
// a coin toss, a sound at a set frame, and a camera object following a camera
// path for the animation's length.
#include <initializer_list>

#include "game/kernel/object_calls.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_extras.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::encounter_extras {
namespace {

// Plays one animation on a combatant through a chain of object states, with a camera object that
// runs its own chain beside it. The first state resets the animation time, the second picks a
// table row and starts the animation and camera, and the third animates until the end and triggers
// the row's sound or step. The chosen row is kept in a fixed halfword, because the third state
// needs it again on later frames. The camera has its own word in the game state, which stops a
// second one from being created while it is nonzero.
constexpr uint32_t kRowIndex = 0x80249500;  // u16: the row now playing
constexpr uint32_t kAnimationRows = 0x80248C48;      // 21 rows of 16 bytes
constexpr uint32_t kCameraTemplate = 0x80248DA8;
constexpr uint32_t kCameraWord = gs::at(0x1118);  // the camera object, 0 when none
// The encounter module's camera path services.
constexpr uint32_t kPathUsable = 0x80374E48, kPathStart = 0x8037488C, kPathStep = 0x80374994;

namespace row {
// Offsets inside a 16-byte row: three words, at 0x00, 0x04 and 0x0C, with two single bytes at 0x08
// and 0x09.
inline constexpr uint32_t animation = 0x00, speed = 0x04, sound_frame = 0x08, step_variant = 0x09, path = 0x0C;
}
namespace header {  // the combatant's model header (+0x5C)
inline constexpr uint32_t frame = 0x20, scale = 0x24;
}
namespace cam {
// The view block is six words, 0x60 to 0x77, so it ends right where the fov begins.
inline constexpr uint32_t combatant = 0x2C, path_a = 0x30, path_b = 0x32, position = 0x34, heading = 0x40,
                          word_42 = 0x42, sine = 0x44, cosine = 0x48, byte_4c = 0x4C, duration = 0x50, word_54 = 0x54,
                          path = 0x58, count = 0x5C, running = 0x5E, view = 0x60, fov = 0x78;
}

// The row of kind `kind` with coin `r` (0 or 1).
uint32_t row_of(uint32_t kind, uint32_t r) {
    // With coin set, a group owns the rows base and base + 1; otherwise the toss is ignored. Kind
    // 49 gives row 4 or 5, kind 328 gives row 10 either way.
    struct Kinds {
        std::initializer_list<uint32_t> kinds;
        uint32_t base;
        bool coin;
    };
    // The last groups overlap: base 17 gives 17 or 18, base 18 gives 18 or 19, and the fallback
    // gives 19 or 20. A change to row 18 or 19 therefore reaches kinds in two groups.
    static const Kinds kTable[] = {
        {{41, 43}, 0, true},   {{283, 284}, 2, true}, {{49}, 4, true},  {{50}, 6, true},   {{46}, 8, true},
        {{328}, 10, false},    {{244}, 11, false},    {{245}, 12, false}, {{246}, 13, false}, {{89}, 14, false},
        {{240, 249, 250}, 15, true}, {{85, 93, 241, 282, 286, 329}, 17, true}, {{87, 88, 0x4057}, 18, true},
    };
    for (const Kinds& k : kTable)
        for (uint32_t id : k.kinds)
            if (id == kind) return k.base + (k.coin ? r : 0);
    return 19 + r;
}

// The sound a row plays at its frame: 0 for the step sound.
uint32_t row_sound(uint32_t k) {
    // These numbers are results of the table above: 2 and 3 belong to kinds 283 and 284, 6 and 7
    // to kind 50, and 11 to 13 to kinds 244 to 246. Renumbering the rows means changing them here
    // too.
    if (k == 2 || k == 3) return 0x509;
    if (k == 6 || k == 7) return 0x5D7;
    if (k >= 11 && k <= 13) return 0x229;
    return 0;
}

}  // namespace

// Resets the animation time first, so that the row chosen in the next state does not start from
// the previous animation's time.
void func_802408F0_110A650(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, game::vram::model_anim_reset_time, parts, load_u32(rdram, combatant + 0x5C));
    install_state(rdram, ctx, combatant, vram::func_8024092C_110A68C);
}

void func_8024092C_110A68C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx), parts = arg1(ctx);
    // Tossed before the kind is looked up, so a random number is drawn even for kinds with a
    // single row.
    const uint32_t r = call(rdram, ctx, game::vram::random_number, 2);
    const uint32_t k = row_of(load_u16(rdram, combatant + 0x36), r);
    store_u16(rdram, kRowIndex, static_cast<uint16_t>(k));
    const uint32_t at = kAnimationRows + 16 * k;
    const uint32_t animation = load_u32(rdram, at + row::animation), speed = load_u32(rdram, at + row::speed);
    call(rdram, ctx, game::vram::set_parts_vector_18, parts, animation, 0, speed);
    StackFrame frame(ctx, 12);
    const uint32_t reference = frame.addr();
    // The same animation, 0 and speed just given to the parts, laid out as three words in memory
    // because the last-frame routine takes an address.
    store_u32(rdram, reference + 0, animation);
    store_u32(rdram, reference + 4, 0);
    store_u32(rdram, reference + 8, speed);
    const uint32_t last = call(rdram, ctx, game::vram::anim_last_frame, reference) & 0xFFFF;
    // A tenth of the last frame number, so 45 becomes 4.5. It is passed as raw float bits in an
    // integer argument.
    const float duration = static_cast<float>(last / 10.0);
    call(rdram, ctx, vram::combatant_camera_create, combatant, load_u32(rdram, at + row::path), f32_bits(duration), 10);
    install_state(rdram, ctx, combatant, vram::func_80240BD4_110A934);
}

void func_80240BD4_110A934(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx), parts = arg1(ctx);
    const uint32_t model = load_u32(rdram, combatant + 0x5C);
    const uint32_t k = load_u16(rdram, kRowIndex);
    const uint32_t at = kAnimationRows + 16 * k;
    // The row's frame byte is stretched by the model's scale before the comparison: 12 at a scale
    // of 1.5 becomes 18, which the frame scaling routine then converts.
    const float scaled = load_f32(rdram, model + header::scale) * static_cast<float>(load_u8(rdram, at + row::sound_frame));
    const uint32_t n = call(rdram, ctx, game::vram::scale_frame_count, static_cast<uint32_t>(mips::round_w(scaled))) & 0xFFFF;
    // An exact match, made before the model is animated this frame, so the sound depends on the
    // counter holding precisely this value.
    if (n == load_u16(rdram, model + header::frame)) {
        if (const uint32_t sound = row_sound(k); sound != 0)
            call(rdram, ctx, encounter::vram::actor_sound_at_position, combatant, sound, f32_bits(1.0f));
        else
            call(rdram, ctx, game::vram::actor_step_pose, combatant, parts, load_u8(rdram, at + row::step_variant));
    }
    // A nonzero result ends this state; until then the row is looked up again from the stored
    // index on each call.
    if (call(rdram, ctx, game::vram::model_animate, parts, model) != 0)
        install_state(rdram, ctx, combatant, vram::func_80240D98_110AAF8);
}

// (combatant, path, f32 duration, count): the camera object, when none exists
// and the path can be used.
void combatant_camera_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx), path = arg1(ctx), duration = arg2(ctx), count = arg3(ctx);
    if (load_u32(rdram, kCameraWord) != 0) return;
    // Checked before the object is made, so an unusable path leaves the camera word at 0.
    if (call(rdram, ctx, kPathUsable, combatant, path, 0) == 0) return;
    const uint32_t o = call(rdram, ctx, game::vram::object_create_child, combatant, kCameraTemplate);
    // Stored before the test: a failed creation leaves 0 in the word, and a later call can try
    // again.
    store_u32(rdram, kCameraWord, o);
    if (o == 0) return;
    const uint32_t st = load_u32(rdram, load_u32(rdram, combatant + 0x24) + 0x2C);
    store_u32(rdram, o + cam::combatant, combatant);
    store_u16(rdram, o + cam::path_a, load_u16(rdram, path));
    store_u16(rdram, o + cam::path_b, load_u16(rdram, path + 2));
    // The three position words are copied as raw bits, with no conversion.
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + cam::position + 4 * i, load_u32(rdram, st + 0x04 + 4 * i));
    const int16_t heading = load_s16(rdram, st + 0x12);
    store_u16(rdram, o + cam::heading, static_cast<uint16_t>(heading));
    store_u16(rdram, o + cam::word_42, 0);
    call(rdram, ctx, game::vram::angle_sin, static_cast<uint32_t>(static_cast<int32_t>(heading)));
    // The result comes back in f0 and has to be saved before the cosine call replaces it. The
    // heading is sign-extended for both calls.
    store_f32(rdram, o + cam::sine, ctx->f0.fl);
    call(rdram, ctx, game::vram::angle_cos, static_cast<uint32_t>(static_cast<int32_t>(heading)));
    store_f32(rdram, o + cam::cosine, ctx->f0.fl);
    store_u8(rdram, o + cam::byte_4c, 0);
    // Already float bits, so it is stored as a word; converting it would change the value.
    store_u32(rdram, o + cam::duration, duration);
    store_u32(rdram, o + cam::word_54, 0);
    store_u32(rdram, o + cam::path, path);
    store_u16(rdram, o + cam::count, static_cast<uint16_t>(count));
    store_u16(rdram, o + cam::running, 0);
    // The six words come from the state of the current camera part, so the object starts with the
    // view in use when it was created.
    const uint32_t view = load_u32(rdram, load_u32(rdram, gs::at(gs::camera_view_part)) + 0x2C);
    for (uint32_t i = 0; i < 6; ++i) store_u32(rdram, o + cam::view + 4 * i, load_u32(rdram, view + 0x30 + 4 * i));
    store_f32(rdram, o + cam::fov, 35.0f);
}

// The camera's first state reads the path's two leading halfwords again, then starts the path
// before the stepping state is installed.
void func_80240F44_110ACA4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t path = load_u32(rdram, o + cam::path);
    store_u16(rdram, o + cam::path_a, load_u16(rdram, path));
    store_u16(rdram, o + cam::path_b, load_u16(rdram, path + 2));
    call(rdram, ctx, kPathStart, o);
    install_state(rdram, ctx, o, vram::func_80240FA0_110AD00);
}

void func_80240FA0_110AD00(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // A zero result keeps the camera in this state for another step; a nonzero one clears the
    // running field and moves on to the state that destroys the object.
    if (call(rdram, ctx, kPathStep, o) == 0) return;
    store_u16(rdram, o + cam::running, 0);
    install_state(rdram, ctx, o, vram::func_80240FE4_110AD44);
}

// Destroys the camera object; its word in the game state stays as it is.
void func_80240FE4_110AD44(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, game::vram::object_destroy, arg0(ctx));
}

}  // namespace game::encounter_extras
