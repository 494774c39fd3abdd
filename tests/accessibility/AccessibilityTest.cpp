// The game as assistive technology reads it, on the offscreen platform with
// accessibility switched on as a screen reader would switch it on.
#include "AccessibleStart.h"
#include "FormFixture.h"
#include "Solver.h"

#include "Announcements.h"
#include "BlockAccessible.h"
#include "GameAccessibility.h"
#include "TitleBar.h"
#include "TitledFrame.h"
#include "WindowEdge.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tavrolin {

namespace {

// One event as it reached the update handler.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QAccessibleInterface* target;
    std::string announced;  // an announcement's sentence
};

std::vector<Heard>* heard = nullptr;

void record(QAccessibleEvent* event) {
    if (heard == nullptr) return;
    Heard one{event->type(), event->object(), event->accessibleInterface(), {}};
#if TAVROLIN_QT_ANNOUNCEMENTS
    if (event->type() == QAccessible::Announcement) {
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        EXPECT_EQ(announcement->politeness(), QAccessible::AnnouncementPoliteness::Polite);
        one.announced = announcement->message().toStdString();
        EXPECT_FALSE(one.announced.empty());
    }
#endif
    heard->push_back(one);
}

// Accessibility on, and every event recorded where the platform would get
// it, beneath the game's own screen, from before the window is made until
// after it is gone.
class Listening {
public:
    Listening() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(record);
        installGameAccessibility();
        heard = &events;
    }
    ~Listening() {
        heard = nullptr;
        QAccessible::installUpdateHandler(nullptr);
        installGameAccessibility();
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    std::vector<Heard> events;
};

class Accessible : public Listening, public FormFixture {
public:
    void SetUp() override {
        FormFixture::SetUp();
        ASSERT_TRUE(QAccessible::isActive());
        events.clear();
    }

    QAccessibleInterface* windowInterface() { return QAccessible::queryAccessibleInterface(&form); }
    QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* boardInterface() { return of(form.Panel1); }
    QAccessibleInterface* blockInterface(BlockId id) {
        QAccessibleInterface* board = boardInterface();
        for (int i = 0; i < board->childCount(); ++i) {
            auto* block = dynamic_cast<BlockAccessible*>(board->child(i));
            if (block != nullptr && block->block() == id) return block;
        }
        return nullptr;
    }

    // The board's children, back to front, as "name: description" lines.
    std::string blocksRead() {
        std::string lines;
        QAccessibleInterface* board = boardInterface();
        for (int i = 0; i < board->childCount(); ++i) {
            QAccessibleInterface* block = board->child(i);
            if (!lines.empty()) lines += '\n';
            lines += (block->text(QAccessible::Name) + ": " + block->text(QAccessible::Description))
                         .toStdString();
        }
        return lines;
    }

    // Upper-left, upper-right, lower-left, lower-right.
    std::vector<std::string> markersRead() {
        std::vector<std::string> read;
        for (QWidget* marker : {static_cast<QWidget*>(form.UpperLeft_UIShape),
                                static_cast<QWidget*>(form.UpperRight_UIShape),
                                static_cast<QWidget*>(form.LowerLeft_UIShape),
                                static_cast<QWidget*>(form.LowerRight_UIShape)}) {
            QAccessibleInterface* iface = of(marker);
            read.push_back(
                (iface->text(QAccessible::Name) + ": " + iface->text(QAccessible::Description))
                    .toStdString());
        }
        return read;
    }

    QString movesRead() {
        QAccessibleInterface* moves = of(form.NOM_UIEdit);
        return moves->textInterface()->text(0, moves->textInterface()->characterCount());
    }

    QRect onScreen(BlockId id) {
        const Block& block = form.board().block(id);
        return QRect(form.Panel1->mapToGlobal(QPoint(block.left, block.top)),
                     QSize(block.width, block.height));
    }

    int count(QAccessible::Event type, QAccessibleInterface* target) {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Heard& e) {
            return e.type == type && e.target == target;
        }));
    }
    int countFrom(const QObject* object) {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Heard& e) {
            for (const QObject* o = e.object; o != nullptr; o = o->parent()) {
                if (o == object) return true;
            }
            return false;
        }));
    }
    // The sentences announced since the events were last cleared.
    std::vector<std::string> announced() const {
        std::vector<std::string> sentences;
        for (const Heard& e : events) {
            if (!e.announced.empty()) sentences.push_back(e.announced);
        }
        return sentences;
    }
    // What a build with announcements says; a build without says nothing.
    static std::vector<std::string> said(std::vector<std::string> sentences) {
        if (!announcements::Available) sentences.clear();
        return sentences;
    }
    QString boardRead() { return boardInterface()->text(QAccessible::Description); }

    void expectHiddenFieldsSilent() {
        EXPECT_EQ(countFrom(form.Memo2), 0);
        EXPECT_EQ(countFrom(form.Edit1), 0);
        EXPECT_EQ(countFrom(form.Edit2), 0);
    }
};

