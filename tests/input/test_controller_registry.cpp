/*
 * Follows a controller's identity from its numbers to a hash, a string key, a registry entry and a
 * profile. The hash covers vendor, product, version and CRC but not the serial, so units of one
 * model share an entry, while the string key includes the serial. Most tests use made-up
 * identities, one uses virtual pads, and the last reads entries on one thread while another adds
 * more. Each test starts with fresh input state.
 */
#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>
#include <xxhash.h>

#include "input/controller_registry.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"

using namespace vuderuinput;

namespace {

using ControllerRegistry = cvtest::InputStateTest;

// The hash is computed from the four numbers alone, so two calls that differ only in serial give
// identities that the registry treats as the same.
ControllerGUID guid(const std::string& serial, int32_t vendor, int32_t product, int32_t version, int32_t crc) {
    ControllerGUID g;
    g.serial = serial;
    g.vendor = vendor;
    g.product = product;
    g.version = version;
    g.crc16 = crc;
    g.hash = compute_controller_hash(vendor, product, version, crc);
    return g;
}

}  // namespace

// Each number takes four bytes, lowest first: 0x045E becomes 5E 04 00 00. Swapping vendor and
// product must change the hash, so the order of the words matters.
TEST_F(ControllerRegistry, HashIsXxh3OfFourLittleEndianWords) {
    const unsigned char bytes[16] = {0x5E, 0x04, 0, 0, 0xE0, 0x02, 0, 0, 0x03, 0x01, 0, 0, 0xCD, 0xAB, 0, 0};
    EXPECT_EQ(compute_controller_hash(0x045E, 0x02E0, 0x0103, 0xABCD), XXH3_64bits(bytes, sizeof(bytes)));
    EXPECT_NE(compute_controller_hash(1, 2, 3, 4), compute_controller_hash(2, 1, 3, 4));
}

// Numbers are written in decimal, and an empty serial still leaves its separator, giving the
// double underscore in "SERIAL__VID".
TEST_F(ControllerRegistry, IdentityString) {
    EXPECT_EQ(controller_guid_to_string(guid("0123", 1118, 736, 3, 48879)),
              "SERIAL_0123_VID_1118_PID_736_VERSION_3_CRC16_48879");
    EXPECT_EQ(controller_guid_to_string(guid("", 1, 2, 0, 0)), "SERIAL__VID_1_PID_2_VERSION_0_CRC16_0");
}

// Setting a profile returns the entry's index. A known hash gets its profile overwritten, here 5
// by 7, and keeps its index 0; a new hash takes the next index, 1.
TEST_F(ControllerRegistry, OneEntryPerHash) {
    const ControllerGUID a = guid("serial-a", 1, 2, 3, 4);
    const ControllerGUID b = guid("serial-b", 1, 2, 3, 4);
    EXPECT_EQ(find_controller_entry(a), -1);
    EXPECT_EQ(set_controller_profile(a, 5), 0);
    EXPECT_EQ(set_controller_profile(b, 7), 0);
    EXPECT_EQ(get_controller_entry_count(), 1);
    EXPECT_EQ(get_controller_entry_profile(0), 7);
    EXPECT_EQ(get_controller_entry(0).guid.serial, "serial-a");  // the first one registered stays
    EXPECT_EQ(find_controller_entry(b), 0);
    EXPECT_EQ(set_controller_profile(guid("", 9, 9, 9, 9), 1), 1);
}

