#pragma once
// The two-player select screen's shared words: its variables in the file's
// zeroed area, its tables in the file's initialised data (values from the
// dump), the object fields its routines use, and the small helpers its
// routines share. Players 0 and 1 play on ports 1 and 2 and use pad records 0
// and 1.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::screen_module {

// The form of `store_kind_entry_at_18` / `_20`: a0 holder, a1 kind, a2 entry;
// the kind's first file id at (word a0+0x30) + `offset`, the entry's word 4
// bytes later.
void store_kind_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t offset);

namespace twin {

// ---- Variables (0 when the file is loaded) ---------------------------------
inline constexpr uint32_t sweep_light_pos = 0x801CFD10;   // float[4][3]
inline constexpr uint32_t sweep_light_dir = 0x801CFD40;   // float[4][3]
inline constexpr uint32_t sweep_light_busy = 0x801CFD70;  // u8[4]
inline constexpr uint32_t player_card_objects = 0x801CFD78;  // word[2]
inline constexpr uint32_t player_card_part = 0x801CFD80;     // word[2]
inline constexpr uint32_t player_row_parts = 0x801CFD88;     // word[2]
inline constexpr uint32_t player_arrow_parts = 0x801CFD90;   // word[2]
inline constexpr uint32_t player_mark_part = 0x801CFD98;     // word[2]
inline constexpr uint32_t area_emblem_part = 0x801CFDA0;     // word
inline constexpr uint32_t player_mark_index = 0x801CFDA4;    // u8[2]
inline constexpr uint32_t player_cursor = 0x801CFDA6;        // s8[2], rows 1..4
inline constexpr uint32_t player_kind_index = 0x801CFDA8;    // u8[2]
inline constexpr uint32_t player_kind = 0x801CFDAC;          // u16[2]
inline constexpr uint32_t player_kind_total = 0x801CFDB0;    // u8[2]
inline constexpr uint32_t player_confirmed = 0x801CFDB8;     // word[2]
inline constexpr uint32_t area_choice = 0x801CFDC0;          // u8, 0..7

// ---- Initialised data (from the dump) ----------------------------------------
inline constexpr uint32_t kEmblemEndRoutineWord = 0x801CCB00, kEmblemChangeRoutineWord = 0x801CCB04;
inline constexpr uint32_t kControllerSpriteData[2] = {0x801CCBB0, 0x801CCBF8};
inline constexpr uint32_t kTakenModelData = 0xC01CCC40, kFreeModelData = 0xC01CCCA8;
inline constexpr uint32_t kBackdropSpriteData = 0xC01CCD10, kCardSpriteData = 0xC01CCD78,
                          kChildSpriteData = 0xC01CCE00, kBeamSpriteData = 0xC01CCE68,
                          kBeamFlickerData = 0xC01CCED0, kGlowSpriteData = 0xC017B7F8;
inline constexpr uint32_t kViewData = 0x801CCF28, kViewDataHigh = 0x801CCF48;  // 16 bytes per player
inline constexpr uint32_t kCardPosition = 0x801CCF68;   // float[2][3]; x is the text column
inline constexpr uint32_t kCardColour = 0x801CCF80;     // u8[2][3]
inline constexpr uint32_t kRowScaleA = 0x801CCF88;      // float[5][3]
inline constexpr uint32_t kRowPosition = 0x801CCFC4;    // float[5][3], hundredths
inline constexpr uint32_t kRowScaleB = 0x801CD000;      // float[5][3]
inline constexpr uint32_t kRowColours = 0x801CD03C;     // u8[6][3]
inline constexpr uint32_t kRowColours2 = 0x801CD050;    // u8[5][3]
inline constexpr uint32_t kArrowPosition = 0x801CD064;  // float[4][3], hundredths
inline constexpr uint32_t kModelPoint = 0x801CD094;     // float[3]
inline constexpr uint32_t kLightRecords = 0x801CD0A0;   // word[4][2]
inline constexpr uint32_t kActorValue = 0x801CD0C0;     // u16[2]
inline constexpr uint32_t kActorFlags = 0x801CD0C4;     // u8[2]
inline constexpr uint32_t player_adjust = 0x801CD0C8;   // s8[2], -10..10
inline constexpr uint32_t twin_select_exit_flag = 0x801CD0CC;
inline constexpr uint32_t last_confirmed_player = 0x801CD0D0;  // u8
inline constexpr uint32_t kDestinationAreas = 0x801CD0D4;      // u16[8]
inline constexpr uint32_t kDestinationEmblems = 0x801CD0E4;    // u8[8]
inline constexpr uint32_t kCardTemplate = 0x801CD100, kModelLoaderTemplate = 0x801CD114,
                          kGlowTemplate = 0x801CD128, kBeamTemplate = 0x801CD13C,
                          kLightsSpawnerTemplate = 0x801CD150, kLightTemplate = 0x801CD164;
inline constexpr uint32_t kEffectPartTemplates = 0x801CD178;  // 16 bytes per player
// Format strings.
inline constexpr uint32_t kBlankFormat = 0x801CF2A0, kPageCaptionFormat = 0x801CF2E4,
                          kPageNumberFormat = 0x801CF2F4, kStatusFormat = 0x801CF300,
                          kAdjustPositiveFormat = 0x801CF30C, kAdjustFormat = 0x801CF314,
                          kNameBrightFormat = 0x801CF340, kNameDimFormat = 0x801CF348;
// Constants.
inline constexpr uint32_t kArrowScale = 0x801CF39C, kCardScale = 0x801CF3A0, kGlowScale = 0x801CF3B0,
                          kBeamScaleX = 0x801CF3C8, kBeamScaleY = 0x801CF3CC, kBeamStartY = 0x801CF3D0,
                          kBeamSpeed = 0x801CF3D4;
inline constexpr uint32_t kRowDepth = 0x801CF3A8, kGlowSpeed = 0x801CF3B8, kBeamWiden = 0x801CF3C0,
                          kLightFadeBelow = 0x801CF3D8, kLightFadeStep = 0x801CF3E0;  // doubles

// Main-segment data and words.
inline constexpr uint32_t kSpritePartTemplate = 0x80164F40;  // 16 bytes
inline constexpr uint32_t kKindTable = 0x80171CF0;           // word kind-1: the kind's record
inline constexpr uint32_t kSpawnParentWord = 0x801BBC2C;
inline constexpr uint32_t kViewSlotWords = 0x801BBE7C;       // game state +0x28C, +0x290
inline constexpr uint32_t kAreaNumber = 0x801BBBF4;
inline constexpr uint32_t kAssetKind = 553;

// The main segment's player services of the mode record, under the landed names
// of the routines at their addresses.
}  // namespace twin
}  // namespace game::screen_module

