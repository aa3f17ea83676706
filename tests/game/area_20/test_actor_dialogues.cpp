// File 15's two actor scenes in area 22 with scripted actors (their commands,
// turns and idleness are the test's): the two-actor dialogue from the spawns
// through flag 125, the camera's approach, both dialogues' step tables, the
// two white flashes with their colours and timed moves, the closing turn and
// the removal with flag 115; the single-actor dialogue from its model part
// through flag 115, both dialogues, the turn that stops at 6144 and flag 119,
// and its second entry's white flash on the actor the module word holds.
#include <tuple>

#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/area_20/area_20_fixture.h"

namespace actor_dialogues_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

// One actor command or message as the scene issued it.
struct Said {
    // The letter tells which call was recorded. For the two message letters actor is 0 and ref is
    // the message address; for the two command letters ref is the address handed to the command.
    // Only 'B' fills frames.
    char what;  // 'P' play, 'B' blend, 'M' message, 'I' message if idle
    uint32_t actor, ref, frames;
    // Comparing all four fields lets one vector comparison check the calls, their arguments and
    // their order together.
    bool operator==(const Said&) const = default;
};
// Lets a failed vector comparison print the calls readably: addresses in hex, then the stream is
// set back to decimal for the frame count.
std::ostream& operator<<(std::ostream& os, const Said& s) {
    return os << s.what << " " << std::hex << s.actor << " " << s.ref << std::dec << " " << s.frames;
}

