#include "game/code_files.h"

#include <initializer_list>
#include <map>

#include "game/area_00/area_00.h"
#include "game/area_10/area_10.h"
#include "game/area_20/area_20.h"
#include "game/area_30/area_30.h"
#include "game/area_40/area_40.h"
#include "game/area_50/area_50.h"
#include "game/area_60/area_60.h"
#include "game/area_70/area_70.h"
#include "game/area_80/area_80.h"
#include "game/area_90/area_90.h"
#include "game/area_select_screen/area_select_screen.h"
#include "game/encounter/encounter.h"
#include "game/encounter_actions/encounter_actions.h"
#include "game/encounter_extras/encounter_extras.h"
#include "game/encounter_module/encounter_module.h"
#include "game/encounter_module/module_records.h"
#include "game/event_support/event_support.h"
#include "game/event_support/support_services.h"
#include "game/field/field.h"
#include "game/field/field_props.h"
#include "game/field_control/field_control.h"
#include "game/field_effects/field_effects.h"
#include "game/field_effects/movers.h"
#include "game/field_objects/field_objects.h"
#include "game/field_player/field_player.h"
#include "game/field_player/scenery.h"
#include "game/kind_modules/kind_modules.h"
#include "game/main_section.h"
#include "game/scene_100/cast5_actors.h"
#include "game/scene_100/scene_100.h"
#include "game/scene_101/scene_101.h"
#include "game/scene_102/scene_102.h"
#include "game/scene_103/scene_103.h"
#include "game/scene_104/scene_104.h"
#include "game/scene_105/scene_105.h"
#include "game/scene_106/scene_106.h"
#include "game/scene_107/scene_107.h"
#include "game/scene_108/scene_108.h"
#include "game/scene_109/scene_109.h"
#include "game/scene_110/scene_110.h"
#include "game/scene_111/scene_111.h"
#include "game/scene_112/scene_112.h"
#include "game/scene_113/scene_113.h"
#include "game/scene_114/scene_114.h"
#include "game/scene_115/scene_115.h"
#include "game/scene_116/scene_116.h"
#include "game/scene_117/scene_117.h"
#include "game/scene_118/scene_118.h"
#include "game/scene_119/scene_119.h"
#include "game/scene_120/scene_120.h"
#include "game/scene_121/scene_121.h"
#include "game/scene_122/scene_122.h"
#include "game/scene_123/scene_123.h"
#include "game/scene_124/scene_124.h"
#include "game/scene_125/scene_125.h"
#include "game/scene_126/scene_126.h"
#include "game/scene_127/scene_127.h"
#include "game/scene_200/scene_200.h"
#include "game/scene_module/module_records.h"
#include "game/scene_module/scene_module.h"
#include "game/screen_module/screen_module.h"
#include "game/script_library/script_library.h"
#include "game/splash_module/splash_module.h"

