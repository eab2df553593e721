// .xls files: a BIFF8 workbook stream in a compound file. Cell texts go to the shared string table, so
// the sheet's cell records are kept until the end and the workbook globals, which hold that table, are
// written before them.

#include "platform/xl/Biff.h"
#include "platform/xl/Cfb.h"
#include "platform/xl/Internal.h"

#include <QHash>
#include <QtEndian>

namespace xl::detail {

namespace {

// The most data one BIFF8 record may carry; the shared strings are split at it.
constexpr int MaxRecordData = 8224;

// Cell formats (XF indexes) of the written cells: after the 15 style formats and the default cell format.
enum : uint16_t { xfDefault = 15, xfBold = 16, xfDate = 17, xfDateTime = 18 };
// Custom number formats take ids from 164 upwards, above the built-in ones.
enum : uint16_t { fmtDate = 164, fmtDateTime = 165 };

// Appends little-endian values; each call returns the builder so that fields chain.
class Bytes {
public:
    QByteArray data;
    Bytes& u8(uint8_t v) {
        data.append(char(v));
        return *this;
    }
    Bytes& u16(uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
        return *this;
    }
    Bytes& u32(uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
        return *this;
    }
    Bytes& f64(double v) {
        char b[8];
        qToLittleEndian(v, b);
        data.append(b, 8);
        return *this;
    }
};

// Any character above 0xFF needs 16-bit storage; otherwise every character fits in one byte.
bool IsWide(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 0xFF) return true;
    return false;
}

// The low byte, then the high byte when wide. Narrow output drops a high byte that IsWide has
// found to be zero.
void AppendChars(QByteArray& out, const QString& s, int from, int count, bool wide) {
    for (int i = from; i < from + count; ++i) {
        const char16_t u = s.at(i).unicode();
        out.append(char(u & 0xFF));
        if (wide) out.append(char(u >> 8));
    }
}

// The header holds the type and the payload size in 16 bits.
void Record(QByteArray& out, uint16_t type, const QByteArray& payload) {
    char h[4];
    qToLittleEndian(type, h);
    qToLittleEndian(uint16_t(payload.size()), h + 2);
    out.append(h, 4);
    out.append(payload);
}

// A string with a 16-bit length (FORMAT) or an 8-bit one (FONT, BOUNDSHEET names), stored as 8-bit
// characters when it can be.
QByteArray UnicodeString(const QString& s, bool shortLength) {
    Bytes b;
    const bool wide = IsWide(s);
    if (shortLength)
        b.u8(uint8_t(s.size()));
    else
        b.u16(uint16_t(s.size()));
    b.u8(wide ? 1 : 0);
    AppendChars(b.data, s, 0, int(s.size()), wide);
    return b.data;
}

// Height 200 (in twentieths of a point, so 10 pt), weight 700 when bold and 400 otherwise.
QByteArray FontRecord(bool bold) {
    Bytes b;
    b.u16(200).u16(0).u16(0x7FFF).u16(bold ? 700 : 400).u16(0).u8(0).u8(0).u8(0).u8(0);
    b.data.append(UnicodeString(QStringLiteral("Arial"), true));
    return b.data;
}

// An extended format: font, number format, style or cell (a cell format names which attributes it sets
// over its parent style).
QByteArray Xf(uint16_t fontIndex, uint16_t format, bool style, uint8_t used) {
    Bytes b;
    // The attribute flags sit in bits 2 and up of that byte: used 0x01 becomes 0x04 (number format
    // set), and 0x02 becomes 0x08 (font set).
    b.u16(fontIndex).u16(format).u16(style ? 0xFFF5 : 0x0001).u8(0x20).u8(0).u8(0).u8(uint8_t(used << 2));
    b.u32(0).u32(0).u16(0x20C0);
    return b.data;
}

class XlsWriter : public WorkbookWriter {
public:
    explicit XlsWriter(const QString& path) : WorkbookWriter(path, Format::Xls) {}

protected:
    // Each distinct text is stored once, and index_ maps it to its place. totalStrings_ counts
    // every use for the SST header: writing "a", "b", "a" keeps [a, b], a total of 3, and indexes
    // 0, 1, 0.
    void WriteText(int row, int column, const QString& text, bool bold) override {
        if (text.isEmpty()) return;
        auto it = index_.constFind(text);
        uint32_t i;
        if (it == index_.constEnd()) {
            i = uint32_t(strings_.size());
            strings_.push_back(text);
            index_.insert(text, i);
        } else {
            i = *it;
        }
        ++totalStrings_;
        Bytes b;
        b.u16(uint16_t(row)).u16(uint16_t(column)).u16(bold ? xfBold : xfDefault).u32(i);
        cell(rtLabelSst, row, column, b.data);
    }
    void WriteNumber(int row, int column, double value) override {
        Bytes b;
        b.u16(uint16_t(row)).u16(uint16_t(column)).u16(xfDefault).f64(value);
        cell(rtNumber, row, column, b.data);
    }
    // XF 17 and 18 point at the formats 164 and 165, so the serial shows as a date.
    void WriteDate(int row, int column, double serial, bool withTime) override {
        Bytes b;
        b.u16(uint16_t(row)).u16(uint16_t(column)).u16(withTime ? xfDateTime : xfDate).f64(serial);
        cell(rtNumber, row, column, b.data);
    }

