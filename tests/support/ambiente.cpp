/*
 * Sets up the whole program for a test on top of the windows environment and builds main databases
 * from the template with given references.
 */
#include "ambiente.h"

#include "core/BancoDeDados.h"
#include "core/FrmMenu.h"
#include "core/Programa.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "platform/shell/Files.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"

namespace teste {

void AmbientePrograma::SetUp() {
    AmbienteJanelas::SetUp();
    PreparaPrograma();
    // Stores an empty path as the last database opened.
    GuardaUltimoBanco({});
}

void AmbientePrograma::GuardaUltimoBanco(const QString& caminho) {
    GuardaUltimoBancoAberto(caminho);
}

QString AmbientePrograma::UltimoBanco() const {
    return UltimoBancoAberto();
}

QString AmbientePrograma::BancoComReferencias(const QString& nome, const QList<QStringList>& referencias) {
    const QString caminho = NovoBanco(pasta, nome);
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    int numero = 0;
    // Each list gives title, authors and year through value(), which yields an empty string for a
    // missing entry. Numero counts up from 1 and Tipo is always 1.
    for (const QStringList& r : referencias)
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores, Ano) VALUES (?, 1, ?, ?, ?)",
                   {++numero, r.value(0), r.value(1), r.value(2)});
    bd.Close();
    return caminho;
}

FrmMenu& AmbientePrograma::Inicia() {
    return forms::Get<FrmMenu>();
}

} // namespace teste
