// The pickup: the nearest actor within 3 units of height and 1024 units of the
// player's facing, the wait for the area-change bytes and file 193, a mode-2
// actor's marker sequence, the reach, the item given with its text, the
// picture's 72 frames (toward the screen point, held, then toward the player or,
// with a full stock, back to the actor) and the return; item 38 sets event
// flag 626.
#include "tests/game/scene_module/player_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace vr = game::scene_module::vram;
namespace pc = game::scene_module::player_callee;

// Runs the player's pickup states frame by frame against faked actor, text, icon and file calls,
// then reads the outcome from game memory and the recorded calls. A test enters the sequence by
// writing a state's address into the player's state word at +0x1C, and from there the states hand
// over to one another. The actor number at 0x801BBE34 and the frame count at kFrames carry the
// sequence between states, so a test that enters after the check has to write the actor number
// itself. Faked answers must be in place before the frame that asks for them.
class Pickup : public PlayerSequenceTest {
protected:
    static constexpr uint32_t kActor = 0x0033, kSprite = 0x80318000, kSpriteState = 0x80318100, kName = 0x80500000;
    static constexpr uint32_t kFrames = 0x803889AC, kFullByte = 0x803889B0;

    Pickup() {
        record({game::vram::find_actor_at_sphere, game::vram::actor_entry_flag1, game::vram::actor_entry_byte8,
                game::vram::actor_entry_byte9, game::vram::actor_entry_flags_1_and_2, game::vram::actor_entry_start,
                game::vram::actor_entry_finish, game::vram::actor_entry_set_byte8, game::vram::unregister_field_actor,
                game::vram::side_record_byte_add, game::vram::item_text_address, game::vram::text_print,
                game::vram::create_item_icon_by_number, game::vram::show_item_model, game::vram::remove_item_model,
                game::vram::open_slot_object, game::vram::close_slot_object, game::vram::part_destroy,
                game::vram::event_flag_set, game::vram::freeze_set, game::vram::freeze_clear,
                game::vram::object_set_freezable, game::vram::object_clear_freezable, game::vram::request_resource_file,
                game::vram::release_file_reference, pc::player_field_resume});
        // The position is read from actor_at at call time, so a test can move the actor between
        // frames without installing the fake again.
        fake(game::vram::actor_entry_get_pose).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t out = static_cast<uint32_t>(c->r5);
            mem().f32(out, actor_at[0]).f32(out + 4, actor_at[1]).f32(out + 8, actor_at[2]).u16(out + 0xC, 0);
            c->r2 = 1;
        });
        // The two result pointers come from the caller's stack at 0x10 and 0x14. The projection is
        // an invented one, x - 100 and y x 10, which lets a screen position be traced back to its
        // world point: (12, 22.9, 22) lands at (-88, 229).
        fake(game::vram::project_point_to_screen).does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const Pt p{std::bit_cast<float>(static_cast<uint32_t>(c->r5)), std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                       std::bit_cast<float>(static_cast<uint32_t>(c->r7))};
            projected.push_back(p);
            game::store_f32(rdram, game::load_u32(rdram, sp + 0x10), p[0] - 100.0f);
            game::store_f32(rdram, game::load_u32(rdram, sp + 0x14), p[1] * 10.0f);
        });
        rec(game::vram::find_actor_at_sphere).returns({kActor});
        rec(game::vram::request_resource_file).returns({1});
        rec(game::vram::item_text_address).returns({kName});
        rec(game::vram::create_item_icon_by_number).returns({kSprite});
        rec(game::vram::actor_entry_byte8).returns({0x0516});
        // The picture's position and scale live in a second block reached through the pointer at
        // +0x30, so both blocks are cleared before they are linked.
        mem().fill(kSprite, 0x40, 0).fill(kSpriteState, 0x30, 0).u32(kSprite + 0x30, kSpriteState);
        mem().words(0x80388954, {0x70000400, 0x80, 0, 0, 0}).words(0x80388968, {0x70000401, 0x80, 0, 0, 0});
        mem().f32(0x803894FC, 0.5f);
        put_f64(0x80389500, 1.25);
        put_f64(0x80389508, 0.5);
        mem().words(0x80216B90, {0x1680041, 0, game::f32_bits(1.0f)});
        mem().words(0x80388988, {0x1680061, 0, 0}).words(0x803889A0, {0x1680062, 0, 0});
        place(10.0f, 5.0f, 20.0f, 0x1400);
        actor_at = {12.0f, 7.9f, 22.0f};
        atan2_answer = 0x0800;  // g = 0x1000
        set_anim(0x1680041);
    }
    // These two answers choose the route: flag with mode 2 leads to the marker, flag with mode 1
    // or 0 shows a picture, and a clear flag gives the item without one.
    void flagged(bool flag, uint32_t mode) {
        rec(game::vram::actor_entry_flag1).returns({flag ? 1u : 0u});
        rec(game::vram::actor_entry_byte9).returns({mode});
    }
    // Texts are compared by address, the fourth register argument of the print call, so no string
    // has to exist in memory.
    std::vector<uint32_t> texts() {
        std::vector<uint32_t> out;
        for (const auto& c : rec(game::vram::text_print).calls()) out.push_back(c.a[3]);
        return out;
    }
    // Packs screen x, screen y and scale into one Pt, so a single comparison covers the whole
    // picture.
    Pt sprite_at() { return {f32(kSpriteState + 4), f32(kSpriteState + 8), f32(kSpriteState + 0x18)}; }
    Pt actor_at{};
    std::vector<Pt> projected;
};

