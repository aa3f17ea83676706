// The scene light object and the placed model parts: every frame the light
// object rebuilds the two-light record from the light settings and the look-at,
// highlight and matrix of the framebuffer being drawn, from the camera or from
// a fixed set-up by lighting mode; the placed parts are made once, then idle.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/effect_objects.h"
#include "game/support/report_name.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace effect;

// Both templates go to part_create_b through placed_part_create. The first is used for the light
// object's part, the second for the parts that are set up once and then left idle.
constexpr uint32_t kLightPartTemplate = 0x80164F40, kPlacedPartTemplate = 0x80164F30;
// Display list addresses stored in a part record's kListWord. They select what the part draws and
// are not read here.
constexpr uint32_t kLightList = 0x8017B768, kEnvironmentList = 0x8017AF38;
constexpr uint32_t kPoseScale = 0x8018CC10;  // f32
constexpr uint32_t kPoseFile = 115, kPoseModel = 0x03000210;
// Passed twice to mtx_look_at_hilite, as the width and the height of the highlight texture in
// texels.
constexpr uint32_t kHighlightSize = 32;

struct Vec { float x, y, z; };
// The part of the look-at call that changes with the lighting mode. The up vector is the same in
// each mode, so it is written directly in the call.
struct LightSetUp { Vec eye, at, light1, light2; };

// The bytes are signed, so a direction stored as 0xFF, 0x00, 0x7F becomes -1, 0, 127. Nothing is
// normalised here.
Vec bytes_as_floats(uint8_t* rdram, uint32_t at) {
    return {static_cast<float>(load_s8(rdram, at)), static_cast<float>(load_s8(rdram, at + 1)),
            static_cast<float>(load_s8(rdram, at + 2))};
}
Vec floats(uint8_t* rdram, uint32_t at) { return {load_f32(rdram, at), load_f32(rdram, at + 4), load_f32(rdram, at + 8)}; }

// One part from `tmpl`, gathered; the first gathered part, or 0 when the pool had none.
uint32_t placed_part_create(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t tmpl) {
    // The gather runs even when no part was made. The result is then 0, not the table's first
    // entry, so callers can test it before touching a record.
    const uint32_t part = call(rdram, ctx, vram::part_create_b, object, tmpl);
    call(rdram, ctx, vram::object_gather_parts, object);
    return part != 0 ? load_u32(rdram, kGatheredTable) : 0;
}

// The Lights2 record: ambient, light 1 and light 2, each colour twice.
void fill_lights(uint8_t* rdram) {
    // The source packs 15 bytes without padding, while the destination has an 8-byte ambient entry
    // followed by two 16-byte lights. Light 2's colour therefore moves from +0x9 to +0x18 and its
    // direction from +0xC to +0x20. The last four bytes of each light are not written.
    const uint32_t src = gs::at(gs::light_defaults), dst = gs::at(gs::light_block);
    auto colour = [&](uint32_t from, uint32_t to) {
        for (uint32_t k = 0; k < 3; ++k) {
            store_u8(rdram, dst + to + k, load_u8(rdram, src + from + k));
            store_u8(rdram, dst + to + 4 + k, load_u8(rdram, src + from + k));
        }
        store_u8(rdram, dst + to + 3, 0);
        store_u8(rdram, dst + to + 7, 0);
    };
    auto direction = [&](uint32_t from, uint32_t to) {
        for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, dst + to + k, load_u8(rdram, src + from + k));
        store_u8(rdram, dst + to + 3, 0);
    };
    colour(0x0, 0x00);
    colour(0x3, 0x08);
    direction(0x6, 0x10);
    colour(0x9, 0x18);
    direction(0xC, 0x20);
}
}  // namespace

// The object goes idle whether or not a part was made, so a failed creation is not tried again
// from here.
void placed_part_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    placed_part_create(rdram, ctx, object, kPlacedPartTemplate);
    call(rdram, ctx, vram::object_set_state, object, vram::object_state_idle);
}

// Two records are filled: the one behind the object's first part takes the model and the pose, the
// one behind the first gathered part takes the scale.
void saved_pose_model_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (const uint32_t gathered = placed_part_create(rdram, ctx, object, kPlacedPartTemplate)) {
        const uint32_t rec = load_u32(rdram, load_u32(rdram, object + kFirstPart) + kPartFull);
        store_u16(rdram, rec + 0x00, kPoseFile);
        store_u32(rdram, rec + 0x28, kPoseModel);
        const uint32_t pose = gs::at(gs::saved_pose);
        // The saved pose is six halfwords. The first three are signed and become floats, the last
        // three are copied as they are: k = 2 reads pose+4 into rec+0x0C and pose+10 into
        // rec+0x14.
        for (uint32_t k = 0; k < 3; ++k) {
            store_f32(rdram, rec + 0x04 + 4 * k, static_cast<float>(load_s16(rdram, pose + 2 * k)));
            store_u16(rdram, rec + 0x10 + 2 * k, load_u16(rdram, pose + 6 + 2 * k));
        }
        const uint32_t scaled = load_u32(rdram, gathered + kPartFull);
        // One scale value serves all three axes and is copied as a raw word, with no float
        // conversion.
        for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, scaled + kScaleX + 4 * k, load_u32(rdram, kPoseScale));
    }
    call(rdram, ctx, vram::object_set_state, object, vram::object_state_idle);
}

