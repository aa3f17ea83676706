// The pack database "ve64.json" read and written, its filters and hash texts, and
// the replacement map built from it over folder packs the tests write.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "renderer/textures/file_system_directory.h"
#include "renderer/textures/replacement_map.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace VE64;
using nlohmann::json;

// These tests drive the pack database from JSON text to the replacement map that a lookup uses.
// Most of them parse a text through this helper, which goes by way of a JSON document and lets the
// library's exceptions out, then check the values read, the hash index or the text written back.
// The fixture further down writes small files into a temporary folder, reads a database and
// resolves it against that folder, so its tests call file() before build(). It keeps the database,
// file system and preload set of the latest build, which the refresh tests change and resolve
// again. The last test searches hand-made maps directly.
ReplacementDatabase read(const std::string& text) { return json::parse(text).get<ReplacementDatabase>(); }

// A missing configuration object differs from an empty one: without it the result is Half and hash
// version 5, while an object that names no versions gives None and 1. Version 3 turns the default
// shift to Half but leaves the hash version at 1, and an explicit defaultShift beats what the
// version implies. An unknown defaultOperation reads as Preload, not as the Stream of a missing
// one, and the boolean true converts to the number 1.
TEST(ReplacementDatabase, ConfigurationDefaultsFollowTheVersions) {
    struct Case {
        const char* text;
        ReplacementOperation operation;
        ReplacementShift shift;
        uint32_t hashVersion;
    } cases[] = {
        {R"({})", ReplacementOperation::Stream, ReplacementShift::Half, 5},
        {R"({"configuration": {}})", ReplacementOperation::Stream, ReplacementShift::None, 1},
        {R"({"configuration": {"configurationVersion": 3}})", ReplacementOperation::Stream, ReplacementShift::Half, 1},
        {R"({"configuration": {"configurationVersion": 2}})", ReplacementOperation::Stream, ReplacementShift::None, 1},
        {R"({"configuration": {"configurationVersion": 2, "defaultShift": "half"}})", ReplacementOperation::Stream,
         ReplacementShift::Half, 1},
        {R"({"configuration": {"configurationVersion": 3, "defaultShift": "none", "hashVersion": 4,
             "defaultOperation": "stall"}})",
         ReplacementOperation::Stall, ReplacementShift::None, 4},
        {R"({"configuration": {"defaultOperation": "bogus", "hashVersion": true}})", ReplacementOperation::Preload,
         ReplacementShift::None, 1},
    };
    for (const Case& c : cases) {
        const ReplacementDatabase d = read(c.text);
        EXPECT_EQ(d.configuration.defaultOperation, c.operation) << c.text;
        EXPECT_EQ(d.configuration.defaultShift, c.shift) << c.text;
        EXPECT_EQ(d.configuration.hashVersion, c.hashVersion) << c.text;
        // The version in the text only steers the defaults during reading. A text with 2 gets the
        // None shift from that 2, yet the database holds 3 afterwards.
        EXPECT_EQ(d.configuration.configurationVersion, 3u) << c.text;
        EXPECT_EQ(d.configuration.autoPath, ReplacementAutoPath::VE64) << c.text;
    }
}

