// SPDX-License-Identifier: MIT
// Ten thousand clicks of "Berechnen" through the program's window, with random
// entries under every separator pair the locales give: every run ends solved,
// or reported in the error dialog with all result fields "-"; the entries stay
// as typed; and memory stays flat once the window is warm.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "application.h"
#include "dialog_answerer.h"
#include "error_dialog.h"
#include "error_dialog_controls.h"
#include "error_dialog_text.h"
#include "error_reporting.h"
#include "errors.h"
#include "random_entries.h"
#include "result_fields.h"
#include "solve.h"
#include "startup.h"
#include "uzelvo.h"
#include "window_controls.h"

namespace {

constexpr int kClicks = 10'000;
constexpr int kWarmUpClicks = 1'000;
constexpr long kAllowedGrowthKiB = 1024;
constexpr std::uint32_t kSeed = 20261215;
// On average, how many runs pass between two changes of the regional settings.
constexpr int kRunsPerLocaleChange = 8;

// Under AddressSanitizer the resident size counts shadow memory and the
// quarantine of freed blocks; it says nothing about our allocations there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeIsMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentSizeIsMeaningful = false;
#else
constexpr bool kResidentSizeIsMeaningful = true;
#endif
#else
constexpr bool kResidentSizeIsMeaningful = true;
#endif

// One locale for each separator pair that Qt's locales lead to: the Arabic
// separators become "," and "'", no-break spaces a blank, and wae_CH's "," for
// both gives way to "," and ".".
struct LocaleCase {
    const char* name;
    zelvo::NumberSettings settings;
};
constexpr std::array kLocales{
    LocaleCase{"en_US.UTF-8", {'.', ','}},  LocaleCase{"de_DE.UTF-8", {',', '.'}},
    LocaleCase{"fr_FR.UTF-8", {',', ' '}},  LocaleCase{"xh_ZA.UTF-8", {'.', ' '}},
    LocaleCase{"ar_EG.UTF-8", {',', '\''}}, LocaleCase{"wae_CH.UTF-8", {',', '.'}},
};

constexpr std::array kEntryFields{"eA", "eB", "eC"};
constexpr const char* kSolved = "solved";

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    qFatal("no VmRSS in /proc/self/status");
}

// What the window must show after a run: the solver's answer, or all "-"
// and the error's message in the dialog.
struct Outcome {
    QStringList results;
    QString errorMessage;
    std::string kind = kSolved;
};

Outcome ExpectedOutcome(const QStringList& entries, zelvo::NumberSettings settings) {
    try {
        const zelvo::Solution solution = zelvo::Solve(
            entries[0].toStdString(), entries[1].toStdString(), entries[2].toStdString(), settings);
        QStringList results;
        for (const zelvo::ResultField& field : zelvo::kResultFields) {
            results << QString::fromStdString(solution.*field.text);
        }
        return {results, {}};
    } catch (const zelvo::Error& error) {
        // As the dialog shows it: control characters as symbols, right-to-left
        // entries isolated.
        return {ExpectedResultTexts({}),
                QString::fromStdString(
                    zelvo::WithQuotedTextIsolated(zelvo::WithVisibleControls(error.message()))),
                std::string(error.kindName())};
    }
}

// The offscreen platform warns at every error dialog that it cannot pass a
// fixed size on to a window manager, which it does not have; ten thousand such
// lines would bury the report and exhaust Qt Test's warning limit. Every other
// message goes through.
class OffscreenSizeHintFilter {
public:
    OffscreenSizeHintFilter() { previous_ = qInstallMessageHandler(&Filter); }
    ~OffscreenSizeHintFilter() { qInstallMessageHandler(previous_); }
    OffscreenSizeHintFilter(const OffscreenSizeHintFilter&) = delete;
    OffscreenSizeHintFilter& operator=(const OffscreenSizeHintFilter&) = delete;

private:
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message != QLatin1String("This plugin does not support propagateSizeHints()")) {
            previous_(type, context, message);
        }
    }

    static inline QtMessageHandler previous_ = nullptr;
};

QStringList EntryTexts(const QWidget& window) {
    QStringList texts;
    for (const char* name : kEntryFields) {
        texts << FindControl<QLineEdit>(window, name)->text();
    }
    return texts;
}

// Each text in quotes, control characters as \xNN so that a failing entry
// shows what was typed.
QString Quoted(const QStringList& texts) {
    QStringList quoted;
    for (const QString& text : texts) {
        QString visible;
        for (const QChar c : text) {
            visible += c.unicode() < 0x20 ? QString::asprintf("\\x%02x", c.unicode()) : QString(c);
        }
        quoted << '"' + visible + '"';
    }
    return quoted.join(QStringLiteral(", "));
}

}  // namespace

class BerechnenSoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ten_thousand_random_clicks_end_solved_or_reported_without_growth();

private:
    template <typename T = QLineEdit>
    T* control(const char* name) const {
        return FindControl<T>(*window_, name);
    }
    static void changeLocale(const LocaleCase& locale);
    // What the event loop does between two clicks: paint, and delete what was
    // handed to deleteLater().
    static void runEventLoopOnce();

    std::unique_ptr<zelvo::app::Tfzelvo> window_;
};