void scene_light_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (const uint32_t part = placed_part_create(rdram, ctx, object, kLightPartTemplate)) {
        static cvlog::Limiter said{1};
        if (const uint32_t rec = compact(rdram, part, GAME_REPORT_NAME(scene_light_setup), said))
            store_u32(rdram, rec + kListWord, kLightList);
        // Written even when compact gave no record, because this word lies in the part itself.
        store_u32(rdram, part + kPriorityWord, 0xFFFFFFFD);
    }
    call(rdram, ctx, vram::object_set_state, object, vram::scene_light_state);
}

// Until a camera view part exists, this returns before any store, so the light block and the three
// current-record addresses keep their earlier values.
void scene_light_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    if (view == 0) return;
    fill_lights(rdram);
    // The frame index selects one slot in each of three arrays with strides of 32, 16 and 64
    // bytes. Index 1 gives +32, +16 and +64, which keeps one frame's records apart from the
    // other's while that one may still be in use.
    const uint32_t i = load_u16(rdram, kernel::kFrameIndex) & 0xFFFF;
    const uint32_t look_at = gs::at(gs::look_at_records) + 32 * i, highlight = gs::at(gs::highlight_records) + 16 * i,
                   matrix = gs::at(gs::light_matrices) + 64 * i;
    store_u32(rdram, gs::at(gs::look_at_record), look_at);
    store_u32(rdram, gs::at(gs::highlight_record), highlight);
    store_u32(rdram, gs::at(gs::frame_buffer_64), matrix);
    LightSetUp s;
    // The mode affects only the look-at and highlight. The light block filled above comes from the
    // light settings in each mode.
    switch (load_u16(rdram, gs::at(gs::lighting_mode))) {
    case 1:
        s = {{0, 25, -55}, {0, 15, 0}, {13, 25, 30}, {80, 10, 50}};
        break;
    case 2:
        s = {{160, 120, 100}, {225, 80, 0}, bytes_as_floats(rdram, gs::at(gs::light_mode2_direction)), {30, 20, -40}};
        break;
    // Mode 0 and other values follow the camera: eye at +0x30, target at +0x3C. The light
    // directions are the same bytes fill_lights copied, so shading and highlight agree.
    default: {
        const uint32_t camera = load_u32(rdram, view + kPartFull);
        s = {floats(rdram, camera + 0x30), floats(rdram, camera + 0x3C),
             bytes_as_floats(rdram, gs::at(gs::light_defaults) + 0x6),
             bytes_as_floats(rdram, gs::at(gs::light_defaults) + 0xC)};
    }
    }
    call_args(rdram, ctx, vram::mtx_look_at_hilite,
              {matrix, look_at, highlight, f32_bits(s.eye.x), f32_bits(s.eye.y), f32_bits(s.eye.z), f32_bits(s.at.x),
               f32_bits(s.at.y), f32_bits(s.at.z), f32_bits(0.0f), f32_bits(1.0f), f32_bits(0.0f),
               f32_bits(s.light1.x), f32_bits(s.light1.y), f32_bits(s.light1.z), f32_bits(s.light2.x),
               f32_bits(s.light2.y), f32_bits(s.light2.z), kHighlightSize, kHighlightSize});
}

// a0 index into the gathered-part table: the environment look for that part.
void part_apply_environment_color(uint8_t* rdram, vuderu_context* ctx) {
    // The index is used unchecked, so the gathered-part table must already hold the wanted part.
    // With no record for it, nothing is changed.
    static cvlog::Limiter said{1};
    const uint32_t rec = compact(rdram, load_u32(rdram, kGatheredTable + 4 * arg0(ctx)),
                                 GAME_REPORT_NAME(part_apply_environment_color), said);
    if (rec == 0) return;
    set_flag(rdram, rec + kRenderMode, 0x400);
    store_u32(rdram, rec + kListWord, kEnvironmentList);
    for (uint32_t k = 0; k < 4; ++k)
        store_u8(rdram, rec + kRed2 + k, load_u8(rdram, gs::at(gs::environment_colour) + k));
}

}  // namespace game
