#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <string_view>

#include "solve.h"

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

// The texts of the window's result fields, in the order of kResultFields.
[[nodiscard]] QStringList ResultTexts(const QWidget& window);

// What the result fields show for `solution`, in the same order; a test names
// only the fields a run writes: ExpectedResultTexts({.x12 = "-1,00"}).
[[nodiscard]] QStringList ExpectedResultTexts(const zelvo::Solution& solution);
