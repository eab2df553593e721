/*
 * The file choosers remember, for each dialog, the folder of the last file chosen in it. The
 * folders live in a hash that lasts for the run, keyed by the dialog's title and filter. Both
 * choosers wrap the shell's open or save dialog in the same Escolhe step.
 */
#include "common/Arquivos.h"

#include "common/Global.h"

#include <QFileInfo>
#include <QHash>

namespace {

QHash<QString, QString>& PastasEscolhidas() {
    static QHash<QString, QString> pastas;
    return pastas;
}

QString Chave(const shell::FileDialog& d) {
    // Two dialogs with the same title but different filters remember their folders separately.
    return d.title + QLatin1Char('\n') + d.filter;
}

template <typename Mostra> QString Escolhe(shell::FileDialog d, Mostra mostra) {
    const QString chave = Chave(d);
    // A folder is only filled in when the caller gave neither a folder nor a path in the file
    // name. The remembered folder comes first, then the database's folder; otherwise the shell's
    // default is left.
    if (d.initialDir.isEmpty() && !d.fileName.contains(QLatin1Char('/'))) {
        d.initialDir = PastasEscolhidas().value(chave);
        if (d.initialDir.isEmpty() && !G().CaminhoBd.isEmpty())
            d.initialDir = QFileInfo(G().CaminhoBd).absolutePath();
    }
    const QString escolhido = mostra(d);
    // A cancel returns "" and leaves the remembered folder as it was.
    if (!escolhido.isEmpty()) PastasEscolhidas().insert(chave, QFileInfo(escolhido).absolutePath());
    return escolhido;
}

} // namespace

QString EscolheArquivoParaAbrir(shell::FileDialog dialogo) {
    return Escolhe(std::move(dialogo), [](const shell::FileDialog& d) { return shell::ui().OpenFile(d); });
}

QString EscolheArquivoParaSalvar(shell::FileDialog dialogo) {
    return Escolhe(std::move(dialogo), [](const shell::FileDialog& d) { return shell::ui().SaveFile(d); });
}
