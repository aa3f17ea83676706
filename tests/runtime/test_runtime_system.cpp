// The runtime's owner of a run's records: a fresh one holds every record at the
// start, and an installed one serves until it goes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "runtime/dump_import.h"
#include "runtime/game_registry.h"
#include "runtime/mod_exports.h"
#include "runtime/mods/mod_runtime_hooks.h"
#include "runtime/mods/runtime_heap.h"
#include "runtime/rom_image.h"
#include "runtime/rsp_tasks.h"
#include "runtime/runtime_system.h"
#include "runtime/save_type.h"
#include "runtime/version_number.h"
#include "tests/runtime/fresh_runtime_system.h"

namespace {

// Never called here; it only serves as a chooser that is not null, so that clearing it can be
// seen.
RspUcodeFunc* no_microcode(const OSTask*) { return nullptr; }
void exported_routine(uint8_t*, vuderu_context*) {}
void ignore_report(const std::string&) {}

vuderu::GameRecord owner_test_game(const char* id) {
    vuderu::GameRecord record;
    record.display_name = "Owner test";
    record.game_id = id;
    return record;
}

// Records are first given values that differ from their starting ones, then the owner is renewed
// and they are read back through the usual functions. A record kept outside the owner would still
// hold its old value.
TEST(RuntimeSystem, AFreshOwnerHoldsEveryRecordAtTheStart) {
    cvtest::FreshRuntimeSystem fresh;
    vuderu::register_game(owner_test_game("owner.test"));
    vuderu::start_game("owner.test", "mode");
    vuderu::set_project_version({1, 2, 3, ""});
    vuderu::set_rsp_microcode_chooser(no_microcode);
    vuderu::set_current_save_type(vuderu::SaveType::Sram);
    vuderu::set_rom_image(std::vector<uint8_t>(64, 0xAB));
    // Entered directly, with no ROM check, so that the later game_has_rom check has an entry to
    // lose.
    fresh.system().valid_dumps.insert("owner.test");
    register_base_export("owner_export", exported_routine);
    // The null pointer ends the list of names.
    const char* const events[] = {"owner_event", nullptr};
    vuderu::overlays::register_base_event_names(events);
    vuderu::mods::ModRuntimeHooks hooks;
    hooks.report_error = ignore_report;
    vuderu::mods::set_mod_runtime_hooks(hooks);
    vuderu::mods::register_runtime_exports();
    fresh.system().heap_offset = 0x100000;
    // These two assertions show that the set-up took effect; otherwise the checks after renew()
    // could pass on records that were never filled.
    ASSERT_TRUE(vuderu::is_game_started());
    ASSERT_NE(vuderu::overlays::find_base_export("vuderu_alloc"), nullptr);

    fresh.renew();
    EXPECT_EQ(vuderu::registered_game("owner.test"), nullptr);
    EXPECT_TRUE(vuderu::registered_game_ids().empty());
    EXPECT_EQ(vuderu::game_status(), vuderu::GameStatus::None);
    // With no game started, asking for the id throws, while asking for the mode gives an empty
    // string.
    EXPECT_THROW(vuderu::running_game_id(), std::runtime_error);
    EXPECT_EQ(vuderu::running_game_mode(), "");
    EXPECT_EQ(vuderu::get_project_version().to_string(), vuderu::VersionNumber{}.to_string());
    EXPECT_EQ(fresh.system().rsp_microcode_chooser, nullptr);
    EXPECT_EQ(vuderu::current_save_type(), vuderu::SaveType::None);
    EXPECT_TRUE(vuderu::rom_image().empty());
    EXPECT_FALSE(vuderu::game_has_rom("owner.test"));
    EXPECT_EQ(vuderu::overlays::find_base_export("owner_export"), nullptr);
    EXPECT_EQ(vuderu::overlays::find_base_export("vuderu_alloc"), nullptr);
    // -1 means that the name is not registered; 0 would be a valid index.
    EXPECT_EQ(vuderu::overlays::find_base_event_index("owner_event"), -1);
    EXPECT_EQ(vuderu::overlays::base_event_count(), 0u);
    EXPECT_EQ(vuderu::mods::mod_runtime_hooks().report_error, nullptr);
    EXPECT_EQ(vuderu::mods::runtime_heap_offset(), 0u);
    EXPECT_EQ(vuderu::mods::runtime_heap(), nullptr);
}

// Both owners get the same kinds of records with different values, so a write that reached the
// wrong owner would show.
TEST(RuntimeSystem, AnInstalledOwnerServesUntilItGoes) {
    cvtest::FreshRuntimeSystem outer;
    vuderu::register_game(owner_test_game("owner.outer"));
    vuderu::start_game("owner.outer", "");
    vuderu::set_current_save_type(vuderu::SaveType::Eep4k);
    {
        vuderu::RuntimeSystem inner;
        // Declared after inner, so it is destroyed first: the outer owner is back in place before
        // inner goes away.
        const vuderu::InstalledRuntimeSystem installed(inner);
        EXPECT_EQ(&vuderu::runtime_system(), &inner);
        // The new owner starts empty and does not fall back to the records of the one it covers.
        EXPECT_EQ(vuderu::registered_game("owner.outer"), nullptr);
        EXPECT_FALSE(vuderu::is_game_started());
        vuderu::register_game(owner_test_game("owner.inner"));
        vuderu::set_current_save_type(vuderu::SaveType::Flashram);
    }
    // The outer owner returns with its records as they were: the save type is still Eep4k although
    // Flashram was set in the block.
    EXPECT_EQ(&vuderu::runtime_system(), &outer.system());
    EXPECT_NE(vuderu::registered_game("owner.outer"), nullptr);
    EXPECT_EQ(vuderu::registered_game("owner.inner"), nullptr);
    EXPECT_EQ(vuderu::running_game_id(), "owner.outer");
    EXPECT_EQ(vuderu::current_save_type(), vuderu::SaveType::Eep4k);
}

}  // namespace
