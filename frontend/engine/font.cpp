/*
 * Loads font faces through FreeType, picks one for a requested style and size, and turns text into
 * widths and textured quads. Faces and sized handles live in one shared state, and a handle refers
 * to its face by index, so faces are only ever appended. Measuring and drawing both go through
 * glyph(), which renders a character into the handle's atlas on first use and caches the result.
 * Because that can enlarge the atlas, quads are built only after all their glyphs are fetched, and
 * batches made earlier need FixUVs. GetTexture then uploads the atlas if it changed.
 */
#include "frontend/engine/font.h"

#include <limits>
#include "frontend/engine/float_to_int.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>

#include "frontend/engine/element.h"
#include "frontend/engine/render_interface.h"
#include "frontend/engine/system_interface.h"

namespace docengine {

namespace {

// FreeType reads a memory face straight from the caller's buffer without copying it, so the bytes
// have to travel with the face.
struct FaceRecord {
    FT_Face face = nullptr;
    std::string family;
    int weight = 400;
    bool italic = false;
    bool fallback = false;
    std::vector<uint8_t> data;  // the file's bytes, alive as long as the face
};

struct FontState {
    FT_Library library = nullptr;
    std::vector<FaceRecord> faces;
    std::map<std::tuple<int, int>, std::unique_ptr<FontFaceHandle>> handles;  // (face, size in 1/64 px)
    // Faces must be released before the library that made them. The font bytes outlast both, since
    // members are destroyed only after this body has run.
    ~FontState() {
        handles.clear();
        for (auto& f : faces)
            if (f.face) FT_Done_Face(f.face);
        if (library) FT_Done_FreeType(library);
    }
};

FontState& state() {
    static FontState s;
    // A failed start leaves the library null, so the next call tries again.
    if (!s.library && FT_Init_FreeType(&s.library) != 0) s.library = nullptr;
    return s;
}

// A weight of 0 and a negative italic mean "take it from the face's style flags". An override for
// the family name wins over the face's own name, and `name` serves when the face has none.
bool add_face(std::vector<uint8_t> bytes, const std::string& name, const std::string& family_override, bool fallback,
              int weight, int italic) {
    FontState& s = state();
    if (!s.library) return false;
    FaceRecord rec;
    rec.data = std::move(bytes);
    if (FT_New_Memory_Face(s.library, rec.data.data(), static_cast<FT_Long>(rec.data.size()), 0, &rec.face) != 0) {
        Log(LogType::Error, "font '%s' could not be loaded", name.c_str());
        return false;
    }
    rec.family = !family_override.empty() ? family_override : (rec.face->family_name ? rec.face->family_name : name);
    rec.weight = weight != 0 ? weight : ((rec.face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400);
    rec.italic = italic >= 0 ? italic != 0 : (rec.face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    rec.fallback = fallback;
    // Moving the record moves ownership of the byte buffer without relocating it, so the address
    // FreeType holds stays valid, also when the vector grows.
    s.faces.push_back(std::move(rec));
    return true;
}

}  // namespace

// Needs i < s.size(). At least one byte is consumed whatever it holds, so loops over a text always
// advance. E2 82 AC, for example, builds 2, then 0x82, then U+20AC.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The bytes that follow a lead and the range its second byte lies in: the
    // narrower ranges leave out overlong forms (E0, F0), the surrogates (ED)
    // and values past U+10FFFF (F4).
    int extra = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0xFFFD;  // a continuation byte, C0, C1 or F5 to FF: no character starts with it
    }
    for (int k = 0; k < extra; ++k) {
        // A sequence cut short is one U+FFFD for the bytes it has; the byte
        // that does not belong is read again as the start of what follows.
        if (i >= s.size()) return 0xFFFD;
        const unsigned char next = static_cast<unsigned char>(s[i]);
        if (next < low || next > high) return 0xFFFD;
        cp = (cp << 6) | (next & 0x3F);
        ++i;
        // Only the second byte has a narrowed range; the later ones may be any continuation byte.
        low = 0x80;
        high = 0xBF;
    }
    return cp;
}

bool LoadFontFace(const std::string& path, bool fallback_face, int weight) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Log(LogType::Error, "font file '%s' could not be opened", path.c_str());
        return false;
    }
    // One buffer of the file's size (the emoji font is 11 MB), one byte more so
    // that the end shows without growing it; it grows only if the file does.
    std::vector<uint8_t> bytes;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0) bytes.resize(static_cast<size_t>(size) + 1);
        std::rewind(f);
    }
    size_t used = 0;
    for (;;) {
        // Also covers a file whose size could not be found: the empty buffer starts at 65536 bytes
        // and doubles from there. With a known size of 1000 the buffer is 1001 bytes, so the read
        // that finds the end still has room and nothing grows.
        if (used == bytes.size()) bytes.resize(std::max<size_t>(bytes.size() * 2, 65536));
        const size_t n = std::fread(bytes.data() + used, 1, bytes.size() - used, f);
        if (n == 0) break;
        used += n;
    }
    bytes.resize(used);
    std::fclose(f);
    return add_face(std::move(bytes), path, "", fallback_face, weight, -1);
}

