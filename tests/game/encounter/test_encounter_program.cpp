// A battle in scene 5 through the game's frame: the host, spawned by area 50's
// spawn list from its template 0x8023C250, runs its entry chain (start time, code buffer, file 57,
// the side records from the stats blocks and the kind profile, files 271 and
// the encounter's sixteen, the intro wait on the clock, the ready byte, the
// spawn of the kind objects and of file 57's objects), fights in phase 5 with
// both sides updated every frame, takes the player's choice from the command
// menu's category page with scripted stick and A presses and the kind
// module's choice from its entry routine (`kind_state_reset`, the stick
// circle and `ai_choose_move`), runs the exchange, knocks the opponent out and
// leaves through the count-down, the wait for the fallen foe, the fade and the
// area change. File 57's routines and objects, the kind module and the menu's
// first screen (both unwritten in file 11) are a test section of stand-ins at
// their addresses, each logging its calls.
#include <algorithm>
#include <functional>
#include <map>

#include "game/encounter/command_menu.h"
#include "game/encounter_extras/encounter_extras.h"
#include "game/encounter_module/module_records.h"
#include "game/kernel/frame_loop.h"
#include "game/kind_modules/kind_modules.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter_actions.h"
#include "game/vram/encounter_extras.h"
#include "game/vram/encounter_module.h"
#include "game/vram/field.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/kind_modules.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/encounter/encounter_fixture.h"
#include "tests/game/file_fixture.h"
#include "tests/game/frame_fixture.h"
#include "tests/game/trig_tables.h"

namespace encounter_program_test {

namespace ev = game::encounter::vram;
namespace cal = game::encounter::callee;
namespace enc = game::encounter;
namespace mn = game::encounter::menu;
using gametest::Fake;

// The test section: stand-ins of the game data's routines and of file 57's.
constexpr uint32_t kPrepReady = 0x80390000;     // the preparation child: the ready bytes at once
constexpr uint32_t kModuleSide = 0x80390010;    // file 57's per-side child: opens the player's command menu
constexpr uint32_t kModuleThird = 0x80390020;   // file 57's third objects: the exchange's moves
constexpr uint32_t kIdle = 0x80390030;          // objects that do nothing
constexpr uint32_t kKindEntry = 0x80390100;     // the kind module's entry routine
constexpr uint32_t kFirstScreen = 0x80236CC0;   // file 11's first screen of the command menu
constexpr uint32_t kMenuTemplate = 0x80391000, kPartArea = 0x80340000;
constexpr uint8_t kMove = 40;
constexpr uint32_t kMoveRow = 0x801842A0 + 28 * kMove;
constexpr uint16_t kButtonA = 0x8000, kButtonB = 0x4000;

class EncounterProgram : public gametest::WithFrameNeighbours<gametest::EncounterTest> {
protected:
    // `module_stand_ins`: file 57's objects and routines, the player's exchange step and the menu's first
    // screen are the test's stand-ins (false: the program's own rows, ProgramsOwnRows below).
    explicit EncounterProgram(bool module_stand_ins = true) {
        // The game's frame: its neighbours faked but the object pass and the encounter flag;
        // the clock the test's.
        fake_frame_neighbours({game::vram::objects_run, game::vram::get_encounter_flag});
        install_game_clock();
        parents_ = plant_parents();
        plant_trig_tables(mem());
        const auto plant = [&](uint32_t at, uint32_t a, uint32_t state) { mem().words(at, {0x70100000 | (at & 0xFFFF), 0x100, a, state, 0}); };
        plant(enc::kHostTemplate, 0, ev::encounter_start_state);
        plant(enc::kPrepTemplate, 0, kPrepReady);
        plant(cal::kSideChildTemplate, 0, kModuleSide);
        plant(cal::kSideRecordTemplate, 0, kIdle);
        plant(cal::kSideThirdTemplate, 0, kModuleThird);
        for (uint32_t t : {cal::kMarkerTemplate, cal::kResultTemplate, cal::kPauseTemplate, 0x80389B00u})
            plant(t, 0, kIdle);
        plant(kMenuTemplate, 0, kFirstScreen);
        // Kind 85's data block: the first object idle, the second the module's entry with the clock.
        const uint32_t block = 0x8038D9D0;
        plant(block + 0x14, 0, kIdle);
        plant(block + 0, ev::kind_clock_step, kKindEntry);
        mem().u16(other() + 0x36, 85).u16(player() + 0x36, 0);
        // The stats: the player's strength 100 of 100, its second gauge 999 (the damage cap).
        mem().u16(enc::kPlayerStats + 0x00, 100).u16(enc::kPlayerStats + 0x02, 100).u16(enc::kPlayerStats + 0x08, 999);
        // Kind 85's profile: strength 30; one move in group 0 (move 7).
        std::vector<uint8_t> moves(29, 0xFF);
        moves[0] = 7;
        plant_profile(kProfileRow, 85, 30, 500, moves);
        mem().u8(kProfileRow + 0x4C, 7);
        mem().u16(enc::kSceneId, 5).f32(enc::kIntroDivisor, 0).u32(enc::kIntroDivisor, 0x408F4000);  // 1000.0
        // The player's move: power 200, per-move index 5 (value 10); the damage divisor 1.0.
        mem().fill(kMoveRow, 28, 0).u8(kMoveRow + 0x08, 200).u8(kMoveRow + 0x0A, 5);
        mem().u32(0x8023FAE0, 0x3FF00000).u32(0x8023FAE4, 0);
        mem().u8(0x801842A0 + 0x0A, 0);
        place(kPlayerState, 0.0f, -20.0f);
        place(kOtherState, 0.0f, 20.0f);
        mem().u8(player() + 0x63, 1).u8(other() + 0x63, 1);
        services();
        if (module_stand_ins) stand_ins();
    }

