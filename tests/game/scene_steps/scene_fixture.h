#pragma once
// Event-scene steps under test: the script library's and the event-script
// support's services as fakes at their addresses, faithful where steps rely on
// them (actor records, the step wait list, the scene clock, actor and frame
// timers, the camera setters and paths, the message sequence), every call
// logged in order with its registers and stack words; the clock, the message
// window and the other answers are the test's. A test writes the addresses of
// the data it plants out in full rather than through the scene's own header
// constants: a constant taken from the code moves with the code, and a wrong
// one would go unseen.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "runtime/code_sections.h"
#include "tests/game/game_fixture.h"

namespace scenetest {

// One call a service received.
struct ServiceCall {
    uint32_t vram;
    uint32_t a[4];
    float f12, f14;
    uint32_t stack[14];  // sp + 0x10 ...
    uint32_t sp;
    uint64_t us;  // the clock when called
    uint32_t v0;  // the answer
};

// Where the fakes keep what the steps read.
inline constexpr uint32_t kActorRecords = 0x80300000;  // 9 records of 504 bytes (0x200 apart)
inline constexpr uint32_t kCameraPart = 0x80310000;
inline constexpr uint32_t kCameraRecord = 0x80310100;
inline constexpr uint32_t kWaitList = 0x801DED70;
inline constexpr uint32_t kWaitCount = 0x801D8DC0;

class SceneTest : public gametest::GameTest {
protected:
    SceneTest();
    ~SceneTest() override;

    // ---- what the fakes answer ----
    void set_clock_us(uint64_t us) { os_us_ = us; }
    void advance_us(uint64_t us) { os_us_ += us; }
    uint64_t clock_us() const { return os_us_; }
    void next_frame() { ++frame_; }
    // The OS ticks scene_clock_elapsed_ticks answers (0: the clock's microseconds x 46.875).
    void set_ticks(uint64_t t) { ticks_ = t; }
    // A query's answer (v0) for every later call; services without one answer 0.
    void answer(uint32_t vram, uint32_t v0) { answers_[vram] = v0; }
    // A query answered by what it is asked: the call's arguments give v0.
    void answer_by(uint32_t vram, std::function<uint32_t(const ServiceCall&)> fn) { answer_fns_[vram] = std::move(fn); }
    // The message window: open from message_start until the test closes it.
    bool message_shown() const { return message_shown_; }
    void close_message() { message_shown_ = false; }

    // ---- the script records ----
    int32_t slot_step(int actor, int slot);
    void set_slot_step(int actor, int slot, int32_t step);
    uint32_t wait_count();

    // ---- the calls made ----
    const std::vector<ServiceCall>& calls() const { return log_; }
    std::vector<ServiceCall> calls_to(uint32_t vram) const;
    std::vector<uint32_t> called() const;  // the services in call order
    std::vector<uint32_t> sounds() const;  // the ids played at once or at a point, in call order
    void clear_calls() { log_.clear(); }

    // Maps rows at their addresses (a script's, or a code file's parts).
    void map(std::span<const vuderu::overlays::RoutineRow> rows);
    // Runs the routine at vram as the library does: a0, a1 the command's arguments.
    int32_t run_step(uint32_t vram) { return static_cast<int32_t>(run(vram, 0x1234u, 0x89ABCDEFu)); }

    float camera(uint32_t offset) { return std::bit_cast<float>(mem().u32(kCameraRecord + offset)); }

    // Runs the step at vram from a fresh field-of-view path timer at clock 0 and
    // checks its one path request against what a row gives: the step's return value,
    // f12 0.0, f14 the seconds, and the fourteen values (a2, a3, then twelve stack
    // words).
    void expect_fovy_path(uint32_t vram, int32_t step, float seconds, const std::vector<float>& values);
    // The same for a path without field of view: a fresh path timer, f12 0.0, f14 the
    // seconds, and its twelve values (a2, a3, then ten stack words).
    void expect_camera_path(uint32_t vram, int32_t step, float seconds, std::span<const float, 12> values);

    // The calls so far set the eye once and the look-at once, to the first three
    // and the last three of w (each point as f12, f14, a2).
    void expect_one_view(std::span<const float, 6> w) const;

    // The second argument of each light direction set so far, in call order; the
    // other three (the light, the last two bytes) checked to be 0.
    std::vector<uint32_t> light_directions_sent_along_one_axis() const;

    // One kind a cast set-up loads: its files into the library's record, then
    // the actor's two request words.
    struct CastKind {
        uint32_t kind, record, anim_word, transition_word;
    };
    // Runs the cast set-up at vram, which answers 1, and checks that for each kind
    // in turn it loads the kind's files into its record, counts the resource and
    // gives actor k (0, 1, ...) its animation and transition request words.
    void expect_cast_setup(uint32_t vram, std::span<const CastKind> kinds);

public:
    void handle(uint32_t vram, uint8_t* rdram, vuderu_context* ctx);  // the fakes' one body

private:
    bool timer_passed(int32_t actor, int32_t id, double us);
    uint64_t timer_elapsed(int32_t actor, int32_t id);

    uint64_t os_us_ = 0;
    uint64_t ticks_ = 0;
    uint32_t frame_ = 0;
    std::map<uint32_t, uint32_t> answers_;
    std::map<uint32_t, std::function<uint32_t(const ServiceCall&)>> answer_fns_;
    std::map<std::pair<int32_t, int32_t>, uint64_t> timers_;
    std::vector<std::pair<std::pair<int32_t, int32_t>, uint32_t>> frame_timers_;
    int message_step_ = -1;
    float message_delay_ = 0;
    bool message_shown_ = false;
    std::vector<ServiceCall> log_;
};

}  // namespace scenetest
