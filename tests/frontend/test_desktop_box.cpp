// The desktop's error box through a stand-in zenity on PATH: how it is asked
// for, when it counts as shown, and the line said when it could not be.
#include "frontend/desktop_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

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
    };
    const Case cases[] = {
        {"closed with OK", ":5", "exit 0", true, ""},
        {"closed by its window", ":5", "exit 1", true, ""},
        {"no display to draw on", ":5", "echo 'Gtk-WARNING **: cannot open display: :5' >&2; exit 1", false,
         "zenity could not reach the display"},
        {"zenity failed", ":5", "echo 'out of luck' >&2; exit 255", false, "zenity ended with status 255 (out of luck)"},
        {"no desktop at all", std::nullopt, "exit 0", false, "there is no desktop to show it on"},
        // SDL's own box is tried, on a display that is not there; what failed
        // is zenity's absence, told once with what to install.
        {"no zenity", ":cv-test-none", "", false,
         "zenity is not installed; install the Debian package \"zenity\" (sudo apt-get install zenity). What it says",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cvtest::TempDir dir;
        cvtest::write_file(dir / "zenity", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                               (dir / "args").string() + "\"\n" + c.script + "\n");
        fs::permissions(dir / "zenity", fs::perms::owner_all);
        if (!c.installed) fs::remove(dir / "zenity");
        const ScopedEnv path("PATH", dir.path().string());
        const ScopedEnv display("DISPLAY", c.display);
        const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
        ::testing::internal::CaptureStderr();
        const vuderuui::DesktopBoxResult result = vuderuui::show_desktop_box("Title", "a C:\\dumps path\nline two");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.shown, c.shown);
        if (c.shown) {
            EXPECT_EQ(err, "");
            // One error box with the text as it stands: no mark-up, a backslash
            // doubled against GLib's escapes.
            EXPECT_EQ(cvtest::read_file(dir / "args"),
                      "--error\n--no-markup\n--width=520\n--title=Title\n--text=a C:\\\\dumps path\nline two\n");
        } else {
            EXPECT_NE((result.why_not + ". What it says").find(c.said), std::string::npos) << result.why_not;
            EXPECT_NE(err.find("[cv-ui] no message box could be shown: " + c.said), std::string::npos) << err;
            // One line, one cause: no second name for it (SDL's box runs zenity too).
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_EQ(err.find("SDL"), std::string::npos) << err;
        }
        EXPECT_EQ(fs::exists(dir / "args"), c.display.has_value() && c.installed)
            << "zenity runs only where there is a desktop";
    }
}

}  // namespace
