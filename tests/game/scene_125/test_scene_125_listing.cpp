// Scene 125's listing against the scene's tables: every step's routine address
// as the module lays them out, the rests (and those no step leads to), the
// message steps the camera and the cast wait on, the values of the camera's
// shots and times, of the cast's requests and placements, of the fades and of
// the message script written out again from the listing, and code file 51's
// rows, none twice.
#include <set>
#include <tuple>
#include <vector>

#include "game/code_files.h"
#include "game/scene_125/camera.h"
#include "game/scene_125/fades.h"
#include "game/scene_125/kind285.h"
#include "game/scene_125/kind328.h"
#include "game/scene_125/kind41.h"
#include "game/scene_125/kind45.h"
#include "game/scene_125/lights.h"
#include "game/scene_125/messages.h"
#include "game/scene_125/pulses.h"
#include "game/scene_125/scene_125.h"
#include "game/scene_125/stage.h"
#include "game/vram/scene_125.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_125_listing_test {

namespace s125 = game::scene_125;
using namespace game::steps;  // NOLINT: the forms the tables hold
using script_seen::forms_of;
using script_seen::vrams;
using V = std::vector<uint32_t>;

// n routines of 16 bytes from `from`.
V run16(uint32_t from, uint32_t n) {
    // The k-th entry is from + 16 * k, so run16(0x801E2AE4, 6) ends at 0x801E2B34, and 16 bytes
    // further on is 0x801E2B44, where the light script's list begins. With n = 0 the result is
    // empty.
    V out;
    for (uint32_t k = 0; k < n; ++k) out.push_back(from + 16 * k);
    return out;
}
// Joins the parts in the order given, which must be step order because the lists are later
// compared entry by entry. It lets a list with uneven spacing end in a run16 tail, as the camera,
// kind 45 and kind 328 lists do.
V cat(std::initializer_list<V> parts) {
    V out;
    for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

using Listed = gametest::ListedSteps;

// One row per script: its name, the addresses read out of its table, and the same addresses
// written out by hand. An entry's position is its step number, so the camera's step 24 is the 25th
// address, 0x801E2AD4, and run16 supplies steps 25 to 30. Leaving out or adding an address shifts
// every later step of that script. CodeFile51HoldsEveryStepOnceInsideTheModule counts the same
// handwritten lists.
std::vector<Listed> listed() {
    return {
        {"camera", vrams<&s125::camera_script>(),
         cat({{0x801E1CDC, 0x801E1D78, 0x801E1E90, 0x801E1EE0, 0x801E2008, 0x801E2058, 0x801E2124, 0x801E21A8, 0x801E22B4,
               0x801E22C4, 0x801E22D4, 0x801E2328, 0x801E23C4, 0x801E2418, 0x801E246C, 0x801E24CC, 0x801E2520, 0x801E2530,
               0x801E2540, 0x801E258C, 0x801E2638, 0x801E26BC, 0x801E281C, 0x801E29B0, 0x801E2AD4},
              run16(0x801E2AE4, 6)})},
        {"light", vrams<&s125::light_script>(),
         {0x801E2B44, 0x801E2B80, 0x801E2C0C, 0x801E2C1C, 0x801E2C2C, 0x801E2C3C, 0x801E2C4C, 0x801E2C5C}},
        {"set", vrams<&s125::set_script>(),
         {0x801E2C6C, 0x801E2CA8, 0x801E34F4, 0x801E354C, 0x801E360C, 0x801E3660, 0x801E372C, 0x801E373C, 0x801E374C, 0x801E375C,
          0x801E376C}},
        {"panel", vrams<&s125::panel_script>(),
         {0x801E377C, 0x801E37C0, 0x801E37D0, 0x801E37E0, 0x801E37F0, 0x801E3800, 0x801E3858, 0x801E3920, 0x801E397C,
          0x801E3A48, 0x801E3A58}},
        {"pulse", vrams<&s125::pulse_script>(), {0x801E3A68, 0x801E43B8, 0x801E4414, 0x801E444C, 0x801E4484, 0x801E44BC}},
        {"kind 41", vrams<&s125::kind41_script>(),
         {0x801E44F4, 0x801E45F8, 0x801E46A4, 0x801E476C, 0x801E477C, 0x801E47E0, 0x801E4840, 0x801E4864, 0x801E48B0,
          0x801E48FC, 0x801E497C, 0x801E498C, 0x801E49D4, 0x801E49E4, 0x801E4A38, 0x801E4A48, 0x801E4A58, 0x801E4A68,
          0x801E4ACC, 0x801E4B24, 0x801E4B34, 0x801E4B98, 0x801E4BF0, 0x801E4C48, 0x801E4CA0, 0x801E4D04, 0x801E4D5C,
          0x801E4DB4, 0x801E4E0C, 0x801E4E70, 0x801E4EC8}},
        {"kind 45", vrams<&s125::kind45_script>(),
         cat({{0x801E4ED8, 0x801E4F1C, 0x801E4FF4, 0x801E5004, 0x801E504C, 0x801E50B8, 0x801E5110, 0x801E5120, 0x801E5130,
               0x801E5140, 0x801E5194, 0x801E51A4, 0x801E51EC, 0x801E51FC, 0x801E5250, 0x801E5260, 0x801E5270, 0x801E5280,
               0x801E52E4, 0x801E533C, 0x801E534C, 0x801E53B0, 0x801E5408, 0x801E5460, 0x801E54B8, 0x801E551C, 0x801E5574,
               0x801E5584, 0x801E55E4, 0x801E5644, 0x801E5790, 0x801E57D8, 0x801E5830, 0x801E5840, 0x801E58A0, 0x801E5900},
              run16(0x801E5A18, 5)})},
        {"kind 328", vrams<&s125::kind328_script>(),
         cat({{0x801E5A68, 0x801E5AAC, 0x801E5B98, 0x801E5BA8, 0x801E5BF4, 0x801E5C04, 0x801E5C14, 0x801E5C24, 0x801E5C34,
               0x801E5C60, 0x801E5C98, 0x801E5CF0, 0x801E5D00, 0x801E5D5C, 0x801E5D8C, 0x801E5D9C},
              run16(0x801E5DAC, 5)})},
        {"kind 285", vrams<&s125::kind285_script>(),
         {0x801E5DFC, 0x801E5E40, 0x801E5F38, 0x801E5F48, 0x801E5F58, 0x801E5F68, 0x801E5F78, 0x801E5FD4, 0x801E6004,
          0x801E6014, 0x801E6024, 0x801E6034, 0x801E610C, 0x801E611C, 0x801E6180, 0x801E61E4, 0x801E6314, 0x801E63CC,
          0x801E6470, 0x801E65AC, 0x801E66DC}},
        {"fade", vrams<&s125::fade_script>(),
         {0x801E678C, 0x801E6814, 0x801E6844, 0x801E6854, 0x801E6864, 0x801E6874, 0x801E6884, 0x801E6914, 0x801E693C}},
        {"message", vrams<&s125::message_script>(),
         {0x801E694C, 0x801E695C, 0x801E6990, 0x801E69C0, 0x801E6A24, 0x801E6A54, 0x801E6A88, 0x801E6AB8, 0x801E6AE0,
          0x801E6B44, 0x801E6B74, 0x801E6B9C, 0x801E6BEC, 0x801E6C1C, 0x801E6C50, 0x801E6C80, 0x801E6CA8, 0x801E6CF8,
          0x801E6D28, 0x801E6D50, 0x801E6D60}},
    };
}

// Whole lists are compared, so a missing, extra or swapped step fails as surely as a wrong
// address, and the name printed with the failure tells which of the eleven scripts it was.
TEST(Scene125Listing, EachStepIsAtItsRoutineInStepOrder) {
    for (const Listed& s : listed()) EXPECT_EQ(s.got, s.want) << s.name;
    EXPECT_TRUE(script_seen::marks<&s125::set_script>().empty());
}

// Each script's rest, and those after it that no step leads to (each returning its own number).
TEST(Scene125Listing, TheScriptsRestWhereTheModuleHoldsThem) {
    // Picks the rows that stay on their own step whether they hold or move on: stay and next both
    // equal the row's index, and the row isn't marked later. One row may stand for several steps
    // in a run, so it is spread out by its count: index 24 with count 7 would give 24 to 30.
    const auto rests = [](const auto& info) {
        std::vector<int32_t> out;
        for (const auto& r : info)
            for (uint32_t k = 0; k < r.count; ++k)
                if (!r.later && r.stay == r.index && r.next == r.index) out.push_back(r.index + static_cast<int32_t>(k));
        return out;
    };
    // The first number in each list is the step the script comes to rest on; those after it are
    // the ones no step leads to. Here 24 is the last address written singly in listed(), and 25 to
    // 30 are the six from run16. The program test's all_rest() waits for these same first numbers,
    // so the two must change together.
    EXPECT_EQ(rests(script_seen::info_of<&s125::camera_script>), (std::vector<int32_t>{24, 25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::light_script>), (std::vector<int32_t>{7}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::set_script>), (std::vector<int32_t>{9, 10}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::panel_script>), (std::vector<int32_t>{9, 10}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::pulse_script>), (std::vector<int32_t>{5}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::kind41_script>), (std::vector<int32_t>{30}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::kind45_script>), (std::vector<int32_t>{36, 37, 38, 39, 40}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::kind328_script>), (std::vector<int32_t>{16, 17, 18, 19, 20}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::kind285_script>), (std::vector<int32_t>{20}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::fade_script>), (std::vector<int32_t>{8}));
    EXPECT_EQ(rests(script_seen::info_of<&s125::message_script>), (std::vector<int32_t>{20}));
    // The second argument is the script's first rest, as in the lists above: 24, 36 and 16. These
    // are the three scripts whose address lists end in a run16 tail.
    script_seen::expect_next_or_rest(script_seen::info_of<&s125::camera_script>, 24);
    script_seen::expect_next_or_rest(script_seen::info_of<&s125::kind45_script>, 36);
    script_seen::expect_next_or_rest(script_seen::info_of<&s125::kind328_script>, 16);
}

// The camera and the kind-41 and kind-45 scripts meet the message script at its steps 4, 9, 12 and 17.
TEST(Scene125Listing, TheMeetingsAreOnTheMessageScriptsWaitSteps) {
    // These are step numbers of the message script, not of the script that waits. Inserting a step
    // into the message script moves them in all three waiting scripts, and in wait_tests below, at
    // once.
    EXPECT_EQ(script_seen::seen<&s125::camera_script>().thresholds, (std::vector<int32_t>{4, 9, 12, 17}));
    EXPECT_EQ(script_seen::seen<&s125::kind41_script>().thresholds, (std::vector<int32_t>{4, 9}));
    EXPECT_EQ(script_seen::seen<&s125::kind45_script>().thresholds, (std::vector<int32_t>{4, 9}));
    const auto m = script_seen::seen<&s125::message_script>();
    // Each pair is a list's address and its number of entries. The first two meetings have three,
    // for the camera, kind 41 and kind 45; the last two have one, because only the camera waits at
    // 12 and 17. The lists stand end to end at 12 bytes an entry: 0x801E753C + 3 * 12 =
    // 0x801E7560.
    EXPECT_EQ(m.lists, (std::vector<std::pair<uint32_t, uint32_t>>{{0x801E753C, 3}, {0x801E7560, 3}, {0x801E7584, 1}, {0x801E7590, 1}}));
    EXPECT_EQ(m.messages, (V{0x801E6D70, 0x801E6DC8, 0x801E6E8C}));
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{4, 9, 12, 17}));
}

