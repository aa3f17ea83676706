#include "frontend/engine/layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/engine/context.h"
#include "frontend/engine/document.h"
#include "frontend/engine/font.h"

namespace docengine {

namespace {

constexpr float kIndefinite = -1.0f;
// A forced height asking for the height of the content, whatever height the box is given.
constexpr float kContentHeight = -2.0f;

bool is_replaced(const Element* e) {
    const std::string& t = e->GetTagName();
    return t == "img" || t == "svg" || t == "input" || t == "select";
}

bool is_inline_level(const Element* e) {
    if (e->IsTextNode()) return true;
    uint8_t d = e->computed().layout.display;
    return d == kw::DisplayInline || d == kw::DisplayInlineBlock || d == kw::DisplayInlineFlex ||
           d == kw::DisplayInlineTable;
}

bool is_atomic_inline(const Element* e) {
    if (e->IsTextNode() || !is_inline_level(e)) return false;
    uint8_t d = e->computed().layout.display;
    return d != kw::DisplayInline || is_replaced(e);
}

bool is_absolute(const Element* e) { return !e->IsTextNode() && e->computed().layout.position == kw::PositionAbsolute; }
bool is_none(const Element* e) { return !e->IsTextNode() && e->computed().layout.display == kw::DisplayNone; }
bool is_flex(const Element* e) {
    uint8_t d = e->computed().layout.display;
    return d == kw::DisplayFlex || d == kw::DisplayInlineFlex;
}

bool scrolls(const LayoutStyle& L) { return L.overflow_x != kw::OverflowVisible || L.overflow_y != kw::OverflowVisible; }

// Text of only collapsible white space (the indentation between elements in markup).
bool is_collapsible_space(const Element* e) {
    if (!e->IsTextNode()) return false;
    uint8_t ws = e->computed().layout.white_space;
    if (ws == kw::WsPre || ws == kw::WsPreWrap) return false;
    for (char c : e->GetText())
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

// Whether a child takes no part in a flex container's layout: hidden, or white space only.
bool skipped_in_flex(const Element* e) { return is_none(e) || is_collapsible_space(e); }

// Whether a child's height is a percentage of this box's height.
bool percent_height_children(const Element* e) {
    for (const auto& c : e->children()) {
        if (c->IsTextNode()) continue;
        const LayoutStyle& C = c->computed().layout;
        if (C.height.kind == Length::Kind::Percent || C.min_height.kind == Length::Kind::Percent ||
            C.max_height.kind == Length::Kind::Percent || C.position == kw::PositionAbsolute)
            return true;
    }
    return false;
}

// Whether laying `e` out reads the height of its containing block: only its own percentage
// height, min-height and max-height do (its children's containing block is its own box).
bool reads_cb_h(const Element* e) {
    const LayoutStyle& L = e->computed().layout;
    return L.height.kind == Length::Kind::Percent || L.min_height.kind == Length::Kind::Percent ||
           L.max_height.kind == Length::Kind::Percent;
}

// Whether anything inside a box depends on its height (so a new height needs a new layout).
bool height_sensitive(const Element* e) {
    const LayoutStyle& L = e->computed().layout;
    if (is_flex(e) || L.overflow_y != kw::OverflowVisible || L.overflow_x != kw::OverflowVisible) return true;
    for (const auto& c : e->children()) {
        if (c->IsTextNode()) continue;
        const LayoutStyle& C = c->computed().layout;
        if (C.position == kw::PositionAbsolute || C.height.kind == Length::Kind::Percent ||
            C.min_height.kind == Length::Kind::Percent || C.max_height.kind == Length::Kind::Percent ||
            (C.position == kw::PositionRelative && C.inset[kBottom].kind == Length::Kind::Percent))
            return true;
    }
    return false;
}

std::string transform_text(const std::string& s, uint8_t tt) {
    if (tt == kw::TtNone) return s;
    std::string r = s;
    bool start = true;
    for (char& c : r) {
        unsigned char u = static_cast<unsigned char>(c);
        if (tt == kw::TtUppercase) c = static_cast<char>(std::toupper(u));
        else if (tt == kw::TtLowercase) c = static_cast<char>(std::tolower(u));
        else if (tt == kw::TtCapitalize && start && u < 0x80) c = static_cast<char>(std::toupper(u));
        start = u == ' ' || u == '\n' || u == '\t';
    }
    return r;
}

FontFaceHandle* font_of(const LayoutStyle& L) {
    return GetFontFaceHandle(L.font_family, L.font_style == kw::FontItalic, L.font_weight, L.font_size);
}

struct Word {
    std::string text;
    bool space_after = false;  // a break opportunity (and a space) follows
    bool forced_break = false; // a newline follows (pre, pre-line, pre-wrap)
};

// Splits a text node's text into words by its white-space mode.
std::vector<Word> split_words(const std::string& raw, uint8_t ws) {
    std::vector<Word> words;
    bool collapse_spaces = ws == kw::WsNormal || ws == kw::WsNowrap || ws == kw::WsPreLine;
    bool keep_newlines = ws == kw::WsPre || ws == kw::WsPreWrap || ws == kw::WsPreLine;
    Word cur;
    auto push = [&](bool space, bool brk) {
        cur.space_after = space;
        cur.forced_break = brk;
        words.push_back(cur);
        cur = Word{};
    };
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\n' && keep_newlines) {
            push(false, true);
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (collapse_spaces) {
                if (!cur.text.empty()) push(true, false);
                else if (!words.empty() && !words.back().forced_break) words.back().space_after = true;
                else if (words.empty()) {
                    cur.text.clear();
                    push(true, false);  // leading space kept as an empty word followed by a space
                }
            } else {
                cur.text.push_back(' ');
            }
        } else {
            cur.text.push_back(c);
        }
    }
    if (!cur.text.empty()) push(false, false);
    return words;
}

class Layout {
public:
    Layout(float dp, ElementDocument* doc, Vector2f viewport, uint64_t pass, uint32_t generation)
        : dp_(dp), doc_(doc), viewport_(viewport), pass_(pass), generation_(generation) {}

    // Lays `e` out in a containing block `cb_w` wide (negative: indefinite). Its percentage
    // margins and paddings are of `edge_w` when that is given: an absolute box's are of its
    // containing block, while it shrinks to fit in what its insets leave.
    void box(Element* e, float cb_w, float cb_h, bool shrink, float forced_w, float forced_h,
             std::optional<float> edge_w = std::nullopt);
    float max_content(Element* e);
    float min_content(Element* e);
    // Lays out the subtrees of the boxes that took another layout's box in this pass and
    // were not laid out with those values after (box).
    void settle_served();

private:
    struct LineItem {
        Element* node;       // text node or atomic inline element
        std::string text;    // for text
        float width;
        float above, below;  // extent above / below the baseline
        float x = 0;
        FontFaceHandle* font = nullptr;
    };
    struct Line {
        std::vector<LineItem> items;
        float width = 0;
    };

    void resolve_edges(Element* e, float cb_w);
    // Lays out the children; returns the height their flow takes, padding
    // included (absolute boxes take none: they count only in content_height,
    // what scrolls).
    float layout_children(Element* e, float content_w, float content_h, float cb_h);
    float flow(Element* e, const std::vector<Element*>& kids, float content_w, float content_h, float origin_x,
               float origin_y, float* last_baseline = nullptr);
    void flex(Element* e, float content_w, float content_h, float cb_h, float origin_x, float origin_y,
              float& used_h);
    float contents_min_width(Element* e);
    float text_item_width(Element* e);
    void inline_collect(Element* e, std::vector<Element*>& out);
    void layout_absolutes(Element* cb);
    void find_absolutes(Element* e, std::vector<Element*>& out);
    void finish_relative(Element* e, float cb_w, float cb_h);
    void text_metrics(const LayoutStyle& L, FontFaceHandle* f, float& above, float& below);
    float clamp_w(Element* e, float w, float cb_w);
    float clamp_h(Element* e, float h, float cb_h);
    void extents(Element* e);

    bool escapes(Element* e);
    void take_result(Element* e, const Element::LayoutMemo::Result& r);
    void lay_out_served(Element* e);
    void flowed_paint(Element* e);
    void find_ink(Element* e);

