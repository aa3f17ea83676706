#pragma once
// The close-range modules: the kinds whose main state is a row of
// `close_range_main` (kind_frame.h). The far branch and the close-range steps
// each row names are written in the kind's module file and declared here
// (their types in kind_frame.h).
#include "game/kind_modules/kind_frame.h"

namespace game::kind_modules {

namespace kind85 {
FarBranchFn far_branch;
CloseStepsFn close_steps;
}  // namespace kind85

namespace kind91 {
FarBranchFn far_branch;
CloseStepsFn press_cycle;
}  // namespace kind91

namespace kind92 {
FarBranchFn far_branch;
CloseStepsFn press_cycle;
}  // namespace kind92

namespace kind240 {
FarBranchFn far_branch;
CloseStepsFn press_cycle;
}  // namespace kind240

namespace kind242 {
FarBranchFn far_branch;
CloseStepsFn press_cycle;
}  // namespace kind242

namespace kind244 {
FarBranchFn far_branch;
CloseStepsFn press_cycle;
}  // namespace kind244

namespace kind250 {
FarBranchFn far_branch;
}  // namespace kind250

namespace kind251 {
FarBranchFn far_branch;
}  // namespace kind251

namespace kind286 {
FarBranchFn approach;
CloseStepsFn engaged_step;
}  // namespace kind286

namespace kind327 {
FarBranchFn far_branch;
}  // namespace kind327

}  // namespace game::kind_modules
