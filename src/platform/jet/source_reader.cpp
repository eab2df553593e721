// The program's side of a Jet file: the reader process (jetfile.h) is started with an argument vector,
// once for the file's schema and once for the rows of each table read, and ended when it sends nothing
// for the time limit. Whatever it does (loop, crash, be killed), the program gets a JetError naming the
// file.

#include "jetfile.h"

#include "internal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

namespace jet {

namespace {

QString& ReaderProgram() {
    static QString program;
    return program;
}
int timeLimit = 10000;

// One run of the reader, its frames read as they come.
class ReaderRun {
public:
    ReaderRun(const QString& path, const QString& table) : path_(path), decoder_(path) {
        QString program = ReaderProgram();
        if (program.isEmpty()) program = QCoreApplication::applicationDirPath() + "/quirelda-jet";
        QStringList args{QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())};
        if (!table.isEmpty()) args << table;
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, args, QIODevice::ReadOnly);
        if (!process_.waitForStarted(timeLimit))
            throw detail::DamagedFile(path, "o leitor de arquivos Jet (" + QDir::toNativeSeparators(program) +
                                                ") não pôde ser iniciado");
    }
    ~ReaderRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(1000);
        }
    }

    // The next frame; a failure it reports, a stall past the time limit, an end before its last frame and
    // anything it sends that is not a frame are JetErrors.
    detail::Frame Next() {
        QElapsedTimer quiet;
        quiet.start();
        for (;;) {
            if (auto frame = decoder_.Next()) {
                if (frame->kind == 'X') throw JetError(frame->number, frame->description);
                return std::move(*frame);
            }
            if (process_.bytesAvailable() > 0) {
                decoder_.Feed(process_.readAll());
                quiet.restart();
                continue;
            }
            if (process_.state() == QProcess::NotRunning) {
                process_.waitForReadyRead(0);
                if (process_.bytesAvailable() > 0) continue;
                throw detail::DamagedFile(path_, "a leitura parou de forma inesperada");
            }
            const qint64 left = timeLimit - quiet.elapsed();
            if (left <= 0) {
                process_.kill();
                process_.waitForFinished(1000);
                throw detail::DamagedFile(path_, "a leitura não avançou em " +
                                                     QString::number(timeLimit / 1000.0) + " s");
            }
            process_.waitForReadyRead(int(std::min<qint64>(left, 200)));
        }
    }

private:
    QString path_;
    QProcess process_;
    detail::FrameDecoder decoder_;
};

class ProcessRows : public SourceRows {
public:
    ProcessRows(const QString& path, const QString& table, size_t columns)
        : run_(path, table), path_(path), columns_(columns) {}
    bool Next(QVariantList& row) override {
        if (done_) return false;
        detail::Frame f = run_.Next();
        if (f.kind == 'E') {
            done_ = true;
            return false;
        }
        if (f.kind != 'R' || size_t(f.row.size()) != columns_)
            throw detail::DamagedFile(path_, "o leitor de arquivos Jet respondeu de forma inválida");
        row = std::move(f.row);
        return true;
    }

private:
    ReaderRun run_;
    QString path_;
    size_t columns_;
    bool done_ = false;
};

class ProcessSource : public SourceDatabase {
public:
    explicit ProcessSource(const QString& path) : SourceDatabase(path) {
        ReaderRun run(path, {});
        detail::Frame f = run.Next();
        if (f.kind != 'S')
            throw detail::DamagedFile(path, "o leitor de arquivos Jet respondeu de forma inválida");
        schema_ = std::move(f.schema);
        for (const detail::TableSchema& t : schema_.tables)
            tables_ << t.name;
    }

    SourceFormat Format() const override { return schema_.format; }
    QStringList TableNames() override { return tables_; }
    QStringList QueryNames() override { return schema_.queries; }
    std::vector<SourceField> Fields(const QString& table) override { return Table(table).fields; }
    qint64 RowCount(const QString& table) override { return Table(table).rows; }
    std::unique_ptr<SourceRows> Rows(const QString& table) override {
        const detail::TableSchema& t = Table(table);
        return std::make_unique<ProcessRows>(Path(), t.name, t.fields.size());
    }

private:
    const detail::TableSchema& Table(const QString& name) {
        for (const detail::TableSchema& t : schema_.tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
        throw detail::Error(err::InputTableNotFound, name);
    }

    detail::JetSchema schema_;
    QStringList tables_;
};

} // namespace

void SetJetReader(const QString& program) {
    ReaderProgram() = program;
}

void SetJetReaderTimeLimit(int milliseconds) {
    timeLimit = milliseconds;
}

namespace detail {
std::unique_ptr<SourceDatabase> OpenJetSource(const QString& path) {
    return std::make_unique<ProcessSource>(path);
}
} // namespace detail

} // namespace jet
