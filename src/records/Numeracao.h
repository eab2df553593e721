#pragma once
// Reference numbers: the range in use, the next one to give, and whether a typed number is free (what the
// user may type at all is common/NumeroDigitado.h).

#include <QString>

namespace jet {
class Database;
}

// Lowest and highest reference number (MIN/MAX ignore references without a number).
struct FaixaNumeros {
    bool vazia = true;
    qint32 menor = 0;
    qint32 maior = 0;
};
FaixaNumeros LeFaixaNumeros(jet::Database& bd);

// The number a new reference takes: the highest in the whole table + 1 (1 in an empty table). When the
// highest is already the largest 32-bit number there is none: jet::JetError NumericOverflow.
qint32 ProximoNumero(jet::Database& bd);

// The highest number of the table; 0 when it is empty.
qint32 MaiorNumeroDaTabela(jet::Database& bd);

inline const QString NumeroEmUsoMensagem = QStringLiteral("Este Número já está sendo usado!");

// Whether a reference other than the one with ID `id` has the number.
bool NumeroEmUso(jet::Database& bd, qint32 numero, qint32 id);
