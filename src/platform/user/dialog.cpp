/*
 * Keeps one ControlState per template control in a vector and lets the program read and change
 * controls by id. Every change is made to the same state that the getters read, then reported to
 * the UserDriver through Changed, so the driver can update that one control. All lookups go
 * through the const Control; Find returns a writable pointer to the same element. Setters skip an
 * unknown id, and getters return an empty or default value for it. The dialog's close message is
 * turned into the cancel command.
 */
#include "platform/user/dialog.h"

#include <algorithm>
#include <utility>

#include "platform/user/user_driver.h"

namespace duvo::user {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case folding covers only ASCII letters. Other bytes compare by their char value.
bool LessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

bool StartsIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsList(const ControlState& control) {
    return control.kind == ControlKind::kListBox || control.kind == ControlKind::kDropDownList;
}

}  // namespace

// The template is kept by reference, so it must outlive the dialog.
Dialog::Dialog(UserDriver& driver, Window* owner, const DialogTemplate& dialogTemplate,
               DialogProcedure procedure)
    : Window(driver, owner, dialogTemplate.caption, {}, false),
      template_(dialogTemplate),
      procedure_(std::move(procedure)) {
    for (const ControlTemplate& t : dialogTemplate.controls) {
        const bool list = t.kind == ControlKind::kListBox || t.kind == ControlKind::kDropDownList;
        // Lists, scroll bars and progress bars start with empty text, as does any control whose
        // template text is null.
        const bool textual =
            !list && t.kind != ControlKind::kScrollBar && t.kind != ControlKind::kProgressBar;
        ControlState state{};
        state.id = t.id;
        state.kind = t.kind;
        state.style = t.style;
        state.x = t.x;
        state.y = t.y;
        state.width = t.width;
        state.height = t.height;
        state.limit = t.limit;
        state.text = textual && t.text ? t.text : "";
        // Only kDisabled and kHidden affect the starting state. The other style bits are just kept
        // in style.
        state.enabled = !(t.style & kDisabled);
        state.visible = !(t.style & kHidden);
        controls_.push_back(std::move(state));
    }
}

const ControlState* Dialog::Control(int id) const {
    auto found =
        std::find_if(controls_.begin(), controls_.end(), [id](const ControlState& c) { return c.id == id; });
    return found == controls_.end() ? nullptr : &*found;
}

ControlState* Dialog::Find(int id) {
    // The element lives in the non-const controls_, so writing through the pointer with const cast
    // away is allowed.
    return const_cast<ControlState*>(std::as_const(*this).Control(id));
}

int Dialog::DefaultButton() const {
    for (const ControlState& control : controls_) {
        // The first push button with kDefault wins.
        if (control.kind == ControlKind::kPushButton && (control.style & kDefault)) return control.id;
    }
    return 0;
}

void Dialog::Changed(int id, ControlChange change) {
    driver().ControlChanged(*this, id, change);
}

void Dialog::SetText(int id, std::string_view text) {
    if (ControlState* control = Find(id)) {
        // Unlike Check, Enable and ShowControl, this notifies the driver even when the text is
        // unchanged. MoveControl, Select, SetRange and SetPosition behave the same way.
        control->text = text;
        Changed(id, ControlChange::kText);
    }
}

std::string Dialog::Text(int id, std::size_t maxLength) const {
    const ControlState* control = Control(id);
    if (!control) return {};
    // A list reads as its selected item. With no selection, Item gets -1 and returns an empty
    // string.
    if (IsList(*control)) return Item(id, control->selection).substr(0, maxLength);
    return control->text.substr(0, maxLength);
}

void Dialog::Check(int id, bool checked) {
    ControlState* control = Find(id);
    // Returns before notifying when the state would not change.
    if (!control || control->checked == checked) return;
    control->checked = checked;
    Changed(id, ControlChange::kChecked);
}

bool Dialog::Checked(int id) const {
    const ControlState* control = Control(id);
    return control && control->checked;
}

void Dialog::CheckRadio(int first, int last, int id) {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const int each = controls_[i].id;
        // Every radio button whose id lies in the range is set to whether it is `id`, but Check
        // notifies only the ones that flip. Other kinds of control in the range are left alone. An
        // `id` outside the range unchecks them all.
        if (each >= first && each <= last && controls_[i].kind == ControlKind::kRadioButton)
            Check(each, each == id);
    }
}

void Dialog::Enable(int id, bool enabled) {
    ControlState* control = Find(id);
    if (!control || control->enabled == enabled) return;
    control->enabled = enabled;
    Changed(id, ControlChange::kEnabled);
}

bool Dialog::Enabled(int id) const {
    const ControlState* control = Control(id);
    return control && control->enabled;
}

