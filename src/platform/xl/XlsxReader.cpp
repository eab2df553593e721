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

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Texts escape the characters that XML cannot hold as _xHHHH_ (four hexadecimal digits), and an
// underscore that would begin such an escape as _x005F_.
QString Unescape(const QString& s) {
    if (!s.contains(QLatin1String("_x"))) return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == '_' && i + 6 < s.size() && s.at(i + 1) == 'x' && s.at(i + 6) == '_') {
            int v = 0;
            for (qsizetype k = i + 2; k < i + 6 && v >= 0; ++k)
                v = HexDigit(s.at(k)) < 0 ? -1 : v * 16 + HexDigit(s.at(k));
            if (v >= 0) {
                out.append(QChar(char16_t(v)));
                i += 6;
                continue;
            }
        }
        out.append(s.at(i));
    }
    return out;
}

// A text as a cell holds it: escapes resolved, cut at the cell limit (never inside a surrogate pair).
QString CellText(const QString& raw) {
    QString s = Unescape(raw);
    if (s.size() > MaxCellText)
        s.truncate(s.at(MaxCellText - 1).isHighSurrogate() ? MaxCellText - 1 : MaxCellText);
    return s;
}

// Raw text kept for a cell: enough for its limit even when every character is written as an escape.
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
    for (; i < ref.size() && std::isalpha(uchar(ref[i])); ++i) {
        c = c * 26 + (std::toupper(uchar(ref[i])) - 'A' + 1);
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
        stream_.emplace(zip_, sheet.target);
    }

    bool NextRow(int& row, std::vector<Cell>& cells) override {
        cells.clear();
        bool inRow = false;
        for (;;) {
            const SheetScanner::Token t = next();
            if (t == SheetScanner::Eof) {
                if (ended_) return false;
                throw Error(Damaged(QStringLiteral("planilha incompleta")));
            }
            if (t == SheetScanner::Start) {
                const QByteArrayView n = scan_.Name();
                if (n == "row") {
                    inRow = true;
                    cells.clear(); // cells outside a row belong to none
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
                } else if (n == "c") {
                    int column = column_ + 1, r = row_;
                    const QByteArrayView ref = scan_.Attribute("r");
                    if (!ref.isEmpty() && !ParseReference(ref, column, r))
                        throw Error(Damaged(QString::fromUtf8(ref)));
                    if (column >= MaxColumnsXlsx)
                        throw Error(Damaged(QStringLiteral("coluna fora do formato")));
                    column_ = column;
                    cellType_ = TypeOf(scan_.Attribute("t"));
                    style_ = scan_.Attribute("s").toInt();
                    value_.clear();
                    text_ = Text::None;
                } else if (n == "v") {
                    text_ = Text::Value;
                } else if (n == "t" && text_ != Text::Phonetic) {
                    text_ = Text::Value;
                } else if (n == "rPh") {
                    text_ = Text::Phonetic;
                }
            } else if (t == SheetScanner::Text) {
                if (text_ == Text::Value) scan_.AppendText(value_, MaxRawText);
            } else if (t == SheetScanner::End) {
                const QByteArrayView n = scan_.Name();
                if (n == "v" || (n == "t" && text_ == Text::Value)) {
                    text_ = Text::Done;
                } else if (n == "rPh") {
                    text_ = Text::Done;
                } else if (n == "c" && column_ >= 0 && column_ < ColumnLimit()) {
                    Cell c = makeCell();
                    if (c.kind != CellKind::Empty) {
                        if (column_ >= int(cells.size())) cells.resize(size_t(column_) + 1);
                        cells[size_t(column_)] = std::move(c);
                    }
                } else if (n == "row" && inRow) {
                    row = row_;
                    return true;
                } else if (n == "sheetData") {
                    ended_ = true;
                    return false;
                }
            }
        }
    }