// Turns values into their raw 32 bits, so that floats must match bit for bit and no tolerance
// creeps in; even 0.0 and -0.0 differ here. Operands given by address go through the same path,
// and this test states no float value for them.
std::vector<uint32_t> raw(std::initializer_list<Val> values) {
    std::vector<uint32_t> out;
    for (const Val v : values) out.push_back(v.raw);
    return out;
}
// Marks an operand that the listing takes from the module's data instead of writing as a literal.
// The addresses used below lie within 0x801E77F0 to 0x801E794C, the range the program test fills
// with its own made-up floats.
Val w(uint32_t a) { return word(a); }

// Every fixed shot, every clock time and every placement of the camera
// script, written out again from the listing.
TEST(Scene125Listing, TheCameraScriptHoldsTheListedShotsTimesAndPlacements) {
    // Each row is the step and seven values in a fixed order: fovy, the eye's x, y and z, then the
    // look point's x, y and z. The expected rows must keep that order, since raw() drops the field
    // names.
    std::vector<std::pair<int32_t, V>> cuts;
    for (const auto& [step, c] : forms_of<CameraCut>(s125::camera_script))
        cuts.push_back({step, raw({c.fovy, c.eye.x, c.eye.y, c.eye.z, c.look.x, c.look.y, c.look.z})});
    EXPECT_EQ(cuts, (std::vector<std::pair<int32_t, V>>{
                        {6, raw({w(0x801E7848), w(0x801E784C), w(0x801E7850), 14.4f, w(0x801E7854), w(0x801E7858), 2.0f})},
                        {7, raw({w(0x801E785C), 0.0f, w(0x801E7860), 60.3f, 0.0f, 12.5f, 113.7f})},
                        {11, raw({w(0x801E7864), w(0x801E7868), 7.5f, 118.1f, w(0x801E786C), w(0x801E7870), 58.3f})},
                        {14, raw({w(0x801E7874), 0.0f, 11.0f, 72.8f, 0.0f, w(0x801E7878), 113.7f})},
                        {20, raw({w(0x801E7898), w(0x801E789C), w(0x801E78A0), 66.4f, w(0x801E78A4), w(0x801E78A8), 86.6f})},
                        {21, raw({w(0x801E78AC), w(0x801E78B0), 17.0f, 10.9f, w(0x801E78B4), 15.0f, -10.2f})},
                        {22, raw({w(0x801E78C8), w(0x801E78CC), w(0x801E78D0), 68.2f, w(0x801E78D4), w(0x801E78D8), 44.8f})},
                        {23, raw({w(0x801E78EC), w(0x801E78F0), w(0x801E78F4), 3.9f, w(0x801E78F8), w(0x801E78FC), 45.7f})}}));
    // Ties the decimal literals used above to the bit patterns in the listing, paired by position:
    // 14.4f must be 0x41666666 and -10.2f must be 0xC1233333. Without this, a decimal mistyped the
    // same way in the table and in the expected rows would go unnoticed.
    EXPECT_EQ(raw({14.4f, 60.3f, 118.1f, 58.3f, 72.8f, 66.4f, 86.6f, 10.9f, -10.2f, 68.2f, 44.8f, 3.9f, 45.7f}),
              (V{0x41666666, 0x42713333, 0x42EC3333, 0x42693333, 0x4291999A, 0x4284CCCD, 0x42AD3333, 0x412E6666, 0xC1233333,
                 0x42886666, 0x42333333, 0x4079999A, 0x4236CCCD}))
        << "the listing's bits";
    // Times are in microseconds and listed in step order, which isn't time order: step 7 has
    // 8'399'999 and step 18 has 1'000'000. Values one short of a round number are meant literally;
    // rounding 8'399'999 up to 8'400'000 fails the comparison.
    std::vector<std::pair<int32_t, uint64_t>> clocks;
    for (const auto& [step, t] : forms_of<Clock>(s125::camera_script)) clocks.push_back({step, t.us});
    EXPECT_EQ(clocks, (std::vector<std::pair<int32_t, uint64_t>>{{0, 0},
                                                                  {2, 1'899'999},
                                                                  {4, 3'400'000},
                                                                  {6, 7'400'000},
                                                                  {7, 8'399'999},
                                                                  {18, 1'000'000},
                                                                  {20, 29'500'000},
                                                                  {21, 34'500'000},
                                                                  {22, 44'000'000},
                                                                  {23, 48'299'999}}));
    // The camera script also places cast members when it changes shot: member 2 at step 7, members
    // 0 and 1 at step 21, 1 and 3 at step 22, and 3 again at step 23. Two placements in one step
    // are compared in the order the table holds them.
    std::vector<std::tuple<int32_t, int32_t, V, uint16_t>> places;
    for (const auto& [step, p] : forms_of<Place>(s125::camera_script)) places.push_back({step, p.member, raw({p.x, p.y, p.z}), p.angle});
    using P = std::tuple<int32_t, int32_t, V, uint16_t>;
    EXPECT_EQ(places, (std::vector<P>{P{7, 2, raw({0.0f, 2.0f, 95.0f}), 4096},
                                      P{21, 0, raw({w(0x801E78B8), 0.0f, w(0x801E78BC)}), 0},
                                      P{21, 1, raw({w(0x801E78C0), 0.0f, w(0x801E78C4)}), 0},
                                      P{22, 1, raw({w(0x801E78DC), 0.0f, w(0x801E78E0)}), 4096},
                                      P{22, 3, raw({w(0x801E78E4), 0.0f, w(0x801E78E8)}), 4096},
                                      P{23, 3, raw({w(0x801E7900), 0.0f, 69.0f}), 4096}}));
    // Each path timer is started one step before the path that runs on it: 0 and 1, 2 and 3, 4 and
    // 5, 18 and 19. The fovy checks inside the loops would pass on an empty table, so the step
    // lists compared afterwards are what prove that the forms are there.
    std::vector<int32_t> starts, paths;
    for (const auto& [step, t] : forms_of<PathTimerStart>(s125::camera_script)) {
        starts.push_back(step);
        EXPECT_TRUE(t.fovy);
    }
    for (const auto& [step, p] : forms_of<CameraPath>(s125::camera_script)) {
        paths.push_back(step);
        EXPECT_TRUE(p.fovy);
    }
    EXPECT_EQ(starts, (std::vector<int32_t>{0, 2, 4, 18}));
    EXPECT_EQ(paths, (std::vector<int32_t>{1, 3, 5, 19}));
    // The last path is step 19, as the list above requires; a path added after it would have to be
    // skipped here. It runs from 0.0 to 28.5 seconds, and step 18's clock is at 1.0 second, which
    // gives the 29.5 seconds of step 20's clock. The look point's z and the fovy use the same
    // address at both ends, so they begin and end equal.
    const auto p19 = forms_of<CameraPath>(s125::camera_script).back().second;
    EXPECT_EQ(raw({p19.t0, p19.t1, p19.eye0.x, p19.eye0.y, p19.eye0.z, p19.eye1.x, p19.eye1.y, p19.eye1.z, p19.look0.x, p19.look0.y,
                   p19.look0.z, p19.look1.x, p19.look1.y, p19.look1.z, p19.fovy0, p19.fovy1}),
              raw({0.0f, 28.5f, 0.0f, 11.0f, w(0x801E7884), 0.0f, w(0x801E7888), w(0x801E788C), 0.0f, w(0x801E7890), w(0x801E787C),
                   0.0f, w(0x801E7894), w(0x801E787C), w(0x801E7880), w(0x801E7880)}));
    const auto nears = forms_of<CameraNear>(s125::camera_script);
    // This one stops the test on failure, because the next line indexes the first element. The
    // bits 0x40A00000 are 5.0 as a float.
    ASSERT_EQ(nears.size(), 1u);
    EXPECT_EQ(nears[0].second.d.raw, 0x40A00000u);
}

