/*
 * Steers the walk over a game's display list: calls, branches, returns, the full sync and the
 * extended commands. A handler gets the state and the walk's cursor by reference, and moves
 * control by rewriting that cursor. setUpFamily and installRDPHandlers fill the handler table of
 * one GBI, while the extended operations sit in a single table shared by the whole process.
 * installExtendedCommandTable has to run before extendedCommandDispatch can find anything there,
 * since null entries are passed over.
 */
#include "renderer/gbi_handlers.h"

#include <atomic>
#include <cstring>

#include "common/log.h"
#include "renderer/rsp.h"
#include "renderer/state.h"

namespace VE64 {
namespace {

GBIFunction gExtendedCommands[kExtendedCommandCount] = {};

// Where the cursor goes for a call or branch to a segmented address, or null
// (with one report) when the target is not a whole command inside RDRAM.
const DisplayListCommand* branchTarget(State* state, uint32_t segmented) {
    const uint32_t address = state->rsp()->fromSegmentedMasked(segmented);
    if (uint8_t* host = state->fromRDRAM(address, sizeof(DisplayListCommand)))
        return reinterpret_cast<const DisplayListCommand*>(host);
    // One limiter for the function, so calls, branches and their extended forms draw on the same
    // allowance of reports.
    static cvlog::Limiter limiter(4);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer, "display list at 0x%X: call or branch to 0x%08X (0x%X) is outside RDRAM: skipped",
                   state->displayListAddress, segmented, address);
    return nullptr;
}

// The walk advances the cursor by one command after each handler.
void jump(const DisplayListCommand*& cursor, const DisplayListCommand* target) { cursor = target - 1; }

void setF3DEX2Constants(GBI& gbi) {
    // Rows are {index, value}. The zero rows matter as well: they overwrite what an earlier set-up
    // may have left at that index.
    static constexpr uint32_t kValues[][2] = {{0, 0},   {1, 0x4},   {2, 0},     {3, 0x2},     {4, 0},     {5, 0x1},
                                              {6, 0},   {7, 0x200000}, {8, 0x200}, {9, 0x400}, {10, 0x600}};
    for (const auto& kv : kValues) gbi.constants[kv[0]] = kv[1];
}

void setUpF3DEX2(GBI& gbi) {
    setF3DEX2Constants(gbi);
    gbi.handlers[kF3DEX2DisplayList] = &displayListCall;
    gbi.handlers[kF3DEX2EndDisplayList] = &endDisplayList;
    gbi.handlers[kF3DEX2ExtendedMode] = &extendedMode;
}

// Extended operations that only set a value of the state for the workload.
void extendedFrameRate(State* state, const DisplayListCommand*& cursor) { state->setExtendedValue16(cursor->w1); }
void extendedRenderToRAM(State* state, const DisplayListCommand*& cursor) { state->setRenderToRAM(cursor->w1); }
void extendedScale(State* state, const DisplayListCommand*& cursor) { state->setExtendedScale(cursor->w1); }
void extendedAddressing(State* state, const DisplayListCommand*& cursor) { state->setExtendedAddressing(cursor->w1); }
void extendedPair(State* state, const DisplayListCommand*& cursor) { state->setExtendedPair(cursor->w1); }

}  // namespace

void displayListCall(State* state, const DisplayListCommand*& cursor) {
    const DisplayListCommand* target = branchTarget(state, cursor->w1);
    if (!target) return;
    // Bit 16 of w0 makes it a branch: nothing is pushed, so the target's end returns to whoever
    // called the current list.
    const bool branch = (cursor->w0 >> 16) & 1;
    // Pushed only once the target is known to be usable, or a skipped call would leave a stray
    // return address. A refused push skips the call too.
    if (!branch && !state->pushReturnAddress(cursor)) return;
    jump(cursor, target);
}

// No minus one here, unlike jump: what was pushed is the call command itself, and the walk's own
// step then moves past it.
void endDisplayList(State* state, const DisplayListCommand*& cursor) { cursor = state->popReturnAddress(); }

void extendedMode(State* state, const DisplayListCommand*& cursor) {
    if ((cursor->w0 & 0xFFFFFF) != kExtendedModeSignature) return;
    // The top four bits of w1 choose the operation, the low 28 are its argument: 0x30001000 is
    // operation 3 with argument 0x1000.
    const uint32_t argument = cursor->w1 & 0x0FFFFFFF;
    switch (cursor->w1 >> 28) {
        case 0: {  // probe: tells the game the renderer is there
            const uint32_t address = state->rsp()->fromSegmentedMasked(argument);
            if (uint8_t* host = state->fromRDRAM(address, 4)) {
                const uint32_t one = 1;
                std::memcpy(host, &one, 4);
            } else {
                static cvlog::Limiter limiter(4);
                if (limiter.allow())
                    cvlog::log(cvlog::Renderer, "hook probe at 0x%X is outside RDRAM: not written", address);
            }
            break;
        }
        case 1: state->setExtendedOpcode(argument); break;
        case 2: state->clearExtendedOpcode(); break;
        case 3:
        case 4: {
            // Operation 3 is a call and 4 a branch, in the same order as displayListCall: target
            // first, then the push.
            const DisplayListCommand* target = branchTarget(state, argument);
            if (!target) break;
            if ((cursor->w1 >> 28) == 3 && !state->pushReturnAddress(cursor)) break;
            jump(cursor, target);
            break;
        }
        default: break;
    }
}

void fullSyncCommand(State* state, const DisplayListCommand*&) {
    state->completeWorkload();
    state->fullSync();
}

void extendedCommandDispatch(State* state, const DisplayListCommand*& cursor) {
    const uint32_t op = cursor->w0 & 0xFFFFFF;
    // The number comes from the game's list and can be any 24-bit value, so it is checked before
    // it indexes the table.
    if (op >= kExtendedCommandCount) return;
    if (GBIFunction handler = gExtendedCommands[op]) handler(state, cursor);
}

void installExtendedCommandTable() {
    // The initialiser of a local static runs once, even with several threads calling, so repeated
    // installs are harmless.
    [[maybe_unused]] static const bool installed = [] {
        gExtendedCommands[9] = &extendedFrameRate;
        gExtendedCommands[18] = &extendedRenderToRAM;
        gExtendedCommands[43] = &extendedScale;
        gExtendedCommands[44] = &extendedAddressing;
        gExtendedCommands[50] = &extendedPair;
        return true;
    }();
}

void installRDPHandlers(GBI& gbi, bool displayListForm) {
    gbi.handlers[displayListForm ? kFullSync : kRawFullSync] = &fullSyncCommand;
}

void setUpFamily(GBI& gbi, GBIFamily family) {
    switch (family) {
        case GBIFamily::F3DEX2:
        case GBIFamily::F3DZEX2:  // F3DEX2, then its own vertex command
        case GBIFamily::L3DEX2:   // F3DEX2, then its own line command
            setUpF3DEX2(gbi);
            return;
        default: break;
    }
    static std::atomic<uint32_t> told{0};
    // One bit per family, so the family's value must stay below 32. fetch_or returns the old mask,
    // and only the caller that finds its bit clear logs.
    const uint32_t bit = 1u << static_cast<uint32_t>(family);
    if (!(told.fetch_or(bit) & bit))
        cvlog::log(cvlog::Renderer, "microcode family %s has no command handlers yet: only its RDP commands run",
                   gbiFamilyName(family).data());
}

}  // namespace VE64
