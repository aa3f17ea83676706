/* Golden values of the status light's pulse angle, computed on MIPS
 * (mips-oracle): the frame counter over the period in double, a turn of 8192
 * per period, truncated and masked, and a third of a turn (0xAAA) ahead for
 * the player's combatant. The tests' frame counter 100 and period 30.0: the
 * opponent's angle, then the player's.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/status_light_oracle.c */
#include <stdio.h>

int main(void) {
    volatile unsigned short counter = 100;
    volatile double period = 30.0;
    unsigned angle = (unsigned)(int)((double)counter / period * 8192.0) & 0x1FFF;
    printf("%uu, %uu,\n", angle, angle + 0xAAA);
    return 0;
}
