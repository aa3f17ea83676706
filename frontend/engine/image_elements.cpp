/*
 * Draws pictures inside element boxes: one kind hands its path to the render interface for a
 * texture, the other parses an SVG file and rasterises it to the size of its content box. Both
 * load lazily, from the size query or from geometry generation, whichever comes first, and tried_
 * keeps a failed load from repeating until src changes. Parsed SVG handles are shared through a
 * mutex-guarded map keyed by resolved path, while textures belong to single elements and go back
 * to the interface in owner_.
 */
#include "frontend/engine/image_elements.h"
#include "frontend/engine/float_to_int.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "frontend/engine/context.h"
#include "frontend/engine/document.h"
#include "frontend/engine/geometry.h"
#include "frontend/engine/svg_image.h"
#include "frontend/engine/system_interface.h"

namespace docengine {

namespace {

std::string resolve(const Element& e, const std::string& src) {
    ElementDocument* d = e.GetOwnerDocument();
    return d ? d->ResolveSource(src) : src;
}

// Adds one quad over the content box, the border box less borders and padding. With width 100,
// side borders of 2 and paddings of 8, x is 10 and w is 100 - 10 - 2 - 8 = 80. A box with no room
// left adds nothing.
void content_quad(const Element& e, std::vector<GeometryBatch>& out, TextureHandle tex) {
    const LayoutBox& b = e.GetBox();
    float x = b.border[kLeft] + b.padding[kLeft], y = b.border[kTop] + b.padding[kTop];
    float w = b.width - x - b.border[kRight] - b.padding[kRight];
    float h = b.height - y - b.border[kBottom] - b.padding[kBottom];
    if (w <= 0 || h <= 0) return;
    GeometryBatch g;
    g.texture = tex;
    AppendQuad(g, {x, y}, {w, h}, ApplyOpacity(e.computed().paint.image_color, const_cast<Element&>(e).cumulative_opacity()));
    out.push_back(std::move(g));
}

}  // namespace

// --- img --------------------------------------------------------------------------------------

ElementImage::ElementImage(const std::string& tag) : Element(tag) {}
ElementImage::~ElementImage() { release(); }

// Puts the element back to its unloaded state, so the next load() reads src afresh. A second call
// in a row releases nothing, since texture_ is zero by then.
void ElementImage::release() {
    if (texture_ != 0 && owner_) owner_->ReleaseTexture(texture_);
    texture_ = 0;
    dims_ = {0, 0};
    tried_ = false;
}

void ElementImage::OnAttributeChange(const std::vector<std::string>& changed) {
    Element::OnAttributeChange(changed);
    for (const auto& n : changed)
        if (n == "src") {
            release();
            DirtyLayout();
            DirtyPaint();
        }
}

void ElementImage::load() {
    if (tried_) return;
    Context* ctx = GetContext();
    // Returning before tried_ is set lets a later call try again once the element has a context
    // and a render interface.
    if (!ctx || !ctx->GetRenderInterface()) return;
    tried_ = true;
    std::string src = GetAttribute("src", "");
    if (src.empty()) return;
    owner_ = ctx->GetRenderInterface();
    TextureHandle h = 0;
    Vector2i d{0, 0};
    if (!owner_->LoadTexture(h, d, resolve(*this, src))) {
        Log(LogType::Warning, "img: could not load '%s'", src.c_str());
        return;
    }
    texture_ = h;
    dims_ = d;
}

// Returns true even when nothing could be loaded; the size is then 0 by 0.
bool ElementImage::GetIntrinsicDimensions(Vector2f& d) {
    load();
    float dp = 1.0f;  // images are sized in pixels of the image
    d = {dims_.x * dp, dims_.y * dp};
    return true;
}

void ElementImage::GenerateContentGeometry(std::vector<GeometryBatch>& out, RenderInterface&) {
    load();
    if (texture_ != 0) content_quad(*this, out, texture_);
}

// --- svg --------------------------------------------------------------------------------------

namespace {

// Parsed files by path: menus show the same few icons many times over, and a
// page rebuilt from scratch would otherwise parse each of them again. The files
// are the program's own assets, read once per run.
struct ParsedSvg {
    RsvgHandle* handle;
    float width;
    float height;
};

std::mutex& parsed_svgs_mutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<std::string, ParsedSvg>& parsed_svgs() {
    static std::unordered_map<std::string, ParsedSvg> map;
    return map;
}

// The pointer stays valid after the lock is dropped: entries are never erased or changed, and an
// unordered_map does not move its elements when it rehashes.
const ParsedSvg* find_parsed_svg(const std::string& path) {
    std::lock_guard lock(parsed_svgs_mutex());
    auto it = parsed_svgs().find(path);
    return it == parsed_svgs().end() ? nullptr : &it->second;
}

// Takes over the caller's reference to the handle. If the path is already in the map, emplace
// keeps the first entry and the extra reference is dropped here.
void keep_parsed_svg(const std::string& path, ParsedSvg parsed) {
    std::lock_guard lock(parsed_svgs_mutex());
    if (!parsed_svgs().emplace(path, parsed).second) g_object_unref(parsed.handle);
}

}  // namespace


ElementSvg::ElementSvg(const std::string& tag) : Element(tag) {}

ElementSvg::~ElementSvg() {
    release_texture();
    // Drops only this element's reference; the map holds its own, so other elements showing the
    // same file keep their handle.
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

void ElementSvg::release_texture() {
    if (texture_ != 0 && owner_) owner_->ReleaseTexture(texture_);
    texture_ = 0;
    tex_w_ = tex_h_ = 0;
}

void ElementSvg::OnAttributeChange(const std::vector<std::string>& changed) {
    Element::OnAttributeChange(changed);
    for (const auto& n : changed)
        if (n == "src") {
            release_texture();
            if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
            handle_ = nullptr;
            tried_ = false;
            DirtyLayout();
            DirtyPaint();
        }
}

void ElementSvg::load() {
    if (tried_) return;
    tried_ = true;
    std::string src = GetAttribute("src", "");
    if (src.empty()) return;
    const std::string path = resolve(*this, src);
    if (const ParsedSvg* cached = find_parsed_svg(path)) {
        handle_ = g_object_ref(cached->handle);
        width_ = cached->width;
        height_ = cached->height;
        return;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Log(LogType::Warning, "svg: could not open '%s'", path.c_str());
        return;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error);
    if (!h) {
        Log(LogType::Warning, "svg: '%s' is not a readable SVG file (%s)", path.c_str(),
            error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return;
    }
    double w = 0, h_px = 0;
    SvgIntrinsicSize(h, w, h_px);
    handle_ = h;
    width_ = static_cast<float>(w);
    height_ = static_cast<float>(h_px);
    // The handle now has two references, one for handle_ and one for the map. Only files that
    // parsed get here, so a path that failed is tried again by the next element that names it.
    keep_parsed_svg(path, {static_cast<RsvgHandle*>(g_object_ref(h)), width_, height_});
}

bool ElementSvg::GetIntrinsicDimensions(Vector2f& d) {
    load();
    d = {width_, height_};
    return true;
}

void ElementSvg::GenerateContentGeometry(std::vector<GeometryBatch>& out, RenderInterface& ri) {
    load();
    if (!handle_) return;
    const LayoutBox& b = GetBox();
    int w = pixel_round(b.width - b.border[kLeft] - b.border[kRight] - b.padding[kLeft] - b.padding[kRight]);
    int h = pixel_round(b.height - b.border[kTop] - b.border[kBottom] - b.padding[kTop] - b.padding[kBottom]);
    // At four bytes a pixel, the 4096 limit keeps the surface within 4096 * 4096 * 4 bytes, or 64
    // MiB; a larger box draws nothing.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return;
    // The texture is kept between calls and drawn anew only for another pixel size or interface:
    // one made at 24 by 24 is replaced when the content box becomes 32 by 32, so the icon is not
    // stretched.
    if (texture_ == 0 || w != tex_w_ || h != tex_h_ || owner_ != &ri) {
        if (owner_ == &ri) release_texture();
        owner_ = &ri;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
        GError* error = nullptr;
        bool ok = rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), cr, &viewport, &error);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        if (!ok) {
            Log(LogType::Warning, "svg: '%s' could not be drawn (%s)", GetAttribute("src", "").c_str(),
                error ? error->message : "unknown error");
            if (error) g_error_free(error);
            cairo_surface_destroy(surface);
            // The handle is given up while tried_ stays true, so later calls return early instead
            // of failing and logging again. The map's own reference is untouched.
            g_object_unref(static_cast<RsvgHandle*>(handle_));
            handle_ = nullptr;
            return;
        }
        std::vector<uint8_t> rgba;
        CairoArgbToRgba(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), w, h, rgba);
        cairo_surface_destroy(surface);
        TextureHandle t = 0;
        if (!ri.GenerateTexture(t, rgba.data(), {w, h})) return;
        texture_ = t;
        tex_w_ = w;
        tex_h_ = h;
    }
    content_quad(*this, out, texture_);
}

}  // namespace docengine
