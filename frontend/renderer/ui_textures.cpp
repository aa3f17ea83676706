// The UI render interface's textures: the handle table with its two reserved 1x1
// textures, synchronous uploads on the interface's copy queue, and the queued images
// that documents load by name.
#include <algorithm>
#include <cstring>

#include "common/log.h"
#include "frontend/engine/svg_image.h"
#include "frontend/image_sources.h"
#include "frontend/renderer/ui_render_interface_impl.h"
#include "renderer/textures/texture_images.h"
#include "common/printable.h"

namespace vuderuui {

namespace {

// Two limiters, so that a flood of refused images cannot silence the reports of failed textures.
cvlog::Limiter g_refusedImages{8, 100};
cvlog::Limiter g_failedTextures{8, 100};

}  // namespace

// Validation runs on the caller's thread, before the queue. An accepted image only waits here: it
// reaches the image table when a later LoadTexture drains the queue.
void RmlRenderInterface_VE64_impl::queue_image(ImageFromBytes&& image) {
    const char* reason = nullptr;
    if (!image_from_bytes_is_valid(image, &reason)) {
        if (g_refusedImages.allow()) {
            cvlog::log(cvlog::Frontend, "UI image \"%s\" refused: %s.", cvlog::printable(image.source).c_str(), reason);
        }
        return;
    }
    imageQueue_.enqueue(std::move(image));
}

// Moves what other threads queued into imageTable_, which has no lock of its own here and so is
// filled only from the UI thread.
void RmlRenderInterface_VE64_impl::drainImageQueue() {
    ImageFromBytes image;
    while (imageQueue_.try_dequeue(image)) {
        // Name and size are copied first, because insert takes the image by move and the log line
        // still needs them.
        const std::string source = image.source;
        const uint64_t size = image.bytes.size();
        // The insert stands first in the condition: it must run for each image, while the limiter
        // is asked only after a refusal.
        if (!imageTable_.insert(std::move(image)) && g_refusedImages.allow()) {
            cvlog::log(cvlog::Frontend, "UI image \"%s\" refused: its %llu bytes exceed the image table's %llu.",
                       cvlog::printable(source).c_str(), static_cast<unsigned long long>(size),
                       static_cast<unsigned long long>(imageTable_.byteLimit()));
        }
        // A moved-from image has unspecified contents, so the next dequeue starts from a fresh
        // one.
        image = ImageFromBytes{};
    }
}

// The pointer holds until the entry is erased; a rehash of the map does not move its elements.
const UITextureEntry* RmlRenderInterface_VE64_impl::findTexture(docengine::TextureHandle handle) const {
    auto found = textures_.find(handle);
    return found == textures_.end() ? nullptr : &found->second;
}

// Expects copyList_ to have been begun. It blocks until the fence signals, which is why callers
// may reuse the list and reuse or free the staging memory as soon as it returns.
void RmlRenderInterface_VE64_impl::submitCopies() {
    copyList_->end();
    const rhi::RenderCommandList* lists[] = {copyList_.get()};
    copyQueue_->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, copyFence_.get());
    copyQueue_->waitForCommandFence(copyFence_.get());
}

// Takes ownership of the texture and files it under the handle. If the descriptor set cannot be
// made, the map is untouched and the texture is destroyed on return; its upload has finished by
// then, as both callers run submitCopies first.
bool RmlRenderInterface_VE64_impl::makeTextureEntry(docengine::TextureHandle handle,
                                                    std::unique_ptr<rhi::RenderTexture> texture, uint32_t width,
                                                    uint32_t height) {
    auto set = device_->createDescriptorSet(textureSetDesc_.desc());
    if (set == nullptr) return false;
    // The set is given the raw pointer. Moving the unique_ptr into the entry below leaves the
    // texture at the same address.
    set->setTexture(textureDescriptorIndex_, texture.get(), rhi::RenderTextureLayout::SHADER_READ);
    UITextureEntry entry;
    entry.texture = std::move(texture);
    entry.descriptorSet = std::move(set);
    entry.width = width;
    entry.height = height;
    auto previous = textures_.find(handle);
    if (previous != textures_.end()) retiredTextures_.push_back(std::move(previous->second));
    textures_[handle] = std::move(entry);
    return true;
}

