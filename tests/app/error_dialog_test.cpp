// SPDX-License-Identifier: MIT
// Errors that escape the solve command: the dialog the user reads, its
// buttons, and the window the user returns to.
#include "error_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "application.h"
#include "dialog_answerer.h"
#include "error_dialog_controls.h"
#include "error_reporting.h"
#include "errors.h"
#include "program_name.h"
#include "result_fields.h"
#include "startup.h"
#include "uzelvo.h"
#include "window_controls.h"

class ErrorDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void a_failing_entry_shows_its_message_in_the_dialog_data();
    void a_failing_entry_shows_its_message_in_the_dialog();
    void dialog_has_caption_icon_and_buttons_in_order();
    void ok_escape_enter_and_the_close_box_return_to_the_window_data();
    void ok_escape_enter_and_the_close_box_return_to_the_window();
    void typed_markup_is_shown_as_typed();
    void the_full_stop_is_appended_only_where_missing_data();
    void the_full_stop_is_appended_only_where_missing();
    void the_window_works_normally_after_an_error();
    void an_error_releases_the_mouse_grab();
    void an_error_escaping_event_delivery_is_still_reported();
    void the_window_takes_no_input_while_the_dialog_is_open();
    void the_focus_goes_straight_into_the_dialog_and_back_data();
    void the_focus_goes_straight_into_the_dialog_and_back();
    void a_long_entry_keeps_the_dialog_on_the_screen_data();
    void a_long_entry_keeps_the_dialog_on_the_screen();
    void control_characters_show_as_symbols_data();
    void control_characters_show_as_symbols();
    void right_to_left_entries_are_isolated_data();
    void right_to_left_entries_are_isolated();

private:
    QLineEdit* field(const char* name) const { return FindControl<QLineEdit>(*window_, name); }
    void enter(const QString& a, const QString& b, const QString& c);
    void clickBerechnen();
    // Answers the next dialog with `answer` after noting its text.
    void expectDialog(std::function<void(QWidget*)> answer);

    std::unique_ptr<zelvo::app::Tfzelvo> window_;
    DialogAnswerer answerer_;
    QString dialogText_;
    QString dialogTitle_;
};

void ErrorDialogTest::init() {
    answerer_.reset();
    dialogText_.clear();
    dialogTitle_.clear();
    window_ = std::make_unique<zelvo::app::Tfzelvo>(zelvo::kGermanSettings);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void ErrorDialogTest::cleanup() {
    window_.reset();
    QVERIFY2(answerer_.unexpectedDialogs().isEmpty(),
             qPrintable("unexpected dialog: " + answerer_.unexpectedDialogs().join(", ")));
    QVERIFY2(answerer_.allAnswersUsed(), "an expected dialog never appeared");
}

void ErrorDialogTest::enter(const QString& a, const QString& b, const QString& c) {
    field("eA")->setText(a);
    field("eB")->setText(b);
    field("eC")->setText(c);
}

void ErrorDialogTest::clickBerechnen() {
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("b_berechnen")),
                      Qt::LeftButton);
}

void ErrorDialogTest::expectDialog(std::function<void(QWidget*)> answer) {
    answerer_.expectDialog([this, answer = std::move(answer)](QDialog& dialog) {
        // Keyboard answers reach only the active window, and activation is queued.
        if (!QTest::qWaitForWindowActive(&dialog)) {
            qWarning("the dialog %s never became active", qPrintable(dialog.windowTitle()));
        }
        dialogText_ = DialogMessage(dialog);
        dialogTitle_ = dialog.windowTitle();
        answer(&dialog);
    });
}

// The messages themselves are the core's; here one of each way a run fails:
// a text that is no number, and a trapped floating-point fault.
void ErrorDialogTest::a_failing_entry_shows_its_message_in_the_dialog_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("firstLine");
    QTest::addRow("no number in eA")
        << QStringList{"1.5", "x", "y"} << QStringLiteral("\"1.5\" is an invalid float.");
    QTest::addRow("overflow inside the computation")
        << QStringList{"1", "1E20", "1"} << QStringLiteral("Floating point overflow.");
}

