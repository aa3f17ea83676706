// Fonts through FreeType: faces loaded from files, sized handles with a glyph atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/engine/types.h"

namespace docengine {

class RenderInterface;
struct GeometryBatch;

// Loads a face from a file. The family is the face's own family name; the weight is taken
// from the face (bold 700, else 400) when `weight` is 0. Fallback faces supply glyphs that
// other faces lack. False (with one log line) when the file is not a font.
bool LoadFontFace(const std::string& path, bool fallback_face = false, int weight = 0);
// Same, from memory that must outlive the engine's font use.
bool LoadFontFace(const uint8_t* data, size_t size, const std::string& family, bool fallback_face, int weight,
                  bool italic);

class FontFaceHandle {
public:
    struct Glyph {
        float advance = 0;
        int left = 0, top = 0, width = 0, height = 0;  // bitmap placement from the pen on the baseline
        int atlas_x = 0, atlas_y = 0;
        unsigned index = 0;
        int face = -1;  // which loaded face rendered it
    };

    float GetAscent() const { return ascent_; }
    float GetDescent() const { return descent_; }   // positive, below the baseline
    // Width of UTF-8 text on one line.
    float GetStringWidth(std::string_view utf8, float letter_spacing);
    // The longest run of whole characters of `utf8` from byte `from` that is
    // at most `limit` wide, one character at least: its end (the text's own
    // end when all of the rest fits), its width in `width` (as GetStringWidth
    // gives it). A character is a lead byte and the continuation bytes it
    // announces. Each character is measured once, up to the first that does
    // not fit: breaking a long word onto lines costs its length.
    size_t FitString(std::string_view utf8, size_t from, float letter_spacing, float limit, float& width);
    // How many characters this handle has measured (GetStringWidth and
    // FitString) since it was made: what laying text out costs.
    uint64_t GetMeasuredCharacters() const { return measured_; }
    // Appends quads for the text, its baseline starting at `origin`.
    void GenerateString(GeometryBatch& batch, std::string_view utf8, Vector2f origin, Colourb colour,
                        float letter_spacing);
    // The same quads, only those of glyphs that reach between x_from and x_to: the glyphs
    // before are measured and not drawn, those after not even measured.
    void GenerateString(GeometryBatch& batch, std::string_view utf8, Vector2f origin, Colourb colour,
                        float letter_spacing, float x_from, float x_to);
    // The glyph atlas texture for a render interface (generated again when it changed).
    TextureHandle GetTexture(RenderInterface& ri);
    // Rescales a batch's uvs when the atlas grew since they were computed.
    void FixUVs(GeometryBatch& batch) const;
    // Forgets the atlas texture made through a render interface that is going away.
    void ForgetTexture(const RenderInterface* ri);

    FontFaceHandle(int primary_face, float size);
    ~FontFaceHandle();

private:
    const Glyph& glyph(char32_t c);
    float kerning(const Glyph& a, const Glyph& b);

    int primary_;
    float size_;
    float ascent_ = 0, descent_ = 0, line_height_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kernings_;  // by face and the pair's glyph indices
    std::vector<uint8_t> atlas_;  // RGBA
    int atlas_w_ = 256, atlas_h_ = 64;
    int pen_x_ = 1, pen_y_ = 1, row_h_ = 0;
    bool atlas_dirty_ = true;
    TextureHandle texture_ = 0;
    RenderInterface* texture_owner_ = nullptr;
    uint64_t measured_ = 0;
};

// Whether a face of that family is loaded.
bool HasFontFamily(const std::string& family);
// How many faces are loaded: a new face may change how wide texts are.
size_t LoadedFontFaceCount();
// The handle for a family/style/weight at a pixel size; falls back to any face when the
// family is unknown. Null when no face is loaded at all.
FontFaceHandle* GetFontFaceHandle(const std::string& family, bool italic, int weight, float size_px);
// Forgets a render interface's atlas textures (it is going away).
void ReleaseFontTextures(RenderInterface* ri);

// Decodes one UTF-8 code point; advances `i`. Invalid bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace docengine