using tavrolin::testing::StartBlocks;
using tavrolin::testing::StartMarkers;

// ----- What is there to read ---------------------------------------------------

TEST_F(Accessible, TheWindowIsAFrameOfTheControlsThePlayerCanSee) {
    QAccessibleInterface* window = windowInterface();
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Slide the blocks :)");

    struct Child {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    };
    const Child children[] = {
        {form.UpperLeft_UIShape, QAccessible::Graphic, "Upper-left corner"},
        {form.UpperRight_UIShape, QAccessible::Graphic, "Upper-right corner"},
        {form.LowerLeft_UIShape, QAccessible::Graphic, "Lower-left corner"},
        {form.LowerRight_UIShape, QAccessible::Graphic, "Lower-right corner"},
        {form.Panel1, QAccessible::Pane, "Board"},
        {form.Memo1, QAccessible::EditableText, "Goal"},
        {form.NOM_UIEdit, QAccessible::EditableText, "Moves"},
    };
    ASSERT_EQ(window->childCount(), std::size(children));
    for (int i = 0; i < window->childCount(); ++i) {
        const Child& expected = children[i];
        QAccessibleInterface* child = window->child(i);
        EXPECT_EQ(child->object(), expected.widget) << expected.name;
        EXPECT_EQ(child->role(), expected.role) << expected.name;
        EXPECT_EQ(child->text(QAccessible::Name), expected.name);
        EXPECT_EQ(window->indexOfChild(child), i) << expected.name;
        EXPECT_EQ(child->parent(), window) << expected.name;
    }
    for (QWidget* hidden : {static_cast<QWidget*>(form.Memo2), static_cast<QWidget*>(form.Edit1),
                            static_cast<QWidget*>(form.Edit2)}) {
        EXPECT_EQ(window->indexOfChild(of(hidden)), -1);
        EXPECT_TRUE(of(hidden)->state().invisible);
    }
    // The hidden fields keep their texts.
    EXPECT_EQ(form.Edit1->text(), "Edit1");
    EXPECT_EQ(form.Edit2->text(), "Edit2");

    QAccessibleInterface* goal = of(form.Memo1);
    EXPECT_EQ(goal->textInterface()->text(0, goal->textInterface()->characterCount()),
              "Slide the large block to all 4 corners");
    EXPECT_EQ(movesRead(), "0");
}

// Where the program draws its own title bar (on Wayland) the window is the
// frame around the form; the form and its controls read as they do alone.
TEST_F(Accessible, InTheFrameWithTheGamesOwnTitleBarTheFrameIsTheWindow) {
    TitledFrame frame(std::make_unique<TForm1>());
    TForm1& inside = frame.form();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    QAccessibleInterface* window = of(&frame);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Slide the blocks :)");
    QAccessibleInterface* client = of(&inside);
    EXPECT_EQ(client->role(), QAccessible::Client);
    EXPECT_GE(window->indexOfChild(client), 0);
    EXPECT_EQ(client->childCount(), 7);
    // The bar and the form; the window's edge, which the pointer passes
    // through, has nothing to read.
    std::vector<QObject*> children;
    for (int i = 0; i < window->childCount(); ++i) children.push_back(window->child(i)->object());
    std::sort(children.begin(), children.end());
    std::vector<QObject*> expected{frame.findChild<TitleBar*>(), &inside};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(children, expected);
    EXPECT_EQ(window->indexOfChild(of(frame.findChild<WindowEdge*>())), -1);

    EXPECT_EQ(of(inside.UpperRight_UIShape)->text(QAccessible::Name), "Upper-right corner");
    EXPECT_EQ(of(inside.NOM_UIEdit)->text(QAccessible::Name), "Moves");
    EXPECT_FALSE(of(inside.NOM_UIEdit)->state().editable);
    QAccessibleInterface* board = of(inside.Panel1);
    EXPECT_EQ(board->text(QAccessible::Description),
              "Free cells: column 3, row 3 and column 4, row 3.");

    // A drop is told as from a window of its own.
    events.clear();
    inside.Large_UIShapeMouseDown(BlockId::Shape4, Qt::LeftButton, QPoint(0, 0));
    inside.Large_UIShapeMouseMove(Qt::LeftButton, QPoint(0, 176));
    inside.Large_UIShapeMouseUp();
    EXPECT_EQ(board->text(QAccessible::Description),
              "Free cells: column 3, row 1 and column 4, row 1.");
    EXPECT_GE(std::count_if(events.begin(), events.end(),
                            [&](const Heard& e) {
                                return e.type == QAccessible::DescriptionChanged &&
                                       e.object == inside.Panel1;
                            }),
              1);
}

