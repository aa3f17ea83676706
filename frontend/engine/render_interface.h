// The interface through which the engine draws; the renderer (or a test) implements it.
#pragma once

#include <string>

#include "frontend/engine/types.h"

namespace docengine {

class RenderInterface {
public:
    virtual ~RenderInterface() = default;
    // Draws indexed triangles. Texture 0 means untextured (white). Positions are offset by
    // `translation` and then by the current transform.
    virtual void RenderGeometry(const Vertex* vertices, int num_vertices, const int* indices, int num_indices,
                                TextureHandle texture, const Vector2f& translation) = 0;
    virtual void EnableScissorRegion(bool enable) = 0;
    virtual void SetScissorRegion(int x, int y, int width, int height) = 0;
    // Loads a texture by source name (an image file or a name the host provides).
    virtual bool LoadTexture(TextureHandle& handle, Vector2i& dimensions, const std::string& source) = 0;
    // Creates a texture from RGBA8 pixels, rows top to bottom, tightly packed.
    virtual bool GenerateTexture(TextureHandle& handle, const uint8_t* pixels, const Vector2i& dimensions) = 0;
    virtual void ReleaseTexture(TextureHandle handle) = 0;
    // Null restores the identity.
    virtual void SetTransform(const Matrix4f* transform) = 0;
};

}  // namespace docengine
