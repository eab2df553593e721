#pragma once
// The loans tests' program: a main database and a contacts database made from the real templates, open as
// the program opens them, the loans windows and the report window registered.

#include "support/fixtures.h"

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

namespace jet {
class Database;
}

namespace teste {

class Cadastro : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    jet::Database& bd();
    jet::Database& agenda();
    // A reference of type 1 numbered after the others; its ID.
    qint32 Referencia(const QString& titulo, const QString& autores = {}, const QString& ano = {});
    // A borrower with that name; its COD.
    qint32 Usuario(const QString& nome);
    void Emprestimo(const QVariant& idref, const QVariant& idag, const QVariant& data1, const QVariant& data2,
                    const QVariant& devolvido, const QString& obs = {}, const QString& nome = {});
    int Conta(jet::Database& banco, const QString& sql);

    PastaTemporaria pasta;
    QString caminhoBd, caminhoAgenda;
    int numero = 0;
};

} // namespace teste
