#pragma once
// The emulated rasteriser's state: the images, tile descriptors, other modes,
// combiner, colour registers (each with a push/pop stack), scissor, convert and
// key values and the renderer's own alignment records. Its setters store a value
// and mark the matching draw-call change bit; colour and depth image changes
// close the framebuffer pair at the next draw. It also draws rectangles and raw
// triangles into the workload and keeps the partial command of a raw RDP list
// that was cut between two submissions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "renderer/base/rdp_types.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/display_lists/records/value_stack.h"

namespace VE64 {

class State;
struct GBI;

// Draw-call change bits the RDP marks.
namespace ChangeBit {
inline constexpr uint32_t Scissor = 5, Combine = 7, Texture = 8, OtherMode = 9, GeometryMode = 11, PrimColor = 12,
                          EnvColor = 13, FogColor = 14, FillColor = 15, BlendColor = 16, Lights = 18, NewPair = 21,
                          PrimDepth = 22, Convert = 23, Key = 24, ObjRenderMode = 25, Extended = 26,
                          ExtendedDraw = 27;
}

struct Color4 {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color4&) const = default;
};

struct PrimColor {
    Color4 color;
    float lodFraction = 0;  // / 256
    float minLevel = 0;     // / 32
    bool operator==(const PrimColor&) const = default;
};

class RDP {
public:
    static constexpr uint32_t kTMEMBytes = 4096;

    explicit RDP(State* state);

    void reset();
    // Scissor origins, extended flags, alignment records and rectangle mode: per
    // workload.
    void resetExtended();
    // Takes the raw-RDP-list slot of the state's display-list processor.
    void setGBI();

