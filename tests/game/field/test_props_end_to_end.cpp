// Field props in Field I's synthetic field area (code files 9-11 through the
// code-set loader, code file 10's image holding the props' tables, templates
// and constants; the real frame and object pass, the real collision floor): the
// area's script calls the main segment's actor-entry services, which create,
// activate, deactivate and replace the props; the object pass runs their
// states frame by frame. A switchable prop of the two-part model waits for its
// type's file, builds its model, is activated; saved and registered again it
// shows its activated form and can be deactivated; unregistered, it leaves a
// clean-up object that lets its file go after five frames. A plain one-part
// prop whose class switches falling on falls onto the floor with its part. The
// scenery object and the sign run from templates that name them.
// Stand-ins: the file services (the type's file resident from the third
// request), the animation and kind-entry services, and the field's bounds test.
#include <array>
#include <cmath>
#include <functional>

#include "game/shared/actor_entries.h"
#include "game/shared/field_prop.h"
#include "game/vram/field.h"
#include "game/vram/field_player.h"
#include "tests/game/field_control/field_area_fixture.h"

namespace props_end_to_end_test {

using namespace gametest::field_area;
namespace fp = game::field_prop;
namespace fv = game::field::vram;

constexpr uint32_t kImageStart = 0x801E4AA0;
constexpr uint16_t kTypeFile = 0x0321;
constexpr uint8_t kTwoPartType = 20, kOnePartType = 3;
constexpr uint32_t kCleanUpType = 0x434C4E55, kPropType = 0x50524F50;
constexpr uint32_t kPointOutOfBounds = 0x801FD5BC;

class PropsEndToEnd : public FieldAreaTest {
protected:
    PropsEndToEnd() {
        file10.assign(0x8021AFB0 - kImageStart, 0);
        // The type tables: type 20 the two-part model with its file, type 3 the
        // fourth one-part model with a part that follows the prop.
        image_u16(fp::kTypeFiles + 2 * kTwoPartType, kTypeFile);
        image_u32(fp::kTypeSetup + 4 * kTwoPartType, fv::field_prop_model_two_parts);
        image_u32(fp::kTypeSetup + 4 * kOnePartType, fv::field_prop_model_builder_3);
        image_u32(fp::kTypeFrame + 4 * kOnePartType, fv::field_prop_part_follow);
        // Class 1 falls: falling switched on at set-up, a fall step each frame.
        image_u32(fp::kClassSetup + 4 * 1, fv::field_prop_enable_fall);
        image_u32(fp::kClassFrame + 4 * 1, fv::field_prop_fall_step);
        image_u32(fp::kClassActivate + 4 * 0, fv::field_prop_nothing);
        // The templates: the creators' start with the load chain, the clean-up
        // object's with the clean-up chain.
        for (uint32_t t : {fp::kTemplate, fp::kSwitchableTemplate})
            for (uint32_t i = 0; i < 5; ++i) image_u32(t + 4 * i, std::array<uint32_t, 5>{kPropType, 0x100, 0, fv::field_prop_init_state, 0}[i]);
        for (uint32_t i = 0; i < 5; ++i)
            image_u32(fp::kCleanUpTemplate + 4 * i, std::array<uint32_t, 5>{kCleanUpType, 0x100, 0, fv::field_prop_remove_state, 0}[i]);
        image_u32(0x8021955C + 4 * 3, std::bit_cast<uint32_t>(2.0f));  // builder 3's scale
        image_f64(0x802195F8, 0.25);                                     // gravity
        image_f64(0x80219600, 2.0);                                      // the landing segment's reach
    }
    // The column shape the kind-entry stand-in answers for an entry.
    static uint32_t column(uint32_t entry) { return kMeshes + 0x4000 + 0x40 * entry; }
    void image_u16(uint32_t at, uint16_t v) {
        file10[at - kImageStart] = static_cast<uint8_t>(v >> 8);
        file10[at - kImageStart + 1] = static_cast<uint8_t>(v);
    }
    void image_u32(uint32_t at, uint32_t v) {
        image_u16(at, static_cast<uint16_t>(v >> 16));
        image_u16(at + 2, static_cast<uint16_t>(v));
    }
    void image_f64(uint32_t at, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        image_u32(at, static_cast<uint32_t>(b >> 32));
        image_u32(at + 4, static_cast<uint32_t>(b));
    }

