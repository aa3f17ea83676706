/*
 * Runs scene step routines against a simulated set of library services and checks what they asked
 * for. The constructor registers a small function for each listed service address and plants the
 * records those services use in RDRAM; a step's call then lands in `handle`, which logs the
 * arguments, imitates the service where its effect matters and puts the answer in v0. Timers,
 * frame timers and the message sequence live in the fixture, while the wait list, camera record
 * and actor slots live in RDRAM, where a step can read them too. The expectation helpers run a
 * step and compare the log, so calls made during preparation have to be cleared first.
 */
#include "tests/game/scene_steps/scene_fixture.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "game/scene_steps/step_forms.h"
#include "game/scene_steps/step_services.h"
#include "game/support/routine.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace scenetest {

namespace sv = ::game::step_services;

namespace {

// The overlay table holds plain function pointers with no room for an object, so the thunks find
// the running test here. The constructor sets it and the destructor clears it, which allows one
// live fixture at a time.
SceneTest* g_scene = nullptr;

// The runtime passes only memory and context, not the address that was called. Making the address
// a template argument gives each service its own function, so `handle` can tell them apart.
template <uint32_t V>
void service_thunk(uint8_t* rdram, vuderu_context* ctx) {
    g_scene->handle(V, rdram, ctx);
}

// Expands the address list into one {address, thunk} pair each; the array's size follows from the
// list, so adding a service takes just one new name.
template <uint32_t... V>
constexpr std::array<std::pair<uint32_t, vuderu_func*>, sizeof...(V)> thunks() {
    return {std::pair<uint32_t, vuderu_func*>{V, &service_thunk<V>}...};
}

// Only services named here are registered by the constructor. A name with no case in `handle` is
// still logged, and it answers 0 unless the test gave it an answer.
constexpr auto kServices = thunks<
    sv::actor_record, sv::actor_record_copy, sv::scene_clock_passed, sv::scene_clock_elapsed_us,
    sv::actor_timer_start, sv::actor_timer_start_1, sv::actor_timer_stop, sv::actor_timer_elapsed_us,
    sv::actor_timer_passed, sv::actor_frame_timer_start, sv::actor_frame_timer_passed,
    sv::actor_frame_timer_elapsed, sv::actor_frame_timer_stop, sv::step_wait_set, sv::step_wait_done,
    sv::step_wait_clear, sv::cast_request_anim, sv::cast_request_anim_transition, sv::load_kind_files,
    sv::load_kind_file_first, sv::cast_resource_add, sv::scene_lights_create, sv::scene_light_count_set,
    sv::scene_light_colour_set, sv::scene_light_direction_set, sv::scene_ambient_set, sv::scene_fog_clear,
    sv::scene_light_colour_fade, sv::scene_light_direction_change, sv::cast_k41.transition_pending, sv::cast_k41.anim_done,
    sv::cast_k41.current_anim_is, sv::cast_k45.transition_pending, sv::cast_k45.anim_done,
    sv::cast_k45.set_anim_loop, sv::cast_k49.set_anim_loop, sv::cast_k328.anim_done, sv::camera_set_eye,
    sv::camera_set_look_at, sv::camera_set_fovy, sv::camera_set_near, sv::camera_path_timer_start,
    sv::camera_path_fovy_timer_start, sv::camera_path_fovy_step, sv::camera_path_step_no_fovy,
    sv::camera_shake_push, sv::message_sequence_start, sv::message_sequence_step, sv::support_sound_play,
    sv::scene_sound_at_point, sv::support_cast_resource_add, sv::support_file_record_add,
    sv::support_fade_begin, sv::ull_to_d, sv::scene_clock_elapsed_ticks, sv::support_sound_playing,
    sv::support_sound_ring_add, sv::support_sound_ring_busy, sv::support_copy_bytes, sv::text_print,
    sv::high_resolution_option_set, sv::is_high_resolution, sv::part_create, sv::object_gather_parts,
    sv::set_part_animation, sv::kind_entry_address, sv::object_create_child, sv::spawn_byte_effect,
    sv::cast_set_anim_request_slot, sv::cast_set_transition_request_slot, sv::cast_enable_updates,
    sv::cast_k45_set_attachment, sv::cast_k45_set_attachment_variant, sv::cast_k87_set_attachment,
    sv::cast_k87_set_attachment_variant, sv::cast_k87_set_alt_parts, sv::cast_k42.current_anim_is,
    sv::cast_k48.anim_done, sv::cast_k48.transition_pending, sv::cast_k48.set_anim_loop, sv::actor5_file_record_add,
    sv::resource_resolve, sv::fall_timer_start, sv::fall_timer_stop, sv::fall_timer_active, sv::fall_timer_distance,
    sv::cast_anim_two_step, sv::cast_anim_two_step_reset, sv::cast_k50.anim_done, sv::cast_k50.transition_pending, sv::cast_k50.current_anim_is,
    sv::cast_k50.set_anim_loop, sv::cast_k49.anim_done, sv::cast_k49.transition_pending, sv::cast_k49.current_anim_is,
    sv::cast_k284.anim_done, sv::cast_k87.anim_done, sv::cast_k87.set_anim_loop, sv::cast_k49_set_attachment_variant,
    sv::cast_k50_set_attachment_variant, sv::param_object_create, sv::cast_k47.anim_done, sv::cast_k47.transition_pending,
    sv::cast_k47.current_anim_is, sv::cast_k284.transition_pending, sv::cast_k284.current_anim_is,
    sv::cast_k284_set_attachment, sv::cast_k284_set_attachment_variant, sv::lib::cast_k328_use_kind_47,
    sv::lib::cast_k48_fade_start, sv::lib::cast_k48_fade_done, sv::lib::cast_k48b_fade_start, sv::lib::cast_k48b_fade_done,
    sv::cast_k47b.anim_done, sv::cast_k47b.transition_pending, sv::cast_k47c.anim_done, sv::cast_k47c.transition_pending,
    sv::cast_k47c.current_anim_is, sv::lib::cast_k43_fade_start, sv::lib::cast_k43_fade_done, sv::lib::cast_k283_set_attachment,
    sv::lib::cast_k283_set_attachment_variant, sv::lib::cast_k284_fade_start, sv::lib::cast_k284_fade_done,
    sv::lib::cast_k41_fade_start, sv::lib::cast_k41_fade_done, sv::cast_k321.anim_done, sv::cast_k321_set_attachment,
    sv::cast_k321_set_attachment_variant, sv::lib::screen_fade_start, sv::lib::screen_fade_restart, sv::lib::screen_fade_running,
    sv::lib::screen_fade_stop, sv::lib::scene_ambient_fade_start, sv::lib::scene_ambient_fade_step,
    sv::lib::spawn_effect_model, sv::lib::spawn_effect_model_b, sv::lib::spawn_sinking_model,
    sv::cast_k283.anim_done, sv::cast_k283.transition_pending, sv::cast_k283.current_anim_is, sv::cast_k283.set_anim_loop,
    sv::cast_k52.anim_done, sv::cast_k52.transition_pending, sv::cast_k52.current_anim_is, sv::cast_k52.set_anim_loop,
    sv::cast_k52_set_attachment, sv::cast_k52_set_attachment_variant, sv::effect_mapping_set, sv::spawn_effect_model_mapped,
    sv::cast_k48.current_anim_is, sv::cast_k48_set_second_anim_loop, sv::cast_k87.transition_pending, sv::cast_k41_motion_vector,
    sv::cast_k48_motion_vector, sv::camera_eye_add, sv::camera_look_at_add, sv::support_flag_set,
    sv::spawn_cast_follow_effect, sv::camera_set_fovy_33,
    sv::lib::spawn_point_effect,
    sv::cast_k44.transition_pending, sv::cast_k44.anim_done, sv::cast_k44.set_anim_loop, sv::cast_k322.transition_pending, sv::cast_k322.anim_done, sv::cast_k322.set_anim_loop, sv::cast_k322_set_alt_look, sv::effect_random_reset, sv::particle_burst_spawn, sv::particle_burst_params_set,
    sv::cast_k41.set_anim_loop, sv::cast_k54.anim_done, sv::cast_k54.transition_pending, sv::cast_k54.set_anim_loop, sv::cast_k45b.anim_done, sv::cast_k45b.transition_pending, sv::cast_k45b.set_anim_loop, sv::cast_k41_set_alt_look, sv::cast_k41_set_part_override, sv::cast_k45_set_part_override, sv::cast_k87_hide_part19, sv::screen_overlay_start, sv::screen_overlay_show, sv::framebuffer_effect_start, sv::fullscreen_effect_done,
    sv::cast_k45.current_anim_is, sv::lib::spawn_tracked_effect_a, sv::lib::tracked_effects_a_reset,
    sv::support_message_open, sv::support_message_halfword_pulse, sv::message_mode_pulse_step, sv::lib::tracked_effects_a_stop_all,
    sv::lib::arc_params_set, sv::lib::arc_height, sv::lib::spawn_flipbook_sprite_a, sv::lib::spawn_flipbook_sprite_b,
    sv::spawn_shake_effect, sv::spawn_sprite_effect, sv::sprite_effects_set_kill, sv::three_part_effect_start,
    sv::three_part_effect_stop, sv::three_part_effect_move_start, sv::three_part_effect_move_step,
    sv::lib::spawn_tracked_effect_b, sv::lib::tracked_effects_b_stop_all, sv::lib::tracked_effects_b_reset,
    sv::cast_k328.transition_pending, sv::lib::cast_k328_fade_start, sv::lib::cast_k328_fade_done, sv::lib::cast_k328_set_bobbing,
    sv::lib::cast_k45_fade_start, sv::lib::cast_k45_fade_done, sv::lib::cast_k45_set_attachment_alpha,
    sv::lib::cast_k45_set_attachment_list, sv::lib::effect_tile_offset_set, sv::cast_k49_set_attachment,
    sv::sound_path_start, sv::sound_path_step, sv::support_state_halfword_set, sv::state_halfwords_equal,
    sv::lib::sparkles_enable, sv::lib::sparkles_disable, sv::lib::spawn_sparkles, sv::lib::spawn_embers,
    sv::lib::effect_list_spawn_c, sv::lib::effect_random_seed_reset_c, sv::lib::effect_burst_reset,
    sv::lib::effect_burst_spawn,
    sv::effect_random_seed_reset, sv::effect_random_unit, sv::effect_object_spawn, sv::cast_k285_set_alpha,
    sv::cast_k285.transition_pending, sv::cast_k286.transition_pending, sv::cast_k286.anim_done, sv::cast_k286_set_alpha,
    sv::support_option_set,
    sv::cast_k285.current_anim_is, sv::cast_k328_set_part_shade, sv::cast_k285_set_part_shade,
    sv::func_801D38B4_11DDED4, sv::func_801D7798_11E1DB8>();

constexpr uint32_t kUnitDouble = 0x801DCED8;      // the library's microseconds per second
constexpr uint32_t kPathUnitDouble = 0x8038DD08;  // file 100's
constexpr uint32_t kCameraPartWord = 0x801BBCD8;
constexpr uint32_t kNearWord = 0x801BBE8C;
constexpr uint32_t kFallMarker = 0x801DA288;
constexpr uint32_t kTwoStepStates = 0x801DAACC;  // the two-step request's state per actor
constexpr uint32_t kEffectRandomState = 0x801DA610;

// Sign-extends the 32-bit answer to the 64-bit register, as MIPS does with word results:
// 0xFFFFFFFF must read as -1, or a routine's signed comparison with a negative number would go
// wrong.
void set_v0(vuderu_context* ctx, uint32_t v) { ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v))); }

}  // namespace

