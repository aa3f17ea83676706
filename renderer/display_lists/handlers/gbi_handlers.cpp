/*
 * Builds the handler table of a microcode family and supplies the handlers that families share:
 * calls, returns, half words, microcode loads and image addresses. setUpFamily installs the shared
 * entries at the family's numbering, then the image commands, then hands over to the family's own
 * set-up, which may overwrite them. Handlers pass data on through State, where a half word waits
 * for a later command and return addresses are stacked. Extended commands use a second table,
 * which installExtendedCommandTable must fill before extendedCommandDispatch can find a handler.
 */
#include "renderer/display_lists/handlers/gbi_handlers.h"

#include <cstring>

#include "common/log.h"
#include "renderer/display_lists/state/processor_calls.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"

namespace VE64 {
namespace {

// Starts out all null, so an op that is never installed is ignored by the dispatch instead of
// calling through garbage.
GBIFunction gExtendedCommands[kExtendedCommandCount] = {};

// Where the cursor goes for a call or branch to a segmented address, or null
// (with one report) when the target is not a whole command inside RDRAM.
const DisplayListCommand* branchTarget(State* state, uint32_t segmented) {
    const uint32_t address = state->rsp()->fromSegmentedMasked(segmented);
    // Asks for room for a whole command, so a target in the last few bytes of RDRAM is refused
    // before the walk can read it.
    if (uint8_t* host = state->fromRDRAM(address, sizeof(DisplayListCommand)))
        return reinterpret_cast<const DisplayListCommand*>(host);
    static cvlog::Limiter limiter(4);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer, "display list at 0x%X: call or branch to 0x%08X (0x%X) is outside RDRAM: skipped",
                   state->displayListAddress, segmented, address);
    return nullptr;
}

// The walk advances the cursor by one command after each handler.
void jump(const DisplayListCommand*& cursor, const DisplayListCommand* target) { cursor = target - 1; }

// The same key has different bits in the two numberings: key 1 is 0x1 for F3D and 0x4 for F3DEX2.
// A new key needs a value in both rows, a larger array size and a longer loop.
void setConstants(GBI& gbi, bool f3dex2Column) {
    // Keys: 0 MTX_MODELVIEW, 1 MTX_PROJECTION, 2 MTX_MUL, 3 MTX_LOAD, 4 MTX_NOPUSH,
    // 5 MTX_PUSH, 6 TEXTURE_ENABLE, 7 SHADING_SMOOTH, 8 CULL_FRONT, 9 CULL_BACK,
    // 10 CULL_BOTH.
    static constexpr uint32_t kF3D[11] = {0, 0x1, 0, 0x2, 0, 0x4, 0x2, 0x200, 0x1000, 0x2000, 0x3000};
    static constexpr uint32_t kF3DEX2[11] = {0, 0x4, 0, 0x2, 0, 0x1, 0, 0x200000, 0x200, 0x400, 0x600};
    for (uint32_t key = 0; key < 11; ++key) gbi.constants[key] = f3dex2Column ? kF3DEX2[key] : kF3D[key];
}

// Kept until a later command needs it: loadUcode takes its data address from here, and the
// branches on z and w their target.
void rdpHalf1(State* state, const DisplayListCommand*& cursor) { state->rdpHalf1 = cursor->w1; }
void rdpHalf2(State* state, const DisplayListCommand*& cursor) { state->rdpHalf2 = cursor->w1; }

void loadUcode(State* state, const DisplayListCommand*& cursor) {
    // The text address is in the command itself and the data address in the last half word, so
    // that command must run first. `false` marks a load from inside a list and so selects the
    // family's second reset handler.
    if (ProcessorCalls* processor = state->links().displayListProcessor)
        processor->loadUcodeGBI(cursor->w1, state->rdpHalf1, false);
}

// The image commands of the display-list families: segmented addresses.
void setColorImageSegmented(State* state, const DisplayListCommand*& cursor) {
    // The width is stored less one: a field of 319 means 320 pixels. The address is passed on
    // still segmented, for the RSP to resolve.
    state->rsp()->setColorImage(static_cast<uint8_t>(cursor->word0Bits(21, 3)),
                                static_cast<uint8_t>(cursor->word0Bits(19, 2)),
                                static_cast<uint16_t>(cursor->word0Bits(0, 12) + 1), cursor->w1);
}
void setDepthImageSegmented(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setDepthImage(cursor->w1);
}
void setTextureImageSegmented(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setTextureImage(static_cast<uint8_t>(cursor->word0Bits(21, 3)),
                                  static_cast<uint8_t>(cursor->word0Bits(19, 2)),
                                  static_cast<uint16_t>(cursor->word0Bits(0, 12) + 1), cursor->w1);
}

// loadUcodeGBI hands the reset handlers a null cursor, so none of them may read it.
void resetF3D(State* state, const DisplayListCommand*&) {
    static constexpr float kX[3] = {0.0f, 1.0f, 0.0f}, kY[3] = {1.0f, 0.0f, 0.0f};
    state->rsp()->setLookAtVectors(kX, kY);
    state->rsp()->setFog(256, 0);
}
void resetF3DEX2(State* state, const DisplayListCommand*&) { state->rsp()->setClipRatioAll(2); }
void resetS2DEX(State* state, const DisplayListCommand*&) { state->rsp()->objRenderMode = 0; }
void resetS2DEX2(State* state, const DisplayListCommand*&) {
    RSP& rsp = *state->rsp();
    rsp.objRenderMode = 0;
    // Clears what was loaded under the previous microcode, so that no object texture is taken as
    // already present.
    std::memset(rsp.objTextureBuffer, 0, sizeof(rsp.objTextureBuffer));
    std::memset(rsp.objTextureStatus, 0, sizeof(rsp.objTextureStatus));
    rsp.objTextureState = 0x80;
}

// The shared entries at the F3D numbering (F3D, its variants, F3DEX, S2DEX).
void setUpF3DNumbering(GBI& gbi, bool loadUcodeEntry) {
    setConstants(gbi, false);
    gbi.handlers[0x00] = &extendedMode;
    gbi.handlers[0x06] = &displayListCall;
    gbi.handlers[0xB8] = &endDisplayList;
    gbi.handlers[0xB4] = &rdpHalf1;
    gbi.handlers[0xB3] = &rdpHalf2;
    // Only F3DEX and S2DEX ask for this entry; for F3D and its variants 0xAF stays without a
    // handler.
    if (loadUcodeEntry) gbi.handlers[0xAF] = &loadUcode;
}

// The shared entries at the F3DEX2 numbering (F3DEX2, F3DZEX2, L3DEX2, S2DEX2).
void setUpF3DEX2Numbering(GBI& gbi) {
    setConstants(gbi, true);
    gbi.handlers[kF3DEX2LoadUcode] = &loadUcode;
    gbi.handlers[kF3DEX2DisplayList] = &displayListCall;
    gbi.handlers[kF3DEX2EndDisplayList] = &endDisplayList;
    gbi.handlers[kF3DEX2ExtendedMode] = &extendedMode;
    gbi.handlers[kF3DEX2RDPHalf1] = &rdpHalf1;
    gbi.handlers[kF3DEX2RDPHalf2] = &rdpHalf2;
}

// Extended operations that only set a value of the state for the workload.
void extendedFrameRate(State* state, const DisplayListCommand*& cursor) { state->setExtendedValue16(cursor->w1); }
void extendedRenderToRAM(State* state, const DisplayListCommand*& cursor) { state->setRenderToRAM(cursor->w1); }
void extendedScale(State* state, const DisplayListCommand*& cursor) { state->setExtendedScale(cursor->w1); }
void extendedAddressing(State* state, const DisplayListCommand*& cursor) { state->setExtendedAddressing(cursor->w1); }
void extendedPair(State* state, const DisplayListCommand*& cursor) { state->setExtendedPair(cursor->w1); }

}  // namespace

