// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

namespace zelvo::app {

// The application object: the last line of defence that keeps an exception
// from unwinding through Qt's event loop. Start-up sets it up (SetUpApplication).
class Application : public QApplication {
    Q_OBJECT

public:
    using QApplication::QApplication;

    // Reports an exception that escaped event delivery and carries on; our own
    // handlers catch theirs before it gets this far.
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zelvo::app