// One text covers both directions, since what is read is written again and parsed as plain JSON.
// The three entries hold a legacy hash key, both hash keys at once and no hashes, and their
// operations are an unknown text, a number and nothing.
TEST(ReplacementDatabase, TexturesKeepTheirReadingsAndWriteBackSorted) {
    const ReplacementDatabase d = read(R"({
        "textures": [
            {"path": "a", "hashes": {"ve64v1": "0x1F"}, "operation": "nonsense"},
            {"hashes": {"ve64v1": "11", "ve64": "22", "rice": "r#1"}, "operation": 1, "shift": "none"},
            {"path": "c"}
        ],
        "shiftFilters": [{"wildcard": "ui\\*.png", "shift": "none"}],
        "operationFilters": [{"wildcard": "*"}],
        "extraFiles": ["notes.txt"],
        "unknownKey": 1
    })");
    ASSERT_EQ(d.textures.size(), 3u);
    EXPECT_EQ(d.textures[0].hashes.ve64, "0x1F") << "the legacy key supplies ve64";
    EXPECT_EQ(d.textures[0].operation, ReplacementOperation::Preload) << "an unknown text reads as the first value";
    EXPECT_EQ(d.textures[1].hashes.ve64, "22") << "ve64 wins over ve64v1";
    EXPECT_EQ(d.textures[1].operation, ReplacementOperation::Preload);
    EXPECT_EQ(d.textures[2].operation, ReplacementOperation::Auto);
    // The two are the text "nonsense" and the number 1, as a value of the wrong type counts like
    // an unknown name. The third entry's missing operation is Auto and is not counted.
    EXPECT_EQ(d.unknownEnumerations, 2u);
    // The JSON escape stands for one backslash, which reading turns into a slash so that the
    // pattern can match paths written with slashes.
    EXPECT_EQ(d.shiftFilters[0].wildcard, "ui/*.png");
    // A filter without an operation gets Stream, whereas a texture without one gets Auto, which
    // leaves the choice to the filters and the default.
    EXPECT_EQ(d.operationFilters[0].operation, ReplacementOperation::Stream);
    // The index is keyed by the number behind the hash text: 0x1F is 31, and it leads to entry 0.
    EXPECT_EQ(d.textureIndexByHash.at(31), 0u);

    std::ostringstream out;
    ASSERT_TRUE(writeReplacementDatabase(d, out));
    const std::string text = out.str();
    EXPECT_EQ(text.back(), '\n');
    // This pins the layout of the text: four spaces for each level and keys in alphabetical order,
    // so autoPath comes before configurationVersion.
    EXPECT_NE(text.find("\n    \"configuration\": {\n        \"autoPath\": \"ve64\",\n        "
                        "\"configurationVersion\": 3,"),
              std::string::npos)
        << text;
    const json back = json::parse(text);
    // The value that came from ve64v1 is written under ve64 and the legacy key is gone, while the
    // empty rice text is still written.
    EXPECT_EQ(back["textures"][0]["hashes"], json({{"rice", ""}, {"ve64", "0x1F"}}));
    EXPECT_FALSE(back["textures"][2].contains("operation")) << "Auto is left out";
    EXPECT_FALSE(back["textures"][2].contains("shift"));
    EXPECT_EQ(back["textures"][1]["shift"], "none");
    EXPECT_EQ(back["shiftFilters"][0], json({{"shift", "none"}, {"wildcard", "ui/*.png"}}));
    EXPECT_EQ(back["extraFiles"], json({"notes.txt"}));
    EXPECT_FALSE(back.contains("unknownKey"));
}