// Order matters little between the plants, but all of them must precede the first step: the fakes
// read the units, the actor pointers and the wait list from RDRAM on each call, not from
// constants.
SceneTest::SceneTest() {
    g_scene = this;
    game::steps::current_step_vram = 0;  // no step of an earlier test is running
    for (const auto& [vram, func] : kServices) vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), func);
    // Nine actors, 0 to 8, get a pointer in the table and a record 0x200 bytes after the one
    // before; actor 2's is at kActorRecords + 0x400. Their 20 slots start at step 0.
    for (uint32_t a = 0; a < 9; ++a) {
        mem().u32(0x801D8D04 + 4 * a, kActorRecords + 0x200 * a);
        for (uint32_t s = 0; s < 20; ++s) set_slot_step(static_cast<int>(a), static_cast<int>(s), 0);
    }
    vuderu::store_u64(rdram(), kUnitDouble, std::bit_cast<uint64_t>(1000000.0));
    vuderu::store_u64(rdram(), kPathUnitDouble, std::bit_cast<uint64_t>(1000000.0));
    mem().u32(kCameraPartWord, kCameraPart).u32(kCameraPart + 0x2C, kCameraRecord);
    // An actor or slot of -1 marks an unused entry, which `step_wait_done` skips. Zeros would not
    // do, since they name actor 0, slot 0.
    for (uint32_t e = 0; e < 32; ++e) mem().words(kWaitList + 16 * e, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0});
    mem().u32(kWaitCount, 0);
}

