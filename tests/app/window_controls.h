#pragma once

#include <QString>
#include <QWidget>

// A control of the window by its object name; a test that asks for a name the
// form does not hold stops at once instead of dereferencing null.
template <typename T>
T* FindControl(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("the window has no control %s", name);
    }
    return found;
}