TEST_F(Accessible, TheBoardListsItsNineBlocksBackToFrontWhereTheyRest) {
    QAccessibleInterface* board = boardInterface();
    EXPECT_EQ(board->rect(), QRect(form.mapToGlobal(QPoint(40, 16)), QSize(361, 449)));
    EXPECT_EQ(blocksRead(), StartBlocks);
    EXPECT_EQ(markersRead(), StartMarkers);
    ASSERT_EQ(board->childCount(), BlockCount);
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface* block = board->child(i);
        const BlockId id = form.board().stackingOrder()[static_cast<std::size_t>(i)];
        EXPECT_EQ(block->role(), QAccessible::Graphic);
        EXPECT_EQ(block->rect(), onScreen(id)) << i;
        EXPECT_EQ(block->parent(), board);
        EXPECT_EQ(board->indexOfChild(block), i);
        EXPECT_FALSE(block->state().invisible);
        // The same interface every time it is asked for.
        EXPECT_EQ(board->child(i), block);
    }
}

TEST_F(Accessible, APointOnTheBoardFindsTheFrontMostBlockUnderIt) {
    QAccessibleInterface* board = boardInterface();
    const auto at = [&](int x, int y) {
        const QPoint screen = form.Panel1->mapToGlobal(QPoint(x, y));
        return board->childAt(screen.x(), screen.y());
    };
    EXPECT_EQ(at(90, 50), blockInterface(BlockId::Large_UIShape));  // its inner gap
    EXPECT_EQ(at(90, 200), nullptr);                                // between Shape2 and Shape3
    EXPECT_EQ(at(200, 200), nullptr);                               // a free cell

    // Shape3 dragged over the large block is in front of it.
    press(cell(1, 2));
    moveTo(cell(1, 2) + QPoint(0, -60));
    EXPECT_EQ(at(130, 150), blockInterface(BlockId::Shape3));
    release(cell(1, 2) + QPoint(0, -60));
    EXPECT_EQ(at(130, 150), blockInterface(BlockId::Large_UIShape));
}

// Warnings Qt prints while a test runs.
std::vector<std::string>* warned = nullptr;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (warned != nullptr && type == QtWarningMsg) warned->push_back(message.toStdString());
}

TEST_F(Accessible, TheGoalAndTheCountAreReadOnlyTextThatAssistiveTechnologyCannotChange) {
    for (QWidget* field :
         {static_cast<QWidget*>(form.Memo1), static_cast<QWidget*>(form.NOM_UIEdit)}) {
        QAccessibleInterface* iface = of(field);
        const QString name = iface->text(QAccessible::Name);
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr) << name.toStdString();
        const QString before = text->text(0, text->characterCount());
        EXPECT_TRUE(iface->state().readOnly) << name.toStdString();
        EXPECT_FALSE(iface->state().editable) << name.toStdString();
        EXPECT_EQ(iface->editableTextInterface(), nullptr) << name.toStdString();
        iface->setText(QAccessible::Value, QStringLiteral("99"));
        EXPECT_EQ(text->text(0, text->characterCount()), before);
        EXPECT_EQ(iface->text(QAccessible::Value), before);

        // Each character where it is drawn, found again at its own centre; the
        // end of the text, which the bridge asks for with every range, has none
        // and no warning.
        std::vector<std::string> warnings;
        warned = &warnings;
        const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
        const QRect onScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
        int left = onScreen.left();
        for (int i = 0; i < text->characterCount(); ++i) {
            const QRect character = text->characterRect(i);
            EXPECT_TRUE(onScreen.contains(character)) << name.toStdString() << " " << i;
            EXPECT_GE(character.left(), left) << name.toStdString() << " " << i;
            left = character.left();
            EXPECT_EQ(text->offsetAtPoint(character.center() - QPoint(character.width() / 4, 0)), i)
                << name.toStdString() << " " << i;
        }
        EXPECT_EQ(text->characterRect(text->characterCount()), QRect());
        qInstallMessageHandler(previous);
        warned = nullptr;
        EXPECT_EQ(warnings, std::vector<std::string>{}) << name.toStdString();

        // Selectable, for copying.
        text->setSelection(0, 0, 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(text->selectionCount(), 1);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 1));
        text->removeSelection(0);
        EXPECT_EQ(text->selectionCount(), 0);
    }
}

