// Vertex loading, lights and triangles: vertices are copied from RDRAM into the
// vertex buffer and at once transformed into the workload's draw data with the
// indices of the shared records (world transform, projection, fog, lights,
// look-at) that apply to them; triangles append draw indices.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/log.h"
#include "renderer/display_lists/records/display_list.h"
#include "renderer/display_lists/state/processor_calls.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/records/gbi.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"

namespace VE64 {
namespace {

// Geometry mode bits. Two of them depend on others: kTextureGen has an effect here when kLighting
// is set too, and kPointLighting counts when the current GBI also supports point lights.
constexpr uint32_t kLighting = 0x00020000u, kFog = 0x00010000u, kTextureGen = 0x00040000u,
                   kTextureGenLinear = 0x00080000u, kPointLighting = 0x00400000u;
// Vertex buffer entries. The used-vertex bits are spread over 64-bit words, so 256 entries take
// four of them: entry 70 is bit 6 of word 1.
constexpr uint32_t kBufferSize = 256;

// A field at an N64 byte offset of a buffer entry or RDRAM record (host words).
int16_t s16At(const uint8_t* p, uint32_t offset) {
    // Each 32-bit word is stored in host byte order, so the two halfwords of a word trade places:
    // N64 offset 0 is read at host offset 2, and offset 2 at 0. The memcpy avoids an unaligned or
    // aliased read.
    int16_t v;
    std::memcpy(&v, p + (offset ^ 2), 2);
    return v;
}
// Bytes run backwards within a host-order word, so N64 offset 12 is found at host offset 15.
uint8_t u8At(const uint8_t* p, uint32_t offset) { return p[offset ^ 3]; }

// x * row 0 + y * row 1 + z * row 2 of the direction matrix.
void turn(const float m[3][4], const float in[3], float out[3]) {
    // The fourth column is left out, so a direction is rotated and scaled but not translated. The
    // result is not normalised.
    for (int c = 0; c < 3; ++c) out[c] = in[0] * m[0][c] + in[1] * m[1][c] + in[2] * m[2][c];
}

// Accepts a load that lies wholly inside the buffer: first 250 with count 6 passes, with count 7
// it does not. A count of zero is valid.
bool validRange(int32_t first, uint32_t count) {
    // A negative first index becomes a huge unsigned one and fails the first comparison.
    const uint32_t i = static_cast<uint32_t>(first);
    // The sum can wrap: first 10 with count 0xFFFFFFFF gives 9. The separate test on count rejects
    // that case.
    return i <= 255 && i + count <= kBufferSize && count <= kBufferSize;
}

void reportOutside(const char* what, uint32_t value) {
    // The limiter is static, so the callers share one allowance whatever kind of index they
    // report.
    static cvlog::Limiter limiter(4);
    if (limiter.allow()) cvlog::log(cvlog::Renderer, "%s %u is outside the vertex buffer: ignored", what, value);
}

}  // namespace

void RSP::beginWorkload() {
    // Indices held here point into the arrays of one workload. Each shared record must therefore
    // be appended again before use, even when its contents have not changed.
    worldTransformStale = true;
    projectionChanged = true;
    projectionDrawIndex = -1;
    lightsChanged = fogChanged = lookAtChanged = true;
    // UINT32_MAX is never below a vertex count, so a slot left from an earlier workload counts as
    // unloaded in triangles, modifications and branches until it is loaded again.
    vertexDrawIndices.fill(UINT32_MAX);
}

// ---- loads ----

void RSP::setVertex(uint32_t address, uint32_t count, int32_t first) {
    if (!validRange(first, count)) return;
    const uint32_t a = fromSegmentedMasked(address);
    // An empty load skips the RDRAM lookup but still goes on to loadVertices with an empty range.
    const uint8_t* host = count ? state_->fromRDRAM(a, count * 16) : nullptr;
    if (count && !host) {
        readable(address, count * 16, "vertices");
        return;
    }
    // The words are copied unchanged, so buffer entries keep the host word layout that s16At and
    // u8At expect.
    if (count) std::memcpy(vertices[first], host, count * 16);
    loadVertices(a, static_cast<uint32_t>(first), static_cast<uint32_t>(first) + count);
}

// Expands 12-byte records into the 16-byte buffer layout. Byte 7 of a record is a byte offset from
// vertexColorBase to a four-byte colour, so an offset of 8 picks the third colour of the table.
void RSP::setVertexColorIndexed(uint32_t address, uint32_t count, int32_t first) {
    if (!validRange(first, count)) return;
    const uint32_t a = fromSegmentedMaskedWord(address);
    const uint8_t* host = count ? state_->fromRDRAM(a, count * 12) : nullptr;
    if (count && !host) {
        readable(address, count * 12, "vertices");
        return;
    }
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t* entry = vertices[first + k];
        const uint8_t* record = host + 12 * k;
        // x, y, z (the first six bytes and the unused byte keep the host layout
        // of their words), then s, t.
        for (uint32_t o : {0u, 2u, 4u, 8u, 10u}) std::memcpy(entry + (o ^ 2), record + (o ^ 2), 2);
        // A colour that cannot be read from RDRAM leaves the vertex with all four bytes zero, and
        // the load continues.
        uint32_t color = 0;
        if (const uint8_t* table = state_->fromRDRAM(vertexColorBase + u8At(record, 7), 4)) std::memcpy(&color, table, 4);
        std::memcpy(entry + 12, &color, 4);
    }
    loadVerticesColorIndexed(a, static_cast<uint32_t>(first), static_cast<uint32_t>(first) + count);
}