SceneTest::~SceneTest() { g_scene = nullptr; }

// Steps are read as signed, so a slot set to a negative step comes back negative and not as a
// large unsigned number.
int32_t SceneTest::slot_step(int actor, int slot) {
    return static_cast<int32_t>(mem().u32(kActorRecords + 0x200 * actor + sv::slot_step_offset(slot)));
}
void SceneTest::set_slot_step(int actor, int slot, int32_t step) {
    mem().u32(kActorRecords + 0x200 * actor + sv::slot_step_offset(slot), static_cast<uint32_t>(step));
}
uint32_t SceneTest::wait_count() { return mem().u32(kWaitCount); }

// Returns copies in call order, so the result stays valid when the log is cleared or grows
// afterwards.
std::vector<ServiceCall> SceneTest::calls_to(uint32_t vram) const {
    std::vector<ServiceCall> out;
    for (const ServiceCall& c : log_)
        if (c.vram == vram) out.push_back(c);
    return out;
}

// `values` needs 14 floats in the order the service takes them. The two times travel in f12 and
// f14, so the first two values arrive as raw bits in a2 and a3 and the other twelve on the stack;
// values[2] is stack[0].
void SceneTest::expect_fovy_path(uint32_t vram, int32_t step, float seconds, const std::vector<float>& values) {
    set_clock_us(0);
    run(sv::camera_path_fovy_timer_start);
    // The timer start above went through the log as well; clearing it leaves just the step's own
    // calls. The timer itself stays running, without which the path fake would report the path
    // finished at once.
    clear_calls();
    EXPECT_EQ(run_step(vram), step);
    const auto steps = calls_to(sv::camera_path_fovy_step);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].f12, 0.0f);
    EXPECT_EQ(steps[0].f14, seconds);
    std::vector<float> got{std::bit_cast<float>(steps[0].a[2]), std::bit_cast<float>(steps[0].a[3])};
    for (int k = 0; k < 12; ++k) got.push_back(std::bit_cast<float>(steps[0].stack[k]));
    EXPECT_EQ(got, values);
}

