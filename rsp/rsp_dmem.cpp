#include "rsp/rsp_dmem.h"

namespace rsp {

alignas(64) uint8_t dmem[kDmemSize];

}  // namespace rsp