    float dp_;
    ElementDocument* doc_;
    Vector2f viewport_;
    uint64_t pass_;
    uint32_t generation_;
    std::vector<Element*> served_;  // boxes that took another layout's box in this pass
};

std::atomic<uint64_t> laid_out_boxes{0};

bool is_positioned(const Element* e) {
    return !e->GetParentNode() || (!e->IsTextNode() && e->computed().layout.position != kw::PositionStatic);
}

// Whether laying out an ancestor's absolute boxes reaches into `e`: absolute boxes inside it
// whose containing block lies outside it (the absolute boxes find_absolutes finds).
bool Layout::escapes(Element* e) {
    for (auto& c : e->children()) {
        Element* ch = c.get();
        if (ch->IsTextNode() || is_none(ch)) continue;
        if (is_absolute(ch)) return true;
        if (is_positioned(ch)) continue;
        const Element::LayoutMemo& m = ch->layout_memo;
        if (m.valid && m.generation == generation_ ? m.escapes : escapes(ch)) return true;
    }
    return false;
}

// Where `e`'s subtree draws (its memo's ink bounds), from its children's, once it is laid out.
void Layout::find_ink(Element* e) {
    Element::LayoutMemo& m = e->layout_memo;
    const LayoutBox& b = e->box();
    const LayoutStyle& L = e->computed().layout;
    float x0 = 0, y0 = 0, x1 = b.width, y1 = b.height;
    bool bounded = !m.escapes && !e->on_top && !e->computed().paint.transform;
    for (auto& c : e->children()) {
        if (!bounded) break;
        Element* ch = c.get();
        if (is_none(ch) || !ch->laid_out()) continue;
        const LayoutBox& cb = ch->box();
        if (ch->IsTextNode()) {
            // Glyphs may reach past their line box by up to about a font size.
            const float pad = ch->computed().layout.font_size;
            for (const TextFragment& f : ch->fragments()) {
                x0 = std::min(x0, cb.x + f.x - pad);
                y0 = std::min(y0, cb.y + f.y - pad);
                x1 = std::max(x1, cb.x + f.x + f.width + pad);
                y1 = std::max(y1, cb.y + f.y + ch->computed().layout.line_height + pad);
            }
            continue;
        }
        const Element::LayoutMemo& cm = ch->layout_memo;
        if (!cm.bounded) {
            bounded = false;
            break;
        }
        const float dx = cb.x + cb.relative_x, dy = cb.y + cb.relative_y;
        x0 = std::min(x0, dx + cm.ink_x0);
        y0 = std::min(y0, dy + cm.ink_y0);
        x1 = std::max(x1, dx + cm.ink_x1);
        y1 = std::max(y1, dy + cm.ink_y1);
    }
    // What it clips stays in its box.
    if (L.overflow_x != kw::OverflowVisible) {
        x0 = 0;
        x1 = b.width;
    }
    if (L.overflow_y != kw::OverflowVisible) {
        y0 = 0;
        y1 = b.height;
    }
    m.bounded = bounded;
    bool ordered = !e->children().empty();
    float last_top = -1e30f, last_bottom = -1e30f;
    for (auto& c : e->children()) {
        const Element* ch = c.get();
        if (ch->IsTextNode() || is_none(ch) || !ch->laid_out() || !ch->layout_memo.bounded || is_positioned(ch) ||
            ch->computed().paint.z_index != 0) {
            ordered = false;
            break;
        }
        const LayoutBox& cb = ch->GetBox();
        const float top = cb.y + cb.relative_y + ch->layout_memo.ink_y0;
        const float bottom = cb.y + cb.relative_y + ch->layout_memo.ink_y1;
        if (top < last_top || bottom < last_bottom) {
            ordered = false;
            break;
        }
        last_top = top;
        last_bottom = bottom;
    }
    m.ordered_children = ordered;
    m.ink_x0 = x0;
    m.ink_y0 = y0;
    m.ink_x1 = x1;
    m.ink_y1 = y1;
}

// `e` and what its own lines hold (its text, and the inline boxes around text) are drawn anew.
void Layout::flowed_paint(Element* e) {
    e->DirtyPaint();
    for (auto& c : e->children()) {
        Element* ch = c.get();
        if (ch->IsTextNode()) ch->DirtyPaint();
        else if (!is_none(ch) && is_inline_level(ch) && !is_atomic_inline(ch) && !is_absolute(ch)) flowed_paint(ch);
    }
}

void Layout::resolve_edges(Element* e, float cb_w) {
    const LayoutStyle& L = e->computed().layout;
    LayoutBox& b = e->box();
    float base = std::max(0.0f, cb_w);
    for (int s = 0; s < 4; ++s) {
        b.padding[s] = std::max(0.0f, L.padding[s].Resolve(base));
        b.border[s] = L.border[s];
        b.margin[s] = L.margin[s].Resolve(base, 0.0f);
    }
}

float Layout::clamp_w(Element* e, float w, float cb_w) {
    const LayoutStyle& L = e->computed().layout;
    const LayoutBox& b = e->box();
    float extra = L.box_sizing == kw::BorderBox ? 0.0f
                                                : b.padding[kLeft] + b.padding[kRight] + b.border[kLeft] + b.border[kRight];
    float base = std::max(0.0f, cb_w);
    if (L.max_width.kind != Length::Kind::None && !(L.max_width.kind == Length::Kind::Percent && cb_w < 0))
        w = std::min(w, L.max_width.Resolve(base) + extra);
    if (!(L.min_width.kind == Length::Kind::Percent && cb_w < 0)) w = std::max(w, L.min_width.Resolve(base) + extra);
    float min_box = b.padding[kLeft] + b.padding[kRight] + b.border[kLeft] + b.border[kRight];
    return std::max(w, min_box);
}

float Layout::clamp_h(Element* e, float h, float cb_h) {
    const LayoutStyle& L = e->computed().layout;
    const LayoutBox& b = e->box();
    float extra = L.box_sizing == kw::BorderBox ? 0.0f
                                                : b.padding[kTop] + b.padding[kBottom] + b.border[kTop] + b.border[kBottom];
    float base = std::max(0.0f, cb_h);
    if (L.max_height.kind != Length::Kind::None && !(L.max_height.kind == Length::Kind::Percent && cb_h < 0))
        h = std::min(h, L.max_height.Resolve(base) + extra);
    if (!(L.min_height.kind == Length::Kind::Percent && cb_h < 0)) h = std::max(h, L.min_height.Resolve(base) + extra);
    float min_box = b.padding[kTop] + b.padding[kBottom] + b.border[kTop] + b.border[kBottom];
    return std::max(h, min_box);
}

void Layout::text_metrics(const LayoutStyle& L, FontFaceHandle* f, float& above, float& below) {
    float asc = f ? f->GetAscent() : L.font_size * 0.8f;
    float desc = f ? f->GetDescent() : L.font_size * 0.2f;
    float half_leading = (L.line_height - (asc + desc)) / 2.0f;
    above = asc + half_leading;
    below = desc + half_leading;
}

float Layout::max_content(Element* e) {
    Element::LayoutMemo& memo = e->layout_memo;
    if (memo.max_valid && memo.content_generation == generation_) return memo.max_content;
    float w = 0;
    const LayoutStyle& L = e->computed().layout;
    if (e->IsTextNode()) {
        FontFaceHandle* f = font_of(L);
        float line = 0;
        for (const Word& word : split_words(transform_text(e->GetText(), L.text_transform), L.white_space)) {
            line += f ? f->GetStringWidth(word.text, L.letter_spacing) : 0;
            if (word.space_after && f) line += f->GetStringWidth(" ", L.letter_spacing);
            if (word.forced_break) {
                w = std::max(w, line);
                line = 0;
            }
        }
        w = std::max(w, line);
    } else {
        resolve_edges(e, 0);
        const LayoutBox& b = e->box();
        float edges = b.padding[kLeft] + b.padding[kRight] + b.border[kLeft] + b.border[kRight];
        Vector2f dims;
        if (L.width.kind == Length::Kind::Px) {
            w = L.width.value + (L.box_sizing == kw::BorderBox ? 0 : edges);
        } else if (e->GetIntrinsicDimensions(dims)) {
            float iw = dims.x;
            if (e->IntrinsicKeepsRatio() && L.height.kind == Length::Kind::Px && dims.y > 0)
                iw = dims.x * L.height.value / dims.y;
            w = iw + edges;
        } else {
            float inner = 0, line = 0;
            bool row = is_flex(e) && (L.flex_direction == kw::Row || L.flex_direction == kw::RowReverse);
            int n = 0;
            for (auto& c : e->children()) {
                Element* ch = c.get();
                if (is_none(ch) || is_absolute(ch) || (is_flex(e) && is_collapsible_space(ch))) continue;
                float cw = is_flex(e) && ch->IsTextNode() ? text_item_width(ch) : max_content(ch);
                if (!ch->IsTextNode()) {
                    const LayoutBox& cb = ch->box();
                    cw += std::max(0.0f, cb.margin[kLeft]) + std::max(0.0f, cb.margin[kRight]);
                }
                if (is_flex(e)) {
                    if (row) inner += cw + (n > 0 ? L.column_gap : 0);
                    else inner = std::max(inner, cw);
                } else if (is_inline_level(ch)) {
                    line += cw;
                    if (ch->GetTagName() == "br") {
                        inner = std::max(inner, line);
                        line = 0;
                    }
                } else {
                    inner = std::max(inner, std::max(line, cw));
                    line = 0;
                }
                ++n;
            }
            inner = std::max(inner, line);
            w = inner + edges;
        }
        resolve_edges(e, 0);
        w = clamp_w(e, w, kIndefinite);
    }
    if (memo.content_generation != generation_) {
        memo.content_generation = generation_;
        memo.min_valid = false;
    }
    memo.max_valid = true;
    memo.max_content = w;
    return w;
}

float Layout::min_content(Element* e) {
    Element::LayoutMemo& memo = e->layout_memo;
    if (memo.min_valid && memo.content_generation == generation_) return memo.min_content;
    float w = 0;
    const LayoutStyle& L = e->computed().layout;
    if (e->IsTextNode()) {
        if (L.white_space == kw::WsNowrap || L.white_space == kw::WsPre) {
            w = max_content(e);
        } else {
            FontFaceHandle* f = font_of(L);
            const bool anywhere = L.overflow_wrap == kw::OwAnywhere;
            for (const Word& word : split_words(transform_text(e->GetText(), L.text_transform), L.white_space)) {
                if (!f) continue;
                if (!anywhere) {
                    w = std::max(w, f->GetStringWidth(word.text, L.letter_spacing));
                    continue;
                }
                // A word may break between any two characters: its widest character.
                for (size_t i = 0; i < word.text.size();) {
                    const auto lead = static_cast<unsigned char>(word.text[i]);
                    const size_t n = std::min(word.text.size() - i, size_t(lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1));
                    w = std::max(w, f->GetStringWidth(word.text.substr(i, n), L.letter_spacing));
                    i += n;
                }
            }
        }
    } else if (L.width.kind == Length::Kind::Px) {
        w = max_content(e);
    } else {
        w = contents_min_width(e);
    }
    if (memo.content_generation != generation_) {
        memo.content_generation = generation_;
        memo.max_valid = false;
    }
    memo.min_valid = true;
    memo.min_content = w;
    return w;
}

// Width of a text node on one line without white space at its start and end.
float Layout::text_item_width(Element* e) {
    const LayoutStyle& L = e->computed().layout;
    FontFaceHandle* f = font_of(L);
    if (!f || L.white_space == kw::WsPre || L.white_space == kw::WsPreWrap) return max_content(e);
    float w = 0, line = 0, pending_space = 0;
    float space_w = f->GetStringWidth(" ", L.letter_spacing);
    for (const Word& word : split_words(transform_text(e->GetText(), L.text_transform), L.white_space)) {
        if (!word.text.empty()) {
            line += pending_space + f->GetStringWidth(word.text, L.letter_spacing);
            pending_space = 0;
        }
        if (word.space_after && line > 0) pending_space = space_w;
        if (word.forced_break) {
            w = std::max(w, line);
            line = pending_space = 0;
        }
    }
    return std::max(w, line);
}

// The narrowest the element's contents can be, plus its padding and border, whatever its own
// width says: images their natural width, a single-line flex row its items side by side.
// Reads the styles only (percentages of an unknown width count as nothing), so the boxes
// keep what layout gave them.
float Layout::contents_min_width(Element* e) {
    Vector2f dims;
    if (e->GetIntrinsicDimensions(dims)) return max_content(e);
    const LayoutStyle& L = e->computed().layout;
    auto fixed = [](const Length& l) { return l.kind == Length::Kind::Px ? l.value : 0.0f; };
    float edges = std::max(0.0f, fixed(L.padding[kLeft])) + std::max(0.0f, fixed(L.padding[kRight])) +
                  L.border[kLeft] + L.border[kRight];
    bool row_line = is_flex(e) && L.flex_wrap == kw::NoWrap &&
                    (L.flex_direction == kw::Row || L.flex_direction == kw::RowReverse);
    float inner = 0;
    int n = 0;
    for (auto& c : e->children()) {
        Element* ch = c.get();
        if (is_none(ch) || is_absolute(ch) || (is_flex(e) && is_collapsible_space(ch))) continue;
        float cw = min_content(ch);
        if (row_line) {
            if (!ch->IsTextNode()) {
                const LayoutStyle& CL = ch->computed().layout;
                cw += std::max(0.0f, fixed(CL.margin[kLeft])) + std::max(0.0f, fixed(CL.margin[kRight]));
            }
            inner += cw + (n++ > 0 ? L.column_gap : 0);
        } else {
            inner = std::max(inner, cw);
        }
    }
    return inner + edges;
}

void Layout::box(Element* e, float cb_w, float cb_h, bool shrink, float forced_w, float forced_h,
                 std::optional<float> edge_w) {
    const float edge_base = edge_w.value_or(cb_w);
    // The same call again in this pass (a measuring layout that turned out final) changes
    // nothing; nor does it in a later pass while nothing in the subtree changed, unless the
    // subtree holds absolute boxes an ancestor lays out (they are placed from where this
    // subtree's lines put them).
    // A box laid out before with other values, and those values again (a flex container's
    // measuring layout, pass after pass), takes the box that layout made without laying out
    // its subtree: the subtree keeps the layout it has, which a later call with the values it
    // was laid out with finds again, or which the end of the pass lays out anew
    // (settle_served).
    Element::LayoutMemo& m = e->layout_memo;
    const bool height_read = reads_cb_h(e);
    if (m.valid && m.generation == generation_ && m.cb_w == cb_w && (m.cb_h == cb_h || !height_read) &&
        m.shrink == shrink && m.forced_w == forced_w && m.forced_h == forced_h && m.edge_w == edge_base &&
        (m.pass == pass_ || !m.escapes)) {
        if (m.served_other) take_result(e, m.result);
        else if (m.pass != pass_) resolve_edges(e, edge_base);  // a parent's measuring may have changed them
        m.served_other = false;
        m.pass = pass_;
        e->box().relative_x = e->box().relative_y = 0;
        return;
    }
    const Element::LayoutMemo::Other& o = m.other;
    if (m.valid && !m.escapes && o.valid && o.generation == generation_ && o.cb_w == cb_w &&
        (o.cb_h == cb_h || !height_read) && o.shrink == shrink && o.forced_w == forced_w && o.forced_h == forced_h &&
        o.edge_w == edge_base) {
        take_result(e, o.result);
        if (!m.served_other) served_.push_back(e);
        m.served_other = true;
        m.pass = pass_;
        e->box().relative_x = e->box().relative_y = 0;
        return;
    }
    ++laid_out_boxes;
    // What the subtree holds now is kept as the other layout.
    if (m.valid && m.generation == generation_ && !m.escapes) {
        m.other.valid = true;
        m.other.generation = m.generation;
        m.other.cb_w = m.cb_w;
        m.other.cb_h = m.cb_h;
        m.other.shrink = m.shrink;
        m.other.forced_w = m.forced_w;
        m.other.forced_h = m.forced_h;
        m.other.edge_w = m.edge_w;
        m.other.result = m.result;
    }
    m.served_other = false;
    m.valid = true;
    m.pass = pass_;
    m.generation = generation_;
    m.cb_w = cb_w;
    m.cb_h = cb_h;
    m.shrink = shrink;
    m.forced_w = forced_w;
    m.forced_h = forced_h;
    m.edge_w = edge_base;
    flowed_paint(e);
    const LayoutStyle& L = e->computed().layout;
    LayoutBox& b = e->box();
    b.relative_x = b.relative_y = 0;
    e->set_laid_out(true);
    resolve_edges(e, edge_base);
    float edges_w = b.padding[kLeft] + b.padding[kRight] + b.border[kLeft] + b.border[kRight];
    float edges_h = b.padding[kTop] + b.padding[kBottom] + b.border[kTop] + b.border[kBottom];
    Vector2f intrinsic;
    bool has_intrinsic = e->GetIntrinsicDimensions(intrinsic);
    // Width.
    float w;
    if (forced_w >= 0) {
        w = forced_w;
    } else {
        bool auto_w = L.width.IsAuto() || (L.width.kind == Length::Kind::Percent && cb_w < 0);
        if (!auto_w) {
            w = L.width.Resolve(cb_w) + (L.box_sizing == kw::BorderBox ? 0 : edges_w);
        } else if (has_intrinsic) {
            float iw = intrinsic.x;
            if (e->IntrinsicKeepsRatio() && !L.height.IsAuto() && L.height.kind == Length::Kind::Px && intrinsic.y > 0)
                iw = intrinsic.x * (L.height.value - (L.box_sizing == kw::BorderBox ? edges_h : 0)) / intrinsic.y;
            w = iw + edges_w;
        } else {
            float margins = (L.margin[kLeft].IsAuto() ? 0 : b.margin[kLeft]) + (L.margin[kRight].IsAuto() ? 0 : b.margin[kRight]);
            float avail = std::max(0.0f, cb_w - margins);
            if (shrink || cb_w < 0) {
                float mc = max_content(e);
                w = cb_w < 0 ? mc : std::min(mc, std::max(avail, min_content(e)));
            } else {
                w = avail;
            }
        }
        w = clamp_w(e, w, cb_w);
    }
    b.width = w;
    float content_w = std::max(0.0f, w - edges_w);
    // Height known before the children?
    float known_h = kIndefinite;
    if (forced_h >= 0) known_h = forced_h;
    else if (forced_h != kContentHeight &&
             (L.height.kind == Length::Kind::Px || (L.height.kind == Length::Kind::Percent && cb_h >= 0)))
        known_h = clamp_h(e, L.height.Resolve(cb_h) + (L.box_sizing == kw::BorderBox ? 0 : edges_h), cb_h);
    else if (has_intrinsic && L.height.IsAuto() && !e->IntrinsicKeepsRatio())
        known_h = clamp_h(e, intrinsic.y + edges_h, cb_h);
    else if (has_intrinsic && intrinsic.x > 0 && L.height.IsAuto())
        known_h = clamp_h(e, content_w * intrinsic.y / intrinsic.x + edges_h, cb_h);
    float content_h = known_h >= 0 ? std::max(0.0f, known_h - edges_h) : kIndefinite;

    float sb = doc_ ? doc_->GetScrollbarStyle(true).width : ScrollbarWidth(dp_);
    // A box that scrolls when needed starts as it was last laid out: a list that scrolled
    // still scrolls, and is laid out once.
    bool auto_y = L.overflow_y == kw::OverflowAuto && content_h >= 0;
    bool scroll_y = L.overflow_y == kw::OverflowScroll || (auto_y && e->scrollbar_y);
    float inner_w = scroll_y ? std::max(0.0f, content_w - sb) : content_w;
    float flowed = layout_children(e, inner_w, content_h, cb_h);
    if (auto_y) {
        bool overflows = b.content_height > content_h + b.padding[kTop] + b.padding[kBottom] + 0.5f;
        if (overflows != scroll_y) {
            scroll_y = overflows;
            inner_w = scroll_y ? std::max(0.0f, content_w - sb) : content_w;
            flowed = layout_children(e, inner_w, content_h, cb_h);
            if (!scroll_y && b.content_height > content_h + b.padding[kTop] + b.padding[kBottom] + 0.5f) {
                // Wider, it overflows after all: the scroll bar stays.
                scroll_y = true;
                inner_w = std::max(0.0f, content_w - sb);
                flowed = layout_children(e, inner_w, content_h, cb_h);
            }
        }
    }
    float h = known_h;
    if (h < 0) {
        // Its children's flow: an absolute child (a tab's underline) adds nothing,
        // wherever the last layout left it.
        float used = flowed - b.padding[kTop] - b.padding[kBottom];
        h = clamp_h(e, std::max(0.0f, used) + edges_h, cb_h);
        if (L.overflow_y == kw::OverflowAuto && !scroll_y &&
            b.content_height > h - b.border[kTop] - b.border[kBottom] + 0.5f) {
            // max-height clipped the box: the content scrolls after all.
            scroll_y = true;
            inner_w = std::max(0.0f, content_w - sb);
            layout_children(e, inner_w, std::max(0.0f, h - edges_h), cb_h);
        }
    }
    b.height = h;
    e->scrollbar_y = scroll_y;
    e->scrollbar_x = L.overflow_x == kw::OverflowScroll ||
                     (L.overflow_x == kw::OverflowAuto && b.content_width > b.width - b.border[kLeft] - b.border[kRight] + 0.5f);
    bool positioned = L.position != kw::PositionStatic || !e->GetParentNode();
    if (positioned) layout_absolutes(e);
    m.escapes = !positioned && escapes(e);
    find_ink(e);
    e->ClampScroll();
    Element::LayoutMemo::Result& r = m.result;
    r.box = b;
    r.scrollbar_x = e->scrollbar_x;
    r.scrollbar_y = e->scrollbar_y;
    r.bounded = m.bounded;
    r.ink_x0 = m.ink_x0;
    r.ink_y0 = m.ink_y0;
    r.ink_x1 = m.ink_x1;
    r.ink_y1 = m.ink_y1;
}

// `e` takes the box a layout of it made, where its parent has put it.
void Layout::take_result(Element* e, const Element::LayoutMemo::Result& r) {
    LayoutBox& b = e->box();
    const float x = b.x, y = b.y;
    const bool resized = b.width != r.box.width || b.height != r.box.height;
    b = r.box;
    b.x = x;
    b.y = y;
    e->scrollbar_x = r.scrollbar_x;
    e->scrollbar_y = r.scrollbar_y;
    Element::LayoutMemo& m = e->layout_memo;
    m.bounded = r.bounded;
    m.ink_x0 = r.ink_x0;
    m.ink_y0 = r.ink_y0;
    m.ink_x1 = r.ink_x1;
    m.ink_y1 = r.ink_y1;
    e->ClampScroll();
    if (resized) e->DirtyPaint();  // its background and border; what it holds did not move
}

// A box that took another layout's box and was not laid out with those values after: its
// subtree is laid out so now, where its parent put it.
void Layout::lay_out_served(Element* e) {
    Element::LayoutMemo& m = e->layout_memo;
    if (!m.served_other) return;
    const Element::LayoutMemo::Other o = m.other;
    const LayoutBox kept = e->box();
    m.valid = false;
    m.served_other = false;
    box(e, o.cb_w, o.cb_h, o.shrink, o.forced_w, o.forced_h, o.edge_w);
    LayoutBox& b = e->box();
    b.x = kept.x;
    b.y = kept.y;
    b.relative_x = kept.relative_x;
    b.relative_y = kept.relative_y;
}

void Layout::settle_served() {
    for (size_t i = 0; i < served_.size(); ++i) lay_out_served(served_[i]);
    served_.clear();
}

void Layout::extents(Element* e) {
    LayoutBox& b = e->box();
    float right = 0, bottom = 0;
    for (auto& c : e->children()) {
        Element* ch = c.get();
        if (!ch->laid_out() || is_none(ch)) continue;
        const LayoutBox& cb = ch->box();
        if (ch->IsTextNode() || (!is_atomic_inline(ch) && is_inline_level(ch))) {
            if (ch->has_hit_box) {
                right = std::max(right, cb.x + ch->hit_x1 - b.border[kLeft]);
                bottom = std::max(bottom, cb.y + ch->hit_y1 - b.border[kTop]);
            }
            continue;
        }
        right = std::max(right, cb.x + cb.width + std::max(0.0f, cb.margin[kRight]) - b.border[kLeft]);
        bottom = std::max(bottom, cb.y + cb.height + std::max(0.0f, cb.margin[kBottom]) - b.border[kTop]);
    }
    b.content_width = right + b.padding[kRight];
    b.content_height = std::max(b.content_height, bottom + b.padding[kBottom]);
}

float Layout::layout_children(Element* e, float content_w, float content_h, float cb_h) {
    LayoutBox& b = e->box();
    float ox = b.border[kLeft] + b.padding[kLeft], oy = b.border[kTop] + b.padding[kTop];
    float used_h = 0;
    b.baseline = -1;
    if (is_flex(e)) {
        flex(e, content_w, content_h, cb_h, ox, oy, used_h);
    } else {
        std::vector<Element*> kids;
        for (auto& c : e->children()) kids.push_back(c.get());
        float baseline = -1;
        used_h = flow(e, kids, content_w, content_h, ox, oy, &baseline);
        b.baseline = baseline;
    }
    b.content_height = used_h + b.padding[kTop] + b.padding[kBottom];
    const float flowed = b.content_height;
    extents(e);
    return flowed;
}

void Layout::inline_collect(Element* e, std::vector<Element*>& out) {
    // Flattens a non-atomic inline element into its text nodes and atomic children.
    for (auto& c : e->children()) {
        Element* ch = c.get();
        if (is_none(ch)) {
            ch->set_laid_out(false);
            continue;
        }
        if (ch->IsTextNode() || is_atomic_inline(ch) || ch->GetTagName() == "br" || is_absolute(ch) ||
            !is_inline_level(ch)) {
            out.push_back(ch);
        } else {
            ch->set_laid_out(true);
            ch->box() = LayoutBox{};
            ch->has_hit_box = false;
            inline_collect(ch, out);
        }
    }
}

// Places children in normal flow; returns the height used.
float Layout::flow(Element* e, const std::vector<Element*>& kids, float content_w, float content_h, float ox,
                   float oy, float* last_baseline) {
    const LayoutStyle& EL = e->computed().layout;
    float cursor = 0;
    Line line;
    std::vector<Element*> inline_parents;  // non-atomic inline elements touched, for hit boxes
    float strut_above, strut_below;
    text_metrics(EL, font_of(EL), strut_above, strut_below);
    bool wrap_allowed_default = EL.white_space != kw::WsNowrap && EL.white_space != kw::WsPre;

    auto finish_line = [&](bool force_empty) {
        if (line.items.empty() && !force_empty) return;
        // Every line box holds the strut of the block's own font and line height.
        float above = strut_above, below = strut_below;
        for (auto& it : line.items) {
            above = std::max(above, it.above);
            below = std::max(below, it.below);
        }
        float shift = 0;
        float free = content_w - line.width;
        if (free > 0) {
            if (EL.text_align == kw::TextRight) shift = free;
            else if (EL.text_align == kw::TextCenter) shift = free / 2;
        }
        float line_top = oy + cursor;
        float baseline = line_top + above;
        for (auto& it : line.items) {
            float x = ox + it.x + shift;
            if (it.node->IsTextNode()) {
                TextFragment frag;
                frag.x = x;
                frag.y = baseline - it.above;
                frag.width = it.width;
                frag.baseline = it.above;
                frag.text = it.text;
                auto& frags = it.node->fragments();
                if (!frags.empty() && frags.back().y == frag.y &&
                    std::abs(frags.back().x + frags.back().width - frag.x) < 0.01f) {
                    frags.back().text += it.text;
                    frags.back().width += it.width;
                } else {
                    frags.push_back(std::move(frag));
                }
                Element* n = it.node;
                float fx0 = x, fx1 = x + it.width, fy0 = baseline - it.above, fy1 = baseline + it.below;
                for (Element* p = n; p && p != e; p = p->GetParentNode()) {
                    if (!p->has_hit_box) {
                        p->has_hit_box = true;
                        p->hit_x0 = fx0; p->hit_y0 = fy0; p->hit_x1 = fx1; p->hit_y1 = fy1;
                    } else {
                        p->hit_x0 = std::min(p->hit_x0, fx0); p->hit_y0 = std::min(p->hit_y0, fy0);
                        p->hit_x1 = std::max(p->hit_x1, fx1); p->hit_y1 = std::max(p->hit_y1, fy1);
                    }
                }
            } else {
                LayoutBox& cb = it.node->box();
                // Atomic inline: its baseline (or its bottom margin edge) sits on the line's. Its
                // position is relative to its parent, whose origin (for inline parents) is this block's.
                cb.x = x + cb.margin[kLeft];
                cb.y = baseline - it.above + cb.margin[kTop];
            }
        }
        cursor = baseline + below - oy;
        if (last_baseline && !line.items.empty()) *last_baseline = baseline;
        line = Line{};
    };

    std::vector<Element*> flat;
    for (Element* ch : kids) {
        if (!is_none(ch) && !ch->IsTextNode() && ch->GetTagName() != "br" && !is_absolute(ch) &&
            is_inline_level(ch) && !is_atomic_inline(ch)) {
            ch->set_laid_out(true);
            ch->box() = LayoutBox{};
            ch->has_hit_box = false;
            inline_collect(ch, flat);
        } else {
            flat.push_back(ch);
        }
    }
    for (Element* ch : flat) {
        if (is_none(ch)) {
            ch->set_laid_out(false);
            continue;
        }
        if (is_absolute(ch)) {
            // Static position: where it would start in flow.
            ch->box().x = ox + line.width;
            ch->box().y = oy + cursor;
            ch->static_set = true;
            ch->static_flex.set = false;
            continue;
        }
        if (ch->IsTextNode()) {
            ch->set_laid_out(true);
            ch->box() = LayoutBox{};
            ch->fragments().clear();
            ch->has_hit_box = false;
            const LayoutStyle& L = ch->computed().layout;
            FontFaceHandle* f = font_of(L);
            float above, below;
            text_metrics(L, f, above, below);
            bool wrap = L.white_space != kw::WsNowrap && L.white_space != kw::WsPre;
            float space_w = f ? f->GetStringWidth(" ", L.letter_spacing) : 0;
            auto words = split_words(transform_text(ch->GetText(), L.text_transform), L.white_space);
            for (size_t wi = 0; wi < words.size(); ++wi) {
                Word& word = words[wi];
                float ww = f ? f->GetStringWidth(word.text, L.letter_spacing) : 0;
                if (wrap && !line.items.empty() && line.width + ww > content_w + 0.01f) {
                    // Trailing spaces of the line do not count.
                    finish_line(false);
                }
                if (wrap && f && L.overflow_wrap != kw::OwNormal && ww > content_w + 0.01f) {
                    // A word wider than a whole line: as many of its characters
                    // as fit on each line (one at least), the rest on the next.
                    // Each line's characters are measured once, up to the first
                    // that does not fit, so the whole word costs its length.
                    size_t from = 0;
                    for (;;) {
                        float pw = 0;
                        const size_t end = f->FitString(word.text, from, L.letter_spacing, content_w + 0.01f, pw);
                        if (end == word.text.size()) {
                            ww = pw;  // the rest fits a line (or is one character)
                            break;
                        }
                        line.items.push_back({ch, word.text.substr(from, end - from), pw, above, below, line.width, f});
                        line.width += pw;
                        finish_line(false);
                        from = end;
                    }
                    word.text.erase(0, from);
                }
                if (!(line.items.empty() && word.text.empty())) {
                    std::string text = word.text;
                    float width = ww;
                    bool trailing_space = word.space_after && !(line.items.empty() && word.text.empty());
                    if (trailing_space && (!wrap || line.width + ww + space_w <= content_w + 0.01f)) {
                        text += ' ';
                        width += space_w;
                    }
                    line.items.push_back({ch, std::move(text), width, above, below, line.width, f});
                    line.width += width;
                }
                if (word.forced_break) finish_line(true);
            }
            (void)wrap_allowed_default;
            continue;
        }
        if (ch->GetTagName() == "br") {
            ch->set_laid_out(true);
            ch->box() = LayoutBox{};
            finish_line(true);
            continue;
        }
        if (is_atomic_inline(ch)) {
            box(ch, content_w, content_h, true, -1, -1);
            finish_relative(ch, content_w, content_h);
            const LayoutBox& cb = ch->box();
            float outer_w = cb.width + cb.margin[kLeft] + cb.margin[kRight];
            float outer_h = cb.height + cb.margin[kTop] + cb.margin[kBottom];
            // An inline-block aligns the baseline of its last line box; one with none, or that
            // clips its overflow, its bottom margin edge.
            float above = outer_h;
            if (cb.baseline >= 0 && !scrolls(ch->computed().layout) && !is_replaced(ch))
                above = cb.margin[kTop] + cb.baseline;
            if (wrap_allowed_default && !line.items.empty() && line.width + outer_w > content_w + 0.01f)
                finish_line(false);
            line.items.push_back({ch, {}, outer_w, above, outer_h - above, line.width, nullptr});
            line.width += outer_w;
            continue;
        }
        // Block-level child.
        finish_line(false);
        box(ch, content_w, content_h, false, -1, -1);
        LayoutBox& cb = ch->box();
        const LayoutStyle& CL = ch->computed().layout;
        float x = cb.margin[kLeft];
        float free = content_w - (cb.width + (CL.margin[kLeft].IsAuto() ? 0 : cb.margin[kLeft]) +
                                  (CL.margin[kRight].IsAuto() ? 0 : cb.margin[kRight]));
        if (CL.margin[kLeft].IsAuto() && CL.margin[kRight].IsAuto()) x = std::max(0.0f, free / 2);
        else if (CL.margin[kLeft].IsAuto()) x = std::max(0.0f, free);
        cb.x = ox + x;
        cb.y = oy + cursor + cb.margin[kTop];
        if (last_baseline && cb.baseline >= 0 && !scrolls(CL)) *last_baseline = cb.y + cb.baseline;
        cursor += cb.margin[kTop] + cb.height + cb.margin[kBottom];
        finish_relative(ch, content_w, content_h);
    }
    finish_line(false);
    (void)content_h;
    return cursor;
}


void Layout::finish_relative(Element* e, float cb_w, float cb_h) {
    const LayoutStyle& L = e->computed().layout;
    LayoutBox& b = e->box();
    b.relative_x = b.relative_y = 0;
    if (L.position != kw::PositionRelative) return;
    float w = std::max(0.0f, cb_w), h = std::max(0.0f, cb_h);
    if (!L.inset[kLeft].IsAuto()) b.relative_x = L.inset[kLeft].Resolve(w);
    else if (!L.inset[kRight].IsAuto()) b.relative_x = -L.inset[kRight].Resolve(w);
    if (!L.inset[kTop].IsAuto()) b.relative_y = L.inset[kTop].Resolve(h);
    else if (!L.inset[kBottom].IsAuto()) b.relative_y = -L.inset[kBottom].Resolve(h);
}

void Layout::find_absolutes(Element* e, std::vector<Element*>& out) {
    for (auto& c : e->children()) {
        Element* ch = c.get();
        if (ch->IsTextNode() || is_none(ch)) continue;
        if (is_absolute(ch)) {
            out.push_back(ch);
            continue;  // its own absolutes are its business
        }
        if (ch->computed().layout.position == kw::PositionRelative) continue;  // laid out by that element
        const Element::LayoutMemo& m = ch->layout_memo;
        if (m.valid && m.generation == generation_ && !m.escapes) continue;  // holds none
        find_absolutes(ch, out);
    }
}

void Layout::layout_absolutes(Element* cb) {
    std::vector<Element*> list;
    find_absolutes(cb, list);
    if (list.empty()) return;
    const LayoutBox& B = cb->box();
    // The root's absolutes are placed in the initial containing block, the viewport; others in
    // their containing block's padding box.
    bool initial = !cb->GetParentNode();
    float cw = initial ? viewport_.x : std::max(0.0f, B.width - B.border[kLeft] - B.border[kRight]);
    float chh = initial ? viewport_.y : std::max(0.0f, B.height - B.border[kTop] - B.border[kBottom]);
    for (Element* e : list) {
        const LayoutStyle& L = e->computed().layout;
        // Offset of the element's parent from the containing block's origin.
        float px = initial ? B.margin[kLeft] : -B.border[kLeft], py = initial ? B.margin[kTop] : -B.border[kTop];
        for (Element* p = e->GetParentNode(); p && p != cb; p = p->GetParentNode()) {
            px += p->box().x + p->box().relative_x;
            py += p->box().y + p->box().relative_y;
        }
        float static_x = e->static_set ? e->box().x : 0, static_y = e->static_set ? e->box().y : 0;
        Element::StaticFlexArea area = e->static_set ? e->static_flex : Element::StaticFlexArea{};
        resolve_edges(e, cw);
        LayoutBox& b = e->box();
        bool l_auto = L.inset[kLeft].IsAuto(), r_auto = L.inset[kRight].IsAuto();
        bool t_auto = L.inset[kTop].IsAuto(), bt_auto = L.inset[kBottom].IsAuto();
        float left = L.inset[kLeft].Resolve(cw), right = L.inset[kRight].Resolve(cw);
        float top = L.inset[kTop].Resolve(chh), bottom = L.inset[kBottom].Resolve(chh);
        float forced_w = -1, forced_h = -1;
        if (L.width.IsAuto() && !l_auto && !r_auto)
            forced_w = clamp_w(e, std::max(0.0f, cw - left - right - b.margin[kLeft] - b.margin[kRight]), cw);
        if (L.height.IsAuto() && !t_auto && !bt_auto)
            forced_h = clamp_h(e, std::max(0.0f, chh - top - bottom - b.margin[kTop] - b.margin[kBottom]), chh);
        float avail = std::max(0.0f, cw - (l_auto ? 0 : left) - (r_auto ? 0 : right));
        box(e, avail, chh, true, forced_w, forced_h, cw);
        // Shrink-to-fit used the space left by the insets; percentages are of the containing block.
        if (forced_w < 0 && !L.width.IsAuto() && L.width.kind == Length::Kind::Percent)
            box(e, cw, chh, true, -1, forced_h);
        // Both insets and the size given: automatic margins share what is left (the left one
        // never below zero, the vertical ones equally even then).
        if (!l_auto && !r_auto && (L.margin[kLeft].IsAuto() || L.margin[kRight].IsAuto())) {
            float free = cw - left - right - b.width - (L.margin[kLeft].IsAuto() ? 0 : b.margin[kLeft]) -
                         (L.margin[kRight].IsAuto() ? 0 : b.margin[kRight]);
            if (L.margin[kLeft].IsAuto() && L.margin[kRight].IsAuto()) {
                b.margin[kLeft] = std::max(0.0f, free / 2);
                b.margin[kRight] = free - b.margin[kLeft];
            } else if (L.margin[kLeft].IsAuto()) {
                b.margin[kLeft] = free;
            } else {
                b.margin[kRight] = free;
            }
        }
        if (!t_auto && !bt_auto && (L.margin[kTop].IsAuto() || L.margin[kBottom].IsAuto())) {
            float free = chh - top - bottom - b.height - (L.margin[kTop].IsAuto() ? 0 : b.margin[kTop]) -
                         (L.margin[kBottom].IsAuto() ? 0 : b.margin[kBottom]);
            if (L.margin[kTop].IsAuto() && L.margin[kBottom].IsAuto()) {
                b.margin[kTop] = free / 2;
                b.margin[kBottom] = free / 2;
            } else if (L.margin[kTop].IsAuto()) {
                b.margin[kTop] = free;
            } else {
                b.margin[kBottom] = free;
            }
        }
        if (area.set) {
            // A flex container's child: where the container would put it as its only item.
            static_x += area.align_x * (area.width - b.width - b.margin[kLeft] - b.margin[kRight]);
            static_y += area.align_y * (area.height - b.height - b.margin[kTop] - b.margin[kBottom]);
        }
        float x, y;  // in the containing block
        if (!l_auto) x = left + b.margin[kLeft];
        else if (!r_auto) x = cw - right - b.margin[kRight] - b.width;
        else x = static_x + px + b.margin[kLeft];
        if (!t_auto) y = top + b.margin[kTop];
        else if (!bt_auto) y = chh - bottom - b.margin[kBottom] - b.height;
        else y = static_y + py + b.margin[kTop];
        x -= px;
        y -= py;
        b.x = x;
        b.y = y;
        b.relative_x = b.relative_y = 0;
        e->static_set = false;
        e->static_flex.set = false;
    }
}

void Layout::flex(Element* e, float content_w, float content_h, float cb_h, float ox, float oy, float& used_h) {
    const LayoutStyle& L = e->computed().layout;
    LayoutBox& B = e->box();
    bool row = L.flex_direction == kw::Row || L.flex_direction == kw::RowReverse;
    bool reverse = L.flex_direction == kw::RowReverse || L.flex_direction == kw::ColumnReverse;
    float main_avail = row ? content_w : content_h;  // may be indefinite for columns
    float cross_avail = row ? content_h : content_w;
    float main_gap = row ? L.column_gap : L.row_gap;
    float cross_gap = row ? L.row_gap : L.column_gap;
    float edges_h = B.padding[kTop] + B.padding[kBottom] + B.border[kTop] + B.border[kBottom];

    struct Item {
        Element* e;
        float base = 0, hypo = 0, target = 0;
        float edges = 0;         // padding and border along the main axis
        float margin_main = 0;   // sum of non-auto main margins
        int auto_margins = 0;
        float min_main = 0, max_main = 1e30f;
        bool min_pending = false;  // the automatic minimum size is not found yet
        float min_cap = 1e30f;     // the most the automatic minimum can be: a definite size, the maximum
        float cross = 0;         // outer cross size
        bool frozen = false;
        bool measured = false;   // laid out at measured_fw with an auto height to find the base
        float measured_fw = 0;
        bool content_measured = false;  // last laid out at measured_fw and its content's height, content_h
        float content_h = 0;
    };
    std::vector<Item> items;
    std::vector<Element*> absolutes;
    for (auto& c : e->children()) {
        Element* ch = c.get();
        if (skipped_in_flex(ch)) {
            ch->set_laid_out(false);
            continue;
        }
        if (is_absolute(ch)) {
            ch->box().x = ox;
            ch->box().y = oy;
            ch->static_set = true;
            absolutes.push_back(ch);
            continue;
        }
        Item it;
        it.e = ch;
        items.push_back(it);
    }
    // The width a column item is measured at: the container's, when it stretches on the only
    // line (items of wrapping lines fit their content first; their lines stretch them later).
    auto column_measure_width = [&](Element* ch) {
        const LayoutStyle& CL = ch->computed().layout;
        bool stretch = CL.width.IsAuto() && L.align_items == kw::AlignStretch && L.flex_wrap == kw::NoWrap &&
                       !CL.margin[kLeft].IsAuto() && !CL.margin[kRight].IsAuto();
        const LayoutBox& cb = ch->box();
        return stretch ? std::max(0.0f, content_w - cb.margin[kLeft] - cb.margin[kRight]) : -1.0f;
    };
    // Finds an item's automatic minimum size: its content's minimum width in a row, its
    // content's height in a column.
    auto settle_min = [&](Item& it) {
        if (!it.min_pending) return;
        it.min_pending = false;
        if (row) {
            it.min_main = std::max(it.edges, std::min(contents_min_width(it.e), it.min_cap));
            return;
        }
        float fw = column_measure_width(it.e);
        box(it.e, content_w, -1, fw < 0, fw, kContentHeight);
        it.min_main = std::max(it.edges, std::min(it.e->box().height, it.min_cap));
        it.content_measured = true;
        it.measured_fw = fw;
        it.content_h = it.e->box().height;
    };
    // Flex base sizes and the limits of each item.
    for (Item& it : items) {
        Element* ch = it.e;
        if (ch->IsTextNode()) {
            // A bare text run is an item of its own: one line at its natural width, without the
            // white space at its ends.
            float w = text_item_width(ch);
            std::vector<Element*> one{ch};
            float h = flow(e, one, row ? w : content_w, -1, 0, 0);
            it.base = it.hypo = row ? w : h;
            it.cross = row ? h : w;
            continue;
        }
        const LayoutStyle& CL = ch->computed().layout;
        resolve_edges(ch, content_w);
        LayoutBox& cb = ch->box();
        int s0 = row ? kLeft : kTop, s1 = row ? kRight : kBottom;
        it.auto_margins = (CL.margin[s0].IsAuto() ? 1 : 0) + (CL.margin[s1].IsAuto() ? 1 : 0);
        it.margin_main = (CL.margin[s0].IsAuto() ? 0 : cb.margin[s0]) + (CL.margin[s1].IsAuto() ? 0 : cb.margin[s1]);
        float edges = row ? cb.padding[kLeft] + cb.padding[kRight] + cb.border[kLeft] + cb.border[kRight]
                          : cb.padding[kTop] + cb.padding[kBottom] + cb.border[kTop] + cb.border[kBottom];
        it.edges = edges;
        float sizing_extra = CL.box_sizing == kw::BorderBox ? 0 : edges;
        const Length& main_size = row ? CL.width : CL.height;
        bool definite_size = !main_size.IsAuto() && !(main_size.kind == Length::Kind::Percent && main_avail < 0);
        float base;
        if (!CL.flex_basis.IsAuto() && !(CL.flex_basis.kind == Length::Kind::Percent && main_avail < 0)) {
            base = CL.flex_basis.Resolve(main_avail) + sizing_extra;
        } else if (definite_size) {
            base = main_size.Resolve(main_avail) + sizing_extra;
        } else if (row) {
            base = max_content(ch);
        } else {
            // Column: lay the item out at its cross size and take its height.
            float fw = column_measure_width(ch);
            box(ch, content_w, -1, fw < 0, fw, -1);
            base = ch->box().height;
            it.measured = true;
            it.measured_fw = fw;
        }
        it.base = base;
        const Length& mn = row ? CL.min_width : CL.min_height;
        const Length& mx = row ? CL.max_width : CL.max_height;
        float mbase = std::max(0.0f, main_avail);
        if (mx.kind != Length::Kind::None && !(mx.kind == Length::Kind::Percent && main_avail < 0))
            it.max_main = mx.Resolve(mbase) + sizing_extra;
        if (!mn.IsAuto()) {
            it.min_main = std::max(edges, mn.Resolve(mbase) + sizing_extra);
        } else if (scrolls(CL)) {
            it.min_main = edges;  // a box that clips or scrolls may shrink below its content
        } else {
            // The automatic minimum: the content's minimum size, no more than a definite size.
            it.min_cap = std::min(it.max_main, definite_size ? main_size.Resolve(main_avail) + sizing_extra : 1e30f);
            if (it.measured) {
                it.min_main = std::max(edges, std::min(base, it.min_cap));
            } else {
                it.min_main = edges;
                it.min_pending = true;
                // Found now only where it can exceed the base (a base from flex-basis); an automatic
                // base (the size, or the content's) is never below it: then only when the line shrinks.
                if (!CL.flex_basis.IsAuto()) settle_min(it);
            }
        }
        it.hypo = std::clamp(base, it.min_main, std::max(it.min_main, it.max_main));
    }
    // A column of automatic height is as tall as its items, within its own minimum and maximum.
    if (!row && main_avail < 0) {
        float used = 0;
        for (size_t i = 0; i < items.size(); ++i) used += items[i].hypo + items[i].margin_main + (i > 0 ? main_gap : 0);
        float h = clamp_h(e, used + edges_h, cb_h) - edges_h;
        if (std::abs(h - used) > 0.01f) main_avail = std::max(0.0f, h);
    }
    // Lines.
    std::vector<std::pair<size_t, size_t>> lines;
    bool wrap = L.flex_wrap != kw::NoWrap && main_avail >= 0;
    size_t start = 0;
    float acc = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        float outer = items[i].hypo + items[i].margin_main;
        if (wrap && i > start && acc + main_gap + outer > main_avail + 0.01f) {
            lines.emplace_back(start, i);
            start = i;
            acc = 0;
        }
        acc += (i > start ? main_gap : 0) + outer;
    }
    if (start < items.size() || lines.empty()) lines.emplace_back(start, items.size());

