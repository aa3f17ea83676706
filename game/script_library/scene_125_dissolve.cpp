// Scene 125's dissolve: the model's parts glow, are detached at their world
// placement, fly to the dissolve point and shrink; the model's bobbing and the
// colour fade's wrapper its cast controller uses.
#include "game/records/kernel_records.h"
#include "game/script_library/scene_125_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

// One step by the dissolve state; v0 1 in state 5.
void func_801D38B4_11DDED4(uint8_t* rdram, vuderu_context* ctx) {
    static constexpr const char* kName = "func_801D38B4_11DDED4";
    const Site at = file_site(vram::func_801D38B4_11DDED4);
    set_v0(ctx, 0);
    // Read once, and the answer at the end uses this value: the call that moves the state to 5
    // still gives 0, and the next call gives 1, provided the model is present.
    const uint32_t state = load_u32(rdram, kDissolveState);
    if (state > 5) return;
    const uint32_t model = load_u32(rdram, kDissolveModelWord);
    if (!present_or_skip(model, kName, at.vram, "the dissolve model object", 0x60)) return;
    call(rdram, ctx, gv::object_gather_parts, model);
    const uint32_t counter = load_u32(rdram, kDissolveCounter);
    auto next_counter = [&]() {
        // The local counter keeps its value from the start of the call; callers compare the
        // returned one, which is the number of steps done in the state.
        store_u32(rdram, kDissolveCounter, counter + 1);
        return counter + 1;
    };
    switch (state) {
        case 0:
            store_u32(rdram, kDissolveState, 1);
            store_u32(rdram, kDissolveCounter, 0);
            break;
        case 1: {
            // Rises from 0 at counter 0 to 255 at counter 120, so the glow takes 121 steps; at 60
            // it is 127.5, cut to 127.
            const uint32_t v = static_cast<uint8_t>(
                mips::trunc_w(255.0f * (static_cast<float>(static_cast<int32_t>(counter)) / 120.0f)));
            glow_model_parts(rdram, model, at, kName, kDissolveListMode21, kDissolveListOther,
                             grey(v, 0xFF));
            // The counter is left at 121 here, which does no harm because state 2 ignores it and
            // sets it to 0 for the flight.
            if (next_counter() == 121) store_u32(rdram, kDissolveState, 2);
            break;
        }
        case 2: {
            store_u32(rdram, kDissolveFlag, 1);
            StackFrame frame(ctx, 0x40);
            const uint32_t m = frame.addr(0);
            for_drawn_listed(rdram, kDissolveParts, at, kName, [&](uint32_t i, uint32_t record, uint32_t matrix) {
                drawn_matrix(rdram, ctx, matrix, m);
                store_u32(rdram, record + rec::render, load_u32(rdram, record + rec::render) & 0xFFFF);
                // The record's own position is replaced by the world placement, so the part stays
                // in place once detached. The copy below must follow it, as it takes that position
                // as the start of the flight.
                decompose_into(rdram, ctx, vram::matrix_decompose_degrees, record, record + rec::x, m);
                copy_floats(rdram, kDissolveSaved + 12 * i, record + rec::x, 3);
                const float s = load_f32(rdram, kDetachedScale);
                set_scale(rdram, record, s, s, s);
            });
            store_u32(rdram, kDissolveState, 3);
            store_u32(rdram, kDissolveCounter, 0);
            break;
        }
        case 3: {
            const float t = static_cast<float>(static_cast<int32_t>(counter)) / 255.0f;
            // The stride 0 gives all parts the one dissolve point as their end, while the starts
            // are 12 bytes apart, one for each part. t reaches 1 at counter 255, the 256th step.
            fly_listed(rdram, kDissolveParts, at, kName, kDissolveSaved, 12, kDissolvePoint, 0, t);
            if (next_counter() == 256) {
                store_u32(rdram, kDissolveState, 4);
                store_u32(rdram, kDissolveCounter, 0);
            }
            break;
        }
        case 4: {
            // Counter 0 gives the start scale and counter 30 the start plus the whole change, at
            // the 31st and last step.
            const float s = load_f32(rdram, kShrinkStart) +
                            (static_cast<float>(static_cast<int32_t>(counter)) / 30.0f) * load_f32(rdram, kShrinkChange);
            for_drawn_listed(rdram, kDissolveParts, at, kName,
                             [&](uint32_t, uint32_t record, uint32_t) { set_scale(rdram, record, s, s, s); });
            if (next_counter() == 31) {
                store_u32(rdram, kDissolveState, 5);
                store_u32(rdram, kDissolveCounter, 0);
            }
            break;
        }
        default:
            break;
    }
    // The answer once the step's own calls are made (they leave their results in v0).
    set_v0(ctx, state == 5 ? 1 : 0);
}

