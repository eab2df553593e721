// libFuzzer target for Jet files: the reader process's work run in this process (the file read through
// libmdb and served as frames) and the program's decoding of those frames, table by table; and the
// decoder fed the input itself, as a reader gone wrong could send anything. Nothing may crash, and every
// frame the reader writes must decode. libmdb itself is not instrumented and can loop on a crafted
// catalog (the program ends the reader after its time limit): run with -timeout and -fork=N
// -ignore_timeouts=1, for example
//   build/tests/fuzz_jet -fork=2 -ignore_timeouts=1 -timeout=5 -max_len=400000 <corpus> -max_total_time=60
// on a corpus of tests/platform/jet/legacy/*.mdb.

#include "platform/jet/jetfile.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

int file = -1;
QString path;

// Every frame the reader wrote decodes, and the last one ends the stream.
void Decodes(const QByteArray& bytes, char last) {
    jet::detail::FrameDecoder decoder(path);
    decoder.Feed(bytes);
    std::optional<jet::detail::Frame> frame, previous;
    try {
        while ((frame = decoder.Next()))
            previous = std::move(frame);
    } catch (const jet::JetError&) {
        std::abort();
    }
    if (!decoder.Empty() || !previous || (previous->kind != last && previous->kind != 'X')) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QByteArray name = QDir::tempPath().toLocal8Bit() + "/fuzz_jet-XXXXXX";
    file = mkstemp(name.data());
    path = QString::fromLocal8Bit(name);
    return file < 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != ssize_t(size)) return 0;
    QByteArray schema;
    jet::detail::ServeJetFile(path, {}, [&](const QByteArray& f) { schema += f; });
    Decodes(schema, 'S');
    jet::detail::FrameDecoder decoder(path);
    decoder.Feed(schema);
    const auto frame = decoder.Next();
    if (frame && frame->kind == 'S')
        for (const jet::detail::TableSchema& t : frame->schema.tables) {
            QByteArray rows;
            jet::detail::ServeJetFile(path, t.name, [&](const QByteArray& f) { rows += f; });
            Decodes(rows, 'E');
        }

    // Whatever the bytes, the decoder answers frames or a JetError.
    jet::detail::FrameDecoder raw(path);
    raw.Feed(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        while (raw.Next()) {
        }
    } catch (const jet::JetError&) {
    }
    return 0;
}
