// Scene 125's assembly: the model's parts appear at one point, grow through the
// scale segments, fly out to their places, are re-attached and lose their glow;
// its preparation and the white alpha of scene 126.
#include "game/records/kernel_records.h"
#include "game/script_library/scene_125_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace {
// Plays a model's build-up as a state machine kept in game memory, one step per call of
// func_801D7798_11E1DB8. The state word picks the step and the counter word times it, going back
// to 0 whenever one of states 1 to 5 is entered. States 1 and 4 are a pair: the first saves each
// part's position and render word by list index, the second puts them back. model_assembly_prepare
// is to run before the first step, since it stores the point that state 1 reads and sets state 0.
constexpr const char* kAssemblyName = "func_801D7798_11E1DB8";

// The assembly model, its parts gathered; 0 when the word holds none (reported).
uint32_t assembly_model(uint8_t* rdram, vuderu_context* ctx, Site at, const char* routine) {
    const uint32_t model = load_u32(rdram, kAssemblyModelWord);
    if (!present_or_skip(model, routine, at.vram, "the assembly model object", 0x60)) return 0;
    // The walks over the listed parts are handed a list but no model, so they depend on this call
    // having gathered this model's parts first.
    call(rdram, ctx, gv::object_gather_parts, model);
    return model;
}

// State 1: each drawn part's placement saved, detached at the point with scale 0.
void assembly_detach(uint8_t* rdram, vuderu_context* ctx, Site at) {
    StackFrame frame(ctx, 0x40);
    const uint32_t m = frame.addr(0);
    for_drawn_listed(rdram, kAssemblyParts, at, kAssemblyName, [&](uint32_t i, uint32_t record, uint32_t matrix) {
        drawn_matrix(rdram, ctx, matrix, m);
        const uint32_t word = load_u32(rdram, record + rec::render);
        // Saved whole before the upper half is cleared. State 4 reads it back by the same index i,
        // so kAssemblyParts has to name the same parts in the same order in both states.
        store_u32(rdram, kAssemblyWords + 4 * i, word);
        store_u32(rdram, record + rec::render, word & 0xFFFF);
        // Has to precede the write of the assembly point into the record below, or state 4 would
        // have no attached position to restore.
        copy_floats(rdram, kAssemblyLocal + 12 * i, record + rec::x, 3);
        // The world placement goes to a table, not to the record, because it is where state 3's
        // flight ends; the record itself starts at the point.
        decompose_into(rdram, ctx, vram::matrix_decompose_units, record, kAssemblyWorld + 12 * i, m);
        copy_floats(rdram, kAssemblyPoints + 12 * i, kAssemblyPoint, 3);
        set_scale(rdram, record, 0.0f, 0.0f, 0.0f);
        copy_floats(rdram, record + rec::x, kAssemblyPoint, 3);
    });
}

// State 2: segment k's scale at counter / frames_k; true once the segment is over.
bool assembly_grow(uint8_t* rdram, Site at, uint32_t segment, uint32_t counter) {
    const uint32_t entry = kAssemblySegments + 8 * segment;
    const int32_t frames = load_s32(rdram, entry);
    const float f = static_cast<float>(static_cast<int32_t>(counter)) / static_cast<float>(frames);
    // +12 is the scale word of the next entry, so each segment ends where the following one
    // starts. Segment 8, the last, reads entry 9: the table needs ten entries for nine segments.
    const float v0 = load_f32(rdram, entry + 4), v1 = load_f32(rdram, entry + 12);
    const float s = (v0 + f * (v1 - v0)) * load_f32(rdram, kAssemblyFactor);
    for_drawn_listed(rdram, kAssemblyParts, at, kAssemblyName, [&](uint32_t, uint32_t record, uint32_t) {
        set_scale(rdram, record, s, s, s);
        store_u8(rdram, record + rec::alpha1, 255);
    });
    // A segment takes frames + 1 steps. With frames = 10 the counter runs 0 to 10, and at 10 the
    // fraction is 1, the end scale is reached and 10 < 11 ends it.
    return frames < static_cast<int32_t>(counter + 1);
}
}  // namespace

