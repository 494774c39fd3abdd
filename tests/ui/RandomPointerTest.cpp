#include "CellModel.h"
#include "CircleShape.h"
#include "FormFixture.h"
#include "QtColour.h"
#include "RandomStream.h"
#include "Solver.h"
#include "Tavrolin_frm.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tavrolin {

// A long random stream of pointer actions on a shown game window, through
// its QWindow as the windowing system would send them: several buttons at
// once, double-clicks on blocks and on the counter, presses on the counter
// and the goal line with their menus, hiding and showing, and modal boxes
// that open during a drag. A witness watches the board before every event
// Qt delivers and judges each change by a cell model of its own.
namespace {

using tavrolin::testing::CellModel;

struct Action {
    enum Kind {
        Press,
        Release,
        Move,
        DoubleClick,
        HideAndShow,
        OpenBox,
        CloseBox,
        ExecBox,
        ClosePopup
    };
    Kind kind;
    Qt::MouseButton button = Qt::NoButton;
    QPoint at;  // window coordinates
};

const char* nameOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return "left";
        case Qt::RightButton: return "right";
        case Qt::MiddleButton: return "middle";
        case Qt::BackButton: return "back";
        default: return "no";
    }
}

std::ostream& operator<<(std::ostream& out, const Action& a) {
    auto at = [&] {
        return "(" + std::to_string(a.at.x()) + ", " + std::to_string(a.at.y()) + ")";
    };
    switch (a.kind) {
        case Action::Press: return out << "press " << nameOf(a.button) << " at " << at();
        case Action::Release: return out << "release " << nameOf(a.button) << " at " << at();
        case Action::Move: return out << "move to " << at();
        case Action::DoubleClick:
            return out << "double-click " << nameOf(a.button) << " at " << at();
        case Action::HideAndShow: return out << "hide and show the window";
        case Action::OpenBox: return out << "open a modal box";
        case Action::CloseBox: return out << "close the modal box";
        case Action::ExecBox: return out << "run a modal box that closes itself";
        case Action::ClosePopup: return out << "close the open menu";
    }
    return out;
}

// What the witness reads of the window's board at one moment.
struct Snapshot {
    std::array<Point, BlockCount> places{};
    std::array<BlockId, BlockCount> stacking{};
    int count = 0;
    std::array<bool, 4> lime{};
    bool dragging = false;
    BlockId block = BlockId::Large_UIShape;
    Point pressPlace, pressCursor;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;

    static Snapshot of(const TForm1& form) {
        Snapshot s;
        const Board& board = form.board();
        for (BlockId id : AllBlocks) {
            const Block& b = board.block(id);
            s.places[static_cast<std::size_t>(indexOf(id))] = {b.left, b.top};
        }
        s.stacking = board.stackingOrder();
        s.count = board.MoveCount();
        for (Corner c : AllCorners) {
            s.lime[static_cast<std::size_t>(c)] = board.marker(c).colour == Lime;
        }
        s.dragging = form.drag().Dragging();
        s.block = form.drag().DraggedBlock().value_or(BlockId::Large_UIShape);
        s.pressPlace = {form.drag().PressLeft(), form.drag().PressTop()};
        s.pressCursor = {form.drag().PressCursorX(), form.drag().PressCursorY()};
        return s;
    }
    Point placeOf(BlockId id) const { return places[static_cast<std::size_t>(indexOf(id))]; }
};

void toFront(std::array<BlockId, BlockCount>& order, BlockId id) {
    std::rotate(std::find(order.begin(), order.end(), id),
                std::find(order.begin(), order.end(), id) + 1, order.end());
}
void toBack(std::array<BlockId, BlockCount>& order, BlockId id) {
    const auto found = std::find(order.begin(), order.end(), id);
    std::rotate(order.begin(), found, found + 1);
}

// Sees the board before every event Qt delivers, anywhere in the program.
// Between two looks one handler has run at most: it may have picked a block
// up, moved it, ended the drag through the drop rule, or (on a double-click
// on the counter) reset the board after ending the drag.
class Witness : public QObject {
public:
    explicit Witness(const TForm1& form) : form_(form), last_(Snapshot::of(form)) {
        qApp->installEventFilter(this);
    }
    ~Witness() override { qApp->removeEventFilter(this); }

    // Set once a double-click reaches the counter.
    bool resetAllowed = false;
    std::size_t drops = 0, moves = 0, resets = 0;
    std::string wrong;  // the first thing that went wrong