    // ---- setters (change bit in brackets) ----
    void setColorImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address);  // (new pair at next draw)
    void setDepthImage(uint32_t address);                                            // (new pair at next draw)
    void setTextureImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address);  // 8
    void setCombine(uint64_t combine);                                                // 7 on a change
    void pushCombine() { combineStack.push(); }
    void popCombine();
    void setTile(uint8_t tile, uint8_t fmt, uint8_t siz, uint16_t line, uint16_t tmem, uint8_t palette, uint8_t cmt,
                 uint8_t cms, uint8_t maskt, uint8_t masks, uint8_t shiftt, uint8_t shifts);  // 8
    void setTileSize(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt);  // 8
    // Names what the tile samples by `hash` (a loaded image's, `hashLoadedImage`)
    // instead of its TMEM contents, so that a replacement found by that hash is
    // drawn; 0 forgets it.
    void setTileReplacement(uint8_t tile, uint64_t hash);                                    // 8
    void clearTileReplacement(uint8_t tile) { setTileReplacement(tile, 0); }
    void setEnvColor(uint32_t rgba);                                                          // 13
    void setPrimColor(uint8_t lodFraction, uint8_t minLevel, uint32_t rgba);                  // 12
    void setBlendColor(uint32_t rgba);                                                        // 16
    void setFogColor(uint32_t rgba);                                                          // 14
    void setFillColor(uint32_t value);                                                        // 15
    void pushEnvColor() { envColorStack.push(); }
    void popEnvColor();
    void pushPrimColor() { primColorStack.push(); }
    void popPrimColor();
    void pushBlendColor() { blendColorStack.push(); }
    void popBlendColor();
    void pushFogColor() { fogColorStack.push(); }
    void popFogColor();
    void pushFillColor() { fillColorStack.push(); }
    void popFillColor();
    void setOtherMode(uint32_t high, uint32_t low);                                           // 9 on a change
    void setPrimDepth(uint16_t z, uint16_t dz);                                               // 22
    void setScissor(uint8_t mode, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry);        // 5
    void setScissorAligned(uint8_t mode, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry,
                           const AlignmentRecord& alignment);                                 // 5
    void pushScissor();
    void popScissor();
    void setConvert(int32_t k0, int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5);  // 23
    void setKeyR(uint32_t center, uint32_t scale, uint32_t width);                            // 24
    void setKeyGB(uint32_t centerG, uint32_t scaleG, uint32_t widthG, uint32_t centerB, uint32_t scaleB);  // 24
    void setRectAlign(const AlignmentRecord& record) { rectAlign = record; }
    void setScissorAlign(const AlignmentRecord& record) { scissorAlign = record; }
    void setRectangleMode(uint8_t mode) { rectangleMode = mode; }
    void setExtendedDrawFlag0(uint8_t value);                                                 // 27
    void setExtendedDrawFlags12(uint32_t value);                                              // 27
    void setExtendedDrawFlag3(uint8_t value);                                                 // 27

    // x moved by (colour image width x origin) >> 8 when origin is at most 0x7FF.
    int32_t applyOrigin(int32_t x, uint16_t origin) const;
    // 24-bit physical address, or 31-bit with extended addressing.
    uint32_t maskAddress(uint32_t address) const;

    // ---- TMEM loads: the command step (the TMEM bytes come with the replay) ----
    void loadTile(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt);
    void loadBlock(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t dxt);
    void loadTLUT(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt);
    // Closes the pair (reason 1 or 2) when [start, end) reads what it drew.
    void checkLoadOverlap(uint32_t start, uint32_t end);
    // With "Copy with GPU" on, a load whose source lies in a framebuffer records
    // the TMEM words it fills as loaded from that framebuffer; with `tileCopy`
    // (tile and block loads) the region it reads gets a tile copy, asked for once
    // per region and drawing of the framebuffer as a copy operation of the pair.
    void loadFromFramebufferTMEM(uint32_t tmem, uint32_t size, uint32_t mask, uint32_t start, uint32_t end,
                                 uint32_t lineTexels, uint32_t rows, bool rgba32, bool tileCopy);
    // The replay: each recorded load's TMEM bytes, in order, from RDRAM as it is
    // now; the tile and texture image take the record's values.
    void replayLoads(const std::vector<LoadOperation>& operations) {
        replayLoads(operations.data(), operations.size());
    }
    void replayLoads(const LoadOperation* operations, size_t count);
    // The XXH3 hash of the RDRAM bytes a LoadTile of `tile` at these coordinates
    // reads, then siz, fmt, load and palette; true when a replacement texture is
    // loaded for it. False without a hash when lrs < uls or the area is not
    // inside RDRAM.
    bool hashLoadedImage(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt, uint8_t siz,
                         uint8_t fmt, uint16_t load, uint16_t palette, uint64_t* result);
    // Whether a LoadTile of `tile` at these coordinates reads a framebuffer the
    // renderer drew and a tile copy can stand for it (pair overlap checked as a
    // load would); false when lrs < uls or "Copy with GPU" is off.
    bool loadFromFramebuffer(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt);

    // ---- drawing ----
    void fillRectangle(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry);
    void fillRectangleAligned(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, const AlignmentRecord& a);
    void drawTexRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, uint8_t tile, int16_t s, int16_t t,
                     int16_t dsdx, int16_t dtdy, bool flip);
    void drawTexRectAligned(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, uint8_t tile, int16_t s, int16_t t,
                            int16_t dsdx, int16_t dtdy, bool flip, const AlignmentRecord& a);
    void drawRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, int16_t s, int16_t t, int16_t dsdx,
                  int16_t dtdy, bool flip, const AlignmentRecord& a);
    // `count` triangles: a float4 position (x, y in pixels), float2 texture
    // coordinate and float4 colour per vertex.
    void drawTriangle(uint32_t count, const float* positions, const float* texcoords, const float* colors,
                      uint8_t tile, uint8_t levels);
    // Opens a new pair when an image changed (the old one closes with 3 or 4).
    void checkFramebufferPair();
    void extendTexcoordBounds(float s, float t);

    // The length in 8-byte words of a raw RDP command.
    static uint32_t commandWordCount(uint8_t command);

    State* state() const { return state_; }
    uint32_t otherModeH() const { return otherMode[0]; }
    uint32_t otherModeL() const { return otherMode[1]; }

    // ---- state ----
    std::array<uint8_t, kTMEMBytes> tmem{};
    std::array<LoadOperation, 512> loadOperationsByTMEM{};  // the last replayed load at each TMEM word
    ImageDescriptor textureImage;
    std::array<TileDescriptor, 8> tiles{};
    std::array<uint64_t, 8> tileReplacements{};  // the image hash attached to each tile; 0 none
    uint64_t tmemHashes[8] = {};  // the TMEM contents each tile samples, by hash
    ImageDescriptor colorImage;
    bool colorImageChanged = false;
    uint32_t depthImage = 0;
    bool depthImageChanged = false;
    AlignmentRecord rectAlign;
    AlignmentRecord scissorAlign;
    uint8_t rectangleMode = 0;
    std::array<uint16_t, 16> scissorOriginsLeft{};
    std::array<uint16_t, 16> scissorOriginsRight{};
    uint32_t extendedDrawFlags = 0;
    GBI* gbi = nullptr;
    std::array<uint8_t, 256> commandWords{};
    uint32_t otherMode[2] = {};  // H, L
    ValueStack<uint64_t> combineStack;
    ValueStack<Color4> envColorStack, blendColorStack, fogColorStack;
    ValueStack<PrimColor> primColorStack;  // colour and LOD values together
    ValueStack<std::array<float, 2>> primDepthStack;
    ValueStack<uint32_t> fillColorStack;
    ValueStack<FixedRect> scissorStack;
    std::array<uint8_t, 16> scissorModes{};
    int32_t convertK[6] = {};
    Color4 keyCenter, keyScale;
    uint32_t pendingCommandBytes = 0;
    uint32_t pendingCommandRemaining = 0;
    alignas(8) std::array<uint8_t, 256> pendingCommand{};
    // Scratch of the raw triangle command: grows, never shrinks.
    std::vector<float> trianglePositions, triangleTexcoords, triangleColors;

private:
    // What a LoadTile of the tile at these coordinates reads from the texture
    // image: RDRAM bytes [start, end), the TMEM words it fills, its line in
    // texels and its rows.
    struct TileLoadSpan {
        uint64_t start = 0, end = 0, tmemWords = 0;
        uint32_t lineTexels = 0, rows = 0;
    };
    TileLoadSpan tileLoadSpan(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) const;
    void mark(uint32_t bit);
    // Makes the pending draw call's texture state (on 1, tile, levels), marking
    // the texture bit when it changes.
    void setDrawTexture(uint8_t tile, uint8_t levels);
    // The developer-mode messages of a load, before it is recorded.
    void loadMessages(uint32_t type, uint8_t tile);
    void recordLoad(uint32_t type, uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt);

    State* state_;
};

}  // namespace VE64