TEST_F(Pickup, TheCheckTakesTheNearestActorWithinItsHeightAndFacingLimits) {
    // With the player at height 5, 7.9 and 2.1 are 2.9 away and pass, while 8.0 and 2.0 are
    // exactly 3 away and fail. The angle limit does include its end: from the wanted 0x1000,
    // 0x1400 and 0x0C00 are 1024 off and pass, one more fails. 0x2C00 passes because headings wrap
    // at 0x2000, making it 0x0C00. A taken actor also turns the player to 0x1000; a refused one
    // leaves the heading as it was.
    struct Case {
        float actor_y;
        uint16_t heading;
        bool taken;
        uint16_t after;
    } cases[] = {{7.9f, 0x1400, true, 0x1000},  {8.0f, 0x1400, false, 0x1400}, {2.1f, 0x0C00, true, 0x1000},
                 {2.0f, 0x0C00, false, 0x0C00}, {7.0f, 0x1401, false, 0x1401}, {7.0f, 0x2C00, true, 0x1000},
                 {7.0f, 0x0BFF, false, 0x0BFF}};
    for (const Case& c : cases) {
        actor_at[1] = c.actor_y;
        place(10.0f, 5.0f, 20.0f, c.heading);
        mem().u32(player() + 0x1C, vr::pickup_state_check);
        frames(1);
        EXPECT_EQ(state(), c.taken ? vr::pickup_state_begin : kMain) << c.actor_y << " " << std::hex << c.heading;
        EXPECT_EQ(heading(), c.after) << c.actor_y << " " << std::hex << c.heading;
    }
    // The check leaves the actor number here for the later states, which do not search again.
    EXPECT_EQ(mem().u16(0x801BBE34), kActor);
    const FakeCall& find = rec(game::vram::find_actor_at_sphere).calls().back();
    EXPECT_EQ((Pt{find.f12, find.f14, std::bit_cast<float>(find.a[2])}), (Pt{10.0f, 5.0f, 20.0f}));
    EXPECT_EQ(std::bit_cast<float>(find.a[3]), 5.0f);
    // Both arguments are player minus actor: 20 - 22 and 10 - 12.
    EXPECT_EQ(atan2s->calls().back().f12, -2.0f) << "z first";
    EXPECT_EQ(atan2s->calls().back().f14, -2.0f);
    EXPECT_EQ(rec(pc::player_field_resume).calls().back().a[2], kHeader);

    // A search that answers 0 has found no actor, and the player goes back to the main state.
    rec(game::vram::find_actor_at_sphere).returns({0});
    mem().u32(player() + 0x1C, vr::pickup_state_check);
    frames(1);
    EXPECT_EQ(state(), kMain);
}

TEST_F(Pickup, TheBeginWaitsForTheAreaChangeBytesAndTheFileAndAModeTwoActorStartsTheMarker) {
    mem().u16(0x801BBE34, kActor).u8(0x801BBD72, 1);
    mem().u32(player() + 0x1C, vr::pickup_state_begin);
    flagged(true, 2);
    // Either area-change byte alone holds the begin state before it freezes anything, so the two
    // are raised one after the other.
    frames(2);
    EXPECT_EQ(rec(game::vram::freeze_set).count(), 0u);
    mem().u8(0x801BBD72, 0).u8(0x801BBD77, 1);
    frames(1);
    EXPECT_EQ(rec(game::vram::freeze_set).count(), 0u);
    mem().u8(0x801BBD77, 0);
    // The file is refused twice and granted on the third request; the two refused frames each call
    // the freeze.
    rec(game::vram::request_resource_file).returns({0, 0, 1});
    frames(2);
    EXPECT_EQ(rec(game::vram::freeze_set).count(), 2u) << "the freeze is repeated until the file is resident";
    EXPECT_EQ(state(), vr::pickup_state_begin);
    frames(1);
    EXPECT_EQ(flags() & 0xC0, 0xC0);
    EXPECT_EQ(firsts(game::vram::open_slot_object), (std::vector<uint32_t>{16}));
    EXPECT_EQ(mem().u16(0x801BBBF8), kActor);
    EXPECT_EQ(blend_frames.back(), 10u);
    EXPECT_EQ(state(), vr::marker_state_begin);
}

