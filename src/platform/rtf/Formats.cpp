/*
 * Reads and writes Qt character and block formats in the units the program uses: twips for offsets
 * and indents, and the font that the document names. Each setter writes two things, our user
 * property holding the exact twips or name, and the value Qt draws with (pixels, a baseline
 * percentage, a display family). Each getter reads the property first and falls back to converting
 * Qt's own value for formats that never went through a setter. Both SetFontSize and SetCharOffset
 * call UpdateBaseline, because the baseline percentage depends on both values.
 */
#include "platform/rtf/Formats.h"

#include "platform/rtf/Codepages.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace rtf {
namespace {

// Qt lays documents out in pixels of 1/96 inch: 15 twips each.
constexpr double twipsPerPixel = 15.0;

// Qt raises text by a percentage of its height; a twip is 1/20 point.
void UpdateBaseline(QTextCharFormat& format) {
    const int twips = CharOffset(format);
    // Example: 70 twips at 9 points is 3.5 points, 3.5 / 9 * 100 ≈ 38.9 percent. The subscript
    // offset of -30 gives about -16.7.
    format.setBaselineOffset(twips == 0 ? 0.0 : twips / 20.0 / FontSize(format) * 100.0);
}

int Twips(const QTextBlockFormat& format, int property, double pixels) {
    // Without the property, the pixel value is converted and rounded. Example: a left margin of
    // 33.33 pixels gives lround(500.0) = 500 twips.
    return format.hasProperty(property) ? format.intProperty(property)
                                        : int(std::lround(pixels * twipsPerPixel));
}

} // namespace

QTextCharFormat NormalCharFormat() {
    QTextCharFormat format;
    SetFontName(format, NormalFontName);
    SetFontSize(format, NormalFontSize);
    return format;
}

QString FontName(const QTextCharFormat& format) {
    if (format.hasProperty(NamedFontName)) return format.stringProperty(NamedFontName);
    const QString family = format.fontFamilies().toStringList().value(0);
    // A format that names no family reads as the normal font.
    return family.isEmpty() ? NormalFontName : family;
}

void SetFontName(QTextCharFormat& format, const QString& family) {
    // The Symbol font's name is kept in the property, and Qt draws with another family. Any other
    // font clears the property, so FontName reads the family Qt has.
    if (IsSymbolFont(family)) {
        format.setProperty(NamedFontName, family);
        format.setFontFamilies({SymbolDisplayFamily()});
    } else {
        format.clearProperty(NamedFontName);
        format.setFontFamilies({family});
    }
}

QString SymbolDisplayFamily() {
    // The choice is made once, on the first call, and reused for the rest of the process.
    static const QString chosen = [] {
        QList<char32_t> wanted;
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            const QChar c = FromSymbol(uchar(byte));
            // Only characters below 0xF000 that are not spaces are counted toward coverage.
            if (c.unicode() < 0xF000 && !c.isSpace()) wanted << c.unicode();
        }
        // The usual text font first, then every family of the system.
        QStringList families{QFont().defaultFamily(), NormalFontName};
        families += QFontDatabase::families();
        QString best;
        qsizetype bestCount = -1;
        for (const QString& family : families) {
            const QRawFont raw = QRawFont::fromFont(QFont(family));
            // A family that fails to load, or that is itself a Symbol font, cannot be the display
            // family.
            if (!raw.isValid() || IsSymbolFont(raw.familyName())) continue;
            const qsizetype count = std::count_if(wanted.cbegin(), wanted.cend(),
                                                  [&raw](char32_t c) { return raw.supportsCharacter(c); });
            // The comparison is strict, so among families with equal coverage the first one listed
            // wins, and a family listed twice changes nothing.
            if (count > bestCount) {
                best = raw.familyName();
                bestCount = count;
            }
            // Full coverage cannot be beaten, so the scan stops at the first family that has every
            // wanted character.
            if (count == wanted.size()) break;
        }
        return best.isEmpty() ? NormalFontName : best;
    }();
    return chosen;
}

double FontSize(const QTextCharFormat& format) {
    const double points = format.fontPointSize();
    // A size that was never set reads as 0 or less, and it is given as the normal 9 points.
    return points > 0 ? points : NormalFontSize;
}

void SetFontSize(QTextCharFormat& format, double points) {
    format.setFontPointSize(points);
    UpdateBaseline(format);
}

bool IsBold(const QTextCharFormat& format) {
    // Any weight from DemiBold up reads as bold, but SetBold writes only Bold or Normal.
    return format.fontWeight() >= QFont::DemiBold;
}

void SetBold(QTextCharFormat& format, bool on) {
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
}

int CharOffset(const QTextCharFormat& format) {
    // The property wins even when a vertical alignment is also set.
    if (format.hasProperty(CharOffsetTwips)) return format.intProperty(CharOffsetTwips);
    // Text raised or lowered by other means takes the program's own offsets.
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        return 70;
    case QTextCharFormat::AlignSubScript:
        return -30;
    default:
        return 0;
    }
}

void SetCharOffset(QTextCharFormat& format, int twips) {
    // Alignment is reset so that only the baseline offset moves the text, and CharOffset then
    // reads the stored twips.
    format.setVerticalAlignment(QTextCharFormat::AlignNormal);
    format.setProperty(CharOffsetTwips, twips);
    UpdateBaseline(format);
}

int LeftIndent(const QTextBlockFormat& format) {
    return Twips(format, LeftIndentTwips, format.leftMargin());
}

int FirstIndent(const QTextBlockFormat& format) {
    return Twips(format, FirstIndentTwips, format.textIndent());
}

int RightIndent(const QTextBlockFormat& format) {
    return Twips(format, RightIndentTwips, format.rightMargin());
}

void SetIndents(QTextBlockFormat& format, int leftTwips, int firstTwips, int rightTwips) {
    format.setProperty(LeftIndentTwips, leftTwips);
    format.setProperty(FirstIndentTwips, firstTwips);
    format.setProperty(RightIndentTwips, rightTwips);
    // Pixels are twips / 15. Example: a hanging indent of 500 is 33.33 pixels, and LeftIndent
    // still returns exactly 500 from the property.
    format.setLeftMargin(leftTwips / twipsPerPixel);
    format.setTextIndent(firstTwips / twipsPerPixel);
    format.setRightMargin(rightTwips / twipsPerPixel);
}

} // namespace rtf
