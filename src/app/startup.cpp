#include "startup.h"

#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "application.h"
#include "error_reporting.h"
#include "regional_settings.h"
#include "uzelvo.h"

namespace zelvo::app {

namespace {

struct QtMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// Qt's messages while the application object is being set up. Without a
// display Qt prints several lines and aborts; the user gets one line instead.
std::vector<QtMessage> startupMessages;
QByteArray programName;

std::string NoDisplayDetail() {
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty()) {
        return "DISPLAY and WAYLAND_DISPLAY are unset";
    }
    return display.isEmpty() ? "WAYLAND_DISPLAY=" + wayland.toStdString()
                             : "DISPLAY=" + display.toStdString();
}

void CollectStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open a display to show its window on (%s)\n",
                     programName.constData(), NoDisplayDetail().c_str());
        std::fflush(nullptr);
        std::_Exit(kStartupFailureExitCode);
    }
    startupMessages.push_back({type, context.category ? context.category : "", text});
}

// Sets up the application object; Qt's messages meanwhile are held back and
// passed on once it has succeeded.
std::unique_ptr<Application> OpenApplication(int& argc, char** argv) {
    programName = QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "pzelvo"))
                      .completeBaseName()
                      .toLocal8Bit();
    const QtMessageHandler previous = qInstallMessageHandler(CollectStartupMessage);
    auto application = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(previous);
    for (const QtMessage& message : startupMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    startupMessages.clear();
    return application;
}

}  // namespace

StartupSteps StartupSteps::Defaults() {
    return {
        .loadNumberSettings = LoadNumberSettings,
        .createMainWindow =
            [](zelvo::NumberSettings settings) { return std::make_unique<Tfzelvo>(settings); },
    };
}

int RunProgram(int& argc, char** argv, const StartupSteps& steps) {
    // Declared in this order so that the window goes before the application.
    std::unique_ptr<Application> application;
    std::unique_ptr<Tfzelvo> window;
    try {
        const zelvo::NumberSettings settings = steps.loadNumberSettings();
        application = OpenApplication(argc, argv);
        window = steps.createMainWindow(settings);
        window->show();
        // Without a window manager nothing else gives the window the focus.
        window->activateWindow();
    } catch (...) {
        HandleCurrentException();
        return kStartupFailureExitCode;
    }
    return application->exec();
}

}  // namespace zelvo::app
