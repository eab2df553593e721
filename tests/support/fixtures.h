#pragma once
// Shared test fixtures: a private temporary folder and databases made from the real templates.

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

namespace teste {

// The program folder of the build (with a final separator): the templates live there.
QString PastaPrograma();
// The source tree (with a final separator), for fixture files under tests/.
QString PastaFontes();

// A temporary folder removed at the end of the test.
class PastaTemporaria {
public:
    PastaTemporaria();
    QString Caminho(const QString& nome) const; // a path inside the folder
    QString Raiz() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Copies "clean.cln" to a new file in the folder and returns its path.
QString NovoBanco(const PastaTemporaria& pasta, const QString& nome = "teste.kwz");
// Copies the contacts template "agenda.modelo" into the folder as "agenda.age" and returns its path.
QString NovaAgenda(const PastaTemporaria& pasta);

// A Jet file of the tests' legacy set (tests/platform/jet/legacy), e.g. "legacy-17.mdb" or
// "generic/testV1997.mdb"; CopiaLegado copies it into the folder under a name of its own, writable.
QString ArquivoLegado(const QString& nome);
QString CopiaLegado(const PastaTemporaria& pasta, const QString& nome, const QString& destino);

// Jet files crafted from "legacy-24.mdb" (26 references, the first 14 of them on the first data
// page of Verbetario), each with one fault a user's file could have:
enum class JetCriado {
    CatalogoSemFim, // a property block of the catalog with a chunk of length 0: libmdb loops for ever
    RegistroLargo,  // rows of Palavras_Chave (2 columns) claim 8 columns
    PaginaPerdida,  // Verbetario's data pages after the first are zeroed: 14 of its 26 rows can be read
    ForaDoBmp,      // reference 1's Autores and Editora hold characters outside the BMP (below)
};
// The texts ForaDoBmp holds: Autores in Jet 4's compressed form switching to UTF-16 and back, Editora in
// UTF-16.
inline const QString AutoresForaDoBmp = QString::fromUtf8("MACHADO, J\U0001D40Coaquim");
inline const QString EditoraForaDoBmp = QString::fromUtf8("Cia \U0001D40C Editora");
QString CriaJet(const PastaTemporaria& pasta, JetCriado falha, const QString& nome);

// Types the text into the widget key by key; QTest types ASCII only, so an accented letter is sent as the
// key of its capital with its text.
void Digita(QWidget* w, const QString& texto);

} // namespace teste
