// An install ended at every step it takes in the mods folder, then a start:
// the program's installer runs in a process of its own (install_subject) with
// a preloaded library that kills it with SIGKILL just before or just after its
// n-th rename, removal, file creation, write or flush in the mods folder; the
// next start (the program's own start-up of the mods folder and its scan)
// must then list the old mod or the new one, hold nothing of the install, and
// keep the player's own files, of the installer's names too, byte for byte.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/frontend/mod_install_fixture.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using installtest::PackageZip;

// What the mods folder holds: each name with its bytes (a link by "-> " and its target).
using Folder = std::map<std::string, std::string>;

Folder read_folder(const fs::path& folder) {
    Folder held;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (fs::is_symlink(entry.symlink_status()))
            held[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(entry.symlink_status()))
            held[name] = cvtest::read_file(entry.path());
        else
            held[name] = "(not a file)";
    }
    return held;
}

std::string describe(const Folder& folder) {
    std::string text;
    for (const auto& [name, bytes] : folder) text += name + " (" + std::to_string(bytes.size()) + " bytes) ";
    return text;
}

struct Scenario {
    const char* name;
    // Lays out the mods folder and the files given; returns them.
    std::function<std::vector<fs::path>(const fs::path& mods, const fs::path& outside)> lay_out;
    Folder before;               // the mods folder the install starts from, the player's files aside
    Folder after;                // the same once the install is done
    std::vector<std::string> listed_before, listed_after;  // the start's "mod ..." lines
};

class InstallKills : public ::testing::Test {
protected:
    fs::path settings() const { return dir.path() / "settings"; }
    fs::path mods() const { return settings() / "mods"; }
    fs::path outside() const { return dir.path() / "outside"; }
    fs::path downloads() const { return dir.path() / "downloads"; }