#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module::twin {
inline constexpr uint32_t player_kind_count = ::game::vram::save_flag_count;
inline constexpr uint32_t player_kind_at = ::game::vram::save_location_by_rank;
inline constexpr uint32_t player_adjust_add = ::game::vram::save_counter_add;
inline constexpr uint32_t kind_text_lookup = ::game::vram::location_word;
inline constexpr uint32_t player_status_byte = ::game::vram::save_record_byte_49;
inline constexpr uint32_t player_kind_store = ::game::vram::save_set_location;
inline constexpr uint32_t create_part_two_entries = ::game::vram::create_two_image_part;
inline constexpr uint32_t set_actor_parts_mode_data = ::game::vram::override_part_display_lists;
inline constexpr uint32_t actor_end_state = ::game::vram::release_kind_actor;

// ---- Object fields -----------------------------------------------------------
namespace field {
inline constexpr uint32_t kind = 0x36, counter = 0x3C, actor_slot = 0x5C, player = 0x90, speed = 0x91,
                          phase_r = 0x94, phase_g = 0x96, phase_b = 0x98, phase_d = 0x9A, brightness = 0x9C;
}
// The compact record of the screen's sprites (part +0x30).
namespace sprite {
inline constexpr uint32_t alpha_2d = 0x0B, x = 0x04, y = 0x08, z = 0x0C, turn = 0x10, angle_y = 0x12,
                          angle_z = 0x14, scale_x = 0x18, scale_y = 0x1C, scale_z = 0x20, mode = 0x24,
                          data = 0x30, scale_2d_a = 0x34, scale_2d_b = 0x38, colour1 = 0x48, alpha = 0x4B,
                          colour2 = 0x4C;
}
// The view record a view slot object's +0x2C addresses.
namespace view {
inline constexpr uint32_t left = 0x00, top = 0x02, right = 0x04, bottom = 0x06, data = 0x08, fov = 0x1C,
                          far = 0x28, eye_x = 0x30, eye_y = 0x34, eye_z = 0x38, look_x = 0x3C, look_y = 0x40,
                          look_z = 0x44;
}
// A 16-byte part template: id, priority, layer mask (u16), kind (u16), parameters.
namespace part_template {
inline constexpr uint32_t priority = 0x04, layer = 0x08, size = 16;
}