    // What the program leaves to the game's data and to the kind module: the files, sounds and code
    // buffer, the area change, the preparation child, the menu's parts and the kind module's entry.
    void services() {
        // Files: each granted on its second request.
        fake(game::vram::request_resource_file).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t f = static_cast<uint32_t>(c->r5) & 0xFFFF;
            c->r2 = ++asked_[f] >= 2 ? 1 : 0;
        });
        for (uint32_t at : {game::vram::code_buffer_release, game::vram::code_buffer_reserve, game::vram::sound_play,
                            game::vram::sound_play_twin, game::vram::release_file_reference, ev::kind_module_load,
                            game::field::vram::field_flag_counter_decrement, game::vram::set_part_colors,
                            game::vram::set_part_color1, game::vram::pulse_part_colors})
            log_calls(at);
        area_change_ = &fake(game::vram::func_8012FE50_1028620).returns({1});
        fake(kIdle);
        // The preparation child: the ready byte and its own ready byte.
        fake(kPrepReady).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u8(r, enc::kReadyByte, 1);
            vuderu::store_u8(r, static_cast<uint32_t>(c->r4) + 0x90, 1);
        });
        // The parts of the menu's pages: each made at the end of its owner's list.
        fake(game::vram::create_kind_part).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t owner = static_cast<uint32_t>(c->r4), p = kPartArea + 0x80 * parts_++;
            mem().fill(p, 0x80, 0).u32(p + 0x30, p + 0x40);
            uint32_t at = owner + 0x24;
            while (vuderu::load_u32(r, at) != 0) at = vuderu::load_u32(r, at) + 0x10;
            vuderu::store_u32(r, at, p);
            uint32_t n = 0;
            for (uint32_t q = vuderu::load_u32(r, owner + 0x24); q != 0; q = vuderu::load_u32(r, q + 0x10))
                vuderu::store_u32(r, 0x8008DA88 + 4 * n++, q);
            c->r2 = 0;
        });
        // The kind module's entry: its reset first, then the stick circle every
        // frame and, once the player has chosen, a move of its own (and, when it
        // asks for the exchange, phase 6, as the sides' code does).
        fake(kKindEntry).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t k = static_cast<uint32_t>(c->r4);
            if (!kind_started_) {
                mem().u32(k + 0x9C, 0xDEAD);
                call_game(ev::kind_state_reset, k);
                kind_started_ = true;
                kind_clock_after_reset_ = mem().u32(k + 0x9C);
            }
            if (phase() < 5) return;
            call_game(ev::ai_stick_circle_foe, k, enc::kOpponentPad, 8);
            const bool player_chose = (mem().u32(kPlayerSide + 0x30) & (1u << 23)) != 0;
            if (player_chose && (mem().u32(kOpponentSide + 0x30) & (1u << 23)) == 0) {
                mem().u8(kOpponentSide + 0x2D8, 0);
                call_game(ev::ai_choose_move, k, kOpponentSide, 0);
                kind_move_ = mem().u8(kOpponentSide + 0x2D9);
                mem().u32(kOpponentSide + 0x30, mem().u32(kOpponentSide + 0x30) | 1u << 23);
                if (kind_asks_exchange_) mem().u8(enc::kPhase, 6);  // both sides chose: the exchange asked for
            }
            kind_frames_++;
        });
    }

    // File 57's objects and routines, the player's exchange step and the menu's first screen.
    void stand_ins() {
        for (uint32_t at : {cal::encounter_side_setup, cal::exchange_frame_effects, cal::encounter_close_effects,
                            cal::exchange_player_result})
            log_calls(at);
        // File 57's per-side child: once the fight runs, the player's command menu.
        fake(kModuleSide).does([this](uint8_t*, vuderu_context* c) {
            if (phase() == 5 && mem().u32(enc::kMenuWordB8) == 0 && (mem().u32(kPlayerSide + 0x30) & (1u << 23)) == 0 &&
                !chosen_)
                menu_ = call_game(game::vram::object_create_child, static_cast<uint32_t>(c->r4), kMenuTemplate);
        });
        // File 57's third objects: in an exchange, the player's move
        // lands on its third running frame and ends the exchange; a fallen foe lies down.
        fake(kModuleThird).does([this](uint8_t*, vuderu_context*) {
            if (phase() == 7 && ++exchange_frames_ == 6) {  // two objects: the third frame
                mem().u16(kPlayerSide + 0x300, 100);  // the move's full damage (the values' preparation)
                call_game(ev::move_damage_compute, 0, kPlayerSide);
                const int16_t s = static_cast<int16_t>(mem().u16(kOpponentSide + 0x02) - mem().u16(kOpponentSide + 0x42));
                mem().u16(kOpponentSide + 0x02, static_cast<uint16_t>(s));
                for (uint32_t r : {kPlayerSide, kOpponentSide}) mem().u32(r + 0x30, mem().u32(r + 0x30) & ~(1u << 24));
            }
            if (mem().u8(kOpponentSide + 0x2F8) == 5) mem().u32(kOpponentSide + 0x30, mem().u32(kOpponentSide + 0x30) | 3u << 29);
        });
        // The exchange step of the player's category: an exchange object, made once.
        fake(ev::exchange_step_move).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t host = static_cast<uint32_t>(c->r4);
            if (exchange_ == 0) exchange_ = call_game(game::vram::object_create_child, host, cal::kMarkerTemplate);
            c->r2 = exchange_;
        });
        // The menu's first screen: the category page, the cursor by the stick, A chooses.
        fake(kFirstScreen).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t m = static_cast<uint32_t>(c->r4), parts = static_cast<uint32_t>(c->r5);
            if (call_game(ev::command_open_once) == 1) {
                mem().u32(m + 0x94, enc::kPlayerPad).u32(m + 0x98, kPlayerSide).u32(m + 0x9C, kOpponentSide);
                mem().u32(enc::kMenuWordB8, m);
                call_game(ev::command_category_page_open, m, parts);
                mem().u8(m + 0xA4, mem().u8(m + 0xA3)).u8(m + 0xA5, 0);
                mem().u32(mn::kShownStrips, mem().u32(mn::kFirstStrip)).u32(mn::kShownLabels, mem().u32(mn::kFirstLabel));
                page_rows_ = mem().u8(m + 0xA3);
                return;
            }
            call_game(ev::menu_cursor_step, m);
            if ((mem().u16(enc::kPlayerPad + 0x04) & kButtonA) == 0) return;
            const uint8_t cursor = mem().u8(m + 0xA5);
            chosen_cursor_ = cursor;
            mem().u8(kPlayerSide + 0x2D8, static_cast<uint8_t>(2 * cursor)).u8(kPlayerSide + 0x2D9, kMove);
            mem().u32(kPlayerSide + 0x2D4, kMoveRow).u8(enc::kActingSide, 0);
            mem().u32(kPlayerSide + 0x30, mem().u32(kPlayerSide + 0x30) | 1u << 23);
            mem().u8(enc::kPhase, 6).u32(enc::kMenuWordB8, 0).u8(mn::kOnceByte, 0);
            chosen_ = true;
            mem().u32(m + 0x24, 0);  // the stand-in parts are not the pool's
            call_game(game::vram::object_destroy, m);
        });
    }

    // The opponent (and in scene 15 the player too) played by code file 58,
    // loaded by the host's stage 16: its data block's templates, the module
    // loader with file 57's extent and file 58's, `file_load` mapping the
    // file's rows as the port's file loader does, and no collision shapes.
    // The module's data block and its two routines the templates name.
    struct Module {
        uint16_t file;
        uint32_t block, entry, second_entry;
    };
    static constexpr Module kFile58{58, game::kind_modules::default_module::kBlock, 0x8038CFC0, 0x8038D94C};
    void play_with_file58(uint16_t opponent_kind, uint16_t player_kind) { play_with(kFile58, opponent_kind, player_kind); }
    void play_with(const Module& m, uint16_t opponent_kind, uint16_t player_kind) {
        const uint32_t block = m.block;
        mem().words(block, {0x72000000, 0x80, ev::kind_clock_step, m.entry, 0});
        mem().words(block + 0x14, {0x72000001, 0x80, 0, m.second_entry, 0});
        mem().words(enc::kKind80Template, {0x72000002, 0x80, 0, kIdle, 0});
        mem().u16(other() + 0x36, opponent_kind).u16(player() + 0x36, player_kind);
        std::vector<uint8_t> moves(29, 0xFF);
        moves[0] = 7;
        plant_profile(kProfileRow, opponent_kind, 30, 500, moves);
        mem().u8(kProfileRow + 0x4C, 7);
        mem().u32(0x80037C5C + 8 * 56, 0x01000000).u32(0x80037C5C + 8 * 56 + 4, 0x01000000 + 0x347A0);
        mem().u32(0x80037C5C + 8 * (m.file - 1), 0x01100000).u32(0x80037C5C + 8 * (m.file - 1) + 4, 0x01100000 + 0xD00);
        mem().u32(0x801BBC10, 0x80358820);
        for (const auto& row : game::code_file_rows(enc::kFile)[0])
            if (row.vram == ev::kind_module_load) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        loads_ = &fake(game::vram::file_load).does([](uint8_t*, vuderu_context* c) {
            for (auto part : game::code_file_rows(static_cast<uint32_t>(c->r4)))
                for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        });
        fake(game::vram::segment_hit_test).returns({0});
    }

    // The kind objects of `combatant` by their templates' type words: planner, driver (0 when missing).
    std::pair<uint32_t, uint32_t> kind_objects_of(uint32_t combatant) {
        uint32_t planner = 0, driver = 0;
        for (uint32_t o : children(combatant))
            if (mem().u32(o + 0x10) == 0x72000001u) planner = o;
        if (planner != 0)
            for (uint32_t o : children(planner))
                if (mem().u32(o + 0x10) == 0x72000000u) driver = o;
        return {planner, driver};
    }

    // The area entered through start_area as `scene`: the code-set loader brings
    // files 9, 10 and 11 from a synthetic dump and, for the areas of groups 14
    // to 18 and 21, file 12 (at 0x802408F0: file 11's memory reaches it) with
    // `file12` as its image; file 12's rows are mapped as the port's file map
    // maps a loaded file. start_area resets the heap and the pools, so the
    // combatants and the class parents are made again as the area's set-up
    // leaves them; the area object idles, and start_battle spawns the host
    // from the area's spawn list.
    static constexpr uint32_t kFile12 = 0x802408F0, kFile12Memory = 0x8C10;
    void enter_area(uint16_t area, uint16_t scene, const std::vector<uint8_t>& file12) {
        constexpr uint32_t kAreaToScene = 0x80175940, kAreaTemplate = 0x80164E58;
        mem().u16(kAreaToScene + 2 * area, scene);
        mem().words(kAreaTemplate, {0x41524541, 4, 0, kIdle, 0});
        // Files 9, 10 and 11 hold what the fixture planted at their addresses (file 11's data).
        const auto image = [&](uint32_t from, uint32_t to) {
            std::vector<uint8_t> b(to - from);
            for (uint32_t a = from; a < to; ++a) b[a - from] = mem().u8(a);
            return b;
        };
        std::vector<gametest::FileSpec> files(12, gametest::FileSpec{{}, 0});
        files[8] = {image(0x801BF1A0, 0x801BF2A0), 0x100};
        files[9] = {image(0x801BF2A0, 0x801BF3A0), 0x100};
        files[10] = {image(0x801BF3A0, kFile12), kFile12 - 0x801BF3A0};
        files[11] = {file12, kFile12Memory};
        gametest::make_dump(mem(), rom(), files);
        for (auto part : game::code_file_rows(game::encounter_extras::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        mem().u16(gs(game::gs::area_number), area);
        run(game::vram::start_area, 0);
        make_combatants();
        parents_ = plant_parents();
        mem().u16(other() + 0x36, 85).u16(player() + 0x36, 0);
        mem().u8(player() + 0x63, 1).u8(other() + 0x63, 1);
    }

    // Scene 5's area 50 (or `area`): its spawn list names the host's template (number 41, class 3).
    void start_battle(uint16_t area = 50) {
        constexpr uint32_t kAreaSpawnTable = 0x80175490, kSpawnTemplates = 0x801760C0;  // the main segment's data
        constexpr uint32_t kDescriptor = 0x80392000, kList = 0x80392100;
        mem().u32(kSpawnTemplates + 4 * (41 - 1), enc::kHostTemplate);
        mem().u32(kAreaSpawnTable + 4 * area, kDescriptor).words(kDescriptor, {kList, 0, 0});
        mem().fill(kList, 0x40, 0).u16(kList, 41).u16(kList + 4, 3).u16(kList + 0x1C, 1);
        mem().u16(gs(game::gs::area_number), area);
        run(game::vram::area_spawn_lists, area, 1);
        for (uint32_t o : children(parents_.class346))  // class 3 objects live under this parent
            if (mem().u32(o + 0x10) == (0x70100000u | (enc::kHostTemplate & 0xFFFF))) host_ = o;
        set_ticks(ticks_);
    }

    void log_calls(uint32_t at) {
        fake(at).does([this, at](uint8_t*, vuderu_context* c) {
            calls_[at].push_back(static_cast<uint32_t>(c->r4));
            c->r2 = 0;
        });
    }
    template <typename... Args>
    uint32_t call_game(uint32_t vram, Args... args) {
        vuderu_context saved = ctx();
        const uint32_t v = run(vram, args...);
        const uint64_t v0 = ctx().r2;
        ctx() = saved;
        ctx().r2 = v0;
        return v;
    }

    // One frame: the clock a sixtieth of a second on, the pads' newly entered buttons, the game's frame.
    void frame(uint16_t stick = 0, uint16_t pressed = 0) {
        ticks_ += 46'875'000 / 60;
        set_ticks(ticks_);
        mem().u16(enc::kPlayerPad + 0x0C, stick).u16(enc::kPlayerPad + 0x04, pressed);
        run(game::vram::main_frame);
        if (each_frame_) each_frame_();
        if (host_ != 0 && !destroyed_) phases_.push_back(phase());
        if (area_change_->count() != 0) destroyed_ = true;
    }
    int frames_until(const std::function<bool()>& done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (done()) return n;
        }
        return -1;
    }

    Parents parents_{};
    uint32_t host_ = 0, menu_ = 0, exchange_ = 0, parts_ = 0;
    uint64_t ticks_ = 1'000'000;
    std::map<uint32_t, int> asked_;
    std::map<uint32_t, std::vector<uint32_t>> calls_;
    std::vector<uint8_t> phases_;
    Fake* area_change_ = nullptr;
    Fake* loads_ = nullptr;
    std::function<void()> each_frame_;  // after each frame, what the test adds
    bool chosen_ = false, kind_started_ = false, destroyed_ = false, kind_asks_exchange_ = false;
    uint32_t kind_clock_after_reset_ = 0xFFFFFFFF, kind_frames_ = 0, exchange_frames_ = 0;
    uint8_t kind_move_ = 0xEE, chosen_cursor_ = 0xFF, page_rows_ = 0;
};

TEST_F(EncounterProgram, ABattleFromItsHostToTheAreaChange) {
    start_battle();
    ASSERT_NE(host_, 0u) << "the area's spawn list made the host";
    EXPECT_EQ(state_of(host_), ev::encounter_start_state);
    // The entry chain up to the fight: phases 0 to 5 in order.
    const int to_fight = frames_until([&] { return phase() == 5; }, 200);
    ASSERT_GT(to_fight, 0) << "reached the fight; phase " << int(phase()) << " state " << std::hex << state_of(host_)
                           << " parent " << mem().u32(host_ + 0x0C);
    std::vector<uint8_t> order;
    for (uint8_t p : phases_)
        if (order.empty() || order.back() != p) order.push_back(p);
    EXPECT_EQ(order, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(state_of(host_), ev::encounter_fight_state);
    EXPECT_EQ(asked_[57], 2);
    EXPECT_EQ(asked_[271], 2);
    for (uint32_t f : {426u, 429u, 431u, 440u, 293u, 295u}) EXPECT_EQ(asked_[f], 2) << f;
    EXPECT_EQ(asked_.count(430), 0u);
    EXPECT_EQ(asked_.count(272), 0u);
    // The side records: the player's from its stats, the opponent's from kind 85's profile.
    EXPECT_EQ(mem().u16(kPlayerSide + 0x02), 100u);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x02), 30u);
    EXPECT_EQ(mem().u32(kOpponentSide + 0x334), kProfileRow);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x385), 1u);
    // The kind objects below the opponent, the module's entry reset on its first frame.
    EXPECT_TRUE(kind_started_);
    EXPECT_EQ(kind_clock_after_reset_, 0u);
    // The menu opens on the category page (two categories); the stick moves down, A chooses row 1.
    ASSERT_GT(frames_until([&] { return page_rows_ != 0; }, 5), 0);
    EXPECT_EQ(page_rows_, 2u);
    frame(0x400);
    frame();
    frame(0, kButtonA);
    EXPECT_TRUE(chosen_);
    EXPECT_EQ(chosen_cursor_, 1u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 2u);
    // The kind module answers with its move; the exchange runs and the move lands.
    ASSERT_GT(frames_until([&] { return phase() == 7; }, 10), 0) << "the exchange runs";
    EXPECT_EQ(kind_move_, 7u);
    EXPECT_NE(mem().u16(enc::kOpponentPad + 0x06) | mem().u16(enc::kOpponentPad + 0x08), 0u) << "the stick circles";
    ASSERT_GT(frames_until([&] { return phase() == 8 || phase() == 11; }, 20), 0) << "the exchange ends";
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2FD), 1u) << "one completed exchange";
    EXPECT_LE(static_cast<int16_t>(mem().u16(kOpponentSide + 0x02)), 0) << "knocked out";
    // The knock-out, the count-down, file 297, the fallen foe, the fade and the leave.
    ASSERT_GT(frames_until([&] { return destroyed_; }, 200), 0) << "the host leaves";
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2F8), 5u);
    EXPECT_EQ(asked_[297], 2);
    EXPECT_EQ(calls_[game::vram::release_file_reference].at(0), 293u);
    EXPECT_EQ(calls_[cal::encounter_close_effects], std::vector<uint32_t>{host_});
    ASSERT_EQ(area_change_->count(), 1u);
    EXPECT_EQ(area_change_->calls()[0].a[0], 14u);
    EXPECT_EQ(area_change_->calls()[0].a[1], 115u);
    order.clear();
    for (uint8_t p : phases_)
        if (order.empty() || order.back() != p) order.push_back(p);
    EXPECT_EQ(std::vector<uint8_t>(order.end() - 8, order.end()), (std::vector<uint8_t>{5, 6, 7, 8, 5, 8, 11, 14}))
        << "fight, exchange requested, running, over, back to the fight, knock-out, count-down, fade";
}

