// The renderer's configuration records: defaults, validation, the sample count,
// the graphics API and the JSON form.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "renderer/frame/configuration.h"

namespace {

using VE64::UserConfiguration;
using UC = UserConfiguration;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Checks the renderer's user settings as plain data: what a fresh record holds, how out-of-range
// values are pulled back, and how the record travels to JSON text and back. This helper wraps a
// string in a stream and hands back the reader's own success flag, so the JSON tests can give
// their input inline. Reading and validation are separate steps: the tests read first, then call
// validate() on the same record and look at the limits. Where stderr matters, a test captures it
// around the call, because the messages are part of the expected behaviour.
bool read(const std::string& text, UC& config) {
    std::istringstream in(text);
    return VE64::readUserConfiguration(in, config);
}

TEST(UserConfiguration, Defaults) {
    const UC c;
    EXPECT_EQ(c.graphicsAPI, UC::GraphicsAPI::Automatic);
    EXPECT_EQ(c.resolution, UC::Resolution::WindowIntegerScale);
    EXPECT_EQ(c.filtering, UC::Filtering::AntiAliasedPixelScaling);
    // This is 16/9 rounded to float and widened to double. The comparison is exact, so a default
    // computed in double precision (1.777777777...) would fail here.
    EXPECT_EQ(c.aspectTarget, 1.7777777910232544);
    EXPECT_EQ(c.upscale2D, UC::Upscale2D::ScaledOnly);
    EXPECT_TRUE(c.threePointFiltering);
    EXPECT_EQ(c.refreshRateTarget, 60);
    EXPECT_TRUE(c.idleWorkActive);
    EXPECT_FALSE(c.developerMode);

    const VE64::EmulatorConfiguration emulator;
    EXPECT_TRUE(emulator.dither.postBlendNoise);
    EXPECT_FALSE(emulator.dither.postBlendNoiseNegative);
    EXPECT_TRUE(emulator.framebuffer.renderToRAM);
    const VE64::EnhancementConfiguration enhancement;
    EXPECT_EQ(enhancement.presentation.mode, VE64::EnhancementConfiguration::PresentationMode::SkipBuffering);
    EXPECT_FALSE(enhancement.f3dex.forceBranch);
    EXPECT_FALSE(enhancement.textures.scaleLOD);
}

// One record gets a bad value in many fields at once, then a second round tries the opposite
// limits. Numbers move to the nearest limit (40.0 becomes 32.0, 5 Hz becomes 10 Hz), while each
// enumeration lands on a fixed valid member.
TEST(UserConfiguration, ValidationClamps) {
    UC c;
    c.graphicsAPI = static_cast<UC::GraphicsAPI>(9);
    c.resolution = static_cast<UC::Resolution>(-2);
    c.displayBuffering = 7;
    c.antialiasing = static_cast<UC::Antialiasing>(4);
    c.resolutionMultiplier = 40.0;
    c.downsampleMultiplier = 0;
    c.aspectTarget = 0.05;
    c.extAspectTarget = std::nan("");
    c.refreshRateTarget = 5;
    c.hardwareResolve = static_cast<UC::HardwareResolve>(3);
    c.validate();
    EXPECT_EQ(c.graphicsAPI, UC::GraphicsAPI::Automatic);
    EXPECT_EQ(c.resolution, UC::Resolution::Original);
    EXPECT_EQ(c.displayBuffering, 1);
    EXPECT_EQ(c.antialiasing, UC::Antialiasing::MSAA8X);
    EXPECT_EQ(c.resolutionMultiplier, 32.0);
    EXPECT_EQ(c.downsampleMultiplier, 1);
    // The lower limit is 0.1 as a float widened to double, so the literal needs all these digits
    // for an exact match.
    EXPECT_EQ(c.aspectTarget, 0.10000000149011612);
    // A NaN passes through validate() unchanged. It needs isnan() because NaN compares unequal
    // even to itself.
    EXPECT_TRUE(std::isnan(c.extAspectTarget));
    EXPECT_EQ(c.refreshRateTarget, 10);
    EXPECT_EQ(c.hardwareResolve, UC::HardwareResolve::Automatic);

    c.displayBuffering = -3;
    // Metal is a real member of the enumeration, unlike the 9 above, yet validate() still replaces
    // it with Automatic.
    c.graphicsAPI = UC::GraphicsAPI::Metal;
    c.refreshRateTarget = 5000;
    c.validate();
    EXPECT_EQ(c.displayBuffering, 0);
    EXPECT_EQ(c.graphicsAPI, UC::GraphicsAPI::Automatic);
    EXPECT_EQ(c.refreshRateTarget, 1000);
}

TEST(UserConfiguration, SampleCount) {
    UC c;
    struct Case {
        int32_t antialiasing;
        uint32_t samples;
    };
    // Values 0 to 3 give 1 shifted left by the value, so 3 gives 8 samples. Values outside that
    // range give 1 sample. No validate() runs here: it would turn 4 into MSAA8X, while
    // sampleCount() on the raw 4 answers 1.
    for (Case k : {Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 8}, Case{4, 1}, Case{-1, 1}}) {
        c.antialiasing = static_cast<UC::Antialiasing>(k.antialiasing);
        EXPECT_EQ(c.sampleCount(), k.samples) << k.antialiasing;
    }
}

