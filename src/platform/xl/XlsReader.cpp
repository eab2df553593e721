// .xls files: the cells through freexl; what freexl does not tell (which sheet is active, whether the
// workbook is encrypted, which sheets are charts) from the workbook globals read here.

#include "platform/xl/Cfb.h"
#include "platform/xl/Internal.h"

#include <QFile>
#include <QtEndian>

#include <freexl.h>

#include <map>

namespace xl::detail {

namespace {

struct Globals {
    std::vector<int> sheetTypes;     // per sheet in tab order: 0 worksheet, 2 chart, 6 module...
    std::vector<uint32_t> positions; // where each sheet's records start in the stream
    int activeTab = 0;
};

// Cells freexl leaves out: the cached results of formulas, and logical and error values.
using Overlay = std::map<std::pair<unsigned, int>, Cell>;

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

// A BIFF8 string with a 16-bit length (the STRING record after a formula with a text result).
QString BiffString(const QByteArray& d) {
    if (d.size() < 3) return {};
    const int n = qFromLittleEndian<uint16_t>(d.constData());
    const bool wide = uint8_t(d[2]) & 1;
    if (wide)
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(d.constData() + 3),
                                  std::min<int>(n, (int(d.size()) - 3) / 2));
    return QString::fromLatin1(d.constData() + 3, std::min<int>(n, int(d.size()) - 3));
}

Overlay ReadOverlay(const QString& path, uint32_t position) {
    Overlay out;
    cfb::Reader file(path);
    if (!file.OpenStream(QStringLiteral("Workbook")) && !file.OpenStream(QStringLiteral("Book"))) return out;
    file.Seek(position);
    std::pair<unsigned, int> pendingString{0, -1};
    for (;;) {
        const QByteArray h = file.Read(4);
        if (h.size() < 4) break;
        const uint16_t type = qFromLittleEndian<uint16_t>(h.constData());
        const uint16_t size = qFromLittleEndian<uint16_t>(h.constData() + 2);
        const QByteArray d = file.Read(size);
        if (type == 0x000A) break;
        if (type == 0x0207 && pendingString.second >= 0) { // STRING: the text result of the formula before
            Cell text;
            text.kind = CellKind::Text;
            text.text = BiffString(d);
            out[pendingString] = text;
            pendingString = {0, -1};
            continue;
        }
        if (d.size() < 6) continue;
        const std::pair<unsigned, int> at{qFromLittleEndian<uint16_t>(d.constData()),
                                          qFromLittleEndian<uint16_t>(d.constData() + 2)};
        Cell c;
        if (type == 0x0205 && d.size() >= 8) { // BOOLERR
            c.kind = d[7] ? CellKind::Error : CellKind::Boolean;
            c.number = uint8_t(d[6]);
            if (d[7]) c.text = ErrorText(uint8_t(d[6]));
        } else if (type == 0x0006 && d.size() >= 14) { // FORMULA
            const bool special = uint8_t(d[12]) == 0xFF && uint8_t(d[13]) == 0xFF;
            if (!special) {
                c.kind = CellKind::Number;
                c.number = qFromLittleEndian<double>(d.constData() + 6);
            } else if (d[6] == 0) {
                pendingString = at;
                continue;
            } else if (d[6] == 1) {
                c.kind = CellKind::Boolean;
                c.number = uint8_t(d[8]);
            } else if (d[6] == 2) {
                c.kind = CellKind::Error;
                c.text = ErrorText(uint8_t(d[8]));
            }
        } else {
            continue;
        }
        out[at] = c;
    }
    return out;
}

void ActiveTabFrom(const QByteArray& window1, Globals& g) {
    g.activeTab = qFromLittleEndian<uint16_t>(window1.constData() + 10);
}

Globals ReadGlobals(const QString& path) {
    cfb::Reader file(path);
    // An encrypted .xlsx is a compound file that holds the encrypted package.
    if (file.HasStream(QStringLiteral("EncryptedPackage"))) throw Error(Encrypted());
    if (!file.OpenStream(QStringLiteral("Workbook")) && !file.OpenStream(QStringLiteral("Book")))
        throw Error(Damaged(QStringLiteral("sem o fluxo do livro")));
    Globals g;
    for (bool first = true;; first = false) {
        const QByteArray h = file.Read(4);
        if (h.size() < 4) break;
        const uint16_t type = qFromLittleEndian<uint16_t>(h.constData());
        const uint16_t size = qFromLittleEndian<uint16_t>(h.constData() + 2);
        const QByteArray d = file.Read(size);
        if (d.size() < size) throw Error(Damaged());
        if (first && type != 0x0809 && type != 0x0409 && type != 0x0209 && type != 0x0009)
            throw Error(Damaged(QStringLiteral("início do livro inválido")));
        if (type == 0x002F) throw Error(Encrypted()); // FILEPASS
        if (type == 0x003D && size >= 12) ActiveTabFrom(d, g);
        if (type == 0x0085 && size >= 6) {
            g.sheetTypes.push_back(uint8_t(d[5]));
            g.positions.push_back(qFromLittleEndian<uint32_t>(d.constData()));
        }
        // The shared strings and the end of the globals come after everything needed here.
        if (type == 0x00FC || type == 0x000A) break;
    }
    return g;
}

QString FreexlError(int code) {
    switch (code) {
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return Damaged(QStringLiteral("planilha não encontrada"));
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("Memória insuficiente para ler a pasta de trabalho.");
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("A pasta de trabalho usa uma codificação de caracteres que não pode ser lida.");
    default:
        return Damaged();
    }
}

class XlsSheet : public SheetReader {
public:
    explicit XlsSheet(const QString& path) {
        const Globals g = ReadGlobals(path);
        int active = g.activeTab < int(g.sheetTypes.size()) ? g.activeTab : 0;
        if (!g.sheetTypes.empty() && g.sheetTypes[size_t(active)] == 2) throw Error(ChartSheetActive());
        if (!g.sheetTypes.empty() && g.sheetTypes[size_t(active)] != 0)
            throw Error(Damaged(QStringLiteral("a planilha ativa não é uma planilha de dados")));

        check(freexl_open(QFile::encodeName(path).constData(), &handle_.h));
        unsigned int info = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
            info == FREEXL_BIFF_OBFUSCATED)
            throw Error(Encrypted());
        // freexl numbers the worksheets only, charts and modules left out.
        int index = 0;
        for (int i = 0; i < active; ++i)
            if (g.sheetTypes[size_t(i)] == 0) ++index;
        check(freexl_select_active_worksheet(handle_, uint16_t(index)));
        unsigned short columns = 0;
        check(freexl_worksheet_dimensions(handle_, &rows_, &columns));
        columns_ = columns;
        if (size_t(active) < g.positions.size()) overlay_ = ReadOverlay(path, g.positions[size_t(active)]);
    }