void Dialog::ShowControl(int id, bool visible) {
    ControlState* control = Find(id);
    if (!control || control->visible == visible) return;
    control->visible = visible;
    Changed(id, ControlChange::kVisible);
}

bool Dialog::ControlVisible(int id) const {
    const ControlState* control = Control(id);
    return control && control->visible;
}

void Dialog::MoveControl(int id, int x, int y, int width, int height) {
    if (ControlState* control = Find(id)) {
        control->x = x;
        control->y = y;
        control->width = width;
        control->height = height;
        Changed(id, ControlChange::kRectangle);
    }
}

void Dialog::ClearList(int id) {
    ControlState* control = Find(id);
    if (!control || !IsList(*control)) return;
    control->items.clear();
    control->selection = -1;
    Changed(id, ControlChange::kItems);
}

int Dialog::AddItem(int id, std::string_view item) {
    ControlState* control = Find(id);
    if (!control || !IsList(*control)) return -1;
    auto place = control->items.end();
    // upper_bound, ignoring case, places the new item after any equal ones. For example, "banana"
    // added to {"Apple", "Cherry"} lands at index 1. Unsorted lists append at the end.
    if (control->style & kSorted) {
        place =
            std::upper_bound(control->items.begin(), control->items.end(), item,
                             [](std::string_view a, const std::string& b) { return LessIgnoringCase(a, b); });
    }
    const int index = static_cast<int>(place - control->items.begin());
    control->items.insert(place, std::string(item));
    // Keeps the same item selected: a selection at 1 moves to 2 when an item goes in at 1. A
    // selection of -1 never moves.
    if (control->selection >= index) ++control->selection;
    Changed(id, ControlChange::kItems);
    return index;
}

int Dialog::ItemCount(int id) const {
    const ControlState* control = Control(id);
    return control ? static_cast<int>(control->items.size()) : 0;
}

std::string Dialog::Item(int id, int index) const {
    const ControlState* control = Control(id);
    if (!control || index < 0 || index >= static_cast<int>(control->items.size())) return {};
    return control->items[index];
}

void Dialog::Select(int id, int index) {
    ControlState* control = Find(id);
    if (!control || !IsList(*control)) return;
    // An out-of-range index clears the selection instead of being rejected.
    control->selection = index >= 0 && index < static_cast<int>(control->items.size()) ? index : -1;
    Changed(id, ControlChange::kSelection);
}

int Dialog::Selection(int id) const {
    const ControlState* control = Control(id);
    return control ? control->selection : -1;
}

int Dialog::FindPrefix(int id, std::string_view prefix) const {
    const ControlState* control = Control(id);
    if (!control) return -1;
    for (std::size_t i = 0; i < control->items.size(); ++i) {
        // The first match in list order wins, and an empty prefix matches item 0 of a non-empty
        // list.
        if (StartsIgnoringCase(control->items[i], prefix)) return static_cast<int>(i);
    }
    return -1;
}

void Dialog::SetRange(int id, int rangeMin, int rangeMax) {
    ControlState* control = Find(id);
    if (!control) return;
    // Reversed bounds are swapped and the position is pulled inside them. SetRange(id, 10, 0) with
    // position 50 gives the range 0 to 10 and position 10.
    control->rangeMin = std::min(rangeMin, rangeMax);
    control->rangeMax = std::max(rangeMin, rangeMax);
    control->position = std::clamp(control->position, control->rangeMin, control->rangeMax);
    Changed(id, ControlChange::kPosition);
}

void Dialog::SetPosition(int id, int position) {
    ControlState* control = Find(id);
    if (!control) return;
    // A position outside the range goes to the nearer end.
    control->position = std::clamp(position, control->rangeMin, control->rangeMax);
    Changed(id, ControlChange::kPosition);
}

int Dialog::Position(int id) const {
    const ControlState* control = Control(id);
    return control ? control->position : 0;
}

void Dialog::SetFocus(int id) {
    // Any existing control can take the focus; whether it is enabled or visible is not checked.
    if (!Control(id)) return;
    focus_ = id;
    Changed(id, ControlChange::kFocus);
}

void Dialog::End(int result) {
    // Only records the result; nothing is closed or redrawn here.
    ended_ = true;
    result_ = result;
}

void Dialog::Repaint() {
    driver().Repaint(*this);
}

bool Dialog::CallProcedure(const Message& message) {
    // Without a procedure, every message counts as unhandled.
    return procedure_ && procedure_(*this, message);
}

void Dialog::DefaultProcessing(const Message& message) {
    // The close box of a dialog asks for the cancel command, as Esc does.
    if (message.kind == MessageKind::kClose) {
        Send(Message::Command(kIdCancel));
        return;
    }
    Window::DefaultProcessing(message);
}

}  // namespace duvo::user
