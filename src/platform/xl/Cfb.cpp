/*
 * Reads and writes compound files, reading through a memory map of the file. The Reader
 * constructor checks the header, gathers the FAT's sector numbers from the header and the DIFAT
 * chain, loads the FAT, the mini FAT and the directory, and keeps the root entry's chain as the
 * mini stream's sectors. Every later lookup goes through chain, sector and miniSector, which throw
 * on any index out of range. OpenStream picks one stream and resets the position that Read and
 * Seek share, so it must come before Read. WriteSingleStream writes a whole file in order: header,
 * data, one directory sector, FAT, then DIFAT.
 */
#include "platform/xl/Cfb.h"

#include "platform/xl/Internal.h"

#include <QtEndian>

#include <algorithm>

namespace xl::cfb {

namespace {

constexpr uint32_t FreeSect = 0xFFFFFFFF;
constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr uint32_t FatSect = 0xFFFFFFFD;
constexpr uint32_t DifSect = 0xFFFFFFFC;
constexpr uint32_t NoStream = 0xFFFFFFFF;
const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");

uint32_t U32(const QByteArray& b, int at) {
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}
uint16_t U16(const QByteArray& b, int at) {
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}

// Every structural check ends here, so a bad table surfaces as one Error rather than a read past
// the map.
[[noreturn]] void damaged() {
    throw Error(detail::Damaged());
}

} // namespace

Reader::Reader(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(path));
    fileSize_ = file_.size();
    // Mapped, so that sectors are read without a system call each.
    map_ = fileSize_ > 0 ? file_.map(0, fileSize_) : nullptr;
    if (!map_) throw Error(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(path));
    const QByteArray h =
        QByteArray::fromRawData(reinterpret_cast<const char*>(map_), std::min<qint64>(fileSize_, 512));
    if (h.size() < 512 || !h.startsWith(signature)) damaged();
    const int shift = U16(h, 30);
    // Only shifts 9 and 12 are accepted, giving 512- or 4096-byte sectors.
    if (shift != 9 && shift != 12) damaged();
    sectorSize_ = 1 << shift;
    miniCutoff_ = U32(h, 56);
    const uint32_t fatSectors = U32(h, 44), firstDir = U32(h, 48), firstMiniFat = U32(h, 60),
                   miniFatSectors = U32(h, 64);
    uint32_t difat = U32(h, 68);
    // A FAT count larger than the file could hold is rejected before anything is sized from it: a
    // 10 240-byte file of 512-byte sectors allows at most 21.
    if (fatSectors > uint32_t(fileSize_ / sectorSize_) + 1) damaged();

    // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
    std::vector<uint32_t> fatList;
    for (int i = 0; i < 109 && fatList.size() < fatSectors; ++i)
        fatList.push_back(U32(h, 76 + 4 * i));
    for (int guard = 0; fatList.size() < fatSectors && difat < EndOfChain; ++guard) {
        // guard limits the walk to the file's sector count, so a DIFAT chain that loops ends in an
        // error instead of running forever.
        if (guard > fileSize_ / sectorSize_) damaged();
        const QByteArray d = sector(difat);
        // Each DIFAT sector holds sectorSize/4 - 1 FAT sector numbers, with the next DIFAT sector
        // in its last slot: 127 and one link for 512-byte sectors.
        const int per = sectorSize_ / 4 - 1;
        for (int i = 0; i < per && fatList.size() < fatSectors; ++i)
            fatList.push_back(U32(d, 4 * i));
        difat = U32(d, 4 * per);
    }
    if (fatList.size() < fatSectors) damaged();
    for (uint32_t s : fatList) {
        const QByteArray d = sector(s);
        for (int i = 0; i < sectorSize_ / 4; ++i)
            fat_.push_back(U32(d, 4 * i));
    }
    for (uint32_t s : chain(fat_, firstMiniFat)) {
        // Stops once the mini FAT holds the entries of its declared sector count, even if the
        // chain runs on.
        if (miniFat_.size() >= size_t(miniFatSectors) * (sectorSize_ / 4)) break;
        const QByteArray d = sector(s);
        for (int i = 0; i < sectorSize_ / 4; ++i)
            miniFat_.push_back(U32(d, 4 * i));
    }
    for (uint32_t s : chain(fat_, firstDir)) {
        const QByteArray d = sector(s);
        for (int at = 0; at + 128 <= d.size(); at += 128) {
            // Entries are 128 bytes long. The stated name length counts a terminator, so 22 bytes
            // give 10 characters.
            const int nameBytes = std::min<int>(U16(d, at + 64), 64);
            QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(d.constData() + at),
                                              std::max(0, nameBytes / 2 - 1));
            uint64_t size = U32(d, at + 120);
            if (sectorSize_ == 4096) size |= uint64_t(U32(d, at + 124)) << 32;
            entries_.push_back({name, int(uint8_t(d[at + 66])), U32(d, at + 116), size});
        }
    }
    // The first entry must be the root (type 5); its chain is the mini stream, which holds the
    // 64-byte mini sectors of small streams.
    if (entries_.empty() || entries_[0].type != 5) damaged();
    miniStreamSectors_ = chain(fat_, entries_[0].start);
}

