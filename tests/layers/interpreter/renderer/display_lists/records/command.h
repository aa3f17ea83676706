#pragma once
// The ground of the interpreter.
