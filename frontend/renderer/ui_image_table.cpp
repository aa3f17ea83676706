/*
 * Vets images before they are used and keeps accepted ones in a table bounded by bytes, dropping
 * the least recently used first. A list holds the images in order of use and an index maps each
 * name to its list node; splicing keeps list iterators valid, so a lookup can reorder without
 * touching the index. Both insert and find change shared state and take no lock, so one thread
 * must own the table.
 */
#include "frontend/renderer/ui_image_table.h"

#include "renderer/textures/texture_images.h"

namespace vuderuui {

bool image_from_bytes_is_valid(const ImageFromBytes& image, const char** reason) {
    const char* why = nullptr;
    if (image.kind == ImageFromBytes::EncodedFile) {
        uint32_t width = 0, height = 0;
        if (image.bytes.empty()) {
            why = "the file is empty";
        } else if (VE64::encodedImageSize(image.bytes.data(), image.bytes.size(), width, height) &&
                   (width > uint32_t(kMaxQueuedImageSize) || height > uint32_t(kMaxQueuedImageSize))) {
            why = "it is larger than the menus can show";
        }
    } else if (image.kind == ImageFromBytes::RGBA32) {
        if (image.width <= 0 || image.height <= 0) {
            why = "its size is not positive";
        } else if (image.width > kMaxQueuedImageSize || image.height > kMaxQueuedImageSize) {
            why = "it is too large";
        } else if (image.bytes.size() != uint64_t(image.width) * uint64_t(image.height) * 4) {
            why = "its byte count is not width x height x 4";
        }
    } else {
        why = "its kind is unknown";
    }
    if (reason != nullptr) *reason = why;
    return why == nullptr;
}

bool UIImageTable::insert(ImageFromBytes&& image) {
    const uint64_t size = image.bytes.size();
    // Tested before the old image of that name is removed, so a refusal changes nothing. An image
    // of exactly the limit fits: 4096 x 4096 x 4 is 67108864 bytes, the default limit.
    if (size > byteLimit_) return false;
    auto found = index_.find(image.source);
    if (found != index_.end()) {
        bytes_ -= found->second->bytes.size();
        order_.erase(found->second);
        index_.erase(found);
    }
    order_.push_front(std::move(image));
    index_[order_.front().source] = order_.begin();
    bytes_ += size;
    while (bytes_ > byteLimit_ && order_.size() > 1) {
        ImageFromBytes& oldest = order_.back();
        bytes_ -= oldest.bytes.size();
        // The name is read from the list node, so the index entry has to go before the node does.
        index_.erase(oldest.source);
        order_.pop_back();
        ++evictions_;
    }
    return true;
}

const ImageFromBytes* UIImageTable::find(const std::string& name) {
    auto found = index_.find(name);
    if (found == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return &order_.front();
}

}  // namespace vuderuui
