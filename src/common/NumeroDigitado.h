#pragma once
// What the user types where a reference number goes. Numbers are 32-bit whole numbers; a box takes digits
// only (a sign allowed), so that "1e3", "&H10" or a number too large for the column are refused with a
// message rather than stored as something else.

#include <QString>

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
