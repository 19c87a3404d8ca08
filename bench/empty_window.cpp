// SPDX-License-Identifier: MIT
// The toolkit's floor for bench/startup: an empty top-level window of the
// program's client size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(588, 385);
    window.show();
    return QApplication::exec();
}