class ActorDialogues : public Area20Test {
protected:
    static constexpr uint32_t kTwo = 0x80258454, kOne = 0x80258468, kOneSecond = 0x8025847C, kHolderTemplate = 0x80258490;
    // These are bare handles with no actor object behind them. The replaced actor calls in SetUp
    // answer for them, so only the numeric value matters. Actor B is different: the scene attaches
    // a part to it, so it is a real object.
    static constexpr uint32_t kA = 0x80371400, kC = 0x80371800;
    // The module's own words for the actor handles: the two-actor scene stores its pair in the
    // first two, and the single-actor scene stores its actor in kWordC.
    static constexpr uint32_t kWordA = 0x8025A2D4, kWordB = 0x8025A2D8, kWordC = 0x8025A2E4;
    static constexpr uint32_t kFade = 0x80089354;
    ActorDialogues() : Area20Test(22) {
        image_template(kTwo, 0x54414C32, a20::func_8024C300_1132140);
        image_template(kOne, 0x54414C31, a20::func_8024D8A4_11336E4);
        image_template(kOneSecond, 0x54414C53, a20::func_8024DD24_1133B64);
        image_template(kHolderTemplate, 0x484F4C44, a20::func_8024E3B0_11341F0);
        // The held part's template: a kind with a state record.
        for (uint32_t i = 0; i < 4; ++i)
            image_u32(0x802541C4 + 4 * i, std::array<uint32_t, 4>{0x484C4450, 0x200, (1u << 16) | 1u, 0x80370F00}[i]);
        // Each word gets its own index from the base, so a value names the address it was read
        // from. The range runs from 10.0 at 0x80259728 to 74.0 at 0x80259828.
        for (uint32_t a = 0x80259728; a <= 0x80259828; a += 4) image_f32(a, static_cast<float>((a - 0x80259700) / 4));
        // The same numbering for the single-actor scene's data, counted from another base:
        // 0x80259AAC holds 43.0 and 0x80259B0C holds 67.0.
        for (uint32_t a = 0x80259AAC; a <= 0x80259B0C; a += 4) image_f32(a, static_cast<float>((a - 0x80259A00) / 4));
    }
    void SetUp() override {
        Area20Test::SetUp();
        fake(vram::actor_spawn).does([this](uint8_t*, vuderu_context* c) {
            spawned.push_back(static_cast<uint32_t>(c->r4));
            // Kind 321 gives the object prepared in b_actor. For other kinds the first spawn of
            // the test gives kA and a later one kC; the kind is pushed before this line, so the
            // size is already 1 on the first spawn.
            c->r2 = c->r4 == 321 ? b_actor : spawned.size() == 1 ? kA : kC;
        });
        // A null handle is not ready even when the flag is on, so a scene that lost its actor's
        // handle would stay in its waiting state.
        fake(vram::actor_is_ready).does([this](uint8_t*, vuderu_context* c) { c->r2 = ready && c->r4 != 0 ? 1 : 0; });
        // An actor that is not ready also counts as busy. While ready is false the dialogue gate
        // therefore stays shut, whatever busy says.
        fake(vram::actor_is_busy).does([this](uint8_t*, vuderu_context* c) { c->r2 = busy || !ready ? 1 : 0; });
        positions = &fake(vram::actor_set_position);
        headings = &fake(vram::actor_set_heading);
        fake(vram::actor_command_play).does([this](uint8_t*, vuderu_context* c) {
            said.push_back({'P', static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), 0});
        });
        fake(vram::actor_command_2).does([this](uint8_t*, vuderu_context* c) {
            said.push_back({'B', static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6)});
        });
        // Messages go into the same log as the actor commands, which is what lets the tests check
        // whether a line plays its animation before or after its text.
        messages->does([this](uint8_t*, vuderu_context* c) { said.push_back({'M', 0, static_cast<uint32_t>(c->r4), 0}); });
        fake(vram::message_start_if_idle).does([this](uint8_t*, vuderu_context* c) {
            said.push_back({'I', 0, static_cast<uint32_t>(c->r4), 0});
        });
        turns = &fake(vram::actor_turn_by).does([this](uint8_t*, vuderu_context* c) {
            // The mask wraps the heading at 8192. For example, 1900 turned by 113 becomes 2013,
            // and once more 2126.
            heading = static_cast<uint16_t>((heading + c->r5) & 0x1FFF);
        });
        fake(vram::actor_get_heading).does([this](uint8_t*, vuderu_context* c) { c->r2 = heading; });
        removes = &fake(vram::actor_remove);
        fades = &fake(vram::screen_fade_begin).does([this](uint8_t* r, vuderu_context* c) {
            // The halfword is copied at the moment of the call. Reading it after the frame could
            // not show that it was cleared before the fade began.
            fade_half_at_fade.push_back(game::load_u16(r, kFade));
            (void)c;
        });
        // The first step answers 1, still under way, and the next 0, arrived, so the approach
        // state lasts two frames.
        approach = &fake(fcv::camera_approach_step).returns({1, 0});
    }
    // Actor B: an object of 13 parts, part 12 the holder.
    uint32_t make_b() {
        const uint32_t b = place(kHolderTemplate, 7, 0, 0, 0, 321);
        // Thirteen parts make index 12 valid, the part on which the scene hangs the held one.
        for (int i = 0; i < 13; ++i) run(vram::part_create, b, am::kPartTemplate);
        return b;
    }
    // The dialogue steps one line a frame while allowed: each line's calls.
    std::vector<Said> next_line(uint32_t o) {
        // Each call runs three frames: one with the actor busy, one with a message open and one
        // with both clear. Only the third may issue calls, and it must issue the whole line. The
        // caller has to set ready first, or the actor counts as busy on all three.
        said.clear();
        busy = true;
        run(vram::main_frame);
        EXPECT_TRUE(said.empty()) << "the actor busy";
        busy = false;
        idle->returns({0});
        run(vram::main_frame);
        EXPECT_TRUE(said.empty()) << "a message open";
        idle->returns({1});
        run(vram::main_frame);
        (void)o;
        return said;
    }
    // The fade's arguments: frames and mode.
    std::pair<uint32_t, uint32_t> fade(size_t i) const {
        // Every fade looked at through this helper must also carry 255 in arguments 1 and 3. Fades
        // are numbered from 0 in the order they were begun.
        const auto& f = fades->calls().at(i);
        EXPECT_EQ(f.a[1], 255u);
        EXPECT_EQ(f.a[3], 255u);
        return {f.stack[0], f.stack[2]};
    }
    // Reads the nine colour bytes at +0xF20 of the game state as they are now, so it has to be
    // called right after the frame that sets them.
    std::vector<uint8_t> colours() {
        std::vector<uint8_t> out;
        for (uint32_t k = 0; k < 9; ++k) out.push_back(mem().u8(gs::at(0xF20 + k)));
        return out;
    }
    // Gives the number the constructor planted at an address. The base must be that of its range:
    // m(0x80259758, 0x80259700) is 0x58 / 4 = 22.0.
    float m(uint32_t a, uint32_t base) const { return static_cast<float>((a - base) / 4); }
    // Both start false: an actor is not ready until the test says so, which lets the waiting
    // states be seen first.
    bool ready = false, busy = false;
    uint16_t heading = 0;
    uint32_t b_actor = 0;
    std::vector<uint32_t> spawned;
    std::vector<Said> said;
    std::vector<uint16_t> fade_half_at_fade;
    Fake *positions{}, *headings{}, *turns{}, *removes{}, *fades{}, *approach{};
};