TEST_F(Pickup, AnItemIsGivenShownFor72FramesAndControlReturns) {
    mem().u16(0x801BBE34, kActor);
    flagged(true, 1);
    mem().u32(player() + 0x1C, vr::pickup_state_begin);
    frames(1);
    EXPECT_EQ(mem().u32(0x8038A904), 0x80388994u) << "flag and mode 1";
    // The item number is the low byte of the actor's halfword: 0x0516 gives 0x16, which the icon
    // call receives later.
    EXPECT_EQ(mem().u8(0x8038A90A), 0x16);
    ASSERT_EQ(state(), vr::pickup_state_reach);

    frames(1);
    EXPECT_EQ(blend_frames.back(), 5u);
    set_anim(0x168003C);
    // The reach goes on while its step answers 0; the answer 1 on the second frame starts the
    // actor's own sequence.
    steps = {0, 1};
    frames(2);
    EXPECT_EQ(firsts(game::vram::actor_entry_start), (std::vector<uint32_t>{kActor}));
    ASSERT_EQ(state(), vr::pickup_state_wait_actor);
    // The player waits while the actor's flags answer 1 and moves on to the give state at 0.
    rec(game::vram::actor_entry_flags_1_and_2).returns({1, 0});
    frames(2);
    ASSERT_EQ(state(), vr::pickup_state_give);

    frames(1);
    const FakeCall& icon = rec(game::vram::create_item_icon_by_number).calls().back();
    EXPECT_EQ(icon.a[1], 0x16u);
    EXPECT_EQ(std::bit_cast<float>(icon.a[2]), 225.0f);
    EXPECT_EQ(icon.stack[1], 1u);
    EXPECT_EQ(projected.back(), (Pt{12.0f, 7.9f + 15.0f, 22.0f})) << "15 above the actor for a mode byte";
    // The projected x is 12 - 100 = -88, which is clamped to 0; y is 22.9 x 10 = 229.
    EXPECT_EQ(sprite_at(), (Pt{0.0f, (7.9f + 15.0f) * 10.0f, 0.5f})) << "a negative x becomes 0";
    EXPECT_EQ(texts(), (std::vector<uint32_t>{0x8038947C}));
    EXPECT_EQ(rec(game::vram::text_print).calls().back().stack[2], kName);
    // Writing 0 to the actor's byte empties it, so the item cannot be taken twice.
    EXPECT_EQ(rec(game::vram::actor_entry_set_byte8).calls().back().a[1], 0u);
    EXPECT_EQ(rec(game::vram::show_item_model).calls().back().a[1], kSprite);
    EXPECT_EQ(copies->calls().back().a[1], 0x1680061u) << "the hold after the first reach";
    ASSERT_EQ(state(), vr::pickup_state_show);

    // Round numbers make one step easy to follow. Each axis covers a tenth of what is left to
    // (225, 80): x goes from 25 to 45 and y from 180 to 170.
    mem().f32(kSpriteState + 4, 25.0f).f32(kSpriteState + 8, 180.0f);
    frames(1);
    EXPECT_EQ(f32(kSpriteState + 4), 25.0f + (225.0f - 25.0f) / 10.0f);
    EXPECT_EQ(f32(kSpriteState + 8), 180.0f + (80.0f - 180.0f) / 10.0f);
    EXPECT_EQ(f32(kSpriteState + 0x18), static_cast<float>(0.5 / 1.25));
    EXPECT_EQ(mem().u16(kSpriteState + 0x12), 128);
    // The count is tested before it is raised, so the call just made ran at 0 and these 19 run at
    // 1 to 19, finishing the flight in.
    frames(19);
    const Pt held = sprite_at();
    frames(31);
    EXPECT_EQ(sprite_at(), held) << "frames 20 to 50 hold";
    EXPECT_EQ(projected.size(), 1u);
    // This call runs at count 51 and is the first since the give state to project a point, now the
    // player's.
    frames(1);
    EXPECT_EQ(projected.back(), (Pt{10.0f, 20.0f, 20.0f})) << "toward the player, 15 up";
    frames(19);
    EXPECT_EQ(state(), vr::pickup_state_show);
    EXPECT_EQ(rec(game::vram::part_destroy).count(), 0u);
    // The 72nd call runs at count 71 and ends the show: the picture and item model are removed and
    // the slot is closed.
    frames(1);
    EXPECT_EQ(mem().u16(kFrames), 72);
    EXPECT_EQ(firsts(game::vram::part_destroy), (std::vector<uint32_t>{kSprite}));
    EXPECT_EQ(rec(game::vram::remove_item_model).count(), 1u);
    EXPECT_EQ(firsts(game::vram::close_slot_object), (std::vector<uint32_t>{16}));
    // The actor is finished only when it keeps its item, so a successful pickup must not make this
    // call.
    EXPECT_EQ(rec(game::vram::actor_entry_finish).count(), 0u);
    ASSERT_EQ(state(), vr::pickup_state_lower);

    const size_t objects = children(player()).size();
    steps = {0, 1};
    frames(2);
    EXPECT_EQ(texts().back(), 0x803894D0u);
    EXPECT_EQ(children(player()).size(), objects - 1) << "the companion is gone";
    ASSERT_EQ(state(), vr::pickup_state_return);
    // The return state clears its flag bits at once but holds until the animation is 0x1680041;
    // releasing the freeze and the file waits for that too.
    set_anim(0x168003C);
    frames(1);
    EXPECT_EQ(flags() & 0x50, 0);
    EXPECT_EQ(state(), vr::pickup_state_return);
    set_anim(0x1680041);
    frames(1);
    EXPECT_EQ(rec(game::vram::freeze_clear).count(), 1u);
    EXPECT_EQ(firsts(game::vram::release_file_reference), (std::vector<uint32_t>{193}));
    EXPECT_EQ(state(), kMain);
}