// One step by the assembly state; v0 1 in state 6.
void func_801D7798_11E1DB8(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::func_801D7798_11E1DB8);
    // This 0 answers for the early exits too. When the model is missing the state is left alone,
    // so the next call tries the same step again.
    set_v0(ctx, 0);
    const uint32_t state = load_u32(rdram, kAssemblyState);
    if (state > 6) return;
    if (state == 6) {
        set_v0(ctx, 1);
        return;
    }
    const uint32_t model = assembly_model(rdram, ctx, at, kAssemblyName);
    if (model == 0) return;
    const uint32_t counter = load_u32(rdram, kAssemblyCounter);
    auto to_state = [&](uint32_t s) {
        store_u32(rdram, kAssemblyState, s);
        store_u32(rdram, kAssemblyCounter, 0);
    };
    switch (state) {
        case 0: {
            store_u32(rdram, kAssemblyFlag, 1);
            // White with alpha 0; the parts get alpha 255 only when state 2 begins to scale them.
            glow_model_parts(rdram, model, at, kAssemblyName, kDissolveListMode21, kDissolveListOther, 0xFFFFFF00);
            const uint32_t part = load_u32(rdram, model + 0x24);
            if (present_or_skip(part, kAssemblyName, at.vram, "the assembly model's first part", kActorPartState + 4)) {
                const uint32_t root = load_u32(rdram, part + kActorPartState);
                if (present_or_skip(root, kAssemblyName, at.vram, "the first part's state record", 0x14)) {
                    store_f32(rdram, root + rec::x, 0.0f);
                    store_f32(rdram, root + rec::y, 0.0f);
                    store_f32(rdram, root + rec::z, 95.0f);
                    store_u16(rdram, root + rec::angle_y, 0x1000);
                }
            }
            to_state(1);
            break;
        }
        case 1:
            assembly_detach(rdram, ctx, at);
            store_u32(rdram, kAssemblySegment, 0);
            to_state(2);
            break;
        case 2: {
            const uint32_t segment = load_u32(rdram, kAssemblySegment);
            // Stored before the segment test so that the reset to 0 below wins when the segment is
            // over.
            store_u32(rdram, kAssemblyCounter, counter + 1);
            if (assembly_grow(rdram, at, segment, counter)) {
                store_u32(rdram, kAssemblySegment, segment + 1);
                store_u32(rdram, kAssemblyCounter, 0);
                if (segment + 1 == 9) to_state(3);
            }
            break;
        }
        case 3: {
            // Counter 0 to 255 gives t from exactly 0 to exactly 1, so the flight takes 256 steps
            // and its last one lands on the saved world placement.
            const float t = static_cast<float>(static_cast<int32_t>(counter)) / 255.0f;
            fly_listed(rdram, kAssemblyParts, at, kAssemblyName, kAssemblyPoints, 12, kAssemblyWorld, 12, t);
            store_u32(rdram, kAssemblyCounter, counter + 1);
            if (counter + 1 == 256) to_state(4);
            break;
        }
        case 4:
            for_drawn_listed(rdram, kAssemblyParts, at, kAssemblyName, [&](uint32_t i, uint32_t record, uint32_t) {
                copy_floats(rdram, record + rec::x, kAssemblyLocal + 12 * i, 3);
                // Brings back the upper half cleared in state 1, and also drops whatever changed
                // in the lower half since then.
                store_u32(rdram, record + rec::render, load_u32(rdram, kAssemblyWords + 4 * i));
                set_scale(rdram, record, 1.0f, 1.0f, 1.0f);
            });
            store_u32(rdram, kAssemblyFlag, 0);
            to_state(5);
            break;
        default: {  // 5
            // Falls from 255 at counter 0 to 0 at counter 90, 91 steps in all; at 45 it is 127.5,
            // cut to 127.
            const uint32_t v = static_cast<uint8_t>(
                mips::trunc_w(255.0f - 255.0f * (static_cast<float>(static_cast<int32_t>(counter)) / 90.0f)));
            glow_model_parts(rdram, model, at, kAssemblyName, kDissolveListMode21, kDissolveListOther, grey(v, 0xFF));
            store_u32(rdram, kAssemblyCounter, counter + 1);
            if (counter + 1 == 91) store_u32(rdram, kAssemblyState, 6);
            break;
        }
    }
    set_v0(ctx, 0);  // once the step's own calls are made (they leave their results in v0)
}

// f12, f14, a2: the assembly point; the parts glow black and the assembly starts at state 0.
void model_assembly_prepare(uint8_t* rdram, vuderu_context* ctx) {
    store_f32(rdram, kAssemblyPoint, ctx->f12.fl);
    store_f32(rdram, kAssemblyPoint + 4, ctx->f14.fl);
    store_u32(rdram, kAssemblyPoint + 8, arg2(ctx));
    const Site at = file_site(vram::model_assembly_prepare);
    // Without a model only the glow is skipped: the point above and the state below are written
    // all the same.
    if (const uint32_t model = assembly_model(rdram, ctx, at, "model_assembly_prepare"))
        glow_model_parts(rdram, model, at, "model_assembly_prepare", kDissolveListMode21, kDissolveListOther, 0x000000FF);
    // The counter needs no reset here, as state 0 does not use it and clears it on leaving.
    store_u32(rdram, kAssemblyState, 0);
}

// a0: the parts white with alpha a0's low byte, in the white list for every render mode.
void model_assembly_set_alpha(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t alpha = arg0(ctx) & 0xFF;
    const Site at = file_site(vram::model_assembly_set_alpha);
    if (const uint32_t model = assembly_model(rdram, ctx, at, "model_assembly_set_alpha"))
        glow_model_parts(rdram, model, at, "model_assembly_set_alpha", kWhiteList, kWhiteList, grey(0xFF, alpha));
}

}  // namespace game::script_library
