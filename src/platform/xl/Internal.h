#pragma once
// What the readers and writers of the workbook layer share among themselves.

#include "platform/xl/Workbook.h"

#include <QByteArray>

namespace xl::detail {

std::unique_ptr<SheetReader> OpenXlsx(const QString& path);
std::unique_ptr<SheetReader> OpenXls(const QString& path);
std::unique_ptr<WorkbookWriter> NewXlsxWriter(const QString& path);
std::unique_ptr<WorkbookWriter> NewXlsWriter(const QString& path);

// Number formats that show dates: the built-in ids and the codes of custom formats.
bool IsDateFormatId(int id);
bool IsDateFormatCode(const QString& code);

// The date format both writers give date cells, and the one for dates with a time.
inline const char* const DateFormat = "dd/mm/yyyy";
inline const char* const DateTimeFormat = "dd/mm/yyyy hh:mm:ss";

// Whether the bytes are UTF-8 as QString::fromUtf8 takes it, with nothing to replace.
bool ValidUtf8(QByteArrayView b);
// Valid UTF-8 as a QString; unlike QString::fromUtf8, an initial byte order mark is a character of the text.
QString FromUtf8(QByteArrayView utf8);

// Descriptions shared by the readers.
QString Damaged(const QString& detail = {});
QString Encrypted();
QString ChartSheetActive();

} // namespace xl::detail
