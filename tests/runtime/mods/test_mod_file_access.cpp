// Reading a mod's files from zip packages (on disk, in memory, Zip64) and from
// folders.
#include <gtest/gtest.h>
#include <fcntl.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/zip_archive.h"
#include "runtime/mods/mod_file_handle.h"
#include "tests/support/disk_changes.h"
#include "tests/support/returns_within.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

using namespace vuderu::mods;
namespace fs = std::filesystem;
using cvtest::ZipEntry;
using Method = ZipEntry::Method;

namespace {

std::string pattern(size_t size, uint32_t seed) {
    std::string out(size, '\0');
    for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(((i * 7) ^ (i >> 5) ^ seed) & 0x3F);
    return out;
}

uint32_t crc_of(const std::string& data) {
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string as_string(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One Zstandard frame of `data` that declares its size.
std::string zstd_frame(const std::string& data) {
    std::string out(ZSTD_compressBound(data.size()), '\0');
    const size_t n = ZSTD_compress(out.data(), out.size(), data.data(), data.size(), 3);
    out.resize(ZSTD_isError(n) ? 0 : n);
    return out;
}

// A skippable Zstandard frame: the magic number 0x184D2A50, the length of the
// data, the data; a decoder passes over it.
std::string skippable_frame(const std::string& data) {
    std::string out = "\x50\x2A\x4D\x18";
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((data.size() >> shift) & 0xFF);
    return out + data;
}

const std::string kManifest = "{\"id\": \"zipped\"}";
const std::string kStored = pattern(3000, 1);
const std::string kDeflated = pattern(70000, 2);
const std::string kZstd = pattern(200000, 3);

// Every case of the table lies in one archive.
std::vector<ZipEntry> table_entries() {
    std::vector<ZipEntry> e;
    e.push_back({"mod.json", kManifest, Method::Deflated});
    e.push_back({"stored.bin", kStored, Method::Stored});
    e.push_back({"deflated.bin", kDeflated, Method::Deflated});
    e.push_back({"zstd.bin", kZstd, Method::Zstd});
    e.push_back({"empty.bin", "", Method::Stored});
    e.push_back({"Thumb.png", "png", Method::Stored});
    e.push_back({"sub/mod.json", kManifest, Method::Deflated});
    ZipEntry bad_crc{"badcrc.bin", kDeflated, Method::Deflated};
    bad_crc.crc = 0x12345678u;
    e.push_back(bad_crc);
    ZipEntry zstd_bad_crc{"zstdcrc.bin", kZstd, Method::Zstd};
    zstd_bad_crc.crc = 0x12345678u;
    e.push_back(zstd_bad_crc);
    ZipEntry over_cap{"overcap.bin", "small", Method::Stored};
    over_cap.declared_size = kMaxModFileSize + 1;
    e.push_back(over_cap);
    ZipEntry short_deflate{"short.bin", kDeflated, Method::Deflated};
    short_deflate.declared_size = kDeflated.size() + 10;
    e.push_back(short_deflate);
    // Streams that run past their declared size, with the CRC-32 of what the
    // declared size covers.
    ZipEntry deflate_longer{"deflatelonger.bin", kDeflated, Method::Deflated};
    deflate_longer.declared_size = kDeflated.size() - 100;
    deflate_longer.crc = crc_of(kDeflated.substr(0, kDeflated.size() - 100));
    e.push_back(deflate_longer);
    ZipEntry stored_longer{"storedlonger.bin", kStored, Method::Stored};
    stored_longer.declared_size = kStored.size() - 100;
    stored_longer.crc = crc_of(kStored.substr(0, kStored.size() - 100));
    e.push_back(stored_longer);
    ZipEntry zstd_larger{"zstdlarger.bin", kZstd, Method::Zstd};
    zstd_larger.declared_size = kZstd.size() - 1;
    e.push_back(zstd_larger);
    ZipEntry zstd_longer{"zstdlonger.bin", kZstd, Method::Zstd};
    zstd_longer.declared_size = kZstd.size() - 100;
    zstd_longer.crc = crc_of(kZstd.substr(0, kZstd.size() - 100));
    e.push_back(zstd_longer);
    ZipEntry zstd_unsized{"zstdunsized.bin", kZstd, Method::Zstd};
    zstd_unsized.zstd_without_content_size = true;
    e.push_back(zstd_unsized);
    // A deflate stream one byte longer than declared, with the CRC-32 of the
    // declared part.
    ZipEntry deflate_one_longer{"deflateone.bin", kDeflated, Method::Deflated};
    deflate_one_longer.declared_size = kDeflated.size() - 1;
    deflate_one_longer.crc = crc_of(kDeflated.substr(0, kDeflated.size() - 1));
    e.push_back(deflate_one_longer);
    // Frames after the data's own that add no bytes: two of no content, two
    // skippable ones.
    ZipEntry zstd_empty_frames{"zstdempty.bin", kStored, Method::Zstd};
    zstd_empty_frames.body = zstd_frame(kStored) + zstd_frame("") + zstd_frame("");
    e.push_back(zstd_empty_frames);
    ZipEntry zstd_skippable{"zstdskip.bin", kStored, Method::Zstd};
    zstd_skippable.body = zstd_frame(kStored) + skippable_frame("a seek table") + skippable_frame("");
    e.push_back(zstd_skippable);
    ZipEntry encrypted{"secret.bin", kStored, Method::Stored};
    encrypted.encrypted = true;
    e.push_back(encrypted);
    return e;
}

struct ReadCase {
    std::string asked;
    bool exists;  // file_exists
    bool read;    // read_file's bool
    std::string bytes;
};

const std::vector<ReadCase>& zip_cases() {
    static const std::vector<ReadCase> cases = {
        {"mod.json", true, true, kManifest},
        {"stored.bin", true, true, kStored},
        {"deflated.bin", true, true, kDeflated},
        {"zstd.bin", true, true, kZstd},
        {"empty.bin", true, true, ""},
        {"thumb.png", false, false, ""},        // stored as Thumb.png
        {"MOD.JSON", false, false, ""},
        {"sub/mod.json", true, true, kManifest},
        {"sub", false, false, ""},
        {"mod.json/", false, false, ""},
        {"", false, false, ""},
        {"badcrc.bin", true, false, ""},
        {"zstdcrc.bin", true, false, ""},
        {"overcap.bin", true, false, ""},
        {"short.bin", true, false, ""},
        {"deflatelonger.bin", true, false, ""},
        {"storedlonger.bin", true, false, ""},
        {"zstdlarger.bin", true, false, ""},
        {"zstdlonger.bin", true, false, ""},
        {"zstdunsized.bin", true, false, ""},
        {"deflateone.bin", true, false, ""},
        {"zstdempty.bin", true, true, kStored},
        {"zstdskip.bin", true, true, kStored},
        {"secret.bin", true, false, ""},
        {"missing.bin", false, false, ""},
        {std::string("mod.json\0.txt", 13), false, false, ""},
    };
    return cases;
}

// Whether `path` is a regular file of some bytes whose read fails with an error.
bool read_fails(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    char byte = 0;
    const bool fails = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && ::read(fd, &byte, 1) < 0 &&
                       errno != EINTR;
    ::close(fd);
    return fails;
}

void check_cases(ModFileHandle& handle, const std::vector<ReadCase>& cases, const std::string& kind) {
    for (const ReadCase& c : cases) {
        bool found = !c.read;
        const std::vector<uint8_t> bytes = handle.read_file(c.asked, found);
        EXPECT_EQ(found, c.read) << kind << ": " << c.asked;
        EXPECT_EQ(as_string(bytes), c.bytes) << kind << ": " << c.asked;
        EXPECT_EQ(handle.file_exists(c.asked), c.exists) << kind << ": " << c.asked;
    }
}

}  // namespace

TEST(ModFileAccess, ZipEntriesFromPathMemoryAndZip64) {
    cvtest::TempDir dir;
    const std::string archive = cvtest::make_zip(table_entries());
    const std::string archive64 = cvtest::make_zip(table_entries(), {.zip64 = true});
    cvtest::write_file(dir / "mod.nrm", archive);
    cvtest::write_file(dir / "mod64.nrm", archive64);

    ModOpenError error = ModOpenError::DoesNotExist;
    ZipModFileHandle from_path(dir / "mod.nrm", error);
    ASSERT_EQ(error, ModOpenError::Good);
    check_cases(from_path, zip_cases(), "path");

    const std::vector<uint8_t> memory(archive.begin(), archive.end());
    const std::vector<uint8_t> untouched = memory;
    {
        ZipModFileHandle from_memory(memory.data(), memory.size(), error);
        ASSERT_EQ(error, ModOpenError::Good);
        check_cases(from_memory, zip_cases(), "memory");
    }
    EXPECT_EQ(memory, untouched);

    ZipModFileHandle zip64(dir / "mod64.nrm", error);
    ASSERT_EQ(error, ModOpenError::Good);
    check_cases(zip64, zip_cases(), "zip64");
}

// The end record found before its archive comment, the longest comment too;
// the Zip64 field found after other extra fields of an entry; an archive of
// no entries.
TEST(ModFileAccess, ArchiveCommentsAndOtherExtraFields) {
    std::vector<ZipEntry> with_extra = table_entries();
    for (ZipEntry& e : with_extra)  // an extended timestamp, then a field of an unknown kind
        e.extra = cvtest::zip_extra_field(0x5455, std::string("\x01\x00\x00\x00\x00", 5)) +
                  cvtest::zip_extra_field(0xCAFE, "");
    const struct {
        const char* what;
        std::string archive;
    } archives[] = {
        {"a comment", cvtest::make_zip(table_entries(), {.comment = "made for a test"})},
        {"the longest comment", cvtest::make_zip(table_entries(), {.comment = std::string(65535, 'c')})},
        {"other extra fields", cvtest::make_zip(with_extra)},
        {"other extra fields before Zip64", cvtest::make_zip(with_extra, {.zip64 = true, .comment = "zip64"})},
    };
    for (const auto& a : archives) {
        SCOPED_TRACE(a.what);
        const std::vector<uint8_t> memory(a.archive.begin(), a.archive.end());
        ModOpenError error = ModOpenError::DoesNotExist;
        ZipModFileHandle handle(memory.data(), memory.size(), error);
        ASSERT_EQ(error, ModOpenError::Good);
        check_cases(handle, zip_cases(), a.what);
    }
    // The end record alone, 22 bytes, is an archive with no entries.
    const std::string empty = cvtest::make_zip({});
    ASSERT_EQ(empty.size(), 22u);
    const std::vector<uint8_t> memory(empty.begin(), empty.end());
    ModOpenError error = ModOpenError::DoesNotExist;
    ZipModFileHandle handle(memory.data(), memory.size(), error);
    EXPECT_EQ(error, ModOpenError::Good);
    EXPECT_EQ(handle.entry_count(), 0u);
}

// 65535 entries fit the end record's count without Zip64: its count of 0xFFFF
// is the count when no Zip64 locator comes before the record.
TEST(ModFileAccess, SixtyFiveThousandFiveHundredThirtyFiveEntriesWithoutZip64) {
    std::vector<ZipEntry> entries;
    entries.reserve(65535);
    for (int i = 0; i < 65535; ++i) entries.push_back({"f" + std::to_string(i), std::to_string(i), Method::Stored});
    const std::string archive = cvtest::make_zip(entries);
    const std::vector<uint8_t> memory(archive.begin(), archive.end());
    ModOpenError error = ModOpenError::DoesNotExist;
    ZipModFileHandle handle(memory.data(), memory.size(), error);
    ASSERT_EQ(error, ModOpenError::Good);
    EXPECT_EQ(handle.entry_count(), 65535u);
    for (const int i : {0, 40000, 65534}) {
        bool found = false;
        EXPECT_EQ(as_string(handle.read_file("f" + std::to_string(i), found)), std::to_string(i));
        EXPECT_TRUE(found) << i;
    }
}

// A few bytes that declare a huge size never get a buffer of that size: the
// output grows as the data inflates, and the small files' caps refuse them at
// once. Measured as the growth of the peak memory of a child process.
TEST(ModFileAccess, DeclaredSizesNeverSizeBuffers) {
    std::vector<ZipEntry> entries;
    for (const char* name : {"mod.json", "data.bin"}) {
        ZipEntry e{name, "{}", Method::Deflated};
        e.declared_size = 200ull << 20;
        entries.push_back(e);
    }
    // A real 2 MiB manifest (zeros, a few kilobytes packed): over its own cap only.
    entries.push_back({"big/mod.json", std::string(2u << 20, '\0'), Method::Deflated});
    const std::string archive = cvtest::make_zip(entries);
    const std::vector<uint8_t> memory(archive.begin(), archive.end());
    const cvtest::ChildResult child = cvtest::run_in_child([&] {
        ModOpenError error = ModOpenError::DoesNotExist;
        ZipModFileHandle handle(memory.data(), memory.size(), error);
        if (error != ModOpenError::Good) return 10;
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        bool exists = true;
        handle.read_file("mod.json", exists, kMaxManifestFileSize);
        if (exists) return 11;
        handle.read_file("data.bin", exists);
        if (exists) return 12;
        handle.read_file("big/mod.json", exists, kMaxManifestFileSize);
        if (exists) return 13;
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const long grown_kib = after.ru_maxrss - before.ru_maxrss;
        std::fprintf(stderr, "peak memory grew by %ld KiB\n", grown_kib);
        return grown_kib < 16 * 1024 ? 0 : 14;
    });
    ASSERT_TRUE(child.exited) << child.err;
    EXPECT_EQ(child.status, 0) << child.err;
    // Under the general cap the same manifest reads whole.
    ModOpenError error = ModOpenError::DoesNotExist;
    ZipModFileHandle handle(memory.data(), memory.size(), error);
    bool exists = false;
    EXPECT_EQ(handle.read_file("big/mod.json", exists).size(), 2u << 20);
    EXPECT_TRUE(exists);
}

TEST(ModFileAccess, ArchivesThatDoNotOpen) {
    cvtest::TempDir dir;
    const std::string archive = cvtest::make_zip({{"mod.json", kManifest, Method::Deflated}});
    cvtest::write_file(dir / "text.nrm", "This is a text file, not a package.\n");
    cvtest::write_file(dir / "cut.nrm", archive.substr(0, archive.size() / 2));
    cvtest::write_file(dir / "empty.nrm", "");
    struct Case {
        const char* name;
        ModOpenError expected;
    };
    for (const Case& c : {Case{"text.nrm", ModOpenError::InvalidZip}, Case{"cut.nrm", ModOpenError::InvalidZip},
                          Case{"empty.nrm", ModOpenError::InvalidZip},
                          Case{"absent.nrm", ModOpenError::FileReadError}}) {
        ModOpenError error = ModOpenError::Good;
        ZipModFileHandle handle(dir / c.name, error);
        EXPECT_EQ(error, c.expected) << c.name;
        bool found = true;
        EXPECT_TRUE(handle.read_file("mod.json", found).empty()) << c.name;
        EXPECT_FALSE(found) << c.name;
        EXPECT_FALSE(handle.file_exists("mod.json")) << c.name;
    }
    const std::string text = "not a zip";
    ModOpenError error = ModOpenError::Good;
    ZipModFileHandle in_memory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
    EXPECT_EQ(error, ModOpenError::InvalidZip);
}

TEST(ModFileAccess, DamagedDataFailsItsCrcAndSparesTheOtherEntries) {
    std::string archive = cvtest::make_zip({{"a.bin", kStored, Method::Stored}, {"z.bin", kZstd, Method::Zstd}});
    const size_t at = archive.find(kStored.substr(0, 64));
    ASSERT_NE(at, std::string::npos);
    archive[at + 100] ^= 0x40;  // damage the stored data: the CRC no longer matches
    ModOpenError error = ModOpenError::Good;
    ZipModFileHandle handle(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), error);
    ASSERT_EQ(error, ModOpenError::Good);
    bool found = true;
    EXPECT_TRUE(handle.read_file("a.bin", found).empty());
    EXPECT_FALSE(found);
    EXPECT_EQ(as_string(handle.read_file("z.bin", found)), kZstd);
    EXPECT_TRUE(found);
}

TEST(ModFileAccess, FolderFiles) {
    cvtest::TempDir dir;
    cvtest::write_file(dir / "mod.json", kManifest);
    cvtest::write_file(dir / "empty.bin", "");
    cvtest::write_file(dir / "one.bin", "1");
    fs::create_directories(dir / "sub");
    cvtest::write_file(dir / "sub" / "data.bin", kStored);
    ASSERT_EQ(::mkfifo((dir / "fifo.bin").c_str(), 0600), 0);
    // A file larger than any mod file may be: sparse, so it costs nothing.
    {
        std::FILE* f = std::fopen((dir / "huge.bin").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(::ftruncate(fileno(f), static_cast<off_t>(kMaxModFileSize + 1)), 0);
        std::fclose(f);
    }
    // A file whose reported size is larger than what reading it gives.
    const bool have_short = fs::exists("/sys/kernel/mm/transparent_hugepage/enabled");
    if (have_short) fs::create_symlink("/sys/kernel/mm/transparent_hugepage/enabled", dir / "short.bin");
    fs::create_symlink(dir / "mod.json", dir / "link.json");

    ModOpenError error = ModOpenError::DoesNotExist;
    LooseModFileHandle handle(dir.path(), error);
    ASSERT_EQ(error, ModOpenError::Good);
    std::vector<ReadCase> cases = {
        {"mod.json", true, true, kManifest},
        {"MOD.json", false, false, ""},
        {"link.json", true, true, kManifest},
        {"empty.bin", true, true, ""},
        {"one.bin", true, true, "1"},
        {"sub", false, false, ""},
        {"sub/data.bin", true, true, kStored},
        {"data.bin", false, false, ""},
        {"fifo.bin", false, false, ""},  // returns at once instead of waiting for a writer
        {"huge.bin", true, false, ""},
        {"missing.bin", false, false, ""},
        {std::string("mod.json\0.txt", 13), false, false, ""},
    };
    if (have_short) cases.push_back({"short.bin", true, false, ""});
    check_cases(handle, cases, "folder");
    // A file of exactly the size a caller allows is read; one byte less and it is not.
    bool found = false;
    EXPECT_EQ(as_string(handle.read_file("mod.json", found, kManifest.size())), kManifest);
    EXPECT_TRUE(found);
    EXPECT_TRUE(handle.read_file("mod.json", found, kManifest.size() - 1).empty());
    EXPECT_FALSE(found);

    // A file whose every read fails (a loopback interface's speed, which has
    // none, reads as an error): not read, and the read comes back.
    const fs::path failing = "/sys/class/net/lo/speed";
    if (read_fails(failing)) {
        fs::create_symlink(failing, dir / "failing.bin");
        const bool returned = cvtest::returnsWithin(std::chrono::seconds(20), [&handle] {
            bool found = true;
            EXPECT_TRUE(handle.read_file("failing.bin", found).empty());
            EXPECT_FALSE(found);
        });
        EXPECT_TRUE(returned) << "the read of a file that reads as an error never came back";
        EXPECT_TRUE(handle.file_exists("failing.bin"));
    }
}

TEST(ModFileAccess, FolderHandleNeedsAFolder) {
    cvtest::TempDir dir;
    cvtest::write_file(dir / "file.nrm", "x");
    ModOpenError error = ModOpenError::Good;
    LooseModFileHandle file(dir / "file.nrm", error);
    EXPECT_EQ(error, ModOpenError::NotAFileOrFolder);
    LooseModFileHandle absent(dir / "absent", error);
    EXPECT_EQ(error, ModOpenError::FileReadError);
}

TEST(ModFileAccess, EveryDamagedByteReadsAsTheEntryOrNotAtAll) {
    // One flipped byte anywhere in an archive: opening and reading never goes
    // wrong, and whatever reads as found is the entry's true content.
    const std::vector<ZipEntry> entries = {{"s.bin", pattern(150, 4), Method::Stored},
                                           {"d.bin", pattern(300, 5), Method::Deflated},
                                           {"z.bin", pattern(300, 6), Method::Zstd}};
    for (bool zip64 : {false, true}) {
        const std::string good = cvtest::make_zip(entries, {.zip64 = zip64});
        size_t reads = 0;
        for (size_t at = 0; at < good.size(); ++at) {
            std::vector<uint8_t> damaged(good.begin(), good.end());
            damaged[at] ^= 0x5A;
            ModOpenError error = ModOpenError::Good;
            ZipModFileHandle handle(damaged.data(), damaged.size(), error);
            if (error != ModOpenError::Good) continue;
            for (const ZipEntry& e : entries) {
                bool found = false;
                const std::vector<uint8_t> bytes = handle.read_file(e.name, found);
                if (!found) continue;
                ++reads;
                EXPECT_EQ(as_string(bytes), e.data) << "zip64 " << zip64 << ", byte " << at << ", " << e.name;
            }
        }
        EXPECT_GT(reads, good.size());  // most flips leave the other entries readable
    }
}

namespace {

struct Extracted {
    bool ok = false;
    std::string bytes;
    size_t pieces = 0;
    bool in_order = true;
    size_t largest = 0;
};

// Extracts entry `index` through the writer, which takes at most `take` bytes of
// a piece.
Extracted extract(const ZipModFileHandle& handle, size_t index, size_t take = SIZE_MAX) {
    Extracted out;
    out.ok = handle.extract_entry(index, [&](uint64_t offset, const uint8_t* bytes, size_t count) {
        if (offset != out.bytes.size()) out.in_order = false;
        out.bytes.append(reinterpret_cast<const char*>(bytes), count);
        ++out.pieces;
        out.largest = std::max(out.largest, count);
        return std::min(count, take);
    });
    return out;
}

}  // namespace

// What the installer reads of an archive: entries by index (folders included),
// names cut to the buffer with their terminator, declared sizes, a look-up
// without letter case, and extraction through a writer in pieces of 64 KiB.
TEST(ModFileAccess, EntriesByIndexForTheInstaller) {
    const std::string big = pattern(200 << 10, 3), zstd = pattern(150 << 10, 9), stored = pattern(70 << 10, 5);
    const std::string long_name = std::string(1100, 'n') + ".nrm";
    const std::string archive = cvtest::make_zip({{"docs/", "", Method::Stored},
                                                  {"a.bin", big, Method::Deflated},
                                                  {"z.bin", zstd, Method::Zstd},
                                                  {"s.bin", stored, Method::Stored},
                                                  {"Sub/VE64.JSON", "{}"},
                                                  {long_name, "x"},
                                                  {"empty.bin", "", Method::Stored}});
    ModOpenError error = ModOpenError::DoesNotExist;
    ZipModFileHandle handle(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), error);
    ASSERT_EQ(error, ModOpenError::Good);
    ASSERT_EQ(handle.entry_count(), 7u);

    char name[1024];
    std::memset(name, 'X', sizeof name);
    ASSERT_TRUE(handle.entry_name(5, name, sizeof name));
    EXPECT_EQ(std::string(name), long_name.substr(0, 1023)) << "cut to 1023 bytes and terminated";
    ASSERT_TRUE(handle.entry_name(0, name, sizeof name));
    EXPECT_STREQ(name, "docs/");
    ASSERT_TRUE(handle.entry_name(2, name, 1));
    EXPECT_STREQ(name, "");
    EXPECT_FALSE(handle.entry_name(7, name, sizeof name));
    EXPECT_FALSE(handle.entry_name(1, name, 0));
    EXPECT_EQ(handle.entry_size(1), big.size());
    EXPECT_EQ(handle.entry_size(7), 0u);

    EXPECT_TRUE(handle.file_exists_ignoring_case("sub/ve64.json"));
    EXPECT_TRUE(handle.file_exists_ignoring_case("SUB/Ve64.Json"));
    EXPECT_FALSE(handle.file_exists_ignoring_case("ve64.json")) << "the folder part counts";
    EXPECT_FALSE(handle.file_exists_ignoring_case("docs/"));
    EXPECT_FALSE(handle.file_exists("sub/ve64.json")) << "the plain look-up keeps the letter case";

    struct Row {
        size_t index;
        const std::string* data;
        size_t pieces;
    };
    const std::string none;
    for (const Row& row : {Row{1, &big, 4}, Row{2, &zstd, 3}, Row{3, &stored, 2}, Row{6, &none, 0}}) {
        SCOPED_TRACE(row.index);
        const Extracted got = extract(handle, row.index);
        EXPECT_TRUE(got.ok);
        EXPECT_EQ(got.bytes, *row.data);
        EXPECT_TRUE(got.in_order);
        EXPECT_EQ(got.pieces, row.pieces);
        EXPECT_LE(got.largest, 64u << 10);
    }
    EXPECT_FALSE(extract(handle, 0).ok) << "a folder";
    EXPECT_FALSE(extract(handle, 7).ok) << "past the end";
    EXPECT_FALSE(extract(handle, 1, 100).ok) << "a writer that takes fewer bytes";
}

// Zstandard entries of every size the installer meets, read through the writer
// (the installer's path) in windows of 64 KiB: each whole, in order, in as many
// pieces as windows it fills, whether its data packs well (frames of compressed
// blocks) or not at all (stored blocks), across the decoder's 128 KiB blocks.
TEST(ModFileAccess, LargeZstdEntriesStreamWholeThroughTheWriter) {
    const auto noise = [](size_t size) {
        std::string out(size, '\0');
        uint32_t s = 0x9E3779B9u;
        for (char& c : out) {
            s = s * 1664525u + 1013904223u;
            c = static_cast<char>(s >> 24);
        }
        return out;
    };
    const size_t sizes[] = {(64 << 10) + 1, 128 << 10, (128 << 10) + 1, 300 << 10, (1 << 20) + 17};
    std::vector<std::string> datas;
    for (const size_t size : sizes) {
        datas.push_back(pattern(size, 11));
        datas.push_back(noise(size));
    }
    std::vector<ZipEntry> entries;
    for (size_t i = 0; i < datas.size(); ++i) entries.push_back({"e" + std::to_string(i), datas[i], Method::Zstd});
    const std::string archive = cvtest::make_zip(entries);
    ModOpenError error = ModOpenError::DoesNotExist;
    ZipModFileHandle handle(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), error);
    ASSERT_EQ(error, ModOpenError::Good);
    for (size_t i = 0; i < datas.size(); ++i) {
        SCOPED_TRACE(testing::Message() << datas[i].size() << " bytes, " << (i % 2 == 0 ? "packed" : "noise"));
        const Extracted got = extract(handle, i);
        EXPECT_TRUE(got.ok);
        EXPECT_EQ(got.bytes.size(), datas[i].size());
        EXPECT_TRUE(got.bytes == datas[i]);
        EXPECT_TRUE(got.in_order);
        EXPECT_EQ(got.pieces, (datas[i].size() + (64 << 10) - 1) / (64 << 10));
        EXPECT_LE(got.largest, 64u << 10);
    }
}

