// Field props: the class-7 objects the main segment's actor entries stand for.
// Made at a position with a type and a class, switched on and off through their
// entry, replaced by a clean-up object that lets the type's file go. Their type
// and class select routines from tables of the data (read from RDRAM and called
// through the lookup, a word of 0 for none); their states load the type's file,
// set the model up once, then run the per-frame routines and a column test.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/shared/field_prop.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace fp = field_prop;

constexpr uint32_t kCleanUpClass = 3, kPropClass = 7;
constexpr float kColumnRadius = 20.0f, kWatchRadius = 50.0f;

uint32_t spawn_prop_object(uint8_t* rdram, vuderu_context* ctx, uint32_t tmpl, uint32_t cls) {
    return call_args(rdram, ctx, ::game::vram::spawn_object_in_class,
                     {load_u32(rdram, gs::at(gs::parent_area)), load_u32(rdram, tmpl), load_u32(rdram, tmpl + 4),
                      load_u32(rdram, tmpl + 8), load_u32(rdram, tmpl + 12), load_u32(rdram, tmpl + 16), cls});
}

// f12, f14, a2 position, a3 heading, arg5 entry, arg6 type, arg7 class.
void create_prop(uint8_t* rdram, vuderu_context* ctx, uint32_t tmpl, uint16_t flags) {
    const uint32_t x = ctx->f12.u32l, y = ctx->f14.u32l, z = arg2(ctx), heading = arg3(ctx);
    const uint32_t entry = stack_arg(rdram, ctx, 4), type = stack_arg(rdram, ctx, 5), cls = stack_arg(rdram, ctx, 6);
    const uint32_t o = spawn_prop_object(rdram, ctx, tmpl, kPropClass);
    if (o != 0) {
        store_u8(rdram, o + fp::activation, fp::kCreated);
        store_u32(rdram, o + fp::x, x);
        store_u32(rdram, o + fp::y, y);
        store_u32(rdram, o + fp::z, z);
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, o + fp::velocity + 4 * i, 0.0f);
        store_u16(rdram, o + fp::heading, static_cast<uint16_t>(heading));
        store_u8(rdram, o + fp::type, static_cast<uint8_t>(type));
        store_u16(rdram, o + fp::prop_class, static_cast<uint16_t>(cls));
        store_u16(rdram, o + fp::flags, flags);
        store_u16(rdram, o + fp::counter, 0);
        store_u32(rdram, o + fp::flag_word, 0);
        store_u32(rdram, o + fp::entry, entry);
    }
    set_v0(ctx, o);
}

uint16_t prop_flags(uint8_t* rdram, uint32_t o) { return load_u16(rdram, o + fp::flags); }
void set_prop_flags(uint8_t* rdram, uint32_t o, uint16_t f) { store_u16(rdram, o + fp::flags, f); }
uint32_t type_of(uint8_t* rdram, uint32_t o) { return load_u8(rdram, o + fp::type); }
uint32_t class_of(uint8_t* rdram, uint32_t o) { return load_u16(rdram, o + fp::prop_class); }
uint16_t type_file(uint8_t* rdram, uint32_t o) { return load_u16(rdram, fp::kTypeFiles + 2 * type_of(rdram, o)); }

// The routine of `table` the index selects, called as routine(a0, a1) when the
// word is not 0. The index is the game's: a class of 3 on a three-entry table
// reads the next table's first word, as the game does.
void call_table(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t index, uint32_t a0, uint32_t a1) {
    const uint32_t routine = load_u32(rdram, table + 4 * index);
    if (routine != 0) call(rdram, ctx, routine, a0, a1);
}

// The actor entry's flags byte: bits set, then bits cleared. A prop made
// without an entry has none to mark.
void mark_prop_entry(uint8_t* rdram, uint32_t o, const char* routine, uint32_t vram, uint8_t set, uint8_t clear) {
    const uint32_t entry = load_u32(rdram, o + fp::entry);
    if (!present_or_skip(entry, routine, vram, "actor entry", 12)) return;
    store_u8(rdram, entry, static_cast<uint8_t>(load_u8(rdram, entry) | set));
    store_u8(rdram, entry, static_cast<uint8_t>(load_u8(rdram, entry) & ~clear));
}

