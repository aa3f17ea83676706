// Code file 56's objects listing: the item entry and its window, the moving
// objects' routines and their start and frame handlers, each at its address
// and under its name, registered once in the file's rows.
#include "game/scene_module/scene_module.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT

#define OBJ(name, address) ::gametest::Listed{sm::vram::name, address, #name}

const Listed kObjects[] = {
    OBJ(object_routine_nop, 0x80380E80),
};

TEST(SceneModuleObjectsListing, EveryRoutineIsListedInAddressOrderAndRegisteredOnce) {
    expect_listing_rows(sm::module_objects_routines(), kObjects, sm::kFile, sm::kLink, sm::kCodeEnd);
}

}  // namespace
