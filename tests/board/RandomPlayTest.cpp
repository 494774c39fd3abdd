/*
 * Checks the board and its drag handling against a simple model by playing the same events on both
 * and comparing the outcome. EventSource reads the model's current state to make up the next
 * events, Game plays each one on both sides, and a non-empty answer from it is a failure. The
 * failing history is then shortened by replaying candidate lists through firstFailure, which
 * starts a new Game for each list. Events must therefore be plain values that can be replayed
 * without the source, and the source must be asked for more only once the earlier events are
 * played.
 */
#include "CellModel.h"
#include "Drag.h"
#include "RandomStream.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// A long random stream of presses, moves, releases and resets played on the
// board and on an independent model of it, checked after every event.
namespace tavrolin {
namespace {

using testing::CellModel;

constexpr int Min = std::numeric_limits<int>::min();
constexpr int Max = std::numeric_limits<int>::max();

// Fields that a kind does not use stay zero, and play does not read them: a move ignores `at`, and
// a release or reset ignores both points.
struct Event {
    enum Kind { Press, Move, Release, Reset } kind;
    Point at;      // a press: the point on the board
    Point cursor;  // a press or move: the pointer's screen position
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
    switch (e.kind) {
        case Event::Press:
            return out << "press at (" << e.at.x << ", " << e.at.y << ") cursor (" << e.cursor.x
                       << ", " << e.cursor.y << ")";
        case Event::Move: return out << "move cursor (" << e.cursor.x << ", " << e.cursor.y << ")";
        case Event::Release: return out << "release";
        case Event::Reset: return out << "reset";
    }
    // Reached only by a value outside the enumerators; without it such a value would run off the
    // end of a function that must return.
    return out;
}

// What the board should be: the cells, plus what the model needs of the drag
// and the stacking order to know which block a press finds.
struct Model {
    // Holds resting places only: a block being dragged keeps the one it was picked up from until
    // endDrag drops it.
    CellModel cells;
    std::vector<BlockId> stacking{AllBlocks.begin(), AllBlocks.end()};  // back to front
    bool dragging = false;
    // Means something only while `dragging` is true; it keeps its old value afterwards.
    BlockId dragged = BlockId::Large_UIShape;
    Point pressCursor;
    Point freePlace;

    Point placeOf(BlockId id) const {
        return dragging && dragged == id ? freePlace : cells.restingPlace(id);
    }

    // Searches from the front of the stacking order, so the first hit is the block that covers the
    // others. Edges are half-open: a one-cell block at 8 covers 8 to 87, and 88 is already
    // outside. Two cells span 168, one pitch of 88 plus an edge of 80. Right and bottom are 64-bit
    // because a block dragged to Max would overflow an int.
    std::optional<BlockId> blockAt(Point p) const {
        for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
            const Point at = placeOf(*it);
            const bool two = *it == BlockId::Large_UIShape;
            const bool wide = two || *it == BlockId::Shape4 || *it == BlockId::Shape5 ||
                              *it == BlockId::Shape6 || *it == BlockId::Shape9;
            const bool tall = two || *it == BlockId::Shape7 || *it == BlockId::Shape8;
            const std::int64_t right = std::int64_t{at.x} + (wide ? 168 : 80);
            const std::int64_t bottom = std::int64_t{at.y} + (tall ? 168 : 80);
            if (at.x <= p.x && p.x < right && at.y <= p.y && p.y < bottom) return *it;
        }
        return std::nullopt;
    }

