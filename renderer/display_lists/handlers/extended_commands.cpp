// The renderer's extended commands (opcodes 0-51 under the opcode the game
// enabled): aligned rectangles, scissors and viewports, stacks of the colours and
// modes, float matrices, transform groups, vertices with their previous
// positions, attribute sources and per-workload values. A command that spans
// several 8-byte commands consumes them by advancing the cursor.
#include "renderer/display_lists/records/display_list.h"
#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"

#include "common/log.h"

namespace VE64 {
namespace {

using Cursor = const DisplayListCommand*&;

// Both helpers sign-extend: for 0xFFFF0004, high16 gives -1 and low16 gives 4.
int32_t high16(uint32_t word) { return static_cast<int16_t>(word >> 16); }
int32_t low16(uint32_t word) { return static_cast<int16_t>(word & 0xFFFF); }

// The `count` commands after the cursor, consumed; null (nothing consumed) when a
// list inside RDRAM would run past its end.
const DisplayListCommand* consume(State* state, Cursor cursor, uint32_t count) {
    const auto* at = reinterpret_cast<const uint8_t*>(cursor);
    const uint8_t* rdram = state->rdram();
    constexpr size_t kRdramSize = 8u << 20;
    // The size test counts the command itself plus its operands. A command at 0x7FFFF8 with one
    // operand would end at 0x800008, past 0x800000, so it is refused. A cursor outside RDRAM is
    // not tested, because this limit says nothing about it.
    if (at >= rdram && at < rdram + kRdramSize &&
        static_cast<size_t>(at - rdram) + 8 * (size_t{count} + 1) > kRdramSize) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer, "extended command at the end of RDRAM lacks its following commands: skipped");
        return nullptr;
    }
    // The cursor is left on the last operand, not after it, because the walk adds one more step
    // once the handler returns.
    const DisplayListCommand* next = cursor + 1;
    cursor += count;
    return next;
}

// Sets the origins alone; the offsets and bounds keep the defaults of AlignmentRecord.
AlignmentRecord alignment(uint16_t left, uint16_t right) {
    AlignmentRecord a;
    a.originLeft = left;
    a.originRight = right;
    return a;
}

// Op 2: the flip flag is bit 7 of the first w1, inside the left origin's field
// (so a left origin with bit 4 set flips).
void texRectAligned(State* state, Cursor cursor) {
    // The handlers that need w1 copy it before consume, because consume moves the cursor they
    // would read it from.
    const uint32_t w1 = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, 2);
    if (!c) return;
    // The origins sit at bits 3-14 and 15-26 of w1, above the three bits of the fifth argument.
    // All eight halves of the two operands are signed.
    state->rdp()->drawTexRectAligned(high16(c[0].w0), low16(c[0].w0), high16(c[0].w1), low16(c[0].w1),
                                     static_cast<uint8_t>(w1 & 7), static_cast<int16_t>(high16(c[1].w0)),
                                     static_cast<int16_t>(low16(c[1].w0)), static_cast<int16_t>(high16(c[1].w1)),
                                     static_cast<int16_t>(low16(c[1].w1)), (w1 >> 7) & 1,
                                     alignment((w1 >> 3) & 0xFFF, (w1 >> 15) & 0xFFF));
}

// The left origin is bits 0-11 and the right one bits 12-23, so w1 0x200400 means left 0x400 and
// right 0x200.
void fillRectAligned(State* state, Cursor cursor) {
    const uint32_t w1 = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, 1);
    if (!c) return;
    state->rdp()->fillRectangleAligned(high16(c->w0), low16(c->w0), high16(c->w1), low16(c->w1),
                                       alignment(w1 & 0xFFF, (w1 >> 12) & 0xFFF));
}

// Carries a single origin, and passes zero for the last two arguments. The operand's w0 is not
// used.
void viewportAligned(State* state, Cursor cursor) {
    const uint32_t w1 = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, 1);
    if (!c) return;
    state->rsp()->setViewportWith(c->w1, static_cast<uint16_t>(w1 & 0xFFF), 0, 0);
}

// Two mode bits come first, which pushes the origins up to bits 2-13 and 14-25, two higher than in
// fillRectAligned.
void scissorAligned(State* state, Cursor cursor) {
    const uint32_t w1 = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, 1);
    if (!c) return;
    state->rdp()->setScissorAligned(static_cast<uint8_t>(w1 & 3), high16(c->w0), low16(c->w0), high16(c->w1),
                                    low16(c->w1), alignment((w1 >> 2) & 0xFFF, (w1 >> 14) & 0xFFF));
}

