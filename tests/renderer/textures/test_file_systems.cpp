// The texture packs' file systems over folders and zip archives the tests write:
// walks, reads, sizes, canonical forms, paths that leave the root, and the zip
// reader's checks (methods, base paths, sizes, CRC-32, offsets past the end).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "renderer/textures/file_system_directory.h"
#include "renderer/textures/file_system_zip.h"
#include "tests/support/disk_changes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
// Writes a file, making its folders.
void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    cvtest::write_file(path, bytes);
}
using Method = cvtest::ZipEntry::Method;

// Gathered in a set, so the tests do not depend on the order in which a walk yields the files.
std::set<std::string> listed(VE64::FileSystem& system) {
    std::set<std::string> names;
    for (auto it = system.begin(), end = system.end(); it != end; ++it) names.insert(*it);
    return names;
}

// The buffer is filled with 0x7f first, so a caller that asks for extra bytes can see which ones
// the load wrote. A missing file has size 0, so the result of load, not the size, decides between
// an empty string and the failure marker.
std::string loaded(VE64::FileSystem& system, const std::string& path, uint64_t extra = 0) {
    const uint64_t size = system.getSize(path);
    std::string bytes(size + extra, '\x7f');
    if (!system.load(path, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size())) return "<failed>";
    return bytes;
}

TEST(FileSystemDirectory, WalksFilesOnlyWithTheirFolderPrefixes) {
    cvtest::TempDir dir;
    // Two nested folders and no file: the walk must step over both and reach its end at once.
    fs::create_directories(dir / "only/sub");
    auto empty = VE64::FileSystemDirectory::create(dir / "only");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->begin() == empty->end()) << "a folder of sub-folders yields no files";

    write_file(dir / "pack/a/b/c.png", "c");
    write_file(dir / "pack/top.dds", "top");
    // A link to a file inside the pack is listed under its own name, beside the file it leads to.
    fs::create_symlink(dir / "pack/top.dds", dir / "pack/link.dds");
    auto pack = VE64::FileSystemDirectory::create(dir / "pack");
    ASSERT_TRUE(pack);
    EXPECT_EQ(listed(*pack), (std::set<std::string>{"a/b/c.png", "top.dds", "link.dds"}));
    EXPECT_FALSE(VE64::FileSystemDirectory::create(dir / "missing"));
}

TEST(FileSystemDirectory, ReadsSizesAndExistence) {
    cvtest::TempDir dir;
    write_file(dir / "pack/sub/x.png", "hello");
    auto pack = VE64::FileSystemDirectory::create(dir / "pack");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->getSize("sub/x.png"), 5u);
    EXPECT_EQ(loaded(*pack, "sub/x.png"), "hello");
    // A missing file and an empty one both have size 0; exists is what tells them apart.
    EXPECT_EQ(pack->getSize("missing.png"), 0u);
    std::string untouched = "keep";
    EXPECT_FALSE(pack->load("missing.png", reinterpret_cast<uint8_t*>(untouched.data()), 4));
    EXPECT_EQ(untouched, "keep");
    // Four bytes offered for a five-byte file: the load is refused whole rather than cut short.
    EXPECT_FALSE(pack->load("sub/x.png", reinterpret_cast<uint8_t*>(untouched.data()), 4)) << "buffer too small";
    EXPECT_FALSE(pack->exists(""));
    EXPECT_TRUE(pack->exists("sub"));
    EXPECT_TRUE(pack->exists("sub/x.png"));
}

TEST(FileSystemDirectory, CanonicalFormsStayInsideTheRoot) {
    cvtest::TempDir dir;
    write_file(dir / "secret.png", "outside");
    write_file(dir / "pack/tex/A.PNG", "a");
    write_file(dir / "pack/tex/z.png", "z");  // a name of the same length beside it
    // This pair needs a case-sensitive disk. Elsewhere both names would be one file, and
    // tex/dup.png would no longer be ambiguous.
    write_file(dir / "pack/tex/Dup.png", "d");
    write_file(dir / "pack/tex/dUP.png", "d");
    write_file(dir / "pack/b.png", "b");
    auto pack = VE64::FileSystemDirectory::create(dir / "pack");
    ASSERT_TRUE(pack);
    // The table below keeps only the c_str pointer, so this string has to stay alive until the
    // loop is done.
    const std::string outside_absolute = (dir / "secret.png").string();  // outlives the table
    struct Case {
        const char* path;
        const char* canonical;
    } cases[] = {
        {"b.png", "b.png"},
        {"tex/../b.png", "b.png"},
        {"tex/a.png", "tex/A.PNG"},  // one entry differs only in letter case
        {"tex/Z.PNG", "tex/z.png"},
        {"tex/y.png", ""},           // same length, other letters
        {"tex/a.pn", ""},            // a name's beginning
        {"tex/a.pngx", ""},          // a name and more
        {"tex/dup.png", ""},         // two entries differ from it only in letter case: neither is chosen
        {"TEX/a.Png", "tex/A.PNG"},
        {"missing.png", ""},
        {"../secret.png", ""},
        {"tex/../../secret.png", ""},
        {outside_absolute.c_str(), ""},
        {"", ""},
    };
    // An empty result means that nothing was found or that the path was refused. Dots are resolved
    // before the check, so tex/../b.png is accepted, while tex/../../secret.png climbs one folder
    // too far.
    for (const Case& c : cases) EXPECT_EQ(pack->makeCanonical(c.path), c.canonical) << c.path;
    // The same refusal for reads: outside data never chooses a file elsewhere.
    EXPECT_EQ(pack->getSize("../secret.png"), 0u);
    EXPECT_FALSE(pack->exists("../secret.png"));
    EXPECT_EQ(loaded(*pack, "../secret.png"), "<failed>");
}

