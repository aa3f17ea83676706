/*
 * Identifies a microcode by hashing the start of its text and data segments, then prepares the
 * handler slot of the family both results agree on. The search hashes each segment in one growing
 * pass, which needs the rows in ascending order of size; rows given by a caller are sorted before
 * the search views are set on them. Slots live in the manager and are filled once, so two
 * detections of one family return the same pointer, with the flags of the later one.
 */
#include "renderer/display_lists/processor/gbi_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <xxhash.h>

#include "common/log.h"
#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "runtime/rdram.h"

namespace VE64 {
namespace {

// Stable, so rows of equal size keep their order, on which the rule that the later match wins
// depends.
void sortBySize(std::vector<GBIDatabaseEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GBIDatabaseEntry& a, const GBIDatabaseEntry& b) { return a.size < b.size; });
}

// Bytes from `address` to the end of RDRAM.
uint32_t bytesAvailable(uint32_t address) {
    // The comparison comes first because the unsigned subtraction would wrap for an address past
    // the end.
    return address < vuderu::kRdramSize ? vuderu::kRdramSize - address : 0;
}

// Big-endian: bytes 12 34 56 78 give 0x12345678. `ok` is only ever cleared, so several reads can
// share one flag that is tested once at the end.
uint32_t readWord(const uint8_t* buffer, size_t size, size_t offset, bool& ok) {
    if (offset + 4 > size) {
        ok = false;
        return 0;
    }
    return (uint32_t(buffer[offset]) << 24) | (uint32_t(buffer[offset + 1]) << 16) |
           (uint32_t(buffer[offset + 2]) << 8) | buffer[offset + 3];
}

uint32_t readHalf(const uint8_t* buffer, size_t size, size_t offset, bool& ok) {
    if (offset + 2 > size) {
        ok = false;
        return 0;
    }
    return (uint32_t(buffer[offset]) << 8) | buffer[offset + 1];
}

}  // namespace

// The shipped rows are viewed in place and not sorted here, so they must already be in ascending
// order of size.
GBIManager::GBIManager() : text_(gbiTextDatabase()), data_(gbiDataDatabase()), hashState_(XXH3_createState()) {
    if (!hashState_) throw std::bad_alloc();
    installExtendedCommandTable();
}

GBIManager::GBIManager(std::vector<GBIDatabaseEntry> textDatabase, std::vector<GBIDatabaseEntry> dataDatabase)
    : ownText_(std::move(textDatabase)), ownData_(std::move(dataDatabase)), hashState_(XXH3_createState()) {
    if (!hashState_) throw std::bad_alloc();
    installExtendedCommandTable();
    sortBySize(ownText_);
    sortBySize(ownData_);
    // The views are set only after sorting, when the vectors have their final contents.
    text_ = ownText_;
    data_ = ownData_;
}

void GBIManager::addRows(std::vector<GBIDatabaseEntry> textRows, std::vector<GBIDatabaseEntry> dataRows) {
    const auto joined = [](std::span<const GBIDatabaseEntry> current, std::vector<GBIDatabaseEntry>& rows) {
        // Copies first, since after an earlier addRows() the current view lies in the very vector
        // that is about to be replaced.
        std::vector<GBIDatabaseEntry> all(current.begin(), current.end());
        all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        sortBySize(all);
        return all;
    };
    ownText_ = joined(text_, textRows);
    ownData_ = joined(data_, dataRows);
    text_ = ownText_;
    data_ = ownData_;
}

GBIManager::~GBIManager() { XXH3_freeState(hashState_); }

uint64_t GBIManager::hashSegment(const uint8_t* rdram, uint32_t address, uint32_t bytes) {
    return XXH3_64bits(rdram + address, bytes);
}

// Example with row sizes 0x800, 0x1000 and 0x1000: the first row hashes 0x800 bytes, the second
// adds the next 0x800, and the third reuses that digest. The hash state is a member reset on each
// call, so two searches must not overlap.
int GBIManager::findEntry(std::span<const GBIDatabaseEntry> entries, const uint8_t* rdram, uint32_t address) {
    const uint32_t available = bytesAvailable(address);
    XXH3_64bits_reset(hashState_);
    uint32_t hashed = 0;
    uint64_t current = 0;
    int index = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const GBIDatabaseEntry& entry = entries[i];
        // Sorted by size: from here on every entry runs past the end of RDRAM, so
        // a segment that short is no microcode the databases know.
        if (entry.size > available) break;
        if (entry.size > hashed) {
            XXH3_64bits_update(hashState_, rdram + address + hashed, entry.size - hashed);
            current = XXH3_64bits_digest(hashState_);
            hashed = entry.size;
        }
        // The search goes on after a match, so a later row with the same size and hash replaces an
        // earlier one.
        if (entry.hash == current) index = static_cast<int>(i);
        // A placeholder row prints the digest of the segment at its size, which is the value such
        // a row needs to match.
        if (entry.hash == kGBIPlaceholderHash)
            cvlog::log_to(stdout, cvlog::Renderer, "HASH: 0x%016llXULL SIZE: 0x%X",
                          static_cast<unsigned long long>(current), hashed);
    }
    return index;
}