    // The globals come first in the stream, but are built only now because they hold the SST of
    // every written text and must know their own size to point BOUNDSHEET at the sheet.
    // DIMENSIONS, in the head, needs the extents of all cells.
    void Finish(const QString& tempPath) override {
        QByteArray globals = Globals();
        const QByteArray head = SheetHead();
        QByteArray tail;
        Record(tail, rtEof, {});
        QFile out(tempPath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Error(QStringLiteral("Não foi possível criar o arquivo: %1").arg(out.errorString()));
        cfb::WriteSingleStream(out, QStringLiteral("Workbook"), {&globals, &head, &cells_, &tail});
        if (!out.flush()) throw Error(QStringLiteral("Erro ao gravar o arquivo: %1").arg(out.errorString()));
        out.close();
    }

private:
    // Tracks the largest row and column for DIMENSIONS.
    void cell(uint16_t type, int row, int column, const QByteArray& payload) {
        Record(cells_, type, payload);
        lastRow_ = std::max(lastRow_, row);
        lastColumn_ = std::max(lastColumn_, column);
    }

    // Version 0x0600 marks BIFF8, which the reader requires; kind 0x0005 is the globals and 0x0010
    // a worksheet.
    static QByteArray bof(uint16_t kind) {
        Bytes b;
        b.u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0x41).u32(0x06);
        return b.data;
    }

    QByteArray Globals() {
        QByteArray g;
        Record(g, rtBof, bof(0x0005));
        Record(g, rtInterfaceHdr, Bytes().u16(0x04B0).data);
        Record(g, rtMms, Bytes().u16(0).data);
        Record(g, rtInterfaceEnd, {});
        Record(g, rtCodepage, Bytes().u16(0x04B0).data);
        Record(g, rtWindow1,
               Bytes()
                   .u16(0x0168)
                   .u16(0x001E)
                   .u16(0x3A5C)
                   .u16(0x2328)
                   .u16(0x0038)
                   .u16(0)
                   .u16(0)
                   .u16(1)
                   .u16(0x0258)
                   .data);
        // 0 selects the 1900 date system.
        Record(g, rtDateMode, Bytes().u16(0).data);
        // Font index 4 does not exist in this format: the fifth font record is font 5, the bold one.
        for (int i = 0; i < 4; ++i)
            Record(g, rtFont, FontRecord(false));
        Record(g, rtFont, FontRecord(true));
        Record(g, rtFormat,
               Bytes().u16(fmtDate).data + UnicodeString(QString::fromLatin1(DateFormat), false));
        Record(g, rtFormat,
               Bytes().u16(fmtDateTime).data + UnicodeString(QString::fromLatin1(DateTimeFormat), false));
        // The 15 style XFs come first, then cell XFs 15 to 18, as the enum numbers them; the bold
        // one uses font 5.
        for (int i = 0; i < 15; ++i)
            Record(g, rtXf, Xf(0, 0, true, 0));
        Record(g, rtXf, Xf(0, 0, false, 0));
        Record(g, rtXf, Xf(5, 0, false, 0x02));
        Record(g, rtXf, Xf(0, fmtDate, false, 0x01));
        Record(g, rtXf, Xf(0, fmtDateTime, false, 0x01));
        // Makes XF 0 the built-in Normal style.
        Record(g, rtStyle, Bytes().u16(0x8000).u8(0).u8(0xFF).data);
        // The offset of BOUNDSHEET's 32-bit position field, 4 bytes past its header; for example,
        // g at 1000 bytes puts it at 1004.
        const int sheetPosition = int(g.size()) + 4;
        Record(g, rtBoundSheet,
               Bytes().u32(0).u8(0).u8(0).data + UnicodeString(QStringLiteral("Plan1"), true));
        WriteSst(g);
        Record(g, rtEof, {});
        // The sheet's BOF immediately follows the globals' EOF, so its position is the size of the
        // globals.
        qToLittleEndian(uint32_t(g.size()), g.data() + sheetPosition);
        return g;
    }

