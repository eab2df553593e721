#pragma once
// Workbooks: the active worksheet of an .xls or .xlsx file read row by row, and a new one-sheet workbook
// written row by row. The kind of a file to read is found from its content; the kind written follows the
// name. Failures are xl::Error with a Portuguese description the program shows as it is.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace xl {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& description);
    const QString& Description() const { return description_; }

private:
    QString description_;
};

enum class Format { None, Xls, Xlsx };

// Row limits of the formats, the header row included.
constexpr int MaxRowsXls = 65536;
constexpr int MaxRowsXlsx = 1048576;
constexpr int MaxColumnsXls = 256;
constexpr int MaxColumnsXlsx = 16384;
// The most characters a cell holds in either format; longer texts are cut there when written.
constexpr int MaxCellText = 32767;

int MaxRows(Format f);
// Error when a sheet of that many rows (the header included) does not fit the format; its description
// gives the list's count of records.
void CheckRowCount(Format f, int rows);

// ---- Reading -------------------------------------------------------------------------------------------

enum class CellKind { Empty, Text, Number, Boolean, Error, Date };

struct Cell {
    CellKind kind = CellKind::Empty;
    QString text;      // Text, and Error as the file spells it ("#N/A")
    double number = 0; // Number, Boolean (0 or 1) and Date (the serial, already in the 1900 system)

    // The value as text, as a cell shows it in a Brazilian spreadsheet: whole numbers in plain digits
    // (9780306406157, 1999), others with up to 15 significant digits and a decimal comma; dates
    // dd/mm/yyyy, with hh:mm:ss when they carry a time; VERDADEIRO / FALSO.
    QString Text() const;
};

// A row's cells as text in UTF-8, as Cell::Text gives them: for a caller that stores the texts as they are.
struct TextRow {
    int number = 0;   // as NextRow gives it
    QByteArray bytes; // the texts one after the other
    // By column (index 0 = column A): where the cell's text begins and ends in bytes.
    std::vector<std::pair<qsizetype, qsizetype>> cells;

    // The cell's text; empty for an empty or missing cell.
    QByteArrayView Text(int column) const {
        if (column < 0 || size_t(column) >= cells.size()) return {};
        const auto [begin, end] = cells[size_t(column)];
        return QByteArrayView(bytes).sliced(begin, end - begin);
    }
};

// The active worksheet of a workbook, top to bottom.
class SheetReader {
public:
    virtual ~SheetReader();
    // The next row that holds cells: its number (1 for the sheet's first row) and its cells by column
    // (index 0 = column A; missing cells are Empty). False after the last row.
    virtual bool NextRow(int& row, std::vector<Cell>& cells) = 0;
    // The same row as text. The buffers of row are reused, so a caller that keeps the row between calls
    // allocates nothing once they have grown.
    virtual bool NextTextRow(TextRow& row);
    // Cells past the first n columns are left out of the rows, so that a caller that reads only a few
    // columns pays for no more (the format's limit unless set).
    void SetColumnLimit(int n) { columnLimit_ = n; }

protected:
    int ColumnLimit() const { return columnLimit_; }

private:
    int columnLimit_ = MaxColumnsXlsx;
};

// The kind of a workbook from its first bytes: a compound file is .xls, a ZIP archive .xlsx.
Format DetectFormat(const QString& path);

// Opens the workbook and its active sheet. Error for a missing file, a file that is no workbook, a damaged
// or encrypted one, and an active sheet that is a chart.
std::unique_ptr<SheetReader> OpenActiveSheet(const QString& path);

// Dates as spreadsheet serials (1900 system, with its fictitious 29 February 1900) and back.
double SerialFromDateTime(const QDateTime& dt);
QDateTime DateTimeFromSerial(double serial);

// ---- Writing -------------------------------------------------------------------------------------------

// A new workbook of one sheet. It is built in a temporary file beside the target and moved into place by
// Commit; a writer destroyed without Commit leaves no file, and an existing target is never touched
// before Commit.
class WorkbookWriter {
public:
    virtual ~WorkbookWriter();
    // The next row, in bold: one text per column.
    void WriteHeader(const QStringList& names);
    // The next row: a QString is a text cell (never a formula), numbers are number cells, QDate and
    // QDateTime date cells with a date format, a null or invalid value leaves the cell empty.
    // Error past the format's row or column limit.
    void WriteRow(const QVariantList& values);
    // The same row given cell by cell, with a text cell's value as its UTF-8 bytes, which the .xlsx
    // writer writes without a conversion: StartRow, the cells, FinishRow.
    void StartRow(int columns);
    void WriteCell(int column, const QVariant& value);
    void WriteCellUtf8(int column, QByteArrayView text);
    void FinishRow() { ++rows_; }
    void Commit();

protected:
    WorkbookWriter(const QString& path, Format format);
    virtual void BeginRow(int /*row*/) {}
    virtual void WriteText(int row, int column, const QString& text, bool bold) = 0;
    // A plain text cell from UTF-8: as WriteText with the cell's text made of it.
    virtual void WriteTextUtf8(int row, int column, QByteArrayView text);
    virtual void WriteNumber(int row, int column, double value) = 0;
    virtual void WriteDate(int row, int column, double serial, bool withTime) = 0;
    // Writes the whole file to the temporary path.
    virtual void Finish(const QString& tempPath) = 0;
    const QString& TempPath() const { return temp_; }

private:
    void CheckRow(int columns);
    QString target_;
    QString temp_;
    Format format_;
    int rows_ = 0;
    bool committed_ = false;
};

// The format a name asks for: ".xls" or ".xlsx", without regard to case; None for any other.
Format FormatForName(const QString& path);
// A writer for the name's format; Error for a name of any other extension.
std::unique_ptr<WorkbookWriter> CreateWorkbook(const QString& path);

} // namespace xl
