/*
 * Builds the files the tests work on: copies of the templates and legacy Jet files in a temporary
 * folder, and damaged Jet files made by patching legacy-24.mdb in memory. CriaJet finds each
 * target by searching for a byte pattern, rounds positions down to the start of their page, and
 * keeps the file's size. Digita types text key by key.
 */
#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>

namespace teste {

QString PastaPrograma() {
    return QStringLiteral(QUIRELDA_PROGRAM_DIR);
}
QString PastaFontes() {
    return QStringLiteral(QUIRELDA_SOURCE_DIR);
}

// QTemporaryDir replaces the XXXXXX with a unique suffix and removes the folder when the object is
// destroyed. A folder that could not be made throws.
PastaTemporaria::PastaTemporaria() : dir_(QDir::tempPath() + "/quirelda-teste-XXXXXX") {
    if (!dir_.isValid()) throw std::runtime_error("não foi possível criar a pasta temporária");
}

QString PastaTemporaria::Caminho(const QString& nome) const {
    return dir_.filePath(nome);
}

static QString copia(const QString& origem, const QString& destino) {
    // QFile::copy does not overwrite, so any earlier file at the destination is removed first.
    // Setting the permissions afterwards keeps the copy writable for its owner.
    QFile::remove(destino);
    if (!QFile::copy(origem, destino))
        throw std::runtime_error(("não foi possível copiar " + origem).toStdString());
    QFile::setPermissions(destino,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return destino;
}

QString NovoBanco(const PastaTemporaria& pasta, const QString& nome) {
    return copia(PastaPrograma() + "clean.cln", pasta.Caminho(nome));
}

QString NovaAgenda(const PastaTemporaria& pasta) {
    return copia(PastaPrograma() + "agenda.modelo", pasta.Caminho("agenda.age"));
}

QString ArquivoLegado(const QString& nome) {
    return PastaFontes() + "tests/platform/jet/legacy/" + nome;
}

QString CopiaLegado(const PastaTemporaria& pasta, const QString& nome, const QString& destino) {
    return copia(ArquivoLegado(nome), pasta.Caminho(destino));
}

namespace {

constexpr qsizetype Pagina = 4096;

// Reads `bytes` bytes at `at` as a little-endian number: the bytes 0x34 0x12 give 0x1234.
quint32 Le(const QByteArray& b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | quint8(b[at + i]);
    return v;
}

// Replaces `de` by `para` (the same length) where it occurs once.
void Troca(QByteArray& b, const QByteArray& de, const QByteArray& para) {
    const qsizetype at = b.indexOf(de);
    // A missing pattern, a duplicate or a change of length stops the run. Each of these would move
    // data or patch the wrong place.
    if (at < 0 || de.size() != para.size() || b.indexOf(de, at + 1) >= 0) qFatal("legacy-24.mdb mudou");
    b.replace(at, de.size(), para);
}

QByteArray Utf16(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

} // namespace

QString CriaJet(const PastaTemporaria& pasta, JetCriado falha, const QString& nome) {
    QFile fonte(ArquivoLegado("legacy-24.mdb"));
    if (!fonte.open(QIODevice::ReadOnly)) qFatal("sem legacy-24.mdb");
    QByteArray b = fonte.readAll();
    // Verbetario's first data page holds reference 1, whose title is stored compressed.
    const qsizetype primeira = b.indexOf(QByteArray("\xff\xfeMem\xf3rias")) / Pagina * Pagina;
    switch (falha) {
    case JetCriado::CatalogoSemFim:
        // The explicit length keeps the NUL byte in the pattern, which a plain literal would drop.
        // The four bytes after the match are zeroed.
        b.replace(b.indexOf(QByteArray("MR2\0", 4)) + 4, 4, QByteArray(4, '\0'));
        break;
    case JetCriado::RegistroLargo: {
        // Within the row's null mask, which libmdb checks: only the count changes.
        const qsizetype p = b.indexOf(QByteArray("\xff\xfeliteratura brasileira")) / Pagina * Pagina;
        // The count comes from 2 bytes at page offset 12, and each entry from 2 bytes at 14 + 2i,
        // keeping the low 13 bits. The first two bytes at that place are set to 8 and 0.
        for (quint32 i = 0, n = Le(b, p + 12, 2); i < n; ++i) {
            const qsizetype inicio = p + (Le(b, p + 14 + 2 * i, 2) & 0x1fff);
            b[inicio] = 8;
            b[inicio + 1] = 0;
        }
        break;
    }
    case JetCriado::PaginaPerdida:
        // Zeroes every page other than the first whose first byte is 1 and whose 4 bytes at offset
        // 4 equal those of the first page.
        for (qsizetype p = 0; p < b.size(); p += Pagina)
            if (p != primeira && b[p] == 1 && Le(b, p + 4, 4) == Le(b, primeira + 4, 4))
                b.replace(p, Pagina, QByteArray(Pagina, '\0'));
        break;
    case JetCriado::ForaDoBmp:
        // Both sides are 24 bytes: 2 + 10 + 1 + 4 (a surrogate pair) + 1 + 6. The pair sits
        // between two zero bytes, so the compressed text switches to UTF-16 for it and back.
        Troca(b, "\xff\xfeMACHADO, Joaquim Maria",
              "\xff\xfeMACHADO, J" + QByteArray(1, '\0') + Utf16(QString::fromUtf8("\U0001D40C")) +
                  QByteArray(1, '\0') + "oaquim");
        // The literal is split because "\xfe" directly followed by "C" would read as one longer
        // hex escape. The 28 bytes of the old name equal the 14 UTF-16 units of the new one.
        Troca(b,
              "\xff\xfe"
              "Companhia Editora Nacional",
              Utf16(EditoraForaDoBmp));
        break;
    }
    QFile destino(pasta.Caminho(nome));
    if (!destino.open(QIODevice::WriteOnly) || destino.write(b) != b.size()) qFatal("não gravou");
    return destino.fileName();
}

void Digita(QWidget* w, const QString& texto) {
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

} // namespace teste