// Wrong types in the structure throw instead of being skipped, unlike the unknown operation texts
// above, which are read and counted. One bad entry is enough to lose the whole database. The
// messages are those of the JSON library, so the test depends on its wording.
TEST(ReplacementDatabase, ReadingFailsAsAWhole) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"[1, 2]", "cannot use value() with array"},
        {R"({"textures": {}})", "type must be array, but is object"},
        {R"({"textures": [{"path": 5}]})", "type must be string, but is number"},
        {R"({"configuration": {"hashVersion": "5"}})", "type must be number, but is string"},
        {R"({"textures": [3]})", "cannot use value() with number"},
    };
    for (const Case& c : cases) {
        try {
            static_cast<void>(read(c.text));
            // Reached only when the read returned, so a text that is accepted by mistake fails the
            // test instead of passing unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The library's parser takes no comments unless it is asked to, so a commented file fails at
    // parsing, before a database is filled.
    EXPECT_THROW([[maybe_unused]] const json parsed = json::parse("{ /* comment */ }"), json::parse_error);
}

// Reading the file's bytes directly gives what the document gives: the same
// database or the same exception. The usual shape is read without a document.
TEST(ReplacementDatabase, DirectReadingEqualsTheDocumentsReading) {
    // The second member tells whether the text must be read without building a document. Unknown
    // keys, nested values under them and odd enumeration values still go the direct way. Repeated
    // known keys, a boolean or negative hash version, a path that is no string and broken JSON go
    // to the document, whose result or exception then counts.
    struct Case {
        const char* text;
        bool direct;
    } cases[] = {
        {R"({})", true},
        {R"({"configuration": {}})", true},
        {R"({"configuration": {"configurationVersion": 2, "hashVersion": 4}})", true},
        {R"({"configuration": {"configurationVersion": 3, "defaultShift": "none", "autoPath": "rice",
             "defaultOperation": "stall", "other": [1, {"a": []}]}})", true},
        {R"({"configuration": {"defaultOperation": "bogus", "defaultShift": null, "autoPath": 2}})", true},
        {R"({"textures": [{"path": "a\\b.png", "hashes": {"ve64": "1F", "ve64v1": "2", "rice": "r#1", "x": {}}},
                          {"hashes": {"ve64v1": "11"}, "operation": 1, "shift": "none", "note": [true]},
                          {"path": "c", "operation": "preload", "shift": "auto"}, {}],
             "operationFilters": [{"wildcard": "ui\\*", "operation": "stall"}, {}, {"operation": false}],
             "shiftFilters": [{"shift": "none", "wildcard": "*.png"}, {"shift": "sideways"}],
             "extraFiles": ["notes.txt", "a/b"], "unknown": {"textures": 5}, "more": [[], [{}]], "n": null})",
         true},
        {R"({"textures": [{"hashes": {"ve64": "aa"}}, {"hashes": {"ve64": "00aa"}}, {"hashes": {}}]})", true},
        // Shapes left to the document.
        {R"({"configuration": {"hashVersion": true}})", false},
        {R"({"configuration": {"hashVersion": -1, "configurationVersion": 2.9}})", false},
        {R"({"configuration": {"hashVersion": "5"}})", false},
        {R"({"configuration": [], "textures": []})", false},
        {R"({"textures": [{"path": "a", "operation": "stall", "operation": "bogus"}]})", false},
        {R"({"textures": [], "textures": [{"path": "b"}]})", false},
        {R"({"textures": [{"hashes": {"ve64": "1"}, "hashes": {"rice": "2"}}]})", false},
        {R"({"textures": [{"operation": ["stall"]}]})", false},
        {R"({"textures": [{"path": 5}]})", false},
        {R"({"textures": [3]})", false},
        {R"({"textures": {}})", false},
        {R"({"extraFiles": ["a", 1]})", false},
        {R"({"shiftFilters": [{"wildcard": null}]})", false},
        {"[1, 2]", false},
        {"5", false},
        {"", false},
        {"{ /* comment */ }", false},
        {R"({"textures": []} trailing)", false},
        {R"({"textures": [{"path": "a"})", false},
    };
    // Turns a database into one text, so that a single comparison covers everything. The unknown
    // count and the hash index are added after the JSON, so a reader that fills the lists
    // correctly but miscounts or indexes another entry still differs.
    auto describe = [](const ReplacementDatabase& d) {
        std::ostringstream out;
        EXPECT_TRUE(writeReplacementDatabase(d, out));
        out << "unknown " << d.unknownEnumerations << " hashVersion " << d.configuration.hashVersion << " index";
        // Copying into an ordered map sorts the index by hash, so two equal indexes give the same
        // text whatever order their own container walks them in.
        std::map<uint64_t, uint32_t> index(d.textureIndexByHash.begin(), d.textureIndexByHash.end());
        for (const auto& [hash, i] : index) out << ' ' << hash << ':' << i;
        return out.str();
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        std::string expected, actual;
        try {
            expected = describe(read(text));
        } catch (const json::exception& e) {
            // The prefix and the message make a failure comparable like a result: both readers
            // must throw with the same words, and a throw can't equal a described database.
            expected = std::string("exception ") + e.what();
        }
        // Starts as the opposite of the expected answer, so the check below passes only if the
        // reader really sets the flag. That includes the texts for which it throws: for
        // {"textures": {}} the flag starts true and must be false after the exception.
        bool direct = !c.direct;
        try {
            actual = describe(readReplacementDatabase(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                                      &direct));
        } catch (const json::exception& e) {
            actual = std::string("exception ") + e.what();
        }
        EXPECT_EQ(actual, expected) << text;
        EXPECT_EQ(direct, c.direct) << text;
    }
}

