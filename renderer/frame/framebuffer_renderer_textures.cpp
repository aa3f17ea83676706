// The framebuffer renderer's tile textures: the texture cache's textures and the
// tile copies of framebuffers that the workload's draw-call tiles sample, placed
// in the texture sets the draws bind.
#include <algorithm>

#include "common/log.h"
#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/workload.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

namespace {

// Bits of GPUTile::flags that updateDrawCallTextures sets or clears. Their values have to agree
// with the shaders that read the tile.
constexpr uint32_t kAlphaBit = 1u, kFreeCoordinate = 2u, kRawTMEM = 8u, kMipmaps = 16u, kHalfTexel = 32u;

// A tile with unit scales, full masks and texture index 0, where each run keeps its placeholder.
// upload fills the entries past the end of gpuTiles_ with the same values, so a change here
// belongs there too.
GPUTile placeholderTile() {
    GPUTile t{};
    t.ulScale[0] = t.ulScale[1] = 1.0f;
    t.tcScale[0] = t.tcScale[1] = 1.0f;
    t.texelMask[0] = t.texelMask[1] = 0xFFFFFFFFu;
    t.textureDimensions[0] = t.textureDimensions[1] = t.textureDimensions[2] = 1.0f;
    return t;
}

// Fills and vertex tests return false; they get no textures and stay assigned to run 0.
bool samplesTextures(uint32_t kind) {
    return kind == FramebufferRendererDrawCommand::kWorldTriangles ||
           kind == FramebufferRendererDrawCommand::kScreenTriangles ||
           kind == FramebufferRendererDrawCommand::kRectangles;
}

}  // namespace

// Takes the copy of the cache's texture map that snapshotTexture looks slots up in, so it has to
// run before updateDrawCallTextures. A null cache leaves an empty map, in which no slot is found.
void FramebufferRenderer::updateTextureCache(TextureCache* cache) {
    if (cache != nullptr) {
        cache->snapshot(textureSnapshot_);
    } else {
        textureSnapshot_ = TextureMapSnapshot{};
    }
}

// The image a tile of the cache samples: the slot's replacement when it has one
// and replacements are on, else its decoded image, else its TMEM copy.
FrameTexture FramebufferRenderer::snapshotTexture(uint32_t slot, bool replacement) const {
    FrameTexture out;
    const TextureMapSnapshot& s = textureSnapshot_;
    // A slot beyond the snapshot counts as having no texture. The result then has a null image,
    // and the caller leaves the tile on the placeholder.
    const Texture* texture = slot < s.textures.size() ? s.textures[slot] : nullptr;
    const Texture* shown = texture;
    if (replacement && s.replacementsEnabled && slot < s.replacements.size() && s.replacements[slot] != nullptr)
        shown = s.replacements[slot];
    if (shown == nullptr) return out;
    out.image = shown->texture != nullptr ? shown->texture.get() : shown->tmem.get();
    // The TMEM copy comes from the original texture even when a replacement is shown.
    out.tmem = texture != nullptr && texture->tmem != nullptr ? texture->tmem.get() : nullptr;
    out.cached = true;
    return out;
}