QByteArray Reader::sector(uint32_t index) {
    // The header takes the first sector's place, so with 512-byte sectors sector 0 starts at byte
    // 512 and sector 3 at byte 2048.
    const qint64 at = qint64(index + 1) * sectorSize_;
    if (index >= EndOfChain - 4 || at >= fileSize_) damaged();
    if (at + sectorSize_ <= fileSize_)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(map_) + at, sectorSize_);
    // The last sector of a file may be short.
    QByteArray d(reinterpret_cast<const char*>(map_) + at, qsizetype(fileSize_ - at));
    // Zeros fill the rest, so callers can always index a whole sector.
    d.append(QByteArray(sectorSize_ - d.size(), '\0'));
    return d;
}

QByteArray Reader::miniSector(uint32_t index) {
    // Mini sectors are packed eight to a 512-byte sector, so mini sector 10 is bytes 128 to 191 of
    // the mini stream's second sector.
    const uint32_t perSector = uint32_t(sectorSize_ / 64);
    if (index / perSector >= miniStreamSectors_.size()) damaged();
    return sector(miniStreamSectors_[index / perSector]).mid(int(index % perSector) * 64, 64);
}

// A chain that comes back to a sector it passed is damaged: each sector belongs to one stream once, so no
// stream is longer than the file.
std::vector<uint32_t> Reader::chain(const std::vector<uint32_t>& table, uint32_t start) const {
    std::vector<uint32_t> out;
    std::vector<bool> seen(table.size());
    // Any value from DifSect up is a marker and ends the chain.
    for (uint32_t s = start; s < DifSect;) {
        if (s >= table.size() || seen[s]) damaged();
        seen[s] = true;
        out.push_back(s);
        s = table[s];
    }
    return out;
}