// Origins from w1, offsets from the next command.
bool readAlignment(State* state, Cursor cursor, AlignmentRecord& a, uint32_t count) {
    const uint32_t w1 = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, count);
    if (!c) return false;
    // Replaces the whole record, so nothing the caller left in it survives. When consume fails,
    // the record is not touched and the caller must not use it.
    a = alignment(w1 & 0xFFF, (w1 >> 12) & 0xFFF);
    a.offsetLeft = high16(c[0].w0);
    a.offsetTop = low16(c[0].w0);
    a.offsetRight = high16(c[0].w1);
    a.offsetBottom = low16(c[0].w1);
    // Only the two-operand form carries bounds. They are read unsigned, so 0xFFFF is 65535 here,
    // whereas it is -1 in an offset above.
    if (count == 2) {
        a.minX = static_cast<int32_t>(c[1].w0 >> 16);
        a.minY = static_cast<int32_t>(c[1].w0 & 0xFFFF);
        a.maxX = static_cast<int32_t>(c[1].w1 >> 16);
        a.maxY = static_cast<int32_t>(c[1].w1 & 0xFFFF);
    }
    return true;
}

void rectAlign(State* state, Cursor cursor) {
    AlignmentRecord a;
    if (readAlignment(state, cursor, a, 1)) state->rdp()->setRectAlign(a);
}

// Asks for two operands where rectAlign asks for one, since the scissor's record also needs its
// bounds. With a count of 1 the second operand would be run as an ordinary command.
void scissorAlign(State* state, Cursor cursor) {
    AlignmentRecord a;
    if (readAlignment(state, cursor, a, 2)) state->rdp()->setScissorAlign(a);
}

// Changes the alignment without naming a viewport: the operand's w0 holds two signed offsets and
// its w1 is not used.
void viewportAlign(State* state, Cursor cursor) {
    const uint32_t w1 = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, 1);
    if (!c) return;
    state->rsp()->setViewportAlign(static_cast<uint16_t>(w1 & 0xFFF), static_cast<int16_t>(c->w0 >> 16),
                                   static_cast<int16_t>(c->w0 & 0xFFFF));
}

void beginVertexTest(State* state, Cursor cursor) { state->rsp()->beginVertexTest(cursor->w1 & 0xFF); }
void endVertexTest(State* state, Cursor) { state->rsp()->endVertexTest(); }

// Shared by ops 12 and 19, which differ only in `edit`. The group id is the whole first w1, and
// the operand's w0 packs the settings.
void transformGroup(State* state, Cursor cursor, bool edit) {
    const uint32_t id = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, 1);
    if (!c) return;
    const uint32_t w = c->w0;
    // Cuts `width` bits out of w starting at bit `at`: with w 0x18, field(3, 2) is 3 and lands in
    // settings[1]. The array follows the order listed below, not the bit order, so entry 7 comes
    // from bits 22-23 and entry 8 from bits 15-16.
    const auto field = [w](uint32_t at, uint32_t width) { return static_cast<uint8_t>((w >> at) & ((1u << width) - 1)); };
    // flag, pos, rot, sca, skew, persp, vert, tc, tile, lookat, order, aspect, edit.
    const uint8_t settings[13] = {field(2, 1),  field(3, 2),  field(5, 2),  field(7, 2),  field(9, 2),
                                  field(11, 2), field(13, 2), field(22, 2), field(15, 2), field(24, 2),
                                  field(17, 2), field(20, 2), field(19, 1)};
    // Bits 0 and 1 of w are passed on their own and are not part of the array. `edit` fills both
    // of the last two arguments.
    state->rsp()->setTransformGroup(id, w & 1, (w >> 1) & 1, settings, edit, edit);
}
void recordTransformGroup(State* state, Cursor cursor) { transformGroup(state, cursor, false); }
void editTransformGroups(State* state, Cursor cursor) { transformGroup(state, cursor, true); }

void popTransformGroups(State* state, Cursor cursor) {
    state->rsp()->popTransformGroups(static_cast<uint8_t>(cursor->w1 & 0xFF), (cursor->w0 >> 8) & 1);
}

void drawFlag0(State* state, Cursor cursor) { state->rdp()->setExtendedDrawFlag0(cursor->w1 & 1); }
void drawFlags12(State* state, Cursor cursor) { state->rdp()->setExtendedDrawFlags12(cursor->w1 & 3); }
void drawFlag3(State* state, Cursor cursor) { state->rdp()->setExtendedDrawFlag3(cursor->w1 & 1); }
void forceBranch(State* state, Cursor cursor) { state->rsp()->setForceBranch(cursor->w1 & 1); }

// The count is bits 8-15 of w1 and the first index bits 0-7, so w1 0x0410 asks for 4 vertices from
// index 16. The address is in the operand's w1.
void vertexWithPrevious(State* state, Cursor cursor) {
    const uint32_t w1 = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, 1);
    if (!c) return;
    state->rsp()->setVertexWithPrevious(c->w1, (w1 >> 8) & 0xFF, static_cast<int32_t>(w1 & 0xFF));
}