void ErrorDialogTest::a_failing_entry_shows_its_message_in_the_dialog() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, firstLine);

    enter(coefficients[0], coefficients[1], coefficients[2]);
    expectDialog([](QWidget* dialog) { DialogButton(*dialog, QStringLiteral("&OK"))->click(); });
    clickBerechnen();

    QCOMPARE(dialogText_, firstLine + kErrorDialogFixedLines);
    QCOMPARE(ResultTexts(*window_), ExpectedResultTexts({}));
    QCOMPARE(field("eA")->text(), coefficients[0]);
    QCOMPARE(field("eB")->text(), coefficients[1]);
    QCOMPARE(field("eC")->text(), coefficients[2]);
}

void ErrorDialogTest::dialog_has_caption_icon_and_buttons_in_order() {
    enter("x", "0", "0");
    bool checked = false;
    expectDialog([&checked, this](QWidget* dialog) {
        QCOMPARE(dialog->parentWidget(), window_.get());
        QVERIFY(dialog->isModal());
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("icon"))->pixmap().isNull());
        const auto* message = dialog->findChild<QLabel*>(QStringLiteral("message"));
        QCOMPARE(message->textFormat(), Qt::PlainText);
        // The dialog is the window's child, yet it keeps the desktop's font:
        // the window's label fonts stay with the window's own labels.
        QCOMPARE(message->font(), QApplication::font(message));
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        QPushButton* ok = DialogButton(*dialog, QStringLiteral("&OK"));
        QPushButton* abort = DialogButton(*dialog, QStringLiteral("Abort"));
        QVERIFY(ok->mapTo(dialog, QPoint()).x() < abort->mapTo(dialog, QPoint()).x());
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
        QVERIFY(!abort->isDefault());
        QCOMPARE(dialog->focusWidget(), ok);
        checked = true;
        ok->click();
    });
    clickBerechnen();
    QVERIFY(checked);
    // The title is the file name of this test program without its extension.
    QCOMPARE(dialogTitle_, QStringLiteral("app_error_dialog_test"));
    QCOMPARE(dialogTitle_, zelvo::app::ProgramName());
}

void ErrorDialogTest::ok_escape_enter_and_the_close_box_return_to_the_window_data() {
    QTest::addColumn<QString>("answer");
    for (const char* answer : {"click OK", "Enter", "Escape", "close box"}) {
        QTest::addRow("%s", answer) << answer;
    }
}

void ErrorDialogTest::ok_escape_enter_and_the_close_box_return_to_the_window() {
    QFETCH(QString, answer);

    enter("1E39", "0", "0");
    expectDialog([answer](QWidget* dialog) {
        if (answer == "click OK") {
            QTest::mouseClick(DialogButton(*dialog, QStringLiteral("&OK")), Qt::LeftButton);
        } else if (answer == "Enter") {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        } else if (answer == "Escape") {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        } else {
            dialog->close();
        }
    });
    clickBerechnen();
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(window_->isVisible());
    QCOMPARE(dialogText_, "Floating point overflow." + kErrorDialogFixedLines);
}

void ErrorDialogTest::typed_markup_is_shown_as_typed() {
    enter("<b>1</b>", "0", "0");
    expectDialog([](QWidget* dialog) {
        const auto* message = dialog->findChild<QLabel*>(QStringLiteral("message"));
        QCOMPARE(message->textFormat(), Qt::PlainText);
        DialogButton(*dialog, QStringLiteral("&OK"))->click();
    });
    clickBerechnen();
    QCOMPARE(dialogText_, "\"<b>1</b>\" is an invalid float." + kErrorDialogFixedLines);
}

void ErrorDialogTest::the_full_stop_is_appended_only_where_missing_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("firstLine");
    // One row shows the dialog's text goes through the core's full stop; the
    // core's tests have the others, from tests/texts/user_texts.tsv.
    QTest::addRow("missing") << "Floating point overflow"
                             << "Floating point overflow.";
}

