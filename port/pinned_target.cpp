// The pinned target of one executable. Compiled once per executable: the build's
// CRC words arrive as CV_TARGET_CRC1 and CV_TARGET_CRC2 (see cmake/CvOptions.cmake).
#include "port/dump_header.h"

namespace cv {

const PinnedTarget& pinned_target() {
    static const PinnedTarget target = [] {
        PinnedTarget t;
#if defined(CV_TARGET_CRC1) && defined(CV_TARGET_CRC2)
        t.crc1 = static_cast<uint32_t>(CV_TARGET_CRC1);
        t.crc2 = static_cast<uint32_t>(CV_TARGET_CRC2);
#endif
        return t;
    }();
    return target;
}

}  // namespace cv