// A switchable prop in activation state `from` put in state `to`, its counter
// restarted and its entry marked; false (nothing changed) for another prop.
bool switch_prop(uint8_t* rdram, uint32_t o, uint8_t from, uint8_t to, uint8_t set, uint8_t clear,
                 const char* routine, uint32_t vram) {
    if ((prop_flags(rdram, o) & fp::kSwitchable) == 0 || load_u8(rdram, o + fp::activation) != from) return false;
    store_u8(rdram, o + fp::activation, to);
    store_u16(rdram, o + fp::counter, 0);
    mark_prop_entry(rdram, o, routine, vram, set, clear);
    return true;
}

// The player within `radius` of the prop in x/z and at a height from 5 below
// its y up to (not including) 40 above.
bool player_in_column(uint8_t* rdram, vuderu_context* ctx, uint32_t o, float radius) {
    ctx->f12.fl = load_f32(rdram, o + fp::x);
    ctx->f14.fl = load_f32(rdram, o + fp::z);
    if (call(rdram, ctx, field_control::vram::player_within_radius, o, 0, f32_bits(radius)) != 1)
        return false;
    // Within the radius: the player's root part and its state record are there.
    const uint32_t root_state = load_u32(rdram, load_u32(rdram, gs::at(gs::player_root_part)) + 0x2C);
    const float py = load_f32(rdram, root_state + 8), y = load_f32(rdram, o + fp::y);
    return y - 5.0f <= py && py < y + 40.0f;
}

// The camera's eye within 20 of the prop in x/z and at a height from 2 below
// its y up to (not including) 30 above.
bool eye_in_column(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    if (!present_or_skip(view, "field_prop_watch_state", vram::field_prop_watch_state, "camera view part", 0x30))
        return false;
    const uint32_t slot = load_u32(rdram, view + 0x2C);
    if (!present_or_skip(slot, "field_prop_watch_state", vram::field_prop_watch_state, "camera slot", 0x3C))
        return false;
    const float y = load_f32(rdram, o + fp::y);
    const float dx = load_f32(rdram, slot + 0x30) - load_f32(rdram, o + fp::x);
    const float dz = load_f32(rdram, slot + 0x38) - load_f32(rdram, o + fp::z);
    const float ey = load_f32(rdram, slot + 0x34);
    return sqrt_of(rdram, ctx, dx * dx + dz * dz) <= 20.0f && y - 2.0f <= ey && ey < y + 30.0f;
}

void set_in_column(uint8_t* rdram, uint32_t o, bool in) {
    const uint32_t w = load_u32(rdram, o + fp::flag_word);
    store_u32(rdram, o + fp::flag_word, in ? w | fp::kInColumn : w & ~fp::kInColumn);
}
}  // namespace

// ---- Creators and switches (the main segment's actor-entry services) ------------

void field_prop_create(uint8_t* rdram, vuderu_context* ctx) { create_prop(rdram, ctx, fp::kTemplate, 0); }
void field_prop_create_switchable(uint8_t* rdram, vuderu_context* ctx) {
    create_prop(rdram, ctx, fp::kSwitchableTemplate, fp::kSwitchable);
}

// a0 a switchable prop just created: activated, its class's activation routine
// run with a0 the prop (a1 as the caller left it). v0 1, or 0 when refused.
void field_prop_activate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!switch_prop(rdram, o, fp::kCreated, fp::kActivated, fp::kEntryChanged | fp::kEntryActive, 0,
                     "field_prop_activate", vram::field_prop_activate))
        return set_v0(ctx, 0);
    const uint32_t routine = load_u32(rdram, fp::kClassActivate + 4 * class_of(rdram, o));
    if (routine != 0) call(rdram, ctx, routine, o);
    set_v0(ctx, 1);
}