    void look() {
        if (!wrong.empty()) return;
        const Snapshot now = Snapshot::of(form_);
        if (now == last_) return;
        judge(last_, now);
        last_ = now;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        look();
        // Wherever the pointer is: while a button pressed on the counter is
        // held, Qt gives the counter every press, double-clicks too.
        if (receiver == form_.NOM_UIEdit && event->type() == QEvent::MouseButtonDblClick) {
            resetAllowed = true;
        }
        return false;
    }

private:
    void judge(const Snapshot& before, const Snapshot& now) {
        std::ostringstream out;
        auto stacking = before.stacking;
        const bool sameDrag = before.dragging && now.dragging && before.block == now.block &&
                              before.pressPlace == now.pressPlace &&
                              before.pressCursor == now.pressCursor;
        if (before.dragging && !sameDrag) {
            const Point free = before.placeOf(before.block);
            const int movesBefore = cells_.moves();
            cells_.drop(before.block, free.x, free.y);
            toBack(stacking, before.block);
            ++drops;
            moves += cells_.moves() - movesBefore;
        }
        if (resetAllowed && !now.dragging && now.count == 0 && looksReset(now)) {
            cells_.reset();
            ++resets;
        }
        if (resetAllowed && now.dragging && before.count != 0 && now.count == 0) {
            out << "the reset left a drag in progress\n";
        }
        if (now.dragging && !sameDrag) toFront(stacking, now.block);
        if (stacking != now.stacking) out << "the stacking order changed otherwise\n";

        CellModel::DragView drag{now.dragging, now.block, now.pressPlace};
        out << cells_.differencesFrom(form_.board(), drag);
        if (!out.str().empty()) wrong = out.str();
    }

    static bool looksReset(const Snapshot& s) {
        const CellModel start;
        for (BlockId id : AllBlocks) {
            if (s.placeOf(id) != start.restingPlace(id)) return false;
        }
        return s.lime == std::array<bool, 4>{true, false, false, false};
    }

    const TForm1& form_;
    Snapshot last_;
    CellModel cells_;
};

// Plays actions on a fresh shown window and answers the index of the first
// one after which something is wrong, or the number of actions.
class WindowRun {
public:
    WindowRun() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        witness_ = std::make_unique<Witness>(*form_);
    }

    ~WindowRun() {
        // Nothing held over into the next run: Qt keeps the buttons' state.
        witness_.reset();
        closeBox();
        closePopups();
        for (Qt::MouseButton button :
             {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton}) {
            if (held_.testFlag(button)) QTest::mouseRelease(window(), button, {}, QPoint(420, 300));
        }
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    }

    const TForm1& form() const { return *form_; }
    const Witness& witness() const { return *witness_; }
    Qt::MouseButtons held() const { return held_; }
    bool boxOpen() const { return box_ != nullptr; }

    std::string play(const Action& a) {
        witness_->resetAllowed = false;
        act(a);
        witness_->look();
        if (!witness_->wrong.empty()) return witness_->wrong;
        return windowDifferences();
    }

    static std::size_t firstFailure(const std::vector<Action>& actions,
                                    std::string* what = nullptr) {
        WindowRun run;
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const std::string wrong = run.play(actions[i]);
            if (!wrong.empty()) {
                if (what) *what = wrong;
                return i;
            }
        }
        return actions.size();
    }

private:
    QWindow* window() { return form_->windowHandle(); }

    void act(const Action& a) {
        switch (a.kind) {
            case Action::Press:
                if (held_.testFlag(a.button)) return;
                held_.setFlag(a.button);
                QTest::mousePress(window(), a.button, {}, a.at);
                return;
            case Action::Release:
                if (!held_.testFlag(a.button)) return;
                held_.setFlag(a.button, false);
                QTest::mouseRelease(window(), a.button, {}, a.at);
                return;
            case Action::Move: QTest::mouseMove(window(), a.at); return;
            case Action::DoubleClick:
                if (held_.testFlag(a.button)) return;
                QTest::mouseDClick(window(), a.button, {}, a.at);
                return;
            case Action::HideAndShow:
                form_->hide();
                QApplication::processEvents();
                form_->show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
                return;
            case Action::OpenBox:
                if (box_) return;
                box_ = new QDialog(form_.get());
                box_->setAttribute(Qt::WA_DeleteOnClose);
                box_->open();
                QApplication::processEvents();
                return;
            case Action::CloseBox: closeBox(); return;
            case Action::ExecBox: {
                QDialog box(form_.get());
                // Closes itself from inside its own event loop, after a
                // pointer move that the box keeps from the window.
                QTimer::singleShot(0, &box, [this, &box] {
                    QTest::mouseMove(window(), QPoint(200, 200));
                    box.reject();
                });
                box.exec();
                return;
            }
            case Action::ClosePopup: closePopups(); return;
        }
    }

    void closeBox() {
        if (!box_) return;
        box_->reject();
        box_ = nullptr;
        QApplication::processEvents();
    }

    static void closePopups() {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            QApplication::processEvents();
        }
    }

    // The counter's text and each marker's colour against the board.
    std::string windowDifferences() const {
        std::ostringstream out;
        const Board& board = form_->board();
        if (form_->NOM_UIEdit->text() != QString::number(board.MoveCount())) {
            out << "the counter shows " << form_->NOM_UIEdit->text().toStdString()
                << ", MoveCount is " << board.MoveCount() << "\n";
        }
        const std::pair<Corner, const CircleShape*> markers[] = {
            {Corner::UpperLeft, form_->UpperLeft_UIShape},
            {Corner::UpperRight, form_->UpperRight_UIShape},
            {Corner::LowerLeft, form_->LowerLeft_UIShape},
            {Corner::LowerRight, form_->LowerRight_UIShape},
        };
        for (const auto& [corner, shape] : markers) {
            if (shape->brush() != toQColor(board.marker(corner).colour)) {
                out << board.marker(corner).name
                    << " is painted in another colour than the board's\n";
            }
        }
        return out.str();
    }

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<Witness> witness_;
    Qt::MouseButtons held_;
    QDialog* box_ = nullptr;
};

