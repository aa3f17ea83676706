// The mod order and its moves, game modes, enabling with required mods, blocked
// versions and the content-type callbacks while a game runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "runtime/mods/mod_registry.h"
#include "tests/runtime/mods/mod_test_registry.h"

using namespace vuderu;
using namespace vuderu::mods;
using cvtest::ModSpec;

namespace {

// drain_requests returns the index of the variant alternative each queued request holds, so
// requests are compared as plain numbers.
constexpr size_t kSave = 1;  // ModConfigQueueSave's alternative

// The content-type callbacks are plain functions that cannot capture anything, so they log here.
// The log outlives a test, so it must be cleared before the step whose calls are checked.
std::vector<std::string> g_choice_calls;
void on_enabled(ModRegistry&, OpenedMod& mod) { g_choice_calls.push_back("on:" + mod.manifest.mod_id); }
void on_disabled(ModRegistry&, OpenedMod& mod) { g_choice_calls.push_back("off:" + mod.manifest.mod_id); }
void on_reordered(ModRegistry&) { g_choice_calls.push_back("reordered"); }

// The registry keeps its ids unordered; the ordered copy can be compared with the sets in the
// rows.
std::set<std::string> sorted_ids(const std::unordered_set<std::string>& s) { return {s.begin(), s.end()}; }

}  // namespace

// Each row builds a new registry, makes one move and checks the order, the queued save, the
// callback and the index of each mod. No save thread runs, so requests stay queued until
// drain_requests takes them.
TEST(ModOrder, Moves) {
    struct Row {
        std::vector<std::string> start;
        std::string game;
        std::string mod;
        // The target is the place the mod ends up in after it has been taken out: moving a to 2 in
        // a, b, c, d leaves b, c, d and puts a before d. A target past the end, such as 10, puts
        // it last.
        int64_t target;
        std::vector<std::string> expected;
        // True when the move is accepted, even if nothing changes place. It decides both the
        // expected save request and the expected callback.
        bool queued;
    };
    const std::vector<std::string> abcd{"a", "b", "c", "d"};
    const std::vector<std::string> amxc{"a", "m", "x", "c"};
    const Row rows[] = {
        {abcd, "g", "d", 0, {"d", "a", "b", "c"}, true},
        {abcd, "g", "a", 2, {"b", "c", "a", "d"}, true},
        {abcd, "g", "b", 3, {"a", "c", "d", "b"}, true},
        {abcd, "g", "a", 10, {"b", "c", "d", "a"}, true},
        {abcd, "g", "b", 1, abcd, true},  // its own place: nothing moves, still saved
        {amxc, "g", "m", 2, {"a", "x", "m", "c"}, true},  // x is passed over
        {{"a", "b", "c"}, "", "a", 1, {"b", "a", "c"}, true},  // every mod counts
        {amxc, "g", "x", 0, amxc, false},  // a mod of another game is refused
        {abcd, "unregistered", "a", 0, abcd, false},
        {abcd, "g", "nope", 0, abcd, false},
    };
    for (const Row& row : rows) {
        ModRegistry r{WithoutSaveThread{}};
        // Only the reorder callback is given. The type is registered before the mods are added
        // because their specs carry its id.
        const ModContentTypeId type = r.register_content_type({"ve64.json", true, nullptr, nullptr, on_reordered});
        for (const std::string& id : row.start) {
            ModSpec spec{id};
            // x is the one mod made for game h, which is what the rows with amxc rely on.
            if (id == "x") spec.games = {"h"};
            spec.types = {type};
            cvtest::add_mod(r, spec);
        }
        // Drops whatever adding the mods may have logged, so the count below belongs to the move
        // alone.
        g_choice_calls.clear();
        r.set_mod_index(row.game, row.mod, row.target);
        const std::string name = row.game + "/" + row.mod + "->" + std::to_string(row.target);
        EXPECT_EQ(cvtest::order_ids(r), row.expected) << name;
        EXPECT_EQ(cvtest::drain_requests(r), row.queued ? std::vector<size_t>{kSave} : std::vector<size_t>{}) << name;
        // An accepted move calls back once, also for b moved to its own place 1; a refused move
        // does not call back.
        EXPECT_EQ(g_choice_calls.size(), row.queued ? 1u : 0u) << name;
        // The index lookup must agree with the order list, in refused rows too, where both have to
        // be unchanged.
        for (size_t p = 0; p < row.expected.size(); ++p) {
            EXPECT_EQ(r.get_mod_order_index(row.expected[p]), static_cast<int64_t>(p)) << name;
        }
    }
    ModRegistry r{WithoutSaveThread{}};
    EXPECT_EQ(r.get_mod_order_index("nope"), -1);
}