// a0 a switchable prop in its activated form: deactivated. v0 1, or 0 when refused.
void field_prop_deactivate(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, switch_prop(rdram, arg0(ctx), fp::kActivatedForm, fp::kDeactivated, fp::kEntryChanged,
                            fp::kEntryActive, "field_prop_deactivate", vram::field_prop_deactivate)
                    ? 1
                    : 0);
}

// a0 prop or 0: destroyed; a clean-up object of its type (class 3) takes its
// place when the pool gives one. v0 1, or 0 for no prop.
void field_prop_replace(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (o == 0) return set_v0(ctx, 0);
    const uint8_t type = load_u8(rdram, o + fp::type);
    call(rdram, ctx, ::game::vram::object_destroy, o);
    const uint32_t clean_up = spawn_prop_object(rdram, ctx, fp::kCleanUpTemplate, kCleanUpClass);
    if (clean_up != 0) store_u8(rdram, clean_up + fp::type, type);
    set_v0(ctx, 1);
}

// ---- The load chain ---------------------------------------------------------------

void field_prop_init_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (type_file(rdram, o) != 0) {
        set_prop_flags(rdram, o, prop_flags(rdram, o) | fp::kTypeFileLoading);
        call(rdram, ctx, ::game::vram::object_set_state, o, vram::field_prop_load_state);
    } else {
        call(rdram, ctx, ::game::vram::object_set_state, o, vram::field_prop_setup_state);
    }
}

void field_prop_load_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, ::game::vram::request_resource_file, o, type_file(rdram, o), 0) == 0) return;
    set_prop_flags(rdram, o, prop_flags(rdram, o) & ~fp::kTypeFileLoading);
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::field_prop_setup_state);
}

void field_prop_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    call_table(rdram, ctx, fp::kClassSetup, class_of(rdram, o), o, parts);
    call_table(rdram, ctx, fp::kTypeSetup, type_of(rdram, o), o, parts);
    const bool hidden = (prop_flags(rdram, o) & fp::kModelHidden) != 0;
    call(rdram, ctx, ::game::vram::object_set_state, o, hidden ? vram::field_prop_idle_state : vram::field_prop_main_state);
}

void field_prop_main_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    call_table(rdram, ctx, fp::kClassFrame, class_of(rdram, o), o, parts);
    if ((prop_flags(rdram, o) & fp::kSwitchable) == 0) call_table(rdram, ctx, fp::kTypeFrame, type_of(rdram, o), o, parts);
    if (load_u32(rdram, o + fp::column_shape) == 0) return;
    set_in_column(rdram, o, player_in_column(rdram, ctx, o, kColumnRadius));
}

// ---- The clean-up chain -------------------------------------------------------------

void field_prop_remove_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, o + fp::counter, 0);
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::field_prop_unload_state);
}

// From its fifth frame on the type's file is let go; the object goes once the
// file was resident (else the release is tried again next frame).
void field_prop_unload_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int16_t n = load_s16(rdram, o + fp::counter);
    store_u16(rdram, o + fp::counter, static_cast<uint16_t>(n + 1));
    if (n <= 3) return;
    if (call(rdram, ctx, ::game::vram::release_file_reference, type_file(rdram, o)) != 0)
        call(rdram, ctx, ::game::vram::object_destroy, o);
}

// ---- The player chain ------------------------------------------------------------------

void field_prop_wait_player_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (call(rdram, ctx, field_control::vram::player_ready) == 0) return;
    call_table(rdram, ctx, fp::kClassReady, class_of(rdram, o), o, parts);
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::field_prop_watch_state);
}

// The column is occupied by the player (within 50) or else the camera's eye;
// the bit is set only outside encounters.
void field_prop_watch_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    call_table(rdram, ctx, fp::kClassWatch, class_of(rdram, o), o, parts);
    if (load_u32(rdram, o + fp::column_shape) == 0) return;
    const bool occupied =
        player_in_column(rdram, ctx, o, kWatchRadius) ||
        eye_in_column(rdram, ctx, o);
    set_in_column(rdram, o, occupied && call(rdram, ctx, ::game::vram::get_encounter_flag) == 0);
}

}  // namespace game::field
