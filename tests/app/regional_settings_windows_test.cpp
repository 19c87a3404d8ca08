// SPDX-License-Identifier: MIT
// The Windows regional settings: the separators come from the user's settings,
// and a WM_SETTINGCHANGE for "intl" makes the window load them again, while
// other setting changes leave them alone. Runs as a Windows program (Wine).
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

void SetSeparators(const QString& decimal, const QString& thousands) {
    WriteValue(L"sDecimal", decimal.toStdWString());
    WriteValue(L"sThousand", thousands.toStdWString());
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
    void separators_come_from_the_users_regional_settings_data();
    void separators_come_from_the_users_regional_settings();
    void a_change_of_the_regional_settings_reloads_them();
    void other_setting_changes_leave_the_separators();

private:
    std::optional<std::wstring> savedDecimal_;
    std::optional<std::wstring> savedThousands_;
};

void RegionalSettingsWindowsTest::initTestCase() {
    zelvo::app::ReloadNumberSettingsOnSystemChange(*QCoreApplication::instance());
}

void RegionalSettingsWindowsTest::init() {
    savedDecimal_ = ReadValue(L"sDecimal");
    savedThousands_ = ReadValue(L"sThousand");
}

void RegionalSettingsWindowsTest::cleanup() {
    WriteValue(L"sDecimal", savedDecimal_);
    WriteValue(L"sThousand", savedThousands_);
}

void RegionalSettingsWindowsTest::separators_come_from_the_users_regional_settings_data() {
    QTest::addColumn<QString>("sDecimal");
    QTest::addColumn<QString>("sThousand");
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addRow("German") << ","
                            << "." << ',' << '.';
    QTest::addRow("US English") << "."
                                << "," << '.' << ',';
    QTest::addRow("no-break space between groups") << "," << QString(QChar(0x00a0)) << ',' << ' ';
    // Four characters do not fit the system's four-unit buffer: a failed query.
    QTest::addRow("too long for the buffer") << "abcd"
                                             << "wxyz" << '.' << ',';
    QTest::addRow("empty") << ""
                           << "" << '.' << ',';
}

void RegionalSettingsWindowsTest::separators_come_from_the_users_regional_settings() {
    QFETCH(QString, sDecimal);
    QFETCH(QString, sThousand);
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    SetSeparators(sDecimal, sThousand);
    QCOMPARE(zelvo::app::LoadWindowsNumberSettings(), (NumberSettings{decimal, thousands}));
}

void RegionalSettingsWindowsTest::a_change_of_the_regional_settings_reloads_them() {
    SetSeparators(".", ",");
    zelvo::app::Tfzelvo window(zelvo::app::LoadWindowsNumberSettings());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SetSeparators(",", ".");
    QCOMPARE(window.numberSettings(), (NumberSettings{'.', ','}));
    Announce(window, L"intl");
    QCOMPARE(window.numberSettings(), (NumberSettings{',', '.'}));
}

void RegionalSettingsWindowsTest::other_setting_changes_leave_the_separators() {
    SetSeparators(".", ",");
    zelvo::app::Tfzelvo window(zelvo::app::LoadWindowsNumberSettings());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SetSeparators(",", ".");
    Announce(window, L"Environment");
    Announce(window, nullptr);
    QCOMPARE(window.numberSettings(), (NumberSettings{'.', ','}));
}

QTEST_MAIN(RegionalSettingsWindowsTest)
#include "regional_settings_windows_test.moc"
