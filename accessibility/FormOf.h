#pragma once

#include "Tavrolin_frm.h"

#include <QWidget>

namespace tavrolin {

// The game's form a control belongs to, or none. Not the control's window:
// where the program draws its own title bar the form sits inside a frame.
inline TForm1* formOf(QWidget* control) {
    for (QWidget* widget = control; widget != nullptr; widget = widget->parentWidget()) {
        if (auto* form = qobject_cast<TForm1*>(widget)) return form;
    }
    return nullptr;
}

inline const TForm1* formOf(const QWidget* control) {
    return formOf(const_cast<QWidget*>(control));
}

}  // namespace tavrolin