GBI* GBIManager::detectGBI(const uint8_t* rdram, uint32_t textAddress, uint32_t dataAddress) {
    const int textIndex = findEntry(text_, rdram, textAddress);
    const int dataIndex = findEntry(data_, rdram, dataAddress);
    const GBIDescription* result = nullptr;
    if (textIndex < 0 || dataIndex < 0) {
        cvlog::log(cvlog::Renderer,
                   "Unable to find a matching GBI in the current database. This game is not supported in HLE.");
        reportUcodeName(rdram, dataAddress);
    } else {
        const auto& dataGbis = data_[dataIndex].gbis;
        // Descriptions are compared by pointer, so both databases must refer to the same object.
        // If several are shared, the last in the text row's list wins.
        for (const GBIDescription* candidate : text_[textIndex].gbis)
            if (std::find(dataGbis.begin(), dataGbis.end(), candidate) != dataGbis.end()) result = candidate;
        if (!result)
            cvlog::log(cvlog::Renderer, "Unable to find a GBI that is shared between the text and data segment. "
                                        "Is the GBI database configured incorrectly?");
    }

    if (!result) {
        // The forced family covers both failures: a segment without a match, and two matches with
        // no description in common.
        if (!forcedFamily_) return nullptr;
        cvlog::log(cvlog::Renderer, "interpreting the unrecognised microcode as %s, as the override setting asks",
                   gbiFamilyName(*forcedFamily_).data());
        GBI* forced = setUpSlot(*forcedFamily_);
        // The slot may still hold the flags of an earlier detection of this family.
        forced->flags = GBIFlags{};
        forced->pointLighting = false;
        return forced;
    }

    GBI* gbi = setUpSlot(result->family);
    gbi->flags = GBIFlags{result->lxVariant, result->noN, result->rej, result->hVariant};
    gbi->pointLighting = result->pointLighting;
    return gbi;
}

// The slot's `family` doubles as its set-up mark, so the handlers are installed on the first
// request and kept after that.
GBI* GBIManager::setUpSlot(GBIFamily family) {
    GBI& gbi = slot(family);
    // A slot of Unsupported stays at family 0, so it receives the RDP handlers again
    // at each detection that lands on it.
    if (gbi.family == GBIFamily::Unsupported) {
        gbi.family = family;
        installRDPHandlers(gbi, /*displayListForm=*/true);
        // Values 0 and 1, Unsupported and RDP, get the RDP commands alone.
        if (static_cast<uint32_t>(family) >= 2) setUpFamily(gbi, family);
    }
    return &gbi;
}

// Uses the raw form of the RDP handlers, unlike setUpSlot(), and fills the slot only once.
GBI* GBIManager::getRDPGBI() {
    GBI& gbi = slot(GBIFamily::RDP);
    if (gbi.family != GBIFamily::RDP) {
        gbi.family = GBIFamily::RDP;
        installRDPHandlers(gbi, /*displayListForm=*/false);
    }
    return &gbi;
}

void GBIManager::reportUcodeName(const uint8_t* rdram, uint32_t dataAddress) const {
    // The microcode's own byte order: byte k is the one at host offset
    // (address + k) XOR 3, within RDRAM.
    uint8_t buffer[2048];
    // Rounded down to whole words because the XOR below swaps bytes within a group of four.
    const size_t size = std::min<size_t>(sizeof(buffer), bytesAvailable(dataAddress) & ~size_t{3});
    // For a segment at 0x100, bytes 0, 1, 2 and 3 come from offsets 0x103, 0x102, 0x101 and 0x100.
    for (size_t k = 0; k < size; ++k) buffer[k] = rdram[(dataAddress + k) ^ 3];

    const std::string_view all(reinterpret_cast<const char*>(buffer), size);
    const size_t start = all.find("RSP");
    if (start == std::string_view::npos) return;
    // The name runs to the first byte of value 10 or less, such as a newline or a zero, or to the
    // end of the buffer.
    size_t end = start;
    while (end < size && buffer[end] > 10) ++end;
    const std::string_view name = all.substr(start, end - start);
    cvlog::log(cvlog::Renderer, "Detected name in data: %.*s", static_cast<int>(name.size()), name.data());

    auto has = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
    bool ok = true;
    if (has("F3DEX") && has("2.")) {
        // A word of 0x1000 and a half word of 0x0FFF give 0x2000. The sizes are only logged, and
        // if one of the three reads falls outside the buffer neither is.
        const uint32_t textSize = readWord(buffer, size, 0x410, ok) + readHalf(buffer, size, 0x414, ok) + 1;
        const uint32_t dataSize = readHalf(buffer, size, 0x380, ok);
        if (ok) {
            cvlog::log(cvlog::Renderer, "Detected text size is 0x%X", textSize);
            cvlog::log(cvlog::Renderer, "Estimated data size is 0x%X", dataSize);
        }
    }
    if (has("S2DEX") && has("2.")) {
        const uint32_t textSize = readWord(buffer, size, 0x31C, ok) + readHalf(buffer, size, 0x320, ok) + 1;
        if (ok) cvlog::log(cvlog::Renderer, "Detected text size is 0x%X", textSize);
    }
}

GBIFunction GBIManager::extendedFunction() const { return &extendedCommandDispatch; }

}  // namespace VE64
