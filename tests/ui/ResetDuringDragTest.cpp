#include "CellModel.h"
#include "FormFixture.h"

namespace tavrolin {

namespace {

using tavrolin::testing::StartPicture;

// Shape2 and Shape3 moved into the free row, then the large block down one
// row onto their start cells; the parameter says whether the last drag
// moves before its release.
class ResetDuringDragInTheWindow : public FormFixture, public ::testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        FormFixture::SetUp();
        drag(cell(0, 2), cell(0, 2) + QPoint(176, 0));
        drag(cell(1, 2), cell(1, 2) + QPoint(176, 0));
        drag(cell(0, 0), cell(0, 0) + QPoint(0, 88));
        ASSERT_EQ(picture(),
                  "..44\n"
                  "LL55\n"
                  "LL23\n"
                  "7899\n"
                  "7866");
        ASSERT_EQ(form.NOM_UIEdit->text(), "3");
    }

    QPoint counter() const { return form.NOM_UIEdit->geometry().center(); }
};

TEST_P(ResetDuringDragInTheWindow, LeavesTheStartLayoutAndCountsNothing) {
    // The right button held on the counter opens its menu.
    press(counter(), Qt::RightButton);
    // A middle double-click on the large block starts a drag that Qt does
    // not grab for it, since another button is held.
    QTest::mouseDClick(window(), Qt::MiddleButton, {}, cell(0, 1));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, counter());
    release(cell(0, 1), Qt::RightButton);
    press(cell(0, 1), Qt::MiddleButton);
    const QPoint end = cell(0, 1) + (GetParam() ? QPoint(3, 2) : QPoint());
    if (GetParam()) moveTo(end);
    release(end, Qt::MiddleButton);

    EXPECT_FALSE(form.drag().Dragging());
    EXPECT_EQ(picture(), StartPicture);
    // No two blocks on one cell, nothing counted, the start's markers.
    EXPECT_EQ(tavrolin::testing::CellModel{}.differencesFrom(form.board(), {}), "");
    EXPECT_EQ(form.NOM_UIEdit->text(), "0");
}

INSTANTIATE_TEST_SUITE_P(MovedOrNot, ResetDuringDragInTheWindow, ::testing::Bool());

}  // namespace

}  // namespace tavrolin
