#pragma once
// The whole program for a test: its own program folder (janelas.h), every window registered, the
// settings empty.

#include "support/janelas.h"
#include "support/ui.h"

class FrmMenu;

namespace teste {

class AmbientePrograma : public AmbienteJanelas {
protected:
    void SetUp() override;

    // Stores a path as the last database opened.
    void GuardaUltimoBanco(const QString& caminho);
    QString UltimoBanco() const;
    // A main database made from the template in the test folder, with the given references (title, authors,
    // year) numbered from 1.
    QString BancoComReferencias(const QString& nome, const QList<QStringList>& referencias);
    // Starts the program: the main window's Load.
    FrmMenu& Inicia();
};

} // namespace teste
