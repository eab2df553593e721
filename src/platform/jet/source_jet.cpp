// Jet files read through libmdb, as a library, in the reader process (jetfile.h). Three of its habits are
// worked around here: its bound reads give "" for a Null (the row's null mask, read with mdb_crack_row,
// keeps them apart); it reads past the end of a truncated file without failing (it only prints a
// warning), so the file's length is checked against its page size and every table is read to the row
// count its definition holds; and its text conversion loses characters outside the Basic Multilingual
// Plane, so Jet 4 texts and memos are decoded here from their UTF-16 bytes.

#include "jetfile.h"

#include "internal.h"

#include <mdbtools.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

#include <cmath>
#include <cstring>

namespace jet {

using namespace detail;

namespace {

JetError Damaged(const QString& path, const QString& why) {
    return DamagedFile(path, why);
}

constexpr int MaxJetVersion = MDB_VER_ACCDB_2019;

// A Jet date: days since 1899-12-30, the fraction the time of day (before 1899 the fraction still counts
// forwards).
QVariant JetDate(double days) {
    if (!std::isfinite(days) || days < -657434.0 || days > 2958465.999999) return {};
    const double whole = std::trunc(days);
    const qint64 seconds = qint64(std::llround(std::fabs(days - whole) * 86400.0));
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds % 86400)), QTimeZone::utc());
}

// A Jet 4 text: UTF-16LE, or, after the mark FF FE, "compressed": one byte per character (its low byte),
// where a zero byte switches to two-byte units and back.
QString Jet4Text(const unsigned char* p, qsizetype n) {
    QString s(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(s.data());
    qsizetype k = 0;
    if (n >= 2 && p[0] == 0xff && p[1] == 0xfe) {
        bool compressed = true;
        for (qsizetype i = 2; i < n;) {
            if (p[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                out[k++] = p[i++];
            } else if (i + 1 < n) {
                out[k++] = char16_t(p[i] | p[i + 1] << 8);
                i += 2;
            } else {
                break;
            }
        }
    } else {
        for (; k < n / 2; ++k)
            out[k] = char16_t(p[2 * k] | p[2 * k + 1] << 8);
    }
    s.truncate(k);
    return s;
}

QString Utf8(char* text) {
    const QString s = text ? QString::fromUtf8(text) : QString("");
    g_free(text);
    return s;
}

class JetSource;

class JetRows : public SourceRows {
public:
    JetRows(JetSource& source, MdbTableDef* table);
    ~JetRows() override;
    bool Next(QVariantList& row) override;

private:
    QVariant Value(MdbColumn* col, const MdbField& f);
    JetSource& source_;
    MdbTableDef* table_;
    std::vector<MdbField> fields_;
    std::vector<std::vector<char>> oleBuffers_; // OLE columns are bound: libmdb reads them from there
    unsigned int read_ = 0;
};

// Closes the handle also when the constructor gives up half-way.
struct MdbOwner {
    MdbHandle* h = nullptr;
    ~MdbOwner() {
        if (h) mdb_close(h);
    }
};

class JetSource : public SourceDatabase {
public:
    explicit JetSource(const QString& path) : SourceDatabase(path) {
        const QFileInfo info(path);
        QFile header(path);
        const QByteArray head = header.open(QIODevice::ReadOnly) ? header.read(0x18) : QByteArray();
        if (head.size() < 0x18 || quint8(head.at(0x14)) > MaxJetVersion)
            throw JetError(err::NotADatabase,
                           QString("O arquivo '%1' é de uma versão do Jet/Access que não pode ser lida.")
                               .arg(QDir::toNativeSeparators(path)));
        owner_.h = mdb_ = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!mdb_) throw Damaged(path, "o arquivo não abre");
        pageSize_ = qint64(mdb_->fmt->pg_size);
        if (info.size() < 2 * pageSize_ || info.size() % pageSize_ != 0)
            throw Damaged(path, "o arquivo está incompleto (truncado)");
        pages_ = info.size() / pageSize_;
        mdb_set_date_fmt(mdb_, "%Y-%m-%d %H:%M:%S");
        if (!mdb_read_catalog(mdb_, MDB_ANY) || mdb_->num_catalog == 0)
            throw Damaged(path, "seu catálogo está danificado, criptografado ou numa versão não suportada");
        for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            const QString name = QString::fromUtf8(entry->object_name);
            if (entry->table_pg >= quint64(pages_))
                throw Damaged(path, "o objeto '" + name + "' está fora do arquivo");
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
                tables_ << name;
            else if (entry->object_type == MDB_QUERY)
                queries_ << name;
        }
    }

    SourceFormat Format() const override {
        return mdb_->f->jet_version == MDB_VER_JET3 ? SourceFormat::Jet3 : SourceFormat::Jet4;
    }
    QStringList TableNames() override { return tables_; }
    QStringList QueryNames() override { return queries_; }

    std::vector<SourceField> Fields(const QString& table) override {
        MdbTableDef* t = Open(table);
        std::vector<SourceField> fields;
        for (unsigned int i = 0; i < t->num_cols; ++i)
            fields.push_back(Field(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))));
        mdb_free_tabledef(t);
        return fields;
    }

    std::unique_ptr<SourceRows> Rows(const QString& table) override {
        return std::make_unique<JetRows>(*this, Open(table));
    }

    qint64 RowCount(const QString& table) override {
        MdbTableDef* t = Open(table);
        const qint64 n = t->num_rows;
        mdb_free_tabledef(t);
        return n;
    }

    MdbHandle* mdb() const { return mdb_; }
    bool InFile(quint32 page) const { return page > 0 && qint64(page) < pages_; }
    bool Jet3() const { return mdb_->f->jet_version == MDB_VER_JET3; }
    // The bytes of a long value (Memo) whose 12-byte header is at `at` of the row page: inline, on one
    // page of long values, or on a chain of them; checked against the page and the file at every step.
    QByteArray LongValue(int at, int size);

