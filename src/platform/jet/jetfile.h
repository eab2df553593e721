#pragma once
// Jet files are read by a helper process of ours (reader/main.cpp), so that a library that loops or
// crashes on a crafted file cannot take the program with it. The helper reads the file through libmdb
// (source_jet.cpp) and streams what it reads as frames on its standard output; the program side
// (source_reader.cpp) decodes them. Not part of the engine's interface.
//
// A frame is a little-endian u32 length and that many bytes: a kind byte and its payload.
//   'S' schema: u8 format, u32 tables {text name, u32 rows, u32 fields {text name, u8 type, i32 size,
//       u8 autoNumber}}, u32 queries {text name}
//   'R' row: u32 values {u8 tag, data}: 0 Null, 1 text, 2 i32, 3 f64, 4 date (i64 ms since the epoch,
//       UTC), 5 bool (u8), 6 bytes (u32 length, bytes)
//   'E' end of the rows: u32 rows sent
//   'X' failure: i32 Jet error number, text description
// A text is a u32 count of UTF-16 units and the units.

#include "platform/jet/source.h"

#include <QByteArray>
#include <QVariantList>

#include <functional>
#include <optional>

namespace jet::detail {

// A frame, a memo or a row larger than this is refused as damaged: it bounds what a file can make either
// side allocate.
constexpr qint64 MaxFrame = 128 * 1024 * 1024;

// "The file cannot be read as a database: <why>.", naming the file.
JetError DamagedFile(const QString& path, const QString& why);

// The Jet file read in this process through libmdb: what the helper runs.
std::unique_ptr<SourceDatabase> OpenMdbSource(const QString& path);

// What the helper does for one request: the schema of the file (table empty) or the rows of one table,
// written frame by frame through `write`, a failure as its 'X' frame.
void ServeJetFile(const QString& path, const QString& table,
                  const std::function<void(const QByteArray&)>& write);

struct TableSchema {
    QString name;
    qint64 rows = 0;
    std::vector<SourceField> fields;
};

struct JetSchema {
    SourceFormat format = SourceFormat::Jet4;
    std::vector<TableSchema> tables;
    QStringList queries;
};

// One decoded frame.
struct Frame {
    char kind = 0;
    JetSchema schema; // 'S'
    QVariantList row; // 'R'
    qint64 rows = 0;  // 'E'
    int number = 0;   // 'X'
    QString description;
};

// Decodes frames from the bytes as they arrive. A malformed frame is a JetError (DamagedFile of the path).
class FrameDecoder {
public:
    explicit FrameDecoder(const QString& path) : path_(path) {}
    void Feed(const QByteArray& bytes);
    // The next whole frame, or nothing until more bytes come.
    std::optional<Frame> Next();
    bool Empty() const { return pos_ == buffer_.size(); }

private:
    QString path_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
};

} // namespace jet::detail
