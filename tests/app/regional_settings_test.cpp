// SPDX-License-Identifier: MIT
// Where the separators come from: the locale's strings turned into bytes, and
// the locale read afresh from the environment at every load on Linux.
#include "regional_settings.h"

#include <QTest>

using zelvo::NumberSettings;

// Checks two ways to the separators: NumberSettingsOf is given a QLocale directly, while
// LoadNumberSettings has to find the locale through the environment. Qt Test runs each check once
// per row of the table with the same name plus "_data". Around every row init saves the three
// locale variables and cleanup puts them back, so no row sees what an earlier one set.
class RegionalSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void separators_follow_the_locale_data();
    void separators_follow_the_locale();
    void the_locale_comes_from_lc_all_then_lc_numeric_then_lang_data();
    void the_locale_comes_from_lc_all_then_lc_numeric_then_lang();

private:
    // A null value means the variable was unset, an empty one that it was set to nothing; cleanup
    // relies on the difference.
    QHash<QByteArray, QByteArray> saved_;
};

namespace {
// The order must match the array of values in the environment test, which pairs the two by index.
const QByteArray kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
}

void RegionalSettingsTest::init() {
    for (const QByteArray& variable : kVariables) {
        saved_[variable] = qgetenv(variable.constData());
    }
}

void RegionalSettingsTest::cleanup() {
    for (const QByteArray& variable : kVariables) {
        if (saved_[variable].isNull()) {
            qunsetenv(variable.constData());
        } else {
            qputenv(variable.constData(), saved_[variable]);
        }
    }
}

void RegionalSettingsTest::separators_follow_the_locale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addRow("German") << "de_DE" << ',' << '.';
    QTest::addRow("US English") << "en_US" << '.' << ',';
    QTest::addRow("C") << "C" << '.' << ',';
    // U+202F narrow no-break space between groups becomes a blank.
    QTest::addRow("French") << "fr_FR" << ',' << ' ';
    // U+2019 right single quotation mark has no byte: the default is used.
    QTest::addRow("Swiss German") << "de_CH" << '.' << ',';
}

void RegionalSettingsTest::separators_follow_the_locale() {
    QFETCH(QString, locale);
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    const NumberSettings settings = zelvo::app::NumberSettingsOf(QLocale(locale));
    QCOMPARE(settings.decimalSeparator, decimal);
    QCOMPARE(settings.thousandsSeparator, thousands);
}

// QByteArray() is null and leaves the variable unset, while QByteArray("") sets it to nothing.
// German gives ',' and both English and C give '.', so the decimal separator alone shows which
// variable won.
void RegionalSettingsTest::the_locale_comes_from_lc_all_then_lc_numeric_then_lang_data() {
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcNumeric");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<char>("decimal");
    QTest::addRow("LC_ALL first") << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8")
                                  << QByteArray("en_US.UTF-8") << ',';
    QTest::addRow("then LC_NUMERIC")
        << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8") << ',';
    QTest::addRow("then LANG") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8") << ',';
    QTest::addRow("empty values are skipped")
        << QByteArray("") << QByteArray("") << QByteArray("de_DE") << ',';
    QTest::addRow("none set: C") << QByteArray() << QByteArray() << QByteArray() << '.';
    // LC_ALL still wins when it names the C locale: '.' is expected although LANG is German.
    QTest::addRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray() << QByteArray("de_DE") << '.';
}

void RegionalSettingsTest::the_locale_comes_from_lc_all_then_lc_numeric_then_lang() {
#if !defined(Q_OS_LINUX)
    QSKIP("the locale is read from the environment on Linux only");
#endif
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcNumeric);
    QFETCH(QByteArray, lang);
    QFETCH(char, decimal);
    const QByteArray values[] = {lcAll, lcNumeric, lang};
    for (int i = 0; i < 3; ++i) {
        if (values[i].isNull()) {
            qunsetenv(kVariables[i].constData());
        } else {
            qputenv(kVariables[i].constData(), values[i]);
        }
    }
    // All rows share one process: "none set: C" expects '.' after rows that gave ',', so a locale
    // kept from an earlier load would fail here.
    QCOMPARE(zelvo::app::LoadNumberSettings().decimalSeparator, decimal);
}

QTEST_GUILESS_MAIN(RegionalSettingsTest)

#include "regional_settings_test.moc"