    // The shared strings, split over CONTINUE records at the record size limit: a string's length and
    // flags never split, and its characters continue after a new flags byte. EXTSST points at every
    // bucket's first string.
    void WriteSst(QByteArray& g) {
        // Each EXTSST bucket holds at least 8 strings, more so that the buckets stay near 128; for
        // example, 2000 strings give 16 per bucket.
        const int perBucket = std::max(8, int(strings_.size() / 128) + 1);
        Bytes ext;
        ext.u16(uint16_t(perBucket));
        QByteArray rec = Bytes().u32(totalStrings_).u32(uint32_t(strings_.size())).data;
        bool first = true;
        auto flush = [&] {
            Record(g, first ? rtSst : rtContinue, rec);
            first = false;
            rec.clear();
        };
        for (size_t i = 0; i < strings_.size(); ++i) {
            const QString& s = strings_[i];
            const bool wide = IsWide(s);
            const int unit = wide ? 2 : 1;
            // The length, the flags and one character must fit before a string starts, so its
            // header never splits. For example, 8221 bytes plus 4 for a narrow string passes 8224
            // and forces a flush.
            if (rec.size() + 3 + unit > MaxRecordData) flush();
            if (i % perBucket == 0)
                ext.u32(uint32_t(g.size() + 4 + rec.size())).u16(uint16_t(4 + rec.size())).u16(0);
            rec.append(Bytes().u16(uint16_t(s.size())).u8(wide ? 1 : 0).data);
            int at = 0;
            while (at < s.size()) {
                // When only one byte is left and the string is wide, room is 0, so the record is
                // flushed.
                const int room = int(MaxRecordData - rec.size()) / unit;
                if (room == 0) {
                    flush();
                    // The continuing segment starts with the flags byte that restates the width,
                    // as the reader expects.
                    rec.append(char(wide ? 1 : 0));
                    continue;
                }
                const int take = std::min(room, int(s.size()) - at);
                AppendChars(rec, s, at, take, wide);
                at += take;
            }
        }
        // With no strings, this still writes an SST that holds only its header.
        flush();
        Record(g, rtExtSst, ext.data);
    }

    // The sheet's records before its cells.
    QByteArray SheetHead() {
        QByteArray s;
        Record(s, rtBof, bof(0x0010));
        // lastRow_ stays -1 until a cell is written. The values written are one past the last used
        // row and column.
        const bool empty = lastRow_ < 0;
        Record(s, rtDimensions,
               Bytes()
                   .u32(0)
                   .u32(empty ? 0 : uint32_t(lastRow_ + 1))
                   .u16(0)
                   .u16(empty ? 0 : uint16_t(lastColumn_ + 1))
                   .u16(0)
                   .data);
        Record(s, rtWindow2, Bytes().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).data);
        return s;
    }

    // The cell records in write order, held until Finish.
    QByteArray cells_;
    std::vector<QString> strings_;
    QHash<QString, uint32_t> index_;
    uint32_t totalStrings_ = 0;
    int lastRow_ = -1, lastColumn_ = -1;
};

} // namespace

std::unique_ptr<WorkbookWriter> NewXlsWriter(const QString& path) {
    return std::make_unique<XlsWriter>(path);
}

} // namespace xl::detail
