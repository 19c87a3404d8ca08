// SPDX-License-Identifier: MIT
#include "icons.h"

#include <QImageReader>
#include <QPixmap>
#include <array>
#include <span>

namespace zelvo::app {

namespace {

constexpr std::array kMainIconSizes{16, 32, 48, 64};
constexpr std::array kCloseGlyphSizes{16, 24, 32};

// Reads the image as PNG outright: QIcon::addFile would first ask every image
// format plugin whether it knows the file, which costs more at start-up than
// decoding the small images does.
QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The resource images ":/icons/<stem>-<size>.png", one for each size.
QIcon IconFromPngs(const QString& stem, std::span<const int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        icon.addPixmap(ReadPng(QStringLiteral(":/icons/%1-%2.png").arg(stem).arg(size)));
    }
    return icon;
}

}  // namespace

QIcon MainIcon() { return IconFromPngs(QStringLiteral("mainicon"), kMainIconSizes); }

QIcon CloseGlyph() { return IconFromPngs(QStringLiteral("btn_close"), kCloseGlyphSizes); }

}  // namespace zelvo::app
