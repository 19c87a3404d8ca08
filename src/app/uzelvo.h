// SPDX-License-Identifier: MIT
#pragma once

// Glossary. The window's fixed names follow a form designer's conventions:
// a window's class is "T" plus the window's name, a control's name is a short
// type prefix and its role in German ("e" an edit field, "l" a label, "b_" a
// push button), controls nobody renamed keep their numbered default names,
// and an event handler is named by its control and its event. Everything else
// follows our own style.
//
// The names must stay as they are, because much outside this class knows
// them as plain strings that no compiler checks: the form uzelvo.ui names
// its controls so and gives each its accessible name there, which screen
// readers and the end-to-end tests find the controls by; the core's table of
// result fields (result_fields.h) names the outputs so, in the lines of
// numtext and the fuzzers; the web page gives its fields the same ids and
// accessible names, by which its script, its tests and its benchmark find
// them; the Windows tests read each control's place from the form by its
// name; and the page's benchmark presses the window's button through a probe
// that finds the entries, x1 and the button by name. A control renamed here
// alone stops the build
// (the window binds its controls through the form's generated members), but
// everything that finds it by name would look for it in vain.
//
//   uzelvo            the main window's unit ("u"): this header, uzelvo.cpp
//                     and the form uzelvo.ui; the program is pzelvo ("p")
//   Tfzelvo           the window's class
//   fzelvo            the one main window ("f" for form)
//   eA, eB, eC        the entry fields of the coefficients A, B and C
//   ex1, ex2          the two distinct roots, x1 the larger and x2 the smaller
//   ex12              the double root, shown as x1/2
//   exlin             the root of the linear equation, when A is 0
//   ebemerkungen      the remark ("Bemerkungen"): no real solution, or
//                     infinitely many
//   b_berechnen       the button "Berechnen" ("compute")
//   BitBtn1           the close button, a button with a glyph that kept its
//                     default name, as did the labels Label1 to Label8
//   lthema            the heading label ("Thema": topic)
//   b_berechnenClick  the solve command, run by a click on b_berechnen

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "number_settings.h"

class QAbstractButton;

namespace Ui {
class Tfzelvo;
}

namespace zelvo::app {

class Announcement;

// The program's one window: three coefficient fields, five result fields and
// the buttons "Berechnen" and "Close", all laid out by the form uzelvo.ui.
class Tfzelvo : public QWidget {
    Q_OBJECT

public:
    // `numberSettings` are the separators in force when the window opens; the
    // window loads them again whenever the system's locale changes.
    explicit Tfzelvo(zelvo::NumberSettings numberSettings, QWidget* parent = nullptr);
    ~Tfzelvo() override;

    [[nodiscard]] zelvo::NumberSettings numberSettings() const { return numberSettings_; }

    // Solves the equation typed into eA, eB and eC and shows the answer in the
    // result fields, which all read "-" first, so that a failing run leaves
    // no stale result behind. A screen reader is told the answer, every run;
    // a failing run tells it nothing but the error dialog.
    void b_berechnenClick();

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Moves the window, frame and all, onto the screen's available area where
    // its stored position would leave part of it off the screen.
    void fitOnScreen();

    // What the window does while a modal dialog (the error dialog) blocks it:
    // it takes no input through any path. Modality already keeps mouse and
    // keyboard away, but a screen reader reaches the controls directly: a
    // click of either button does nothing, and the fields refuse its edits
    // themselves (EditField, AccessibleEditField). The controls stay
    // enabled, so the focus goes from the control that had it straight into
    // the dialog, with no other control taking it on the way, and the window
    // looks as any inactive window does. Once unblocked,
    // the window is active again with the focus where it was.
    void setBlocked(bool blocked);
    // Connects a button's click to `handler`, a click while a modal dialog
    // blocks the window (BlockedByModalDialog) to nothing.
    void onClick(QAbstractButton* button, std::function<void()> handler);

    std::unique_ptr<Ui::Tfzelvo> ui_;
    zelvo::NumberSettings numberSettings_;
    Announcement* announcement_;
    bool shownBefore_ = false;
    bool waitingForFrame_ = false;
    // Where the focus was when a modal dialog blocked the window; empty while
    // no dialog blocks it.
    std::optional<QPointer<QWidget>> focusBeforeBlock_;
};

}  // namespace zelvo::app

// The main window, set as soon as its construction begins; null again once it
// is destroyed, even by a constructor that failed half-way.
extern QPointer<zelvo::app::Tfzelvo> fzelvo;
