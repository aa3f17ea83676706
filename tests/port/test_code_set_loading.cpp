// A scene's code set loaded through the kernel's file loader on a synthetic
// dump: each code file lands at its link address, and the port's file map maps
// its routines until the next code set replaces them.
#include <map>

#include "game/code_files.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "port/code_file_sections.h"
#include "port/file_loader_hooks.h"
#include "runtime/function_map.h"
#include "runtime/overlays.h"
#include "tests/game/file_fixture.h"
#include "tests/port/kept_code_file_rows.h"
#include "tests/port/runtime_as_run.h"

namespace {

using namespace game;
using vuderu::overlays::RoutineRow;

template <int N>
void marker(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = N;
}

constexpr uint32_t kAreaToScene = 0x80175940;
constexpr uint32_t kLoadPointer = 0x80089470;
constexpr uint32_t kFile9Routine = 0x801BF2A0;

class CodeSetLoading : public gametest::FileTest {
protected:
    porttest::KeptCodeFileRows game_rows_{9, 25};
    void SetUp() override {
        static const RoutineRow file9[] = {{kFile9Routine, marker<9>, 0}};
        static const RoutineRow file25[] = {{0x801BF1A0, marker<25>, 0}};
        game::set_code_file_rows(9, {file9});
        game::set_code_file_rows(25, {file25});
        porttest::map_runtime_as_run();
        FileTest::SetUp();
        // Files 1..43: the code files carry known bytes and span their link
        // addresses' distance (scene modules 40-43 their sections' sizes); the
        // others are empty.
        std::vector<gametest::FileSpec> specs(43, gametest::FileSpec{{}, 0});
        const std::pair<uint32_t, uint32_t> sizes[] = {
            {9, 0x801E4AA0 - 0x801BF1A0}, {10, 0x8021B150 - 0x801E4AA0}, {11, 0x802408F0 - 0x8021B150},
            {13, 0x8C10}, {25, 0x801E1BE0 - 0x801BF1A0}, {26, 0x27230}};
        for (const auto& [file, size] : sizes) specs[file - 1] = {pattern(256, static_cast<uint8_t>(file)), size};
        for (uint32_t file = 40; file <= 43; ++file)
            specs[file - 1] = {pattern(256, static_cast<uint8_t>(file)), cv::code_file_map[cv::code_file_row(file)].size};
        make_files(specs);
    }
    void TearDown() override {
        game_rows_.put_back();
        porttest::reset_sections();
    }
    static int64_t who_is_at(uint32_t vram) {
        vuderu_func* f = vuderu::overlays::find_function(vram);
        if (f == nullptr) return -1;
        vuderu_context c{};
        f(nullptr, &c);
        return static_cast<int64_t>(c.r2);
    }
    void load_area(uint16_t area, uint16_t scene) {
        mem().u16(kAreaToScene + 2 * area, scene).u16(gs(gs::area_number), area);
        run(vram::func_801251BC_101D98C, area);
    }
    static constexpr uint32_t gs(uint32_t offset) { return game::gs::at(offset); }
};

TEST_F(CodeSetLoading, EachFileLandsAtItsLinkAddressAndItsRoutinesAreMappedUntilReplaced) {
    EXPECT_EQ(who_is_at(kFile9Routine), -1);
    load_area(5, 0);  // a field scene: files 9, 10, 11 and area module 13
    const std::pair<uint32_t, uint32_t> landed[] = {
        {9, 0x801BF1A0}, {10, 0x801E4AA0}, {11, 0x8021B150}, {13, 0x802408F0}};
    for (const auto& [file, link] : landed)
        EXPECT_EQ(mem().bytes(link, 256), pattern(256, static_cast<uint8_t>(file))) << file;
    EXPECT_EQ(mem().u32(kLoadPointer), 0x802408F0u + 0x8C10u) << "the heap begins after the last file";
    EXPECT_EQ(who_is_at(kFile9Routine), 9);

    load_area(6, 100);  // a scene module's set: files 25 and 26 replace the field's
    EXPECT_EQ(mem().bytes(0x801BF1A0, 256), pattern(256, 25));
    EXPECT_EQ(mem().bytes(0x801E1BE0, 256), pattern(256, 26));
    EXPECT_EQ(who_is_at(kFile9Routine), -1);
    EXPECT_EQ(who_is_at(0x801BF1A0), 25);
}

// Scenes 114 to 117 (files 40 to 43) share the module address: each scene's
// set loads its file there and the file map serves that file's rows (the
// game's own routines) in place of the one loaded before, and back again.
TEST_F(CodeSetLoading, SceneModules40To43EachLoadAtTheModuleAddressInPlaceOfTheOthersRows) {
    const auto rows_of = [](uint32_t file) {
        std::map<uint32_t, vuderu_func*> rows;
        for (const auto part : game::code_file_rows(file))
            for (const RoutineRow& row : part) rows[row.vram] = row.func;
        return rows;
    };
    for (const uint16_t scene : {114, 115, 116, 117, 115, 114}) {
        const uint32_t file = 26u + (scene - 100u);
        SCOPED_TRACE(file);
        load_area(static_cast<uint16_t>(scene - 60), scene);
        EXPECT_EQ(mem().bytes(0x801BF1A0, 256), pattern(256, 25));
        EXPECT_EQ(mem().bytes(0x801E1BE0, 256), pattern(256, static_cast<uint8_t>(file)));
        const auto own = rows_of(file);
        ASSERT_GT(own.size(), 20u);
        for (const auto& [vram, func] : own) EXPECT_EQ(vuderu::overlays::find_function(vram), func) << std::hex << vram;
        size_t gone = 0;
        for (uint32_t other = 40; other <= 43; ++other) {
            if (other == file) continue;
            for (const auto& [vram, func] : rows_of(other)) {
                if (own.count(vram) != 0) continue;
                EXPECT_EQ(vuderu::overlays::find_function(vram), nullptr) << other << " " << std::hex << vram;
                ++gone;
            }
        }
        EXPECT_GT(gone, 100u);
    }
}

}  // namespace
