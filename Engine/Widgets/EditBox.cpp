/*
 * Edits text on the stage with a caret, a selection and an input method's composition. One box at
 * a time has the focus, held in a variable that all boxes share. Edits move the caret and anchor
 * and mark the layout stale; the next draw lays the text out again before it measures any
 * position. Methods that call the delegate first take a reference to the box, because the delegate
 * may release it.
 */
#include "Engine/Widgets/EditBox.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Graph/Font.h"
#include "Engine/Graph/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kBackgroundSlice = 32;
constexpr Vec2 kPadding{18, 10};
constexpr float kCaretWidth = 2;
constexpr float kBlinkPeriod = 1;
/// Lamp amber, lightened so that the text stays readable on it.
constexpr Color kSelectionColor{246, 204, 130};

// Not owned; the destructor clears it, so it never points to a dead box.
EditBox* focusedBox = nullptr;

// A newline counts too, so typing and composing drop it, while `setText` lets it through.
bool isControl(char32_t character) {
    return character < U' ' || character == U'\x7F';
}

/// A Japanese or Chinese input method gives full-width digits.
char32_t narrowed(char32_t character) {
    constexpr char32_t kWideOffset = U'０' - U'0';
    // U+FF15 less 0xFEE0 is U+0035, the digit 5. The range also takes in the wide full stop and
    // slash, which `accepts` then refuses.
    return character >= U'－' && character <= U'９' ? character - kWideOffset : character;
}

} // namespace

EditBox::EditBox(Size size, std::string_view picture) {
    setAnchor({0.5F, 0.5F});
    setTouchEnabled(true);
    Widget::setContentSize(size);
    setBackground(Skin::fromFile(picture, kBackgroundSlice));
}

EditBox::~EditBox() {
    if (focusedBox == this) focusedBox = nullptr;
}

std::string EditBox::text() const {
    return utf8::encode(text_);
}

void EditBox::setText(std::string_view text) {
    text_ = utf8::decode(text);
    std::erase_if(text_, [](char32_t character) { return isControl(character) && character != U'\n'; });
    if (maxLength_ > 0 && std::ssize(text_) > maxLength_) text_.resize(maxLength_);
    // The old indices may lie beyond the new text.
    caret_ = text_.size();
    anchor_ = kNoAnchor;
    stale_ = true;
}

void EditBox::setPlaceholder(std::string_view text) {
    placeholder_ = text;
    stale_ = true;
}

void EditBox::setFont(Font font) {
    font_ = font;
    stale_ = true;
}

void EditBox::setMode(Mode mode) {
    mode_ = mode;
    stale_ = true;
}

void EditBox::setContentSize(Size size) {
    Widget::setContentSize(size);
    stale_ = true;
}

EditBox* EditBox::focused() {
    return focusedBox;
}

