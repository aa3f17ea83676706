// Replaced elements: "img" (a texture the render interface loads) and "svg" (an icon file
// rasterised with librsvg at the element's size).
#pragma once

#include <memory>
#include <string>

#include "frontend/engine/element.h"

namespace docengine {

// Holds a texture and its pixel size, both filled in by a size query or paint once a render
// interface can be reached.
class ElementImage : public Element {
public:
    explicit ElementImage(const std::string& tag);
    ~ElementImage() override;
    void OnAttributeChange(const std::vector<std::string>& changed) override;
    bool GetIntrinsicDimensions(Vector2f& dimensions) override;
    void GenerateContentGeometry(std::vector<GeometryBatch>& out, RenderInterface& ri) override;
    bool IsLoaded() const { return texture_ != 0; }

private:
    void load();
    void release();
    TextureHandle texture_ = 0;
    Vector2i dims_{0, 0};
    bool tried_ = false;
    // Interface that made texture_, kept because the destructor and a change of src release the
    // texture without being handed one.
    RenderInterface* owner_ = nullptr;
};

class ElementSvg : public Element {
public:
    explicit ElementSvg(const std::string& tag);
    ~ElementSvg() override;
    void OnAttributeChange(const std::vector<std::string>& changed) override;
    bool GetIntrinsicDimensions(Vector2f& dimensions) override;
    void GenerateContentGeometry(std::vector<GeometryBatch>& out, RenderInterface& ri) override;
    // Tells that the file is parsed, not that a texture exists; a failed drawing turns it false
    // again.
    bool IsLoaded() const { return handle_ != nullptr; }

private:
    void load();
    void release_texture();
    void* handle_ = nullptr;  // RsvgHandle
    float width_ = 0, height_ = 0;
    bool tried_ = false;
    TextureHandle texture_ = 0;
    // Pixel size texture_ was drawn at, compared with the content box on each paint.
    int tex_w_ = 0, tex_h_ = 0;
    RenderInterface* owner_ = nullptr;
};

}  // namespace docengine