    auto shrink_weight = [](const Item& it) {
        return it.e->computed().layout.flex_shrink * std::max(0.0f, it.base - it.edges);
    };
    std::vector<float> line_cross;
    // Resolve flexible lengths per line, then measure cross sizes.
    for (auto [a, z] : lines) {
        float used = 0;
        for (size_t i = a; i < z; ++i) used += items[i].hypo + items[i].margin_main + (i > a ? main_gap : 0);
        float avail = main_avail >= 0 ? main_avail : used;
        bool grow = avail > used;
        if (avail < used - 0.01f) {
            // Shrinking: the automatic minimums of the items that shrink are needed now.
            for (size_t i = a; i < z; ++i)
                if (items[i].min_pending && !items[i].e->IsTextNode() && items[i].e->computed().layout.flex_shrink > 0)
                    settle_min(items[i]);
        }
        for (size_t i = a; i < z; ++i) {
            Item& it = items[i];
            const LayoutStyle& CL = it.e->computed().layout;
            float factor = it.e->IsTextNode() ? 0 : (grow ? CL.flex_grow : CL.flex_shrink);
            it.frozen = factor == 0 || (grow && it.base > it.hypo) || (!grow && it.base < it.hypo);
            it.target = it.hypo;
        }
        for (int iter = 0; iter < 8; ++iter) {
            float free = avail;
            float factors = 0;
            for (size_t i = a; i < z; ++i) {
                Item& it = items[i];
                free -= (it.frozen ? it.target : it.base) + it.margin_main + (i > a ? main_gap : 0);
                if (!it.frozen) factors += grow ? it.e->computed().layout.flex_grow : shrink_weight(it);
            }
            if (factors <= 0) break;
            if (grow && factors < 1) free *= factors;  // grow factors summing below one use part of the space
            float violation = 0;
            for (size_t i = a; i < z; ++i) {
                Item& it = items[i];
                if (it.frozen) continue;
                // Shrinking is weighted by the content size: padding and border do not shrink.
                float share = grow ? it.e->computed().layout.flex_grow / factors : shrink_weight(it) / factors;
                float t = it.base + free * share;
                float c = std::clamp(t, it.min_main, std::max(it.min_main, it.max_main));
                violation += c - t;
                it.target = c;
            }
            bool done = true;
            for (size_t i = a; i < z; ++i) {
                Item& it = items[i];
                if (it.frozen) continue;
                float t = it.target;
                bool min_v = t <= it.min_main + 1e-4f && violation > 0;
                bool max_v = t >= it.max_main - 1e-4f && violation < 0;
                if (violation == 0 || min_v || max_v) {
                    if (min_v || max_v) done = false;
                    it.frozen = true;
                }
            }
            if (done) break;
        }
        // Cross sizes: lay out at the resolved main size.
        float lc = 0;
        for (size_t i = a; i < z; ++i) {
            Item& it = items[i];
            if (it.e->IsTextNode()) {
                lc = std::max(lc, it.cross);
                continue;
            }
            const LayoutStyle& CL = it.e->computed().layout;
            if (row) {
                // A single line of known height stretches its items now, in their only layout.
                bool stretch = lines.size() == 1 && cross_avail >= 0 && L.align_items == kw::AlignStretch &&
                               CL.height.IsAuto() && !CL.margin[kTop].IsAuto() && !CL.margin[kBottom].IsAuto();
                float fh = -1;
                if (stretch) {
                    resolve_edges(it.e, content_w);
                    const LayoutBox& cb0 = it.e->box();
                    fh = clamp_h(it.e, std::max(0.0f, cross_avail - cb0.margin[kTop] - cb0.margin[kBottom]), content_h);
                }
                box(it.e, content_w, content_h, true, it.target, fh);
            } else {
                float fw = column_measure_width(it.e);
                // The measuring layout already gave this width and height: no need to run it again.
                bool same = (it.measured || it.content_measured) && fw == it.measured_fw &&
                            std::abs(it.target - (it.measured ? it.base : it.content_h)) < 0.01f &&
                            !percent_height_children(it.e);
                if (!same) box(it.e, content_w, content_h, true, fw, it.target);
            }
            const LayoutBox& cb = it.e->box();
            it.cross = row ? cb.height + cb.margin[kTop] + cb.margin[kBottom]
                           : cb.width + cb.margin[kLeft] + cb.margin[kRight];
            lc = std::max(lc, it.cross);
        }
        if (lines.size() == 1) {
            // A single line is as thick as the container: its definite inner size, or its own
            // thickness within the container's minimum and maximum.
            if (cross_avail >= 0) lc = cross_avail;
            else if (row) lc = std::max(0.0f, clamp_h(e, lc + edges_h, cb_h) - edges_h);
        }
        line_cross.push_back(lc);
    }
    // Lines of a container of definite thickness share the space they leave (align-content: stretch).
    if (lines.size() > 1 && cross_avail >= 0) {
        float sum = cross_gap * static_cast<float>(lines.size() - 1);
        for (float lc : line_cross) sum += lc;
        if (cross_avail > sum)
            for (float& lc : line_cross) lc += (cross_avail - sum) / static_cast<float>(lines.size());
    }
    // Place.
    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (L.flex_wrap == kw::WrapReverse) std::reverse(order.begin(), order.end());
    float cross_cursor = 0;
    float first_baseline = -1;
    // Where in its line an item sits across: wrap-reverse turns the cross axis round, so
    // flex-start (and stretch, for an item that does not stretch) is at the line's far side.
    float cross_fraction = L.align_items == kw::AlignFlexEnd ? 1.0f : L.align_items == kw::AlignCenter ? 0.5f : 0.0f;
    if (L.flex_wrap == kw::WrapReverse) cross_fraction = 1 - cross_fraction;
    for (size_t li : order) {
        auto [a, z] = lines[li];
        float lc = line_cross[li];
        float used = 0;
        int autos = 0;
        for (size_t i = a; i < z; ++i) {
            used += items[i].target + items[i].margin_main + (i > a ? main_gap : 0);
            autos += items[i].auto_margins;
        }
        float avail = main_avail >= 0 ? main_avail : used;
        float free = avail - used;
        float lead = 0, between = 0, auto_margin = 0;
        size_t n = z - a;
        if (autos > 0 && free > 0) {
            auto_margin = free / autos;
        } else {
            switch (L.justify_content) {
                case kw::JustifyFlexEnd: lead = free; break;
                case kw::JustifyCenter: lead = free / 2; break;
                case kw::JustifySpaceBetween: between = n > 1 && free > 0 ? free / (n - 1) : 0; break;
                case kw::JustifySpaceAround:
                    if (free > 0) { between = free / n; lead = between / 2; } else lead = free / 2;
                    break;
                case kw::JustifySpaceEvenly:
                    if (free > 0) { between = free / (n + 1); lead = between; } else lead = free / 2;
                    break;
                default: break;
            }
        }
        float pos = lead;
        for (size_t k = 0; k < n; ++k) {
            Item& it = items[a + k];
            Element* ch = it.e;
            LayoutBox& cb = ch->box();
            bool first = li == 0 && k == 0;
            if (ch->IsTextNode()) {
                // Re-run the text at its final place.
                std::vector<Element*> one{ch};
                float toff = (lc - it.cross) * cross_fraction;
                float main_at = reverse ? avail - (pos + it.target) : pos;
                float mx = row ? ox + main_at : ox + cross_cursor + toff;
                float my = row ? oy + cross_cursor + toff : oy + main_at;
                float text_baseline = -1;
                flow(e, one, row ? it.target + 0.5f : content_w, -1, mx, my, &text_baseline);
                if (first) first_baseline = text_baseline;
                pos += it.target + main_gap + between;
                continue;
            }
            const LayoutStyle& CL = ch->computed().layout;
            int s0 = row ? kLeft : kTop, s1 = row ? kRight : kBottom;
            float m0 = CL.margin[s0].IsAuto() ? auto_margin : cb.margin[s0];
            float m1 = CL.margin[s1].IsAuto() ? auto_margin : cb.margin[s1];
            // In a reversed direction the main-start margin is the right (bottom) one.
            float m_start = reverse ? m1 : m0, m_end = reverse ? m0 : m1;
            // Cross alignment.
            int c0 = row ? kTop : kLeft, c1 = row ? kBottom : kRight;
            const Length& cross_size = row ? CL.height : CL.width;
            float item_cross = row ? cb.height : cb.width;
            bool cross_auto_margin = CL.margin[c0].IsAuto() || CL.margin[c1].IsAuto();
            if (L.align_items == kw::AlignStretch && cross_size.IsAuto() && !cross_auto_margin) {
                float stretched = std::max(0.0f, lc - cb.margin[c0] - cb.margin[c1]);
                if (std::abs(stretched - item_cross) > 0.01f) {
                    if (row && !height_sensitive(ch)) {
                        // Nothing inside depends on the height: stretch the box without a new
                        // layout (what its layout kept no longer says what its box is).
                        lay_out_served(ch);
                        cb.height = clamp_h(ch, stretched, content_h);
                        ch->layout_memo.valid = false;
                        ch->layout_memo.ink_y1 = std::max(ch->layout_memo.ink_y1, cb.height);
                        ch->DirtyPaint();
                    } else if (row) {
                        box(ch, content_w, content_h, true, it.target, stretched);
                    } else {
                        box(ch, content_w, content_h, true, stretched, it.target);
                    }
                }
                item_cross = row ? cb.height : cb.width;
            }
            float cfree = lc - item_cross - cb.margin[c0] - cb.margin[c1];
            float coff = 0;
            if (cross_auto_margin) {
                int ca = (CL.margin[c0].IsAuto() ? 1 : 0) + (CL.margin[c1].IsAuto() ? 1 : 0);
                coff = CL.margin[c0].IsAuto() ? std::max(0.0f, cfree) / ca : 0;
            } else {
                coff = cfree * cross_fraction;
            }
            float main_pos = reverse ? avail - (pos + m_start + it.target) : pos + m_start;
            if (row) {
                cb.x = ox + main_pos;
                cb.y = oy + cross_cursor + coff + cb.margin[kTop];
            } else {
                cb.y = oy + main_pos;
                cb.x = ox + cross_cursor + coff + cb.margin[kLeft];
            }
            if (first && cb.baseline >= 0) first_baseline = cb.y + cb.baseline;
            pos += m_start + it.target + m_end + main_gap + between;
            finish_relative(ch, content_w, content_h);
        }
        cross_cursor += lc + cross_gap;
    }
    B.baseline = first_baseline;
    float total_cross = std::max(0.0f, cross_cursor - (lines.empty() ? 0 : cross_gap));
    float main_used = 0;
    for (auto [a, z] : lines) {
        float u = 0;
        for (size_t i = a; i < z; ++i) u += items[i].target + items[i].margin_main + (i > a ? main_gap : 0);
        main_used = std::max(main_used, u);
    }
    used_h = row ? total_cross : main_used;
    if (!absolutes.empty()) {
        // Where the container would put each of them as its only item.
        auto fraction = [](int align) {
            return align == kw::JustifyFlexEnd ? 1.0f
                   : align == kw::JustifyCenter || align == kw::JustifySpaceAround || align == kw::JustifySpaceEvenly
                       ? 0.5f
                       : 0.0f;
        };
        float fm = fraction(L.justify_content);
        if (reverse) fm = 1 - fm;
        float fc = cross_fraction;
        float area_h = content_h >= 0 ? content_h : row ? total_cross : std::max(main_avail, main_used);
        for (Element* ch : absolutes)
            ch->static_flex = Element::StaticFlexArea{true, content_w, area_h, row ? fm : fc, row ? fc : fm};
    }
}

}  // namespace

