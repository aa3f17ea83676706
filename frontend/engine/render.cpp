// Drawing: cached per-element geometry, clipping, transforms and scroll bars.
#include <algorithm>
#include <cmath>

#include "frontend/engine/context.h"
#include "frontend/engine/float_to_int.h"
#include "frontend/engine/font.h"
#include "frontend/engine/geometry.h"
#include "frontend/engine/layout.h"
#include "frontend/engine/scrollbar.h"

namespace docengine {

namespace {

// Held as two corners, not as a position and a size. Crossed corners count as empty, so intersect
// needs no test for rectangles that don't meet: 0..10 with 20..30 gives 20..10, which empty()
// reports. Rectangles that only touch are empty too.
struct Rect {
    float x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Rect intersect(const Rect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// State of one Render() call. It remembers the scissor and transform last sent to the interface,
// so neighbouring batches that share them cause no repeated calls. During painting both must
// change only through set_clip and set_transform, or the remembered values and the interface's
// real state drift apart.
struct RenderState {
    RenderInterface& ri;
    bool scissor_on = false;
    // Unlike the other Rects here this one holds x, y, width and height in whole pixels, so
    // empty() and intersect() make no sense on it.
    Rect scissor{0, 0, 0, 0};
    bool transform_set = false;
    Matrix4f transform;
    float dp;
    // Elements painted after the rest of their document, with where they were met.
    struct OnTop {
        Element* e;
        // The parent's child origin with its scrolling already taken off, so the delayed call
        // places the element as if it were painted when met.
        Vector2f origin;
        bool has_transform;
        // A copy, since the matrix in force when the element is met may be a local of an
        // ancestor's render_element call, gone by the time this is used.
        Matrix4f transform;
        float opacity;
    };
    std::vector<OnTop> on_top;
    // Set while Render() paints the collected elements. Without it render_element would put them
    // back on the list instead of drawing them.
    bool painting_on_top = false;
    Rect viewport{0, 0, 0, 0};  // the window: nothing outside it shows

    // A null clip means no clipping and turns the scissor off.
    void set_clip(const Rect* clip) {
        if (!clip) {
            if (scissor_on) ri.EnableScissorRegion(false);
            scissor_on = false;
            return;
        }
        // Rounds outwards, so pixels the clip only partly covers are kept: 10.4 to 20.2 becomes x
        // = 10 and w = 21 - 10 = 11. An inverted clip ends up with size 0 rather than a negative
        // one.
        int x = pixel_floor(clip->x0), y = pixel_floor(clip->y0);
        int w = std::max(0, pixel_ceil(clip->x1) - x), h = std::max(0, pixel_ceil(clip->y1) - y);
        if (!scissor_on) {
            ri.EnableScissorRegion(true);
            scissor_on = true;
        }
        Rect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
        // The last region is remembered even while the scissor is off, and is not sent again if
        // the same one comes back. The interface therefore has to keep its region while the
        // scissor is disabled.
        if (r.x0 != scissor.x0 || r.y0 != scissor.y0 || r.x1 != scissor.x1 || r.y1 != scissor.y1) {
            ri.SetScissorRegion(x, y, w, h);
            scissor = r;
        }
    }
    void set_transform(const Matrix4f* m) {
        if (!m) {
            if (transform_set) ri.SetTransform(nullptr);
            transform_set = false;
            return;
        }
        // Compares the 16 values, not the pointers: callers pass addresses of locals, where one
        // address can hold different matrices over time.
        if (transform_set && std::equal(m->m, m->m + 16, transform.m)) return;
        ri.SetTransform(m);
        transform = *m;
        transform_set = true;
    }
};

// Builds the element's transform about the centre of its box, in the same absolute coordinates as
// `pos`: the centre is moved to the origin, the primitives act, and the centre is moved back. The
// element must have a transform, which render_element checks first.
Matrix4f element_transform(const Element* e, Vector2f pos) {
    const LayoutBox& b = e->GetBox();
    Vector2f c{pos.x + b.width / 2, pos.y + b.height / 2};
    Matrix4f m = Matrix4f::Translate(c.x, c.y);
    for (const auto& prim : e->computed().paint.transform->primitives) {
        if (prim.kind == TransformPrimitive::Kind::Translate2D) {
            float dp = e->GetDpRatio();
            // Percentages refer to the element's own box, width for x and height for y: 50% on a
            // box 200 wide moves it by 100. Units other than percent and dp pass through as plain
            // pixels.
            auto len = [&](int i, float size) {
                switch (prim.units[i]) {
                    case Unit::Percent: return prim.values[i] * size / 100;
                    case Unit::Dp: return prim.values[i] * dp;
                    default: return prim.values[i];
                }
            };
            m = m * Matrix4f::Translate(len(0, b.width), len(1, b.height));
        } else if (prim.kind == TransformPrimitive::Kind::Scale2D) {
            m = m * Matrix4f::Scale(prim.values[0], prim.values[1]);
        } else {
            // Angles not in radians are taken as degrees: 90 becomes about 1.5708.
            float r = prim.units[0] == Unit::Rad ? prim.values[0] : prim.values[0] * 3.14159265f / 180;
            m = m * Matrix4f::Rotate(r);
        }
    }
    return m * Matrix4f::Translate(-c.x, -c.y);
}

// Whether `inner` lies within `outer`.
bool within(const Rect& inner, const Rect& outer) {
    // Shared edges count as within, so text whose visible part just reaches the edge of its window
    // is not made again.
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// A text node's geometry. Where `shown` (the part of the node's own coordinates inside the
// clip) is given and the text reaches far beyond it, only the glyphs near it are made: those
// within a clip's width and height around it, so that scrolling within that reuses them.
void generate_text(Element* e, float opacity, const Rect* shown) {
    auto& out = e->geometry();
    const ComputedStyle& cs = e->computed();
    const LayoutStyle& L = cs.layout;
    // Cleared before the font lookup can return, so a node left without a font face isn't still
    // marked partial, which could make render_element regenerate it on later frames.
    e->text_window.partial = false;
    FontFaceHandle* f = GetFontFaceHandle(L.font_family, L.font_style == kw::FontItalic, L.font_weight, L.font_size);
    if (!f) return;
    // Glyphs may reach past their line box by up to about a font size.
    const float pad = L.font_size;
    Rect window{-1e30f, -1e30f, 1e30f, 1e30f};
    if (shown) {
        const float w = shown->x1 - shown->x0, h = shown->y1 - shown->y0;
        // One clip size is added on each side: a visible part of 0..800 by 0..600 gives a window
        // of -800..1600 by -600..1200.
        const Rect near{shown->x0 - w, shown->y0 - h, shown->x1 + w, shown->y1 + h};
        for (const auto& frag : e->fragments()) {
            const Rect line{frag.x - pad, frag.y - pad, frag.x + frag.width + pad, frag.y + L.line_height + pad};
            // One line reaching past the window is enough to limit the whole node. Text that fits
            // is made whole, and scrolling then doesn't force it to be rebuilt.
            if (!within(line, near)) {
                window = near;
                e->text_window = {true, near.x0, near.y0, near.x1, near.y1};
                break;
            }
        }
    }
    GeometryBatch batch;
    Colourb colour = ApplyOpacity(cs.paint.color, opacity);
    for (const auto& frag : e->fragments()) {
        const Vector2f origin{frag.x, frag.y + frag.baseline};
        if (!e->text_window.partial) {
            f->GenerateString(batch, frag.text, origin, colour, L.letter_spacing);
            continue;
        }
        // Lines wholly above or below the window are left out. The others are still limited
        // sideways, through the x range handed to GenerateString.
        if (frag.y + L.line_height + pad <= window.y0 || frag.y - pad >= window.y1) continue;
        f->GenerateString(batch, frag.text, origin, colour, L.letter_spacing, window.x0, window.x1);
    }
    if (!batch.indices.empty()) out.push_back(std::move(batch));
}

// Rebuilds an element's cached batches from nothing. They are in the element's own coordinates,
// with the position added only at drawing, so moving or scrolling an element doesn't by itself
// need new geometry. Opacity is baked into the colours, so a change of opacity does.
void generate(Element* e, RenderInterface& ri, float opacity, const Rect* shown) {
    auto& out = e->geometry();
    out.clear();
    const ComputedStyle& cs = e->computed();
    if (e->IsTextNode()) {
        generate_text(e, opacity, shown);
        return;
    }
    const LayoutBox& b = e->GetBox();
    // A box with no area gets no background or border, but its content is still generated below.
    // Batches are drawn in list order, so the box has to go in before the content that lies over
    // it.
    if (b.width > 0 && b.height > 0) {
        Colourb bg = ApplyOpacity(cs.paint.background_color, opacity);
        Colourb bc[4];
        for (int i = 0; i < 4; ++i) bc[i] = ApplyOpacity(cs.paint.border_color[i], opacity);
        GeometryBatch batch;
        GenerateBoxGeometry(batch, {b.width, b.height}, b.border, cs.paint.radius, bg, bc);
        if (!batch.indices.empty()) out.push_back(std::move(batch));
    }
    e->GenerateContentGeometry(out, ri);
}

// The screen rectangle that holds `r` once moved by `tf` (r itself without one).
Rect through(const Matrix4f* tf, const Rect& r) {
    if (!tf) return r;
    // Gives the upright rectangle around the four moved corners. Under rotation it is larger than
    // the shape itself: a 10 by 10 square turned by 45 degrees gives about 14.1 by 14.1. A clip
    // made from it is therefore looser than the turned box.
    const Vector2f corners[4] = {tf->Apply({r.x0, r.y0}), tf->Apply({r.x1, r.y0}), tf->Apply({r.x1, r.y1}),
                                 tf->Apply({r.x0, r.y1})};
    Rect out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vector2f& c : corners) {
        out.x0 = std::min(out.x0, c.x);
        out.y0 = std::min(out.y0, c.y);
        out.x1 = std::max(out.x1, c.x);
        out.y1 = std::max(out.y1, c.y);
    }
    return out;
}

// Draws the cached batches with the element's offset. The caller must already have set `tf` on the
// interface; here it serves only to work out the content clip, which is in screen coordinates.
void draw_batches(Element* e, RenderState& st, Vector2f pos, const Rect* clip, const Matrix4f* tf) {
    const LayoutBox& b = e->GetBox();
    Rect content_clip{0, 0, 0, 0};
    bool content_clip_made = false;
    for (auto& batch : e->geometry()) {
        if (batch.indices.empty()) continue;
        if (batch.clip_to_content) {
            if (!content_clip_made) {
                // Leaves out border and padding at the sides, but only the border at top and
                // bottom. With a width of 100, borders of 1 and padding of 4, content shows from 5
                // to 95. It is worked out at most once per call, and only if a batch asks for it.
                const Rect content{pos.x + b.border[kLeft] + b.padding[kLeft], pos.y + b.border[kTop],
                                   pos.x + b.width - b.border[kRight] - b.padding[kRight],
                                   pos.y + b.height - b.border[kBottom]};
                content_clip = through(tf, content);
                if (clip) content_clip = content_clip.intersect(*clip);
                content_clip_made = true;
            }
            if (content_clip.empty()) continue;
            st.set_clip(&content_clip);
        } else {
            st.set_clip(clip);
        }
        TextureHandle tex = batch.texture;
        if (batch.font) {
            // FixUVs gets the batch before its vertices are handed over, and the texture is asked
            // of the font at each draw instead of being kept in the batch.
            batch.font->FixUVs(batch);
            tex = batch.font->GetTexture(st.ri);
        }
        st.ri.RenderGeometry(batch.vertices.data(), static_cast<int>(batch.vertices.size()), batch.indices.data(),
                             static_cast<int>(batch.indices.size()), tex, pos);
    }
}

// Draws with whatever scissor and transform are in force, so callers set both first. Nothing is
// cached: scroll position and pointer state are read anew each time, and a change in them needs no
// regenerated element geometry. Positions come from the same GetScrollbarGeometry that the pointer
// handling uses, so the bar is drawn where it can be grabbed.
void draw_scrollbars(Element* e, RenderState& st, Vector2f pos, float opacity) {
    ElementDocument* doc = e->GetOwnerDocument();
    if (!doc) return;
    Context* context = doc->GetDocumentContext();
    for (bool vertical : {true, false}) {
        const ScrollbarGeometry bar = GetScrollbarGeometry(*e, vertical);
        if (!bar.shown) continue;
        const ScrollbarStyle& style = doc->GetScrollbarStyle(vertical);
        int state = context ? context->GetScrollbarState(e, vertical) : 0;
        Colourb handle_colour = state == 2 ? style.bar_active : state == 1 ? style.bar_hover : style.bar;
        float sb = bar.thickness;
        Vector2f at{pos.x + bar.at.x, pos.y + bar.at.y};
        Vector2f track_size = vertical ? Vector2f{sb, bar.track_length} : Vector2f{bar.track_length, sb};
        Vector2f bar_at = vertical ? Vector2f{0, bar.handle_offset} : Vector2f{bar.handle_offset, 0};
        Vector2f bar_size = vertical ? Vector2f{sb, bar.handle_length} : Vector2f{bar.handle_length, sb};
        GeometryBatch g;
        const float no_border[4] = {0, 0, 0, 0};
        const float square[4] = {0, 0, 0, 0};
        const Colourb none[4];
        GenerateBoxGeometry(g, track_size, no_border, square, ApplyOpacity(style.track, opacity), none);
        GeometryBatch handle;
        const float radius[4] = {style.radius, style.radius, style.radius, style.radius};
        GenerateBoxGeometry(handle, bar_size, no_border, radius, ApplyOpacity(handle_colour, opacity), none);
        // The handle joins the track's batch so that both go out in one call, with the handle last
        // and so on top. Its indices are shifted past the track's vertices: if the track has 4,
        // handle index 0 becomes 4.
        int base = static_cast<int>(g.vertices.size());
        for (auto vtx : handle.vertices) {
            vtx.position.x += bar_at.x;
            vtx.position.y += bar_at.y;
            g.vertices.push_back(vtx);
        }
        for (int i : handle.indices) g.indices.push_back(base + i);
        if (!g.indices.empty())
            st.ri.RenderGeometry(g.vertices.data(), static_cast<int>(g.vertices.size()), g.indices.data(),
                                 static_cast<int>(g.indices.size()), 0, at);
    }
}

// Paints an element, then its children, then its scroll bars. `origin` is the parent's position
// less its scrolling, `clip` is in screen coordinates (null for none), and `tf` is the combined
// transform of the ancestors (null for none). The bars come last so that they cover the children,
// and use the outer clip because they don't scroll with the content.
void render_element(Element* e, RenderState& st, Vector2f origin, const Rect* clip, const Matrix4f* tf,
                    float parent_opacity) {
    if (!e->laid_out()) return;
    const ComputedStyle& cs = e->computed();
    if (!e->IsTextNode() && cs.layout.display == kw::DisplayNone) return;
    // Set aside before any clip test, so an ancestor's clip can't hide it. The transform and
    // opacity gathered so far are kept and applied later.
    if (e->on_top && !st.painting_on_top) {
        st.on_top.push_back({e, origin, tf != nullptr, tf ? *tf : Matrix4f{}, parent_opacity});
        return;
    }
    const LayoutBox& b = e->GetBox();
    Vector2f pos{origin.x + b.x + b.relative_x, origin.y + b.y + b.relative_y};
    // A subtree that draws wholly outside the clip is passed over (only without
    // transforms, where the clip is exact): rows of a long list scrolled away.
    if (clip && !tf && !e->IsTextNode() && e->layout_memo.bounded) {
        const Element::LayoutMemo& m = e->layout_memo;
        // The ink bounds stand for the whole subtree, relative to this element's position. With
        // ink_y1 = 40 and pos.y = -50 the subtree ends at -10, so a clip starting at 0 skips it.
        if (Rect{pos.x + m.ink_x0, pos.y + m.ink_y0, pos.x + m.ink_x1, pos.y + m.ink_y1}.intersect(*clip).empty())
            return;
    }
    float opacity = parent_opacity * (e->IsTextNode() ? 1.0f : cs.paint.opacity);
    // Skips the children too, as their opacity is multiplied by this one. A dirty mark stays set,
    // so the geometry is made when the element shows again.
    if (opacity <= 0.0f) return;
    Matrix4f own;
    if (!e->IsTextNode() && cs.paint.transform) {
        own = element_transform(e, pos);
        // The ancestors' matrix goes on the left, so the element's own transform acts first. `own`
        // lives until this call returns, which is long enough for the children that receive its
        // address.
        if (tf) own = *tf * own;
        tf = &own;
    }
    // What of a text node lies inside the clip and the window, in its own coordinates (without
    // a transform, where the clip is exact): a text made only near that is made again once it
    // shows more.
    Rect shown;
    const bool windowed = e->IsTextNode() && !tf;
    if (windowed) {
        const Rect seen = clip ? clip->intersect(st.viewport) : st.viewport;
        // The far edges are held at or beyond the near ones, so a text wholly outside the clip
        // gets a part of zero size, not an inverted one.
        shown = {seen.x0 - pos.x, seen.y0 - pos.y, std::max(seen.x0, seen.x1) - pos.x, std::max(seen.y0, seen.y1) - pos.y};
    }
    const Element::TextWindow& tw = e->text_window;
    // Partial text no longer suffices once the visible part leaves its window, or once a transform
    // applies and there is no exact visible part to compare with.
    const bool beyond = tw.partial && (!windowed || !within(shown, {tw.x0, tw.y0, tw.x1, tw.y1}));
    if (e->paint_dirty() || e->cumulative_opacity() != opacity || beyond) {
        e->cumulative_opacity() = opacity;
        generate(e, st.ri, opacity, windowed ? &shown : nullptr);
        e->set_paint_dirty(false);
    }
    // Hidden visibility stops only this element's own batches. The children are still visited and
    // tested on their own value.
    bool visible = cs.paint.visibility == kw::Visible;
    // Cull boxes that lie outside the clip (only without transforms, where the clip is exact):
    // their own geometry lies in their box; what they hold is met on its own.
    bool culled = false;
    if (clip && !tf && !e->IsTextNode()) {
        Rect r{pos.x, pos.y, pos.x + b.width, pos.y + b.height};
        culled = r.intersect(*clip).empty();
    }
    if (visible && !culled && !e->geometry().empty()) {
        st.set_transform(tf);
        draw_batches(e, st, pos, clip, tf);
    }
    if (e->IsTextNode() || e->GetNumChildren() == 0) {
        if (e->scrollbar_x || e->scrollbar_y) {
            st.set_clip(clip);
            st.set_transform(tf);
            draw_scrollbars(e, st, pos, opacity);
        }
        return;
    }
    Rect own_clip;
    const Rect* child_clip = clip;
    if (cs.layout.overflow_x != kw::OverflowVisible || cs.layout.overflow_y != kw::OverflowVisible) {
        // The box where its content is drawn: moved as the element is, by its
        // own transform and its ancestors'.
        Rect r = through(tf, {pos.x + b.border[kLeft], pos.y + b.border[kTop], pos.x + b.width - b.border[kRight],
                              pos.y + b.height - b.border[kBottom]});
        // An axis left visible is opened very wide, so only the other axis clips. Where there is
        // an outer clip it still limits both.
        if (cs.layout.overflow_x == kw::OverflowVisible) { r.x0 = -1e9f; r.x1 = 1e9f; }
        if (cs.layout.overflow_y == kw::OverflowVisible) { r.y0 = -1e9f; r.y1 = 1e9f; }
        own_clip = clip ? clip->intersect(r) : r;
        child_clip = &own_clip;
        if (own_clip.empty()) return;
    }
    Vector2f child_origin{pos.x - e->GetScrollLeft(), pos.y - e->GetScrollTop()};
    const auto& children = e->children();
    if (child_clip && !tf && e->layout_memo.ordered_children) {
        // Children in flow whose tops and bottoms go down the further on they are: those
        // that reach into the clip lie together; the rest would be passed over one by one.
        const float top = child_clip->y0 - child_origin.y, bottom = child_clip->y1 - child_origin.y;
        // The binary search needs the children that end above the clip to come first, which
        // ordered_children vouches for. With rows 20 high and top = 1000, rows 0 to 49 end at or
        // above 1000, so painting starts at row 50 and stops at the first row starting at or below
        // the clip's bottom.
        auto first = std::partition_point(children.begin(), children.end(), [top](const ElementPtr& c) {
            const LayoutBox& cb = c->GetBox();
            return cb.y + cb.relative_y + c->layout_memo.ink_y1 <= top;
        });
        for (auto it = first; it != children.end(); ++it) {
            const LayoutBox& cb = (*it)->GetBox();
            if (cb.y + cb.relative_y + (*it)->layout_memo.ink_y0 >= bottom) break;
            render_element(it->get(), st, child_origin, child_clip, tf, opacity);
        }
        if (e->scrollbar_x || e->scrollbar_y) {
            st.set_clip(clip);
            st.set_transform(tf);
            draw_scrollbars(e, st, pos, opacity);
        }
        return;
    }
    // Positioned children paint above the others; z-index orders them.
    bool any_positioned = false;
    // A z-index counts even on a static child; without either, the children are painted in
    // document order and no list is built.
    for (auto& c : e->children())
        if (!c->IsTextNode() && (c->computed().layout.position != kw::PositionStatic || c->computed().paint.z_index != 0))
            any_positioned = true;
    if (!any_positioned) {
        for (auto& c : e->children()) render_element(c.get(), st, child_origin, child_clip, tf, opacity);
    } else {
        std::vector<Element*> kids;
        for (auto& c : e->children()) kids.push_back(c.get());
        // Sorts by z-index, then static before positioned. Keys (0,1), (1,0), (-1,1), (0,0) paint
        // as (-1,1), (0,0), (0,1), (1,0). The sort must be stable, since equal keys keep document
        // order. A negative z-index goes below the siblings but still over this element's own box,
        // which is already drawn.
        std::stable_sort(kids.begin(), kids.end(), [](Element* x, Element* y) {
            auto key = [](Element* k) {
                if (k->IsTextNode()) return std::make_pair(0, 0);
                return std::make_pair(k->computed().paint.z_index,
                                      k->computed().layout.position != kw::PositionStatic ? 1 : 0);
            };
            return key(x) < key(y);
        });
        for (Element* c : kids) render_element(c, st, child_origin, child_clip, tf, opacity);
    }
    if (e->scrollbar_x || e->scrollbar_y) {
        // Painting the children may have left their narrower clip or their own transform in force,
        // so both are put back before the bars.
        st.set_clip(clip);
        st.set_transform(tf);
        draw_scrollbars(e, st, pos, opacity);
    }
}

}  // namespace

bool Context::Render() {
    if (!render_interface_) return false;
    RenderState st{*render_interface_, false, {0, 0, 0, 0}, false, Matrix4f{}, dp_ratio_, {}, false};
    st.dp = dp_ratio_;
    st.viewport = {0, 0, static_cast<float>(dimensions_.x), static_cast<float>(dimensions_.y)};
    // Puts the interface into the state RenderState assumes at the start: no scissor and no
    // transform. Otherwise set_clip(nullptr) would see nothing to turn off.
    render_interface_->EnableScissorRegion(false);
    render_interface_->SetTransform(nullptr);
    for (ElementDocument* d : paint_order()) {
        if (d->layout_dirty()) continue;  // not laid out yet: the next Update does it
        render_element(d, st, {0, 0}, nullptr, nullptr, 1.0f);
        // An open list covers what follows it in its document, but not the documents above.
        std::vector<RenderState::OnTop> lifted;
        // Takes the list away before painting it, which leaves st.on_top empty for the next
        // document.
        lifted.swap(st.on_top);
        st.painting_on_top = true;
        for (const auto& o : lifted)
            render_element(o.e, st, o.origin, nullptr, o.has_transform ? &o.transform : nullptr, o.opacity);
        st.painting_on_top = false;
    }
    // Leaves scissor and transform off for whatever the host draws next.
    st.set_clip(nullptr);
    st.set_transform(nullptr);
    picture_changed_ = false;
    for (auto& d : documents_) d->set_paint_dirty_any(false);
    return true;
}

}  // namespace docengine
