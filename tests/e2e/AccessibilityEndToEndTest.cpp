// The running game read over a real AT-SPI bus, as a screen reader reads it,
// while xdotool plays. Each test has a session bus, an accessibility bus and
// an X server of its own.
#include "AccessibleStart.h"
#include "AccessibleTree.h"
#include "Announcements.h"
#include "DropRule.h"
#include "QtDifferences.h"
#include "RunningGame.h"
#include "Solver.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavrolin {

namespace {

QJsonObject childNamed(const QJsonObject& parent, const QString& name) {
    for (const QJsonValue child : parent["children"].toArray()) {
        if (child["name"].toString() == name) return child.toObject();
    }
    return {};
}

QRect rectOf(const QJsonObject& node) {
    const QJsonArray r = node["rect"].toArray();
    return QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
}

std::string line(const QJsonObject& node) {
    return (node["name"].toString() + ": " + node["description"].toString()).toStdString();
}

// The window's children as "role name" lines.
std::string childrenRead(const QJsonObject& window) {
    std::string read;
    for (const QJsonValue child : window["children"].toArray()) {
        if (!read.empty()) read += '\n';
        read += (child["role"].toString() + " " + child["name"].toString()).toStdString();
    }
    return read;
}

// The board's children, back to front, as "name: description" lines.
std::string blocksRead(const QJsonObject& window) {
    std::string read;
    for (const QJsonValue block : childNamed(window, "Board")["children"].toArray()) {
        if (!read.empty()) read += '\n';
        read += line(block.toObject());
    }
    return read;
}

std::vector<std::string> markersRead(const QJsonObject& window) {
    std::vector<std::string> read;
    for (const char* name :
         {"Upper-left corner", "Upper-right corner", "Lower-left corner", "Lower-right corner"}) {
        read.push_back(line(childNamed(window, name)));
    }
    return read;
}

// The blocks' rectangles, back to front, in window coordinates.
std::vector<QRect> blockRectsRead(const QJsonObject& window, QPoint clientOrigin) {
    std::vector<QRect> rects;
    for (const QJsonValue block : childNamed(window, "Board")["children"].toArray()) {
        rects.push_back(rectOf(block.toObject()).translated(-clientOrigin));
    }
    return rects;
}

// Where the board's blocks are, back to front, in window coordinates.
std::vector<QRect> blockRectsOf(const Board& board) {
    std::vector<QRect> rects;
    for (BlockId id : board.stackingOrder()) {
        const Block& block = board.block(id);
        rects.push_back(
            QRect(RunningGame::onBoard(block.left, block.top), QSize(block.width, block.height)));
    }
    return rects;
}

std::vector<std::string> sorted(const std::string& lines) {
    std::vector<std::string> each;
    std::string::size_type from = 0;
    while (from <= lines.size()) {
        const auto to = std::min(lines.find('\n', from), lines.size());
        each.push_back(lines.substr(from, to - from));
        from = to + 1;
    }
    std::sort(each.begin(), each.end());
    return each;
}

int countOf(const QJsonArray& events, const QString& type, const QString& source) {
    int count = 0;
    for (const QJsonValue event : events) {
        if (event["type"].toString().startsWith(type) &&
            (source.isEmpty() || event["source"]["name"].toString() == source)) {
            ++count;
        }
    }
    return count;
}

// The sentences announced, in the order heard, each polite.
std::vector<std::string> announcedIn(const QJsonArray& events) {
    std::vector<std::string> sentences;
    for (const QJsonValue event : events) {
        if (!event["type"].toString().startsWith("object:announcement")) continue;
        EXPECT_EQ(event["politeness"].toInt(), 1) << "polite";
        sentences.push_back(event["message"].toString().toStdString());
    }
    return sentences;
}

// The free cells of a board at rest, found with its own hit test, as the
// board's description names them.
std::string freeCellsOf(const Board& board) {
    std::vector<std::string> cells;
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (!board.ControlAtPos({columnLeft(column) + 40, rowTop(row) + 40})) {
                cells.push_back("column " + std::to_string(column + 1) + ", row " +
                                std::to_string(row + 1));
            }
        }
    }
    if (cells.size() != 2) return "not two free cells";
    return "Free cells: " + cells[0] + " and " + cells[1] + ".";
}

std::string boardRead(const QJsonObject& window) {
    return childNamed(window, "Board")["description"].toString().toStdString();
}

// What a drop that moved a block says: the block's words, then the free cells.
std::string dropSaid(const QJsonObject& window, const QJsonObject& block) {
    QString cells = block["description"].toString();
    if (!cells.isEmpty()) cells[0] = cells[0].toLower();
    return (block["name"].toString() + ", " + cells + ". ").toStdString() + boardRead(window);
}

const QPoint CounterCentre(316, 482);