float ScrollbarWidth(float dp_ratio) { return 12.0f * dp_ratio; }
uint64_t LaidOutBoxCount() { return laid_out_boxes.load(); }
bool HasVerticalScrollbar(const Element& e) { return e.scrollbar_y; }
bool HasHorizontalScrollbar(const Element& e) { return e.scrollbar_x; }

void LayoutDocument(ElementDocument& document, Vector2f viewport) {
    Context* ctx = document.GetDocumentContext();
    const float dp = ctx ? ctx->GetDensityIndependentPixelRatio() : 1.0f;
    // Generations are counted over all documents, so that a subtree moved to another document
    // keeps nothing of its layout there.
    static std::atomic<uint32_t> generations{0};
    static std::atomic<uint64_t> passes{0};
    const ElementDocument::LayoutKey key{dp, viewport.x, viewport.y, document.GetScrollbarStyle(true).width,
                                         LoadedFontFaceCount()};
    if (!(key == document.layout_key) || document.layout_generation == 0) {
        document.layout_key = key;
        document.layout_generation = ++generations;
    }
    Layout layout(dp, &document, viewport, ++passes, document.layout_generation);
    // The root is laid out each time (its box starts anew); what it holds may be kept.
    document.layout_memo.valid = false;
    document.box() = LayoutBox{};
    layout.box(&document, viewport.x, viewport.y, false, -1, -1);
    layout.settle_served();
    LayoutBox& b = document.box();
    b.x = b.margin[kLeft];
    b.y = b.margin[kTop];
}

}  // namespace docengine
