/*
 * Gives the entry addresses of file 36's routines as constant tables and joins them into one list
 * for tests that walk the whole file. In a step table the index is the step number, so kCamera[4],
 * 0x801E1F78, is the camera's step 4. The joined list keeps script order, with the helper routines
 * last, and so is not sorted by address.
 */
#pragma once
// The routines of scene 110's scripts in step order, and the module routines
// between them, as the listing gives them.
#include <cstdint>
#include <span>
#include <vector>

namespace scene_110_listing_test {

// clang-format off
constexpr uint32_t kCamera[] = {0x801E1BE0, 0x801E1D0C, 0x801E1E3C, 0x801E1F68, 0x801E1F78, 0x801E2048, 0x801E2168, 0x801E2294, 0x801E23B4, 0x801E2498, 0x801E25B0, 0x801E2684, 0x801E2708, 0x801E27E4, 0x801E2904, 0x801E2A24, 0x801E2B54, 0x801E2C20, 0x801E2D2C, 0x801E2E4C, 0x801E2F18, 0x801E2F80, 0x801E2F90, 0x801E2FA0, 0x801E2FB0, 0x801E2FC0, 0x801E2FD0, 0x801E2FE0, 0x801E2FF0, 0x801E3000, 0x801E3010};
constexpr uint32_t kLights[] = {0x801E3020, 0x801E305C, 0x801E30C0, 0x801E3154, 0x801E3164, 0x801E3174};
constexpr uint32_t kActor2Prop[] = {0x801E3184, 0x801E31B8, 0x801E32A8, 0x801E32B8, 0x801E32C8, 0x801E32D8};
// The jump from 0x801E33BC to 0x801E366C is not a lost step: the first five entries of kRoutines
// lie between them.
constexpr uint32_t kActor3Prop[] = {0x801E32E8, 0x801E33BC, 0x801E366C, 0x801E36D0, 0x801E3724, 0x801E3734, 0x801E3744, 0x801E3754, 0x801E3764, 0x801E3774};
// The other three entries of kRoutines lie between this table's first two steps, 0x801E3784 and
// 0x801E38B0.
constexpr uint32_t kSecondEmitter[] = {0x801E3784, 0x801E38B0, 0x801E3910, 0x801E3938, 0x801E398C, 0x801E3A10};
constexpr uint32_t kKind44[] = {0x801E3A38, 0x801E3ACC, 0x801E3B24, 0x801E3BE8, 0x801E3BF8, 0x801E3CC8, 0x801E3CD8, 0x801E3D3C, 0x801E3D94, 0x801E3DC4, 0x801E3E28, 0x801E3E88, 0x801E3EEC, 0x801E3F40, 0x801E3F50, 0x801E3F60};
constexpr uint32_t kKind322[] = {0x801E3F70, 0x801E3FB4, 0x801E408C, 0x801E409C, 0x801E4100, 0x801E4158, 0x801E41B0, 0x801E4208, 0x801E4218, 0x801E4228, 0x801E4238, 0x801E429C, 0x801E42F4, 0x801E4324, 0x801E4388, 0x801E43E0, 0x801E4410, 0x801E4474, 0x801E44CC, 0x801E44DC, 0x801E4518, 0x801E4528, 0x801E4538, 0x801E4548, 0x801E4558, 0x801E45BC, 0x801E4620, 0x801E4650, 0x801E468C, 0x801E469C, 0x801E46AC, 0x801E46E8, 0x801E474C, 0x801E47A4, 0x801E47B4, 0x801E4818, 0x801E4870, 0x801E4880, 0x801E48E4, 0x801E4944, 0x801E49A0, 0x801E49F4};
constexpr uint32_t kFade[] = {0x801E4A04, 0x801E4A8C, 0x801E4ABC};
constexpr uint32_t kRest[] = {0x801E4ACC, 0x801E4ADC, 0x801E4AEC, 0x801E4AFC, 0x801E4B0C, 0x801E4B1C};
// The flip's reset and tick, the first emitter's set, tick and enable; the second's.
constexpr uint32_t kRoutines[] = {0x801E34C0, 0x801E34D4, 0x801E3584, 0x801E35DC, 0x801E3660, 0x801E37C8, 0x801E3820, 0x801E38A4};
// clang-format on

// Every step of the nine scripts, then the module routines.
inline std::vector<uint32_t> file_36_listing() {
    std::vector<uint32_t> out;
    // The arrays differ in length and so in type; turning each into a span gives the loop one
    // element type. The order written here is the order of the result, so a new table belongs
    // before kRoutines if the steps are to stay in front.
    for (std::span<const uint32_t> l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights),
                                        std::span<const uint32_t>(kActor2Prop), std::span<const uint32_t>(kActor3Prop),
                                        std::span<const uint32_t>(kSecondEmitter), std::span<const uint32_t>(kKind44),
                                        std::span<const uint32_t>(kKind322), std::span<const uint32_t>(kFade),
                                        std::span<const uint32_t>(kRest), std::span<const uint32_t>(kRoutines)})
        out.insert(out.end(), l.begin(), l.end());
    return out;
}

}  // namespace scene_110_listing_test