    void SetUp() override {
        FieldAreaTest::SetUp();
        // The class parents the props and their clean-up objects go under, in the
        // object tree. Class 7's is also the collision area's parent, whose
        // children the segment queries test: the floor and the wall move under it.
        for (uint32_t offset : {gs::parent_area, gs::parent_class0, gs::parent_class1, gs::parent_class346,
                                gs::parent_class27})
            mem().u32(gs::at(offset), run(vram::object_create, object_template(40 + offset % 9, 0x70000000 + offset, 0x1000)));
        const uint32_t parent = mem().u32(gs::at(gs::parent_class27)), floor = kObjects, wall = kObjects + 0x100;
        mem().u32(parent + 0x08, floor);
        mem().u32(floor + 0x00, wall).u32(floor + 0x04, 0).u32(floor + 0x0C, parent);
        mem().u32(wall + 0x00, 0).u32(wall + 0x04, floor).u32(wall + 0x0C, parent);
        // The kinds' column shapes: meshes without triangles.
        for (uint32_t entry = 0; entry < 8; ++entry) plant_mesh(column(entry), {gametest::end_record()});
        run(vram::clear_actor_entries);
        // The main segment's compact part template and its zero parameter block.
        mem().words(0x80164F40, {0x50415254, 0x100, 12, 0x80164F80}).fill(0x80164F80, 0x40, 0);
        fake(vram::request_resource_file).does([this](uint8_t*, vuderu_context* c) {
            ++requests_of_file;
            c->r2 = (static_cast<uint32_t>(c->r5) & 0xFFFF) == kTypeFile && requests_of_file >= 3 ? 1 : 0;
        });
        releases = &fake(vram::release_file_reference).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = (static_cast<uint32_t>(c->r4) & 0xFFFF) == kTypeFile && requests_of_file >= 3 ? 1 : 0;
        });
        animations = &fake(vram::set_part_animation);
        fake(vram::kind_entry_pointer).does([](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<int32_t>(column(static_cast<uint32_t>(c->r5)));
        });
        fake(kPointOutOfBounds).does([](uint8_t*, vuderu_context* c) {
            const float p[3] = {c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6))};
            c->r2 = std::abs(p[0]) > 1000.0f || std::abs(p[1]) > 1000.0f || std::abs(p[2]) > 1000.0f;
        });
        // The area's script makes the call the test gives on the next frame.
        fake(kScript).does([this](uint8_t* r, vuderu_context* c) {
            if (!next) return;
            const auto call = std::move(next);
            next = nullptr;
            result = call(r, c);
        });
    }
    // One frame in which the area's script calls `call`; its result.
    uint32_t area_calls(std::function<uint32_t(uint8_t*, vuderu_context*)> call) {
        next = std::move(call);
        frames(1);
        EXPECT_FALSE(next) << "the script ran";
        return result;
    }
    uint32_t area_calls(uint32_t service, uint32_t id) {
        return area_calls([=](uint8_t* r, vuderu_context* c) { return game::call(r, c, service, id); });
    }
    uint32_t register_prop(bool switchable, uint16_t id, uint8_t type, uint16_t cls, float x, float y, float z) {
        return area_calls([=](uint8_t* r, vuderu_context* c) {
            c->f12.fl = x;
            c->f14.fl = y;
            return game::call_args(r, c, switchable ? vram::register_field_actor_2 : vram::register_field_actor,
                                   {0, 0, std::bit_cast<uint32_t>(z), 0, id, type, cls});
        });
    }
    void frames(size_t n) {
        for (size_t i = 0; i < n; ++i) run(vram::main_frame);
    }
    uint32_t prop_of(uint16_t id) {
        const uint32_t e = run(vram::find_actor_entry, id);
        return e != 0 ? mem().u32(e + 4) : 0;
    }
    uint32_t entry_flags(uint16_t id) { return run(vram::actor_entry_flags, id); }
    // The first part's compact record of a prop.
    uint32_t first_state(uint32_t o) { return mem().u32(mem().u32(o + 0x24) + 0x30); }

    std::function<uint32_t(uint8_t*, vuderu_context*)> next;
    uint32_t result = 0, requests_of_file = 0;
    gametest::Fake *releases{}, *animations{};
};

