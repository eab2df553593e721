// .xlsx files: the package's workbook, its relationships, styles and shared strings read whole; the active
// worksheet's rows scanned as they are inflated.

#include "platform/xl/Internal.h"
#include "platform/xl/SheetScanner.h"
#include "platform/xl/Zip.h"

#include <QXmlStreamReader>

#include <optional>

namespace xl::detail {

namespace {

const QString relationshipsNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Texts escape characters that XML cannot hold as _xHHHH_ (and a literal "_x" as _x005F_).
QString Unescape(const QString& s) {
    if (!s.contains(QLatin1String("_x"))) return s;
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == '_' && i + 6 < s.size() && s.at(i + 1) == 'x' && s.at(i + 6) == '_') {
            bool ok = false;
            const uint v = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out.append(QChar(char16_t(v)));
                i += 6;
                continue;
            }
        }
        out.append(s.at(i));
    }
    return out;
}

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

// Column and row of a reference such as "AB12" (column 27 counted from 0, row 12).
bool ParseReference(QStringView ref, int& column, int& row) {
    int c = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || c > MaxColumnsXlsx) return false;
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    column = c - 1;
    return ok;
}

class XlsxSheet : public SheetReader {
public:
    explicit XlsxSheet(const QString& path) : zip_(path) {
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
            if (r.type.endsWith("/sharedStrings") && zip_.Has(r.target)) readSharedStrings(r.target);
        }
        stream_.emplace(zip_, sheet.target);
    }

    bool NextRow(int& row, std::vector<Cell>& cells) override {
        cells.clear();
        bool inRow = false;
        for (;;) {
            const SheetScanner::Token t = scan_.Next();
            if (t == SheetScanner::NeedMore) {
                const QByteArray more = stream_->Next();
                if (more.isEmpty())
                    scan_.Finish();
                else
                    scan_.Add(more);
                continue;
            }
            if (t == SheetScanner::Eof) {
                if (ended_) return false;
                throw Error(Damaged(QStringLiteral("planilha incompleta")));
            }
            if (t == SheetScanner::Start) {
                const QByteArrayView n = scan_.Name();
                if (n == "row") {
                    inRow = true;
                    const QByteArrayView r = scan_.Attribute("r");
                    row_ = r.isEmpty() ? row_ + 1 : r.toInt();
                    column_ = -1;
                } else if (n == "c") {
                    int column = column_ + 1, r = row_;
                    const QByteArrayView ref = scan_.Attribute("r");
                    if (!ref.isEmpty() && !ParseReference(QString::fromLatin1(ref), column, r))
                        throw Error(Damaged(QString::fromUtf8(ref)));
                    column_ = column;
                    cellType_ = scan_.Attribute("t").toByteArray();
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
                if (text_ == Text::Value) value_ += scan_.TextValue();
            } else if (t == SheetScanner::End) {
                const QByteArrayView n = scan_.Name();
                if (n == "v" || (n == "t" && text_ == Text::Value)) {
                    text_ = Text::Done;
                } else if (n == "rPh") {
                    text_ = Text::Done;
                } else if (n == "c") {
                    if (column_ >= int(cells.size())) cells.resize(size_t(column_) + 1);
                    cells[size_t(column_)] = makeCell();
                } else if (n == "row" && inRow) {
                    row = row_;
                    return true;
                } else if (n == "sheetData") {
                    ended_ = true;
                }
            }
        }
    }

private:
    enum class Text { None, Value, Phonetic, Done };

    Cell makeCell() const {
        Cell c;
        if (text_ == Text::None && cellType_ != "inlineStr") return c;
        if (cellType_ == "s") {
            bool ok = false;
            const int i = value_.toInt(&ok);
            if (!ok || i < 0 || size_t(i) >= stringStarts_.size())
                throw Error(Damaged(QStringLiteral("texto compartilhado")));
            const qsizetype end =
                size_t(i) + 1 < stringStarts_.size() ? stringStarts_[size_t(i) + 1] : strings_.size();
            c.kind = CellKind::Text;
            c.text = strings_.mid(stringStarts_[size_t(i)], end - stringStarts_[size_t(i)]);
        } else if (cellType_ == "inlineStr" || cellType_ == "str") {
            c.kind = CellKind::Text;
            c.text = Unescape(value_);
        } else if (cellType_ == "b") {
            c.kind = CellKind::Boolean;
            c.number = value_.trimmed() == "1" ? 1 : 0;
        } else if (cellType_ == "e") {
            c.kind = CellKind::Error;
            c.text = value_;
        } else if (cellType_ == "d") {
            const QDateTime dt = QDateTime::fromString(value_, Qt::ISODate);
            if (!dt.isValid()) {
                c.kind = CellKind::Text;
                c.text = value_;
            } else {
                c.kind = CellKind::Date;
                c.number = SerialFromDateTime(dt);
            }
        } else {
            bool ok = false;
            c.number = value_.trimmed().toDouble(&ok);
            if (!ok) throw Error(Damaged(QStringLiteral("número inválido: %1").arg(value_)));
            c.kind = CellKind::Number;
            if (style_ >= 0 && size_t(style_) < dateStyles_.size() && dateStyles_[size_t(style_)]) {
                c.kind = CellKind::Date;
                if (date1904_) c.number += 1462;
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

    // Every item's text, rich runs joined, phonetic guides left out; kept in one buffer.
    void readSharedStrings(const QString& part) {
        ZipArchive::Stream in(zip_, part);
        QXmlStreamReader x;
        bool inText = false;
        int phonetic = 0;
        for (;;) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::Invalid) {
                if (x.error() != QXmlStreamReader::PrematureEndOfDocumentError) throw Error(Damaged(part));
                const QByteArray more = in.Next();
                if (more.isEmpty()) break;
                x.addData(more);
                continue;
            }
            if (t == QXmlStreamReader::EndDocument) break;
            if (t == QXmlStreamReader::StartElement) {
                if (x.name() == u"si") {
                    item_.clear();
                } else if (x.name() == u"rPh") {
                    ++phonetic;
                } else if (x.name() == u"t" && !phonetic) {
                    inText = true;
                }
            } else if (t == QXmlStreamReader::Characters && inText) {
                item_ += x.text();
            } else if (t == QXmlStreamReader::EndElement) {
                if (x.name() == u"t")
                    inText = false;
                else if (x.name() == u"rPh")
                    --phonetic;
                else if (x.name() == u"si") {
                    stringStarts_.push_back(strings_.size());
                    strings_ += Unescape(item_);
                }
            }
        }
    }

    ZipArchive zip_;
    std::optional<ZipArchive::Stream> stream_;
    SheetScanner scan_;
    bool date1904_ = false, ended_ = false;
    std::vector<bool> dateStyles_;
    QString strings_, item_;
    std::vector<qsizetype> stringStarts_;
    int row_ = 0, column_ = -1, style_ = 0;
    QByteArray cellType_;
    QString value_;
    Text text_ = Text::None;
};

} // namespace

std::unique_ptr<SheetReader> OpenXlsx(const QString& path) {
    return std::make_unique<XlsxSheet>(path);
}

} // namespace xl::detail