const char* const StartChildren =
    "image Upper-left corner\n"
    "image Upper-right corner\n"
    "image Lower-left corner\n"
    "image Lower-right corner\n"
    "panel Board\n"
    "text Goal\n"
    "text Moves";

using tavrolin::testing::StartBlocks;
using tavrolin::testing::StartMarkers;

class AccessibleEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tree.started()) << "accessible-tree did not start";
        ASSERT_TRUE(game.started()) << "the game's window did not appear";
        start =
            tree.waitFor([](const QJsonObject& w) { return w["children"].toArray().size() > 0; });
        ASSERT_EQ(childrenRead(start), StartChildren);
    }

    QPoint origin() const { return game.clientArea().topLeft(); }

    AccessibleTree tree;  // first, so the bus is up when the game starts
    RunningGame game{{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}};
    QJsonObject start;
};

TEST_F(AccessibleEndToEnd, TheStartIsReadAsTheScreenShowsIt) {
    EXPECT_EQ(start["role"].toString(), "frame");
    EXPECT_EQ(start["name"].toString(), "Slide the blocks :)");
    EXPECT_EQ(rectOf(start), game.clientArea());

    EXPECT_EQ(blocksRead(start), StartBlocks);
    EXPECT_EQ(blockRectsRead(start, origin()), blockRectsOf(Board()));
    for (const QJsonValue block : childNamed(start, "Board")["children"].toArray()) {
        EXPECT_EQ(block["role"].toString(), "image");
    }
    EXPECT_EQ(rectOf(childNamed(start, "Board")).translated(-origin()), QRect(40, 16, 361, 449));

    EXPECT_EQ(markersRead(start), StartMarkers);
    EXPECT_EQ(rectOf(childNamed(start, "Upper-right corner")).translated(-origin()),
              QRect(408, 8, 25, 25));
    EXPECT_EQ(childNamed(start, "Goal")["text"].toString(),
              "Slide the large block to all 4 corners");
    EXPECT_EQ(childNamed(start, "Moves")["text"].toString(), "0");
    EXPECT_EQ(boardRead(start), "Free cells: column 3, row 3 and column 4, row 3.");

    // Text to read, not to change.
    for (const char* field : {"Goal", "Moves"}) {
        const QJsonObject read = childNamed(start, field);
        EXPECT_TRUE(read["read-only"].toBool()) << field;
        EXPECT_FALSE(read["editable"].toBool()) << field;
        EXPECT_FALSE(read["editable-text"].toBool()) << field;
    }
}

// accessible-tree listens for window:destroy, as Orca 51 does, an event Qt's
// bridge does not have: the game is read all the same, and Qt alone remarks
// on it, once, where this Qt does.
TEST(AccessibleEndToEndListener, ForAnEventTheBridgeLacksIsServedAndOnlyQtRemarksOnIt) {
    AccessibleTree tree;
    ASSERT_TRUE(tree.started()) << "accessible-tree did not start";
    RunningGame game({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}, {}, RunningGame::StandardError::Read);
    ASSERT_TRUE(game.started()) << "the game's window did not appear";
    const QJsonObject window = tree.waitFor(
        [](const QJsonObject& w) { return w["children"].toArray().size() > 0; }, 10000);
    EXPECT_EQ(childrenRead(window), StartChildren);

    const QString warning =
        R"(qt.accessibility.atspi: Subscription string not handled: "Window:Destroy:")";
    if (qtdifferences::BridgeWarnsOfUnknownSubscriptions) {
        EXPECT_TRUE(game.waitForStandardError(warning, 5000));
    }
    EXPECT_EQ(game.standardError().count(warning),
              qtdifferences::BridgeWarnsOfUnknownSubscriptions ? 1 : 0);
}

