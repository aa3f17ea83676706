#pragma once
// The prompt overlay's records of a run (prompt.cpp): the dialog's context, the
// elements its openings change, its actions and what it shows.

#include <cstdint>
#include <functional>
#include <mutex>

#include "frontend/prompt.h"
#include "frontend/ui_ids.h"

namespace vuderuui {

class Button;
class Element;
class Label;

namespace detail {

// The dialog's context and the elements its openings change.
struct DialogElements {
    ContextId context;
    Label* header_label = nullptr;
    Label* body_label = nullptr;
    Element* button_row = nullptr;
    Button* confirm_button = nullptr;
    Button* cancel_button = nullptr;
};

// The elements change on the UI's thread alone; the mutex guards what other
// threads read (the context, the state, the actions, the generation).
struct PromptOverlay : DialogElements {
    std::mutex mutex;
    std::function<void()> confirm_action;
    std::function<void()> cancel_action;
    PromptState state;
    // Counts openings and hidings; a button handler hides the dialog after its
    // action only when the action neither opened another prompt nor closed it.
    uint64_t generation = 0;
};

}  // namespace detail
}  // namespace vuderuui