// Reads 24-byte records: an ordinary 16-byte vertex followed by its previous position at offset
// 16. The difference between the two positions becomes the vertex velocity.
void RSP::setVertexWithPrevious(uint32_t address, uint32_t count, int32_t first) {
    if (!validRange(first, count)) return;
    const uint32_t a = fromSegmentedMasked(address);
    const uint8_t* host = count ? state_->fromRDRAM(a, count * 24) : nullptr;
    if (count && !host) {
        readable(address, count * 24, "vertices");
        return;
    }
    // These velocities must be appended before the vertices are loaded, because loadVerticesWith
    // leaves both velocity arrays alone for a stride of 24. Skipping this step would put them out
    // of step with the other vertex arrays.
    DrawData& data = state_->workload().drawData;
    for (uint32_t k = 0; k < count; ++k) {
        const uint8_t* record = host + 24 * k;
        // The difference is cut to 16 bits and so wraps as N64 coordinates do: 32767 minus -32768
        // is 65535, which is stored as -1.
        for (uint32_t c = 0; c < 3; ++c)
            data.velFloats.push_back(
                static_cast<float>(static_cast<int16_t>(s16At(record, 2 * c) - s16At(record, 16 + 2 * c))));
        data.tcVelFloats.insert(data.tcVelFloats.end(), {0.0f, 0.0f});
        std::memcpy(vertices[first + k], record, 16);
    }
    loadVerticesWithPrevious(a, static_cast<uint32_t>(first), static_cast<uint32_t>(first) + count);
}