// Uploads tightly packed RGBA pixels, width * 4 bytes a row, and waits for the copy. On false no
// entry was added or replaced, so the caller can keep the handle for another try.
bool RmlRenderInterface_VE64_impl::createTextureFromPixels(docengine::TextureHandle handle, const uint8_t* pixels,
                                                           uint32_t width, uint32_t height) {
    // At least 1, so the reserved 1x1 textures pass the size check even if the device reports a
    // limit of 0.
    const uint64_t limit = std::max<uint64_t>(device_->getCapabilities().maxTextureSize, 1);
    if (width == 0 || height == 0 || width > std::min<uint64_t>(limit, VE64::kMaxImageSize) ||
        height > std::min<uint64_t>(limit, VE64::kMaxImageSize)) {
        return false;
    }
    rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(width, height, 1, rhi::RenderFormat::R8G8B8A8_UNORM);
    auto texture = device_->createTexture(desc);
    if (texture == nullptr) return false;

    const uint32_t rowBytes = width * 4;
    const uint32_t pitch = ui_texture_row_pitch(width);
    const uint64_t needed = uint64_t(pitch) * height;
    // The staging buffer is kept between uploads and replaced only when too small. The old one can
    // go at once because each upload is waited for. Capacity drops to 0 before the allocation, so
    // after a failure the next call allocates again instead of mapping a null buffer.
    if (stagingCapacity_ < needed) {
        stagingBuffer_.reset();
        stagingCapacity_ = 0;
        const uint64_t capacity = ui_grown_capacity(needed);
        stagingBuffer_ = device_->createBuffer({capacity, rhi::RenderHeapType::UPLOAD});
        if (stagingBuffer_ == nullptr) return false;
        stagingCapacity_ = capacity;
    }
    auto* mapped = static_cast<uint8_t*>(stagingBuffer_->map());
    if (mapped == nullptr) return false;
    // Source rows are packed but buffer rows start a pitch apart. With a width of 3 and a pitch of
    // 256, say, row 2 is read at byte 24 and written at byte 512. Equal strides allow a single
    // copy.
    if (pitch == rowBytes) {
        std::memcpy(mapped, pixels, size_t(rowBytes) * height);
    } else {
        for (uint32_t row = 0; row < height; ++row) {
            std::memcpy(mapped + size_t(row) * pitch, pixels + size_t(row) * rowBytes, rowBytes);
        }
    }
    stagingBuffer_->unmap();
    lastUploadPitch_ = pitch;

    copyList_->begin();
    VE64::recordRGBA8Upload(copyList_.get(), texture.get(), stagingBuffer_.get(), width, height, pitch);
    submitCopies();
    return makeTextureEntry(handle, std::move(texture), width, height);
}

// Finds the texture for a draw. The two reserved ones are made here on first use, which costs one
// blocking upload each; any other unknown handle gives null.
UITextureEntry* RmlRenderInterface_VE64_impl::textureForDraw(docengine::TextureHandle handle) {
    auto found = textures_.find(handle);
    if (found != textures_.end()) return &found->second;
    if (handle != kWhiteTexture && handle != kTransparentTexture) return nullptr;
    // All four channels share the value: (255, 255, 255, 255) for white, (0, 0, 0, 0) for
    // transparent.
    const uint8_t value = handle == kWhiteTexture ? 255 : 0;
    const uint8_t pixel[4] = {value, value, value, value};
    if (!createTextureFromPixels(handle, pixel, 1, 1)) return nullptr;
    return &textures_.at(handle);
}

// The next handle is used up only on success; on failure neither the counter nor the caller's
// handle changes.
bool RmlRenderInterface_VE64_impl::GenerateTexture(docengine::TextureHandle& handle, const uint8_t* pixels,
                                                   const docengine::Vector2i& dimensions) {
    // An empty or negative size succeeds with the white texture. This must come before the casts
    // below, which would turn -1 into 4294967295.
    if (dimensions.x <= 0 || dimensions.y <= 0) {
        handle = kWhiteTexture;
        return true;
    }
    if (pixels == nullptr || !createTextureFromPixels(nextTexture_, pixels, uint32_t(dimensions.x),
                                                      uint32_t(dimensions.y))) {
        if (g_failedTextures.allow()) {
            cvlog::log(cvlog::Frontend, "UI render interface: a %dx%d texture could not be made.", dimensions.x,
                       dimensions.y);
        }
        return false;
    }
    handle = nextTexture_++;
    return true;
}

