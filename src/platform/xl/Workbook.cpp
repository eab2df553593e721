/*
 * Gives the parts of the workbook layer shared by both formats: errors, row limits, the text a
 * cell shows, and conversion between dates and serials. Reading picks the .xls or .xlsx reader by
 * the file's first bytes. Writing goes through the WorkbookWriter base, which checks each row
 * against the format's limits, turns QVariant values into calls to the format's virtual hooks, and
 * counts rows in rows_. Commit has the format write the whole file to a temporary path and then
 * renames it over the target; a writer destroyed before a successful Commit removes the temporary
 * file.
 */
#include "platform/xl/Internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace xl {

Error::Error(const QString& description)
    : std::runtime_error(description.toStdString()), description_(description) {}

int MaxRows(Format f) {
    return f == Format::Xls ? MaxRowsXls : f == Format::Xlsx ? MaxRowsXlsx : 0;
}

namespace {

const QDate serialBase(1899, 12, 30);

QString NumberText(double x) {
    // Whole numbers below 1e15 print as plain digits (1999 gives "1999"); any other number gets up
    // to 15 significant digits with a decimal comma, so 2.5 gives "2,5".
    if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 1e15) return QString::number(qint64(x));
    QString s = QString::number(x, 'g', 15);
    s.replace('.', ',');
    return s;
}

} // namespace

QString Cell::Text() const {
    switch (kind) {
    case CellKind::Empty:
        return {};
    case CellKind::Text:
    case CellKind::Error:
        return text;
    case CellKind::Number:
        return NumberText(number);
    case CellKind::Boolean:
        return number != 0 ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    case CellKind::Date: {
        const QDateTime dt = DateTimeFromSerial(number);
        if (!dt.isValid()) return NumberText(number);
        // A serial strictly between 0 and 1 is a time alone: 0.75 gives "18:00:00".
        if (number < 1 && number > 0) return dt.time().toString("hh:mm:ss");
        if (dt.time() == QTime(0, 0)) return dt.date().toString("dd/MM/yyyy");
        return dt.toString("dd/MM/yyyy hh:mm:ss");
    }
    }
    return {};
}

double SerialFromDateTime(const QDateTime& dt) {
    // Days from 30 December 1899: 1 January 1900 is 2 and becomes serial 1, and 1 March 1900 is 61
    // and stays 61.
    qint64 days = serialBase.daysTo(dt.date());
    // Serial 60 is 29 February 1900, a day that never was: earlier dates sit one lower.
    if (days <= 60) days -= 1;
    return double(days) + double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
}

QDateTime DateTimeFromSerial(double serial) {
    // A negative serial, one past the largest the code accepts, or a non-finite one gives an
    // invalid QDateTime, which Cell::Text shows as a number.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return {};
    const double whole = std::floor(serial);
    // The fraction of the day is rounded to whole seconds, so 0.5 gives 12:00:00; a fraction that
    // rounds up to 86400 seconds moves to the next day through addMSecs.
    const qint64 ms = qint64(std::llround((serial - whole) * 86400.0)) * 1000;
    const QDate day =
        whole < 61 ? QDate(1899, 12, 31).addDays(qint64(whole)) : serialBase.addDays(qint64(whole));
    return QDateTime(day, QTime(0, 0)).addMSecs(ms);
}

SheetReader::~SheetReader() = default;

bool SheetReader::NextTextRow(TextRow& row) {
    // The cells come as Cell values and are turned to text here; only row's own buffers are
    // reused.
    std::vector<Cell> cells;
    if (!NextRow(row.number, cells)) return false;
    row.bytes.truncate(0);
    row.cells.clear();
    for (const Cell& c : cells) {
        const qsizetype begin = row.bytes.size();
        row.bytes += c.Text().toUtf8();
        row.cells.emplace_back(begin, row.bytes.size());
    }
    return true;
}

Format DetectFormat(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return Format::None;
    const QByteArray head = f.read(8);
    // Fewer than eight bytes match neither signature, so an empty or short file is Format::None.
    if (head == QByteArray::fromHex("D0CF11E0A1B11AE1")) return Format::Xls;
    if (head.startsWith("PK\x03\x04")) return Format::Xlsx;
    return Format::None;
}

std::unique_ptr<SheetReader> OpenActiveSheet(const QString& path) {
    if (!QFileInfo(path).isFile()) throw Error(QStringLiteral("Arquivo não encontrado: %1").arg(path));
    switch (DetectFormat(path)) {
    case Format::Xls:
        return detail::OpenXls(path);
    case Format::Xlsx:
        return detail::OpenXlsx(path);
    case Format::None:
        break;
    }
    throw Error(QStringLiteral("O arquivo %1 não é uma pasta de trabalho do Excel (.xls ou .xlsx), ou está "
                               "danificado.")
                    .arg(QFileInfo(path).fileName()));
}

// ---- Writing -------------------------------------------------------------------------------------------