// In the fight the object pass runs the pair update on both combatants (as
// their third routine: the actor routine that calls it in the game also needs
// models and collision the fixture does not have). Standing 6 units too close,
// the player is pushed back and on along the line between them; the
// opponent, then clear, stays.
TEST_F(EncounterProgram, TheCombatantsAreKeptApartInTheFight) {
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    for (uint32_t slot : {kPlayerSlot, kOtherSlot}) mem().fill(slot + 0xC8, 0x18, 0).f32(slot + 0xD0, 8.0f).f32(slot + 0xD4, 8.0f);
    mem().u8(kPlayerSlot + 0x74, 0).u8(kOtherSlot + 0x74, 1);
    mem().u8(player() + enc::kCombatantReady, 1).u8(other() + enc::kCombatantReady, 1);
    mem().u32(gs(game::gs::other_root_part), kOtherRoot);
    for (uint32_t at : {0x8023EF98u, 0x8023EFA0u}) mem().u32(at, 0x3FF40000).u32(at + 4, 0);  // 1.25
    auto& wall = fake(game::field_effects::vram::combatant_wall_correction);
    place(kPlayerState, 0.0f, 0.0f);
    place(kOtherState, 10.0f, 0.0f);
    for (uint32_t c : {player(), other()}) mem().u32(c + game::kernel::obj::routine_c, game::vram::encounter_pair_update);
    frame();
    EXPECT_NEAR(f32(kPlayerState + 4), -10.0f, 1e-3f);
    EXPECT_NEAR(f32(kOtherState + 4), 10.0f, 1e-3f);
    EXPECT_EQ(mem().u8(enc::kPlayerActionByte), 1u);
    EXPECT_EQ(wall.count(), 2u) << "both combatants' pair updates ran";
    frame();
    EXPECT_NEAR(f32(kPlayerState + 4), -10.0f, 1e-3f) << "apart: nothing moves";
}

// In the fight both combatants stand in the move decision (planted as file
// 57's state lists would install it): the player's scripted pad and the kind
// module's stick circle make each walk or run in the sector of its stick, and
// each step turns it toward the encounter axis (the opponent half a turn on);
// put in the stick state, the opponent turns on the spot toward the module's
// stick. The model's animation calls are stand-ins (the fixture has no model data).
TEST_F(EncounterProgram, TheCombatantsMoveByTheirSticksAndTurnToTheAxis) {
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    fake(game::vram::model_animate).returns({0});
    fake(game::vram::model_animate_blend).returns({1});
    auto& restart = fake(game::vram::set_parts_vector_18);
    for (uint32_t list = 0; list < 2; ++list)
        for (uint32_t j = 0; j < 38; ++j) mem().u32(kListArea + 0x100 * list + 4 * j, 0x01000000u | list << 8 | j);
    for (uint32_t d = 0; d < 16; ++d) mem().u8(0x8023C280 + d, d < 8 ? 2 : 3);  // the walk and the run
    mem().u8(kPlayerSlot + 0x75, 0).u8(kOtherSlot + 0x75, 1).u8(kPlayerSlot + 0x74, 0).u8(kOtherSlot + 0x74, 1);
    mem().u32(kPlayerSlot + 0x1C, 0x01000000).u32(kOtherSlot + 0x1C, 0x01000100);
    mem().u32(player() + 0x68, enc::kPlayerPad).u32(other() + 0x68, enc::kOpponentPad);
    for (uint32_t s : {kPlayerSide, kOpponentSide}) mem().f32(s + 0x10, 1.0f);
    mem().u16(enc::kEncounterAxis, 0).u16(kPlayerState + 0x12, 0x400).u16(kOtherState + 0x12, 0x1400);
    for (uint32_t c : {player(), other()}) mem().u32(c + game::kernel::obj::state, ev::side_move_decision_state);
    // The player's stick pushed full ahead (up the screen) for ten frames.
    for (int n = 0; n < 10; ++n) {
        mem().u16(enc::kPlayerPad + 0x06, 0).u16(enc::kPlayerPad + 0x08, 80);
        frame();
    }
    ASSERT_EQ(phase(), 5);
    EXPECT_EQ(state_of(player()), ev::side_move_decision_state);
    const uint32_t player_move = mem().u32(kPlayerSlot + 0x1C);
    EXPECT_EQ(player_move, 0x01000003u) << "a full push runs (entries 8-15 of the move table)";
    EXPECT_EQ((mem().u32(kPlayerSide + 0x30) >> 13) & 7, 2u);
    EXPECT_EQ(mem().u16(kPlayerState + 0x12), 0u) << "128 a frame toward the axis, then on it";
    // The opponent, steered by the kind module's circling stick, moves too and faces the axis half a turn on.
    const int16_t ox = static_cast<int16_t>(mem().u16(enc::kOpponentPad + 0x06)),
                  oy = static_cast<int16_t>(mem().u16(enc::kOpponentPad + 0x08));
    ASSERT_GT(ox * ox + oy * oy, 400) << "the module's stick is pushed";
    EXPECT_EQ(mem().u32(kOtherSlot + 0x1C), 0x01000102u) << "a walk";
    EXPECT_EQ((mem().u32(kOpponentSide + 0x30) >> 13) & 7, 1u);
    EXPECT_EQ(mem().u16(kOtherState + 0x12), 0x1000u);
    EXPECT_GT(restart.count(), 0u);
    // The opponent put in the stick state (as code file 57 installs it) while it turns on the
    // spot: the module's stick turns it, 256 a frame or onto the stick's heading.
    mem().u32(kOtherSlot + 0x1C, 0x01000101).u32(other() + game::kernel::obj::state, ev::combatant_stick_state);
    frame();
    const uint16_t turned = mem().u16(kOtherState + 0x12);
    EXPECT_NE(turned, 0x1000u) << "turned toward the module's stick";
    EXPECT_EQ(state_of(other()), ev::combatant_stick_state);
    EXPECT_EQ((mem().u32(kOpponentSide + 0x30) >> 13) & 7, 4u) << "turning";
    EXPECT_EQ(mem().u8(enc::kOpponentActionByte), 1u);
    // Released with no strength left: the player is handed to its action.
    mem().u16(enc::kPlayerPad + 0x06, 0).u16(enc::kPlayerPad + 0x08, 0);
    mem().u16(enc::kOpponentPad + 0x06, 0).u16(enc::kOpponentPad + 0x08, 0);
    mem().u16(kPlayerSide + 0x02, 0);
    frame();
    EXPECT_EQ(state_of(player()), ev::side_action_blend_state);
    EXPECT_EQ(mem().u32(kPlayerSide + 0x30) >> 29 & 3, 1u) << "the action stage begun";
    frame();
    EXPECT_EQ(state_of(player()), ev::side_action_anim_state) << "the action's blend done";
    EXPECT_EQ((mem().u32(kPlayerSide + 0x30) >> 13) & 7, 0u) << "no longer running";
}

// The exchange hands the player's chosen category to its routine: once it
// runs, the player's side action list (planted as the game's data holds it)
// puts the combatant in the dispatch state, which passes category 2 with the
// exchange bit to file 57's routine; when the fight goes on (phase 5) the
// dispatch gives the side its saved status and state routine back.
TEST_F(EncounterProgram, TheDispatchHandsTheChosenCategoryToItsRoutineAndRestoresAfterTheExchange) {
    namespace act = game::encounter_actions::vram;
    auto& category2 = fake(act::action_category2);
    fake(act::action_category2_mutual);
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    mem().u32(kPlayerSide + 0x324, ev::side_move_decision_state).u32(kPlayerSide + 0x34, 1u << 21).u32(kPlayerSide + 0x3C, 0x77);
    ASSERT_GT(frames_until([&] { return page_rows_ != 0; }, 5), 0);
    frame(0x400);
    frame();
    frame(0, kButtonA);
    ASSERT_EQ(mem().u8(kPlayerSide + 0x2D8), 2u) << "category 2 chosen";
    ASSERT_GT(frames_until([&] { return phase() == 7; }, 10), 0);
    mem().u32(player() + game::kernel::obj::state, ev::combatant_action_dispatch_state).u8(kPlayerSide + 0x328, 9);
    frame();
    ASSERT_GE(category2.count(), 1u);
    EXPECT_EQ(category2.calls()[0].a[0], player());
    EXPECT_EQ(category2.calls()[0].a[1], 0x8008DA88u) << "the combatant's gathered parts";
    EXPECT_EQ(mem().u8(kPlayerSide + 0x328), 0u);
    EXPECT_NE(mem().u32(kPlayerSide + 0x30) & 1u << 24, 0u);
    ASSERT_GT(frames_until([&] { return state_of(player()) != ev::combatant_action_dispatch_state; }, 40), 0);
    EXPECT_EQ(state_of(player()), ev::side_move_decision_state) << "the saved state routine back";
    EXPECT_EQ(mem().u32(kPlayerSide + 0x38), 0x77u);
    EXPECT_EQ(mem().u32(kPlayerSide + 0x30) & (7u << 16 | 1u << 23 | 1u << 31), 0u);
}

// The player's command menu planted in one of its screens, as the encounter's
// command flow installs it (that flow and the menu's first screens are not
// written here): its fields as the first screen sets them, its frame counter
// as its first routine, the page on show without parts. File 57's side child
// opens no menu of its own meanwhile.
uint32_t plant_menu_template(gametest::RdramImage image, uint32_t screen) {
    constexpr uint32_t kPlantedMenu = 0x80391100;
    image.words(kPlantedMenu, {0x70110000, 0x100, ev::command_frame_count, screen, 0});
    return kPlantedMenu;
}

class EncounterScreens : public EncounterProgram {
protected:
    explicit EncounterScreens(bool module_stand_ins = true) : EncounterProgram(module_stand_ins) {}
    uint32_t plant_menu(uint32_t screen) {
        chosen_ = true;
        constexpr uint32_t kNoParts = 0x80393000;
        mem().fill(kNoParts, 0x40, 0).u32(mn::kShownStrips, kNoParts).u32(mn::kShownLabels, kNoParts);
        const uint32_t m = call_game(game::vram::object_create_child, host_, plant_menu_template(mem(), screen));
        mem().u32(m + 0x90, player()).u32(m + 0x94, enc::kPlayerPad).u32(m + 0x98, kPlayerSide).u32(m + 0x9C, kOpponentSide);
        mem().u8(m + 0xA3, 3).u8(m + 0xA4, 3).u8(m + 0xA5, 0).u8(enc::kMenuActive, 1).u32(enc::kMenuWordB8, m);
        return m;
    }
    bool alive(uint32_t object) {
        for (uint32_t o : children(host_))
            if (o == object) return true;
        return false;
    }
};

// The short menu (mode byte 1): the stick moves the cursor down to the third
// entry, A commits the fixed action through the side record, the deciding side
// is marked ready and the menu closes; the kind module answers and the
// exchange runs.
TEST_F(EncounterScreens, TheShortMenusThirdEntryIsCommittedBeforeTheExchange) {
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    auto& reset = fake(game::vram::pads_reset_repeat);
    mem().u8(enc::kMenuMode, 1).u8(kPlayerSide + 0x375, 4).u8(kPlayerSide + 0x376, 0);
    const uint32_t m = plant_menu(ev::command_short_menu_state);
    frame(mn::kStickDown);
    frame(mn::kStickDown);
    EXPECT_EQ(mem().u8(m + 0xA5), 2u) << "the third entry";
    frame(0, kButtonA);
    EXPECT_EQ(state_of(m), ev::coded_side_commit_state);
    frame();
    EXPECT_EQ(mem().u8(kPlayerSide + 0x376), 4u) << "the side's sequence cut at its step";
    EXPECT_EQ(state_of(m), ev::command_done_state);
    frame();
    EXPECT_EQ(state_of(m), ev::command_menu_close_state);
    EXPECT_NE(mem().u32(kPlayerSide + 0x30) & 1u << 23, 0u) << "the deciding side marked ready";
    frame();
    EXPECT_FALSE(alive(m)) << "the menu closed";
    EXPECT_EQ(reset.count(), 1u);
    EXPECT_EQ(mem().u8(enc::kMenuActive), 0u);
    EXPECT_EQ(mem().u32(enc::kMenuWordB8), 0u);
    // The exchange asked for (the command flow's part, not written here): it runs with both sides' choices.
    mem().u8(enc::kPhase, 6);
    ASSERT_GT(frames_until([&] { return state_of(host_) == ev::encounter_exchange_state; }, 10), 0);
    EXPECT_NE(mem().u32(kPlayerSide + 0x30) & 1u << 24, 0u) << "the exchange running on the player side";
    EXPECT_EQ(kind_move_, 7u) << "the kind module answered";
}

