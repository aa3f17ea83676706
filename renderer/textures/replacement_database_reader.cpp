// "ve64.json" read event by event straight into the database's records: a pack
// of many thousand textures is read without building the document first. Only
// the shape the database is written in is read so; anything else (a value of
// another type, a key given twice, text that is no JSON) leaves the reading to
// the document and `from_json`, which give the result or the exception.
#include <nlohmann/json.hpp>

#include "renderer/textures/file_system.h"
#include "renderer/textures/replacement_database.h"

namespace VE64 {
namespace {

using nlohmann::json;

// A state machine over the parser's events. key() looks a name up in the table of the open object
// and leaves in expected_ and field_ what value must follow and where it goes; the next value
// event checks itself against expected_ and stores into the last record of the matching list.
// stack_ holds the open containers. Returning false from an event stops the parser, after which
// the half-filled database must be dropped, since records are appended as their objects open.
class DatabaseEvents final : public nlohmann::json_sax<json> {
public:
    // Keeps a reference, so the database must outlive this object.
    explicit DatabaseEvents(ReplacementDatabase& database) : d_(database) {}

    // The configuration from what was read: a key left out has the value it
    // has when the configuration is written without it.
    ReplacementConfiguration configuration() const {
        // No "configuration" object at all gives the struct's defaults, so the shift is Half,
        // whereas an empty object counts as version 1 and gives None.
        if (!configurationGiven_) return ReplacementConfiguration();
        ReplacementConfiguration c = configuration_;
        // The masks are positions in kConfigurationKeys: 1 is "configurationVersion", 2
        // "hashVersion", 16 "defaultShift". The version must be settled first because the shift's
        // fallback depends on it: a file with version 2 and no "defaultShift" gets None, one with
        // version 3 gets Half.
        if (!(configurationSeen_ & 1u)) c.configurationVersion = 1;
        if (!(configurationSeen_ & 2u)) c.hashVersion = 1;
        if (!(configurationSeen_ & 16u))
            c.defaultShift = c.configurationVersion >= 3 ? ReplacementShift::Half : ReplacementShift::None;
        return c;
    }

    bool null() override { return scalar(Scalar::Other); }
    bool boolean(bool) override { return scalar(Scalar::Other); }
    // The parser reports only negative integers here, the others as unsigned, so a negative
    // version number is not read directly.
    bool number_integer(number_integer_t) override { return scalar(Scalar::Other); }
    bool number_unsigned(number_unsigned_t value) override {
        number_ = value;
        return scalar(Scalar::Unsigned);
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(Scalar::Other); }
    bool binary(binary_t&) override { return false; }
    bool string(string_t& value) override {
        // Points into the parser's own string, so it may be used only until this event returns.
        text_ = &value;
        return scalar(Scalar::Text);
    }

