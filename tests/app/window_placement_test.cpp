// SPDX-License-Identifier: MIT
// Where the window's frame goes on a screen: concrete frames, screens and the
// places a user would see them at.
#include "window_placement.h"

#include <QTest>

// Qt Test runs the private slots as tests and calls the slot with the _data suffix first, so the
// two names must stay in step; the test then runs once per row.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void the_frame_goes_wholly_onto_the_area_data();
    void the_frame_goes_wholly_onto_the_area();
};

void WindowPlacementTest::the_frame_goes_wholly_onto_the_area_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("place");

    // The window's stored place with a frame of 4 px and a title bar of 20 px.
    const QRect stored(280, 135, 596, 414);
    QTest::addRow("fits: stays") << stored << QRect(0, 0, 1280, 800) << QPoint(280, 135);
    // Right and bottom edges coincide with the area's: 684 + 596 = 1280 and 386 + 414 = 800, so an
    // edge that only touches must not shift the frame.
    QTest::addRow("fits exactly at the far corner")
        << QRect(684, 386, 596, 414) << QRect(0, 0, 1280, 800) << QPoint(684, 386);
    // 280 + 596 = 876 lies 76 past 800, so x becomes 204 while y stays.
    QTest::addRow("past the right edge by 76")
        << stored << QRect(0, 0, 800, 600) << QPoint(204, 135);
    QTest::addRow("past the bottom edge by 69")
        << stored << QRect(0, 0, 1024, 480) << QPoint(280, 66);
    QTest::addRow("under a panel at the top")
        << QRect(280, 10, 596, 414) << QRect(0, 32, 1280, 768) << QPoint(280, 32);
    QTest::addRow("left of a panel at the left")
        << QRect(20, 135, 596, 414) << QRect(64, 0, 1216, 800) << QPoint(64, 135);
    QTest::addRow("as wide as the area") << stored << QRect(0, 0, 596, 600) << QPoint(0, 135);
    QTest::addRow("as high as the area") << stored << QRect(0, 0, 800, 414) << QPoint(204, 0);
    // The axes are handled apart: 596 is wider than 533, so x goes to the area's left edge, while
    // 135 + 387 = 522 is 122 past 400 and y becomes 13.
    QTest::addRow("wider than the area, height fits")
        << QRect(280, 135, 596, 387) << QRect(0, 0, 533, 400) << QPoint(0, 13);
    QTest::addRow("larger than the area both ways")
        << stored << QRect(0, 0, 400, 300) << QPoint(0, 0);
    QTest::addRow("larger than a second screen's area")
        << QRect(1500, 100, 596, 414) << QRect(1280, 0, 400, 300) << QPoint(1280, 0);
    QTest::addRow("on a second screen, fits: stays")
        << QRect(1500, 100, 596, 414) << QRect(1280, 0, 1920, 1050) << QPoint(1500, 100);
    QTest::addRow("partly left of a screen at negative coordinates")
        << QRect(-1950, 135, 596, 414) << QRect(-1920, 0, 1920, 1050) << QPoint(-1920, 135);
    // The area ends at x = 0 and y = -30. The frame ends at 296 and 374, so it moves by 296 and
    // 404 to (-596, -444).
    QTest::addRow("past the right and bottom edges of a screen above and left")
        << QRect(-300, -40, 596, 414) << QRect(-1920, -1080, 1920, 1050) << QPoint(-596, -444);
}

void WindowPlacementTest::the_frame_goes_wholly_onto_the_area() {
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, place);
    QCOMPARE(zelvo::app::FittedFrameTopLeft(frame, area), place);
}

// The test is pure rectangle arithmetic, so it runs without an application object.
QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
