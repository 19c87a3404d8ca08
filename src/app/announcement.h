// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace zelvo::app {

// The text a screen reader was last told by an Announcement.
class AnnouncedText : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

private:
    QString text_;
};

// Tells a screen reader a text that the window shows away from the focus,
// without moving the focus or changing anything on the screen. Qt 6.4 has no
// call for that; what reaches the screen reader is what a status bar does
// when a notification in it appears: the window's status area, which is not
// drawn and which no tree of the window's controls lists, shows the text as a
// notification. Orca speaks such a notification by its name alone, each time
// it appears, even with the same text. On Windows, where Qt's UI Automation
// bridge passes on no notification object, the text goes out as a change of
// the focused control's value, which the bridge raises as a UI Automation
// notification event.
class Announcement : public QObject {
    Q_OBJECT

public:
    // The status area of `window`.
    explicit Announcement(QWidget* window);

    void announce(const QString& text);

private:
    AnnouncedText* message_;
};

}  // namespace zelvo::app
