/*
 * Runs display lists from RDRAM in two forms: lists dispatched through the table of the loaded
 * microcode, and raw RDP ranges dispatched through the RDP table. The state must be set before
 * either runs, and a display list does nothing until a microcode load has found a table. In a
 * display list the handlers share the walker's cursor and steer it by moving or clearing it, while
 * a raw range advances by a table of command lengths.
 */
#include "renderer/display_lists/processor/display_list_processor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/log.h"
#include "renderer/display_lists/records/gbi_test_rows.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"

namespace VE64 {
namespace {

// RDP parses as a name but is refused: forcing it would fill the RDP slot with handlers in
// display-list form, and getRDPGBI() would then take that slot as already set up for raw lists.
void applyFamilyOverride(GBIManager& manager) {
    const char* value = std::getenv("CV_GBI_FAMILY");
    if (!value || !*value) return;
    GBIFamily family;
    if (parseGBIFamily(value, family) && family != GBIFamily::RDP) {
        manager.setForcedFamily(family);
        cvlog::log(cvlog::Renderer, "CV_GBI_FAMILY: unrecognised microcode will be interpreted as %s",
                   gbiFamilyName(family).data());
    } else {
        cvlog::log(cvlog::Renderer, "CV_GBI_FAMILY: \"%s\" is no microcode family: ignored", value);
    }
}

}  // namespace

// The manager is declared before `extendedFunction_`, so it is already built when asked for the
// function here.
DisplayListProcessor::DisplayListProcessor() : extendedFunction_(gbiManager_.extendedFunction()) {
    applyFamilyOverride(gbiManager_);
    if (GBITestRows rows = gbiTestRowsFromEnvironment(); !rows.text.empty() || !rows.data.empty())
        gbiManager_.addRows(std::move(rows.text), std::move(rows.data));
}

DisplayListProcessor::DisplayListProcessor(std::vector<GBIDatabaseEntry> textDatabase,
                                           std::vector<GBIDatabaseEntry> dataDatabase)
    : gbiManager_(std::move(textDatabase), std::move(dataDatabase)),
      extendedFunction_(gbiManager_.extendedFunction()) {}

void DisplayListProcessor::loadUcodeGBI(uint32_t textAddress, uint32_t dataAddress, bool fromTask) {
    if (!fromTask) state_->flush();
    // Keeps bits 3 to 23, so 0x80123457 and 0x00123450 both become 0x123450 and count as the same
    // segment.
    textAddress &= 0xFFFFF8u;
    dataAddress &= 0xFFFFF8u;
    if (textAddress != lastTextAddress_ || dataAddress != lastDataAddress_) {
        currentGBI_ = gbiManager_.getGBIForRDRAM(state_->rdram(), textAddress, dataAddress);
        if (currentGBI_) state_->rsp()->setGBI(*currentGBI_);
        // Remembered even when detection failed, so the same unrecognised microcode is not hashed
        // and reported again at every load.
        lastTextAddress_ = textAddress;
        lastDataAddress_ = dataAddress;
    }
    if (!currentGBI_) return;
    // Runs on every load, also when the addresses did not change and the table was kept.
    if (GBIFunction reset = currentGBI_->resetHandlers[fromTask ? 0 : 1]) {
        // Handlers take the cursor by reference, so a reset needs a variable to bind to even
        // though there is no command.
        const DisplayListCommand* none = nullptr;
        reset(state_, none);
    }
}

void DisplayListProcessor::beginList(uint32_t address) {
    state_->displayListTimer.start();
    state_->displayListAddress = address;
    ++state_->displayListCounter;
    state_->checkFramebufferChanges();
}

double DisplayListProcessor::processDisplayList(uint32_t address) {
    beginList(address);
    walk(address);
    return state_->displayListTimer.end();
}

// `address` is only recorded in the state; the commands come from [first, last). Every return path
// ends the timer that beginList() started.
double DisplayListProcessor::processRDPList(uint32_t address, uint32_t first, uint32_t last) {
    beginList(address);
    RDP& rdp = *state_->rdp();
    GBI* gbi = rdp.gbi ? rdp.gbi : gbiManager_.getRDPGBI();
    const uint8_t* base = state_->rdram();
    // With `last` clamped, a `first` beyond RDRAM also ends up in the empty-range return below.
    last = std::min(last, vuderu::kRdramSize);
    if (first >= last) return state_->displayListTimer.end();

    // The rest of a command the previous list cut.
    if (rdp.pendingCommandRemaining > 0) {
        // Example: 8 bytes of a 16-byte command were kept, so 8 remain. A new range of 24 bytes
        // gives up its first 8, and the loop below starts on the other 16.
        const uint32_t take = std::min(rdp.pendingCommandRemaining, last - first);
        std::memcpy(rdp.pendingCommand.data() + rdp.pendingCommandBytes, base + first, take);
        first += take;
        rdp.pendingCommandBytes += take;
        rdp.pendingCommandRemaining -= take;
        // Still incomplete: both counters are kept, and a later call goes on filling the buffer.
        if (rdp.pendingCommandRemaining > 0) return state_->displayListTimer.end();
        const DisplayListCommand* buffered = reinterpret_cast<const DisplayListCommand*>(rdp.pendingCommand.data());
        rdp.pendingCommandBytes = 0;
        if (GBIFunction handler = gbi->handlers[buffered->opcode() & 0x3F]) handler(state_, buffered);
    }

    const DisplayListCommand* cursor = reinterpret_cast<const DisplayListCommand*>(base + first);
    const DisplayListCommand* const end = reinterpret_cast<const DisplayListCommand*>(base + last);
    while (cursor && cursor < end) {
        // Only the low six bits count, so 0x24 and its display-list form 0xE4 reach the same
        // entry.
        const uint8_t command = cursor->opcode() & 0x3F;
        uint32_t words = 1;
        if (extendedOpcode_ != 0 && command == extendedOpcode_) {
            extendedFunction_(state_, cursor);
        } else {
            words = rdp.commandWords[command];
            const size_t available = static_cast<size_t>(reinterpret_cast<const uint8_t*>(end) -
                                                         reinterpret_cast<const uint8_t*>(cursor));
            // Lengths are in units of 8 bytes. A 2-unit command with 8 bytes left stores those 8
            // and leaves 8 pending for the next call.
            if (8u * words > available) {
                std::memcpy(rdp.pendingCommand.data(), cursor, available);
                rdp.pendingCommandBytes = static_cast<uint32_t>(available);
                rdp.pendingCommandRemaining = static_cast<uint32_t>(8u * words - available);
                break;
            }
            if (GBIFunction handler = gbi->handlers[command]) {
                // The handler gets a copy, so the step to the next command depends on the length
                // table alone, whatever the handler does to its cursor.
                const DisplayListCommand* copy = cursor;
                handler(state_, copy);
            } else {
                ++skippedCommands_;
            }
        }
        // Only the extended function gets the real cursor here, and clearing it ends the range.
        if (!cursor) break;
        cursor += words;
    }
    return state_->displayListTimer.end();
}

void DisplayListProcessor::walk(uint32_t address) {
    static cvlog::Limiter noFamily(1), outside(4), tooLong(4);
    if (!currentGBI_) {
        if (noFamily.allow())
            cvlog::log(cvlog::Renderer, "display lists are skipped: the microcode was not recognised");
        return;
    }
    const uint8_t* const base = state_->rdram();
    const DisplayListCommand* cursor = reinterpret_cast<const DisplayListCommand*>(state_->fromRDRAM(address));
    if (!cursor) {
        if (outside.allow()) cvlog::log(cvlog::Renderer, "display list at 0x%X is outside RDRAM: skipped", address);
        return;
    }
    // Taken before the first command, so that a cut list can drop the calls it opened without
    // touching older entries.
    const size_t depthAtStart = state_->displayListDepth();
    uint32_t budget = commandBudget_;
    for (;;) {
        // The table is looked up afresh for each command, because a handler may load another
        // microcode in the middle of the list.
        const uint8_t opcode = cursor->opcode();
        if (extendedOpcode_ != 0 && opcode == extendedOpcode_) {
            extendedFunction_(state_, cursor);
        } else if (GBIFunction handler = currentGBI_->handlers[opcode]) {
            handler(state_, cursor);
        } else {
            ++skippedCommands_;
        }
        if (!cursor) return;
        // This step is why a branch sets the cursor one command early: for a target of 0x1000 the
        // handler leaves it at 0xFF8.
        ++cursor;
        // The handlers keep their targets inside RDRAM; a list that runs off the end
        // of RDRAM, or on for ever, is cut here.
        const size_t offset = static_cast<size_t>(reinterpret_cast<const uint8_t*>(cursor) - base);
        // Leaves room for a whole command. The offset is unsigned, so a cursor below the base
        // wraps to a huge value and is cut too.
        if (offset > vuderu::kRdramSize - sizeof(DisplayListCommand)) [[unlikely]] {
            if (outside.allow())
                cvlog::log(cvlog::Renderer, "display list at 0x%X runs past the end of RDRAM: cut", address);
            break;
        }
        if (--budget == 0) [[unlikely]] {
            if (tooLong.allow())
                cvlog::log(cvlog::Renderer, "display list at 0x%X runs more than %u commands: cut", address,
                           commandBudget_);
            break;
        }
        // A load inside the list may have found no family, and the next pass would read its table
        // through null.
        if (!currentGBI_) [[unlikely]] break;
    }
    // Reached only by the cuts above; a list ended by a handler returns earlier.
    state_->truncateDisplayListStack(depthAtStart);
}

GBI* DisplayListProcessor::rdpGBI() { return gbiManager_.getGBIForRDP(); }

}  // namespace VE64