// The bytes ff and fe occur nowhere in UTF-8, so the JSON library can't write them. The writer
// must turn that into a false result and a message on stderr, not let an exception out.
TEST(ReplacementDatabase, WritingTextThatIsNotUTF8Fails) {
    ReplacementDatabase d;
    d.extraFiles.push_back("\xff\xfe");
    std::ostringstream out;
    // The capture has to begin before the write, or the message would go to the real stderr.
    // Fetching the text below also ends the capture, and the non-fatal check in between makes sure
    // that line is reached.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeReplacementDatabase(d, out));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("JSON writing error: "), std::string::npos);
}

// The index maps a hash number to a position in textures. Sixteen digits with leading zeros and
// the short "aa" are the same number, so entries 0 and 1 collide, while entry 2 has no hash and
// gets no place in the index.
TEST(ReplacementDatabase, HashIndexAndEntries) {
    ReplacementDatabase d = read(R"({"textures": [{"path": "a", "hashes": {"ve64": "00000000000000aa"}},
                                                   {"path": "b", "hashes": {"ve64": "aa"}},
                                                   {"path": "c"}]})");
    EXPECT_EQ(d.textureIndexByHash.at(0xaa), 1u) << "the second of two equal hashes";
    EXPECT_FALSE(d.textureIndexByHash.contains(0));
    ReplacementTexture t;
    t.path = "new";
    t.hashes.ve64 = "AA";
    // "AA" is again the number 0xaa, which the index places at 1, so the new entry overwrites
    // position 1 instead of growing the list.
    EXPECT_EQ(d.addReplacement(t), 1u);
    EXPECT_EQ(d.textures[1].path, "new");
    ReplacementTexture empty;
    // An empty hash text gives 0, which the index does not hold yet, so the entry is appended
    // after positions 0 to 2. From then on hash 0 is a key like the others.
    EXPECT_EQ(d.addReplacement(empty), 3u) << "filed under hash 0";
    EXPECT_EQ(d.textureIndexByHash.at(0), 3u);
    // A hash that is not in the index gives an empty entry with Auto for both settings, not an
    // exception.
    const ReplacementTexture none = d.getReplacement(0x1234);
    EXPECT_TRUE(none.path.empty() && none.hashes.ve64.empty());
    EXPECT_EQ(none.operation, ReplacementOperation::Auto);
    EXPECT_EQ(none.shift, ReplacementShift::Auto);
}

