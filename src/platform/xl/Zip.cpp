#include "platform/xl/Zip.h"

#include "platform/xl/Internal.h"

#include <QFile>

#include <zip.h>

namespace xl::detail {

ZipArchive::ZipArchive(const QString& path) {
    int error = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive_) throw Error(Damaged());
}

ZipArchive::~ZipArchive() {
    if (archive_) zip_discard(archive_);
}

bool ZipArchive::Has(const QString& name) const {
    return zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

QByteArray ZipArchive::Read(const QString& name) const {
    Stream s(*this, name);
    QByteArray all;
    for (QByteArray piece = s.Next(); !piece.isEmpty(); piece = s.Next())
        all.append(piece);
    return all;
}

ZipArchive::Stream::Stream(const ZipArchive& archive, const QString& name) {
    const zip_int64_t index = zip_name_locate(archive.archive_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index >= 0) file_ = zip_fopen_index(archive.archive_, zip_uint64_t(index), 0);
    if (!file_) throw Error(Damaged(QStringLiteral("falta a parte %1").arg(name)));
}

ZipArchive::Stream::~Stream() {
    if (file_) zip_fclose(file_);
}

QByteArray ZipArchive::Stream::Next() {
    QByteArray piece(1 << 16, Qt::Uninitialized);
    const zip_int64_t n = zip_fread(file_, piece.data(), zip_uint64_t(piece.size()));
    if (n < 0) throw Error(Damaged());
    piece.truncate(qsizetype(n));
    return piece;
}

} // namespace xl::detail
