#pragma once
// A file beside the interpreter's folders, in none of its layers: refused.
