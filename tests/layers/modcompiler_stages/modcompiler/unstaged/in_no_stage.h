#pragma once
// A folder in no stage.