// The short menu's first entry: stick right opens its move list (seven
// entries, the game's data), whose first page is built to the right and slides
// in; the slide ends, the category window on show goes, the new page is on show
// with its five rows and the list screen takes over, the cursor in the middle.
TEST_F(EncounterScreens, TheShortMenusFirstListSlidesInAndItsListScreenTakesOver) {
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    constexpr uint32_t kListA = 0x8038CD70;
    mem().u8(kListA, 7);
    for (uint32_t e = 0; e < 7; ++e) mem().u32(kListA + 4 + 8 * e, 0x01000000u).u32(kListA + 8 + 8 * e, 0x80180000u + e);
    mem().u8(enc::kMenuMode, 1).u8(mn::kStyleBytes, 2);  // style 0: long strips
    const uint32_t m = plant_menu(ev::command_short_menu_state);
    const uint32_t made_before = parts_;
    frame(0x100);  // stick right on the first entry
    EXPECT_EQ(mem().u8(m + 0xAA), 2u) << "the first list open";
    EXPECT_EQ(mem().u8(m + 0xA0), 2u) << "seven entries: two pages";
    EXPECT_EQ(parts_ - made_before, 10u) << "five strips and five labels";
    EXPECT_EQ(mem().u8(m + 0xA2), 0u) << "the slide is over";
    EXPECT_EQ(state_of(m), ev::command_list_screen_state);
    EXPECT_EQ(mem().u8(m + 0xA4), 5u) << "the new page's rows on show";
    EXPECT_EQ(mem().u8(m + 0xA5), 2u) << "the cursor on the middle row";
    EXPECT_EQ(mem().u8(m + 0xA6), 0u) << "the category cursor saved";
    const uint32_t labels = mem().u32(mn::kShownLabels);
    EXPECT_EQ(labels, mem().u32(mn::kFirstLabel)) << "the new labels on show";
    for (uint32_t i = 0; i < 5; ++i) {
        const uint32_t label = mem().u32(labels + 4 * i);
        ASSERT_NE(label, 0u);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(mem().u32(label + 0x30))), -280) << "moved 280 to the left, into place";
    }
    frame();
    EXPECT_EQ(state_of(m), ev::command_list_screen_state) << "the list screen runs";
    EXPECT_TRUE(alive(m));
}

// The same battle with every row as the program registers it: code file 57's
// rows mapped, the exchange steps, the action values and the menu's screens
// the registered ones. What the program does not hold is the game data's and
// the kind module's: the templates of file 57's objects (their routines are
// the game data's; here the file's empty routine `special_move_stub`), the
// preparation child, the files, the kind module's choice (which asks for the
// exchange, as the sides' code does), and the player's command menu as the
// menu's first screen (0x80236CC0, not registered) leaves it: on the short
// menu, its side holding the fixed action the third entry commits.
class ProgramsOwnRows : public EncounterScreens {
protected:
    ProgramsOwnRows() : EncounterScreens(false) {
        for (auto part : game::code_file_rows(game::encounter_module::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        for (uint32_t t : {cal::kSideChildTemplate, cal::kSideRecordTemplate, cal::kSideThirdTemplate, cal::kMarkerTemplate,
                           cal::kResultTemplate, cal::kPauseTemplate, 0x80389B00u})
            mem().words(t, {0x70100000 | (t & 0xFFFF), 0x100, 0, game::encounter_module::vram::special_move_stub, 0});
        kind_asks_exchange_ = true;
        for (uint32_t at : {game::vram::pak_slot_save, game::vram::pak_header_write}) log_calls(at);
        // The short menu's first list: seven entries (game data).
        mem().u8(kListA, 7);
        for (uint32_t e = 0; e < 7; ++e) mem().u32(kListA + 4 + 8 * e, 0x01000000u).u32(kListA + 8 + 8 * e, 0x80180000u + e);
    }
    // The battle from the host's spawn: the player's choice through the short menu and its list
    // screen, then no input to the area change, within the bound its states give; `fall` frames
    // more where the fallen foe's own action runs first.
    void battle_to_the_area_change(int fall) {
        start_battle();
        ASSERT_NE(host_, 0u);
        ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0) << "the entry chain, as in the battle with stand-ins";
        mem().u8(kPlayerSide + 0x2D8, 2).u8(kPlayerSide + 0x2D9, kMove).u32(kPlayerSide + 0x2D4, kMoveRow);
        mem().u8(enc::kMenuMode, 1).u8(mn::kStyleBytes, 2).u8(enc::kActingSide, 0);
        const uint32_t m = plant_menu(ev::command_short_menu_state);
        // The player: stick right opens the first list, which slides in; B on the list screen goes back
        // to the short menu; down twice and A commit the third entry.
        frame(mn::kStickRight);
        ASSERT_EQ(state_of(m), ev::command_list_screen_state) << "the list slid in";
        frame(0, kButtonB);
        ASSERT_EQ(state_of(m), ev::command_short_menu_state) << "the list screen lets the player back";
        EXPECT_EQ(mem().u8(m + 0xA5), 0u) << "with the category cursor saved";
        frame(mn::kStickDown);
        frame(mn::kStickDown);
        frame(0, kButtonA);
        ASSERT_EQ(state_of(m), ev::coded_side_commit_state);
        mem().u32(m + 0x24, 0);  // the list page's parts are the test's, not the pool's
        // From here on no input. The bound, state by state (a frame each unless said): the commit, the
        // done state and the menu's close (3); the fight state seeing the exchange asked for, the wait
        // preparing it (2); the exchange running, then over (2); back to the fight, which sees the
        // knock-out, and the knock-out state (3); the count-down from the end timer's value to -1
        // (timer + 1); file 297 granted on its second request (2); the wait for the fallen foe (1); the
        // fade from 30 to -1 (31); the leave state (1).
        const int timer = static_cast<int16_t>(mem().u16(host_ + enc::host::end_timer));
        const int bound = 3 + 2 + 2 + 3 + (timer + 1) + 2 + 1 + 31 + 1 + fall;
        const int frames = frames_until([&] { return destroyed_; }, bound);
        ASSERT_GT(frames, 0) << "the area change within " << bound << " frames; phase " << int(phase()) << " state "
                             << std::hex << state_of(host_);
        EXPECT_EQ(kind_move_, 7u) << "the kind module chose";
        EXPECT_EQ(mem().u16(kOpponentSide + 0x02), 0u) << "the move's damage took the opponent's strength";
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2F8), 5u) << "knocked out";
        EXPECT_EQ(mem().u32(kOpponentSide + 0x30) & 3u << 29, 3u << 29) << "the fallen foe lies down";
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2FD), 1u) << "one completed exchange";
        EXPECT_EQ(asked_[297], 2);
        ASSERT_EQ(area_change_->count(), 1u);
        EXPECT_EQ(area_change_->calls()[0].a[0], 14u);
        EXPECT_EQ(area_change_->calls()[0].a[1], 115u);
        std::vector<uint8_t> order;
        for (uint8_t p : phases_)
            if (order.empty() || order.back() != p) order.push_back(p);
        ASSERT_GE(order.size(), 8u);
        EXPECT_EQ(std::vector<uint8_t>(order.end() - 8, order.end()), (std::vector<uint8_t>{5, 6, 7, 8, 5, 8, 11, 14}))
            << "fight, exchange requested, running, over, back to the fight, knock-out, count-down, fade";
        EXPECT_TRUE(calls_[game::vram::pak_slot_save].empty() && calls_[game::vram::pak_header_write].empty())
            << "the player's save untouched";
    }
    static constexpr uint32_t kListA = 0x8038CD70;
};

TEST_F(ProgramsOwnRows, ABattleWithTheRowsAsRegisteredReachesTheKnockOutAndTheAreaChange) {
    battle_to_the_area_change(0);
}

// The same with the opponent standing in its move decision (as file 57's state
// lists install it) through the exchange: knocked out, it begins its action,
// whose blend and animation (the model's stand-ins answer at once) end in the
// finish state, where a side without strength lies down; the closing waits for
// that: two frames more.
TEST_F(ProgramsOwnRows, AFallenFoeWhoseActionRunsLiesDownBeforeTheClosing) {
    for (uint32_t at : {game::vram::model_anim_resume, game::vram::kind_actor_vector_parts21_23,
                        game::vram::actor_step_pose})
        fake(at);
    fake(game::vram::model_animate_blend).returns({1});
    fake(game::vram::model_animate).returns({1});
    each_frame_ = [this] {
        if (phase() == 7 && state_of(other()) == 0) mem().u32(other() + game::kernel::obj::state, ev::side_move_decision_state);
    };
    battle_to_the_area_change(2);
    EXPECT_EQ(state_of(other()), ev::side_action_finish_state) << "its action over, lying there";
}

// A confirmed command: the menu hands it to its child, the encounter module
// writes it into the side record, the command's three files are requested
// one by one (each granted on its second request), the running byte is set
// and the status display, planted as the game's data would, shows both
// sides' marks and meters; once the child ends the menu closes and the
// exchange runs only after every file is in.
TEST_F(EncounterScreens, AConfirmedCommandsFilesLoadBeforeTheExchangeWhileTheDisplayShowsBothSides) {
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    for (uint32_t at : {game::vram::pads_reset_repeat, game::vram::open_slot_object, game::vram::close_slot_object,
                        game::vram::shape_gauge_diamond, game::vram::set_part_color_with_shade})
        log_calls(at);
    // The status display: its builder a stand-in making 44 parts and the layout.
    constexpr uint32_t kDisplayTemplate = 0x80391200, kLayout = 0x801BEC68;
    mem().words(kDisplayTemplate, {0x70120000, 0x100, 0, ev::status_display_init, 0});
    fake(cal::status_display_build).does([this](uint8_t* r, vuderu_context* c) {
        const uint32_t d = static_cast<uint32_t>(c->r4);
        for (int i = 0; i < 44; ++i) call_game(game::vram::create_kind_part, d, 0, 0);
        const std::pair<uint32_t, uint8_t> layout[] = {{0x00, 0},  {0x01, 3},  {0x02, 4},  {0x05, 5},  {0x0A, 7},
                                                       {0x0B, 10}, {0x0D, 20}, {0x0E, 23}, {0x0F, 24}, {0x12, 25},
                                                       {0x17, 27}, {0x18, 30}, {0x1A, 36}, {0x1B, 40}, {0x1C, 36},
                                                       {0x1D, 40}, {0x1E, 20}, {0x1F, 23}};
        for (auto [at, v] : layout) vuderu::store_u8(r, kLayout + at, v);
        c->r2 = 0;
    });
    for (uint32_t s : {kPlayerSide, kOpponentSide}) mem().u16(s + 0x04, 1000);
    mem().u16(kPlayerSide + 0x16, 250).u16(kPlayerSide + 0x06, 230).u16(kOpponentSide + 0x16, 120).u16(kOpponentSide + 0x06, 110);
    const uint32_t display = call_game(game::vram::object_create_child, host_, kDisplayTemplate);
    ASSERT_GT(frames_until([&] { return state_of(display) == ev::status_display_state; }, 40), 0);
    const uint32_t display_parts = mem().u32(display + game::kernel::obj::first_part);
    ASSERT_NE(display_parts, 0u);
    // The confirmed command: the child confirms at once and ends after eight frames, asking for the exchange.
    constexpr uint32_t kCommandChild = 0x80390040, kFiles = 0x8023E500;
    mem().u16(kFiles, 441).u16(kFiles + 2, 442).u16(kFiles + 4, 443).u8(0x8023E3B0, 0).u8(0x80181D58, 0);
    mem().words(0x80181D78, {0x70130000, 0x100, 0, kCommandChild, 0});
    int child_frames = 0;
    fake(kCommandChild).does([&](uint8_t*, vuderu_context* c) {
        const uint32_t child = static_cast<uint32_t>(c->r4);
        mem().u8(mem().u32(child + game::kernel::obj::parent) + 0xAB, 1);
        if (++child_frames == 8) {
            mem().u8(enc::kPhase, 6);
            call_game(game::vram::object_destroy, child);
        }
    });
    fake(cal::move_category_set_b).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t side_record = static_cast<uint32_t>(c->r4);
        vuderu::store_u8(r, side_record + 0x2D8, 2);
        vuderu::store_u8(r, side_record + 0x2D9, kMove);
        vuderu::store_u32(r, side_record + 0x2D4, kMoveRow);
    });
    const uint32_t m = plant_menu(ev::command_confirm_state);
    int all_in = -1, exchange = -1;
    for (int n = 1; n <= 30 && exchange < 0; ++n) {
        frame();
        if (all_in < 0 && asked_[443] >= 2) all_in = n;
        if (phase() == 7) exchange = n;
        if (n == 7) {
            EXPECT_EQ(mem().u8(enc::kCommandRunning), 1u) << "a command under way";
            EXPECT_EQ(state_of(m), ev::command_load_state);
        }
    }
    ASSERT_GT(all_in, 0) << "the command's files were all requested";
    ASSERT_GT(exchange, 0) << "the exchange ran";
    EXPECT_LT(all_in, exchange);
    for (uint32_t f : {441u, 442u, 443u}) EXPECT_EQ(asked_[f], 2) << f;
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 2u) << "the command in the side record";
    EXPECT_EQ(mem().u32(kPlayerSide + 0x2D4), kMoveRow);
    EXPECT_FALSE(alive(m)) << "the menu closed once its child had gone";
    // The display, shown while the command runs: the player's mark value 250 lights two five-marks
    // and two four-marks, the opponent's 120 one of each; the opponent's meters from the right.
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(mem().u8(0x802407D0 + i), i < 2 ? 1u : 0u) << i;
        EXPECT_EQ(mem().u8(0x802407D5 + i), i < 1 ? 1u : 0u) << i;
    }
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mem().u8(0x802407C8 + i), i < 2 ? 1u : 0u) << i;
        EXPECT_EQ(mem().u8(0x802407CC + i), i < 1 ? 1u : 0u) << i;
    }
    EXPECT_EQ(mem().u8(0x8023C920), 1u) << "the elements switched on";
    uint32_t parts[44];
    uint32_t n = 0;
    for (uint32_t p = display_parts; p != 0 && n < 44; p = mem().u32(p + 0x10)) parts[n++] = p;
    ASSERT_EQ(n, 44u);
    const auto width = [&](uint32_t i) { return static_cast<int16_t>(mem().u16(mem().u32(parts[i] + 0x30) + 4)); };
    const auto x_of = [&](uint32_t i) { return static_cast<int16_t>(mem().u16(mem().u32(parts[i] + 0x30) + 0)); };
    EXPECT_EQ(width(3), 35) << "the player's 30 of the third hundred: trunc(30 / 100 * 119)";
    EXPECT_EQ(width(23), 11) << "the opponent's 10 of the second hundred";
    EXPECT_EQ(x_of(23), 256 - 11);
    EXPECT_EQ(x_of(24), 256 - 11 - width(24));
    EXPECT_EQ(mem().u8(parts[0] + 0x22), 1u);
    EXPECT_EQ(calls_[game::vram::shape_gauge_diamond].size(), 1u) << "scene 5: the opponent's round gauge";
}