// Makes up the next actions from the window's state, so that presses find
// blocks, moves reach snapping distance, modal boxes open during drags, and
// now and then the known tour of the corners is played with the mouse.
class ActionSource {
public:
    explicit ActionSource(std::uint64_t seed) : random_(seed) {}

    void next(const WindowRun& run, std::vector<Action>& out) {
        const TForm1& form = run.form();
        const bool dragging = form.drag().Dragging();
        if (run.boxOpen() && chance(30)) return out.push_back({Action::CloseBox, Qt::NoButton, {}});
        const int roll = number(0, 999);
        if (roll < 2) return playTour(run, out);
        if (roll < 12) return out.push_back({Action::HideAndShow, Qt::NoButton, {}});
        if (roll < (dragging ? 40 : 16)) return out.push_back({Action::OpenBox, Qt::NoButton, {}});
        if (roll < 46) return out.push_back({Action::ExecBox, Qt::NoButton, {}});
        if (roll < 60) return out.push_back({Action::ClosePopup, Qt::NoButton, {}});
        if (roll < 140) {
            const Qt::MouseButton button = anyButton();
            return out.push_back(
                {Action::DoubleClick, button, chance(50) ? onABlock(form) : counter(form)});
        }
        if (roll < 400) return out.push_back({Action::Press, anyButton(), pressPoint(form)});
        if (roll < 600 && run.held() != Qt::NoButton) {
            Qt::MouseButton button = anyButton();
            while (!run.held().testFlag(button)) button = anyButton();
            return out.push_back({Action::Release, button, movePoint()});
        }
        out.push_back({Action::Move, Qt::NoButton, movePoint()});
    }

private:
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return number(0, 99) < percent; }

    Qt::MouseButton anyButton() {
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                           Qt::MiddleButton, Qt::BackButton};
        return buttons[number(0, 4)];
    }

    QPoint onABlock(const TForm1& form) {
        const Block& b = form.board().block(AllBlocks[static_cast<std::size_t>(number(0, 8))]);
        const QPoint at =
            FormFixture::onBoard(b.left + number(0, b.width - 1), b.top + number(0, b.height - 1));
        // A block dragged away may lie past the window: pressed at its edge.
        return {std::clamp(at.x(), -100, 439), std::clamp(at.y(), -100, 497)};
    }
    static QPoint centreOf(const QWidget* w) { return w->geometry().center(); }
    QPoint counter(const TForm1& form) {
        return centreOf(form.NOM_UIEdit) + QPoint(number(-15, 15), number(-7, 7));
    }

    QPoint pressPoint(const TForm1& form) {
        switch (number(0, 9)) {
            case 0: return counter(form);
            case 1:  // the goal line
                return centreOf(form.Memo1) + QPoint(number(-90, 90), number(-5, 5));
            case 2:  // gaps and free cells too
                return FormFixture::onBoard(number(0, 360), number(0, 448));
            case 3: return {number(0, 439), number(0, 497)};
            default: return onABlock(form);
        }
    }

    // Within the window, sometimes outside it to the left or above, and
    // often a whole number of cells from where the pointer was.
    QPoint movePoint() {
        if (chance(10)) return {number(-300, 439), number(-300, 497)};
        if (chance(40)) {
            last_ +=
                QPoint(88 * number(-2, 2) + number(-50, 50), 88 * number(-2, 2) + number(-50, 50));
        } else {
            last_ += QPoint(number(-20, 20), number(-20, 20));
        }
        last_ = QPoint(std::clamp(last_.x(), -100, 439), std::clamp(last_.y(), -100, 497));
        return last_;
    }

    // Settles the window (no button held, no box, no menu), resets it with
    // a double-click on the counter and plays the shortest tour of the
    // corners, or a start of it, with left-button drags.
    void playTour(const WindowRun& run, std::vector<Action>& out) {
        for (Qt::MouseButton button :
             {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton}) {
            if (run.held().testFlag(button)) {
                out.push_back({Action::Release, button, QPoint(420, 300)});
            }
        }
        out.push_back({Action::CloseBox, Qt::NoButton, {}});
        out.push_back({Action::ClosePopup, Qt::NoButton, {}});
        out.push_back({Action::DoubleClick, Qt::LeftButton, centreOf(run.form().NOM_UIEdit)});
        CellModel places;
        const auto& tour = tavrolin::testing::shortestTourOfTheCorners();
        const std::size_t length =
            chance(60) ? tour.size() : static_cast<std::size_t>(number(1, 21));
        for (std::size_t i = 0; i < length; ++i) {
            const auto& move = tour[i];
            const Point from = places.restingPlace(move.block);
            const QPoint press =
                FormFixture::onBoard(from.x + number(0, 79), from.y + number(0, 79));
            const QPoint to = press + QPoint(move.to.x - from.x + number(-30, 30),
                                             move.to.y - from.y + number(-30, 30));
            out.push_back({Action::Press, Qt::LeftButton, press});
            out.push_back({Action::Move, Qt::NoButton, press + (to - press) / 2});
            out.push_back({Action::Move, Qt::NoButton, to});
            out.push_back({Action::Release, Qt::LeftButton, to});
            places.drop(move.block, move.to.x, move.to.y);
        }
    }

    std::mt19937_64 random_;
    QPoint last_{200, 200};
};

