// A field script in the synthetic field area, through the game's frame (code
// files 9-11 through the code-set loader, Field IV's player on the demo pad
// records): the area object, in an area module's role, binds a script planted
// in the area's data, fills cast slots 0 and 1 with itself and the player,
// waits for its cast and then runs the script every frame through the object
// pass. The script waits for A on controller 1, shows a message and waits for
// the message to end, claims the field, moves the camera and follows it until
// it arrives, animates the player to its animation's end, sets a flag later
// and waits for it, spawns an object under the area object and starts the
// encounter with the area object (0x8021D8D0 a recording stand-in until the
// encounter host is built).
#include <map>

#include "game/field_player/player_field.h"
#include "tests/game/field_objects/script_fixture.h"
#include "tests/game/field_player/player_area_fixture.h"

namespace field_script_program_test {

using namespace gametest::field_area;
namespace fs = game::field_objects::script;
namespace fov = game::field_objects::vram;
using gametest::op;

constexpr uint32_t kAreaScript = 0x80364000, kText = 0x80365000, kAnimRef = 0x80365100;
constexpr uint32_t kEncounterState = 0x8021D8D0;
constexpr uint32_t kFlag = 200;

class ScriptProgram : public PlayerAreaTest {
protected:
    static constexpr uint32_t kAreaModel = 0x80366000, kPartTable = 0x8008DA88;
    static constexpr uint32_t kCastWait = kRoutines + 0x300, kRunning = kRoutines + 0x340, kDone = kRoutines + 0x380;

