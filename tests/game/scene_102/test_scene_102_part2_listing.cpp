// Code file 28's rows from 0x801F20CC against the Interfaces lists (typed
// apart from the tables): cut 2's sound cues, cut 3's seventeen scripts, cut 4's eight, cut 5's twenty-two and the last cut's
// camera, lights, model, parts, effect bursts and sinking models in
// step order, each name's ROM offset 0x1217350 + (vram - 0x801E1BE0), each
// row registered once with a routine of its own, the whole file in address
// order with none twice.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/code_files.h"
#include "game/scene_102/cut2_sound_cues.h"
#include "game/scene_102/cut3_cast.h"
#include "game/scene_102/cut3_set_up.h"
#include "game/scene_102/cut4_camera_set_up.h"
#include "game/scene_102/cut4_cast_fade.h"
#include "game/scene_102/cut5_burst_cast.h"
#include "game/scene_102/cut5_dialogue.h"
#include "game/scene_102/cut5_members_1_to_3.h"
#include "game/scene_102/cut5_members_4_to_6.h"
#include "game/scene_102/cut5_set_up.h"
#include "game/scene_102/cut6_burst.h"
#include "game/scene_102/cut6_camera.h"
#include "game/scene_102/cut6_lights.h"
#include "game/scene_102/cut6_model.h"
#include "game/scene_102/cut6_parts.h"
#include "game/scene_102/cut6_sinking.h"
#include "game/scene_102/scene_102.h"
#include "tests/game/scene_102/scene_102_seen.h"
#include <gtest/gtest.h>

#include "tests/game/scene_steps/script_seen.h"

