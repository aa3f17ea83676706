// The drifted tree's rows: file 9 gets none, and area_30's have no row of the table.
std::map<uint32_t, std::vector<std::span<const RoutineRow>>>& registry() {
    static std::map<uint32_t, std::vector<std::span<const RoutineRow>>> files = {
        {8, {collision_routines()}},
        {encounter_extras::kFile, {encounter_extras::encounter_extras_routines()}},
        {area_00::kFile, {area_00::area_00_routines()}},
        {area_10::kFile, {area_10::area_10_routines()}},
        {area_30::kFile, {area_30::area_30_routines()}},
        {kind_modules::file58::kFile, {kind_modules::file58::routines()}},
        {kind_modules::file98::kFile, {kind_modules::file98::routines()}},
    };
    return files;
}
