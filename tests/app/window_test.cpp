// SPDX-License-Identifier: MIT
// The main window as the user meets it: the form's layout, the keyboard, and
// the results of typed equations.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string_view>

#include "application.h"
#include "dialog_answerer.h"
#include "result_fields.h"
#include "solve.h"
#include "startup.h"
#include "uzelvo.h"
#include "window_controls.h"

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#endif

using zelvo::NumberSettings;

namespace {

// The separators expected once LC_ALL names en_US: 2469.5 is then read with the dot as decimal
// sign, and 1,234.75 is written with the comma between thousands.
constexpr NumberSettings kDotAndComma{'.', ','};

// Starts with eA, which has the focus when the window opens. The wrap test indexes this list
// modulo its size, so a new control that takes the focus must be entered here at its place in the
// chain.
const QStringList kTabOrder{"eA",   "eB",           "eC",    "ex1",         "ex2",
                            "ex12", "ebemerkungen", "exlin", "b_berechnen", "BitBtn1"};

}  // namespace

// Each test function, and each row of a data-driven one, gets a window of its own from init() and
// loses it in cleanup(), so no typed text or focus carries over.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window_has_its_title_client_area_and_place();
    void controls_sit_at_their_stored_places_data();
    void controls_sit_at_their_stored_places();
    void labels_fit_their_captions_on_one_line_data();
    void labels_fit_their_captions_on_one_line();
    void controls_start_with_their_initial_texts();
    void controls_carry_german_accessible_names();
    void buttons_use_the_window_font_and_neither_is_default();
    void close_button_shows_its_glyph_left_of_its_caption();
    void program_icon_holds_the_sizes_of_title_bars_and_taskbars();
    void nothing_moves_when_the_window_is_resized();

    void focus_starts_in_eA_with_its_text_selected();
    void tab_and_shift_tab_wrap_through_the_tab_order();
    void an_edit_field_selects_all_when_tabbed_into();
    void first_click_into_an_edit_field_selects_all_and_the_next_places_the_caret();
    void enter_and_escape_in_an_edit_field_do_nothing();
    void enter_and_space_click_berechnen_on_release_data();
    void enter_and_space_click_berechnen_on_release();
    void arrow_keys_on_a_button_move_the_focus_data();
    void arrow_keys_on_a_button_move_the_focus();
    void arrow_keys_in_an_edit_field_move_the_caret();
    void every_way_of_pressing_close_closes_the_window_data();
    void every_way_of_pressing_close_closes_the_window();

    void typed_equations_show_their_results_data();
    void typed_equations_show_their_results();
    void a_result_wider_than_its_field_shows_its_start_data();
    void a_result_wider_than_its_field_shows_its_start();
    void a_result_wider_than_its_field_shows_it_whole_in_its_tooltip();
    void each_result_field_of_the_form_shows_its_row_of_the_table_data();
    void each_result_field_of_the_form_shows_its_row_of_the_table();
    void result_fields_are_reset_in_order_before_solving();
    void result_fields_accept_typing();
    void a_locale_change_loads_the_separators_again();

private:
    // Without a type argument it finds the control as a plain QWidget, enough for focus, geometry
    // and events. A control of another type than T counts as not found and stops the run in
    // FindControl.
    template <typename T = QWidget>
    T* control(std::string_view name) const {
        return FindControl<T>(*window_, name);
    }
    void showActive();
    void type(std::string_view fieldName, const QString& text);

    // Set only between init() and cleanup(); control() dereferences it unchecked.
    std::unique_ptr<zelvo::app::Tfzelvo> window_;
    // Lives as long as the test object, beyond each window, so cleanup() can still question it
    // after the window is gone.
    DialogAnswerer answerer_;
};

// The answerer is reset before the window is built, so whatever it notes during construction
// counts for this test and not for the one before.
void WindowTest::init() {
    answerer_.reset();
    window_ = std::make_unique<zelvo::app::Tfzelvo>(zelvo::kGermanSettings);
}

// The window is destroyed before the answerer is asked, so a dialog raised while it goes down is
// noticed too. An unexpected dialog fails a test whose own checks have passed.
void WindowTest::cleanup() {
    window_.reset();
    QVERIFY2(answerer_.unexpectedDialogs().isEmpty(),
             qPrintable("unexpected dialog: " + answerer_.unexpectedDialogs().join(", ")));
}