// Entries of several Zstandard frames (as a multithreaded compressor writes them)
// and frames that add no bytes after the data, read through the writer: a call of
// the decoder that reads a frame's header, an empty frame or a skippable one makes
// no output and is no end.
TEST(ModFileAccess, ZstdFramesThatMakeNoBytesStreamThroughTheWriter) {
    const std::string a = pattern(100 << 10, 12), b = pattern(70 << 10, 13), c = pattern(3000, 14);
    const struct {
        const char* what;
        std::string data, body;
    } cases[] = {
        {"three frames", a + b + c, zstd_frame(a) + zstd_frame(b) + zstd_frame(c)},
        {"empty frames after the data", a, zstd_frame(a) + zstd_frame("") + zstd_frame("")},
        {"skippable frames after the data", a, zstd_frame(a) + skippable_frame("a seek table") + skippable_frame("")},
        {"a skippable frame first", c, skippable_frame("first") + zstd_frame(c)},
    };
    std::vector<ZipEntry> entries;
    for (const auto& k : cases) {
        ZipEntry e{k.what, k.data, Method::Zstd};
        e.body = k.body;
        entries.push_back(e);
    }
    const std::string archive = cvtest::make_zip(entries);
    ModOpenError error = ModOpenError::DoesNotExist;
    ZipModFileHandle handle(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), error);
    ASSERT_EQ(error, ModOpenError::Good);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Extracted got = extract(handle, i);
        EXPECT_TRUE(got.ok);
        EXPECT_TRUE(got.bytes == cases[i].data);
        EXPECT_TRUE(got.in_order);
    }
}

