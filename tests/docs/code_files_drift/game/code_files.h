// A tree whose table of code files and README differ: see tests/CMakeLists.txt.
inline constexpr CodeFile kCodeFiles[] = {
    {8, 8, 0x80107830, 0x89CF0, "collision"},
    {9, 9, 0x801BF1A0, 0x24E70, "area_missing"},
    {12, 12, 0x802408F0, 0x8C10, "encounter_extras"},
    {13, 13, 0x802408F0, 0x9280, "area_00"},
    {14, 14, 0x802408F0, 0xA250, "area_10"},
    {58, 98, 0x8038CFC0, 0x11F0, "kind_modules"},
};
