// .xlsx files: the package's workbook, its relationships, styles and shared strings read whole; the active
// worksheet's rows scanned as they are inflated.

#include "platform/xl/Internal.h"
#include "platform/xl/SheetScanner.h"
#include "platform/xl/Zip.h"

#include <QXmlStreamReader>

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace xl::detail {

namespace {

const QString relationshipsNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The part's next token, inflated as the scanner asks for more.
SheetScanner::Token NextToken(SheetScanner& scan, ZipArchive::Stream& in) {
    for (;;) {
        const SheetScanner::Token t = scan.Next();
        if (t != SheetScanner::NeedMore) return t;
        const QByteArray more = in.Next();
        if (more.isEmpty())
            scan.Finish();
        else
            scan.Add(more);
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of the escape _xHHHH_ (four hexadecimal digits) at i, or -1.
int Escape(const char* d, qsizetype i, qsizetype n) {
    if (i + 6 >= n || d[i] != '_' || d[i + 1] != 'x' || d[i + 6] != '_') return -1;
    int v = 0;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const int h = HexDigit(d[k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

bool IsHigh(int u) {
    return u >= 0xD800 && u < 0xDC00;
}
bool IsLow(int u) {
    return u >= 0xDC00 && u < 0xE000;
}

// A text as a cell holds it, worked in place on valid UTF-8: the characters that XML cannot hold are
// escaped as _xHHHH_, an underscore that would begin such an escape as _x005F_; the text is cut at the
// cell limit in UTF-16 code units, never inside a surrogate pair. The bytes are what resolving the
// escapes in a QString, cutting it and writing it as UTF-8 gives (a lone surrogate becomes '?'). Returns
// the text's new size in bytes; units, when asked, its length in UTF-16 code units.
qsizetype CellText(char* d, qsizetype n, qsizetype* units = nullptr) {
    const bool escapes = QByteArrayView(d, n).contains("_x");
    // A text of no more bytes than the limit has no more code units either.
    if (!escapes && n <= MaxCellText && !units) return n;
    qsizetype r = 0, w = 0, count = 0;
    bool lastLoneHigh = false;
    while (r < n) {
        // The run up to the next underscore is copied whole when it fits.
        if (d[r] != '_') {
            const void* under = std::memchr(d + r, '_', size_t(n - r));
            const qsizetype end = under ? static_cast<const char*>(under) - d : n;
            qsizetype k = r;
            while (k < end) {
                const uchar b = uchar(d[k]);
                const int u = b >= 0xF0 ? 2 : 1;
                if (count + u > MaxCellText) break;
                count += u;
                k += std::min<qsizetype>(b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4, end - k);
            }
            if (k > r) {
                if (w != r) std::memmove(d + w, d + r, size_t(k - r));
                w += k - r;
                r = k;
                lastLoneHigh = false;
                continue;
            }
        }
        qsizetype take; // bytes read
        int u = 1;      // code units written
        bool loneHigh = false;
        char out[4];
        qsizetype length; // bytes written
        const int e = escapes ? Escape(d, r, n) : -1;
        if (e >= 0) {
            take = 7;
            const int next = IsHigh(e) ? Escape(d, r + 7, n) : -1;
            if (IsLow(next)) {
                const uint cp = 0x10000 + (uint(e - 0xD800) << 10) + uint(next - 0xDC00);
                out[0] = char(0xF0 | cp >> 18);
                out[1] = char(0x80 | (cp >> 12 & 0x3F));
                out[2] = char(0x80 | (cp >> 6 & 0x3F));
                out[3] = char(0x80 | (cp & 0x3F));
                length = 4;
                take = 14;
                u = 2;
            } else if (IsHigh(e) || IsLow(e)) {
                out[0] = '?';
                length = 1;
                loneHigh = IsHigh(e);
            } else if (e < 0x80) {
                out[0] = char(e);
                length = 1;
            } else if (e < 0x800) {
                out[0] = char(0xC0 | e >> 6);
                out[1] = char(0x80 | (e & 0x3F));
                length = 2;
            } else {
                out[0] = char(0xE0 | e >> 12);
                out[1] = char(0x80 | (e >> 6 & 0x3F));
                out[2] = char(0x80 | (e & 0x3F));
                length = 3;
            }
        } else {
            const uchar c = uchar(d[r]);
            take = std::min<qsizetype>(c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4, n - r);
            u = take == 4 ? 2 : 1;
            length = 0;
        }
        if (count + u > MaxCellText) {
            // The unit at the limit would be the first half of a pair: cut before it.
            if (lastLoneHigh && count == MaxCellText) {
                --w;
                --count;
            }
            break;
        }
        if (length) {
            std::memcpy(d + w, out, size_t(length));
            w += length;
        } else {
            if (w != r) std::memmove(d + w, d + r, size_t(take));
            w += take;
        }
        r += take;
        count += u;
        lastLoneHigh = loneHigh;
    }
    if (units) *units = count;
    return w;
}

// Raw text kept for a cell, in bytes: enough for its limit even when every character is written as an
// escape (any other character takes at most 3 bytes for each code unit).
constexpr qsizetype MaxRawText = 7 * qsizetype(MaxCellText);

// A part's path from a relationship target: relative to the folder of the part that names it.
QString Resolve(const QString& base, const QString& target) {
    if (target.startsWith('/')) return target.mid(1);
    QStringList parts = base.section('/', 0, -2).split('/', Qt::SkipEmptyParts);
    for (const QString& p : target.split('/', Qt::SkipEmptyParts)) {
        if (p == "..") {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (p != ".") {
            parts << p;
        }
    }
    return parts.join('/');
}

QString RelsOf(const QString& part) {
    return part.section('/', 0, -2).isEmpty()
               ? "_rels/" + part + ".rels"
               : part.section('/', 0, -2) + "/_rels/" + part.section('/', -1) + ".rels";
}

struct Relationship {
    QString type, target;
};

QHash<QString, Relationship> ReadRelationships(const ZipArchive& zip, const QString& part) {
    QHash<QString, Relationship> rels;
    const QString name = RelsOf(part);
    if (!zip.Has(name)) return rels;
    QXmlStreamReader x(zip.Read(name));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"Relationship") {
            const auto a = x.attributes();
            rels.insert(a.value("Id").toString(),
                        {a.value("Type").toString(), Resolve(part, a.value("Target").toString())});
        }
    }
    if (x.hasError()) throw Error(Damaged(name));
    return rels;
}

bool Truthy(QStringView v) {
    return v == u"1" || v == u"true";
}

// Column and row of a reference such as "AB12" (column 27 counted from 0, row 12); false past the
// format's columns or rows, found while the letters are read.
bool ParseReference(QByteArrayView ref, int& column, int& row) {
    int c = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')); ++i) {
        c = c * 26 + ((ref[i] & ~0x20) - 'A' + 1);
        if (c > MaxColumnsXlsx || c < 1) return false;
    }
    if (i == 0) return false;
    bool ok = false;
    row = ref.sliced(i).toInt(&ok);
    column = c - 1;
    return ok && row >= 1 && row <= MaxRowsXlsx;
}

[[noreturn]] void TooManyRows() {
    throw Error(
        QStringLiteral("A planilha passa de %1 linhas, o máximo do formato .xlsx: a pasta de trabalho "
                       "está danificada e não pode ser lida.")
            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaxRowsXlsx)));
}

class XlsxSheet : public SheetReader {
public:
    explicit XlsxSheet(const QString& path) : zip_(path), fileSize_(QFileInfo(path).size()) {
        QString workbook = QStringLiteral("xl/workbook.xml");
        for (const Relationship& r : ReadRelationships(zip_, QString()))
            if (r.type.endsWith("/officeDocument")) workbook = r.target;
        if (!zip_.Has(workbook)) throw Error(Damaged(QStringLiteral("sem a parte do livro")));

        // The sheets in tab order (worksheets and charts alike) and the active tab.
        QStringList sheetIds;
        int activeTab = 0;
        {
            QXmlStreamReader x(zip_.Read(workbook));
            while (!x.atEnd()) {
                x.readNext();
                if (!x.isStartElement()) continue;
                const auto a = x.attributes();
                if (x.name() == u"workbookPr") {
                    date1904_ = Truthy(a.value("date1904"));
                } else if (x.name() == u"workbookView" && a.hasAttribute("activeTab")) {
                    activeTab = a.value("activeTab").toInt();
                } else if (x.name() == u"sheet") {
                    sheetIds << a.value(relationshipsNs, "id").toString();
                }
            }
            if (x.hasError()) throw Error(Damaged(workbook));
        }
        if (sheetIds.isEmpty()) throw Error(Damaged(QStringLiteral("sem planilhas")));
        if (activeTab < 0 || activeTab >= sheetIds.size()) activeTab = 0;

        const auto rels = ReadRelationships(zip_, workbook);
        const Relationship sheet = rels.value(sheetIds[activeTab]);
        if (sheet.type.endsWith("/chartsheet")) throw Error(ChartSheetActive());
        if (!sheet.type.endsWith("/worksheet") || !zip_.Has(sheet.target))
            throw Error(Damaged(QStringLiteral("a planilha ativa não é uma planilha de dados")));
        for (const Relationship& r : rels) {
            if (r.type.endsWith("/styles") && zip_.Has(r.target)) readStyles(r.target);
            if (r.type.endsWith("/sharedStrings") && zip_.Has(r.target))
                readSharedStrings(r.target, sheet.target);
        }
        stream_.emplace(zip_, sheet.target, true);
    }

    bool NextRow(int& row, std::vector<Cell>& cells) override {
        if (!readRow(scratch_, &cells)) return false;
        row = scratch_.number;
        return true;
    }

    bool NextTextRow(TextRow& row) override { return readRow(row, nullptr); }

private:
    enum class Text { None, Value, Phonetic, Done };
    enum class Type { Number, Shared, Inline, Formula, Boolean, Error, Date };

    static Type TypeOf(QByteArrayView t) {
        if (t.isEmpty() || Is(t, "n")) return Type::Number;
        if (Is(t, "s")) return Type::Shared;
        if (Is(t, "inlineStr")) return Type::Inline;
        if (Is(t, "str")) return Type::Formula;
        if (Is(t, "b")) return Type::Boolean;
        if (Is(t, "e")) return Type::Error;
        if (Is(t, "d")) return Type::Date;
        throw Error(Damaged(QStringLiteral("tipo de célula %1").arg(QString::fromUtf8(t))));
    }

    // The sheet's next token, the part inflated as the scanner asks for it.
    SheetScanner::Token next() { return NextToken(scan_, *stream_); }

    // The next row into out. With cells, the row's cells go there instead, and out gets only the row's
    // number.
    bool readRow(TextRow& out, std::vector<Cell>* cells) {
        if (cells) cells->clear();
        out.bytes.truncate(0); // keeps its buffer for the next row
        out.cells.clear();
        bool inRow = false;
        for (;;) {
            const SheetScanner::Token t = next();
            if (t == SheetScanner::Eof) {
                if (ended_) return false;
                throw Error(Damaged(QStringLiteral("planilha incompleta")));
            }
            if (t == SheetScanner::Start) {
                const QByteArrayView n = scan_.Name();
                if (Is(n, "c")) {
                    static const QByteArrayView keys[] = {"r", "t", "s"};
                    QByteArrayView values[3];
                    scan_.Attributes(keys, values, 3);
                    int column = column_ + 1, r = row_;
                    const QByteArrayView ref = values[0];
                    if (!ref.isEmpty() && !ParseReference(ref, column, r))
                        throw Error(Damaged(QString::fromUtf8(ref)));
                    if (column >= MaxColumnsXlsx)
                        throw Error(Damaged(QStringLiteral("coluna fora do formato")));
                    column_ = column;
                    cellType_ = TypeOf(values[1]);
                    style_ = values[2].toInt();
                    value_.truncate(0);
                    text_ = Text::None;
                } else if (Is(n, "v")) {
                    text_ = Text::Value;
                } else if (Is(n, "t") && text_ != Text::Phonetic) {
                    text_ = Text::Value;
                } else if (Is(n, "rPh")) {
                    text_ = Text::Phonetic;
                } else if (Is(n, "row")) {
                    inRow = true;
                    // Cells outside a row belong to none.
                    if (cells) cells->clear();
                    out.bytes.truncate(0);
                    out.cells.clear();
                    const QByteArrayView r = scan_.Attribute("r");
                    if (r.isEmpty()) {
                        ++row_;
                    } else {
                        bool ok = false;
                        row_ = r.toInt(&ok);
                        if (!ok || row_ < 1)
                            throw Error(Damaged(QStringLiteral("linha %1").arg(QString::fromUtf8(r))));
                    }
                    if (row_ > MaxRowsXlsx) TooManyRows();
                    column_ = -1;
                }
            } else if (t == SheetScanner::Text) {
                if (text_ == Text::Value && column_ < ColumnLimit()) scan_.AppendUtf8(value_, MaxRawText);
            } else if (t == SheetScanner::End) {
                const QByteArrayView n = scan_.Name();
                if (Is(n, "c")) {
                    if (column_ >= 0 && column_ < ColumnLimit()) endCell(out, cells);
                } else if (Is(n, "v") || (Is(n, "t") && text_ == Text::Value)) {
                    text_ = Text::Done;
                } else if (Is(n, "rPh")) {
                    text_ = Text::Done;
                } else if (Is(n, "row") && inRow) {
                    out.number = row_;
                    return true;
                } else if (Is(n, "sheetData")) {
                    ended_ = true;
                    return false;
                }
            }
        }
    }

    // The cell whose raw text value_ holds: its text appended to out, or the cell put into cells.
    void endCell(TextRow& out, std::vector<Cell>* cells) {
        if (text_ == Text::None && cellType_ != Type::Inline) return;
        QByteArrayView text;
        Cell other; // a cell of a kind other than text
        switch (cellType_) {
        case Type::Shared: {
            bool ok = false;
            const int i = QByteArrayView(value_).toInt(&ok);
            if (!ok || i < 0) throw Error(Damaged(QStringLiteral("texto compartilhado")));
            text = sharedString(i);
            break;
        }
        case Type::Inline:
        case Type::Formula:
            text = QByteArrayView(value_).first(CellText(value_.data(), value_.size()));
            break;
        default:
            other = makeCell(FromUtf8(value_));
            if (other.kind == CellKind::Empty) return;
        }
        if (cells) {
            if (other.kind == CellKind::Empty) {
                other.kind = CellKind::Text;
                other.text = FromUtf8(text);
            }
            if (column_ >= int(cells->size())) cells->resize(size_t(column_) + 1);
            (*cells)[size_t(column_)] = std::move(other);
            return;
        }
        const qsizetype begin = out.bytes.size();
        if (other.kind == CellKind::Empty)
            out.bytes.append(text);
        else
            out.bytes.append(other.Text().toUtf8());
        if (column_ >= int(out.cells.size())) out.cells.resize(size_t(column_) + 1);
        out.cells[size_t(column_)] = {begin, out.bytes.size()};
    }

    // A cell of a kind other than text from its raw value.
    Cell makeCell(const QString& value) const {
        Cell c;
        switch (cellType_) {
        case Type::Shared:
        case Type::Inline:
        case Type::Formula:
            break;
        case Type::Boolean:
            c.kind = CellKind::Boolean;
            c.number = value.trimmed() == "1" ? 1 : 0;
            break;
        case Type::Error:
            c.kind = CellKind::Error;
            c.text = value.left(MaxCellText);
            break;
        case Type::Date: {
            const QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
            if (!dt.isValid()) {
                c.kind = CellKind::Text;
                c.text = value.left(MaxCellText);
            } else {
                c.kind = CellKind::Date;
                c.number = SerialFromDateTime(dt);
            }
            break;
        }
        case Type::Number: {
            bool ok = false;
            c.number = value.trimmed().toDouble(&ok);
            if (!ok) throw Error(Damaged(QStringLiteral("número inválido: %1").arg(value.left(40))));
            c.kind = CellKind::Number;
            if (style_ >= 0 && size_t(style_) < dateStyles_.size() && dateStyles_[size_t(style_)]) {
                c.kind = CellKind::Date;
                if (date1904_) c.number += 1462;
            }
            break;
        }
        }
        return c;
    }

    void readStyles(const QString& part) {
        QHash<int, bool> customDate;
        QXmlStreamReader x(zip_.Read(part));
        bool inCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto a = x.attributes();
                if (x.name() == u"numFmt") {
                    customDate.insert(a.value("numFmtId").toInt(),
                                      IsDateFormatCode(a.value("formatCode").toString()));
                } else if (x.name() == u"cellXfs") {
                    inCellXfs = true;
                } else if (x.name() == u"xf" && inCellXfs) {
                    const int id = a.value("numFmtId").toInt();
                    dateStyles_.push_back(customDate.contains(id) ? customDate.value(id)
                                                                  : IsDateFormatId(id));
                }
            } else if (x.isEndElement() && x.name() == u"cellXfs") {
                inCellXfs = false;
            }
        }
        if (x.hasError()) throw Error(Damaged(part));
    }

    // The table of shared strings, every item's text (rich runs joined, phonetic guides left out) as a cell
    // holds it. Kept whole while it takes less than SharedStringsBudget() bytes; past that (a workbook
    // whose other sheets hold many texts, or a crafted one) only the texts the active sheet uses are kept,
    // and those must fit the same budget.
    void readSharedStrings(const QString& part, const QString& sheetPart) {
        const qint64 budget = SharedStringsBudget();
        ZipArchive::Stream in(zip_, part);
        SheetScanner x;
        bool inText = false, keep = true, all = true;
        int phonetic = 0;
        qint64 taken = 0;
        uint32_t index = 0;
        std::vector<uint32_t> used;
        QByteArray item;
        for (;;) {
            const auto t = NextToken(x, in);
            if (t == SheetScanner::Eof) {
                return;
            } else if (t == SheetScanner::Start) {
                if (x.Name() == "si") {
                    item.truncate(0);
                    keep = all || std::binary_search(used.begin(), used.end(), index);
                } else if (x.Name() == "rPh") {
                    ++phonetic;
                } else if (x.Name() == "t" && !phonetic) {
                    inText = true;
                }
            } else if (t == SheetScanner::Text && inText && keep) {
                x.AppendUtf8(item, MaxRawText);
            } else if (t == SheetScanner::End) {
                if (x.Name() == "t") {
                    inText = false;
                } else if (x.Name() == "rPh") {
                    --phonetic;
                } else if (x.Name() == "si" && keep) {
                    qsizetype units = 0;
                    item.truncate(CellText(item.data(), item.size(), &units));
                    strings_.push_back({index, int(units), texts_.size(), item.size()});
                    texts_.append(item);
                    taken += Cost(strings_.back());
                    if (taken > budget) {
                        if (!all) throw Error(TooManyTexts(budget));
                        // From here on only what the sheet uses; what was kept of the rest goes.
                        all = false;
                        used = UsedStrings(sheetPart, budget);
                        std::erase_if(strings_, [&](const SharedString& s) {
                            return !std::binary_search(used.begin(), used.end(), s.index);
                        });
                        strings_.shrink_to_fit();
                        QByteArray kept;
                        taken = 0;
                        for (SharedString& s : strings_) {
                            kept.append(QByteArrayView(texts_).sliced(s.begin, s.size));
                            s.begin = kept.size() - s.size;
                            taken += Cost(s);
                        }
                        texts_ = std::move(kept);
                        if (taken > budget) throw Error(TooManyTexts(budget));
                    }
                }
                if (x.Name() == "si") ++index;
            }
        }
    }

    // A shared string: its place in the table, its length in UTF-16 code units, and where texts_ holds
    // its UTF-8.
    struct SharedString {
        uint32_t index;
        int units;
        qsizetype begin, size;
    };

    // What a string costs as a QString: its characters and what a string costs besides them.
    static qint64 Cost(const SharedString& s) { return 2 * qint64(s.units) + 64; }

    static QString TooManyTexts(qint64 budget) {
        return QStringLiteral(
                   "A pasta de trabalho não pode ser lida: os textos da planilha ocupariam mais de "
                   "%1 MB de memória.")
            .arg(budget >> 20);
    }

    // The shared strings the worksheet part names, in order, each once.
    std::vector<uint32_t> UsedStrings(const QString& sheetPart, qint64 budget) const {
        ZipArchive::Stream in(zip_, sheetPart);
        SheetScanner x;
        std::vector<uint32_t> used;
        size_t unique = 0;
        bool shared = false, inValue = false;
        QString value;
        for (;;) {
            const auto t = NextToken(x, in);
            if (t == SheetScanner::Eof) {
                break;
            } else if (t == SheetScanner::Start) {
                if (x.Name() == "c") shared = x.Attribute("t") == "s";
                inValue = shared && x.Name() == "v";
                if (inValue) value.clear();
            } else if (t == SheetScanner::Text && inValue) {
                x.AppendText(value, 16);
            } else if (t == SheetScanner::End && inValue && x.Name() == "v") {
                inValue = false;
                bool ok = false;
                const uint32_t i = value.trimmed().toUInt(&ok);
                if (!ok) throw Error(Damaged(QStringLiteral("texto compartilhado")));
                used.push_back(i);
                if (used.size() > 2 * unique + 4096) {
                    std::sort(used.begin(), used.end());
                    used.erase(std::unique(used.begin(), used.end()), used.end());
                    unique = used.size();
                    if (qint64(unique) * 64 > budget) throw Error(TooManyTexts(budget));
                }
            }
        }
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        return used;
    }

    // A cell's shared string: the table holds the strings in order, all of them or those the sheet uses.
    QByteArrayView sharedString(int i) const {
        auto at = strings_.begin() + std::min(qsizetype(i), qsizetype(strings_.size()));
        if (at == strings_.end() || at->index != uint32_t(i))
            at = std::lower_bound(strings_.begin(), strings_.end(), uint32_t(i),
                                  [](const SharedString& s, uint32_t k) { return s.index < k; });
        if (at == strings_.end() || at->index != uint32_t(i))
            throw Error(Damaged(QStringLiteral("texto compartilhado")));
        return QByteArrayView(texts_).sliced(at->begin, at->size);
    }

    // What the shared strings of a file may take: a generous multiple of the file's size, since a text
    // is stored compressed in the file.
    qint64 SharedStringsBudget() const { return (qint64(32) << 20) + 16 * fileSize_; }

    ZipArchive zip_;
    std::optional<ZipArchive::Stream> stream_;
    SheetScanner scan_;
    bool date1904_ = false, ended_ = false;
    std::vector<bool> dateStyles_;
    std::vector<SharedString> strings_;
    QByteArray texts_;
    qint64 fileSize_ = 0;
    int row_ = 0, column_ = -1, style_ = 0;
    Type cellType_ = Type::Number;
    QByteArray value_; // the cell's raw text, references resolved
    Text text_ = Text::None;
    TextRow scratch_; // NextRow's row number
};

} // namespace

std::unique_ptr<SheetReader> OpenXlsx(const QString& path) {
    return std::make_unique<XlsxSheet>(path);
}

} // namespace xl::detail