private:
    enum class Text { None, Value, Phonetic, Done };
    enum class Type { Number, Shared, Inline, Formula, Boolean, Error, Date };

    static Type TypeOf(QByteArrayView t) {
        if (t.isEmpty() || t == "n") return Type::Number;
        if (t == "s") return Type::Shared;
        if (t == "inlineStr") return Type::Inline;
        if (t == "str") return Type::Formula;
        if (t == "b") return Type::Boolean;
        if (t == "e") return Type::Error;
        if (t == "d") return Type::Date;
        throw Error(Damaged(QStringLiteral("tipo de célula %1").arg(QString::fromUtf8(t))));
    }

    // The sheet's next token, the part inflated as the scanner asks for it.
    SheetScanner::Token next() { return NextToken(scan_, *stream_); }

    Cell makeCell() const {
        Cell c;
        if (text_ == Text::None && cellType_ != Type::Inline) return c;
        switch (cellType_) {
        case Type::Shared: {
            bool ok = false;
            const int i = value_.toInt(&ok);
            if (!ok || i < 0) throw Error(Damaged(QStringLiteral("texto compartilhado")));
            c.kind = CellKind::Text;
            c.text = sharedString(i);
            break;
        }
        case Type::Inline:
        case Type::Formula:
            c.kind = CellKind::Text;
            c.text = CellText(value_);
            break;
        case Type::Boolean:
            c.kind = CellKind::Boolean;
            c.number = value_.trimmed() == "1" ? 1 : 0;
            break;
        case Type::Error:
            c.kind = CellKind::Error;
            c.text = value_.left(MaxCellText);
            break;
        case Type::Date: {
            const QDateTime dt = QDateTime::fromString(value_, Qt::ISODate);
            if (!dt.isValid()) {
                c.kind = CellKind::Text;
                c.text = value_.left(MaxCellText);
            } else {
                c.kind = CellKind::Date;
                c.number = SerialFromDateTime(dt);
            }
            break;
        }
        case Type::Number: {
            bool ok = false;
            c.number = value_.trimmed().toDouble(&ok);
            if (!ok) throw Error(Damaged(QStringLiteral("número inválido: %1").arg(value_.left(40))));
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
        for (;;) {
            const auto t = NextToken(x, in);
            if (t == SheetScanner::Eof) {
                return;
            } else if (t == SheetScanner::Start) {
                if (x.Name() == "si") {
                    item_.clear();
                    keep = all || std::binary_search(used.begin(), used.end(), index);
                } else if (x.Name() == "rPh") {
                    ++phonetic;
                } else if (x.Name() == "t" && !phonetic) {
                    inText = true;
                }
            } else if (t == SheetScanner::Text && inText && keep) {
                x.AppendText(item_, MaxRawText);
            } else if (t == SheetScanner::End) {
                if (x.Name() == "t") {
                    inText = false;
                } else if (x.Name() == "rPh") {
                    --phonetic;
                } else if (x.Name() == "si" && keep) {
                    strings_.push_back({index, CellText(item_)});
                    taken += Cost(strings_.back().second);
                    if (taken > budget) {
                        if (!all) throw Error(TooManyTexts(budget));
                        // From here on only what the sheet uses; what was kept of the rest goes.
                        all = false;
                        used = UsedStrings(sheetPart, budget);
                        std::erase_if(strings_, [&](const auto& s) {
                            return !std::binary_search(used.begin(), used.end(), s.first);
                        });
                        strings_.shrink_to_fit();
                        taken = 0;
                        for (const auto& s : strings_)
                            taken += Cost(s.second);
                        if (taken > budget) throw Error(TooManyTexts(budget));
                    }
                }
                if (x.Name() == "si") ++index;
            }
        }
    }

    // A string's characters and what a string costs besides them.
    static qint64 Cost(const QString& s) { return 2 * s.size() + 64; }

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
    const QString& sharedString(int i) const {
        if (size_t(i) < strings_.size() && strings_[size_t(i)].first == uint32_t(i))
            return strings_[size_t(i)].second;
        const auto at = std::lower_bound(strings_.begin(), strings_.end(), uint32_t(i),
                                         [](const auto& s, uint32_t k) { return s.first < k; });
        if (at == strings_.end() || at->first != uint32_t(i))
            throw Error(Damaged(QStringLiteral("texto compartilhado")));
        return at->second;
    }

    // What the shared strings of a file may take: a generous multiple of the file's size, since a text
    // is stored compressed in the file.
    qint64 SharedStringsBudget() const { return (qint64(32) << 20) + 16 * fileSize_; }

    ZipArchive zip_;
    std::optional<ZipArchive::Stream> stream_;
    SheetScanner scan_;
    bool date1904_ = false, ended_ = false;
    std::vector<bool> dateStyles_;
    std::vector<std::pair<uint32_t, QString>> strings_;
    QString item_;
    qint64 fileSize_ = 0;
    int row_ = 0, column_ = -1, style_ = 0;
    Type cellType_ = Type::Number;
    QString value_;
    Text text_ = Text::None;
};

} // namespace

std::unique_ptr<SheetReader> OpenXlsx(const QString& path) {
    return std::make_unique<XlsxSheet>(path);
}

} // namespace xl::detail