// What a screen reader reads by character, word, sentence and line, at,
// before and after an offset: each answer an item of the text, or none
// (empty, -1..-1), at every offset from far before the start to far beyond
// the end; Qt's own default never returns at the end of the text.
TEST_F(Accessible, FieldsAnswerTextAroundAnyOffsetWithItemsOfTheirOwnText) {
    using Q = QAccessible;
    struct Read {
        QString text;
        int start, end;
        bool operator==(const Read&) const = default;
    };
    enum Where { Before, At, After };
    struct Case {
        QWidget* field;
        Where where;
        Q::TextBoundaryType boundary;
        int offset;
        Read expected;
    };
    auto* goal = static_cast<QWidget*>(form.Memo1);
    auto* moves = static_cast<QWidget*>(form.NOM_UIEdit);
    const QString line = QStringLiteral("Slide the large block to all 4 corners");
    const Read none{QString(), -1, -1};
    const std::vector<Case> cases{
        {moves, At, Q::CharBoundary, 0, {"0", 0, 1}},
        {moves, At, Q::CharBoundary, 1, none},
        {moves, At, Q::WordBoundary, 1, {"0", 0, 1}},  // the word the caret ends
        {moves, At, Q::SentenceBoundary, 1, {"0", 0, 1}},
        {moves, At, Q::LineBoundary, -1, {"0", 0, 1}},  // -1: the end
        {moves, Before, Q::CharBoundary, 1, {"0", 0, 1}},
        {moves, Before, Q::WordBoundary, 0, none},
        {moves, After, Q::CharBoundary, 0, none},
        {moves, After, Q::WordBoundary, 1, none},
        {goal, At, Q::WordBoundary, 0, {"Slide", 0, 5}},
        {goal, At, Q::WordBoundary, 5, {" ", 5, 6}},
        {goal, At, Q::WordBoundary, 38, {"corners", 31, 38}},
        {goal, At, Q::WordBoundary, -1, {"corners", 31, 38}},
        {goal, Before, Q::WordBoundary, 6, {" ", 5, 6}},
        {goal, Before, Q::WordBoundary, 38, {"corners", 31, 38}},
        {goal, After, Q::WordBoundary, 0, {" ", 5, 6}},
        {goal, After, Q::WordBoundary, 31, none},
        {goal, At, Q::SentenceBoundary, 38, {line, 0, 38}},
        {goal, At, Q::ParagraphBoundary, 20, {line, 0, 38}},
        {goal, Before, Q::LineBoundary, 20, none},
        {goal, After, Q::LineBoundary, 20, none},
        {goal, At, Q::NoBoundary, 38, {line, 0, 38}},
        {goal, After, Q::NoBoundary, 0, none},
        {goal, At, Q::CharBoundary, 37, {"s", 37, 38}},
        {goal, At, Q::WordBoundary, 39, none},
        {goal, At, Q::WordBoundary, -3, none},
        {goal, At, Q::LineBoundary, std::numeric_limits<int>::max(), none},
        {goal, Before, Q::SentenceBoundary, std::numeric_limits<int>::min(), none},
        // -2: the caret, put at 8 and 0 below.
        {goal, At, Q::WordBoundary, -2, {"the", 6, 9}},
        {goal, After, Q::CharBoundary, -2, {" ", 9, 10}},
        {moves, At, Q::CharBoundary, -2, {"0", 0, 1}},
    };
    of(goal)->textInterface()->setCursorPosition(8);
    of(moves)->textInterface()->setCursorPosition(0);
    for (const Case& c : cases) {
        QAccessibleTextInterface* text = of(c.field)->textInterface();
        Read read{QString(), -7, -7};
        if (c.where == Before)
            read.text = text->textBeforeOffset(c.offset, c.boundary, &read.start, &read.end);
        if (c.where == At)
            read.text = text->textAtOffset(c.offset, c.boundary, &read.start, &read.end);
        if (c.where == After)
            read.text = text->textAfterOffset(c.offset, c.boundary, &read.start, &read.end);
        EXPECT_TRUE(read == c.expected)
            << of(c.field)->text(Q::Name).toStdString() << " " << c.where << " " << c.boundary
            << " at " << c.offset << ": \"" << read.text.toStdString() << "\" " << read.start
            << ".." << read.end;
    }

    // Every boundary at every offset of every field, hidden ones too: an
    // item of the text where it says, and reading on from one item reaches
    // the next until none is left.
    for (QWidget* field : {goal, moves, static_cast<QWidget*>(form.Memo2),
                           static_cast<QWidget*>(form.Edit1), static_cast<QWidget*>(form.Edit2)}) {
        QAccessibleTextInterface* text = of(field)->textInterface();
        const QString all = text->text(0, text->characterCount());
        for (Q::TextBoundaryType boundary :
             {Q::CharBoundary, Q::WordBoundary, Q::SentenceBoundary, Q::ParagraphBoundary,
              Q::LineBoundary, Q::NoBoundary}) {
            for (int offset = -3; offset <= all.size() + 3; ++offset) {
                for (Where where : {Before, At, After}) {
                    int start = -7;
                    int end = -7;
                    QString read;
                    if (where == Before)
                        read = text->textBeforeOffset(offset, boundary, &start, &end);
                    if (where == At) read = text->textAtOffset(offset, boundary, &start, &end);
                    if (where == After)
                        read = text->textAfterOffset(offset, boundary, &start, &end);
                    const bool item = start >= 0 && start < end && end <= all.size() &&
                                      read == all.mid(start, end - start);
                    EXPECT_TRUE(item || (read.isEmpty() && start == -1 && end == -1))
                        << where << " " << boundary << " at " << offset;
                }
            }
            int start = 0;
            int end = 0;
            int items = 0;
            QString joined = text->textAtOffset(0, boundary, &start, &end);
            while (end > 0 && items++ < all.size()) {
                joined += text->textAfterOffset(start, boundary, &start, &end);
            }
            EXPECT_EQ(joined, all) << boundary;
        }
    }
}