// With code file 57's own routines mapped as the file loader maps them when
// the host loads the file: the side set-up brings back both sides' block kept
// between encounters, and a confirmed command gets its category from the
// module's `move_category_set_b` (12 for moves 20-29) before its files load.
TEST_F(EncounterScreens, TheModuleKeepsTheSidesBlockAndGivesTheConfirmedCommandItsCategory) {
    for (auto part : game::code_file_rows(57))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    for (uint32_t i = 0; i < 45; ++i) mem().u8(0x8017E000 + 8 * i + 4, static_cast<uint8_t>(0x40 + i));
    mem().u8(enc::kSetupSelector, 0);
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    for (uint32_t side_record : {kPlayerSide, kOpponentSide})
        for (uint32_t i = 0; i < 45; ++i) EXPECT_EQ(mem().u8(side_record + 0x338 + i), 0x40 + i) << std::hex << side_record << " " << i;
    constexpr uint32_t kCommandChild = 0x80390040, kFiles = 0x8023E500;
    mem().u16(kFiles, 441).u16(kFiles + 2, 442).u16(kFiles + 4, 443).u8(0x8023E3B0, 0).u8(0x80181D58, 0);
    mem().words(0x80181D78, {0x70130000, 0x100, 0, kCommandChild, 0});
    fake(kCommandChild).does([&](uint8_t*, vuderu_context* c) {
        const uint32_t child = static_cast<uint32_t>(c->r4);
        mem().u8(mem().u32(child + game::kernel::obj::parent) + 0xAB, 1);
    });
    mem().u8(kPlayerSide + 0x2D8, 2).u8(kPlayerSide + 0x2D9, 25);
    const uint32_t m = plant_menu(ev::command_confirm_state);
    ASSERT_GT(frames_until([&] { return state_of(m) == ev::command_load_state; }, 10), 0);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 12u) << "move 25: category 12";
}

// With code file 57 mapped: a standing player that faces the foe steps, and
// file 11's step calls the module's `spawn_holder_at_model_point`, which puts
// a type-1 holder under the player at the model's point 0x20.
TEST_F(EncounterScreens, AStandingStepPlacesTheModulesHolderAtTheModelPoint) {
    for (auto part : game::code_file_rows(57))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    constexpr uint32_t kAtPointTemplate = 0x80387BD8, kHolderState = 0x80399990;
    mem().words(kAtPointTemplate, {0x70100000, 0x100, 0, kHolderState, 0});
    fake(kHolderState);
    Fake& point = fake(game::vram::model_point_world_position).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t out = static_cast<uint32_t>(c->r4);
        vuderu::store_f32(r, out, 1.5f);
        vuderu::store_f32(r, out + 4, 2.5f + static_cast<float>(c->r7));
        vuderu::store_f32(r, out + 8, -3.0f);
    });
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    mem().u16(kPlayerSide + 0x310, 0x200).u16(kPlayerSide + 0x312, 50).u16(kPlayerState + 0x12, 0);
    mem().u32(player() + 0x68, enc::kPlayerPad);
    fake(game::vram::model_animate);  // the fixture's combatants carry no animation data
    call_game(game::vram::object_set_state, player(), ev::combatant_stand_state);
    const auto holder = [&] {
        for (uint32_t o : children(player()))
            if (state_of(o) == kHolderState) return o;
        return 0u;
    };
    ASSERT_GT(frames_until([&] { return holder() != 0; }, 3), 0) << "the step made the holder";
    const uint32_t h = holder();
    ASSERT_GE(point.count(), 1u);
    EXPECT_EQ(point.calls()[0].a[3], 0x20u);
    EXPECT_EQ(point.calls()[0].a[2], mem().u32(player() + 0x5C));
    EXPECT_EQ(std::bit_cast<float>(mem().u32(h + 0x6C)), 1.5f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(h + 0x70)), 34.5f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(h + 0x74)), -3.0f);
    EXPECT_EQ(mem().u8(h + 0x78), 1u);
}

// With code file 57 mapped: the exchange's first frame makes the action
// message from its template (the module's first state), whose banners come
// from the module's banner creator: the player's move on the green upper
// banner at (-20, 60), the target's red one at (60, 198); the lines fade in,
// hold, flash and fade out, and the host's byte +0xAE tells it the message
// has ended.
TEST_F(EncounterScreens, TheExchangeAnnouncesThePlayersMoveOnBannersThatFadeAway) {
    for (auto part : game::code_file_rows(57))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    mem().words(cal::kMarkerTemplate, {0x70140000, 0x100, 0, 0x8037D724, 0});  // action_message_init
    mem().words(0x80181A84, {0x100, 0x10, 13, 0});  // the picture part template: a compact record
    constexpr uint32_t kImageSetWord = 0x80172574, kSet = 0x80395000;  // the displays' image set
    mem().u32(kImageSetWord, kSet).words(kSet, {kSet + 0x10, kSet + 0x20}).u16(kSet + 0x10, 0x0202);
    for (uint32_t n = 0; n < 32; ++n) mem().u32(kSet + 0x20 + 4 * n, 0x0E000000 + 0x100 * n);
    constexpr uint32_t kNames = 0x80184140, kName = 0x80394000;
    mem().u32(kNames + 4 * kMove, kName).u32(kNames + 4 * 7, kName + 0x10);
    struct Printed {
        uint32_t slot, format, value, text;
    };
    std::vector<Printed> printed;
    fake(game::vram::text_print).does([&printed](uint8_t* r, vuderu_context* c) {
        const uint32_t sp = static_cast<uint32_t>(c->r29);
        printed.push_back({static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r7), vuderu::load_u32(r, sp + 0x10),
                           vuderu::load_u32(r, sp + 0x18)});
    });
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    mem().u16(kOpponentSide + 0x02, 500);  // the move does not knock the opponent out: the fight goes on
    ASSERT_GT(frames_until([&] { return page_rows_ != 0; }, 5), 0);
    frame(0x400);
    frame();
    frame(0, kButtonA);
    ASSERT_TRUE(chosen_);
    const auto message = [&] {
        for (uint32_t o : children(host_))
            if (mem().u32(o + 0x10) == 0x70140000u) return o;
        return 0u;
    };
    ASSERT_GT(frames_until([&] { return message() != 0; }, 20), 0) << "the exchange made the message";
    const uint32_t m = message();
    frame();
    // The banners: the message's two parts as the module's creator made them, their compact records.
    std::vector<std::vector<uint8_t>> banners;
    for (uint32_t p = mem().u32(m + 0x24); p != 0 && banners.size() < 4; p = mem().u32(p + 0x10)) {
        if (mem().u32(p + 0x30) != 0) banners.push_back(mem().bytes(mem().u32(p + 0x30), 0x10));
    }
    ASSERT_EQ(banners.size(), 2u);
    const auto at = [](const std::vector<uint8_t>& b, uint32_t i) { return static_cast<int16_t>((b[i] << 8) | b[i + 1]); };
    EXPECT_EQ(at(banners[0], 0), -20);
    EXPECT_EQ(at(banners[0], 2), 60);
    EXPECT_EQ(std::vector<uint8_t>(banners[0].begin() + 8, banners[0].begin() + 12), (std::vector<uint8_t>{0, 160, 0, 255}));
    EXPECT_EQ(at(banners[1], 0), 60);
    EXPECT_EQ(at(banners[1], 2), 198);
    EXPECT_EQ(std::vector<uint8_t>(banners[1].begin() + 8, banners[1].begin() + 12), (std::vector<uint8_t>{160, 0, 0, 255}));
    EXPECT_EQ(mem().u8(m + 0xAB), 2u);
    ASSERT_GT(frames_until([&] { return message() == 0; }, 80), 0) << "the messages ended";
    EXPECT_EQ(mem().u8(host_ + 0xAE), 1u) << "the host told";
    const auto first = std::find_if(printed.begin(), printed.end(), [](const Printed& p) { return p.format == 0x8038BC14u; });
    ASSERT_NE(first, printed.end());
    EXPECT_EQ(first->slot, 13u);
    EXPECT_EQ(first->value, 0u) << "the fade-in's first value";
    EXPECT_EQ(first->text, kName) << "the player's move on the upper line";
    const auto count = [&](uint32_t format) {
        return std::count_if(printed.begin(), printed.end(), [format](const Printed& p) { return p.format == format; });
    };
    const auto messages = count(0x8038BC1C) / 5;
    EXPECT_GE(messages, 1);
    EXPECT_EQ(count(0x8038BC14), 5 * messages) << "five frames of fade-in each";
    EXPECT_EQ(count(0x8038BC4C), 9 * messages) << "nine of the common fade each";
    EXPECT_EQ(printed[printed.size() - 2].format, 0x8038BC5Cu);
    EXPECT_EQ(printed.back().format, 0x8038BC60u);
    EXPECT_EQ(printed.back().slot, 14u);
}

// With code file 57 mapped: START in the fight makes file 11's pause object,
// whose template starts the module's encounter notice: the fight frozen under
// its dark panel, the three lines of the player side's row and the prompt on
// every frame; a new B on the player side's pad closes it, and the host is
// back in its fight state with the freeze cleared.
TEST_F(EncounterScreens, StartInTheFightOpensTheNoticeAndANewBResumesTheFight) {
    for (auto part : game::code_file_rows(57))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    mem().words(cal::kPauseTemplate, {0x70150000, 0x100, 0, 0x803813C0, 0});  // notice_begin
    mem().words(0x80389AD8, {0x100, 0x10, 13, 0});                          // the panel's part: a compact record
    constexpr uint32_t kRows = 0x803898E0;
    for (uint32_t r = 0; r < 24; ++r)
        for (uint32_t k = 0; k < 3; ++k) mem().u32(kRows + 12 * r + 4 * k, 0x80396000 + 0x10 * r + k);
    for (uint32_t at : {game::vram::open_slot_object, game::vram::rumble_motor_stop}) log_calls(at);
    struct Printed {
        uint32_t slot, x, y, format, text;
    };
    std::vector<Printed> printed;
    fake(game::vram::text_print).does([&printed](uint8_t* r, vuderu_context* c) {
        printed.push_back({static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                           static_cast<uint32_t>(c->r7), vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x14)});
    });
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    const auto notice = [&] {
        for (uint32_t o : children(host_))
            if (mem().u32(o + 0x10) == 0x70150000u) return o;
        return 0u;
    };
    mem().u16(0x80089478, 0x1000);  // START on pad 0
    frame();
    mem().u16(0x80089478, 0);
    const uint32_t n = notice();
    ASSERT_NE(n, 0u) << "the pause object";
    EXPECT_EQ(mem().u8(n + 0x94), 0u) << "the fight to give back";
    EXPECT_EQ(mem().u32(n + 0xA4), host_);
    EXPECT_EQ(phase(), 15u);
    frame();
    EXPECT_EQ(mem().u32(0x8008D54C) & 1, 1u) << "the freeze set";
    EXPECT_EQ(calls_[game::vram::open_slot_object], std::vector<uint32_t>{128});
    EXPECT_EQ(calls_[game::vram::rumble_motor_stop], (std::vector<uint32_t>{0, 1, 2, 3}));
    ASSERT_NE(mem().u32(n + 0x24), 0u) << "the dark panel";
    printed.clear();
    frame();
    frame();
    ASSERT_EQ(printed.size(), 8u) << "three lines and the prompt, twice";
    const uint32_t row = (printed[0].text - 0x80396000) / 0x10;
    for (uint32_t f = 0; f < 2; ++f)
        for (uint32_t k = 0; k < 3; ++k) {
            const Printed& l = printed[4 * f + k];
            EXPECT_EQ(l.slot, 16 + k);
            EXPECT_EQ(l.x, 28u);
            EXPECT_EQ(l.y, 158 + 14 * k);
            EXPECT_EQ(l.text, 0x80396000 + 0x10 * row + k) << "the same row every frame";
        }
    EXPECT_EQ(printed[3].slot, 19u);
    EXPECT_EQ(printed[3].format, 0x8038C99Cu);
    frame(0, 0x4000);  // B on the player side's pad
    EXPECT_EQ(state_of(n), 0x80381E78u) << "notice_close";
    frame();
    EXPECT_EQ(notice(), 0u);
    EXPECT_EQ(state_of(host_), ev::encounter_fight_state);
    EXPECT_EQ(mem().u32(0x8008D54C) & 1, 0u) << "the freeze cleared";
    frame();
    EXPECT_EQ(phase(), 5u) << "the fight again";
}