    // Erasing before adding keeps each block in the list exactly once; toBack relies on the same
    // step.
    void toFront(BlockId id) {
        std::erase(stacking, id);
        stacking.push_back(id);
    }
    void toBack(BlockId id) {
        std::erase(stacking, id);
        stacking.insert(stacking.begin(), id);
    }
    // Shared by release and reset, and does nothing without a drag. The block goes to the back
    // whether or not the drop moved it to a new cell.
    void endDrag() {
        if (!dragging) return;
        dragging = false;
        cells.drop(dragged, freePlace.x, freePlace.y);
        toBack(dragged);
    }
};

// Takes 64 bits so that the sum is exact before it is limited; the result then fits an int and the
// callers' casts lose nothing.
std::int64_t clamp(std::int64_t value) { return std::clamp<std::int64_t>(value, Min, Max); }

// The board and its model side by side; `play` answers what went wrong.
class Game {
public:
    // Answers an empty string when both sides agree. Differences are collected rather than
    // returned at the first, so one event can report several.
    std::string play(const Event& e) {
        std::ostringstream wrong;
        switch (e.kind) {
            case Event::Press: {
                const auto found = board.ControlAtPos(e.at);
                const auto expected = model.blockAt(e.at);
                if (found != expected) wrong << "ControlAtPos found another block\n";
                // A press that finds no block is not passed to the drag, so the model stays
                // unchanged too.
                if (!expected) break;
                const bool started = drag.press(*expected, e.cursor);
                // A press must start a drag exactly when none is running, so `started` has to be
                // the opposite of model.dragging; equal values are the error. This must be tested
                // before the model is updated below.
                if (started == model.dragging) wrong << "a press did not do what it should\n";
                if (!model.dragging) {
                    model.dragging = true;
                    model.dragged = *expected;
                    model.pressCursor = e.cursor;
                    model.freePlace = model.cells.restingPlace(*expected);
                    model.toFront(*expected);
                }
                break;
            }
            case Event::Move:
                drag.move(e.cursor);
                if (model.dragging) {
                    const Point rest = model.cells.restingPlace(model.dragged);
                    // The place is worked out from the resting place and the press, not from the
                    // previous move, so clamping one move does not distort the next. At rest 8
                    // with the press at 100, a cursor at 188 gives 96. Starting with a 64-bit
                    // operand keeps the whole sum in 64 bits.
                    model.freePlace = {static_cast<int>(clamp(std::int64_t{rest.x} + e.cursor.x -
                                                              model.pressCursor.x)),
                                       static_cast<int>(clamp(std::int64_t{rest.y} + e.cursor.y -
                                                              model.pressCursor.y))};
                }
                break;
            case Event::Release:
                drag.release();
                model.endDrag();
                break;
            case Event::Reset:
                drag.resetBoard();
                // The drag ends before the cells are reset, so the dropped block cannot disturb
                // the starting layout. Reset leaves the rest of the stacking order as it was.
                model.endDrag();
                model.cells.reset();
                break;
        }
        wrong << model.cells.differencesFrom(board,
                                             {drag.Dragging(),
                                              drag.DraggedBlock().value_or(BlockId::Large_UIShape),
                                              {drag.PressLeft(), drag.PressTop()}});
        if (drag.Dragging() != model.dragging) wrong << "Dragging is " << drag.Dragging() << "\n";
        if (model.dragging) {
            const Block& block = board.block(model.dragged);
            if (drag.DraggedBlock() != model.dragged) wrong << "another block is dragged\n";
            if (Point{block.left, block.top} != model.freePlace) {
                wrong << block.name << " is dragged to (" << block.left << ", " << block.top
                      << "), the model says (" << model.freePlace.x << ", " << model.freePlace.y
                      << ")\n";
            }
        }
        // This form of std::equal takes its length from the model, so the board's order must hold
        // at least as many blocks.
        if (!std::equal(model.stacking.begin(), model.stacking.end(),
                        board.stackingOrder().begin())) {
            wrong << "the stacking order differs\n";
        }
        return wrong.str();
    }

    // Must stay declared before `drag`, which is built from it: members are initialised in
    // declaration order.
    Board board;
    Drag drag{board};
    Model model;
};

// Answers the index of the first failing event, or the list's size when none fails, as
// shortestFailing expects. `what` is written only on a failure.
std::size_t firstFailure(const std::vector<Event>& events, std::string* what = nullptr) {
    Game game;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string wrong = game.play(events[i]);
        if (!wrong.empty()) {
            if (what) *what = wrong;
            return i;
        }
    }
    return events.size();
}

// Makes up the next events from the model's state, so that presses find
// blocks and gaps, moves reach snapping distance, and now and then the known
// tour of the corners is played so that the markers light.
class EventSource {
public:
    explicit EventSource(std::uint64_t seed) : random_(seed) {}

    // Appends one event, or a whole run of them for a tour. Of 1000 rolls about 3 give a tour, 27
    // a reset, 300 a press, 190 a release and 480 a move.
    void next(const Model& model, std::vector<Event>& out) {
        const int roll = number(0, 999);
        if (roll < 3) return playTour(out);
        if (roll < 30) return out.push_back({Event::Reset, {}, {}});
        if (roll < 330) return out.push_back({Event::Press, pressPoint(model), cursor()});
        if (roll < 520) return out.push_back({Event::Release, {}, {}});
        out.push_back({Event::Move, {}, moveCursor(model)});
    }

private:
    // The standard leaves the distribution's algorithm open, so a seed is sure to replay the same
    // stream only with the same standard library.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return number(0, 99) < percent; }

    int anyInt() { return number(Min, Max); }
    int nearLimit() { return chance(50) ? Min + number(0, 200) : Max - number(0, 200); }
    int coordinate() {
        const int kind = number(0, 9);
        if (kind == 0) return anyInt();
        if (kind == 1) return nearLimit();
        return number(-1000, 1500);
    }
    // Braced lists are evaluated left to right, so x is drawn before y; as function arguments the
    // order could vary between compilers and change the stream.
    Point cursor() { return {coordinate(), coordinate()}; }

    Point pressPoint(const Model& model) {
        switch (number(0, 5)) {
            case 0:
            case 1: {  // somewhere on a block, often the one being dragged
                const BlockId id = model.dragging && chance(30)
                                       ? model.dragged
                                       : AllBlocks[static_cast<std::size_t>(number(0, 8))];
                const Point at = model.placeOf(id);
                // Offsets up to 79 stay inside even a one-cell block. The clamp matters for a
                // dragged block near Max, though another block may still lie in front of the
                // point.
                return {static_cast<int>(clamp(std::int64_t{at.x} + number(0, 79))),
                        static_cast<int>(clamp(std::int64_t{at.y} + number(0, 79)))};
            }
            case 2:  // a gap, a free cell or a margin
                return {number(0, 4) * 88 + number(0, 87), number(0, 5) * 88 + number(0, 87)};
            case 3: return {number(-2000, 2000), number(-2000, 2000)};  // around the board
            case 4: return {nearLimit(), nearLimit()};
            default: return {anyInt(), anyInt()};
        }
    }

