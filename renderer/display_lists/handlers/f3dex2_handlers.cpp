// The geometry commands of the F3DEX2 family (the game's own command set) and its
// two variants: vertices, triangles, matrices, modes, words and memory moves.
#include "renderer/display_lists/records/display_list.h"
#include "renderer/display_lists/state/processor_calls.h"
#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"

namespace VE64 {
namespace {

void vertex(State* state, const DisplayListCommand*& cursor) {
    const uint32_t count = cursor->p0(12, 8);
    // Bits 1-7 hold the index after the last vertex, not the first one. w0 0x0100400C has count 4
    // and end 6, so loading starts at 2. The subtraction is signed because a count above the end
    // gives a negative first index, which reaches setVertex as such.
    const int32_t first = static_cast<int32_t>(cursor->p0(1, 7)) - static_cast<int32_t>(count);
    state->rsp()->setVertex(cursor->w1, count, first);
}

// The index is stored doubled, and bits 16-23 name the attribute to replace by w1.
void modifyVertex(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->modifyVertex(static_cast<uint16_t>(cursor->p0(1, 15)), static_cast<uint16_t>(cursor->p0(16, 8)),
                               cursor->w1);
}

void branchZ(State* state, const DisplayListCommand*& cursor) {
    // The branch target was left in rdpHalf1 by an earlier command, and the RSP moves the cursor
    // if the branch is taken.
    state->rsp()->branchZ(state->rdpHalf1, cursor->p0(1, 11), cursor->w1, cursor);
}

void branchW(State* state, const DisplayListCommand*& cursor) {
    // Reads a vertex index of 7 bits, where branchZ reads 11, and otherwise takes its target the
    // same way.
    state->rsp()->branchW(state->rdpHalf1, cursor->p0(1, 7), cursor->w1, cursor);
}

// Indices are stored doubled: the bytes 0, 2, 4 are vertices 0, 1, 2. Unlike the F3D triangle,
// they sit in w0.
void triangle1(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->drawIndexedTri(cursor->p0(17, 7), cursor->p0(9, 7), cursor->p0(1, 7));
}

void triangle2(State* state, const DisplayListCommand*& cursor) {
    RSP& rsp = *state->rsp();
    rsp.drawIndexedTri(cursor->p0(17, 7), cursor->p0(9, 7), cursor->p0(1, 7));
    rsp.drawIndexedTri(cursor->p1(17, 7), cursor->p1(9, 7), cursor->p1(1, 7));
}

void special1(State* state, const DisplayListCommand*& cursor) {
    // The link to the processor may be null, and so may its family; either way the command does
    // nothing. It also needs a parameter of 1 and a family marked hVariant.
    const ProcessorCalls* processor = state->links().displayListProcessor;
    const GBI* gbi = processor ? processor->currentGBI() : nullptr;
    if (cursor->p0(0, 8) == 1 && gbi && gbi->flags.hVariant) state->rsp()->updateModelViewProjection();
}

void texture(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setTexture(static_cast<uint8_t>(cursor->p0(8, 3)), static_cast<uint8_t>(cursor->p0(11, 3)),
                             static_cast<uint8_t>(cursor->p0(1, 7)), static_cast<uint16_t>(cursor->p1(16, 16)),
                             static_cast<uint16_t>(cursor->p1(0, 16)));
}

// w1 is a size in bytes, 64 for each matrix, so 0x80 pops two and anything under 64 pops none.
void popMatrix(State* state, const DisplayListCommand*& cursor) { state->rsp()->popMatrices(cursor->w1 >> 6); }

// One command carries both masks, 24 bits in w0 and 32 in w1, where F3D has separate commands to
// clear and to set.
void geometryMode(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->modifyGeometryMode(cursor->p0(0, 24), cursor->w1);
}

void matrix(State* state, const DisplayListCommand*& cursor) {
    RSP& rsp = *state->rsp();
    // The push bit is stored inverted in this numbering, so the XOR restores it before the RSP
    // reads the parameters.
    rsp.matrix(cursor->w1, static_cast<uint8_t>(cursor->p0(0, 8) ^ rsp.pushFlag));
}

void moveWord(State* state, const DisplayListCommand*& cursor) {
    RSP& rsp = *state->rsp();
    // Offset in the low half and index in bits 16-23, the reverse of the F3D layout.
    const uint32_t offset = cursor->p0(0, 16);
    switch (cursor->p0(16, 8)) {
        case 0: rsp.modifyMatrix(static_cast<uint16_t>(offset), cursor->w1); break;
        // Each light takes 24 bytes, so 48 means two. Nothing is subtracted here, unlike in F3D.
        case 2: rsp.setLightCount(cursor->w1 / 24); break;
        case 4: rsp.setClipRatio((offset - 4) >> 3, static_cast<uint32_t>(static_cast<int16_t>(cursor->w1))); break;
        // The offset is four bytes per segment: 0x18 is segment 6.
        case 6: rsp.setSegment(cursor->p0(2, 4), cursor->w1); break;
        case 8: rsp.setFog(cursor->p1(16, 16), cursor->p1(0, 16)); break;
        case 10: rsp.setLightColor(offset / 24, cursor->w1); break;
        // A zero word asks for the combined matrix to be worked out again, and any other value
        // marks it as current.
        case 12: rsp.setModelViewProjectionChanged(cursor->w1 == 0); break;
        default: break;
    }
}

void moveMemory(State* state, const DisplayListCommand*& cursor) {
    RSP& rsp = *state->rsp();
    switch (cursor->p0(0, 8)) {
        case 8: rsp.setViewport(cursor->w1); break;
        case 10: {
            const uint32_t o = cursor->p0(8, 8);
            // The offset comes in units of 8 bytes and a slot is three units, so k is the slot
            // number. Values 0 to 5 are the look-at slots 0 and 1; from 6 on come the lights, so 6
            // is slot 2 and light 0, and 9 is slot 3 and light 1.
            const uint32_t k = (o & 31) / 3;
            if (((o >> 1) & 15) < 3)
                rsp.setLookAt(k, cursor->w1);
            else
                rsp.setLight(k - 2, cursor->w1);  // light 8 and above: refused by the RSP
            break;
        }
        case 14: rsp.forceMatrix(cursor->w1); break;
        default: break;
    }
}

// G_SETOTHERMODE_L/H: length w0 0..7 + 1, shift 31 - w0 0..7 - w0 8..15 (at least 0).
void otherModeField(const DisplayListCommand& c, uint32_t& length, uint32_t& shift) {
    // For 29 bits from bit 3, the low byte is 28 and the next one 0: length 28 + 1 = 29, shift 31
    // - 28 - 0 = 3. The sum is signed so that a pair reaching below bit 0 is held at shift 0
    // instead of wrapping.
    const int32_t lengthField = static_cast<int32_t>(c.p0(0, 8));
    length = static_cast<uint32_t>(lengthField) + 1;
    const int32_t s = 31 - lengthField - static_cast<int32_t>(c.p0(8, 8));
    shift = static_cast<uint32_t>(s < 0 ? 0 : s);
}

void setOtherModeL(State* state, const DisplayListCommand*& cursor) {
    uint32_t length, shift;
    otherModeField(*cursor, length, shift);
    state->rsp()->setOtherModeL(length, shift, cursor->w1);
}

void setOtherModeH(State* state, const DisplayListCommand*& cursor) {
    uint32_t length, shift;
    otherModeField(*cursor, length, shift);
    state->rsp()->setOtherModeH(length, shift, cursor->w1);
}

// Replaces the whole mode at once, with 24 bits from w0 and 32 from w1, so no length or shift is
// needed.
void setOtherMode(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setOtherMode(cursor->p0(0, 24), cursor->w1);
}

}  // namespace

// setUpFamily calls this after the shared entries and image commands are in place, so an entry set
// here wins over an earlier one.
void setUpF3DEX2Handlers(GBI& gbi, GBIFamily family) {
    gbi.handlers[kF3DEX2Vertex] = &vertex;
    gbi.handlers[kF3DEX2ModifyVertex] = &modifyVertex;
    gbi.handlers[kF3DEX2CullDisplayList] = &ignoreCommand;
    // Only F3DZEX2 tests w; both handlers share this opcode, so the choice has to be made when the
    // table is built.
    gbi.handlers[kF3DEX2Branch] = family == GBIFamily::F3DZEX2 ? &branchW : &branchZ;
    gbi.handlers[kF3DEX2Triangle1] = &triangle1;
    gbi.handlers[kF3DEX2Triangle2] = &triangle2;
    // A quadrangle arrives already split into two triangles, one in each word, so it needs no
    // handler of its own.
    gbi.handlers[kF3DEX2Quadrangle] = &triangle2;
    gbi.handlers[kF3DEX2Line3D] = &ignoreCommand;
    gbi.handlers[kF3DEX2Special1] = &special1;
    gbi.handlers[kF3DEX2DmaIo] = &ignoreCommand;
    gbi.handlers[kF3DEX2Texture] = &texture;
    gbi.handlers[kF3DEX2PopMatrix] = &popMatrix;
    gbi.handlers[kF3DEX2GeometryMode] = &geometryMode;
    gbi.handlers[kF3DEX2Matrix] = &matrix;
    gbi.handlers[kF3DEX2MoveWord] = &moveWord;
    gbi.handlers[kF3DEX2MoveMemory] = &moveMemory;
    gbi.handlers[kF3DEX2SetOtherModeL] = &setOtherModeL;
    gbi.handlers[kF3DEX2SetOtherModeH] = &setOtherModeH;
    gbi.handlers[inDisplayList(kRDPSetOtherModes)] = &setOtherMode;
}

}  // namespace VE64