// Like the fovy check but with 12 values, no fovy pair, and the clock left where the test had it.
// Two values come in registers, so value k from 2 on is stack[k - 2], up to stack[9].
void SceneTest::expect_camera_path(uint32_t vram, int32_t step, float seconds, std::span<const float, 12> values) {
    run(sv::camera_path_timer_start, 0, 0);
    clear_calls();
    EXPECT_EQ(run_step(vram), step);
    const auto asked = calls_to(sv::camera_path_step_no_fovy);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].f12, 0.0f);
    EXPECT_EQ(asked[0].f14, seconds);
    EXPECT_EQ(std::bit_cast<float>(asked[0].a[2]), values[0]);
    EXPECT_EQ(std::bit_cast<float>(asked[0].a[3]), values[1]);
    for (int k = 2; k < 12; ++k) EXPECT_EQ(std::bit_cast<float>(asked[0].stack[k - 2]), values[k]) << "value " << k;
}

// `w` holds the eye's x, y, z and then the look-at's. Each setter must have been called exactly
// once since the log was last cleared; a repeated identical call fails too.
void SceneTest::expect_one_view(std::span<const float, 6> w) const {
    const auto point = [](const ServiceCall& c) { return std::vector<float>{c.f12, c.f14, std::bit_cast<float>(c.a[2])}; };
    const auto eye = calls_to(sv::camera_set_eye), look = calls_to(sv::camera_set_look_at);
    ASSERT_EQ(eye.size(), 1u);
    ASSERT_EQ(look.size(), 1u);
    EXPECT_EQ(point(eye[0]), (std::vector<float>{w[0], w[1], w[2]}));
    EXPECT_EQ(point(look[0]), (std::vector<float>{w[3], w[4], w[5]}));
}

// Collects a[1] of each direction call as an unconverted word, in call order. The checks on the
// other three arguments do not stop the loop, so the caller still gets one entry per call, and an
// empty list if there was none.
std::vector<uint32_t> SceneTest::light_directions_sent_along_one_axis() const {
    std::vector<uint32_t> sent;
    for (const auto& c : calls_to(sv::scene_light_direction_set)) {
        EXPECT_EQ(c.a[0], 0u);
        EXPECT_EQ(c.a[2], 0u);
        EXPECT_EQ(c.a[3], 0u);
        sent.push_back(c.a[1]);
    }
    return sent;
}

// Expects four service calls for each kind, kind after kind, so two kinds make eight. The whole
// log is compared, which means it must be empty beforehand and any additional service call by the
// step fails the test.
void SceneTest::expect_cast_setup(uint32_t vram, std::span<const CastKind> kinds) {
    EXPECT_EQ(run_step(vram), 1);
    std::vector<uint32_t> order;
    for (size_t k = 0; k < kinds.size(); ++k)
        for (uint32_t v : {sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot,
                           sv::cast_set_transition_request_slot})
            order.push_back(v);
    EXPECT_EQ(called(), order);
    const auto loads = calls_to(sv::load_kind_files), anims = calls_to(sv::cast_set_anim_request_slot),
               transitions = calls_to(sv::cast_set_transition_request_slot);
    // These have to be ASSERTs: the loop below indexes the three lists by kind, and a short list
    // would be read past its end.
    ASSERT_EQ(loads.size(), kinds.size());
    ASSERT_EQ(anims.size(), kinds.size());
    ASSERT_EQ(transitions.size(), kinds.size());
    for (uint32_t k = 0; k < kinds.size(); ++k) {
        // The position in `kinds` doubles as the cast number: the anim and transition requests
        // must carry k in their first argument, while the file load carries the kind and its
        // record.
        const CastKind& want = kinds[k];
        EXPECT_EQ((std::vector<uint32_t>{loads[k].a[0], loads[k].a[1]}), (std::vector<uint32_t>{want.kind, want.record}))
            << k;
        EXPECT_EQ((std::vector<uint32_t>{anims[k].a[0], anims[k].a[1]}), (std::vector<uint32_t>{k, want.anim_word})) << k;
        EXPECT_EQ((std::vector<uint32_t>{transitions[k].a[0], transitions[k].a[1]}),
                  (std::vector<uint32_t>{k, want.transition_word}))
            << k;
    }
}

