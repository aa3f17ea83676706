#pragma once
// Each kind's data block: the kind modules' object templates (code files 58 to
// 98 at 0x8038CFC0; kind 41's in code file 12).
#include <cstdint>

namespace game::encounter {

struct KindBlock {
    uint16_t kinds[2];  // 0: no second kind
    uint32_t block;
};

inline constexpr KindBlock kKindBlocks[] = {
    {{41, 0}, 0x80248EE0},  {{46, 0}, 0x8038E090},    {{49, 0}, 0x8038E120},   {{50, 241}, 0x8038DBC0},
    {{80, 240}, 0x8038DC30}, {{81, 0}, 0x8038D960},   {{82, 245}, 0x8038D800}, {{83, 0}, 0x8038D9B0},
    {{84, 0}, 0x8038DAD0},  {{85, 0}, 0x8038D9D0},    {{86, 0}, 0x8038DBF0},   {{87, 0}, 0x8038DB20},
    {{88, 0}, 0x8038DCB0},  {{89, 0}, 0x8038DCC0},    {{90, 93}, 0x8038DA30},  {{91, 286}, 0x8038DC70},
    {{92, 243}, 0x8038DA20}, {{242, 0}, 0x8038D9F0},  {{244, 0}, 0x8038DA90},  {{246, 0}, 0x8038D720},
    {{249, 0}, 0x8038DA70}, {{250, 0}, 0x8038D7D0},   {{251, 0}, 0x8038D7F0},  {{252, 326}, 0x8038D970},
    {{253, 0}, 0x8038D8E0}, {{281, 0}, 0x8038DC10},   {{283, 0}, 0x8038DC20},  {{285, 0}, 0x8038D670},
    {{323, 0}, 0x8038DE20}, {{324, 0}, 0x8038D980},   {{325, 0}, 0x8038DD30},  {{327, 0}, 0x8038DAC0},
    {{328, 0}, 0x8038D950}, {{329, 0}, 0x8038E030},
};
inline constexpr uint32_t kDefaultKindBlock = 0x8038DB40;  // every other kind

uint32_t kind_data_block(uint16_t kind);

}  // namespace game::encounter