// The same battle with the opponent of kind 80 played by code file 58: the
// host's stage 16 loads the file, the encounter start makes its planner and
// driver, the object pass runs them every frame: the driver's stick on the
// opponent's pad, the planner's first choice, its park through the exchange
// and its return; the hook answers through the hook call.
TEST_F(EncounterProgram, TheDefaultModulePlaysTheOpponent) {
    namespace m_default = game::kind_modules::default_module::vram;
    play_with_file58(80, 0);
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    ASSERT_EQ(loads_->count(), 1u) << "stage 16 loaded the module";
    EXPECT_EQ(loads_->calls()[0].a[0], 58u);
    EXPECT_EQ(loads_->calls()[0].a[1], 0x8038CFC0u);
    // The kind objects: the planner under the opponent, the driver under it.
    const auto [planner, driver] = kind_objects_of(other());
    ASSERT_NE(planner, 0u);
    ASSERT_NE(driver, 0u);
    // The opponent may move (status bits 21-22; code file 57 sets them, not built here).
    mem().u32(kOpponentSide + 0x30, mem().u32(kOpponentSide + 0x30) | 1u << 21);
    mem().u16(enc::kOpponentPad + 0x06, 0).u16(enc::kOpponentPad + 0x08, 0);
    frame();
    EXPECT_EQ(state_of(driver), m_default::func_8038CFF4_13478C4);
    EXPECT_EQ(state_of(planner), m_default::func_8038D9DC_13482AC);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 7u) << "the planner's first choice";
    EXPECT_EQ(mem().u8(planner + 0xA2), 7u);
    EXPECT_EQ(mem().u8(planner + 0xA0), 3u) << "three low moves in reserve";
    // Far from the player (40 units): the approach at full stick.
    const int16_t x = static_cast<int16_t>(mem().u16(enc::kOpponentPad + 0x06)), y = static_cast<int16_t>(mem().u16(enc::kOpponentPad + 0x08));
    EXPECT_NEAR(std::hypot(double(x), double(y)), 80.0, 1.5) << x << " " << y;
    EXPECT_GT(mem().u32(driver + 0x9C), 0u) << "routine A counts the fight's frames";
    // The hook through the hook call: the twice evade hook's first answer.
    constexpr uint32_t kMenuObject = 0x80330000;
    mem().u8(kMenuObject + 0xA5, 0).u8(kOpponentSide + 0x333, 0);
    call_game(ev::kind_module_hook_call, kMenuObject, kOpponentSide);
    EXPECT_EQ(mem().u8(kMenuObject + 0xA5), 2u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x333), 1u);
    // The player chooses; the opponent's choice is marked (code file 57's part); the exchange parks the planner.
    ASSERT_GT(frames_until([&] { return page_rows_ != 0; }, 5), 0);
    frame(0x400);
    frame();
    frame(0, kButtonA);
    ASSERT_TRUE(chosen_);
    mem().u32(kOpponentSide + 0x30, mem().u32(kOpponentSide + 0x30) | 1u << 23);
    ASSERT_GT(frames_until([&] { return phase() == 7; }, 10), 0);
    frame();
    EXPECT_EQ(state_of(planner), ev::planner_wait_for_turn);
    EXPECT_EQ(mem().u32(planner + 0xB0), m_default::func_8038D9DC_13482AC);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 30), 0);
    frame();
    EXPECT_EQ(state_of(planner), m_default::func_8038D9DC_13482AC) << "back after the exchange";
}

// Scene 15: both sides played by kind modules, the player's kind 247 by code file 58.
TEST_F(EncounterProgram, InScene15BothSidesArePlayedAndKind247TakesFile58) {
    play_with_file58(80, 247);
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow + enc::kProfileSize, 247, 30, 500, moves);
    mem().u16(enc::kSceneId, 15);
    start_battle();
    ASSERT_NE(host_, 0u);
    // The player side's kind profile (its record is filled from the stats, not from a profile).
    ASSERT_GT(frames_until([&] { return phase() == 3; }, 200), 0);
    mem().u32(kPlayerSide + 0x334, kProfileRow + enc::kProfileSize);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    ASSERT_EQ(loads_->count(), 1u);
    EXPECT_EQ(loads_->calls()[0].a[0], 58u);
    for (uint32_t s : {kPlayerSide, kOpponentSide}) mem().u32(s + 0x30, mem().u32(s + 0x30) | 1u << 21);
    for (uint32_t pad : {enc::kPlayerPad, enc::kOpponentPad}) mem().u16(pad + 0x06, 0).u16(pad + 0x08, 0);
    frame();
    frame();
    for (uint32_t pad : {enc::kPlayerPad, enc::kOpponentPad}) {
        const int16_t x = static_cast<int16_t>(mem().u16(pad + 0x06)), y = static_cast<int16_t>(mem().u16(pad + 0x08));
        EXPECT_NEAR(std::hypot(double(x), double(y)), 80.0, 1.5) << std::hex << pad;
    }
}

// Each built module plays the opponent of its kind: stage 16 loads its file,
// the encounter start makes its objects from its block, its driver is in its
// main state after the first fight frame and has written its far stick (and
// held buttons). The host's measure leaves 1600.0 in the combatant distance
// word (its dz²): far for every kind, and beyond kind 81's 60.0, which slows
// its approach. The opponent's gauge and its driver's clock are set before
// that frame (kind 83 closes in only on a full gauge and a clock byte of 129).
// Kinds 91 and 92 ask for a heading in the side record there instead (91 on
// the first of the two frames, then its timer runs).
struct ModuleRow {
    uint16_t kind, file;
    uint32_t block, second_entry, main, second;
    int16_t gauge;
    uint32_t clock;
    double stick;
    uint16_t held;
    uint8_t request;  // the heading request byte +0x328 of the opponent's side record
};
constexpr ModuleRow kModuleRows[] = {
    {80, 58, 0x8038DC30, 0x8038D94C, 0x8038CFF4, 0x8038D9DC, 0, 0, 80.0, 0, 0},
    {81, 59, 0x8038D960, 0x8038D74C, 0x8038CFF4, 0x8038D7D4, 0, 0, 40.0, 0x2000, 0},
    {82, 60, 0x8038D800, 0x8038D5D8, 0x8038CFF4, 0x8038D660, 0, 0, 80.0, 0, 0},
    {83, 61, 0x8038D9B0, 0x8038D6E8, 0x8038CFF4, 0x8038D770, 100, 200, 40.0, 0x2000, 0},
    {84, 62, 0x8038DAD0, 0x8038D6FC, 0x8038CFFC, 0x8038D784, 0, 0, 80.0, 0, 0},
    {85, 63, 0x8038D9D0, 0x8038D684, 0x8038CFF4, 0x8038D704, 0, 0, 40.0, 0x2000, 0},
    {86, 64, 0x8038DBF0, 0x8038D8B8, 0x8038D000, 0x8038D948, 0, 0, 40.0, 0x2000, 0},
    {246, 65, 0x8038D720, 0x8038D514, 0x8038CFF4, 0x8038D59C, 0, 0, 40.0, 0x2000, 0},
    {87, 66, 0x8038DB20, 0x8038D774, 0x8038CFF4, 0x8038D7F0, 0, 0, 40.0, 0x2000, 0},
    {88, 67, 0x8038DCB0, 0x8038D9D0, 0x8038CFF4, 0x8038DA54, 0, 0, 40.0, 0x2000, 0},
    {89, 68, 0x8038DCC0, 0x8038D9D4, 0x8038CFFC, 0x8038DA4C, 0, 0, 80.0, 0, 0},
    {90, 69, 0x8038DA30, 0x8038D6E8, 0x8038CFF4, 0x8038D770, 0, 0, 40.0, 0, 0},
    {91, 70, 0x8038DC70, 0x8038D918, 0x8038CFF4, 0x8038D990, 0, 0, 0.0, 0, 3},
    {92, 71, 0x8038DA20, 0x8038D74C, 0x8038CFF4, 0x8038D7D4, 0, 0, 0.0, 0, 3},
    {93, 72, 0x8038DA30, 0x8038D754, 0x8038CFF4, 0x8038D7DC, 0, 60, 40.0, 0x2000, 0},
    {240, 73, 0x8038DC30, 0x8038D8FC, 0x8038CFF4, 0x8038D98C, 0, 0, 40.0, 0, 0},
    {241, 74, 0x8038DBC0, 0x8038D948, 0x8038D048, 0x8038D9D0, 100, 0, 80.0, 0, 0},
    {242, 75, 0x8038D9F0, 0x8038D750, 0x8038CFF4, 0x8038D7D8, 0, 40, 40.0, 0x2000, 0},
    {243, 76, 0x8038DA20, 0x8038D708, 0x8038CFF4, 0x8038D790, 0, 0, 40.0, 0, 0},
    {244, 77, 0x8038DA90, 0x8038D768, 0x8038CFF4, 0x8038D7F0, 0, 0, 40.0, 0x2000, 0},
    {245, 78, 0x8038D800, 0x8038D534, 0x8038D000, 0x8038D5BC, 0, 0, 40.0, 0x2000, 0},
    {249, 79, 0x8038DA70, 0x8038D7B8, 0x8038CFF4, 0x8038D830, 0, 0, 40.0, 0x2000, 0},
    {250, 80, 0x8038D7D0, 0x8038D548, 0x8038CFF4, 0x8038D5D0, 0, 0xC0, 40.0, 0, 0},
    {251, 81, 0x8038D7F0, 0x8038D548, 0x8038CFF4, 0x8038D5C0, 0, 0, 80.0, 0, 0},
    {252, 82, 0x8038D970, 0x8038D6DC, 0x8038CFF4, 0x8038D76C, 0, 0, 40.0, 0x2000, 0},
    {253, 83, 0x8038D8E0, 0x8038D688, 0x8038CFF4, 0x8038D718, 0, 0, 80.0, 0, 0},
    {281, 84, 0x8038DC10, 0x8038D860, 0x8038CFF4, 0x8038D8D8, 0, 0, 40.0, 0x2000, 0},
    {282, 85, 0x8038DB40, 0x8038D830, 0x8038CFF4, 0x8038D8A8, 0, 0, 80.0, 0, 0},
    {283, 86, 0x8038DC20, 0x8038D918, 0x8038CFFC, 0x8038D9A8, 0, 0, 40.0, 0x2000, 0},
    {323, 87, 0x8038DE20, 0x8038DA74, 0x8038CFF4, 0x8038DAF8, 0, 0, 40.0, 0x2000, 0},
    {324, 88, 0x8038D980, 0x8038D6AC, 0x8038CFF4, 0x8038D724, 0, 0, 40.0, 0, 0},
    {325, 89, 0x8038DD30, 0x8038DA14, 0x8038CFF4, 0x8038DA8C, 0, 0, 40.0, 0x2000, 0},
    {326, 90, 0x8038D970, 0x8038D600, 0x8038CFF4, 0x8038D680, 0, 0xA1, 40.0, 0x2000, 0},
    {327, 91, 0x8038DAC0, 0x8038D810, 0x8038CFF4, 0x8038D8A0, 100, 0, 40.0, 0x2000, 0},
    {328, 92, 0x8038D950, 0x8038D740, 0x8038CFF8, 0x8038D7D0, 0, 0, 0.0, 0, 0},
    {329, 93, 0x8038E030, 0x8038DCD4, 0x8038CFF4, 0x8038DD54, 0, 0, 40.0, 0x2000, 0},
    {46, 94, 0x8038E090, 0x8038DC8C, 0x8038CFF4, 0x8038DD10, 0, 0, 80.0, 0, 0},
    {49, 95, 0x8038E120, 0x8038DDC0, 0x8038CFF4, 0x8038DE50, 0, 0, 40.0, 0, 0},
    {50, 96, 0x8038DBC0, 0x8038D860, 0x8038CFF4, 0x8038D8F0, 0, 0, 40.0, 0x2000, 0},
    {285, 97, 0x8038D670, 0x8038D28C, 0x8038CFF4, 0x8038D420, 0, 0, 40.0, 0, 0},
    {286, 98, 0x8038DC70, 0x8038D97C, 0x8038CFF4, 0x8038DA0C, 0, 0, 40.0, 0x2000, 0},
};
class EachBuiltModule : public EncounterProgram, public ::testing::WithParamInterface<ModuleRow> {};

