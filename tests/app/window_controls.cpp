/*
 * Turns the result fields into two lists of texts, one read from the window's line edits and one
 * from a solution; both follow kResultFields, so they compare position by position.
 */
#include "window_controls.h"

#include <QLineEdit>

#include "result_fields.h"

QStringList ResultTexts(const QWidget& window) {
    QStringList texts;
    for (const zelvo::ResultField& field : zelvo::kResultFields) {
        texts << FindControl<QLineEdit>(window, field.objectName)->text();
    }
    return texts;
}

QStringList ExpectedResultTexts(const zelvo::Solution& solution) {
    QStringList texts;
    for (const zelvo::ResultField& field : zelvo::kResultFields) {
        texts << QString::fromStdString(solution.*field.text);
    }
    return texts;
}