// Brings the workload's shared tables up to date and sets the indices the next vertices will
// carry. A table grows only when its state has changed since the last append, so successive loads
// under the same state share records. It also refreshes modelViewProj, which the vertex transform
// relies on.
void RSP::appendSharedRecords() {
    DrawData& data = state_->workload().drawData;
    const uint32_t g = geometryModeStack.top();

    // The group comes first, since a world transform appended below stores
    // modelViewGroupDrawIndex.
    if (modelViewGroupChanged) {
        modelViewGroupDrawIndex = static_cast<uint32_t>(data.transformGroups.size());
        data.transformGroups.push_back(modelViewGroups[modelViewGroupStackSize]);
        modelViewGroupChanged = false;
    }

    bool appendWorld = true;
    if (modelViewProjChanged) {
        updateModelViewProjection();
        lastWorldTransform = modelViewStack.top() * extendedViewProj;
    } else if (modelViewProjForced) {
        // Here the combined matrix was set directly, so the model matrix on the stack does not
        // describe it. As the combined matrix is world times view-projection, multiplying by the
        // inverse view-projection recovers the world part.
        modelViewProjForced = false;
        const int32_t t = projectionStackSize - 1;
        // The inverse is kept until the flag is cleared, so repeated forced matrices under one
        // projection invert it once.
        if (!invViewProjValid) {
            invViewProjStack[t] = viewProjStack[t].inverse();
            invViewProjValid = true;
        }
        lastWorldTransform = (modelViewProj * invViewProjStack[t]) * extendedViewProj;
    } else {
        appendWorld = worldTransformStale;  // the same transform, into a new workload
    }
    if (appendWorld) {
        worldTransformStale = false;
        // The index is taken from the size before the push, and is therefore the position of the
        // new record.
        worldTransformIndex = static_cast<uint16_t>(data.worldTransforms.size());
        data.worldTransforms.push_back(lastWorldTransform);
        const int32_t t = modelViewStack.size - 1;
        // The group array has not grown yet, so its size is the index of the record being added.
        // The arrays pushed to here must stay in step with worldTransforms.
        data.transformsByAddress.emplace(modelViewPhysicalAddresses[t],
                                         static_cast<uint32_t>(data.worldTransformGroups.size()));
        data.worldTransformGroups.push_back(modelViewGroupDrawIndex);
        data.worldTransformSegmentedAddresses.push_back(modelViewSegmentedAddresses[t]);
        data.worldTransformPhysicalAddresses.push_back(modelViewPhysicalAddresses[t]);
        // The vertices of this load are not yet appended, so the count is the draw index of the
        // first vertex that uses this transform.
        data.worldTransformVertexStarts.push_back(data.vertexCount());
    }

    // A changed viewport also needs a new record, even under the same matrices, because screen
    // positions depend on it. Pending triangles are flushed first so that they stay with the
    // projection they were added under.
    if (projectionDrawIndex < 0 || projectionChanged || viewportChanged) {
        state_->flush();
        addProjection(projectionType());
    }

    if (g & kLighting) {
        // While lighting is off the flag stays set, so changed lights cost nothing until a load
        // needs them.
        if (lightsChanged) {
            lightTableIndex = static_cast<uint32_t>(data.rspLights.size());
            // The last record is the ambient light; all of them lie in the table.
            const uint32_t n = std::min<uint32_t>(numLights, kMaxLights - 1);
            lightTableCount = n + 1;
            const GBI* gbi = state_->links().displayListProcessor
                                 ? state_->links().displayListProcessor->currentGBI()
                                 : nullptr;
            const bool pointLighting = (g & kPointLighting) && gbi && gbi->pointLighting;
            for (uint32_t i = 0; i <= n; ++i) {
                const uint8_t* raw = lights[i].bytes;
                RSPLight r;
                for (uint32_t c = 0; c < 3; ++c) {
                    r.col[c] = u8At(raw, c) / 255.0f;
                    r.colc[c] = u8At(raw, 4 + c) / 255.0f;
                }
                // The choice is made for each light: a zero in byte 3 marks a directional light
                // even when point lighting is on.
                if (pointLighting && u8At(raw, 3) != 0) {
                    // A point light has a 16-bit position at offsets 8, 10 and 12, stored
                    // untransformed. A directional light has signed bytes at 8, 9 and 10, which
                    // are turned by the direction matrix.
                    for (uint32_t c = 0; c < 3; ++c) r.posDir[c] = static_cast<float>(s16At(raw, 8 + 2 * c));
                    r.kc = u8At(raw, 3);
                    r.kl = u8At(raw, 7);
                    r.kq = u8At(raw, 14);
                } else {
                    const float d[3] = {static_cast<float>(static_cast<int8_t>(u8At(raw, 8))),
                                        static_cast<float>(static_cast<int8_t>(u8At(raw, 9))),
                                        static_cast<float>(static_cast<int8_t>(u8At(raw, 10)))};
                    turn(extendedDirections, d, r.posDir);
                }
                data.rspLights.push_back(r);
            }
            mark(ChangeBit::Lights);
            lightsChanged = false;
        }
        // Set on every load, not just when the table grows, because the lighting bit can be
        // switched off and on again without any light changing.
        lightIndex = static_cast<uint16_t>(lightTableIndex);
        lightCount = static_cast<uint8_t>(lightTableCount);
    } else {
        lightIndex = 0;
        lightCount = 0;
    }

    if (g & kFog) {
        if (fogChanged) {
            fogTableIndex = static_cast<uint32_t>(data.rspFogs.size());
            data.rspFogs.push_back({fogMultiplier, fogOffset});
            fogChanged = false;
        }
        // The index is stored plus one because zero means no fog: table entry 0 is stored as 1.
        fogIndex = static_cast<uint16_t>(fogTableIndex + 1);
    } else {
        fogIndex = 0;
    }

    if ((g & kLighting) && (g & kTextureGen)) {
        if (lookAtChanged) {
            lookAtTableIndex = static_cast<uint32_t>(data.rspLookAts.size());
            RSPLookAt record;
            turn(extendedDirections, lookAt[0], record.x);
            turn(extendedDirections, lookAt[1], record.y);
            data.rspLookAts.push_back(record);
            lookAtChanged = false;
        }
        // Bit 0 says that coordinates are generated, bit 1 that the linear form is used, and the
        // table index sits above them. Entry 2 becomes 9, or 11 when linear. Zero is thus free to
        // mean no generation.
        lookAtIndex = static_cast<uint16_t>((lookAtTableIndex << 2) | ((g & kTextureGenLinear) ? 3 : 1));
    } else {
        lookAtIndex = 0;
    }
}

