// SPDX-License-Identifier: MIT
// Runs the program's own start-up with one step swapped for a failing one, or
// drives the running window, and answers its error dialogs the way the
// scenario on the command line says. It prints each dialog as
// "dialog<TAB>caption<TAB>text" so that the test sees what a user would.
//
//   startup_probe fail-loading-settings
//   startup_probe fail-creating-window ok|abort
//   startup_probe failing-click ok|abort|error
//   startup_probe close-by BitBtn1|Alt+C
//   startup_probe error-while-ending
//   startup_probe placement      prints "frame<TAB>x,y wxh<TAB>client<TAB>...<TAB>area<TAB>..."
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "dialog_answerer.h"
#include "error_dialog_controls.h"
#include "error_reporting.h"
#include "startup.h"
#include "uzelvo.h"

namespace {

QString scenario;
QString answer;

void AnswerDialog(QWidget* dialog) {
    const QString text = DialogMessage(*dialog);
    std::printf("dialog\t%s\t%s\n", qPrintable(dialog->windowTitle()),
                qPrintable(QString(text).replace('\n', "\\n")));
    std::fflush(stdout);
    if (answer == "ok") {
        DialogButton(*dialog, QStringLiteral("&OK"))->click();
    } else if (answer == "abort") {
        DialogButton(*dialog, QStringLiteral("Abort"))->click();
    } else {
        zelvo::app::Guarded([] { throw std::runtime_error("second error"); });
    }
}

// Answers every error dialog that opens, once.
void WatchForDialogs() {
    auto* answerer = new DialogAnswerer(QCoreApplication::instance());
    answerer->answerEveryDialog([](QDialog& dialog) { AnswerDialog(&dialog); });
}

// Whether the window has painted, as seen from outside it.
bool windowPainted = false;

class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            windowPainted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The window fits itself on the screen in a call that it posts while handling
// its first paint. Posted calls run in the order they were posted, so a call
// posted once that paint is over runs after the placement.
bool WaitForPlacement(QWidget* window) {
    constexpr int kStepDeadlineMs = 5000;
    if (!QTest::qWaitFor([] { return windowPainted; }, kStepDeadlineMs)) {
        std::printf("the window never painted\n");
        return false;
    }
    bool placed = false;
    QMetaObject::invokeMethod(
        window, [&placed] { placed = true; }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&placed] { return placed; }, kStepDeadlineMs)) {
        std::printf("the calls posted after the window's first paint never ran\n");
        return false;
    }
    return true;
}

void PrintRect(const char* name, const QRect& rect) {
    std::printf("%s\t%d,%d %dx%d", name, rect.x(), rect.y(), rect.width(), rect.height());
}

void DriveWindow(zelvo::app::Tfzelvo* window) {
    if (!QTest::qWaitForWindowActive(window)) {
        std::printf("the window never became active\n");
    }
    if (scenario == "placement") {
        if (WaitForPlacement(window)) {
            PrintRect("frame", window->frameGeometry());
            PrintRect("\tclient", window->geometry());
            PrintRect("\tarea", window->screen()->availableGeometry());
            std::printf("\n");
        }
        window->close();
        return;
    }
    auto* close = window->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    if (scenario == "failing-click") {
        window->findChild<QLineEdit*>(QStringLiteral("eA"))->setText(QStringLiteral("x"));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("b_berechnen")),
                          Qt::LeftButton);
        std::printf("returned to the window\n");
        close->click();
    } else if (scenario == "error-while-ending") {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            zelvo::app::Guarded([] { throw std::runtime_error("while ending"); });
        });
        window->close();
    } else if (answer == "BitBtn1") {
        QTest::mouseClick(close, Qt::LeftButton);
    } else if (answer == "Alt+C") {
        QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
    }
}

std::unique_ptr<zelvo::app::Tfzelvo> CreateWindow(zelvo::NumberSettings settings) {
    WatchForDialogs();
    if (scenario == "fail-creating-window") {
        throw std::runtime_error("Form resource TFZELVO not found");
    }
    auto window = std::make_unique<zelvo::app::Tfzelvo>(settings);
    new PaintWatcher(window.get());
    QTimer::singleShot(0, window.get(), [window = window.get()] { DriveWindow(window); });
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    scenario = QString::fromLatin1(argv[1]);
    answer = argc > 2 ? QString::fromLatin1(argv[2]) : QString();

    zelvo::app::StartupSteps steps = zelvo::app::StartupSteps::Defaults();
    if (scenario == "fail-loading-settings") {
        steps.loadNumberSettings = []() -> zelvo::NumberSettings {
            throw std::runtime_error("no locale");
        };
    }
    steps.createMainWindow = CreateWindow;
    return zelvo::app::RunProgram(argc, argv, steps);
}
