#include "uzelvo.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <array>
#include <string_view>

#include "error_reporting.h"
#include "icons.h"
#include "regional_settings.h"
#include "solve.h"
#include "window_placement.h"

QPointer<Tfzelvo> fzelvo;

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

}  // namespace

Tfzelvo::Tfzelvo(zelvo::NumberSettings numberSettings, QWidget* parent)
    : QWidget(parent), numberSettings_(numberSettings) {
    fzelvo = this;
    ui.setupUi(this);
    setGeometry(QRect(kClientAreaTopLeft, size()));
    ui.BitBtn1->setIcon(zelvo::app::CloseGlyph());

    // Captions size themselves on one line: the stored sizes are those of
    // another font's rendering and would clip or pad the caption here.
    ensurePolished();
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }

    ui.eA->setFocus();
    ui.eA->selectAll();
}

void Tfzelvo::b_berechnenClick() {
    zelvo::app::Guarded([this] {
        const std::array resultFields{ui.ex1, ui.ex2, ui.ex12, ui.exlin, ui.ebemerkungen};
        for (QLineEdit* field : resultFields) {
            ShowText(field, zelvo::kNoValue);
        }
        const zelvo::Solution solution =
            zelvo::Solve(ui.eA->text().toStdString(), ui.eB->text().toStdString(),
                         ui.eC->text().toStdString(), numberSettings_);
        ShowText(ui.ex1, solution.x1);
        ShowText(ui.ex2, solution.x2);
        ShowText(ui.ex12, solution.x12);
        ShowText(ui.exlin, solution.xlin);
        ShowText(ui.ebemerkungen, solution.bemerkungen);
    });
}

void Tfzelvo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        zelvo::app::Guarded([this] { numberSettings_ = zelvo::app::LoadNumberSettings(); });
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

// The window manager puts its frame around the window only once it is mapped,
// before its first paint; only then is the whole frame's size known.
bool Tfzelvo::event(QEvent* event) {
    if (waitingForFrame_ && event->type() == QEvent::Paint) {
        waitingForFrame_ = false;
        QMetaObject::invokeMethod(this, &Tfzelvo::fitOnScreen, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void Tfzelvo::fitOnScreen() {
    // frameGeometry() may still hold the frame from before the window manager
    // framed the window; the platform window knows the frame now.
    const QMargins frameMargins =
        windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QRect frame = geometry().marginsAdded(frameMargins);
    const QPoint fitted = zelvo::app::FittedFrameTopLeft(frame, screen()->availableGeometry());
    if (fitted != frame.topLeft()) {
        setGeometry(QRect(fitted + QPoint(frameMargins.left(), frameMargins.top()), size()));
    }
}