TEST_F(ActorDialogues, TheTwoActorSceneTalksFlashesTwiceTurnsAndRemovesBothWithFlag115) {
    hold_player();
    const uint32_t b = make_b();
    // B has to exist before the scene's first frame, because the spawn of kind 321 hands back
    // whatever b_actor holds at that moment.
    b_actor = b;
    // The kind of the held part (610): its files and entry 0.
    mem().u32(0x80171CEC + 4 * 610, 0x80371A00).words(0x80371A00, {0x80371A10, 0x80371A20});
    // Three distinct values, so that each can be followed into the held part's state record:
    // 0x0123 arrives at +0x00, 0x0456 at +0x2C and 0x0D001234 at +0x28.
    mem().u16(0x80371A10, 0x0123).u16(0x80371A12, 0x0456).u32(0x80371A20, 0x0D001234);
    const uint32_t o = place(kTwo, 5, 0, 0, 0, 48);
    run(vram::main_frame);
    EXPECT_EQ(spawned, (std::vector<uint32_t>{48, 321}));
    EXPECT_EQ(mem().u32(kWordA), kA);
    EXPECT_EQ(mem().u32(kWordB), b);
    // With ready still false the scene keeps polling here, and A must not be placed or commanded
    // until it answers.
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024C350_1132190) << "A not ready";
    ready = true;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024C3D8_1132218);
    ASSERT_EQ(positions->count(), 1u);
    EXPECT_EQ(positions->calls()[0].a[0], kA);
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[0].a[1]), 111.8f);
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[0].a[3]), -213.3f);
    EXPECT_EQ(headings->calls()[0].a[1], 0x1000u);
    EXPECT_EQ(said, (std::vector<Said>{{'P', kA, 0x80253968, 0}}));

    // Flag 125: the view staged, A blending, B placed with its held part.
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024C3D8_1132218);
    // The log is emptied before the flag is set, so what follows holds only the calls of the frame
    // that sees flag 125.
    said.clear();
    run(vram::event_flag_set, 125);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024C5B4_11323F4);
    EXPECT_EQ(said, (std::vector<Said>{{'B', kA, 0x80253980, 10}}));
    // 10.0 is the number planted at 0x80259728, the first word of the range.
    EXPECT_EQ(f32(0x801BBDD8), 10.0f) << "the staged target from module data";
    ASSERT_EQ(positions->count(), 2u);
    EXPECT_EQ(positions->calls()[1].a[0], b);
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[1].a[1]), -760.3f);
    EXPECT_EQ(headings->calls()[1].a[1], 0x1800u);
    const uint32_t holder = part(b, 12);
    const uint32_t held = mem().u32(holder + 0x08);
    ASSERT_NE(held, 0u) << "a child of B's part 12";
    const uint32_t hs = mem().u32(held + 0x2C);
    EXPECT_EQ(mem().u32(hs + 0x28), 0x0D001234u);
    EXPECT_EQ(mem().u16(hs + 0x00), 0x0123u);
    EXPECT_EQ(mem().u16(hs + 0x2C), 0x0456u);
    EXPECT_EQ(f32(hs + 0x18), 10.0f);
    EXPECT_EQ(f32(hs + 0x1C), 10.0f);
    EXPECT_EQ(f32(hs + 0x20), 10.0f);
    // Only these bits are required; others in the flag word may be set without failing the test.
    EXPECT_EQ(mem().u32(hs + 0x24) & 0x40015u, 0x40015u);
    EXPECT_EQ(mem().u8(held + 0x22), 1u);

    // The approach, then the first dialogue line by line.
    EXPECT_EQ(frames_in(o, a20::func_8024C5B4_11323F4), 2u);
    ASSERT_EQ(approach->count(), 2u);
    EXPECT_EQ(std::bit_cast<float>(approach->calls()[0].a[1]), 10.0f);
    EXPECT_EQ(std::bit_cast<float>(approach->calls()[0].stack[3]), 16.0f) << "the fraction";
    const std::vector<Said> first[] = {{{'P', kA, 0x80253980, 0}, {'M', 0, 0x802539BC, 0}},
                                       {{'P', kA, 0x80253998, 0}, {'M', 0, 0x80253A64, 0}},
                                       {{'P', kA, 0x80253998, 0}, {'I', 0, 0x80253BA8, 0}},
                                       {{'P', kA, 0x80253998, 0}, {'I', 0, 0x80253C60, 0}},
                                       {{'M', 0, 0x80253D50, 0}}};
    // The state is checked before every line, so the scene must stay in the dialogue through all
    // five and leave it on the frame that issues the fifth. That last line is a message without an
    // animation.
    for (uint32_t s = 0; s < 5; ++s) {
        ASSERT_EQ(state(o), a20::func_8024C630_1132470) << s;
        EXPECT_EQ(next_line(o), first[s]) << "line " << s;
    }
    ASSERT_EQ(state(o), a20::func_8024C824_1132664);
    const auto& v = requests->calls.back();
    EXPECT_EQ(v.eye[0], m(0x80259758, 0x80259700));
    EXPECT_EQ(v.look[2], m(0x8025976C, 0x80259700));
    EXPECT_EQ(v.fov, m(0x80259770, 0x80259700)) << "the module's view angle";
    // The player is moved one frame after the view request, on the first frame of the state that
    // waits for the flash.
    run(vram::main_frame);
    EXPECT_EQ(f32(player_state() + 4), m(0x80259774, 0x80259700));
    EXPECT_EQ(f32(player_state() + 12), m(0x80259778, 0x80259700));

    // The first flash: to white once the message is closed, 25 frames later the
    // dim colours, the view and the fade back, B's animation.
    mem().u16(kFade, 2);
    // With the message still open no fade may begin. The halfword was set to 2 just above, so that
    // its clearing can be told from a value that was 0 all along.
    idle->returns({0});
    run(vram::main_frame);
    EXPECT_EQ(fades->count(), 0u);
    idle->returns({1});
    said.clear();
    run(vram::main_frame);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fade(0), (std::pair<uint32_t, uint32_t>{20, 1}));
    EXPECT_EQ(fade_half_at_fade[0], 0u) << "the fade halfword cleared first";
    EXPECT_EQ(frames_in(o, a20::func_8024C8F0_1132730), 26u);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{100, 100, 100, 100, 100, 100, 156, 0, 0}));
    EXPECT_EQ(requests->calls.back().eye[0], m(0x8025977C, 0x80259700));
    EXPECT_EQ(requests->calls.back().look[1], 12.5f);
    EXPECT_EQ(fade(1), (std::pair<uint32_t, uint32_t>{8, 2}));
    EXPECT_EQ(said, (std::vector<Said>{{'P', b, 0x802539B0, 0}}));
    // The timed moves: every frame, 41 and 31 frames, the warm colours.
    const size_t before = requests->calls.size();
    EXPECT_EQ(frames_in(o, a20::func_8024CA84_11328C4), 41u);
    // One request per frame: the timed move is asked again on each of the 41 frames, not once at
    // its start.
    EXPECT_EQ(requests->calls.size() - before, 41u);
    EXPECT_EQ(requests->calls.back().mode, 2u);
    EXPECT_EQ(requests->calls.back().eye_speed, m(0x8025978C, 0x80259700));
    EXPECT_EQ(requests->calls.back().look[2], m(0x802597A8, 0x80259700));
    EXPECT_EQ(fade(2), (std::pair<uint32_t, uint32_t>{20, 1}));
    EXPECT_EQ(frames_in(o, a20::func_8024CBB0_11329F0), 31u);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{117, 108, 64, 255, 176, 128, 0, 64, 0}));
    EXPECT_EQ(requests->calls.back().fov, m(0x802597E4, 0x80259700));
    // The fades come in pairs: 20 frames in mode 1 to white, then 8 frames in mode 2 back. This is
    // the second half of the second pair, begun once the colours and the view have changed behind
    // the white.
    EXPECT_EQ(fade(3), (std::pair<uint32_t, uint32_t>{8, 2}));
    said.clear();
    EXPECT_EQ(frames_in(o, a20::func_8024CDE8_1132C28), 61u);
    EXPECT_EQ(said, (std::vector<Said>{{'M', 0, 0x80253E2C, 0}, {'P', kA, 0x80253980, 0}}));
    EXPECT_EQ(requests->calls.back().eye[0], m(0x802597E8, 0x80259700));

    // The second dialogue.
    const std::vector<Said> second[] = {{{'P', kA, 0x8025398C, 0}, {'I', 0, 0x80253ED4, 0}},
                                        {{'P', kA, 0x80253998, 0}, {'I', 0, 0x80253F68, 0}},
                                        {{'B', kA, 0x80253968, 20}, {'I', 0, 0x8025401C, 0}},
                                        {{'P', kA, 0x802539A4, 0}, {'I', 0, 0x802540D0, 0}},
                                        {{'B', kA, 0x80253974, 10}}};
    // The second dialogue is stepped through the same gate. Its fifth line is a blend alone, with
    // no text, and the same frame moves the scene on to the turn.
    for (uint32_t s = 0; s < 5; ++s) {
        ASSERT_EQ(state(o), a20::func_8024CF30_1132D70) << s;
        EXPECT_EQ(next_line(o), second[s]) << "line " << s;
    }
    ASSERT_EQ(state(o), a20::func_8024D134_1132F74);
    EXPECT_EQ(requests->calls.back().eye[0], m(0x80259814, 0x80259700));
    // The turn: 113 a frame whatever the heading while A is busy, then the last animation.
    heading = 1900;
    busy = true;
    const size_t turned = turns->count();
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    // From 1900 the three turns give 2013, 2126 and 2239. The third is made although the heading
    // is already past 2048, so this state has no limit of its own.
    EXPECT_EQ(turns->count() - turned, 3u);
    said.clear();
    busy = false;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024D19C_1132FDC);
    EXPECT_EQ(said, (std::vector<Said>{{'P', kA, 0x80253974, 0}}));
    // The heading is put back below the limit because the turns above carried it past 2048, where
    // the last state would not turn at all.
    heading = 1900;
    EXPECT_EQ(frames_to_destroy(o), 41u);
    // 1900 goes to 2013, still below 2048, then to 2126, and the remaining frames leave it there.
    EXPECT_EQ(heading, 1900 + 2 * 113) << "turning only while below 2048";
    ASSERT_EQ(removes->count(), 2u);
    EXPECT_EQ(removes->calls()[0].a[0], kA);
    EXPECT_EQ(removes->calls()[1].a[0], b);
    EXPECT_TRUE(flag(115));
    EXPECT_FALSE(under(area, o)) << "destroyed";
}