// Qt's offscreen platform warns of what it cannot do (raise a window, grab
// the keyboard for a menu) on every menu; that is no news here.
void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const bool noNews = message.startsWith(QStringLiteral("This plugin does not support"));
    if (type == QtWarningMsg && noNews) return;
    std::cerr << message.toStdString() << std::endl;
}

TEST(RandomPointer, NoStreamOfPointerActionsCorruptsTheBoardOrTheWindow) {
    const auto stream = tavrolin::testing::RandomStream::fromEnvironment(10'000);
    std::cout << "window stream: " << stream.replayHint() << std::endl;
    const QtMessageHandler previous = qInstallMessageHandler(quietOffscreenWarnings);

    ActionSource source(stream.seed);
    std::vector<Action> actions;
    std::size_t allLit = 0;
    std::string failure;
    {
        WindowRun run;
        for (std::size_t played = 0; played < stream.events && failure.empty();) {
            source.next(run, actions);
            for (; played < actions.size() && played < stream.events; ++played) {
                const std::string wrong = run.play(actions[played]);
                if (!wrong.empty()) {
                    actions.resize(played + 1);
                    failure = "action " + std::to_string(played) + " went wrong:\n" + wrong;
                    break;
                }
                const Board& board = run.form().board();
                auto lime = [&](Corner c) { return board.marker(c).colour == Lime; };
                if (std::all_of(AllCorners.begin(), AllCorners.end(), lime)) {
                    ++allLit;
                }
            }
        }
        std::cout << "drops judged: " << run.witness().drops
                  << ", of them moves: " << run.witness().moves
                  << ", resets: " << run.witness().resets << std::endl;
    }
    if (!failure.empty()) {
        const auto shortest = tavrolin::testing::shortestFailing<Action>(
            actions, [](const std::vector<Action>& a) { return WindowRun::firstFailure(a); },
            std::chrono::seconds(60));
        std::string what;
        WindowRun::firstFailure(shortest, &what);
        std::ostringstream list;
        for (const Action& a : shortest) list << "  " << a << "\n";
        ADD_FAILURE() << stream.replayHint() << ": " << failure << "The shortest failing list ("
                      << shortest.size() << " actions) ends with:\n"
                      << what << "The list:\n"
                      << list.str();
    }
    if (failure.empty() && stream.events >= 5'000) {
        EXPECT_GT(allLit, 0u) << stream.replayHint();
    }
    std::cout << "actions after which every marker was lime: " << allLit << std::endl;
    qInstallMessageHandler(previous);
}

}  // namespace

}  // namespace tavrolin
