/*
 * Chooses the contacts file a database uses and creates the user's own one once: an earlier
 * program-folder copy that passes the contacts check is moved, otherwise the template is copied.
 */
#include "core/AgendaDoUsuario.h"

#include "common/Caminho.h"
#include "common/Global.h"
#include "core/BancoDeDados.h"
#include "platform/shell/Files.h"
#include "platform/shell/ProgramFolder.h"

#include <QFileInfo>

namespace {

const QString NomeAgenda = QStringLiteral("agenda.age");

} // namespace

QString AgendaDoUsuario() {
    return shell::UserDataFolder(AppConfig.section('/', 0, 0)) + NomeAgenda;
}

QString AgendaDoBanco(const QString& caminhoBd) {
    const QString aoLado = ParteDoCaminho(caminhoBd, 3) + NomeAgenda;
    return shell::FileExists(aoLado) ? aoLado : AgendaDoUsuario();
}

void PreparaAgendaDoUsuario(const QString& pastaPrograma) {
    const QString agenda = AgendaDoUsuario();
    // An existing file is never replaced.
    if (shell::FileExists(agenda)) return;
    // The folder must exist before anything is renamed or copied into it.
    shell::CreateFolder(QFileInfo(agenda).absolutePath());
    const QString anterior = pastaPrograma + NomeAgenda;
    // A file of another program under that name stays where it is, untouched.
    if (shell::FileExists(anterior) && AgendaValida(anterior)) {
        shell::RenameFile(anterior, agenda);
        return;
    }
    shell::CopyFile(pastaPrograma + ModeloAgenda, agenda);
}
