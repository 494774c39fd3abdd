#pragma once

#include "Patience.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <functional>

namespace tavrolin {

// The game as a screen reader reads it over the AT-SPI bus: the helper
// accessible-tree, run in Debian's python3 with pyatspi, listening from the
// moment it starts. Start it before the game, so the bus is up when the game
// looks for it.
class AccessibleTree {
public:
    AccessibleTree();
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree&) = delete;
    AccessibleTree& operator=(const AccessibleTree&) = delete;

    bool started() const { return started_; }

    // The game's window with its children and theirs: role, name,
    // description, rect (screen pixels), text and children, as far as each
    // has them. Empty while the game is not on the bus.
    QJsonObject window();
    // Reads the window until it satisfies the test, for up to the timeout;
    // returns the last read.
    QJsonObject waitFor(const std::function<bool(const QJsonObject&)>& test,
                        int timeoutMs = PatienceMs);
    // The events heard since the last call, each with its type and source's
    // role and name.
    QJsonArray events();

private:
    QJsonValue ask(const char* command);
    QJsonValue readAnswer();

    QProcess helper_;
    bool started_ = false;
};

}  // namespace tavrolin