private:
    friend class JetRows;

    MdbTableDef* Open(const QString& table) {
        const QString stored = TableName(table);
        if (stored.isEmpty()) throw Error(err::InputTableNotFound, table);
        for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type != MDB_TABLE || QString::fromUtf8(entry->object_name) != stored) continue;
            MdbTableDef* t = mdb_read_table(entry);
            if (!t) throw Damaged(Path(), "a definição da tabela '" + stored + "' está danificada");
            if (!mdb_read_columns(t) || t->num_cols == 0 || t->num_cols > MDB_MAX_COLS) {
                mdb_free_tabledef(t);
                throw Damaged(Path(), "a definição da tabela '" + stored + "' está danificada");
            }
            return t;
        }
        throw Error(err::InputTableNotFound, table);
    }

    SourceField Field(MdbColumn* col) const {
        SourceField f;
        f.name = QString::fromUtf8(col->name);
        f.size = col->col_size;
        switch (col->col_type) {
        case MDB_BOOL:
            f.type = FieldType::Boolean;
            break;
        case MDB_BYTE:
            f.type = FieldType::Byte;
            break;
        case MDB_INT:
            f.type = FieldType::Integer;
            break;
        case MDB_LONGINT:
        case MDB_COMPLEX:
            f.type = FieldType::Long;
            f.autoNumber = col->is_long_auto != 0;
            break;
        case MDB_MONEY:
            f.type = FieldType::Currency;
            break;
        case MDB_FLOAT:
            f.type = FieldType::Single;
            break;
        case MDB_DOUBLE:
        case MDB_NUMERIC:
            f.type = FieldType::Double;
            break;
        case MDB_DATETIME:
            f.type = FieldType::Date;
            break;
        case MDB_BINARY:
            f.type = FieldType::Binary;
            break;
        case MDB_TEXT:
            f.type = FieldType::Text;
            // Jet 4 sizes its text fields in bytes of UCS-2.
            f.size = mdb_->f->jet_version == MDB_VER_JET3 ? col->col_size : col->col_size / 2;
            break;
        case MDB_OLE:
            f.type = FieldType::LongBinary;
            break;
        case MDB_MEMO:
            f.type = FieldType::Memo;
            break;
        case MDB_REPID:
            f.type = FieldType::Guid;
            break;
        default:
            f.type = FieldType::Binary;
            break;
        }
        return f;
    }

    MdbOwner owner_;
    MdbHandle* mdb_ = nullptr;
    qint64 pageSize_ = 0;
    qint64 pages_ = 0;
    QStringList tables_, queries_;
};