    bool NextRow(int& row, std::vector<Cell>& cells) override {
        while (next_ < rows_) {
            const unsigned int r = next_++;
            cells.assign(columns_, Cell());
            int last = -1;
            for (int c = 0; c < columns_; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle_, r, uint16_t(c), &v) != FREEXL_OK) continue;
                cells[size_t(c)] = convert(v);
                if (cells[size_t(c)].kind != CellKind::Empty) last = c;
            }
            for (auto it = overlay_.lower_bound({r, 0}); it != overlay_.end() && it->first.first == r; ++it) {
                if (it->first.second >= int(cells.size())) cells.resize(size_t(it->first.second) + 1);
                cells[size_t(it->first.second)] = it->second;
                last = std::max(last, it->first.second);
            }
            if (last < 0) continue;
            cells.resize(size_t(last) + 1);
            row = int(r) + 1;
            return true;
        }
        return false;
    }

private:
    static void check(int code) {
        if (code != FREEXL_OK) throw Error(FreexlError(code));
    }

    static Cell convert(const FreeXL_CellValue& v) {
        Cell c;
        switch (v.type) {
        case FREEXL_CELL_INT:
            c.kind = CellKind::Number;
            c.number = v.value.int_value;
            break;
        case FREEXL_CELL_DOUBLE:
            c.kind = CellKind::Number;
            c.number = v.value.double_value;
            break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            c.kind = CellKind::Text;
            c.text = QString::fromUtf8(v.value.text_value);
            break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME: {
            const QString s = QString::fromLatin1(v.value.text_value);
            const QDateTime dt = v.type == FREEXL_CELL_DATE
                                     ? QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0))
                                     : QDateTime::fromString(s, "yyyy-MM-dd HH:mm:ss");
            if (dt.isValid()) {
                c.kind = CellKind::Date;
                c.number = SerialFromDateTime(dt);
            }
            break;
        }
        case FREEXL_CELL_TIME: {
            const QTime t = QTime::fromString(QString::fromLatin1(v.value.text_value), "HH:mm:ss");
            if (t.isValid()) {
                c.kind = CellKind::Date;
                c.number = t.msecsSinceStartOfDay() / 86400000.0;
            }
            break;
        }
        default:
            break;
        }
        return c;
    }

    // freexl wants its handle closed also after a failed open.
    struct Handle {
        const void* h = nullptr;
        ~Handle() {
            if (h) freexl_close(h);
        }
        operator const void*() const { return h; }
    } handle_;
    unsigned int rows_ = 0, next_ = 0;
    Overlay overlay_;
    int columns_ = 0;
};

} // namespace

std::unique_ptr<SheetReader> OpenXls(const QString& path) {
    return std::make_unique<XlsSheet>(path);
}

} // namespace xl::detail
