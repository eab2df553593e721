#pragma once
// Reference numbers: the next one to give, and what the user types in the number box. Numbers are 32-bit
// whole numbers; the box takes digits only (a sign allowed), so that "1e3", "&H10" or a number too large
// for the column are refused with a message rather than stored as something else.

#include <QString>

namespace jet {
class Database;
}

// The number a new reference takes: the highest in the whole table + 1 (1 in an empty table). When the
// highest is already the largest 32-bit number there is none: jet::JetError NumericOverflow.
qint32 ProximoNumero(jet::Database& bd);

// The highest number of the table; 0 when it is empty.
qint32 MaiorNumeroDaTabela(jet::Database& bd);

enum class AnaliseNumero {
    Valido,
    NaoNumerico,     // not a number written in digits (also the empty box)
    NaoInteiro,      // digits with a fractional part ("12,5", "12.5")
    ForaDoIntervalo, // digits beyond the 32-bit range
};

struct NumeroDigitado {
    AnaliseNumero analise = AnaliseNumero::NaoNumerico;
    qint32 valor = 0; // when Valido
};

// Blanks around the number are ignored; a fractional part of zeros ("12,0") is the whole number.
NumeroDigitado AnalisaNumero(const QString& texto);

// The message for a number the box refuses ("" for Valido).
QString MensagemDoNumero(AnaliseNumero analise);
inline const QString NumeroEmUsoMensagem = QStringLiteral("Este Número já está sendo usado!");

// Whether a reference other than the one with ID `id` has the number.
bool NumeroEmUso(jet::Database& bd, qint32 numero, qint32 id);