TEST(ModOrder, GameModesAndTheLatestOne) {
    ModRegistry r{WithoutSaveThread{}};
    ModSpec one{"one"}, two{"two"}, other{"other"}, plain{"plain"};
    // plain keeps the default and is never counted as a mode, although it belongs to the same game
    // as one and two.
    one.custom_gamemode = two.custom_gamemode = other.custom_gamemode = true;
    other.games = {"h"};
    for (const ModSpec& s : {one, two, other, plain}) cvtest::add_mod(r, s);
    r.enable_mod("one", true, false);
    // With false only modes of active mods count, here one; with true the inactive two counts as
    // well. Leaving the game empty adds other, which belongs to h, and an unregistered game gives
    // 0.
    EXPECT_EQ(r.num_game_modes("g", false), 1u);
    EXPECT_EQ(r.num_game_modes("g", true), 2u);
    EXPECT_EQ(r.num_game_modes("", true), 3u);
    EXPECT_EQ(r.num_game_modes("unregistered", true), 0u);
    // A mode whose mod is only required by an enabled mod is active too.
    ModSpec needs{"needs"};
    needs.requires_ids = {"two"};
    cvtest::add_mod(r, needs);
    r.enable_mod("needs", true, false);
    // needs is not a game mode itself. It raises the count from 1 to 2 by bringing in two, which
    // was never enabled by name.
    EXPECT_EQ(r.num_game_modes("g", false), 2u);

    // Empties the queue first, so the check below sees only the requests of the two calls that
    // follow.
    cvtest::drain_requests(r);
    r.set_latest_game_mode("one");
    r.set_latest_game_mode("");
    EXPECT_EQ(r.get_latest_game_mode(), "");
    // Each call queues its own request, and it is of another kind than kSave.
    EXPECT_EQ(cvtest::drain_requests(r), (std::vector<size_t>{3, 3}));
}

TEST(ModEnabling, DependencyGraph) {
    // a requires b, b requires c, a lists d as optional; e requires b; f requires a
    // mod that is not installed; m (1.4.0) and q (1.4.1) have a blocked entry up
    // to 1.4.0; n requires m 1.5.0, p requires m 1.3.0; all1 and all2 are blocked
    // at -1.-1.-1, all2's entry with a suffix.
    struct Step {
        std::string id;
        bool enable;
    };
    // enabled holds the mods turned on by name, auto_enabled those that are on only because
    // another mod requires them. saves counts the steps that queued a save.
    struct Row {
        const char* name;
        std::vector<Step> steps;
        std::set<std::string> enabled;
        std::set<std::string> auto_enabled;
        size_t saves;
    };
    // In "shared", b and c stay on after a goes because e still requires b. A step that changes
    // nothing still saves ("twice", "disable what is off"), while an unknown id or a blocked mod
    // saves nothing. For requirements the version asked for is compared with the block, not the
    // installed one: m is installed at 1.4.0, yet n gets it by asking for 1.5.0 and p does not
    // with 1.3.0.
    const Row rows[] = {
        {"chain", {{"a", true}}, {"a"}, {"b", "c"}, 1},
        {"chain off", {{"a", true}, {"a", false}}, {}, {}, 2},
        {"shared", {{"a", true}, {"e", true}, {"a", false}}, {"e"}, {"b", "c"}, 3},
        {"not installed", {{"f", true}}, {"f"}, {"missing"}, 1},
        {"unknown id", {{"nope", true}}, {}, {}, 0},
        {"twice", {{"a", true}, {"a", true}}, {"a"}, {"b", "c"}, 2},
        {"disable what is off", {{"b", false}}, {}, {}, 1},
        {"blocked version", {{"m", true}}, {}, {}, 0},
        {"above the blocked version", {{"q", true}}, {"q"}, {}, 1},
        {"required version not blocked", {{"n", true}}, {"n"}, {"m"}, 1},
        {"required version blocked", {{"p", true}}, {"p"}, {}, 1},
        {"every version blocked", {{"all1", true}}, {}, {}, 0},
        {"entry with a suffix", {{"all2", true}}, {"all2"}, {}, 1},
    };
    for (const Row& row : rows) {
        ModRegistry r{WithoutSaveThread{}};
        auto spec = [](std::string id, std::vector<std::string> req = {}, std::vector<std::string> opt = {},
                       VersionNumber v = {1, 0, 0, ""}) {
            ModSpec s{std::move(id)};
            s.requires_ids = std::move(req);
            s.optional_ids = std::move(opt);
            s.version = v;
            return s;
        };
        for (const ModSpec& s : {spec("a", {"b"}, {"d"}), spec("b", {"c"}), spec("c"), spec("d"), spec("e", {"b"}),
                                 spec("f", {"missing"}), spec("m", {}, {}, {1, 4, 0, ""}),
                                 spec("q", {}, {}, {1, 4, 1, ""}), spec("n", {"m:1.5.0"}), spec("p", {"m:1.3.0"}),
                                 spec("all1", {}, {}, {9, 9, 9, ""}), spec("all2", {}, {}, {9, 9, 9, ""})}) {
            cvtest::add_mod(r, s);
        }
        // The version given is the last one blocked, so m at 1.4.0 is refused and q at 1.4.1 is
        // not.
        r.register_blocked_mod("m", 2, {1, 4, 0, ""});
        r.register_blocked_mod("q", 2, {1, 4, 0, ""});
        // All three numbers at -1 block every version, even 9.9.9. With a suffix the entry loses
        // that meaning and is an ordinary version below 9.9.9, so all2 can be enabled.
        r.register_blocked_mod("all1", 3, {-1, -1, -1, ""});
        r.register_blocked_mod("all2", 3, {-1, -1, -1, "-x"});
        for (const Step& step : row.steps) r.enable_mod(step.id, step.enable, true);
        EXPECT_EQ(sorted_ids(r.enabled_mods), row.enabled) << row.name;
        EXPECT_EQ(sorted_ids(r.auto_enabled_mods), row.auto_enabled) << row.name;
        // The parentheses matter: they make row.saves copies of kSave, where braces would make a
        // list of two elements.
        EXPECT_EQ(cvtest::drain_requests(r), std::vector<size_t>(row.saves, kSave)) << row.name;
    }
}