bool LoadFontFace(const uint8_t* data, size_t size, const std::string& family, bool fallback_face, int weight,
                  bool italic) {
    // The bytes are copied into the face record. The italic flag is passed as 0 or 1, so here the
    // caller decides the style and not the face.
    return add_face(std::vector<uint8_t>(data, data + size), family, family, fallback_face, weight, italic ? 1 : 0);
}

bool HasFontFamily(const std::string& family) {
    for (const FaceRecord& r : state().faces)
        if (r.family == family) return true;
    return false;
}

size_t LoadedFontFaceCount() { return state().faces.size(); }

// The handle belongs to the shared state and is dropped only when that state is destroyed, so
// callers may keep the pointer but must not delete it. Equal requests give the same handle.
FontFaceHandle* GetFontFaceHandle(const std::string& family, bool italic, int weight, float size_px) {
    FontState& s = state();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (s.faces.empty() || !(size_px > 0)) return nullptr;
    if (weight == 0) weight = 400;
    // Best face: matching family first, then non-fallback faces; closest weight, then style.
    int best = -1;
    // The lowest score wins. A wrong style costs 5000, as much as a weight gap of 500: asked for
    // 700 italic, a 400 italic face scores 3000 and beats a 700 upright one at 5000.
    int best_score = 1 << 30;
    for (size_t i = 0; i < s.faces.size(); ++i) {
        const FaceRecord& r = s.faces[i];
        int score = 0;
        if (r.family != family) score += 100000;
        if (r.fallback) score += 50000;
        score += std::abs(r.weight - weight) * 10;
        if (r.italic != italic) score += 5000;
        // The strict comparison lets the face loaded first win a tie.
        if (score < best_score) {
            best_score = score;
            best = static_cast<int>(i);
        }
    }
    // Sizes are capped at 512 px and rounded to 1/64 px, so nearly equal sizes share a handle:
    // 13.3 becomes 851 / 64 = 13.296875.
    int size64 = pixel_round(std::min(size_px, 512.0f) * 64.0f);
    auto key = std::make_tuple(best, size64);
    auto it = s.handles.find(key);
    if (it != s.handles.end()) return it->second.get();
    auto h = std::make_unique<FontFaceHandle>(best, size64 / 64.0f);
    FontFaceHandle* raw = h.get();
    s.handles.emplace(key, std::move(h));
    return raw;
}

void ReleaseFontTextures(RenderInterface* ri) {
    for (auto& [k, h] : state().handles) {
        (void)k;
        h->ForgetTexture(ri);
    }
}

// Only the handle is dropped, with no release call; the atlas pixels and glyphs stay, and marking
// the atlas dirty makes the next GetTexture upload them again.
void FontFaceHandle::ForgetTexture(const RenderInterface* ri) {
    if (texture_owner_ != ri) return;
    texture_owner_ = nullptr;
    texture_ = 0;
    atlas_dirty_ = true;
}

