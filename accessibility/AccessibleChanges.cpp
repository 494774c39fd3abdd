/*
 * Compares two snapshots of the window, one from before and one from after each handled intent,
 * and turns the differences into accessibility events. The first snapshot is taken once
 * accessibility is active, and tell() replaces it on each signal. Events go out in a fixed order:
 * blocks, board, markers, then the spoken sentence, which sentenceFor() builds from the same two
 * snapshots.
 */
#include "AccessibleChanges.h"

#include "Announcements.h"
#include "BlockAccessible.h"
#include "BoardAccessible.h"
#include "BoardPanel.h"
#include "CircleShape.h"
#include "MarkerAccessible.h"

#include <QStringList>

#include <algorithm>

namespace tavrolin {

using Intent = TForm1::Intent;

namespace {

// Takes the interface itself because a block has no QObject to name; the panel and the markers go
// through the overload below.
void send(QAccessibleInterface* target, QAccessible::Event type) {
    QAccessibleEvent event(target, type);
    QAccessible::updateAccessibility(&event);
}

void send(QObject* target, QAccessible::Event type) {
    QAccessibleEvent event(target, type);
    QAccessible::updateAccessibility(&event);
}

// Both overloads give array indexes, so the Corner enumerators must run from 0 to 3 to fit the
// four-element arrays.
std::size_t at(BlockId id) { return static_cast<std::size_t>(indexOf(id)); }
std::size_t at(Corner corner) { return static_cast<std::size_t>(corner); }

// "Columns 3 and 4, row 1" as it goes on in a sentence.
QString inSentence(QString words) {
    if (!words.isEmpty()) words[0] = words[0].toLower();
    return words;
}

}  // namespace

// The form owns the new object as a direct child, which is also how a second call finds it and
// does nothing.
void AccessibleChanges::follow(TForm1& form) {
    if (form.findChild<AccessibleChanges*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
        new AccessibleChanges(form);
    }
}

AccessibleChanges::AccessibleChanges(TForm1& form) : QObject(&form), form_(form) {
    connect(&form, &TForm1::handled, this, &AccessibleChanges::tell);
    QAccessible::installActivationObserver(this);
    // The observer hears only of later switches, so with accessibility already on the baseline
    // must be taken here, or tell() would keep returning early.
    if (QAccessible::isActive()) told_ = pictureOf(form);
}

// Qt holds a plain pointer to the observer, so it must be withdrawn before the object goes.
AccessibleChanges::~AccessibleChanges() { QAccessible::removeActivationObserver(this); }

void AccessibleChanges::accessibilityActiveChanged(bool active) {
    if (active) {
        told_ = pictureOf(form_);
    } else {
        told_.reset();
    }
}

AccessibleChanges::Picture AccessibleChanges::pictureOf(const TForm1& form) {
    Picture picture{};
    const Board& board = form.board();
    for (BlockId id : AllBlocks) {
        picture.places[at(id)] = {board.block(id).left, board.block(id).top};
        picture.restingPlaces[at(id)] = form.drag().restingPlace(id);
    }
    for (Corner corner : AllCorners) picture.reached[at(corner)] = board.reached(corner);
    return picture;
}

void AccessibleChanges::tell(Intent intent) {
    // Accessibility may have been switched off by the handler's own events.
    if (!told_ || !QAccessible::isActive()) return;
    // Both snapshots are local copies and told_ moves on before the first event. If sending
    // switches accessibility off, told_ is reset and stays empty, while the comparisons below
    // remain valid.
    const Picture before = *told_;
    const Picture after = pictureOf(form_);
    told_ = after;

    // The cast gives null if the panel has no BoardAccessible; then only the block events are
    // skipped.
    const auto* board =
        dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(form_.Panel1));
    if (board != nullptr) {
        for (BlockId id : AllBlocks) {
            BlockAccessible* block = board->blockInterface(id);
            if (after.places[at(id)] != before.places[at(id)])
                send(block, QAccessible::LocationChanged);
            if (after.restingPlaces[at(id)] != before.restingPlaces[at(id)]) {
                send(block, QAccessible::DescriptionChanged);
            }
        }
    }
    // The free cells change only where a block came to rest elsewhere.
    if (after.restingPlaces != before.restingPlaces) {
        send(form_.Panel1, QAccessible::DescriptionChanged);
    }
    // Reports a change either way, whereas the sentence mentions only corners newly reached.
    for (Corner corner : AllCorners) {
        if (after.reached[at(corner)] != before.reached[at(corner)]) {
            send(form_.markerFor(corner), QAccessible::DescriptionChanged);
        }
    }
    if constexpr (announcements::Available) {
        const QString sentence = sentenceFor(form_, intent, before, after);
        if (!sentence.isEmpty()) announcements::announce(form_.Panel1, sentence);
    }
}

QString AccessibleChanges::sentenceFor(const TForm1& form, Intent intent, const Picture& before,
                                       const Picture& after) {
    const Board& board = form.board();
    QStringList said;
    switch (intent) {
        case Intent::PickUp:
        case Intent::Move: return {};
        case Intent::Reset:
            return QStringLiteral("Board back at the start, %1 moves.").arg(board.MoveCount());
        case Intent::Drop: {
            // Read after the drop was handled, so the drag must still name its block at that
            // point; without one, nothing is said, not even about corners.
            const auto dropped = form.drag().DraggedBlock();
            if (!dropped) return {};
            const Block& block = board.block(*dropped);
            const Point rest = after.restingPlaces[at(*dropped)];
            const QString cells = inSentence(BlockAccessible::cellsAt(rest, block));
            if (rest != before.restingPlaces[at(*dropped)]) {
                said << BlockAccessible::nameOf(block) + QStringLiteral(", ") + cells +
                            QLatin1Char('.')
                     << BoardAccessible::freeCells(form);
            } else {
                said << BlockAccessible::nameOf(block) + QStringLiteral(" went back to ") + cells +
                            QLatin1Char('.');
            }
            break;
        }
    }
    for (Corner corner : AllCorners) {
        if (after.reached[at(corner)] && !before.reached[at(corner)]) {
            said << MarkerAccessible::nameOf(corner) + QStringLiteral(" reached.");
        }
    }
    const auto all = [](const std::array<bool, 4>& reached) {
        return std::all_of(reached.begin(), reached.end(), [](bool corner) { return corner; });
    };
    // True only for the drop that completes the set, so later drops don't repeat it.
    if (all(after.reached) && !all(before.reached)) {
        said << QStringLiteral("All 4 corners reached.");
    }
    return said.join(QLatin1Char(' '));
}

}  // namespace tavrolin