// Whatever a client asks of a field's selection and caret, they stay in the
// text; the field's parts offer nothing to scroll or change.
TEST_F(Accessible, SelectionsAndTheCaretStayInTheTextAndTheFieldsPartsOfferNothing) {
    QAccessibleInterface* goal = of(form.Memo1);
    QAccessibleTextInterface* text = goal->textInterface();
    const int length = text->characterCount();
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    struct Case {
        int start, end, selectedStart, selectedEnd;
    };
    for (const Case& c : std::vector<Case>{
             {Least, Most, 0, length}, {5, Least, 0, 5}, {Most, 30, 30, length}, {6, 9, 6, 9}}) {
        text->setSelection(0, c.start, c.end);
        int start = -7;
        int end = -7;
        text->selection(0, &start, &end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(c.selectedStart, c.selectedEnd))
            << c.start << ".." << c.end;
    }
    text->removeSelection(0);
    for (const auto& [asked, at] :
         std::vector<std::pair<int, int>>{{Most, length}, {Least, 0}, {7, 7}}) {
        text->setCursorPosition(asked);
        EXPECT_EQ(text->cursorPosition(), at) << asked;
    }
    int start = -7;
    int end = -7;
    text->attributes(Most, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(-1, -1));
    text->attributes(3, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, length));
    EXPECT_EQ(text->characterRect(Least), QRect());
    EXPECT_EQ(text->characterRect(Most), QRect());
    EXPECT_EQ(text->text(Least, Most), QString());
    EXPECT_EQ(text->text(0, Most), text->text(0, length));

    // A field is one text, with no children; the scroll bars and viewport Qt
    // makes inside one, even a hidden one, have nothing to offer.
    EXPECT_EQ(goal->childCount(), 0);
    for (QPlainTextEdit* field : {form.Memo1, form.Memo2}) {
        for (QWidget* part : field->findChildren<QWidget*>()) {
            QAccessibleInterface* iface = of(part);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->valueInterface(), nullptr) << part->metaObject()->className();
            EXPECT_EQ(iface->actionInterface(), nullptr) << part->metaObject()->className();
            EXPECT_EQ(iface->textInterface(), nullptr) << part->metaObject()->className();
            EXPECT_EQ(iface->editableTextInterface(), nullptr) << part->metaObject()->className();
        }
    }
    EXPECT_EQ(form.Memo1->verticalScrollBar()->value(), 0);
}

TEST(BlockWords, NameEachKindAndTheCellsOfEachSize) {
    struct Case {
        int Tag, width, height;
        Point place;
        const char* name;
        const char* cells;
    };
    const Case cases[] = {
        {4, 168, 168, {8, 8}, "Large block", "Columns 1 and 2, rows 1 and 2"},
        {4, 168, 168, {184, 272}, "Large block", "Columns 3 and 4, rows 4 and 5"},
        {1, 80, 80, {8, 184}, "Small block", "Column 1, row 3"},
        {1, 80, 80, {272, 360}, "Small block", "Column 4, row 5"},
        {-2, 168, 80, {184, 8}, "Wide block", "Columns 3 and 4, row 1"},
        {2, 80, 168, {96, 272}, "Tall block", "Column 2, rows 4 and 5"},
        // Off the grid, where no block comes to rest: still a true answer.
        {1, 80, 80, {100, 184}, "Small block", "Between cells"},
        {1, 80, 80, {96, 185}, "Small block", "Between cells"},
    };
    for (const Case& c : cases) {
        Block block;
        block.Tag = c.Tag;
        block.width = c.width;
        block.height = c.height;
        EXPECT_EQ(BlockAccessible::nameOf(block), c.name);
        EXPECT_EQ(BlockAccessible::cellsAt(c.place, block), c.cells)
            << c.place.x << "," << c.place.y;
    }
}