// Looks a name up in the image table, then among the frontend's queued images, and picks a decoder
// from the kind or the bytes. The outputs are written only when it returns true.
bool RmlRenderInterface_VE64_impl::LoadTexture(docengine::TextureHandle& handle, docengine::Vector2i& dimensions,
                                               const std::string& source) {
    // Drained first so that an image queued just before its document loads is found.
    drainImageQueue();
    const ImageFromBytes* image = imageTable_.find(source);
    // Declared out here because `image` may point at it until the function ends.
    ImageFromBytes fromMenus;
    if (image == nullptr) {
        // The menus' own named images (thumbnails), queued through the frontend's image sources.
        if (std::shared_ptr<const std::vector<uint8_t>> bytes = find_queued_image(source)) {
            fromMenus.source = source;
            fromMenus.bytes = *bytes;
            if (image_from_bytes_is_valid(fromMenus, nullptr)) image = &fromMenus;
        }
    }
    // An unknown name is no error: the caller gets the shared transparent texture with a size of
    // 1x1.
    if (image == nullptr) {
        handle = kTransparentTexture;
        dimensions = {1, 1};
        return true;
    }
    // Held locally; the counter moves on only once the texture exists.
    const docengine::TextureHandle issued = nextTexture_;
    uint32_t width = 0, height = 0;
    bool made = false;
    // The reason for the decoder in the last branch; the other branches replace it with their own.
    std::string why = "it is not a PNG, DDS or SVG image the device can hold";
    if (image->kind == ImageFromBytes::RGBA32) {
        width = uint32_t(image->width);
        height = uint32_t(image->height);
        made = createTextureFromPixels(issued, image->bytes.data(), width, height);
        if (!made) why = "the device could not make it";
    } else if (docengine::LooksLikeSvg(image->bytes.data(), image->bytes.size())) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (docengine::RasteriseSvg(image->bytes.data(), image->bytes.size(), w, h, rgba, &why)) {
            width = uint32_t(w);
            height = uint32_t(h);
            made = createTextureFromPixels(issued, rgba.data(), width, height);
            if (!made) why = "the device could not make it";
        }
    } else {
        // The recorded copy reads from this buffer, so it has to outlive submitCopies.
        std::unique_ptr<rhi::RenderBuffer> staging;
        copyList_->begin();
        std::unique_ptr<VE64::Texture> loaded =
            VE64::createTextureFromBytes(device_, copyList_.get(), image->bytes, staging, kMaxQueuedImageSize);
        // Runs even when decoding failed, because the list has been begun and must be ended before
        // the next upload begins it again.
        submitCopies();
        staging.reset();
        if (loaded != nullptr && loaded->texture != nullptr) {
            width = loaded->width;
            height = loaded->height;
            made = makeTextureEntry(issued, std::move(loaded->texture), width, height);
        }
    }
    if (!made) {
        if (g_failedTextures.allow()) {
            cvlog::log(cvlog::Frontend, "UI image \"%s\" could not be loaded: %s.", cvlog::printable(source).c_str(), why.c_str());
        }
        return false;
    }
    handle = issued;
    nextTexture_ = issued + 1;
    dimensions = {int(width), int(height)};
    return true;
}

// The reserved textures are never released, and an unknown or already released handle is ignored.
void RmlRenderInterface_VE64_impl::ReleaseTexture(docengine::TextureHandle handle) {
    if (handle == kWhiteTexture || handle == kTransparentTexture) return;
    auto found = textures_.find(handle);
    if (found == textures_.end()) return;
    // The frame being recorded may still read it: it goes when the next frame begins.
    retiredTextures_.push_back(std::move(found->second));
    textures_.erase(found);
}

}  // namespace vuderuui
