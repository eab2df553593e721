#pragma once
// A program folder of its own for each test (the templates copied into it), the program's windows
// registered, the settings empty, and the program state reset afterwards.

#include "support/fixtures.h"
#include "support/ui.h"

#include <gtest/gtest.h>

class FrmMenu;

namespace teste {

class AmbientePrograma : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a path as the last database opened.
    void GuardaUltimoBanco(const QString& caminho);
    QString UltimoBanco() const;
    // A main database made from the template in the test folder, with the given references (title, authors,
    // year) numbered from 1.
    QString BancoComReferencias(const QString& nome, const QList<QStringList>& referencias);
    // Starts the program: the main window's Load.
    FrmMenu& Inicia();

    PastaTemporaria pasta;
    PastaTemporaria programa;
};

} // namespace teste
