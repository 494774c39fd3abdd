#pragma once

#include <QAccessibleWidget>

#include <QList>

namespace tavrolin {

// The game's window as assistive technology sees it: a frame named by its
// caption, whose children are the controls the player can see. Hidden
// controls are left out. Inside the frame with the game's own title bar the
// form is a client area of that frame.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window);

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> shownControls() const;
};

}  // namespace tavrolin
