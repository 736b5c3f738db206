/*
 * Builds the Qt widget that stands for each dialog control and keeps it in step with the control's
 * ControlState. MakeControlWidget first tries the static kinds (text, icon, frame, etched line,
 * group box) and falls back to the interactive ones, giving each widget its focus policy, font and
 * an object name taken from the control id. ShowControlChange then copies one changed aspect of
 * the state onto the widget, with the widget's signals blocked. ShowWholeControl replays the
 * aspects in a fixed order. Text goes both ways through ControlText and ControlBytes, which pick
 * the OEM or ANSI code page from the kOemFont style bit.
 */
#include "gui/control_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "gui/code_page.h"
#include "gui/icon_library.h"
#include "gui/icon_view.h"

namespace duvo::gui {

namespace {

using user::ControlChange;
using user::ControlKind;
using user::ControlState;

// Applied when control.limit is zero or negative, so a limit of 0 gives an edit box that takes
// 32767 characters.
constexpr int kMaxEditLength = 32767;  // what an edit box holds without a limit
constexpr int kLineThickness = 2;      // an etched line: a dark and a light pixel

bool Vertical(const ControlState& control) {
    return (control.style & user::kVertical) || control.height > control.width;
}

bool Oem(const ControlState& control) {
    return control.style & user::kOemFont;
}

// A static text without a control to jump to shows its "&" as the underline it would have been.
QString WithoutMnemonics(const QString& text) {
    // Each "&" is dropped and the character after it is kept as is, so "Save &as" shows "Save as"
    // and "A&&B" shows "A&B". A trailing "&" has nothing after it and stays.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown.append(text[i]);
    }
    return shown;
}

Qt::Alignment TextAlignment(const ControlState& control) {
    // Centred wins over right-aligned when both bits are set, and text always starts at the top.
    if (control.style & user::kCentered) return Qt::AlignHCenter | Qt::AlignTop;
    if (control.style & user::kRightAligned) return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// A check box or radio button takes a click anywhere in its rectangle, not only on its mark and text.
template <typename Button>
class WholeAreaButton final : public Button {
  public:
    using Button::Button;

  protected:
    // The default hit test of QAbstractButton covers only the indicator and label. Testing the
    // whole rect() widens it to the template's rectangle.
    bool hitButton(const QPoint& position) const override { return this->rect().contains(position); }
};

// Returns null for every kind that is not static, which is how MakeControlWidget knows to try
// MakeInteractive next.
QWidget* MakeStatic(const ControlState& control, QWidget* client) {
    switch (control.kind) {
        case ControlKind::kText: {
            auto* label = new QLabel(client);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(TextAlignment(control));
            label->setWordWrap(!Oem(control));  // columns of bytes are never wrapped
            return label;
        }
        case ControlKind::kIcon:
            return new IconView(client);
        case ControlKind::kFrame: {
            auto* frame = new QFrame(client);
            frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
            return frame;
        }
        case ControlKind::kEtchedLine: {
            auto* line = new QFrame(client);
            line->setFrameStyle((Vertical(control) ? QFrame::VLine : QFrame::HLine) | QFrame::Sunken);
            return line;
        }
        case ControlKind::kGroupBox:
            return new QGroupBox(client);
        default:
            return nullptr;
    }
}

QWidget* MakeInteractive(const ControlState& control, QWidget* client) {
    switch (control.kind) {
        case ControlKind::kPushButton: {
            // An owner-drawn push button becomes a flat tool button. ShowText gives it the icon
            // named by its text, and that text as a tooltip.
            if (control.style & user::kOwnerDrawn) {
                auto* button = new QToolButton(client);
                button->setAutoRaise(true);
                button->setIconSize(QSize(kIconSize, kIconSize));
                return button;
            }
            auto* button = new QPushButton(client);
            button->setAutoDefault(false);  // Enter is the dialog's to handle
            // Only the template's kDefault bit makes a button the default. With autoDefault off,
            // focusing another button does not move that role in Qt.
            button->setDefault(control.style & user::kDefault);
            return button;
        }
        case ControlKind::kCheckBox:
            return new WholeAreaButton<QCheckBox>(client);
        case ControlKind::kRadioButton: {
            auto* button = new WholeAreaButton<QRadioButton>(client);
            button->setAutoExclusive(false);  // the dialog's groups decide
            return button;
        }
        case ControlKind::kEdit: {
            auto* edit = new QLineEdit(client);
            // A positive limit caps the typed length. Anything else falls back to kMaxEditLength.
            edit->setMaxLength(control.limit > 0 ? control.limit : kMaxEditLength);
            edit->setReadOnly(control.style & user::kReadOnly);
            return edit;
        }
        case ControlKind::kListBox: {
            auto* list = new QListWidget(client);
            // The control's selection is one index, so the list allows one selected row at most.
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setUniformItemSizes(true);
            return list;
        }
        case ControlKind::kDropDownList:
            return new QComboBox(client);
        case ControlKind::kScrollBar:
            return new QScrollBar(Vertical(control) ? Qt::Vertical : Qt::Horizontal, client);
        case ControlKind::kProgressBar: {
            auto* bar = new QProgressBar(client);
            bar->setTextVisible(false);
            return bar;
        }
        default:
            return nullptr;
    }
}

// Converts the template rectangle to pixels, then overrides one dimension for some kinds. A
// horizontal etched line laid out 100 units wide and 1 high comes out kLineThickness (2) pixels
// high.
QRect Placement(const QWidget* widget, const ControlState& control, const DialogUnits& units) {
    QRect rect = units.ToPixels(control.x, control.y, control.width, control.height);
    switch (control.kind) {
        case ControlKind::kIcon:
            rect.setSize(QSize(kIconSize, kIconSize));  // icons keep their size, as they always did
            break;
        // ShowRectangle later subtracts this closed height from the template height to size the
        // popup. sizeHint depends on the items and font, so the items must be shown first.
        case ControlKind::kDropDownList:
            rect.setHeight(widget->sizeHint().height());  // the template's height is the open list's
            break;
        case ControlKind::kEtchedLine:
            if (Vertical(control)) {
                rect.setWidth(kLineThickness);
            } else {
                rect.setHeight(kLineThickness);
            }
            break;
        default:
            break;
    }
    return rect;
}

// The QToolButton test comes before QAbstractButton because a tool button is also an abstract
// button and would otherwise get text instead of an icon.
void ShowText(QWidget* widget, const ControlState& control) {
    const QString text = ControlText(control, control.text);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label keeps its "&" when it has a buddy, where QLabel draws it as a mnemonic
        // underline, or when it shows OEM bytes, which are never reinterpreted.
        label->setText(label->buddy() || Oem(control) ? text : WithoutMnemonics(text));
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(text);
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
        // The icon is looked up by the raw bytes of the text, not by the converted string.
        tool->setIcon(IconOf(control.text));
        tool->setToolTip(WithoutMnemonics(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Setting a QLineEdit's text moves its cursor to the end. It is skipped when the user's
        // own typing already left the same text there.
        if (edit->text() != text) edit->setText(text);
    } else if (auto* icon = dynamic_cast<IconView*>(widget)) {
        // The raw text bytes name the icon to show.
        icon->SetIconName(control.text);
    }
}

QStringList ItemTexts(const ControlState& control) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(control.items.size()));
    for (const std::string& item : control.items) items.append(ControlText(control, item));
    return items;
}

// Lists grow one item at a time; one insertion is shown as one insertion, anything else afresh.
template <typename List>
void ShowItems(List* list, const QStringList& items) {
    // same is the length of the common prefix. Identical lists return without touching the widget.
    // With shown [a,c] and items [a,b,c], same is 1, tail starts at 2, and c matches items[2], so
    // tail drops to 1, equal to same, and b is inserted at row 1. Any other difference clears the
    // list and adds every item again, which loses the current selection.
    const int shown = list->count();
    int same = 0;
    while (same < shown && same < items.size() && list->itemText(same) == items[same]) ++same;
    if (same == shown && same == items.size()) return;
    if (shown + 1 == items.size()) {
        int tail = shown;
        while (tail > same && list->itemText(tail - 1) == items[tail]) --tail;
        if (tail == same) {
            list->insertItem(same, items[same]);
            return;
        }
    }
    list->clear();
    list->addItems(items);
}

// QListWidget speaks of rows where QComboBox speaks of items.
struct ListWidgetRows {
    QListWidget* list;
    int count() const { return list->count(); }
    // ShowItems asks only for rows below count(), so item(row) exists.
    QString itemText(int row) const { return list->item(row)->text(); }
    void insertItem(int row, const QString& text) { list->insertItem(row, text); }
    void clear() { list->clear(); }
    void addItems(const QStringList& texts) { list->addItems(texts); }
};

void ShowSelection(QWidget* widget, const ControlState& control) {
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // A negative selection means none. clearSelection also removes any highlighted row, since
        // setting the current row alone may leave one.
        list->setCurrentRow(control.selection);
        if (control.selection < 0) list->clearSelection();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setCurrentIndex(control.selection);
    }
}

