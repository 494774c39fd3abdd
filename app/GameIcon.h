#pragma once

#include <QIcon>

namespace tavrolin {

// The window's icon: the game's scalable icon at every size from 16 to 256
// pixels, so a task bar of any density picks a sharp one.
QIcon gameIcon();

}  // namespace tavrolin