// Data that runs past its declared size is never handed over beyond it; data
// that ends short, or fails its CRC-32, fails the extraction.
TEST(ModFileAccess, ExtractionStopsAtTheDeclaredSize) {
    const std::string data = pattern(100 << 10, 7);
    struct Row {
        const char* name;
        Method method;
        uint64_t declared;
        std::optional<uint32_t> crc;
    };
    const Row rows[] = {
        {"deflated, longer than declared", Method::Deflated, 1000, std::nullopt},
        {"zstd, longer than declared", Method::Zstd, 1000, std::nullopt},
        {"zstd, longer than declared, with the CRC of the declared part", Method::Zstd, 1000,
         crc_of(data.substr(0, 1000))},
        {"zstd, longer past a window, with the CRC of the declared part", Method::Zstd, 70 << 10,
         crc_of(data.substr(0, 70 << 10))},
        {"deflated, longer past a window", Method::Deflated, 70 << 10, std::nullopt},
        {"deflated, one byte longer, with the CRC of the declared part", Method::Deflated, (100 << 10) - 1,
         crc_of(data.substr(0, (100 << 10) - 1))},
        {"deflated, shorter than declared", Method::Deflated, (100 << 10) + 1, std::nullopt},
        {"stored, wrong CRC", Method::Stored, 100 << 10, 0x12345678u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZipEntry entry("a.nrm", data, row.method);
        entry.declared_size = row.declared;
        entry.crc = row.crc;
        const std::string archive = cvtest::make_zip({entry});
        ModOpenError error = ModOpenError::DoesNotExist;
        ZipModFileHandle handle(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), error);
        ASSERT_EQ(error, ModOpenError::Good);
        const Extracted got = extract(handle, 0);
        EXPECT_FALSE(got.ok);
        EXPECT_LE(got.bytes.size(), row.declared);
    }
}