    void SetUp() override {
        PlayerAreaTest::SetUp();
        encounter = &fake(kEncounterState);
        // The message state the test drives: the window is busy for three frames.
        message_start = &fake(vram::message_start);
        fake(vram::message_is_idle).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = message_start->count() > 0 && ++idle_asks > 3 ? 1 : 0;
        });
        // The camera: the area's timed move takes three requests to arrive; the
        // field camera's own requests are answered 0.
        fake(vram::camera_move_request).does([this](uint8_t* r, vuderu_context* c) {
            if (static_cast<uint32_t>(c->r6) != area) return void(c->r2 = 0);
            ScriptCamera q{static_cast<uint32_t>(c->r5), {}};
            for (uint32_t k = 0; k < 13; ++k) q.words[k] = game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k);
            area_requests.push_back(q);
            c->r2 = area_requests.size() < 3 ? 1 : 0;
        });
        // The area object's model: a part of its own and a model header; the
        // reference set on it as the real routine sets a model's header (the
        // player's parts are the fixture's).
        const uint32_t part = game::call(rdram(), &ctx(), vram::part_create, area, part_template(61, 0x41524D44, 0x100, 0x8000, 0));
        ASSERT_NE(part, 0u);
        mem().fill(kAreaModel, 0x80, 0).u32(area + fp::obj::model_header, kAreaModel);
        fake(vram::set_parts_vector).does([this, part](uint8_t* r, vuderu_context* c) {
            const uint32_t owner = game::load_u32(r, kPartTable) == part ? area : player;
            const uint32_t header = game::load_u32(r, owner + fp::obj::model_header);
            for (uint32_t k = 0; k < 3; ++k) game::store_u32(r, header + 0x1C + 4 * k, static_cast<uint32_t>((&c->r5)[k]));
        });
        // The model step, per model: the frame advances; an animation that does
        // not loop ends (step result 1) from its eighth frame on.
        fake(vram::model_animate).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t header = static_cast<uint32_t>(c->r5);
            const uint32_t id = game::load_u32(r, header + fp::model::anim_id);
            auto& [playing, count] = models[header];
            count = id == playing ? count + 1 : 1;
            playing = id;
            game::store_u16(r, header + fp::model::anim_frame, static_cast<uint16_t>(count));
            c->r2 = count >= 8 && (game::load_u16(r, header + fp::model::anim_flags) & fp::model::kLooping) == 0;
        });
        plant_script();
        // The area module's states: the entry binds the script and fills the
        // cast; the wait installs the running state once the cast is ready;
        // the running state runs the script and installs the last state at its end.
        fake(kScript).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t self = static_cast<uint32_t>(c->r4);
            game::call(r, c, fov::field_script_init, self, kAreaScript);
            game::store_u32(r, fs::cast_slot(0), self);
            game::store_u32(r, fs::cast_slot(1), game::load_u32(r, gs::at(gs::player_object)));
            game::call(r, c, fov::field_script_cast_ready);
            game::call(r, c, vram::object_set_state, self, kCastWait);
        });
        fake(kCastWait).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t self = static_cast<uint32_t>(c->r4);
            if (game::call(r, c, fov::field_script_cast_ready) == 1) game::call(r, c, vram::object_set_state, self, kRunning);
        });
        running = &fake(kRunning).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t self = static_cast<uint32_t>(c->r4);
            if (game::call(r, c, fov::field_script_run, self, static_cast<uint32_t>(c->r5)) == 1)
                game::call(r, c, vram::object_set_state, self, kDone);
        });
        mem().u8(area + 0x63, 1);  // the area object has no model to wait for
        mem().u32(gs::at(gs::scene4_object), area);  // the encounter host's parent
        mem().words(kAnimRef, {0x01680077, 0, std::bit_cast<uint32_t>(1.0f)});
        play(repeat({}, 400));
    }

    void plant_script() {
        gametest::ScriptBuilder b(mem(), kAreaScript);
        b.cmd(gametest::fsop::wait_button_a);
        b.cmd(gametest::fsop::message, {static_cast<int32_t>(kText)});
        b.cmd(gametest::fsop::wait_message_idle);
        b.cmd(op(0x19));  // FS_CLAIM_FIELD
        b.cmd(gametest::fsop::camera_move, {10000, 40000, -60000, 0, 10000, 0, 20000, 45000});
        b.cmd(gametest::fsop::wait_camera);
        b.cmd(gametest::fsop::cast_anim, {static_cast<int32_t>(kAnimRef), 0, 0});
        b.cmd(gametest::fsop::cast_wait_anim, {0});
        b.cmd(gametest::fsop::set_flag_later, {kFlag, 3});
        b.cmd_cells(gametest::fsop::spawn, {gametest::value(static_cast<int32_t>(area)), gametest::Cell{{0x53504157, 0x100, 0, 0, 0}},
                                            gametest::value(5), gametest::value(7)});
        b.cmd(gametest::fsop::wait_event_flag, {kFlag});
        b.cmd(gametest::fsop::encounter, {0, 9});
        b.cmd(gametest::fsop::end);
    }
    // Frames until the script's pointer is `at` (at most `limit`); the frames run.
    size_t until_at(uint32_t at, size_t limit) {
        size_t n = 0;
        while (n < limit && mem().u32(area + fs::script_ptr) != at) frames(1), ++n;
        return n;
    }
    // Frames until the script's pointer leaves `at` (at most `limit`); the frames run.
    size_t until_past(uint32_t at, size_t limit) {
        size_t n = 0;
        while (n < limit && mem().u32(area + fs::script_ptr) == at) frames(1), ++n;
        return n;
    }
    uint32_t cmd_at(uint32_t index) {  // the opcode cell of the script's command `index`
        static constexpr uint32_t cells[] = {1, 2, 1, 1, 9, 1, 4, 2, 3, 5, 2, 3, 1};
        uint32_t at = kAreaScript;
        for (uint32_t i = 0; i < index; ++i) at += fs::kCell * cells[i];
        return at;
    }

    struct ScriptCamera {
        uint32_t number;
        uint32_t words[13];
    };
    std::vector<ScriptCamera> area_requests;
    gametest::Fake *encounter{}, *message_start{}, *running{};
    size_t idle_asks = 0;
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> models;  // header: animation, frames played
};