// The selection is shown after the items because rebuilding the items clears it.
void ShowItemsAndSelection(QWidget* widget, const ControlState& control) {
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        ListWidgetRows rows{list};
        ShowItems(&rows, ItemTexts(control));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        ShowItems(combo, ItemTexts(control));
    }
    ShowSelection(widget, control);
}

void ShowPosition(QWidget* widget, const ControlState& control) {
    if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        bar->setRange(control.rangeMin, control.rangeMax);
        // The page step is a tenth of the range, at least 1: a range of 0..50 pages by 5, and a
        // range of 0..5 by 1 instead of 0.
        bar->setPageStep(std::max(1, (control.rangeMax - control.rangeMin) / 10));
        bar->setValue(control.position);
    } else if (auto* progress = qobject_cast<QProgressBar*>(widget)) {
        progress->setRange(control.rangeMin, control.rangeMax);
        progress->setValue(control.position);
    }
}

void ShowRectangle(QWidget* widget, const ControlState& control, const DialogUnits& units) {
    const QRect rect = Placement(widget, control, units);
    widget->setGeometry(rect);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The popup gets the template height less the closed height. With a base height of 16, a
        // template height of 100 units gives 200 px; less a closed height of 24 that leaves 176,
        // and a 16 px font shows 11 items. Never fewer than 1, and the division guards against a
        // zero font height.
        const int open = units.ToPixelsY(control.height) - rect.height();
        combo->setMaxVisibleItems(std::max(1, open / std::max(1, combo->fontMetrics().height())));
    }
}

}  // namespace

