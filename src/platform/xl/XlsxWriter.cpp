// .xlsx files through libxlsxwriter, in its constant-memory mode: rows go to the file as they come.

#include "platform/xl/Internal.h"

#include <QDir>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace xl::detail {

namespace {

class XlsxWriter : public WorkbookWriter {
public:
    explicit XlsxWriter(const QString& path) : WorkbookWriter(path, Format::Xlsx) {
        tmpdir_ = QFile::encodeName(QFileInfo(path).absolutePath());
        name_ = QFile::encodeName(TempPath());
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = tmpdir_.data();
        book_ = workbook_new_opt(name_.constData(), &options);
        if (!book_) throw Error(QStringLiteral("Não foi possível criar a pasta de trabalho."));
        sheet_ = workbook_add_worksheet(book_, "Plan1");
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        date_ = workbook_add_format(book_);
        format_set_num_format(date_, DateFormat);
        dateTime_ = workbook_add_format(book_);
        format_set_num_format(dateTime_, DateTimeFormat);
    }
    ~XlsxWriter() override {
        // Without Commit the book is closed only to free it; the base class removes what it wrote.
        if (book_) workbook_close(book_);
    }

protected:
    void WriteText(int row, int column, const QString& text, bool bold) override {
        if (text.isEmpty()) return;
        check(worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                     bold ? bold_ : nullptr));
    }
    void WriteNumber(int row, int column, double value) override {
        check(worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(column), value, nullptr));
    }
    void WriteDate(int row, int column, double serial, bool withTime) override {
        check(worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(column), serial,
                                     withTime ? dateTime_ : date_));
    }
    void Finish(const QString&) override {
        lxw_workbook* book = book_;
        book_ = nullptr;
        check(workbook_close(book));
    }

private:
    static void check(lxw_error e) {
        if (e != LXW_NO_ERROR)
            throw Error(QStringLiteral("Erro ao gravar a pasta de trabalho: %1")
                            .arg(QString::fromUtf8(lxw_strerror(e))));
    }

    QByteArray tmpdir_, name_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format *bold_ = nullptr, *date_ = nullptr, *dateTime_ = nullptr;
};

} // namespace

std::unique_ptr<WorkbookWriter> NewXlsxWriter(const QString& path) {
    return std::make_unique<XlsxWriter>(path);
}

} // namespace xl::detail
