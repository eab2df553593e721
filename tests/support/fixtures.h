#pragma once
// Shared test fixtures: a private temporary folder and databases made from the real templates.

#include <QString>
#include <QTemporaryDir>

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

} // namespace teste
