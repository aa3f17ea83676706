// Code file 10's field actor services, entry and type set-up: every row at the
// address its interface gives, once, in address order, inside code file 10's
// code.
#include <vector>

#include "game/field/field.h"
#include "game/field/field_actors_vram.h"
#include "tests/game/listing_check.h"

namespace field_actors_a_listing_test {

using gametest::Listed;
namespace fd = game::field;

constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

#define FIELD_LISTED(name, address) ::gametest::Listed{::game::field::vram::name, address, #name}
const std::vector<Listed> kListed = {
};

TEST(FieldActorsAListing, TheRowsMatchTheInterfacesInOrderOncePerAddressInsideTheFile) {
    gametest::expect_listing_rows(fd::field_actors_a_routines(), kListed, fd::kFile, kFileStart, kVariables);
}

}  // namespace field_actors_a_listing_test
