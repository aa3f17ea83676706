#pragma once
// The game-mode menu: a full-screen list headed "Select Game Mode" that the
// launcher shows instead of starting the game when enabled mods declare a
// custom game mode. One entry for the plain game, one per enabled (or
// dependency-enabled) game-mode mod, each with its thumbnail; choosing one
// starts the game in that mode, "Go back" (or Back, or Toggle) returns to the
// launcher's options. The mode chosen last takes the focus.
//
// A child of the launcher, in the launcher's context; built on first use, its
// list rebuilt every time it is shown.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontend/element.h"
#include "frontend/launcher_menu.h"

namespace vuderuui {

class Image;
class Label;

class GameModeOption : public Element {
public:
    GameModeOption(ResourceId id, Element* parent, std::function<void(const std::string&)> select,
                   const std::string& mode_id, const std::string& display_name, const std::string& thumbnail_src);
    ~GameModeOption() override = default;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "GameModeOption"; }

    const std::string& get_mode_id() const { return mode_id_; }
    void set_instant_scroll(bool instant) { instant_scroll_ = instant; }
    Image* get_thumbnail() const { return thumbnail_; }
    Label* get_label() const { return label_; }
    // Stops showing the thumbnail (its source is about to be released).
    void clear_thumbnail();

private:
    std::string mode_id_;
    std::function<void(const std::string&)> select_;
    Image* thumbnail_ = nullptr;
    Element* text_column_ = nullptr;
    Label* label_ = nullptr;
    Style hover_style_{ResourceId()};
    Style focus_style_{ResourceId()};
    bool instant_scroll_ = false;
};

class GameModeMenu : public Element {
public:
    GameModeMenu(ResourceId id, Element* parent);
    ~GameModeMenu() override;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "GameModeMenu"; }

    // Shows the menu for the game and rebuilds its list at the next update.
    void set_game(const std::string& game_id, const std::string& display_name, ThumbnailBytes thumbnail);
    void make_options();
    // Takes the thumbnails off the entries, then releases them.
    void release_thumbnails();

    const std::vector<GameModeOption*>& get_entries() const { return entries_; }
    const std::set<std::string>& get_image_names() const { return image_names_; }
    const std::string& get_focus_id() const { return focus_id_; }
    bool is_rebuild_pending() const { return rebuild_pending_; }
    int get_scroll_countdown() const { return scroll_countdown_; }

private:
    void release_images();

    Element* column_ = nullptr;
    Element* list_ = nullptr;
    std::vector<GameModeOption*> entries_;
    bool rebuild_pending_ = false;
    int scroll_countdown_ = 0;
    std::string game_id_;
    std::string display_name_;
    ThumbnailBytes thumbnail_;
    std::string focus_id_;
    std::set<std::string> image_names_;
};

}  // namespace vuderuui
