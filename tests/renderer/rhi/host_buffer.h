#pragma once
// A buffer in the upload heap holding given bytes, as the tests and benches feed
// the raster pipelines: at least 256 bytes, zero past the bytes given.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "renderer/rhi/render_interface.h"

namespace rhitest {

// Null when the device could not make it.
inline std::unique_ptr<rhi::RenderBuffer> hostBuffer(rhi::RenderDevice& device, const void* bytes, uint64_t size,
                                                     rhi::RenderBufferFlags flags) {
    rhi::RenderBufferDesc desc;
    desc.size = std::max<uint64_t>(size, 256);
    desc.heapType = rhi::RenderHeapType::UPLOAD;
    desc.flags = flags;
    auto buffer = device.createBuffer(desc);
    if (buffer == nullptr) return nullptr;
    void* mapped = buffer->map();
    std::memset(mapped, 0, desc.size);
    if (bytes != nullptr) std::memcpy(mapped, bytes, size);
    buffer->unmap();
    return buffer;
}

}  // namespace rhitest
