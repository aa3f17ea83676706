// The geometry commands of the F3D family (F3D and its variants with the
// four-triangle command, colour-indexed vertices, and indices by 5) and of F3DEX,
// at the F3D numbering (0x01-0x09, 0xAF-0xC0).
#include <algorithm>

#include "renderer/display_lists/records/display_list.h"
#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"

namespace VE64 {
// Their own namespace: the F3DEX2 handlers' names are the same.
namespace f3d {
namespace {

void nothing(State*, const DisplayListCommand*&) {}

// Uses the parameter byte as it stands, without the pushFlag XOR of the F3DEX2 handler, because
// the two numberings encode pushing differently.
void matrix(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->matrix(cursor->w1, static_cast<uint8_t>(cursor->p0(16, 8)));
}

// G_MOVEMEM 0x9E: the forced matrix spans four commands; the three after this one
// are consumed without running, as far as RDRAM holds them.
void skipForcedMatrixCommands(State* state, const DisplayListCommand*& cursor) {
    const size_t offset = static_cast<size_t>(reinterpret_cast<const uint8_t*>(cursor) - state->rdram());
    // Counts the whole commands left after this one: at 0x7FFFF0 there are 16 / 8 - 1 = 1, so one
    // is skipped rather than three. The walk only runs commands that lie wholly inside RDRAM,
    // which keeps the quotient at 1 or more. A cursor before RDRAM wraps to a large offset and
    // skips nothing.
    const size_t after = offset < vuderu::kRdramSize ? (vuderu::kRdramSize - offset) / 8 - 1 : 0;
    cursor += std::min<size_t>(3, after);
}

// Bits 16-23 of w0 choose the destination, and w1 is the address. An index that matches no case is
// ignored.
void moveMemory(State* state, const DisplayListCommand*& cursor) {
    RSP& rsp = *state->rsp();
    const uint32_t index = cursor->p0(16, 8);
    if (index == 0x80) {
        rsp.setViewport(cursor->w1);
    } else if (index == 0x82) {
        // The slots run backwards in this numbering: 0x82 is look-at 1 and 0x84 is look-at 0.
        rsp.setLookAt(1, cursor->w1);
    } else if (index == 0x84) {
        rsp.setLookAt(0, cursor->w1);
    } else if (index >= 0x86 && index <= 0x94 && (index & 1) == 0) {
        // The even indices 0x86 to 0x94 are lights 0 to 7; 0x8A gives (0x8A - 0x86) / 2 = 2. Odd
        // values in the range are ignored.
        rsp.setLight((index - 0x86) / 2, cursor->w1);
    } else if (index == 0x9E) {
        rsp.forceMatrix(cursor->w1);
        // Must come after forceMatrix, which still needs w1 of the first command.
        skipForcedMatrixCommands(state, cursor);
    }
}

// The count is stored less one in four bits, so it ranges from 1 to 16. A byte of 0x32 in bits
// 16-23 loads 4 vertices starting at index 2.
void vertex(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setVertex(cursor->w1, cursor->p0(20, 4) + 1, static_cast<int32_t>(cursor->p0(16, 4)));
}

// Two triangles (a, b, c) and (a, c, d).
void quadrangle(RSP& rsp, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Both triangles share the edge a-c and go round in the same direction, so they face the same
    // way for culling.
    rsp.drawIndexedTri(a, b, c);
    rsp.drawIndexedTri(a, c, d);
}

// Indices are stored times 10 in this numbering: a byte of 30 is vertex 3. Any remainder is
// dropped by the division.
void quadrangleBy10(State* state, const DisplayListCommand*& cursor) {
    quadrangle(*state->rsp(), cursor->p1(24, 8) / 10, cursor->p1(16, 8) / 10, cursor->p1(8, 8) / 10,
               cursor->p1(0, 8) / 10);
}

void clearGeometryMode(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->clearGeometryMode(cursor->w1);
}

void setGeometryMode(State* state, const DisplayListCommand*& cursor) { state->rsp()->setGeometryMode(cursor->w1); }

// Length and shift are stored directly: w0 0xB900031D means 0x1D = 29 bits from bit 3. F3DEX2
// encodes the same pair differently, in otherModeField.
void setOtherModeL(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setOtherModeL(cursor->p0(0, 8), cursor->p0(8, 8), cursor->w1);
}

void setOtherModeH(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setOtherModeH(cursor->p0(0, 8), cursor->p0(8, 8), cursor->w1);
}

// Takes the whole low byte as the third argument, where the F3DEX2 handler takes only bits 1-7.
void texture(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setTexture(static_cast<uint8_t>(cursor->p0(8, 3)), static_cast<uint8_t>(cursor->p0(11, 3)),
                             static_cast<uint8_t>(cursor->p0(0, 8)), static_cast<uint16_t>(cursor->p1(16, 16)),
                             static_cast<uint16_t>(cursor->p1(0, 16)));
}

void moveWord(State* state, const DisplayListCommand*& cursor) {
    RSP& rsp = *state->rsp();
    // The index is the low byte and the offset the 16 bits above it; F3DEX2 has them the other way
    // round.
    const uint32_t offset = cursor->p0(8, 16);
    switch (cursor->p0(0, 8)) {
        // The word holds 32 for each light plus another 32, so 0x60 gives 3 - 1 = 2 lights.
        case 2: rsp.setLightCount((cursor->w1 >> 5) - 1); break;
        // Offsets 4, 12, 20 and 28 become 0 to 3. The ratio is a signed half word, so 0xFFFF is
        // widened to -1 before it is passed on.
        case 4: rsp.setClipRatio((offset - 4) >> 3, static_cast<uint32_t>(static_cast<int16_t>(cursor->w1))); break;
        // The offset is four bytes per segment, so dropping its two low bits leaves the number:
        // offset 0x18 is segment 6.
        case 6: rsp.setSegment(cursor->p0(10, 4), cursor->w1); break;
        case 8: rsp.setFog(cursor->p1(16, 16), cursor->p1(0, 16)); break;
        case 10: rsp.setLightColor(offset >> 5, cursor->w1); break;  // the RSP refuses lights past its table
        case 12:
            // A vertex takes 40 bytes here, so offset 136 is vertex 3, byte 16. F3DEX sends the
            // index and the byte separately, through modifyVertexEX.
            rsp.modifyVertex(static_cast<uint16_t>(offset / 40), static_cast<uint16_t>(offset % 40), cursor->w1);
            break;
        default: break;
    }
}

void popMatrix(State* state, const DisplayListCommand*& cursor) {
    if (cursor->w1 == 0) state->rsp()->popMatrices(1);  // the modelview stack; projection pops nothing
}

// Bits 24-31 of w1 are not read; the three indices are stored times 10, as in quadrangleBy10.
void triangleBy10(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->drawIndexedTri(cursor->p1(16, 8) / 10, cursor->p1(8, 8) / 10, cursor->p1(0, 8) / 10);
}

// Up to four triangles: one per byte of w1 (two vertex nibbles), the third index
// from the matching nibble of w0.
void fourTriangles(State* state, const DisplayListCommand*& cursor) {
    uint32_t a = cursor->w1, b = cursor->w0;
    // An empty w1 draws nothing. Without this test the loop would still draw one triangle of
    // vertex 0.
    if (a == 0) return;
    RSP& rsp = *state->rsp();
    for (;;) {
        rsp.drawIndexedTri(a & 0xF, (a >> 4) & 0xF, b & 0xF);
        // Stops once no higher byte is set, so it runs four times at most. With w1 0x4310 and w0
        // ending in 0x52, it draws (0, 1, 2), then (3, 4, 5), and stops. A zero byte below a set
        // one is still drawn.
        if (a < 256) return;
        a >>= 8;
        b >>= 4;
    }
}

// Count and first index are packed as in vertex, with the count stored less one.
void vertexColorIndexed(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setVertexColorIndexed(cursor->w1, cursor->p0(20, 4) + 1, static_cast<int32_t>(cursor->p0(16, 4)));
}

void vertexColorBase(State* state, const DisplayListCommand*& cursor) { state->rsp()->setVertexColorBase(cursor->w1); }

// Here the count is stored as it is, in bits 9-15, and only the first index is scaled: a byte of
// 15 starts at vertex 3.
void vertexBy5(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->setVertex(cursor->w1, cursor->p0(9, 7), static_cast<int32_t>(cursor->p0(16, 8) / 5));
}

void triangleBy5(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->drawIndexedTri(cursor->p1(16, 8) / 5, cursor->p1(8, 8) / 5, cursor->p1(0, 8) / 5);
}

// The first triangle shares w0 with the opcode, which is why each triangle uses only the low 24
// bits of its word.
void twoTrianglesBy5(State* state, const DisplayListCommand*& cursor) {
    RSP& rsp = *state->rsp();
    rsp.drawIndexedTri(cursor->p0(16, 8) / 5, cursor->p0(8, 8) / 5, cursor->p0(0, 8) / 5);
    rsp.drawIndexedTri(cursor->p1(16, 8) / 5, cursor->p1(8, 8) / 5, cursor->p1(0, 8) / 5);
}

void quadrangleBy5(State* state, const DisplayListCommand*& cursor) {
    quadrangle(*state->rsp(), cursor->p1(24, 8) / 5, cursor->p1(16, 8) / 5, cursor->p1(8, 8) / 5,
               cursor->p1(0, 8) / 5);
}

// ---- F3DEX ----

void vertexEX(State* state, const DisplayListCommand*& cursor) {
    // The first index is stored doubled, so reading from bit 17 halves it. w0 0x040A1000 loads 4
    // vertices from index 5. The count has six bits and is not stored less one.
    state->rsp()->setVertex(cursor->w1, cursor->p0(10, 6), static_cast<int32_t>(cursor->p0(17, 7)));
}

void branchZ(State* state, const DisplayListCommand*& cursor) {
    // The target comes from the last half-word command, so that one must run first. The cursor is
    // passed by reference because the branch, when taken, moves it.
    state->rsp()->branchZ(state->rdpHalf1, cursor->p0(1, 11), cursor->w1, cursor);
}

// Indices are stored doubled throughout F3DEX, and starting each field one bit higher halves them:
// a byte of 6 is vertex 3.
void triangle2EX(State* state, const DisplayListCommand*& cursor) {
    RSP& rsp = *state->rsp();
    rsp.drawIndexedTri(cursor->p0(17, 7), cursor->p0(9, 7), cursor->p0(1, 7));
    rsp.drawIndexedTri(cursor->p1(17, 7), cursor->p1(9, 7), cursor->p1(1, 7));
}

// The vertex index is bits 1-15, stored doubled, and the attribute is the byte above it.
void modifyVertexEX(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->modifyVertex(static_cast<uint16_t>(cursor->p0(1, 15)), static_cast<uint16_t>(cursor->p0(16, 8)),
                               cursor->w1);
}

// Four doubled indices fill w1, so w0 carries nothing but the opcode.
void quadrangleEX(State* state, const DisplayListCommand*& cursor) {
    quadrangle(*state->rsp(), cursor->p1(25, 7), cursor->p1(17, 7), cursor->p1(9, 7), cursor->p1(1, 7));
}

void triangle1EX(State* state, const DisplayListCommand*& cursor) {
    state->rsp()->drawIndexedTri(cursor->p1(17, 7), cursor->p1(9, 7), cursor->p1(1, 7));
}

// The entries F3D and F3DEX share (the shared set of the numbering is installed
// before: 0x00, 0x06, 0xB3, 0xB4, 0xB8, and 0xAF for F3DEX).
void setUpCommonEntries(GBI& gbi) {
    gbi.handlers[0x01] = &matrix;
    gbi.handlers[0x03] = &moveMemory;
    gbi.handlers[0x09] = &nothing;  // G_SPRITE2D_BASE
    gbi.handlers[0xB6] = &clearGeometryMode;
    gbi.handlers[0xB7] = &setGeometryMode;
    gbi.handlers[0xB9] = &setOtherModeL;
    gbi.handlers[0xBA] = &setOtherModeH;
    gbi.handlers[0xBB] = &texture;
    gbi.handlers[0xBC] = &moveWord;
    gbi.handlers[0xBD] = &popMatrix;
    gbi.handlers[0xBE] = &nothing;  // G_CULLDL
    gbi.handlers[0xC0] = &nothing;  // G_NOOP
}

}  // namespace
}  // namespace f3d

void setUpF3DHandlers(GBI& gbi, GBIFamily family) {
    using namespace f3d;
    // Goes first, because the families below overwrite some of the entries it sets.
    setUpCommonEntries(gbi);
    if (family == GBIFamily::F3DEX) {
        gbi.handlers[0x04] = &vertexEX;
        gbi.handlers[0xB0] = &branchZ;
        gbi.handlers[0xB1] = &triangle2EX;
        gbi.handlers[0xB2] = &modifyVertexEX;
        gbi.handlers[0xB5] = &quadrangleEX;
        gbi.handlers[0xBF] = &triangle1EX;
        // F3DEX has its own vertex and triangle commands, so it leaves before the F3D ones are
        // installed.
        return;
    }
    // The plain F3D set. The variants below replace only what differs, so a new variant must set
    // its entries after these lines.
    gbi.handlers[0x04] = &vertex;
    gbi.handlers[0xB5] = &quadrangleBy10;
    gbi.handlers[0xBF] = &triangleBy10;
    switch (family) {
        case GBIFamily::F3DTitleA:  // F3DTri4
            gbi.handlers[0xB1] = &fourTriangles;
            gbi.handlers[0xBD] = &moveWord;
            break;
        case GBIFamily::F3DTitleB:  // F3DColorIndex
            // Replaces the plain vertex handler set above; triangles keep the indices times 10.
            gbi.handlers[0x04] = &vertexColorIndexed;
            gbi.handlers[0x07] = &vertexColorBase;
            gbi.handlers[0xB1] = &fourTriangles;
            break;
        case GBIFamily::F3DTitleC:  // F3DIndex5
            // All four geometry entries are replaced together, because a handler that divides by
            // 10 would pick the wrong vertices from indices times 5.
            gbi.handlers[0x04] = &vertexBy5;
            gbi.handlers[0xBF] = &triangleBy5;
            gbi.handlers[0xB1] = &twoTrianglesBy5;
            gbi.handlers[0xB5] = &quadrangleBy5;
            break;  // 0xB4 stays empty, its half words moved to 0xB3 and 0xB2 by the shared set-up
        default: break;
    }
}

}  // namespace VE64