    bool start_object(std::size_t) override {
        // Inside a skipped value containers are only counted. The value {"a": [1]} of an unknown
        // key takes the depth through 1, 2, 1 and 0, and leave() ends the skip at 0.
        if (skipDepth_ != 0 || expected_ == Place::Ignored) return ++skipDepth_, true;
        switch (expected_) {
            case Place::Root: return enter(Place::Top);
            case Place::Configuration:
                configurationGiven_ = true;
                return enter(Place::Configuration);
            case Place::Texture:
                // The record is added when its object opens, so the fields that follow can reach
                // it through back(), and an empty object still yields a default entry.
                d_.textures.emplace_back();
                return enter(Place::Texture);
            case Place::Hashes: return enter(Place::Hashes);
            case Place::OperationFilter:
                // The operation given here stands when the filter has no "operation" key.
                d_.operationFilters.push_back({std::string(), ReplacementOperation::Stream});
                return enter(Place::OperationFilter);
            case Place::ShiftFilter:
                d_.shiftFilters.push_back({std::string(), ReplacementShift::Half});
                return enter(Place::ShiftFilter);
            default: return false;
        }
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override {
        if (skipDepth_ != 0 || expected_ == Place::Ignored) return ++skipDepth_, true;
        switch (expected_) {
            case Place::Textures: return enterArray(Place::Texture);
            case Place::OperationFilters: return enterArray(Place::OperationFilter);
            case Place::ShiftFilters: return enterArray(Place::ShiftFilter);
            case Place::ExtraFiles: return enterArray(Place::ExtraFile);
            default: return false;
        }
    }
    bool end_array() override { return leave(); }

    bool key(string_t& name) override {
        if (skipDepth_ != 0) return true;
        // The parser reports keys only inside an object, so the stack is not empty here and its
        // top is that object.
        const Frame& frame = stack_.back();
        const Key* keys = nullptr;
        size_t count = 0;
        switch (frame.place) {
            case Place::Top: keys = kTopKeys, count = std::size(kTopKeys); break;
            case Place::Configuration: keys = kConfigurationKeys, count = std::size(kConfigurationKeys); break;
            case Place::Texture: keys = kTextureKeys, count = std::size(kTextureKeys); break;
            case Place::Hashes: keys = kHashKeys, count = std::size(kHashKeys); break;
            case Place::OperationFilter: keys = kOperationFilterKeys, count = std::size(kOperationFilterKeys); break;
            case Place::ShiftFilter: keys = kShiftFilterKeys, count = std::size(kShiftFilterKeys); break;
            default: return false;
        }
        for (size_t i = 0; i < count; i++)
            if (name == keys[i].name) {
                // The bit is the key's position in its table: "ve64", second in kHashKeys, has bit
                // 2.
                const uint32_t bit = 1u << i;
                if (stack_.back().seen & bit) return false;  // a key given twice: the document's reading decides
                stack_.back().seen |= bit;
                expected_ = keys[i].value;
                field_ = keys[i].field;
                return true;
            }
        // Unknown keys are not recorded, so one may appear twice without ending the direct
        // reading.
        expected_ = Place::Ignored;
        return true;
    }

    // Reports failure by the return value instead of throwing; the exception a caller sees comes
    // from parsing the document afterwards.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Serves both as the kind of an open container in stack_ and as the value expected next.
    // Element marks an open array, whose element shape is in elementOf_; Root also stands for the
    // state in which a key or a container's end comes next.
    enum class Place : uint8_t {
        Root, Top, Configuration, Textures, Texture, Hashes, OperationFilters, OperationFilter, ShiftFilters,
        ShiftFilter, ExtraFiles, ExtraFile, Ignored, Unsigned, Text, Enumeration, Element
    };
    // Other covers null, booleans, negative integers and floating-point numbers, which are
    // accepted only for an enumeration or an ignored key.
    enum class Scalar : uint8_t { Unsigned, Text, Other };
    enum class Field : uint8_t {
        None, ConfigurationVersion, HashVersion, AutoPath, DefaultOperation, DefaultShift, Path, Ve64Legacy, Ve64,
        Rice, TextureOperation, TextureShift, Wildcard, FilterOperation, FilterShift
    };
    struct Key {
        const char* name;
        Place value;  // what the key's value must be
        Field field;
    };
    struct Frame {
        Place place;
        uint32_t seen = 0;  // the known keys met, by their place in the key table
    };
    // The order of the key tables matters: a position decides the bit in Frame::seen, and
    // configuration() and assignText() test some bits by number. Inserting or reordering keys
    // changes those numbers, and a table can hold at most 32 keys.
    static constexpr Key kTopKeys[] = {{"configuration", Place::Configuration, Field::None},
                                       {"textures", Place::Textures, Field::None},
                                       {"operationFilters", Place::OperationFilters, Field::None},
                                       {"shiftFilters", Place::ShiftFilters, Field::None},
                                       {"extraFiles", Place::ExtraFiles, Field::None}};
    static constexpr Key kConfigurationKeys[] = {
        {"configurationVersion", Place::Unsigned, Field::ConfigurationVersion},
        {"hashVersion", Place::Unsigned, Field::HashVersion},
        {"autoPath", Place::Enumeration, Field::AutoPath},
        {"defaultOperation", Place::Enumeration, Field::DefaultOperation},
        {"defaultShift", Place::Enumeration, Field::DefaultShift}};
    static constexpr Key kTextureKeys[] = {{"path", Place::Text, Field::Path},
                                           {"hashes", Place::Hashes, Field::None},
                                           {"operation", Place::Enumeration, Field::TextureOperation},
                                           {"shift", Place::Enumeration, Field::TextureShift}};
    static constexpr Key kHashKeys[] = {{"ve64v1", Place::Text, Field::Ve64Legacy},
                                        {"ve64", Place::Text, Field::Ve64},
                                        {"rice", Place::Text, Field::Rice}};
    static constexpr Key kOperationFilterKeys[] = {{"wildcard", Place::Text, Field::Wildcard},
                                                   {"operation", Place::Enumeration, Field::FilterOperation}};
    static constexpr Key kShiftFilterKeys[] = {{"wildcard", Place::Text, Field::Wildcard},
                                               {"shift", Place::Enumeration, Field::FilterShift}};

    bool enter(Place place) {
        stack_.push_back({place});
        expected_ = Place::Root;  // a key comes first
        return true;
    }
    // Pushes on both stacks; leave() pops elementOf_ only for an Element frame, which keeps the
    // two in step.
    bool enterArray(Place element) {
        stack_.push_back({Place::Element});
        elementOf_.push_back(element);
        expected_ = element;
        return true;
    }
    bool leave() {
        if (skipDepth_ != 0) {
            if (--skipDepth_ == 0) valueDone();
            return true;
        }
        // A copy, because the frame is popped before its contents are used.
        const Frame frame = stack_.back();
        stack_.pop_back();
        const Place place = frame.place;
        // Saved here because the frame is gone by the time configuration() is called, which must
        // be after the whole file was read.
        if (place == Place::Configuration) configurationSeen_ = frame.seen;
        // Must come before valueDone(), which looks at the container that is now on top.
        if (place == Place::Element) elementOf_.pop_back();
        valueDone();
        return true;
    }
    // After a value: inside an array the next element has the array's shape.
    void valueDone() {
        expected_ = !stack_.empty() && stack_.back().place == Place::Element ? elementOf_.back() : Place::Root;
    }

    bool scalar(Scalar kind) {
        if (skipDepth_ != 0) return true;
        const Place expected = expected_;
        if (expected == Place::Ignored) return valueDone(), true;
        // Only the two version fields are unsigned. The cast keeps the low 32 bits, so 4294967299
        // is stored as 3.
        if (expected == Place::Unsigned && kind == Scalar::Unsigned) {
            (field_ == Field::ConfigurationVersion ? configuration_.configurationVersion
                                                   : configuration_.hashVersion) = static_cast<uint32_t>(number_);
        } else if (expected == Place::Text && kind == Scalar::Text) {
            assignText(*text_);
        } else if (expected == Place::ExtraFile && kind == Scalar::Text) {
            d_.extraFiles.push_back(*text_);
            return true;  // the next element is a file too
        } else if (expected == Place::Enumeration) {
            // A value that is no text is passed as null, since text_ may still point to an earlier
            // string.
            assignEnumeration(kind == Scalar::Text ? text_ : nullptr);
        } else {
            return false;
        }
        valueDone();
        return true;
    }

    void assignText(const std::string& text) {
        switch (field_) {
            case Field::Path: d_.textures.back().path = text; break;
            case Field::Ve64Legacy:  // "ve64" wins whichever comes first
                // Bit 2 is "ve64" in kHashKeys. If "ve64" came first, the bit is set and this text
                // is dropped; if it comes later, its own case overwrites this one.
                if (!(stack_.back().seen & 2u)) d_.textures.back().hashes.ve64 = text;
                break;
            case Field::Ve64: d_.textures.back().hashes.ve64 = text; break;
            case Field::Rice: d_.textures.back().hashes.rice = text; break;
            // Both filter kinds share Field::Wildcard, so the open frame tells which list is
            // meant. A texture's path, in contrast, is stored as written and has its slashes
            // converted in resolvePaths().
            default:  // the wildcard of the filter being read
                (stack_.back().place == Place::OperationFilter ? d_.operationFilters.back().wildcard
                                                               : d_.shiftFilters.back().wildcard) = forwardSlashes(text);
                break;
        }
    }

    // A text outside the table, or a value that is no text, reads as the
    // table's first value and is counted.
    template <size_t N>
    uint32_t enumerationIndex(const std::string* text, const char* const (&texts)[N]) {
        // The index is cast straight to the enumeration, so each table must follow its
        // enumeration's values: "stall" gives 2, which is Stall. The comparison is case-sensitive,
        // so "Stall" gives 0, which is Preload, and is counted.
        if (text != nullptr)
            for (size_t i = 0; i < N; i++)
                if (*text == texts[i]) return static_cast<uint32_t>(i);
        d_.unknownEnumerations++;
        return 0;
    }
    void assignEnumeration(const std::string* text) {
        switch (field_) {
            case Field::AutoPath:
                configuration_.autoPath = ReplacementAutoPath(enumerationIndex(text, kReplacementAutoPathTexts));
                break;
            case Field::DefaultOperation:
                configuration_.defaultOperation =
                    ReplacementOperation(enumerationIndex(text, kReplacementOperationTexts));
                break;
            case Field::DefaultShift:
                configuration_.defaultShift = ReplacementShift(enumerationIndex(text, kReplacementShiftTexts));
                break;
            case Field::TextureOperation:
                d_.textures.back().operation = ReplacementOperation(enumerationIndex(text, kReplacementOperationTexts));
                break;
            case Field::TextureShift:
                d_.textures.back().shift = ReplacementShift(enumerationIndex(text, kReplacementShiftTexts));
                break;
            case Field::FilterOperation:
                d_.operationFilters.back().operation =
                    ReplacementOperation(enumerationIndex(text, kReplacementOperationTexts));
                break;
            // The remaining enumeration field is a shift filter's "shift".
            default:
                d_.shiftFilters.back().shift = ReplacementShift(enumerationIndex(text, kReplacementShiftTexts));
                break;
        }
    }

    ReplacementDatabase& d_;
    // Kept apart from the database until the end, because the fallbacks for missing keys depend on
    // a version that may come after them in the file.
    ReplacementConfiguration configuration_;
    bool configurationGiven_ = false;
    uint32_t configurationSeen_ = 0;  // the configuration's keys met
    std::vector<Frame> stack_;
    std::vector<Place> elementOf_;  // per open array, the shape of its elements
    Place expected_ = Place::Root;  // what the next value must be
    Field field_ = Field::None;
    size_t skipDepth_ = 0;  // inside the value of a key that is not read
    uint64_t number_ = 0;
    const std::string* text_ = nullptr;
};

}  // namespace

ReplacementDatabase readReplacementDatabase(const uint8_t* data, size_t size, bool* direct) {
    ReplacementDatabase database;
    DatabaseEvents events(database);
    bool read = false;
    try {
        // Fills the database while parsing; false means that an event refused its value or the
        // text is not valid JSON.
        read = json::sax_parse(data, data + size, &events);
    } catch (const json::exception&) {
        read = false;
    }
    // Set before the fallback, so the caller's flag is written even when that throws.
    if (direct != nullptr) *direct = read;
    // Starts again from the first byte with a new database, so nothing of the partial one reaches
    // the result.
    if (!read) return json::parse(data, data + size).get<ReplacementDatabase>();
    database.configuration = events.configuration();
    // Must follow configuration(), which needs the file's own version to choose the default shift.
    // A version 2 file thus keeps the shift None but is held as version 3, while hashVersion stays
    // as read.
    database.configuration.configurationVersion = kConfigurationVersion;
    // The events append to the textures without indexing them, so the index is built once the list
    // is complete.
    database.buildHashMap();
    return database;
}

}  // namespace VE64