TEST_F(ActorDialogues, TheSingleActorSceneTalksTwelveLinesStopsTurningAt6144AndSetsFlag119) {
    hold_player();
    const uint32_t o = place(kOne, 5, 0, 0, 0, 48);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024DA04_1133844);
    const uint32_t c = compact(o, 0);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u32(c + 0x30), 0x80254260u);
    EXPECT_EQ(mem().u32(c + 0x24), 0x100u);
    EXPECT_EQ(f32(c + 4), -600.0f);
    EXPECT_EQ(f32(c + 12), -20.0f);
    EXPECT_EQ(mem().u32(c + 0x48), 0xFFFFFFFFu);
    EXPECT_EQ(f32(c + 0x20), 1.0f);
    ASSERT_EQ(animations->count(), 1u);
    EXPECT_EQ(animations->calls()[0].a[2], 3u);
    EXPECT_EQ(animations->calls()[0].a[3], 1u);
    // A single spawn of kind 48 is made, so the replaced spawn call returns kA, which the scene
    // must keep in kWordC.
    EXPECT_EQ(spawned, (std::vector<uint32_t>{48}));
    EXPECT_EQ(mem().u32(kWordC), kA) << "the first spawn's handle";
    ready = true;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024DA8C_11338CC);
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[0].a[2]), 370.0f) << "high above the spot";
    EXPECT_EQ(said, (std::vector<Said>{{'P', kA, 0x80254208, 0}}));
    said.clear();
    // A frame without the flag: the actor stays up at its first position and nothing is said.
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024DA8C_11338CC);
    // The cue in the same frame as the state that waits for it: taken at once, cleared.
    run(vram::event_flag_set, 115);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024DB10_1133950);
    EXPECT_FALSE(flag(115));
    EXPECT_EQ(said, (std::vector<Said>{{'B', kA, 0x80254214, 20}}));
    ASSERT_EQ(positions->count(), 2u);
    // The second placement happens on the frame that takes the flag, together with the blend, so
    // no frame passes between the cue and the actor's arrival.
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[1].a[2]), -130.0f) << "on its spot in the same frame";

    // Two dialogues in one table: entries 0 to 4 belong to the first state and 5 to 11 to the
    // second. Some lines put the message before the animation, and that order is part of the
    // check.
    const std::vector<Said> lines[] = {
        {{'P', kA, 0x80254214, 0}, {'M', 0, 0x802542F0, 0}},
        {{'P', kA, 0x8025422C, 0}, {'I', 0, 0x8025438C, 0}},
        {{'P', kA, 0x80254220, 0}, {'I', 0, 0x80254470, 0}},
        {{'P', kA, 0x80254238, 0}, {'I', 0, 0x802544D4, 0}},
        {{'M', 0, 0x802545D4, 0}, {'P', kA, 0x8025422C, 0}},
        {{'P', kA, 0x8025422C, 0}, {'I', 0, 0x802546C4, 0}},
        {{'P', kA, 0x8025422C, 0}, {'I', 0, 0x80254760, 0}},
        {{'P', kA, 0x8025422C, 0}, {'I', 0, 0x802547D4, 0}},
        {{'P', kA, 0x80254244, 0}, {'I', 0, 0x80254864, 0}},
        {{'P', kA, 0x80254214, 0}, {'I', 0, 0x80254940, 0}},
        {{'P', kA, 0x80254238, 0}, {'M', 0, 0x802549F0, 0}},
        {{'B', kA, 0x80254250, 10}}};
    for (uint32_t s = 0; s < 12; ++s) {
        ASSERT_EQ(state(o), s < 5 ? a20::func_8024DB10_1133950 : a20::func_8024DFA4_1133DE4) << s;
        EXPECT_EQ(next_line(o), lines[s]) << "line " << s;
        // The fifth line closes the first dialogue. The frame that says it also changes the view
        // and clears the step halfword at +0x90, so table entry 5 is step 0 of the second dialogue
        // and entry 11 is its step 6.
        if (s == 4) {
            EXPECT_EQ(requests->calls.back().eye[0], m(0x80259AAC, 0x80259A00));
            EXPECT_EQ(requests->calls.back().eye[1], -120.0f);
            EXPECT_EQ(requests->calls.back().eye[2], 71.0f);
            EXPECT_EQ(mem().u16(o + 0x90), 0u) << "the second dialogue from its first line";
        }
        if (s == 10) {
            EXPECT_EQ(requests->calls.back().look[2], 110.0f);
        }
        if (s == 11) {
            EXPECT_EQ(requests->calls.back().eye[1], -117.0f);
        }
    }
    ASSERT_EQ(state(o), a20::func_8024E2BC_11340FC);
    said.clear();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024E324_1134164);
    EXPECT_EQ(said, (std::vector<Said>{{'P', kA, 0x80254250, 0}}));
    // Entering at 6144 it does not turn at all; 61 frames to the end.
    heading = 6144;
    // The count is taken before the closing frames, since the check is that no turn call is made
    // at all. Comparing headings alone would not show a turn by 0.
    const size_t turned = turns->count();
    EXPECT_EQ(frames_to_destroy(o), 61u);
    EXPECT_EQ(turns->count(), turned);
    ASSERT_EQ(removes->count(), 1u);
    EXPECT_EQ(removes->calls()[0].a[0], kA);
    EXPECT_TRUE(flag(119));
    EXPECT_FALSE(under(area, o));
}

