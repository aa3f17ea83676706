// The encounter's side objects: the kind-283 companion, the watcher, the
// item dropper and the self-removal.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace side_objects_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace obj = game::kernel::obj;

// Each test runs the states directly on objects made by the real creation routines and steers them
// through the scene, the phase and the side records in memory. Object destruction is faked, so a
// removal shows up as a recorded call and the object can be run again afterwards.
class SideObjects : public gametest::EncounterTest {
protected:
    SideObjects() {
        destroy_ = &fake(game::vram::object_destroy);
        // The child template, five words long. The watcher test uses it again to make a second
        // object under the other combatant.
        mem().words(0x8023C8F8, {0x70500000, 0x100, 0, 0, 0});
        // The parent matters: a child of the player's combatant follows the player side.
        o_ = run(game::vram::object_create_child, player(), 0x8023C8F8);
    }
    gametest::Fake* destroy_ = nullptr;
    uint32_t o_ = 0;
};

TEST_F(SideObjects, TheCompanionOfKind283) {
    struct Case {
        uint16_t scene, kind;
        uint8_t side_byte;
        bool made;
    };
    // The first row meets all the conditions. The other three each change one value, the scene,
    // the kind or the side byte, and each change alone must stop the creation.
    const Case cases[] = {{5, 283, 3, true}, {10, 283, 3, false}, {5, 284, 3, false}, {5, 283, 1, false}};
    uint32_t companion = 0;
    for (const Case& k : cases) {
        mem().u16(enc::kSceneId, k.scene).u16(other() + 0x36, k.kind).u8(kOtherSlot + 0x74, k.side_byte);
        // Clears the link left by the previous case, so a nonzero child afterwards can only be
        // new.
        mem().u32(other() + obj::child, 0);
        run(ev::kind283_companion_create, other());
        const uint32_t c = mem().u32(other() + obj::child);
        EXPECT_EQ(c != 0, k.made) << k.scene << " " << k.kind << " " << int(k.side_byte);
        if (c != 0) {
            companion = c;
            EXPECT_EQ(mem().u32(c + 0x70), other());
            EXPECT_EQ(mem().u16(c + 0x6C), 0u);
        }
    }
    // It stays while the encounter runs and removes itself once it leaves.
    const uint32_t c = companion;
    ASSERT_NE(c, 0u);
    mem().u8(enc::kPhase, 5);
    mem().u32(c + obj::state, ev::companion_state);
    run(ev::companion_state, c);
    EXPECT_EQ(state_of(c), ev::companion_state);
    mem().u8(enc::kPhase, 14);
    run(ev::companion_state, c);
    // Removal takes two runs: leaving the phase only switches the state, and the next run makes
    // the destroy call.
    EXPECT_EQ(state_of(c), ev::object_self_destroy);
    run(ev::object_self_destroy, c);
    EXPECT_EQ(destroy_->calls().at(0).a[0], c);
}

TEST_F(SideObjects, TheWatcherLeavesWithItsSide) {
    mem().u8(enc::kPhase, 5);
    mem().u32(kOpponentSide + 0x30, 1u << 29);
    run(ev::side_linked_object_watch, o_, 0);
    EXPECT_EQ(destroy_->count(), 0u) << "a child of the player's combatant watches the player side";
    // The state tested is in the top three bits of +0x30, and a value of 2 there makes the watcher
    // leave.
    mem().u32(kPlayerSide + 0x30, 2u << 29);
    run(ev::side_linked_object_watch, o_, 0);
    EXPECT_EQ(destroy_->count(), 1u);
    const uint32_t w = run(game::vram::object_create_child, other(), 0x8023C8F8);
    // The player side still holds 2 from above, so this watcher staying alive shows that it reads
    // the opponent's record.
    mem().u32(kOpponentSide + 0x30, 0);
    run(ev::side_linked_object_watch, w, 0);
    EXPECT_EQ(destroy_->count(), 1u);
    mem().u8(enc::kPhase, 14);
    run(ev::side_linked_object_watch, w, 0);
    EXPECT_EQ(destroy_->count(), 2u);
}

TEST_F(SideObjects, TheDropperLeavesThreeItemsWhereTheOpponentStands) {
    // Three results in turn. 0x1234 is marked by its low byte 0x34, 0 means nothing was made and
    // must not be marked, and 0x22 is marked as it is.
    auto& spawn = fake(game::vram::register_field_actor).returns({0x1234, 0, 0x22});
    auto& mark = fake(game::vram::actor_entry_set_flag4);
    place(kOtherState, 12.0f, -4.0f);
    mem().f32(kOtherState + 8, 3.0f).u16(kOtherState + 0x12, 0x1ABC);
    mem().u8(enc::kActingSide, 0).u8(kOpponentSide + 0x2F8, 3).u8(enc::kPhase, 9);
    run(ev::drop_spawner_init, o_);
    EXPECT_EQ(state_of(o_), ev::drop_spawner_run);
    for (int n = 0; n < 5; ++n) run(ev::drop_spawner_run, o_);
    ASSERT_EQ(spawn.count(), 3u) << "three items on three frames, then none";
    EXPECT_EQ(spawn.calls()[0].f12, 12.0f);
    EXPECT_EQ(spawn.calls()[0].f14, 3.0f);
    // The first two floats travel in f12 and f14, but the third goes in an integer register, so it
    // is compared by its bits.
    EXPECT_EQ(spawn.calls()[0].a[2], game::f32_bits(-4.0f));
    EXPECT_EQ(spawn.calls()[0].a[3], 0x1ABCu);
    EXPECT_EQ(spawn.calls()[0].stack[1], 1u) << "item type 1";
    ASSERT_EQ(mark.count(), 2u) << "the item not made is not marked";
    EXPECT_EQ(mark.calls()[0].a[0], 0x34u);
    EXPECT_EQ(mark.calls()[1].a[0], 0x22u);
    EXPECT_EQ(destroy_->count(), 0u);
    // The player not acting, another phase or too little worn: nothing; a beaten opponent: one more, then gone.
    for (auto [acting, worn, ph] : {std::tuple{1, 3, 9}, std::tuple{0, 2, 9}, std::tuple{0, 3, 8}}) {
        // +0x90 is cleared so that the three drops already made cannot be the reason why nothing
        // appears. Each case then breaks one condition.
        mem().u8(o_ + 0x90, 0).u8(enc::kActingSide, static_cast<uint8_t>(acting)).u8(kOpponentSide + 0x2F8, static_cast<uint8_t>(worn));
        mem().u8(enc::kPhase, static_cast<uint8_t>(ph));
        run(ev::drop_spawner_run, o_);
        EXPECT_EQ(spawn.count(), 3u) << acting << " " << worn << " " << ph;
    }
    // The value 3 in the top bits marks the beaten opponent: the same run drops an item and
    // destroys the dropper.
    mem().u8(enc::kActingSide, 0).u8(kOpponentSide + 0x2F8, 5).u8(enc::kPhase, 9).u32(kOpponentSide + 0x30, 3u << 29);
    run(ev::drop_spawner_run, o_);
    EXPECT_EQ(spawn.count(), 4u);
    EXPECT_EQ(destroy_->calls().at(0).a[0], o_);
}

}  // namespace side_objects_test
