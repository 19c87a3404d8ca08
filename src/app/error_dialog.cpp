// SPDX-License-Identifier: MIT
#include "error_dialog.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "error_dialog_text.h"
#include "error_text.h"

namespace zelvo::app {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// How many lines a quoted entry may fill before it is shortened.
constexpr int kQuotedLines = 3;

// A plain-text label that wraps its lines at `wrapWidth`: at word boundaries,
// and anywhere within a word too long for a line, which QLabel's own word wrap
// would let run past the dialog's edge. Screen readers read it as a label.
class WrappingLabel : public QLabel {
public:
    WrappingLabel(const QString& text, int wrapWidth, QWidget* parent)
        : QLabel(parent), wrapWidth_(wrapWidth) {
        setTextFormat(Qt::PlainText);
        setText(text);
    }

    [[nodiscard]] QSize sizeHint() const override {
        QTextDocument document;
        layOut(document, -1);
        const qreal width = std::min(document.idealWidth(), qreal(wrapWidth_));
        layOut(document, width);
        const QMargins margins = contentsMargins();
        return QSize(static_cast<int>(std::ceil(width)),
                     static_cast<int>(std::ceil(document.size().height()))) +
               QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QTextDocument document;
        layOut(document, contentsRect().width());
        QPainter painter(this);
        painter.translate(contentsRect().topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
        document.documentLayout()->draw(&painter, context);
    }

private:
    void layOut(QTextDocument& document, qreal width) const {
        document.setDocumentMargin(0);
        document.setDefaultFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(layoutDirection());
        document.setDefaultTextOption(option);
        document.setPlainText(text());
        document.setTextWidth(width);
    }

    int wrapWidth_;
};

QRect AvailableArea(const QWidget* parent) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

ErrorDialog::ErrorDialog(const QString& caption, const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ErrorDialog"));
    setWindowTitle(caption);
    setAccessibleName(caption);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    // A screen reader announces the icon along with the text of the alert.
    icon->setAccessibleName(QStringLiteral("Error"));

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* abort = new QPushButton(QStringLiteral("Abort"), this);
    abort->setObjectName(QStringLiteral("abort"));
    abort->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abort, &QPushButton::clicked, this, [this] { done(kAbortResult); });

    auto* content = new QHBoxLayout;
    content->addWidget(icon);
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    content->addSpacing(spacing);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(abort);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Lines are as wide as the longest fixed line or half the screen, and
    // never wider than the screen less the dialog's icon, margins and frame
    // (taken to be the parent's).
    const QFontMetrics metrics(font());
    const QRect available = AvailableArea(parent);
    const QMargins margins = layout->contentsMargins();
    const int frame = parent != nullptr ? parent->frameGeometry().width() - parent->width() : 0;
    const int chrome = iconSize + spacing + margins.left() + margins.right() + frame;
    const int wrapWidth = std::max(
        1,
        std::min(std::max(metrics.horizontalAdvance(FromUtf8(zelvo::kErrorDialogLongestFixedLine)),
                          available.width() / 2),
                 available.width() - chrome));

    // Plain text: the message quotes what the user typed, and markup typed
    // into a field must show as typed, never be rendered.
    const zelvo::ErrorDialogText dialogText = zelvo::ComposeErrorDialogText(
        message.toStdString(), ShortenedToWidth(metrics, kQuotedLines * wrapWidth));
    wholeText_ = FromUtf8(dialogText.whole);
    auto* text = new WrappingLabel(FromUtf8(dialogText.shown), wrapWidth, this);
    text->setObjectName(QStringLiteral("message"));
    content->addWidget(text, 1);

    ok->setFocus();
}

// QDialog turns Escape and the close box into reject(), which answers "&OK".
ErrorDialog::Choice ErrorDialog::choice() const {
    return result() == kAbortResult ? Choice::Abort : Choice::Ok;
}

void ErrorDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(wholeText_);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zelvo::app