bool Reader::HasStream(const QString& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // Only stream entries (type 2) count, never storages, and names match without regard to
        // case.
        return e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool Reader::OpenStream(const QString& name) {
    for (const Entry& e : entries_) {
        if (e.type != 2 || e.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        // A stream shorter than the cutoff lives in mini sectors and follows the mini FAT; one
        // exactly at the cutoff uses ordinary sectors.
        streamMini_ = e.size < miniCutoff_;
        streamSectors_ = chain(streamMini_ ? miniFat_ : fat_, e.start);
        streamSize_ = e.size;
        streamPos_ = 0;
        const uint64_t unit = streamMini_ ? 64 : uint64_t(sectorSize_);
        // The chain must cover the stated size, so Read can index streamSectors_ by position with
        // no further check.
        if (streamSectors_.size() * unit < streamSize_) damaged();
        return true;
    }
    return false;
}

QByteArray Reader::Read(qint64 n) {
    QByteArray out;
    // Reserves no more than what remains, so a negative n, or a position that Seek put past the
    // end, reserves nothing.
    out.reserve(qsizetype(std::min<uint64_t>(uint64_t(std::max<qint64>(n, 0)),
                                             streamSize_ - std::min(streamPos_, streamSize_))));
    const uint64_t unit = streamMini_ ? 64 : uint64_t(sectorSize_);
    while (n > 0 && streamPos_ < streamSize_) {
        // Each step copies from one sector: with 512-byte sectors, position 700 and n of 1000, the
        // first step takes 324 bytes from offset 188 of the stream's second sector.
        const uint64_t index = streamPos_ / unit, offset = streamPos_ % unit;
        const QByteArray s = streamMini_ ? miniSector(streamSectors_[index]) : sector(streamSectors_[index]);
        const qint64 take = std::min<qint64>({n, qint64(unit - offset), qint64(streamSize_ - streamPos_)});
        out.append(s.constData() + offset, take);
        streamPos_ += take;
        n -= take;
    }
    return out;
}

// ---- Writing -------------------------------------------------------------------------------------------

namespace {

void Put32(QByteArray& b, int at, uint32_t v) {
    qToLittleEndian(v, b.data() + at);
}
void Put16(QByteArray& b, int at, uint16_t v) {
    qToLittleEndian(v, b.data() + at);
}

void Write(QFile& out, const QByteArray& b) {
    if (out.write(b) != b.size())
        throw Error(QStringLiteral("Erro ao gravar o arquivo: %1").arg(out.errorString()));
}

} // namespace

void WriteSingleStream(QFile& out, const QString& streamName, const std::vector<const QByteArray*>& parts) {
    constexpr uint32_t S = 512, perFat = S / 4;
    uint64_t size = 0;
    for (const QByteArray* p : parts)
        size += uint64_t(p->size());
    // Streams under 4096 bytes, the cutoff written at offset 56, are padded so that the Reader
    // finds them in ordinary sectors: 1 000 bytes become 8 data sectors.
    const uint64_t padded = std::max<uint64_t>(size, 4096);
    const uint32_t dataSectors = uint32_t((padded + S - 1) / S);
    const uint32_t dirSectors = 1;
    // The FAT must also map its own sectors and those of the DIFAT.
    uint32_t fatSectors = 1, difSectors = 0;
    // More FAT or DIFAT sectors are more sectors to map, so the counts are recomputed until they
    // hold: 8 data, 1 directory and 1 FAT sector make 10, which one FAT sector covers.
    for (;;) {
        const uint32_t total = dataSectors + dirSectors + fatSectors + difSectors;
        const uint32_t needFat = (total + perFat - 1) / perFat;
        // The FAT sectors beyond the header's 109 are divided by 127 and rounded up: 110 FAT
        // sectors need one DIFAT sector, 237 need two.
        const uint32_t needDif = needFat > 109 ? (needFat - 109 + perFat - 2) / (perFat - 1) : 0;
        if (needFat == fatSectors && needDif == difSectors) break;
        fatSectors = needFat;
        difSectors = needDif;
    }
    const uint32_t dirStart = dataSectors, fatStart = dirStart + dirSectors, difStart = fatStart + fatSectors;

    QByteArray header(S, '\0');
    header.replace(0, 8, signature);
    Put16(header, 24, 0x003E);
    Put16(header, 26, 0x0003);
    Put16(header, 28, 0xFFFE);
    Put16(header, 30, 9);
    Put16(header, 32, 6);
    Put32(header, 44, fatSectors);
    Put32(header, 48, dirStart);
    Put32(header, 56, 4096);
    Put32(header, 60, EndOfChain);
    Put32(header, 64, 0);
    Put32(header, 68, difSectors ? difStart : EndOfChain);
    Put32(header, 72, difSectors);
    for (uint32_t i = 0; i < 109; ++i)
        Put32(header, 76 + 4 * i, i < fatSectors ? fatStart + i : FreeSect);
    Write(out, header);

    for (const QByteArray* p : parts)
        Write(out, *p);
    // Pads the data to whole sectors: with 1 000 bytes, 3 096 zero bytes.
    if (const uint64_t pad = uint64_t(dataSectors) * S - size) Write(out, QByteArray(qsizetype(pad), '\0'));

    QByteArray dir(S, '\0');
    auto entry = [&](int at, const QString& name, int type, uint32_t child, uint32_t start, uint32_t len) {
        for (int i = 0; i < name.size(); ++i)
            Put16(dir, at + 2 * i, name.at(i).unicode());
        // The length counts a terminator, which the zero fill supplies; this matches the Reader's
        // nameBytes / 2 - 1.
        Put16(dir, at + 64, uint16_t((name.size() + 1) * 2));
        dir[at + 66] = char(type);
        dir[at + 67] = 1; // black
        Put32(dir, at + 68, NoStream);
        Put32(dir, at + 72, NoStream);
        Put32(dir, at + 76, child);
        Put32(dir, at + 116, start);
        Put32(dir, at + 120, len);
    };
    // The root's child is entry 1, the only stream; a start of EndOfChain and a length of 0 mean
    // an empty mini stream.
    entry(0, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    // The padded length is recorded, so a reader sees the trailing zeros as part of the stream.
    entry(128, streamName, 2, NoStream, 0, uint32_t(padded));
    for (int at = 256; at < int(S); at += 128) {
        Put32(dir, at + 68, NoStream);
        Put32(dir, at + 72, NoStream);
        Put32(dir, at + 76, NoStream);
    }
    Write(out, dir);

    // The 0xFF fill makes every slot not set below read as FreeSect.
    QByteArray fat(int(fatSectors * S), '\xFF');
    for (uint32_t i = 0; i < dataSectors; ++i)
        Put32(fat, int(4 * i), i + 1 < dataSectors ? i + 1 : EndOfChain);
    Put32(fat, int(4 * dirStart), EndOfChain);
    for (uint32_t i = 0; i < fatSectors; ++i)
        Put32(fat, int(4 * (fatStart + i)), FatSect);
    for (uint32_t i = 0; i < difSectors; ++i)
        Put32(fat, int(4 * (difStart + i)), DifSect);
    Write(out, fat);

    // FAT sectors past the header's 109, 127 to a DIFAT sector, each ending with the next one's number.
    for (uint32_t d = 0; d < difSectors; ++d) {
        QByteArray dif(S, '\xFF');
        for (uint32_t i = 0; i < perFat - 1; ++i) {
            const uint32_t n = 109 + d * (perFat - 1) + i;
            if (n < fatSectors) Put32(dif, int(4 * i), fatStart + n);
        }
        Put32(dif, int(S - 4), d + 1 < difSectors ? difStart + d + 1 : EndOfChain);
        Write(out, dif);
    }
}

} // namespace xl::cfb