namespace game {
namespace {

std::vector<std::span<const RoutineRow>> parts(std::span<const std::span<const RoutineRow>> p) {
    return {p.begin(), p.end()};
}
// The parts of several listings of one code file, in order.
std::vector<std::span<const RoutineRow>> parts(std::initializer_list<std::span<const std::span<const RoutineRow>>> listings) {
    std::vector<std::span<const RoutineRow>> out;
    for (const auto& p : listings) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::map<uint32_t, std::vector<std::span<const RoutineRow>>>& registry() {
    static std::map<uint32_t, std::vector<std::span<const RoutineRow>>> files = {
        {8, {collision_routines(), state_routines(), shared_routines()}},  // the main segment
        {field_control::kFile,  // the field interface: its control, then its effects and actors
         {field_control::field_control_routines(), field_effects::field_effects_routines(),
          field_effects::field_effects_b_routines(),
          field_effects::effect_classes_a_routines(),
          field_effects::effect_classes_b_routines(),
          field_effects::movers_routines(), field_effects::hooks_routines()}},
        {field::kFile,  // the field code: its routines, then the player's
         {field::field_routines(), field::field_services_routines(), field::field_services_b_routines(), field::field_props_routines(),
          field::placed_objects_routines(), field_player::scenery_routines(), field_objects::field_objects_routines(), field_objects::field_scripts_routines(),
          field_objects::moving_object_inits_routines(), field_objects::moving_object_updates_routines(),
          field_player::player_main_routines(),
          field_player::player_handlers_b_routines(),
          field_player::player_handlers_c_routines(),
          field_player::player_stance_lift_routines(),
          field::field_actors_a_routines(), field::field_actors_b_routines(),
          field::field_actors_c_routines()}},
        {encounter::kFile, {encounter::encounter_routines()}},  // the plug-in host
        {encounter_extras::kFile, {encounter_extras::encounter_extras_routines()}},  // the field extras
        {area_00::kFile, {area_00::area_00_routines()}},  // the area module of areas 0-9
        {area_10::kFile, {area_10::area_10_routines()}},  // areas 10-19
        {area_20::kFile, {area_20::area_20_routines()}},  // areas 20-29
        {area_30::kFile, {area_30::area_30_routines()}},  // areas 30-39
        {area_40::kFile, {area_40::area_40_routines()}},  // areas 40-49
        {area_50::kFile, {area_50::area_50_routines()}},  // areas 50-59
        {area_60::kFile, {area_60::area_60_routines()}},  // areas 60-69
        {area_70::kFile, {area_70::area_70_routines()}},  // areas 70-79
        {area_80::kFile, {area_80::area_80_routines()}},  // areas 80-89
        {area_90::kFile, {area_90::area_90_routines()}},  // areas 90-99
        {area_select_screen::kFile, {area_select_screen::area_select_screen_routines()}},  // the value-selection screen
        {script_library::kFile,  // the script library: its routines, its effects, its cast controllers, then
                                 // its effect families and scene 125's model effects
         {script_library::library_routines(), script_library::effect_routines(),
          script_library::cast_routines(), script_library::effect_objects_routines()}},
        {scene_100::kFile,  // scene 100: the opening and the four-member cast's cut, the five-member cast's actors, the
                            // three-member cast's cut
         parts({scene_100::scene_100_routines(), scene_100::cast5_actors_routines(), scene_100::cast3_routines()})},
        {scene_101::kFile, parts(scene_101::scene_101_routines())},  // scene 101: its four cuts
        {scene_102::kFile, parts(scene_102::scene_102_routines())},  // scene 102
        {scene_103::kFile, parts(scene_103::scene_103_routines())},  // scene 103: its camera, lights, set piece and followers
        {scene_104::kFile, parts(scene_104::scene_104_routines())},  // scene 104: both cuts
        {scene_105::kFile, parts(scene_105::scene_105_routines())},  // scene 105: its single cut
        {scene_106::kFile, parts(scene_106::scene_106_routines())},  // scene 106: its camera and dialogue
        {scene_107::kFile, parts(scene_107::scene_107_routines())},  // scene 107: its two conversations
        {scene_108::kFile, parts(scene_108::scene_108_routines())},  // scene 108: its one conversation
        {scene_109::kFile, parts(scene_109::scene_109_routines())},  // scene 109: its lights
        {scene_110::kFile, parts(scene_110::scene_110_routines())},  // scene 110: its set-up and effect scripts
        {scene_111::kFile, parts(scene_111::scene_111_routines())},  // scene 111: all its scripts
        {scene_112::kFile, parts(scene_112::scene_112_routines())},  // scene 112: all its scripts
        {scene_113::kFile, parts(scene_113::scene_113_routines())},  // scene 113: its stage scripts
        {scene_114::kFile, parts(scene_114::scene_114_routines())},  // scene 114: its light sweep and colour pulse
        {scene_115::kFile, parts(scene_115::scene_115_routines())},  // scene 115: its fourteen scripts in part, its light sweep and column scroll
        {scene_116::kFile, parts(scene_116::scene_116_routines())},  // scene 116: its set-up, camera, cast and fade rows
        {scene_117::kFile, parts(scene_117::scene_117_routines())},  // scene 117: its empty routine and light sweep
        {scene_118::kFile, parts(scene_118::scene_118_routines())},
        {scene_119::kFile, parts(scene_119::scene_119_routines())},  // scene 119: both cuts
        {scene_120::kFile, parts(scene_120::scene_120_routines())},  // scene 120: its one cut
        {scene_121::kFile, parts(scene_121::scene_121_routines())},  // scene 121: its one cut
        {scene_122::kFile, parts(scene_122::scene_122_routines())},  // scene 122: its camera, lights and set build
        {scene_123::kFile, parts(scene_123::scene_123_routines())},  // scene 123: its one cut
        {scene_124::kFile, parts(scene_124::scene_124_routines())},  // scene 124: its one cut
        {scene_125::kFile, parts(scene_125::scene_125_routines())},  // scene 125: its camera, lights, set slides, cast, fades and messages
        {scene_126::kFile, parts(scene_126::scene_126_routines())},  // scene 126: all its scripts
        {scene_127::kFile, parts(scene_127::scene_127_routines())},  // scene 127: its one cut
        {scene_200::kFile, {scene_200::scene_200_routines()}},  // scene 200: its director, effects and skip
        {encounter_module::kFile,  // the encounter module: its action routines, then the rest
         {encounter_actions::encounter_actions_routines(), encounter_module::encounter_module_routines()}},
        {screen_module::kFile,  // the title and other screens, the two-player select, the roll and the rest
         {screen_module::screen_module_routines(), screen_module::twin_select_routines(),
          screen_module::screens_b_routines()}},
        {scene_module::kFile,  // the field scenes' module: its objects, the player's sequences, its screens
         {scene_module::module_objects_routines(), scene_module::module_player_routines(),
          scene_module::module_screens_routines()}},
        {splash_module::kFile, {splash_module::splash_module_routines()}},  // the splash screen, area records
        {kind_modules::default_module::kFile, {kind_modules::default_module::default_routines()}},  // the default kind module
        {kind_modules::kind81::kFile, {kind_modules::kind81::kind81_routines()}},  // kind 81's
        {kind_modules::kind82::kFile, {kind_modules::kind82::kind82_routines()}},  // kind 82's
        {kind_modules::kind83::kFile, {kind_modules::kind83::kind83_routines()}},  // kind 83's
        {kind_modules::kind84::kFile, {kind_modules::kind84::kind84_routines()}},  // kind 84's
        {kind_modules::kind85::kFile, {kind_modules::kind85::kind85_routines()}},  // kind 85's
        {kind_modules::kind86::kFile, {kind_modules::kind86::kind86_routines()}},  // kind 86's
        {kind_modules::kind246::kFile, {kind_modules::kind246::kind246_routines()}},  // kind 246's
        {kind_modules::kind87::kFile, {kind_modules::kind87::kind87_routines()}},  // kind 87's
        {kind_modules::kind88::kFile, {kind_modules::kind88::kind88_routines()}},  // kind 88's
        {kind_modules::kind89::kFile, {kind_modules::kind89::kind89_routines()}},  // kind 89's
        {kind_modules::kind90::kFile, {kind_modules::kind90::kind90_routines()}},  // kind 90's
        {kind_modules::kind91::kFile, {kind_modules::kind91::kind91_routines()}},  // kind 91's
        {kind_modules::kind92::kFile, {kind_modules::kind92::kind92_routines()}},  // kind 92's
        {kind_modules::kind93::kFile, {kind_modules::kind93::kind93_routines()}},  // kind 93's
        {kind_modules::kind240::kFile, {kind_modules::kind240::kind240_routines()}},  // kind 240's
        {kind_modules::kind241::kFile, {kind_modules::kind241::kind241_routines()}},  // kind 241's
        {kind_modules::kind242::kFile, {kind_modules::kind242::kind242_routines()}},  // kind 242's
        {kind_modules::kind243::kFile, {kind_modules::kind243::kind243_routines()}},  // kind 243's
        {kind_modules::kind244::kFile, {kind_modules::kind244::kind244_routines()}},  // kind 244's
        {kind_modules::kind245::kFile, {kind_modules::kind245::kind245_routines()}},  // kind 245's
        {kind_modules::kind249::kFile, {kind_modules::kind249::kind249_routines()}},  // kind 249's
        {kind_modules::kind250::kFile, {kind_modules::kind250::kind250_routines()}},  // kind 250's
        {kind_modules::kind251::kFile, {kind_modules::kind251::kind251_routines()}},  // kind 251's
        {kind_modules::kind252::kFile, {kind_modules::kind252::kind252_routines()}},  // kind 252's
        {kind_modules::kind253::kFile, {kind_modules::kind253::kind253_routines()}},  // kind 253's
        {kind_modules::kind281::kFile, {kind_modules::kind281::kind281_routines()}},  // kind 281's
        {kind_modules::kind282::kFile, {kind_modules::kind282::kind282_routines()}},  // kind 282's
        {kind_modules::kind283::kFile, {kind_modules::kind283::kind283_routines()}},  // kind 283's
        {kind_modules::kind323::kFile, {kind_modules::kind323::kind323_routines()}},  // kind 323's
        {kind_modules::kind324::kFile, {kind_modules::kind324::kind324_routines()}},  // kind 324's
        {kind_modules::kind325::kFile, {kind_modules::kind325::kind325_routines()}},  // kind 325's
        {kind_modules::kind326::kFile, {kind_modules::kind326::kind326_routines()}},  // kind 326's
        {kind_modules::kind327::kFile, {kind_modules::kind327::kind327_routines()}},  // kind 327's
        {kind_modules::kind328::kFile, {kind_modules::kind328::kind328_routines()}},  // kind 328's
        {kind_modules::kind329::kFile, {kind_modules::kind329::kind329_routines()}},  // kind 329's
        {kind_modules::kind46::kFile, {kind_modules::kind46::kind46_routines()}},  // kind 46's
        {kind_modules::kind49::kFile, {kind_modules::kind49::kind49_routines()}},  // kind 49's
        {kind_modules::kind50::kFile, {kind_modules::kind50::kind50_routines()}},  // kind 50's
        {kind_modules::kind285::kFile, {kind_modules::kind285::kind285_routines()}},  // kind 285's
        {kind_modules::kind286::kFile, {kind_modules::kind286::kind286_routines()}},  // kind 286's
        {event_support::kFile,  // the event-script support: drivers, camera and shake, then its services
         {event_support::event_support_routines(), event_support::support_services_routines()}},
    };
    return files;
}

}  // namespace

std::span<const std::span<const RoutineRow>> code_file_rows(uint32_t file) {
    const auto it = registry().find(file);
    if (it == registry().end()) return {};
    return it->second;
}

void set_code_file_rows(uint32_t file, std::vector<std::span<const RoutineRow>> parts) {
    registry()[file] = std::move(parts);
}

}  // namespace game