TEST(UserConfiguration, EveryGraphicsAPIResolvesToVulkan) {
    using API = UC::GraphicsAPI;
    // Each capture is closed by GetCapturedStderr() before the next begins, since GoogleTest
    // allows one stderr capture at a time. Automatic and Vulkan share a capture because both must
    // stay silent; the other two must each print exactly one line naming the refused API.
    CaptureStderr();
    EXPECT_EQ(VE64::resolveGraphicsAPI(API::Automatic), API::Vulkan);
    EXPECT_EQ(VE64::resolveGraphicsAPI(API::Vulkan), API::Vulkan);
    EXPECT_EQ(GetCapturedStderr(), "");
    CaptureStderr();
    EXPECT_EQ(VE64::resolveGraphicsAPI(API::D3D12), API::Vulkan);
    EXPECT_EQ(GetCapturedStderr(), "[cv-dl] Graphics API D3D12 is not available here: using Vulkan.\n");
    CaptureStderr();
    EXPECT_EQ(VE64::resolveGraphicsAPI(API::Metal), API::Vulkan);
    EXPECT_EQ(GetCapturedStderr(), "[cv-dl] Graphics API Metal is not available here: using Vulkan.\n");
}

TEST(UserConfigurationJson, RoundTripKeepsEveryField) {
    UC c;
    c.graphicsAPI = UC::GraphicsAPI::Vulkan;
    c.resolution = UC::Resolution::Manual;
    c.displayBuffering = 1;
    c.antialiasing = UC::Antialiasing::MSAA4X;
    c.resolutionMultiplier = 3.25;
    c.downsampleMultiplier = 4;
    c.filtering = UC::Filtering::Linear;
    c.aspectRatio = UC::AspectRatio::Manual;
    // This value has no exact binary form, so the round trip holds only if the writer prints
    // enough digits to restore the same double. 3.25 and 1.5 are exact and would not show a loss.
    c.aspectTarget = 2.3333333333;
    c.extAspectRatio = UC::AspectRatio::Expand;
    c.extAspectTarget = 1.5;
    c.upscale2D = UC::Upscale2D::All;
    c.threePointFiltering = false;
    c.refreshRate = UC::RefreshRate::Manual;
    c.refreshRateTarget = 144;
    c.internalColorFormat = UC::InternalColorFormat::High;
    c.hardwareResolve = UC::HardwareResolve::Disabled;
    c.idleWorkActive = false;
    c.developerMode = true;
    std::ostringstream out;
    ASSERT_TRUE(VE64::writeUserConfiguration(c, out));
    UC back;
    ASSERT_TRUE(read(out.str(), back));
    // Compares whole records with their own equality operator. A new field must be added to the
    // writer, the reader and the list above for this test to cover it.
    EXPECT_EQ(back, c);
}