    Point moveCursor(const Model& model) {
        if (!model.dragging || chance(15)) return cursor();
        // Near a whole number of cells away, so that the drop often snaps.
        auto axis = [&](int press) {
            // With a factor of 1 and an offset of -10 the step is 78, which leaves the block 10
            // short of the next column. As it is added to the press cursor, it is the block's
            // distance from its resting place, whatever moves came before.
            const std::int64_t step = std::int64_t{88} * number(-4, 4) + number(-50, 50);
            return static_cast<int>(clamp(press + step));
        };
        return {axis(model.pressCursor.x), axis(model.pressCursor.y)};
    }

    // A reset and the shortest tour, each drop picked up in the block's first
    // cell and let go within snapping reach of its target; now and then cut
    // short, so that random play goes on from a board part-way there.
    void playTour(std::vector<Event>& out) {
        out.push_back({Event::Reset, {}, {}});
        // The tour's events are queued before any is played, so the live model cannot tell where
        // later presses belong. This separate copy starts from the starting layout, like the board
        // after the reset, and follows each drop.
        CellModel places;
        const auto& tour = testing::shortestTourOfTheCorners();
        const std::size_t length =
            chance(50) ? tour.size() : static_cast<std::size_t>(number(1, 21));
        for (std::size_t i = 0; i < length; ++i) {
            const testing::Move& move = tour[i];
            const Point from = places.restingPlace(move.block);
            const Point base{number(-5000, 5000), number(-5000, 5000)};
            out.push_back({Event::Press, {from.x + number(0, 79), from.y + number(0, 79)}, base});
            // Stray moves do not affect the drop, since only the last move before the release
            // decides the place.
            for (int steps = number(0, 2); steps > 0; --steps) {
                out.push_back(
                    {Event::Move, {}, {base.x + number(-300, 300), base.y + number(-300, 300)}});
            }
            // For Shape2 going from (8, 184) to (184, 8) with the base at (1000, 1000), this aims
            // at (1176, 824), give or take 43. That is under half the pitch of 88, so the target
            // remains the nearest cell.
            const Point to{base.x + move.to.x - from.x + number(-43, 43),
                           base.y + move.to.y - from.y + number(-43, 43)};
            out.push_back({Event::Move, {}, to});
            out.push_back({Event::Release, {}, {}});
            places.drop(move.block, move.to.x, move.to.y);
        }
    }

    std::mt19937_64 random_;
};

TEST(RandomPlay, NoStreamOfPointerEventsOrResetsCorruptsTheBoard) {
    const auto stream = testing::RandomStream::fromEnvironment(100'000);
    // std::endl flushes, so the seed is already printed if a later event crashes the run.
    std::cout << "board stream: " << stream.replayHint() << std::endl;

    EventSource source(stream.seed);
    std::vector<Event> events;
    // A tour adds at most 111 events: the reset and 22 moves of up to five each. The spare room
    // covers one that runs past the end of the stream.
    events.reserve(stream.events + 200);
    Game game;
    std::size_t allLit = 0;
    for (std::size_t played = 0; played < stream.events;) {
        source.next(game.model, events);
        // Plays everything queued before the source is asked again, and cuts a tour off at the
        // stream's length.
        for (; played < events.size() && played < stream.events; ++played) {
            const std::string wrong = game.play(events[played]);
            if (!wrong.empty()) {
                // Drops queued events that were not played, leaving the failing one last.
                events.resize(played + 1);
                const auto shortest = testing::shortestFailing<Event>(
                    events, [](const std::vector<Event>& e) { return firstFailure(e); });
                std::string what;
                // Replays the shortened list for its own message, which can differ from `wrong`
                // because any failure counts while shortening.
                firstFailure(shortest, &what);
                std::ostringstream list;
                for (const Event& e : shortest) list << "  " << e << "\n";
                FAIL() << stream.replayHint() << ": event " << played << " went wrong:\n"
                       << wrong << "The shortest failing list (" << shortest.size()
                       << " events) ends with:\n"
                       << what << "The list:\n"
                       << list.str();
            }
            bool lit = true;
            for (Corner corner : AllCorners) lit = lit && game.model.cells.reached(corner);
            // Counts events, not tours: markers that stay lit add one for every event until they
            // go out.
            allLit += lit ? 1 : 0;
        }
    }
    // The tour must have been played through often enough to count.
    if (stream.events >= 20'000) {
        // Skipped for short streams, which may by chance contain no complete tour.
        EXPECT_GT(allLit, 0u) << stream.replayHint();
    }
    std::cout << "events after which every marker was lime: " << allLit << std::endl;
}

}  // namespace
}  // namespace tavrolin
