#pragma once
// The renderer's three settings records: the user's (persistent, with its JSON
// form "ve64.json"), and the emulator's and enhancements' switches (never stored).
#include <cstdint>
#include <iosfwd>

namespace VE64 {

struct UserConfiguration {
    enum class GraphicsAPI : int32_t { D3D12, Vulkan, Metal, Automatic };
    enum class Resolution : int32_t { Original, WindowIntegerScale, Manual };
    enum class Antialiasing : int32_t { None, MSAA2X, MSAA4X, MSAA8X };
    enum class Filtering : int32_t { Nearest, Linear, AntiAliasedPixelScaling };
    enum class AspectRatio : int32_t { Original, Expand, Manual };
    enum class Upscale2D : int32_t { Original, ScaledOnly, All };
    enum class RefreshRate : int32_t { Original, Display, Manual };
    enum class InternalColorFormat : int32_t { Standard, High, Automatic };
    enum class HardwareResolve : int32_t { Disabled, Enabled, Automatic };

    // 16/9 and 0.1 as floats, kept in doubles.
    static constexpr double kDefaultAspect = static_cast<double>(16.0f / 9.0f);
    static constexpr double kMinAspect = static_cast<double>(0.1f);

    GraphicsAPI graphicsAPI = GraphicsAPI::Automatic;
    Resolution resolution = Resolution::WindowIntegerScale;
    int32_t displayBuffering = 0;  // 0 double buffering, 1 triple
    Antialiasing antialiasing = Antialiasing::None;
    double resolutionMultiplier = 2.0;
    int32_t downsampleMultiplier = 1;
    Filtering filtering = Filtering::AntiAliasedPixelScaling;
    AspectRatio aspectRatio = AspectRatio::Original;
    double aspectTarget = kDefaultAspect;
    AspectRatio extAspectRatio = AspectRatio::Original;  // for the extended GBI
    double extAspectTarget = kDefaultAspect;
    Upscale2D upscale2D = Upscale2D::ScaledOnly;
    bool threePointFiltering = true;
    RefreshRate refreshRate = RefreshRate::Original;
    int32_t refreshRateTarget = 60;  // frames per second
    InternalColorFormat internalColorFormat = InternalColorFormat::Automatic;
    HardwareResolve hardwareResolve = HardwareResolve::Automatic;
    bool idleWorkActive = true;  // "High Performance State"
    bool developerMode = false;

    // Brings every field into its range (a NaN double stays NaN); Metal becomes
    // Automatic.
    void validate();
    // 2, 4 or 8 for the MSAA settings, else 1.
    uint32_t sampleCount() const;

    bool operator==(const UserConfiguration&) const = default;
};

struct EmulatorConfiguration {
    struct {
        bool postBlendNoise = true;
        bool postBlendNoiseNegative = false;
    } dither;
    struct {
        bool renderToRAM = true;
        bool copyWithGPU = true;
    } framebuffer;
};

struct EnhancementConfiguration {
    enum class PresentationMode : int32_t { Console, SkipBuffering, PresentEarly };

    struct {
        bool reinterpretationFixULS = true;
    } framebuffer;
    struct {
        PresentationMode mode = PresentationMode::SkipBuffering;
        bool removeBlackBorders = true;
    } presentation;
    struct {
        bool fixLRWithScissor = true;
    } rect;
    struct {
        bool forceBranch = false;
    } f3dex;
    struct {
        bool fixBilerpMismatch = true;
        bool framebufferFastPath = true;
    } s2dex;
    struct {
        bool scaleLOD = false;
    } textures;
};

// The API the renderer runs on. Vulkan is the only back end here: Automatic and an
// explicit Direct3D 12 or Metal choice all give Vulkan (the last two with a line
// in the log).
UserConfiguration::GraphicsAPI resolveGraphicsAPI(UserConfiguration::GraphicsAPI api);

// The JSON form: {"configuration": {...nineteen members...}}. A parse or type
// error prints "JSON parsing error: ..." and gives the defaults, whole; a missing
// member gives its field's default. False on an error or a bad stream.
bool readUserConfiguration(std::istream& in, UserConfiguration& config);
// Indented by 4, members in key order, then a line end. False on a bad stream.
bool writeUserConfiguration(const UserConfiguration& config, std::ostream& out);

}  // namespace VE64
