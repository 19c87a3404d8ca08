// SPDX-License-Identifier: MIT
#include "application.h"

#include <QFileInfo>

#include "accessible_roles.h"
#include "error_reporting.h"
#include "icons.h"
#include "qt_translations.h"
#if defined(Q_OS_WIN)
#include "regional_settings_windows.h"
#endif

namespace zelvo::app {

namespace {

Application* Instance() { return qobject_cast<Application*>(QCoreApplication::instance()); }

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(MainIcon());
    // Lets the desktop match the window to the installed desktop entry and its icon.
    setDesktopFileName(QStringLiteral(PZELVO_APP_ID));
    InstallAccessibleRoles();
    InstallQtTranslations(*this);
#if defined(Q_OS_WIN)
    ReloadNumberSettingsOnSystemChange(*this);
#endif
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { terminating_ = true; });
    initialised_ = true;
}

Application::~Application() { terminating_ = true; }

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}

QString Application::title() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

bool Application::canShowDialogs() {
    const Application* application = Instance();
    return application != nullptr && application->initialised_ && !application->terminating_ &&
           !QCoreApplication::closingDown();
}

}  // namespace zelvo::app
