// SPDX-License-Identifier: MIT
// The floor for the program's window, for bench/startup: the same window and
// controls, texts, fonts, places, tab order, initial focus and images, written
// as plainly as Qt allows, with no form, no styling and no behaviour.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace {

QFont ArialFont(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    return font;
}

// Labels size themselves to their caption.
void AddLabel(QWidget* window, const char* text, int left, int top, const QFont& font) {
    auto* label = new QLabel(QString::fromUtf8(text), window);
    label->setFont(font);
    label->move(left, top);
    label->adjustSize();
}

QLineEdit* AddEdit(QWidget* window, const char* text, QRect place, const QFont& font) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), window);
    edit->setFont(font);
    edit->setGeometry(place);
    return edit;
}

// Stand-ins drawn in code for the two images the window shows, so that the
// floor pays for images without paying for a decoder.
QPixmap DrawnIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(QColor(30, 90, 200));
    painter.drawEllipse(0, 0, size - 1, size - 1);
    return pixmap;
}

QPixmap DrawnCloseGlyph() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(8, 1, 7, 14, Qt::gray);
    painter.fillRect(2, 7, 9, 2, Qt::red);
    return pixmap;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QFont heading = ArialFont(19);
    const QFont body = ArialFont(16);

    // Created in the order of the tab chain, so that Qt's default focus
    // order is the window's tab order.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quadratische Gleichungen"));
    window.setWindowIcon(QIcon(DrawnIcon(32)));
    window.setGeometry(284, 155, 588, 385);
    AddLabel(&window, "Lösen quadratischer Gleichungen der Form 0 = A x² + B x + C", 32, 16,
             heading);
    AddLabel(&window, "Eingabe der Koeffizienten A, B, C", 32, 56, body);
    QLineEdit* eA = AddEdit(&window, "0", {35, 98, 97, 26}, body);
    AddEdit(&window, "0", {147, 98, 100, 26}, body);
    AddEdit(&window, "0", {259, 98, 101, 26}, body);
    AddLabel(&window, "Lösungen: (falls A <> 0 )", 35, 145, body);
    AddLabel(&window, "x1 = ", 35, 176, body);
    AddLabel(&window, "x2 =", 35, 208, body);
    AddLabel(&window, "x1/2 =", 35, 242, body);
    AddEdit(&window, "0", {87, 171, 92, 26}, body);
    AddEdit(&window, "0", {87, 206, 92, 26}, body);
    AddEdit(&window, "0", {88, 241, 91, 26}, body);
    AddEdit(&window, "-", {168, 277, 256, 26}, body);
    AddLabel(&window, "Bemerkungen:", 34, 277, body);
    AddLabel(&window, "Lösung: (falls A = 0)", 289, 145, body);
    AddLabel(&window, "x =", 289, 176, body);
    AddEdit(&window, "0", {316, 172, 86, 26}, body);
    auto* solveButton = new QPushButton(QStringLiteral("Berechnen"), &window);
    solveButton->setGeometry(33, 312, 182, 33);
    auto* closeButton =
        new QPushButton(QIcon(DrawnCloseGlyph()), QStringLiteral("&Close"), &window);
    closeButton->setGeometry(370, 312, 179, 34);
    QObject::connect(closeButton, &QPushButton::clicked, &window, &QWidget::close);

    eA->setFocus();
    eA->selectAll();
    window.show();
    return QApplication::exec();
}
