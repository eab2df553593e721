#pragma once
// The loan-history report of one borrower: the contact data as the card shows them and the borrower's
// loans, newest first, as one RTF document for the report window.

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace jet {
class Database;
}

struct ContatoHistorico {
    QString nome, categoria, endResid, endCom, bairro, cidade, uf, pais, cep, email, notas;
    std::array<QString, 3> tel, obs;
};

// One loan, with its reference's columns (Null where the reference is gone).
struct EmprestimoHistorico {
    QVariant data1, data2, devolvido, obs, autores, ano, titulo, numero;
};

// The loans of a record source of the loan query, read from a copy of their own (the card's grid keeps
// its current row and any row still being typed), in the source's order.
std::vector<EmprestimoHistorico> LeHistorico(jet::Database& bd, const QString& fonte);

// A value as it goes into the report: "\", "{" and "}" escaped, characters outside Windows-1252 as \uN?,
// every other character (accents, tabs and line breaks too) as it is.
QString EscapaValorHistorico(QStringView valor);

inline const QString MensagemSemEmprestimos =
    QStringLiteral("Não há registros de Empréstimos para o usuário");

// The document: heading, contact block, then one block per loan introduced by a rule of hyphens.
QString HistoricoRtf(const ContatoHistorico& contato, const std::vector<EmprestimoHistorico>& emprestimos);