// Appends buffer entries start up to, but not including, end as new draw vertices, then transforms
// them. The stride is the size of the source record; it tells whether velocities are already
// present and lets the overrides find a record's position in its array.
void RSP::loadVerticesWith(uint32_t address, uint32_t start, uint32_t end, uint32_t stride) {
    // This must run even for an empty range, and before the fills below, which copy the indices it
    // sets.
    appendSharedRecords();
    if (start >= end) return;
    DrawData& data = state_->workload().drawData;
    const uint32_t first = data.vertexCount();
    const uint32_t n = end - start;
    // Every array grows by the load (uninitialised), then one pass fills them.
    const auto grow = [n, first](auto& v, size_t per) {
        v.resize((size_t{first} + n) * per);
        return v.data() + size_t{first} * per;
    };
    float* positions = grow(data.posFloats, 3);
    uint8_t* colors = grow(data.normColBytes, 4);
    // For a stride of 24 the velocities were appended by setVertexWithPrevious. Otherwise the
    // vertices have none and get zeros.
    if (stride != 24) {
        std::fill_n(grow(data.velFloats, 3), 3 * size_t{n}, 0.0f);
        std::fill_n(grow(data.tcVelFloats, 2), 2 * size_t{n}, 0.0f);
    }
    std::fill_n(grow(data.viewProjIndices, 1), n, projectionIndex);
    std::fill_n(grow(data.fogIndices, 1), n, fogIndex);
    std::fill_n(grow(data.lightIndices, 1), n, lightIndex);
    std::fill_n(grow(data.lightCounts, 1), n, lightCount);
    std::fill_n(grow(data.lookAtIndices, 1), n, lookAtIndex);
    std::fill_n(grow(data.worldIndices, 1), n, worldTransformIndex);  // last: it counts the vertices
    for (uint32_t j = start; j < end; ++j) {
        const uint8_t* v = vertices[j];
        float* p = positions + 3 * size_t{j - start};
        p[0] = s16At(v, 0);
        p[1] = s16At(v, 2);
        p[2] = s16At(v, 4);
        uint8_t* c = colors + 4 * size_t{j - start};
        c[0] = u8At(v, 12);
        c[1] = u8At(v, 13);
        c[2] = u8At(v, 14);
        c[3] = u8At(v, 15);
        // Maps the buffer slot to its newest draw vertex: with 100 vertices present and start 10,
        // slot 12 maps to 102. Triangles already recorded keep the older indices.
        vertexDrawIndices[j] = first + (j - start);
        // No triangle refers to the new draw vertex yet, so modifyVertex may change it in place.
        usedVertexBits[j >> 6] &= ~(uint64_t{1} << (j & 63));
    }

    // Overrides have to come before the transform, so that replaced positions also reach the clip
    // and screen coordinates.
    overrideVertexAttributes(address, start, end, first, 0, stride);
    overrideVertexAttributes(address, start, end, first, 1, stride);

    positions = data.posFloats.data() + 3 * size_t{first};
    float* clip = grow(data.posTransformed, 4);
    float* screen = grow(data.posScreen, 4);
    float* texcoords = grow(data.tcFloats, 2);
    // Local copies: the outputs are floats too, so the compiler could not keep
    // the matrix and viewport in registers across the stores otherwise.
    float m[4][4];
    std::memcpy(m, modelViewProj.m, sizeof(m));
    const ViewportRecord vp = viewportStack.top();
    const bool textureGen = lookAtIndex != 0;
    const float genS = textureScaleS, genT = textureScaleT;
    const int32_t scaleS = textureScaleS, scaleT = textureScaleT;
    // The coordinate has 5 fraction bits and the scale 16, hence 21. A coordinate of 1024 with
    // scale 32768 gives 16. A 16-bit scale keeps the integer product within 32 bits, and the
    // double holds it exactly until the single rounding to float.
    constexpr double kTexcoordScale = 1.0 / 2097152.0;  // 2^-21
    for (uint32_t k = 0; k < n; ++k) {
        const float* p = positions + 3 * k;
        float* c = clip + 4 * k;
        const float x = p[0], y = p[1], z = p[2];
        // Positions are row vectors with an implied w of 1, so row 3 of the matrix supplies the
        // translation.
        const float cx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
        const float cy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
        const float cz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
        const float cw = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
        c[0] = cx;
        c[1] = cy;
        c[2] = cz;
        c[3] = cw;
        float* s = screen + 4 * k;
        // There is no test for a zero w; the division then gives an infinity or NaN. The fixed()
        // helper in addTriangle turns such values into usable bounds.
        s[0] = cx / cw * vp.scale[0] + vp.translate[0];
        // The negated w flips the axis, as clip y points up and screen y down.
        s[1] = cy / -cw * vp.scale[1] + vp.translate[1];
        s[2] = cz / cw * vp.scale[2] + vp.translate[2];
        s[3] = 0.0f;
        float* t = texcoords + 2 * k;
        if (textureGen) {
            // With generated coordinates the vertex's own s and t are ignored, and the pair
            // carries the texture scales instead.
            t[0] = genS;
            t[1] = genT;
        } else {
            const uint8_t* v = vertices[start + k];
            t[0] = static_cast<float>(static_cast<int32_t>(s16At(v, 8)) * scaleS * kTexcoordScale);
            t[1] = static_cast<float>(static_cast<int32_t>(s16At(v, 10)) * scaleT * kTexcoordScale);
        }
    }
}

