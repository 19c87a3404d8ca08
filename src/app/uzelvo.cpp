// SPDX-License-Identifier: MIT
#include "uzelvo.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <array>
#include <string_view>
#include <utility>

#include "announcement.h"
#include "edit_field.h"
#include "error_reporting.h"
#include "icons.h"
#include "modal_block.h"
#include "outcome.h"
#include "regional_settings.h"
#include "result_fields.h"
#include "solve.h"
#include "window_placement.h"

// The generated form calls the window it sets up by the window's name, which
// is also the name of the global main window.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_uzelvo.h"
#pragma GCC diagnostic pop

QPointer<zelvo::app::Tfzelvo> fzelvo;

namespace zelvo::app {

namespace {

// The window keeps the place it was designed at: the top-left corner of its
// client area, the frame and title bar lying outside it.
constexpr QPoint kClientAreaTopLeft{284, 155};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A result wider than its field shows its start, the sign and the leading
// digits; setText alone leaves the field scrolled to the end.
void ShowText(QLineEdit* field, std::string_view text) {
    field->setText(FromUtf8(text));
    field->setCursorPosition(0);
}

// The form's control for each row of the result fields' table, in the table's
// order. Bound through the form's generated members, so a control renamed or
// removed in the form stops the build; app_window_test checks that each
// control bears its row's name.
auto ResultFields(const Ui::Tfzelvo& ui) {
    const std::array fields{ui.ex1, ui.ex2, ui.ex12, ui.exlin, ui.ebemerkungen};
    static_assert(fields.size() == zelvo::kResultFields.size(),
                  "every row of kResultFields has its control in the form");
    return fields;
}

}  // namespace

Tfzelvo::Tfzelvo(zelvo::NumberSettings numberSettings, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::Tfzelvo>()),
      numberSettings_(numberSettings),
      announcement_(new Announcement(this)) {
    fzelvo = this;
    ui_->setupUi(this);
    for (EditField* field : ResultFields(*ui_)) {
        field->setWholeTextInToolTip(true);
    }
    onClick(ui_->b_berechnen, [this] { b_berechnenClick(); });
    onClick(ui_->BitBtn1, [this] { close(); });
    setGeometry(QRect(kClientAreaTopLeft, size()));
    ui_->BitBtn1->setIcon(CloseGlyph());

    // Captions size themselves on one line: the stored sizes are those of
    // another font's rendering and would clip or pad the caption here.
    ensurePolished();
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }

    ui_->eA->setFocus();
    ui_->eA->selectAll();
}

Tfzelvo::~Tfzelvo() = default;

void Tfzelvo::b_berechnenClick() {
    Guarded([this] {
        const auto resultFields = ResultFields(*ui_);
        for (QLineEdit* field : resultFields) {
            ShowText(field, zelvo::kNoValue);
        }
        const zelvo::Solution solution =
            zelvo::Solve(ui_->eA->text().toStdString(), ui_->eB->text().toStdString(),
                         ui_->eC->text().toStdString(), numberSettings_);
        for (std::size_t i = 0; i < resultFields.size(); ++i) {
            ShowText(resultFields[i], solution.*zelvo::kResultFields[i].text);
        }
        // The focus stays where it was, on the button mostly; the answer
        // shows in fields the user would have to go and find.
        announcement_->announce(FromUtf8(zelvo::Outcome(solution)));
    });
}

void Tfzelvo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        Guarded([this] { numberSettings_ = ReloadNumberSettings(); });
    }
    QWidget::changeEvent(event);
}

void Tfzelvo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        fitOnScreen();
        waitingForFrame_ = true;
    }
}

bool Tfzelvo::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
            // The window manager puts its frame around the window only once it
            // is mapped, before its first paint; only then is the whole frame's
            // size known.
            if (waitingForFrame_) {
                waitingForFrame_ = false;
                QMetaObject::invokeMethod(this, &Tfzelvo::fitOnScreen, Qt::QueuedConnection);
            }
            break;
        case QEvent::WindowBlocked:
            setBlocked(true);
            break;
        case QEvent::WindowUnblocked:
            setBlocked(false);
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void Tfzelvo::onClick(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] {
        if (!BlockedByModalDialog(*this)) {
            handler();
        }
    });
}

void Tfzelvo::setBlocked(bool blocked) {
    if (blocked) {
        if (!focusBeforeBlock_) {
            focusBeforeBlock_ = focusWidget();
        }
        return;
    }
    if (!focusBeforeBlock_) {
        return;
    }
    // A screen reader may have moved the window's focus meanwhile; and not
    // every window manager, nor a display without one, hands the focus back
    // to the window a dialog was modal to.
    const QPointer<QWidget> focus = *std::exchange(focusBeforeBlock_, std::nullopt);
    if (focus != nullptr) {
        focus->setFocus();
    }
    activateWindow();
}

void Tfzelvo::fitOnScreen() {
    // frameGeometry() may still hold the frame from before the window manager
    // framed the window; the platform window knows the frame now.
    const QMargins frameMargins =
        windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QRect frame = geometry().marginsAdded(frameMargins);
    const QPoint fitted = FittedFrameTopLeft(frame, screen()->availableGeometry());
    if (fitted != frame.topLeft()) {
        setGeometry(QRect(fitted + QPoint(frameMargins.left(), frameMargins.top()), size()));
    }
}

}  // namespace zelvo::app
