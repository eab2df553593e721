#pragma once
// Compound files (the container of .xls workbooks): reading one stream of the root storage a piece at a
// time, and writing a file that holds one stream.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace xl::cfb {

class Reader {
public:
    // Error when the file is no compound file or its tables are damaged.
    explicit Reader(const QString& path);
    bool HasStream(const QString& name) const;
    // Opens a stream of the root storage for Read; false when there is none of that name.
    bool OpenStream(const QString& name);
    // Up to n further bytes of the open stream (fewer at its end).
    QByteArray Read(qint64 n);
    // The rest of the open stream.
    QByteArray ReadAll() { return Read(qint64(streamSize_ - std::min(streamPos_, streamSize_))); }
    void Seek(quint64 position) { streamPos_ = position; }

private:
    struct Entry {
        QString name;
        int type;
        uint32_t start;
        uint64_t size;
    };
    QByteArray sector(uint32_t index);
    QByteArray miniSector(uint32_t index);
    std::vector<uint32_t> chain(const std::vector<uint32_t>& table, uint32_t start) const;

    QFile file_;
    const uchar* map_ = nullptr;
    qint64 fileSize_ = 0;
    int sectorSize_ = 512;
    uint32_t miniCutoff_ = 4096;
    std::vector<uint32_t> fat_, miniFat_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> miniStreamSectors_;
    // The open stream.
    std::vector<uint32_t> streamSectors_;
    bool streamMini_ = false;
    uint64_t streamSize_ = 0, streamPos_ = 0;
};

// Writes a compound file of 512-byte sectors whose root storage holds one stream. A stream shorter than
// the mini-stream cutoff is padded to it, so that it lives in ordinary sectors.
// The stream is the parts one after the other.
void WriteSingleStream(QFile& out, const QString& streamName, const std::vector<const QByteArray*>& parts);

} // namespace xl::cfb
