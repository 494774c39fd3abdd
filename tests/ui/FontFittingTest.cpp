// The window's font is fitted with room for one more character across. With
// the faces the game tries and the common styles that room seldom decides
// the size; here a style with wide margins in its line edits makes it decide.
#include "FormFixture.h"
#include "TextInk.h"

#include "GameFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

namespace tavrolin {

namespace {

// Leaves a line edit's text 9 pixels less room across, as a style with
// roomier frames would.
class WideMarginStyle : public QProxyStyle {
public:
    explicit WideMarginStyle(QStyle* base) : QProxyStyle(base) {}

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        const QRect rect = QProxyStyle::subElementRect(element, option, widget);
        return element == SE_LineEditContents ? rect.adjusted(5, 0, -4, 0) : rect;
    }
};

class FontFitting : public FormFixture {
public:
    void SetUp() override {
        styleName_ = QApplication::style()->name();
        QApplication::setStyle(new WideMarginStyle(QStyleFactory::create(styleName_)));
        FormFixture::SetUp();
    }
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(styleName_)); }

private:
    QString styleName_;
};

TEST_F(FontFitting, AFourDigitCountLeavesRoomForOneMoreDigitWhereTheStyleLeavesLittle) {
    const QString family = fallbackFamilies().front();
    const std::optional<QFont> font = fittedFont(family);
    ASSERT_TRUE(font.has_value()) << family.toStdString() << " fits at no readable size";
    form.setFont(*font);
    form.NOM_UIEdit->setText(QStringLiteral("9999"));
    QApplication::processEvents();

    // Where the counter's text may stand: the style's contents, less the
    // line edit's own margin of two pixels on either side.
    QStyleOptionFrame frame;
    frame.initFrom(form.NOM_UIEdit);
    frame.rect = form.NOM_UIEdit->rect();
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = form.NOM_UIEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame);
    const QRect contents = form.NOM_UIEdit->style()->subElementRect(QStyle::SE_LineEditContents,
                                                                    &frame, form.NOM_UIEdit);
    const QRect room = contents.adjusted(2, 0, -2, 0);

    const QImage shot = form.NOM_UIEdit->grab().toImage();
    const QRect ink = inkOf(shot, contents);
    ASSERT_FALSE(ink.isEmpty()) << "no count drawn";
    const qreal digit = QFontMetricsF(*font).horizontalAdvance(QLatin1Char('9'));
    EXPECT_GE(ink.left(), room.left()) << "the count is cut off on the left";
    EXPECT_LE(ink.right() + 0.75 * digit, room.right())
        << "at " << font->pixelSize() << " pixels the count leaves no room for another digit";
}

}  // namespace

}  // namespace tavrolin
