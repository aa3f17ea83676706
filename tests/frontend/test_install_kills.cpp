// An install ended at every step it takes in the mods folder, then a start:
// the program's installer runs in a process of its own (install_subject) with
// a preloaded library that kills it with SIGKILL just before or just after its
// n-th rename, removal, file creation, write or flush in the mods folder; the
// next start (the program's own start-up of the mods folder and its scan)
// must then list the old mod or the new one, hold nothing of the install, and
// keep the player's own files, of the installer's names too, byte for byte.
// The records such kills leave are also cut at every byte, as a damaged disk
// leaves them; other files at the record's name and records the program never
// writes go through a start and an install; and a second program runs beside
// an install.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/mods/install_record.h"
#include "tests/frontend/mod_install_fixture.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using installtest::PackageZip;

// What the mods folder holds: each name with its bytes (a link by "-> " and
// its target); the install record by its name alone (it may be huge).
using Folder = std::map<std::string, std::string>;
const std::string kRecord = ".cv-install", kARecord = "(a record)";

Folder read_folder(const fs::path& folder) {
    Folder held;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (fs::is_symlink(entry.symlink_status()))
            held[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(entry.symlink_status()))
            held[name] = name == kRecord ? kARecord : cvtest::read_file(entry.path());
        else
            held[name] = "(not a file)";
    }
    return held;
}

// Lays the folder out again as `held` says (files and links only).
void write_folder(const fs::path& folder, const Folder& held) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : held) {
        if (bytes.starts_with("-> "))
            fs::create_symlink(bytes.substr(3), folder / name);
        else
            cvtest::write_file(folder / name, bytes);
    }
}

Folder without(Folder folder, const std::string& name) {
    folder.erase(name);
    return folder;
}

std::string describe(const Folder& folder) {
    std::string text;
    for (const auto& [name, bytes] : folder) text += name + " (" + std::to_string(bytes.size()) + " bytes) ";
    return text;
}

