// The headers of game/vram/ hold every listed routine's address: each row of
// every listing, read again here through the preprocessor in the namespace the
// headers give its folder, names a constant (a row the headers miss does not
// compile) that holds the row's address (one that differs fails the assertion).
#include <gtest/gtest.h>

#include <cstdint>

#define VRAM_HEADERS_CHECK(address, name) \
    static_assert(name == (address), #name " holds the address of its listing's row");
#define ROUTINE(address, name, ...) VRAM_HEADERS_CHECK(address, name)
#define FAMILY(address, name, ...) VRAM_HEADERS_CHECK(address, name)
#define SCRIPT(address, name) VRAM_HEADERS_CHECK(address, name)
#define REPLACED(address, name, ...) VRAM_HEADERS_CHECK(address, name)
#define PORT_REPLACED(address, name, ...) VRAM_HEADERS_CHECK(address, name)
#include "game/vram/listings.inc"
#undef ROUTINE
#undef FAMILY
#undef SCRIPT
#undef REPLACED
#undef PORT_REPLACED

namespace {

// Rows read by hand from their listings, one of each kind of namespace: a
// kernel routine, an SDK routine the program replaces, a kind module's routine,
// a scene's script.
TEST(VramHeaders, HoldTheListedAddressesInTheirFoldersNamespaces) {
    EXPECT_EQ(game::vram::object_create_child, 0x80005670u);
    EXPECT_EQ(game::vram::osRecvMesg, 0x800266B0u);
    EXPECT_EQ(game::kind_modules::default_module::vram::func_8038CFC0_1347890, 0x8038CFC0u);
    EXPECT_EQ(game::scene_118::vram::camera_script, 0x801E1BE0u);
}

}  // namespace