JetRows::JetRows(JetSource& source, MdbTableDef* table) : source_(source), table_(table) {
    fields_.resize(MDB_MAX_COLS);
    oleBuffers_.resize(table->num_cols);
    for (unsigned int i = 0; i < table->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        if (col->col_type == MDB_OLE) {
            oleBuffers_[i].resize(size_t(2 * source.pageSize_));
            mdb_bind_column(table, int(i) + 1, oleBuffers_[i].data(), nullptr);
        }
    }
    mdb_rewind_table(table);
}

JetRows::~JetRows() {
    mdb_free_tabledef(table_);
}

bool JetRows::Next(QVariantList& row) {
    MdbHandle* mdb = source_.mdb();
    if (!mdb_fetch_row(table_)) {
        // libmdb ends early, without a word, on pages it could not read.
        if (read_ < table_->num_rows)
            throw Damaged(source_.Path(),
                          QString("a tabela '%1' tem %2 registros, mas só %3 puderam ser lidos")
                              .arg(QString::fromUtf8(table_->name))
                              .arg(table_->num_rows)
                              .arg(read_));
        return false;
    }
    ++read_;
    int start = 0;
    size_t size = 0;
    // mdb_fetch_row has just read row cur_row - 1 of the data page in pg_buf.
    if (mdb_find_row(mdb, int(table_->cur_row) - 1, &start, &size) != 0)
        throw Damaged(source_.Path(), "um registro está danificado");
    start &= 0x1fff;
    const int n = mdb_crack_row(table_, start, size, fields_.data());
    // The count comes from the row itself: a row with more columns than its table is damaged.
    if (n < 0 || n > int(table_->num_cols)) throw Damaged(source_.Path(), "um registro está danificado");
    row.resize(qsizetype(table_->num_cols));
    for (unsigned int i = 0; i < table_->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
        // mdb_crack_row fills the fields in column order: the search is for a row of fewer columns.
        const MdbField* f = int(i) < n && fields_[i].colnum == col->col_num ? &fields_[i] : nullptr;
        for (int k = 0; !f && k < n; ++k)
            if (fields_[size_t(k)].colnum == col->col_num) f = &fields_[size_t(k)];
        if (col->col_type == MDB_BOOL)
            row[qsizetype(i)] = f ? !f->is_null : false; // a Yes/No is its bit of the null mask
        else
            row[qsizetype(i)] = !f || f->is_null ? QVariant() : Value(col, *f);
    }
    return true;
}