// A symbolic link is an entry made on Unix (the high byte of "version made by"
// is 3) whose mode, the high half of the external attributes, is of the link
// kind 0120000. Made on MS-DOS (0), that half is no mode at all.
TEST(ModFileAccess, SymbolicLinksAreLinkModesMadeOnUnix) {
    ZipEntry link{"link", "target", Method::Stored};
    link.unix_mode = 0120777;
    ZipEntry file{"file", "data", Method::Stored};
    file.unix_mode = 0100644;
    ZipEntry folder{"folder/", "", Method::Stored};
    folder.unix_mode = 0040755;
    ZipEntry dos{"dos", "target", Method::Stored};
    dos.unix_mode = 0120777;
    std::string archive = cvtest::make_zip({link, file, folder, {"plain", "data", Method::Stored}, dos});
    const size_t last = archive.rfind("PK\x01\x02");  // the central record of "dos"
    ASSERT_NE(last, std::string::npos);
    ASSERT_EQ(archive.substr(last + 46, 3), "dos");
    ASSERT_EQ(archive[last + 5], 3);
    archive[last + 5] = 0;  // made on MS-DOS
    ModOpenError error = ModOpenError::DoesNotExist;
    ZipModFileHandle handle(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), error);
    ASSERT_EQ(error, ModOpenError::Good);
    ASSERT_EQ(handle.entry_count(), 5u);
    const bool expected[] = {true, false, false, false, false};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(handle.entry_is_link(i), expected[i]) << i;
    EXPECT_FALSE(handle.entry_is_link(5)) << "past the end";
}

