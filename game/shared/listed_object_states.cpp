// Listed objects from creation to the end of one use: the set-up that decodes
// the spawn record, registers the object in the game state's list and builds
// its parts from its row of the listed-object table; the idle state that marks
// it engageable while the player stands before it and takes the engagement
// that code file 9 writes into the field event word; the engaged, pass, run and
// finish states that start the object's event or area change and drive its type
// routine (tables A to F of the game data, read from RDRAM and called through
// the lookup); the release; the field-event-word test and the walk request.
#include "common/log.h"
#include <cmath>

#include "game/collision/camera.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/shared/listed_objects.h"
#include "game/support/report_name.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace listed;

constexpr uint32_t kPartTemplate = 0x80164F40, kTemplateWord = 0x80000C00;
constexpr uint32_t kDoorList = 0xC017AF38, kPlainList = 0x801826D8;
constexpr uint32_t kEngageTag = 0x801902C8, kEngageLine = 1260;
constexpr uint32_t kEyeSide = 0x80190670, kEyeAlong = 0x80190678;  // f64
constexpr uint32_t kWalkValue = 0x80190680;                         // f32
constexpr uint32_t kPlayerActor = gs::at(gs::player_object);
constexpr uint32_t kGathered = kernel::kGatheredParts;

uint32_t spawn_word(uint8_t* rdram, uint32_t object, uint32_t offset) {
    return load_u32(rdram, load_u32(rdram, object + kSpawn) + offset);
}

void copy_root(uint8_t* rdram, uint32_t object, uint32_t state) {
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, object + kCopy + 4 * i, load_u32(rdram, state + 4 + 4 * i));
    for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, object + kAngleCopy + 2 * i, load_u16(rdram, state + 0x10 + 2 * i));
}

void decode_spawn(uint8_t* rdram, uint32_t object) {
    const uint32_t w10 = spawn_word(rdram, object, 0x10), w14 = spawn_word(rdram, object, 0x14),
                   w18 = spawn_word(rdram, object, 0x18);
    store_u8(rdram, object + kRow, static_cast<uint8_t>(w10 >> 24));
    store_u8(rdram, object + kFlags, static_cast<uint8_t>(w10 >> 16));
    store_u8(rdram, object + kRequiredLevel, static_cast<uint8_t>(w10));
    store_u8(rdram, object + kOwnPassage, static_cast<uint8_t>(w14 >> 24));
    store_u8(rdram, object + kTargetPassage, static_cast<uint8_t>(w14 >> 16));
    store_u16(rdram, object + kTargetArea, static_cast<uint16_t>(w14));
    store_u16(rdram, object + kEvent1, static_cast<uint16_t>(w18 >> 16));
    store_u16(rdram, object + kEvent2, static_cast<uint16_t>(w18));
    store_u8(rdram, object + kIndex, 0);
}

void register_in_list(uint8_t* rdram, uint32_t object) {
    for (uint32_t i = 0; i < kCapacity; ++i) {
        if (load_u32(rdram, kList + 4 * i) != 0) continue;
        store_u32(rdram, kList + 4 * i, object);
        store_u8(rdram, object + kIndex, static_cast<uint8_t>(i));
        store_u16(rdram, kListLength, kCapacity);
        return;
    }
    static cvlog::Limiter limiter(4);
    if (limiter.allow())
        cvlog::log(cvlog::Game, "%s: the list of listed objects is full; object 0x%08X "
                                "works unregistered", GAME_REPORT_NAME(listed_object_setup), object);
}

