// Code file 10's gauge and moving objects in the synthetic field area, through
// the game's frame: files 9-11 come through the code-set loader, code file 10's
// data (the pop-up's template and the moving objects' type tables) from its
// image in the dump, and the object pass runs the objects the area's script
// makes. The gauge follows a changed value with its arc and its pop-up; a
// placed moving object whose type names test routines in the init and update
// tables moves by the velocity its set-up gave it and ends beyond the bounds.
#include "game/encounter/encounter.h"
#include "game/field/moving_objects.h"
#include "tests/game/field_control/field_area_fixture.h"

namespace field_services_program_test {

using namespace gametest::field_area;
namespace fv = game::field::vram;
namespace mo = game::field::moving_object;

constexpr uint32_t kFile10 = 0x801E4AA0;
constexpr uint32_t kMax = 0x8017DC40, kValue = 0x8017DC42, kPopupTemplate = 0x8021710C, kLoading = 0x8023E3B4;
constexpr uint8_t kType = 9;

class FieldServicesProgram : public FieldAreaTest {
protected:
    static constexpr uint32_t kInit = kRoutines + 0x200, kMove = kRoutines + 0x240, kPartTemplate = kTemplates + 0x1800;
    static constexpr uint32_t kPlacement = 0x80370000;

    FieldServicesProgram() {
        file10.assign(0x8021AFB0 - kFile10, 0);
        const auto word = [this](uint32_t at, uint32_t v) {
            for (uint32_t i = 0; i < 4; ++i) file10[at - kFile10 + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
        };
        // The pop-up's template, and type 9's set-up and movement routines (no type record).
        for (uint32_t i = 0; const uint32_t w : {0x504F5055u, 0x100u, 0u, fv::field_gauge_numbers_state, 0u}) word(kPopupTemplate + 4 * i++, w);
        word(mo::kInitRoutines + 4 * kType, kInit);
        word(mo::kMoveRoutines + 4 * kType, kMove);
    }

    void SetUp() override {
        FieldAreaTest::SetUp();
        for (const auto& row : game::encounter::encounter_routines())  // code file 11's rows, as for file 10
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        fake(vram::open_slot_object);  // the screen slots' owners are the area's
        mem().words(kPartTemplate, {0, 0x100, 12, kPartTemplate + 0x20});
        // Stand-ins for the main segment's screen part makers (their kinds' images
        // are the dump's): a part of the owner each, gathered.
        const auto maker = [](uint32_t counter_reg) {
            return [counter_reg](uint8_t* r, vuderu_context* c) {
                const uint32_t owner = static_cast<uint32_t>(c->r4), counter = static_cast<uint32_t>((&c->r4)[counter_reg]);
                game::call(r, c, vram::part_create, owner, kPartTemplate);
                game::store_u8(r, counter, static_cast<uint8_t>(game::load_u8(r, counter) + 1));
                game::call(r, c, vram::object_gather_parts, owner);
                c->r2 = 0;
            };
        };
        fake(vram::create_kind_part).does(maker(1));
        fake(vram::create_kind521_image_part).does(maker(2));
        fake(vram::create_number_display).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t owner = static_cast<uint32_t>(c->r4);
            for (int i = 0; i < 4; ++i) game::call(r, c, vram::part_create, owner, kPartTemplate);
        });
        fake(vram::show_number_in_parts);
        arcs = &fake(vram::shape_gauge_diamond);
    }

    // The area's script makes one object on its first frame.
    uint32_t made_by_script(uint32_t tmpl, uint32_t placement = 0) {
        fake(kScript).does([tmpl, placement, this](uint8_t* r, vuderu_context* c) {
            if (made != 0) return;
            made = game::call(r, c, vram::object_create_child, area, tmpl);
            if (placement != 0) game::store_u32(r, made + 0x38, placement);
        });
        run(vram::main_frame);
        return made;
    }
    uint32_t made = 0;
    uint32_t child_in_state(uint32_t parent, uint32_t state) {
        for (uint32_t o = mem().u32(parent + 8); o != 0; o = mem().u32(o))
            if (mem().u32(o + 0x1C) == state) return o;
        return 0;
    }
    uint32_t part_count(uint32_t object) {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(object + 0x24); p != 0; p = mem().u32(p + 0x10)) ++n;
        return n;
    }
    gametest::Fake* arcs{};
};

