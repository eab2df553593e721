/*
 * Opens a ZIP archive read-only through libzip and reads its members either whole or in 64 KiB
 * pieces, refusing any member that inflates past a bound derived from its compressed size. Read
 * drains a plain Stream until the first empty piece. A Stream built ahead instead owns an Ahead,
 * which opens a second ZipArchive on the same path and inflates on a worker thread into a 16-slot
 * bounded queue, so Next only pops from that queue. Exceptions raised on the worker travel through
 * the queue and come out of Next.
 */
#include "platform/xl/Zip.h"

#include "platform/xl/BoundedQueue.h"
#include "platform/xl/Internal.h"

#include <QFile>

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>

#include <zip.h>

namespace xl::detail {

ZipArchive::ZipArchive(const QString& path) : path_(path) {
    int error = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    // The libzip error code is not inspected, so every failure to open becomes the same Damaged
    // error.
    if (!archive_) throw Error(Damaged());
}

ZipArchive::~ZipArchive() {
    if (archive_) zip_discard(archive_);
}

bool ZipArchive::Has(const QString& name) const {
    // ZIP_FL_NOCASE makes the lookup case-insensitive, so "xl/Workbook.xml" finds a member stored
    // as "xl/workbook.xml".
    return zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

QByteArray ZipArchive::Read(const QString& name) const {
    Stream s(*this, name);
    QByteArray all;
    for (QByteArray piece = s.Next(); !piece.isEmpty(); piece = s.Next()) {
        all.append(piece);
        // The check runs after each append, so the buffer can pass MaxWholePart by up to one piece
        // (64 KiB) before the throw.
        if (all.size() > MaxWholePart)
            throw Error(Damaged(QStringLiteral("a parte %1 é grande demais").arg(name)));
    }
    return all;
}

// The inflating thread: pieces into a short queue, waiting while the reader is that far behind.
struct ZipArchive::Stream::Ahead {
    ZipArchive archive;
    // Declared after archive, so it is built after the archive it reads and destroyed before it.
    Stream in;
    BoundedQueue<QByteArray> pieces{16};
    // Declared last and started in the constructor body, so the worker only runs once archive, in
    // and pieces all exist.
    std::thread worker;

    Ahead(const QString& path, const QString& name) : archive(path), in(archive, name) {
        worker = std::thread([this] { run(); });
    }
    ~Ahead() {
        // The queue is stopped first so that run can leave through Push's false return. Joining
        // before the members are destroyed keeps the worker from touching a destroyed queue or
        // archive.
        pieces.Stop();
        worker.join();
    }

    void run() {
        try {
            for (QByteArray piece = in.Next(); !piece.isEmpty(); piece = in.Next())
                if (!pieces.Push(std::move(piece))) return;
            // Close ends the queue normally, so once the last piece is popped the reader gets an
            // empty array, the same end marker inflate gives.
            pieces.Close();
        } catch (...) {
            pieces.Fail(std::current_exception());
        }
    }

    QByteArray next() {
        std::optional<QByteArray> piece = pieces.Pop();
        return piece ? std::move(*piece) : QByteArray();
    }
};

ZipArchive::Stream::Stream(const ZipArchive& archive, const QString& name, bool ahead) {
    if (ahead) {
        // Only the path is used, so the worker never shares the caller's zip handle. file_ stays
        // null, and the size bound is enforced by the inner Stream.
        ahead_ = std::make_unique<Ahead>(archive.path_, name);
        return;
    }
    const zip_int64_t index = zip_name_locate(archive.archive_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index >= 0) file_ = zip_fopen_index(archive.archive_, zip_uint64_t(index), 0);
    // A missing name leaves index negative and file_ null, which lands here.
    if (!file_) throw Error(Damaged(QStringLiteral("falta a parte %1").arg(name)));
    zip_stat_t st;
    zip_stat_init(&st);
    const bool known =
        zip_stat_index(archive.archive_, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_SIZE);
    name_ = name;
    // The bound is max(MaxInflated, compressed size × MaxRatio). A 1 MiB member may inflate to 100
    // MiB; a 100 KiB member still gets 64 MiB; an unknown size gets 64 MiB. Clamping at 2^40 keeps
    // the product below 2^47.
    bound_ = std::max(MaxInflated, known ? qint64(std::min<zip_uint64_t>(st.comp_size, 1ull << 40)) * MaxRatio
                                         : MaxInflated);
}

ZipArchive::Stream::~Stream() {
    if (file_) zip_fclose(file_);
}

QByteArray ZipArchive::Stream::Next() {
    return ahead_ ? ahead_->next() : inflate();
}

QByteArray ZipArchive::Stream::inflate() {
    QByteArray piece(1 << 16, Qt::Uninitialized);
    const zip_int64_t n = zip_fread(file_, piece.data(), zip_uint64_t(piece.size()));
    if (n < 0) throw Error(Damaged());
    // At the end of the data zip_fread returns 0, so the piece becomes empty, which is the end
    // marker Read and run loop on.
    piece.truncate(qsizetype(n));
    inflated_ += n;
    // The piece is counted before the check, so the error comes with the piece that takes the
    // running total past the bound.
    if (inflated_ > bound_)
        throw Error(
            QStringLiteral("A pasta de trabalho não pode ser lida: a parte %1 se descompacta em mais de "
                           "%2 vezes o seu tamanho, o que nenhuma planilha verdadeira faz.")
                .arg(name_)
                .arg(MaxRatio));
    return piece;
}

} // namespace xl::detail
