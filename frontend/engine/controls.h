// Form controls: the drop-down select with its options, and the single-line text input.
#pragma once

#include <string>

#include "frontend/engine/element.h"

namespace docengine {

// Registers the engine's own element types (select, input, img, svg); done on first use.
void RegisterBuiltinElements();

// "select": children "selectvalue" (the shown value), "selectarrow" and "selectbox" (the
// list, shown while open). Options appended to the select go into the list. While the list is
// open, "selectvalue" has the :checked pseudo-class. Choosing an option sets the "value"
// attribute and sends "change" with the parameter "value".
class ElementSelect : public Element {
public:
    explicit ElementSelect(const std::string& tag);
    ~ElementSelect() override;
    Element* AppendChild(ElementPtr child) override;
    void SetValue(const std::string& value);
    std::string GetValue() const { return GetAttribute("value", ""); }
    int GetSelection() const { return selection_; }
    void SetSelection(int index);
    int GetNumOptions() const;
    Element* GetOption(int index) const;
    bool IsOpen() const { return open_; }
    void SetOpen(bool open);
    // Whether any select's list is open (hit tests then look inside the lists first).
    static bool AnyOpen();

    void OnAttributeChange(const std::vector<std::string>& changed) override;
    void ProcessDefaultAction(Event& event) override;
    bool GetIntrinsicDimensions(Vector2f& dimensions) override;
    bool IntrinsicKeepsRatio() const override { return false; }

private:
    void choose(int index, bool notify);
    Element* value_ = nullptr;
    Element* arrow_ = nullptr;
    Element* box_ = nullptr;
    int selection_ = -1;
    bool open_ = false;
};

// "input" with type text (default) or password: a single line of editable text kept in the
// "value" attribute. Each edit sends "change" with the parameter "value".
class ElementTextInput : public Element {
public:
    explicit ElementTextInput(const std::string& tag);
    const std::string& GetValue() const { return value_; }
    void SetValue(const std::string& value);
    bool IsPassword() const { return GetAttribute("type", "text") == "password"; }

    void OnAttributeChange(const std::vector<std::string>& changed) override;
    void ProcessDefaultAction(Event& event) override;
    bool GetIntrinsicDimensions(Vector2f& dimensions) override;
    bool IntrinsicKeepsRatio() const override { return false; }
    void GenerateContentGeometry(std::vector<GeometryBatch>& out, RenderInterface& ri) override;
    bool IsTextEditable() const override { return true; }

private:
    void edited();
    std::string shown_text() const;
    std::string value_;
    size_t cursor_ = 0;  // byte offset in value_
    float text_offset_ = 0;
};

}  // namespace docengine
