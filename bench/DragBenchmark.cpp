// What one step of a drag costs: the board's hit test and drop rule, and one
// pointer move through the real window, repaint included.
#include "BoardPanel.h"
#include "DropRule.h"
#include "GameAccessibility.h"
#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"
#include "WindowLayout.h"

#include <QTest>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace tavrolin {

namespace {

// The centre of Shape3, at the start in column 2 of row 3, in window pixels.
QPoint shape3Centre() {
    return BoardArea.topLeft() + QPoint(columnLeft(1), rowTop(2)) +
           QPoint(OneCellEdge / 2, OneCellEdge / 2);
}

void BM_ControlAtPos(benchmark::State& state) {
    const Board board;
    // A free cell: every block is looked at before the answer is none.
    for (auto _ : state) benchmark::DoNotOptimize(board.ControlAtPos({200, 200}));
}
BENCHMARK(BM_ControlAtPos);

void BM_DropAcceptedAndBack(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        board.moveBlock(BlockId::Shape4, {184, 180});
        benchmark::DoNotOptimize(dropBlock(board, BlockId::Shape4, {184, 8}));
        board.moveBlock(BlockId::Shape4, {184, 10});
        benchmark::DoNotOptimize(dropBlock(board, BlockId::Shape4, {184, 184}));
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_DropAcceptedAndBack);

// The move handler alone: new place, synchronous repaint of the old and new
// areas, diagnostics.
void BM_MoveHandler(benchmark::State& state) {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("window not exposed");
    const QPoint pressed = form.mapToGlobal(shape3Centre());
    form.Large_UIShapeMouseDown(BlockId::Shape3, Qt::LeftButton, pressed);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        form.Large_UIShapeMouseMove(Qt::LeftButton, pressed + QPoint(step, step / 2));
    }
    form.Large_UIShapeMouseUp();
}
BENCHMARK(BM_MoveHandler);

// One pointer move as the platform delivers it: through the window, Qt's
// pointer grab and event loop, to the handler and its repaint.
void BM_PointerMoveThroughTheWindow(benchmark::State& state) {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("window not exposed");
    QWindow* window = form.windowHandle();
    const QPoint pressed = shape3Centre();
    QTest::mousePress(window, Qt::LeftButton, {}, pressed);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        QTest::mouseMove(window, pressed + QPoint(step, step / 2), 1);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, pressed);
}
BENCHMARK(BM_PointerMoveThroughTheWindow);

}  // namespace

}  // namespace tavrolin

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tavrolin::TavrolinApplication application(argc, argv);
    // As the program runs, with no assistive technology listening.
    tavrolin::installGameAccessibility();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