TEST_F(ControllerRegistry, LiveControllersGetAndKeepProfiles) {
    cvtest::VirtualControllers pads;
    create_sp_profiles();
    SDL_GameController* c = pads.attach(0x045E, 0x02E0, "Virtual Pad");
    SDL_GameController* twin = pads.attach(0x045E, 0x02E0, "Virtual Pad");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(get_controller_profile_index(nullptr), -1);
    EXPECT_EQ(get_controller_profile_index(c), -1);  // not registered

    const ControllerGUID live = get_controller_guid(c);
    EXPECT_EQ(live.vendor, 0x045E);
    EXPECT_EQ(live.product, 0x02E0);
    EXPECT_EQ(live.serial, "");
    EXPECT_NE(live.hash, 0u);
    // The hash of an identity read back from a file equals the live one.
    EXPECT_EQ(compute_controller_hash(live.vendor, live.product, live.version, live.crc16), live.hash);
    // A prefix check, because the version and CRC that follow come from SDL and are not fixed by
    // the test.
    EXPECT_EQ(controller_guid_to_string(live).rfind("SERIAL__VID_1118_PID_736_", 0), 0u);

    const int32_t profile = get_or_create_controller_profile(live);
    EXPECT_EQ(get_profile_name(profile), "Controller");
    EXPECT_EQ(get_profile_key(profile), controller_guid_to_string(live));
    EXPECT_EQ(get_input_binding(profile, GameInput::A, 0), (InputField{3, 0}));  // controller defaults
    set_controller_profile(live, profile);
    // Same model: one entry, one profile for both.
    EXPECT_EQ(get_controller_profile_index(c), profile);
    EXPECT_EQ(get_controller_profile_index(twin), profile);

    // A profile with the identity's key (as read from a file) is found again, bindings kept.
    set_input_binding(profile, GameInput::A, 0, {3, 5});
    // The second call finds the profile by its key and must not reload the defaults, which would
    // turn the binding back from {3, 5} to {3, 0}.
    EXPECT_EQ(get_or_create_controller_profile(live), profile);
    EXPECT_EQ(get_input_binding(profile, GameInput::A, 0), (InputField{3, 5}));
    // Two single-player profiles plus the one created here; a duplicate from the second call would
    // make four.
    EXPECT_EQ(get_profile_count(), 3);

    EXPECT_EQ(get_controller_guid(nullptr).hash, 0u);
}

TEST_F(ControllerRegistry, PendingControllersRegisterWhenSinglePlayerEnds) {
    create_sp_profiles();
    set_single_player_mode(true);
    const ControllerGUID a = guid("x", 1, 2, 3, 4);
    add_pending_controller(a);
    // Here the later identity wins, so "y" is registered below; a registered entry instead keeps
    // its first identity.
    add_pending_controller(guid("y", 1, 2, 3, 4));  // same hash replaces
    add_pending_controller(guid("", 5, 6, 7, 8));
    EXPECT_EQ(get_pending_controller_count(), 2u);
    set_single_player_mode(true);  // on to on: nothing
    EXPECT_EQ(get_controller_entry_count(), 0);
    // Only the change from on to off registers the waiting identities: each gets an entry and the
    // list empties.
    set_single_player_mode(false);
    EXPECT_EQ(get_pending_controller_count(), 0u);
    EXPECT_EQ(get_controller_entry_count(), 2);
    const int32_t entry = find_controller_entry(a);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(get_controller_entry(entry).guid.serial, "y");
    EXPECT_EQ(get_profile_key(get_controller_entry_profile(entry)), "SERIAL_y_VID_1_PID_2_VERSION_3_CRC16_4");
}

// The game's controller thread reads entries while controllers connecting on
// another thread are registered: entries must not move.
TEST_F(ControllerRegistry, RegisteringDoesNotMoveEntriesReadersHold) {
    set_controller_profile(guid("first", 1, 1, 1, 1), 3);
    // The address is kept across all the additions below, so storage that relocates its elements
    // as it grows would leave it dangling.
    const ControllerEntry* held = &get_controller_entry(0);
    std::atomic<bool> done{false};
    std::atomic<long> bad{0};
    std::thread reader([&] {
        while (!done.load()) {
            if (get_controller_entry_profile(0) != 3 || held->guid.serial != "first") {
                bad.fetch_add(1);
            }
        }
    });
    // The changing product number makes every identity new. With "first" at index 0, identity i
    // lands at index i + 1, so entry 3000 holds profile 2999.
    for (int i = 0; i < 3000; ++i) {
        set_controller_profile(guid("", 2, i, 0, 0), i);
    }
    // Must come before the join, since the reader loops until it sees this flag.
    done.store(true);
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(&get_controller_entry(0), held);
    EXPECT_EQ(get_controller_entry_count(), 3001);
    EXPECT_EQ(get_controller_entry_profile(3000), 2999);
}
