// .xlsx files: the package's parts written by us into a ZIP archive (libzip). The sheet's XML is built as
// rows come, with texts inline, and compressed by other threads while the rows are still coming.

#include "platform/xl/DeflatedPart.h"
#include "platform/xl/Internal.h"

#include <QFile>

#include <charconv>
#include <cstring>

#include <zip.h>

namespace xl::detail {

namespace {

const char* const contentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

const char* const packageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="xl/workbook.xml"/></Relationships>)";

const char* const workbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<bookViews><workbookView activeTab="0"/></bookViews>)"
    R"(<sheets><sheet name="Plan1" sheetId="1" r:id="rId1"/></sheets></workbook>)";

const char* const workbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
    R"(Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" )"
    R"(Target="styles.xml"/></Relationships>)";

// Cell formats: 0 plain, 1 bold (the header), 2 date, 3 date with time.
enum : int { sfBold = 1, sfDate = 2, sfDateTime = 3 };

QByteArray Styles() {
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      "\n"
                      R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                      R"(<numFmts count="2"><numFmt numFmtId="164" formatCode=")") +
           DateFormat + R"("/><numFmt numFmtId="165" formatCode=")" + DateTimeFormat +
           R"("/></numFmts>)"
           R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font>)"
           R"(<font><b/><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>)"
           R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
           R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
           R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
           R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
           R"(<cellXfs count="4"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
           R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
           R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
           R"(<xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
           R"(</cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/>)"
           R"(</cellStyles></styleSheet>)";
}

bool IsHex(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

char* Escape(char* o, uint code) {
    static const char digits[] = "0123456789ABCDEF";
    *o++ = '_';
    *o++ = 'x';
    for (int shift = 12; shift >= 0; shift -= 4)
        *o++ = digits[(code >> shift) & 15];
    *o++ = '_';
    return o;
}

char* Put(char* o, const char* text) {
    while (*text)
        *o++ = *text++;
    return o;
}

// The character below U+0080 at p[i] of a text of n UTF-16 units or UTF-8 bytes, as AppendXmlText says.
template <class Unit> char* PutAscii(char* o, const Unit* p, qsizetype i, qsizetype n) {
    const Unit c = p[i];
    if (c >= 0x20) {
        if (c == '&')
            o = Put(o, "&amp;");
        else if (c == '<')
            o = Put(o, "&lt;");
        else if (c == '>')
            o = Put(o, "&gt;");
        else if (c == '_' && i + 6 < n && p[i + 1] == 'x' && IsHex(p[i + 2]) && IsHex(p[i + 3]) &&
                 IsHex(p[i + 4]) && IsHex(p[i + 5]) && p[i + 6] == '_')
            o = Escape(o, '_');
        else
            *o++ = char(c);
    } else if (c == '\t' || c == '\n') {
        *o++ = char(c);
    } else if (c != 0) {
        o = Escape(o, c);
    }
    return o;
}

// A text as the sheet's XML holds it, in UTF-8: the XML markup characters as entities; characters XML
// cannot carry (controls but tab and line feed, the carriage return that parsers would fold, U+FFFE and
// U+FFFF) as _xHHHH_; and an underscore that would begin such an escape as _x005F_, so that the text
// reads back as it was written.
void AppendXmlText(DeflatedPart& out, const QString& s) {
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    char* o = out.Room(size_t(n) * 7); // the most one UTF-16 unit takes: _xHHHH_
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            o = PutAscii(o, p, i, n);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t u = QChar::surrogateToUcs4(c, p[++i]);
            *o++ = char(0xF0 | (u >> 18));
            *o++ = char(0x80 | ((u >> 12) & 0x3F));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            o = Put(o, "\xEF\xBF\xBD"); // a half pair: the replacement character
        } else if (c >= 0xFFFE) {
            o = Escape(o, c);
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    out.Used(o);
}

// A code point of valid UTF-8 at p, and its length.
char32_t DecodeUtf8(const unsigned char* p, int* length) {
    if (p[0] < 0x80) {
        *length = 1;
        return p[0];
    }
    if (p[0] < 0xE0) {
        *length = 2;
        return char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    }
    if (p[0] < 0xF0) {
        *length = 3;
        return char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    }
    *length = 4;
    return char32_t(p[0] & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 |
           (p[3] & 0x3F);
}

// Whether a UTF-8 text goes into a cell as it is: valid and shortest-form UTF-8 without a byte-order mark
// at its start, no NUL, and no longer than a cell holds in UTF-16. Any other text takes the QString way,
// which repairs, drops and cuts.
bool CellAsItIs(QByteArrayView text) {
    if (text.startsWith("\xEF\xBB\xBF") || text.contains('\0') || !ValidUtf8(text)) return false;
    if (text.size() <= MaxCellText) return true; // never more UTF-16 units than bytes
    qsizetype units = 0;
    for (const char c : text) // a unit for each character, two for those of four bytes
        units += ((uchar(c) & 0xC0) != 0x80) + (uchar(c) >= 0xF0);
    return units <= MaxCellText;
}

// Whether the first or the last character of a valid UTF-8 text is a space.
bool SpaceAtAnEnd(QByteArrayView text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    qsizetype last = text.size() - 1;
    while (last > 0 && (p[last] & 0xC0) == 0x80)
        --last;
    int length;
    return QChar::isSpace(DecodeUtf8(p, &length)) || QChar::isSpace(DecodeUtf8(p + last, &length));
}

// AppendXmlText for a text that CellAsItIs takes, straight from its bytes.
void AppendXmlTextUtf8(DeflatedPart& out, QByteArrayView s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const qsizetype n = s.size();
    char* o = out.Room(size_t(n) * 7); // the most one byte takes: _xHHHH_
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            o = PutAscii(o, p, i, n);
        } else if (c == 0xEF && p[i + 1] == 0xBF && p[i + 2] >= 0xBE) {
            o = Escape(o, 0xFFC0u | (p[i + 2] & 0x3Fu)); // U+FFFE, U+FFFF
            i += 2;
        } else {
            *o++ = char(c);
        }
    }
    out.Used(o);
}