// Needed before a test uses QApplication::focusWidget(), which is null while no window of the
// program is active. Tests that only read properties or call b_berechnenClick() directly do
// without it.
void WindowTest::showActive() {
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// Replaces a field's text through key events, as a user would. Selecting the text here keeps the
// outcome independent of what the field does on focus: typing 7 over the initial 0 gives 7, not 07
// or 70.
void WindowTest::type(std::string_view fieldName, const QString& text) {
    auto* field = control<QLineEdit>(fieldName);
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    // An empty string would send no keys and leave the old text standing, so the selection is
    // deleted instead.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        QTest::keyClicks(field, text);
    }
}

void WindowTest::window_has_its_title_client_area_and_place() {
    QCOMPARE(window_->objectName(), QStringLiteral("fzelvo"));
    // The global fzelvo has to point to the window that init() has just made, not to one that an
    // earlier test destroyed.
    QCOMPARE(fzelvo.data(), window_.get());
    QCOMPARE(window_->windowTitle(), QStringLiteral("Quadratische Gleichungen"));
    showActive();
    // geometry() of a top-level widget is its client area, without the frame.
    QCOMPARE(window_->geometry(), QRect(284, 155, 588, 385));
    // The window handle exists only once the native window has been created, so this comes after
    // showActive().
    const Qt::WindowFlags flags = window_->windowHandle()->flags();
    QVERIFY(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // These are Qt's defaults for a widget without size limits; together with the missing
    // fixed-size hint they leave the user free to resize the window.
    QCOMPARE(window_->minimumSize(), QSize(0, 0));
    QCOMPARE(window_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void WindowTest::controls_sit_at_their_stored_places_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("fontPixels");  // 0: the window's font

    const struct {
        const char* name;
        QRect geometry;
        int fontPixels;
    } rows[] = {
        {"eA", {35, 98, 97, 26}, 16},
        {"eB", {147, 98, 100, 26}, 16},
        {"eC", {259, 98, 101, 26}, 16},
        {"ex1", {87, 171, 92, 26}, 16},
        {"ex2", {87, 206, 92, 26}, 16},
        {"ex12", {88, 241, 91, 26}, 16},
        {"ebemerkungen", {168, 277, 256, 26}, 16},
        {"exlin", {316, 172, 86, 26}, 16},
        {"b_berechnen", {33, 312, 182, 33}, 0},
        {"BitBtn1", {370, 312, 179, 34}, 0},
    };
    for (const auto& row : rows) {
        // A C string streamed into a row is stored as a QString, which matches the type of the
        // name column.
        QTest::addRow("%s", row.name) << row.name << row.geometry << row.fontPixels;
    }
}

void WindowTest::controls_sit_at_their_stored_places() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, fontPixels);

    showActive();
    const QWidget* widget = control(qPrintable(name));
    QCOMPARE(widget->geometry(), geometry);
    // The buttons have 0 here; their font is compared with the window's in
    // buttons_use_the_window_font_and_neither_is_default.
    if (fontPixels != 0) {
        QCOMPARE(widget->font().family(), QStringLiteral("Arial"));
        QCOMPARE(widget->font().pixelSize(), fontPixels);
        // font() holds what was asked for, QFontInfo what the system delivers. Only the size is
        // checked on the delivered font, because another family may stand in for Arial.
        QCOMPARE(QFontInfo(widget->font()).pixelSize(), fontPixels);
    }
}

void WindowTest::labels_fit_their_captions_on_one_line_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<int>("fontPixels");

    const struct {
        const char* name;
        const char* caption;
        QRect stored;
        int fontPixels;
    } rows[] = {
        {"lthema",
         "Lösen quadratischer Gleichungen der Form 0 = A x² + B x + C",
         {32, 16, 517, 22},
         19},
        {"Label1", "Eingabe der Koeffizienten A, B, C", {32, 56, 233, 18}, 16},
        {"Label2", "Lösungen: (falls A <> 0 )", {35, 145, 165, 18}, 16},
        {"Label3", "x1 = ", {35, 176, 33, 18}, 16},
        {"Label4", "x2 =", {35, 208, 29, 18}, 16},
        {"Label5", "x1/2 =", {35, 242, 42, 18}, 16},
        {"Label6", "Bemerkungen:", {34, 277, 101, 18}, 16},
        {"Label7", "Lösung: (falls A = 0)", {289, 145, 135, 18}, 16},
        {"Label8", "x =", {289, 176, 20, 18}, 16},
    };
    // The captions hold umlauts and a superscript two, so they are decoded as UTF-8; the names are
    // plain ASCII.
    for (const auto& row : rows) {
        QTest::addRow("%s", row.name)
            << row.name << QString::fromUtf8(row.caption) << row.stored << row.fontPixels;
    }
}

