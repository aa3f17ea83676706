// cv_pin_values <dump.z64>: the build settings that pin a build to this dump,
// one CMake argument a line, when the dump is the release the game code was
// made from (every check of the pinned target but its CRC words). tools/run.sh
// configures a build without a pinned target with them.
#include <cstdio>
#include <string>
#include <vector>

#include "common/log.h"
#include "port/dump_header.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        cvlog::verbatim(cvlog::Stream::Err, "usage: %s <dump.z64>\n", argc > 0 ? argv[0] : "cv_pin_values");
        return 1;
    }
    cv::PinValues values;
    cv::DumpCheck refused;
    const int status = cv::read_pin_values(argv[1], values, refused.problems, &refused.advice);
    if (status != 0) {
        // The build has no pinned target yet: the dump fails a check of the
        // release the game was made from, which is what pinning takes.
        refused.path = argv[1];
        refused.status = status;
        cv::print_refusal(cvlog::Stream::Err, refused,
                          "This dump is not the release the game was made from, so the build cannot be pinned to it:\n");
        return status;
    }
    std::printf("-DCV_TARGET_CRC1=0x%08X\n-DCV_TARGET_CRC2=0x%08X\n-DCV_TARGET_HASH=0x%016llX\n", values.crc1,
                values.crc2, static_cast<unsigned long long>(values.dump_hash));
    return 0;
}