FontFaceHandle::FontFaceHandle(int primary_face, float size) : primary_(primary_face), size_(size) {
    FT_Face face = state().faces[primary_].face;
    // At 72 dpi a point is one pixel, so the pixel size can be passed as it is, in FreeType's 1/64
    // units.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64.0f), 72, 72);
    ascent_ = face->size->metrics.ascender / 64.0f;
    // FreeType gives the descender as negative below the baseline; the sign is turned here.
    descent_ = -face->size->metrics.descender / 64.0f;
    line_height_ = face->size->metrics.height / 64.0f;
    atlas_.assign(static_cast<size_t>(atlas_w_) * atlas_h_ * 4, 0);
}

FontFaceHandle::~FontFaceHandle() = default;

// The returned reference stays valid while more glyphs are added, because an unordered_map does
// not move its elements. The measuring and drawing loops rely on this when they keep a pointer to
// the previous glyph.
const FontFaceHandle::Glyph& FontFaceHandle::glyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    FontState& s = state();
    Glyph g;
    int face_index = primary_;
    unsigned index = FT_Get_Char_Index(s.faces[primary_].face, c);
    // Index 0 means the face lacks the character. The first fallback face that has it takes over;
    // if none does, the primary face's missing-glyph shape is drawn.
    if (index == 0) {
        for (size_t i = 0; i < s.faces.size(); ++i) {
            if (!s.faces[i].fallback) continue;
            unsigned fi = FT_Get_Char_Index(s.faces[i].face, c);
            if (fi != 0) {
                face_index = static_cast<int>(i);
                index = fi;
                break;
            }
        }
    }
    FT_Face face = s.faces[face_index].face;
    // Handles of different sizes share one FT_Face, so the size has to be set again before each
    // load.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size_ * 64.0f), 72, 72);
    g.index = index;
    g.face = face_index;
    // If loading or rendering fails, the glyph keeps its zero advance and size and is cached that
    // way, so it is not tried again.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        FT_GlyphSlot slot = face->glyph;
        g.advance = slot->advance.x / 64.0f;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
        if (g.width > 0 && g.height > 0) {
            // Glyphs are packed in rows with a pixel between them. With the pen at 250 in a
            // 256-wide atlas, a glyph 10 wide needs 261, so a new row starts below the tallest
            // glyph of this one.
            if (pen_x_ + g.width + 1 > atlas_w_) {
                pen_x_ = 1;
                pen_y_ += row_h_ + 1;
                row_h_ = 0;
            }
            // A glyph this wide has already been sent to a new row, so the pen stands at 1 and the
            // test needs only the width and a pixel on each side.
            while (g.width + 2 > atlas_w_) {
                // Widen the atlas for very large glyphs (keeps existing pixels in place).
                int nw = atlas_w_ * 2;
                std::vector<uint8_t> n(static_cast<size_t>(nw) * atlas_h_ * 4, 0);
                for (int y = 0; y < atlas_h_; ++y)
                    std::copy_n(&atlas_[static_cast<size_t>(y) * atlas_w_ * 4], atlas_w_ * 4, &n[static_cast<size_t>(y) * nw * 4]);
                atlas_.swap(n);
                atlas_w_ = nw;
            }
            // Extra height only adds rows at the end of the buffer, so unlike widening it needs no
            // row-by-row copy.
            while (pen_y_ + g.height + 1 > atlas_h_) {
                atlas_h_ *= 2;
                atlas_.resize(static_cast<size_t>(atlas_w_) * atlas_h_ * 4, 0);
            }
            g.atlas_x = pen_x_;
            g.atlas_y = pen_y_;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    // Rows are stepped by the bitmap's pitch, which can be larger than its width.
                    uint8_t cov = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
                    uint8_t* px = &atlas_[(static_cast<size_t>(pen_y_ + y) * atlas_w_ + pen_x_ + x) * 4];
                    // The colour is plain white and the glyph's coverage goes into alpha, leaving
                    // the text colour to the vertices.
                    px[0] = px[1] = px[2] = 255;
                    px[3] = cov;
                }
            pen_x_ += g.width + 1;
            row_h_ = std::max(row_h_, g.height);
            atlas_dirty_ = true;
        }
    }
    return glyphs_.emplace(c, g).first->second;
}

