/*
 * Reads on/off switches from the environment: unset or starting with '0' is off, anything else is
 * on, and wrapped() returns the opposite of its switch.
 */
#include <cstdlib>

bool switch_on(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '0';
}

bool wrapped() { return !switch_on("CV_WRAPPED"); }
