// The editor's text and number rules, without a window: the typed number, the font rewrite, the plain
// title, the authors' full stop and what leaving a reference does with it.

#include "citations/NormalizaFonte.h"
#include "common/NumeroDigitado.h"
#include "records/Numeracao.h"
#include "records/RegrasFicha.h"
#include "records/TextoDaFicha.h"

#include <gtest/gtest.h>

namespace {

struct CasoNumero {
    const char* texto;
    AnaliseNumero analise;
    qint32 valor;
};

TEST(NumeroDigitado, SoAlgarismosInteirosDe32Bits) {
    const CasoNumero casos[] = {
        {"58", AnaliseNumero::Valido, 58},
        {" 12 ", AnaliseNumero::Valido, 12},
        {"-7", AnaliseNumero::Valido, -7},
        {"+32768", AnaliseNumero::Valido, 32768},
        {"2147483647", AnaliseNumero::Valido, 2147483647},
        {"12,0", AnaliseNumero::Valido, 12}, // its whole part is its value
        {"12.5", AnaliseNumero::NaoInteiro, 0},
        {"12,5", AnaliseNumero::NaoInteiro, 0},
        {"", AnaliseNumero::NaoNumerico, 0},
        {"1e3", AnaliseNumero::NaoNumerico, 0},
        {"&H10", AnaliseNumero::NaoNumerico, 0},
        {"doze", AnaliseNumero::NaoNumerico, 0},
        {"1 2", AnaliseNumero::NaoNumerico, 0},
        {"99999999999", AnaliseNumero::ForaDoIntervalo, 0},
        {"2147483648", AnaliseNumero::ForaDoIntervalo, 0},
        {"-99999999999999999999999", AnaliseNumero::ForaDoIntervalo, 0},
    };
    for (const CasoNumero& c : casos) {
        const NumeroDigitado n = AnalisaNumero(QString::fromUtf8(c.texto));
        EXPECT_EQ(n.analise, c.analise) << c.texto;
        EXPECT_EQ(n.valor, c.valor) << c.texto;
        EXPECT_EQ(MensagemDoNumero(n.analise).isEmpty(), c.analise == AnaliseNumero::Valido) << c.texto;
    }
    EXPECT_EQ(MensagemDoNumero(AnaliseNumero::NaoNumerico), "Este Campo deve ser preenchido com algarismos!");
    EXPECT_EQ(MensagemDoNumero(AnaliseNumero::NaoInteiro),
              "Este Campo deve ser preenchido com algarismos Inteiros!");
}

TEST(NormalizaFonte, SoATabelaDeFontesMuda) {
    struct Caso {
        QString antes, depois;
    };
    const Caso casos[] = {
        // Any capitals, every entry of the table.
        {R"({\rtf1{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1 ms sans SERIF;}}\f0 Texto\par })",
         R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1 Arial;}}\f0 Texto\par })"},
        // The user's own words stay, also written inside braces or after an escaped brace.
        {R"({\rtf1{\fonttbl{\f0 MS Sans Serif;}}\f0 A fonte MS Sans Serif \{\\fonttbl MS Sans Serif\}\par })",
         R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 A fonte MS Sans Serif \{\\fonttbl MS Sans Serif\}\par })"},
        // A document pasted into another brings its own table.
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\rtf1{\fonttbl{\f0 MS Sans Serif;}}MS Sans Serif\par }\par })",
         R"({\rtf1{\fonttbl{\f0 Arial;}}{\rtf1{\fonttbl{\f0 Arial;}}MS Sans Serif\par }\par })"},
        // Not RTF: plain text after an import is left as it is.
        {"MS Sans Serif", "MS Sans Serif"},
        // After an escaped backslash a brace opens a table; a longer word is no table.
        {R"({\rtf1\\{\fonttbl{\f0 MS Sans Serif;}}{\fonttblx{\f0 MS Sans Serif;}}\par })",
         R"({\rtf1\\{\fonttbl{\f0 Arial;}}{\fonttblx{\f0 MS Sans Serif;}}\par })"},
        // A table left open by damaged input is rewritten to the end.
        {R"({\rtf1{\fonttbl{\f0 MS Sans Serif;})", R"({\rtf1{\fonttbl{\f0 Arial;})"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NormalizaFonte(c.antes), c.depois) << c.antes.toStdString();
}

TEST(TituloSimples, PrimeirosDuzentosECinquentaECincoCaracteres) {
    const QString longo = QString(300, QChar('a'));
    EXPECT_EQ(TituloSimples(longo), QString(255, QChar('a')));
    EXPECT_EQ(TituloSimples("Curto\r\nsegunda linha"), "Curto\r\nsegunda linha");
    // A character outside the basic plane is never cut in two.
    const QString clave = QString(254, QChar('x')) + QString::fromUtf8("\U0001D11E") + "fim";
    EXPECT_EQ(TituloSimples(clave), QString(254, QChar('x')));
}

TEST(AcrescentaPonto, ComoEscrito) {
    const std::pair<const char*, const char*> casos[] = {
        {"SILVA, João", "SILVA, João."},
        {"SILVA, João.", "SILVA, João."},
        {"SILVA, João.  ", "SILVA, João.  "}, // ends in a full stop once the blanks are off
        {"SILVA, João  ", "SILVA, João  ."},  // the full stop goes after the blanks
        {"", ""},
    };
    for (const auto& [antes, depois] : casos)
        EXPECT_EQ(AcrescentaPonto(QString::fromUtf8(antes)), QString::fromUtf8(depois)) << antes;
}

TEST(DestinoDaFicha, TituloEAutores) {
    EXPECT_EQ(Destino("T", "", true), DestinoDaFicha::Salvar);
    EXPECT_EQ(Destino("T", "A", true), DestinoDaFicha::Salvar);
    EXPECT_EQ(Destino(" ", "", true), DestinoDaFicha::Salvar) << "só o texto vazio é vazio";
    EXPECT_EQ(Destino("", "A", true), DestinoDaFicha::FaltaTitulo);
    EXPECT_EQ(Destino("", "", true), DestinoDaFicha::Descartar);
    EXPECT_EQ(Destino("", "", false), DestinoDaFicha::Salvar) << "sem registro atual não há o que testar";
}

} // namespace