// Replaces the positions (source 0) or velocities (source 1) of a fresh load with floats from a
// parallel array in RDRAM. If the array cannot be used, the values already stored stay in place.
void RSP::overrideVertexAttributes(uint32_t address, uint32_t start, uint32_t end, uint32_t first, uint32_t source,
                                   uint32_t stride) {
    if (source > 1 || !attributeSources[source].enabled || start >= end) return;
    const AttributeSource& src = attributeSources[source];
    const uint32_t base = fromSegmentedMasked(src.vertexBase);
    // A load below the source's base has no entries in it.
    if (address < base) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer, "vertex load at 0x%X lies below its attribute source's base 0x%X: not overridden",
                       address, base);
        return;
    }
    // The position of the load within the source's vertices selects the entry, at three floats
    // each: 64 bytes past the base with a stride of 16 is vertex 4, so byte 48 of the array.
    const uint64_t k = (address - base) / stride;
    const uint32_t n = end - start;
    // Computed in 64 bits so that a large offset is rejected rather than wrapping round to a valid
    // address.
    const uint64_t offset = fromSegmentedMasked(src.arrayAddress) + k * 12;
    const uint8_t* host = offset <= UINT32_MAX ? state_->fromRDRAM(static_cast<uint32_t>(offset), n * 12) : nullptr;
    if (!host) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer, "attribute source %u entries at 0x%llX are outside RDRAM: not overridden",
                       source, static_cast<unsigned long long>(offset));
        return;
    }
    DrawData& data = state_->workload().drawData;
    VertexArray<float>& target = source == 0 ? data.posFloats : data.velFloats;
    if (target.size() < 3 * (size_t{first} + n)) return;
    std::memcpy(target.data() + 3 * size_t{first}, host, n * 12);
}

// ---- projections ----

uint32_t RSP::projectionType() const {
    const Matrix4& p = projStack[projectionStackSize - 1];
    // A perspective matrix has no constant term in w, so its corner element is zero, and it is
    // type 1. The second test keeps a matrix with no vertical scale, such as an all-zero one, out
    // of that type. The rest are type 2.
    return p.m[3][3] == 0.0f && std::fabs(p.m[1][1]) > 1e-6f ? 1 : 2;
}

// Has two parts: new records are appended if the matrices or viewport changed, and the projection
// is always registered with the current framebuffer pair. A new pair under unchanged state thus
// reuses the existing projectionIndex.
void RSP::addProjection(uint32_t type) {
    DrawData& data = state_->workload().drawData;
    if (projectionGroupChanged) {
        projectionGroupDrawIndex = static_cast<uint32_t>(data.transformGroups.size());
        data.transformGroups.push_back(projectionGroups[projectionGroupStackSize]);
        projectionGroupChanged = false;
    }
    if (projectionChanged || viewportChanged) {
        const int32_t t = projectionStackSize - 1;
        projectionIndex = static_cast<uint16_t>(data.viewTransforms.size());
        data.transformsByAddress.emplace(projPhysicalAddresses[t],
                                         static_cast<uint32_t>(data.viewProjTransformGroups.size()));
        // One entry goes into each of these arrays per projection, so projectionIndex selects
        // matching matrices, group, viewport and origin.
        data.viewTransforms.push_back(extendedInvView * viewStack[t]);
        data.projTransforms.push_back(extendedInvProj * projStack[t]);
        data.viewProjTransforms.push_back(extendedInvViewProj * viewProjStack[t]);
        data.viewProjTransformGroups.push_back(projectionGroupDrawIndex);
        const ViewportRecord& vp = viewportStack.top();
        RSPViewport record;
        std::copy(std::begin(vp.scale), std::end(vp.scale), record.scale);
        std::copy(std::begin(vp.translate), std::end(vp.translate), record.translate);
        data.rspViewports.push_back(record);
        data.viewportOrigins.push_back(viewportOrigins[viewportStack.size - 1]);
        data.clipRatios.insert(data.clipRatios.end(), std::begin(clipRatios), std::end(clipRatios));
        projectionChanged = viewportChanged = false;
    }
    projectionDrawIndex =
        static_cast<int32_t>(state_->workload().currentPair().addProjection(projectionIndex, type));
}

// ---- triangles ----

