// SPDX-License-Identifier: MIT
#include "qt_translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelvo::app {

void InstallQtTranslations(QCoreApplication& application) {
    // A translation of Qt's names its language's direction, which would turn
    // the fields' text to the right and the close button's glyph to the right
    // of its caption. The window stays as designed, whatever the language;
    // pinning the direction in force keeps Qt's -reverse working.
    QGuiApplication::setLayoutDirection(QGuiApplication::layoutDirection());
    auto* translator = new QTranslator(&application);
    // Tries each of the user's interface languages in their order of
    // preference, as the system gives them: on Linux LANGUAGE, then LC_ALL,
    // LC_MESSAGES and LANG; on Windows the user's display languages.
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace zelvo::app
