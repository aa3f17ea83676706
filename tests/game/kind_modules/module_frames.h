#pragma once
// Frames of a module's main state as table rows: a module loaded on the kind
// fixture (its rows mapped, its block's templates, its objects, the player at
// the origin and the opponent 50 units off, phase 5), each row set up from a
// clean driver and side state, one run of the main state, then the pad words,
// steps and the row's own checks.
#include <cmath>
#include <functional>

#include "game/vram/encounter.h"
#include "tests/game/kind_modules/kind_fixture.h"

namespace gametest {

struct ModuleUnderTest {
    uint16_t kind, file;
    uint32_t block, entry, main, chooser, second_entry, second;
};

class ModuleFrames : public KindTest {
protected:
    static constexpr uint32_t kPad = game::encounter::kOpponentPad;
    static constexpr uint16_t kSentinel = 0x7777;
    static constexpr int kNone = 0x7FFF;  // a frame that leaves the stick

    struct Frame {
        const char* what;
        std::function<void(uint32_t d)> setup;
        int heading;  // off the foe's direction (or kNone)
        float length;
        uint16_t held, pressed;
        uint8_t engaged, step;
        std::function<void(uint32_t d, const char* what)> check = nullptr;
    };

    void load(const ModuleUnderTest& m) {
        map_module(m.file);
        plant_block(m.block, m.entry, m.second_entry);
        mem().u16(other() + 0x36, m.kind);
        make_objects(other(), m.block);
        place(kPlayerState, 0.0f, 0.0f);
        place(kOtherState, 30.0f, 40.0f);
        mem().u16(game::encounter::kViewHeading, 0x2800);
        mem().u8(game::encounter::kPhase, 5);
        run(m.entry, driver_);
        toward_ = run(game::encounter::vram::side_angle_to_foe, driver_) & 0x1FFF;
        module_ = m;
    }
    static int16_t stick_x(uint32_t h, float l) {
        return static_cast<int16_t>(std::trunc(table_sine((h + 2048) & 0x1FFF) * -l));
    }
    static int16_t stick_y(uint32_t h, float l) { return static_cast<int16_t>(std::trunc(table_sine(h & 0x1FFF) * l)); }
    // The driver's, the sides' and the pad's state every row starts from: the
    // opponent may move, nothing else set, the foe 10 units away.
    void clean() {
        set_status(kOpponentSide, 1u << 21);
        set_status(kPlayerSide, 0);
        mem().u32(kOpponentSide + 0x38, 0).u32(kPlayerSide + 0x38, 0).u8(kOpponentSide + 0x32, 0x20);
        mem().u8(kOpponentSide + 0x2D8, 0).u8(kOpponentSide + 0x2D9, 3).u8(0x801842A0 + 28 * 3 + 9, 0).u16(kOpponentSide + 0x310, 0);
        mem().u8(kOpponentSide + 0x2FC, 0).u16(kOpponentSide + 0x04, 0).fill(kPlayerSide + 0x384, 12, 0);
        mem().u16(kPlayerSide + 0x9E, 0).u16(kPlayerSide + 0x312, 0);
        set_vitality(kOpponentSide, 100, 100);
        set_vitality(kPlayerSide, 100, 100);
        for (uint32_t off = 0x90; off < 0xB4; ++off) mem().u8(driver_ + off, 0);
        mem().u16(driver_ + 0x96, static_cast<uint16_t>(toward_));
        set_gauge(kOpponentSide, 0);
        set_distance(10.0f);
        mem().u16(kPad + 2, kSentinel).u16(kPad + 4, kSentinel).u16(kPad + 6, kSentinel).u16(kPad + 8, kSentinel);
    }
    void facing(bool yes) { mem().u16(kOpponentSide + 0x310, yes ? 0x2000 : 0); }
    void engage(uint32_t d, uint8_t step) { mem().u8(d + 0x95, 1).u8(d + 0x92, step); }

    void run_frames(std::initializer_list<Frame> frames) {
        for (const Frame& f : frames) {
            clean();
            f.setup(driver_);
            run(module_.main, driver_);
            if (f.heading != kNone) {
                EXPECT_EQ(pad_s16(kPad, 6), stick_x((toward_ + f.heading) & 0x1FFF, f.length)) << f.what;
                EXPECT_EQ(pad_s16(kPad, 8), stick_y((toward_ + f.heading) & 0x1FFF, f.length)) << f.what;
            } else {
                EXPECT_EQ(mem().u16(kPad + 6), kSentinel) << f.what;
            }
            EXPECT_EQ(mem().u16(kPad + 2), f.held) << f.what;
            EXPECT_EQ(mem().u16(kPad + 4), f.pressed) << f.what;
            EXPECT_EQ(mem().u8(driver_ + 0x95), f.engaged) << f.what;
            EXPECT_EQ(mem().u8(driver_ + 0x92), f.step) << f.what;
            if (f.check) f.check(driver_, f.what);
        }
    }
    int16_t s16(uint32_t a) { return static_cast<int16_t>(mem().u16(a)); }

    // Frames of the second state as table rows, past its opening (no new
    // direction mask, phase 5): each row from a clean state at `dist` with the
    // own action state, the foe's status and the plan flags given (P+0x92 5,
    // P+0x93 9); then how many choices it made and the flags it left.
    struct PlanStep {
        const char* what;
        float dist;
        uint32_t own_state, foe_status;
        uint16_t flags, flags_after;
        std::size_t chosen;
        std::function<void()> setup = nullptr;
        std::function<void(const char* what)> check = nullptr;
    };
    void run_plan_steps(std::initializer_list<PlanStep> steps) {
        Fake& chooser = fake(module_.chooser);
        fake(game::encounter::vram::ai_direction_mask_changed).returns({0});
        for (const PlanStep& k : steps) {
            clean();
            set_distance(k.dist);
            set_status(kPlayerSide, k.foe_status);
            mem().u32(kOpponentSide + 0x38, k.own_state).u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
            mem().u8(planner_ + 0x92, 5).u8(planner_ + 0x93, 9);
            if (k.setup) k.setup();
            const std::size_t before = chooser.count();
            run(module_.second, planner_);
            EXPECT_EQ(chooser.count() - before, k.chosen) << k.what;
            EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.what;
            if (k.check) k.check(k.what);
        }
    }
    // A row check: P+0x92 after the frame (5 unless +0x93 was copied).
    std::function<void(const char*)> p92(uint8_t v) {
        return [this, v](const char* w) { EXPECT_EQ(mem().u8(planner_ + 0x92), v) << w; };
    }

    uint32_t toward_ = 0;
    ModuleUnderTest module_{};
};

}  // namespace gametest
