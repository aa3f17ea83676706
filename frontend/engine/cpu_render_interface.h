// A render interface that rasterises into an RGBA8 image in memory (tests, tools).
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/engine/render_interface.h"

namespace docengine {

class CpuRenderInterface : public RenderInterface {
public:
    CpuRenderInterface(int width, int height);
    ~CpuRenderInterface() override;

    void RenderGeometry(const Vertex* vertices, int num_vertices, const int* indices, int num_indices,
                        TextureHandle texture, const Vector2f& translation) override;
    void EnableScissorRegion(bool enable) override { scissor_on_ = enable; }
    void SetScissorRegion(int x, int y, int width, int height) override;
    bool LoadTexture(TextureHandle& handle, Vector2i& dimensions, const std::string& source) override;
    bool GenerateTexture(TextureHandle& handle, const uint8_t* pixels, const Vector2i& dimensions) override;
    void ReleaseTexture(TextureHandle handle) override;
    void SetTransform(const Matrix4f* transform) override;

    // Images that LoadTexture finds by name before it looks for a file (encoded PNG bytes).
    void AddImage(const std::string& name, std::vector<uint8_t> encoded) { images_[name] = std::move(encoded); }

    void Clear(Colourb colour);
    Colourb GetPixel(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    struct Texture {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
    };
    void sample(const Texture& t, float u, float v, float out[4]) const;

    int width_, height_;
    std::vector<uint8_t> pixels_;
    bool scissor_on_ = false;
    int sx_ = 0, sy_ = 0, sw_ = 0, sh_ = 0;
    Matrix4f transform_;
    bool has_transform_ = false;
    std::unordered_map<TextureHandle, Texture> textures_;
    std::map<std::string, std::vector<uint8_t>> images_;
    TextureHandle next_ = 2;
    int draw_calls_ = 0;
};

// Decodes a PNG image to RGBA8; false (nothing logged) when the bytes are not a PNG.
bool DecodePng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace docengine