// Standard error sent to /dev/null while it lives: the start's lines of many
// thousand takings back are not the test's output.
class QuietStderr {
public:
    QuietStderr() : kept_(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietStderr() {
        ::dup2(kept_, 2);
        ::close(kept_);
    }

private:
    int kept_;
};

// The names of the whole "stage <name>" lines of a record.
std::set<std::string> staged_in(const std::string& record) {
    std::set<std::string> names;
    size_t at = 0;
    for (size_t end; (end = record.find('\n', at)) != std::string::npos; at = end + 1)
        if (record.compare(at, 6, "stage ") == 0) names.insert(record.substr(at + 6, end - at - 6));
    return names;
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

    // A bundle of a mod, its library and another mod, none of them there yet.
    Scenario a_fresh_bundle() const {
        const std::string a = PackageZip("a"), b = PackageZip("b");
        return {"a fresh bundle",
                [this, a, b](const fs::path&, const fs::path&) {
                    cvtest::write_file(downloads() / "bundle.zip",
                                       cvtest::make_zip({{"a.nrm", a}, {"lib.so", "the library"}, {"b.nrm", b}}));
                    return std::vector<fs::path>{downloads() / "bundle.zip"};
                },
                {},
                {{"a.nrm", a}, {"lib.so", "the library"}, {"b.nrm", b}},
                {},
                {"mod a.nrm a 1.0.0", "mod b.nrm b 1.0.0"}};
    }

    // Counts the steps of the scenario's install, run whole: their lines.
    std::string count_steps(const Scenario& scenario) {
        const fs::path steps = dir.path() / "steps.txt";
        fs::remove(steps);
        const cvtest::RunResult whole = run(install_args(lay_out(scenario)), -1, steps);
        EXPECT_EQ(whole.exit_status, 0) << whole.out << whole.err;
        return cvtest::read_file(steps);
    }

    // Every cut of every record a kill of the scenario's install leaves, each
    // then taken back by a start (the EveryCutOfTheRecords... tests below).
    void cut_everywhere(const Scenario& scenario) {
        SCOPED_TRACE(scenario.name);
        const std::string taken = count_steps(scenario);
        const long count = std::count(taken.begin(), taken.end(), '\n');
        ASSERT_GT(count, 10) << taken;
        std::set<std::string> names;
        for (const Folder& side : {scenario.before, scenario.after})
            for (const auto& [name, bytes] : side) names.insert(name);
        const auto side_of = [&](const Folder& held, const std::string& name) {
            const auto at = held.find(name);
            const std::string bytes = at == held.end() ? std::string() : at->second;
            const auto in = [&](const Folder& side) {
                const auto it = side.find(name);
                return (it == side.end() ? std::string() : it->second) == bytes;
            };
            return in(scenario.before) && in(scenario.after) ? "either" : in(scenario.before) ? "old" : in(scenario.after) ? "new" : "neither";
        };
        const auto entry = [](const Folder& held, const std::string& name) {
            const auto at = held.find(name);
            return at == held.end() ? std::string("(nothing)") : at->second;
        };
        long cuts = 0, old_ends = 0, new_ends = 0;
        std::vector<std::string> steps;
        for (size_t at = 0, end; (end = taken.find('\n', at)) != std::string::npos; at = end + 1)
            steps.push_back(taken.substr(at, end - at));
        for (long point = 1; point < 2 * count; point += 2) {
            const cvtest::RunResult killed = run(install_args(lay_out(scenario)), point);
            ASSERT_EQ(killed.signal, SIGKILL) << killed.out << killed.err;
            if (!fs::exists(mods() / kRecord)) continue;
            const std::string record = cvtest::read_file(mods() / kRecord);
            const Folder left = without(read_folder(mods()), kRecord);
            // The kill came just after a file was moved: the program's start too.
            const bool after_a_move =
                steps[static_cast<size_t>(point / 2)].starts_with(std::to_string(point / 2) + " rename ");
            for (size_t cut = 0; cut <= record.size(); ++cut) {
                SCOPED_TRACE("killed after step " + std::to_string(point / 2) + " of:\n" + taken + "the record cut to:\n" +
                             record.substr(0, cut));
                write_folder(mods(), left);
                cvtest::write_file(mods() / kRecord, record.substr(0, cut));
                // Cut at a line's end, the program's own start (and its list of
                // mods, each at the old version or the new); elsewhere its taking
                // back alone, in this process.
                if (after_a_move && cut > 0 && record[cut - 1] == '\n') {
                    const cvtest::RunResult started = start();
                    ASSERT_EQ(started.exit_status, 0) << started.err;
                    for (const std::string& mod : listed(started))
                        ASSERT_TRUE(std::count(scenario.listed_before.begin(), scenario.listed_before.end(), mod) +
                                        std::count(scenario.listed_after.begin(), scenario.listed_after.end(), mod) >
                                    0)
                            << mod;
                    // A mod the cut record still names, or that the kill left in place.
                    const std::set<std::string> staged = staged_in(record.substr(0, cut));
                    for (const std::string& mod : scenario.listed_before) {
                        const std::string file = mod.substr(4, mod.find(' ', 4) - 4);
                        if (!staged.count(file) && !left.count(file)) continue;
                        const std::vector<std::string> mods = listed(started);
                        ASSERT_EQ(std::count_if(mods.begin(), mods.end(),
                                                [&](const std::string& m) { return m.starts_with("mod " + file + " "); }),
                                  1)
                            << file << " listed once, old or new: " << started.out;
                    }
                } else {
                    QuietStderr quiet;
                    vuderu::mods::finish_unfinished_install_at_start(mods());
                }
                const Folder held = read_folder(mods());
                const std::set<std::string> staged = staged_in(record.substr(0, cut));
                std::set<std::string> sides;
                for (const std::string& name : names) {
                    if (!staged.count(name)) {
                        for (const char* suffix : {"", ".new", ".old"})
                            ASSERT_EQ(entry(held, name + suffix), entry(left, name + suffix)) << "not named: untouched";
                        continue;
                    }
                    ASSERT_EQ(held.count(name + ".new") + held.count(name + ".old"), 0u) << name << ": " << describe(held);
                    const std::string side = side_of(held, name);
                    ASSERT_NE(side, "neither") << name << ": " << describe(held);
                    if (side != "either") sides.insert(side);
                }
                ASSERT_LE(sides.size(), 1u) << "the bundle at two versions: " << describe(held);
                Folder others = held, others_left = left;
                for (const std::string& name : names)
                    for (const char* suffix : {"", ".new", ".old"}) {
                        others.erase(name + suffix);
                        others_left.erase(name + suffix);
                    }
                ASSERT_EQ(others, others_left) << "the player's files, and the record gone";
                ++cuts;
                old_ends += sides.count("old");
                new_ends += sides.count("new");
            }
        }
        // Cut before the install was decided it is undone; after, finished.
        EXPECT_GT(cuts, 500);
        EXPECT_GT(old_ends, 0);
        EXPECT_GT(new_ends, 0);
        std::printf("%ld cuts of the records of an install (%s): %ld whole at the old version, %ld at the new\n", cuts,
                    scenario.name, old_ends, new_ends);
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

// The records each kill of an install leaves, cut at every byte (a damaged
// disk keeps any first part of it), beside the folder the kill left: the start
// puts every name the cut record still stages whole, at the old version or the
// new, all of them at the same, with no ".new" or ".old" of it left, and
// touches no other file. Every kill point after a step is one; where it came
// just after a file was moved, each cut at a line's end goes through the
// program's start, which lists each mod the record still names or the kill
// left in place once, old or new (a cut that lost every line of a name leaves
// that name as the kill left it).
TEST_F(InstallKills, EveryCutOfTheRecordsOfABundlesInstallGivesTheStartWholeModsOfTheNamesItStillHolds) {
    cut_everywhere(a_bundle());
}

TEST_F(InstallKills, EveryCutOfTheRecordsOfAFreshBundlesInstallGivesTheStartAllOfWhatItStillNamesOrNone) {
    cut_everywhere(a_fresh_bundle());
}

TEST_F(InstallKills, EveryCutOfTheRecordsOfAnInstallOverALinkedModGivesTheStartTheModOldOrNew) {
    const std::string old_big = PackageZip("big", "1.0.0"), new_big = PackageZip("big", "2.0.0");
    cut_everywhere(over_a_linked_mod(old_big, new_big));
    EXPECT_EQ(cvtest::read_file(outside() / "big.nrm"), old_big);
}

// What lies at the record's name when it is no record of the program's.
struct RecordCase {
    const char* name;
    // Lays it out in the mods folder (the files it names too).
    std::function<void(const fs::path& mods, const fs::path& outside)> lay_out;
    // What a start says of it (and an install before it installs); empty:
    // nothing, and the install refuses with `refused`.
    std::string said;
    std::string refused;
};

std::string in_the_way(const std::string& what) {
    return "error Nothing was installed: \".cv-install\" in the mods folder is " + what +
           ", and this program keeps the record of an install under that name. Move it out of the mods folder, "
           "then install the mods again.";
}

std::string foreign(const std::string& why) {
    return "[cv-mods] The install record .cv-install in the mods folder " + why + "; nothing was taken back by it\n";
}

// Neither a start nor an install waits on what lies at the record's name, nor
// takes back anything by a record the program never writes: a start says
// once that such a record took nothing back and leaves every file, and an
// install refuses with what is in the way when something else lies there (a
// link stays, the file it leads to too) or installs.
TEST_F(InstallKills, NoFileAtTheRecordsNameHoldsUpAStartOrAnInstallNorTakesBackWhatItDoesNotName) {
    const std::string old_big = PackageZip("big", "1.0.0"), new_big = PackageZip("big", "2.0.0");
    const std::string header = "cv install record 1\n";
    const auto record = [](const std::string& text) {
        return [text](const fs::path& mods, const fs::path&) { cvtest::write_file(mods / kRecord, text); };
    };
    const std::vector<RecordCase> cases = {
        {"a named pipe", [](const fs::path& mods, const fs::path&) { ASSERT_EQ(::mkfifo((mods / kRecord).c_str(), 0644), 0); },
         "", in_the_way("a named pipe")},
        {"a folder", [](const fs::path& mods, const fs::path&) { fs::create_directory(mods / kRecord); }, "",
         in_the_way("a folder")},
        {"a link to a record outside",
         [&](const fs::path& mods, const fs::path& outside) {
             cvtest::write_file(outside / "record", header + "stage mine.nrm\n");
             fs::create_symlink(outside / "record", mods / kRecord);
         },
         "", in_the_way("a symbolic link")},
        {"a name cut at a NUL", record(header + "stage mymod.nrm%00\n"), foreign("holds a line this program never writes (line 2)"), ""},
        {"a slash written as a byte", record(header + "stage sub%2Fx.nrm\n"), foreign("holds a line this program never writes (line 2)"), ""},
        {"a letter written as a byte", record(header + "stage mine%2Enrm\n"), foreign("holds a line this program never writes (line 2)"), ""},
        {"a raw control byte", record(header + "stage mine.nrm\nstage mymod\t.nrm\n"), foreign("holds a line this program never writes (line 3)"), ""},
        {"a line of no step", record(header + "rename mine.nrm\nstage mine.nrm\n"), foreign("holds a line this program never writes (line 2)"), ""},
        {"larger than any record",
         [&](const fs::path& mods, const fs::path&) {
             cvtest::write_file(mods / kRecord, header + "stage mine.nrm\n");
             fs::resize_file(mods / kRecord, (1ull << 30) + 1);  // sparse: no disk taken
         },
         foreign("is larger than any this program writes (1073741825 bytes)"), ""},
    };
    const std::vector<std::string> listed_before = {"mod big.nrm big 1.0.0", "mod mymod.nrm mymod 1.0.0"};
    const auto lay_out_case = [&](const RecordCase& c) {
        lay_out({"", [&](const fs::path& mods, const fs::path& outside) {
                     cvtest::write_file(mods / "big.nrm", old_big);
                     cvtest::write_file(mods / "mymod.nrm", PackageZip("mymod"));
                     fs::create_directory(mods / "sub");
                     cvtest::write_file(mods / "sub" / "x.nrm.new", "the player's draft below");
                     cvtest::write_file(mods / "mymod\t.nrm.new", "the player's odd draft");
                     cvtest::write_file(outside / "kept.txt", "outside");
                     cvtest::write_file(downloads() / "big.nrm", new_big);
                     c.lay_out(mods, outside);
                     return std::vector<fs::path>{};
                 },
                 {}, {}, {}, {}});
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        lay_out_case(c);
        const Folder laid = read_folder(mods()), outside_laid = read_folder(outside());
        const Folder kept = c.said.empty() ? laid : without(laid, kRecord);
        const cvtest::RunResult started = start();
        ASSERT_EQ(started.exit_status, 0) << started.out << started.err;
        EXPECT_EQ(started.err, c.said);
        EXPECT_EQ(listed(started), listed_before);
        EXPECT_EQ(read_folder(mods()), kept);
        const cvtest::RunResult again = start();
        EXPECT_EQ(again.err, "") << "said once";
        EXPECT_EQ(read_folder(mods()), kept);

        lay_out_case(c);
        const cvtest::RunResult installed = run(install_args({downloads() / "big.nrm"}), -1);
        EXPECT_FALSE(installed.timed_out);
        if (!c.refused.empty()) {
            EXPECT_EQ(installed.exit_status, 3);
            EXPECT_EQ(installed.out, c.refused + "\n");
            EXPECT_EQ(read_folder(mods()), laid);
        } else {
            EXPECT_EQ(installed.exit_status, 0) << installed.out << installed.err;
            EXPECT_NE(installed.err.find(c.said), std::string::npos) << installed.err;
            Folder after = kept;
            after["big.nrm"] = new_big;
            EXPECT_EQ(read_folder(mods()), after);
        }
        EXPECT_EQ(read_folder(outside()), outside_laid);
        EXPECT_EQ(cvtest::read_file(mods() / "sub" / "x.nrm.new"), "the player's draft below");
    }
}

// A second program started while the first installs (here held just after it
// staged the new file) leaves the mods folder alone, at its start and at an
// install of its own, and says so; the first then completes its install.
TEST_F(InstallKills, ASecondProgramLeavesAnInstallUnderWayAloneAndTheInstallCompletes) {
    const std::string old_big = PackageZip("big", "1.0.0"), new_big = PackageZip("big", "2.0.0");
    const Scenario scenario = {"over a regular mod",
                               [&](const fs::path& mods, const fs::path&) {
                                   cvtest::write_file(mods / "big.nrm", old_big);
                                   cvtest::write_file(downloads() / "big.nrm", new_big);
                                   cvtest::write_file(downloads() / "other.nrm", PackageZip("other"));
                                   return std::vector<fs::path>{downloads() / "big.nrm"};
                               },
                               {{"big.nrm", old_big}},
                               {{"big.nrm", new_big}},
                               {"mod big.nrm big 1.0.0"},
                               {"mod big.nrm big 2.0.0"}};
    const std::string taken = count_steps(scenario);
    const long staged = after_step(taken, "flush big.nrm.new");
    ASSERT_GT(staged, 0) << taken;
    const std::vector<fs::path> given = lay_out(scenario);

    cvtest::RunOptions o;
    o.args = install_args(given);
    o.env["LD_PRELOAD"] = CV_KILL_LIBRARY;
    o.env["CV_KILL_FOLDER"] = mods().string();
    o.env["CV_KILL_AT"] = std::to_string(staged);
    o.env["CV_KILL_STOP"] = "1";
    o.timeout_seconds = 120;
    cvtest::HeldProgram installing(CV_INSTALL_SUBJECT, o);
    ASSERT_TRUE(installing.wait_held(100));
    const Folder under_way = read_folder(mods());
    ASSERT_EQ(under_way.count("big.nrm.new"), 1u) << describe(under_way);
    const std::string left_alone =
        "another copy of this program is changing the mods folder (installing mods, or taking back an install "
        "that did not finish)";

    const cvtest::RunResult second = start();
    EXPECT_EQ(second.exit_status, 0);
    EXPECT_EQ(second.err, "[cv-mods] The mods folder is left as it is: " + left_alone + "\n");
    EXPECT_EQ(listed(second), scenario.listed_before);
    EXPECT_EQ(read_folder(mods()), under_way);
    const cvtest::RunResult other = run(install_args({downloads() / "other.nrm"}), -1);
    EXPECT_EQ(other.exit_status, 3);
    EXPECT_NE(other.out.find("error Nothing was installed: " + left_alone + ". Install the mods again once it is done.\n"),
              std::string::npos)
        << other.out;
    EXPECT_EQ(read_folder(mods()), under_way);

    const cvtest::RunResult first = installing.let_go();
    EXPECT_EQ(first.exit_status, 0) << first.out << first.err;
    EXPECT_EQ(first.out, "");
    EXPECT_EQ(read_folder(mods()), with_players(scenario.after));
    EXPECT_EQ(listed(start()), scenario.listed_after);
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