// The cases fix the matching rules: a star also crosses slashes and may match nothing, a question
// mark needs exactly one character, letter case counts, and the pattern must cover the whole text.
// That is why "a/b" does not match "a/b.dds" and "?" does not match the empty text.
TEST(ReplacementDatabase, WildcardsFiltersAndTexts) {
    struct Match {
        const char* text;
        const char* pattern;
        bool matches;
    } matches[] = {{"a/b.dds", "*", true},      {"a/b.dds", "a/*.dds", true}, {"a/b.dds", "?/b.dds", true},
                   {"a/b.dds", "a/b.dds", true}, {"a/b.dds", "A/b.dds", false}, {"a/b.dds", "a/b", false},
                   {"a/b.dds", "*.png", false},  {"", "", true},               {"", "**", true},
                   {"", "?", false},             {"aXbXc", "*b*c", true},      {"abc", "a*c*", true}};
    for (const Match& m : matches) EXPECT_EQ(wildcardMatch(m.text, m.pattern), m.matches) << m.text << " " << m.pattern;

    ReplacementDatabase d;
    d.configuration.defaultOperation = ReplacementOperation::Stall;
    d.operationFilters = {{"*", ReplacementOperation::Stream}, {"*.png", ReplacementOperation::Preload}};
    // Both filters match x.png and the later one decides, so the result is Preload. For x.dds only
    // the star matches, giving Stream, and the Stall default is not reached.
    EXPECT_EQ(d.resolveOperation("x.png", ReplacementOperation::Auto), ReplacementOperation::Preload);
    EXPECT_EQ(d.resolveOperation("x.dds", ReplacementOperation::Auto), ReplacementOperation::Stream);
    // An operation given by the entry itself beats the filters; only Auto asks them.
    EXPECT_EQ(d.resolveOperation("x.png", ReplacementOperation::Stall), ReplacementOperation::Stall);
    // With the same two filters in the other order the star comes last and overrides the PNG rule,
    // so the order of the list is part of its meaning.
    std::swap(d.operationFilters[0], d.operationFilters[1]);
    EXPECT_EQ(d.resolveOperation("x.png", ReplacementOperation::Auto), ReplacementOperation::Stream);
    d.shiftFilters = {{"ui/*", ReplacementShift::None}};
    EXPECT_EQ(d.resolveShift("ui/a.png", ReplacementShift::Auto), ReplacementShift::None);
    // No filter matches b.png, so the default shift applies, which is Half in a database made
    // without reading a text.
    EXPECT_EQ(d.resolveShift("b.png", ReplacementShift::Auto), ReplacementShift::Half);

    EXPECT_EQ(ReplacementDatabase::removeKnownExtension("Tex/A.DDS"), "Tex/A");
    // Only the last extension is looked at. As .bmp is not a known one, the .png before it stays
    // too.
    EXPECT_EQ(ReplacementDatabase::removeKnownExtension("a.png.bmp"), "a.png.bmp");
    EXPECT_EQ(ReplacementDatabase::stringToHash("0x1F"), 31u);
    EXPECT_EQ(ReplacementDatabase::stringToHash("1f"), 31u);
    // A text that is no number gives 0, the same value as an empty hash text.
    EXPECT_EQ(ReplacementDatabase::stringToHash("zz"), 0u);
    // A value that needs more than 64 bits is held at the largest one instead of wrapping round.
    EXPECT_EQ(ReplacementDatabase::stringToHash("1ffffffffffffffff"), ~uint64_t{0});
    EXPECT_EQ(ReplacementDatabase::hashToString(31), "000000000000001f");
}

// ---- the replacement map over folder packs ----

class ReplacementMapTest : public ::testing::Test {
protected:
    // Writes into the members instead of locals, because tests go on to change the database or
    // walk the file system after the map is returned. The directory index is passed on to be
    // stored in the map's entries.
    ReplacementMap build(const std::string& databaseText, uint32_t directoryIndex = 0) {
        fileSystem = FileSystemDirectory::create(dir.path());
        database = read(databaseText);
        ReplacementMap map;
        // One test builds twice, and without this the second build would add to the first one's
        // preload paths.
        preloads.clear();
        database.resolvePaths(*fileSystem, directoryIndex, map, preloads);
        return map;
    }
    // The content is one letter and no real image, so resolving must go by file names alone.
    // Missing parent folders are created first, as writing a file does not make them.
    void file(const std::string& path) {
        std::filesystem::create_directories((dir / path).parent_path());
        cvtest::write_file(dir / path, "x");
    }

    // Declared first and therefore destroyed last, so the folder outlives the file system object
    // that was created over it.
    cvtest::TempDir dir;
    std::unique_ptr<FileSystem> fileSystem;
    ReplacementDatabase database;
    ReplacementPathSet preloads;
};

TEST_F(ReplacementMapTest, DirectPathsPreferDDSThenPNG) {
    file("tex/a.dds");
    file("tex/a.png");
    file("tex/b.png");
    file("tex/c.png");
    // A known extension in the path is dropped before looking, so "tex/a.png" leads to a.dds when
    // both exist. Backslashes and an upper-case .PNG are handled the same way. Hash 5 has three
    // entries: "missing" finds no file, "tex/b" takes the hash, and "tex/a" comes too late
    // although its image exists.
    const ReplacementMap map = build(R"({"textures": [
        {"path": "tex/a.png", "hashes": {"ve64": "1"}},
        {"path": "tex/b.png", "hashes": {"ve64": "2"}},
        {"path": "tex/none.png", "hashes": {"ve64": "3"}},
        {"path": "tex\\c.PNG", "hashes": {"ve64": "4"}},
        {"path": "missing", "hashes": {"ve64": "5"}},
        {"path": "tex/b", "hashes": {"ve64": "5"}, "operation": "stall"},
        {"path": "tex/a", "hashes": {"ve64": "5"}}
    ]})");
    EXPECT_EQ(map.at(1).relativePath, "tex/a.dds");
    EXPECT_EQ(map.at(2).relativePath, "tex/b.png");
    EXPECT_FALSE(map.contains(3));
    EXPECT_EQ(map.at(4).relativePath, "tex/c.png");
    EXPECT_EQ(map.at(5).relativePath, "tex/b.png") << "the first entry whose image exists wins";
    EXPECT_EQ(map.at(5).operation, ReplacementOperation::Stall);
}

