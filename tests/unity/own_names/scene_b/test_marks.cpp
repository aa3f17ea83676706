// No namespace at all: its names sit at the top of the unit.
constexpr int kMarks = 8;
