/*
 * Turns any exception into text for the user. The engine's and shell's errors give their own
 * Description(), found by dynamic_cast; any other gives its UTF-8 what().
 */
#include "common/Mensagens.h"

#include "platform/jet/jet.h"
#include "platform/shell/ShellError.h"

QString DescricaoDoErro(const std::exception& e) {
    if (auto jetErro = dynamic_cast<const jet::JetError*>(&e)) return jetErro->Description();
    if (auto shellErro = dynamic_cast<const shell::ShellError*>(&e)) return shellErro->Description();
    return QString::fromUtf8(e.what());
}

void MostraErro(const std::exception& e, int icone, const QString& titulo) {
    shell::ui().MsgBox(DescricaoDoErro(e), shell::vbOKOnly | icone, titulo);
}
