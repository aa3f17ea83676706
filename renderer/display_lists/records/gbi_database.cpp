/*
 * Lists the microcode builds this program can name and ties each to two fingerprints, one of its
 * text segment and one of its data segment. build() makes the descriptions at compile time, and
 * both tables point at these same objects, so a text match and a data match can be compared by
 * address. Each table is a function-local static, sorted once by sortedBySize() and handed out as
 * a span that stays valid while the program runs. A new build needs a description and a place in
 * both tables.
 */
#include "renderer/display_lists/records/gbi_database.h"

#include <algorithm>
#include <string_view>

namespace VE64 {
namespace {

// The search is case-sensitive and matches anywhere in the name, so the spelling of a name decides
// its flags.
constexpr bool contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// The variant flags that a build's own name states; the two flags no name states
// are given where they apply.
constexpr GBIDescription build(const char* name, GBIFamily family, bool hVariant = false,
                               bool pointLighting = false) {
    // "F3DLX2.fifo 2.05.Rej" yields true for the first flag, false for ".NoN" and true for ".Rej".
    // "F3DFLX2" needs its own test because it does not contain "F3DLX", and ".ReJ" needs one
    // because the last letter is a capital there. Renaming a build can therefore change how it is
    // described.
    std::string_view n(name);
    return GBIDescription{name,
                          family,
                          contains(n, "F3DLX") || contains(n, "F3DLP") || contains(n, "F3DFLX"),
                          contains(n, ".NoN"),
                          contains(n, ".Rej") || contains(n, ".ReJ"),
                          hVariant,
                          pointLighting};
}

using F = GBIFamily;

// The game draws with F3DEX2-family commands: every build of that line is listed,
// with the one F3D build whose rows are known. Builds of the other families are
// added with their rows as their hashes become known.
constexpr GBIDescription kF3D_20E = build("2.0D, 04-01-96 (F3D SDK 2.0E)", F::F3D);

// These objects must keep static storage: the tables store their addresses, and each description
// keeps the bare pointer to its name.
constexpr GBIDescription kFifo203 = build("F3DEX2.fifo 2.03", F::F3DEX2);
constexpr GBIDescription kLxFifo203Rej = build("F3DLX2.fifo 2.03.Rej", F::F3DEX2);
// A build of the Unsupported family still has rows in both tables, so it can be recognised by name
// although no supported family is given for it.
constexpr GBIDescription kFlxFifo203F = build("F3DFLX2.fifo 2.03F.ReJ", F::Unsupported);
constexpr GBIDescription kFifo204 = build("F3DEX2.fifo 2.04", F::F3DEX2);
// The H at the end of a name is not read by build(); the flag comes only from this argument.
constexpr GBIDescription kFifo204H = build("F3DEX2.fifo 2.04H", F::F3DEX2, true);
constexpr GBIDescription kFifo205 = build("F3DEX2.fifo 2.05", F::F3DEX2);
// This build and the 2.06.Rej one below share a single text row, so only their data hashes tell
// them apart.
constexpr GBIDescription kFifo205Rej = build("F3DEX2.fifo 2.05.Rej", F::F3DEX2);
constexpr GBIDescription kFifo206Rej = build("F3DEX2.fifo 2.06.Rej", F::F3DEX2);
constexpr GBIDescription kLxFifo205Rej = build("F3DLX2.fifo 2.05.Rej", F::F3DEX2);
constexpr GBIDescription kLxFifo206Rej = build("F3DLX2.fifo 2.06.Rej", F::F3DEX2);
constexpr GBIDescription kAmFifo205 = build("F3DAM2.fifo 2.05", F::Unsupported);
constexpr GBIDescription kFifo206 = build("F3DEX2.fifo 2.06", F::F3DEX2);
constexpr GBIDescription kFifo207 = build("F3DEX2.fifo 2.07", F::F3DEX2);
constexpr GBIDescription kFifo208 = build("F3DEX2.fifo 2.08", F::F3DEX2);
constexpr GBIDescription kFifo208Rej = build("F3DEX2.fifo 2.08.Rej", F::F3DEX2);
constexpr GBIDescription kLxFifo208Rej = build("F3DLX2.fifo 2.08.Rej", F::F3DEX2);
constexpr GBIDescription kFifo208Title = build("F3DEX2.fifo 2.08 (title build)", F::Unsupported);
// Point lighting is passed by hand here and for the 2.08I and 2.08J builds. These three are also
// the ones whose text row hashes 0x1630 bytes.
constexpr GBIDescription kFifo208PosLight = build("F3DEX2.fifo 2.08 (POSLIGHT)", F::F3DEX2, false, true);
constexpr GBIDescription kXbus205 = build("F3DEX2.xbus 2.05", F::F3DEX2);
constexpr GBIDescription kXbus207 = build("F3DEX2.xbus 2.07", F::F3DEX2);
constexpr GBIDescription kLxXbus207Rej = build("F3DLX2.xbus 2.07.Rej", F::F3DEX2);
constexpr GBIDescription kXbus208 = build("F3DEX2.xbus 2.08", F::F3DEX2);
constexpr GBIDescription kLxXbus208Rej = build("F3DLX2.xbus 2.08.Rej", F::F3DEX2);
constexpr GBIDescription kNoNFifo203 = build("F3DEX2.NoN.fifo 2.03", F::F3DEX2);
constexpr GBIDescription kNoNFifo204 = build("F3DEX2.NoN.fifo 2.04", F::F3DEX2);
constexpr GBIDescription kNoNFifo205 = build("F3DEX2.NoN.fifo 2.05", F::F3DEX2);
// The words in brackets are part of the name only and set no flag; ".NoN" in front of them still
// does.
constexpr GBIDescription kNoNFifo205Publisher = build("F3DEX2.NoN.fifo 2.05 (publisher build)", F::Unsupported);
constexpr GBIDescription kNoNFifo206 = build("F3DEX2.NoN.fifo 2.06", F::F3DEX2);
constexpr GBIDescription kNoNFifo207 = build("F3DEX2.NoN.fifo 2.07", F::F3DEX2);
constexpr GBIDescription kNoNFifo208 = build("F3DEX2.NoN.fifo 2.08", F::F3DEX2);
constexpr GBIDescription kNoNFifo208H = build("F3DEX2.NoN.fifo 2.08H", F::F3DEX2, true);
constexpr GBIDescription kNoNXbus206 = build("F3DEX2.NoN.xbus 2.06", F::F3DEX2);
constexpr GBIDescription kNoNXbus208 = build("F3DEX2.NoN.xbus 2.08", F::F3DEX2);
// The family is stated separately and never derived from the name, so the F3DZEX2 builds have to
// pass it explicitly.
constexpr GBIDescription kZNoNFifo206H = build("F3DZEX2.NoN.fifo 2.06H", F::F3DZEX2);
constexpr GBIDescription kZNoNFifo208I = build("F3DZEX2.NoN.fifo 2.08I", F::F3DZEX2, false, true);
constexpr GBIDescription kZNoNFifo208J = build("F3DZEX2.NoN.fifo 2.08J", F::F3DZEX2, false, true);

// Takes the rows by value, so a table can be written as a plain list, sorted in place and moved
// out again.
std::vector<GBIDatabaseEntry> sortedBySize(std::vector<GBIDatabaseEntry> entries) {
    // A stable sort keeps rows of equal size in the order they are written, which makes the result
    // predictable: many rows share a size, such as 0x1390. The comparison looks at the size alone,
    // never at the hash.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GBIDatabaseEntry& a, const GBIDatabaseEntry& b) { return a.size < b.size; });
    return entries;
}

// A row can name more than one build when their text bytes are the same. The 35 rows here cover 37
// builds, because two of them hold a 2.05.Rej and 2.06.Rej pair.
const std::vector<GBIDatabaseEntry>& textDatabase() {
    // Rows may be added in any order, as the sort places them: the 0x1408 row written first ends
    // up after the 0x13A0 rows and before the 0x1630 ones. The static is initialised on the first
    // call, and the language guards this against concurrent callers.
    static const std::vector<GBIDatabaseEntry> entries = sortedBySize({
        {0x1408, 0x9c0926f5e466be70ull, {&kF3D_20E}},
        {0x1370, 0xb15c4de0c3534f47ull, {&kFifo203}},
        {0x1188, 0x4aeeb7b9e57e2d2eull, {&kLxFifo203Rej}},
        {0x1188, 0x2e8975dfb266ffa1ull, {&kFlxFifo203F}},
        {0x1390, 0xf2931e7e69049a7aull, {&kFifo204}},
        {0x1390, 0x15c2462591e78d2bull, {&kFifo204H}},
        {0x1390, 0xba192dfa28437d3dull, {&kFifo205}},
        {0x1188, 0x462d273e7c98cac7ull, {&kFifo205Rej, &kFifo206Rej}},
        {0x1188, 0x87a4c67f1885e875ull, {&kLxFifo205Rej, &kLxFifo206Rej}},
        {0x1188, 0x6f800a00cf591778ull, {&kAmFifo205}},
        {0x1390, 0x0b8fe363267adcb4ull, {&kFifo206}},
        {0x1390, 0x8c1c9814e75e1b4bull, {&kFifo207}},
        {0x1390, 0xcf55fae288bfe48dull, {&kFifo208}},
        {0x1188, 0xb9fbb8e71f72b596ull, {&kFifo208Rej}},
        {0x1188, 0x5235c026ec14b4fbull, {&kLxFifo208Rej}},
        {0x1378, 0xc2ae06b691610132ull, {&kFifo208Title}},
        {0x1630, 0x4588323f6f7e7720ull, {&kFifo208PosLight}},
        {0x13A0, 0xd734cfd78f6ccd45ull, {&kXbus205}},
        {0x13A0, 0x0a4f40d3a58cb674ull, {&kXbus207}},
        {0x1198, 0x3b23dff75831391cull, {&kLxXbus207Rej}},
        {0x13A0, 0xa7b96a2fc8c94e60ull, {&kXbus208}},
        {0x1198, 0xd5e0aabe069ba75cull, {&kLxXbus208Rej}},
        {0x1370, 0xcfcf197526613f82ull, {&kNoNFifo203}},
        {0x1390, 0xdf624201bc21895eull, {&kNoNFifo204}},
        {0x1390, 0x0856c0ca45b9abc4ull, {&kNoNFifo205}},
        {0x1390, 0x07287e3b3682efbbull, {&kNoNFifo205Publisher}},
        {0x1390, 0x150739719e00add0ull, {&kNoNFifo206}},
        {0x1390, 0xa4686fa3c97ad3ccull, {&kNoNFifo207}},
        {0x1390, 0x4c12dae0534d7135ull, {&kNoNFifo208}},
        {0x1390, 0x35d374be816bc7daull, {&kNoNFifo208H}},
        {0x13A0, 0xba58701614d1a902ull, {&kNoNXbus206}},
        {0x13A0, 0x9bf34794d785e01bull, {&kNoNXbus208}},
        {0x1390, 0x1a24186ad41d2568ull, {&kZNoNFifo206H}},
        {0x1630, 0xf5ee0949f308cfe3ull, {&kZNoNFifo208I}},
        {0x1630, 0x7502444d3ddbd4bfull, {&kZNoNFifo208J}},
    });
    // The reference stays good because the vector is const and is never rebuilt.
    return entries;
}

// Each row here names exactly one build, so the data hash settles what a shared text row leaves
// open. For text hash 0x462d273e7c98cac7 the candidates are 2.05.Rej and 2.06.Rej, and their data
// rows 0x9ab5b5144a3bd300 and 0xd3135f48a08c1982 differ.
const std::vector<GBIDatabaseEntry>& dataDatabase() {
    // The data sizes vary far less than the text sizes: after sorting, the 0x3B0 row comes first,
    // then the 0x410, 0x420 and 0x430 rows, and 0x800 last.
    static const std::vector<GBIDatabaseEntry> entries = sortedBySize({
        {0x800, 0xeeb10d73400213b3ull, {&kF3D_20E}},
        {0x420, 0x3bf767e62b44abc6ull, {&kFifo203}},
        {0x410, 0xe967951d7760e73cull, {&kLxFifo203Rej}},
        {0x3B0, 0x33ff4026cf6458f5ull, {&kFlxFifo203F}},
        {0x420, 0xb2c65790c7a8d338ull, {&kFifo204}},
        {0x420, 0x4484b6d3398c3b6cull, {&kFifo204H}},
        {0x420, 0xf71b0a57d680f2b3ull, {&kFifo205}},
        {0x410, 0x9ab5b5144a3bd300ull, {&kFifo205Rej}},
        {0x410, 0x7bf113f398b8301cull, {&kLxFifo205Rej}},
        {0x430, 0xd7d5f81345fc5310ull, {&kAmFifo205}},
        {0x420, 0xd4619cedd1213e15ull, {&kFifo206}},
        {0x410, 0xd3135f48a08c1982ull, {&kFifo206Rej}},
        {0x410, 0x47ba278dd7db79ebull, {&kLxFifo206Rej}},
        {0x420, 0xf8649121fab40a06ull, {&kFifo207}},
        {0x420, 0x3d4cab9c82ad3772ull, {&kFifo208}},
        {0x410, 0x14f9d11c0f58afb5ull, {&kFifo208Rej}},
        {0x410, 0x25a00931c3c2a573ull, {&kLxFifo208Rej}},
        {0x420, 0xd381b0139965ee5cull, {&kFifo208Title}},
        {0x420, 0xb411adc06faa9d83ull, {&kFifo208PosLight}},
        {0x420, 0x58ba836de5c3b968ull, {&kXbus205}},
        {0x420, 0x1d0b2b02f7c09d84ull, {&kXbus207}},
        {0x410, 0xce0daa8259433956ull, {&kLxXbus207Rej}},
        {0x420, 0x5fb335c8cdf86f48ull, {&kXbus208}},
        {0x410, 0x2869dc3116dea560ull, {&kLxXbus208Rej}},
        {0x420, 0x38ff0fe9d7cfbd34ull, {&kNoNFifo203}},
        {0x420, 0x2e3b70a49807bf89ull, {&kNoNFifo204}},
        {0x420, 0xe57a61ca7770a4eaull, {&kNoNFifo205}},
        {0x420, 0xd62bdc3a200cbb35ull, {&kNoNFifo205Publisher}},
        {0x420, 0xd415349186dc365cull, {&kNoNFifo206}},
        {0x420, 0x806beaf49f944e89ull, {&kNoNFifo207}},
        {0x420, 0x3be3fad9073feb78ull, {&kNoNFifo208}},
        {0x420, 0xe762274ab4b747cdull, {&kNoNFifo208H}},
        {0x420, 0x3e29dc0570e8b835ull, {&kNoNXbus206}},
        {0x420, 0x8309f513b20c9040ull, {&kNoNXbus208}},
        {0x420, 0xe3e5c20bc750105eull, {&kZNoNFifo206H}},
        {0x420, 0x002d7fa254abd8e7ull, {&kZNoNFifo208I}},
        {0x420, 0x6069a2803cb39e66ull, {&kZNoNFifo208J}},
    });
    return entries;
}

}  // namespace

// The span only views the static vector, so callers neither own nor copy the rows.
std::span<const GBIDatabaseEntry> gbiTextDatabase() { return textDatabase(); }
std::span<const GBIDatabaseEntry> gbiDataDatabase() { return dataDatabase(); }

}  // namespace VE64
