// The pending draw call: change bits mark what the RSP and RDP changed; a flush
// closes the call into the current framebuffer pair, and the next draw copies the
// changed attributes in.
#include <algorithm>
#include <bit>

#include "renderer/display_lists/modes/combiner.h"
#include "renderer/display_lists/records/gbi.h"
#include "renderer/display_lists/state/processor_calls.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/display_lists/modes/workload_validation.h"

namespace VE64 {
namespace {

// 1 / 2^n for shifts 0-10, 2^(16 - n) for 11-15.
float shiftScale(uint8_t shift) {
    // The shift is a four-bit field. Code 10 gives 1/1024, while 11 gives 32 and 15 gives 2, so
    // the upper codes enlarge the coordinate instead of shrinking it.
    shift &= 15;
    return shift <= 10 ? 1.0f / static_cast<float>(1u << shift) : static_cast<float>(1u << (16 - shift));
}

void copyColor(float out[4], const Color4& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Reads the attributes held by the call, not the live RDP state: by the time a flush runs, the RDP
// may already hold the values meant for the next call.
RDPParams rdpParamsOf(const DrawCall& call) {
    RDPParams p;
    std::copy(std::begin(call.primColor), std::end(call.primColor), p.primColor);
    std::copy(std::begin(call.primLOD), std::end(call.primLOD), p.primLOD);
    std::copy(std::begin(call.primDepth), std::end(call.primDepth), p.primDepth);
    std::copy(std::begin(call.envColor), std::end(call.envColor), p.envColor);
    std::copy(std::begin(call.fogColor), std::end(call.fogColor), p.fogColor);
    std::copy(std::begin(call.blendColor), std::end(call.blendColor), p.blendColor);
    std::copy(std::begin(call.keyCenter), std::end(call.keyCenter), p.keyCenter);
    std::copy(std::begin(call.keyScale), std::end(call.keyScale), p.keyScale);
    std::copy(std::begin(call.convertK), std::end(call.convertK), p.convertK);
    return p;
}

}  // namespace

// A linked queue takes precedence over the state's own one. workloadQueue() makes the same choice,
// and the two must agree.
Workload& State::workload() { return links_.workloadQueue ? links_.workloadQueue->current() : ownWorkloads_.current(); }

WorkloadQueue& State::workloadQueue() { return links_.workloadQueue ? *links_.workloadQueue : ownWorkloads_; }

// The result tells whether change bits were pending, not whether a call was recorded: flush() may
// find no triangles. The bits stay set until updateDrawCall() clears them.
bool State::flushIfChanged() {
    if (!drawCallChanges.any()) return false;
    flush();
    return true;
}

void State::flush() {
    DrawCall& call = pendingDrawCall;
    // Without triangles nothing is recorded or reset, so a flush is harmless at any boundary, and
    // the load operations counted so far stay with the pending call.
    if (call.triangleCount == 0) return;
    Workload& w = workload();
    FramebufferPair& pair = w.currentPair();
    // These three values have no change bit in updateDrawCall(); they are taken from the RSP as it
    // stands at the flush.
    call.noN = rsp_->noN;
    call.cullBothMask = rsp_->cullBothMask;
    call.shadingSmoothMask = rsp_->shadingSmoothMask;
    // updateDrawCall() cleared the bits when this call's attributes were copied, so what is set
    // here was raised afterwards: the changes that end the call, not those that began it.
    call.changes = drawCallChanges.value;
    // Each recorded call takes one id and adds one entry to both rdpParams and renderParams, so
    // these must stay in step.
    call.id = w.drawCallCounter++;
    w.drawData.rdpParams.push_back(rdpParamsOf(call));
    w.drawData.renderParams.push_back(
        renderParamsOf(w, call, pair.projections.empty() ? 0 : pair.projections.back().type));
    pair.addDrawCall(call);
    // Fetched only after addDrawCall(), because back() needs a projection to exist. The groups
    // below also depend on that order, as they take the last draw call of the last projection as
    // the one just added.
    Projection& projection = pair.projections.back();

    if (drawCallRange.open) drawCallRange.add(w);
    if (replacementGroup.open) replacementGroup.add(w);

    if (lightsInUse) {
        const GBI* gbi = links_.displayListProcessor ? links_.displayListProcessor->currentGBI() : nullptr;
        // Point lighting needs both the GBI's support and the geometry mode bit; without a display
        // list processor the lights are added as directional.
        const bool pointLighting =
            gbi && gbi->pointLighting && (rsp_->geometryModeStack.top() & 0x400000u) != 0;
        // Lights 0 .. n - 1 are directional (or point) lights, light n the ambient one.
        const uint32_t n = std::min<uint32_t>(rsp_->numLights, RSP::kMaxLights - 1);
        // The cap at kMaxLights - 1 leaves room for the ambient light, whose index n stays below
        // kMaxLights even when numLights is larger.
        for (uint32_t i = 0; i < n; ++i) projection.lightEstimator.addLight(*rsp_, i, pointLighting);
        projection.lightEstimator.addAmbientLight(*rsp_, n);
    }

    // Mode 1 opens the gate and mode 2 closes it, without counting their own vertices; calls in
    // other modes count while it is open. Modes 1, 0 and 2 with 10 triangles each add 30 vertices,
    // from the middle call alone.
    if (call.vertexTestMode == 2) {
        vertexCountGate = 0;
    } else if (call.vertexTestMode == 1) {
        vertexCountGate = 1;
    } else if (vertexCountGate) {
        w.gatedVertexCount += 3ull * call.triangleCount;
    }

    // Only the per-call values are reset. Colours, modes and the tile range carry over, because
    // updateDrawCall() copies just what changed; clearing them here would lose every attribute the
    // next call inherits.
    call.dsdx = call.dtdy = 0;
    call.triangleCount = 0;
    call.marker = 0xFFFF;
    call.firstLoadOperation = call.loadOperationCount = 0;
}

RenderParams State::renderParamsOf(const Workload& w, const DrawCall& call, uint32_t projectionType) const {
    RenderParams params;
    // The 64-bit combine mode is split into its low and high words.
    params.ccL = static_cast<uint32_t>(call.combine);
    params.ccH = static_cast<uint32_t>(call.combine >> 32);
    params.omL = call.otherModeL();
    params.omH = call.otherModeH();
    // The primitive, culling, filtering and texture bits by the shader
    // descriptions' rules.
    const bool threePoint = links_.userConfig == nullptr || links_.userConfig->threePointFiltering;
    // The tile range must fit both arrays before pointers into them are formed; otherwise
    // textureFlags() gets null for both. The sum is made in size_t so that a large firstTile
    // cannot wrap around in 32 bits.
    const bool hasTiles = call.tileCount > 0 && size_t(call.firstTile) + call.tileCount <= w.drawData.rdpTiles.size() &&
                          size_t(call.firstTile) + call.tileCount <= w.drawData.callTiles.size();
    uint32_t flags = primitiveFlags(call, projectionType) | linearFilterFlag(call, threePoint) |
                     textureFlags(call, hasTiles ? &w.drawData.callTiles[call.firstTile] : nullptr,
                                  hasTiles ? &w.drawData.rdpTiles[call.firstTile] : nullptr);
    // The colour target's precision and the sample count the raster pipelines draw with.
    if (links_.shaderLibrary && links_.shaderLibrary->usesHDR) flags |= 1u << 29;
    // Without a user configuration the call is described as single-sampled.
    const uint32_t samples = links_.userConfig ? links_.userConfig->sampleCount() : 1;
    // The number of trailing zeros is the base-2 logarithm of a power of two: 1, 2, 4 and 8
    // samples become 0, 1, 2 and 3 in the top two bits, so 4 samples set bit 31 only.
    flags |= static_cast<uint32_t>(std::countr_zero(samples) & 3) << 30;
    params.flags = flags;
    return params;
}

// Attributes without a change bit keep their old value, so code that alters RSP or RDP state must
// raise the matching bit. Pending triangles have to be flushed first, or they would be recorded
// with the new attributes.
void State::updateDrawCall() {
    DrawCall& call = pendingDrawCall;
    const DrawCallChanges changes = drawCallChanges;
    const RDP& rdp = *rdp_;
    const RSP& rsp = *rsp_;
    if (changes.test(ChangeBit::Combine)) call.combine = rdp.combineStack.top();
    if (changes.test(ChangeBit::OtherMode))
        call.otherMode = (static_cast<uint64_t>(rdp.otherModeH()) << 32) | rdp.otherModeL();
    if (changes.test(ChangeBit::GeometryMode)) call.geometryMode = rsp.geometryModeStack.top();
    if (changes.test(ChangeBit::PrimColor)) {
        const PrimColor& prim = rdp.primColorStack.top();
        copyColor(call.primColor, prim.color);
        call.primLOD[0] = prim.lodFraction;
        call.primLOD[1] = prim.minLevel;
    }
    if (changes.test(ChangeBit::PrimDepth)) {
        call.primDepth[0] = rdp.primDepthStack.top()[0];
        call.primDepth[1] = rdp.primDepthStack.top()[1];
    }
    if (changes.test(ChangeBit::EnvColor)) copyColor(call.envColor, rdp.envColorStack.top());
    if (changes.test(ChangeBit::FogColor)) copyColor(call.fogColor, rdp.fogColorStack.top());
    if (changes.test(ChangeBit::FillColor)) call.fillColor = rdp.fillColorStack.top();
    if (changes.test(ChangeBit::BlendColor)) copyColor(call.blendColor, rdp.blendColorStack.top());
    if (changes.test(ChangeBit::Convert)) std::copy(std::begin(rdp.convertK), std::end(rdp.convertK), call.convertK);
    if (changes.test(ChangeBit::Key)) {
        call.keyCenter[0] = rdp.keyCenter.r;
        call.keyCenter[1] = rdp.keyCenter.g;
        call.keyCenter[2] = rdp.keyCenter.b;
        call.keyScale[0] = rdp.keyScale.r;
        call.keyScale[1] = rdp.keyScale.g;
        call.keyScale[2] = rdp.keyScale.b;
    }
    if (changes.test(ChangeBit::Scissor)) {
        // Scissor modes and origins sit in arrays parallel to the scissor stack, so the index of
        // the top entry selects the matching values. The stack must not be empty.
        const int32_t top = rdp.scissorStack.size - 1;
        call.scissor = rdp.scissorStack.top();
        call.scissorMode = rdp.scissorModes[top];
        call.scissorOrigins[0] = rdp.scissorOriginsLeft[top];
        call.scissorOrigins[1] = rdp.scissorOriginsRight[top];
    }
    // The tiles depend on the combiner (which texels are read) and on the other mode (LOD and TLUT
    // mode) as well as on the texture state. The call must follow the copies of combine and
    // otherMode above, since it reads them from the pending call.
    if (changes.test(ChangeBit::Texture) || changes.test(ChangeBit::Combine) || changes.test(ChangeBit::OtherMode))
        updateDrawCallTiles();
    if (changes.test(ChangeBit::Lights)) lightsInUse = rsp.numLights > 0;
    if (changes.test(ChangeBit::ObjRenderMode)) call.objRenderMode = rsp.objRenderMode;
    if (changes.test(ChangeBit::Extended)) {
        call.vertexTestMode = rsp.vertexTestMode;
        call.vertexTestIndex = rsp.vertexTestIndex;
    }
    if (changes.test(ChangeBit::ExtendedDraw)) call.extendedDrawFlags = rdp.extendedDrawFlags;
    // Cleared last; from here flushIfChanged() reports false until another bit is raised.
    drawCallChanges.clear();
}

// Appends a fresh run of tile records instead of editing the old one, so calls already recorded
// keep the tiles they were drawn with.
void State::updateDrawCallTiles() {
    DrawCall& call = pendingDrawCall;
    Workload& w = workload();
    const RDP& rdp = *rdp_;
    const uint32_t h = call.otherModeH();
    uint32_t count;
    // With LOD each texture level takes a tile. Otherwise the combiner decides: no texel gives 0
    // and texel 0 alone gives 1. Texel 1 gives 2 even if texel 0 is unused, because tiles are
    // found by their offset from textureTile.
    if (h & kOtherModeHTextureLOD) {
        count = call.textureLevels;
    } else if (!combinerUsesTexel(call.combine, call.otherMode, 0, false) &&
               !combinerUsesTexel(call.combine, call.otherMode, 1, false)) {
        count = 0;
    } else {
        count = 1 + (combinerUsesTexel(call.combine, call.otherMode, 1, false) ? 1 : 0);
    }
    // One index serves callTiles, rdpTiles and callTileStates, so the three arrays must have equal
    // lengths on entry and grow by the same count.
    call.firstTile = static_cast<uint32_t>(w.drawData.rdpTiles.size());
    call.tileCount = count;
    w.drawData.callTiles.resize(w.drawData.callTiles.size() + count);
    w.drawData.rdpTiles.resize(w.drawData.rdpTiles.size() + count);
    w.drawData.callTileStates.resize(w.drawData.callTileStates.size() + count);

    const uint32_t tlutMode = (h >> 14) & 3;
    const bool copyWithGPU = links_.emulatorConfig && links_.emulatorConfig->framebuffer.copyWithGPU;
    for (uint32_t i = 0; i < count; ++i) {
        // Tile numbers wrap at eight: with textureTile 7 the second tile is tile 0.
        const uint32_t tileIndex = (call.textureTile + i) & 7;
        const TileDescriptor& d = rdp.tiles[tileIndex];
        DrawCallTile& record = w.drawData.callTiles[call.firstTile + i];
        RDPTile& params = w.drawData.rdpTiles[call.firstTile + i];
        record.tile = d;
        record.tlutMode = tlutMode;
        // The slot remains in the arrays, so the following tiles keep their offset i.
        if (d.line == 0) continue;  // not valid
        record.valid = true;
        const uint32_t siz = std::min<uint32_t>(d.siz, 3);
        // line counts 64-bit words and the result is in texels: a line of 8 holds 32 texels at 16
        // bits (8 << 2). RGBA32 gets one more shift because each half of TMEM holds half of every
        // texel, so 8 << 2 again gives 32.
        record.rowWidth = static_cast<uint16_t>(d.isRGBA32() ? d.line << (5 - siz) : d.line << (4 - siz));

        const auto clampWidth = [](uint16_t lo, uint16_t hi) {
            // Tile corners are in quarter texels and inclusive: 0 to 124 spans 124 / 4 + 1 = 32
            // texels. Reversed corners yield 1, so height - 1 further down cannot wrap.
            const int32_t span = (static_cast<int32_t>(hi) - static_cast<int32_t>(lo)) / 4 + 1;
            return static_cast<uint32_t>(std::max(1, span));
        };
        // A mask of 5 repeats every 32 texels. Clamping can only narrow that, and an axis without
        // a mask is limited by its corners alone. The mask is capped at 15 so that the size, at
        // most 32768, fits the 16-bit record.
        uint32_t width = d.masks ? 1u << std::min<uint32_t>(d.masks, 15) : 0xFFFF;
        if ((d.cms & 2) || d.masks == 0) width = std::min(width, clampWidth(d.uls, d.lrs));
        uint32_t height = d.maskt ? 1u << std::min<uint32_t>(d.maskt, 15) : 0xFFFF;
        if ((d.cmt & 2) || d.maskt == 0) height = std::min(height, clampWidth(d.ult, d.lrt));
        record.sampledWidth = static_cast<uint16_t>(width);
        record.sampledHeight = static_cast<uint16_t>(height);

        record.rawTMEM = tileOverrunsTMEM(width, height, d, tlutMode);
        // A palette takes the upper half of TMEM and 32-bit texels are split across both halves,
        // so in either case the tile start is taken modulo 256 words.
        const bool halfTMEM = tlutMode != 0 || d.isRGBA32();

        params.fmt = d.fmt;
        params.siz = d.siz;
        // Line and TMEM address are converted from 64-bit words to bytes.
        params.stride = d.line * 8u;
        params.address = d.tmem * 8u;
        params.palette = d.palette;
        // Stored as a size in texels instead of an exponent: mask 5 becomes 32, and 0 means the
        // axis has no mask.
        params.masks = d.masks ? 1u << std::min<uint32_t>(d.masks, 15) : 0;
        params.maskt = d.maskt ? 1u << std::min<uint32_t>(d.maskt, 15) : 0;
        params.shifts = shiftScale(d.shifts);
        params.shiftt = shiftScale(d.shiftt);
        params.uls = static_cast<float>(d.uls);
        params.ult = static_cast<float>(d.ult);
        // An axis without a mask clamps (its clamp bit set, whatever the mode had).
        params.cms = d.cms | (d.masks == 0 ? 2u : 0u);
        params.cmt = d.cmt | (d.maskt == 0 ? 2u : 0u);
        if (call.textureOn) {
            params.lrs = static_cast<float>(d.lrs);
            params.lrt = static_cast<float>(d.lrt);
        } else {
            // With texturing off the tile rectangle collapses to its upper left corner, and an
            // extra bit beside the clamp and mirror bits is set on both axes.
            params.lrs = params.uls;
            params.lrt = params.ult;
            params.cms |= 4;
            params.cmt |= 4;
        }

        // The TMEM range the tile samples, in 64-bit words.
        const uint32_t limit = d.isRGBA32() ? 256 : 512;
        uint32_t tmemStart = halfTMEM ? d.tmem % 256u : d.tmem;
        uint64_t tmemEnd =
            tmemStart + (static_cast<uint64_t>(height - 1) * d.line + ((width << std::min<uint32_t>(siz, 2)) >> 4));
        // A range that runs past the limit is widened to the whole of the usable TMEM, so the
        // query misses no part of it.
        if (tmemEnd > limit) {
            tmemStart = 0;
            tmemEnd = limit;
        }
        const TMEMQuery query = framebufferManager.queryTMEM(tmemStart, static_cast<uint32_t>(tmemEnd),
                                                             record.rowWidth, d.siz, d.fmt, tlutMode != 0, d.palette);
        // The tile refers to a framebuffer copy by id instead of by TMEM hash. The early continue
        // also skips the replacement lookup, the overlap marking and the native sampler choice,
        // which apply to tiles taken from TMEM.
        if (copyWithGPU && query.tileCopyId != 0) {
            record.fromFramebuffer = true;
            record.textureReference = query.tileCopyId;
            record.framebufferWidth = static_cast<uint16_t>(std::min<uint32_t>(query.width, UINT16_MAX));
            record.framebufferHeight = static_cast<uint16_t>(std::min<uint32_t>(query.height, UINT16_MAX));
            record.framebufferFlags[0] = query.siz;
            record.framebufferFlags[1] = query.format;
            record.needsReinterpretation = query.reinterpret;
            params.nativeSampler = 0;
            continue;
        }
        // The TMEM hash names the texture unless a replacement is set for this tile; zero means
        // none.
        record.textureReference = rdp.tmemHashes[tileIndex];
        if (rdp.tileReplacements[tileIndex] != 0) {
            record.textureReference = rdp.tileReplacements[tileIndex];
            record.namedByImage = true;
        }
        // Marks the pair as well as the tile: submitFramebufferPair() clears the TMEM overlap
        // flags when a pair that reads a framebuffer is closed.
        if (query.overlapsDrawn) {
            record.framebufferRead = true;
            w.currentPair().readsFramebuffer = true;
        }
        // Fast path: every clamped and masked axis clamps exactly at its mask.
        const auto clampsAtMask = [](uint8_t mode, uint8_t mask, uint16_t lo, uint16_t hi) {
            // Unclamped or unmasked axes pass at once. With mask 5, corners 0 and 124 give 32
            // texels and pass, while 0 and 60 give 16 and fail, since clamping then stops short of
            // the mask size.
            if (!(mode & 2) || mask == 0) return true;
            return static_cast<int32_t>(hi / 4) + 1 - static_cast<int32_t>(lo / 4) ==
                   static_cast<int32_t>(1u << std::min<uint32_t>(mask, 15));
        };
        const auto axisClass = [](uint8_t mode, uint8_t mask) {
            // Classes are 0 for wrap, 1 for mirror and 2 for clamp, which wins over mirror; an
            // axis without a mask counts as clamped.
            const uint32_t m = mode | (mask == 0 ? 2u : 0u);
            return m >= 2 ? 2u : m;
        };
        // Both axis classes pack into 1 to 9, leaving 0 for tiles that cannot use the fast path: S
        // clamped and T wrapped gives 3 * 2 + 0 + 1 = 7.
        if (clampsAtMask(d.cms, d.masks, d.uls, d.lrs) && clampsAtMask(d.cmt, d.maskt, d.ult, d.lrt))
            params.nativeSampler = 3 * axisClass(d.cms, d.masks) + axisClass(d.cmt, d.maskt) + 1;
        else
            params.nativeSampler = 0;
    }

    // A separate pass, so that tiles which left the loop above through continue get their hash
    // too.
    for (uint32_t i = 0; i < count; ++i)
        w.drawData.callTileStates[call.firstTile + i].hash = w.drawData.callTiles[call.firstTile + i].textureReference;

    // Counts the loads added since the last texture update and extends the call's range, which
    // ends at the end of the list. With 9 loads seen before and 12 now, a fresh call gets 3
    // starting at 9; 2 more before a flush make it 5, still from 9. The min keeps the difference
    // at 0 if the list has become shorter.
    const uint32_t loads = static_cast<uint32_t>(w.drawData.loadOperations.size());
    const uint32_t recorded = loads - std::min(loads, loadOperationsAtTextureUpdate_);
    call.loadOperationCount += recorded;
    call.firstLoadOperation = loads - call.loadOperationCount;
    loadOperationsAtTextureUpdate_ = loads;
}

void State::DrawCallGroup::add(const Workload& w) {
    // The first call fixes the start of the group and later ones only raise the count, so a group
    // is an unbroken run of calls. Each size - 1 refers to the call just recorded, hence flush()
    // adds to groups after addDrawCall().
    if (gathered.count == 0) {
        const FramebufferPair& pair = w.pairs[w.pairs.size() - 1];
        gathered.pairIndex = static_cast<uint32_t>(w.pairs.size() - 1);
        gathered.projectionIndex = static_cast<uint32_t>(pair.projections.size() - 1);
        gathered.firstDrawCall = static_cast<uint32_t>(pair.projections.back().drawCalls.size() - 1);
    }
    ++gathered.count;
}

void State::beginDrawCallRange(const void* command) {
    // Repeating the same command continues the open range. For another one, the flush below closes
    // the pending triangles first so that they stay out of the new range.
    if (drawCallRange.open && drawCallRange.command == command) return;
    flush();
    drawCallRange.gathered = {};
    drawCallRange.command = command;
    drawCallRange.open = true;
}

void State::endDrawCallRange() {
    if (!drawCallRange.open) return;
    // Flushed while the range is still open, so that the last triangles are counted in it. A range
    // that gathered no calls is not stored.
    flush();
    if (drawCallRange.gathered.count > 0) workload().ranges.push_back(drawCallRange.gathered);
    drawCallRange.open = false;
    drawCallRange.command = nullptr;
}

void State::beginReplacementGroup(uint64_t hash) {
    if (replacementGroup.open && replacementGroup.hash == hash) return;
    // endReplacementGroup() flushes by itself, so an explicit flush is needed only when no group
    // is open. Either way the pending triangles stay out of the new group.
    if (replacementGroup.open)
        endReplacementGroup();
    else
        flush();
    replacementGroup.gathered = {};
    replacementGroup.hash = hash;
    replacementGroup.open = true;
}

void State::endReplacementGroup() {
    if (!replacementGroup.open) return;
    // The group must still be open during this flush, or its last call would be missing from the
    // count; an empty group is dropped.
    flush();
    if (replacementGroup.gathered.count > 0)
        workload().replacementGroups.push_back({replacementGroup.gathered, replacementGroup.hash});
    replacementGroup.open = false;
}

}  // namespace VE64
