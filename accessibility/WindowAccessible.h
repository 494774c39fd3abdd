#pragma once

#include <QAccessibleWidget>

#include <QList>

// The game's window as assistive technology sees it: a frame named by its
// caption, whose children are the controls the player can see. Hidden
// controls are left out.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> shownControls() const;
};