// Entries without a path are found through a key taken from the file name. For ve64 that is the
// part before the first dot in lower case, so "fedcba9876543210.extra.png" is found and an
// upper-case file name matches a lower-case hash text.
TEST_F(ReplacementMapTest, AutoPathsByFileName) {
    file("textures/0123456789ABCDEF.dds");
    file("x/fedcba9876543210.extra.png");
    file("GAME NAME#A1B2C3D4#0#2_all.png");
    file("GAME#DEADBEEF.png");
    file("A_B#C.png");
    const ReplacementMap map = build(R"({"textures": [
        {"hashes": {"ve64": "0123456789abcdef"}},
        {"hashes": {"ve64": "0123456789ABCDEF"}},
        {"hashes": {"ve64": "fedcba9876543210"}}
    ]})");
    EXPECT_EQ(map.at(0x0123456789abcdef).relativePath, "textures/0123456789ABCDEF.dds");
    EXPECT_EQ(map.at(0xfedcba9876543210).relativePath, "x/fedcba9876543210.extra.png");
    // The first two entries spell the same 64-bit number and would share one map key, so three
    // entries give two places.
    EXPECT_EQ(map.size(), 2u) << "the upper-case text finds no key";

    // The rice key is the part from the first '#' up to the underscore, compared in lower case:
    // "GAME NAME#A1B2C3D4#0#2_all.png" gives "a1b2c3d4#0#2". Of the two names that give no entry,
    // one has no underscore and the other has it before the '#'. The map is still keyed by the
    // ve64 hash, here 0x77.
    const ReplacementMap rice = build(R"({"configuration": {"autoPath": "rice"}, "textures": [
        {"hashes": {"ve64": "77", "rice": "a1b2c3d4#0#2"}},
        {"hashes": {"ve64": "78", "rice": "deadbeef"}},
        {"hashes": {"ve64": "79", "rice": "c"}}
    ]})");
    ASSERT_TRUE(rice.contains(0x77));
    EXPECT_EQ(rice.at(0x77).relativePath, "GAME NAME#A1B2C3D4#0#2_all.png");
    EXPECT_EQ(rice.size(), 1u);
}

// Filters see the path of the file that was found, so "*.dds" applies to the entry "a". Hash 1
// gets Stall from it, hash 2 keeps its own stream, hash 3 matches no operation filter and takes
// the default, and hashes 4 and 5 become Preload through "c.*".
TEST_F(ReplacementMapTest, OperationsShiftsAndPreloads) {
    file("a.dds");
    file("b.png");
    file("c.png");
    const ReplacementMap map = build(R"({
        "configuration": {"configurationVersion": 3, "defaultOperation": "stream", "hashVersion": 5},
        "operationFilters": [{"wildcard": "*.dds", "operation": "stall"}, {"wildcard": "c.*", "operation": "preload"}],
        "shiftFilters": [{"wildcard": "b.*", "shift": "none"}],
        "textures": [
            {"path": "a", "hashes": {"ve64": "1"}},
            {"path": "a", "hashes": {"ve64": "2"}, "operation": "stream"},
            {"path": "b", "hashes": {"ve64": "3"}},
            {"path": "c", "hashes": {"ve64": "4"}},
            {"path": "c", "hashes": {"ve64": "5"}}
        ]})", 2);
    EXPECT_EQ(map.at(1).resolvedOperation, ReplacementOperation::Stall);
    EXPECT_EQ(map.at(2).resolvedOperation, ReplacementOperation::Stream);
    EXPECT_EQ(map.at(3).resolvedOperation, ReplacementOperation::Stream);
    EXPECT_EQ(map.at(3).resolvedShift, ReplacementShift::None);
    // The text names no default shift, but version 3 implies Half, and the shift filter covers
    // only b.
    EXPECT_EQ(map.at(1).resolvedShift, ReplacementShift::Half);
    EXPECT_EQ(map.at(4).directoryIndex, 2u);
    EXPECT_EQ(preloads, (ReplacementPathSet{"c.png"})) << "one image, two hashes: once";

    ReplacementMap refreshed = map;
    database.configuration.defaultOperation = ReplacementOperation::Stall;
    database.operationFilters.clear();
    // Refreshing uses the database as it is now on the stored entries. With the filters gone, hash
    // 3 takes the new Stall default, while hash 2 stays at Stream because that was its own setting
    // and not a resolved one.
    database.refreshOperations(refreshed);
    EXPECT_EQ(refreshed.at(3).resolvedOperation, ReplacementOperation::Stall);
    EXPECT_EQ(refreshed.at(2).resolvedOperation, ReplacementOperation::Stream);
}

