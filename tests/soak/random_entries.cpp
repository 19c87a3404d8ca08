// SPDX-License-Identifier: MIT
#include "random_entries.h"

#include <array>

namespace {

// Mostly near misses: digits and separators mixed with letters of the special
// words, quotes, markup, and non-ASCII look-alikes of separators and spaces.
const QString kNoNumberCharacters = QStringLiteral(
    "0123456789,.'+-eE \t<>\"&%abcxyzInfNa\u00e4\u00f6\u00fc\u20ac\u00bd\u00a0\u202f\u066b\u066c"
    "\u2019");

// Bytes 0 to 32 are stripped from both ends; the no-break space is not.
const QString kPadding = QStringLiteral(" \t\n\r\x01\x1f\u00a0");

// Exponents around the edges of binary32 and binary64: the largest finite
// values, the subnormals, what rounds to zero, and what no double holds.
constexpr std::array kExtremeExponents{-400, -324, -320, -50, -46, -45, -39, -38, -30, -20,
                                       19,   20,   30,   37,  38,  39,  308, 309, 400};

// Around 2^128 - 2^103, the least magnitude that no longer narrows to a finite
// binary32, and 2^-150, the greatest that narrows to zero; '.' stands for the
// decimal separator.
constexpr std::array kBoundaryNumbers{
    "340282346638528859811704183484516925440",  // the largest binary32
    "340282356779733661637539395458142568447",  // just below 2^128 - 2^103
    "340282356779733661637539395458142568448",  // 2^128 - 2^103
    "3.4028235E38",
    "1.401298464324817E-45",  // the least subnormal binary32
    "7.006492321624085E-46",  // 2^-150
    "7.006492321624086E-46",
    "1.7976931348623157E308",  // the largest binary64
    "4.9406564584124654E-324",
};

constexpr std::array kSpecialWords{"inf", "Inf",      "INF",  "iNf",  "nan",  "Nan", "NAN",
                                   "nAn", "Infinity", "in f", "infi", "-inf", "+nan"};

}  // namespace

QString RandomEntries::next(zelvo::NumberSettings settings) {
    const int kind = uniform(1, 100);
    if (kind <= 40) return smallInteger();
    if (kind <= 65) return decimal(settings);
    if (kind <= 74) return outOfRange(settings);
    if (kind <= 80) return specialWord();
    if (kind <= 85) return grouped(settings);
    if (kind <= 90) return longDigitRun(settings);
    if (kind <= 95) return padded(settings);
    return noNumber();
}

int RandomEntries::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

QString RandomEntries::digits(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QChar::fromLatin1(static_cast<char>('0' + uniform(0, 9)));
    }
    return text;
}

QString RandomEntries::sign() {
    if (chance(40)) return QStringLiteral("-");
    if (chance(10)) return QStringLiteral("+");
    return {};
}

// Zeros of both signs often, so that the linear branch gets its share.
QString RandomEntries::smallInteger() {
    if (chance(25)) return chance(50) ? QStringLiteral("0") : QStringLiteral("-0");
    return QString::number(uniform(-5, 5));
}

// Either part may be empty, as in ".", "5." and "E5"; now and then the number
// carries another locale's decimal separator.
QString RandomEntries::decimal(zelvo::NumberSettings settings) {
    QString text = sign() + digits(uniform(0, 4));
    if (chance(60)) {
        const QChar separator = chance(90) ? QChar::fromLatin1(settings.decimalSeparator)
                                           : QStringLiteral(".,' ").at(uniform(0, 3));
        text += separator + digits(uniform(0, 4));
    }
    if (chance(20)) {
        text += QChar(chance(50) ? u'E' : u'e') + sign() + digits(uniform(0, 2));
    }
    return text;
}

QString RandomEntries::outOfRange(zelvo::NumberSettings settings) {
    const QChar decimalSeparator = QChar::fromLatin1(settings.decimalSeparator);
    if (chance(30)) {
        return sign() + QString::fromLatin1(pick(kBoundaryNumbers)).replace(u'.', decimalSeparator);
    }
    return sign() + digits(1) + decimalSeparator + digits(uniform(0, 3)) + QChar(u'E') +
           QString::number(pick(kExtremeExponents));
}

QString RandomEntries::specialWord() { return sign() + QString::fromLatin1(pick(kSpecialWords)); }

// Grouping is refused, except where both separators are the same character.
QString RandomEntries::grouped(zelvo::NumberSettings settings) {
    const QChar thousandsSeparator = QChar::fromLatin1(settings.thousandsSeparator);
    QString text = sign() + digits(uniform(1, 3));
    for (int group = uniform(1, 3); group > 0; --group) {
        text += thousandsSeparator + digits(3);
    }
    if (chance(50)) {
        text += QChar::fromLatin1(settings.decimalSeparator) + digits(2);
    }
    return text;
}

// Past the 19 significant digits that are kept, and at the 255-byte limit.
QString RandomEntries::longDigitRun(zelvo::NumberSettings settings) {
    if (chance(20)) return QString(chance(50) ? 255 : 256, u'1');
    QString text = digits(uniform(15, 40));
    if (chance(50)) {
        text.insert(uniform(0, static_cast<int>(text.size())),
                    QChar::fromLatin1(settings.decimalSeparator));
    }
    return sign() + text;
}

QString RandomEntries::padded(zelvo::NumberSettings settings) {
    QString text = decimal(settings);
    for (int side = 0; side < 2; ++side) {
        QString padding;
        for (int count = uniform(1, 3); count > 0; --count) {
            padding += kPadding.at(uniform(0, static_cast<int>(kPadding.size()) - 1));
        }
        text = side == 0 ? padding + text : text + padding;
    }
    return text;
}

QString RandomEntries::noNumber() {
    QString text;
    for (int count = uniform(0, 12); count > 0; --count) {
        text +=
            kNoNumberCharacters.at(uniform(0, static_cast<int>(kNoNumberCharacters.size()) - 1));
    }
    return text;
}