// The labels size themselves to their captions. Liberation Sans, which stands
// in for Arial on Linux, sets the captions a few pixels wider than the stored
// sizes; this guards how close they come and that nothing is clipped.
void WindowTest::labels_fit_their_captions_on_one_line() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, stored);
    QFETCH(int, fontPixels);

    showActive();
    const auto* label = control<QLabel>(qPrintable(name));
    QCOMPARE(label->text(), caption);
    // Plain text is set explicitly so that Qt does not have to guess whether a caption such as
    // "Lösungen: (falls A <> 0 )" is markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(!label->wordWrap());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pixelSize(), fontPixels);
    QCOMPARE(label->pos(), stored.topLeft());

    // These two checks do not depend on the stored sizes: the label must be at least as wide as
    // its caption in the font in use, and lower than two lines of it.
    const QFontMetrics metrics(label->font());
    QVERIFY2(label->width() >= metrics.horizontalAdvance(caption),
             qPrintable(QStringLiteral("caption clipped at width %1").arg(label->width())));
    QVERIFY2(label->height() < 2 * metrics.lineSpacing(), "caption takes more than one line");
    // Logged before the skip and the range checks below, so the measured sizes appear in the
    // output on each platform and also when a check fails.
    qInfo("%s: %d x %d pixels, stored %d x %d", qPrintable(name), label->width(), label->height(),
          stored.width(), stored.height());
#if defined(Q_OS_WIN)
    // Wine's ntdll exports wine_get_version and that of Windows does not, which tells the two
    // apart at run time. The checks above have already run under Wine; only the comparison with
    // the stored sizes is left out.
    if (const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        GetProcAddress(ntdll, "wine_get_version") != nullptr) {
        QSKIP(
            "Wine has no Arial; its stand-in Liberation Sans is up to 2 % wider than the "
            "stored Arial sizes");
    }
#endif
    // The ranges are in pixels and lean towards larger labels: Label8, stored as 20 x 18, may be
    // 18 to 30 wide and 16 to 21 high.
    const int widthDifference = label->width() - stored.width();
    const int heightDifference = label->height() - stored.height();
    QVERIFY2(
        widthDifference >= -2 && widthDifference <= 10,
        qPrintable(QStringLiteral("width %1, stored %2").arg(label->width()).arg(stored.width())));
    QVERIFY2(heightDifference >= -2 && heightDifference <= 3,
             qPrintable(
                 QStringLiteral("height %1, stored %2").arg(label->height()).arg(stored.height())));
}

void WindowTest::controls_start_with_their_initial_texts() {
    for (const char* name : {"eA", "eB", "eC", "ex1", "ex2", "ex12", "exlin"}) {
        QCOMPARE(control<QLineEdit>(name)->text(), QStringLiteral("0"));
    }
    QCOMPARE(control<QLineEdit>("ebemerkungen")->text(), QStringLiteral("-"));
    QCOMPARE(control<QPushButton>("b_berechnen")->text(), QStringLiteral("Berechnen"));
    // The ampersand makes C the button's mnemonic, on which the Alt+C row of the closing test
    // depends.
    QCOMPARE(control<QPushButton>("BitBtn1")->text(), QStringLiteral("&Close"));
}