// Step 4 and 5: the parts of the row's part list (entries until a kind of -1).
void build_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t r) {
    const uint32_t list = load_u32(rdram, r + kRowParts);
    uint32_t count = 0;
    {
        StackFrame frame(ctx, 16);
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, frame.addr(i), load_u32(rdram, kPartTemplate + i));
        store_u32(rdram, frame.addr(4), kTemplateWord);
        while (load_s16(rdram, list + 4 * count) != -1) {
            call(rdram, ctx, vram::part_create, object, frame.addr());
            ++count;
        }
    }
    call(rdram, ctx, vram::object_gather_parts, object);
    const bool door = !no_door(load_u16(rdram, r + kRowType));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = list + 4 * i;
        const uint16_t animation = load_u16(rdram, entry + 2);
        if ((animation & 0x8000) == 0) call(rdram, ctx, vram::place_part_from_spawn_record, object, i);
        const uint32_t part = load_u32(rdram, kGathered + 4 * i);
        const uint32_t state = part != 0 ? part_state_record(rdram, part) : 0;
        if (state == 0) {
            game_report("%s: part %u of object 0x%08X has no state record", GAME_REPORT_NAME(listed_object_setup), i, object);
            continue;
        }
        if (door) {
            store_u32(rdram, state + 0x24, load_u32(rdram, state + 0x24) | 0x400);
            store_u32(rdram, state + 0x30, kDoorList);
            for (uint32_t b = 0; b < 4; ++b) store_u8(rdram, state + 0x4C + b, load_u8(rdram, kPartColour + b));
            call(rdram, ctx, vram::set_part_animation, object, i, static_cast<uint32_t>(load_s16(rdram, entry)),
                 animation & 0x7FFFu);
        } else {
            store_u8(rdram, part + 0x22, 0);
            store_u32(rdram, state + 0x30, kPlainList);
        }
    }
}

// The player's root part's position record, or 0 (reported).
uint32_t player(uint8_t* rdram, const char* routine) { return player_state(rdram, routine); }

// Engagement of a door-type object: field modes, the side, the camera held,
// the walk target and the camera's return eye.
void engage_door(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    call(rdram, ctx, field_submode_set, 2);
    call(rdram, ctx, field_mode_set, 1);
    call(rdram, ctx, player_collision_mask_save);
    const uint8_t side = static_cast<uint8_t>(call(rdram, ctx, field_event_code_take));
    store_u8(rdram, object + kSide, side);
    store_u8(rdram, object + kPhase, 1);
    camera_request(rdram, ctx, kEngageTag, kEngageLine, object, 0, 1, 0.0f, camera_eye(rdram), 0.0f, camera_look(rdram));
    store_u32(rdram, kEventCamera, 1);
    const uint32_t state = root(rdram, object, GAME_REPORT_NAME(listed_object_idle));
    if (state == 0) return;
    const int32_t heading = load_s16(rdram, state + 0x12);
    const uint32_t h = side == 2 ? static_cast<uint32_t>(heading) : static_cast<uint32_t>((heading + 0x1000) & 0x1FFF);
    const double width = load_u16(rdram, row(rdram, object) + kRowWidth);
    const double k = 0.5 * width + 22.0;
    const double s = camera::sin_of(rdram, ctx, h), c = camera::cos_of(rdram, ctx, h);
    const Vec at = load_vec(rdram, state + 4);
    const Vec target{static_cast<float>(at[0] + k * s), at[1], static_cast<float>(at[2] + k * c)};
    store_vec(rdram, kWalkTarget, target);
    if (const uint32_t p = player(rdram, GAME_REPORT_NAME(listed_object_idle)); p != 0) {
        ctx->f12.fl = target[0] - load_f32(rdram, p + 4);
        ctx->f14.fl = target[2] - load_f32(rdram, p + 0xC);
        store_u16(rdram, p + 0x12, static_cast<uint16_t>(call(rdram, ctx, vram::angle_atan2)));
    }
    const SpawnPoint sp = spawn_point(rdram, object);
    const double e = 0.5 * width + 5.0;
    store_vec(rdram, kReturnEye,
              {static_cast<float>(sp.x + (e + load_f64(rdram, kEyeSide)) * s), static_cast<float>(sp.y + 17.0),
               static_cast<float>(sp.z + (e + load_f64(rdram, kEyeAlong)) * c)});
}
}  // namespace

