// SPDX-License-Identifier: MIT
// Every locale Qt knows, through the separator choice: which characters the
// locales hand over and which bytes they become, and that a value typed with
// at most two decimals is written so that it reads back to the same binary32.

#include <QLocale>
#include <QMap>
#include <QStringList>
#include <QTest>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "number_settings.h"
#include "number_to_text.h"
#include "text_to_number.h"

namespace {

// Two data-driven tests compare ChooseNumberSettings with fixed rows, one through named locales
// and one through bare string pairs. A third takes one row per locale that Qt lists, checks the
// round trip and adds the locale's choices to summaries held as members. Qt Test runs all rows on
// the same object, so the summaries build up from row to row until cleanupTestCase prints them.
std::optional<std::u16string_view> AsLocaleValue(const QString& value) {
    return std::u16string_view(reinterpret_cast<const char16_t*>(value.utf16()),
                               static_cast<std::size_t>(value.size()));
}

zelvo::NumberSettings SettingsOf(const QLocale& locale) {
    // The views point into temporary strings, which live until this full expression ends and so
    // outlast the call.
    return zelvo::ChooseNumberSettings(AsLocaleValue(locale.decimalPoint()),
                                       AsLocaleValue(locale.groupSeparator()));
}

// Language alone would not tell locales apart, so script and territory are joined to it: German in
// Germany becomes "de-Latn-DE".
QString LocaleId(const QLocale& locale) {
    return QLocale::languageToCode(locale.language()) + '-' +
           QLocale::scriptToCode(locale.script()) + '-' +
           QLocale::territoryToCode(locale.territory());
}

QString CodePoints(const QString& value) {
    QStringList points;
    // Walks UTF-16 units, so a no-break space gives "U+00A0" and a character above U+FFFF would
    // give its two surrogates.
    for (const QChar c : value) points << QString::asprintf("U+%04X", c.unicode());
    return points.isEmpty() ? QStringLiteral("(empty)") : points.join(' ');
}

// Which locale strings became which byte, to show the rows of the mapping the
// locales take.
struct MappingUse {
    int locales = 0;
    QStringList examples;
};
using MappingSummary = QMap<QString, MappingUse>;

void Record(MappingSummary& summary, const QString& key, const QString& localeId) {
    // The first use of a key inserts an entry with a count of zero and no examples.
    MappingUse& use = summary[key];
    ++use.locales;
    // The count goes on after the fourth example; only the list stops growing, which keeps the
    // printed lines short.
    if (use.examples.size() < 4) use.examples << localeId;
}

void Print(const char* title, const MappingSummary& summary) {
    qInfo("%s", title);
    // QMap iterates in key order, so the report does not depend on the order in which locales were
    // recorded.
    for (auto it = summary.begin(); it != summary.end(); ++it) {
        qInfo("  %-22s %4d locales, e.g. %s", qPrintable(it.key()), it.value().locales,
              qPrintable(it.value().examples.join(", ")));
    }
}

}  // namespace

class LocaleSeparatorsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its rows by the suffix "_data", so the two names must change
    // together.
    void knownLocalesTakeTheirRowOfTheMapping_data();
    void knownLocalesTakeTheirRowOfTheMapping();
    void separatorsThatWouldBeEqualAreMadeDistinct_data();
    void separatorsThatWouldBeEqualAreMadeDistinct();
    void everyLocaleReadsBackWhatItWrites_data();
    void everyLocaleReadsBackWhatItWrites();
    void cleanupTestCase();

private:
    // The three summaries and the counter are filled by everyLocaleReadsBackWhatItWrites alone.
    MappingSummary decimalUses_;
    MappingSummary groupUses_;
    MappingSummary pairUses_;
    int locales_ = 0;
};

void LocaleSeparatorsTest::knownLocalesTakeTheirRowOfTheMapping_data() {
    // QFETCH looks columns up by name and type, so these declarations must agree with the fetches
    // in the test function.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimalValue");
    QTest::addColumn<QString>("groupValue");
    QTest::addColumn<char>("decimalSeparator");
    QTest::addColumn<char>("thousandsSeparator");

    QTest::newRow("ASCII characters are taken as they are (de_DE)") << "de_DE"
                                                                    << ","
                                                                    << "." << ',' << '.';
    QTest::newRow("no-break space becomes a blank (ru_RU)")
        << "ru_RU"
        << "," << QString(QChar(0x00a0)) << ',' << ' ';
    QTest::newRow("narrow no-break space becomes a blank (fr_FR)")
        << "fr_FR"
        << "," << QString(QChar(0x202f)) << ',' << ' ';
    QTest::newRow("Arabic separators become comma and apostrophe (ar_EG)")
        << "ar_EG" << QString(QChar(0x066b)) << QString(QChar(0x066c)) << ',' << '\'';
    QTest::newRow("right single quotation mark falls back to the default (de_CH)")
        << "de_CH"
        << "." << QString(QChar(0x2019)) << '.' << ',';
    // The same quotation mark gives ',' in the de_CH row. Here ',' is already the decimal
    // separator, so the expected group separator is '.'.
    QTest::newRow("a fallback equal to the decimal separator gives way to \".\" (wae_CH)")
        << "wae_CH"
        << "," << QString(QChar(0x2019)) << ',' << '.';
    QTest::newRow("reversed comma falls back to the default (ff_Adlm_SN)")
        << "ff_Adlm_SN"
        << "." << QString(QChar(0x2e41)) << '.' << ',';
}

