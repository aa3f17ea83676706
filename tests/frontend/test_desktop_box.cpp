// The desktop's error box through a stand-in zenity on PATH and a stand-in for
// the program's own box: how each is asked for, when it counts as shown, and
// the line said when it could not be.
#include "frontend/desktop_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "frontend/own_message_box.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for a scope, or unsets it (nullopt).
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DesktopBox, ShownWhenZenityRanAndToldOtherwise) {
    struct Case {
        const char* what;
        std::optional<std::string> display;  // DISPLAY
        std::string script;                  // what the stand-in zenity does after keeping its arguments
        bool shown;
        std::string said;  // in the log line when not shown
        bool installed = true;  // a zenity on PATH
        std::string own_box = "echo shown >&3; exit 0";  // what the stand-in for the program's own box does
    };
    const std::string missing = "zenity is not installed; install the Debian package \"zenity\" (sudo apt-get install "
                                "zenity). What it says";
    const Case cases[] = {
        {"closed with OK", ":5", "exit 0", true, ""},
        {"closed by its window", ":5", "exit 1", true, ""},
        {"no display to draw on", ":5", "echo 'Gtk-WARNING **: cannot open display: :5' >&2; exit 1", false,
         "zenity could not reach the display"},
        {"zenity failed", ":5", "echo 'out of luck' >&2; exit 255", false, "zenity ended with status 255 (out of luck)"},
        {"no desktop at all", std::nullopt, "exit 0", false, "there is no desktop to show it on"},
        // Without zenity the program draws its own box; where it cannot,
        // zenity's absence is told once with what to install.
        {"no zenity: the program's own box", ":5", "", true, "", false},
        // A zenity the shell could not run (127) is no zenity either.
        {"a zenity that does not run: the program's own box", ":5", "exit 127", true, "", true},
        {"no zenity, and the own box fails", ":5", "", false,
         "this program's own box could not be drawn: no window here; " + missing, false,
         "echo 'error: no window here' >&3; exit 2"},
        // A display the own box could not reach: zenity would reach it no
        // better, so there is nothing to install.
        {"no zenity, and the own box reaches no display", ":5", "", false,
         "this program's own box could not be drawn: the display \":5\" (DISPLAY) could not be reached. What it says",
         false, "echo 'error: the display \":5\" (DISPLAY) could not be reached' >&3; exit 2"},
        {"no zenity, and the own box ends unshown", ":5", "", false,
         "this program's own box ended before it was shown (status 1); " + missing, false, "exit 1"},
        // Ended from outside (a quit request ends every box) before it was up:
        // said as it happened, and no cure to install.
        {"no zenity, and the own box ended by a signal before it came up", ":5", "", false,
         "this program's own box was ended by SIGTERM before it came up. What it says", false, "kill -TERM $$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cvtest::TempDir dir;
        const auto stand_in = [&](const char* name, const std::string& script) {
            cvtest::write_file(dir / name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                               (dir / (std::string(name) + ".args")).string() + "\"\n" + script + "\n");
            fs::permissions(dir / name, fs::perms::owner_all);
        };
        stand_in("zenity", c.script);
        stand_in("own_box", c.own_box);
        if (!c.installed) fs::remove(dir / "zenity");
        vuderuui::set_own_box_program((dir / "own_box").string());
        const ScopedEnv path("PATH", dir.path().string());
        const ScopedEnv display("DISPLAY", c.display);
        const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
        ::testing::internal::CaptureStderr();
        const vuderuui::DesktopBoxResult result =
            vuderuui::show_desktop_box("Title", "a C:\\dumps path with '\\x8E'\nline two\x07");
        const std::string err = ::testing::internal::GetCapturedStderr();
        vuderuui::set_own_box_program("");
        EXPECT_EQ(result.shown, c.shown);
        // The text as the terminal shows it: no mark-up, a backslash one
        // backslash (zenity shows --no-markup text as it is given), a raw
        // control byte escaped as the log escapes it.
        const std::string text = "a C:\\dumps path with '\\x8E'\nline two\\x07\n";
        if (c.installed && c.display) {
            EXPECT_EQ(cvtest::read_file(dir / "zenity.args"),
                      "--error\n--no-markup\n--width=520\n--title=Title\n--text=" + text);
        }
        const bool own_box = !c.installed || c.script == "exit 127";
        if (own_box) {
            EXPECT_EQ(cvtest::read_file(dir / "own_box.args"), "--message-box\n3\nTitle\n" + text)
                << "its own copy of the program, told where to say how it went";
        } else {
            EXPECT_FALSE(fs::exists(dir / "own_box.args")) << "the own box only without zenity";
        }
        if (c.shown) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE((result.why_not + ". What it says").find(c.said), std::string::npos) << result.why_not;
            EXPECT_NE(err.find("[cv-ui] no message box could be shown: " + c.said), std::string::npos) << err;
            // One line, one cause.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
        EXPECT_EQ(fs::exists(dir / "zenity.args"), c.display.has_value() && c.installed)
            << "zenity runs only where there is a desktop";
    }
}

// A box program that is there but cannot be started is told with the system's
// reason, not as a zenity to install: an environment too large for any
// program to take (Argument list too long) stops zenity and the own box
// alike; a zenity that cannot be run leaves the own box to show it.
// A desktop is there when either display variable names one, however short the
// name; unset and empty alike name none.
TEST(DesktopBox, ADesktopIsThereWhenEitherVariableNamesOne) {
    const std::string none = "there is no desktop to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    const struct {
        std::optional<std::string> display, wayland;
        bool there;
    } cases[] = {
        {std::nullopt, std::nullopt, false}, {"", std::nullopt, false}, {std::nullopt, "", false},
        {"", "", false},                     {"x", std::nullopt, true}, {std::nullopt, "w", true},
        {"", "w", true},                     {"x", "", true},           {":5", "wayland-0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "DISPLAY " << c.display.value_or("(unset)") << ", WAYLAND_DISPLAY "
                                        << c.wayland.value_or("(unset)"));
        const ScopedEnv display("DISPLAY", c.display);
        const ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(vuderuui::desktop_box_unavailable_reason(), c.there ? "" : none);
    }
}