Format FormatForName(const QString& path) {
    // section returns the whole name when there is no dot, so a file named just "xls" would look
    // like .xls without the check below.
    const QString suffix = QFileInfo(path).fileName().section('.', -1).toLower();
    if (!QFileInfo(path).fileName().contains('.')) return Format::None;
    if (suffix == "xls") return Format::Xls;
    if (suffix == "xlsx") return Format::Xlsx;
    return Format::None;
}

std::unique_ptr<WorkbookWriter> CreateWorkbook(const QString& path) {
    switch (FormatForName(path)) {
    case Format::Xls:
        return detail::NewXlsWriter(path);
    case Format::Xlsx:
        return detail::NewXlsxWriter(path);
    case Format::None:
        break;
    }
    throw Error(QStringLiteral("Extensão deve ser XLS"));
}

WorkbookWriter::WorkbookWriter(const QString& path, Format format) : target_(path), format_(format) {
    const QFileInfo fi(path);
    if (!fi.absoluteDir().exists())
        throw Error(
            QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(fi.absolutePath())));
    // Beside the target, so that the final rename stays within one file system.
    temp_ = fi.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp")
                                          .arg(fi.fileName())
                                          .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')));
}

WorkbookWriter::~WorkbookWriter() {
    // After a failed Finish or rename committed_ stays false, so the partial file goes.
    if (!committed_) QFile::remove(temp_);
}

void CheckRowCount(Format f, int rows) {
    if (rows <= MaxRows(f)) return;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // rows counts the header row, the message does not: 65537 rows for .xls are reported as 65.536
    // records against a maximum of 65.535.
    throw Error(
        QStringLiteral("A listagem tem %1 registros; uma planilha %2 guarda no máximo %3, com a linha "
                       "de títulos. Nenhum arquivo foi gravado.")
            .arg(brasil.toString(rows - 1), f == Format::Xls ? ".xls" : ".xlsx",
                 brasil.toString(MaxRows(f) - 1)));
}

void WorkbookWriter::CheckRow(int columns) {
    const int maxColumns = format_ == Format::Xls ? MaxColumnsXls : MaxColumnsXlsx;
    if (columns > maxColumns)
        throw Error(QStringLiteral("A listagem tem %1 colunas; o formato %2 guarda no máximo %3.")
                        .arg(columns)
                        .arg(format_ == Format::Xls ? ".xls" : ".xlsx")
                        .arg(maxColumns));
    // The check is for the row about to be written, numbered rows_ + 1 counting from one.
    CheckRowCount(format_, rows_ + 1);
}

namespace {

// A text as a cell holds it: without NUL characters, at which readers of both formats end the text, and cut
// at the most a cell holds, never inside a surrogate pair.
QString CellText(QString s) {
    if (s.contains(QChar(0))) s.remove(QChar(0));
    if (s.size() <= MaxCellText) return s;
    int n = MaxCellText;
    if (s.at(n - 1).isHighSurrogate()) --n;
    return s.left(n);
}

} // namespace

void WorkbookWriter::WriteHeader(const QStringList& names) {
    CheckRow(int(names.size()));
    BeginRow(rows_);
    for (int c = 0; c < names.size(); ++c)
        WriteText(rows_, c, CellText(names[c]), true);
    // The header is counted like any row, so a data row's limit includes it.
    ++rows_;
}

void WorkbookWriter::WriteRow(const QVariantList& values) {
    StartRow(int(values.size()));
    for (int c = 0; c < values.size(); ++c)
        WriteCell(c, values[c]);
    FinishRow();
}

void WorkbookWriter::StartRow(int columns) {
    CheckRow(columns);
    BeginRow(rows_);
}

void WorkbookWriter::WriteCell(int c, const QVariant& v) {
    // The cell is left empty, but the row still counts.
    if (!v.isValid() || v.isNull()) return;
    switch (v.typeId()) {
    case QMetaType::QDate:
        WriteDate(rows_, c, SerialFromDateTime(QDateTime(v.toDate(), QTime(0, 0))), false);
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A QDateTime at midnight gets the date-only format, like a QDate.
        WriteDate(rows_, c, SerialFromDateTime(dt), dt.time() != QTime(0, 0));
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        WriteNumber(rows_, c, v.toDouble());
        break;
    case QMetaType::Bool:
        // A boolean is written as the text "Sim" or "Não", not as a boolean cell.
        WriteText(rows_, c, v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não"), false);
        break;
    default:
        WriteText(rows_, c, CellText(v.toString()), false);
    }
}

void WorkbookWriter::WriteCellUtf8(int column, QByteArrayView text) {
    WriteTextUtf8(rows_, column, text);
}

void WorkbookWriter::WriteTextUtf8(int row, int column, QByteArrayView text) {
    // The base version decodes the bytes and applies the same NUL removal and length cut as
    // WriteCell.
    WriteText(row, column, CellText(QString::fromUtf8(text)), false);
}

void WorkbookWriter::Commit() {
    // If Finish throws, nothing is renamed and the target stays as it was.
    Finish(temp_);
    // rename() replaces an existing target in one step: readers see the old file or the new one.
    if (std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0)
        throw Error(
            QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(target_)));
    committed_ = true;
}

} // namespace xl