namespace scene_102_part2_listing_test {

using namespace game::scene_102;  // NOLINT

// Pairs the two facts the listing gives for one routine. They are typed separately so that the
// tests can play them against each other: the address is set against the scripts and the
// registered rows, and the name is rebuilt from the address.
struct Named {
    // The key shared by the listing, the scripts and the code file's rows. Entries rise through
    // each list and from one list to the next, so the lists laid end to end are already in address
    // order.
    uint32_t vram;
    // Spelled as "func_", the address in eight hex digits, an underscore and the ROM offset in
    // hex, upper case and without padding. Both numbers can be derived from vram, so a slip in
    // just one of the two fields makes the name test fail.
    const char* name;
};

// The first entry, 0x801F20CC, is also the cut-off used in the row test below to split this part's
// rows from the earlier ones. If the list ever starts elsewhere, that constant has to move with
// it. These fourteen rows open the first term of the expected total: 14 + 6 + 7 + 5 + 5 = 37,
// which runs on through kParts.
constexpr Named kCues[] = {{0x801F20CC, "func_801F20CC_122783C"}, {0x801F20E4, "func_801F20E4_1227854"}, {0x801F2160, "func_801F2160_12278D0"},
                           {0x801F2170, "func_801F2170_12278E0"}, {0x801F21C4, "func_801F21C4_1227934"}, {0x801F21F0, "func_801F21F0_1227960"},
                           {0x801F2244, "func_801F2244_12279B4"}, {0x801F229C, "func_801F229C_1227A0C"}, {0x801F232C, "func_801F232C_1227A9C"},
                           {0x801F2380, "func_801F2380_1227AF0"}, {0x801F23D4, "func_801F23D4_1227B44"}, {0x801F2400, "func_801F2400_1227B70"},
                           {0x801F2454, "func_801F2454_1227BC4"}, {0x801F2464, "func_801F2464_1227BD4"}};
// Entries stand in step order, and the row test also needs them in address order. A list has to
// satisfy both at once, so rows can't be rearranged here for readability.
constexpr Named kCamera[] = {{0x801F2474, "func_801F2474_1227BE4"}, {0x801F24D0, "func_801F24D0_1227C40"}, {0x801F2578, "func_801F2578_1227CE8"},
                             {0x801F25C4, "func_801F25C4_1227D34"}, {0x801F2670, "func_801F2670_1227DE0"}, {0x801F2680, "func_801F2680_1227DF0"}};
// All four light lists begin with the same distances, 0x3C and then 0x64 (here 0x801F2690,
// 0x801F26CC, 0x801F2730). Rows copied from another cut's list would therefore look plausible;
// only the absolute addresses tell them apart.
constexpr Named kLights[] = {{0x801F2690, "func_801F2690_1227E00"}, {0x801F26CC, "func_801F26CC_1227E3C"}, {0x801F2730, "func_801F2730_1227EA0"},
                             {0x801F2740, "func_801F2740_1227EB0"}, {0x801F277C, "func_801F277C_1227EEC"}, {0x801F278C, "func_801F278C_1227EFC"},
                             {0x801F279C, "func_801F279C_1227F0C"}};
// Set against cut3_stage1_script, whose name doesn't echo the list's. The four model lists share
// the opening distances 0x34 and 0xF8, so check the address and not the shape when editing one.
constexpr Named kModel[] = {{0x801F27AC, "func_801F27AC_1227F1C"}, {0x801F27E0, "func_801F27E0_1227F50"}, {0x801F28D8, "func_801F28D8_1228048"},
                            {0x801F28E8, "func_801F28E8_1228058"}, {0x801F28F8, "func_801F28F8_1228068"}};
// Set against cut3_stage2_script. Its five rows close the first group of 37 in the expected total;
// the next list starts the group of 72.
constexpr Named kParts[] = {{0x801F2908, "func_801F2908_1228078"}, {0x801F295C, "func_801F295C_12280CC"}, {0x801F2D64, "func_801F2D64_12284D4"},
                            {0x801F2D74, "func_801F2D74_12284E4"}, {0x801F2D84, "func_801F2D84_12284F4"}};
// Starts the second term of the expected total: 6 here, 20 in the five waiting lists, 9 in kCast,
// 6 + 6 + 7 in the member lists, then 7, 5 and 6, which makes 72.
constexpr Named kTurn[] = {{0x801F2D94, "func_801F2D94_1228504"}, {0x801F2DD8, "func_801F2DD8_1228548"}, {0x801F2DE8, "func_801F2DE8_1228558"},
                           {0x801F2E34, "func_801F2E34_12285A4"}, {0x801F2F0C, "func_801F2F0C_122867C"}, {0x801F2F1C, "func_801F2F1C_122868C"}};
// The five waiting lists have one layout: four rows at distances 0x44, 0x10 and 0x10, with the
// next list starting another 0x10 on. Each list is thus the one before it moved by 0x74, for
// example 0x801F2F2C + 0x74 = 0x801F2FA0.
constexpr Named kWaitA[] = {{0x801F2F2C, "func_801F2F2C_122869C"}, {0x801F2F70, "func_801F2F70_12286E0"}, {0x801F2F80, "func_801F2F80_12286F0"},
                            {0x801F2F90, "func_801F2F90_1228700"}};
// Same shape as kWaitA, so a comparison of lengths or distances could not notice the two being
// swapped. The test compares whole addresses for that reason.
constexpr Named kWaitB[] = {{0x801F2FA0, "func_801F2FA0_1228710"}, {0x801F2FE4, "func_801F2FE4_1228754"}, {0x801F2FF4, "func_801F2FF4_1228764"},
                            {0x801F3004, "func_801F3004_1228774"}};
// Two moves of 0x74 from kWaitA: 0x801F2F2C + 0xE8 = 0x801F3014.
constexpr Named kWaitC[] = {{0x801F3014, "func_801F3014_1228784"}, {0x801F3058, "func_801F3058_12287C8"}, {0x801F3068, "func_801F3068_12287D8"},
                            {0x801F3078, "func_801F3078_12287E8"}};
// Three moves of 0x74 from kWaitA: 0x801F2F2C + 0x15C = 0x801F3088.
constexpr Named kWaitD[] = {{0x801F3088, "func_801F3088_12287F8"}, {0x801F30CC, "func_801F30CC_122883C"}, {0x801F30DC, "func_801F30DC_122884C"},
                            {0x801F30EC, "func_801F30EC_122885C"}};
// Last of the five equal layouts. One more move of 0x74 from 0x801F30FC gives 0x801F3170, the
// first entry of kCast, so the run of lists has no room for a further row between them.
constexpr Named kWaitE[] = {{0x801F30FC, "func_801F30FC_122886C"}, {0x801F3140, "func_801F3140_12288B0"}, {0x801F3150, "func_801F3150_12288C0"},
                            {0x801F3160, "func_801F3160_12288D0"}};
// Nine rows at uneven distances, from 0x10 up to 0xD4, so no entry can be worked out from its
// neighbour; each has to be read from the listing.
constexpr Named kCast[] = {{0x801F3170, "func_801F3170_12288E0"}, {0x801F3244, "func_801F3244_12289B4"}, {0x801F32E8, "func_801F32E8_1228A58"},
                           {0x801F33B0, "func_801F33B0_1228B20"}, {0x801F33C0, "func_801F33C0_1228B30"}, {0x801F33D0, "func_801F33D0_1228B40"},
                           {0x801F3430, "func_801F3430_1228BA0"}, {0x801F3460, "func_801F3460_1228BD0"}, {0x801F3470, "func_801F3470_1228BE0"}};
// Opens with the distance 0x44, as kMember2 and kMember3 do, then goes its own way: the second row
// is 0xD8 long here, 0xE8 in kMember2 and 0xFC in kMember3.
constexpr Named kMember1[] = {{0x801F3480, "func_801F3480_1228BF0"}, {0x801F34C4, "func_801F34C4_1228C34"}, {0x801F359C, "func_801F359C_1228D0C"},
                              {0x801F35CC, "func_801F35CC_1228D3C"}, {0x801F35DC, "func_801F35DC_1228D4C"}, {0x801F35EC, "func_801F35EC_1228D5C"}};
// Six rows like kMember1, so the two would pass a check on length alone. The second row's
// distance, 0x801F3728 - 0x801F3640 = 0xE8, is where their layouts part.
constexpr Named kMember2[] = {{0x801F35FC, "func_801F35FC_1228D6C"}, {0x801F3640, "func_801F3640_1228DB0"}, {0x801F3728, "func_801F3728_1228E98"},
                              {0x801F3758, "func_801F3758_1228EC8"}, {0x801F3768, "func_801F3768_1228ED8"}, {0x801F3778, "func_801F3778_1228EE8"}};
// One row more than the two member lists before it. That seventh row counts in the 72 of the
// expected total.
constexpr Named kMember3[] = {{0x801F3788, "func_801F3788_1228EF8"}, {0x801F37CC, "func_801F37CC_1228F3C"}, {0x801F38C8, "func_801F38C8_1229038"},
                              {0x801F38D8, "func_801F38D8_1229048"}, {0x801F38E8, "func_801F38E8_1229058"}, {0x801F394C, "func_801F394C_12290BC"},
                              {0x801F395C, "func_801F395C_12290CC"}};
// Seven rows compared with cut3_fade_script. The entry after the last one, 0x801F3AD8 + 0x10, is
// the start of kMessage, which the sorted check on the whole file relies on.
constexpr Named kFades[] = {{0x801F396C, "func_801F396C_12290DC"}, {0x801F39D8, "func_801F39D8_1229148"}, {0x801F3A08, "func_801F3A08_1229178"},
                            {0x801F3A18, "func_801F3A18_1229188"}, {0x801F3AA0, "func_801F3AA0_1229210"}, {0x801F3AC8, "func_801F3AC8_1229238"},
                            {0x801F3AD8, "func_801F3AD8_1229248"}};
// Five rows, the second last contribution to the group of 72. A row added here needs that term
// raised as well, or the row test stops at its size check.
constexpr Named kMessage[] = {{0x801F3AE8, "func_801F3AE8_1229258"}, {0x801F3B3C, "func_801F3B3C_12292AC"}, {0x801F3B6C, "func_801F3B6C_12292DC"},
                              {0x801F3B7C, "func_801F3B7C_12292EC"}, {0x801F3B8C, "func_801F3B8C_12292FC"}};
// Ends cut 3 and the group of 72. Its distances, three of 0x10, one of 0x4C and one of 0x10, come
// back at the start of kC5Sound, so the addresses are what keeps the two lists apart.
constexpr Named kSound[] = {{0x801F3B9C, "func_801F3B9C_122930C"}, {0x801F3BAC, "func_801F3BAC_122931C"}, {0x801F3BBC, "func_801F3BBC_122932C"},
                            {0x801F3BCC, "func_801F3BCC_122933C"}, {0x801F3C18, "func_801F3C18_1229388"}, {0x801F3C28, "func_801F3C28_1229398"}};

// Cut 4.
constexpr Named kC4Camera[] = {{0x801F3C38, "func_801F3C38_12293A8"}, {0x801F3C80, "func_801F3C80_12293F0"}, {0x801F3D74, "func_801F3D74_12294E4"}, {0x801F3E68, "func_801F3E68_12295D8"}, {0x801F3EB4, "func_801F3EB4_1229624"}, {0x801F3F98, "func_801F3F98_1229708"}, {0x801F3FE4, "func_801F3FE4_1229754"}, {0x801F40C8, "func_801F40C8_1229838"}, {0x801F40D8, "func_801F40D8_1229848"}, {0x801F4124, "func_801F4124_1229894"}, {0x801F4218, "func_801F4218_1229988"}, {0x801F4264, "func_801F4264_12299D4"}, {0x801F4310, "func_801F4310_1229A80"}, {0x801F4320, "func_801F4320_1229A90"}};
// Part of cut 4's term in the expected total, which covers eight lists: 14 + 10 + 5 + 3 + 11 + 11
// + 6 + 8 = 68.
constexpr Named kC4Lights[] = {{0x801F4330, "func_801F4330_1229AA0"}, {0x801F436C, "func_801F436C_1229ADC"}, {0x801F43D0, "func_801F43D0_1229B40"}, {0x801F4408, "func_801F4408_1229B78"}, {0x801F4418, "func_801F4418_1229B88"}, {0x801F4454, "func_801F4454_1229BC4"}, {0x801F4464, "func_801F4464_1229BD4"}, {0x801F44A0, "func_801F44A0_1229C10"}, {0x801F44B0, "func_801F44B0_1229C20"}, {0x801F44C0, "func_801F44C0_1229C30"}};
// The same five-row layout as kModel, moved by 0x801F44D0 - 0x801F27AC = 0x1D24. The ROM offsets
// in the names move by the same amount: 0x1227F1C + 0x1D24 = 0x1229C40.
constexpr Named kC4Model[] = {{0x801F44D0, "func_801F44D0_1229C40"}, {0x801F4504, "func_801F4504_1229C74"}, {0x801F45FC, "func_801F45FC_1229D6C"}, {0x801F460C, "func_801F460C_1229D7C"}, {0x801F461C, "func_801F461C_1229D8C"}};
// Three rows exactly 0x10 apart and the shortest list of all. With such even distances a skipped
// row is easy to overlook, which the comparison with the script's full step list guards against.
constexpr Named kC4Idle[] = {{0x801F462C, "func_801F462C_1229D9C"}, {0x801F463C, "func_801F463C_1229DAC"}, {0x801F464C, "func_801F464C_1229DBC"}};
// Eleven rows, the same number as kC4Member1 after it, so a swap of the two in a pairing shows in
// the addresses and not in the length.
constexpr Named kC4Cast[] = {{0x801F465C, "func_801F465C_1229DCC"}, {0x801F4728, "func_801F4728_1229E98"}, {0x801F47BC, "func_801F47BC_1229F2C"}, {0x801F4878, "func_801F4878_1229FE8"}, {0x801F48A8, "func_801F48A8_122A018"}, {0x801F4908, "func_801F4908_122A078"}, {0x801F4938, "func_801F4938_122A0A8"}, {0x801F4994, "func_801F4994_122A104"}, {0x801F49C4, "func_801F49C4_122A134"}, {0x801F49D4, "func_801F49D4_122A144"}, {0x801F49E4, "func_801F49E4_122A154"}};
// From 0x801F4B54 the distances alternate between 0x30 and 0x60 up to 0x801F4CA4. Leaving out one
// such pair would still look regular; the length and the addresses both catch it.
constexpr Named kC4Member1[] = {{0x801F49F4, "func_801F49F4_122A164"}, {0x801F4A38, "func_801F4A38_122A1A8"}, {0x801F4AFC, "func_801F4AFC_122A26C"}, {0x801F4B54, "func_801F4B54_122A2C4"}, {0x801F4B84, "func_801F4B84_122A2F4"}, {0x801F4BE4, "func_801F4BE4_122A354"}, {0x801F4C14, "func_801F4C14_122A384"}, {0x801F4C74, "func_801F4C74_122A3E4"}, {0x801F4CA4, "func_801F4CA4_122A414"}, {0x801F4CB4, "func_801F4CB4_122A424"}, {0x801F4CC4, "func_801F4CC4_122A434"}};
// Six rows, from 0x801F4CD4 to 0x801F4EA4. The list ends 0x10 before kC4Fade starts.
constexpr Named kC4Member2[] = {{0x801F4CD4, "func_801F4CD4_122A444"}, {0x801F4D18, "func_801F4D18_122A488"}, {0x801F4E00, "func_801F4E00_122A570"}, {0x801F4E10, "func_801F4E10_122A580"}, {0x801F4E74, "func_801F4E74_122A5E4"}, {0x801F4EA4, "func_801F4EA4_122A614"}};
// Completes cut 4's group of 68. Cut 5's first list follows at 0x801F5150 + 0x10 = 0x801F5160.
constexpr Named kC4Fade[] = {{0x801F4EB4, "func_801F4EB4_122A624"}, {0x801F4F48, "func_801F4F48_122A6B8"}, {0x801F4FFC, "func_801F4FFC_122A76C"}, {0x801F5078, "func_801F5078_122A7E8"}, {0x801F50A8, "func_801F50A8_122A818"}, {0x801F5100, "func_801F5100_122A870"}, {0x801F5128, "func_801F5128_122A898"}, {0x801F5150, "func_801F5150_122A8C0"}};

// Cut 5's first eleven scripts.
constexpr Named kC5Idle[] = {{0x801F5160, "func_801F5160_122A8D0"}, {0x801F5170, "func_801F5170_122A8E0"}, {0x801F5180, "func_801F5180_122A8F0"}, {0x801F5190, "func_801F5190_122A900"}, {0x801F51A0, "func_801F51A0_122A910"}};
// Twenty-five rows, the most of the four lists for cameras, and a quarter of the fourth term of
// the expected total: 5 + 25 + 12 + 8 + 8 + 6 + 7 + 7 + 7 + 7 + 7 = 99, from kC5Idle to kC5Show6.
constexpr Named kC5Camera[] = {{0x801F51B0, "func_801F51B0_122A920"}, {0x801F5204, "func_801F5204_122A974"}, {0x801F5258, "func_801F5258_122A9C8"}, {0x801F52AC, "func_801F52AC_122AA1C"}, {0x801F5308, "func_801F5308_122AA78"}, {0x801F5318, "func_801F5318_122AA88"}, {0x801F5340, "func_801F5340_122AAB0"}, {0x801F540C, "func_801F540C_122AB7C"}, {0x801F54AC, "func_801F54AC_122AC1C"}, {0x801F5528, "func_801F5528_122AC98"}, {0x801F5574, "func_801F5574_122ACE4"}, {0x801F5630, "func_801F5630_122ADA0"}, {0x801F56E0, "func_801F56E0_122AE50"}, {0x801F56F0, "func_801F56F0_122AE60"}, {0x801F5744, "func_801F5744_122AEB4"}, {0x801F57A0, "func_801F57A0_122AF10"}, {0x801F57F4, "func_801F57F4_122AF64"}, {0x801F5848, "func_801F5848_122AFB8"}, {0x801F5870, "func_801F5870_122AFE0"}, {0x801F5910, "func_801F5910_122B080"}, {0x801F5964, "func_801F5964_122B0D4"}, {0x801F59B8, "func_801F59B8_122B128"}, {0x801F5A10, "func_801F5A10_122B180"}, {0x801F5A64, "func_801F5A64_122B1D4"}, {0x801F5A74, "func_801F5A74_122B1E4"}};
// Twelve rows, opening with the 0x3C and 0x64 shared by the light lists. The last three distances
// are 0x10 each, ending 0x10 before kC5Model.
constexpr Named kC5Lights[] = {{0x801F5A84, "func_801F5A84_122B1F4"}, {0x801F5AC0, "func_801F5AC0_122B230"}, {0x801F5B24, "func_801F5B24_122B294"}, {0x801F5B34, "func_801F5B34_122B2A4"}, {0x801F5BAC, "func_801F5BAC_122B31C"}, {0x801F5BBC, "func_801F5BBC_122B32C"}, {0x801F5BCC, "func_801F5BCC_122B33C"}, {0x801F5C30, "func_801F5C30_122B3A0"}, {0x801F5D4C, "func_801F5D4C_122B4BC"}, {0x801F5D5C, "func_801F5D5C_122B4CC"}, {0x801F5D6C, "func_801F5D6C_122B4DC"}, {0x801F5D7C, "func_801F5D7C_122B4EC"}};
// Set against cut5_stage1_script. After the usual 0x34 and 0xF8 there are six rows at 0x10, where
// the lists of cuts 3 and 4 have three.
constexpr Named kC5Model[] = {{0x801F5D8C, "func_801F5D8C_122B4FC"}, {0x801F5DC0, "func_801F5DC0_122B530"}, {0x801F5EB8, "func_801F5EB8_122B628"}, {0x801F5EC8, "func_801F5EC8_122B638"}, {0x801F5ED8, "func_801F5ED8_122B648"}, {0x801F5EE8, "func_801F5EE8_122B658"}, {0x801F5EF8, "func_801F5EF8_122B668"}, {0x801F5F08, "func_801F5F08_122B678"}};
// Set against cut5_stage2_script. The second row is by far the widest: 0x801F6364 - 0x801F5FAC =
// 0x3B8.
constexpr Named kC5Parts[] = {{0x801F5F18, "func_801F5F18_122B688"}, {0x801F5FAC, "func_801F5FAC_122B71C"}, {0x801F6364, "func_801F6364_122BAD4"}, {0x801F6374, "func_801F6374_122BAE4"}, {0x801F6384, "func_801F6384_122BAF4"}, {0x801F6394, "func_801F6394_122BB04"}, {0x801F63A4, "func_801F63A4_122BB14"}, {0x801F63B4, "func_801F63B4_122BB24"}};
// One row shorter than the three waiting lists after it, so the step to the next list is 0x94 here
// and 0xA4 for the others: 0x801F63C4 + 0x94 = 0x801F6458.
constexpr Named kC5WaitA[] = {{0x801F63C4, "func_801F63C4_122BB34"}, {0x801F6408, "func_801F6408_122BB78"}, {0x801F6418, "func_801F6418_122BB88"}, {0x801F6428, "func_801F6428_122BB98"}, {0x801F6438, "func_801F6438_122BBA8"}, {0x801F6448, "func_801F6448_122BBB8"}};
// First of three lists with one layout, a distance of 0x44 and then five of 0x10. kC5WaitC and
// kC5WaitD are this list moved by 0xA4 and by 0x148.
constexpr Named kC5WaitB[] = {{0x801F6458, "func_801F6458_122BBC8"}, {0x801F649C, "func_801F649C_122BC0C"}, {0x801F64AC, "func_801F64AC_122BC1C"}, {0x801F64BC, "func_801F64BC_122BC2C"}, {0x801F64CC, "func_801F64CC_122BC3C"}, {0x801F64DC, "func_801F64DC_122BC4C"}, {0x801F64EC, "func_801F64EC_122BC5C"}};
// Moved by 0xA4 from kC5WaitB: 0x801F6458 + 0xA4 = 0x801F64FC. The names' ROM offsets move alike,
// from 0x122BBC8 to 0x122BC6C.
constexpr Named kC5WaitC[] = {{0x801F64FC, "func_801F64FC_122BC6C"}, {0x801F6540, "func_801F6540_122BCB0"}, {0x801F6550, "func_801F6550_122BCC0"}, {0x801F6560, "func_801F6560_122BCD0"}, {0x801F6570, "func_801F6570_122BCE0"}, {0x801F6580, "func_801F6580_122BCF0"}, {0x801F6590, "func_801F6590_122BD00"}};
// The third equal layout. Adding 0xA4 once more to 0x801F65A0 lands on 0x801F6644, the start of
// kC5Hide5.
constexpr Named kC5WaitD[] = {{0x801F65A0, "func_801F65A0_122BD10"}, {0x801F65E4, "func_801F65E4_122BD54"}, {0x801F65F4, "func_801F65F4_122BD64"}, {0x801F6604, "func_801F6604_122BD74"}, {0x801F6614, "func_801F6614_122BD84"}, {0x801F6624, "func_801F6624_122BD94"}, {0x801F6634, "func_801F6634_122BDA4"}};
// Nearly the twin of kC5Show6: both have seven rows and begin 0x44, 0x10, but the third row is
// 0x50 long here and 0x54 there. From that row on, entries of one can't be derived from the other
// by a single fixed shift.
constexpr Named kC5Hide5[] = {{0x801F6644, "func_801F6644_122BDB4"}, {0x801F6688, "func_801F6688_122BDF8"}, {0x801F6698, "func_801F6698_122BE08"}, {0x801F66E8, "func_801F66E8_122BE58"}, {0x801F66F8, "func_801F66F8_122BE68"}, {0x801F6708, "func_801F6708_122BE78"}, {0x801F6718, "func_801F6718_122BE88"}};
// Closes the group of 99. The extra 4 bytes in its third row make the list span 0xE8 up to the
// next one, against 0xE4 for kC5Hide5.
constexpr Named kC5Show6[] = {{0x801F6728, "func_801F6728_122BE98"}, {0x801F676C, "func_801F676C_122BEDC"}, {0x801F677C, "func_801F677C_122BEEC"}, {0x801F67D0, "func_801F67D0_122BF40"}, {0x801F67E0, "func_801F67E0_122BF50"}, {0x801F67F0, "func_801F67F0_122BF60"}, {0x801F6800, "func_801F6800_122BF70"}};

// Twenty rows, which with the twenty-three of kC5Cast make the fifth term of the expected total,
// 43.
constexpr Named kC5Burst[] = {{0x801F6810, "func_801F6810_122BF80"}, {0x801F6820, "func_801F6820_122BF90"}, {0x801F6934, "func_801F6934_122C0A4"}, {0x801F69DC, "func_801F69DC_122C14C"}, {0x801F6AF4, "func_801F6AF4_122C264"}, {0x801F6C0C, "func_801F6C0C_122C37C"}, {0x801F6CB8, "func_801F6CB8_122C428"}, {0x801F6CC8, "func_801F6CC8_122C438"}, {0x801F6CD8, "func_801F6CD8_122C448"}, {0x801F6CE8, "func_801F6CE8_122C458"}, {0x801F6CF8, "func_801F6CF8_122C468"}, {0x801F6D08, "func_801F6D08_122C478"}, {0x801F6D18, "func_801F6D18_122C488"}, {0x801F6D28, "func_801F6D28_122C498"}, {0x801F6D64, "func_801F6D64_122C4D4"}, {0x801F6D74, "func_801F6D74_122C4E4"}, {0x801F6D84, "func_801F6D84_122C4F4"}, {0x801F6D94, "func_801F6D94_122C504"}, {0x801F6DA4, "func_801F6DA4_122C514"}, {0x801F6DB4, "func_801F6DB4_122C524"}};
// Fourteen rows from 0x801F714C to 0x801F7460 have the same distances as fourteen in kC5Member1,
// 0x580 further on: 0x801F714C + 0x580 = 0x801F76CC. Take care to edit the right one of the two.
constexpr Named kC5Cast[] = {{0x801F6DC4, "func_801F6DC4_122C534"}, {0x801F6F28, "func_801F6F28_122C698"}, {0x801F7074, "func_801F7074_122C7E4"}, {0x801F713C, "func_801F713C_122C8AC"}, {0x801F714C, "func_801F714C_122C8BC"}, {0x801F71A0, "func_801F71A0_122C910"}, {0x801F71E8, "func_801F71E8_122C958"}, {0x801F7218, "func_801F7218_122C988"}, {0x801F7228, "func_801F7228_122C998"}, {0x801F728C, "func_801F728C_122C9FC"}, {0x801F729C, "func_801F729C_122CA0C"}, {0x801F7300, "func_801F7300_122CA70"}, {0x801F7330, "func_801F7330_122CAA0"}, {0x801F7340, "func_801F7340_122CAB0"}, {0x801F7394, "func_801F7394_122CB04"}, {0x801F73DC, "func_801F73DC_122CB4C"}, {0x801F740C, "func_801F740C_122CB7C"}, {0x801F7460, "func_801F7460_122CBD0"}, {0x801F74B4, "func_801F74B4_122CC24"}, {0x801F74FC, "func_801F74FC_122CC6C"}, {0x801F752C, "func_801F752C_122CC9C"}, {0x801F7580, "func_801F7580_122CCF0"}, {0x801F7590, "func_801F7590_122CD00"}};

// Eighteen rows. Together with the 14 of kC5Member2 and the 36 of kC5Member3 they give the sixth
// term, 68. That equals cut 4's term by coincidence, so don't merge or drop one of the two.
constexpr Named kC5Member1[] = {{0x801F75A0, "func_801F75A0_122CD10"}, {0x801F75E4, "func_801F75E4_122CD54"}, {0x801F76BC, "func_801F76BC_122CE2C"}, {0x801F76CC, "func_801F76CC_122CE3C"}, {0x801F7720, "func_801F7720_122CE90"}, {0x801F7768, "func_801F7768_122CED8"}, {0x801F7798, "func_801F7798_122CF08"}, {0x801F77A8, "func_801F77A8_122CF18"}, {0x801F780C, "func_801F780C_122CF7C"}, {0x801F781C, "func_801F781C_122CF8C"}, {0x801F7880, "func_801F7880_122CFF0"}, {0x801F78B0, "func_801F78B0_122D020"}, {0x801F78C0, "func_801F78C0_122D030"}, {0x801F7914, "func_801F7914_122D084"}, {0x801F795C, "func_801F795C_122D0CC"}, {0x801F798C, "func_801F798C_122D0FC"}, {0x801F79E0, "func_801F79E0_122D150"}, {0x801F79F0, "func_801F79F0_122D160"}};
// Fourteen rows from 0x801F7A00 to 0x801F7D90. Unlike its neighbours it has no long repeated
// stretch, so an entry can't be checked by pattern.
constexpr Named kC5Member2[] = {{0x801F7A00, "func_801F7A00_122D170"}, {0x801F7A44, "func_801F7A44_122D1B4"}, {0x801F7B24, "func_801F7B24_122D294"}, {0x801F7B34, "func_801F7B34_122D2A4"}, {0x801F7B88, "func_801F7B88_122D2F8"}, {0x801F7C0C, "func_801F7C0C_122D37C"}, {0x801F7C1C, "func_801F7C1C_122D38C"}, {0x801F7C2C, "func_801F7C2C_122D39C"}, {0x801F7C90, "func_801F7C90_122D400"}, {0x801F7CA0, "func_801F7CA0_122D410"}, {0x801F7CEC, "func_801F7CEC_122D45C"}, {0x801F7D70, "func_801F7D70_122D4E0"}, {0x801F7D80, "func_801F7D80_122D4F0"}, {0x801F7D90, "func_801F7D90_122D500"}};
// From 0x801F8288 the distances repeat in fours: 0x50, 0x40, 0x54, 0x54. The pattern breaks at
// 0x801F8714, whose next row is 0x84 on, and the row after that takes 0x58. Filling in rows by the
// pattern would go wrong from 0x801F8798.
constexpr Named kC5Member3[] = {{0x801F7DA0, "func_801F7DA0_122D510"}, {0x801F7DE4, "func_801F7DE4_122D554"}, {0x801F7EDC, "func_801F7EDC_122D64C"}, {0x801F7EEC, "func_801F7EEC_122D65C"}, {0x801F7EFC, "func_801F7EFC_122D66C"}, {0x801F8008, "func_801F8008_122D778"}, {0x801F8278, "func_801F8278_122D9E8"}, {0x801F8288, "func_801F8288_122D9F8"}, {0x801F82D8, "func_801F82D8_122DA48"}, {0x801F8318, "func_801F8318_122DA88"}, {0x801F836C, "func_801F836C_122DADC"}, {0x801F83C0, "func_801F83C0_122DB30"}, {0x801F8410, "func_801F8410_122DB80"}, {0x801F8450, "func_801F8450_122DBC0"}, {0x801F84A4, "func_801F84A4_122DC14"}, {0x801F84F8, "func_801F84F8_122DC68"}, {0x801F8548, "func_801F8548_122DCB8"}, {0x801F8588, "func_801F8588_122DCF8"}, {0x801F85DC, "func_801F85DC_122DD4C"}, {0x801F8630, "func_801F8630_122DDA0"}, {0x801F8680, "func_801F8680_122DDF0"}, {0x801F86C0, "func_801F86C0_122DE30"}, {0x801F8714, "func_801F8714_122DE84"}, {0x801F8798, "func_801F8798_122DF08"}, {0x801F87F0, "func_801F87F0_122DF60"}, {0x801F8830, "func_801F8830_122DFA0"}, {0x801F8884, "func_801F8884_122DFF4"}, {0x801F88D8, "func_801F88D8_122E048"}, {0x801F8928, "func_801F8928_122E098"}, {0x801F8968, "func_801F8968_122E0D8"}, {0x801F89BC, "func_801F89BC_122E12C"}, {0x801F8A10, "func_801F8A10_122E180"}, {0x801F8A60, "func_801F8A60_122E1D0"}, {0x801F8AA0, "func_801F8AA0_122E210"}, {0x801F8AF4, "func_801F8AF4_122E264"}, {0x801F8B04, "func_801F8B04_122E274"}};

// Begins the seventh term of the expected total: 15 + 17 + 9 + 11 = 52, through kC5Fades. One row
// is unusually wide, 0x801F9240 - 0x801F8F14 = 0x32C, so the jump there is no missing entry.
constexpr Named kC5Member4[] = {{0x801F8B14, "func_801F8B14_122E284"}, {0x801F8B58, "func_801F8B58_122E2C8"}, {0x801F8C60, "func_801F8C60_122E3D0"}, {0x801F8C90, "func_801F8C90_122E400"}, {0x801F8CA0, "func_801F8CA0_122E410"}, {0x801F8D90, "func_801F8D90_122E500"}, {0x801F8DA0, "func_801F8DA0_122E510"}, {0x801F8DF4, "func_801F8DF4_122E564"}, {0x801F8E38, "func_801F8E38_122E5A8"}, {0x801F8E68, "func_801F8E68_122E5D8"}, {0x801F8EBC, "func_801F8EBC_122E62C"}, {0x801F8F14, "func_801F8F14_122E684"}, {0x801F9240, "func_801F9240_122E9B0"}, {0x801F9294, "func_801F9294_122EA04"}, {0x801F92A4, "func_801F92A4_122EA14"}};
// Seventeen rows, the longest of the four lists in the group of 52.
constexpr Named kC5Member5[] = {{0x801F92B4, "func_801F92B4_122EA24"}, {0x801F92F8, "func_801F92F8_122EA68"}, {0x801F9410, "func_801F9410_122EB80"}, {0x801F9440, "func_801F9440_122EBB0"}, {0x801F9450, "func_801F9450_122EBC0"}, {0x801F9574, "func_801F9574_122ECE4"}, {0x801F9584, "func_801F9584_122ECF4"}, {0x801F9594, "func_801F9594_122ED04"}, {0x801F95E8, "func_801F95E8_122ED58"}, {0x801F9630, "func_801F9630_122EDA0"}, {0x801F9660, "func_801F9660_122EDD0"}, {0x801F96B4, "func_801F96B4_122EE24"}, {0x801F9708, "func_801F9708_122EE78"}, {0x801F9750, "func_801F9750_122EEC0"}, {0x801F9760, "func_801F9760_122EED0"}, {0x801F97B4, "func_801F97B4_122EF24"}, {0x801F97C4, "func_801F97C4_122EF34"}};
// Nine rows; after the first two the list runs on in plain steps of 0x10 from 0x801F9940 to
// 0x801F99A0.
constexpr Named kC5Member6[] = {{0x801F97D4, "func_801F97D4_122EF44"}, {0x801F9818, "func_801F9818_122EF88"}, {0x801F9940, "func_801F9940_122F0B0"}, {0x801F9950, "func_801F9950_122F0C0"}, {0x801F9960, "func_801F9960_122F0D0"}, {0x801F9970, "func_801F9970_122F0E0"}, {0x801F9980, "func_801F9980_122F0F0"}, {0x801F9990, "func_801F9990_122F100"}, {0x801F99A0, "func_801F99A0_122F110"}};
// Finishes the group of 52. The last entry, 0x801F9C78, lies 0x10 before the dialogue's first.
constexpr Named kC5Fades[] = {{0x801F99B0, "func_801F99B0_122F120"}, {0x801F99E8, "func_801F99E8_122F158"}, {0x801F9AA8, "func_801F9AA8_122F218"}, {0x801F9AB8, "func_801F9AB8_122F228"}, {0x801F9B30, "func_801F9B30_122F2A0"}, {0x801F9B70, "func_801F9B70_122F2E0"}, {0x801F9B80, "func_801F9B80_122F2F0"}, {0x801F9BD4, "func_801F9BD4_122F344"}, {0x801F9C40, "func_801F9C40_122F3B0"}, {0x801F9C68, "func_801F9C68_122F3D8"}, {0x801F9C78, "func_801F9C78_122F3E8"}};

// The longest list, with 82 rows and a term of its own in the expected total. Midway the ROM
// offset carries into a higher digit while the address does not: 0x801FA880 goes with 0x122FFF0,
// and 0x28 further on 0x801FA8A8 goes with 0x1230018. The names are right there even though their
// look changes.
constexpr Named kC5Dialogue[] = {{0x801F9C88, "func_801F9C88_122F3F8"}, {0x801F9CDC, "func_801F9CDC_122F44C"}, {0x801F9D0C, "func_801F9D0C_122F47C"}, {0x801F9D5C, "func_801F9D5C_122F4CC"}, {0x801F9D8C, "func_801F9D8C_122F4FC"}, {0x801F9DB4, "func_801F9DB4_122F524"}, {0x801F9E18, "func_801F9E18_122F588"}, {0x801F9E48, "func_801F9E48_122F5B8"}, {0x801F9E7C, "func_801F9E7C_122F5EC"}, {0x801F9EAC, "func_801F9EAC_122F61C"}, {0x801F9ED4, "func_801F9ED4_122F644"}, {0x801F9EE4, "func_801F9EE4_122F654"}, {0x801F9EF4, "func_801F9EF4_122F664"}, {0x801F9F04, "func_801F9F04_122F674"}, {0x801F9F38, "func_801F9F38_122F6A8"}, {0x801F9F68, "func_801F9F68_122F6D8"}, {0x801F9FB8, "func_801F9FB8_122F728"}, {0x801F9FE8, "func_801F9FE8_122F758"}, {0x801FA010, "func_801FA010_122F780"}, {0x801FA074, "func_801FA074_122F7E4"}, {0x801FA0A4, "func_801FA0A4_122F814"}, {0x801FA0D8, "func_801FA0D8_122F848"}, {0x801FA108, "func_801FA108_122F878"}, {0x801FA130, "func_801FA130_122F8A0"}, {0x801FA194, "func_801FA194_122F904"}, {0x801FA1C4, "func_801FA1C4_122F934"}, {0x801FA1EC, "func_801FA1EC_122F95C"}, {0x801FA23C, "func_801FA23C_122F9AC"}, {0x801FA26C, "func_801FA26C_122F9DC"}, {0x801FA2A0, "func_801FA2A0_122FA10"}, {0x801FA2D0, "func_801FA2D0_122FA40"}, {0x801FA2F8, "func_801FA2F8_122FA68"}, {0x801FA348, "func_801FA348_122FAB8"}, {0x801FA378, "func_801FA378_122FAE8"}, {0x801FA3A0, "func_801FA3A0_122FB10"}, {0x801FA404, "func_801FA404_122FB74"}, {0x801FA434, "func_801FA434_122FBA4"}, {0x801FA45C, "func_801FA45C_122FBCC"}, {0x801FA4C0, "func_801FA4C0_122FC30"}, {0x801FA4F0, "func_801FA4F0_122FC60"}, {0x801FA518, "func_801FA518_122FC88"}, {0x801FA57C, "func_801FA57C_122FCEC"}, {0x801FA5AC, "func_801FA5AC_122FD1C"}, {0x801FA5E0, "func_801FA5E0_122FD50"}, {0x801FA610, "func_801FA610_122FD80"}, {0x801FA638, "func_801FA638_122FDA8"}, {0x801FA69C, "func_801FA69C_122FE0C"}, {0x801FA6CC, "func_801FA6CC_122FE3C"}, {0x801FA6F4, "func_801FA6F4_122FE64"}, {0x801FA744, "func_801FA744_122FEB4"}, {0x801FA774, "func_801FA774_122FEE4"}, {0x801FA7A8, "func_801FA7A8_122FF18"}, {0x801FA7D8, "func_801FA7D8_122FF48"}, {0x801FA800, "func_801FA800_122FF70"}, {0x801FA850, "func_801FA850_122FFC0"}, {0x801FA880, "func_801FA880_122FFF0"}, {0x801FA8A8, "func_801FA8A8_1230018"}, {0x801FA8F8, "func_801FA8F8_1230068"}, {0x801FA928, "func_801FA928_1230098"}, {0x801FA95C, "func_801FA95C_12300CC"}, {0x801FA98C, "func_801FA98C_12300FC"}, {0x801FA9B4, "func_801FA9B4_1230124"}, {0x801FAA04, "func_801FAA04_1230174"}, {0x801FAA34, "func_801FAA34_12301A4"}, {0x801FAA5C, "func_801FAA5C_12301CC"}, {0x801FAAAC, "func_801FAAAC_123021C"}, {0x801FAADC, "func_801FAADC_123024C"}, {0x801FAB04, "func_801FAB04_1230274"}, {0x801FAB54, "func_801FAB54_12302C4"}, {0x801FAB84, "func_801FAB84_12302F4"}, {0x801FABAC, "func_801FABAC_123031C"}, {0x801FABFC, "func_801FABFC_123036C"}, {0x801FAC2C, "func_801FAC2C_123039C"}, {0x801FAC60, "func_801FAC60_12303D0"}, {0x801FAC90, "func_801FAC90_1230400"}, {0x801FACB8, "func_801FACB8_1230428"}, {0x801FAD08, "func_801FAD08_1230478"}, {0x801FAD38, "func_801FAD38_12304A8"}, {0x801FAD60, "func_801FAD60_12304D0"}, {0x801FADB0, "func_801FADB0_1230520"}, {0x801FADE0, "func_801FADE0_1230550"}, {0x801FADF0, "func_801FADF0_1230560"}};
// Eight rows with their own term in the expected total. They end the stretch from the cues through
// cut 5, which comes to 529 rows, the middle number in the whole file's count.
constexpr Named kC5Sound[] = {{0x801FAE00, "func_801FAE00_1230570"}, {0x801FAE10, "func_801FAE10_1230580"}, {0x801FAE20, "func_801FAE20_1230590"}, {0x801FAE30, "func_801FAE30_12305A0"}, {0x801FAE7C, "func_801FAE7C_12305EC"}, {0x801FAE8C, "func_801FAE8C_12305FC"}, {0x801FAE9C, "func_801FAE9C_123060C"}, {0x801FAEAC, "func_801FAEAC_123061C"}};

// The last cut.
constexpr Named kC6Camera[] = {{0x801FAEBC, "func_801FAEBC_123062C"}, {0x801FAF24, "func_801FAF24_1230694"}, {0x801FAF78, "func_801FAF78_12306E8"}, {0x801FAF88, "func_801FAF88_12306F8"}, {0x801FAFD0, "func_801FAFD0_1230740"}, {0x801FB084, "func_801FB084_12307F4"}, {0x801FB0F8, "func_801FB0F8_1230868"}, {0x801FB144, "func_801FB144_12308B4"}, {0x801FB1FC, "func_801FB1FC_123096C"}, {0x801FB2C0, "func_801FB2C0_1230A30"}, {0x801FB37C, "func_801FB37C_1230AEC"}, {0x801FB434, "func_801FB434_1230BA4"}, {0x801FB500, "func_801FB500_1230C70"}, {0x801FB5BC, "func_801FB5BC_1230D2C"}, {0x801FB690, "func_801FB690_1230E00"}, {0x801FB74C, "func_801FB74C_1230EBC"}, {0x801FB7F0, "func_801FB7F0_1230F60"}, {0x801FB800, "func_801FB800_1230F70"}, {0x801FB810, "func_801FB810_1230F80"}, {0x801FB820, "func_801FB820_1230F90"}, {0x801FB830, "func_801FB830_1230FA0"}};
// Starts the term of 74, which covers eleven lists: 6 + 8 + 11 + 6 + 7 + 7 + 7 + 7 + 4 + 11 from
// here to kC6Rise7. The wide step from 0x801FB994 to 0x801FBCB8 is one row of 0x324.
constexpr Named kC6Lights[] = {{0x801FB840, "func_801FB840_1230FB0"}, {0x801FB87C, "func_801FB87C_1230FEC"}, {0x801FB8E0, "func_801FB8E0_1231050"}, {0x801FB8F0, "func_801FB8F0_1231060"}, {0x801FB994, "func_801FB994_1231104"}, {0x801FBCB8, "func_801FBCB8_1231428"}};
// Set against cut6_stage1_script. All eight distances match those of kC5Model, so the two lists
// differ by a fixed 0x801FBDBC - 0x801F5D8C = 0x6030.
constexpr Named kC6Model[] = {{0x801FBDBC, "func_801FBDBC_123152C"}, {0x801FBDF0, "func_801FBDF0_1231560"}, {0x801FBEE8, "func_801FBEE8_1231658"}, {0x801FBEF8, "func_801FBEF8_1231668"}, {0x801FBF08, "func_801FBF08_1231678"}, {0x801FBF18, "func_801FBF18_1231688"}, {0x801FBF28, "func_801FBF28_1231698"}, {0x801FBF38, "func_801FBF38_12316A8"}};
// Set against cut6_stage2_script. Eleven rows, the last six of them 0x10 apart, from 0x801FC53C.
constexpr Named kC6Parts[] = {{0x801FBF48, "func_801FBF48_12316B8"}, {0x801FC008, "func_801FC008_1231778"}, {0x801FC480, "func_801FC480_1231BF0"}, {0x801FC490, "func_801FC490_1231C00"}, {0x801FC52C, "func_801FC52C_1231C9C"}, {0x801FC53C, "func_801FC53C_1231CAC"}, {0x801FC54C, "func_801FC54C_1231CBC"}, {0x801FC55C, "func_801FC55C_1231CCC"}, {0x801FC56C, "func_801FC56C_1231CDC"}, {0x801FC57C, "func_801FC57C_1231CEC"}, {0x801FC58C, "func_801FC58C_1231CFC"}};
// One row fewer than the other three turn lists. It reaches 0x120 to the start of kC6Turn2, where
// they reach 0x130 each.
constexpr Named kC6Turn1[] = {{0x801FC59C, "func_801FC59C_1231D0C"}, {0x801FC5E0, "func_801FC5E0_1231D50"}, {0x801FC5F0, "func_801FC5F0_1231D60"}, {0x801FC68C, "func_801FC68C_1231DFC"}, {0x801FC69C, "func_801FC69C_1231E0C"}, {0x801FC6AC, "func_801FC6AC_1231E1C"}};
// First of three equal layouts: distances 0x44, 0x10 and 0x9C, then steps of 0x10. The next two
// lists are this one moved by 0x130 and by 0x260.
constexpr Named kC6Turn2[] = {{0x801FC6BC, "func_801FC6BC_1231E2C"}, {0x801FC700, "func_801FC700_1231E70"}, {0x801FC710, "func_801FC710_1231E80"}, {0x801FC7AC, "func_801FC7AC_1231F1C"}, {0x801FC7BC, "func_801FC7BC_1231F2C"}, {0x801FC7CC, "func_801FC7CC_1231F3C"}, {0x801FC7DC, "func_801FC7DC_1231F4C"}};
// kC6Turn2 moved by 0x130: 0x801FC6BC + 0x130 = 0x801FC7EC.
constexpr Named kC6Turn3[] = {{0x801FC7EC, "func_801FC7EC_1231F5C"}, {0x801FC830, "func_801FC830_1231FA0"}, {0x801FC840, "func_801FC840_1231FB0"}, {0x801FC8DC, "func_801FC8DC_123204C"}, {0x801FC8EC, "func_801FC8EC_123205C"}, {0x801FC8FC, "func_801FC8FC_123206C"}, {0x801FC90C, "func_801FC90C_123207C"}};
// A further 0x130 on, and the same step again from 0x801FC91C gives 0x801FCA4C, where kC6Idle
// begins.
constexpr Named kC6Turn4[] = {{0x801FC91C, "func_801FC91C_123208C"}, {0x801FC960, "func_801FC960_12320D0"}, {0x801FC970, "func_801FC970_12320E0"}, {0x801FCA0C, "func_801FCA0C_123217C"}, {0x801FCA1C, "func_801FCA1C_123218C"}, {0x801FCA2C, "func_801FCA2C_123219C"}, {0x801FCA3C, "func_801FCA3C_12321AC"}};
// Laid out like kC5WaitB, 0x44 and then steps of 0x10 over seven rows, and not like kC4Idle or
// kC5Idle, which have no longer first row.
constexpr Named kC6Idle[] = {{0x801FCA4C, "func_801FCA4C_12321BC"}, {0x801FCA90, "func_801FCA90_1232200"}, {0x801FCAA0, "func_801FCAA0_1232210"}, {0x801FCAB0, "func_801FCAB0_1232220"}, {0x801FCAC0, "func_801FCAC0_1232230"}, {0x801FCAD0, "func_801FCAD0_1232240"}, {0x801FCAE0, "func_801FCAE0_1232250"}};
// Four rows with the same opening distances as kC5Hide5, 0x44, 0x10 and 0x50, but without that
// list's three further rows. The shorter length is intended: the next list starts 0x10 after the
// last entry.
constexpr Named kC6Hide6[] = {{0x801FCAF0, "func_801FCAF0_1232260"}, {0x801FCB34, "func_801FCB34_12322A4"}, {0x801FCB44, "func_801FCB44_12322B4"}, {0x801FCB94, "func_801FCB94_1232304"}};
// Eleven rows, the end of the group of 74. From 0x801FCD08 they are 0x10 apart up to the start of
// kC6Burst.
constexpr Named kC6Rise7[] = {{0x801FCBA4, "func_801FCBA4_1232314"}, {0x801FCBE8, "func_801FCBE8_1232358"}, {0x801FCBF8, "func_801FCBF8_1232368"}, {0x801FCCB8, "func_801FCCB8_1232428"}, {0x801FCD08, "func_801FCD08_1232478"}, {0x801FCD18, "func_801FCD18_1232488"}, {0x801FCD28, "func_801FCD28_1232498"}, {0x801FCD38, "func_801FCD38_12324A8"}, {0x801FCD48, "func_801FCD48_12324B8"}, {0x801FCD58, "func_801FCD58_12324C8"}, {0x801FCD68, "func_801FCD68_12324D8"}};
// Seventy-one rows, second only to the dialogue, and with the twenty of kC6Sinking the last term,
// 91. Many rows are 0xA8 or 0xB0 long, but four take only 0x3C (0x801FCF88, 0x801FD2DC,
// 0x801FDCF8, 0x801FE740), so counting on an even step would misplace what follows.
constexpr Named kC6Burst[] = {{0x801FCD78, "func_801FCD78_12324E8"}, {0x801FCD88, "func_801FCD88_12324F8"}, {0x801FCE30, "func_801FCE30_12325A0"}, {0x801FCEDC, "func_801FCEDC_123264C"}, {0x801FCF88, "func_801FCF88_12326F8"}, {0x801FCFC4, "func_801FCFC4_1232734"}, {0x801FD0E4, "func_801FD0E4_1232854"}, {0x801FD18C, "func_801FD18C_12328FC"}, {0x801FD234, "func_801FD234_12329A4"}, {0x801FD2DC, "func_801FD2DC_1232A4C"}, {0x801FD318, "func_801FD318_1232A88"}, {0x801FD3C0, "func_801FD3C0_1232B30"}, {0x801FD470, "func_801FD470_1232BE0"}, {0x801FD518, "func_801FD518_1232C88"}, {0x801FD5C8, "func_801FD5C8_1232D38"}, {0x801FD66C, "func_801FD66C_1232DDC"}, {0x801FD714, "func_801FD714_1232E84"}, {0x801FD7B8, "func_801FD7B8_1232F28"}, {0x801FD860, "func_801FD860_1232FD0"}, {0x801FD908, "func_801FD908_1233078"}, {0x801FD9B0, "func_801FD9B0_1233120"}, {0x801FDA58, "func_801FDA58_12331C8"}, {0x801FDB00, "func_801FDB00_1233270"}, {0x801FDBA8, "func_801FDBA8_1233318"}, {0x801FDC50, "func_801FDC50_12333C0"}, {0x801FDCF8, "func_801FDCF8_1233468"}, {0x801FDD34, "func_801FDD34_12334A4"}, {0x801FDDDC, "func_801FDDDC_123354C"}, {0x801FDE84, "func_801FDE84_12335F4"}, {0x801FDF2C, "func_801FDF2C_123369C"}, {0x801FDFD8, "func_801FDFD8_1233748"}, {0x801FE084, "func_801FE084_12337F4"}, {0x801FE12C, "func_801FE12C_123389C"}, {0x801FE1D4, "func_801FE1D4_1233944"}, {0x801FE27C, "func_801FE27C_12339EC"}, {0x801FE32C, "func_801FE32C_1233A9C"}, {0x801FE3D8, "func_801FE3D8_1233B48"}, {0x801FE488, "func_801FE488_1233BF8"}, {0x801FE538, "func_801FE538_1233CA8"}, {0x801FE5E8, "func_801FE5E8_1233D58"}, {0x801FE690, "func_801FE690_1233E00"}, {0x801FE740, "func_801FE740_1233EB0"}, {0x801FE77C, "func_801FE77C_1233EEC"}, {0x801FE824, "func_801FE824_1233F94"}, {0x801FE8D4, "func_801FE8D4_1234044"}, {0x801FE984, "func_801FE984_12340F4"}, {0x801FEA34, "func_801FEA34_12341A4"}, {0x801FEAE4, "func_801FEAE4_1234254"}, {0x801FEB94, "func_801FEB94_1234304"}, {0x801FEC44, "func_801FEC44_12343B4"}, {0x801FECEC, "func_801FECEC_123445C"}, {0x801FED9C, "func_801FED9C_123450C"}, {0x801FEE44, "func_801FEE44_12345B4"}, {0x801FEEEC, "func_801FEEEC_123465C"}, {0x801FEF9C, "func_801FEF9C_123470C"}, {0x801FF04C, "func_801FF04C_12347BC"}, {0x801FF16C, "func_801FF16C_12348DC"}, {0x801FF21C, "func_801FF21C_123498C"}, {0x801FF2CC, "func_801FF2CC_1234A3C"}, {0x801FF37C, "func_801FF37C_1234AEC"}, {0x801FF42C, "func_801FF42C_1234B9C"}, {0x801FF4DC, "func_801FF4DC_1234C4C"}, {0x801FF80C, "func_801FF80C_1234F7C"}, {0x801FF9B4, "func_801FF9B4_1235124"}, {0x801FF9C4, "func_801FF9C4_1235134"}, {0x801FF9D4, "func_801FF9D4_1235144"}, {0x801FF9E4, "func_801FF9E4_1235154"}, {0x801FF9F4, "func_801FF9F4_1235164"}, {0x801FFA04, "func_801FFA04_1235174"}, {0x801FFA14, "func_801FFA14_1235184"}, {0x801FFA24, "func_801FFA24_1235194"}};
// Its last entry, 0x801FFDC0, must also be the last row registered for the code file. The row test
// puts no upper limit on the addresses it collects, so a row registered past this one would fail
// the comparison.
constexpr Named kC6Sinking[] = {{0x801FFA34, "func_801FFA34_12351A4"}, {0x801FFA44, "func_801FFA44_12351B4"}, {0x801FFAAC, "func_801FFAAC_123521C"}, {0x801FFB1C, "func_801FFB1C_123528C"}, {0x801FFB8C, "func_801FFB8C_12352FC"}, {0x801FFC08, "func_801FFC08_1235378"}, {0x801FFC84, "func_801FFC84_12353F4"}, {0x801FFD00, "func_801FFD00_1235470"}, {0x801FFD10, "func_801FFD10_1235480"}, {0x801FFD20, "func_801FFD20_1235490"}, {0x801FFD30, "func_801FFD30_12354A0"}, {0x801FFD40, "func_801FFD40_12354B0"}, {0x801FFD50, "func_801FFD50_12354C0"}, {0x801FFD60, "func_801FFD60_12354D0"}, {0x801FFD70, "func_801FFD70_12354E0"}, {0x801FFD80, "func_801FFD80_12354F0"}, {0x801FFD90, "func_801FFD90_1235500"}, {0x801FFDA0, "func_801FFDA0_1235510"}, {0x801FFDB0, "func_801FFDB0_1235520"}, {0x801FFDC0, "func_801FFDC0_1235530"}};

using script_seen::vrams;
// Strips a list down to its addresses so it can be compared with what vrams reads from a script.
// Order and repeats are kept as typed, with no sorting, so a swapped or doubled entry shows up as
// a difference.
std::vector<uint32_t> listed(std::span<const Named> s) {
    std::vector<uint32_t> out;
    for (const Named& n : s) out.push_back(n.vram);
    return out;
}

// Gathers the sixty-one lists for the tests that run over all rows. The order is part of the
// check: laid end to end, the lists must give the registered rows in address order. A new list has
// to be added here at its place as well as to the script test, or its names are never checked.
const std::vector<std::span<const Named>>& all_lists() {
    // Built once on the first call and handed out by reference. The spans hold no rows themselves;
    // they point at the constexpr arrays above, which exist for the whole run, so the views can't
    // outlive their data.
    static const std::vector<std::span<const Named>> lists = {kCues,  kCamera, kLights,  kModel,   kParts,   kTurn,  kWaitA,   kWaitB,  kWaitC,
                                                              kWaitD, kWaitE,  kCast,    kMember1, kMember2, kMember3, kFades, kMessage, kSound,
                                                              kC4Camera, kC4Lights, kC4Model, kC4Idle, kC4Cast, kC4Member1, kC4Member2, kC4Fade,
                                                              kC5Idle, kC5Camera, kC5Lights, kC5Model, kC5Parts, kC5WaitA, kC5WaitB, kC5WaitC,
                                                              kC5WaitD, kC5Hide5, kC5Show6, kC5Burst, kC5Cast, kC5Member1, kC5Member2, kC5Member3,
                                                              kC5Member4, kC5Member5, kC5Member6, kC5Fades, kC5Dialogue, kC5Sound, kC6Camera, kC6Lights, kC6Model, kC6Parts, kC6Turn1, kC6Turn2, kC6Turn3, kC6Turn4, kC6Idle, kC6Hide6, kC6Rise7, kC6Burst, kC6Sinking};
    return lists;
}

// Compares step by step, script against list, with one line for each of the sixty-one pairs. The
// checks are EXPECT and not ASSERT, so a mismatch in one script still lets the others report.
TEST(Scene102Part2Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&cut2_sound_cue_script>(), listed(kCues));
    EXPECT_EQ(vrams<&cut3_camera_script>(), listed(kCamera));
    EXPECT_EQ(vrams<&cut3_light_script>(), listed(kLights));
    // From here on, the pairing for model and parts lists goes by number: stage1 with the model
    // list and stage2 with the parts list, in cuts 3, 5 and 6. Cut 4 has a stage1 script only.
    EXPECT_EQ(vrams<&cut3_stage1_script>(), listed(kModel));
    EXPECT_EQ(vrams<&cut3_stage2_script>(), listed(kParts));
    EXPECT_EQ(vrams<&cut3_turn_script>(), listed(kTurn));
    EXPECT_EQ(vrams<&cut3_waiting_a_script>(), listed(kWaitA));
    EXPECT_EQ(vrams<&cut3_waiting_b_script>(), listed(kWaitB));
    EXPECT_EQ(vrams<&cut3_waiting_c_script>(), listed(kWaitC));
    EXPECT_EQ(vrams<&cut3_waiting_d_script>(), listed(kWaitD));
    EXPECT_EQ(vrams<&cut3_waiting_e_script>(), listed(kWaitE));
    EXPECT_EQ(vrams<&cut3_cast_script>(), listed(kCast));
    EXPECT_EQ(vrams<&cut3_member1_script>(), listed(kMember1));
    EXPECT_EQ(vrams<&cut3_member2_script>(), listed(kMember2));
    EXPECT_EQ(vrams<&cut3_member3_script>(), listed(kMember3));
    EXPECT_EQ(vrams<&cut3_fade_script>(), listed(kFades));
    EXPECT_EQ(vrams<&cut3_message_script>(), listed(kMessage));
    EXPECT_EQ(vrams<&cut3_sound_script>(), listed(kSound));
    // Cut 4's eight pairs. Its lists carry the C4 mark because cut 3's have the same base names
    // without one; leaving the mark off would still compile and would compare against cut 3's
    // rows.
    EXPECT_EQ(vrams<&cut4_camera_script>(), listed(kC4Camera));
    EXPECT_EQ(vrams<&cut4_light_script>(), listed(kC4Lights));
    EXPECT_EQ(vrams<&cut4_stage1_script>(), listed(kC4Model));
    EXPECT_EQ(vrams<&cut4_idle_script>(), listed(kC4Idle));
    EXPECT_EQ(vrams<&cut4_cast_script>(), listed(kC4Cast));
    EXPECT_EQ(vrams<&cut4_member1_script>(), listed(kC4Member1));
    EXPECT_EQ(vrams<&cut4_member2_script>(), listed(kC4Member2));
    EXPECT_EQ(vrams<&cut4_fade_script>(), listed(kC4Fade));
    // Cut 5's twenty-two pairs, in the order in which all_lists holds them. Keeping both in one
    // order makes a pair missing from either place easy to spot.
    EXPECT_EQ(vrams<&cut5_idle_script>(), listed(kC5Idle));
    EXPECT_EQ(vrams<&cut5_camera_script>(), listed(kC5Camera));
    EXPECT_EQ(vrams<&cut5_light_script>(), listed(kC5Lights));
    EXPECT_EQ(vrams<&cut5_stage1_script>(), listed(kC5Model));
    EXPECT_EQ(vrams<&cut5_stage2_script>(), listed(kC5Parts));
    EXPECT_EQ(vrams<&cut5_waiting_a_script>(), listed(kC5WaitA));
    EXPECT_EQ(vrams<&cut5_waiting_b_script>(), listed(kC5WaitB));
    EXPECT_EQ(vrams<&cut5_waiting_c_script>(), listed(kC5WaitC));
    EXPECT_EQ(vrams<&cut5_waiting_d_script>(), listed(kC5WaitD));
    EXPECT_EQ(vrams<&cut5_hide5_script>(), listed(kC5Hide5));
    EXPECT_EQ(vrams<&cut5_show6_script>(), listed(kC5Show6));
    EXPECT_EQ(vrams<&cut5_burst_script>(), listed(kC5Burst));
    EXPECT_EQ(vrams<&cut5_cast_script>(), listed(kC5Cast));
    EXPECT_EQ(vrams<&cut5_member1_script>(), listed(kC5Member1));
    EXPECT_EQ(vrams<&cut5_member2_script>(), listed(kC5Member2));
    EXPECT_EQ(vrams<&cut5_member3_script>(), listed(kC5Member3));
    EXPECT_EQ(vrams<&cut5_member4_script>(), listed(kC5Member4));
    EXPECT_EQ(vrams<&cut5_member5_script>(), listed(kC5Member5));
    EXPECT_EQ(vrams<&cut5_member6_script>(), listed(kC5Member6));
    EXPECT_EQ(vrams<&cut5_fade_script>(), listed(kC5Fades));
    EXPECT_EQ(vrams<&cut5_dialogue_script>(), listed(kC5Dialogue));
    EXPECT_EQ(vrams<&cut5_sound_script>(), listed(kC5Sound));
    // The last cut's thirteen pairs, completing 1 + 17 + 8 + 22 + 13 = 61, the number of lists in
    // all_lists.
    EXPECT_EQ(vrams<&cut6_camera_script>(), listed(kC6Camera));
    EXPECT_EQ(vrams<&cut6_light_script>(), listed(kC6Lights));
    EXPECT_EQ(vrams<&cut6_stage1_script>(), listed(kC6Model));
    EXPECT_EQ(vrams<&cut6_stage2_script>(), listed(kC6Parts));
    EXPECT_EQ(vrams<&cut6_turn1_script>(), listed(kC6Turn1));
    EXPECT_EQ(vrams<&cut6_turn2_script>(), listed(kC6Turn2));
    EXPECT_EQ(vrams<&cut6_turn3_script>(), listed(kC6Turn3));
    EXPECT_EQ(vrams<&cut6_turn4_script>(), listed(kC6Turn4));
    EXPECT_EQ(vrams<&cut6_idle_script>(), listed(kC6Idle));
    EXPECT_EQ(vrams<&cut6_hide6_script>(), listed(kC6Hide6));
    EXPECT_EQ(vrams<&cut6_rise7_script>(), listed(kC6Rise7));
    EXPECT_EQ(vrams<&cut6_burst_script>(), listed(kC6Burst));
    EXPECT_EQ(vrams<&cut6_sinking_script>(), listed(kC6Sinking));
}