TEST(ModEnabling, BlockedModsCannotBeDisabledEither) {
    ModRegistry r{WithoutSaveThread{}};
    ModSpec m{"m"};
    m.version = {1, 3, 9, ""};
    cvtest::add_mod(r, m);
    // The mod is enabled before its block is registered, since enabling it afterwards would be
    // refused. The last argument is false, so no save is queued and the queue is still empty at
    // the check below.
    r.enable_mod("m", true, false);
    r.register_blocked_mod("m", 2, {1, 4, 0, ""});
    r.enable_mod("m", false, true);
    EXPECT_TRUE(r.is_mod_enabled("m"));
    EXPECT_TRUE(cvtest::drain_requests(r).empty());
    EXPECT_EQ(r.get_mod_block_reason("m"), 2);
    EXPECT_EQ(r.get_mod_block_version("m").to_string(), "1.4.0");
    EXPECT_EQ(r.get_mod_block_reason("other"), 0);
    // A mod without an entry reports the same version as a block on all versions; the reason, 0
    // here, tells the two apart.
    EXPECT_EQ(r.get_mod_block_version("other").to_string(), "-1.-1.-1");
    EXPECT_EQ(get_mod_block_reason_text(2), "This version of the mod is known to cause issues. Please update it");
    for (int32_t unknown : {0, 4, -1}) EXPECT_EQ(get_mod_block_reason_text(unknown), "Reason is unknown");
}

TEST(ModEnabling, CallbacksWhileAGameRuns) {
    // t and w are texture packs for g (w requires t, t requires u); k carries code;
    // o is a pack for another game.
    struct Row {
        const char* name;
        bool running;
        std::vector<std::pair<std::string, bool>> steps;
        // The order counts: the mod named in the step comes first, then the dependency it brings
        // in or drops.
        std::vector<std::string> calls;  // of the last step
        std::set<std::string> enabled;
    };
    // A mod enabled only as a dependency gets its callback too, though it is missing from the
    // enabled set. In the row where w still requires t, u gets no call, because w still reaches it
    // through t.
    const Row rows[] = {
        {"enable with a dependency", true, {{"t", true}}, {"on:t", "on:u"}, {"t"}},
        {"no game: no callbacks", false, {{"t", true}}, {}, {"t"}},
        {"code mod refused", true, {{"k", true}}, {}, {}},
        {"other game refused", true, {{"o", true}}, {}, {}},
        {"disable, dependency dropped", true, {{"t", true}, {"t", false}}, {"off:t", "off:u"}, {}},
        {"disable a mod another requires", true, {{"t", true}, {"w", true}, {"t", false}}, {"off:t"}, {"w"}},
        {"already enabled", true, {{"t", true}, {"t", true}}, {}, {"t"}},
    };
    for (const Row& row : rows) {
        ModRegistry r{WithoutSaveThread{}};
        const ModContentTypeId pack = r.register_content_type({"ve64.json", true, on_enabled, on_disabled, nullptr});
        auto spec = [&](std::string id, std::vector<ModContentTypeId> types, std::vector<std::string> req = {},
                        std::vector<std::string> games = {"g"}) {
            ModSpec s{std::move(id)};
            s.types = std::move(types);
            s.requires_ids = std::move(req);
            s.games = std::move(games);
            return s;
        };
        // k has the pack type as well as the code type, so the refusal shows that one type that
        // cannot change during a game is enough.
        for (const ModSpec& s : {spec("t", {pack}, {"u"}), spec("u", {pack}), spec("w", {pack}, {"t"}),
                                 spec("k", {r.code_content_type, pack}), spec("o", {pack}, {}, {"h"})}) {
            cvtest::add_mod(r, s);
        }
        // Setting the game index is what makes the registry act as if a game runs; index 0 is g
        // here, since mods for g are accepted and the one for h is refused.
        if (row.running) r.current_mod_game_index = 0;
        for (const auto& [id, enable] : row.steps) {
            // Cleared before each step, so only the calls of the last one remain for the check.
            g_choice_calls.clear();
            r.enable_mod(id, enable, true);
        }
        EXPECT_EQ(g_choice_calls, row.calls) << row.name;
        EXPECT_EQ(sorted_ids(r.enabled_mods), row.enabled) << row.name;
    }
}
