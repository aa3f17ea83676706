// The runtime's graphics options as renderer settings, and the renderer's answers
// in the runtime's terms.
#include <gtest/gtest.h>

#include <string>

#include "renderer/frame/graphics_mapping.h"

namespace {

using VE64::apply_graphics_options;
using VE64::changes_render_targets;
using VE64::drawn_antialiasing;
using VE64::max_msaa_level;
using VE64::RefreshRateReporter;
using VE64::requested_api;
using VE64::resolution_scale;
using VE64::runtime_api;
using VE64::same_graphics_options;
using Config = n64os::renderer::GraphicsConfig;
using User = VE64::UserConfiguration;

// A manual resolution's multiplier is its base times the downsampling: res 1 with ds 3 gives 2 * 3
// = 6.0 and keeps 3 as the divisor. A ds of 0 or below counts as 1, so it neither zeroes nor
// negates the multiplier. The unlisted res 9 takes the same branch as 2, scaling with the window.
TEST(GraphicsMapping, ResolutionOptionsAndDownsampling) {
    struct Case {
        int res, ds;
        User::Resolution resolution;
        double multiplier;
        int downsample;
    } cases[] = {
        {0, 0, User::Resolution::Manual, 1.0, 1},      {0, -4, User::Resolution::Manual, 1.0, 1},
        {0, 2, User::Resolution::Manual, 2.0, 2},      {1, 3, User::Resolution::Manual, 6.0, 3},
        {1, 0, User::Resolution::Manual, 2.0, 1},      {2, 4, User::Resolution::WindowIntegerScale, 7.5, 1},
        {9, 1, User::Resolution::WindowIntegerScale, 7.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.res << " ds " << c.ds);
        User user;
        user.resolutionMultiplier = 7.5;  // what window scaling leaves as it is
        // Differs from every expected value, so a case passes only if the downsampling is written,
        // even under window scaling, where the requested 4 is replaced by 1.
        user.downsampleMultiplier = 5;
        Config options;
        options.res_option = c.res;
        options.ds_option = c.ds;
        apply_graphics_options(options, user);
        EXPECT_EQ(user.resolution, c.resolution);
        EXPECT_EQ(user.resolutionMultiplier, c.multiplier);
        EXPECT_EQ(user.downsampleMultiplier, c.downsample);
    }
}

TEST(GraphicsMapping, AspectRefreshColourAndBuffering) {
    User user;
    // Differs from the 16:9 that the manual mode writes below, so an untouched target can be told
    // from a rewritten one.
    user.extAspectTarget = 2.5;
    Config options;
    options.hr_option = 2;
    options.ar_option = 2;
    options.msaa_option = 3;
    options.rr_option = 2;
    options.rr_manual_value = 144;
    options.hpfb_option = 2;
    apply_graphics_options(options, user);
    EXPECT_EQ(user.extAspectRatio, User::AspectRatio::Expand);
    EXPECT_EQ(user.extAspectTarget, 2.5) << "expand leaves the target";
    EXPECT_EQ(user.aspectRatio, User::AspectRatio::Manual);
    EXPECT_EQ(user.antialiasing, User::Antialiasing::MSAA8X);
    EXPECT_EQ(user.refreshRate, User::RefreshRate::Manual);
    EXPECT_EQ(user.refreshRateTarget, 144);
    EXPECT_EQ(user.internalColorFormat, User::InternalColorFormat::Standard);
    EXPECT_EQ(user.displayBuffering, 1);

    // The same user record is carried through all three calls, so each step also shows what the
    // mapping leaves from the one before.
    options.hr_option = 1;
    options.hpfb_option = 1;
    apply_graphics_options(options, user);
    EXPECT_EQ(user.extAspectRatio, User::AspectRatio::Manual);
    EXPECT_DOUBLE_EQ(user.extAspectTarget, 16.0 / 9.0);
    EXPECT_EQ(user.internalColorFormat, User::InternalColorFormat::High);
    options.hr_option = 0;
    options.hpfb_option = 0;
    apply_graphics_options(options, user);
    EXPECT_EQ(user.extAspectRatio, User::AspectRatio::Original);
    // The 16:9 here was written by the hr_option 1 step; the order of the steps matters, since
    // straight after expand the target would still be 2.5.
    EXPECT_DOUBLE_EQ(user.extAspectTarget, 16.0 / 9.0) << "original leaves the target";
    EXPECT_EQ(user.internalColorFormat, User::InternalColorFormat::Automatic);
}

TEST(GraphicsMapping, ApiBothWays) {
    EXPECT_EQ(requested_api(1), User::GraphicsAPI::D3D12);
    EXPECT_EQ(requested_api(2), User::GraphicsAPI::Vulkan);
    EXPECT_EQ(requested_api(3), User::GraphicsAPI::Metal);
    EXPECT_EQ(requested_api(0), User::GraphicsAPI::Automatic);
    // Numbers outside 1 to 3 fall back to Automatic, so an unknown option still yields a usable
    // request.
    EXPECT_EQ(requested_api(7), User::GraphicsAPI::Automatic);
    EXPECT_EQ(runtime_api(User::GraphicsAPI::D3D12), 1);
    EXPECT_EQ(runtime_api(User::GraphicsAPI::Vulkan), 2);
    EXPECT_EQ(runtime_api(User::GraphicsAPI::Metal), 3);
    EXPECT_EQ(runtime_api(User::GraphicsAPI::Automatic), 0);
    // The way back is stricter: a value that is none of the four above answers -1, which cannot be
    // mistaken for Automatic's 0.
    EXPECT_EQ(runtime_api(static_cast<User::GraphicsAPI>(9)), -1);
}

TEST(GraphicsMapping, ComparingOptionRecords) {
    const Config base;
    EXPECT_TRUE(same_graphics_options(base, base));
    // Pointers to the int members let one loop change each option in turn. The reserved fields
    // count as differences too. A new int option is covered only once it is added here.
    int Config::*fields[] = {&Config::res_option,  &Config::wm_option,       &Config::hr_option,
                             &Config::api_option,  &Config::ar_option,       &Config::msaa_option,
                             &Config::rr_option,   &Config::hpfb_option,     &Config::rr_manual_value,
                             &Config::ds_option,   &Config::reserved_a,      &Config::reserved_b};
    for (auto field : fields) {
        // A fresh copy each pass keeps the records one field apart, so a result can be put down to
        // that field alone.
        Config changed = base;
        changed.*field += 1;
        EXPECT_FALSE(same_graphics_options(base, changed));
        // Only these four options may report a change of render targets; the others must still
        // make the records unequal without doing so.
        const bool targets = field == &Config::res_option || field == &Config::ar_option ||
                             field == &Config::ds_option || field == &Config::msaa_option;
        EXPECT_EQ(changes_render_targets(base, changed), targets);
    }
    Config developer = base;
    developer.developer_mode = true;
    EXPECT_FALSE(same_graphics_options(base, developer));
    EXPECT_FALSE(changes_render_targets(base, developer));
}

TEST(GraphicsMapping, ResolutionScale) {
    User user;
    user.resolution = User::Resolution::WindowIntegerScale;
    // Window scaling divides the height by 240 and rounds up, with a floor of 1: 481 / 240 is just
    // over 2 and gives 3, 1080 / 240 = 4.5 gives 5, and a height of 0 still gives 1.
    const std::pair<uint32_t, float> heights[] = {{480, 2.0f}, {481, 3.0f}, {200, 1.0f}, {0, 1.0f}, {1080, 5.0f}};
    for (auto [h, want] : heights) EXPECT_EQ(resolution_scale(user, h), want) << h;
    user.resolution = User::Resolution::Manual;
    user.resolutionMultiplier = 3.5;
    // A manual multiplier is used as it is, fraction included; the height of 480 would have given
    // 2.
    EXPECT_EQ(resolution_scale(user, 480), 3.5f);
    user.resolution = User::Resolution::Original;
    // The original resolution ignores both the height, which would give 4, and the 3.5 still
    // stored in the record.
    EXPECT_EQ(resolution_scale(user, 960), 1.0f);
}

// What the settings line names: the antialiasing the renderer's samples draw.
TEST(GraphicsMapping, TheDrawnAntialiasingFollowsTheSamplesSetUp) {
    using A = User::Antialiasing;
    // A count must match exactly: 3 samples name no antialiasing rather than rounding down to 2X.
    const std::pair<uint32_t, A> cases[] = {{0, A::None}, {1, A::None}, {2, A::MSAA2X}, {4, A::MSAA4X}, {8, A::MSAA8X}, {3, A::None}};
    for (auto [count, want] : cases) EXPECT_EQ(drawn_antialiasing(count), want) << count;
}

TEST(GraphicsMapping, AntialiasingLevelFromSampleMasks) {
    struct Case {
        uint32_t color, depth;
        int level;
    } cases[] = {
        {0x1, 0x1, 0}, {0x3, 0x1, 0}, {0x3, 0x3, 1}, {0x7, 0x3, 1},
        {0x7, 0x7, 2}, {0xF, 0x7, 2}, {0xF, 0xF, 3}, {0xB, 0xF, 1},
    };
    // The level is the highest bit reached without a gap among the bits both masks share. For 0xF
    // and 0x7 bits 0 to 2 are shared, giving 2; for 0xB and 0xF bit 2 is missing, so the level
    // stops at 1 although bit 3 is set.
    for (const Case& c : cases) EXPECT_EQ(max_msaa_level(c.color, c.depth), c.level) << c.color << "/" << c.depth;
}

TEST(GraphicsMapping, RefreshRateReportedOncePerChangeAndNeverZero) {
    // One reporter serves the whole sequence, because each answer depends on the rate passed in
    // the call before.
    RefreshRateReporter reporter;
    EXPECT_FALSE(reporter.update(0));
    EXPECT_TRUE(reporter.update(60));
    EXPECT_FALSE(reporter.update(60));
    EXPECT_FALSE(reporter.update(0)) << "remembered, not reported";
    EXPECT_TRUE(reporter.update(60)) << "the next nonzero rate is reported again";
    EXPECT_TRUE(reporter.update(144));
}

// The settings line the log shows names a refresh rate's target only when the
// rate is set by hand; the other modes have no number of their own.
TEST(GraphicsMapping, TheSettingsLineNamesOnlyAManualRefreshRatesTarget) {
    for (const auto mode : {User::RefreshRate::Original, User::RefreshRate::Display, User::RefreshRate::Manual}) {
        User user;
        user.refreshRate = mode;
        // The text is searched for these digits, so they must not turn up in any other part of the
        // line, or the Original and Display passes would fail.
        user.refreshRateTarget = 93;
        const std::string text = VE64::describe_settings(user, 0);
        // Comparing the two truth values checks both directions: the target must appear for Manual
        // and be absent for the other two modes.
        EXPECT_EQ(text.find("93") != std::string::npos, mode == User::RefreshRate::Manual) << text;
    }
}

}  // namespace
