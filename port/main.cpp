/*
 * Passes the command line to program_main, whose result becomes the exit status.
 */
#include "port/entry.h"

int main(int argc, char** argv) {
    return cv::program_main(argc, argv);
}