// ----- What changes, and what is said when it does -------------------------------

TEST_F(Accessible, ADragIsFollowedOnTheScreenAndTheDropTellsTheNewCells) {
    QAccessibleInterface* shape4 = blockInterface(BlockId::Shape4);
    const QPoint from = cell(2, 0);
    press(from);
    EXPECT_EQ(boardInterface()->indexOfChild(shape4), BlockCount - 1);  // in front

    moveTo(from + QPoint(10, 100));
    moveTo(from + QPoint(3, 170));
    // It follows the pointer, and still rests where it was picked up.
    EXPECT_EQ(shape4->rect(), onScreen(BlockId::Shape4));
    EXPECT_EQ(shape4->rect().topLeft(), form.Panel1->mapToGlobal(QPoint(187, 178)));
    EXPECT_EQ(shape4->text(QAccessible::Description), "Columns 3 and 4, row 1");
    EXPECT_EQ(count(QAccessible::LocationChanged, shape4), 2);
    EXPECT_EQ(count(QAccessible::DescriptionChanged, shape4), 0);

    release(from + QPoint(3, 170));
    EXPECT_EQ(shape4->rect(), QRect(form.Panel1->mapToGlobal(QPoint(184, 184)), QSize(168, 80)));
    EXPECT_EQ(count(QAccessible::LocationChanged, shape4), 3);  // the snap
    EXPECT_EQ(count(QAccessible::DescriptionChanged, shape4), 1);
    EXPECT_EQ(blocksRead(),
              "Wide block: Columns 3 and 4, row 3\n"
              "Large block: Columns 1 and 2, rows 1 and 2\n"
              "Small block: Column 1, row 3\n"
              "Small block: Column 2, row 3\n"
              "Wide block: Columns 3 and 4, row 2\n"
              "Wide block: Columns 3 and 4, row 5\n"
              "Tall block: Column 1, rows 4 and 5\n"
              "Tall block: Column 2, rows 4 and 5\n"
              "Wide block: Columns 3 and 4, row 4");
    EXPECT_EQ(movesRead(), "1");
    EXPECT_GE(count(QAccessible::TextUpdated, of(form.NOM_UIEdit)), 1);
    // Only the dragged block moved.
    for (BlockId id : AllBlocks) {
        if (id == BlockId::Shape4) continue;
        EXPECT_EQ(count(QAccessible::LocationChanged, blockInterface(id)), 0);
    }
    EXPECT_EQ(markersRead(), StartMarkers);
    expectHiddenFieldsSilent();
    EXPECT_NE(form.Edit1->text(), "Edit1");  // still written at every move
}

// The layer installed again, as the program's entry may: it changes nothing,
// and a drop is told exactly as with one install, each change once, neither
// doubled nor passed round in a loop.
TEST_F(Accessible, InstalledAgainItChangesNothingAndTellsEachChangeOnce) {
    struct Told {
        QAccessible::Event type;
        QObject* object;
        bool operator==(const Told&) const = default;
    };
    const auto dropTold = [&] {
        events.clear();
        drag(cell(2, 0), cell(2, 0) + QPoint(3, 170));
        std::vector<Told> told;
        for (const Heard& e : events) told.push_back({e.type, e.object});
        QTest::mouseDClick(window(), Qt::LeftButton, {}, form.NOM_UIEdit->geometry().center());
        return told;
    };
    // Once first, so that both drops start from the same stacking order.
    dropTold();
    QAccessibleInterface* board = boardInterface();
    const std::vector<Told> once = dropTold();
    ASSERT_FALSE(once.empty());
    const std::string read = blocksRead();

    installGameAccessibility();
    installGameAccessibility();
    EXPECT_EQ(boardInterface(), board);
    EXPECT_EQ(windowInterface()->childCount(), 7);
    EXPECT_EQ(blocksRead(), read);
    const std::vector<Told> again = dropTold();
    EXPECT_EQ(again.size(), once.size());
    EXPECT_TRUE(again == once) << "the drop was told otherwise than with one install";
    EXPECT_EQ(movesRead(), "0");
}