// The literals fix the wording of each control, and the loop over kResultFields then ties the
// result fields to the core's table, so a name changed in only one of the two places fails.
void WindowTest::controls_carry_german_accessible_names() {
    const struct {
        const char* name;
        const char* accessibleName;
    } rows[] = {
        {"eA", "Koeffizient A"},
        {"eB", "Koeffizient B"},
        {"eC", "Koeffizient C"},
        {"ex1", "x1"},
        {"ex2", "x2"},
        {"ex12", "x1/2"},
        {"exlin", "x"},
        {"ebemerkungen", "Bemerkungen"},
        {"b_berechnen", "Berechnen"},
        {"BitBtn1", "Close"},
    };
    for (const auto& row : rows) {
        QCOMPARE(control(row.name)->accessibleName(), QString::fromLatin1(row.accessibleName));
    }
    // The outcome a screen reader hears names the result fields as the core's
    // table does; the form must call them the same.
    for (const zelvo::ResultField& result : zelvo::kResultFields) {
        QCOMPARE(control(result.objectName)->accessibleName(),
                 QString::fromUtf8(result.accessibleName.data(),
                                   static_cast<qsizetype>(result.accessibleName.size())));
    }
}

// In a dialog a default button is pressed by Return from an edit field, which
// enter_and_escape_in_an_edit_field_do_nothing rules out. autoDefault is checked as well because
// it lets a button become the default one when it takes the focus.
void WindowTest::buttons_use_the_window_font_and_neither_is_default() {
    for (const char* name : {"b_berechnen", "BitBtn1"}) {
        const auto* button = control<QPushButton>(name);
        QCOMPARE(button->font(), window_->font());
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

void WindowTest::close_button_shows_its_glyph_left_of_its_caption() {
    const auto* close = control<QPushButton>("BitBtn1");
    QCOMPARE(close->iconSize(), QSize(16, 16));
    // QIcon does not enlarge a pixmap beyond what it holds, so getting the full 24 or 32 pixels
    // shows that the icon has images for larger display scales, not just the 16 pixel one.
    for (const int size : {16, 24, 32}) {
        QCOMPARE(close->icon().pixmap(QSize(size, size)).size(), QSize(size, size));
    }
}

// The larger sizes come from the installed icon theme or the executable's
// icon resource, not from the running program.
void WindowTest::program_icon_holds_the_sizes_of_title_bars_and_taskbars() {
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    // Compared as a list, so the order of the sizes counts as well as their presence.
    QCOMPARE(icon.availableSizes(), sizes);
    // A window without an icon of its own reports the application's, so this fails if the form
    // sets a different one.
    QCOMPARE(window_->windowIcon().availableSizes(), sizes);
}

void WindowTest::nothing_moves_when_the_window_is_resized() {
    showActive();
    QList<QRect> before;
    // The search is recursive, so widgets nested in other widgets are covered too; each geometry
    // is relative to its own parent.
    const QList<QWidget*> children = window_->findChildren<QWidget*>();
    for (const QWidget* child : children) {
        before << child->geometry();
    }
    // One size is smaller and one larger than the initial 588 x 385. At 300 x 200 the Close
    // button, which spans x from 370 to 549, lies outside the window and must still keep its
    // place.
    for (const QSize size : {QSize(300, 200), QSize(1000, 700)}) {
        window_->resize(size);
        // The window system may apply a new size late, so the size is waited for before the
        // children are compared.
        QTRY_COMPARE(window_->size(), size);
        for (qsizetype i = 0; i < children.size(); ++i) {
            QCOMPARE(children[i]->geometry(), before[i]);
        }
    }
}

void WindowTest::focus_starts_in_eA_with_its_text_selected() {
    showActive();
    QCOMPARE(QApplication::focusWidget(), control("eA"));
    QCOMPARE(control<QLineEdit>("eA")->selectedText(), QStringLiteral("0"));
    // Typing shows that the selection is live: the 7 replaces the 0 instead of joining it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QCOMPARE(control<QLineEdit>("eA")->text(), QStringLiteral("7"));
}

void WindowTest::tab_and_shift_tab_wrap_through_the_tab_order() {
    showActive();
    // With ten names, i runs from 1 to 10 and the last step gives index 0, eA again. The second
    // round shows that the chain closes and the focus is not caught in a control on the way.
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 1; i <= kTabOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), kTabOrder[i % kTabOrder.size()]);
        }
    }
    // The focus is back in eA here, so the first step backwards must wrap to BitBtn1 at index 9,
    // and the tenth ends in eA.
    for (qsizetype i = kTabOrder.size() - 1; i >= 0; --i) {
        // Qt reports Shift+Tab as the key Backtab with the Shift modifier, not as Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), kTabOrder[i]);
    }
}

