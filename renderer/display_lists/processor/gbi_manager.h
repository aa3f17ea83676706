#pragma once
// Recognises the game's graphics microcode by hashing its text and data segments
// in RDRAM against the two databases, and hands out the slot of its family: the
// handler table every command of the following display lists is dispatched with.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "renderer/display_lists/records/gbi.h"
#include "renderer/display_lists/records/gbi_database.h"

struct XXH3_state_s;

namespace VE64 {

class GBIManager {
public:
    // With the shipped databases.
    GBIManager();
    // With databases of the caller's (tests, or rows not shipped yet), sorted here.
    GBIManager(std::vector<GBIDatabaseEntry> textDatabase, std::vector<GBIDatabaseEntry> dataDatabase);
    ~GBIManager();
    // Adds rows to the databases in use (kept sorted; on equal hashes the added
    // row wins, as the later one).
    void addRows(std::vector<GBIDatabaseEntry> textRows, std::vector<GBIDatabaseEntry> dataRows);
    GBIManager(const GBIManager&) = delete;
    GBIManager& operator=(const GBIManager&) = delete;

    // `textAddress`, `dataAddress`: physical RDRAM offsets of the two segments.
    // Null (with the messages) when the microcode is not recognised, unless a
    // family is forced.
    GBI* detectGBI(const uint8_t* rdram, uint32_t textAddress, uint32_t dataAddress);
    // The processor's microcode load asks under this name.
    GBI* getGBIForRDRAM(const uint8_t* rdram, uint32_t textAddress, uint32_t dataAddress) {
        return detectGBI(rdram, textAddress, dataAddress);
    }
    // The slot of raw RDP command lists, set up on first use.
    GBI* getRDPGBI();
    // The RDP takes the slot under this name when the application is set up.
    GBI* getGBIForRDP() { return getRDPGBI(); }
    // Prints the version text found in an unknown microcode's data segment.
    void reportUcodeName(const uint8_t* rdram, uint32_t dataAddress) const;
    // The default handler of the extended command: runs entry bits 0-23 of `w0`
    // of the extended-command table.
    GBIFunction extendedFunction() const;

    // For microcode the databases do not know: interpret it as this family.
    void setForcedFamily(std::optional<GBIFamily> family) { forcedFamily_ = family; }
    std::optional<GBIFamily> forcedFamily() const { return forcedFamily_; }

    GBI& slot(GBIFamily family) { return slots_[static_cast<uint32_t>(family)]; }

    // The XXH3-64 (seed 0) of `bytes` bytes of RDRAM as one piece.
    static uint64_t hashSegment(const uint8_t* rdram, uint32_t address, uint32_t bytes);

private:
    // The index of the last entry whose hash matches the segment's first `size`
    // bytes, or -1. Entries that run past the end of RDRAM never match.
    int findEntry(std::span<const GBIDatabaseEntry> entries, const uint8_t* rdram, uint32_t address);
    GBI* setUpSlot(GBIFamily family);

    std::array<GBI, kGBIFamilyCount> slots_;
    std::vector<GBIDatabaseEntry> ownText_, ownData_;
    std::span<const GBIDatabaseEntry> text_, data_;
    XXH3_state_s* hashState_;
    std::optional<GBIFamily> forcedFamily_;
};

}  // namespace VE64