std::vector<uint32_t> SceneTest::called() const {
    std::vector<uint32_t> out;
    for (const ServiceCall& c : log_) out.push_back(c.vram);
    return out;
}

// Merges both ways of playing a sound into one list in play order. The sound is the first argument
// of one service and the fourth of the other.
std::vector<uint32_t> SceneTest::sounds() const {
    std::vector<uint32_t> out;
    for (const ServiceCall& c : log_) {
        if (c.vram == sv::support_sound_play) out.push_back(c.a[0]);
        if (c.vram == sv::scene_sound_at_point) out.push_back(c.a[3]);
    }
    return out;
}

// Registers the routines under test at their own addresses, so that calls by address, such as the
// two tests of the two-step request, can find them.
void SceneTest::map(std::span<const vuderu::overlays::RoutineRow> rows) {
    for (const auto& row : rows) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
}

// Microseconds since the start, and 0 for a key that was never started. The subtraction is
// unsigned, so the clock must not be set back before a running timer's start.
uint64_t SceneTest::timer_elapsed(int32_t actor, int32_t id) {
    const auto it = timers_.find({actor, id});
    return it == timers_.end() ? 0 : os_us_ - it->second;
}

bool SceneTest::timer_passed(int32_t actor, int32_t id, double units) {
    if (timers_.find({actor, id}) == timers_.end()) return true;  // as the library: a key without a record has passed
    const double us = units * std::bit_cast<double>(vuderu::load_u64(rdram(), kUnitDouble));
    return timer_elapsed(actor, id) >= static_cast<uint64_t>(us);
}

