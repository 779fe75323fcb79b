#pragma once

#include "Engine/Graph/TextPainter.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

class EditBox;

/// Why typed or pasted text was not all taken.
enum class EditRefusal { Full, Undrawable };

/// Hears what the player does, never `setText`.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
    /// After the end of editing, when the return key was what ended it.
    virtual void editBoxReturn(EditBox* /*box*/) {}
    /// Once for each reason, after what was taken of the text.
    virtual void editBoxRefused(EditBox* /*box*/, EditRefusal /*reason*/) {}
};

/// A key that moves the caret ends a selection; one that types or deletes takes the selection with it.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return, SelectAll };

/// Text input, anchored at its centre; it also serves as a layout's text field. A tap begins editing; the return key,
/// a touch elsewhere, being hidden or leaving the stage ends it.
class EditBox : public Widget {
public:
    enum class Mode { SingleLine, Numeric, Wrapped };

    /// `picture` becomes a nine-slice background.
    explicit EditBox(Size size = {}, std::string_view picture = {});
    ~EditBox() override;

    std::string text() const;
    /// Cut to the greatest length.
    void setText(std::string_view text);
    void setPlaceholder(std::string_view text);
    void setPlaceholderColor(Color color) { placeholderColor_ = color; }
    void setFont(Font font);
    void setTextColor(Color color) { textColor_ = color; }
    /// Of a single line.
    void setAlignment(Alignment alignment) { alignment_ = alignment; }
    /// In characters; 0 for no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    /// Numeric takes digits, and a minus sign before them.
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    /// Not owned: it must outlive the box's time on the stage.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    /// The box that is being edited, or null.
    static EditBox* focused();
    void beginEditing();
    void endEditing();

    // For the host, on the focused box.

    /// Replaces the selection, or inserts at the caret, as much as mode and length allow of what the typeface can draw.
    void type(std::string_view text);
    void press(EditKey key);
    /// The selected text, empty without a selection.
    std::string selection() const;
    /// Takes the selected text out and answers it.
    std::string cut();
    /// What the input method is still putting together: shown at the caret, but no part of the text.
    void setComposition(std::string_view text);

    void onExit() override;
    void update(float dt) override;
    void setContentSize(Size size) override;

protected:
    void onTouch(TouchPhase phase, const Touch& touch) override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    /// By the mode alone: the length and the typeface are tested as the text is taken.
    bool accepts(char32_t character) const;
    void reportChange();
    void layOut(float width);
    /// Where a character of what is shown begins: its line's top, from the text's top-left corner.
    Vec2 placeOf(std::size_t index) const;
    std::u32string shownText() const;

    /// The selected characters, between the caret and the anchor.
    std::pair<std::size_t, std::size_t> selected() const;
    /// True if there was a selection to delete.
    bool deleteSelection();

    std::u32string text_;
    std::u32string composition_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = kNoAnchor;
    static constexpr std::size_t kNoAnchor = std::u32string::npos;
    std::string placeholder_;
    Font font_{32};
    Color textColor_;
    Color placeholderColor_{150, 150, 150};
    Alignment alignment_ = Alignment::Start;
    int maxLength_ = 0;
    Mode mode_ = Mode::SingleLine;
    EditBoxDelegate* delegate_ = nullptr;

    TextPainter painter_;
    bool stale_ = true;
    float blinkSeconds_ = 0;
};

} // namespace engine