void ErrorDialogTest::the_full_stop_is_appended_only_where_missing() {
    QFETCH(QString, message);
    QFETCH(QString, firstLine);

    expectDialog([](QWidget* dialog) { DialogButton(*dialog, QStringLiteral("&OK"))->click(); });
    zelvo::app::ShowException(std::runtime_error(message.toStdString()));
    QCOMPARE(dialogText_, firstLine + kErrorDialogFixedLines);
}

void ErrorDialogTest::the_window_works_normally_after_an_error() {
    auto* berechnen = window_->findChild<QPushButton*>(QStringLiteral("b_berechnen"));
    enter("x", "-3", "2");
    expectDialog([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    clickBerechnen();
    QVERIFY(!berechnen->isDown());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());

    field("eA")->setText(QStringLiteral("1"));
    clickBerechnen();
    QCOMPARE(field("ex1")->text(), QStringLiteral("2,00"));
    QCOMPARE(field("ex2")->text(), QStringLiteral("1,00"));
}

void ErrorDialogTest::an_error_releases_the_mouse_grab() {
    QWidget* grabber = field("eA");
    grabber->grabMouse();
    QCOMPARE(QWidget::mouseGrabber(), grabber);
    QWidget* grabberDuringDialog = grabber;
    expectDialog([&grabberDuringDialog](QWidget* dialog) {
        grabberDuringDialog = QWidget::mouseGrabber();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    zelvo::app::Guarded([] { throw std::runtime_error("grabbed"); });
    QCOMPARE(grabberDuringDialog, nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

// Our handlers catch their own errors; an object whose event handler does
// not is the application object's to report, and the event loop goes on.
void ErrorDialogTest::an_error_escaping_event_delivery_is_still_reported() {
    class Unguarded : public QObject {
    public:
        bool event(QEvent* /*event*/) override { throw std::runtime_error("escaped a handler"); }
    };
    Unguarded target;
    expectDialog([](QWidget* dialog) { DialogButton(*dialog, QStringLiteral("&OK"))->click(); });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&target, &event);
    QCOMPARE(dialogText_, "escaped a handler." + kErrorDialogFixedLines);
}

// Everything a user or a screen reader can do to the window while the dialog
// is open; none of it may reach the window's handlers or change an entry.
void ErrorDialogTest::the_window_takes_no_input_while_the_dialog_is_open() {
    auto* berechnen = window_->findChild<QPushButton*>(QStringLiteral("b_berechnen"));
    auto* close = window_->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    enter("1", "-3", "2");
    for (const zelvo::ResultField& result : zelvo::kResultFields) {
        FindControl<QLineEdit>(*window_, result.objectName)->setText(QStringLiteral("alt"));
    }
    berechnen->setFocus();
    const auto press = [](QWidget* button) {
        QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    };
    const auto setText = [](QWidget* field, const QString& text) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        const int length = accessible->textInterface()->characterCount();
        accessible->editableTextInterface()->replaceText(0, length, text);
        accessible->setText(QAccessible::Value, text);
    };
    // A button clicks as it is let go, and a screen reader's press lets it go
    // only a moment later. A click that did act may let go once more.
    QSignalSpy berechnenPressed(berechnen, &QPushButton::pressed);
    QSignalSpy berechnenReleased(berechnen, &QPushButton::released);
    QSignalSpy closePressed(close, &QPushButton::pressed);
    QSignalSpy closeReleased(close, &QPushButton::released);
    const auto everyPressLetGo = [&] {
        return berechnenReleased.count() >= berechnenPressed.count() &&
               closeReleased.count() >= closePressed.count();
    };
    expectDialog([&](QWidget* dialog) {
        press(berechnen);
        press(close);
        setText(field("eA"), QStringLiteral("7"));
        setText(field("ex1"), QStringLiteral("typed"));
        QTest::mouseClick(berechnen, Qt::LeftButton);
        QTest::keyClicks(field("eB"), QStringLiteral("9"));
        QTRY_VERIFY(everyPressLetGo());
        QVERIFY(QApplication::activeModalWidget() == dialog);
        DialogButton(*dialog, QStringLiteral("&OK"))->click();
    });
    zelvo::app::ShowException(std::runtime_error("first"));

    QVERIFY(window_->isVisible());
    QCOMPARE(field("eA")->text(), QStringLiteral("1"));
    QCOMPARE(field("eB")->text(), QStringLiteral("-3"));
    QCOMPARE(field("ex1")->text(), QStringLiteral("alt"));
    // Afterwards the window takes input as before, the focus where it was.
    QVERIFY(berechnen->isEnabled());
    QCOMPARE(window_->focusWidget(), berechnen);
    clickBerechnen();
    QCOMPARE(field("ex1")->text(), QStringLiteral("2,00"));
}

void ErrorDialogTest::the_focus_goes_straight_into_the_dialog_and_back_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("byScreenReader");
    // A screen reader presses Berechnen where the focus is; the keyboard
    // presses it where it has the focus itself.
    QTest::addRow("screen reader presses Berechnen, focus in eA") << "eA" << true;
    QTest::addRow("screen reader presses Berechnen, focus in ex2") << "ex2" << true;
    QTest::addRow("Space on Berechnen") << "b_berechnen" << false;
}

// A screen reader announces every control that gains the focus, so the
// alert must be the first thing it hears: the focus leaves the window's
// control for the dialog's "&OK" and for nothing on the way, and comes back
// to that control when the dialog closes.
void ErrorDialogTest::the_focus_goes_straight_into_the_dialog_and_back() {
    QFETCH(QString, focused);
    QFETCH(bool, byScreenReader);

    auto* berechnen = window_->findChild<QPushButton*>(QStringLiteral("b_berechnen"));
    QWidget* control = FindControl<QWidget>(*window_, qPrintable(focused));
    enter("x", "0", "0");
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), control);

    QStringList changes;
    const auto name = [](const QWidget* widget) {
        return widget == nullptr ? QStringLiteral("nothing") : widget->objectName();
    };
    const QMetaObject::Connection recording =
        connect(qApp, &QApplication::focusChanged, this,
                [&](QWidget* old, QWidget* now) { changes << name(old) + " -> " + name(now); });
    QStringList whileOpen;
    bool answered = false;
    expectDialog([&](QWidget* dialog) {
        QTRY_COMPARE(QApplication::focusWidget(), DialogButton(*dialog, QStringLiteral("&OK")));
        whileOpen = changes;
        answered = true;
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    if (byScreenReader) {
        QAccessible::queryAccessibleInterface(berechnen)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    } else {
        QTest::keyClick(berechnen, Qt::Key_Space);
    }
    QTRY_VERIFY(answered);
    QTRY_COMPARE(QApplication::focusWidget(), control);
    disconnect(recording);

    // Some platforms pass through "nothing" as one window gives up the focus
    // before the next takes it; no screen reader hears that.
    const auto nowIsOneOf = [&changes](const QStringList& changed, const QStringList& allowed) {
        for (const QString& change : changed) {
            QVERIFY2(allowed.contains(change.section(QStringLiteral(" -> "), 1)),
                     qPrintable(changes.join(QStringLiteral(", "))));
        }
    };
    QVERIFY2(!whileOpen.isEmpty() && whileOpen.front().startsWith(focused + " -> "),
             qPrintable(changes.join(QStringLiteral(", "))));
    nowIsOneOf(whileOpen, {QStringLiteral("nothing"), QStringLiteral("ok")});
    nowIsOneOf(changes.mid(whileOpen.size()), {QStringLiteral("nothing"), focused});
}

void ErrorDialogTest::a_long_entry_keeps_the_dialog_on_the_screen_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("shortened");
    QTest::addRow("a few lines, shown whole") << "1" + QString(150, u'2') + "x" << false;
    QTest::addRow("5,000 characters") << "1" + QString(4998, u'2') + "x" << true;
    QTest::addRow("5,000 characters with blanks")
        << "1" + QStringLiteral(" 2").repeated(2499) + "3" << true;
}

// The text wraps within the dialog, a long entry is shortened in its middle,
// and Ctrl+C still copies the whole text.
void ErrorDialogTest::a_long_entry_keeps_the_dialog_on_the_screen() {
    QFETCH(QString, entry);
    QFETCH(bool, shortened);

    const QString whole = "\"" + entry + "\" is an invalid float." + kErrorDialogFixedLines;
    QRect dialogFrame;
    QRect available;
    QString copied;
    bool wrapped = false;
    expectDialog([&](QWidget* dialog) {
        const auto* label = dialog->findChild<QLabel*>(QStringLiteral("message"));
        const QString firstLine = label->text().section(u'\n', 0, 0);
        wrapped = label->width() < label->fontMetrics().horizontalAdvance(firstLine);
        dialogFrame = dialog->frameGeometry();
        available = dialog->screen()->availableGeometry();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        DialogButton(*dialog, QStringLiteral("&OK"))->click();
    });
    enter(entry, "0", "0");
    clickBerechnen();

    QVERIFY2(available.contains(dialogFrame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(dialogFrame.x())
                                                             .arg(dialogFrame.y())
                                                             .arg(dialogFrame.width())
                                                             .arg(dialogFrame.height())));
    QCOMPARE(copied, whole);
    QVERIFY(wrapped);
    if (!shortened) {
        QCOMPARE(dialogText_, whole);
        return;
    }
    QVERIFY(dialogText_.size() < whole.size() / 4);
    QCOMPARE(dialogText_.count(u'…'), 1);
    QVERIFY(dialogText_.startsWith("\"" + entry.left(10)));
    QVERIFY(
        dialogText_.endsWith(entry.right(10) + "\" is an invalid float." + kErrorDialogFixedLines));
}

void ErrorDialogTest::control_characters_show_as_symbols_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("shown");
    // One row shows the dialog's text goes through the core's visible control
    // characters, and that a NUL does not cut our message; the core's tests
    // have the others.
    QTest::addRow("NUL, and what follows it")
        << QByteArray("1\0 2", 4) << QStringLiteral("1\u2400 2");
}

