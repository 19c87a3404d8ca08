// SPDX-License-Identifier: MIT
// The Windows regional settings: start-up puts the thread on the user's
// locale and takes the separators from it through the system; a
// WM_SETTINGCHANGE for "intl" makes the window load them again, under Wine
// from the registry, which the process's own copy of them does not follow;
// other setting changes leave them alone. Runs as a Windows program (Wine);
// the real program's start under each setting is run-program-tests' part.
#include "regional_settings_windows.h"

#include <qt_windows.h>

#include <QTest>
#include <optional>

#include "uzelvo.h"

using zelvo::NumberSettings;

namespace {

constexpr const wchar_t* kInternational = L"Control Panel\\International";

std::optional<std::wstring> ReadValue(const wchar_t* name) {
    wchar_t buffer[256] = {};
    DWORD bytes = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, kInternational, name, RRF_RT_REG_SZ, nullptr, buffer,
                     &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(buffer);
}

void WriteValue(const wchar_t* name, const std::optional<std::wstring>& value) {
    if (!value) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kInternational, name);
        return;
    }
    RegSetKeyValueW(HKEY_CURRENT_USER, kInternational, name, REG_SZ, value->c_str(),
                    static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
}

// As another process would change them: in the registry alone.
void SetSeparators(const QString& decimal, const QString& thousands) {
    WriteValue(L"sDecimal", decimal.toStdWString());
    WriteValue(L"sThousand", thousands.toStdWString());
}

// As the control panel changes them, through the system.
bool SetSeparatorsThroughSystem(const QString& decimal, const QString& thousands) {
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal.toStdWString().c_str()) &&
           SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands.toStdWString().c_str());
}

void Announce(const zelvo::app::Tfzelvo& window, const wchar_t* area) {
    SendMessageW(reinterpret_cast<HWND>(window.winId()), WM_SETTINGCHANGE, 0,
                 reinterpret_cast<LPARAM>(area));
}

}  // namespace

class RegionalSettingsWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void the_thread_locale_gives_the_users_separators_data();
    void the_thread_locale_gives_the_users_separators();
    void a_reload_under_wine_reads_the_registry_data();
    void a_reload_under_wine_reads_the_registry();
    void a_change_of_the_regional_settings_reloads_them();
    void other_setting_changes_leave_the_separators();

private:
    std::optional<std::wstring> savedDecimal_;
    std::optional<std::wstring> savedThousands_;
};

void RegionalSettingsWindowsTest::initTestCase() {
    // Start-up's load: whatever locale the thread had, it must be on the
    // user's afterwards.
    const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
    const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    QVERIFY(SetThreadLocale(GetUserDefaultLCID() == german ? english : german));
    QVERIFY(GetThreadLocale() != GetUserDefaultLCID());
    static_cast<void>(zelvo::app::SetUpWindowsNumberSettings());
    QCOMPARE(GetThreadLocale(), GetUserDefaultLCID());
    zelvo::app::ReloadNumberSettingsOnSystemChange(*QCoreApplication::instance());
}

void RegionalSettingsWindowsTest::init() {
    savedDecimal_ = ReadValue(L"sDecimal");
    savedThousands_ = ReadValue(L"sThousand");
}

void RegionalSettingsWindowsTest::cleanup() {
    if (savedDecimal_ && savedThousands_) {
        QVERIFY(SetSeparatorsThroughSystem(QString::fromStdWString(*savedDecimal_),
                                           QString::fromStdWString(*savedThousands_)));
    }
    WriteValue(L"sDecimal", savedDecimal_);
    WriteValue(L"sThousand", savedThousands_);
}

// The separators a user sets and the pair the program takes from them; both
// ways of reading the settings must agree on these.
static void AddSeparatorsAUserSets() {
    QTest::addColumn<QString>("sDecimal");
    QTest::addColumn<QString>("sThousand");
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addRow("German") << ","
                            << "." << ',' << '.';
    QTest::addRow("US English") << "."
                                << "," << '.' << ',';
    QTest::addRow("no-break space between groups") << "," << QString(QChar(0x00a0)) << ',' << ' ';
}

void RegionalSettingsWindowsTest::the_thread_locale_gives_the_users_separators_data() {
    AddSeparatorsAUserSets();
}

void RegionalSettingsWindowsTest::the_thread_locale_gives_the_users_separators() {
    QFETCH(QString, sDecimal);
    QFETCH(QString, sThousand);
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QVERIFY(SetSeparatorsThroughSystem(sDecimal, sThousand));
    QCOMPARE(zelvo::app::ThreadLocaleNumberSettings(), (NumberSettings{decimal, thousands}));
}

void RegionalSettingsWindowsTest::a_reload_under_wine_reads_the_registry_data() {
    AddSeparatorsAUserSets();
    // Four characters and more do not fit the four-unit buffer: a failed query.
    QTest::addRow("four characters") << ",,,,"
                                     << "...." << '.' << ',';
    QTest::addRow("five characters") << ",,,,,"
                                     << "....." << '.' << ',';
    QTest::addRow("empty") << ""
                           << "" << '.' << ',';
}

void RegionalSettingsWindowsTest::a_reload_under_wine_reads_the_registry() {
    QFETCH(QString, sDecimal);
    QFETCH(QString, sThousand);
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    // The process's own copy holds other values than the registry, as after
    // another process changed the settings.
    QVERIFY(SetSeparatorsThroughSystem("'", "'"));
    SetSeparators(sDecimal, sThousand);
    QCOMPARE(zelvo::app::RegistryNumberSettings(), (NumberSettings{decimal, thousands}));
    QCOMPARE(zelvo::app::ReloadWindowsNumberSettings(), (NumberSettings{decimal, thousands}));
}

void RegionalSettingsWindowsTest::a_change_of_the_regional_settings_reloads_them() {
    SetSeparators(".", ",");
    zelvo::app::Tfzelvo window(zelvo::app::ReloadWindowsNumberSettings());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SetSeparators(",", ".");
    QCOMPARE(window.numberSettings(), (NumberSettings{'.', ','}));
    Announce(window, L"intl");
    QCOMPARE(window.numberSettings(), (NumberSettings{',', '.'}));
}

void RegionalSettingsWindowsTest::other_setting_changes_leave_the_separators() {
    SetSeparators(".", ",");
    zelvo::app::Tfzelvo window(zelvo::app::ReloadWindowsNumberSettings());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SetSeparators(",", ".");
    Announce(window, L"Environment");
    Announce(window, nullptr);
    QCOMPARE(window.numberSettings(), (NumberSettings{'.', ','}));
}

QTEST_MAIN(RegionalSettingsWindowsTest)
#include "regional_settings_windows_test.moc"
