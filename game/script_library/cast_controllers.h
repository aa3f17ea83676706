#pragma once
// The script library's 24 cast controllers, one row each: the words a
// controller keeps, its create routine's further words and part animator, the
// entries its wait sets, its attachment, how its update applies a request and
// what its plain animation step copies, the steps that follow in order, its
// timed entry loops and its fade. The roles are written once
// (cast_forms.h); every controller function is a row of its role's form in
// cast_routines.def naming the controller's row here.
#include <array>
#include <cstdint>

#include "game/vram/script_library.h"

namespace game::script_library {

enum class Cast : uint8_t {
    k41, k45, k48, k284, k87, k87b, k321, k42, k43, k49, k50, k47,
    k47b, k47c, k328, k48b, k283, k52, k45b, k54, k44, k322, k285, k286,
};
inline constexpr uint32_t kCastControllers = 24;

// How the update applies a request to the actor's parts.
enum class Apply : uint8_t { vector_18, vector_24, vector_masked };
// The steps that follow the animation, each run only while its word is set.
enum class Step : uint8_t {
    end,             // (no further step)
    fade,            // the fade word: the fade step
    loop,            // the first loop's word: its loop step
    loop2,           // the second loop's word: its loop step
    attachment,      // the attachment flag: visible byte from the visibility word
    attachment_k45,  // the same, with the attachment's alpha and display list
    item_k41,        // the item-model word: part 12 shows kind 55's entry 0 (parts gathered again)
    item_k45,        // the item-model word: part 9 shows kind 56's entry 0
    action,          // the action word: its routine until it reports completion
    animator,        // part_animator_tick of the animator registered at creation
    bobbing,         // the bobbing word: bob_motion_step
};
// What model_fade_start receives as stack words 6, 7 and 8: A (0, the caller's
// word 6, 0), B (0, the caller's words 6 and 7), C (1, the caller's word 6, 0).
enum class FadeForm : uint8_t { none, A, B, C };

inline constexpr int8_t kNone = -1;
inline constexpr uint8_t kEntry40 = 0x40, kEntry44 = 0x44;  // the state word an entry setter writes

// The part animator registered at creation: `part_animator_add`(object, the
// four pose slots' kinds and entries, setter, sequence, variant).
struct Animator {
    uint32_t index_word = 0;  // receives the 1-based index (0: none registered)
    std::array<uint16_t, 4> kinds{};
    std::array<uint8_t, 4> entries{};
    uint8_t setter = 0, sequence = 0, variant = 0;
};

// A timed entry loop.
struct Loop {
    uint32_t set = 0, step = 0;         // start/stop and step routines (0: no loop)
    uint32_t word = 0;                  // nonzero while it runs
    uint32_t kind_word = 0, kind_value = 0;  // written with the value when the loop starts
    uint32_t start = 0, index = 0;      // u64 scene-clock start, next step
    uint32_t table = 0, steps = 0;      // {f32 time, s32 selector} steps
    uint32_t scale = 0;                 // f64 dividing the elapsed microseconds
    std::array<int8_t, 3> entries{kNone, kNone, kNone};  // entry set by selector 0, 1, 2
    uint16_t entry_kind = 0;
    uint8_t entry_word = kEntry40;      // +0x40 or +0x44
    int8_t stop = kNone;                // entry set when stopped
    // Kind 41: while `alt_word` is set, these entries instead.
    uint32_t alt_word = 0;
    std::array<int8_t, 3> alt_entries{kNone, kNone, kNone};
    int8_t alt_stop = kNone;
};

// The attachment part.
struct Attachment {
    uint32_t flag = 0, visibility = 0, part = 0, part_template = 0;  // flag 0: no attachment
    uint8_t parent = 0;   // gathered part it is made under
    uint16_t kind = 0;    // its model: entry `entry` of `kind`
    uint8_t entry = 0;
    float scale = 0.0f;
    bool k45_extras = false;  // kind 45's angle, render flags, list and colours instead of the render bits
};

struct Fade {
    uint32_t word = 0;  // nonzero while a fade runs (0: no fade)
    FadeForm form = FadeForm::none;
    uint32_t step = 0;  // the fade step the update calls
};

struct Controller {
    uint16_t kind;
    uint32_t object_template, request, transition, finished, actor, position, current;
    // Create: the further words cleared, the part animator, the encounter axis
    // halfword cleared after the actor is made, the word that makes kind 47.
    std::array<uint32_t, 4> cleared{};
    Animator animator{};
    bool clears_axis = false;
    uint32_t kind47_word = 0;
    // States: the create routine (the template's), then the ones it leads to.
    uint32_t create = 0, wait = 0, attach = 0, update = 0;
    // Wait: root entries (kind, entry through +0x40, entry through +0x44) and
    // the item-models word whose models are placed once there.
    uint16_t root_kind = 0;
    int8_t root_entry = kNone, root_entry2 = kNone;
    uint32_t wait_items = 0;
    Attachment attachment{};
    // Update: the frozen word, how a request is applied, what the plain step adds.
    uint32_t frozen = 0;
    Apply apply = Apply::vector_18;
    uint32_t apply_mask = 0;
    uint32_t part_table = 0, point15 = 0, point18 = 0;
    std::array<Step, 5> steps{};
    std::array<Loop, 2> loops{};
    Fade fade{};
    uint32_t item = 0;                     // item-model word
    uint32_t action = 0, action_wait = 0;  // action word and its routine's a2
    uint32_t bobbing = 0;
    bool done_ignores_request = false;     // anim_done tests only the transition word
};

// Services the controllers call that other parts of the library hold.
namespace cast_uses {
inline constexpr uint32_t kFadeStepA = 0x801D3FD8;       // the kind-328 fade step (cast_fade_step_a)
inline constexpr uint32_t kBobMotionInit = 0x801D4008;
inline constexpr uint32_t kBobMotionStep = 0x801D4068;
inline constexpr uint32_t kAxisHalf = 0x801BC788;        // the encounter axis halfword
inline constexpr uint32_t kRootPosition = 0x801BC028;    // where model_animate leaves the root position
inline constexpr uint32_t kKindTable = 0x80171CEC;       // word 4k: kind k's header
inline constexpr uint32_t kVisible = 0x22;                // a part's visible byte
}  // namespace cast_uses

// Kind 45's attachment words beyond the common ones.
namespace cast_k45 {
inline constexpr uint32_t kAttachmentAlpha = 0x801DAD5C;  // byte, copied to the attachment every frame
inline constexpr uint32_t kAttachmentList = 0x801DAD60;   // 0: list A, else list B
inline constexpr uint32_t kListA = 0xC01D9FE8, kListB = 0xC01DA028;
}  // namespace cast_k45

namespace cast_rows {
using S = Step;
using namespace ::game::script_library::vram;
// The common loop: selectors 0, 1, 2 set entries 0, 1, 2 of the kind on +0x40, stopped on entry 0.
constexpr Loop loop15(uint32_t set, uint32_t step, uint32_t word, uint32_t kind_word, uint32_t start,
                      uint32_t index, uint32_t table, uint32_t scale, uint16_t kind) {
    return Loop{set, step, word, kind_word, 0, start, index, table, 15, scale, {0, 1, 2}, kind, kEntry40, 0};
}

inline constexpr std::array<Controller, kCastControllers> kTable{{
    // kind 41
    {.kind = 41, .object_template = 0x801DAC5C, .request = 0x801DAC70, .transition = 0x801DAC74,
     .finished = 0x801DAC78, .actor = 0x801DAC50, .position = 0x801E11A0, .current = 0x801E11B0,
     .cleared = {0x801DAC7C, 0x801DAC58, 0x801DAC84, 0x801DAC88},
     .animator = {0x801DAC8C, {40, 40, 40, 40}, {0, 1, 0, 1}, 1, 0, 0},
     .create = cast_k41_create, .wait = cast_k41_wait, .update = cast_k41_update, .root_kind = 40, .root_entry = 0,
     .part_table = 0x801DAC54, .point15 = 0x801E11C0, .point18 = 0x801E11D0,
     .steps = {S::fade, S::loop, S::item_k41},
     .loops = {{{cast_k41_set_anim_loop, cast_k41_loop_step, 0x801DAC58, 0x801DAC80, 0, 0x801E11E0, 0x801E11E8,
                 0x801DAC90, 15, 0x801DD430, {0, 2, kNone}, 40, kEntry40, 0, 0x801DAC84, {4, 5, kNone}, 4}}},
     .fade = {0x801DAC7C, FadeForm::A, cast_k41_fade_step}, .item = 0x801DAC88},
    // kind 45
    {.kind = 45, .object_template = 0x801DAD14, .request = 0x801DAD28, .transition = 0x801DAD2C,
     .finished = 0x801DAD34, .actor = 0x801E11F0, .position = 0x801E11F8, .current = 0x801E1208,
     .cleared = {0x801DAD10, 0x801DAD38, 0x801DAD3C},
     .create = cast_k45_create, .wait = cast_k45_wait, .attach = cast_k45_attach, .update = cast_k45_update, .root_kind = 45, .root_entry = 0,
     .attachment = {0x801DAD54, 0x801DAD58, 0x801DAD50, 0x801DAD40, 2, 1129, 0, 100.0f, true},
     .steps = {S::loop, S::item_k45, S::fade, S::attachment_k45},
     .loops = {{loop15(cast_k45_set_anim_loop, cast_k45_loop_step, 0x801DAD10, 0x801DAD30, 0x801E1218,
                       0x801E1220, 0x801DAD64, 0x801DD440, 45)}},
     .fade = {0x801DAD3C, FadeForm::B, cast_k45_fade_step}, .item = 0x801DAD38},
    // kind 48
    {.kind = 48, .object_template = 0x801DADE8, .request = 0x801DADFC, .transition = 0x801DAE00,
     .finished = 0x801DAE08, .actor = 0x801E1230, .position = 0x801E1238, .current = 0x801E1248,
     .cleared = {0x801DADE0, 0x801DADE4, 0x801DAE0C},
     .create = cast_k48_create, .wait = cast_k48_wait, .update = cast_k48_update, .root_kind = 48, .root_entry = 0,
     .steps = {S::loop, S::loop2, S::fade},
     .loops = {{loop15(cast_k48_set_anim_loop, cast_k48_loop_step, 0x801DADE0, 0x801DAE04, 0x801E1258, 0x801E1260,
                       0x801DAE10, 0x801DD450, 48),
                {cast_k48_set_anim_loop2, cast_k48_loop2_step, 0x801DADE4, 0x801DAE04, 1, 0x801E1268, 0x801E1270,
                 0x801DAE88, 5, 0x801DD458, {0, 1, 2}, 48, kEntry40, 0}}},
     .fade = {0x801DAE0C, FadeForm::A, cast_k48_fade_step}},
    // kind 284
    {.kind = 284, .object_template = 0x801DAEB8, .request = 0x801DAECC, .transition = 0x801DAED0,
     .finished = 0x801DAEF0, .actor = 0x801DAEB0, .position = 0x801E1280, .current = 0x801E1290,
     .cleared = {0x801DAEF4},
     .create = cast_k284_create, .wait = cast_k284_wait, .attach = cast_k284_attach, .update = cast_k284_update, .root_kind = 280, .root_entry = 0,
     .attachment = {0x801DAEE8, 0x801DAEEC, 0x801DAEE4, 0x801DAED4, 12, 609, 0, 5.0f},
     .part_table = 0x801DAEB4, .point15 = 0x801E12A0, .point18 = 0x801E12B0,
     .steps = {S::attachment, S::fade},
     .fade = {0x801DAEF4, FadeForm::A, cast_k284_fade_step}},
    // kind 87
    {.kind = 87, .object_template = 0x801DAF04, .request = 0x801DAF18, .transition = 0x801DAF1C,
     .finished = 0x801DAF40, .actor = 0x801E12C0, .position = 0x801E12C8, .current = 0x801E12D8,
     .cleared = {0x801DAF00},
     .create = cast_k87_create, .wait = cast_k87_wait, .attach = cast_k87_attach, .update = cast_k87_update, .root_kind = 87, .root_entry = 0,
     .wait_items = 0x801DAF44,
     .attachment = {0x801DAF38, 0x801DAF3C, 0x801DAF34, 0x801DAF20, 12, 1081, 0, 5.0f},
     .steps = {S::attachment, S::loop},
     .loops = {{loop15(cast_k87_set_anim_loop, cast_k87_loop_step, 0x801DAF00, 0x801DAF30, 0x801E12E8, 0x801E12F0,
                       0x801DAF48, 0x801DD460, 87)}}},
    // kind 87, second
    {.kind = 87, .object_template = 0x801DAFC4, .request = 0x801DAFD8, .transition = 0x801DAFDC,
     .finished = 0x801DAFE4, .actor = 0x801E1300, .position = 0x801E1308, .current = 0,
     .cleared = {0x801DAFEC, 0x801DAFC0}, .clears_axis = true,
     .create = cast_k87b_create, .wait = cast_k87b_wait, .update = cast_k87b_update, .root_kind = 87, .root_entry = 0, .wait_items = 0x801DAFE8,
     .steps = {S::action, S::loop},
     .loops = {{loop15(cast_k87b_set_anim_loop, cast_k87b_loop_step, 0x801DAFC0, 0x801DAFE0, 0x801E1318,
                       0x801E1320, 0x801DAFF0, 0x801DD470, 87)}},
     .action = 0x801DAFEC, .action_wait = 0x40, .done_ignores_request = true},
    // kind 321
    {.kind = 321, .object_template = 0x801DB070, .request = 0x801DB084, .transition = 0x801DB088,
     .finished = 0x801DB0A8, .actor = 0x801E1330, .position = 0x801E1338, .current = 0x801E1348,
     .cleared = {0x801E1334}, .animator = {0x801DB0B0, {320, 320, 320, 320}, {0, 1, 2, 1}, 1, 1, 0},
     .create = cast_k321_create, .wait = cast_k321_wait, .attach = cast_k321_attach, .update = cast_k321_update, .root_kind = 320,
     .root_entry = 0, .root_entry2 = 3,
     .attachment = {0x801DB0A0, 0x801DB0A4, 0x801DB09C, 0x801DB08C, 12, 610, 0, 10.0f},
     .steps = {S::attachment, S::loop, S::animator},
     .loops = {{{cast_k321_set_anim_loop, cast_k321_loop_step, 0x801E1334, 0x801DB0AC, 0, 0x801E1358, 0x801E1360,
                 0x801DB0B4, 15, 0x801DD4A0, {3, 4, 5}, 320, kEntry44, 3}}}},
    // kind 42
    {.kind = 42, .object_template = 0x801DB130, .request = 0x801DB144, .transition = 0x801DB148,
     .finished = 0x801DB14C, .actor = 0, .position = 0x801E1370, .current = 0x801E1380,
     .create = cast_k42_create, .wait = cast_k42_wait, .update = cast_k42_update, .root_kind = 40, .root_entry = 0},
    // kind 43
    {.kind = 43, .object_template = 0x801DB150, .request = 0x801DB164, .transition = 0x801DB168,
     .finished = 0x801DB16C, .actor = 0x801E1390, .position = 0x801E1398, .current = 0x801E13A8,
     .cleared = {0x801DB170, 0x801DB174}, .clears_axis = true,
     .create = cast_k43_create, .wait = cast_k43_wait, .update = cast_k43_update, .root_kind = 40, .root_entry = 0,
     .steps = {S::action, S::fade}, .fade = {0x801DB174, FadeForm::C, cast_k43_fade_step},
     .action = 0x801DB170, .action_wait = 0x6E},
    // kind 49
    {.kind = 49, .object_template = 0x801DB184, .request = 0x801DB198, .transition = 0x801DB19C,
     .finished = 0x801DB1C0, .actor = 0x801E13C0, .position = 0x801E13C8, .current = 0x801E13D8,
     .cleared = {0x801DB180},
     .create = cast_k49_create, .wait = cast_k49_wait, .attach = cast_k49_attach, .update = cast_k49_update, .root_kind = 49, .root_entry = 0,
     .attachment = {0x801DB1B8, 0x801DB1BC, 0x801DB1B4, 0x801DB1A0, 12, 1081, 1, 5.0f},
     .steps = {S::attachment, S::loop},
     .loops = {{loop15(cast_k49_set_anim_loop, cast_k49_loop_step, 0x801DB180, 0x801DB1B0, 0x801E13E8, 0x801E13F0,
                       0x801DB1C4, 0x801DD4B0, 49)}}},
    // kind 50
    {.kind = 50, .object_template = 0x801DB244, .request = 0x801DB258, .transition = 0x801DB25C,
     .finished = 0x801DB280, .actor = 0x801E1400, .position = 0x801E1408, .current = 0x801E1418,
     .cleared = {0x801DB240},
     .create = cast_k50_create, .wait = cast_k50_wait, .attach = cast_k50_attach, .update = cast_k50_update, .root_kind = 50, .root_entry = 0,
     .attachment = {0x801DB278, 0x801DB27C, 0x801DB274, 0x801DB260, 12, 609, 0, 5.0f},
     .steps = {S::attachment, S::loop},
     .loops = {{loop15(cast_k50_set_anim_loop, cast_k50_loop_step, 0x801DB240, 0x801DB270, 0x801E1428, 0x801E1430,
                       0x801DB284, 0x801DD4C0, 50)}}},
    // kind 47
    {.kind = 47, .object_template = 0x801DB300, .request = 0x801DB314, .transition = 0x801DB318,
     .finished = 0x801DB31C, .actor = 0, .position = 0x801E1440, .current = 0x801E1450,
     .create = cast_k47_create, .wait = cast_k47_wait, .update = cast_k47_update},
    // kind 47, second
    {.kind = 47, .object_template = 0x801DB320, .request = 0x801DB334, .transition = 0x801DB338,
     .finished = 0x801DB33C, .actor = 0, .position = 0x801E1460, .current = 0x801E1470,
     .create = cast_k47b_create, .wait = cast_k47b_wait, .update = cast_k47b_update},
    // kind 47, third
    {.kind = 47, .object_template = 0x801DB340, .request = 0x801DB354, .transition = 0x801DB358,
     .finished = 0x801DB35C, .actor = 0, .position = 0x801E1480, .current = 0x801E1490,
     .create = cast_k47c_create, .wait = cast_k47c_wait, .update = cast_k47c_update},
    // kind 328 (47 when 0x801DB380 is set)
    {.kind = 328, .object_template = 0x801DB360, .request = 0x801DB374, .transition = 0x801DB378,
     .finished = 0x801DB37C, .actor = 0x801E14A0, .position = 0x801E14A8, .current = 0x801E14B8,
     .cleared = {0x801DB384, 0x801DB388, 0x801DB38C}, .kind47_word = 0x801DB380,
     .create = cast_k328_create, .wait = cast_k328_wait, .update = cast_k328_update, .frozen = 0x801DB388,
     .steps = {S::fade, S::bobbing}, .fade = {0x801DB384, FadeForm::B, cast_uses::kFadeStepA},
     .bobbing = 0x801DB38C},
    // kind 48, second
    {.kind = 48, .object_template = 0x801DB594, .request = 0x801DB5A8, .transition = 0x801DB5AC,
     .finished = 0x801DB5B4, .actor = 0x801E1600, .position = 0x801E1608, .current = 0,
     .cleared = {0x801DB590, 0x801DB5B8},
     .create = cast_k48b_create, .wait = cast_k48b_wait, .update = cast_k48b_update, .root_kind = 48, .root_entry = 0,
     .steps = {S::loop, S::fade},
     .loops = {{loop15(cast_k48b_set_anim_loop, cast_k48b_loop_step, 0x801DB590, 0x801DB5B0, 0x801E1618,
                       0x801E1620, 0x801DB5BC, 0x801DD580, 48)}},
     .fade = {0x801DB5B8, FadeForm::A, cast_k48b_fade_step}},
    // kind 283
    {.kind = 283, .object_template = 0x801DB64C, .request = 0x801DB660, .transition = 0x801DB664,
     .finished = 0x801DB684, .actor = 0x801DB640, .position = 0x801E1630, .current = 0x801E1640,
     .cleared = {0x801DB648}, .animator = {0x801DB688, {280, 280, 280, 280}, {0, 1, 2, 1}, 1, 1, 0},
     .create = cast_k283_create, .wait = cast_k283_wait, .attach = cast_k283_attach, .update = cast_k283_update, .root_kind = 280,
     .root_entry = 0,
     .attachment = {0x801DB67C, 0x801DB680, 0x801DB678, 0x801DB668, 12, 609, 0, 5.0f},
     .part_table = 0x801DB644, .point15 = 0x801E1650, .point18 = 0x801E1660,
     .steps = {S::attachment, S::loop},
     .loops = {{loop15(cast_k283_set_anim_loop, cast_k283_loop_step, 0x801DB648, 0x801DB68C, 0x801E1670,
                       0x801E1678, 0x801DB690, 0x801DD590, 280)}}},
    // kind 52
    {.kind = 52, .object_template = 0x801DB71C, .request = 0x801DB730, .transition = 0x801DB734,
     .finished = 0x801DB754, .actor = 0x801DB710, .position = 0x801E1680, .current = 0x801E1690,
     .cleared = {0x801DB718},
     .create = cast_k52_create, .wait = cast_k52_wait, .attach = cast_k52_attach, .update = cast_k52_update, .root_kind = 52, .root_entry = 0,
     .attachment = {0x801DB74C, 0x801DB750, 0x801DB748, 0x801DB738, 12, 609, 1, 5.0f},
     .apply = Apply::vector_masked, .apply_mask = 0x1BFFFF,
     .part_table = 0x801DB714, .point15 = 0x801E16A0, .point18 = 0x801E16B0,
     .steps = {S::attachment, S::loop},
     .loops = {{loop15(cast_k52_set_anim_loop, cast_k52_loop_step, 0x801DB718, 0x801DB758, 0x801E16C0, 0x801E16C8,
                       0x801DB75C, 0x801DD5A0, 52)}}},
    // kind 45, second
    {.kind = 45, .object_template = 0x801DB7E4, .request = 0x801DB7F8, .transition = 0x801DB7FC,
     .finished = 0x801DB804, .actor = 0, .position = 0x801E16D0, .current = 0,
     .cleared = {0x801DB7E0},
     .create = cast_k45b_create, .wait = cast_k45b_wait, .update = cast_k45b_update, .root_kind = 45, .root_entry = 0,
     .steps = {S::loop},
     .loops = {{{cast_k45b_set_anim_loop, cast_k45b_loop_step, 0x801DB7E0, 0x801DB800, 0, 0x801E16E0, 0x801E16E8,
                 0x801DB808, 15, 0x801DD5B0, {0, 1, 2}, 45, kEntry40, kNone}}}},
    // kind 54
    {.kind = 54, .object_template = 0x801DB888, .request = 0x801DB89C, .transition = 0x801DB8A0,
     .finished = 0x801DB8A8, .actor = 0x801E16F0, .position = 0x801E16F8, .current = 0,
     .cleared = {0x801DB880, 0x801DB884},
     .create = cast_k54_create, .wait = cast_k54_wait, .update = cast_k54_update, .root_kind = 54, .root_entry = 0,
     .steps = {S::loop, S::loop2},
     .loops = {{{cast_k54_set_anim_loop, cast_k54_loop_step, 0x801DB880, 0x801DB8A4, 0, 0x801E1708, 0x801E1710,
                 0x801DB8AC, 15, 0x801DD5C0, {0, 1, kNone}, 54, kEntry40, 0},
                {cast_k54_set_anim_loop2, cast_k54_loop2_step, 0x801DB884, 0x801DB8A4, 1, 0x801E1718, 0x801E1720,
                 0x801DB924, 5, 0x801DD5C8, {0, 1, kNone}, 54, kEntry40, 0}}}},
    // kind 44
    {.kind = 44, .object_template = 0x801DB954, .request = 0x801DB968, .transition = 0x801DB96C,
     .finished = 0x801DB970, .actor = 0x801E1730, .position = 0x801E1738, .current = 0x801E1748,
     .cleared = {0x801DB974, 0x801DB978, 0x801DB950, 0x801DB980}, .clears_axis = true,
     .create = cast_k44_create, .wait = cast_k44_wait, .update = cast_k44_update, .root_kind = 40, .root_entry = 4,
     .steps = {S::action, S::fade, S::loop},
     .loops = {{{cast_k44_set_anim_loop, cast_k44_loop_step, 0x801DB950, 0x801DB97C, 0, 0x801E1758, 0x801E1760,
                 0x801DB984, 16, 0x801DD5D0, {4, 5, kNone}, 40, kEntry40, 4}}},
     .fade = {0x801DB978, FadeForm::C, cast_k44_fade_step}, .action = 0x801DB974, .action_wait = 0x6E},
    // kind 322
    {.kind = 322, .object_template = 0x801DBA10, .request = 0x801DBA24, .transition = 0x801DBA28,
     .finished = 0x801DBA2C, .actor = 0x801E1770, .position = 0x801E1778, .current = 0x801E1788,
     .cleared = {0x801E1774}, .animator = {0x801DBA34, {320, 320, 320, 320}, {0, 1, 2, 1}, 1, 1, 0},
     .create = cast_k322_create, .wait = cast_k322_wait, .update = cast_k322_update, .root_kind = 320, .root_entry = 0, .root_entry2 = 3,
     .steps = {S::loop, S::animator},
     .loops = {{{cast_k322_set_anim_loop, cast_k322_loop_step, 0x801E1774, 0x801DBA30, 0, 0x801E1798, 0x801E17A0,
                 0x801DBA38, 16, 0x801DD5E0, {6, 4, 5}, 320, kEntry44, 6}}}},
    // kind 285
    {.kind = 285, .object_template = 0x801DBAC0, .request = 0x801DBAD4, .transition = 0x801DBAD8,
     .finished = 0x801DBADC, .actor = 0x801E17B0, .position = 0x801E17B8, .current = 0x801E17C8,
     .cleared = {0x801DBAE0, 0x801DBAE4, 0x801DBAE8, 0x801DBAEC},
     .create = cast_k285_create, .wait = cast_k285_wait, .update = cast_k285_update, .frozen = 0x801DBAEC,
     .apply = Apply::vector_24, .steps = {S::fade}, .fade = {0x801DBAE0, FadeForm::B, cast_fade_step_b}},
    // kind 286
    {.kind = 286, .object_template = 0x801DBB60, .request = 0x801DBB74, .transition = 0x801DBB78,
     .finished = 0x801DBB7C, .actor = 0x801E1BB0, .position = 0x801E1BB8, .current = 0x801E1BC8,
     .cleared = {0x801DBB80},
     .create = cast_k286_create, .wait = cast_k286_wait, .update = cast_k286_update,
     .steps = {S::fade}, .fade = {0x801DBB80, FadeForm::B, cast_k286_fade_step}},
}};
}  // namespace cast_rows

constexpr const Controller& controller(Cast c) { return cast_rows::kTable[static_cast<uint32_t>(c)]; }

}  // namespace game::script_library
