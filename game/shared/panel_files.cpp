// The panels' game files: requested one a frame until resident, released by
// the closing panels through the release table; an item shown as a turning
// model beside another part, its file given back a few frames after it goes.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/panel_records.h"
#include "game/shared/screen_forms.h"
#include "game/shared/shared_callees.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace panel;

// Brings in the panels' resource files by a polled request and releases them again, reporting
// whether each release succeeded. For a single item, show_item_model spawns an object that
// remembers the item number and gives it a part that copies the pose of an existing one;
// remove_item_model then starts a countdown that releases the file and destroys the object. The
// two preview pointers are the state these item routines share. The encounter flag sets how many
// panel files are handled, so request and release agree in number only while it stays the same.
constexpr uint32_t kFileList = 0x80181DA8, kFileCount = 14, kEncounterFileCount = 11;
constexpr uint32_t kModelFiles = 0x80181DC4, kModelObject = 0x801BED2C, kModelTemplate = 0x80181D8C;
constexpr uint32_t kLightRecord = 0x80181C28;
// Offsets in the spawned model object: a byte for the item number and a halfword for the frames
// left.
constexpr uint32_t kModelItem = 0x90, kModelCountdown = 0x3C;

bool in_encounter(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, vram::get_encounter_flag) == 1; }

// The files released in turn; v0 1 when every one was resident.
void release_files(uint8_t* rdram, vuderu_context* ctx, std::initializer_list<uint32_t> files, bool& all) {
    // A failed release does not stop the loop, and the flag is only ever lowered, so one flag can
    // be passed through several lists.
    for (uint32_t f : files)
        if (call(rdram, ctx, vram::release_file_reference, f) == 0) all = false;
}
}  // namespace

// a0 owner: v0 1 once every panel file is resident (the progress reset).
void request_panel_files(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    const uint32_t progress = gs::at(gs::panel_file_progress);
    StackFrame frame(ctx, 2 * kFileCount);
    for (uint32_t i = 0; i < kFileCount; ++i) store_u16(rdram, frame.addr(2 * i), load_u16(rdram, kFileList + 2 * i));
    const uint32_t count = in_encounter(rdram, ctx) ? kEncounterFileCount : kFileCount;
    // Progress is read again on each pass, so a file that answers 1 lets the next pass ask for the
    // next file in the same call. With progress 3, files 3 and 4 answering 1 and file 5 answering
    // 0, the call ends at progress 5 and v0 0; the next call starts at file 5.
    for (uint32_t i = 0; i < count; ++i)
        if (i == load_u8(rdram, progress)) {
            const uint32_t got = call(rdram, ctx, vram::request_resource_file, owner, load_u16(rdram, frame.addr(2 * i)), 0);
            store_u8(rdram, progress, static_cast<uint8_t>(load_u8(rdram, progress) + got));
        }
    if (load_u8(rdram, progress) != count) return set_v0(ctx, 0);
    // Reset so that a later request starts again from the first file.
    store_u8(rdram, progress, 0);
    call(rdram, ctx, vram::set_files_requested_flag, 1);
    set_v0(ctx, 1);
}

void release_one_file(uint8_t* rdram, vuderu_context* ctx, uint32_t file) {
    set_v0(ctx, call(rdram, ctx, vram::release_file_reference, file) != 0 ? 1 : 0);
}

void release_panel_files(uint8_t* rdram, vuderu_context* ctx) {
    bool all = true;
    // Ten files here and one at the end make the 11 of an encounter; the three in between make it
    // 14 otherwise.
    release_files(rdram, ctx, {276, 277, 278, 279, 280, 281, 282, 283, 284, 285}, all);
    if (!in_encounter(rdram, ctx)) release_files(rdram, ctx, {286, 287, 288}, all);
    release_files(rdram, ctx, {289}, all);
    // Cleared even when a release failed; only v0 tells the caller about that.
    call(rdram, ctx, vram::set_files_requested_flag, 0);
    set_v0(ctx, all ? 1 : 0);
}

void release_scene_files(uint8_t* rdram, vuderu_context* ctx) {
    bool all = true;
    release_files(rdram, ctx, {293, 295}, all);
    // File 272 is released in scene 10 without a condition, elsewhere only when the state flag is
    // set.
    if (load_u16(rdram, gs::at(gs::scene_id)) == 10) {
        release_files(rdram, ctx, {273, 272}, all);
    } else {
        release_files(rdram, ctx, {271}, all);
        if (call(rdram, ctx, shared_callee::get_state_flag_bc0a) != 0) release_files(rdram, ctx, {272}, all);
    }
    set_v0(ctx, all ? 1 : 0);
}

void item_model_file(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u16(rdram, kModelFiles + 2 * (arg0(ctx) & 0xFF)));
}

void request_item_model_file(uint8_t* rdram, vuderu_context* ctx) {
    // The countdown finds the file by the same lookup, so request and release name the same file
    // for an item.
    const uint32_t file = call(rdram, ctx, vram::item_model_file, arg0(ctx) & 0xFF);
    set_v0(ctx, call(rdram, ctx, vram::request_resource_file, 0, file, 0));
}

void set_panel_light_direction(uint8_t* rdram, vuderu_context*) {
    const uint32_t d = gs::at(gs::panel_light_direction);
    // Only the first component is negated: 40 is stored as 0xD8, while -128 has no positive byte
    // and stays 0x80.
    store_u8(rdram, d, static_cast<uint8_t>(-load_s8(rdram, kLightRecord + 0x10)));
    store_u8(rdram, d + 1, load_u8(rdram, kLightRecord + 0x11));
    store_u8(rdram, d + 2, load_u8(rdram, kLightRecord + 0x12));
}