class XlsxWriter : public WorkbookWriter {
public:
    explicit XlsxWriter(const QString& path) : WorkbookWriter(path, Format::Xlsx) {
        sheet_.Append(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      "\n"
                      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                      R"(<sheetData>)");
    }

protected:
    void BeginRow(int) override { EndRow(); }
    void WriteText(int row, int column, const QString& text, bool bold) override {
        if (text.isEmpty()) return;
        beginText(row, column, bold, text.front().isSpace() || text.back().isSpace());
        AppendXmlText(sheet_, text);
        sheet_.Append("</t></is></c>");
    }
    void WriteTextUtf8(int row, int column, QByteArrayView text) override {
        if (!CellAsItIs(text)) return WorkbookWriter::WriteTextUtf8(row, column, text);
        if (text.isEmpty()) return;
        beginText(row, column, false, SpaceAtAnEnd(text));
        AppendXmlTextUtf8(sheet_, text);
        sheet_.Append("</t></is></c>");
    }
    void WriteNumber(int row, int column, double value) override {
        begin(row, column, 0);
        value_(value);
    }
    void WriteDate(int row, int column, double serial, bool withTime) override {
        begin(row, column, withTime ? sfDateTime : sfDate);
        value_(serial);
    }
    void Finish(const QString& tempPath) override {
        EndRow();
        sheet_.Append("</sheetData></worksheet>");
        sheet_.Close();
        int error = 0;
        zip_t* z = zip_open(QFile::encodeName(tempPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!z) throw Error(QStringLiteral("Não foi possível criar a pasta de trabalho."));
        const QByteArray styles = Styles();
        const bool ok = add(z, "[Content_Types].xml", contentTypes, qstrlen(contentTypes)) &&
                        add(z, "_rels/.rels", packageRels, qstrlen(packageRels)) &&
                        add(z, "xl/workbook.xml", workbook, qstrlen(workbook)) &&
                        add(z, "xl/_rels/workbook.xml.rels", workbookRels, qstrlen(workbookRels)) &&
                        add(z, "xl/styles.xml", styles.constData(), size_t(styles.size())) &&
                        sheet_.AddTo(z, "xl/worksheets/sheet1.xml");
        if (!ok || zip_close(z) != 0) {
            const QString why = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            throw Error(QStringLiteral("Erro ao gravar a pasta de trabalho: %1").arg(why));
        }
    }

private:
    // The small parts at the sheet's level.
    static bool add(zip_t* z, const char* name, const char* data, size_t size) {
        zip_source_t* src = zip_source_buffer(z, data, size, 0);
        if (!src) return false;
        const zip_int64_t index = zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            return false;
        }
        return zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, DeflatedPart::Level) == 0;
    }

    void EndRow() {
        if (open_) sheet_.Append("</row>");
        open_ = false;
    }

    void appendNumber(int n) {
        char b[16];
        const auto r = std::to_chars(b, b + sizeof b, n);
        sheet_.Append(b, r.ptr - b);
    }

    // <c r="B7" s="2" (the tag left open for the kind and the value); a row's element begins with its
    // first cell, so that a row without cells is not written.
    void begin(int row, int column, int style) {
        if (!open_) {
            sheet_.Append("<row r=\"");
            appendNumber(row + 1);
            sheet_.Append("\">");
            open_ = true;
        }
        char b[8];
        int k = 0;
        for (int c = column + 1; c > 0; c = (c - 1) / 26)
            b[k++] = char('A' + (c - 1) % 26);
        sheet_.Append("<c r=\"");
        while (k)
            sheet_.Append(b[--k]);
        appendNumber(row + 1);
        sheet_.Append('"');
        if (style) {
            sheet_.Append(" s=\"");
            appendNumber(style);
            sheet_.Append('"');
        }
    }

    // An inline text cell up to its text.
    void beginText(int row, int column, bool bold, bool preserve) {
        begin(row, column, bold ? sfBold : 0);
        sheet_.Append(" t=\"inlineStr\"><is><t");
        if (preserve) sheet_.Append(" xml:space=\"preserve\"");
        sheet_.Append('>');
    }

    void value_(double v) {
        char b[32];
        const auto r = std::to_chars(b, b + sizeof b, v);
        sheet_.Append("><v>");
        sheet_.Append(b, r.ptr - b);
        sheet_.Append("</v></c>");
    }

    DeflatedPart sheet_;
    bool open_ = false;
};

} // namespace

std::unique_ptr<WorkbookWriter> NewXlsxWriter(const QString& path) {
    return std::make_unique<XlsxWriter>(path);
}

} // namespace xl::detail