// The second entry on the actor the module word holds: 24 frames to white,
// 26 more to the warm colours and the fade back, 29 to the closing text; with
// no ready actor its dialogue then waits for good.
TEST_F(ActorDialogues, TheSecondEntryFlashesWhiteAndWaitsInTheDialogueWithoutAReadyActor) {
    // The first entry, which would store this word, does not run here. kC is used because a first
    // spawn would return kA, so a command to kC shows that the actor came from the word.
    mem().u32(kWordC, kC);
    const uint32_t o = place(kOneSecond, 5, 0, 0, 0, 48);
    mem().u16(kFade, 2);
    // ready stays false throughout the flash and the view change, so these states count their
    // frames without asking for the actor.
    EXPECT_EQ(frames_in(o, a20::func_8024DD24_1133B64), 24u);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fade(0), (std::pair<uint32_t, uint32_t>{20, 1}));
    EXPECT_EQ(fade_half_at_fade[0], 0u);
    EXPECT_EQ(frames_in(o, a20::func_8024DDA0_1133BE0), 26u);
    EXPECT_EQ(colours(), (std::vector<uint8_t>{117, 108, 64, 255, 176, 128, 0, 64, 0}));
    EXPECT_EQ(requests->calls.back().eye[0], m(0x80259ABC, 0x80259A00));
    EXPECT_EQ(requests->calls.back().look[2], m(0x80259AC8, 0x80259A00));
    EXPECT_EQ(fade(1), (std::pair<uint32_t, uint32_t>{8, 2}));
    EXPECT_EQ(frames_in(o, a20::func_8024DF34_1133D74), 29u);
    // These are the same two calls as the first dialogue's last line, so this entry joins the
    // scene at that point and goes on into the second dialogue.
    EXPECT_EQ(said, (std::vector<Said>{{'M', 0, 0x802545D4, 0}, {'P', kC, 0x8025422C, 0}}));
    said.clear();
    for (int i = 0; i < 20; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024DFA4_1133DE4);
    EXPECT_TRUE(said.empty()) << "the gate never opens";
    // Nothing but readiness held the dialogue back: the next frame says the second dialogue's
    // first line, now to kC.
    ready = true;
    run(vram::main_frame);
    EXPECT_EQ(said, (std::vector<Said>{{'P', kC, 0x8025422C, 0}, {'I', 0, 0x802546C4, 0}}));
}

