#pragma once
// A texture pack's database, the file "ve64.json" at the pack's root: the
// replacement textures by the hash of the game texture each replaces, how each
// is loaded (its operation) and whether it is sampled with a half-texel shift,
// the pack-wide defaults, wildcard filters that decide for entries left to
// "auto", and a list of extra files. Read and written with nlohmann-json;
// turning it into a pack's replacement map is `replacement_map.h`'s.
#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace VE64 {

class FileSystem;
struct ReplacementResolvedPath;
using ReplacementMap = std::unordered_map<uint64_t, ReplacementResolvedPath>;
// Relative paths of the images a pack loads while it loads.
using ReplacementPathSet = std::set<std::string>;

enum class ReplacementAutoPath : uint32_t { VE64 = 0, Rice = 1 };
enum class ReplacementOperation : uint32_t { Preload = 0, Stream = 1, Stall = 2, Auto = 3 };
enum class ReplacementShift : uint32_t { None = 0, Half = 1, Auto = 2 };

// The enumerations' texts in the database, by value.
inline constexpr const char* kReplacementAutoPathTexts[] = {"ve64", "rice"};
inline constexpr const char* kReplacementOperationTexts[] = {"preload", "stream", "stall", "auto"};
inline constexpr const char* kReplacementShiftTexts[] = {"none", "half", "auto"};

inline constexpr const char* kDatabaseFileName = "ve64.json";
inline constexpr const char* kLowMipCacheFileName = "ve64-low-mip-cache.bin";
inline constexpr const char* kImageExtensions[] = {".dds", ".png"};  // in their order of preference
inline constexpr uint32_t kConfigurationVersion = 3;
inline constexpr uint32_t kNativeHashVersion = 5;

struct ReplacementConfiguration {
    ReplacementAutoPath autoPath = ReplacementAutoPath::VE64;
    ReplacementOperation defaultOperation = ReplacementOperation::Stream;
    ReplacementShift defaultShift = ReplacementShift::Half;
    uint32_t configurationVersion = kConfigurationVersion;
    uint32_t hashVersion = kNativeHashVersion;
};

struct ReplacementHashes {
    std::string ve64;  // hexadecimal hash text
    std::string rice;  // the key rice-style file names carry
};

struct ReplacementTexture {
    std::string path;  // relative to the pack's root; empty: found by the auto path
    ReplacementHashes hashes;
    ReplacementOperation operation = ReplacementOperation::Auto;
    ReplacementShift shift = ReplacementShift::Auto;
};

struct ReplacementOperationFilter {
    std::string wildcard;
    ReplacementOperation operation = ReplacementOperation::Stream;
};

struct ReplacementShiftFilter {
    std::string wildcard;
    ReplacementShift shift = ReplacementShift::Half;
};

class ReplacementDatabase {
public:
    ReplacementConfiguration configuration;
    std::vector<ReplacementTexture> textures;
    std::vector<ReplacementOperationFilter> operationFilters;
    std::vector<ReplacementShiftFilter> shiftFilters;
    std::vector<std::string> extraFiles;
    // Not in the file: the entries by their ve64 hash (the last of equal ones).
    std::unordered_map<uint64_t, uint32_t> textureIndexByHash;
    // Not in the file: enumeration texts outside their tables met while reading
    // (each read as its table's first value).
    uint32_t unknownEnumerations = 0;

    // Overwrites the entry with the same ve64 hash, else appends; its index.
    uint32_t addReplacement(const ReplacementTexture& texture);
    // A copy of the entry with that hash, or a default entry.
    ReplacementTexture getReplacement(uint64_t hash) const;
    void buildHashMap();
    ReplacementOperation resolveOperation(const std::string& relativePath, ReplacementOperation operation) const;
    ReplacementShift resolveShift(const std::string& relativePath, ReplacementShift shift) const;

    // The pack's map and preload set from this database and the pack's files
    // (replacement_map.cpp). Adds to what the containers hold.
    void resolvePaths(FileSystem& fileSystem, uint32_t directoryIndex, ReplacementMap& map,
                      ReplacementPathSet& preloads) const;
    void refreshOperations(ReplacementMap& map) const;
    void refreshShifts(ReplacementMap& map) const;

    static uint64_t stringToHash(const std::string& text);
    static std::string hashToString(uint64_t hash);
    static std::string removeKnownExtension(const std::string& path);
};

// '?' one character, '*' any run; the whole text, case-sensitively.
bool wildcardMatch(const std::string& text, const std::string& pattern);

// Reading throws nlohmann-json's exceptions.
void from_json(const nlohmann::json& j, ReplacementDatabase& database);
// The database in a database file's bytes: the same result, and the same
// exceptions, as parsing them into a document read by `from_json`, without
// building the document for a database of the usual shape
// (replacement_database_reader.cpp). `direct`, when given, tells whether it was.
ReplacementDatabase readReplacementDatabase(const uint8_t* data, size_t size, bool* direct = nullptr);
void to_json(nlohmann::json& j, const ReplacementDatabase& database);
// Pretty-printed with an indentation of 4 and a newline; false (with "JSON
// writing error: %s" for the library's exceptions) when it cannot be written.
bool writeReplacementDatabase(const ReplacementDatabase& database, std::ostream& stream);

}  // namespace VE64