namespace {

// A package of a manifest, a stored entry of 3 MiB (read in several windows)
// and a Zstandard entry.
std::string changing_package() {
    return cvtest::make_zip({{"mod.json", kManifest, Method::Deflated},
                             {"big.bin", pattern(3u << 20, 9), Method::Stored},
                             {"z.bin", kZstd, Method::Zstd}});
}

}  // namespace

// A package changed on disk after it was opened (as the scan lists it) is
// never read: at the load's, the scan's and the installer's reads alike each
// entry reads as not found, no read faults, and the handle says which package
// changed in the words the start's "Error loading mods" shows.
TEST(ModFileAccess, APackageChangedOnDiskAfterItWasListedIsReadByNone) {
    const std::string package = changing_package();
    for (const cvtest::DiskChange& change : cvtest::kDiskChanges) {
        SCOPED_TRACE(change.what);
        cvtest::TempDir dir;
        const fs::path path = dir / "m.nrm";
        cvtest::write_file(path, package);
        ModOpenError error = ModOpenError::Good;
        ZipModFileHandle handle(path, error);
        ASSERT_EQ(error, ModOpenError::Good);
        bool exists = false;
        EXPECT_EQ(as_string(handle.read_file("mod.json", exists)), kManifest);
        EXPECT_TRUE(exists);
        EXPECT_EQ(handle.change(), "") << "as it was opened";

        change.make(path, package);
        for (const char* name : {"mod.json", "big.bin", "z.bin"}) {
            exists = true;
            EXPECT_TRUE(handle.read_file(name, exists).empty()) << name;
            EXPECT_FALSE(exists) << name;
        }
        for (size_t index = 0; index < handle.entry_count(); ++index) {
            uint64_t taken = 0;
            EXPECT_FALSE(handle.extract_entry(index, [&](uint64_t, const uint8_t*, size_t count) {
                taken += count;
                return count;
            })) << index;
            EXPECT_EQ(taken, 0u) << index;
        }
        EXPECT_EQ(handle.change(), "m.nrm changed on disk after it was listed; press Refresh");
        EXPECT_EQ(package_change(&handle), handle.change());
    }
}

