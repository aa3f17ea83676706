#pragma once
// Images made available to documents by name before they are loaded: encoded files
// (PNG, DDS, SVG) or raw RGBA pixels. Any thread queues them; the UI's render thread
// moves them into the table, where the newest image under a name replaces the older
// one and the least recently used images leave once the table holds more bytes than
// its limit.
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace vuderuui {

struct ImageFromBytes {
    enum Kind : int32_t { EncodedFile = 0, RGBA32 = 1 };
    int32_t kind = EncodedFile;
    int32_t width = 0;   // RGBA32 only
    int32_t height = 0;  // RGBA32 only
    std::string source;  // the name documents refer to the image by
    std::vector<uint8_t> bytes;
};

// The largest width or height of an image the menus take: larger than they can
// show. A PNG or DDS file is measured by its header, before it is decoded.
inline constexpr int32_t kMaxQueuedImageSize = 4096;

// Whether a queued image can be used: an encoded file with bytes whose PNG or DDS
// header (when it has one) declares at most kMaxQueuedImageSize a side, or raw
// pixels whose size is positive, at most kMaxQueuedImageSize a side, and exactly
// width x height x 4 bytes. `reason` says what is wrong otherwise.
bool image_from_bytes_is_valid(const ImageFromBytes& image, const char** reason);

class UIImageTable {
public:
    static constexpr uint64_t kDefaultByteLimit = 64ull << 20;

    explicit UIImageTable(uint64_t byteLimit = kDefaultByteLimit) : byteLimit_(byteLimit) {}

    // Stores the image under its name, replacing one stored before; then drops the
    // least recently used others until the bytes fit the limit. An image larger than
    // the limit on its own is refused (false) and the table is left as it was.
    bool insert(ImageFromBytes&& image);
    // The image stored under `name`, marked as the most recently used; null when none.
    const ImageFromBytes* find(const std::string& name);
    bool contains(const std::string& name) const { return index_.count(name) != 0; }

    size_t size() const { return index_.size(); }
    uint64_t bytes() const { return bytes_; }
    uint64_t byteLimit() const { return byteLimit_; }
    // Images dropped to keep within the limit since the table was made.
    uint64_t evictions() const { return evictions_; }

private:
    std::list<ImageFromBytes> order_;  // most recently used first
    std::unordered_map<std::string, std::list<ImageFromBytes>::iterator> index_;
    uint64_t byteLimit_;
    uint64_t bytes_ = 0;
    uint64_t evictions_ = 0;
};

}  // namespace vuderuui