float FontFaceHandle::kerning(const Glyph& a, const Glyph& b) {
    // Glyph indices mean something only within their own face, so a pair that spans two faces gets
    // no kerning.
    if (a.face != b.face || a.face < 0) return 0;
    // Asked once per pair: sizing the face for each would cost more than the
    // rest of measuring a text.
    const uint64_t pair = static_cast<uint64_t>(a.face) << 48 | static_cast<uint64_t>(a.index & 0xFFFFFF) << 24 |
                          (b.index & 0xFFFFFF);
    const auto known = kernings_.find(pair);
    if (known != kernings_.end()) return known->second;
    float value = 0;
    FT_Face face = state().faces[a.face].face;
    FT_Vector k;
    if (FT_HAS_KERNING(face)) {
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size_ * 64.0f), 72, 72);
        if (FT_Get_Kerning(face, a.index, b.index, FT_KERNING_DEFAULT, &k) == 0) value = k.x / 64.0f;
    }
    if (kernings_.size() >= (1u << 16)) kernings_.clear();  // many scripts' pairs: kept small
    kernings_.emplace(pair, value);
    return value;
}

float FontFaceHandle::GetStringWidth(std::string_view s, float letter_spacing) {
    float w = 0;
    const Glyph* prev = nullptr;
    size_t i = 0;
    int count = 0;
    while (i < s.size()) {
        char32_t c = DecodeUtf8(s, i);
        const Glyph& g = glyph(c);
        if (prev) w += kerning(*prev, g);
        w += g.advance;
        prev = &g;
        ++count;
    }
    // Spacing is counted after every character, the last one included: three characters at spacing
    // 2 add 6.
    if (count > 0) w += letter_spacing * count;
    measured_ += static_cast<uint64_t>(count);
    return w;
}

size_t FontFaceHandle::FitString(std::string_view s, size_t from, float letter_spacing, float limit, float& width) {
    // The same sums, in the same order, as GetStringWidth makes for each
    // prefix of the run, so a run measures as it would alone.
    float w = 0;
    const Glyph* prev = nullptr;
    int count = 0;
    size_t end = std::min(from, s.size());
    while (end < s.size()) {
        const auto lead = static_cast<unsigned char>(s[end]);
        // The length comes from the lead byte alone. A malformed sequence may decode to several
        // code points, and the inner loop measures them together, so the text is never split
        // inside the bytes a lead announces.
        const size_t next = std::min(s.size(), end + (lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1));
        const std::string_view character = s.substr(end, next - end);
        float with = w;
        const Glyph* last = prev;
        int with_count = count;
        for (size_t i = 0; i < character.size();) {
            const Glyph& g = glyph(DecodeUtf8(character, i));
            if (last) with += kerning(*last, g);
            with += g.advance;
            last = &g;
            ++with_count;
        }
        measured_ += static_cast<uint64_t>(with_count - count);
        // The first character is accepted however wide it is, so a caller breaking lines always
        // moves on. With advances of 10, spacing 1, no kerning and a limit of 25, the totals are
        // 11, 22 and 33: two characters fit, with a width of 22.
        if (count > 0 && with + letter_spacing * with_count > limit) break;
        w = with;
        prev = last;
        count = with_count;
        end = next;
    }
    width = count > 0 ? w + letter_spacing * count : 0;
    return end;
}

void FontFaceHandle::GenerateString(GeometryBatch& batch, std::string_view s, Vector2f origin, Colourb colour,
                                    float letter_spacing) {
    // Infinite bounds turn both range tests off, so the whole text is drawn.
    GenerateString(batch, s, origin, colour, letter_spacing, -std::numeric_limits<float>::infinity(),
                   std::numeric_limits<float>::infinity());
}