TEST_P(EachBuiltModule, PlaysTheOpponentOfItsKind) {
    const ModuleRow& r = GetParam();
    play_with({r.file, r.block, 0x8038CFC0, r.second_entry}, r.kind, 0);
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    ASSERT_EQ(loads_->count(), 1u);
    EXPECT_EQ(loads_->calls()[0].a[0], r.file);
    const auto [planner, driver] = kind_objects_of(other());
    ASSERT_NE(planner, 0u);
    ASSERT_NE(driver, 0u);
    mem().u32(kOpponentSide + 0x30, mem().u32(kOpponentSide + 0x30) | 1u << 21);
    mem().u16(enc::kOpponentPad + 0x02, 0).u16(enc::kOpponentPad + 0x06, 0).u16(enc::kOpponentPad + 0x08, 0);
    mem().u8(kOpponentSide + 0x328, 0);
    frame();
    mem().u16(kOpponentSide + 0x06, static_cast<uint16_t>(r.gauge)).u32(driver + 0x9C, r.clock);
    mem().u16(enc::kOpponentPad + 0x02, 0).u16(enc::kOpponentPad + 0x06, 0).u16(enc::kOpponentPad + 0x08, 0);
    frame();
    EXPECT_EQ(state_of(driver), r.main);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x328), r.request);
    EXPECT_EQ(state_of(planner), r.second);
    const int16_t x = static_cast<int16_t>(mem().u16(enc::kOpponentPad + 0x06)), y = static_cast<int16_t>(mem().u16(enc::kOpponentPad + 0x08));
    EXPECT_NEAR(std::hypot(double(x), double(y)), r.stick, 1.5) << x << " " << y;
    EXPECT_EQ(mem().u16(enc::kOpponentPad + 0x02), r.held);
}
INSTANTIATE_TEST_SUITE_P(Kinds, EachBuiltModule, ::testing::ValuesIn(kModuleRows),
                         [](const auto& info) { return "kind" + std::to_string(info.param.kind); });

// Scene 15 with both sides of kind 329: code file 93 plays both pads from the
// ground distance the host's measure writes each frame (a planted 1000.0 is
// replaced before the modules read it): beyond 30 Z with the half stick (the
// countdown starts spent), within it the strafe's long stick.
TEST_F(EncounterProgram, InScene15TwoKind329sPlayBothPadsFromTheGroundDistance) {
    play_with({93, 0x8038E030, 0x8038CFC0, 0x8038DCD4}, 329, 329);
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow + enc::kProfileSize, 329, 30, 500, moves);
    mem().u16(enc::kSceneId, 15);
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 3; }, 200), 0);
    mem().u32(kPlayerSide + 0x334, kProfileRow + enc::kProfileSize);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    ASSERT_EQ(loads_->count(), 1u);
    EXPECT_EQ(loads_->calls()[0].a[0], 93u);
    for (uint32_t side : {kPlayerSide, kOpponentSide}) mem().u32(side + 0x30, mem().u32(side + 0x30) | 1u << 21);
    for (int i = 0; i < 2; ++i) {
        for (uint32_t pad : {enc::kPlayerPad, enc::kOpponentPad}) mem().u16(pad + 0x02, 0).u16(pad + 0x06, 0).u16(pad + 0x08, 0);
        mem().f32(game::gs::at(0xB94), 1000.0f);
        frame();
        const float g = std::bit_cast<float>(mem().u32(game::gs::at(0xB94)));
        ASSERT_NE(g, 1000.0f) << "the measure writes the ground distance each frame";
        for (uint32_t pad : {enc::kPlayerPad, enc::kOpponentPad}) {
            const int16_t x = static_cast<int16_t>(mem().u16(pad + 0x06)), y = static_cast<int16_t>(mem().u16(pad + 0x08));
            EXPECT_NEAR(std::hypot(double(x), double(y)), g > 30.0f ? 40.0 : 80.0, 1.5) << std::hex << pad << " " << g;
            EXPECT_EQ(mem().u16(pad + 0x02), g > 30.0f ? 0x2000 : 0) << std::hex << pad << " " << g;
        }
    }
}

// Kind 253 writes the link mode of its own combatant's linked actor (+0x9C of
// the record at the combatant's +0x5C) in the program: 1 on each far frame,
// over a 2 left there before.
TEST_F(EncounterProgram, Kind253SetsItsOwnCombatantsLinkMode) {
    play_with({83, 0x8038D8E0, 0x8038CFC0, 0x8038D688}, 253, 0);
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    const uint32_t actor = mem().u32(other() + 0x5C);
    ASSERT_NE(actor, 0u);
    mem().u32(kOpponentSide + 0x30, mem().u32(kOpponentSide + 0x30) | 1u << 21);
    frame();
    mem().u8(actor + 0x9C, 2);
    frame();
    EXPECT_EQ(mem().u8(actor + 0x9C), 1u);
    EXPECT_EQ(mem().u8(mem().u32(player() + 0x5C) + 0x9C), 0u) << "the player's actor is not its own";
}

}  // namespace encounter_program_test

namespace encounter_program_test {

// Kind 285 in the battle (code file 97): its planner plans and waits, holds
// through phase 6 and restores its plan when the other side acts; an action
// its combatant begins is handed to 0x80366F88 instead of the blend state.
TEST_F(EncounterProgram, Kind285sPlannerCyclesAndItsActionIsHandedOver) {
    namespace act = game::encounter_actions::vram;
    play_with({97, 0x8038D670, 0x8038CFC0, 0x8038D28C}, 285, 0);
    log_calls(act::kind285_action_takeover);
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    const auto [planner, driver] = kind_objects_of(other());
    ASSERT_NE(planner, 0u);
    frame();
    EXPECT_EQ(state_of(planner), 0x8038D420u) << "planned, then waiting";
    const uint8_t category = mem().u8(kOpponentSide + 0x2D8);
    EXPECT_TRUE(category == 19 || category == 1) << int(category);
    mem().u8(enc::kPhase, 6);
    call_game(state_of(planner), planner);
    EXPECT_EQ(state_of(planner), 0x8038D4D8u) << "held in phase 6";
    mem().u8(enc::kPhase, 5).u8(enc::kActingSide, 0).u8(kOpponentSide + 0x2D8, 0xEE);
    call_game(state_of(planner), planner);
    EXPECT_EQ(state_of(planner), 0x8038D420u) << "the player's side acts: the plan restored, waiting";
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), category);
    const uint32_t before = mem().u32(other() + game::kernel::obj::state);
    call_game(ev::side_begin_action, other(), mem().u32(other() + 0x24));
    ASSERT_EQ(calls_[act::kind285_action_takeover].size(), 1u);
    EXPECT_EQ(calls_[act::kind285_action_takeover][0], other());
    EXPECT_EQ(mem().u32(other() + game::kernel::obj::state), before) << "no blend state installed";
}

}  // namespace encounter_program_test

namespace encounter_program_test {

// Kind 286 in the battle (code file 98): its planner enters with its countdown
// of 99 low plans, takes one (category 11, move 3) once the opponent's
// vitality falls below a fifth and not again while that plan stands; far from
// the player its driver runs in with Z and the half stick; its hook answers
// 2 on a full gauge only.
TEST_F(EncounterProgram, Kind286CountsDownItsLowPlansAndItsHookReportsAFullGauge) {
    namespace m286 = game::kind_modules::kind286::vram;
    play_with({98, 0x8038DC70, 0x8038CFC0, 0x8038D97C}, 286, 0);
    start_battle();
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
    ASSERT_EQ(loads_->count(), 1u);
    EXPECT_EQ(loads_->calls()[0].a[0], 98u);
    const auto [planner, driver] = kind_objects_of(other());
    ASSERT_NE(planner, 0u);
    ASSERT_NE(driver, 0u);
    EXPECT_EQ(state_of(planner), m286::func_8038DA0C_13657EC);
    EXPECT_EQ(mem().u8(planner + 0xA0), 99u) << "the countdown, no low plan yet";
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 19u) << "the far plan";
    mem().u32(kOpponentSide + 0x30, mem().u32(kOpponentSide + 0x30) | 1u << 21);
    mem().u16(kOpponentSide + 0x00, 100).u16(kOpponentSide + 0x02, 19);
    mem().u16(enc::kOpponentPad + 0x02, 0).u16(enc::kOpponentPad + 0x06, 0).u16(enc::kOpponentPad + 0x08, 0);
    frame();
    EXPECT_EQ(state_of(driver), m286::func_8038CFF4_1364DD4);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 3u);
    EXPECT_EQ(mem().u8(planner + 0xA0), 98u);
    EXPECT_EQ(mem().u16(enc::kOpponentPad + 0x02), 0x2000) << "Z: the foe beyond 60";
    const int16_t x = static_cast<int16_t>(mem().u16(enc::kOpponentPad + 0x06)), y = static_cast<int16_t>(mem().u16(enc::kOpponentPad + 0x08));
    EXPECT_NEAR(std::hypot(double(x), double(y)), 40.0, 1.5) << x << " " << y;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(mem().u8(planner + 0xA0), 98u) << "the low plan stands";
    // The hook through the hook call.
    constexpr uint32_t kMenuObject = 0x80330000;
    for (const auto& [gauge, answer] : {std::pair{99, 0u}, std::pair{100, 2u}}) {
        mem().u8(kMenuObject + 0xA5, 9).u16(kOpponentSide + 0x06, static_cast<uint16_t>(gauge));
        call_game(ev::kind_module_hook_call, kMenuObject, kOpponentSide);
        EXPECT_EQ(mem().u8(kMenuObject + 0xA5), answer) << gauge;
    }
}

}  // namespace encounter_program_test

namespace encounter_program_test {

// Scene 15 with a kind-41 opponent (code file 12 mapped as the code-set
// loader maps it in the file's scenes; its data block's two templates
// planted): the kind objects run kind 41's states, its main state shows the
// demo text by bit 4 of the frame counter every frame, and a new A on the
// first controller ends the demo (area 115, sound 10).
class Kind41Demo : public EncounterProgram {
protected:
    // Both sides of kind 41 (its data block's two templates planted), the host
    // spawned by `area`'s spawn list, to phase 5; then the demo text over 40
    // frames, a press refused while a transition runs, and a new A ending the demo.
    void play_demo(uint16_t area) {
        namespace ex = game::encounter_extras::vram;
        play_with({58, 0x80248EE0, ex::func_802417B0_110B510, ex::func_80242328_110C088}, 41, 41);
        std::vector<uint8_t> moves(29, 0xFF);
        moves[0] = 7;
        plant_profile(kProfileRow + enc::kProfileSize, 41, 30, 500, moves);
        std::vector<std::pair<uint16_t, uint32_t>> texts;  // the counter at each call, the text
        fake(game::vram::text_print).does([&](uint8_t* r, vuderu_context* c) {
            EXPECT_EQ(static_cast<uint32_t>(c->r4), 19u);
            texts.emplace_back(vuderu::load_u16(r, game::frame::kFrameCounter), static_cast<uint32_t>(c->r7));
        });
        auto& busy = fake(game::vram::transition_status).returns({0});
        auto& change = fake(game::vram::func_8012FE50_1028620);
        auto& sound = fake(game::vram::sound_play);
        start_battle(area);
        ASSERT_NE(host_, 0u);
        ASSERT_GT(frames_until([&] { return phase() == 3; }, 200), 0);
        mem().u32(kPlayerSide + 0x334, kProfileRow + enc::kProfileSize);
        ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0);
        const auto [planner, driver] = kind_objects_of(other());
        ASSERT_NE(driver, 0u);
        EXPECT_EQ(state_of(driver), ex::func_802417E4_110B544);
        EXPECT_TRUE(state_of(planner) == ex::func_80242364_110C0C4 || state_of(planner) == ex::func_80242874_110C5D4);
        const auto [player_planner, player_driver] = kind_objects_of(player());
        ASSERT_NE(player_driver, 0u);
        EXPECT_EQ(state_of(player_driver), ex::func_802417E4_110B544) << "scene 15 plays both sides";
        texts.clear();
        const size_t changes = change.count();
        for (int i = 0; i < 40; ++i) frame();
        ASSERT_GE(texts.size(), 40u);
        bool on = false, off = false;
        for (const auto& [counter, text] : texts) {
            EXPECT_EQ(text, (counter & 0x10) != 0 ? 0x8024917Cu : 0x80249188u) << counter;
            (text == 0x8024917Cu ? on : off) = true;
        }
        EXPECT_TRUE(on && off) << "the text blinks";
        EXPECT_EQ(change.count(), changes) << "no press, no end";
        busy.returns({1});
        mem().u16(0x80089478, 0x8000);
        run(ex::demo_overlay_step);
        EXPECT_EQ(change.count(), changes) << "a transition runs";
        busy.returns({0});
        mem().u16(0x80089478, 0x8000);
        frame();
        ASSERT_GT(change.count(), changes);
        EXPECT_EQ(change.calls()[changes].a[0], 2u);
        EXPECT_EQ(change.calls()[changes].a[1], 115u);
        EXPECT_EQ(change.calls()[changes].stack[0], 2u);
        EXPECT_EQ(mem().u16(gs(game::gs::area_number)), 115u);
        ASSERT_GT(sound.count(), 0u);
        EXPECT_EQ(sound.calls().back().a[0], 10u);
    }
};

