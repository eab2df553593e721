// .xls files: a BIFF8 workbook stream in a compound file. The workbook globals give the sheets, the active
// one, the date system, the cell formats that show dates and the shared strings; the active sheet's cell
// records are then read whole and handed out row by row. Rows and columns are those the format can
// address (65,536 x 256), whatever the sheet's dimensions record claims, and every length is checked
// against the record that holds it.

#include "platform/xl/Biff.h"
#include "platform/xl/Cfb.h"
#include "platform/xl/Internal.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace xl::detail {

namespace {

// Maps a BIFF error code to the text Excel shows for it; any code not listed here reads as #N/A.
QString ErrorText(uint8_t code) {
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

// Marked noreturn so that callers can use it where a value would be returned, as at the end of
// ReadGlobals.
[[noreturn]] void damaged(const char* detail) {
    throw Error(Damaged(QString::fromUtf8(detail)));
}

// data is a view into the stream that Records reads, so it is valid only while that QByteArray
// lives unchanged.
struct Record {
    uint16_t type = 0;
    QByteArrayView data;
};

// The records of the workbook stream, one after the other.
class Records {
public:
    // Only a reference to the stream is kept: the QByteArray must outlive this object and every
    // Record it hands out.
    explicit Records(const QByteArray& stream) : s_(stream) {}
    // A position equal to the stream's size is accepted; the next call to Next then returns false.
    void Seek(qsizetype at) {
        if (at < 0 || at > s_.size()) damaged("posição da planilha");
        pos_ = at;
    }
    // Each record is a 4-byte header (type, then data size, both little-endian) followed by its
    // data. For example, a header at 100 with size 10 gives data 104..113 and moves pos_ to 114.
    // Fewer than 4 bytes left ends the stream quietly, but a header that claims more bytes than
    // remain throws.
    bool Next(Record& r) {
        if (pos_ + 4 > s_.size()) return false;
        const auto* p = reinterpret_cast<const uchar*>(s_.constData() + pos_);
        r.type = qFromLittleEndian<uint16_t>(p);
        const uint16_t size = qFromLittleEndian<uint16_t>(p + 2);
        if (pos_ + 4 + size > s_.size()) damaged("registro cortado");
        r.data = QByteArrayView(s_).sliced(pos_ + 4, size);
        pos_ += 4 + size;
        return true;
    }
    // The CONTINUE record that follows, if one does.
    bool NextContinue(QByteArrayView& data) {
        const qsizetype at = pos_;
        Record r;
        if (Next(r) && r.type == rtContinue) {
            data = r.data;
            return true;
        }
        pos_ = at;
        return false;
    }

private:
    const QByteArray& s_;
    qsizetype pos_ = 0;
};

// These read at an offset without a bounds check: every caller first checks the record's size.
uint16_t U16(QByteArrayView d, qsizetype at) {
    return qFromLittleEndian<uint16_t>(d.data() + at);
}
uint32_t U32(QByteArrayView d, qsizetype at) {
    return qFromLittleEndian<uint32_t>(d.data() + at);
}
double F64(QByteArrayView d, qsizetype at) {
    return qFromLittleEndian<double>(d.data() + at);
}

// A record's data with the CONTINUE records that extend it, read as one sequence. A character array split
// over two records restates its 8-bit or 16-bit form in a flags byte at the start of the second.
class Continued {
public:
    // Reading past the first segment pulls CONTINUE records from records, so the caller's next
    // Next resumes after the last one consumed here.
    Continued(QByteArrayView first, Records& records) : seg_(first), records_(records) {}

    bool AtEnd() {
        // A loop, because a CONTINUE record may hold no data; true only when the segment is spent
        // and no CONTINUE follows.
        while (at_ == seg_.size())
            if (!nextSegment()) return true;
        return false;
    }
    uint8_t U8() {
        if (AtEnd()) damaged("texto cortado");
        return uint8_t(seg_[at_++]);
    }
    uint16_t U16() {
        // The low byte is read in its own statement so that the two reads happen in order, even
        // when the number is split between two records.
        const uint16_t lo = U8();
        return uint16_t(lo | U8() << 8);
    }
    uint32_t U32() {
        const uint32_t lo = U16();
        return lo | uint32_t(U16()) << 16;
    }
    // A skip can span several CONTINUE records; running out of records first throws.
    void Skip(quint64 n) {
        while (n > 0) {
            if (AtEnd()) damaged("texto cortado");
            const quint64 take = std::min<quint64>(n, quint64(seg_.size() - at_));
            at_ += qsizetype(take);
            n -= take;
        }
    }
    // A string with a 16-bit length and its flags (rich runs and phonetic data skipped); characters past
    // what a cell holds are read and left out.
    QString String() {
        // The layout is the count, the flags (bit 0 wide, bit 2 phonetic size, bit 3 run count),
        // the optional run count and phonetic size, the characters, then 4 bytes per run and the
        // phonetic bytes. For example, n 3 and flags 0x08 with 2 runs reads the 3 characters, then
        // skips 8 bytes.
        const uint16_t n = U16();
        const uint8_t flags = U8();
        const uint16_t runs = (flags & 0x08) ? U16() : 0;
        const uint32_t ext = (flags & 0x04) ? U32() : 0;
        QString s = Chars(n, flags & 0x01);
        Skip(quint64(runs) * 4 + ext);
        return s;
    }
    // take counts only whole units in the segment. If wide, with 10 characters to read and 7 bytes
    // left, take is 3 units (6 bytes); the single byte then left gives take 0, which throws. The
    // characters past MaxCellText are stepped over without being stored.
    QString Chars(int n, bool wide) {
        QString s;
        // The reservation is capped so that a large count in the record does not reserve memory
        // for text that will be dropped.
        s.reserve(std::min(n, MaxCellText));
        while (n > 0) {
            if (at_ == seg_.size()) {
                if (!nextSegment()) damaged("texto cortado");
                // The byte that starts a continuing segment restates the width of the characters
                // that remain.
                wide = uint8_t(seg_[at_++]) & 0x01;
                continue;
            }
            const int unit = wide ? 2 : 1;
            const int take = std::min<int>(n, int((seg_.size() - at_) / unit));
            if (take == 0) damaged("caractere cortado");
            const int keep = std::min<int>(take, MaxCellText - int(s.size()));
            if (keep > 0) {
                // Wide units are taken as UTF-16 and narrow ones as Latin-1; both are copied into
                // s.
                if (wide)
                    s.append(QStringView(reinterpret_cast<const char16_t*>(seg_.data() + at_), keep));
                else
                    s.append(QLatin1StringView(seg_.data() + at_, keep));
            }
            at_ += qsizetype(take) * unit;
            n -= take;
        }
        return s;
    }

private:
    bool nextSegment() {
        QByteArrayView next;
        if (!records_.NextContinue(next)) return false;
        seg_ = next;
        at_ = 0;
        return true;
    }
    QByteArrayView seg_;
    qsizetype at_ = 0;
    Records& records_;
};

// Reads a string with a 16-bit length at offset at, continuing into CONTINUE records. at equal to
// the size is allowed: the string then comes wholly from the next CONTINUE, or the call throws.
QString ShortString(QByteArrayView d, qsizetype at, Records& records) {
    if (d.size() < at) damaged("texto cortado");
    Continued c(d.sliced(at), records);
    return c.String();
}

struct Globals {
    std::vector<int> sheetTypes;     // per sheet in tab order: 0 worksheet, 2 chart, 6 module...
    std::vector<uint32_t> positions; // where each sheet's records start in the stream
    int activeTab = 0;
    bool date1904 = false;
    // Indexed by XF number in the order of the XF records; the strings are in SST order, as
    // LABELSST indexes them.
    std::vector<bool> dateXf; // per cell format: whether it shows a date
    std::vector<QString> strings;
};

// Reads from the stream's start to the globals' EOF, after a BIFF8 BOF (version 0x0600). Each XF
// is resolved against FORMAT records only at EOF, so the order of FORMAT and XF records does not
// matter. A custom format with the same id replaces a built-in one, and a repeated id takes the
// last code. A stream with no EOF throws.
Globals ReadGlobals(Records& records) {
    Globals g;
    QHash<int, bool> customDate;
    std::vector<uint16_t> xfFormats;
    Record r;
    if (!records.Next(r) || r.type != rtBof || r.data.size() < 4) damaged("início do livro inválido");
    if (U16(r.data, 0) != 0x0600)
        throw Error(
            QStringLiteral("A pasta de trabalho está num formato do Excel anterior ao 97, que não pode "
                           "ser lido. Salve-a como pasta de trabalho do Excel e tente de novo."));
    while (records.Next(r)) {
        const QByteArrayView d = r.data;
        switch (r.type) {
        case rtFilePass:
            // The rest of the workbook is encrypted, so reading stops here.
            throw Error(Encrypted());
        case rtWindow1:
            // Offset 10 of WINDOW1 is the active tab; an index out of range is handled by the
            // caller.
            if (d.size() >= 12) g.activeTab = U16(d, 10);
            break;
        case rtDateMode:
            if (d.size() >= 2) g.date1904 = U16(d, 0) == 1;
            break;
        case rtBoundSheet:
            if (d.size() < 6) damaged("planilha");
            // The 32-bit stream offset of the sheet's BOF is at offset 0, and the sheet type is at
            // byte 5.
            g.sheetTypes.push_back(uint8_t(d[5]));
            g.positions.push_back(U32(d, 0));
            break;
        case rtFormat:
            if (d.size() < 2) damaged("formato");
            customDate.insert(U16(d, 0), IsDateFormatCode(ShortString(d, 2, records)));
            break;
        case rtXf:
            if (d.size() < 4) damaged("formato de célula");
            xfFormats.push_back(U16(d, 2));
            break;
        case rtSst: {
            // The 8 bytes skipped hold the total and unique counts.
            if (d.size() < 8) damaged("textos compartilhados");
            Continued c(d.sliced(8), records);
            // Each string takes three bytes at least: the count in the header is only a hint.
            while (!c.AtEnd())
                g.strings.push_back(c.String());
            break;
        }
        case rtEof:
            for (uint16_t f : xfFormats)
                g.dateXf.push_back(customDate.contains(f) ? customDate.value(f) : IsDateFormatId(f));
            return g;
        default:
            break;
        }
    }
    damaged("fim do livro");
}

// A number stored in 30 bits: a whole number or the high bits of a double, possibly in hundredths.
double RkValue(uint32_t rk) {
    double v;
    if (rk & 0x02) {
        v = double(int32_t(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

// Reads the whole active sheet in the constructor; NextRow then hands out the sorted cells.
class XlsSheet : public SheetReader {
public:
    explicit XlsSheet(const QString& path) {
        cfb::Reader file(path);
        // An encrypted .xlsx is a compound file that holds the encrypted package.
        if (file.HasStream(QStringLiteral("EncryptedPackage"))) throw Error(Encrypted());
        // "Book" is tried when no "Workbook" stream is found.
        if (!file.OpenStream(QStringLiteral("Workbook")) && !file.OpenStream(QStringLiteral("Book")))
            throw Error(Damaged(QStringLiteral("sem o fluxo do livro")));
        // stream_ is a member because Records holds a reference to it; it is cleared once the
        // sheet is read, since cells and strings hold their own QString copies.
        stream_ = file.ReadAll();
        Records records(stream_);
        Globals g = ReadGlobals(records);
        if (g.sheetTypes.empty()) damaged("sem planilhas");
        // An active tab past the sheet list falls back to the first sheet.
        const size_t active = size_t(g.activeTab) < g.sheetTypes.size() ? size_t(g.activeTab) : 0;
        if (g.sheetTypes[active] == 2) throw Error(ChartSheetActive());
        if (g.sheetTypes[active] != 0)
            throw Error(Damaged(QStringLiteral("a planilha ativa não é uma planilha de dados")));
        date1904_ = g.date1904;
        dateXf_ = std::move(g.dateXf);
        strings_ = std::move(g.strings);
        // The BOUNDSHEET offsets are positions in the workbook stream, which records walks.
        records.Seek(g.positions[active]);
        readSheet(records);
        stream_.clear();
        // Records may come in any order. The sort is stable, so duplicates of a cell keep stream
        // order, and NextRow lets the later one overwrite the earlier one.
        std::stable_sort(cells_.begin(), cells_.end(), [](const Placed& a, const Placed& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
    }

    // Returns one row per call, with a 1-based number (stored row 0 is row 1). Rows with no
    // records never appear. cells is indexed by column, with gaps left as default Cells; a row
    // whose columns all lie past ColumnLimit() still returns true, with no cells.
    bool NextRow(int& row, std::vector<Cell>& cells) override {
        cells.clear();
        if (next_ >= cells_.size()) return false;
        const uint16_t r = cells_[next_].row;
        for (; next_ < cells_.size() && cells_[next_].row == r; ++next_) {
            const Placed& p = cells_[next_];
            if (p.column >= ColumnLimit()) continue;
            if (p.column >= cells.size()) cells.resize(size_t(p.column) + 1);
            // Moved out, so each cell can be handed out only once.
            cells[p.column] = std::move(cells_[next_].cell);
        }
        row = int(r) + 1;
        return true;
    }

private:
    struct Placed {
        uint16_t row, column;
        Cell cell;
    };

    // A FORMULA with a text result waits in pendingText for the STRING record that follows it.
    // Records the switch ignores leave it pending; any cell record clears it.
    void readSheet(Records& records) {
        Record r;
        if (!records.Next(r) || r.type != rtBof) damaged("início da planilha");
        Placed pendingText{0, 0, {}};
        bool pending = false;
        while (records.Next(r)) {
            const QByteArrayView d = r.data;
            if (r.type == rtEof) return;
            if (r.type == rtString && pending) { // the text result of the formula before
                pendingText.cell.kind = CellKind::Text;
                pendingText.cell.text = ShortString(d, 0, records);
                cells_.push_back(std::move(pendingText));
                pending = false;
                continue;
            }
            Cell c;
            switch (r.type) {
            case rtLabelSst: {
                if (d.size() < 10) damaged("célula");
                // The shared-string index is at offset 6, after the row, column and XF.
                const uint32_t i = U32(d, 6);
                if (i >= strings_.size()) damaged("texto compartilhado");
                c.kind = CellKind::Text;
                c.text = strings_[i];
                break;
            }
            case rtLabel:
            case rtRString:
                c.kind = CellKind::Text;
                // LABEL and RSTRING both hold their string at offset 6; anything after the string
                // is not read.
                c.text = ShortString(d, 6, records);
                break;
            case rtNumber:
                if (d.size() < 14) damaged("célula");
                number(c, U16(d, 4), F64(d, 6));
                break;
            case rtRk:
                if (d.size() < 10) damaged("célula");
                number(c, U16(d, 4), RkValue(U32(d, 6)));
                break;
            case rtMulRk: {
                // MULRK holds the row and first column, then 6 bytes per cell (XF, RK), and the
                // last column in its final 2 bytes. For example, 3 cells give size 24, n 3, and a
                // last column equal to first + 2.
                if (d.size() < 6 || (d.size() - 6) % 6 != 0) damaged("célula");
                const uint16_t row = U16(d, 0), first = U16(d, 2);
                const qsizetype n = (d.size() - 6) / 6;
                if (U16(d, d.size() - 2) != first + n - 1) damaged("célula");
                for (qsizetype k = 0; k < n; ++k) {
                    Cell m;
                    number(m, U16(d, 4 + 6 * k), RkValue(U32(d, 6 + 6 * k)));
                    // first + k may pass 65,535; place throws on any column past the format.
                    place(row, uint32_t(first + k), std::move(m));
                }
                continue;
            }
            case rtBoolErr:
                if (d.size() < 8) damaged("célula");
                // Byte 7 set means byte 6 is an error code; clear means byte 6 is a boolean.
                if (d[7]) {
                    c.kind = CellKind::Error;
                    c.text = ErrorText(uint8_t(d[6]));
                } else {
                    c.kind = CellKind::Boolean;
                    c.number = uint8_t(d[6]) ? 1 : 0;
                }
                break;
            case rtFormula: {
                if (d.size() < 20) damaged("fórmula");
                // When bytes 12..13 are not 0xFFFF, bytes 6..13 are a double. Otherwise byte 6
                // gives the result type and byte 8 its value; any other type leaves the cell
                // Empty, so it is not placed.
                if (uint8_t(d[12]) != 0xFF || uint8_t(d[13]) != 0xFF) {
                    number(c, U16(d, 4), F64(d, 6));
                } else if (d[6] == 0) {
                    pendingText = {U16(d, 0), U16(d, 2), {}};
                    // This cell bypasses place, so its column is checked here.
                    if (pendingText.column >= MaxColumnsXls) damaged("coluna fora do formato");
                    pending = true;
                    continue;
                } else if (d[6] == 1) {
                    c.kind = CellKind::Boolean;
                    c.number = uint8_t(d[8]) ? 1 : 0;
                } else if (d[6] == 2) {
                    c.kind = CellKind::Error;
                    c.text = ErrorText(uint8_t(d[8]));
                }
                break;
            }
            default:
                continue;
            }
            if (c.kind != CellKind::Empty) place(U16(d, 0), U16(d, 2), std::move(c));
            pending = false;
        }
        damaged("fim da planilha");
    }

    // Only an XF index inside dateXf_ can make a Date. 1904-based serials gain 1462 days to become
    // 1900-based; for example, 0 becomes 1462.
    void number(Cell& c, uint16_t xf, double value) const {
        c.number = value;
        c.kind = CellKind::Number;
        if (xf < dateXf_.size() && dateXf_[xf]) {
            c.kind = CellKind::Date;
            if (date1904_) c.number += 1462;
        }
    }

    // A row is 16 bits and so always within the format; only the column needs checking.
    void place(uint16_t row, uint32_t column, Cell&& c) {
        if (column >= uint32_t(MaxColumnsXls)) damaged("coluna fora do formato");
        cells_.push_back({row, uint16_t(column), std::move(c)});
    }

    QByteArray stream_;
    bool date1904_ = false;
    std::vector<bool> dateXf_;
    std::vector<QString> strings_;
    std::vector<Placed> cells_;
    // The index of the first cell in cells_ not yet handed out.
    size_t next_ = 0;
};

} // namespace

// The whole sheet is read here, so any damage throws from this call.
std::unique_ptr<SheetReader> OpenXls(const QString& path) {
    return std::make_unique<XlsSheet>(path);
}

} // namespace xl::detail
