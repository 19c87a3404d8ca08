// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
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

// The texts of the window's result fields, in the order of kResultFields.
[[nodiscard]] QStringList ResultTexts(const QWidget& window);

// What the result fields should show, in the same order: `shown` maps the
// object names of the fields a run writes to their texts, and every other
// field shows "-"; a name that is no result field stops the test. Written out
// by name, it does not take the table's word for which value goes where:
// ExpectedResultTexts({{"ex12", "-1,00"}}).
[[nodiscard]] QStringList ExpectedResultTexts(const QHash<QString, QString>& shown);