// A package cut short while an entry is being read from it (between two of
// the reads one extraction makes) fails that extraction, without a fault.
TEST(ModFileAccess, APackageCutShortWhileAnEntryIsReadFailsThatRead) {
    const std::string package = changing_package();
    for (const cvtest::DiskChange& change : cvtest::kDiskChanges) {
        SCOPED_TRACE(change.what);
        cvtest::TempDir dir;
        const fs::path path = dir / "m.nrm";
        cvtest::write_file(path, package);
        cvzip::ArchiveFile file(path);
        ASSERT_TRUE(file.isOpen());
        std::vector<cvzip::ZipEntry> entries;
        const cvzip::ArchiveFile::Reading reading(file);
        ASSERT_TRUE(reading.ok());
        int reads = 0;
        bool extracting = false;
        const cvzip::ZipReadCallback read = [&](uint64_t offset, uint64_t length, uint8_t* out) {
            if (extracting && ++reads == 2) change.make(path, package);  // after the entry's first window
            return reading.read(offset, length, out);
        };
        ASSERT_TRUE(cvzip::readZipDirectory(read, file.size(), entries));
        const auto big = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.name == "big.bin"; });
        ASSERT_NE(big, entries.end());
        std::vector<uint8_t> bytes;
        extracting = true;
        const bool read_whole = cvzip::extractZipEntry(read, file.size(), *big, 4u << 20, bytes);
        // The descriptor still reads the file it opened: one renamed over or
        // removed is read whole as it was; one cut short is not.
        const bool same_file = std::string(change.what) == "another file renamed over it" ||
                               std::string(change.what) == "removed";
        EXPECT_EQ(read_whole, same_file);
        if (same_file) EXPECT_EQ(as_string(bytes), pattern(3u << 20, 9));
        EXPECT_FALSE(file.unchanged());
    }
}
