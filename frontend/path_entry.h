#pragma once
// A dialog that asks for a file path as typed text: the open-file dialog's
// stand-in where no file dialog can be shown. A context of its own, built on
// first use and reused; "Open" (or Accept) hands over the typed path, "Cancel"
// (or Back, or Toggle) hands over nothing.

#include <filesystem>
#include <functional>
#include <string>

#include "frontend/ui_ids.h"

namespace vuderuui {

using PathEntryDone = std::function<void(bool ok, const std::filesystem::path& path)>;

// Shows the dialog with a title and an explanation; `done` runs once when it
// closes, with no UI context open on the thread (the caller's context, if any,
// is opened again afterwards). ok is false on cancel or an empty path; the text
// loses surrounding blanks. Opening while shown cancels the earlier request.
void open_path_entry(const std::string& header, const std::string& body, PathEntryDone done);
bool is_path_entry_open();
ContextId get_path_entry_context();

// Typing, "Open" and "Cancel", as the dialog's controls do them; false when the
// dialog is not shown.
bool set_path_entry_text(const std::string& text);
bool confirm_path_entry();
bool cancel_path_entry();

}  // namespace vuderuui