void RSP::addTriangle(uint32_t i0, uint32_t i1, uint32_t i2, bool raw) {
    const uint32_t g = geometryModeStack.top();
    // With both faces culled nothing can be drawn, so this returns before it touches any state.
    if (cullBothMask && (g & cullBothMask) == cullBothMask) return;
    DrawData& data = state_->workload().drawData;
    const uint32_t vertexCount = data.vertexCount();
    if (raw) {
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) return reportOutside("draw index", i0);
    } else if (i0 >= kBufferSize || i1 >= kBufferSize || i2 >= kBufferSize) {
        return reportOutside("vertex", std::max({i0, i1, i2}));
    }

    // This can change the current pair, so it has to precede the projection check, which asks
    // whether that pair already has this projection.
    state_->rdp()->checkFramebufferPair();
    const uint32_t type = projectionType();
    if (!state_->workload().currentPair().isCurrentProjection(projectionIndex, type)) {
        state_->flush();
        addProjection(type);
    }
    DrawCall& call = state_->pendingDrawCall;
    // The mark is set on a difference alone, so a run of triangles with the same texture state
    // adds no change here.
    if (call.textureOn != textureOn || call.textureTile != textureTile || call.textureLevels != textureLevels) {
        call.textureOn = textureOn;
        call.textureTile = textureTile;
        call.textureLevels = textureLevels;
        mark(ChangeBit::Texture);
    }
    if (state_->flushIfChanged()) state_->updateDrawStatusAttributes();

    // The mask is tested against zero below because a zero cullFrontMask would otherwise match a
    // triangle with no culling and reverse it.
    uint32_t order[3] = {i0, i1, i2};
    // Cull-front alone reverses the winding; the first vertex stays first, as it
    // gives a flat-shaded triangle its colour.
    if ((g & cullBothMask) == cullFrontMask && cullFrontMask != 0) std::swap(order[1], order[2]);
    if (!raw) {
        for (uint32_t& index : order) {
            // From now on a modification of this slot must work on a copy, or it would alter this
            // triangle as well.
            usedVertexBits[index >> 6] |= uint64_t{1} << (index & 63);
            index = vertexDrawIndices[index];
        }
        // Entries not loaded in this workload have no draw data.
        if (order[0] >= vertexCount || order[1] >= vertexCount || order[2] >= vertexCount)
            return reportOutside("unloaded vertex draw index", std::max({order[0], order[1], order[2]}));
    }

    // The first triangle of a call fixes where its indices start. The range begins inverted, so
    // the first vertex replaces both ends.
    if (call.triangleCount == 0) {
        call.faceStart = static_cast<uint32_t>(data.faceIndices.size());
        call.minWorldTransform = 0xFFFF;
        call.maxWorldTransform = 0;
    }
    for (uint32_t d : order) {
        state_->rdp()->extendTexcoordBounds(data.tcFloats[2 * size_t{d}], data.tcFloats[2 * size_t{d} + 1]);
        data.faceIndices.push_back(d);
        const uint32_t world = data.worldIndices[d];
        state_->minWorldTransformIndex = std::min(state_->minWorldTransformIndex, world);
        state_->maxWorldTransformIndex = std::max(state_->maxWorldTransformIndex, world);
        const uint16_t world16 = static_cast<uint16_t>(std::min<uint32_t>(world, 0xFFFF));
        call.minWorldTransform = std::min(call.minWorldTransform, world16);
        call.maxWorldTransform = std::max(call.maxWorldTransform, world16);
    }

    const float* p0 = &data.posScreen[4 * size_t{order[0]}];
    const float* p1 = &data.posScreen[4 * size_t{order[1]}];
    const float* p2 = &data.posScreen[4 * size_t{order[2]}];
    // Twice the signed area on screen, where y grows downwards. Points (0,0), (0,10), (10,0) give
    // 100 and face the viewer. Zero area counts as facing, which lets the one-vertex triangles of
    // the vertex tests through. The order already includes the cull-front swap, so one test serves
    // both cull modes.
    const bool facing = (p1[1] - p0[1]) * (p2[0] - p0[0]) - (p2[1] - p0[1]) * (p1[0] - p0[0]) >= 0.0f;
    const FixedRect& scissor = state_->rdp()->scissorStack.top();
    // This decides only whether the drawn areas grow. A triangle facing away has its indices
    // recorded and is counted all the same.
    if (((g & cullBothMask) == 0 || facing) && !scissor.isEmpty()) {
        FramebufferPair& pair = state_->workload().currentPair();
        pair.scissorRect.merge(scissor);
        // Converting a NaN or an out-of-range float to an integer is undefined, so NaN becomes 0
        // and the rest, infinities included, is clamped to 2^29 either way.
        const auto fixed = [](float v) -> int32_t {
            if (!(v == v)) return 0;
            return static_cast<int32_t>(std::clamp(v, -536870912.0f, 536870912.0f));
        };
        // The box is in quarter pixels. The far edges are first rounded up to whole pixels: x from
        // 10.3 to 20.1 gives 41 to 84.
        FixedRect box(fixed(4.0f * std::min({p0[0], p1[0], p2[0]})), fixed(4.0f * std::min({p0[1], p1[1], p2[1]})),
                      fixed(4.0f * std::ceil(std::max({p0[0], p1[0], p2[0]}))),
                      fixed(4.0f * std::ceil(std::max({p0[1], p1[1], p2[1]}))));
        const ViewportRecord& vp = viewportStack.top();
        // A clip edge in quarter pixels. With translate 160 and scale 160, a ratio of 2 gives -160
        // pixels, or -640, and a ratio of -2 gives 480 pixels, or 1920.
        const auto edge = [&](float translate, int16_t ratio, float scale) {
            return fixed(std::round((translate - ratio * scale) * 4.0f));
        };
        int32_t x0 = edge(vp.translate[0], clipRatios[0], vp.scale[0]);
        int32_t x1 = edge(vp.translate[0], clipRatios[2], vp.scale[0]);
        int32_t y0 = edge(vp.translate[1], clipRatios[1], vp.scale[1]);
        int32_t y1 = edge(vp.translate[1], clipRatios[3], vp.scale[1]);
        // The signs of the ratios and scales decide which edge is the smaller, so the pairs are
        // sorted.
        const FixedRect clipBox(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
        const FixedRect area = scissor.intersection(box).intersection(clipBox);
        if (!area.isEmpty()) {
            pair.drawColorRect.merge(area);
            if (otherModeStack.top().l & kOtherModeLDepthUpdate) pair.drawDepthRect.merge(area);
        }
    }
    ++call.triangleCount;
}