TEST_F(Accessible, ARefusedDropGoesBackWithoutNewCells) {
    QAccessibleInterface* shape2 = blockInterface(BlockId::Shape2);
    drag(cell(0, 2), cell(0, 2) + QPoint(52, 6));  // onto Shape3
    EXPECT_EQ(shape2->rect(), onScreen(BlockId::Shape2));
    EXPECT_EQ(shape2->rect().topLeft(), form.Panel1->mapToGlobal(QPoint(8, 184)));
    EXPECT_EQ(count(QAccessible::LocationChanged, shape2), 4);  // three moves and the way back
    EXPECT_EQ(count(QAccessible::DescriptionChanged, shape2), 0);
    EXPECT_EQ(movesRead(), "0");
    EXPECT_EQ(boardInterface()->child(0), shape2);
    expectHiddenFieldsSilent();
}

TEST_F(Accessible, TheLargeBlockInACornerLightsItsMarkerAndAResetPutsAllBack) {
    const auto solution = tavrolin::testing::solve(form.board(), [](const Board& b) {
        return tavrolin::testing::largeBlockAt(b, {184, 8});
    });
    ASSERT_TRUE(solution.has_value());
    for (const tavrolin::testing::Move& move : *solution) {
        const Point from = placeOf(move.block);
        drag(onBoard(from.x + 40, from.y + 40), onBoard(move.to.x + 40, move.to.y + 40));
    }
    QAccessibleInterface* upperRight = of(form.UpperRight_UIShape);
    EXPECT_EQ(upperRight->text(QAccessible::Description), "Reached");
    EXPECT_EQ(count(QAccessible::DescriptionChanged, upperRight), 1);
    EXPECT_EQ(blockInterface(BlockId::Large_UIShape)->text(QAccessible::Description),
              "Columns 3 and 4, rows 1 and 2");
    for (QWidget* marker : {static_cast<QWidget*>(form.UpperLeft_UIShape),
                            static_cast<QWidget*>(form.LowerLeft_UIShape),
                            static_cast<QWidget*>(form.LowerRight_UIShape)}) {
        EXPECT_EQ(count(QAccessible::DescriptionChanged, of(marker)), 0);
    }

    events.clear();
    QTest::mouseDClick(window(), Qt::LeftButton, {}, form.NOM_UIEdit->geometry().center());
    EXPECT_EQ(markersRead(), StartMarkers);
    EXPECT_EQ(count(QAccessible::DescriptionChanged, upperRight), 1);
    EXPECT_EQ(movesRead(), "0");
    EXPECT_GE(count(QAccessible::TextUpdated, of(form.NOM_UIEdit)), 1);
    for (BlockId id : AllBlocks) {
        QAccessibleInterface* block = blockInterface(id);
        const Block& start = startBlocks()[static_cast<std::size_t>(indexOf(id))];
        EXPECT_EQ(block->rect(), onScreen(id));
        const bool cameBack = count(QAccessible::LocationChanged, block) == 1;
        EXPECT_EQ(count(QAccessible::DescriptionChanged, block), cameBack ? 1 : 0);
        EXPECT_EQ(block->text(QAccessible::Description),
                  BlockAccessible::cellsAt({start.left, start.top}, start));
    }
    EXPECT_EQ(count(QAccessible::LocationChanged, blockInterface(BlockId::Large_UIShape)), 1);
    expectHiddenFieldsSilent();
}

TEST_F(Accessible, AResetRightAfterTheStartSaysNothingOfTheBoard) {
    form.NOM_UIEditDblClick();
    EXPECT_EQ(blocksRead(), StartBlocks);
    EXPECT_EQ(markersRead(), StartMarkers);
    // Beyond the counter's own text, only that the reset was done.
    for (const Heard& e : events) {
        EXPECT_TRUE(e.object == form.NOM_UIEdit || !e.announced.empty()) << e.type;
    }
    EXPECT_EQ(announced(), said({"Board back at the start, 0 moves."}));
}

// ----- Where the space is ----------------------------------------------------------

TEST_F(Accessible, TheBoardNamesItsFreeCellsAfterEachDropAndReset) {
    EXPECT_EQ(boardRead(), "Free cells: column 3, row 3 and column 4, row 3.");
    QAccessibleInterface* board = boardInterface();

    // While Shape3 is held, it still rests where it was picked up.
    press(cell(1, 2));
    moveTo(cell(2, 2));
    EXPECT_EQ(boardRead(), "Free cells: column 3, row 3 and column 4, row 3.");
    release(cell(2, 2));
    EXPECT_EQ(boardRead(), "Free cells: column 2, row 3 and column 4, row 3.");
    EXPECT_EQ(count(QAccessible::DescriptionChanged, board), 1);

    drag(cell(0, 2), cell(2, 2));  // refused: Shape2 onto Shape3
    EXPECT_EQ(boardRead(), "Free cells: column 2, row 3 and column 4, row 3.");
    EXPECT_EQ(count(QAccessible::DescriptionChanged, board), 1);

    drag(cell(2, 0), cell(2, 1) + QPoint(0, 40));  // Shape4 can go nowhere
    drag(cell(3, 3), cell(3, 3));                  // Shape9 let go where it lies
    EXPECT_EQ(count(QAccessible::DescriptionChanged, board), 1);

    drag(cell(1, 3), cell(1, 2));  // Shape8 up into the space
    EXPECT_EQ(boardRead(), "Free cells: column 4, row 3 and column 2, row 5.");
    EXPECT_EQ(count(QAccessible::DescriptionChanged, board), 2);

    form.NOM_UIEditDblClick();
    EXPECT_EQ(boardRead(), "Free cells: column 3, row 3 and column 4, row 3.");
    EXPECT_EQ(count(QAccessible::DescriptionChanged, board), 3);
}