// The shifts are re-resolved from each entry's stored path and shift: an entry
// that gave its own shift keeps it, the others take the new default and filters.
TEST_F(ReplacementMapTest, RefreshShiftsResolvesTheStoredShiftsAnew) {
    file("a.dds");
    file("b.png");
    file("c.png");
    const ReplacementMap map = build(R"({
        "configuration": {"configurationVersion": 3, "defaultShift": "half", "hashVersion": 5},
        "shiftFilters": [{"wildcard": "b.*", "shift": "none"}],
        "textures": [
            {"path": "a", "hashes": {"ve64": "1"}},
            {"path": "b", "hashes": {"ve64": "2"}},
            {"path": "c", "hashes": {"ve64": "3"}, "shift": "half"}
        ]})");
    // These two fix the starting point, so that the changes checked below are known to come from
    // the refresh.
    ASSERT_EQ(map.at(1).resolvedShift, ReplacementShift::Half);
    ASSERT_EQ(map.at(2).resolvedShift, ReplacementShift::None);
    ReplacementMap refreshed = map;
    database.configuration.defaultShift = ReplacementShift::None;
    database.shiftFilters = {{"b.*", ReplacementShift::Half}};
    // Changed only as a trap: the operations were resolved to Stream, so a shift refresh that also
    // resolved operations would turn them into Preload and fail the last check of the loop.
    database.configuration.defaultOperation = ReplacementOperation::Preload;
    database.refreshShifts(refreshed);
    EXPECT_EQ(refreshed.at(1).resolvedShift, ReplacementShift::None) << "the new default";
    EXPECT_EQ(refreshed.at(2).resolvedShift, ReplacementShift::Half) << "the new filter";
    EXPECT_EQ(refreshed.at(3).resolvedShift, ReplacementShift::Half) << "its own shift";
    for (uint64_t hash : {1, 2, 3}) {
        EXPECT_EQ(refreshed.at(hash).shift, map.at(hash).shift) << hash;
        EXPECT_EQ(refreshed.at(hash).resolvedOperation, map.at(hash).resolvedOperation) << "operations untouched";
    }
}

// A pack of many images found by file name: every entry finds its own.
TEST_F(ReplacementMapTest, ManyAutoPathsEachFindTheirImage) {
    std::string textures;
    for (uint64_t i = 1; i <= 300; ++i) {
        // The multiplier is odd, so the products, which wrap at 64 bits, differ for each i and the
        // 300 entries can't collide. They are spread over the whole range, and hashToString writes
        // them in the lower case that the key search needs.
        const std::string text = ReplacementDatabase::hashToString(i * 0x9E3779B97F4A7C15ull);
        file("many/" + text + (i % 2 ? ".png" : ".dds"));
        textures += std::string(i == 1 ? "" : ",") + R"({"hashes": {"ve64": ")" + text + R"("}})";
    }
    const ReplacementMap map = build(R"({"textures": [)" + textures + "]}");
    ASSERT_EQ(map.size(), 300u);
    for (uint64_t i = 1; i <= 300; ++i) {
        const uint64_t hash = i * 0x9E3779B97F4A7C15ull;
        // Checked before at(), so a missing entry is reported with its number instead of ending
        // the test with an exception.
        ASSERT_TRUE(map.contains(hash)) << i;
        EXPECT_EQ(map.at(hash).relativePath,
                  "many/" + ReplacementDatabase::hashToString(hash) + (i % 2 ? ".png" : ".dds"));
    }
}