void EditBox::beginEditing() {
    if (focusedBox == this) return;
    const Ref<EditBox> keep = this;
    // The old box must end while it still has the focus, as `endEditing` does nothing otherwise.
    // Its delegate thus hears the end before the new box's hears the beginning.
    if (focusedBox) focusedBox->endEditing();
    focusedBox = this;
    caret_ = text_.size();
    anchor_ = kNoAnchor;
    blinkSeconds_ = 0;
    scheduleUpdate();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (focusedBox != this) return;
    const Ref<EditBox> keep = this;
    // Cleared before the delegate is called, so that a nested call returns at once and the end is
    // reported once.
    focusedBox = nullptr;
    anchor_ = kNoAnchor;
    setComposition({});
    unscheduleUpdate();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::type(std::string_view text) {
    const Ref<EditBox> keep = this;
    setComposition({});
    // Compared at the end, so that replacing a selection with the same text reports no change.
    const std::u32string before = text_;
    // Comes before the loop, since it makes room under the length limit and puts the caret where
    // the text goes.
    deleteSelection();
    bool isFull = false;
    bool isUndrawable = false;
    for (char32_t character : utf8::decode(text)) {
        if (mode_ == Mode::Numeric) character = narrowed(character);
        // Tested one by one, as the caret moves: in an empty numeric box "-5" is taken whole, but
        // "5-" loses its minus sign.
        if (!accepts(character)) continue;
        if (maxLength_ > 0 && std::ssize(text_) >= maxLength_) {
            isFull = true;
        } else if (!Font::canDraw(character)) {
            // Typed or pasted alike, what no font can draw would stay an empty box.
            isUndrawable = true;
        } else {
            text_.insert(caret_++, 1, character);
        }
    }
    if (text_ != before) reportChange();
    if (!delegate_) return;
    if (isUndrawable) delegate_->editBoxRefused(this, EditRefusal::Undrawable);
    // Tested again, because the call before may have removed the delegate.
    if (isFull && delegate_) delegate_->editBoxRefused(this, EditRefusal::Full);
}

void EditBox::press(EditKey key) {
    const Ref<EditBox> keep = this;
    const std::u32string before = text_;
    blinkSeconds_ = 0;
    const bool isDeletion = key == EditKey::Backspace || key == EditKey::Delete;
    // The selection was all there was to delete. End stands in for the key, and `isDeletion` keeps
    // the caret from moving there.
    if (isDeletion && deleteSelection()) key = EditKey::End;
    if (key != EditKey::SelectAll) anchor_ = kNoAnchor;
    switch (key) {
    case EditKey::Backspace:
        if (caret_ > 0) text_.erase(--caret_, 1);
        break;
    // At the end of the text this erases nothing; the caret never lies beyond the end, where
    // `erase` would throw.
    case EditKey::Delete: text_.erase(caret_, 1); break;
    case EditKey::Left: caret_ -= caret_ > 0 ? 1 : 0; break;
    case EditKey::Right: caret_ = std::min(caret_ + 1, text_.size()); break;
    case EditKey::Home: caret_ = 0; break;
    case EditKey::End: caret_ = isDeletion ? caret_ : text_.size(); break;
    case EditKey::SelectAll:
        anchor_ = 0;
        caret_ = text_.size();
        break;
    case EditKey::Return:
        // The delegate is tested only after this, as hearing of the end may make it detach itself.
        endEditing();
        if (delegate_) delegate_->editBoxReturn(this);
        return;
    }
    // The composition is shown at the caret, so even a mere move can change the layout.
    stale_ = true;
    if (text_ != before) reportChange();
}

std::string EditBox::selection() const {
    const auto [from, to] = selected();
    return utf8::encode(text_.substr(from, to - from));
}

std::string EditBox::cut() {
    const Ref<EditBox> keep = this;
    std::string taken = selection();
    if (deleteSelection()) reportChange();
    return taken;
}

std::pair<std::size_t, std::size_t> EditBox::selected() const {
    if (anchor_ == kNoAnchor) return {caret_, caret_};
    // The anchor may lie on either side: anchor 5 and caret 2 give 2 to 5.
    return std::minmax(anchor_, caret_);
}

bool EditBox::deleteSelection() {
    const auto [from, to] = selected();
    anchor_ = kNoAnchor;
    if (from == to) return false;
    text_.erase(from, to - from);
    caret_ = from;
    stale_ = true;
    return true;
}

void EditBox::setComposition(std::string_view text) {
    composition_ = utf8::decode(text);
    std::erase_if(composition_, isControl);
    blinkSeconds_ = 0;
    stale_ = true;
}

void EditBox::onExit() {
    Widget::onExit();
    endEditing();
}

void EditBox::update(float dt) {
    // The caret shows in the first half of each period, and typing or a key sets the time back to
    // 0, so it is visible at once.
    blinkSeconds_ = std::fmod(blinkSeconds_ + dt, kBlinkPeriod);
    if (!isVisibleInTree()) endEditing();
}

void EditBox::onTouch(TouchPhase phase, const Touch& /*touch*/) {
    if (phase == TouchPhase::Ended) beginEditing();
}

void EditBox::draw(Renderer& renderer, const DrawState& state) {
    Widget::draw(renderer, state);
    const float lineHeight = font_.lineHeight();
    const auto [width, height] = contentSize();
    // A single line is centred: height 60 and line height 40 leave 10 above and below. Wrapped
    // text starts at the top padding.
    const float margin = mode_ == Mode::Wrapped ? kPadding.y : (height - lineHeight) / 2;
    const Rect inner{kPadding.x, margin, width - 2 * kPadding.x, height - 2 * margin};
    // Must come before `placeOf`, which reads the layout. The caret's width is kept free, so that
    // it fits after a full line.
    if (std::exchange(stale_, false)) layOut(inner.width - kCaretWidth);

    // While it is edited, the text slides so that the caret stays in view.
    const bool isEditing = focusedBox == this;
    const Vec2 caret = isEditing ? placeOf(caret_ + composition_.size()) : Vec2{};
    const float room = mode_ == Mode::Wrapped ? 0 : inner.width - kCaretWidth - painter_.layout().size.width;
    const float indent = std::max(0.F, room) * shareBefore(alignment_);
    // With an inner width of 200, a caret at 250 moves the text left by 52, its own width of 2
    // included. Likewise a third line of height 40 ends at 120 and moves the text up by 20 in a
    // box 100 high.
    const Vec2 corner{inner.x + indent - std::max(0.F, caret.x + kCaretWidth - inner.width),
                      inner.top() + std::max(0.F, lineHeight - caret.y - inner.height)};
    const auto mark = [&](Vec2 place, Size size, Color color) {
        const Vec2 bottomLeft = corner + place - Vec2{0, lineHeight};
        Skin::solid(color).draw(renderer, {bottomLeft.x, bottomLeft.y, size.width, size.height}, state);
    };

    renderer.pushClip(state.transform.bounds(inner));
    const auto [from, to] = selected();
    // Painted before the text, to lie behind it, and by character, as a selection may span lines.
    // Those from the caret on are shown further along by the composition's length.
    for (std::size_t i = from; i < to; ++i)
        mark(placeOf(i < caret_ ? i : i + composition_.size()), {font_.advance(text_[i]), lineHeight}, kSelectionColor);
    const bool isEmpty = text_.empty() && composition_.empty();
    painter_.draw(renderer, {corner.x, corner.y, 0, 0}, {isEmpty ? placeholderColor_ : textColor_}, state);
    for (std::size_t i = 0; i < composition_.size(); ++i)
        mark(placeOf(caret_ + i), {font_.advance(composition_[i]), kCaretWidth}, textColor_);
    if (isEditing && blinkSeconds_ < kBlinkPeriod / 2) mark(caret, {kCaretWidth, lineHeight}, textColor_);
    renderer.popClip();
}

bool EditBox::accepts(char32_t character) const {
    if (isControl(character)) return false;
    if (mode_ != Mode::Numeric) return true;
    // Nothing goes before a minus sign: with the caret at the start of "-5", both a digit and a
    // second minus are refused.
    if (caret_ == 0 && text_.starts_with(U'-')) return false;
    return (character >= U'0' && character <= U'9') || (character == U'-' && caret_ == 0);
}

void EditBox::reportChange() {
    const Ref<EditBox> keep = this;
    stale_ = true;
    if (delegate_) delegate_->editBoxTextChanged(this, text());
}

void EditBox::layOut(float width) {
    // The placeholder shows only when there is no composition either.
    const std::string shown = utf8::encode(shownText());
    painter_.setLayout(
        TextLayout::wrap(shown.empty() ? placeholder_ : shown, font_, mode_ == Mode::Wrapped ? width : 0));
}

Vec2 EditBox::placeOf(std::size_t index) const {
    const auto& lines = painter_.layout().lines;
    if (lines.empty()) return {};
    // Finds the last line that starts at or before the index: with starts 0 and 6, index 5 is on
    // the first line and 6 begins the second.
    const auto line = std::ranges::upper_bound(lines, index, {}, &TextLayout::Line::start) - 1;
    Vec2 place{0, -static_cast<float>(line - lines.begin()) * font_.lineHeight()};
    for (const char32_t character : shownText().substr(line->start, index - line->start))
        place.x += font_.advance(character);
    return place;
}

// With "ab", the caret at 1 and the composition "xy", this gives "axyb"; the text itself stays as
// it is.
std::u32string EditBox::shownText() const {
    return std::u32string(text_).insert(caret_, composition_);
}

} // namespace engine
