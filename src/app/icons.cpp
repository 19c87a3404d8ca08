#include "icons.h"

#include <QImageReader>
#include <QPixmap>
#include <initializer_list>

namespace zelvo::app {

namespace {

// Reads the image as PNG outright: QIcon::addFile would first ask every image
// format plugin whether it knows the file, which costs more at start-up than
// decoding the small images does.
QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The resource images ":/icons/<stem>-<size>.png", one for each size.
QIcon IconFromPngs(const QString& stem, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        icon.addPixmap(ReadPng(QStringLiteral(":/icons/%1-%2.png").arg(stem).arg(size)));
    }
    return icon;
}

}  // namespace

QIcon MainIcon() { return IconFromPngs(QStringLiteral("mainicon"), {16, 32, 48, 64}); }

QIcon CloseGlyph() { return IconFromPngs(QStringLiteral("btn_close"), {16, 24, 32}); }

}  // namespace zelvo::app