// Adds a triangle made of a single vertex with test mode 1 in force. The draw index is remembered
// rather than the slot, so endVertexTest finds the same vertex even if the slot is reloaded in
// between.
void RSP::beginVertexTest(uint32_t vertex) {
    vertexTestMode = 1;
    vertexTestIndex = vertexDrawIndices[vertex & 0xFF];
    mark(ChangeBit::Extended);
    addTriangle(vertex & 0xFF, vertex & 0xFF, vertex & 0xFF, false);
    vertexTestMode = 0;
    // The mode is marked as changed on both sides of the triangle, so that later triangles are not
    // taken as part of the test.
    mark(ChangeBit::Extended);
}

void RSP::endVertexTest() {
    vertexTestMode = 2;
    mark(ChangeBit::Extended);
    // The stored value is a draw index, hence raw. If the slot was unloaded at the start it is
    // UINT32_MAX, and addTriangle rejects it.
    addTriangle(vertexTestIndex, vertexTestIndex, vertexTestIndex, true);
    vertexTestMode = 0;
    mark(ChangeBit::Extended);
}

void RSP::modifyVertex(uint16_t vertex, uint16_t offset, uint32_t value) {
    if (vertex >= kBufferSize) return reportOutside("vertex", vertex);
    DrawData& data = state_->workload().drawData;
    uint32_t d = vertexDrawIndices[vertex];
    if (d >= data.vertexCount()) return reportOutside("unloaded vertex draw index", d);
    uint64_t& bits = usedVertexBits[vertex >> 6];
    const uint64_t bit = uint64_t{1} << (vertex & 63);
    // Copy on write: recorded triangles must keep the old attributes, so a used vertex is
    // duplicated at the end of every vertex array and the slot is pointed at the copy. With 100
    // vertices, the copy gets draw index 100.
    if (bits & bit) {
        const auto copy = [d](auto& v, size_t per) {
            const size_t at = v.size();
            // The iterators are taken after the resize, since growing may move the storage.
            v.resize(at + per);
            std::copy_n(v.begin() + static_cast<ptrdiff_t>(d * per), per, v.begin() + static_cast<ptrdiff_t>(at));
        };
        copy(data.posFloats, 3);
        copy(data.velFloats, 3);
        copy(data.tcFloats, 2);
        copy(data.tcVelFloats, 2);
        copy(data.normColBytes, 4);
        copy(data.viewProjIndices, 1);
        copy(data.fogIndices, 1);
        copy(data.lightIndices, 1);
        copy(data.lightCounts, 1);
        copy(data.lookAtIndices, 1);
        copy(data.posTransformed, 4);
        copy(data.posScreen, 4);
        copy(data.worldIndices, 1);  // last: it counts the vertices
        // The copy starts out unused, so further changes to the slot edit it in place until a
        // triangle refers to it.
        d = data.vertexCount() - 1;
        vertexDrawIndices[vertex] = d;
        bits &= ~bit;
    }
    switch (offset) {
        // The value holds red in its top byte and alpha in its lowest. Fog and light indices are
        // cleared so that the colour stands as given instead of being lit or fogged.
        case 16:
            data.normColBytes[4 * size_t{d}] = static_cast<uint8_t>(value >> 24);
            data.normColBytes[4 * size_t{d} + 1] = static_cast<uint8_t>(value >> 16);
            data.normColBytes[4 * size_t{d} + 2] = static_cast<uint8_t>(value >> 8);
            data.normColBytes[4 * size_t{d} + 3] = static_cast<uint8_t>(value);
            data.fogIndices[d] = data.lightIndices[d] = 0;
            data.lightCounts[d] = 0;
            break;
        case 20:
            // Both halves have 5 fraction bits: 0x00400020 gives 2.0 and 1.0. Clearing the look-at
            // index stops generation from replacing them.
            data.tcFloats[2 * size_t{d}] = static_cast<float>(static_cast<int16_t>(value >> 16)) / 32.0f;
            data.tcFloats[2 * size_t{d} + 1] = static_cast<float>(static_cast<int16_t>(value & 0xFFFF)) / 32.0f;
            data.lookAtIndices[d] = 0;
            break;
        case 24:
            // Each edit is logged as a pair of target and value. The target is twice the draw
            // index for x and y, plus one for z: vertex 7 uses 14 and 15.
            data.modifyPosUints.insert(data.modifyPosUints.end(), {2 * d, value});
            // Quarter pixels: 0x02800140 is 160, 80. The model and clip positions keep their old
            // values, so a later branchW still sees the original w.
            data.posScreen[4 * size_t{d}] = static_cast<float>(static_cast<int16_t>(value >> 16)) * 0.25f;
            data.posScreen[4 * size_t{d} + 1] = static_cast<float>(static_cast<int16_t>(value & 0xFFFF)) * 0.25f;
            break;
        case 28:
            data.modifyPosUints.insert(data.modifyPosUints.end(), {2 * d + 1, value});
            // The value is read as 16.16 fixed point, so 0x8000 gives 0.5. The double holds all 32
            // bits before the rounding to float.
            data.posScreen[4 * size_t{d} + 2] = static_cast<float>(static_cast<double>(value) / 65536.0);
            break;
        default: break;
    }
}

