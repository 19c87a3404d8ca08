// SPDX-License-Identifier: MIT
#include "window_controls.h"

#include <QLineEdit>

#include "result_fields.h"

// Reads a window's result fields and builds the list to compare them with. Both functions walk
// kResultFields, so equal positions in the two lists belong to the same field.
QStringList ResultTexts(const QWidget& window) {
    QStringList texts;
    for (const zelvo::ResultField& field : zelvo::kResultFields) {
        texts << FindControl<QLineEdit>(window, field.objectName)->text();
    }
    return texts;
}

QStringList ExpectedResultTexts(const QHash<QString, QString>& shown) {
    QStringList texts;
    qsizetype named = 0;
    for (const zelvo::ResultField& field : zelvo::kResultFields) {
        const QString name = QString::fromLatin1(field.objectName.data(),
                                                 static_cast<qsizetype>(field.objectName.size()));
        // Counts the keys that match a table row. With distinct object names in the table, a total
        // below shown.size() means that some key, perhaps misspelt, matched none.
        named += shown.contains(name) ? 1 : 0;
        texts << shown.value(name, QStringLiteral("-"));
    }
    if (named != shown.size()) {
        qFatal("an expectation names a field that is no result field: %s",
               qPrintable(QStringList(shown.keys()).join(QStringLiteral(", "))));
    }
    return texts;
}