TEST_F(PropsEndToEnd, TheActorEntriesCreateSwitchAndReplaceAPropFrameByFrame) {
    ASSERT_EQ(register_prop(true, 0x8001, kTwoPartType, 0, 0.0f, 0.0f, 10.0f), 0x8001u);
    const uint32_t e = game::actors::kEntries;
    const uint32_t a = mem().u32(e + 4);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(mem().u32(a + 0x10), kPropType);
    // Its type's file loads: the entry is not found meanwhile.
    uint32_t loading_frames = 0;
    for (int i = 0; i < 10 && mem().u32(a + 0x1C) != fv::field_prop_main_state; ++i) {
        frames(1);
        if (mem().u16(a + fp::flags) & fp::kTypeFileLoading) {
            ++loading_frames;
            EXPECT_EQ(run(vram::find_actor_entry, 0x8001), 0u) << "not found while its file loads";
        }
    }
    ASSERT_EQ(mem().u32(a + 0x1C), fv::field_prop_main_state);
    EXPECT_GE(loading_frames, 2u);
    EXPECT_EQ(prop_of(0x8001), a);
    // The two-part model, its column, the inactive form.
    EXPECT_EQ(animations->count(), 2u);
    EXPECT_EQ(mem().u32(a + fp::column_shape), column(5));
    EXPECT_EQ(mem().u32(a + fp::flag_word) & fp::kInColumn, fp::kInColumn) << "the player stands in its column";
    EXPECT_EQ(mem().u8(a + fp::activation), 0u);

    // Activated through its entry; it cannot be deactivated before its
    // activated form is shown.
    EXPECT_EQ(area_calls(vram::actor_entry_start, 0x8001), 1u);
    EXPECT_EQ(mem().u8(a + fp::activation), 1u);
    EXPECT_EQ(entry_flags(0x8001) & 0x0C, 0x0Cu);
    EXPECT_EQ(area_calls(vram::actor_entry_start, 0x8001), 0u) << "only once";
    EXPECT_EQ(area_calls(vram::actor_entry_finish, 0x8001), 0u);

    // Saved, the area's props gone, registered again: its entry's bit 3 gives
    // the new prop the activated form on its set-up frame.
    area_calls([](uint8_t* r, vuderu_context* c) { return game::call(r, c, vram::save_field_actors); });
    area_calls([a](uint8_t* r, vuderu_context* c) {
        game::call(r, c, vram::object_destroy, a);
        return game::call(r, c, vram::clear_actor_entries);
    });
    area_calls([](uint8_t* r, vuderu_context* c) { return game::call(r, c, vram::restore_field_actors); });
    const uint32_t b = prop_of(0x8001) != 0 ? prop_of(0x8001) : mem().u32(e + 4);
    ASSERT_NE(b, 0u);
    for (int i = 0; i < 10 && mem().u32(b + 0x1C) != fv::field_prop_main_state; ++i) frames(1);
    ASSERT_EQ(mem().u32(b + 0x1C), fv::field_prop_main_state);
    EXPECT_EQ(mem().u8(b + fp::activation), 2u) << "the activated form";
    EXPECT_EQ(mem().u32(b + fp::column_shape), column(6));
    EXPECT_EQ(area_calls(vram::actor_entry_finish, 0x8001), 1u);
    EXPECT_EQ(mem().u8(b + fp::activation), 3u);
    EXPECT_EQ(entry_flags(0x8001) & 0x0C, 0x04u);

    // Unregistered: a clean-up object of its type lets the file go on its fifth frame.
    EXPECT_EQ(area_calls(vram::unregister_field_actor, 0x8001), 1u);
    EXPECT_EQ(run(vram::object_find, kPropType), 0u) << "the prop is gone";
    const uint32_t clean_up = run(vram::object_find, kCleanUpType);
    ASSERT_NE(clean_up, 0u);
    EXPECT_EQ(mem().u8(clean_up + fp::type), kTwoPartType);
    uint32_t frames_to_release = 0;
    while (releases->count() == 0 && frames_to_release < 10) {
        frames(1);
        ++frames_to_release;
    }
    EXPECT_GE(frames_to_release, 5u);
    EXPECT_EQ(releases->calls()[0].a[0], kTypeFile);
    EXPECT_EQ(run(vram::object_find, kCleanUpType), 0u) << "destroyed once its file was let go";
}

TEST_F(PropsEndToEnd, AFallingPropLandsOnTheFloorWithItsPart) {
    ASSERT_NE(register_prop(false, 0x8002, kOnePartType, 1, 10.0f, 6.0f, 0.0f), 0u);
    const uint32_t p = prop_of(0x8002);
    ASSERT_NE(p, 0u);
    for (int i = 0; i < 3 && mem().u32(p + 0x1C) != fv::field_prop_main_state; ++i) frames(1);
    ASSERT_EQ(mem().u32(p + 0x1C), fv::field_prop_main_state);
    EXPECT_EQ(mem().u16(p + fp::flags), fp::kFalling) << "its class switched falling on";
    ASSERT_EQ(animations->count(), 1u);
    EXPECT_EQ(animations->calls()[0].a[2], 527u);
    EXPECT_EQ(animations->calls()[0].a[3], 3u);
    EXPECT_EQ(f32(first_state(p) + 0x20), 2.0f) << "builder 3's scale";
    float last = f32(p + fp::y);
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_LE(f32(p + fp::y), last);
        last = f32(p + fp::y);
    }
    EXPECT_EQ(f32(p + fp::y), 0.25f) << "landed on the floor (the query's contact point, 0.25 back up)";
    EXPECT_EQ(f32(p + fp::fall_speed), 0.0f);
    EXPECT_EQ(f32(first_state(p) + 0x08), 1.75f) << "its part follows, 1.5 higher";
    EXPECT_EQ(f32(first_state(p) + 0x04), 10.0f);
}

