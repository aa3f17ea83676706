#pragma once
// Below every folder that includes it: no fault.
