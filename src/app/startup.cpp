// SPDX-License-Identifier: MIT
#include "startup.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "accessibility.h"
#include "application.h"
#include "command_line.h"
#include "error_reporting.h"
#include "icons.h"
#include "program_name.h"
#include "qt_translations.h"
#include "regional_settings.h"
#include "uzelvo.h"
#if defined(Q_OS_WIN)
#include "regional_settings_windows.h"
#endif

namespace zelvo::app {

namespace {

struct QtMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// Qt's messages while the application object is being set up. Without a
// display Qt prints several lines and aborts; the user gets one line instead,
// with the platform's own reason from these messages.
std::vector<QtMessage> startupMessages;

std::string NoDisplayDetail() {
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty()) {
        return "DISPLAY and WAYLAND_DISPLAY are unset";
    }
    return display.isEmpty() ? "WAYLAND_DISPLAY=" + wayland.toStdString()
                             : "DISPLAY=" + display.toStdString();
}

// "could not connect to display; Could not load the Qt platform plugin ...",
// or the first line of the fatal message when Qt said nothing before it.
QString PlatformReason(const QString& fatalText) {
    QStringList reasons;
    for (const QtMessage& message : startupMessages) {
        reasons << message.text.simplified();
    }
    if (reasons.isEmpty()) {
        reasons << fatalText.section(u'\n', 0, 0).simplified();
    }
    return reasons.join(QStringLiteral("; "));
}

void CollectStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const QByteArray line =
            QStringLiteral("%1: cannot open a display to show its window on (%2): %3")
                .arg(ProgramName(), QString::fromStdString(NoDisplayDetail()), PlatformReason(text))
                .toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
        std::fflush(nullptr);
        std::_Exit(kErrorExitCode);
    }
    startupMessages.push_back({type, context.category ? context.category : "", text});
}

// Creates the application object and sets it up; Qt's messages while it
// connects to the display are held back and passed on once it has.
std::unique_ptr<Application> OpenApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(CollectStartupMessage);
    auto application = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(previous);
    for (const QtMessage& message : startupMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    startupMessages.clear();
    SetUpApplication(*application);
    return application;
}

}  // namespace

void SetUpApplication(QApplication& application) {
    QApplication::setWindowIcon(MainIcon());
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PZELVO_APP_ID));
    InstallAccessibility();
    InstallQtTranslations(application);
#if defined(Q_OS_WIN)
    ReloadNumberSettingsOnSystemChange(application);
#endif
    ShowErrorsInDialogs(application, []() -> QWidget* { return fzelvo; });
}

StartupSteps StartupSteps::Defaults() {
    return {
        .loadNumberSettings = LoadNumberSettings,
        .createMainWindow =
            [](zelvo::NumberSettings settings) { return std::make_unique<Tfzelvo>(settings); },
    };
}

int RunProgram(int& argc, char** argv, const StartupSteps& steps) {
    if (const std::optional<int> exitCode = AnswerProgramOptions(argc, argv)) {
        return *exitCode;
    }
    // Declared in this order so that the window goes before the application.
    std::unique_ptr<Application> application;
    std::unique_ptr<Tfzelvo> window;
    try {
        const zelvo::NumberSettings settings = steps.loadNumberSettings();
        application = OpenApplication(argc, argv);
        // Qt and its platform plugin have taken the options they know; which
        // those are depends on the platform, so only now can one be unknown.
        if (const std::optional<int> exitCode = RejectUnknownOption(argc, argv)) {
            return *exitCode;
        }
        window = steps.createMainWindow(settings);
        window->show();
        // Without a window manager nothing else gives the window the focus.
        window->activateWindow();
    } catch (...) {
        // Before the application is set up no dialog can show the error.
        if (application == nullptr) {
            WriteCurrentErrorLine();
        } else {
            HandleCurrentException();
        }
        return kErrorExitCode;
    }
    return application->exec();
}

}  // namespace zelvo::app