void WindowTest::an_edit_field_selects_all_when_tabbed_into() {
    showActive();
    // setText() leaves the text unselected, so a selection found later can only come from the
    // field taking the focus.
    control<QLineEdit>("eB")->setText(QStringLiteral("12,5"));
    control<QLineEdit>("eC")->setText(QStringLiteral("-3"));
    QTest::keyClick(control("eA"), Qt::Key_Tab);
    QCOMPARE(control<QLineEdit>("eB")->selectedText(), QStringLiteral("12,5"));
    QTest::keyClick(control("eB"), Qt::Key_Tab);
    QCOMPARE(control<QLineEdit>("eC")->selectedText(), QStringLiteral("-3"));
    QTest::keyClick(control("eC"), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(control<QLineEdit>("eB")->selectedText(), QStringLiteral("12,5"));
}

void WindowTest::first_click_into_an_edit_field_selects_all_and_the_next_places_the_caret() {
    showActive();
    auto* eB = control<QLineEdit>("eB");
    eB->setText(QStringLiteral("12345"));
    const QPoint middle(eB->width() / 2, eB->height() / 2);

    QTest::mouseClick(eB, Qt::LeftButton, {}, middle);
    QCOMPARE(QApplication::focusWidget(), eB);
    QCOMPARE(eB->selectedText(), QStringLiteral("12345"));

    // The field already has the focus, so this click has to act as an ordinary one, which places
    // the caret and drops the selection.
    QTest::mouseClick(eB, Qt::LeftButton, {}, middle);
    QVERIFY(!eB->hasSelectedText());
}

void WindowTest::enter_and_escape_in_an_edit_field_do_nothing() {
    showActive();
    type("eA", QStringLiteral("1"));
    // The number fields still hold their initial 0, and a run resets each result field to "-"
    // first, so a calculation set off by one of the keys would show up against this snapshot.
    const QStringList before = ResultTexts(*window_);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(control("eA"), key);
        QCOMPARE(QApplication::focusWidget(), control("eA"));
        QCOMPARE(control<QLineEdit>("eA")->text(), QStringLiteral("1"));
        QCOMPARE(ResultTexts(*window_), before);
        // Escape closes a dialog by default; the window has to stay open.
        QVERIFY(window_->isVisible());
    }
}

void WindowTest::enter_and_space_click_berechnen_on_release_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addRow("Return") << Qt::Key_Return;
    QTest::addRow("keypad Enter") << Qt::Key_Enter;
    QTest::addRow("Space") << Qt::Key_Space;
}

void WindowTest::enter_and_space_click_berechnen_on_release() {
    QFETCH(Qt::Key, key);

    showActive();
    auto* berechnen = control<QPushButton>("b_berechnen");
    berechnen->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(berechnen, &QPushButton::clicked);

    // Press and release are sent apart, because keyClick() would hide on which of the two the
    // button acts.
    QTest::keyPress(berechnen, key);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(berechnen->isDown());
    // ex1 still has its initial 0, which a run would have overwritten, so the press alone has
    // calculated nothing.
    QCOMPARE(control<QLineEdit>("ex1")->text(), QStringLiteral("0"));

    QTest::keyRelease(berechnen, key);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!berechnen->isDown());
    QCOMPARE(ResultTexts(*window_),
             ExpectedResultTexts({{"ebemerkungen", "unendlich viele Lösungen"}}));
}

// Right and Down follow kTabOrder forwards, Left and Up backwards. From the last button Down wraps
// to eA, and Up from Berechnen leaves the buttons for exlin, the entry before it.
void WindowTest::arrow_keys_on_a_button_move_the_focus_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("to");
    QTest::addRow("Right from Berechnen") << "b_berechnen" << Qt::Key_Right << "BitBtn1";
    QTest::addRow("Down from Berechnen") << "b_berechnen" << Qt::Key_Down << "BitBtn1";
    QTest::addRow("Left from Close") << "BitBtn1" << Qt::Key_Left << "b_berechnen";
    QTest::addRow("Up from Close") << "BitBtn1" << Qt::Key_Up << "b_berechnen";
    QTest::addRow("Down from Close wraps") << "BitBtn1" << Qt::Key_Down << "eA";
    QTest::addRow("Up from Berechnen") << "b_berechnen" << Qt::Key_Up << "exlin";
}

