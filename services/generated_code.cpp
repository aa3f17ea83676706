#include "services/generated_code.h"

#include "common/log.h"

namespace {
cvlog::Limiter g_fr_limiter(8, 10000);
cvlog::Limiter g_nan_limiter(8, 10000);
}  // namespace

// An odd register named as a whole float register is only meaningful with FR set.
void vuderu_check_fr(vuderu_context* ctx, int fpr) {
    if ((fpr & 1) != 0 && ctx->mips3_float_mode == 0 && g_fr_limiter.allow())
        cvlog::log(cvlog::Mods, "odd float register f%d used while FR is 0", fpr);
}

void vuderu_nan_check(double value) {
    if (isnan(value) && g_nan_limiter.allow()) cvlog::log(cvlog::Mods, "NaN operand in float code");
}

void vuderu_trace_entry(const char* function) { cvlog::log(cvlog::Mods, "enter %s", function); }
void vuderu_trace_return(const char* function) { cvlog::log(cvlog::Mods, "return from %s", function); }
