// SPDX-License-Identifier: MIT
#include "error_text.h"

#include <QFontMetrics>
#include <optional>

namespace zelvo::app {

namespace {

constexpr char16_t kSymbolForNul = u'\u2400';
constexpr char16_t kSymbolForDelete = u'\u2421';
constexpr char16_t kDelete = 0x7f;
constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';

struct QuotedSpan {
    qsizetype begin;  // the first character after the opening quote
    qsizetype end;    // the closing quote
};

std::optional<QuotedSpan> FindQuoted(const QString& message) {
    const qsizetype open = message.indexOf(u'"');
    const qsizetype close = message.lastIndexOf(u'"');
    if (open < 0 || close <= open) {
        return std::nullopt;
    }
    return QuotedSpan{open + 1, close};
}

QString WithQuotedReplaced(const QString& message, QuotedSpan span, const QString& quoted) {
    return message.left(span.begin) + quoted + message.mid(span.end);
}

bool NeedsIsolation(QStringView text) {
    for (const QChar c : text) {
        switch (c.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirLRE:
            case QChar::DirLRO:
            case QChar::DirPDF:
            case QChar::DirRLI:
            case QChar::DirLRI:
            case QChar::DirFSI:
            case QChar::DirPDI:
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace

QString WithVisibleControls(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 0x20) {
            c = QChar(static_cast<char16_t>(kSymbolForNul + c.unicode()));
        } else if (c.unicode() == kDelete) {
            c = QChar(kSymbolForDelete);
        }
    }
    return text;
}

QString WithQuotedTextShortened(const QString& message, const QFontMetrics& metrics, int maxWidth) {
    const std::optional<QuotedSpan> span = FindQuoted(message);
    if (!span) {
        return message;
    }
    const QString quoted = message.sliced(span->begin, span->end - span->begin);
    if (metrics.horizontalAdvance(quoted) <= maxWidth) {
        return message;
    }
    return WithQuotedReplaced(message, *span,
                              metrics.elidedText(quoted, Qt::ElideMiddle, maxWidth));
}

QString WithQuotedTextIsolated(const QString& message) {
    const std::optional<QuotedSpan> span = FindQuoted(message);
    if (!span) {
        return message;
    }
    const QString quoted = message.sliced(span->begin, span->end - span->begin);
    if (!NeedsIsolation(quoted)) {
        return message;
    }
    return WithQuotedReplaced(message, *span,
                              QChar(kFirstStrongIsolate) + quoted + QChar(kPopDirectionalIsolate));
}

}  // namespace zelvo::app
