#pragma once
// What every area module (code files 13-22, one at a time in the slot at
// 0x802408F0) shares: the slot, the words the modules' routines read and
// write, and the idioms they repeat (countdown, camera request, player action
// and player script requests, missing parts), written once.
#include <cstdint>

#include "game/support/routine.h"

namespace game::area_modules {

// The slot every area module is loaded into; routine addresses in it mean the
// routine of whichever module is loaded when they are called.
inline constexpr uint32_t kSlot = 0x802408F0;
inline constexpr uint32_t kGatheredParts = 0x8008DA88;  // a1 of every object routine
inline constexpr uint32_t kCurrentObject = 0x8008D5D4;  // the object whose routine runs
inline constexpr uint32_t kPartTemplate = 0x80164F40;   // the main segment's compact-part template

// Object fields the modules share: the user area's flag word (bit 0x8000: the
// release word holds a routine), the kind, the placement record, the release
// routine.
namespace obj {
inline constexpr uint32_t flags = 0x2C, kind = 0x36, placement = 0x38, release = 0x8C;
}
// Compact-record fields: position, heading (8192 a turn).
namespace compact {
inline constexpr uint32_t x = 0x04, y = 0x08, z = 0x0C, heading = 0x12;
}

// The generator's ROM offset of a module routine: section rom + (vram - slot).
constexpr uint32_t rom_offset(uint32_t section_rom, uint32_t vram) { return section_rom + (vram - kSlot); }

// A float a routine reads from its module's data at `at`, or the immediate
// `value` where the routine has it in its code (at == 0).
struct ModuleFloat {
    uint32_t at;
    float value = 0.0f;
};
struct ModuleDouble {
    uint32_t at;
    double value = 0.0;
};
float module_float(uint8_t* rdram, ModuleFloat f);
double module_double(uint8_t* rdram, ModuleDouble d);

// The player script request of the field control block and its parameter
// block (game state +0xF00..+0xF18).
namespace script {
inline constexpr uint32_t kCode = 0x801BBD82, kGo = 0x801BBD84, kTargetX = 0x801BBD88, kTargetZ = 0x801BBD90;
inline constexpr uint32_t kBlock = 0x801BCAF0;
inline constexpr uint32_t heading = 0x00, f04 = 0x04, f08 = 0x08, h0c = 0x0C, animation = 0x10, f14 = 0x14,
                          f18 = 0x18;
}  // namespace script
// Writes the request code and 1 to the go halfword; the caller fills the block.
void player_script_request(uint8_t* rdram, uint16_t code);
// The end of an event: 2 in the go halfword.
void player_script_end(uint8_t* rdram);
// One request as the modules' rows give it: the code and the block's fields it
// names (an `_at` field nonzero: the float of module data at that address; the
// target written only when `target_x_at` is nonzero, f04 only when `f04_at` is).
// Fields a row does not name keep what they hold.
struct ScriptRequest {
    uint16_t code;
    uint32_t animation;
    uint16_t h0c, heading;
    float f08;
    uint32_t f08_at = 0, f04_at = 0, target_x_at = 0;
    float target_z = 0.0f;
};
void player_script(uint8_t* rdram, const ScriptRequest& r);

// Countdown of a user-area halfword: while it reads nonzero it is stored minus 1
// and false is answered; on the frame it reads 0, -1 is stored and true answered.
bool countdown_done(uint8_t* rdram, uint32_t at);

// One camera request row as the modules write them: a0 and a1 the call site's
// words, a3 the mode byte, then the thirteen stack words.
struct CameraRow {
    uint32_t site, number, mode, kind;
    float eye_speed, eye[3];
    float look_speed, look[3];
    float extra0, extra1;
    int16_t h0, h1;
};
// A move time (lead) of 2^32: that point is kept where it is.
inline constexpr float kKeepLead = 4294967296.0f;
// camera_move_request for `owner` with the row: 0 arrived, 1 moving, 2 refused.
uint32_t camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const CameraRow& row);

// The player action record (32 bytes on the emulated stack, bytes no writer
// names left 0) handed to player_request_action with `code`.
class ActionRecord {
public:
    static constexpr uint32_t kBytes = 32;
    ActionRecord(uint8_t* rdram, vuderu_context* ctx);
    ActionRecord& u16(uint32_t offset, uint16_t v);
    ActionRecord& u32(uint32_t offset, uint32_t v);
    ActionRecord& f32(uint32_t offset, float v);
    // player_request_action(code, record): 1 taken, 0 refused.
    uint32_t request(uint16_t code);
    uint32_t addr() const { return frame_.addr(0); }

private:
    uint8_t* rdram_;
    vuderu_context* ctx_;
    StackFrame frame_;
};