// ---- Helpers ------------------------------------------------------------------
// A listed routine's name and address, for the reports of the helpers below.
#define TWIN_SITE(name) #name, vram::name

inline constexpr uint32_t pad_record(uint32_t p) { return 0x80089474 + 32 * p; }
inline constexpr uint32_t kPadPressed = 0x04, kPadStick = 0x0C;
inline constexpr uint16_t kA = 0x8000, kB = 0x4000, kRight = 0x100, kLeft = 0x200, kDown = 0x400, kUp = 0x800;

// The compact record of `part`, or 0 (reported once for `routine`) when the
// gathered entry is 0; an entry that is not 0 is taken as the game leaves it.
uint32_t sprite_of(uint8_t* rdram, uint32_t part, const char* routine, uint32_t vram);
// Entry `index` of the gathered-part table, reported as above when it is 0.
uint32_t gathered(uint8_t* rdram, uint32_t index, const char* routine, uint32_t vram);
// Part `n` of an owner list from `first` (following +0x10), or 0 (reported) when
// the list ends early.
uint32_t list_part(uint8_t* rdram, uint32_t first, uint32_t n, const char* routine, uint32_t vram);
// Colour 1 or 2 (`which`) of a part as (r, g, b, a) through the main segment's setters.
void part_colour(uint8_t* rdram, vuderu_context* ctx, uint32_t part, int which, uint32_t r, uint32_t g, uint32_t b,
                 uint32_t a);
// The card text column of player p: (s16)(trunc(card x) + 1000).
uint32_t text_column(uint8_t* rdram, uint32_t p);
// `twin_select_same_kind_taken`(p) through the lookup.
bool kind_taken(uint8_t* rdram, vuderu_context* ctx, uint32_t p);
// `twin_select_both_confirmed` through the lookup.
bool both_confirmed(uint8_t* rdram, vuderu_context* ctx);
// The kind's first file: the u16 at the first word of the kind's record.
uint16_t kind_first_file(uint8_t* rdram, uint32_t kind);
// A 16-byte part template copied to `dest` on the stack.
void copy_template(uint8_t* rdram, uint32_t dest, uint32_t source);
// A model loader for player p (class 3, template 0x801CD114 by value), its
// +0x90 = p when made; v0 of the spawner.
uint32_t spawn_model_loader(uint8_t* rdram, vuderu_context* ctx, uint32_t p);
// A leaving state's frame: its u16 +0x3C counts down; at 0 the area number is
// stored and the area change (`type`, `area`, 1, 1, 0) asked for, every frame.
void leave_countdown(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t type, uint16_t area);
// The confirm sounds (0x104 twin, 7), the counter at 20 and the leaving `state`.
void leave_begin(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state);
// Three floats at `dest`.
void store_vec3(uint8_t* rdram, uint32_t dest, float x, float y, float z);

}  // namespace game::screen_module::twin
