// Jet files through the reader process: a file that makes libmdb loop, a row that claims more columns
// than its table, a reader killed half-way and characters outside the BMP; and the frames between the
// reader and the program decoded whatever the bytes.

#include "support/fixtures.h"

#include "platform/jet/jet.h"
#include "platform/jet/jetfile.h"
#include "platform/jet/source.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

using teste::JetCriado;

// Reads every row of every table; the failure's description, "" when none.
QString LeTudo(const QString& caminho) {
    try {
        auto db = jet::SourceDatabase::Open(caminho);
        for (const QString& t : db->TableNames()) {
            auto rows = db->Rows(t);
            QVariantList row;
            while (rows->Next(row)) {
            }
        }
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.Number(), jet::err::CannotOpen) << e.Description().toStdString();
        return e.Description();
    }
    return {};
}

// The readers this process started, killed.
void MataLeitores() {
    QFile filhos(QString("/proc/%1/task/%1/children").arg(getpid()));
    if (!filhos.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& pid : filhos.readAll().split(' '))
        if (pid.toInt() > 0) ::kill(pid.toInt(), SIGKILL);
}

class LeitorJet : public ::testing::Test {
protected:
    void TearDown() override { jet::SetJetReaderTimeLimit(10000); }
    teste::PastaTemporaria pasta;
};

// libmdb loops for ever on this catalog: the reader is ended at the time limit, the file named as damaged.
TEST_F(LeitorJet, CatalogoSemFimTerminaNoLimite) {
    const QString caminho = teste::CriaJet(pasta, JetCriado::CatalogoSemFim, "sem-fim.kwz");
    jet::SetJetReaderTimeLimit(1500);
    QElapsedTimer t;
    t.start();
    const QString erro = LeTudo(caminho);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(caminho))) << erro.toStdString();
    EXPECT_TRUE(erro.contains("não avançou")) << erro.toStdString();
}

// The column count a row holds is bounded by its table's.
TEST_F(LeitorJet, RegistroComColunasDemaisEDanificado) {
    const QString erro = LeTudo(teste::CriaJet(pasta, JetCriado::RegistroLargo, "largo.kwz"));
    EXPECT_TRUE(erro.contains("um registro está danificado")) << erro.toStdString();
}

// A reader killed before its last frame (here while libmdb loops): a failure naming the file at once,
// not at the time limit.
TEST_F(LeitorJet, LeitorMortoNoMeio) {
    const QString caminho = teste::CriaJet(pasta, JetCriado::CatalogoSemFim, "sem-fim.kwz");
    jet::SetJetReaderTimeLimit(30000);
    std::thread matador([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        MataLeitores();
    });
    QElapsedTimer t;
    t.start();
    const QString erro = LeTudo(caminho);
    matador.join();
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(caminho))) << erro.toStdString();
    EXPECT_TRUE(erro.contains("parou")) << erro.toStdString();
}

// Jet 4 texts are decoded from their UTF-16 bytes, in both of their forms.
TEST_F(LeitorJet, CaracteresForaDoBmp) {
    auto db = jet::SourceDatabase::Open(teste::CriaJet(pasta, JetCriado::ForaDoBmp, "bmp.kwz"));
    auto rows = db->Rows("Verbetario");
    QVariantList row;
    ASSERT_TRUE(rows->Next(row));
    EXPECT_EQ(row[5].toString(), teste::AutoresForaDoBmp);
    EXPECT_EQ(row[6].toString(), teste::EditoraForaDoBmp);
}

// Bytes that are not the reader's frames are a damaged file, never a crash or a huge allocation.
TEST(FramesDoLeitor, BytesQuaisquer) {
    const QByteArray frames[] = {
        QByteArray("\x01\x00\x00\x00Z", 5),                                      // unknown kind
        QByteArray("\xff\xff\xff\x7f", 4),                                       // a frame past the bound
        QByteArray("\x00\x00\x00\x00", 4),                                       // an empty frame
        QByteArray("\x05\x00\x00\x00R\xff\xff\xff\xff", 9),                      // a count past the bytes
        QByteArray("\x0a\x00\x00\x00R\x01\x00\x00\x00\x01\xff\xff\xff\x0f", 14), // a text past the bytes
        QByteArray("\x06\x00\x00\x00R\x01\x00\x00\x00\x09", 10),                 // unknown value tag
        QByteArray("\x06\x00\x00\x00"
                   "E\x01\x00\x00\x00\x00",
                   10), // bytes after the payload
    };
    for (const QByteArray& f : frames) {
        jet::detail::FrameDecoder d("x.kwz");
        d.Feed(f);
        EXPECT_THROW(d.Next(), jet::JetError) << f.toHex().toStdString();
    }
    // A frame in pieces waits for the rest.
    jet::detail::FrameDecoder d("x.kwz");
    d.Feed(QByteArray("\x05\x00\x00", 3));
    EXPECT_FALSE(d.Next());
    d.Feed(QByteArray("\x00"
                      "E\x07\x00\x00\x00",
                      6));
    const auto f = d.Next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, 'E');
    EXPECT_EQ(f->rows, 7);
}

} // namespace