// a0 object: its parts gathered, model_fade_step; the running word 1 while it runs.
void cast_fade_step_a(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // model_fade_step works on parts already gathered, so this has to come first.
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t done = call(rdram, ctx, vram::model_fade_step, o);
    // model_fade_step gives 1 only once its timer has passed the duration. It also gives 0 for an
    // absent object, and the word then stays 1.
    store_u32(rdram, kCastFadeRunning, done == 0 ? 1 : 0);
}

namespace {
// The state record of the object's first part (object +0x24), or 0 (reported).
uint32_t bob_first_record(uint8_t* rdram, uint32_t o, Site at, const char* routine) {
    // 0x28 bytes just cover the word at +0x24 read next; each address in the chain is checked
    // before it is followed.
    if (!present_or_skip(o, routine, at.vram, "the bobbing object", 0x28)) return 0;
    const uint32_t part = load_u32(rdram, o + 0x24);
    if (!present_or_skip(part, routine, at.vram, "the bobbing object's first part", kActorPartState + 4)) return 0;
    const uint32_t r = load_u32(rdram, part + kActorPartState);
    return present_or_skip(r, routine, at.vram, "the first part's state record", 0x10) ? r : 0;
}
}  // namespace

// a0 object: takes the first part's present height as the middle of the motion and restarts offset
// and velocity. Called in the middle of a bob, it would make the displaced height the new middle.
// Without a record the base keeps its earlier value.
void bob_motion_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t r = bob_first_record(rdram, o, file_site(vram::bob_motion_init), "bob_motion_init");
    if (r != 0) store_f32(rdram, kBobBase, load_f32(rdram, r + rec::y));
    store_f32(rdram, kBobOffset, 0.0f);
    copy_floats(rdram, kBobVelocity, kBobStart, 2);
}

// offset += velocity, velocity -= deceleration; a change of sign takes the constants of
// the side crossed to; the first part's height = base + offset.
void bob_motion_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const float old = load_f32(rdram, kBobOffset);
    const float offset = old + load_f32(rdram, kBobVelocity);
    store_f32(rdram, kBobOffset, offset);
    store_f32(rdram, kBobVelocity, load_f32(rdram, kBobVelocity) - load_f32(rdram, kBobDeceleration));
    // Comes after the velocity update because it replaces that result. From 0.5 with velocity
    // -0.75 the offset is -0.25, the product is negative and kBobBelow is taken. An offset of
    // exactly 0 gives no change of sign, so the first step after bob_motion_init keeps the start
    // values.
    if (old * offset < 0.0f) copy_floats(rdram, kBobVelocity, offset < 0.0f ? kBobBelow : kBobAbove, 2);
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t r = bob_first_record(rdram, o, file_site(vram::bob_motion_step), "bob_motion_step");
    // Computed from the base each time, not added to the present height, so errors do not build
    // up. A missing record skips only this write; offset and velocity have already moved on.
    if (r != 0) store_f32(rdram, r + rec::y, load_f32(rdram, kBobBase) + offset);
}

}  // namespace game::script_library