TEST_F(Pickup, AFullStockKeepsTheItemInTheActorAndFliesThePictureBack) {
    mem().u16(0x801BBE34, kActor);
    flagged(true, 0);
    // An answer of 1 from the add means the stock had no room, which is what sets kFullByte.
    rec(game::vram::side_record_byte_add).returns({1});
    mem().u32(player() + 0x1C, vr::pickup_state_give);
    frames(1);
    EXPECT_EQ(texts(), (std::vector<uint32_t>{0x80389454}));
    EXPECT_EQ(mem().u8(kFullByte), 1);
    EXPECT_EQ(rec(game::vram::actor_entry_set_byte8).count(), 0u);
    // Mode 0 lifts the point 5 units above the actor, where mode 1 lifts it 15.
    EXPECT_EQ(projected.back(), (Pt{12.0f, 7.9f + 5.0f, 22.0f}));
    // Setting the count skips the flight in and the hold: 51 is the first frame of the flight out
    // and 71 the last.
    mem().u16(kFrames, 51);
    frames(1);
    EXPECT_EQ(projected.back(), (Pt{12.0f, 7.9f + 5.0f, 22.0f})) << "back toward the actor";
    mem().u16(kFrames, 71);
    frames(1);
    EXPECT_EQ(firsts(game::vram::actor_entry_finish), (std::vector<uint32_t>{kActor}));
    EXPECT_EQ(state(), vr::pickup_state_lower);
}

TEST_F(Pickup, AnActorWithoutFlagOneGivesItsItemAndItem38SetsFlag626) {
    mem().u16(0x801BBE34, kActor);
    flagged(false, 0);
    // Item 38 takes the same route as other items without a picture and sets the event flag on
    // top.
    rec(game::vram::actor_entry_byte8).returns({38});
    mem().u32(player() + 0x1C, vr::pickup_state_give);
    frames(1);
    EXPECT_EQ(texts(), (std::vector<uint32_t>{0x803894C8}));
    EXPECT_EQ(firsts(game::vram::unregister_field_actor), (std::vector<uint32_t>{kActor}));
    EXPECT_EQ(firsts(game::vram::event_flag_set), (std::vector<uint32_t>{626}));
    EXPECT_EQ(rec(game::vram::create_item_icon_by_number).count(), 0u);
    EXPECT_EQ(copies->calls().back().a[1], 0x1680062u);
    // With no sprite to animate, the show state passes straight on instead of counting 72 frames.
    frames(1);
    EXPECT_EQ(state(), vr::pickup_state_lower) << "no picture: lowered at once";

    // The same actor is tried again with a full stock: the text changes and the unregister count
    // stays at 1, so the actor remains on the field.
    rec(game::vram::side_record_byte_add).returns({1});
    mem().u32(player() + 0x1C, vr::pickup_state_give);
    frames(1);
    EXPECT_EQ(texts().back(), 0x803894A0u);
    EXPECT_EQ(rec(game::vram::unregister_field_actor).count(), 1u);
}

}  // namespace
