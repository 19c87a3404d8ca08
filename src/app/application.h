// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>

namespace zelvo::app {

// The application object: the program's icon, its title, and the last line of
// defence that keeps an exception from unwinding through Qt's event loop.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Reports an exception that escaped event delivery and carries on; our own
    // handlers catch theirs before it gets this far.
    bool notify(QObject* receiver, QEvent* event) override;

    // The executable's file name without folder and last extension: renaming
    // the file renames the program. It captions the error dialog.
    [[nodiscard]] static QString title();

    // True once the application object is set up and until its event loop
    // has ended: only then may the program show an error dialog.
    [[nodiscard]] static bool canShowDialogs();

private:
    bool initialised_ = false;
    bool terminating_ = false;
};

}  // namespace zelvo::app