// Links inside a pack: to a file outside it and to a folder outside it (as
// written or relative), they are neither walked nor read, by their own names or
// through them. Links that stay inside the pack read as what they lead to.
TEST(FileSystemDirectory, LinksThatLeadOutsideThePackAreNotFollowed) {
    cvtest::TempDir dir;
    write_file(dir / "outside/secret.png", "outside");
    write_file(dir / "pack/tex/a.png", "inside");
    fs::create_symlink(dir / "outside/secret.png", dir / "pack/file_out.png");
    fs::create_symlink(dir / "outside", dir / "pack/folder_out");
    // A relative target is resolved from the folder that holds the link: from pack/tex, two steps
    // up is the temporary root, where outside lies.
    fs::create_symlink("../../outside/secret.png", dir / "pack/tex/relative_out.png");
    // The target is written as an absolute path but lies inside the pack, so this link is
    // followed: where it ends counts, not how it is written.
    fs::create_symlink(dir / "pack/tex/a.png", dir / "pack/file_in.png");
    fs::create_symlink("tex", dir / "pack/folder_in");
    auto pack = VE64::FileSystemDirectory::create(dir / "pack");
    ASSERT_TRUE(pack);
    // Links to folders are not entered, inside or out.
    EXPECT_EQ(listed(*pack), (std::set<std::string>{"tex/a.png", "file_in.png"}));
    // The folder links appear here although the walk skips them: a path through folder_in still
    // reads, and one through folder_out is refused even when its letter case differs.
    struct Case {
        const char* path;
        const char* bytes;      // null: refused
        const char* canonical;  // what the database's path becomes
    } cases[] = {
        {"file_out.png", nullptr, ""},
        {"folder_out", nullptr, ""},
        {"folder_out/secret.png", nullptr, ""},
        {"FOLDER_OUT/Secret.png", nullptr, ""},
        {"tex/relative_out.png", nullptr, ""},
        {"file_in.png", "inside", "tex/a.png"},
        {"folder_in/a.png", "inside", "tex/a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string expected = c.bytes != nullptr ? c.bytes : "";
        EXPECT_EQ(pack->exists(c.path), c.bytes != nullptr);
        // Refused paths expect size 0, the length of the empty expected string.
        EXPECT_EQ(pack->getSize(c.path), expected.size());
        // The 64 bytes are more than any file here needs, so a refusal cannot be put down to a
        // small buffer. After a refused load all 64 must still be 0x7f; after "inside" is read,
        // the last 58 must be.
        std::string buffer(64, '\x7f');
        EXPECT_EQ(pack->load(c.path, reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()), c.bytes != nullptr);
        EXPECT_EQ(buffer.substr(0, expected.size()), expected);
        EXPECT_EQ(buffer.substr(expected.size()), std::string(64 - expected.size(), '\x7f'));
        EXPECT_EQ(pack->makeCanonical(c.path), c.canonical);
    }
    EXPECT_EQ(cvtest::read_file(dir / "outside/secret.png"), "outside");
}

// An exact name wins before letter case is ignored: A.png is found although a.PNG also resembles
// it, while A.PNG equals neither name and matches both, so neither is returned. Like the Dup pair
// above, this needs a case-sensitive disk.
TEST(FileSystemDirectory, AnAmbiguousLetterCaseMatchFindsNothing) {
    cvtest::TempDir dir;
    write_file(dir / "pack/A.png", "1");
    write_file(dir / "pack/a.PNG", "2");
    auto pack = VE64::FileSystemDirectory::create(dir / "pack");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->makeCanonical("A.PNG"), "");
    EXPECT_EQ(pack->makeCanonical("A.png"), "A.png");
}