// Works in a fixed order: log the call as it arrived, look up the test's answer, let the service's
// case act and perhaps replace that answer, then write the answer to the log and v0.
void SceneTest::handle(uint32_t vram, uint8_t* r, vuderu_context* ctx) {
    ServiceCall c{};
    c.vram = vram;
    // Relies on r4 to r7 lying side by side in the context; they are the four argument registers
    // a0 to a3.
    for (int i = 0; i < 4; ++i) c.a[i] = static_cast<uint32_t>((&ctx->r4)[i]);
    c.f12 = ctx->f12.fl;
    c.f14 = ctx->f14.fl;
    c.sp = static_cast<uint32_t>(ctx->r29);
    c.us = os_us_;
    // The calling convention reserves 16 bytes at the stack pointer for a0 to a3, so the fifth
    // argument word is at sp + 0x10. Fourteen words are always taken, whether or not the service
    // has that many.
    for (uint32_t i = 0; i < 14; ++i) c.stack[i] = vuderu::load_u32(r, c.sp + 0x10 + 4 * i);
    log_.push_back(c);
    // An index is kept because a nested call appends to the log, which could move the entries and
    // leave a reference dangling.
    const size_t logged = log_.size() - 1;  // calls the fake makes itself are logged after it
    const int32_t a0 = static_cast<int32_t>(c.a[0]), a1 = static_cast<int32_t>(c.a[1]);
    const auto answered = answers_.find(vram);
    uint32_t v0 = answered == answers_.end() ? 0 : answered->second;
    // A function answer beats a fixed one, and a case below that assigns v0 beats both. A test can
    // therefore not override, say, `actor_timer_passed` this way; it has to move the clock.
    if (const auto by = answer_fns_.find(vram); by != answer_fns_.end()) v0 = by->second(c);
    auto camera_point = [&](uint32_t at) {
        vuderu::store_f32(r, kCameraRecord + at, c.f12);
        vuderu::store_f32(r, kCameraRecord + at + 4, c.f14);
        vuderu::store_u32(r, kCameraRecord + at + 8, c.a[2]);
    };
    switch (vram) {
        case sv::lib::arc_height: ctx->f0.fl = static_cast<float>(a0) * 0.25f; break;  // a marked arc: t / 4
        case sv::actor_record: v0 = vuderu::load_u32(r, 0x801D8D04 + 4 * c.a[0]); break;
        case sv::actor_record_copy:
            // Only the nine actors up to 8 have records; a higher number copies nothing and
            // answers 0. The copy takes 504 of the 512 bytes between records.
            if (a0 <= 8) {
                const uint32_t from = vuderu::load_u32(r, 0x801D8D04 + 4 * c.a[0]);
                for (uint32_t i = 0; i < 504; i += 4) vuderu::store_u32(r, c.a[1] + i, vuderu::load_u32(r, from + i));
                v0 = 1;
            } else {
                v0 = 0;
            }
            break;
        // A 64-bit argument comes as two words, high word first: a0 = 0 and a1 = 2000000 passes
        // from two seconds on. 64-bit answers go back the same way, high in v0 and low in r3.
        case sv::scene_clock_passed: v0 = os_us_ >= ((uint64_t{c.a[0]} << 32) | c.a[1]) ? 1 : 0; break;
        case sv::scene_clock_elapsed_us: v0 = static_cast<uint32_t>(os_us_ >> 32); ctx->r3 = static_cast<uint32_t>(os_us_); break;
        case sv::actor_timer_start: timers_[{a0, a1}] = os_us_; break;
        case sv::actor_timer_start_1: timers_[{1, a0}] = os_us_; break;
        case sv::camera_path_timer_start:
        // Both camera path timers share the key (0, 8000), so starting one kind of path restarts
        // the other, and both path steps read the same timer.
        case sv::camera_path_fovy_timer_start: timers_[{0, 8000}] = os_us_; break;
        case sv::actor_timer_stop: timers_.erase({a0, a1}); break;
        case sv::actor_timer_elapsed_us: {
            const uint64_t e = timer_elapsed(a0, a1);
            v0 = static_cast<uint32_t>(e >> 32);
            ctx->r3 = static_cast<uint32_t>(e);
            break;
        }
        // After integer arguments a float travels in an integer register, so the limit is
        // recovered from the bits of a2.
        case sv::actor_timer_passed: v0 = timer_passed(a0, a1, std::bit_cast<float>(c.a[2])) ? 1 : 0; break;
        // Frame timers form a list, and starting a key twice keeps both records. The oldest one
        // counts: started at frames 10 and 14, the timer reads 10 at frame 20, and after one stop
        // it reads 6.
        case sv::actor_frame_timer_start: frame_timers_.push_back({{a0, a1}, frame_}); break;
        case sv::actor_frame_timer_passed:
        case sv::actor_frame_timer_elapsed: {
            // Without a record the elapsed count stays 0, so the passed test answers 1 only for a
            // limit of 0. This differs from the microsecond timers, where a missing record counts
            // as passed.
            uint32_t e = 0;
            for (const auto& [key, start] : frame_timers_)
                if (key == std::pair{a0, a1}) {
                    e = frame_ - start;
                    break;
                }
            v0 = vram == sv::actor_frame_timer_elapsed ? e : (e >= c.a[2] ? 1 : 0);
            break;
        }
        case sv::actor_frame_timer_stop:
            for (auto it = frame_timers_.begin(); it != frame_timers_.end(); ++it)
                if (it->first == std::pair{a0, a1}) {
                    frame_timers_.erase(it);
                    break;
                }
            break;
        case sv::step_wait_set:
            // The caller's entries are packed three words each, 12 bytes apart, and are spread to
            // 16 bytes with a zero fourth word. Entries past the new count keep their contents.
            for (uint32_t k = 0; k < c.a[0]; ++k) {
                for (uint32_t w = 0; w < 3; ++w)
                    vuderu::store_u32(r, kWaitList + 16 * k + 4 * w, vuderu::load_u32(r, c.a[1] + 12 * k + 4 * w));
                vuderu::store_u32(r, kWaitList + 16 * k + 12, 0);
            }
            vuderu::store_u32(r, kWaitCount, c.a[0]);
            v0 = 1;
            break;
        case sv::step_wait_done: {
            v0 = 0;
            // An empty list answers 0, not 1: nothing waited for is not the same as a wait that is
            // done.
            if (vuderu::load_u32(r, kWaitCount) == 0) break;
            v0 = 1;
            // Looks at all 32 entries whatever the count is, so it is the -1 words, not the count,
            // that keep an entry out of the test.
            for (uint32_t k = 0; k < 32; ++k) {
                const int32_t actor = vuderu::load_s32(r, kWaitList + 16 * k), slot = vuderu::load_s32(r, kWaitList + 16 * k + 4),
                              step = vuderu::load_s32(r, kWaitList + 16 * k + 8);
                if (actor == -1 || slot == -1) continue;
                const int32_t now = slot_step(actor, slot);
                // A slot may stand at the awaited step or one beyond it: waiting for step 4 is met
                // by 4 or 5, but not by 3 or 6. One unmet entry settles the answer at 0.
                if (now != step && now != step + 1) v0 = 0;
            }
            break;
        }
        case sv::step_wait_clear:
            for (uint32_t e = 0; e < 32; ++e) mem().words(kWaitList + 16 * e, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0});
            vuderu::store_u32(r, kWaitCount, 0);
            v0 = 1;
            break;
        case sv::camera_eye_add:
        case sv::camera_look_at_add: {
            // In the camera record the eye's three floats start at +0x30 and the look-at's at
            // +0x3C; the setters and path steps write the same places.
            const uint32_t at = kCameraRecord + (vram == sv::camera_eye_add ? 0x30 : 0x3C);
            const float d[3] = {c.f12, c.f14, std::bit_cast<float>(c.a[2])};
            for (uint32_t i = 0; i < 3; ++i) vuderu::store_f32(r, at + 4 * i, vuderu::load_f32(r, at + 4 * i) + d[i]);
            break;
        }
        case sv::camera_set_eye: camera_point(0x30); break;
        case sv::camera_set_look_at: camera_point(0x3C); break;
        case sv::camera_set_fovy: vuderu::store_f32(r, kCameraRecord + 0x1C, c.f12); break;
        case sv::camera_set_fovy_33: vuderu::store_f32(r, kCameraRecord + 0x1C, 33.0f); break;
        case sv::camera_set_near: vuderu::store_f32(r, kNearWord, c.f12); break;
        case sv::camera_path_fovy_step:
        case sv::camera_path_step_no_fovy: {
            const float t0 = c.f12, t1 = c.f14;
            v0 = 0;
            // The end comes first: the call that reaches t1 drops the timer and answers 1 without
            // moving the camera, which stays where the last call before t1 put it. A path whose
            // timer was never started ends here as well.
            if (timer_passed(0, 8000, t1)) {
                timers_.erase({0, 8000});
                v0 = 1;
                break;
            }
            if (!timer_passed(0, 8000, t0)) break;
            const double s = static_cast<double>(timer_elapsed(0, 8000)) /
                             std::bit_cast<double>(vuderu::load_u64(r, kPathUnitDouble));
            // The fraction of the path covered: with t0 = 1, t1 = 3 and 1.5 seconds elapsed it is
            // 0.25. The two checks above keep it from 0 up to, but not including, 1.
            const float u = static_cast<float>(s - t0) / (t1 - t0);
            float v[14];
            v[0] = std::bit_cast<float>(c.a[2]);
            v[1] = std::bit_cast<float>(c.a[3]);
            for (int i = 0; i < 12; ++i) v[2 + i] = std::bit_cast<float>(c.stack[i]);
            const uint32_t at[7] = {0x30, 0x34, 0x38, 0x3C, 0x40, 0x44, 0x1C};
            const int count = vram == sv::camera_path_fovy_step ? 7 : 6;
            for (int i = 0; i < count; ++i) {
                // The 14 values are eye from (0-2), eye to (3-5), look-at from (6-8), look-at to
                // (9-11), and fovy from and to (12, 13). For i = 4, the look-at's y, that picks 7
                // and 10. Without fovy the count stops at 6, so the last two are never used.
                const int from = i < 3 ? i : (i < 6 ? 6 + (i - 3) : 12), to = i < 3 ? 3 + i : (i < 6 ? 9 + (i - 3) : 13);
                vuderu::store_f32(r, kCameraRecord + at[i], v[from] + (v[to] - v[from]) * u);
            }
            break;
        }
        case sv::message_sequence_start:
            message_step_ = 0;
            message_delay_ = c.f12;
            // With no delay no timer is started, and the first step call shows the message at
            // once.
            if (c.f12 > 0) timers_[{7, 8000}] = os_us_;
            break;
        case sv::message_sequence_step:
            v0 = 0;
            // Moves at most one stage per call: wait out the delay and show, wait until the
            // message is no longer shown, then answer 1. The call that notices the message is gone
            // still answers 0; the 1 comes with the next call and those after it.
            if (message_step_ == 0) {
                if (message_delay_ > 0 && !timer_passed(7, 8000, message_delay_)) break;
                if (message_delay_ > 0) timers_.erase({7, 8000});
                message_shown_ = true;
                message_step_ = 1;
            } else if (message_step_ == 1) {
                if (!message_shown_) message_step_ = 2;
            } else if (message_step_ == 2) {
                v0 = 1;
            }
            break;
        case sv::scene_clock_elapsed_ticks: {
            // A nonzero `ticks_` set by the test wins; otherwise 46.875 ticks go to a microsecond,
            // so 1000000 us give 46875000. Multiplying before dividing keeps the fraction from
            // being lost.
            const uint64_t t = ticks_ ? ticks_ : os_us_ * 375 / 8;
            v0 = static_cast<uint32_t>(t >> 32);
            ctx->r3 = static_cast<uint32_t>(t);
            break;
        }
        case sv::support_copy_bytes:
            // The length is compared as signed, so zero or a negative length copies nothing.
            for (int32_t i = 0; i < static_cast<int32_t>(c.a[2]); ++i)
                vuderu::store_u8(r, c.a[0] + static_cast<uint32_t>(i), vuderu::load_u8(r, c.a[1] + static_cast<uint32_t>(i)));
            break;
        // The fall timer: actor timer (3, 8000) and its marker word; the
        // distance k t t (k the library's float at 0x801DD220), t kept in 0x801DA284.
        case sv::fall_timer_start:
            timers_[{3, 8000}] = os_us_;
            vuderu::store_u32(r, kFallMarker, 64644);
            break;
        case sv::fall_timer_stop:
            timers_.erase({3, 8000});
            vuderu::store_u32(r, kFallMarker, 0);
            break;
        // Looks only at the marker word in RDRAM, not at the timer, so a test or step that writes
        // that word changes the answer.
        case sv::fall_timer_active: v0 = vuderu::load_u32(r, kFallMarker) == 64644 ? 1 : 0; break;
        case sv::fall_timer_distance: {
            const float t = static_cast<float>(static_cast<double>(timer_elapsed(3, 8000)) /
                                               std::bit_cast<double>(vuderu::load_u64(r, kUnitDouble)));
            vuderu::store_f32(r, 0x801DA284, t);
            const float k = vuderu::load_f32(r, 0x801DD220);
            // With 16 in the factor's word and half a second elapsed this stores 16 x 0.5 x 0.5 =
            // 4 at the address in a0. The answer turns to 1 after five seconds, and is 1 as well
            // when no fall was started.
            vuderu::store_f32(r, c.a[0], k * t * t);
            v0 = timer_passed(3, 8000, 5.0) ? 1 : 0;
            break;
        }
        // The two-step request, one transition per call, its tests through the
        // lookup: the request; once the first test answers nonzero the
        // transition; once the second answers 0 the state -1 and the answer 1.
        case sv::cast_anim_two_step: {
            // Each actor has its own state word. a1 and stack[2] are the addresses of the two test
            // routines, stack[0] and stack[1] finish the request's arguments, and stack[3] to
            // stack[6] are the transition's.
            const uint32_t state_at = kTwoStepStates + 4 * c.a[0];
            const int32_t state = vuderu::load_s32(r, state_at);
            v0 = 0;
            if (state == 0) {
                game::call_args(r, ctx, sv::cast_request_anim, {c.a[0], c.a[2], c.a[3], c.stack[0], c.stack[1]});
                vuderu::store_u32(r, state_at, 1);
            } else if (state == 1) {
                if (game::call(r, ctx, c.a[1]) != 0) {
                    game::call_args(r, ctx, sv::cast_request_anim_transition, {c.a[0], c.stack[3], c.stack[4], c.stack[5], c.stack[6]});
                    vuderu::store_u32(r, state_at, 2);
                }
            } else if (state == 2) {
                if (game::call(r, ctx, c.stack[2]) == 0) {
                    // No branch matches -1, so the 1 is answered just once and later calls do
                    // nothing until the reset puts the state back to 0.
                    vuderu::store_u32(r, state_at, 0xFFFFFFFFu);
                    v0 = 1;
                }
            }
            break;
        }
        case sv::cast_anim_two_step_reset: vuderu::store_u32(r, kTwoStepStates + 4 * c.a[0], 0); break;
        // The effect random numbers as the library keeps them: the state back
        // to 1; the next state x 0x5D588B65 + 1, its top byte / 255.0 in f0.
        case sv::effect_random_seed_reset: vuderu::store_u32(r, kEffectRandomState, 1); break;
        case sv::effect_random_unit: {
            // The product wraps at 32 bits. From the seed 1 the next state is 0x5D588B66, whose
            // top byte 0x5D is 93, giving 93 / 255, about 0.365. Both 0 and 1 can come out.
            const uint32_t next = vuderu::load_u32(r, kEffectRandomState) * 0x5D588B65u + 1u;
            vuderu::store_u32(r, kEffectRandomState, next);
            ctx->f0.fl = static_cast<float>(next >> 24) / 255.0f;
            break;
        }
        case sv::ull_to_d: ctx->f0.d = static_cast<double>((uint64_t{c.a[0]} << 32) | c.a[1]); break;
        default: break;  // logged; answers as the test set it
    }
    log_[logged].v0 = v0;
    // Written after the switch, so that whatever a nested call left in v0 is replaced by this
    // service's own answer.
    set_v0(ctx, v0);
}

}  // namespace scenetest