void displayListCall(State* state, const DisplayListCommand*& cursor) {
    // The target is checked before anything is pushed, so a bad address leaves the stack as it was
    // and the list goes on with the next command.
    const DisplayListCommand* target = branchTarget(state, cursor->w1);
    if (!target) return;
    const bool branch = (cursor->w0 >> 16) & 1;
    // Bit 16 of w0 makes this a branch, which keeps no return address. When the push is refused,
    // the call is skipped too, since the list could not come back.
    if (!branch && !state->pushReturnAddress(cursor)) return;
    jump(cursor, target);
}

// The address popped is that of the calling command, and the walk's own step then moves on to the
// one after it. A null result ends the walk.
void endDisplayList(State* state, const DisplayListCommand*& cursor) { cursor = state->popReturnAddress(); }

void extendedMode(State* state, const DisplayListCommand*& cursor) {
    // This handler sits on an ordinary opcode, so a command without the signature must pass with
    // no effect.
    if ((cursor->w0 & 0xFFFFFF) != kExtendedModeSignature) return;
    // The top four bits pick the operation and the other 28 are its argument: 0x36001000 is
    // operation 3 on the segmented address 0x06001000.
    const uint32_t argument = cursor->w1 & 0x0FFFFFFF;
    switch (cursor->w1 >> 28) {
        case 0: {  // probe: tells the game the renderer is there
            const uint32_t address = state->rsp()->fromSegmentedMasked(argument);
            if (uint8_t* host = state->fromRDRAM(address, 4)) {
                // Stored in host byte order, the same order in which the walk reads command words
                // straight from RDRAM.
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
            const DisplayListCommand* target = branchTarget(state, argument);
            if (!target) break;
            // Operation 3 is a call and 4 a branch, so only 3 pushes a return address. As in
            // displayListCall, a refused push skips the jump.
            if ((cursor->w1 >> 28) == 3 && !state->pushReturnAddress(cursor)) break;
            jump(cursor, target);
            break;
        }
        default: break;
    }
}

void ignoreCommand(State*, const DisplayListCommand*&) {}

void fullSyncCommand(State* state, const DisplayListCommand*&) {
    state->completeWorkload();
    state->fullSync();
}

void extendedCommandDispatch(State* state, const DisplayListCommand*& cursor) {
    const uint32_t op = cursor->w0 & 0xFFFFFF;
    // The op is 24 bits wide, so it must be checked before it indexes the table. An op that is out
    // of range or has no handler consumes only its own command, and the walk then runs whatever
    // follows it as ordinary commands.
    if (op >= kExtendedCommandCount) return;
    if (GBIFunction handler = gExtendedCommands[op]) handler(state, cursor);
}

void installExtendedCommandTable() {
    // A static initialised by a lambda runs its body once, however often the function is called,
    // and C++ makes that hold across threads too.
    [[maybe_unused]] static const bool installed = [] {
        installExtendedCommands(gExtendedCommands);
        gExtendedCommands[9] = &extendedFrameRate;
        gExtendedCommands[18] = &extendedRenderToRAM;
        gExtendedCommands[43] = &extendedScale;
        gExtendedCommands[44] = &extendedAddressing;
        gExtendedCommands[50] = &extendedPair;
        return true;
    }();
}

// An unlisted family returns from the default case with its table untouched, before the image
// commands are set.
void setUpFamily(GBI& gbi, GBIFamily family) {
    switch (family) {
        case GBIFamily::F3D:
        case GBIFamily::F3DTitleA:  // F3D with a four-triangle command
        case GBIFamily::F3DTitleB:  // F3D with colour-indexed vertices
            setUpF3DNumbering(gbi, false);
            gbi.resetHandlers[0] = &resetF3D;
            break;
        case GBIFamily::F3DTitleC:  // F3D with indices scaled by 5: its half words moved
            setUpF3DNumbering(gbi, false);
            // The shared set-up has just put the half words at 0xB4 and 0xB3, so this has to
            // follow it. The first moves to 0xB3, the second to 0xB2, and 0xB4 is emptied so that
            // it cannot overwrite the first.
            gbi.handlers[0xB4] = nullptr;
            gbi.handlers[0xB3] = &rdpHalf1;
            gbi.handlers[0xB2] = &rdpHalf2;
            gbi.resetHandlers[0] = &resetF3D;
            break;
        case GBIFamily::F3DEX:
            setUpF3DNumbering(gbi, true);
            // Both entries are set because F3DEX can also be loaded from inside a list; plain F3D,
            // which has no load command, sets only the first.
            gbi.resetHandlers[0] = gbi.resetHandlers[1] = &resetF3D;
            break;
        case GBIFamily::S2DEX:
            setUpF3DNumbering(gbi, true);
            gbi.resetHandlers[0] = &resetS2DEX;
            break;
        case GBIFamily::F3DEX2:
        case GBIFamily::F3DZEX2:
        case GBIFamily::L3DEX2:
            setUpF3DEX2Numbering(gbi);
            gbi.resetHandlers[0] = gbi.resetHandlers[1] = &resetF3DEX2;
            break;
        case GBIFamily::S2DEX2:
            setUpF3DEX2Numbering(gbi);
            gbi.resetHandlers[0] = gbi.resetHandlers[1] = &resetS2DEX2;
            break;
        default: return;
    }
    // Display lists give segmented addresses, so the three image commands need these handlers in
    // each family that reaches this point.
    gbi.handlers[inDisplayList(kRDPSetColorImage)] = &setColorImageSegmented;
    gbi.handlers[inDisplayList(kRDPSetDepthImage)] = &setDepthImageSegmented;
    gbi.handlers[inDisplayList(kRDPSetTextureImage)] = &setTextureImageSegmented;
    // The geometry commands of each family come with their own handler files,
    // the F3DEX2 family's (the game's own) first.
    if (family == GBIFamily::F3DEX2 || family == GBIFamily::F3DZEX2 || family == GBIFamily::L3DEX2) {
        setUpF3DEX2Handlers(gbi, family);
        return;
    }
    if (family == GBIFamily::F3D || family == GBIFamily::F3DTitleA || family == GBIFamily::F3DTitleB ||
        family == GBIFamily::F3DTitleC || family == GBIFamily::F3DEX) {
        setUpF3DHandlers(gbi, family);
        return;
    }
    // Only S2DEX and S2DEX2 are left here: the switch has turned away unlisted families, and the
    // two tests above have returned for the rest.
    setUpS2DEXHandlers(gbi, family);
}

}  // namespace VE64
