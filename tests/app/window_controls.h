#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

// A control of the window by its object name; a test that asks for a name the
// form does not hold stops at once instead of dereferencing null.
template <typename T>
T* FindControl(const QWidget& window, std::string_view name) {
    const QString objectName =
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    T* found = window.findChild<T*>(objectName);
    if (found == nullptr) {
        qFatal("the window has no control %s", qPrintable(objectName));
    }
    return found;
}