// One player action request as the modules' tables give it: the code and the
// record's fields +0x00, +0x04, +0x08 and, when `has_0c`, +0x0C.
struct ActionRow {
    uint16_t code, h00;
    uint32_t animation;
    float speed;
    bool has_0c;
    uint16_t h0c;
};
// The request made (1 taken, 0 refused; the modules do not repeat a refusal).
uint32_t request_action(uint8_t* rdram, vuderu_context* ctx, const ActionRow& r);

// `count` parts of `object` made with part_create from the main segment's
// part template copied to the stack with its priority word replaced.
void template_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t priority, uint32_t count = 1);

// The missing-part rule of all modules: part `index` of `object` (parts table
// `parts`), or 0 reported once for the routine when the object has fewer parts;
// the caller skips what it would do through it.
uint32_t module_part(uint8_t* rdram, uint32_t object, uint32_t parts, uint32_t index, const char* routine,
                     uint32_t vram);
// The part's compact record under the same rule.
uint32_t module_compact(uint8_t* rdram, uint32_t object, uint32_t parts, uint32_t index, const char* routine,
                        uint32_t vram);

// A part of `object` made as template_parts makes it, then the object's parts
// gathered into kGatheredParts.
void create_template_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t priority);
// The game state's environment colour (+0xF32..+0xF35) as a compact
// record's second colour (+0x4C..+0x4F).
inline constexpr uint32_t kEnvironmentColour = 0x801BCB22;
void take_environment_colour(uint8_t* rdram, uint32_t compact_record);

// model_blend_step for an actor object: its gathered parts, its model header
// (+0x5C), the 12-byte animation reference at `reference` passed by value and
// the blend length. 1 while blending, 0 once over (or when no blend is started).
uint32_t blend_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t reference, uint16_t frames);
// model_animate for the actor object: nonzero once its animation has ended.
uint32_t animate(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
// Starts a blend toward the reference the next blend_step passes.
void start_blend(uint8_t* rdram, uint32_t object);
inline constexpr uint32_t kModelHeader = 0x5C, kBlendCounter = 0x78;

// play_sound_at_position: sound `id` at (x, y, z) with its volume and distance
// factors.
void sound_at(uint8_t* rdram, vuderu_context* ctx, const float (&at)[3], uint16_t id, float volume, float distance);

// The state record (x +0x04, y +0x08, z +0x0C, heading +0x12) of `object`'s
// first part, and of the player's root part (game state +0xE0): 0 reported
// once for the routine when there is none.
uint32_t first_part_state(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram);
uint32_t player_root_state(uint8_t* rdram, const char* routine, uint32_t vram);

// The field scripts' camera snapshot (game state +0x102C..+0x1040): the
// camera view part's eye x, y, z and look-at x, y, z, each times 1000.0 (the
// float widened) and truncated toward zero. Without the camera view part or
// its state record nothing is written.
inline constexpr uint32_t kCameraSnapshot = 0x801BCC3C;
int32_t thousandths(float v);
void camera_snapshot(uint8_t* rdram);

// A made object numbered as the scenes number their cast: the +0x72 of `from`
// into its +0x90 (when `from` is nonzero), the low byte of the serial counter
// (game state +0x104) into its +0x35; the counter moves on even when `made`
// is 0, through which nothing is written.
void number_made(uint8_t* rdram, uint32_t made, uint32_t from);

// A float service of the boot segment (float_sin, float_cos, float_wrap, ...):
// f12 in, f0 out.
float float_call(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, float f12);
// A routine of one word argument with a float result (angle_sin, angle_cos).
float float_result(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint32_t a0);

// Forms shared by the modules' listings.
// A state routine that stores nothing and calls nothing.
void routine_empty(uint8_t* rdram, vuderu_context* ctx);
// The kind actor `kind` (flags, side) that runs `routine` once ready, made of
// `object` by create_kind_actor_default.
struct KindActor {
    uint16_t kind;
    uint8_t flags, side;
    uint32_t routine;
};
void create_kind_actor(uint8_t* rdram, vuderu_context* ctx, uint32_t object, KindActor actor);
// A creator that only makes its object (a0) that kind actor.
void kind_actor_creator(uint8_t* rdram, vuderu_context* ctx, KindActor actor);

}  // namespace game::area_modules
