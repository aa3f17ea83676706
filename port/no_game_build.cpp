// The game build of a program that links the port library but runs no
// game (the crash subject, small test programs, fuzz targets, benchmarks):
// no dump hash and no entry. The port's start asks every program for its build,
// so a program that never starts the game still needs one; which of the
// library's members the linker takes in (a shared template instance can pull in
// the start's own file) is not something a program should depend on.
#include "port/game_build.h"

namespace cv {

const GameBuild& game_build() {
    static const GameBuild none;
    return none;
}

}  // namespace cv
