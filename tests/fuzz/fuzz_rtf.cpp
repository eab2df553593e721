// libFuzzer target for the RTF reader. Any input reads without failing; the plain-text reader agrees
// with the document, also read from UTF-8; and what the writer makes of the document is stable: read and
// written again, it gives the same text. Build with -DQUIRELDA_FUZZ=ON and clang; run with the seed corpus:
//   build/tests/fuzz_rtf tests/fuzz/corpus -max_total_time=60

#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"
#include "platform/rtf/Writer.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

QByteArray Utf8PlainText(const QByteArray& value) {
    const std::string_view text =
        rtf::TextoPlanoUtf8(std::string_view(value.constData(), size_t(value.size())));
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts for the documents
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString value = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    rtf::Reader::Read(value, doc);
    if (rtf::IsRtf(value) && rtf::TextoPlano(value) != rtf::PlainText(doc)) std::abort();
    // The same for SQL, in UTF-8: the value written in it, and the input's own bytes read as UTF-8.
    const QByteArray utf8 = value.toUtf8();
    if (Utf8PlainText(utf8) != rtf::TextoPlano(value).toUtf8()) std::abort();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (Utf8PlainText(bytes) != rtf::TextoPlano(QString::fromUtf8(bytes)).toUtf8()) std::abort();
    const QString written = rtf::Writer::Write(doc);
    QTextDocument again;
    rtf::Reader::Read(written, again);
    if (rtf::Writer::Write(again) != written) std::abort();
    // The same input as a fragment in the middle of a document.
    QTextCursor cursor(&again);
    cursor.setPosition(again.characterCount() / 2);
    rtf::Reader::Insert(value, cursor);
    return 0;
}
