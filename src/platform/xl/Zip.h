#pragma once
// Members of a ZIP archive, read whole or a piece at a time (libzip).

#include <QByteArray>
#include <QString>

struct zip;
struct zip_file;

namespace xl::detail {

class ZipArchive {
public:
    // Error when the file is no readable archive (damaged, truncated).
    explicit ZipArchive(const QString& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const QString& name) const;
    // The whole member; Error when it is missing or cannot be read.
    QByteArray Read(const QString& name) const;

    // One member read in pieces.
    class Stream {
    public:
        Stream(const ZipArchive& archive, const QString& name);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        // The next piece; empty at the end. Error when the member is damaged.
        QByteArray Next();

    private:
        zip_file* file_ = nullptr;
    };

private:
    zip* archive_ = nullptr;
};

} // namespace xl::detail