TEST_F(AccessibleEndToEnd, MovesAndAReachedCornerAreAnnouncedAndTheResetIsReadBack) {
    tree.events();  // what the start brought

    std::vector<std::string> sentences;  // what is to be announced

    // A refused drop: Shape2 let go over Shape3 goes back, nothing new to say of it.
    game.drag(RunningGame::cellCentre(0, 2), RunningGame::cellCentre(0, 2) + QPoint(52, 6));
    Board model;
    model.SendToBack(BlockId::Shape2);
    QJsonObject read = tree.waitFor(
        [&](const QJsonObject& w) { return blockRectsRead(w, origin()) == blockRectsOf(model); });
    EXPECT_EQ(blocksRead(read),
              "Small block: Column 1, row 3\n"
              "Large block: Columns 1 and 2, rows 1 and 2\n"
              "Small block: Column 2, row 3\n"
              "Wide block: Columns 3 and 4, row 1\n"
              "Wide block: Columns 3 and 4, row 2\n"
              "Wide block: Columns 3 and 4, row 5\n"
              "Tall block: Column 1, rows 4 and 5\n"
              "Tall block: Column 2, rows 4 and 5\n"
              "Wide block: Columns 3 and 4, row 4");
    EXPECT_EQ(blockRectsRead(read, origin()), blockRectsOf(model));
    EXPECT_EQ(boardRead(read), "Free cells: column 3, row 3 and column 4, row 3.");
    sentences.push_back("Small block went back to column 1, row 3.");

    // The large block to the upper-right corner, each move read back as it lands.
    const auto solution = tavrolin::testing::solve(model, [](const Board& b) {
        return tavrolin::testing::largeBlockAt(b, {184, 8});
    });
    ASSERT_TRUE(solution.has_value());
    for (const tavrolin::testing::Move& move : *solution) {
        const Block& block = model.block(move.block);
        game.drag(RunningGame::onBoard(block.left + 40, block.top + 40),
                  RunningGame::onBoard(move.to.x + 40, move.to.y + 40));
        tavrolin::testing::dropAt(model, move.block, move.to);
        read = tree.waitFor([&](const QJsonObject& w) {
            return blockRectsRead(w, origin()) == blockRectsOf(model);
        });
        ASSERT_EQ(blockRectsRead(read, origin()), blockRectsOf(model));
        read =
            tree.waitFor([&](const QJsonObject& w) { return boardRead(w) == freeCellsOf(model); });
        EXPECT_EQ(boardRead(read), freeCellsOf(model));
        // The dropped block went to the back: the board's first child.
        sentences.push_back(
            dropSaid(read, childNamed(read, "Board")["children"].toArray().first().toObject()));
    }
    sentences.back() += " Upper-right corner reached.";
    const auto moves = static_cast<int>(solution->size());
    read = tree.waitFor([&](const QJsonObject& w) {
        return childNamed(w, "Upper-right corner")["description"] == "Reached";
    });
    EXPECT_EQ(markersRead(read),
              (std::vector<std::string>{"Upper-left corner: Reached", "Upper-right corner: Reached",
                                        "Lower-left corner: Not reached",
                                        "Lower-right corner: Not reached"}));
    EXPECT_EQ(line(childNamed(read, "Board")["children"].toArray().first().toObject()),
              "Large block: Columns 3 and 4, rows 1 and 2");
    EXPECT_EQ(childNamed(read, "Moves")["text"].toString(), QString::number(moves));

    // Heard: each accepted move once, of its block and of the board's free
    // cells, the corner once, the count, and nothing from the hidden fields,
    // which would be unnamed texts.
    QJsonArray heard = tree.events();
    if (announcements::Available) {
        // Each sent before the board read as it was after it; at most a moment behind.
        for (int wait = 0; wait < 100 && announcedIn(heard).size() < sentences.size(); ++wait) {
            for (const QJsonValue more : tree.events()) heard.append(more);
        }
    } else {
        sentences.clear();
    }
    EXPECT_EQ(announcedIn(heard), sentences);
    const QString description = "object:property-change:accessible-description";
    EXPECT_EQ(countOf(heard, description, "Upper-right corner"), 1);
    EXPECT_EQ(countOf(heard, description, "Board"), moves);
    EXPECT_EQ(countOf(heard, description, ""), 2 * moves + 1);
    EXPECT_GE(countOf(heard, "object:text-changed", "Moves"), moves);
    EXPECT_EQ(countOf(heard, "object:text-changed", ""),
              countOf(heard, "object:text-changed", "Moves"));

    // The reset leaves the stacking order as the last move left it.
    game.doubleClick(CounterCentre);
    model.reset();
    read = tree.waitFor([&](const QJsonObject& w) {
        return blockRectsRead(w, origin()) == blockRectsOf(model) &&
               sorted(blocksRead(w)) == sorted(StartBlocks);
    });
    EXPECT_EQ(blockRectsRead(read, origin()), blockRectsOf(model));
    EXPECT_EQ(sorted(blocksRead(read)), sorted(StartBlocks));
    EXPECT_EQ(markersRead(read), StartMarkers);
    EXPECT_EQ(childNamed(read, "Moves")["text"].toString(), "0");
    read = tree.waitFor([&](const QJsonObject& w) {
        return boardRead(w) == "Free cells: column 3, row 3 and column 4, row 3.";
    });
    EXPECT_EQ(boardRead(read), "Free cells: column 3, row 3 and column 4, row 3.");
    heard = tree.events();
    if (announcements::Available) {
        for (int wait = 0; wait < 100 && announcedIn(heard).empty(); ++wait) {
            for (const QJsonValue more : tree.events()) heard.append(more);
        }
    }
    EXPECT_EQ(countOf(heard, description, "Upper-right corner"), 1);
    EXPECT_EQ(announcedIn(heard),
              announcements::Available
                  ? std::vector<std::string>{"Board back at the start, 0 moves."}
                  : std::vector<std::string>{});
}

}  // namespace

}  // namespace tavrolin
