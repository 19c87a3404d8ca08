// SPDX-License-Identifier: MIT
// At twice the size (Qt's scale factor 2 on a 2560 × 1600 screen) every
// label's caption and every field's text fits its control: nothing is
// clipped at start or after a solve.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "application.h"
#include "startup.h"
#include "uzelvo.h"
#include "window_controls.h"

namespace {

// Shows the window on a simulated screen at scale factor 2, solves one equation per row and
// measures the texts against the room their controls give them. main sets the platform and the
// scale before it creates the application, because Qt reads both while starting. initTestCase then
// checks that they took effect. Each row builds its own window, so no text is left over from the
// row before.
constexpr zelvo::NumberSettings kGerman{',', '.'};

// The width a line edit has for its text: the style's content rectangle
// without the text margins and the two pixels QLineEdit keeps on each side.
int TextRoom(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    // initFrom does not set the frame's width; left at 0, the frame could be counted as room for
    // text.
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    constexpr int kQLineEditHorizontalMargin = 2;
    return contents.width() - margins.left() - margins.right() - 2 * kQLineEditHorizontalMargin;
}

}  // namespace

class HighDpiTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void every_text_fits_its_control_data();
    void every_text_fits_its_control();
};

void HighDpiTextTest::initTestCase() {
    // Qt reports sizes in device-independent pixels: 2560 / 2 = 1280 and 1600 / 2 = 800. If this
    // fails, Qt Test skips the rows.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 800));
}

void HighDpiTextTest::every_text_fits_its_control_data() {
    QTest::addColumn<QStringList>("entries");
    // An empty list means that nothing is entered and the button is not clicked.
    QTest::addRow("at start") << QStringList{};
    // The discriminant is 9000000 - 8000000 = 1000000, so the roots are (3000 ± 1000) / 2, that is
    // 2000 and 1000, both long enough for a separator.
    QTest::addRow("two roots with thousands separators") << QStringList{"1", "-3000", "2000000"};
    QTest::addRow("double root") << QStringList{"4", "4", "1"};
    QTest::addRow("linear root") << QStringList{"0", "2", "-4"};
    QTest::addRow("no real root") << QStringList{"1", "0", "1"};
    QTest::addRow("infinitely many") << QStringList{"0", "0", "0"};
}

void HighDpiTextTest::every_text_fits_its_control() {
    QFETCH(QStringList, entries);
    zelvo::app::Tfzelvo window(kGerman);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!entries.isEmpty()) {
        // The names run parallel to the entries, so a row that is not empty needs three of them.
        const char* names[] = {"eA", "eB", "eC"};
        for (int i = 0; i < 3; ++i) {
            FindControl<QLineEdit>(window, names[i])->setText(entries[i]);
        }
        FindControl<QPushButton>(window, "b_berechnen")->click();
    }
    // The search goes by type through all levels, so a label added to the window later is measured
    // too.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(width <= label->contentsRect().width(),
                 qPrintable(QStringLiteral("%1: \"%2\" is %3 wide in %4")
                                .arg(label->objectName(), label->text())
                                .arg(width)
                                .arg(label->contentsRect().width())));
    }
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
        const int width = field->fontMetrics().horizontalAdvance(field->text());
        QVERIFY2(width <= TextRoom(*field), qPrintable(QStringLiteral("%1: \"%2\" is %3 wide in %4")
                                                           .arg(field->objectName(), field->text())
                                                           .arg(width)
                                                           .arg(TextRoom(*field))));
    }
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PZELVO_SCREEN_CONFIG);
    qputenv("QT_SCALE_FACTOR", "2");
    // The program's own application class is needed here, which is why QTEST_MAIN does not serve.
    zelvo::app::Application application(argc, argv);
    zelvo::app::SetUpApplication(application);
    HighDpiTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_text_test.moc"