// Every animation and transition request of the four cast scripts, written
// out again from the listing: (step, transition, slot, animation, h1, h2, f).
using Req = std::tuple<int32_t, bool, int32_t, uint32_t, uint16_t, uint16_t, uint32_t>;
// The script is a template argument, so tables of different types share one body. The float is
// kept as its raw bits, which makes the tuple comparison exact.
template <const auto* S>
std::vector<Req> requests() {
    std::vector<Req> out;
    for (const auto& [step, r] : forms_of<AnimRequest>(*S)) out.push_back({step, r.transition, r.slot, r.id, r.h1, r.h2, r.f.raw});
    return out;
}
// Gives the bits of a float literal in the form requests() stores them: b(10.0f) is 0x41200000.
uint32_t b(float f) { return Val(f).raw; }

// Within a script the slot stays the same: 0 for kind 41, 1 for kind 45, 2 for kind 328 and 3 for
// kind 285, matching the member each one places further down. Each transition request is followed,
// one step later, by a plain request for the same animation, so an id changed in one row has to
// change in its partner too.
TEST(Scene125Listing, TheCastScriptsRequestTheListedAnimations) {
    EXPECT_EQ(requests<&s125::kind41_script>(),
              (std::vector<Req>{{2, false, 0, 0x0348007A, 0, 256, b(10.0f)}, {4, true, 0, 0x0348005F, 0, 0, b(5.0f)},
                                {5, false, 0, 0x0348005F, 0, 0, b(3.0f)},   {11, false, 0, 0x04100026, 0, 256, b(3.0f)},
                                {17, true, 0, 0x01B80026, 0, 0, b(5.0f)},   {18, false, 0, 0x01B80026, 0, 256, b(3.0f)},
                                {20, true, 0, 0x01B80028, 0, 0, b(5.0f)},   {21, false, 0, 0x01B80028, 0, 0, b(3.0f)},
                                {22, true, 0, 0x01B80029, 0, 0, b(20.0f)},  {23, false, 0, 0x01B80029, 0, 256, b(10.0f)},
                                {24, true, 0, 0x01B8002A, 0, 0, b(5.0f)},   {25, false, 0, 0x01B8002A, 0, 0, b(3.0f)},
                                {26, true, 0, 0x01B8002B, 0, 0, b(5.0f)},   {27, false, 0, 0x01B8002B, 0, 256, b(10.0f)},
                                {28, true, 0, 0x01B80026, 0, 0, b(5.0f)},   {29, false, 0, 0x01B80026, 0, 0, b(3.0f)}}));
    // Animation 0x04100000 is requested twice, at steps 27 and 28 and again at 33 and 34. Those
    // are the two moves whose length the program test measures and for which its play_walks()
    // writes the walking frames.
    EXPECT_EQ(requests<&s125::kind45_script>(),
              (std::vector<Req>{{1, false, 1, 0x02A80046, 0, 256, b(3.0f)},  {4, true, 1, 0x04100034, 0, 0, b(5.0f)},
                                {5, false, 1, 0x04100034, 0, 0, b(3.0f)},    {11, false, 1, 0x03480028, 0, 256, b(10.0f)},
                                {17, true, 1, 0x01B80027, 0, 0, b(5.0f)},    {18, false, 1, 0x01B80027, 0, 256, b(10.0f)},
                                {20, true, 1, 0x01B8002C, 0, 0, b(10.0f)},   {21, false, 1, 0x01B8002C, 0, 0, b(5.0f)},
                                {22, true, 1, 0x01B8002D, 0, 0, b(5.0f)},    {23, false, 1, 0x01B8002D, 0, 256, b(9.0f)},
                                {24, true, 1, 0x01B8002E, 0, 0, b(5.0f)},    {25, false, 1, 0x01B8002E, 0, 0, b(5.0f)},
                                {27, true, 1, 0x04100000, 0, 0, b(5.0f)},    {28, false, 1, 0x04100000, 0, 256, b(1.0f)},
                                {30, true, 1, 0x02A80045, 0, 0, b(5.0f)},    {31, false, 1, 0x02A80045, 0, 256, b(10.0f)},
                                {33, true, 1, 0x04100000, 0, 0, b(5.0f)},    {34, false, 1, 0x04100000, 0, 256, b(1.0f)}}));
    EXPECT_EQ(requests<&s125::kind328_script>(),
              (std::vector<Req>{{1, false, 2, 0x0320005B, 0, 1, b(1.0f)}, {10, false, 2, 0x0320005C, 0, 0, b(4.0f)}}));
    EXPECT_EQ(requests<&s125::kind285_script>(),
              (std::vector<Req>{{1, false, 3, 0x0191009E, 0, 256, b(4.0f)}, {13, true, 3, 0x01B80047, 0, 0, b(30.0f)},
                                {14, false, 3, 0x01B80047, 0, 4352, b(6.0f)}}));
    // The clock times and the other scripts' steps the cast waits on.
    std::vector<std::pair<int32_t, uint64_t>> clocks;
    // Scripts share one list by adding 100, 200 or 300 to the step, so 103 is kind 45's step 3 and
    // 212 is kind 328's step 12. The longest cast script has 41 steps, so the ranges can't
    // overlap.
    for (const auto& [step, t] : forms_of<Clock>(s125::kind41_script)) clocks.push_back({step, t.us});
    for (const auto& [step, t] : forms_of<Clock>(s125::kind45_script)) clocks.push_back({100 + step, t.us});
    for (const auto& [step, t] : forms_of<Clock>(s125::kind328_script)) clocks.push_back({200 + step, t.us});
    for (const auto& [step, t] : forms_of<Clock>(s125::kind285_script)) clocks.push_back({300 + step, t.us});
    // Several of these times are also camera times: 7'400'000 is the camera's step 6, 29'500'000
    // its step 20 and 44'000'000 its step 22. Changing one side alone would pull the cast's
    // actions away from the shots they go with.
    EXPECT_EQ(clocks, (std::vector<std::pair<int32_t, uint64_t>>{
                          {4, 7'400'000}, {20, 36'500'000}, {24, 40'000'000}, {28, 44'000'000}, {103, 7'400'000},
                          {120, 38'000'000}, {124, 42'000'000}, {209, 0}, {212, 1'000'000}, {311, 29'500'000}, {313, 32'500'000}}));
    using A = std::tuple<int32_t, int32_t, int32_t, int32_t>;
    std::vector<A> waits;
    // Waits on actor 7, the messages, are left out because
    // TheMeetingsAreOnTheMessageScriptsWaitSteps already covers them.
    const auto add_waits = [&](int32_t base, const auto& found) {
        for (const auto& [step, t] : found)
            if (t.actor != 7) waits.push_back({base + step, t.actor, t.slot, t.step});
    };
    add_waits(0, forms_of<ActorStep>(s125::kind41_script));
    add_waits(100, forms_of<ActorStep>(s125::kind45_script));
    add_waits(200, forms_of<ActorStep>(s125::kind328_script));
    add_waits(300, forms_of<ActorStep>(s125::kind285_script));
    add_waits(400, forms_of<ActorStep>(s125::panel_script));
    // A row reads: waiting step, then the actor, slot and step it waits on. So {17, 0, 0, 22} is
    // kind 41's step 17 waiting on the camera's step 22. The rows 405 and 133 form a handshake:
    // the panel's step 5 waits on kind 45's step 33, which in turn waits on the panel's step 7.
    // The scripts can pass each other only while both numbers fit.
    EXPECT_EQ(waits, (std::vector<A>{{17, 0, 0, 22}, {117, 0, 0, 22}, {127, 0, 0, 23}, {133, 3, 1, 7}, {203, 0, 0, 8},
                                     {306, 4, 2, 14}, {316, 0, 0, 23}, {318, 0, 0, 24}, {405, 4, 1, 33}}));
    // Each cast script places only its own member. Kinds 328 and 285 start at x = 5120.0 and are
    // brought to x = 0.0 later, kind 285 by its own step 11 and kind 328 by the camera script's
    // step 7.
    std::vector<std::tuple<int32_t, int32_t, V, uint16_t>> places;
    for (const auto& [step, p] : forms_of<Place>(s125::kind41_script)) places.push_back({step, p.member, raw({p.x, p.y, p.z}), p.angle});
    for (const auto& [step, p] : forms_of<Place>(s125::kind45_script)) places.push_back({100 + step, p.member, raw({p.x, p.y, p.z}), p.angle});
    for (const auto& [step, p] : forms_of<Place>(s125::kind328_script)) places.push_back({200 + step, p.member, raw({p.x, p.y, p.z}), p.angle});
    for (const auto& [step, p] : forms_of<Place>(s125::kind285_script)) places.push_back({300 + step, p.member, raw({p.x, p.y, p.z}), p.angle});
    using P = std::tuple<int32_t, int32_t, V, uint16_t>;
    EXPECT_EQ(places, (std::vector<P>{P{2, 0, raw({w(0x801E7904), 0.0f, w(0x801E7908)}), 1024},
                                      P{101, 1, raw({w(0x801E790C), 0.0f, w(0x801E7910)}), 2048},
                                      P{201, 2, raw({5120.0f, 4.0f, 95.0f}), 4096}, P{301, 3, raw({5120.0f, 0.0f, 95.0f}), 4096},
                                      P{311, 3, raw({0.0f, 0.0f, 95.0f}), 4096}}));
}

