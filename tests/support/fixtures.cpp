#include "fixtures.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace teste {

QString PastaPrograma() {
    return QStringLiteral(QUIRELDA_PROGRAM_DIR);
}
QString PastaFontes() {
    return QStringLiteral(QUIRELDA_SOURCE_DIR);
}

PastaTemporaria::PastaTemporaria() : dir_(QDir::tempPath() + "/quirelda-teste-XXXXXX") {
    if (!dir_.isValid()) throw std::runtime_error("não foi possível criar a pasta temporária");
}

QString PastaTemporaria::Caminho(const QString& nome) const {
    return dir_.filePath(nome);
}

static QString copia(const QString& origem, const QString& destino) {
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

} // namespace teste
