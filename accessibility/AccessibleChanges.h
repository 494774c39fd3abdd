#pragma once

#include "Board.h"
#include "Tavrolin_frm.h"

#include <QAccessible>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace tavrolin {

// Tells assistive technology what each of the window's handlers changed,
// from the window's handled() signal: a location change for each block that
// moved, a description change for each block whose resting cells changed,
// for the board when its free cells changed and for each marker that changed
// colour. Where Qt has announcements, one sentence says what a drop or a
// reset did. It keeps what it last told; while no assistive technology
// listens it reads nothing and tells nothing.
//
// A change of stacking order, which reorders the board's children, is not
// announced: Qt's AT-SPI bridge sends children-changed signals that clients
// reject as malformed. Clients that ask for the children get them in order.
class AccessibleChanges : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    // From now on, once for each window, for as long as it lives.
    static void follow(TForm1& form);

    ~AccessibleChanges() override;

private:
    explicit AccessibleChanges(TForm1& form);

    struct Picture {
        std::array<Point, BlockCount> places;
        std::array<Point, BlockCount> restingPlaces;
        std::array<bool, 4> reached;
    };
    static Picture pictureOf(const TForm1& form);
    // What is announced after a handler, from what was told before it and
    // what the window shows now; empty when there is nothing to say.
    static QString sentenceFor(const TForm1& form, TForm1::Intent intent, const Picture& before,
                               const Picture& after);

    void tell(TForm1::Intent intent);
    void accessibilityActiveChanged(bool active) override;

    TForm1& form_;
    std::optional<Picture> told_;
};

}  // namespace tavrolin
