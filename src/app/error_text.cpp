// SPDX-License-Identifier: MIT
#include "error_text.h"

#include <QFontMetrics>
#include <QString>

namespace zelvo::app {

// Returns a callable that measures a quoted entry in pixels and elides it only when it is too
// wide. It holds its own copy of the metrics, so the caller's object need not outlive it.
zelvo::QuotedTextShortener ShortenedToWidth(const QFontMetrics& metrics, int maxWidth) {
    return [metrics, maxWidth](std::string_view quotedUtf8) {
        const QString quoted =
            QString::fromUtf8(quotedUtf8.data(), static_cast<qsizetype>(quotedUtf8.size()));
        if (metrics.horizontalAdvance(quoted) <= maxWidth) {
            return std::string(quotedUtf8);
        }
        return metrics.elidedText(quoted, Qt::ElideMiddle, maxWidth).toStdString();
    };
}

}  // namespace zelvo::app
