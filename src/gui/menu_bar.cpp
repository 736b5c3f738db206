/*
 * Builds a Qt menu bar from a menu template, recursing into submenus and connecting each command
 * item to a callback with its id.
 */
#include "gui/menu_bar.h"

#include <QMenu>

#include "gui/code_page.h"

namespace duvo::gui {

namespace {

// "\b" asked for a popup at the right end of the bar; menu bars today keep every popup together.
QString EntryText(const user::MenuEntry& entry) {
    QString text = FromAnsi(entry.text ? entry.text : "");
    // Only a leading \b is removed; any & mnemonic in the rest of the text passes to Qt unchanged.
    if (text.startsWith(QLatin1Char('\b'))) text.remove(0, 1);
    return text;
}

bool IsSeparator(const user::MenuEntry& entry) {
    // An id-0 entry that has text is not a separator and becomes an ordinary command.
    return entry.id == 0 && entry.items.empty() && (!entry.text || !*entry.text);
}

// Menu is QMenuBar at the top and QMenu below; both offer addSeparator, addMenu and addAction.
template <typename Menu>
void AddEntries(Menu* menu, std::span<const user::MenuEntry> entries,
                const std::function<void(int id)>& command) {
    for (const user::MenuEntry& entry : entries) {
        if (IsSeparator(entry)) {
            menu->addSeparator();
        } else if (!entry.items.empty()) {
            AddEntries(menu->addMenu(EntryText(entry)), entry.items, command);
        } else {
            const int id = entry.id;
            // The lambda holds its own copies of command and id, so the connection does not depend
            // on the caller's function object staying alive.
            QObject::connect(menu->addAction(EntryText(entry)), &QAction::triggered,
                             [command, id] { command(id); });
        }
    }
}

}  // namespace

void FillMenuBar(QMenuBar* bar, const user::MenuTemplate& menu, const std::function<void(int id)>& command) {
    AddEntries(bar, menu.entries, command);
}

}  // namespace duvo::gui
