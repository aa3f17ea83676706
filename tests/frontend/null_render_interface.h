#pragma once
// Stands in for the GPU renderer: takes the menus' geometry and draws nothing,
// counting what it was given. For the UI tests and the menus' benchmarks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/engine/render_interface.h"

namespace cvtest {

struct NullRenderInterface : docengine::RenderInterface {
    void RenderGeometry(const docengine::Vertex*, int num_vertices, const int*, int num_indices,
                        docengine::TextureHandle, const docengine::Vector2f&) override {
        vertices += static_cast<size_t>(num_vertices);
        triangles += static_cast<size_t>(num_indices / 3);
    }
    void EnableScissorRegion(bool) override {}
    void SetScissorRegion(int, int, int, int) override {}
    bool LoadTexture(docengine::TextureHandle&, docengine::Vector2i&, const std::string&) override { return false; }
    bool GenerateTexture(docengine::TextureHandle& handle, const uint8_t*, const docengine::Vector2i&) override {
        handle = 1;
        return true;
    }
    void ReleaseTexture(docengine::TextureHandle) override {}
    void SetTransform(const docengine::Matrix4f*) override {}

    size_t vertices = 0;
    size_t triangles = 0;
};

}  // namespace cvtest