// Auto paths: image extensions in any letter case; other files are no images;
// among files that share a key the one visited later is used, whatever its
// extension.
TEST_F(ReplacementMapTest, AutoPathsTakeAnyCaseOfExtensionAndTheLaterFile) {
    file("up/00000000000000aa.DDS");
    file("up/00000000000000bb.PnG");
    file("up/00000000000000cc.txt");
    file("up/00000000000000cc.ddsx");
    file("one/00000000000000dd.dds");
    file("two/00000000000000dd.png");
    file("three/00000000000000dd.extra.dds");
    const ReplacementMap map = build(R"({"textures": [
        {"hashes": {"ve64": "00000000000000aa"}},
        {"hashes": {"ve64": "00000000000000bb"}},
        {"hashes": {"ve64": "00000000000000cc"}},
        {"hashes": {"ve64": "00000000000000dd"}}
    ]})");
    ASSERT_TRUE(map.contains(0xaa));
    EXPECT_EQ(map.at(0xaa).relativePath, "up/00000000000000aa.DDS");
    ASSERT_TRUE(map.contains(0xbb));
    EXPECT_EQ(map.at(0xbb).relativePath, "up/00000000000000bb.PnG");
    EXPECT_FALSE(map.contains(0xcc)) << "no image extension";
    // The file system's own order decides which of the three is later.
    std::string last;
    // The order of a folder walk is not fixed, so the expected file is found by walking the same
    // file system object as build() used and keeping the last match. Separators are made slashes
    // to compare with the map's paths.
    for (auto it = fileSystem->begin(), end = fileSystem->end(); it != end; ++it) {
        std::string path = *it;
        std::replace(path.begin(), path.end(), '\\', '/');
        if (path.find("00000000000000dd") != std::string::npos) last = path;
    }
    ASSERT_FALSE(last.empty());
    ASSERT_TRUE(map.contains(0xdd));
    EXPECT_EQ(map.at(0xdd).relativePath, last);
}

// The array holds one hash per hash version, and a pack reads the place given by its own version:
// version 5 reads hashes[5], version 1 reads hashes[1]. Packs are tried from the last to the
// first.
TEST(ReplacementLookup, LaterPacksWinEachInItsHashVersion) {
    std::vector<ReplacementMap> maps(3);
    maps[0][0x10] = {0, 0x10, "first.png"};
    maps[1][0x10] = {1, 0x10, "second.png"};
    maps[2][0x99] = {2, 0x99, "old.png"};
    const std::vector<uint32_t> versions = {5, 5, 1};
    uint64_t hashes[6] = {0, 0x99, 0, 0, 0, 0x10};
    const ReplacementResolvedPath* hit = findReplacement(maps, versions, hashes);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->relativePath, "old.png") << "the last pack, looked up with its version-1 hash";
    hashes[1] = 0x55;
    // The last pack now looks for 0x55 and misses, so the search goes on to pack 1, which has 0x10
    // and comes before pack 0 with the same key.
    hit = findReplacement(maps, versions, hashes);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->directoryIndex, 1u);
    // With a hash given as the last argument, the 0x10 that the call above found no longer counts,
    // and 0x77 is in none of the maps.
    EXPECT_EQ(findReplacement(maps, versions, hashes, 0x77), nullptr) << "only packs under that hash";
    // Version 6 lies past the last place of the array, whose indexes end at 5. That pack must be
    // passed over, not looked up, and pack 1 answers.
    EXPECT_EQ(findReplacement(maps, {5, 5, 6}, hashes)->directoryIndex, 1u);
    maps[0][0x20] = {0, 0x20, "only.png"};
    hashes[5] = 0x20;
    hit = findReplacement(maps, versions, hashes);
    ASSERT_NE(hit, nullptr) << "the first pack is looked in too";
    EXPECT_EQ(hit->relativePath, "only.png");
}

}  // namespace
