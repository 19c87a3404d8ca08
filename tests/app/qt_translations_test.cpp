// SPDX-License-Identifier: MIT
// Qt's own texts on a German desktop: the edit fields' context menu comes from
// Qt's translations, while the program's texts and its layout stay as they are.
#include "qt_translations.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTranslator>
#include <memory>

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void the_edit_context_menu_is_german();
    void a_right_to_left_translation_leaves_the_layout_left_to_right();
};

void QtTranslationsTest::initTestCase() {
    zelvo::app::InstallQtTranslations(*QCoreApplication::instance());
}

void QtTranslationsTest::the_edit_context_menu_is_german() {
    QLineEdit edit(QStringLiteral("0"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // "&Kopieren\tStrg+C": the shortcut's key names are Qt's texts too, and
        // which shortcuts there are depends on the platform.
        const QStringList textAndShortcut = action->text().split('\t');
        texts << textAndShortcut.front();
        if (textAndShortcut.size() > 1) {
            QVERIFY2(textAndShortcut.back().startsWith("Strg+"), qPrintable(action->text()));
        }
    }
    // Separators have no text.
    QCOMPARE(texts, QStringList({"&Rückgängig", "Wieder&herstellen", "", "&Ausschneiden",
                                 "&Kopieren", "Einf&ügen", "Löschen", "", "Alles auswählen"}));
}

void QtTranslationsTest::a_right_to_left_translation_leaves_the_layout_left_to_right() {
    QTranslator hebrew;
    QVERIFY(hebrew.load(QStringLiteral("qtbase_he"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&hebrew);
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCoreApplication::removeTranslator(&hebrew);
}

int main(int argc, char* argv[]) {
    // The desktop's languages as a German user has them, read by Qt at start.
    // Windows takes them from the user's settings instead: there the suite
    // starts the test as a German Windows user.
    qputenv("LANGUAGE", "de_DE:de");
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication application(argc, argv);
    QtTranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_translations_test.moc"