void WindowTest::arrow_keys_on_a_button_move_the_focus() {
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(QString, to);

    showActive();
    control(qPrintable(from))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control(qPrintable(from)), key);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    // Only the rows that end in eA or exlin get here: an edit field reached by an arrow key must
    // select its text as it does when tabbed into.
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        QCOMPARE(field->selectedText(), field->text());
    }
}

void WindowTest::arrow_keys_in_an_edit_field_move_the_caret() {
    showActive();
    type("eB", QStringLiteral("123"));
    auto* eB = control<QLineEdit>("eB");
    QCOMPARE(eB->cursorPosition(), 3);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(eB, key);
        QCOMPARE(QApplication::focusWidget(), eB);
    }
    // Left moves the caret from 3 to 2. Where Up and Down then leave it is not fixed, only that it
    // is no longer at the end and that the focus has stayed in eB.
    QVERIFY(eB->cursorPosition() < 3);
}

void WindowTest::every_way_of_pressing_close_closes_the_window_data() {
    QTest::addColumn<QString>("way");
    // These strings are both the row names and the values that the test branches on, so they must
    // match its comparisons; one that matches none of them is sent as Space.
    for (const char* way : {"mouse click", "Alt+C", "Return", "Space"}) {
        QTest::addRow("%s", way) << way;
    }
}

void WindowTest::every_way_of_pressing_close_closes_the_window() {
    QFETCH(QString, way);

    showActive();
    type("eA", QStringLiteral("1"));
    auto* close = control<QPushButton>("BitBtn1");
    if (way == "mouse click") {
        QTest::mouseClick(close, Qt::LeftButton);
    } else if (way == "Alt+C") {
        // Sent to eA and not to the button, since a mnemonic has to work while the focus is
        // elsewhere.
        QTest::keyClick(control("eA"), Qt::Key_C, Qt::AltModifier);
    } else {
        close->setFocus(Qt::TabFocusReason);
        QTest::keyClick(close, way == "Return" ? Qt::Key_Return : Qt::Key_Space);
    }
    // Waited for, because a button pressed through its mnemonic is released, and so clicked, only
    // after a short delay.
    QTRY_VERIFY(!window_->isVisible());
    // Closing may only hide the window: the object is still owned by window_, and a window that
    // deleted itself on close would be destroyed a second time in cleanup().
    QCOMPARE(control<QLineEdit>("eA")->text(), QStringLiteral("1"));
}

// The values and remarks are the core's; here each result field is reached
// once, with the answer in the right field.
void WindowTest::typed_equations_show_their_results_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QStringList>("results");

    QTest::addRow("two roots") << QStringList{"1", "-3", "2"}
                               << ExpectedResultTexts({{"ex1", "2,00"}, {"ex2", "1,00"}});
    QTest::addRow("double root") << QStringList{"1", "2", "1"}
                                 << ExpectedResultTexts({{"ex12", "-1,00"}});
    QTest::addRow("linear") << QStringList{"0", "2", "-4"}
                            << ExpectedResultTexts({{"exlin", "2,00"}});
    QTest::addRow("no real root") << QStringList{"1", "0", "1"}
                                  << ExpectedResultTexts({{"ebemerkungen", "keine reelle Lösung"}});
}

void WindowTest::typed_equations_show_their_results() {
    QFETCH(QStringList, coefficients);
    QFETCH(QStringList, results);

    showActive();
    type("eA", coefficients[0]);
    type("eB", coefficients[1]);
    type("eC", coefficients[2]);
    QTest::mouseClick(control("b_berechnen"), Qt::LeftButton);
    QCOMPARE(ResultTexts(*window_), results);
    // A run must leave the coefficients as they were typed.
    QCOMPARE(control<QLineEdit>("eA")->text(), coefficients[0]);
}

void WindowTest::a_result_wider_than_its_field_shows_its_start_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    // With A = 0 the equation is x + 1234567 = 0, whose root needs 13 characters in a field 86
    // pixels wide.
    QTest::addRow("linear root with thousands separators")
        << QStringList{"0", "1", "1234567"} << "exlin"
        << "-1.234.567,00";
    // The roots of x² = 1e30 are 1e15 and -1e15. The single-precision number nearest to 1e15 is
    // 999999986991104, which rounded to ten digits gives the expected text.
    QTest::addRow("larger root") << QStringList{"1", "0", "-1e30"} << "ex1"
                                 << "999.999.987.000.000,00";
    QTest::addRow("smaller root keeps its sign in view") << QStringList{"1", "0", "-1e30"} << "ex2"
                                                         << "-999.999.987.000.000,00";
}

