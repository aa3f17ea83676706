#pragma once
// What the program knows of each kind (an actor's or a combatant's kind, from 1):
// the game's kind table in the main segment's data, read from RDRAM, and the
// kinds with a behaviour of their own, the kind modules.
#include <cstdint>

#include "game/support/routine.h"

namespace game::kinds {

// The kind table: word 0x80171CEC + 4k points to the asset record of kind k:
// +0 its two u16 file numbers (file A, file B), +4 its entry array (one word
// per entry).
inline constexpr uint32_t kTable = 0x80171CEC;
inline constexpr uint32_t kSegmentFileB = 0xD;  // segment of an entry in file B

inline uint32_t record(uint8_t* rdram, uint32_t kind) { return load_u32(rdram, kTable + 4 * kind); }
inline uint16_t file_a(uint8_t* rdram, uint32_t kind) { return load_u16(rdram, load_u32(rdram, record(rdram, kind))); }
inline uint16_t file_b(uint8_t* rdram, uint32_t kind) {
    return load_u16(rdram, load_u32(rdram, record(rdram, kind)) + 2);
}
inline uint32_t entry_array(uint8_t* rdram, uint32_t kind) { return load_u32(rdram, record(rdram, kind) + 4); }
inline uint32_t entry(uint8_t* rdram, uint32_t kind, uint32_t n) {
    return load_u32(rdram, entry_array(rdram, kind) + 4 * n);
}

// Entry `n` of the kind as a part's animation on its state record: the entry
// word at +0x28, the kind's two file numbers at +0x00 and +0x2C.
inline void put_animation(uint8_t* rdram, uint32_t state, uint32_t kind, uint32_t n) {
    store_u32(rdram, state + 0x28, entry(rdram, kind, n));
    store_u16(rdram, state + 0x00, file_a(rdram, kind));
    store_u16(rdram, state + 0x2C, file_b(rdram, kind));
}

// The kinds that have a behaviour of their own: the code file that holds it
// (58 to 98 at 0x8038CFC0; kind 41's in code file 12), its data block (the two
// kind-object templates) and its hook. Read by the module loader, the kind
// objects' creation and the hook call.
inline constexpr uint32_t kModuleBase = 0x8038CFC0;  // every module's link address
inline constexpr uint16_t kDefaultFile = 58;

struct ModuleRow {
    uint16_t kind;
    uint16_t file;
    uint32_t block;
    uint32_t hook;
    uint8_t routines;  // in the module's listing
};

inline constexpr ModuleRow kModuleRows[] = {
    {41, 12, 0x80248EE0, 0x80242B2C, 0},  // code file 12 is no kind module
    {46, 94, 0x8038E090, 0x8038DFDC, 6},   {49, 95, 0x8038E120, 0x8038E100, 6},
    {50, 96, 0x8038DBC0, 0x8038DBA0, 6},   {80, 58, 0x8038DC30, 0x8038DBA4, 6},
    {81, 59, 0x8038D960, 0x8038D93C, 6},   {82, 60, 0x8038D800, 0x8038D7B8, 6},
    {83, 61, 0x8038D9B0, 0x8038D900, 6},   {84, 62, 0x8038DAD0, 0x8038DA40, 6},
    {85, 63, 0x8038D9D0, 0x8038D940, 6},   {86, 64, 0x8038DBF0, 0x8038DBC4, 6},
    {87, 66, 0x8038DB20, 0x8038DA84, 6},   {88, 67, 0x8038DCB0, 0x8038DC20, 6},
    {89, 68, 0x8038DCC0, 0x8038DC28, 6},   {90, 69, 0x8038DA30, 0x8038D9D8, 6},
    {91, 70, 0x8038DC70, 0x8038DC2C, 6},   {92, 71, 0x8038DA20, 0x8038D9D8, 6},
    {93, 72, 0x8038DA30, 0x8038D9F0, 6},   {240, 73, 0x8038DC30, 0x8038DC0C, 6},
    {241, 74, 0x8038DBC0, 0x8038DBA0, 6},  {242, 75, 0x8038D9F0, 0x8038D9E4, 6},
    {243, 76, 0x8038DA20, 0x8038D9FC, 6},  {244, 77, 0x8038DA90, 0x8038DA6C, 6},
    {245, 78, 0x8038D800, 0x8038D7D4, 6},  {246, 65, 0x8038D720, 0x8038D6F4, 6},
    {249, 79, 0x8038DA70, 0x8038DA4C, 6},  {250, 80, 0x8038D7D0, 0x8038D7A4, 6},
    {251, 81, 0x8038D7F0, 0x8038D7B4, 6},  {252, 82, 0x8038D970, 0x8038D950, 6},
    {253, 83, 0x8038D8E0, 0x8038D8BC, 6},  {281, 84, 0x8038DC10, 0x8038DB74, 6},
    {282, 85, 0x8038DB40, 0x8038DAAC, 6},  {283, 86, 0x8038DC20, 0x8038DBF4, 6},
    {285, 97, 0x8038D670, 0x8038D584, 7},  {286, 98, 0x8038DC70, 0x8038DC3C, 6},
    {323, 87, 0x8038DE20, 0x8038DDD4, 6},  {324, 88, 0x8038D980, 0x8038D8EC, 6},
    {325, 89, 0x8038DD30, 0x8038DC98, 6},  {326, 90, 0x8038D970, 0x8038D8E0, 6},
    {327, 91, 0x8038DAC0, 0x8038DA80, 6},  {328, 92, 0x8038D950, 0x8038D92C, 6},
    {329, 93, 0x8038E030, 0x8038DFA0, 6},
};

// A kind without a row plays with code file 58, its block and its hook (kind
// 80's): the game would give it addresses inside file 58's code.
inline constexpr ModuleRow kDefaultModule = {0, kDefaultFile, 0x8038DC30, 0x8038DBA4, 6};

inline constexpr const ModuleRow& module_row(uint16_t kind) {
    for (const ModuleRow& r : kModuleRows)
        if (r.kind == kind) return r;
    return kDefaultModule;
}

// The module file the loader brings in for a kind: its row's, or file 58 for
// kinds whose behaviour is not a module (kind 41) or that have no row.
inline constexpr uint16_t module_file(uint16_t kind) {
    const uint16_t f = module_row(kind).file;
    return f >= 58 && f <= 98 ? f : kDefaultFile;
}

}  // namespace game::kinds