// The second preview part takes the first's position, angles and scale.
void sync_item_preview(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p1 = load_u32(rdram, item::kPreview1), p2 = load_u32(rdram, item::kPreview2);
    // When either part fails its check the copy is skipped, but the light direction below is still
    // set.
    if (present_or_skip(p1, "sync_item_preview", vram::sync_item_preview, "the first preview part", 0x34) &&
        present_or_skip(p2, "sync_item_preview", vram::sync_item_preview, "the second preview part", 0x34)) {
        const uint32_t c1 = load_u32(rdram, p1 + kPartCompact), c2 = load_u32(rdram, p2 + kPartCompact);
        for (uint32_t off = 0x04; off < 0x10; off += 4) store_u32(rdram, c2 + off, load_u32(rdram, c1 + off));
        // The halfwords stop before 0x16 and the words resume at 0x18, so the second part keeps
        // its own halfword at 0x16.
        for (uint32_t off = 0x10; off < 0x16; off += 2) store_u16(rdram, c2 + off, load_u16(rdram, c1 + off));
        for (uint32_t off = 0x18; off < 0x24; off += 4) store_u32(rdram, c2 + off, load_u32(rdram, c1 + off));
    }
    call(rdram, ctx, vram::set_panel_light_direction);
}

void sync_item_preview_routine(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::sync_item_preview); }

// a0 object, a1 item, a2/a3/arg5 position (f32 bits), arg6 variant 1 or 2: v0 the part.
void create_item_icon_by_number(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), number = arg1(ctx) & 0xFF, x = arg2(ctx), y = arg3(ctx);
    const uint32_t z = stack_arg(rdram, ctx, 4), variant = stack_arg(rdram, ctx, 5) & 0xFF;
    const uint32_t index = call(rdram, ctx, vram::find_item_record, number);
    const uint32_t rec = item::kTable + item::kRecordSize * index;
    if (variant != 1 && variant != 2) return set_v0(ctx, 0);
    // The variant picks only the entry; the kind is the same field of the record for both.
    const uint32_t entry = load_u8(rdram, rec + (variant == 1 ? item::icon_entry : item::preview_entry));
    set_v0(ctx, call_args(rdram, ctx, vram::create_item_icon_part,
                          {object, load_u16(rdram, rec + item::icon_kind), entry, x, y, z, variant}));
}

// a0 owner, a1 the part beside which the item turns, a2 item.
void show_item_model(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), first = arg1(ctx), number = arg2(ctx) & 0xFF;
    if (first == 0) return;
    // Set before the object is spawned, so it stays 2 even if the spawn fails, until
    // remove_item_model puts it back to 0.
    store_u16(rdram, gs::at(gs::lighting_mode), 2);
    const uint32_t t = kModelTemplate;
    const uint32_t model = call_args(rdram, ctx, vram::spawn_object_in_class,
                                     {owner, load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                                      load_u32(rdram, t + 12), load_u32(rdram, t + 16), 8});
    store_u32(rdram, kModelObject, model);
    if (!present_or_skip(model, "show_item_model", vram::show_item_model, "the item model object", 0xB4)) return;
    // Kept in the object because the countdown needs it to find the file once the preview is gone.
    store_u8(rdram, model + kModelItem, static_cast<uint8_t>(number));
    const uint32_t c = load_u32(rdram, first + kPartCompact);
    // The new part belongs to the model object and starts at the first part's position, as variant
    // 2.
    const uint32_t second = call_args(rdram, ctx, vram::create_item_icon_by_number,
                                      {model, number, load_u32(rdram, c + 0x04), load_u32(rdram, c + 0x08),
                                       load_u32(rdram, c + 0x0C), 2});
    // Both pointers must be stored before the sync call below, which takes the parts from them.
    store_u32(rdram, item::kPreview2, second);
    store_u32(rdram, item::kPreview1, first);
    call(rdram, ctx, vram::set_panel_light_direction);
    call(rdram, ctx, vram::sync_item_preview);
    call(rdram, ctx, vram::object_gather_parts, owner);
}

void remove_item_model(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t second = load_u32(rdram, item::kPreview2);
    // Only the second part is destroyed; the first was handed in by the caller and is merely
    // forgotten here.
    if (present_or_skip(second, "remove_item_model", vram::remove_item_model, "the item model's part", 0x34))
        call(rdram, ctx, vram::part_destroy, second);
    store_u16(rdram, gs::at(gs::lighting_mode), 0);
    store_u32(rdram, item::kPreview2, 0);
    store_u32(rdram, item::kPreview1, 0);
    const uint32_t model = load_u32(rdram, kModelObject);
    if (!present_or_skip(model, "remove_item_model", vram::remove_item_model, "the item model object", 0xB4)) return;
    // The count must be set before the countdown becomes the object's state. From 5 it takes four
    // calls to reach 1, and the fifth releases the file.
    store_u16(rdram, model + kModelCountdown, 5);
    call(rdram, ctx, vram::object_set_state, model, vram::item_model_countdown);
}

void item_model_countdown(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    const uint16_t n = load_u16(rdram, self + kModelCountdown);
    // The test is for 1, so the count must start at 1 or more; a 0 would wrap to 65535.
    if (n != 1) return store_u16(rdram, self + kModelCountdown, static_cast<uint16_t>(n - 1));
    store_u16(rdram, self + kModelCountdown, 0);
    // The item number is read from the object, so the file is found and released before the object
    // is destroyed.
    const uint32_t file = call(rdram, ctx, vram::item_model_file, load_u8(rdram, self + kModelItem));
    call(rdram, ctx, vram::release_file_reference, file);
    call(rdram, ctx, vram::object_destroy, self);
}

}  // namespace game