// Every archive opened through the fixture is written to the same pack.rtz, so a second open
// replaces the first one's file. Tests that open in a loop keep the file system local to the loop
// body, so it is gone before the next archive is written. The folder is a fixture member and
// outlives them all.
class FileSystemZipTest : public ::testing::Test {
protected:
    std::unique_ptr<VE64::FileSystemZip> open(const std::vector<cvtest::ZipEntry>& entries,
                                              const std::string& base = "", cvtest::ZipOptions options = {}) {
        write_file(dir / "pack.rtz", cvtest::make_zip(entries, options));
        return VE64::FileSystemZip::create(dir / "pack.rtz", base);
    }
    cvtest::TempDir dir;
};

TEST_F(FileSystemZipTest, ListsEntriesByTheirNamesWithForwardSlashes) {
    // A backslash in a stored name reads as a slash, the folder entry sub/ is not listed as a
    // file, and an entry with method 99 is treated as if it were not there.
    auto zip = open({{"tex\\a.png", "A", Method::Stored},
                     {"sub/", "", Method::Stored},
                     {"sub/x.dds", "X", Method::Deflated},
                     {"z.png", "Z", Method::Zstd},
                     {"odd.png", "", static_cast<Method>(99)}});
    ASSERT_TRUE(zip);
    EXPECT_EQ(listed(*zip), (std::set<std::string>{"tex/a.png", "sub/x.dds", "z.png"}));
    EXPECT_EQ(zip->getSize("odd.png"), 0u);
    EXPECT_FALSE(zip->exists("odd.png"));
    EXPECT_TRUE(zip->exists("tex/a.png"));
    EXPECT_FALSE(zip->exists("TEX/A.PNG")) << "names are case-sensitive";
    // Unlike a folder, an archive hands the path back as given, even when no entry has that name,
    // so a canonical form here does not prove that the file exists.
    EXPECT_EQ(zip->makeCanonical("TEX/A.PNG"), "TEX/A.PNG");
}

TEST_F(FileSystemZipTest, BasePathSelectsOneFolder) {
    // The base matches a whole folder name: texturesX begins with the same letters but is left
    // out. The base is also removed from the names, so a.png is asked for without it.
    auto zip = open({{"textures/a.png", "a"}, {"other/b.png", "b"}, {"texturesX/c.png", "c"}}, "textures");
    ASSERT_TRUE(zip);
    EXPECT_EQ(listed(*zip), (std::set<std::string>{"a.png"}));
    EXPECT_EQ(loaded(*zip, "a.png"), "a");
}

TEST_F(FileSystemZipTest, EveryMethodReadsIntoBuffersOfTheRightSize) {
    const std::string text(5000, 'q');
    // The same three rules hold for each method: an exact buffer is filled, a longer one keeps its
    // last three bytes, and one a single byte short is refused.
    for (Method method : {Method::Stored, Method::Deflated, Method::Zstd}) {
        auto zip = open({{"f.bin", text, method}});
        ASSERT_TRUE(zip);
        ASSERT_EQ(zip->getSize("f.bin"), text.size());
        EXPECT_EQ(loaded(*zip, "f.bin"), text);
        std::string longer = loaded(*zip, "f.bin", 3);
        EXPECT_EQ(longer, text + "\x7f\x7f\x7f") << "only the file's bytes are written";
        std::string shorter(text.size() - 1, '\0');
        EXPECT_FALSE(zip->load("f.bin", reinterpret_cast<uint8_t*>(shorter.data()), shorter.size()));
    }
}

TEST_F(FileSystemZipTest, EntriesThatLieAboutThemselvesFail) {
    cvtest::ZipEntry badCrc("crc.png", "data", Method::Stored);
    // The stored bytes are intact and only the recorded checksum is wrong, so the failure can come
    // from nothing but the CRC-32 comparison.
    badCrc.crc = 0x12345678;
    cvtest::ZipEntry shortZstd("short.png", "abcdef", Method::Zstd);
    // The entry claims 10 bytes but unpacks to 6. The buffer is sized from the claim, so a load
    // that accepted it would leave the last 4 bytes unwritten.
    shortZstd.declared_size = 10;
    cvtest::ZipEntry shortDeflate("short2.png", "abcdef", Method::Deflated);
    shortDeflate.declared_size = 10;
    cvtest::ZipEntry encrypted("secret.png", "abc", Method::Stored);
    encrypted.encrypted = true;
    // The bad entries do not spoil the archive: it opens, good.png still loads, and the encrypted
    // entry is simply absent.
    auto zip = open({badCrc, shortZstd, shortDeflate, encrypted, {"good.png", "ok"}});
    ASSERT_TRUE(zip);
    EXPECT_EQ(loaded(*zip, "crc.png"), "<failed>") << "a CRC-32 mismatch is not handed on";
    EXPECT_EQ(loaded(*zip, "short.png"), "<failed>");
    EXPECT_EQ(loaded(*zip, "short2.png"), "<failed>") << "a short deflate entry would leave stale bytes";
    EXPECT_FALSE(zip->exists("secret.png"));
    EXPECT_EQ(loaded(*zip, "good.png"), "ok");
}