// Works out, draw by draw, which image each tile samples and at which index of which run. It needs
// commands_ and drawCallInfo_ filled, and leaves gpuTiles_ and textureRuns_ for upload,
// frameTextures_ for the barriers of recordSetup, and commandRuns_ for the draws.
void FramebufferRenderer::updateDrawCallTextures(const Workload& workload, TextureCache* cache, uint64_t frame,
                                                 FramebufferManager* framebuffers) {
    const DrawData& data = workload.drawData;
    // Every tile starts as the placeholder, so any path below that skips a tile leaves it in a
    // valid state.
    gpuTiles_.assign(data.callTiles.size(), placeholderTile());
    frameTextures_.clear();
    frameTextureSet_.clear();
    runIndices_.clear();
    textureRuns_.clear();
    textureRuns_.emplace_back();
    // Each run begins with an empty texture at index 0, which upload leaves as the placeholder;
    // real textures start at index 1.
    textureRuns_.back().textures.assign(1, FrameTexture{});
    commandRuns_.assign(commands_.size(), 0u);
    const bool limited = shaderLibrary_ != nullptr && shaderLibrary_->textureArrayForm == TextureArrayForm::Limited;
    const uint32_t capacity = limited ? TextureArrayDescriptorSet::kLimitedCapacity
                                      : TextureArrayDescriptorSet::kBoundlessCapacity;
    static cvlog::Limiter overflowLimiter(1, 1000);

    // Per draw: its tiles' textures, then a place for each in the current run
    // (a run holds the placeholder and up to capacity - 1 textures; a draw whose
    // new textures do not fit starts the next run).
    thread_local std::vector<std::pair<uint32_t, FrameTexture>> callTextures;  // tile index, texture
    thread_local std::vector<FrameTexture> distinct;
    for (size_t c = 0; c < commands_.size(); ++c) {
        // The draw's record is five words long, with the first tile in word 2 and the tile count
        // in word 3. Command 4 thus reads words 22 and 23, and is skipped if the list ends before
        // them.
        if (!samplesTextures(commands_[c].kind) || 5 * c + 3 >= drawCallInfo_.size()) continue;
        const uint32_t firstTile = drawCallInfo_[5 * c + 2], tileCount = drawCallInfo_[5 * c + 3];
        callTextures.clear();
        for (uint32_t t = firstTile; t < firstTile + tileCount && t < data.callTiles.size(); ++t) {
            const DrawCallTile& tile = data.callTiles[t];
            if (!tile.valid) continue;
            GPUTile& g = gpuTiles_[t];
            FrameTexture texture;
            if (tile.fromFramebuffer) {
                TileCopy* copy = framebuffers != nullptr ? framebuffers->findTileCopy(tile.textureReference) : nullptr;
                if (copy == nullptr || copy->skip || copy->texture == nullptr) continue;
                // The lower limit of 1 avoids a division by zero. A copy 640 wide of a framebuffer
                // 320 wide gives a scale of 2.
                const float width = float(std::max<uint32_t>(tile.framebufferWidth, 1));
                const float height = float(std::max<uint32_t>(tile.framebufferHeight, 1));
                g.tcScale[0] = float(copy->width) / width;
                g.tcScale[1] = float(copy->height) / height;
                // The second scale follows the first only on an axis where the copy asks for it;
                // otherwise it stays at 1.
                g.ulScale[0] = copy->ulScaleS != 0 ? g.tcScale[0] : 1.0f;
                g.ulScale[1] = copy->ulScaleT != 0 ? g.tcScale[1] : 1.0f;
                g.texelShift[0] = copy->texelShift[0];
                g.texelShift[1] = copy->texelShift[1];
                g.texelMask[0] = copy->texelMask[0];
                g.texelMask[1] = copy->texelMask[1];
                g.textureDimensions[0] = float(copy->textureWidth);
                g.textureDimensions[1] = float(copy->textureHeight);
                g.textureDimensions[2] = 1.0f;
                // The copy holds the target's colours with its coverage in alpha.
                g.flags = (g.flags & ~31u) | ((g.flags & 31u) ^ (kAlphaBit | kFreeCoordinate | 4u));
                texture.image = copy->texture.get();
            } else {
                if (cache == nullptr) continue;
                TextureUse use;
                // On failure the tile keeps the placeholder, and the draw itself is still
                // recorded.
                if (!cache->useTexture(tile.textureReference, frame, use)) continue;
                texture = snapshotTexture(use.slot, use.hasReplacement);
                if (texture.image == nullptr) continue;
                g.tcScale[0] = g.ulScale[0] = use.scale[0];
                g.tcScale[1] = g.ulScale[1] = use.scale[1];
                g.texelShift[0] = g.texelShift[1] = 0;
                g.texelMask[0] = g.texelMask[1] = 0xFFFFFFFFu;
                for (int k = 0; k < 3; ++k) g.textureDimensions[k] = use.dimensions[k];
                // The bits decided here are cleared first, so a tile visited by more than one draw
                // gets the same flags each time. A replacement takes precedence over raw TMEM.
                uint32_t flags = g.flags & ~(kAlphaBit | kFreeCoordinate | 4u | kRawTMEM | kMipmaps | kHalfTexel);
                if (use.hasReplacement) flags |= kFreeCoordinate;
                else if (tile.rawTMEM) flags |= kRawTMEM;
                if (use.hasMipmaps) flags |= kMipmaps;
                if (use.halfShift) flags |= kHalfTexel;
                g.flags = flags;
            }
            callTextures.emplace_back(t, texture);
        }
        // Such a draw stays in run 0. Its tiles have index 0, which is the placeholder in any run.
        if (callTextures.empty()) continue;

        distinct.clear();
        // Two tiles sharing a texture need only one place, so repeats are dropped before the room
        // is checked.
        for (const auto& [tile, texture] : callTextures)
            if (std::find(distinct.begin(), distinct.end(), texture) == distinct.end()) distinct.push_back(texture);
        size_t missing = 0;
        for (const FrameTexture& texture : distinct) missing += runIndices_.find(texture.image) == runIndices_.end();
        // With a capacity of 16, a run of 14 entries takes 2 new textures, but 3 would make 17 and
        // start another run. A run holding only its placeholder is kept, since a fresh one would
        // have no more room.
        if (textureRuns_.back().textures.size() + missing > capacity && textureRuns_.back().textures.size() > 1) {
            textureRuns_.emplace_back();
            textureRuns_.back().textures.assign(1, FrameTexture{});
            // Indices count from 1 again in the new run, so a texture placed in an earlier run has
            // to be placed once more.
            runIndices_.clear();
        }
        // Taken only after a possible emplace_back, which may move the runs and would leave an
        // earlier reference dangling.
        TextureRun& run = textureRuns_.back();
        commandRuns_[c] = uint32_t(textureRuns_.size() - 1);
        for (const auto& [tile, texture] : callTextures) {
            auto found = runIndices_.find(texture.image);
            if (found == runIndices_.end()) {
                if (run.textures.size() >= capacity) {
                    // One draw sampling more textures than a set holds.
                    if (overflowLimiter.allow()) {
                        cvlog::log(cvlog::Renderer, "a draw samples more than %u textures: the rest sample a placeholder",
                                   capacity - 1);
                    }
                    // Resets the whole tile, not just its index, so that scales and masks meant
                    // for the real texture aren't applied to the placeholder.
                    gpuTiles_[tile] = placeholderTile();
                    continue;
                }
                // The index is the run's size before the push, so the map entry and the position
                // in the list agree. The two steps have to stay in this order.
                found = runIndices_.emplace(texture.image, uint32_t(run.textures.size())).first;
                run.textures.push_back(texture);
                // An image placed in several runs is listed once per frame, so recordSetup records
                // one barrier for it.
                if (frameTextureSet_.insert(texture.image).second) frameTextures_.push_back(texture);
            }
            gpuTiles_[tile].textureIndex = found->second;
        }
    }
}

}  // namespace VE64
