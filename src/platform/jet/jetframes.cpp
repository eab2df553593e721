// The frames between the Jet reader process and the program: writing them (the helper's side) and
// decoding them (the program's side), every count and length checked against the bytes there are.

#include "jetfile.h"

#include "internal.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstring>
#include <new>

namespace jet::detail {

namespace {

class Encoder {
public:
    // Reserves four zero bytes for the length, which Done patches in later, and then writes the
    // kind byte that starts the payload.
    explicit Encoder(char kind) { bytes_.append(4, '\0').append(kind); }
    void U8(quint8 v) { bytes_.append(char(v)); }
    void U32(quint32 v) { Raw(&v, 4); }
    void I64(qint64 v) { Raw(&v, 8); }
    void F64(double v) { Raw(&v, 8); }
    void Text(const QString& s) {
        U32(quint32(s.size()));
        // Writes the raw UTF-16 units, two bytes each, right after their count, so "ab" takes 4 +
        // 4 bytes.
        Raw(s.utf16(), size_t(s.size()) * 2);
    }
    // Picks the tag from the variant's type. A null variant of any type is tag 0.
    void Value(const QVariant& v) {
        if (v.isNull()) return U8(0);
        switch (v.typeId()) {
        case QMetaType::QString:
            U8(1);
            return Text(v.toString());
        case QMetaType::Int:
            U8(2);
            // Sends the int's bit pattern as an unsigned value. The parser reinterprets it as
            // qint32, so -1 travels as 0xFFFFFFFF and comes back as -1.
            return U32(quint32(v.toInt()));
        case QMetaType::Double:
            U8(3);
            return F64(v.toDouble());
        case QMetaType::QDateTime:
            U8(4);
            return I64(v.toDateTime().toMSecsSinceEpoch());
        case QMetaType::Bool:
            U8(5);
            return U8(v.toBool());
        // Every other type goes as tag 6 with whatever toByteArray gives for it.
        default: {
            const QByteArray b = v.toByteArray();
            U8(6);
            U32(quint32(b.size()));
            bytes_.append(b);
        }
        }
    }
    QByteArray Done() {
        // The length counts the kind byte and the payload but not the prefix itself. An 'E' frame
        // is 1 + 4 bytes, so its prefix holds 5.
        const quint32 n = quint32(bytes_.size() - 4);
        std::memcpy(bytes_.data(), &n, 4);
        return bytes_;
    }

private:
    void Raw(const void* p, size_t n) { bytes_.append(static_cast<const char*>(p), qsizetype(n)); }
    QByteArray bytes_;
};

// Reads one frame's payload. Any read past its end, or any bad tag or count, throws the
// damaged-file error for the path. path_ is a reference, so a Parser must not outlive the string
// it was given.
class Parser {
public:
    Parser(const char* p, qsizetype n, const QString& path) : p_(p), end_(p + n), path_(path) {}
    quint8 U8() { return quint8(*Take(1)); }
    quint32 U32() { return Get<quint32>(); }
    qint64 I64() { return Get<qint64>(); }
    double F64() { return Get<double>(); }
    // A count of items of at least `least` bytes each: never more than the bytes left can hold.
    quint32 Count(qsizetype least) {
        const quint32 n = U32();
        if (qsizetype(n) > (end_ - p_) / least) throw Bad();
        return n;
    }
    QString Text() {
        const quint32 units = Count(2);
        QString s(qsizetype(units), Qt::Uninitialized);
        // Count(2) has already bounded the units by the bytes left, so Take cannot fail here.
        std::memcpy(s.data(), Take(qsizetype(units) * 2), size_t(units) * 2);
        return s;
    }
    QVariant Value() {
        switch (U8()) {
        case 0:
            return {};
        case 1:
            return Text();
        case 2:
            return int(qint32(U32()));
        case 3:
            return F64();
        case 4:
            return QDateTime::fromMSecsSinceEpoch(I64(), QTimeZone::utc());
        case 5:
            return U8() != 0;
        case 6: {
            const quint32 n = Count(1);
            return QByteArray(Take(n), n);
        }
        default:
            throw Bad();
        }
    }
    bool AtEnd() const { return p_ == end_; }
    JetError Bad() const {
        return DamagedFile(path_, "o leitor de arquivos Jet respondeu de forma inválida");
    }

private:
    const char* Take(qsizetype n) {
        if (end_ - p_ < n) throw Bad();
        const char* at = p_;
        p_ += n;
        return at;
    }
    template <typename T> T Get() {
        T v;
        std::memcpy(&v, Take(sizeof v), sizeof v);
        return v;
    }
    const char* p_;
    const char* end_;
    const QString& path_;
};

// Decodes the payload of one frame. The lower bounds given to Count are the smallest encodings: a
// field is 4 + 1 + 4 + 1 = 10 bytes, a query name 4, a row value 1 for its tag.
Frame Decode(Parser& in) {
    Frame f;
    f.kind = char(in.U8());
    switch (f.kind) {
    case 'S': {
        const quint8 format = in.U8();
        // Rejects any format number beyond the highest SourceFormat the reader knows.
        if (format > quint8(SourceFormat::Jet4)) throw in.Bad();
        f.schema.format = SourceFormat(format);
        for (quint32 t = 0, n = in.Count(9); t < n; ++t) {
            TableSchema table;
            table.name = in.Text();
            table.rows = in.U32();
            for (quint32 c = 0, m = in.Count(10); c < m; ++c) {
                SourceField field;
                field.name = in.Text();
                field.type = FieldType(in.U8());
                field.size = int(qint32(in.U32()));
                field.autoNumber = in.U8() != 0;
                table.fields.push_back(field);
            }
            f.schema.tables.push_back(std::move(table));
        }
        for (quint32 q = 0, n = in.Count(4); q < n; ++q)
            f.schema.queries << in.Text();
        break;
    }
    case 'R':
        for (quint32 i = 0, n = in.Count(1); i < n; ++i)
            f.row << in.Value();
        break;
    case 'E':
        f.rows = in.U32();
        break;
    case 'X':
        f.number = int(qint32(in.U32()));
        f.description = in.Text();
        break;
    default:
        throw in.Bad();
    }
    // A payload with bytes left over is refused, so a frame must be exactly what its kind
    // describes.
    if (!in.AtEnd()) throw in.Bad();
    return f;
}

} // namespace

void FrameDecoder::Feed(const QByteArray& bytes) {
    // When every byte has been consumed, the buffer starts over. A consumed prefix over 1 MiB is
    // cut away, so the buffer stays bounded while the cost of removing bytes stays rare.
    if (pos_ > 0 && pos_ == buffer_.size()) {
        buffer_.clear();
        pos_ = 0;
    } else if (pos_ > 1024 * 1024) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<Frame> FrameDecoder::Next() {
    const qsizetype left = buffer_.size() - pos_;
    if (left < 4) return std::nullopt;
    quint32 n;
    std::memcpy(&n, buffer_.constData() + pos_, 4);
    // A frame always has at least its kind byte, so a zero length is damage. The MaxFrame check
    // comes before waiting for the bytes, so a huge length is refused at once instead of being
    // buffered.
    if (n == 0 || qint64(n) > MaxFrame)
        throw DamagedFile(path_, "o leitor de arquivos Jet respondeu de forma inválida");
    if (left - 4 < qsizetype(n)) return std::nullopt;
    Parser in(buffer_.constData() + pos_ + 4, qsizetype(n), path_);
    // The frame's bytes are consumed before decoding, so if Decode throws, the decoder has already
    // moved past that frame.
    pos_ += 4 + qsizetype(n);
    return Decode(in);
}

void ServeJetFile(const QString& path, const QString& table,
                  const std::function<void(const QByteArray&)>& write) {
    try {
        auto db = OpenMdbSource(path);
        // An empty table name asks for the schema; any other name asks for that table's rows.
        if (table.isEmpty()) {
            Encoder e('S');
            e.U8(quint8(db->Format()));
            const QStringList tables = db->TableNames();
            e.U32(quint32(tables.size()));
            for (const QString& t : tables) {
                e.Text(t);
                // The row count is sent as u32, so larger counts are cut to 32 bits.
                e.U32(quint32(db->RowCount(t)));
                const std::vector<SourceField> fields = db->Fields(t);
                e.U32(quint32(fields.size()));
                for (const SourceField& f : fields) {
                    e.Text(f.name);
                    e.U8(quint8(f.type));
                    e.U32(quint32(f.size));
                    e.U8(f.autoNumber);
                }
            }
            const QStringList queries = db->QueryNames();
            e.U32(quint32(queries.size()));
            for (const QString& q : queries)
                e.Text(q);
            write(e.Done());
            return;
        }
        auto rows = db->Rows(table);
        QVariantList row;
        quint32 sent = 0;
        while (rows->Next(row)) {
            Encoder e('R');
            e.U32(quint32(row.size()));
            for (const QVariant& v : row)
                e.Value(v);
            const QByteArray frame = e.Done();
            // A row frame is checked against the same MaxFrame limit the decoder enforces, before
            // it is written. A row too large becomes an 'X' frame instead.
            if (frame.size() - 4 > MaxFrame) throw DamagedFile(path, "um registro é grande demais");
            write(frame);
            ++sent;
        }
        Encoder e('E');
        e.U32(sent);
        write(e.Done());
    } catch (const JetError& err) {
        Encoder e('X');
        e.U32(quint32(err.Number()));
        e.Text(err.Description());
        write(e.Done());
    } catch (const std::bad_alloc&) {
        Encoder e('X');
        e.U32(quint32(err::CannotOpen));
        e.Text(DamagedFile(path, "a leitura precisaria de memória demais").Description());
        write(e.Done());
    }
}

} // namespace jet::detail