TEST_F(ScriptProgram, TheAreaObjectsScriptRunsThroughTheObjectPassToTheEncounter) {
    frames(1);
    EXPECT_EQ(mem().u32(area + 0x1C), kCastWait) << "bound; the player's model not ready yet";
    frames(3);
    EXPECT_EQ(mem().u32(area + 0x1C), kCastWait) << "still waiting for the player";
    EXPECT_EQ(mem().u32(fs::cast_slot(1) + fs::slot_model), 0u);
    mem().u8(player + 0x63, 1);  // the model loaded (the kind actor's stand-in builds none)
    frames(1);
    ASSERT_EQ(mem().u32(area + 0x1C), kRunning) << "the cast ready, running";
    EXPECT_EQ(mem().u32(fs::cast_slot(0)), area);
    EXPECT_EQ(mem().u32(fs::cast_slot(1)), player);
    EXPECT_EQ(mem().u32(fs::cast_slot(1) + fs::slot_model), mem().u32(player + fp::obj::model_header));
    // Without A (or with A and another button) the script waits.
    frames(5);
    mem().u16(fs::kPadPressed, 0x8020);
    frames(1);
    mem().u16(fs::kPadPressed, 0);
    frames(1);
    EXPECT_EQ(mem().u32(area + fs::script_ptr), cmd_at(0));
    EXPECT_EQ(message_start->count(), 0u);
    mem().u16(fs::kPadPressed, 0x8000);
    frames(1);
    mem().u16(fs::kPadPressed, 0);
    ASSERT_EQ(message_start->count(), 1u);
    EXPECT_EQ(message_start->calls()[0].a[0], kText);
    EXPECT_EQ(mem().u32(area + fs::script_ptr), cmd_at(2)) << "waiting for the message";
    ASSERT_LT(until_past(cmd_at(2), 10), 10u);
    // The claim takes the field control; the camera move asks, then follows.
    ASSERT_LT(until_past(cmd_at(3), 10), 10u);
    EXPECT_EQ(mem().u16(fs::kFieldMode), 1u);
    ASSERT_LT(until_past(cmd_at(5), 10), 10u) << "the follow arrived";
    ASSERT_EQ(area_requests.size(), 3u);
    EXPECT_EQ(area_requests[0].number, 760u);
    EXPECT_EQ(area_requests[1].number, 242u);
    EXPECT_EQ(area_requests[2].number, 242u);
    EXPECT_EQ(std::bit_cast<float>(area_requests[2].words[3]), 40.0f);
    EXPECT_EQ(std::bit_cast<float>(area_requests[2].words[1]), 20.0f);
    EXPECT_EQ(mem().u8(fs::camera_follow_on), 0u);
    // The area object's own animation: switched, played to its end by the model step.
    ASSERT_LT(until_past(cmd_at(6), 10), 10u);
    EXPECT_EQ(mem().u32(fs::cast_slot(0) + fs::slot_model), kAreaModel);
    frames(1);
    EXPECT_EQ(mem().u32(kAreaModel + fp::model::anim_id), 0x01680077u);
    const size_t played = until_past(cmd_at(7), 40);
    ASSERT_LT(played, 40u);
    EXPECT_EQ(played, 7u) << "the model step ends it on its eighth frame";
    // The flag set later, the spawn, the wait for the flag, the encounter.
    ASSERT_LT(until_at(cmd_at(10), 5), 5u);
    EXPECT_FALSE(run(vram::event_flag_test, kFlag));
    const size_t waited = until_past(cmd_at(10), 10);
    EXPECT_EQ(waited, 3u) << "the flag's delay of 3";
    EXPECT_TRUE(run(vram::event_flag_test, kFlag));
    uint32_t spawned = 0;
    for (uint32_t o : children(area))
        if (mem().u32(o + 0x10) == 0x53504157) spawned = o;
    ASSERT_NE(spawned, 0u) << "made under the area object, class 5";
    EXPECT_EQ(f32(spawned + 0x90), 7.0f);
    frames(2);
    EXPECT_EQ(mem().u32(area + 0x1C), kEncounterState) << "the encounter met the area object";
    EXPECT_EQ(mem().u32(player + 0x1C), kEncounterState);
    EXPECT_EQ(mem().u16(0x801BBF92), 9u);
    EXPECT_GE(encounter->count(), 2u);
}

}  // namespace field_script_program_test