    cvtest::RunResult run(const std::vector<std::string>& args, long kill_at, const fs::path& steps = {}) const {
        cvtest::RunOptions o;
        o.args = args;
        o.env["LD_PRELOAD"] = CV_KILL_LIBRARY;
        o.env["CV_KILL_FOLDER"] = mods().string();
        o.env["CV_KILL_AT"] = kill_at >= 0 ? std::optional<std::string>(std::to_string(kill_at)) : std::nullopt;
        o.env["CV_KILL_STEPS"] = steps.empty() ? std::nullopt : std::optional<std::string>(steps.string());
        o.env["CV_NO_RENAME_NOREPLACE"] = without_noreplace ? std::optional<std::string>("1") : std::nullopt;
        o.timeout_seconds = 60;
        return cvtest::run_program(CV_INSTALL_SUBJECT, o);
    }
    // The install with its standard input closed: the first file it opens gets
    // descriptor 0.
    cvtest::RunResult run_without_standard_input(const std::vector<std::string>& args) const {
        cvtest::RunOptions o;
        o.args = {"-c", "exec \"$0\" \"$@\" <&-", CV_INSTALL_SUBJECT};
        o.args.insert(o.args.end(), args.begin(), args.end());
        o.env["LD_PRELOAD"] = std::nullopt;
        o.timeout_seconds = 60;
        return cvtest::run_program("/bin/sh", o);
    }
    cvtest::RunResult start() const {
        cvtest::RunOptions o;
        o.args = {settings().string(), "start"};
        o.env["LD_PRELOAD"] = without_noreplace ? std::optional<std::string>(CV_KILL_LIBRARY) : std::nullopt;
        o.env["CV_NO_RENAME_NOREPLACE"] = without_noreplace ? std::optional<std::string>("1") : std::nullopt;
        o.timeout_seconds = 60;
        return cvtest::run_program(CV_INSTALL_SUBJECT, o);
    }
    // The kill point just after the step of `steps` (a steps file's text) that is `what`.
    static long after_step(const std::string& steps, const std::string& what) {
        const size_t at = steps.find(" " + what + "\n");
        if (at == std::string::npos) return -1;
        const size_t begin = steps.rfind('\n', at);
        return 2 * std::stol(steps.substr(begin == std::string::npos ? 0 : begin + 1)) + 1;
    }
    static std::vector<std::string> listed(const cvtest::RunResult& r) {
        std::vector<std::string> lines;
        size_t at = 0;
        for (size_t end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
            if (r.out.compare(at, 4, "mod ") == 0) lines.push_back(r.out.substr(at, end - at));
        return lines;
    }

    // A fresh settings folder with the player's own files, then the scenario's.
    std::vector<fs::path> lay_out(const Scenario& scenario) {
        for (const fs::path& folder : {settings(), outside(), downloads()}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        fs::create_directories(mods());
        for (const auto& [name, bytes] : players()) cvtest::write_file(mods() / name, bytes);
        return scenario.lay_out(mods(), outside());
    }
    std::vector<std::string> install_args(const std::vector<fs::path>& given) const {
        std::vector<std::string> args = {settings().string(), "install"};
        for (const fs::path& path : given) args.push_back(path.string());
        return args;
    }
    static Folder players() {
        return {{"mine.nrm.new", "the player's draft"},
                {"other.nrm.old", PackageZip("other")},
                {"notes.txt.old", "the player's notes"}};
    }
    static Folder with_players(Folder folder) {
        for (const auto& [name, bytes] : players()) folder[name] = bytes;
        return folder;
    }

    // An install of `new_big` over a mod that is a link to `old_big`, a package
    // outside the mods folder.
    Scenario over_a_linked_mod(const std::string& old_big, const std::string& new_big) const {
        return {"over a linked mod",
                [this, old_big, new_big](const fs::path& mods, const fs::path& outside) {
                    cvtest::write_file(outside / "big.nrm", old_big);
                    fs::create_symlink(outside / "big.nrm", mods / "big.nrm");
                    cvtest::write_file(downloads() / "big.nrm", new_big);
                    return std::vector<fs::path>{downloads() / "big.nrm"};
                },
                {{"big.nrm", "-> " + (outside() / "big.nrm").string()}},
                {{"big.nrm", new_big}},
                {"mod big.nrm big 1.0.0"},
                {"mod big.nrm big 2.0.0"}};
    }

    // An install of `new_big` over the mod `old_big` in the mods folder.
    Scenario over_a_mod(const std::string& old_big, const std::string& new_big) const {
        return {"over a regular mod",
                [this, old_big, new_big](const fs::path& mods, const fs::path&) {
                    cvtest::write_file(mods / "big.nrm", old_big);
                    cvtest::write_file(downloads() / "big.nrm", new_big);
                    return std::vector<fs::path>{downloads() / "big.nrm"};
                },
                {{"big.nrm", old_big}},
                {{"big.nrm", new_big}},
                {"mod big.nrm big 1.0.0"},
                {"mod big.nrm big 2.0.0"}};
    }

    // A bundle that replaces a mod and its library and brings another mod.
    Scenario a_bundle() const {
        const std::string old_a = PackageZip("a", "1.0.0"), new_a = PackageZip("a", "2.0.0"), b = PackageZip("b");
        return {"a bundle",
                [this, old_a, new_a, b](const fs::path& mods, const fs::path&) {
                    cvtest::write_file(mods / "a.nrm", old_a);
                    cvtest::write_file(mods / "lib.so", "the old library");
                    cvtest::write_file(downloads() / "bundle.zip",
                                       cvtest::make_zip({{"a.nrm", new_a}, {"lib.so", "the new library"}, {"b.nrm", b}}));
                    return std::vector<fs::path>{downloads() / "bundle.zip"};
                },
                {{"a.nrm", old_a}, {"lib.so", "the old library"}},
                {{"a.nrm", new_a}, {"lib.so", "the new library"}, {"b.nrm", b}},
                {"mod a.nrm a 1.0.0"},
                {"mod a.nrm a 2.0.0", "mod b.nrm b 1.0.0"}};
    }

    // Every kill point of the scenario's install, each followed by a start.
    void kill_everywhere(const Scenario& scenario) {
        SCOPED_TRACE(scenario.name);
        // A run without a kill counts the steps and ends with the new mods.
        const fs::path steps = dir.path() / "steps.txt";
        fs::remove(steps);
        std::vector<fs::path> given = lay_out(scenario);
        ASSERT_EQ(read_folder(mods()), with_players(scenario.before));
        const cvtest::RunResult whole = run(install_args(given), -1, steps);
        ASSERT_EQ(whole.exit_status, 0) << whole.out << whole.err;
        ASSERT_EQ(read_folder(mods()), with_players(scenario.after)) << describe(read_folder(mods()));
        const std::string taken = cvtest::read_file(steps);
        const long count = std::count(taken.begin(), taken.end(), '\n');
        ASSERT_GT(count, 3) << taken;
        const std::string outside_before = read_folder(outside()).empty() ? "" : describe(read_folder(outside()));

        int old_ends = 0, new_ends = 0;
        for (long point = 0; point < 2 * count; ++point) {
            SCOPED_TRACE("killed " + std::string(point % 2 ? "after" : "before") + " step " +
                         std::to_string(point / 2) + " of " + std::to_string(count) + ":\n" + taken);
            given = lay_out(scenario);
            const Folder outside_laid = read_folder(outside());
            const cvtest::RunResult killed = run(install_args(given), point);
            ASSERT_EQ(killed.signal, SIGKILL) << killed.out << killed.err;
            const cvtest::RunResult started = start();
            ASSERT_EQ(started.exit_status, 0) << started.out << started.err;
            const Folder held = read_folder(mods());
            const bool is_old = held == with_players(scenario.before);
            const bool is_new = held == with_players(scenario.after);
            EXPECT_TRUE(is_old || is_new) << describe(held) << "\n" << started.err;
            EXPECT_EQ(listed(started), is_new ? scenario.listed_after : scenario.listed_before) << started.out;
            EXPECT_EQ(read_folder(outside()), outside_laid) << "nothing outside the mods folder changes";
            old_ends += is_old;
            new_ends += is_new;
            // A second start has nothing left to take back, and says nothing of it.
            const cvtest::RunResult again = start();
            EXPECT_EQ(again.err.find("an install that did not finish"), std::string::npos) << again.err;
            EXPECT_EQ(read_folder(mods()), held);
        }
        // Killed early the install is taken back; killed once decided it is finished.
        EXPECT_GT(old_ends, 0);
        EXPECT_GT(new_ends, 0);
    }

    cvtest::TempDir dir;
    // Set: the installs and the starts run where renameat2's no-replace flag
    // answers EINVAL, as on a file system without it.
    bool without_noreplace = false;
};

TEST_F(InstallKills, AtEveryStepOfAnInstallOverAModTheNextStartHasTheOldModOrTheNew) {
    const std::string old_big = PackageZip("big", "1.0.0"), new_big = PackageZip("big", "2.0.0");
    kill_everywhere(over_a_mod(old_big, new_big));
}

// The mod is a link to a package outside the mods folder: the link is what is
// set aside and replaced; the package it leads to is never touched.
TEST_F(InstallKills, AtEveryStepOfAnInstallOverALinkedModTheNextStartHasTheOldModOrTheNew) {
    const std::string old_big = PackageZip("big", "1.0.0"), new_big = PackageZip("big", "2.0.0");
    kill_everywhere(over_a_linked_mod(old_big, new_big));
    EXPECT_EQ(cvtest::read_file(outside() / "big.nrm"), old_big);
}

TEST_F(InstallKills, AtEveryStepOfAFreshInstallTheNextStartHasNoModOrTheNew) {
    const std::string new_big = PackageZip("big", "2.0.0");
    kill_everywhere({"a fresh install",
                     [&](const fs::path&, const fs::path&) {
                         cvtest::write_file(downloads() / "big.nrm", new_big);
                         return std::vector<fs::path>{downloads() / "big.nrm"};
                     },
                     {},
                     {{"big.nrm", new_big}},
                     {},
                     {"mod big.nrm big 2.0.0"}});
}

// A bundle replaces a mod and its library and brings another mod: after any
// kill the start has all of it or none of it.
TEST_F(InstallKills, AtEveryStepOfABundlesInstallTheNextStartHasAllOfItOrNone) { kill_everywhere(a_bundle()); }

// The start that finishes an install is itself killed at each of its steps:
// the start after it still has the old mod or the new one, and nothing of the
// install. Here the install over a linked mod was ended between its two moves.
TEST_F(InstallKills, AStartKilledWhileItFinishesAnInstallLeavesTheNextStartTheOldModOrTheNew) {
    const std::string old_big = PackageZip("big", "1.0.0"), new_big = PackageZip("big", "2.0.0");
    const Scenario scenario = over_a_linked_mod(old_big, new_big);
    const fs::path steps = dir.path() / "steps.txt";
    run(install_args(lay_out(scenario)), -1, steps);
    const long between = after_step(cvtest::read_file(steps), "rename big.nrm>big.nrm.old");
    ASSERT_GT(between, 0) << cvtest::read_file(steps);
    // How many steps the start takes from there.
    run(install_args(lay_out(scenario)), between);
    fs::remove(steps);
    cvtest::RunOptions counted;
    counted.args = {settings().string(), "start"};
    counted.env["LD_PRELOAD"] = CV_KILL_LIBRARY;
    counted.env["CV_KILL_FOLDER"] = mods().string();
    counted.env["CV_KILL_STEPS"] = steps.string();
    ASSERT_EQ(cvtest::run_program(CV_INSTALL_SUBJECT, counted).exit_status, 0);
    const std::string taken = cvtest::read_file(steps);
    const long count = std::count(taken.begin(), taken.end(), '\n');
    ASSERT_GT(count, 2) << taken;
    for (long point = 0; point < 2 * count; ++point) {
        SCOPED_TRACE("the start killed at point " + std::to_string(point) + " of its steps:\n" + taken);
        run(install_args(lay_out(scenario)), between);
        cvtest::RunOptions o = counted;
        o.env["CV_KILL_STEPS"] = std::nullopt;
        o.env["CV_KILL_AT"] = std::to_string(point);
        ASSERT_EQ(cvtest::run_program(CV_INSTALL_SUBJECT, o).signal, SIGKILL);
        const cvtest::RunResult started = start();
        const Folder held = read_folder(mods());
        const bool is_new = held == with_players(scenario.after);
        EXPECT_TRUE(is_new || held == with_players(scenario.before)) << describe(held) << "\n" << started.err;
        EXPECT_EQ(listed(started), is_new ? scenario.listed_after : scenario.listed_before) << started.out;
        EXPECT_EQ(cvtest::read_file(outside() / "big.nrm"), old_big);
    }
}

}  // namespace

namespace {

// On a file system without renameat2's no-replace flag (it answers EINVAL) the
// install moves with plain renames and ends as it ends elsewhere; with its
// standard input closed (the first file it opens gets descriptor 0) it ends the
// same too. The next start lists the new mods.
TEST_F(InstallKills, WithoutNoReplaceOrStandardInputTheInstallEndsAsElsewhere) {
    const std::string old_big = PackageZip("big", "1.0.0"), new_big = PackageZip("big", "2.0.0");
    const std::string linked_old = PackageZip("big", "1.0.0"), linked_new = PackageZip("big", "2.0.0");
    const Scenario scenarios[] = {over_a_mod(old_big, new_big), a_bundle(), over_a_linked_mod(linked_old, linked_new)};
    for (const Scenario& scenario : scenarios) {
        for (const bool closed_input : {false, true}) {
            SCOPED_TRACE(std::string(scenario.name) + (closed_input ? ", standard input closed" : ", without no-replace"));
            const fs::path steps = dir.path() / "steps.txt";
            fs::remove(steps);
            const std::vector<std::string> args = install_args(lay_out(scenario));
            without_noreplace = !closed_input;
            const cvtest::RunResult installed = closed_input ? run_without_standard_input(args) : run(args, -1, steps);
            ASSERT_EQ(installed.exit_status, 0) << installed.out << installed.err;
            EXPECT_EQ(read_folder(mods()), with_players(scenario.after)) << describe(read_folder(mods()));
            if (!closed_input) {
                EXPECT_NE(cvtest::read_file(steps).find(" rename "), std::string::npos)
                    << "the moves were plain renames: " << cvtest::read_file(steps);
            }
            const cvtest::RunResult started = start();
            ASSERT_EQ(started.exit_status, 0) << started.out << started.err;
            EXPECT_EQ(listed(started), scenario.listed_after) << started.out;
        }
    }
}

// Without the no-replace flag, killed at every step: the start (itself without
// it) takes the install back or finishes it with plain renames, as elsewhere.
TEST_F(InstallKills, WithoutNoReplaceAtEveryStepTheNextStartHasTheOldModOrTheNew) {
    without_noreplace = true;
    const std::string old_big = PackageZip("big", "1.0.0"), new_big = PackageZip("big", "2.0.0");
    kill_everywhere(over_a_mod(old_big, new_big));
    kill_everywhere(over_a_linked_mod(old_big, new_big));
}

}  // namespace