// ----- What is announced ------------------------------------------------------------

TEST_F(Accessible, EachDropIsAnnouncedWithWhereTheBlockNowRestsAndPointerMovesAreNot) {
    struct Case {
        QPoint from, to;
        const char* sentence;
    };
    const Case drops[] = {
        {cell(1, 2), cell(2, 2),
         "Small block, column 3, row 3. Free cells: column 2, row 3 and column 4, row 3."},
        {cell(0, 2), cell(2, 2) + QPoint(-30, 4), "Small block went back to column 1, row 3."},
        {cell(2, 1), cell(2, 1), "Wide block went back to columns 3 and 4, row 2."},
        {cell(1, 3), cell(1, 2) + QPoint(10, -20),
         "Tall block, column 2, rows 3 and 4. Free cells: column 4, row 3 and column 2, row 5."},
        {cell(2, 2), cell(3, 2),
         "Small block, column 4, row 3. Free cells: column 3, row 3 and column 2, row 5."},
    };
    for (const Case& c : drops) {
        events.clear();
        press(c.from);
        moveTo(c.from + (c.to - c.from) / 2);
        moveTo(c.to);
        EXPECT_EQ(announced(), std::vector<std::string>{}) << "while dragging to " << c.sentence;
        release(c.to);
        EXPECT_EQ(announced(), said({c.sentence}));
    }
}

TEST_F(Accessible, EachCornerIsAnnouncedOnceWhenFirstReachedAndAllFourOnce) {
    std::vector<std::string> heardOfCorners;
    const auto& tour = tavrolin::testing::shortestTourOfTheCorners();
    for (const tavrolin::testing::Move& move : tour) {
        events.clear();
        const Point from = placeOf(move.block);
        drag(onBoard(from.x + 40, from.y + 40), onBoard(move.to.x + 40, move.to.y + 40));
        for (const std::string& sentence : announced()) {
            if (sentence.find("reached") != std::string::npos) heardOfCorners.push_back(sentence);
        }
    }
    ASSERT_EQ(markersRead(), (std::vector<std::string>{
                                 "Upper-left corner: Reached", "Upper-right corner: Reached",
                                 "Lower-left corner: Reached", "Lower-right corner: Reached"}));
    EXPECT_EQ(heardOfCorners,
              said({"Large block, columns 3 and 4, rows 1 and 2. Free cells: column 2, row 1 "
                    "and column 2, row 2. Upper-right corner reached.",
                    "Large block, columns 3 and 4, rows 4 and 5. Free cells: column 3, row 3 "
                    "and column 4, row 3. Lower-right corner reached.",
                    "Large block, columns 1 and 2, rows 4 and 5. Free cells: column 3, row 4 "
                    "and column 3, row 5. Lower-left corner reached. All 4 corners reached."}));

    // A corner reached before is not reached again.
    events.clear();
    drag(cell(0, 4) + QPoint(40, 0), cell(0, 3) + QPoint(40, -20));
    EXPECT_EQ(announced(), said({"Large block went back to columns 1 and 2, rows 4 and 5."}));

    events.clear();
    form.NOM_UIEditDblClick();
    EXPECT_EQ(announced(), said({"Board back at the start, 0 moves."}));
    EXPECT_EQ(markersRead(), StartMarkers);
}

TEST_F(Accessible, ListeningAgainTheNextDropIsToldFromWhereTheBoardThenWas) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    drag(cell(1, 2), cell(2, 2));  // Shape3 into the space, unheard
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    events.clear();
    drag(cell(2, 2), cell(1, 2));  // and back
    EXPECT_EQ(count(QAccessible::DescriptionChanged, blockInterface(BlockId::Shape3)), 1);
    EXPECT_EQ(count(QAccessible::DescriptionChanged, boardInterface()), 1);
    EXPECT_EQ(
        announced(),
        said({"Small block, column 2, row 3. Free cells: column 3, row 3 and column 4, row 3."}));
}

}  // namespace

}  // namespace tavrolin
