/*
 * Converts the user's settings to and from JSON, brings them into range and picks the graphics
 * API. Enumerations are stored as strings through the name tables, which reading and writing
 * share. Reading fills a fresh record and hands it over only when every member has converted;
 * errors travel as exceptions to readUserConfiguration, which logs them and falls back to the
 * defaults. It does not check ranges: that is left to validate, which the caller runs separately.
 */
#include "renderer/frame/configuration.h"

#include <algorithm>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "common/log.h"
#include "common/printable.h"

namespace VE64 {
namespace {

using json = nlohmann::json;
using UC = UserConfiguration;

// The argument last is the highest enumerator's number, so it must grow with the enumeration. For
// a last of 2, a stored 7 becomes 2 and -1 becomes 0.
template <typename E>
E clampEnum(E value, int32_t last) {
    return static_cast<E>(std::clamp(static_cast<int32_t>(value), 0, last));
}

// std::clamp with a NaN keeps the NaN: both comparisons are false.
double clampDouble(double value, double low, double high) { return std::clamp(value, low, high); }

// Each table is indexed by the enumerator's number, so its order must match the enumeration in the
// header. The strings are the stored form: renaming one makes existing settings with the old
// string read as the first entry.
constexpr const char* kGraphicsAPINames[] = {"D3D12", "Vulkan", "Metal", "Automatic"};
constexpr const char* kResolutionNames[] = {"Original", "WindowIntegerScale", "Manual"};
constexpr const char* kAntialiasingNames[] = {"None", "MSAA2X", "MSAA4X", "MSAA8X"};
constexpr const char* kFilteringNames[] = {"Nearest", "Linear", "AntiAliasedPixelScaling"};
constexpr const char* kAspectRatioNames[] = {"Original", "Expand", "Manual"};
constexpr const char* kUpscale2DNames[] = {"Original", "ScaledOnly", "All"};
constexpr const char* kRefreshRateNames[] = {"Original", "Display", "Manual"};
constexpr const char* kInternalColorFormatNames[] = {"Standard", "High", "Automatic"};
constexpr const char* kHardwareResolveNames[] = {"Disabled", "Enabled", "Automatic"};

// A value missing from its table is written as the table's first string.
template <typename E, size_t N>
json enumToJson(E value, const char* const (&names)[N]) {
    // The range test keeps a record that was never validated from indexing past the table.
    const auto i = static_cast<int32_t>(value);
    return json(names[(i >= 0 && static_cast<size_t>(i) < N) ? i : 0]);
}

// The first equal table entry; anything equal to none gives the first value.
template <typename E, size_t N>
E enumFromJson(const json& value, const char* const (&names)[N]) {
    // The comparison is exact, including case, and a JSON number matches nothing.
    for (size_t i = 0; i < N; ++i)
        if (value == json(names[i])) return static_cast<E>(i);
    return static_cast<E>(0);
}

// A member that is present is converted (a wrong type throws); a missing one
// gives the field's default.
template <typename T>
T member(const json& object, const char* key, T fallback) {
    // A string where a number is expected throws a json::type_error, which readUserConfiguration
    // catches as a json::exception.
    auto it = object.find(key);
    return it == object.end() ? fallback : it->template get<T>();
}

// A missing key and an unknown string differ: without "graphicsAPI" the result is the fallback,
// Automatic, while "OpenGL" gives the first entry, D3D12.
template <typename E, size_t N>
E enumMember(const json& object, const char* key, E fallback, const char* const (&names)[N]) {
    auto it = object.find(key);
    return it == object.end() ? fallback : enumFromJson<E>(*it, names);
}

// The root or its "configuration" member is not an object.
struct ShapeError {
    // Points at a string literal, so the text outlives the throw. The type is not a
    // json::exception and needs a catch clause of its own.
    const char* what;
};

void readFields(const json& root, UC& config) {
    const UC defaults;
    // Looking up a key in a non-object finds nothing, so without this test a root such as [] would
    // pass for a file with no settings and read as a success.
    if (!root.is_object()) throw ShapeError{"the root is not an object"};
    auto found = root.find("configuration");
    // An object without the member is no error: it gives the defaults and the read succeeds.
    if (found == root.end()) {
        config = defaults;
        return;
    }
    const json& c = *found;
    if (!c.is_object()) throw ShapeError{"\"configuration\" is not an object"};
    // Filled apart from config, so a throw halfway through cannot leave a mix of old and new
    // settings. Keys not looked up here are ignored.
    UC r;
    r.graphicsAPI = enumMember(c, "graphicsAPI", defaults.graphicsAPI, kGraphicsAPINames);
    r.resolution = enumMember(c, "resolution", defaults.resolution, kResolutionNames);
    r.displayBuffering = member<int32_t>(c, "displayBuffering", defaults.displayBuffering);
    r.antialiasing = enumMember(c, "antialiasing", defaults.antialiasing, kAntialiasingNames);
    r.resolutionMultiplier = member<double>(c, "resolutionMultiplier", defaults.resolutionMultiplier);
    r.downsampleMultiplier = member<int32_t>(c, "downsampleMultiplier", defaults.downsampleMultiplier);
    r.filtering = enumMember(c, "filtering", defaults.filtering, kFilteringNames);
    r.aspectRatio = enumMember(c, "aspectRatio", defaults.aspectRatio, kAspectRatioNames);
    r.aspectTarget = member<double>(c, "aspectTarget", defaults.aspectTarget);
    r.extAspectRatio = enumMember(c, "extAspectRatio", defaults.extAspectRatio, kAspectRatioNames);
    r.extAspectTarget = member<double>(c, "extAspectTarget", defaults.extAspectTarget);
    r.upscale2D = enumMember(c, "upscale2D", defaults.upscale2D, kUpscale2DNames);
    r.threePointFiltering = member<bool>(c, "threePointFiltering", defaults.threePointFiltering);
    r.refreshRate = enumMember(c, "refreshRate", defaults.refreshRate, kRefreshRateNames);
    r.refreshRateTarget = member<int32_t>(c, "refreshRateTarget", defaults.refreshRateTarget);
    r.internalColorFormat =
        enumMember(c, "internalColorFormat", defaults.internalColorFormat, kInternalColorFormatNames);
    r.hardwareResolve = enumMember(c, "hardwareResolve", defaults.hardwareResolve, kHardwareResolveNames);
    r.idleWorkActive = member<bool>(c, "idleWorkActive", defaults.idleWorkActive);
    r.developerMode = member<bool>(c, "developerMode", defaults.developerMode);
    config = r;
}

}  // namespace

void UserConfiguration::validate() {
    graphicsAPI = clampEnum(graphicsAPI, 3);
    resolution = clampEnum(resolution, 2);
    // Any positive count means triple buffering: 5 becomes 1, and -1 becomes 0.
    displayBuffering = displayBuffering > 0 ? 1 : 0;
    antialiasing = clampEnum(antialiasing, 3);
    filtering = clampEnum(filtering, 2);
    aspectRatio = clampEnum(aspectRatio, 2);
    extAspectRatio = clampEnum(extAspectRatio, 2);
    upscale2D = clampEnum(upscale2D, 2);
    refreshRate = clampEnum(refreshRate, 2);
    internalColorFormat = clampEnum(internalColorFormat, 2);
    hardwareResolve = clampEnum(hardwareResolve, 2);
    resolutionMultiplier = clampDouble(resolutionMultiplier, 0.0, 32.0);
    // The lower bound is 1, so a stored 0 becomes 1, whereas resolutionMultiplier above may be 0.
    downsampleMultiplier = std::clamp(downsampleMultiplier, 1, 32);
    aspectTarget = clampDouble(aspectTarget, kMinAspect, 100.0);
    extAspectTarget = clampDouble(extAspectTarget, kMinAspect, 100.0);
    refreshRateTarget = std::clamp(refreshRateTarget, 10, 1000);
    // Metal is a valid enumerator and passes the clamp above, so it is replaced separately. D3D12
    // is kept here and only turned into Vulkan by resolveGraphicsAPI.
    if (graphicsAPI == GraphicsAPI::Metal) graphicsAPI = GraphicsAPI::Automatic;
}

// The default covers None and also any number outside the enumeration, so the result is usable
// before validate has run.
uint32_t UserConfiguration::sampleCount() const {
    switch (antialiasing) {
        case Antialiasing::MSAA2X: return 2;
        case Antialiasing::MSAA4X: return 4;
        case Antialiasing::MSAA8X: return 8;
        default: return 1;
    }
}

UserConfiguration::GraphicsAPI resolveGraphicsAPI(UserConfiguration::GraphicsAPI api) {
    using API = UserConfiguration::GraphicsAPI;
    // Only an explicit choice is logged; Automatic and Vulkan pass silently to the same result.
    if (api == API::D3D12 || api == API::Metal)
        cvlog::log(cvlog::Renderer, "Graphics API %s is not available here: using Vulkan.",
                   api == API::D3D12 ? "D3D12" : "Metal");
    return API::Vulkan;
}

bool readUserConfiguration(std::istream& in, UserConfiguration& config) {
    try {
        // Empty input is a parse error too, so it ends in the defaults and false, unlike an empty
        // object.
        const json root = json::parse(in);
        readFields(root, config);
    } catch (const json::exception& e) {
        // The exception text can quote pieces of the input, so it goes through cvlog::printable
        // before it reaches the log.
        cvlog::log(cvlog::Renderer, "JSON parsing error: %s", cvlog::printable(e.what()).c_str());
        config = UserConfiguration();
        return false;
    } catch (const ShapeError& e) {
        cvlog::log(cvlog::Renderer, "JSON parsing error: %s", e.what);
        config = UserConfiguration();
        return false;
    }
    // Tests for a bad stream only, because reaching the end of the input is normal after a parse.
    return !in.bad();
}

bool writeUserConfiguration(const UserConfiguration& config, std::ostream& out) {
    json c = json::object();  // nlohmann's object keeps its keys in byte order
    // The keys must match those in readFields letter for letter: one that differs would be skipped
    // on reading, and its field would silently get the default.
    c["graphicsAPI"] = enumToJson(config.graphicsAPI, kGraphicsAPINames);
    c["resolution"] = enumToJson(config.resolution, kResolutionNames);
    c["displayBuffering"] = config.displayBuffering;
    c["antialiasing"] = enumToJson(config.antialiasing, kAntialiasingNames);
    c["resolutionMultiplier"] = config.resolutionMultiplier;
    c["downsampleMultiplier"] = config.downsampleMultiplier;
    c["filtering"] = enumToJson(config.filtering, kFilteringNames);
    c["aspectRatio"] = enumToJson(config.aspectRatio, kAspectRatioNames);
    c["aspectTarget"] = config.aspectTarget;
    c["extAspectRatio"] = enumToJson(config.extAspectRatio, kAspectRatioNames);
    c["extAspectTarget"] = config.extAspectTarget;
    c["upscale2D"] = enumToJson(config.upscale2D, kUpscale2DNames);
    c["threePointFiltering"] = config.threePointFiltering;
    c["refreshRate"] = enumToJson(config.refreshRate, kRefreshRateNames);
    c["refreshRateTarget"] = config.refreshRateTarget;
    c["internalColorFormat"] = enumToJson(config.internalColorFormat, kInternalColorFormatNames);
    c["hardwareResolve"] = enumToJson(config.hardwareResolve, kHardwareResolveNames);
    c["idleWorkActive"] = config.idleWorkActive;
    c["developerMode"] = config.developerMode;
    // nlohmann turns a braced list of pairs that each begin with a string into an object, so this
    // is {"configuration": {...}} and not an array.
    const json root = {{"configuration", c}};
    out << root.dump(4) << '\n';
    return !out.bad();
}

}  // namespace VE64
