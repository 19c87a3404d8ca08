#pragma once

#include <QPointer>
#include <QWidget>

#include "number_settings.h"
#include "ui_uzelvo.h"

// The program's one window: three coefficient fields, five result fields and
// the buttons "Berechnen" and "Close", all laid out by the form uzelvo.ui.
class Tfzelvo : public QWidget {
    Q_OBJECT

public:
    // `numberSettings` are the separators in force when the window opens; the
    // window loads them again whenever the system's locale changes.
    explicit Tfzelvo(zelvo::NumberSettings numberSettings, QWidget* parent = nullptr);

    [[nodiscard]] zelvo::NumberSettings numberSettings() const { return numberSettings_; }

public slots:
    // Solves the equation typed into eA, eB and eC and shows the answer in the
    // result fields, which all read "-" first, so that a failing run leaves
    // no stale result behind.
    void b_berechnenClick();

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Moves the window, frame and all, onto the screen's available area where
    // its stored position would leave part of it off the screen.
    void fitOnScreen();

    Ui::Tfzelvo ui;
    zelvo::NumberSettings numberSettings_;
    bool shownBefore_ = false;
    bool waitingForFrame_ = false;
};

// The main window, set as soon as its construction begins; null again once it
// is destroyed, even by a constructor that failed half-way.
extern QPointer<Tfzelvo> fzelvo;
