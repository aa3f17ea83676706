#pragma once
// A source file directly in modcompiler/, in no stage.
