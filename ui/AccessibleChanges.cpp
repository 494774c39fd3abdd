/*
 * Finds what changed on the form by comparing two snapshots, one taken at construction and one in
 * announce(), and sends an accessibility event for each difference. The object must therefore
 * exist before the board is altered, and announce() must run afterwards. Block events go through
 * the board's accessible interface, marker events straight to the marker's object.
 */
#include "AccessibleChanges.h"

#include "BlockAccessible.h"
#include "BoardAccessible.h"
#include "BoardPanel.h"
#include "CircleShape.h"
#include "Tavrolin_frm.h"

#include <QAccessible>

using tavrolin::BlockId;
using tavrolin::Corner;

namespace {

void send(QAccessibleInterface* target, QAccessible::Event type) {
    QAccessibleEvent event(target, type);
    QAccessible::updateAccessibility(&event);
}

void send(QObject* target, QAccessible::Event type) {
    QAccessibleEvent event(target, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

AccessibleChanges::AccessibleChanges(const TForm1& form) : form_(form) {
    // With no listener before_ stays empty, which makes announce() return at once.
    if (QAccessible::isActive()) before_ = pictureOf(form);
}

AccessibleChanges::Picture AccessibleChanges::pictureOf(const TForm1& form) {
    Picture picture{};
    const tavrolin::Board& board = form.board();
    for (BlockId id : tavrolin::AllBlocks) {
        const auto i = static_cast<std::size_t>(tavrolin::indexOf(id));
        picture.places[i] = {board.block(id).left, board.block(id).top};
        picture.restingPlaces[i] = BlockAccessible::restingPlace(form, id);
    }
    for (Corner corner : tavrolin::AllCorners) {
        // The corner's value is the array index, so it must stay within 0 to 3.
        picture.markers[static_cast<std::size_t>(corner)] = board.marker(corner).colour;
    }
    return picture;
}

void AccessibleChanges::announce() {
    // Accessibility may have been switched on or off by the handler's own events.
    if (!before_ || !QAccessible::isActive()) return;
    const Picture after = pictureOf(form_);
    // If this yields null, the block events are skipped but the markers are still compared.
    const auto* board =
        dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(form_.Panel1));
    if (board != nullptr) {
        for (BlockId id : tavrolin::AllBlocks) {
            const auto i = static_cast<std::size_t>(tavrolin::indexOf(id));
            BlockAccessible* block = board->blockInterface(id);
            // The two checks are independent: a block whose left goes from 48 to 60 with its
            // resting place unchanged sends only LocationChanged.
            if (after.places[i] != before_->places[i]) send(block, QAccessible::LocationChanged);
            if (after.restingPlaces[i] != before_->restingPlaces[i]) {
                send(block, QAccessible::DescriptionChanged);
            }
        }
    }
    for (Corner corner : tavrolin::AllCorners) {
        const auto i = static_cast<std::size_t>(corner);
        if (after.markers[i] != before_->markers[i]) {
            send(form_.markerFor(corner), QAccessible::DescriptionChanged);
        }
    }
    // Emptying the snapshot keeps a second call from sending the same changes again.
    before_.reset();
}
