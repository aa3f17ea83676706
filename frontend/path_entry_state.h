#pragma once
// The path entry dialog's records of a run (path_entry.cpp), on the UI thread
// like the dialog: its modal, context and elements, and what an answer calls.

#include "frontend/path_entry.h"
#include "frontend/ui_ids.h"

namespace vuderuui {

class Label;
class Modal;
class TextInput;

namespace detail {

struct PathEntry {
    Modal* modal = nullptr;
    ContextId context;
    Label* header = nullptr;
    Label* body = nullptr;
    TextInput* input = nullptr;
    PathEntryDone done;
};

}  // namespace detail
}  // namespace vuderuui
