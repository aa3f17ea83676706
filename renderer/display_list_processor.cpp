/*
 * Runs display lists one 8-byte command at a time: the opcode byte picks a handler from the table
 * of the current microcode family, and a handler may move the cursor to call, branch or skip
 * operands. loadUcodeGBI must have recognised a microcode before walk will run a command. Return
 * addresses pushed by handlers live in state_, and walk restores that stack when it has to cut a
 * list short.
 */
#include "renderer/display_list_processor.h"

#include <cstdlib>
#include <string_view>

#include "common/log.h"
#include "renderer/state.h"
#include "runtime/rdram.h"

namespace VE64 {
namespace {

// An unset or empty variable changes nothing. RDP is refused even when its name parses, so it ends
// in the same "ignored" message as an unknown name.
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

// Only this constructor reads the environment; the one taking databases leaves the family
// detection as given.
DisplayListProcessor::DisplayListProcessor() : extendedFunction_(gbiManager_.extendedFunction()) {
    applyFamilyOverride(gbiManager_);
}

DisplayListProcessor::DisplayListProcessor(std::vector<GBIDatabaseEntry> textDatabase,
                                           std::vector<GBIDatabaseEntry> dataDatabase)
    : gbiManager_(std::move(textDatabase), std::move(dataDatabase)),
      extendedFunction_(gbiManager_.extendedFunction()) {}

// Masks both addresses to 24 bits and 8-byte alignment, so 0x80123456 becomes 0x123450. Detection
// runs again only when one of the two changed, but the reset handler runs on each call that has a
// family.
void DisplayListProcessor::loadUcodeGBI(uint32_t textAddress, uint32_t dataAddress, bool fromTask) {
    textAddress &= 0xFFFFF8u;
    dataAddress &= 0xFFFFF8u;
    if (textAddress != lastTextAddress_ || dataAddress != lastDataAddress_) {
        currentGBI_ = gbiManager_.detectGBI(state_->rdram(), textAddress, dataAddress);
        lastTextAddress_ = textAddress;
        lastDataAddress_ = dataAddress;
    }
    if (!currentGBI_) return;
    // Entry 0 serves a microcode started by a task, entry 1 one loaded from inside a display list;
    // a family may leave either null.
    if (GBIFunction reset = currentGBI_->resetHandlers[fromTask ? 0 : 1]) {
        const DisplayListCommand* none = nullptr;
        reset(state_, none);
    }
}

double DisplayListProcessor::processDisplayList(uint32_t address) {
    state_->displayListTimer.start();
    state_->displayListAddress = address;
    ++state_->displayListCounter;
    walk(address);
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
    const size_t depthAtStart = state_->displayListDepth();
    uint32_t budget = kMaxCommandsPerList;
    for (;;) {
        const uint8_t opcode = cursor->opcode();
        if (extendedOpcode_ != 0 && opcode == extendedOpcode_) {
            extendedFunction_(state_, cursor);
        } else if (GBIFunction handler = currentGBI_->handlers[opcode]) {
            handler(state_, cursor);
        }
        // A null cursor is how a handler ends the list, so it must be tested before the increment.
        if (!cursor) return;
        ++cursor;
        // The handlers keep their targets inside RDRAM; a list that runs off the end
        // of RDRAM, or on for ever, is cut here.
        const size_t offset = static_cast<size_t>(reinterpret_cast<const uint8_t*>(cursor) - base);
        // A cursor below base wraps to a huge unsigned offset, so this one comparison covers both
        // ends of RDRAM.
        if (offset > vuderu::kRdramSize - sizeof(DisplayListCommand)) [[unlikely]] {
            if (outside.allow())
                cvlog::log(cvlog::Renderer, "display list at 0x%X runs past the end of RDRAM: cut", address);
            break;
        }
        if (--budget == 0) [[unlikely]] {
            if (tooLong.allow())
                cvlog::log(cvlog::Renderer, "display list at 0x%X runs more than %u commands: cut", address,
                           kMaxCommandsPerList);
            break;
        }
        // A handler can load a microcode that is not recognised, which leaves no table for the
        // next lookup.
        if (!currentGBI_) [[unlikely]] break;
    }
    // Only the cuts arrive here. Dropping what was pushed since the start keeps stale return
    // addresses out of the next walk.
    state_->truncateDisplayListStack(depthAtStart);
}

}  // namespace VE64