void extendedMatrixA(State* state, Cursor cursor) { state->rsp()->setExtendedMatrix(0, cursor->w1); }
void extendedMatrixB(State* state, Cursor cursor) { state->rsp()->setExtendedMatrix(1, cursor->w1); }
// The command's bit means clipping is on, while setNoN takes the opposite sense, hence the
// comparison with 0.
void nearClipping(State* state, Cursor cursor) { state->rsp()->setNoN((cursor->w1 & 1) == 0); }

void floatMatrix(State* state, Cursor cursor) {
    const uint32_t w1 = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, 1);
    if (!c) return;
    RSP& rsp = *state->rsp();
    // The same XOR as in the F3DEX2 matrix handler: the bits of pushFlag are flipped before the
    // RSP sees the parameters. With a pushFlag of 1, a byte of 3 becomes 2. The cast keeps the
    // result to one byte.
    rsp.matrixFloat(c->w1, static_cast<uint8_t>((w1 & 0xFF) ^ rsp.pushFlag));
}

// Bit 0 of w1 is the first argument and bits 1-4 the source, so w1 3 passes 1 and source 1. Both
// words of the operand are handed on unchanged.
void attributeSource(State* state, Cursor cursor) {
    const uint32_t w1 = cursor->w1;
    const DisplayListCommand* c = consume(state, cursor, 1);
    if (!c) return;
    // Sources 2-15 name no table entry: the RSP refuses them.
    state->rsp()->setVertexAttributeSource(w1 & 1, (w1 >> 1) & 0xF, c->w0, c->w1);
}

void rectangleMode(State* state, Cursor cursor) { state->rdp()->setRectangleMode(cursor->w1 & 3); }

// The member function is a template argument, so each push or pop becomes a plain function that
// fits GBIFunction and needs no stored data. rdpCall does the same for the RDP.
template <void (RSP::*F)()>
void rspCall(State* state, Cursor) {
    (state->rsp()->*F)();
}
template <void (RDP::*F)()>
void rdpCall(State* state, Cursor) {
    (state->rdp()->*F)();
}

}  // namespace

// The table must have room for op 51. Ops 9, 18, 43, 44 and 50 are left alone here;
// installExtendedCommandTable fills them after this call. An entry that stays null is skipped by
// the dispatch.
void installExtendedCommands(GBIFunction* table) {
    table[0] = table[1] = &ignoreCommand;
    table[2] = &texRectAligned;
    table[3] = &fillRectAligned;
    table[4] = &viewportAligned;
    table[5] = &scissorAligned;
    table[6] = &rectAlign;
    table[7] = &viewportAlign;
    table[8] = &scissorAlign;
    table[10] = &beginVertexTest;
    table[11] = &endVertexTest;
    table[12] = &recordTransformGroup;
    table[13] = &popTransformGroups;
    table[14] = &drawFlag0;
    table[15] = &drawFlags12;
    table[16] = &drawFlag3;
    table[17] = &forceBranch;
    table[19] = &editTransformGroups;
    table[20] = &vertexWithPrevious;
    // From op 21 to op 42 the odd ops push and the even op that follows pops the same stack.
    table[21] = &rspCall<&RSP::pushViewport>;
    table[22] = &rspCall<&RSP::popViewport>;
    table[23] = &rdpCall<&RDP::pushScissor>;
    table[24] = &rdpCall<&RDP::popScissor>;
    table[25] = &rspCall<&RSP::pushOtherMode>;
    table[26] = &rspCall<&RSP::popOtherMode>;
    table[27] = &rdpCall<&RDP::pushCombine>;
    table[28] = &rdpCall<&RDP::popCombine>;
    table[29] = &rspCall<&RSP::pushProjectionMatrix>;
    table[30] = &rspCall<&RSP::popProjectionMatrix>;
    table[31] = &rdpCall<&RDP::pushEnvColor>;
    table[32] = &rdpCall<&RDP::popEnvColor>;
    table[33] = &rdpCall<&RDP::pushBlendColor>;
    table[34] = &rdpCall<&RDP::popBlendColor>;
    table[35] = &rdpCall<&RDP::pushFogColor>;
    table[36] = &rdpCall<&RDP::popFogColor>;
    table[37] = &rdpCall<&RDP::pushFillColor>;
    table[38] = &rdpCall<&RDP::popFillColor>;
    table[39] = &rdpCall<&RDP::pushPrimColor>;
    table[40] = &rdpCall<&RDP::popPrimColor>;
    table[41] = &rspCall<&RSP::pushGeometryMode>;
    table[42] = &rspCall<&RSP::popGeometryMode>;
    table[45] = &extendedMatrixA;
    table[46] = &extendedMatrixB;
    table[47] = &nearClipping;
    table[48] = &floatMatrix;
    table[49] = &attributeSource;
    table[51] = &rectangleMode;
}

}  // namespace VE64