// Checks the typed names against the typed addresses alone; no script or registered row is
// involved. A failure here points at the listing above and not at the game's tables.
TEST(Scene102Part2Listing, EachNamesRomOffsetIsTheSectionsPlusTheDistanceFromTheModulesStart) {
    for (const auto& list : all_lists())
        for (const Named& n : list) {
            // Room to spare: five characters for "func_", eight for the address, one underscore
            // and seven for the offsets in use make 21, plus the closing zero.
            char name[40];
            // For the first cue, 0x801F20CC - 0x801E1BE0 = 0x104EC, and 0x1217350 + 0x104EC =
            // 0x122783C, giving "func_801F20CC_122783C". The subtraction is unsigned, so an
            // address below the module's start would wrap round instead of going negative.
            std::snprintf(name, sizeof name, "func_%08X_%X", n.vram, 0x1217350u + (n.vram - 0x801E1BE0u));
            // Wrapping the typed name in std::string makes this a comparison of characters. Two
            // plain char pointers would be compared by address and would differ even for equal
            // text.
            EXPECT_EQ(std::string(n.name), name);
        }
}

// Checks the registered rows of the whole code file, then sets the ones in this part against the
// lists. The order of checks goes from counts to contents, so a missing row is reported as a
// number before the long address comparison.
TEST(Scene102Part2Listing, File28HoldsThePartsRowsEachOnceWithARoutineOfItsOwn) {
    // Not sorted after filling: the lists already have to be in address order, and sorting would
    // hide one that is out of place in all_lists.
    std::vector<uint32_t> expected;
    for (const auto& list : all_lists())
        for (const Named& n : list) expected.push_back(n.vram);
    // Twelve terms, one for each run of lists, 715 rows in all. Being an ASSERT, it ends the test
    // when a list was changed without its term, so the later comparison never runs against an
    // incomplete listing. Adding a row means raising its term here and the matching total further
    // down.
    ASSERT_EQ(expected.size(), 37u + 72u + 68u + 99u + 43u + 68u + 52u + 82u + 8u + 21u + 74u + 91u);
    std::vector<uint32_t> all, part2;
    // A set keeps a repeated function pointer only once, so its size falls short of the row count
    // as soon as two rows share a routine.
    std::set<vuderu_func*> funcs;
    // The rows come in several parts, and the loop joins them in the order given. The sorted check
    // below therefore also covers the seams between parts, not just the order inside each.
    for (const auto part : game::code_file_rows(kFile))
        for (const auto& row : part) {
            all.push_back(row.vram);
            funcs.insert(row.func);
            // Inclusive, since 0x801F20CC is itself the first cue's row. Rows below it count
            // towards the file's totals but are not compared with the lists here.
            if (row.vram >= 0x801F20CC) part2.push_back(row.vram);
        }
    // 881 rows lie before the cut-off, 529 run from the cues to the end of cut 5, and 186 belong
    // to the last cut, 1596 together. The last two are the 715 from above split in two: 21 + 74 +
    // 91 = 186, and the nine terms before them give 529.
    EXPECT_EQ(all.size(), 881u + 529u + 186u);
    EXPECT_EQ(funcs.size(), all.size()) << "a routine of its own for each row";
    // is_sorted accepts equal neighbours, so this alone would let a row registered twice pass. The
    // next check closes that gap.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end())) << "rows in address order";
    // Looks only at neighbours, which is enough once the order holds, because equal addresses in a
    // sorted run stand side by side. Reaching the end means no such pair was found.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "none twice";
    // An exact match in both directions: a listed row that isn't registered fails, and so does a
    // registered row from the cut-off on that isn't listed.
    EXPECT_EQ(part2, expected);
}