void BerechnenSoakTest::initTestCase() {
    window_ = std::make_unique<zelvo::app::Tfzelvo>(zelvo::kGermanSettings);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void BerechnenSoakTest::cleanupTestCase() { window_.reset(); }

// The window reads the locale afresh from the environment when told of a
// change, as it is when the system announces one.
void BerechnenSoakTest::changeLocale(const LocaleCase& locale) {
    qputenv("LC_ALL", locale.name);
    QEvent localeChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &localeChange);
}

void BerechnenSoakTest::runEventLoopOnce() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BerechnenSoakTest::ten_thousand_random_clicks_end_solved_or_reported_without_growth() {
    auto* berechnen = control<QPushButton>("b_berechnen");
    const OffscreenSizeHintFilter sizeHintFilter;
    // The whole text of each error dialog since the last click, and
    // "unexpected: <title>" for any other dialog.
    QStringList dialogsShown;
    DialogAnswerer answerer;
    answerer.answerEveryDialog([&dialogsShown](QDialog& dialog) {
        auto* errorDialog = qobject_cast<zelvo::app::ErrorDialog*>(&dialog);
        if (errorDialog == nullptr) {
            dialogsShown << "unexpected: " + dialog.windowTitle();
            dialog.reject();
            return;
        }
        dialogsShown << errorDialog->wholeText();
        QTest::mouseClick(DialogButton(dialog, QStringLiteral("&OK")), Qt::LeftButton);
    });
    RandomEntries randomEntries(kSeed);
    std::mt19937 localeDice(kSeed);
    std::map<std::string, int> runsByOutcome;
    std::map<std::string, int> runsByLocale;
    const LocaleCase* locale = &kLocales[1];
    changeLocale(*locale);
    long warmKiB = 0;
    QElapsedTimer elapsed;
    elapsed.start();

    for (int click = 1; click <= kClicks; ++click) {
        if (std::uniform_int_distribution<int>(1, kRunsPerLocaleChange)(localeDice) == 1) {
            locale = &kLocales[std::uniform_int_distribution<std::size_t>(
                0, kLocales.size() - 1)(localeDice)];
            changeLocale(*locale);
        }
        QVERIFY2(window_->numberSettings() == locale->settings,
                 qPrintable(QStringLiteral("the window kept other separators after changing to ") +
                            locale->name));
        for (const char* name : kEntryFields) {
            control(name)->setText(randomEntries.next(locale->settings));
        }
        const QStringList entries = EntryTexts(*window_);
        const Outcome expected = ExpectedOutcome(entries, locale->settings);

        QTest::mouseClick(berechnen, Qt::LeftButton);
        runEventLoopOnce();

        const QStringList shown = std::exchange(dialogsShown, {});
        const QStringList results = ResultTexts(*window_);
        const bool dialogsAsExpected =
            expected.errorMessage.isEmpty()
                ? shown.isEmpty()
                : shown.size() == 1 && shown.front().startsWith(expected.errorMessage);
        if (!dialogsAsExpected || results != expected.results || EntryTexts(*window_) != entries ||
            QApplication::activeModalWidget() != nullptr || berechnen->isDown()) {
            QFAIL(
                qPrintable(QStringLiteral("click %1 under %2, entries %3\n  expected %4 %5\n"
                                          "  shown    %6, dialogs %7\n  entries now %8")
                               .arg(click)
                               .arg(QString::fromLatin1(locale->name), Quoted(entries),
                                    Quoted(expected.results), QString::fromStdString(expected.kind),
                                    Quoted(results), Quoted(shown), Quoted(EntryTexts(*window_)))));
        }
        ++runsByOutcome[expected.kind];
        ++runsByLocale[locale->name];
        if (click == kWarmUpClicks) {
            warmKiB = ResidentKiB();
        }
    }
    const long endKiB = ResidentKiB();

    qInfo("%d clicks in %lld ms, seed %u", kClicks, static_cast<long long>(elapsed.elapsed()),
          kSeed);
    for (const auto& [kind, runs] : runsByOutcome) {
        qInfo("  %-14s %5d runs", kind.c_str(), runs);
    }
    for (const auto& [name, runs] : runsByLocale) {
        qInfo("  %-14s %5d runs", name.c_str(), runs);
    }
    qInfo("VmRSS %ld KiB after %d clicks, %ld KiB after %d (%+ld KiB)%s", warmKiB, kWarmUpClicks,
          endKiB, kClicks, endKiB - warmKiB,
          kResidentSizeIsMeaningful ? "" : "; not judged under AddressSanitizer");

    // The random entries must keep reaching every path, or the soak would
    // quietly stop testing one.
    for (const char* kind : {kSolved, "EConvertError", "EOverflow", "EInvalidOp"}) {
        QVERIFY2(runsByOutcome.contains(kind), kind);
    }
    QCOMPARE(runsByLocale.size(), kLocales.size());
    if (kResidentSizeIsMeaningful) {
        QVERIFY2(endKiB - warmKiB < kAllowedGrowthKiB,
                 qPrintable(QStringLiteral("resident memory grew by %1 KiB after warm-up")
                                .arg(endKiB - warmKiB)));
    }
}

int main(int argc, char** argv) {
    zelvo::app::Application application(argc, argv);
    zelvo::app::SetUpApplication(application);
    BerechnenSoakTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "berechnen_soak_test.moc"