void FontFaceHandle::GenerateString(GeometryBatch& batch, std::string_view s, Vector2f origin, Colourb colour,
                                    float letter_spacing, float x_from, float x_to) {
    // Glyph lookups may grow the atlas, so all glyphs are fetched before uvs are computed.
    std::vector<std::pair<const Glyph*, float>> placed;
    float x = origin.x;
    const Glyph* prev = nullptr;
    size_t i = 0;
    // A glyph's ink lies within a few font sizes of its pen: past that beyond x_to, no glyph
    // reaches back into the range.
    const float reach = 4.0f * size_ + std::abs(letter_spacing);
    while (i < s.size()) {
        char32_t c = DecodeUtf8(s, i);
        const Glyph& g = glyph(c);
        if (prev) x += kerning(*prev, g);
        if (x > x_to + reach) break;
        const float x0 = std::round(x) + static_cast<float>(g.left);
        if (x0 < x_to && x0 + static_cast<float>(g.width) > x_from) placed.emplace_back(&g, x);
        x += g.advance + letter_spacing;
        prev = &g;
    }
    batch.font = this;
    // Brings quads already in the batch to the current atlas size before new ones, computed for
    // that size, join them.
    FixUVs(batch);
    for (auto& [g, gx] : placed) {
        if (g->width == 0 || g->height == 0) continue;
        // `top` is measured upwards from the baseline while y grows downwards, hence the
        // subtraction.
        float x0 = std::round(gx) + g->left, y0 = std::round(origin.y) - g->top;
        float x1 = x0 + g->width, y1 = y0 + g->height;
        float u0 = static_cast<float>(g->atlas_x) / atlas_w_, v0 = static_cast<float>(g->atlas_y) / atlas_h_;
        float u1 = static_cast<float>(g->atlas_x + g->width) / atlas_w_;
        float v1 = static_cast<float>(g->atlas_y + g->height) / atlas_h_;
        int base = static_cast<int>(batch.vertices.size());
        batch.vertices.push_back({{x0, y0}, colour, {u0, v0}});
        batch.vertices.push_back({{x1, y0}, colour, {u1, v0}});
        batch.vertices.push_back({{x1, y1}, colour, {u1, v1}});
        batch.vertices.push_back({{x0, y1}, colour, {u0, v1}});
        for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + k);
    }
}

void FontFaceHandle::FixUVs(GeometryBatch& batch) const {
    if (batch.atlas_w == atlas_w_ && batch.atlas_h == atlas_h_) return;
    // Growing leaves the pixels where they were, so only the divisor changes: u = 0.5 in a
    // 256-wide atlas is pixel 128, and at 512 it becomes 0.25. A batch with no recorded size has
    // nothing to rescale and just takes the current one.
    if (batch.atlas_w != 0 && batch.atlas_h != 0) {
        float su = static_cast<float>(batch.atlas_w) / atlas_w_, sv = static_cast<float>(batch.atlas_h) / atlas_h_;
        for (auto& v : batch.vertices) {
            v.tex_coord.x *= su;
            v.tex_coord.y *= sv;
        }
    }
    batch.atlas_w = atlas_w_;
    batch.atlas_h = atlas_h_;
}

TextureHandle FontFaceHandle::GetTexture(RenderInterface& ri) {
    // A texture handle has meaning only for the interface that made it, so on a change of
    // interface it is dropped and not released through the new one.
    if (texture_owner_ != &ri) {
        texture_ = 0;
        texture_owner_ = &ri;
        atlas_dirty_ = true;
    }
    if (atlas_dirty_) {
        if (texture_ != 0) ri.ReleaseTexture(texture_);
        texture_ = 0;
        TextureHandle h = 0;
        if (ri.GenerateTexture(h, atlas_.data(), Vector2i{atlas_w_, atlas_h_})) texture_ = h;
        atlas_dirty_ = false;
    }
    return texture_;
}

}  // namespace docengine