TEST(DesktopBox, ABoxProgramThatCannotBeStartedIsToldWithTheSystemsReason) {
    // Strings past what the system lets one program start with: each under the
    // limit of one string, together past the whole.
    const std::size_t most = static_cast<std::size_t>(::sysconf(_SC_ARG_MAX));
    const std::string block(100 * 1024, 'e');
    struct Case {
        const char* what;
        bool crowded;           // the environment holds more than a program can take
        bool zenity_runs;       // zenity's file may be run
        bool shown;
        std::string said;       // in the log line when not shown
    };
    const Case cases[] = {
        {"an environment too large", true, true, false,
         "zenity could not be started (Argument list too long); this program's own box could not be started "
         "(Argument list too long). What it says"},
        {"a zenity that may not be run", false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cvtest::TempDir dir;
        const auto stand_in = [&](const char* name, const std::string& script, fs::perms perms) {
            cvtest::write_file(dir / name, "#!/bin/sh\n" + script + "\n");
            fs::permissions(dir / name, perms);
        };
        stand_in("zenity", "exit 0", c.zenity_runs ? fs::perms::owner_all : fs::perms::owner_read);
        stand_in("own_box", "echo shown >&3; exit 0", fs::perms::owner_all);
        vuderuui::set_own_box_program((dir / "own_box").string());
        const ScopedEnv path("PATH", dir.path().string());
        const ScopedEnv display("DISPLAY", ":5");
        const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
        std::vector<std::string> names;
        if (c.crowded)
            for (std::size_t i = 0; i * block.size() <= most; ++i) names.push_back("CV_TEST_CROWD_" + std::to_string(i));
        for (const std::string& name : names) setenv(name.c_str(), block.c_str(), 1);
        ::testing::internal::CaptureStderr();
        const vuderuui::DesktopBoxResult result = vuderuui::show_desktop_box("Title", "text");
        const std::string err = ::testing::internal::GetCapturedStderr();
        for (const std::string& name : names) unsetenv(name.c_str());
        vuderuui::set_own_box_program("");
        EXPECT_EQ(result.shown, c.shown) << err;
        if (c.shown) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find("[cv-ui] no message box could be shown: " + c.said), std::string::npos) << err;
            EXPECT_EQ(err.find("zenity is not installed"), std::string::npos) << err;
        }
    }
}

}  // namespace