QVariant JetRows::Value(MdbColumn* col, const MdbField& f) {
    MdbHandle* mdb = source_.mdb();
    unsigned char* buf = mdb->pg_buf;
    const int at = f.start;
    if (at < 0 || f.siz < 0 || at + f.siz > int(source_.pageSize_))
        throw Damaged(source_.Path(), "um registro está danificado");
    switch (col->col_type) {
    case MDB_BYTE:
        return int(buf[at]);
    case MDB_INT:
        return int(qint16(quint16(buf[at] | buf[at + 1] << 8)));
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return int(mdb_get_int32(buf, at));
    case MDB_FLOAT: {
        float v;
        std::memcpy(&v, buf + at, sizeof v);
        return double(v);
    }
    case MDB_DOUBLE: {
        double v;
        std::memcpy(&v, buf + at, sizeof v);
        return v;
    }
    case MDB_MONEY: {
        qint64 v;
        std::memcpy(&v, buf + at, sizeof v);
        return double(v) / 10000.0;
    }
    case MDB_DATETIME: {
        double v;
        std::memcpy(&v, buf + at, sizeof v);
        return JetDate(v);
    }
    case MDB_NUMERIC:
        return Utf8(mdb_col_to_string(mdb, buf, at, col->col_type, f.siz)).toDouble();
    case MDB_REPID:
        return Utf8(mdb_col_to_string(mdb, buf, at, col->col_type, f.siz));
    case MDB_BINARY:
        return QByteArray(reinterpret_cast<const char*>(buf + at), f.siz);
    case MDB_TEXT: {
        if (f.siz == 0) return QString("");
        if (!source_.Jet3()) return Jet4Text(buf + at, f.siz);
        mdb_set_bind_size(mdb, size_t(std::max(MDB_BIND_SIZE, 4 * f.siz + 16)));
        return Utf8(mdb_col_to_string(mdb, buf, at, MDB_TEXT, f.siz));
    }
    case MDB_MEMO: {
        if (f.siz < MDB_MEMO_OVERHEAD) return QString("");
        const quint32 header = quint32(mdb_get_int32(buf, at));
        const quint32 length = header & 0x3fffffff;
        if (length == 0) return QString("");
        // The long value lives on pages of its own unless it is inline: those pages must be in the file.
        if (!(header & 0x80000000u) && !source_.InFile(quint32(mdb_get_int32(buf, at + 4)) >> 8))
            throw Damaged(source_.Path(), "um texto longo (Memo) está fora do arquivo");
        if (!source_.Jet3()) {
            const QByteArray bytes = source_.LongValue(at, f.siz);
            return Jet4Text(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
        }
        mdb_set_bind_size(mdb, size_t(std::max<qint64>(MDB_BIND_SIZE, 4 * qint64(length) + 16)));
        const QString text = Utf8(mdb_col_to_string(mdb, buf, at, MDB_MEMO, f.siz));
        if (text.isEmpty()) throw Damaged(source_.Path(), "um texto longo (Memo) está danificado");
        return text;
    }
    case MDB_OLE: {
        size_t size = 0;
        void* data = mdb_ole_read_full(mdb, col, &size);
        const QByteArray bytes(static_cast<const char*>(data), qsizetype(size));
        free(data);
        return bytes;
    }
    default:
        return QByteArray(reinterpret_cast<const char*>(buf + at), f.siz);
    }
}

QByteArray JetSource::LongValue(int at, int size) {
    unsigned char* row = mdb_->pg_buf;
    const quint32 header = quint32(mdb_get_int32(row, at));
    const qint64 length = header & 0x3fffffff;
    if (length > MaxFrame / 2) throw Damaged(Path(), "um texto longo (Memo) é grande demais");
    if (header & 0x80000000u) {
        if (MDB_MEMO_OVERHEAD + length > size) throw Damaged(Path(), "um texto longo (Memo) está danificado");
        return QByteArray(reinterpret_cast<const char*>(row + at + MDB_MEMO_OVERHEAD), qsizetype(length));
    }
    const bool onePage = header & 0x40000000u;
    quint32 pageRow = quint32(mdb_get_int32(row, at + 4));
    QByteArray bytes;
    // Every page of the chain once at most: a chain that loops is damaged, not endless.
    for (qint64 step = 0; bytes.size() < length; ++step) {
        void* page = nullptr;
        int start = 0;
        size_t piece = 0;
        if (step >= pages_ || !InFile(pageRow >> 8) ||
            mdb_find_pg_row(mdb_, int(pageRow), &page, &start, &piece) != 0)
            throw Damaged(Path(), "um texto longo (Memo) está danificado");
        start &= 0x1fff;
        const int skip = onePage ? 0 : 4;
        if (start + qint64(piece) > pageSize_ || qint64(piece) < skip)
            throw Damaged(Path(), "um texto longo (Memo) está danificado");
        auto* p = static_cast<unsigned char*>(page) + start;
        bytes.append(reinterpret_cast<const char*>(p + skip),
                     qsizetype(std::min<qint64>(qint64(piece) - skip, length - bytes.size())));
        if (onePage) break;
        pageRow = quint32(mdb_get_int32(p, 0));
        if (pageRow == 0) break;
    }
    if (bytes.size() < length) throw Damaged(Path(), "um texto longo (Memo) está danificado");
    return bytes;
}

} // namespace

namespace detail {

JetError DamagedFile(const QString& path, const QString& why) {
    return JetError(err::CannotOpen, QString("O arquivo '%1' não pode ser lido como banco de dados: %2.")
                                         .arg(QDir::toNativeSeparators(path), why));
}

std::unique_ptr<SourceDatabase> OpenMdbSource(const QString& path) {
    return std::make_unique<JetSource>(path);
}

} // namespace detail

} // namespace jet
