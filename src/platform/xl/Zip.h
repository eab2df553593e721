#pragma once
// Members of a ZIP archive, read whole or a piece at a time (libzip). A member that inflates past
// MaxInflated bytes to more than MaxRatio times its compressed size is refused: no workbook program
// compresses its parts that well, a crafted archive does (a few megabytes that inflate to gigabytes).

#include <QByteArray>
#include <QString>

#include <memory>

struct zip;
struct zip_file;

namespace xl::detail {

class ZipArchive {
public:
    static constexpr qint64 MaxInflated = qint64(64) << 20;
    static constexpr qint64 MaxRatio = 100;

    // Error when the file is no readable archive (damaged, truncated).
    explicit ZipArchive(const QString& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const QString& name) const;
    // The whole member; Error when it is missing, cannot be read or passes MaxWholePart (the parts read
    // whole are the package's small ones: the workbook, relationships, styles).
    static constexpr qsizetype MaxWholePart = 64 << 20;
    QByteArray Read(const QString& name) const;

    // One member read in pieces. Ahead, it is inflated in a thread of its own, a few pieces ahead of the
    // reader, through an archive of its own, so that inflating overlaps with the reader's work on the
    // pieces; its failures come out of Next at the point where they happened.
    class Stream {
    public:
        Stream(const ZipArchive& archive, const QString& name, bool ahead = false);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        // The next piece; empty at the end. Error when the member is damaged.
        QByteArray Next();

    private:
        struct Ahead;
        QByteArray inflate();
        zip_file* file_ = nullptr;
        QString name_;
        qint64 inflated_ = 0, bound_ = 0;
        std::unique_ptr<Ahead> ahead_;
    };

private:
    QString path_;
    zip* archive_ = nullptr;
};

} // namespace xl::detail