TEST_F(Kind41Demo, InScene15AKind41OpponentShowsTheDemoTextAndEndsItOnAPress) {
    for (auto part : game::code_file_rows(game::encounter_extras::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    mem().u16(enc::kSceneId, 15);
    play_demo(50);
}

// File 12's image: kind 41's data block (its two templates at 0x80248EE0) and a mark.
std::vector<uint8_t> file12_image() {
    std::vector<uint8_t> b(0x8C00, 0);
    const auto word = [&](uint32_t at, uint32_t w) {
        for (uint32_t i = 0; i < 4; ++i) b.at(at - 0x802408F0 + i) = static_cast<uint8_t>(w >> (24 - 8 * i));
    };
    namespace ex = game::encounter_extras::vram;
    const uint32_t t[10] = {0x72000000, 0x80, ev::kind_clock_step, ex::func_802417B0_110B510, 0,
                            0x72000001, 0x80, 0, ex::func_80242328_110C088, 0};
    for (uint32_t i = 0; i < 10; ++i) word(0x80248EE0 + 4 * i, t[i]);
    // Scene 10's 21 animation rows (animation, speed, sound frame and id, camera path) and the camera's template.
    for (uint32_t k = 0; k < 21; ++k) {
        word(0x80248C48 + 16 * k, 0x06000000 + k);
        word(0x80248C48 + 16 * k + 4, std::bit_cast<uint32_t>(1.0f + static_cast<float>(k)));
        word(0x80248C48 + 16 * k + 8, (9u << 24) | ((k + 1) << 16));
        word(0x80248C48 + 16 * k + 12, 0x80312200);
    }
    word(0x80248DA8, 0x75000000), word(0x80248DAC, 0x80), word(0x80248DB4, 0x80240F44);
    // The command bot's template: its pad cleared every frame, the reaction check first.
    word(0x80248F20, 0x76000000), word(0x80248F24, 0x80), word(0x80248F28, ex::command_bot_clear_pad);
    word(0x80248F2C, ex::func_80242ED4_110CC34);
    word(0x80249400, 0x46494C45);
    return b;
}

// Area 150 (group 15) as scene 15 through start_area: the code-set loader
// brings file 12 with files 9 to 11 and the scene module's file, the
// loaded image holds kind 41's templates, and the demo plays from them.
TEST_F(Kind41Demo, Area150AsScene15LoadsFile12ThroughStartAreaAndPlaysTheDemo) {
    enter_area(150, 15, file12_image());
    EXPECT_EQ(mem().u16(enc::kSceneId), 15u);
    EXPECT_EQ(mem().u32(0x80249400), 0x46494C45u) << "file 12's image at its link address";
    EXPECT_EQ(mem().u32(0x80248EE0 + 0x0C), game::encounter_extras::vram::func_802417B0_110B510);
    EXPECT_EQ(mem().u32(0x80089470), kFile12 + kFile12Memory) << "the load pointer past file 12";
    ASSERT_NO_FATAL_FAILURE(play_demo(150));
}

// Area 130 (group 13) as scene 15: no file 12.
TEST_F(Kind41Demo, Area130AsScene15LoadsNoFile12) {
    enter_area(130, 15, file12_image());
    EXPECT_EQ(mem().u16(enc::kSceneId), 15u);
    EXPECT_EQ(mem().u32(0x80089470), kFile12) << "the load pointer stops after file 11";
}

// Area 150 as scene 10 through start_area: the host's loading state adjusts
// both side records through file 12's level adjustment, each by its side's
// offset (the player's 2 levels up, the opponent's one down).
TEST_F(EncounterProgram, Area150AsScene10AdjustsBothSideRecordsThroughFile12) {
    enter_area(150, 10, file12_image());
    EXPECT_EQ(mem().u16(enc::kSceneId), 10u);
    EXPECT_EQ(mem().u32(0x80089470), kFile12 + kFile12Memory) << "the load pointer past file 12";
    // Stat 0's increments: 10 a level; stat 2's: 3 a level (file 57's level tables).
    for (uint32_t n = 0; n < 100; ++n) mem().u16(0x80388410 + 1782 + 2 * n, 10).u16(0x80388410 + 198 + 2 * n, 3);
    mem().u8(0x8017DC40 + 0x04, 5).u8(0x8017DCDE + 0x04, 5).u8(0x8017DC40 + 0x52, 5).u8(0x8017DCDE + 0x52, 5);
    mem().u8(0x8017DD8A, 2).u8(0x8017DD8B, static_cast<uint8_t>(-1));
    for (auto part : game::code_file_rows(57))  // file 57's level cap
        for (const auto& row : part)
            if (row.vram == game::encounter_module::vram::level_cap)
                vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    start_battle(150);
    ASSERT_NE(host_, 0u);
    mem().u16(0x8017DCDE + 0x00, 100).u16(0x8017DCDE + 0x02, 100);  // the second controller's stats block
    ASSERT_GT(frames_until([&] { return state_of(host_) == ev::encounter_load_files_state; }, 200), 0)
        << std::hex << state_of(host_);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x02), 120u);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x02), 90u);
    EXPECT_EQ(asked_[273], 2) << "the two-controller scene's file";
}

// Area 150 as scene 10: the opponent's rest state, run by the frame's object
// pass, hands over to file 12's first routine, which plays the kind's row
// from the loaded image and makes the camera object from the file's template.
TEST_F(EncounterProgram, Area150AsScene10HandsTheRestStateToFile12) {
    namespace ex = game::encounter_extras::vram;
    constexpr uint32_t kModel = 0x80312000, kCameraWord = 0x801BCD08;
    enter_area(150, 10, file12_image());
    start_battle(150);
    ASSERT_NE(host_, 0u);
    mem().u32(other() + 0x5C, kModel).u16(other() + 0x36, 41).u32(kCameraWord, 0);
    mem().u16(0x80312200, 0x12).u16(0x80312202, 0x34);
    mem().u32(gs(game::gs::camera_view_part), 0x80312300).u32(0x80312300 + 0x2C, 0x80312400);  // the camera's view
    auto& coin = fake(game::vram::random_number).returns({1});
    auto& reset = fake(game::vram::model_anim_reset_time);
    auto& vector = fake(game::vram::set_parts_vector_18);
    fake(game::vram::anim_last_frame).returns({59});
    fake(0x80374E48).returns({1});  // file 57's camera path routines: usable, start, step
    fake(0x8037488C);
    fake(0x80374994).returns({0});
    fake(ev::actor_sound_at_position);
    fake(game::vram::actor_step_pose);
    fake(game::vram::model_animate).returns({0});
    mem().u32(other() + 0x1C, ev::combatant_rest_blend_state);
    frame();
    ASSERT_GE(reset.count(), 1u) << std::hex << state_of(other());
    EXPECT_EQ(reset.calls()[0].a[1], kModel);
    for (int i = 0; i < 3 && state_of(other()) != ex::func_80240BD4_110A934; ++i) frame();
    EXPECT_EQ(state_of(other()), ex::func_80240BD4_110A934);
    ASSERT_GE(coin.count(), 1u);
    ASSERT_EQ(vector.count(), 1u);
    EXPECT_EQ(vector.calls()[0].a[1], 0x06000001u) << "kind 41's tails row, read from the loaded file";
    EXPECT_EQ(vector.calls()[0].a[3], std::bit_cast<uint32_t>(2.0f));
    const uint32_t camera = mem().u32(kCameraWord);
    ASSERT_NE(camera, 0u);
    EXPECT_EQ(mem().u32(camera + 0x10), 0x75000000u) << "the camera object from file 12's template";
}

// Area 150 as scene 10: an opponent whose actor record byte +0x74 is 2 gets,
// with the command menu its standing A opens, file 12's bot (from the loaded
// file's template), which clears and works that side's pad and, once both
// sides are marked, asks the side's hook through the menu and takes its answer.
TEST_F(EncounterProgram, Area150AsScene10GivesAMarkedOpponentTheCommandBot) {
    namespace ex = game::encounter_extras::vram;
    constexpr uint32_t kActionChild = 0x8023E3C4;  // file 11's menu child template; its screens a stand-in
    mem().words(kActionChild, {0x7A000000, 0x80, 0, kIdle, 0});
    enter_area(150, 10, file12_image());
    std::vector<std::pair<uint32_t, uint32_t>> asked;
    fake(ev::kind_module_hook_call).does([&](uint8_t* r, vuderu_context* c) {
        asked.emplace_back(static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5));
        vuderu::store_u8(r, static_cast<uint32_t>(c->r4) + 0xA5, 1);
    });
    start_battle(150);
    ASSERT_NE(host_, 0u);
    ASSERT_GT(frames_until([&] { return phase() == 5; }, 200), 0) << std::hex << state_of(host_);
    uint32_t pad = mem().u32(other() + 0x68);
    if (pad == 0) mem().u32(other() + 0x68, pad = enc::kOpponentPad);
    mem().u8(kOtherSlot + 0x74, 2);
    mem().u16(kOpponentSide + enc::side::strength, 50).u16(kOpponentSide + enc::side::gauge, 50);
    // Both sides marked (the opponent's bit 18, the player's choice bit 23).
    mem().u32(kOpponentSide + enc::side::status, 1u << 18).u32(kPlayerSide + enc::side::status, 1u << 23);
    mem().u32(kOpponentSide + enc::side::state, 0);
    mem().u16(pad + 0x04, 0x8000);
    mem().u32(other() + 0x1C, ev::combatant_stand_state);
    frame();
    uint32_t bot = 0;
    for (uint32_t o : children(other()))
        if (mem().u32(o + 0x10) == 0x76000000u) bot = o;
    ASSERT_NE(bot, 0u) << "the bot from file 12's template; " << std::hex << state_of(other());
    const uint32_t menu = mem().u32(bot + 0x2C);
    ASSERT_NE(menu, 0u);
    EXPECT_EQ(mem().u32(menu + 0x10), 0x7A000000u);
    EXPECT_EQ(mem().u32(bot + 0x34), pad);
    EXPECT_EQ(mem().u32(bot + 0x38), kOpponentSide);
    EXPECT_EQ(state_of(other()), ev::combatant_inert_state);
    // The reaction check in the same pass: the hook asked, row 1 taken (not moving: category 15).
    EXPECT_EQ(state_of(bot), ex::func_8024308C_110CDEC);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(menu, kOpponentSide));
    EXPECT_EQ(mem().u8(kOpponentSide + enc::side::category), 15u);
    EXPECT_EQ(mem().u16(pad + 0x04), 0u) << "the bot clears its pad every frame";
    // Eleven frames on, the side's choice taken and on to its way of input.
    EXPECT_EQ(frames_until([&] { return state_of(bot) != ex::func_8024308C_110CDEC; }, 20), 11);
    EXPECT_EQ(mem().u16(bot + 0x3C), 15u);
}

}  // namespace encounter_program_test