TEST_F(FieldServicesProgram, TheGaugeFollowsAValue) {
    EXPECT_EQ(mem().u32(kPopupTemplate + 12), fv::field_gauge_numbers_state) << "code file 10's data from the dump";
    mem().u16(kMax, 100).u16(kValue, 20).u8(kLoading, 1);
    const uint32_t gauge = made_by_script(object_template(20, 0x47415547, 0x100, 0, fv::field_gauge_init));
    ASSERT_NE(gauge, 0u);
    for (int f = 0; f < 3; ++f) run(vram::main_frame);
    ASSERT_EQ(mem().u32(gauge + 0x1C), fv::field_gauge_update);
    EXPECT_EQ(arcs->calls().back().a[0], 1638u) << "20 of 100";
    EXPECT_EQ(mem().u8(mem().u32(gauge + 0x24) + 0x22), 1u) << "shown while the flag and the loading query allow";
    EXPECT_EQ(child_in_state(gauge, fv::field_gauge_numbers_state), 0u);
    // The value rises to 80: the arc follows an eighth of the way a frame; the
    // pop-up shows while the shown value moves and some 50 frames after.
    mem().u16(kValue, 80);
    std::vector<uint32_t> ratios;
    int agreed_at = -1, popup_gone_at = -1;
    for (int f = 1; f <= 120 && popup_gone_at < 0; ++f) {
        run(vram::main_frame);
        ratios.push_back(arcs->calls().back().a[0]);
        const uint32_t popup = child_in_state(gauge, fv::field_gauge_numbers_state);
        if (f == 2) {
            ASSERT_NE(popup, 0u);
            EXPECT_EQ(mem().u32(0x802170F4), popup);
            EXPECT_EQ(mem().u8(popup + 0x90), 50u) << "kept at 50 while the shown value moves";
            EXPECT_GE(part_count(popup), 9u) << "the two numbers and the separator";
        }
        // The frame the shown integer agrees: the gauge no longer refreshes the countdown.
        if (agreed_at < 0 && popup != 0 && mem().u8(popup + 0x90) < 50) agreed_at = f;
        if (f > 2 && popup == 0) popup_gone_at = f;
    }
    ASSERT_GE(ratios.size(), 2u);
    EXPECT_EQ(ratios[0], 2252u) << "27.5 of 100";
    for (size_t i = 1; i < ratios.size(); ++i) EXPECT_GE(ratios[i], ratios[i - 1]);
    EXPECT_EQ(ratios.back(), 6553u);
    EXPECT_EQ(agreed_at, 36) << "80 - 60 x 0.875^n below 0.5";
    EXPECT_EQ(popup_gone_at - agreed_at, 49) << "counted down from 50 once the values agree";
    EXPECT_EQ(mem().u32(0x802170F4), 0u);
    // The display flag cleared hides the gauge.
    run(fv::field_display_flag_clear);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(mem().u32(gauge + 0x24) + 0x22), 0u);
}

TEST_F(FieldServicesProgram, APlacedMovingObjectRunsItsTypeRoutinesAndEndsOutOfBounds) {
    std::vector<float> xs;
    Fake& init = fake(kInit).does([](uint8_t* r, vuderu_context* c) {
        game::store_f32(r, static_cast<uint32_t>(c->r4) + mo::vx, 100.0f);  // the type's set-up gives the speed
    });
    Fake& move = fake(kMove).does([&xs](uint8_t* r, vuderu_context* c) {
        xs.push_back(game::load_f32(r, static_cast<uint32_t>(c->r4) + mo::x));
        c->r2 = 1;
    });
    // Placed at (0.0, 2.0, 3.0), type 9, no kind and no resources asked.
    mem().fill(kPlacement, 0x20, 0);
    mem().u16(kPlacement + 8, 20).u16(kPlacement + 0x0A, 30).u32(kPlacement + 0x10, uint32_t{kType} << 24);
    const uint32_t o = made_by_script(object_template(21, 0x4D4F5645, 0x100, 0, fv::moving_object_placed_init), kPlacement);
    ASSERT_NE(o, 0u);
    bool seen = false;
    for (int frames = 0; frames < 40; ++frames) {
        run(vram::main_frame);
        const bool moving = child_in_state(area, fv::moving_object_move_step) != 0;
        seen = seen || moving;
        if (seen && !moving) break;
    }
    ASSERT_TRUE(seen);
    ASSERT_EQ(init.count(), 1u);
    EXPECT_EQ(init.calls()[0].a[0], o);
    // 100 n: 1000 exactly is inside (it moves on), 1100 is outside.
    ASSERT_EQ(xs.size(), 12u);
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], 100.0f * static_cast<float>(i)) << i;
    EXPECT_EQ(move.count(), xs.size());
    EXPECT_EQ(child_in_state(area, fv::moving_object_move_step), 0u) << "kind 0: destroyed at once";
}

}  // namespace field_services_program_test