// The field shows its first characters, the sign and the leading digits, and
// holds the whole text.
void WindowTest::a_result_wider_than_its_field_shows_its_start() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, fieldName);
    QFETCH(QString, text);

    showActive();
    control<QLineEdit>("eA")->setText(coefficients[0]);
    control<QLineEdit>("eB")->setText(coefficients[1]);
    control<QLineEdit>("eC")->setText(coefficients[2]);
    QTest::mouseClick(control("b_berechnen"), Qt::LeftButton);

    auto* field = control<QLineEdit>(qPrintable(fieldName));
    QCOMPARE(field->text(), text);
    // Guards the test's own premise: if the text fitted, the checks on the caret would prove
    // nothing.
    QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) > field->width());
    QCOMPARE(field->cursorPosition(), 0);
    // The field scrolls to its caret as it paints: the caret at the left edge
    // means the text's start is in view.
    field->grab();
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret's rectangle is in the field's coordinates. A quarter of the width leaves room for
    // frame and margin: in exlin, 86 / 4 = 21 pixels.
    QVERIFY2(caret.center().x() < field->width() / 4, qPrintable(QString::number(caret.x())));
}

// Only a result that the field cuts off has a tooltip, and it follows the
// text and the field's width.
void WindowTest::a_result_wider_than_its_field_shows_it_whole_in_its_tooltip() {
    showActive();
    control<QLineEdit>("eA")->setText(QStringLiteral("1"));
    // One root is close to -1e19, far too long for the 92 pixels of ex2; the other is almost zero,
    // so ex1 shows a short text and must have no tooltip.
    control<QLineEdit>("eB")->setText(QStringLiteral("1e19"));
    control<QLineEdit>("eC")->setText(QStringLiteral("1"));
    QTest::mouseClick(control("b_berechnen"), Qt::LeftButton);
    auto* x2 = control<QLineEdit>("ex2");
    QCOMPARE(x2->text(), QStringLiteral("-9.999.999.981.000.000.000,00"));
    QCOMPARE(x2->toolTip(), x2->text());
    QCOMPARE(control<QLineEdit>("ex1")->toolTip(), QString());
    QCOMPARE(control<QLineEdit>("ebemerkungen")->toolTip(), QString());

    // Only the width changes here, to 276 pixels and back, so the tooltip has to be worked out
    // again on a resize and not just when the text changes.
    const int width = x2->width();
    x2->resize(3 * width, x2->height());
    QCOMPARE(x2->toolTip(), QString());
    x2->resize(width, x2->height());
    QCOMPARE(x2->toolTip(), x2->text());

    // eA still holds 1, so this solves x² - 3x + 2 = 0. The short root 1,00 has to clear the
    // tooltip that the long text left behind.
    control<QLineEdit>("eB")->setText(QStringLiteral("-3"));
    control<QLineEdit>("eC")->setText(QStringLiteral("2"));
    QTest::mouseClick(control("b_berechnen"), Qt::LeftButton);
    QCOMPARE(x2->text(), QStringLiteral("1,00"));
    QCOMPARE(x2->toolTip(), QString());
}

// The window binds its result fields through the form's members, the core
// names them in its table: the control that bears a row's name must show that
// row's member of the solution. Each case fills another field.
void WindowTest::each_result_field_of_the_form_shows_its_row_of_the_table_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addRow("two roots") << "1"
                               << "-3"
                               << "2";
    QTest::addRow("double root") << "1"
                                 << "-2"
                                 << "1";
    QTest::addRow("linear") << "0"
                            << "2"
                            << "-3";
    QTest::addRow("no real solution") << "1"
                                      << "0"
                                      << "1";
}

void WindowTest::each_result_field_of_the_form_shows_its_row_of_the_table() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    control<QLineEdit>("eA")->setText(a);
    control<QLineEdit>("eB")->setText(b);
    control<QLineEdit>("eC")->setText(c);
    // Calls the handler directly, so the window need not be shown or active.
    window_->b_berechnenClick();
    // The same texts and the same settings as the window was built with go to the core, so the
    // test checks which field shows which member and not the arithmetic.
    const zelvo::Solution solution =
        zelvo::Solve(a.toStdString(), b.toStdString(), c.toStdString(), zelvo::kGermanSettings);
    QStringList expected;
    for (const zelvo::ResultField& row : zelvo::kResultFields) {
        expected << QString::fromStdString(solution.*row.text);
    }
    QCOMPARE(ResultTexts(*window_), expected);
}

