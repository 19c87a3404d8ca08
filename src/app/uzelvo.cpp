#include "uzelvo.h"

#include <QEvent>
#include <QLabel>
#include <array>
#include <string_view>

#include "error_reporting.h"
#include "icons.h"
#include "regional_settings.h"
#include "solve.h"

QPointer<Tfzelvo> fzelvo;

namespace {

// The window keeps the place it was designed at: the top-left corner of its
// client area, the frame and title bar lying outside it.
constexpr QPoint kClientAreaTopLeft{284, 155};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
            field->setText(FromUtf8(zelvo::kNoValue));
        }
        const zelvo::Solution solution =
            zelvo::Solve(ui.eA->text().toStdString(), ui.eB->text().toStdString(),
                         ui.eC->text().toStdString(), numberSettings_);
        ui.ex1->setText(FromUtf8(solution.x1));
        ui.ex2->setText(FromUtf8(solution.x2));
        ui.ex12->setText(FromUtf8(solution.x12));
        ui.exlin->setText(FromUtf8(solution.xlin));
        ui.ebemerkungen->setText(FromUtf8(solution.bemerkungen));
    });
}

void Tfzelvo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        zelvo::app::Guarded([this] { numberSettings_ = zelvo::app::LoadNumberSettings(); });
    }
    QWidget::changeEvent(event);
}
