/* The bit patterns the oracles print for floats and doubles. */
#ifndef ORACLE_BITS_H
#define ORACLE_BITS_H

#include <string.h>

__attribute__((unused)) static unsigned bits(float f) {
    unsigned u;
    memcpy(&u, &f, 4);
    return u;
}

__attribute__((unused)) static unsigned long long dbits(double d) {
    unsigned long long u;
    memcpy(&u, &d, 8);
    return u;
}

#endif
