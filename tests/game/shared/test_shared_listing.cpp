// The shared services' listing against the interface tables it was written
// from: the actor slots and kind actors with the face step, the encounter move sequences, the Controller Pak saves, the actor entries, the listed objects with their doors and passage cameras, scripted actors, rumble, demo playback and the progress records, each row
// with its routine's size, which must reach the next routine; and the reset
// and frame input step in the state listing, the field actor routines in the
// field code's.
#include "game/code_files.h"
#include <set>
#include <utility>

#include "game/boot_section.h"
#include "game/field/field.h"
#include "game/main_section.h"
#include "tests/game/game_fixture.h"
#include "tests/game/listing_check.h"
#include "tests/game/shared/screen_listing.h"

namespace {

// (address, size in bytes) as the interface tables give them.
constexpr std::pair<uint32_t, uint32_t> kShared[] = {
    // actor slots and kind actors, footsteps, faces, part vectors
    {0x8013B130, 40}, {0x8013B158, 68}, {0x8013B19C, 108}, {0x8013B208, 96}, {0x8013B268, 776},
    {0x8013B570, 68}, {0x8013B5B4, 596}, {0x8013B808, 52}, {0x8013B83C, 164}, {0x8013B8E0, 1016}, {0x8013BCD8, 128}, {0x8013BD58, 44},
    {0x8013BD84, 84}, {0x8013BDD8, 72}, {0x8013BE20, 124}, {0x8013BE9C, 104}, {0x8013BF04, 80},
    {0x8013BF54, 100}, {0x8013BFB8, 460}, {0x8013C184, 192}, {0x8013C244, 392}, {0x8013C3CC, 352},
    {0x8013C52C, 220}, {0x8013C608, 244}, {0x8013C6FC, 252}, {0x8013C7F8, 232},
    // encounter move sequences, item counts, data getters
    {0x8013C8E0, 12}, {0x8013C8F0, 800}, {0x8013CC10, 244}, {0x8013CD04, 920}, {0x8013D09C, 152},
    {0x8013D134, 12}, {0x8013D140, 44}, {0x8013D16C, 252}, {0x8013D268, 400}, {0x8013D3F8, 156},
    {0x8013D4A0, 128}, {0x8013D520, 212}, {0x8013D5F4, 32},
    // Controller Pak saves: the cleared levels and the load and save menus, the
    // menus' second openers and step, the list cursors, the list redraw and the
    // selected entry, the controller wrappers, the copy and check, the note's
    // header and slots, the port operations, the menu screens, list panels, rows
    // and scrolling, then the progress records' part of a slot
    {0x8013E620, 224}, {0x8013E700, 112}, {0x8013E770, 36}, {0x8013E794, 44}, {0x8013E7C0, 144},
    {0x8013E850, 516}, {0x8013EA54, 64}, {0x8013EA94, 152}, {0x8013EB2C, 436},
    {0x80140274, 56}, {0x801402AC, 56}, {0x801402E4, 132}, {0x80140368, 144}, {0x801403F8, 520},
    {0x80140E88, 320}, {0x80140FC8, 320},
    {0x80141108, 84}, {0x8014115C, 116}, {0x801411D0, 152}, {0x80141268, 584},
    {0x801414B0, 92}, {0x8014150C, 92}, {0x80141568, 92}, {0x801415C4, 100}, {0x80141628, 100},
    {0x8014168C, 680}, {0x80141934, 112},
    {0x801419A4, 208}, {0x80141A74, 348}, {0x80141BD0, 312}, {0x80141D08, 544}, {0x80141F28, 596},
    {0x8014217C, 196}, {0x80142240, 164}, {0x801422E4, 108}, {0x80142350, 120}, {0x801423C8, 136},
    {0x80142450, 128}, {0x801424D0, 144},
    {0x80142570, 320}, {0x801426B0, 200}, {0x80142778, 200}, {0x80142840, 536}, {0x80142A58, 208}, {0x80142B28, 296},
    {0x80142C50, 732}, {0x80142F2C, 152}, {0x80142FC4, 184}, {0x8014307C, 2372}, {0x801439C0, 260}, {0x80143AC4, 152},
    {0x80143B5C, 172}, {0x80143C08, 304}, {0x80143D38, 256}, {0x80143E38, 292}, {0x80143F5C, 256}, {0x8014405C, 304},
    {0x8014418C, 256}, {0x8014428C, 292}, {0x801443B0, 256}, {0x801444B0, 188}, {0x8014456C, 1248}, {0x80144A4C, 500},
    {0x80144C40, 552}, {0x80144E68, 428}, {0x80145014, 424},
    // display-list overrides, vector routines, attached display lists, light sets
    {0x801473F4, 92}, {0x80147450, 236}, {0x8014753C, 92},
    {0x801475C8, 280}, {0x801476E0, 84}, {0x80147734, 52}, {0x80147768, 92}, {0x801477C4, 52},
    {0x80147828, 172}, {0x801478D4, 80}, {0x80147924, 132}, {0x801479A8, 56},
    {0x80147AA8, 72}, {0x80147AF0, 72}, {0x80147B38, 120}, {0x80147BB0, 120}, {0x80147C28, 84},
    // actor entries
    {0x8014AC60, 192},  {0x8014AD20, 148}, {0x8014ADB4, 320}, {0x8014AEF4, 320}, {0x8014B034, 136},
    {0x8014B0BC, 232},  {0x8014B1A4, 232}, {0x8014B28C, 64},  {0x8014B2CC, 48},  {0x8014B2FC, 64},
    {0x8014B33C, 48},   {0x8014B36C, 68},  {0x8014B3B0, 64},  {0x8014B3F0, 48},  {0x8014B420, 128},
    {0x8014B4A0, 120},  {0x8014B518, 208}, {0x8014B5E8, 136}, {0x8014B670, 136}, {0x8014B6F8, 212},
    {0x8014B7CC, 272},  {0x8014B8DC, 288}, {0x8014B9FC, 340}, {0x8014BB50, 200}, {0x8014BC18, 96},
    {0x8014BC78, 1008}, {0x8014C068, 64},  {0x8014C0A8, 72},  {0x8014C0F0, 72},  {0x8014C138, 92},
    {0x8014C194, 92},   {0x8014C1F0, 76},  {0x8014C23C, 88},  {0x8014C294, 12},  {0x8014C2A0, 8},
    // listed objects: set-up, engagement and passage; door routines; the field
    // event word and the walk; passage cameras; the list's queries and the
    // guarded interaction
    {0x8014C2B0, 1092}, {0x8014C6F4, 56}, {0x8014C72C, 1652}, {0x8014CDA0, 180}, {0x8014CE54, 540},
    {0x8014D070, 288}, {0x8014D190, 116}, {0x8014D204, 80}, {0x8014D254, 124}, {0x8014D2D0, 16},
    {0x8014D2E0, 988}, {0x8014D6BC, 700}, {0x8014D978, 1500}, {0x8014DF54, 1140}, {0x8014E3C8, 2312},
    {0x8014ECD0, 928}, {0x8014F070, 704}, {0x8014F330, 40}, {0x8014F358, 168},
    {0x8014F400, 1344}, {0x8014F940, 504}, {0x8014FB38, 936}, {0x8014FEE0, 52}, {0x8014FF14, 644},
    {0x80150198, 40}, {0x801501C0, 340},
    {0x80150314, 24}, {0x8015032C, 600}, {0x80150584, 40}, {0x801505AC, 56}, {0x801505E4, 48},
    {0x80150614, 104}, {0x8015067C, 112}, {0x801506EC, 72}, {0x80150734, 96}, {0x80150794, 476},
    {0x80150970, 104}, {0x801509D8, 220}, {0x80150AB4, 124}, {0x80150B30, 68}, {0x80150B74, 56},
    {0x80150BAC, 224}, {0x80150C8C, 224},
    // scripted actors: states, handlers, spawn and removal, commands, accessors
    {0x80150D70, 68}, {0x80150DB4, 172}, {0x80150E60, 72}, {0x80150EA8, 60}, {0x80150EE4, 152},
    {0x80150F7C, 108}, {0x80150FE8, 116}, {0x8015105C, 184}, {0x80151114, 72}, {0x8015115C, 104},
    {0x801511C4, 104}, {0x8015122C, 104}, {0x80151294, 56}, {0x801512CC, 112}, {0x8015133C, 108},
    {0x801513A8, 136}, {0x80151430, 72}, {0x80151478, 56}, {0x801514B0, 84}, {0x80151504, 88},
    {0x8015155C, 84}, {0x801515B0, 144}, {0x80151640, 140}, {0x801516CC, 52}, {0x80151700, 144},
    {0x80151790, 60}, {0x801517CC, 64}, {0x8015180C, 92},
    // rumble
    {0x80151870, 100}, {0x801518D4, 188}, {0x80151990, 248}, {0x80151A88, 88}, {0x80151AE0, 72},
    // demo playback
    {0x80151B30, 92}, {0x80151B8C, 12}, {0x80151B98, 44}, {0x80151BC4, 12}, {0x80151BD0, 44}, {0x80151BFC, 12},
    {0x80151C08, 44}, {0x80151C34, 12}, {0x80151C40, 44}, {0x80151C6C, 276}, {0x80151D80, 36}, {0x80151DA4, 1060},
    {0x801521C8, 100},
    // progress records
    {0x80152230, 8}, {0x80152238, 8}, {0x80152240, 968}, {0x80152608, 636}, {0x80152890, 240}, {0x80152980, 584},
    {0x80152BC8, 60}, {0x80152C04, 100}, {0x80152C68, 40}, {0x80152C90, 56}, {0x80152CC8, 48}, {0x80152CF8, 20},
    {0x80152D0C, 48}, {0x80152D3C, 16}, {0x80152D4C, 560}, {0x80152F7C, 140}, {0x80153008, 104},
};

TEST(SharedListing, HoldsTheInterfaceTablesEachRoutineReachingTheNext) {
    std::set<uint32_t> listed;
    for (const auto& r : game::shared_routines())
        if (!gametest::is_screen_routine(r.vram)) listed.insert(r.vram);  // test_screen_listing.cpp
    std::set<uint32_t> want;
    for (const auto& [vram, size] : kShared) want.insert(vram);
    EXPECT_EQ(listed, want);
    for (std::size_t i = 0; i + 1 < std::size(kShared); ++i) {
        const uint32_t end = kShared[i].first + kShared[i].second, next = kShared[i + 1].first;
        if ( next == 0x8013E620 || next == 0x80140274 || next == 0x80140E88 ||
            next == 0x80141108 || next == 0x801414B0 || next == 0x80142570 || next == 0x80144C40 ||
            next == 0x801473F4 || next == 0x801475C8 || next == 0x80147828 || next == 0x80147AA8 || next == 0x8014AC60 ||
            next == 0x80151B30 || next == 0x80152230)
            continue;  // the next table
        EXPECT_LE(end, next) << std::hex << kShared[i].first;
        EXPECT_LT(next - end, 16u) << std::hex << kShared[i].first << " leaves a gap: a routine missing?";
    }
}

TEST(SharedListing, ResetFrameInputAndFieldActorsAtTheirAddresses) {
    std::set<uint32_t> state;
    for (const auto& r : game::state_routines()) state.insert(r.vram);
    // game_state_reset (2028 bytes) reaches area_setup_load; frame_input_step (2800) the next routine.
    for (uint32_t v : {0x80123BF0u, 0x80123BF0u + 2028, 0x8012E81Cu, 0x8012E81Cu + 2800})
        EXPECT_TRUE(state.count(v)) << std::hex << v;
    // The field code's routines the main segment calls, each registered once in code file 10.
    std::map<uint32_t, int> field = gametest::code_file_row_counts(game::field::kFile);
    for (uint32_t v : {0x801FBB20u, 0x801FBB30u, 0x801FC720u, 0x801FC830u, 0x801FCBA8u, 0x801FD284u, 0x801FF180u,
                       0x801FF260u, 0x801FF348u, 0x801FF3D0u, 0x801FF438u})
        EXPECT_EQ(field[v], 1) << std::hex << v;
}

}  // namespace