TEST_F(FileSystemZipTest, OffsetsPastTheEndAreRefused) {
    std::string archive = cvtest::make_zip({{"a.png", std::string(100, 'a'), Method::Stored}});
    // The central directory's local-header offset (at 42 in its record) moved
    // past the end, then its sizes grown past the end.
    const size_t central = archive.find("PK\x01\x02");
    // The edits below are relative to this record, so the test stops if its signature is not
    // found.
    ASSERT_NE(central, std::string::npos);
    std::string farHeader = archive;
    // The offset is four bytes, little-endian, so index 3 is its top byte: 0 becomes 0x7f000000,
    // far past the end of this small file.
    farHeader[central + 42 + 3] = '\x7f';
    write_file(dir / "far.rtz", farHeader);
    auto zip = VE64::FileSystemZip::create(dir / "far.rtz", "");
    // The archive still opens with a bad offset; the refusal comes when the entry is loaded.
    ASSERT_TRUE(zip);
    EXPECT_EQ(loaded(*zip, "a.png"), "<failed>");
    std::string bigData = archive;
    // The compressed size is at 20 and the uncompressed size at 24. Raising the top byte of both
    // turns 100 into 0x10000064 and keeps them equal, as a stored entry needs.
    for (size_t at : {central + 20, central + 24}) bigData[at + 3] = '\x10';
    write_file(dir / "big.rtz", bigData);
    zip = VE64::FileSystemZip::create(dir / "big.rtz", "");
    ASSERT_TRUE(zip);
    // The size is picked here and not taken from the entry, whose claim is now over 256 MiB.
    std::vector<uint8_t> buffer(zip->getSize("a.png") == 0 ? 1 : 1024);
    EXPECT_FALSE(zip->load("a.png", buffer.data(), buffer.size()));
}

TEST_F(FileSystemZipTest, ShortOrMissingArchivesGiveNoFileSystem) {
    write_file(dir / "empty.rtz", "");
    // 21 bytes is one less than the smallest end-of-central-directory record, so no valid archive
    // can be this short.
    write_file(dir / "short.rtz", std::string(21, '\0'));
    write_file(dir / "text.rtz", "this is no zip archive at all, just some text");
    for (const char* name : {"empty.rtz", "short.rtz", "text.rtz", "missing.rtz"})
        EXPECT_FALSE(VE64::FileSystemZip::create(dir / name, "")) << name;
    // The same one-file archive written with Zip64 records must open and read like a plain one.
    auto zip = open({{"a.png", "a"}}, "", {.zip64 = true});
    ASSERT_TRUE(zip) << "Zip64 records are read";
    EXPECT_EQ(loaded(*zip, "a.png"), "a");
}

// A texture pack changed on disk after it was opened (while the game runs
// with it) loads nothing more, with no fault; a pack left as it is loads on.
TEST_F(FileSystemZipTest, APackChangedOnDiskLoadsNothingAndNeverFaults) {
    // 3 MiB, so that one entry is far larger than the others while staying under the 4 MiB limit
    // given to loadWhole below; Unreadable therefore cannot stand for a file over the limit.
    const std::string big(3u << 20, 'b');
    const std::vector<cvtest::ZipEntry> entries = {
        {"a.png", "a", Method::Deflated}, {"big.dds", big, Method::Stored}, {"z.png", "zz", Method::Zstd}};
    const std::string archive = cvtest::make_zip(entries);
    for (const cvtest::DiskChange& change : cvtest::kDiskChanges) {
        SCOPED_TRACE(change.what);
        // Opened anew for each change, which also writes the good archive back over the one
        // damaged in the round before.
        auto zip = open(entries);
        ASSERT_TRUE(zip);
        // A load that works before the change shows that the later failures come from the change.
        EXPECT_EQ(loaded(*zip, "a.png"), "a");
        change.make(dir / "pack.rtz", archive);
        for (const char* name : {"a.png", "big.dds", "z.png"}) {
            EXPECT_EQ(loaded(*zip, name), "<failed>") << name;
            std::vector<uint8_t> bytes;
            EXPECT_EQ(zip->loadWhole(name, 4u << 20, bytes), VE64::FileRead::Unreadable) << name;
            EXPECT_TRUE(bytes.empty()) << name;
        }
        // Sizes come from the entry table held in memory, so getSize goes on answering after loads
        // have begun to fail. A size is thus no sign that the data can still be read.
        EXPECT_EQ(zip->getSize("big.dds"), big.size()) << "the table read when it was opened stays";
    }
}

}  // namespace