// The same code page choice is used for the control's text and each of its items.
QString ControlText(const ControlState& control, std::string_view bytes) {
    return Oem(control) ? FromOem(bytes) : FromAnsi(bytes);
}

std::string ControlBytes(const ControlState& control, const QString& text) {
    return Oem(control) ? ToOem(text) : ToAnsi(text);
}

QWidget* MakeControlWidget(const ControlState& control, QWidget* client, const ControlFonts& fonts,
                           bool tabStop) {
    QWidget* widget = MakeStatic(control, client);
    if (widget) {
        // Statics never take keyboard focus, so Tab passes over them.
        widget->setFocusPolicy(Qt::NoFocus);
        // Frames and group boxes lie behind the controls they surround and never take their clicks.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, control.kind != ControlKind::kText);
    } else {
        // Interactive widgets can always be clicked into. Only tab stops are reached by Tab.
        widget = MakeInteractive(control, client);
        widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    // The decimal id as object name is what PressEnter reads back with toInt to find the focused
    // control.
    widget->setObjectName(QString::number(control.id));
    // OEM controls get the fixed-pitch font so that columns of bytes line up.
    widget->setFont(Oem(control) ? fonts.oem : fonts.dialog);
    return widget;
}

void ShowControlChange(QWidget* widget, const ControlState& control, ControlChange change,
                       const DialogUnits& units) {
    // The blocker lives until the function returns, covering every branch of the switch.
    const QSignalBlocker blocker(widget);
    switch (change) {
        case ControlChange::kText:
            ShowText(widget, control);
            break;
        case ControlChange::kChecked:
            // Only button widgets have a check state; other kinds ignore this change.
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setChecked(control.checked);
            break;
        case ControlChange::kEnabled:
            widget->setEnabled(control.enabled);
            break;
        case ControlChange::kVisible:
            widget->setVisible(control.visible);
            break;
        case ControlChange::kItems:
            ShowItemsAndSelection(widget, control);
            break;
        case ControlChange::kSelection:
            ShowSelection(widget, control);
            break;
        case ControlChange::kPosition:
            ShowPosition(widget, control);
            break;
        case ControlChange::kRectangle:
            ShowRectangle(widget, control, units);
            break;
        case ControlChange::kFocus:
            // Focus is given only to an enabled widget that accepts it. Statics have NoFocus, so
            // asking to focus them does nothing.
            if (widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus)
                widget->setFocus(Qt::OtherFocusReason);
            break;
    }
}

void ShowWholeControl(QWidget* widget, const ControlState& control, const DialogUnits& units) {
    // kFocus and kSelection are left out: kItems already shows the selection. Items come before
    // kRectangle because a drop-down list's height comes from its sizeHint. kVisible comes last,
    // so a widget appears only once it is placed.
    for (ControlChange change :
         {ControlChange::kText, ControlChange::kChecked, ControlChange::kEnabled, ControlChange::kItems,
          ControlChange::kPosition, ControlChange::kRectangle, ControlChange::kVisible}) {
        ShowControlChange(widget, control, change, units);
    }
}

}  // namespace duvo::gui