// The fades and the set's sounds.
TEST(Scene125Listing, TheFadesAndSoundsAreTheListedOnes) {
    // The three colour parts are joined with OR, so a single 0 proves that red, green and blue are
    // all zero, which is black.
    std::vector<std::tuple<int32_t, int32_t, uint16_t, uint16_t, uint8_t>> fades;
    for (const auto& [step, f] : forms_of<FadeBegin>(s125::fade_script)) fades.push_back({step, f.r | f.g | f.b, f.frames, f.hold, f.mode});
    EXPECT_EQ(fades, (std::vector<std::tuple<int32_t, int32_t, uint16_t, uint16_t, uint8_t>>{{0, 0, 9, 0, 2}, {6, 0, 15, 0, 1}}));
    std::vector<std::pair<int32_t, uint64_t>> clocks;
    for (const auto& [step, t] : forms_of<Clock>(s125::fade_script)) clocks.push_back({step, t.us});
    // The closing fade's time is exactly two seconds after the camera's last clock, 48'299'999.
    EXPECT_EQ(clocks, (std::vector<std::pair<int32_t, uint64_t>>{{0, 100'000}, {6, 50'299'999}}));
    const auto ids = [](const auto& found, int32_t base) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& [step, s] : found) out.push_back({base + step, s.id});
        return out;
    };
    // The bases here differ from those in the cast test: 100 is the panel, 200 the camera, 300 the
    // fades, 400 kind 328 and 500 kind 285. So {408, 526} is kind 328's step 8. The program test
    // expects each of these eight ids to sound exactly once.
    auto sounds = ids(forms_of<Sound>(s125::set_script), 0);
    for (const auto& s : ids(forms_of<Sound>(s125::panel_script), 100)) sounds.push_back(s);
    for (const auto& s : ids(forms_of<Sound>(s125::camera_script), 200)) sounds.push_back(s);
    for (const auto& s : ids(forms_of<Sound>(s125::fade_script), 300)) sounds.push_back(s);
    for (const auto& s : ids(forms_of<Sound>(s125::kind328_script), 400)) sounds.push_back(s);
    for (const auto& s : ids(forms_of<Sound>(s125::kind285_script), 500)) sounds.push_back(s);
    EXPECT_EQ(sounds, (std::vector<std::pair<int32_t, int32_t>>{
                          {2, 512}, {4, 513}, {105, 514}, {107, 515}, {200, 140}, {306, 10}, {408, 526}, {506, 527}}));
}

// The module routines the steps call, at their addresses.
const V kRoutines = {0x801E1BE0, 0x801E1C28, 0x801E3AAC, 0x801E3AC4, 0x801E3C90, 0x801E3CA8, 0x801E3E74, 0x801E3E8C};

TEST(Scene125Listing, TheModuleRoutinesStandAtTheirAddresses) {
    namespace v = game::scene_125::vram;
    // Must stay in the order of kRoutines. The first two lie before the camera script's first step
    // at 0x801E1CDC, and the other six between the pulse script's step 0 at 0x801E3A68 and its
    // step 1 at 0x801E43B8.
    EXPECT_EQ((V{v::bob_start, v::bob_step, v::pulse_a_start, v::pulse_a_step, v::pulse_b_start, v::pulse_b_step,
                 v::ambient_pulse_start, v::ambient_pulse_step}),
              kRoutines);
    // The pulse script's step 1 starts the three pulses, its steps 2 to 5 run their steps, in that order.
    std::vector<std::pair<int32_t, uint32_t>> called;
    for (const auto& [step, r] : forms_of<Subroutine>(s125::pulse_script)) called.push_back({step, r.routine});
    std::vector<std::pair<int32_t, uint32_t>> want = {{1, v::pulse_a_start}, {1, v::pulse_b_start}, {1, v::ambient_pulse_start}};
    // Step 5 is the pulse script's rest, yet it still calls all three routines, so the pulses go
    // on after the script has stopped advancing. In all, 3 starts and 4 * 3 step calls make 15
    // entries.
    for (int32_t step = 2; step <= 5; ++step)
        for (uint32_t r : {v::pulse_a_step, v::pulse_b_step, v::ambient_pulse_step}) want.push_back({step, r});
    EXPECT_EQ(called, want);
}

// The set lives outside both loops, so an address repeated in a different part of the code file is
// caught as well. The lower bound is the first module routine, and the upper one is the first
// message's address: the last step, at 0x801E6D60, plus 16 bytes.
TEST(Scene125Listing, CodeFile51HoldsEveryStepOnceInsideTheModule) {
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(s125::kFile))
        for (const auto& row : part) {
            ++rows;
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, 0x801E1BE0u);
            EXPECT_LT(row.vram, 0x801E6D70u);
        }
    std::size_t listed_steps = 0;
    for (const Listed& s : listed()) listed_steps += s.want.size();
    // The handwritten lists hold 211 steps, and with the 8 module routines that makes 219. The
    // fixed number below still fails if a step is dropped from both the code file and the lists,
    // which this sum alone would let through.
    EXPECT_EQ(rows, listed_steps + kRoutines.size());
    EXPECT_EQ(rows, 219u);
}

}  // namespace scene_125_listing_test
