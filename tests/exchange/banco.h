#pragma once
// A main database made from the template, set as the program's open database for the test.

#include "common/Global.h"
#include "platform/jet/jet.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace teste {

class BancoDeTroca : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstadoGlobal();
        G().CaminhoBd = NovoBanco(pasta);
        bd = jet::DBEngine::OpenDatabase(G().CaminhoBd);
        G().BdPrincipal = bd;
    }
    void TearDown() override {
        bd.Close();
        ReiniciaEstadoGlobal();
    }
    int conta(const QString& sql, const QVariantList& p = {}) {
        return bd.OpenRecordset(sql, jet::RecordsetType::Snapshot, p).RecordCount();
    }
    QString fixture(const QString& nome) const {
        return PastaFontes() + "tests/platform/xl/fixtures/" + nome;
    }

    PastaTemporaria pasta;
    jet::Database bd;
};

} // namespace teste