void LocaleSeparatorsTest::knownLocalesTakeTheirRowOfTheMapping() {
    QFETCH(QString, locale);
    QFETCH(QString, decimalValue);
    QFETCH(QString, groupValue);
    QFETCH(char, decimalSeparator);
    QFETCH(char, thousandsSeparator);

    // QLocale does not fail on a name it has no data for but takes another locale, so its strings
    // are compared with the row before the settings are.
    const QLocale qtLocale(locale);
    // The example only proves the row while Qt still hands over these strings.
    QCOMPARE(qtLocale.decimalPoint(), decimalValue);
    QCOMPARE(qtLocale.groupSeparator(), groupValue);
    const zelvo::NumberSettings settings = SettingsOf(qtLocale);
    QCOMPARE(settings.decimalSeparator, decimalSeparator);
    QCOMPARE(settings.thousandsSeparator, thousandsSeparator);
}

void LocaleSeparatorsTest::separatorsThatWouldBeEqualAreMadeDistinct_data() {
    QTest::addColumn<QString>("decimalValue");
    QTest::addColumn<QString>("groupValue");
    QTest::addColumn<char>("decimalSeparator");
    QTest::addColumn<char>("thousandsSeparator");
    // These rows pass strings directly, so a clash can be tested whether or not a locale has it.
    QTest::newRow("both \",\": \".\" groups") << ","
                                              << "," << ',' << '.';
    QTest::newRow("both \".\": \",\" groups") << "."
                                              << "." << '.' << ',';
    // The two characters differ, but both become a blank, so the clash appears only after the
    // mapping.
    QTest::newRow("both blanks: \",\" groups")
        << QString(QChar(0x00a0)) << QString(QChar(0x202f)) << ' ' << ',';
    // Here one apostrophe is taken as it is and the other comes from the Arabic thousands
    // separator.
    QTest::newRow("both apostrophes: \",\" groups") << "'" << QString(QChar(0x066c)) << '\'' << ',';
}

void LocaleSeparatorsTest::separatorsThatWouldBeEqualAreMadeDistinct() {
    QFETCH(QString, decimalValue);
    QFETCH(QString, groupValue);
    QFETCH(char, decimalSeparator);
    QFETCH(char, thousandsSeparator);
    const zelvo::NumberSettings settings =
        zelvo::ChooseNumberSettings(AsLocaleValue(decimalValue), AsLocaleValue(groupValue));
    QCOMPARE(settings.decimalSeparator, decimalSeparator);
    QCOMPARE(settings.thousandsSeparator, thousandsSeparator);
}

void LocaleSeparatorsTest::everyLocaleReadsBackWhatItWrites_data() {
    QTest::addColumn<QLocale>("locale");
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // The row carries the locale's id, so a failure names the locale. The id is passed as an
    // argument because addRow takes a printf format.
    for (const QLocale& locale : all) QTest::addRow("%s", qPrintable(LocaleId(locale))) << locale;
}

void LocaleSeparatorsTest::everyLocaleReadsBackWhatItWrites() {
    QFETCH(QLocale, locale);
    const zelvo::NumberSettings settings = SettingsOf(locale);
    const QString id = LocaleId(locale);
    const QChar decimalSeparator(settings.decimalSeparator);
    const QChar thousandsSeparator(settings.thousandsSeparator);
    // Counting and recording come before the checks, so a locale that fails them still appears in
    // the summaries.
    ++locales_;
    // A key joins source and result, such as "U+002C -> ','", so one string mapped to two
    // different bytes would show as two lines.
    Record(decimalUses_, CodePoints(locale.decimalPoint()) + " -> '" + decimalSeparator + "'", id);
    Record(groupUses_, CodePoints(locale.groupSeparator()) + " -> '" + thousandsSeparator + "'",
           id);
    Record(pairUses_, QStringLiteral("\"%1\" \"%2\"").arg(decimalSeparator, thousandsSeparator),
           id);
    // A written number must read one way only.
    QVERIFY(settings.decimalSeparator != settings.thousandsSeparator);

    // Values as typed with at most two decimals, below 1000 so that the text
    // written holds no thousands separator, which reading refuses.
    const float typed[] = {12.5f, -0.13f, 0.01f, -0.5f, 3.14f, 999.99f, -999.99f,
                           0.1f,  100.0f, -7.3f, 0.05f, 0.0f,  42.0f,   -12.34f};
    for (const float value : typed) {
        const std::string text = zelvo::NumberToText(value, settings);
        const auto readBack = static_cast<float>(zelvo::TextToNumber(text, settings));
        // Comparing bits is stricter than ==, which would accept -0 for 0.
        if (std::bit_cast<std::uint32_t>(readBack) != std::bit_cast<std::uint32_t>(value)) {
            // QFAIL returns from the function, so the first bad value ends this locale's row. Nine
            // significant digits are enough to tell any two binary32 values apart.
            QFAIL(qPrintable(QStringLiteral("%1 written as \"%2\" reads back as %3")
                                 .arg(double(value), 0, 'g', 9)
                                 .arg(QString::fromStdString(text))
                                 .arg(double(readBack), 0, 'g', 9)));
        }
    }
}

// Qt Test calls this once after the last test function. When only other tests were selected, it
// reports zero locales and prints empty summaries.
void LocaleSeparatorsTest::cleanupTestCase() {
    qInfo("%d locales, %lld distinct separator pairs", locales_,
          static_cast<long long>(pairUses_.size()));
    Print("decimal separator chosen from the locale's string:", decimalUses_);
    Print("thousands separator chosen from the locale's string:", groupUses_);
    Print("pairs (decimal, thousands):", pairUses_);
}

// The test needs only a QCoreApplication, so it runs without a display.
QTEST_GUILESS_MAIN(LocaleSeparatorsTest)
#include "locale_separators_test.moc"
