#pragma once
// A synthetic game for loading mods into: one code section (ROM 0x1000, linked at
// 0x80001000) with three hand-written routines X, Y and Z, whose MIPS (the same
// routines compiled from C) lies in the dump at their ROM places; the real RDRAM
// window; the runtime's exports; and the program's mod registry over a mods
// folder of the test's own. Packages are built from C at test time.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/game_record.h"
#include "runtime/mods/mod_registry.h"
#include "tests/support/mod_package.h"
#include "tests/support/temp_dir.h"

namespace cvtest {

inline constexpr uint32_t kGameSectionRom = 0x1000;
inline constexpr uint32_t kGameSectionVram = 0x80001000;
inline constexpr uint32_t kRoutineX = 0x80001000;  // a + 1
inline constexpr uint32_t kRoutineY = 0x80001100;  // a * 3; hooked by A and B, replaced by none
inline constexpr uint32_t kRoutineZ = 0x80001200;  // a - 5
// Mods log what ran here: the count, then one word per entry.
inline constexpr uint32_t kModLog = 0x80500000;
inline constexpr uint32_t kModMemory = 0x81000000;

// The hand-written routines.
vuderu_func* routine_x();
vuderu_func* routine_y();
vuderu_func* routine_z();

// The C of the game routines and of the test mods.
extern const char* const kGameSource;
extern const char* const kModASource;
extern const char* const kModADescription;
extern const char* const kModBSource;
extern const char* const kModBDescription;
extern const char* const kModCSource;
extern const char* const kModCDescription;

class ModLoad : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Writes the three packages of the end-to-end case (B with zstd entries) and
    // "mods.json" enabling C, A, B in that order.
    void write_good_mods();
    // Scans the mods folder and restores "mods.json", as the start does.
    void scan();
    std::vector<vuderu::mods::ModLoadErrorDetails> load(uint32_t& ram_used, int32_t address = kModMemory);
    // Calls the routine at `vram` through the lookup with a0 = `a`; v0.
    int32_t call(uint32_t vram, int32_t a);
    std::vector<uint32_t> read_log();
    // The run-time address of a mod's function.
    uint32_t mod_function_vram(const std::string& mod_id, const std::string& name);
    // Checks that the game and the runtime are as before any load.
    void expect_nothing_loaded();

    static inline TempDir* dir_ = nullptr;
    static inline ModCode* code_a_ = nullptr;
    static inline ModCode* code_b_ = nullptr;
    static inline ModCode* code_c_ = nullptr;
    static inline std::vector<uint8_t>* dump_ = nullptr;
    static inline std::string* skip_ = nullptr;

    std::filesystem::path mods() const { return *dir_ / "config" / "mods"; }
    uint8_t* rdram = nullptr;
    vuderu::GameRecord game;
};

// The permissions ("r-xp") of the mapping that holds `address`, from /proc/self/maps.
std::string protection_of(const void* address);

}  // namespace cvtest