namespace listed {
uint32_t camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t tag, uint32_t line, uint32_t owner,
                        uint32_t mode, uint32_t arg5, float eye_time, const Vec& eye, float look_time,
                        const Vec& look, float fov) {
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    return call_args(rdram, ctx, vram::camera_move_request,
                     {tag, line, owner, mode, arg5, b(eye_time), b(eye[0]), b(eye[1]), b(eye[2]), b(look_time),
                      b(look[0]), b(look[1]), b(look[2]), b(0.0f), b(fov), 0xFFFFFFFFu, 0xFFFFFFFFu});
}

namespace {
uint32_t camera_record(uint8_t* rdram) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t record = view != 0 ? load_u32(rdram, view + 0x2C) : 0;
    if (record == 0) game_fatal("listed objects: no camera view part (game state +0xE8) to read the view from");
    return record;
}
}  // namespace
Vec camera_eye(uint8_t* rdram) { return load_vec(rdram, camera_record(rdram) + 0x30); }
Vec camera_look(uint8_t* rdram) { return load_vec(rdram, camera_record(rdram) + 0x3C); }
}  // namespace listed

// a0 object, a1 parts: builds and registers the object once its kind's files are resident.
void listed_object_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (call(rdram, ctx, vram::request_kind_resources, object, vram::listed_object_release) == 0) return;
    call(rdram, ctx, vram::object_set_flag2, object);
    decode_spawn(rdram, object);
    register_in_list(rdram, object);
    const uint32_t r = row(rdram, object);
    build_parts(rdram, ctx, object, r);
    call(rdram, ctx, vram::object_set_freezable, object);
    store_u32(rdram, object + kFlagsWord, load_u32(rdram, object + kFlagsWord) | 0x800);
    if (const uint32_t state = root(rdram, object, GAME_REPORT_NAME(listed_object_setup)); state != 0)
        copy_root(rdram, object, state);
    store_u8(rdram, object + kPhase, 0);
    store_f32(rdram, object + kTypeCounter, 0.0f);
    const uint8_t flags = load_u8(rdram, object + kFlags);
    const uint32_t entry = load_u16(rdram, r + ((flags & kSecondEntry) != 0 ? kRowEntry2 : kRowEntry));
    store_u32(rdram, object + kEntry, call(rdram, ctx, vram::kind_entry_pointer, load_u16(rdram, object + kKind), entry));
    if (load_u8(rdram, kSavedPassage) == load_u8(rdram, object + kOwnPassage))
        call_table(rdram, ctx, kArrivalTable, (spawn_word(rdram, object, 0x10) >> 8) & 0xFF, object, parts);
    if ((flags & kStartRunning) == 0) {
        call(rdram, ctx, vram::object_set_state, object, vram::listed_object_wait_player);
        return;
    }
    call_table(rdram, ctx, kPassTable, type_of(rdram, object), object, parts);
    call(rdram, ctx, vram::object_set_state, object, vram::listed_object_run);
}

// a0 object: idle once the player is ready.
void listed_object_wait_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, player_ready) != 0) call(rdram, ctx, vram::object_set_state, object, vram::listed_object_idle);
}