// The cue script's gates are the conductor's (actor 7, slot 0, with the wait
// list) at 55, 58, 101, 104, 187, 190 on its steps 3, 5, 6, 8, 9, 11; no bare test.
TEST(Scene102Part2Listing, TheCueScriptsGatesAreOnTheConductorsMeetings) {
    // The helper returns what it met in the script, with the gates kept apart from the bare
    // thresholds. Both are needed: a wait that lost its link to the conductor must not pass as a
    // gate.
    const auto s = scene_102_seen::seen<&cut2_sound_cue_script>();
    // Each pair is the threshold first and the script's step second. The numbers come in twos,
    // three apart (55 and 58, 101 and 104, 187 and 190), and the comparison keeps their order.
    const std::vector<std::pair<int32_t, int32_t>> want = {{55, 3}, {58, 5}, {101, 6}, {104, 8}, {187, 9}, {190, 11}};
    EXPECT_EQ(s.gates, want);
    EXPECT_TRUE(s.bare_thresholds.empty());
}

// The dialogue's twenty lists read 0x8020753C to 0x8020770F whole, in order
// (1, 4, 1, 4, 4, 1, 1, 3, 3, 4, 4 and nine of 1 triple); its nine messages in order.
TEST(Scene102Part2Listing, TheDialoguesListsAndMessagesComeInOrder) {
    // One pass over the dialogue script supplies everything checked below: the lists with their
    // lengths, the messages and the wait tests.
    const auto d = scene_102_seen::seen<&cut5_dialogue_script>();
    std::vector<uint32_t> counts;
    // Tracks where the next list has to start. It begins at the first list's address, so the first
    // comparison checks the starting point too.
    uint32_t at = 0x8020753C;
    for (const auto& [table, count] : d.lists) {
        EXPECT_EQ(table, at) << "no gap, no overlap";
        // A triple takes 12 bytes. The first list has one, so the second must start at 0x80207548;
        // that one has four, so the third must start at 0x80207578. The position advances from the
        // expected address and not from the one found, so a single misplaced list doesn't shift
        // the checks after it.
        at += 12 * count;
        counts.push_back(count);
    }
    // The counts are checked apart from the addresses, since a list that is one triple too long
    // and a next one that starts later would still join up. The extra parentheses are needed
    // because the macro would otherwise split the braces at their commas.
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 4, 1, 4, 4, 1, 1, 3, 3, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // One past the end. The twenty counts add up to 39 triples, 39 * 12 = 468 = 0x1D4, and
    // 0x8020753C + 0x1D4 = 0x80207710.
    EXPECT_EQ(at, 0x80207710u) << "the last triple at 0x80207704";
    // Typed out in full because the distances between messages vary, 0x184 after the first and
    // 0x94 after the second, so no running position could be stepped through them as was done for
    // the lists.
    EXPECT_EQ(d.messages, (std::vector<uint32_t>{0x80204B78, 0x80204CFC, 0x80204D90, 0x80204E90, 0x80204FF0, 0x80205064, 0x8020513C,
                                                 0x80205240, 0x80205284}));
    // Twenty values, as many as there are lists, in the order met. They fall into ten pairs three
    // apart, such as 3 and 6 or 76 and 79, while the distance between pairs varies, so a changed
    // value is best checked against its partner.
    EXPECT_EQ(d.wait_tests, (std::vector<int32_t>{3, 6, 16, 19, 24, 27, 32, 35, 38, 41, 46, 49, 54, 57, 62, 65, 68, 71, 76, 79}));
}

}  // namespace scene_102_part2_listing_test