// Objects whose templates name the scenery object's set-up and the sign's init,
// placed from records: the object pass runs them; the scenery follows the
// environment colour and turns the field's light, the sign follows the event
// flags the area's script sets. Stand-ins: the kind's files resident at once,
// the resources resolved to their entry, the sign's entries, the SDK's sine and
// cosine (their polynomials are boot-segment data).
TEST_F(PropsEndToEnd, TheSceneryAndTheSignRunFromTheirTemplatesInTheArea) {
    constexpr uint32_t kSceneryPlace = 0x80360000, kSignPlace = 0x80360040;
    constexpr uint32_t kLight = gs::at(gs::env_colours) + 6, kEnvColour = gs::at(gs::environment_colour);
    mem().u16(kSceneryPlace + 6, 100).u16(kSceneryPlace + 8, 0).u16(kSceneryPlace + 10, 250).u16(kSceneryPlace + 12, 512);
    mem().u32(kSceneryPlace + 0x10, 0x201).u32(kSceneryPlace + 0x14, 0x02000000);
    mem().u16(kSignPlace + 6, 0xFF9C);
    mem().u32(0x80218110, 0).u32(0x80218114, 0);  // no light phase step: the light stays at phase 0
    fake(vram::request_kind_resources).returns({1});
    fake(vram::set_part_animation_own_kind);
    fake(vram::resource_resolve).does([](uint8_t*, vuderu_context* c) { c->r2 = static_cast<int32_t>(c->r5); });
    auto& sign_entries = fake(vram::set_root_part_entry_pointer);
    fake(vram::float_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = std::sin(c->f12.fl); });
    fake(vram::float_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = std::cos(c->f12.fl); });
    // Kind 300's entries for the scenery's resource.
    mem().u32(0x80171CEC + 4 * 300, 0x80361000).words(0x80361000, {0x80361010, 0x80361020}).u16(0x80361010, 77);
    for (uint32_t n = 0; n < 4; ++n) mem().u32(0x80361020 + 4 * n, 0x06000000 + n);
    namespace sv = game::field_player::vram;
    const uint32_t scenery = run(vram::object_create, object_template(30, 0x5343454E, 0x300, 0, sv::field_scenery_object_setup));
    mem().u16(scenery + 0x36, 300).u32(scenery + 0x38, kSceneryPlace);
    const uint32_t sign = run(vram::object_create, object_template(31, 0x5349474E, 0x300, 0, fv::placed_sign_init));
    mem().u32(sign + 0x38, kSignPlace);
    mem().bytes(kEnvColour, {9, 8, 7, 6});
    frames(3);
    EXPECT_EQ(mem().u32(scenery + 0x1C), sv::field_scenery_object_state);
    EXPECT_EQ(mem().u32(scenery + 0x74), 0x06000002u) << "entry 2 of its kind";
    const uint32_t s = first_state(scenery);
    EXPECT_EQ(f32(s + 4), 10.0f) << "placed from its record";
    EXPECT_EQ(f32(s + 12), 25.0f);
    EXPECT_EQ(f32(scenery + 0x78), 10.0f) << "its home";
    EXPECT_EQ(mem().u16(scenery + 0x86), 512u);
    EXPECT_EQ(mem().bytes(kLight, 3), (std::vector<uint8_t>{40, 81, 40})) << "the light at phase 0";
    mem().bytes(kEnvColour, {1, 2, 3, 4});
    frames(1);
    EXPECT_EQ(mem().bytes(s + 0x4C, 4), (std::vector<uint8_t>{1, 2, 3, 4})) << "it follows the environment colour";

    EXPECT_EQ(mem().u32(sign + 0x1C), fv::placed_sign_state);
    EXPECT_EQ(f32(first_state(sign) + 4), -10.0f);
    ASSERT_FALSE(sign_entries.calls().empty());
    EXPECT_EQ(sign_entries.calls().back().a[2], 1u) << "flags 3, 5 and 6 clear";
    area_calls([](uint8_t* r, vuderu_context* c) { return game::call(r, c, vram::event_flag_set, 5); });
    frames(1);
    EXPECT_EQ(sign_entries.calls().back().a[1], 120u);
    EXPECT_EQ(sign_entries.calls().back().a[2], 0u) << "flag 5 set";
    area_calls([](uint8_t* r, vuderu_context* c) { return game::call(r, c, vram::event_flag_set, 3); });
    frames(1);
    EXPECT_EQ(sign_entries.calls().back().a[2], 1u) << "flags 3 and 5 set";
}

}  // namespace props_end_to_end_test