// a0 object, a1 parts, every frame: engageable while the player stands before
// the object; an engagement written by code file 9 starts its use.
void listed_object_idle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t type = type_of(rdram, object);
    call_table(rdram, ctx, kIdleTable, type, object, parts);
    const SpawnPoint sp = spawn_point(rdram, object);
    ctx->f12.fl = static_cast<float>(sp.x);
    ctx->f14.fl = static_cast<float>(sp.z);
    const float radius = static_cast<float>(load_u16(rdram, row(rdram, object) + kRowTravel)) + 12.0f;
    bool engageable = false;
    if (call(rdram, ctx, player_within_radius, 0, 0, std::bit_cast<uint32_t>(radius)) == 1) {
        const uint32_t p = player(rdram, GAME_REPORT_NAME(listed_object_idle));
        const double y = p != 0 ? load_f32(rdram, p + 8) : 0.0;
        engageable = p != 0 && sp.y - 5.0 <= y && y < sp.y + 40.0 && call(rdram, ctx, vram::get_encounter_flag) == 0;
    }
    const uint32_t flags_word = load_u32(rdram, object + kFlagsWord);
    store_u32(rdram, object + kFlagsWord, engageable ? flags_word | 0x800 : flags_word & ~0x800u);
    if (call(rdram, ctx, vram::field_event_word_is, object) != 1 || call(rdram, ctx, vram::get_encounter_flag) == 1)
        return;
    call(rdram, ctx, field_event_word_get);
    call(rdram, ctx, field_event_word_set, 0);
    const uint8_t flags = load_u8(rdram, object + kFlags);
    if ((flags & kIgnoreEngage) != 0) {
        call(rdram, ctx, field_event_code_clear);
        return;
    }
    store_u8(rdram, kEngaged, load_u8(rdram, kEngaged) | 1);
    store_u16(rdram, kEngagedIndex, load_u8(rdram, object + kIndex));
    store_f32(rdram, object + kTypeCounter, 0.0f);
    if (no_door(type))
        store_u8(rdram, object + kSide, 2);
    else
        engage_door(rdram, ctx, object);
    call(rdram, ctx, vram::object_set_state, object,
         (flags & kGuarded) != 0 ? vram::guarded_interaction_start : vram::listed_object_engage);
}

// a0 object, every frame until the event locks are free: the event of its side, then the pass.
void listed_object_engage(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u8(rdram, kLockA) != 0 || load_u8(rdram, kLockB) != 0) return;
    const uint16_t event = load_u16(rdram, object + (load_u8(rdram, object + kSide) == 1 ? kEvent1 : kEvent2));
    if (load_u8(rdram, object + kTargetPassage) != 0)
        store_u16(rdram, kEntryEvent, event);
    else
        call(rdram, ctx, vram::area_event_request, event);
    call(rdram, ctx, vram::object_set_state, object, vram::listed_object_pass);
}

// a0 object, a1 parts, every frame: waits for the type and the area event, then
// the passage sound, table C, the area change to the target passage, and the run.
void listed_object_pass(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t type = type_of(rdram, object);
    uint32_t wait = 0;
    if (call_table(rdram, ctx, kWaitTable, type, object, parts, &wait) && wait != 0) return;
    if (call(rdram, ctx, vram::resource_wait_last_frame) != 0) return;
    if (const uint16_t sound = load_u16(rdram, row(rdram, object) + kRowSound); sound != 0) {
        const SpawnPoint sp = spawn_point(rdram, object);
        ctx->f12.fl = static_cast<float>(sp.x);
        ctx->f14.fl = static_cast<float>(sp.y);
        call_args(rdram, ctx, field::vram::sound_at_point_ranged,
                  {0, 0, std::bit_cast<uint32_t>(static_cast<float>(sp.z)), std::bit_cast<uint32_t>(500.0f), sound});
    }
    store_f32(rdram, object + kTypeCounter, 0.0f);
    call_table(rdram, ctx, kPassTable, type, object, parts);
    if (const uint8_t passage = load_u8(rdram, object + kTargetPassage); passage != 0) {
        const uint8_t flags = load_u8(rdram, object + kFlags);
        const uint16_t area = load_u16(rdram, object + kTargetArea);
        store_u16(rdram, gs::at(gs::area_number), area);
        uint32_t transition = 9, load_mode = 1;
        if ((flags & kSoundTen) != 0) {
            call(rdram, ctx, vram::sound_play, 10);
            transition = 16;
            load_mode = 0;
        }
        call_args(rdram, ctx, vram::func_8012FE50_1028620,
                  {transition, area, (flags & kEntrySix) != 0 ? 6u : 1u, 1, load_mode});
        store_u8(rdram, kSavedPassage, passage);
        store_u8(rdram, kSavedSide, load_u8(rdram, object + kSide));
    }
    store_u32(rdram, object + kSavedEntry, load_u32(rdram, object + kEntry));
    store_u32(rdram, object + kEntry, 0);
    call(rdram, ctx, vram::object_set_state, object, vram::listed_object_run);
}

