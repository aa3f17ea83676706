#include <cstdlib>

const char* listed() { return std::getenv("CV_LISTED"); }
const char* unlisted() { return std::getenv("CV_UNLISTED"); }
// A comment naming std::getenv("CV_COMMENTED") reads nothing.
const char* by_variable(const char* name) { return ::getenv(name); }
