#pragma once
// A folder of renderer/ in no layer.