// a0 object, a1 parts, every frame: the type routine (table D) until it reports 0.
void listed_object_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (const uint32_t state = root(rdram, object, GAME_REPORT_NAME(listed_object_run)); state != 0)
        copy_root(rdram, object, state);
    const uint32_t type = type_of(rdram, object);
    uint32_t busy = 1;
    if (!call_table(rdram, ctx, kRunTable, type, object, parts, &busy) || busy != 0) return;
    store_u32(rdram, object + kEntry, load_u32(rdram, object + kSavedEntry));
    call(rdram, ctx, field_event_word_set, 0);
    call(rdram, ctx, vram::unregister_marked_actors);
    call_table(rdram, ctx, kEndTable, type, object, parts);
    call(rdram, ctx, vram::object_set_state, object, vram::listed_object_finish);
}

// a0 object, every frame until the event mask of the other side is claimed.
void listed_object_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint16_t event = load_u16(rdram, object + (load_u8(rdram, object + kSide) == 2 ? kEvent1 : kEvent2));
    if (call(rdram, ctx, vram::event_mask_claim, event) != 1) return;
    store_u8(rdram, kEngaged, load_u8(rdram, kEngaged) & ~1u);
    call(rdram, ctx, vram::object_set_state, object, vram::listed_object_idle);
}

// a0 object: leaves the list and goes on to the kind object's release. The
// list word is cleared only while it holds this object (an object that found
// no free word keeps index 0, which may be another object's).
void listed_object_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, object + kFlagsWord, load_u32(rdram, object + kFlagsWord) & ~0x8000u);
    const uint32_t word = kList + 4 * load_u8(rdram, object + kIndex);
    if (load_u32(rdram, word) == object) store_u32(rdram, word, 0);
    call(rdram, ctx, vram::object_set_state, object, vram::kind_release_routine);
}

// a0 value: v0 1 when the field event word holds it.
void field_event_word_is(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t value = arg0(ctx);
    set_v0(ctx, call(rdram, ctx, field_event_word_get) == value ? 1 : 0);
}

// f12 x, f14 z: asks the player to walk there; v0 1 accepted, 0 refused.
void player_walk_to(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, z = ctx->f14.fl;
    uint32_t accepted;
    {
        StackFrame frame(ctx, 32);
        const uint32_t r = frame.addr();
        store_f32(rdram, r + 0x00, x);
        store_f32(rdram, r + 0x04, z);
        store_u32(rdram, r + 0x08, load_u32(rdram, kWalkValue));
        store_u16(rdram, r + 0x0C, 0x1100);
        store_u32(rdram, r + 0x10, 0x0168003F);
        store_f32(rdram, r + 0x14, 1.0f);
        store_u16(rdram, r + 0x18, 0);
        store_u16(rdram, r + 0x1A, 60);
        accepted = call(rdram, ctx, player_request_action, 2, r);
    }
    if (accepted != 1) return set_v0(ctx, 0);
    call(rdram, ctx, player_collision_mask_set, 0);
    if (const uint32_t actor = load_u32(rdram, kPlayerActor); actor != 0) {
        store_u32(rdram, actor + 0x2C, load_u32(rdram, actor + 0x2C) & ~0x40u);
        store_f32(rdram, actor + 0x44, 0.0f);
    } else {
        game_report("%s: no player actor (game state +0xDC); its flags are left", GAME_REPORT_NAME(player_walk_to));
    }
    set_v0(ctx, 1);
}

}  // namespace game
