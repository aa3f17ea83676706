#pragma once
// Full-screen dialogs, each in a UI context of its own: a dimmed backdrop, a
// bordered panel with a header row and a body, and a footer of action prompts
// naming the keys or buttons bound to the dialog's menu actions. Showing the
// modal is showing its context, so it takes the focus while open.
//
// A TabbedModal puts a tab set in the header and renders the selected tab's page
// into the body at the next update; each tab may refuse to be left.

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/element.h"
#include "frontend/ui_ids.h"
#include "frontend/widgets/config_page.h"
#include "frontend/widgets/tab_set.h"

namespace vuderuui {

// The size of the key and button glyphs beside the footer's action texts
// (Header5, 28 dp).
inline constexpr float kActionGlyphFontSize = 56.0f;

enum class ModalType : int { Default = 0 };

enum class MenuAction : int { Accept = 1, Apply = 2, Back = 3, Toggle = 4, TabLeft = 5, TabRight = 6 };

enum class TabCloseContext : int { TabChange = 0, ModalClose = 1 };

class ModalOverlay : public Element {
public:
    ModalOverlay(ResourceId id, Element* parent);
    void process_event(const Event&) override {}
    std::string get_type_name() const override { return "ModalOverlay"; }
};

// (device, profile index): device 0 controller, 1 keyboard, 2 none.
using PromptSource = std::pair<int, int>;
// Whose bindings the footer shows: in single-player mode the single-player
// profile of the device used last; otherwise player 1's assigned device.
PromptSource get_action_prompt_source();

class Modal : public Element {
public:
    // `context` must be the thread's open context and own `parent`.
    Modal(ResourceId id, Document* parent, ContextId context, ModalType type);
    ~Modal() override = default;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Modal"; }

    virtual void open();
    // False when a tab refused to be left.
    virtual bool close();

    void add_menu_action(MenuAction action, std::function<void()> callback, const std::string& label);
    void remove_menu_action(MenuAction action);
    void set_on_close_callback(std::function<void()> callback) { on_close_ = std::move(callback); }
    // Rebuilds the footer; needs the modal's context open.
    void update_action_prompts();

    bool is_open() const { return is_open_; }
    Element* get_footer() const { return footer_; }
    PromptSource get_prompt_source() const { return prompt_source_; }

    Element* panel = nullptr;
    ConfigHeaderFooter* header = nullptr;
    ModalOverlay* overlay = nullptr;
    Element* body = nullptr;
    ContextId context;

protected:
    struct Action {
        std::function<void()> callback;
        std::string label;
    };
    bool is_open_ = false;
    Element* footer_ = nullptr;
    ModalType modal_type_;
    std::function<void()> on_close_;
    std::unordered_map<int, Action> menu_actions_;
    PromptSource prompt_source_{2, -1};
};

class TabContext {
public:
    TabContext() = default;
    TabContext(std::string name, std::string id, std::function<void(ContextId, Element*)> create_contents,
               std::function<bool(TabCloseContext)> can_close, std::function<void(TabCloseContext)> on_close)
        : name(std::move(name)),
          id(std::move(id)),
          create_contents(std::move(create_contents)),
          can_close(std::move(can_close)),
          on_close(std::move(on_close)) {}
    virtual ~TabContext() = default;
    TabContext(const TabContext&) = default;
    TabContext& operator=(const TabContext&) = default;

    std::string name;
    std::string id;
    std::function<void(ContextId, Element*)> create_contents;
    std::function<bool(TabCloseContext)> can_close;
    std::function<void(TabCloseContext)> on_close;
};

class TabbedModal : public Modal {
public:
    TabbedModal(ResourceId id, Document* parent, ContextId context, ModalType type);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "TabbedModal"; }
    void open() override;
    bool close() override;

    void add_tab(const std::string& name, const std::string& id,
                 std::function<void(ContextId, Element*)> create_contents,
                 std::function<bool(TabCloseContext)> can_close, std::function<void(TabCloseContext)> on_close);
    void add_tab(const TabContext& tab);
    void switch_to_tab(int index);
    void cycle_tab(int step);
    void select_tab_index(int index);
    void select_tab_by_id(const std::string& id);
    void set_tab_enabled_by_id(const std::string& id, bool enabled);

    TabSet* get_tab_set() const { return tab_set_; }
    int get_selected_tab() const { return selected_tab_; }
    const std::vector<TabContext>& get_tabs() const { return tabs_; }

protected:
    int initialize_tab(TabContext& tab);

private:
    int find_tab(const std::string& id) const;

    std::vector<TabContext> tabs_;
    TabSet* tab_set_ = nullptr;
    int rendered_tab_ = -1;
    int selected_tab_ = -1;
};

// A new context holding a new modal; needs no context open on the calling thread.
Modal* create_modal(ModalType type);
TabbedModal* create_tabbed_modal(ModalType type);

}  // namespace vuderuui