// The order is written out, not taken from the table of result fields: it is
// what this test pins down.
void WindowTest::result_fields_are_reset_in_order_before_solving() {
    QStringList changes;
    for (const zelvo::ResultField& result : zelvo::kResultFields) {
        auto* field = control<QLineEdit>(result.objectName);
        // textChanged is sent only when the text differs. ebemerkungen starts as "-", so without
        // another text in it first its reset would go unrecorded. The connection follows this
        // line, so "alt" itself is not recorded.
        field->setText(QStringLiteral("alt"));
        connect(field, &QLineEdit::textChanged, this, [&changes, field](const QString& text) {
            changes << field->objectName() + '=' + text;
        });
    }
    control<QLineEdit>("eA")->setText(QStringLiteral("1"));
    control<QLineEdit>("eB")->setText(QStringLiteral("-3"));
    control<QLineEdit>("eC")->setText(QStringLiteral("2"));
    window_->b_berechnenClick();
    // x² - 3x + 2 = 0 has the roots 2 and 1, so only ex1 and ex2 change after the reset; the other
    // three keep their "-" and send nothing more. exlin is reset before ebemerkungen, the reverse
    // of the tab order.
    QCOMPARE(changes, (QStringList{"ex1=-", "ex2=-", "ex12=-", "exlin=-", "ebemerkungen=-",
                                   "ex1=2,00", "ex2=1,00"}));
}

void WindowTest::result_fields_accept_typing() {
    showActive();
    for (const zelvo::ResultField& result : zelvo::kResultFields) {
        auto* field = control<QLineEdit>(result.objectName);
        QVERIFY(!field->isReadOnly());
        QCOMPARE(field->focusPolicy(), Qt::StrongFocus);
        // Typed through key events, because setText() would also work on a read-only field.
        type(result.objectName, QStringLiteral("notiz"));
        QCOMPARE(field->text(), QStringLiteral("notiz"));
    }
}

// Linux sends no locale change of its own; the window must still read the
// locale afresh when told, not keep the first separators it saw.
void WindowTest::a_locale_change_loads_the_separators_again() {
#if defined(Q_OS_WIN)
    QSKIP(
        "Windows takes the separators from the regional settings, not from LC_ALL; "
        "app_regional_settings_windows_test covers their reload there");
#endif
    // A null array means that LC_ALL was not set, as opposed to set but empty, and the two are
    // restored differently below.
    const QByteArray savedLcAll = qgetenv("LC_ALL");
    qputenv("LC_ALL", "en_US.UTF-8");
    // Where the system announces a change, Qt tells the application object.
    QEvent localeChange(QEvent::LocaleChange);
    // sendEvent() returns only after the event has been handled, so LC_ALL can be put back at
    // once. That happens before the first check, since a failing QCOMPARE leaves the function and
    // would pass the changed locale on to later tests.
    QCoreApplication::sendEvent(qApp, &localeChange);
    if (savedLcAll.isNull()) {
        qunsetenv("LC_ALL");
    } else {
        qputenv("LC_ALL", savedLcAll);
    }
    QCOMPARE(window_->numberSettings(), kDotAndComma);

    showActive();
    // -2 x + 2469.5 = 0 gives x = 1234.75, a value that needs both separators: the dot is read in
    // eC and written in exlin, the comma is written between the thousands.
    type("eA", QStringLiteral("0"));
    type("eB", QStringLiteral("-2"));
    type("eC", QStringLiteral("2469.5"));
    QTest::mouseClick(control("b_berechnen"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("exlin")->text(), QStringLiteral("1,234.75"));
}

// Written out instead of using QTEST_MAIN, because the window is to run under the program's own
// Application, set up by SetUpApplication(). The test object is declared last and so destroyed
// first, as an owner of widgets must go before the application object.
int main(int argc, char** argv) {
    zelvo::app::Application application(argc, argv);
    zelvo::app::SetUpApplication(application);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
