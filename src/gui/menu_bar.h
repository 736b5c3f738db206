#pragma once

#include <QMenuBar>
#include <functional>

#include "platform/user/menu_template.h"

namespace duvo::gui {

// Fills a menu bar from a menu template. Choosing a command calls `command` with its id.
void FillMenuBar(QMenuBar* bar, const user::MenuTemplate& menu, const std::function<void(int id)>& command);

}  // namespace duvo::gui