// A step past a dialogue's table (the step halfword set from outside) makes
// no call; the halfword still counts on.
TEST_F(ActorDialogues, AStepPastTheTableMakesNoCall) {
    // The gate has to be open, or the silence checked below would come from waiting and not from
    // the step number.
    ready = true;
    mem().u32(kWordA, kA);
    const uint32_t o = place(kTwo, 5, 0, 0, 0, 48);
    // Each step is the first one past its table: the first dialogue of the two-actor scene has
    // steps 0 to 4, and the second of the single-actor scene has 0 to 6. The halfwords sit at
    // different offsets, +0x92 and +0x90.
    for (const auto& [routine, at, step] : {std::tuple{a20::func_8024C630_1132470, 0x92u, 5u},
                                            std::tuple{a20::func_8024DFA4_1133DE4, 0x90u, 7u}}) {
        // Writing the state routine and the step directly lets one object serve both dialogues
        // without playing the scenes up to them.
        mem().u32(o + 0x1C, routine).u16(o + at, static_cast<uint16_t>(step));
        mem().u32(kWordC, kA);
        said.clear();
        const size_t views = requests->calls.size();
        run(vram::main_frame);
        EXPECT_TRUE(said.empty()) << step;
        EXPECT_EQ(requests->calls.size(), views);
        EXPECT_EQ(state(o), routine);
        // The count going from 5 to 6 and from 7 to 8 shows that the routine did pass its gate on
        // this frame.
        EXPECT_EQ(mem().u16(o + at), step + 1);
    }
}

}  // namespace actor_dialogues_test