// The dialog keeps its four lines, and a NUL no longer cuts the message short.
void ErrorDialogTest::control_characters_show_as_symbols() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, shown);

    expectDialog([](QWidget* dialog) { DialogButton(*dialog, QStringLiteral("&OK"))->click(); });
    zelvo::app::ShowException(zelvo::EConvertError(entry.toStdString()));
    QCOMPARE(dialogText_, "\"" + shown + "\" is an invalid float." + kErrorDialogFixedLines);
    QCOMPARE(dialogText_.count(u'\n'), 3);
}

void ErrorDialogTest::right_to_left_entries_are_isolated_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    // One row shows the dialog's text goes through the core's isolation; the
    // core's tests have the others.
    QTest::addRow("Hebrew") << QStringLiteral("\u05e9\u05dc\u05d5\u05dd 12")
                            << QStringLiteral("\u2068\u05e9\u05dc\u05d5\u05dd 12\u2069");
}

// The quoted entry is isolated, so that the English sentence around it reads
// left to right.
void ErrorDialogTest::right_to_left_entries_are_isolated() {
    QFETCH(QString, entry);
    QFETCH(QString, shown);

    expectDialog([](QWidget* dialog) { DialogButton(*dialog, QStringLiteral("&OK"))->click(); });
    zelvo::app::ShowException(zelvo::EConvertError(entry.toStdString()));
    QCOMPARE(dialogText_, "\"" + shown + "\" is an invalid float." + kErrorDialogFixedLines);
}

int main(int argc, char** argv) {
    zelvo::app::Application application(argc, argv);
    zelvo::app::SetUpApplication(application);
    ErrorDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "error_dialog_test.moc"
