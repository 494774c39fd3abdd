#pragma once

#include <QIcon>

// The program's icon: the large block in its corner with a lit marker.
QIcon gameIcon();