TEST(UserConfigurationJson, WrittenFormIsIndentedWithKeysInOrder) {
    std::ostringstream out;
    VE64::writeUserConfiguration(UC(), out);
    const std::string text = out.str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It fixes the four-space indent and the first key.
    EXPECT_EQ(text.rfind("{\n    \"configuration\": {\n        \"antialiasing\": \"None\",\n", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');
    const char* keys[] = {"antialiasing",     "aspectRatio",         "aspectTarget",     "developerMode",
                          "displayBuffering", "downsampleMultiplier", "extAspectRatio",   "extAspectTarget",
                          "filtering",        "graphicsAPI",          "hardwareResolve",  "idleWorkActive",
                          "internalColorFormat", "refreshRate",       "refreshRateTarget", "resolution",
                          "resolutionMultiplier", "threePointFiltering", "upscale2D"};
    // Each search starts where the previous key was found, so a key written too early is not found
    // and the test stops there. The expected order is alphabetical. The quotes are part of the
    // search text, which keeps "refreshRate" from matching inside "refreshRateTarget".
    size_t at = 0;
    for (const char* key : keys) {
        const size_t found = text.find('"' + std::string(key) + '"', at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    EXPECT_NE(text.find("\"graphicsAPI\": \"Automatic\""), std::string::npos);
    EXPECT_NE(text.find("\"displayBuffering\": 0"), std::string::npos);

    // An enumeration value outside its table is written as the first name.
    UC odd;
    odd.upscale2D = static_cast<UC::Upscale2D>(9);
    std::ostringstream oddOut;
    VE64::writeUserConfiguration(odd, oddOut);
    EXPECT_NE(oddOut.str().find("\"upscale2D\": \"Original\""), std::string::npos);
}

TEST(UserConfigurationJson, ReaderCases) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        bool errorLine;
    };
    // A value of the wrong JSON type fails the whole read and prints an error line. Two inputs are
    // accepted quietly: an object with no configuration at all, and an enumeration name that is
    // not known.
    const Case cases[] = {
        {"empty file", "", false, true},
        {"empty object", "{}", true, false},
        {"configuration not an object", "{\"configuration\": 3}", false, true},
        {"root not an object", "[1, 2]", false, true},
        {"number as a string", "{\"configuration\": {\"resolutionMultiplier\": \"2.0\"}}", false, true},
        {"string as a bool", "{\"configuration\": {\"developerMode\": \"yes\"}}", false, true},
        {"unknown API name", "{\"configuration\": {\"graphicsAPI\": \"Glide\"}}", true, false},
    };
    for (const Case& c : cases) {
        UC config;
        config.refreshRateTarget = 99;  // a result is whole: never a left-over field
        CaptureStderr();
        EXPECT_EQ(read(c.text, config), c.ok) << c.name;
        const std::string log = GetCapturedStderr();
        EXPECT_EQ(log.rfind("[cv-dl] JSON parsing error: ", 0) == 0, c.errorLine) << c.name << ": " << log;
        // The 99 set beforehand must be gone after a failed read as well as a good one, so the
        // caller is left with the default of 60 in every row.
        EXPECT_EQ(config.refreshRateTarget, 60) << c.name;
    }

    UC config;
    ASSERT_TRUE(read("{\"configuration\": {\"graphicsAPI\": \"Glide\"}}", config));
    // An unknown name becomes D3D12, not the default Automatic, and validate() then leaves D3D12
    // alone. Metal, by contrast, is turned into Automatic further down.
    EXPECT_EQ(config.graphicsAPI, UC::GraphicsAPI::D3D12);
    config.validate();
    EXPECT_EQ(config.graphicsAPI, UC::GraphicsAPI::D3D12);
    ASSERT_TRUE(read("{\"configuration\": {\"graphicsAPI\": 1, \"upscale2D\": \"All\"}}", config));
    EXPECT_EQ(config.graphicsAPI, UC::GraphicsAPI::D3D12) << "a number is no name";
    EXPECT_EQ(config.upscale2D, UC::Upscale2D::All);
    // The key is missing from this input, so the field keeps its default although its neighbours
    // were read.
    EXPECT_EQ(config.resolution, UC::Resolution::WindowIntegerScale);

    // Out-of-range numbers do not make the read fail. The limits are checked after validate(),
    // which is the step a caller has to run before using what was read.
    ASSERT_TRUE(read("{\"configuration\": {\"refreshRateTarget\": 5, \"downsampleMultiplier\": 0, "
                     "\"aspectTarget\": 0.05, \"graphicsAPI\": \"Metal\", \"displayBuffering\": -3}}",
                     config));
    config.validate();
    EXPECT_EQ(config.refreshRateTarget, 10);
    EXPECT_EQ(config.downsampleMultiplier, 1);
    EXPECT_EQ(config.aspectTarget, 0.10000000149011612);
    EXPECT_EQ(config.graphicsAPI, UC::GraphicsAPI::Automatic);
    EXPECT_EQ(config.displayBuffering, 0);
}

}  // namespace