// ---- depth branches ----

bool RSP::branchTaken(float value, float reference) const {
    const EnhancementConfiguration* enhancements = state_->links().enhancementConfig;
    // Either force setting takes the branch whatever the values are, even for an unloaded vertex.
    // Equal values do not branch.
    return (enhancements && enhancements->f3dex.forceBranch) || forceBranch || value > reference;
}

void RSP::branchTo(uint32_t address, const DisplayListCommand*& cursor) {
    const uint32_t physical = fromSegmentedMasked(address);
    if (uint8_t* host = state_->fromRDRAM(physical, sizeof(DisplayListCommand))) {
        // The cursor is left one command before the target, so that the step to the next command
        // lands on it. If the target is unreadable the cursor is untouched and the current list
        // goes on.
        cursor = reinterpret_cast<const DisplayListCommand*>(host) - 1;
        return;
    }
    static cvlog::Limiter limiter(4);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer, "depth branch to 0x%08X (0x%X) is outside RDRAM: not taken", address, physical);
}

void RSP::branchZ(uint32_t address, uint32_t vertex, uint32_t z, const DisplayListCommand*& cursor) {
    const uint32_t v = vertex & 0xFFFF;
    if (v >= kBufferSize) return reportOutside("vertex", v);
    const DrawData& data = state_->workload().drawData;
    const uint32_t d = vertexDrawIndices[v];
    const bool loaded = d < data.vertexCount();
    // Screen depth is scaled by 1024 to match the threshold: a depth of 0.5 is 512, so a z of
    // 0x02010000, which is 513, branches. An unloaded vertex counts as infinitely far and does not
    // branch unless forced.
    const float reference = loaded ? 1024.0f * data.posScreen[4 * size_t{d} + 2] : INFINITY;
    if (branchTaken(static_cast<float>(z) / 65536.0f, reference)) branchTo(address, cursor);
}

void RSP::branchW(uint32_t address, uint32_t vertex, uint32_t w, const DisplayListCommand*& cursor) {
    const uint32_t v = vertex & 0xFFFF;
    if (v >= kBufferSize) return reportOutside("vertex", v);
    const DrawData& data = state_->workload().drawData;
    const uint32_t d = vertexDrawIndices[v];
    const bool loaded = d < data.vertexCount();
    // Uses the clip-space w directly, with no scaling: a threshold of 1000 branches for a vertex
    // whose w is 800.
    const float reference = loaded ? data.posTransformed[4 * size_t{d} + 3] : INFINITY;
    if (branchTaken(static_cast<float>(w), reference)) branchTo(address, cursor);
}

}  // namespace VE64
