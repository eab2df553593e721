/*
 * Holds the toolbar table and the two rules it shares. Each row is built once in a function-local
 * static from B, which takes the tooltip from Dicas unless the row names one. MudancaDoBotao and
 * BotaoPressionado depend only on the key and the FormatoSelecao they are given.
 */
#include "common/Formatacao.h"

#include <QHash>

namespace {

const QString fonteNormal = QStringLiteral("Arial");
const QString fonteSimbolos = QStringLiteral("Symbol");

// A toolbar's tooltip is the key's own unless its row names another.
const QHash<QString, QString>& Dicas() {
    static const QHash<QString, QString> dicas = {
        {"Save", "Salvar"},
        {"Print", "Imprimir"},
        {"Cut", "Recortar"},
        {"Copy", "Copiar"},
        {"Paste", "Colar"},
        {"Bold", "Negrito"},
        {"Italic", QString::fromUtf8("Itálico")},
        {"Underline", "Sublinhado"},
        {"Super", "Sobrescrito"},
        {"Sub", "Subescrito"},
        {"Tab", QString::fromUtf8("Deslocar 1ª linha")},
        {"Tab2", QString::fromUtf8("Sem deslocamento da 1ª linha")},
        {"Symbol", "Altera fonte para Symbol"},
        {"Symbol2", QString::fromUtf8("Mapa dos símbolos disponíveis")},
        {"Opcional", "Opcional"},
        {"CaixaAlta", "Caixa ALTA/baixa"},
        {"Simb", "Altera fonte para Symbol"},
    };
    return dicas;
}

BotaoBarra B(const QString& chave, const QString& dica = {}) {
    // Only "Opcional" gets a caption, "[ ]"; every other button gets an icon.
    return BotaoBarra{chave, dica.isEmpty() ? Dicas().value(chave) : dica,
                      chave == "Opcional" ? "[ ]" : QString()};
}

// A default BotaoBarra has an empty key, which is read as a separator.
const BotaoBarra separador;

} // namespace

const QList<BotaoBarra>& BotoesDaBarra(Barra barra) {
    // There are 17 positions. Because the row opens with a separator, "Save" is position 2, "Bold"
    // is 9 and "Tab2" is 17.
    static const QList<BotaoBarra> relatorio = {
        separador,  B("Save"), B("Print"), separador,   B("Cut"),       B("Copy"),
        B("Paste"), separador, B("Bold"),  B("Italic"), B("Underline"), separador,
        B("Super"), B("Sub"),  separador,  B("Tab"),    B("Tab2")};
    static const QList<BotaoBarra> relatorioSimbolos = {separador, B("Symbol"), separador, B("Symbol2")};
    static const QList<BotaoBarra> estilos = {separador,     B("Save", "Salvar Tipo"),
                                              separador,     B("Bold"),
                                              B("Italic"),   B("Underline"),
                                              separador,     B("Super"),
                                              B("Sub"),      separador,
                                              B("Opcional"), B("CaixaAlta")};
    static const QList<BotaoBarra> simbolos = {B("Symbol"), B("Symbol2")};
    static const QList<BotaoBarra> ficha = {separador, B("Bold"),  B("Italic"), B("Underline"),
                                            separador, B("Super"), B("Sub")};
    static const QList<BotaoBarra> resumoSimbolos = {B("Symbol", "Altera fonte para symbol"), B("Symbol2")};
    static const QList<BotaoBarra> citacao = {B("Bold"),  B("Italic"), B("Underline"),
                                              B("Super"), B("Sub"),    B("Simb")};
    switch (barra) {
    case Barra::FrmRTF_tbToolBar:
        return relatorio;
    case Barra::FrmRTF_Toolbar4:
        return relatorioSimbolos;
    case Barra::FrmEstilos_tbToolBar:
        return estilos;
    case Barra::FrmVerbet_Toolbar3:
    case Barra::FrmVerbet_tb_res:
        return ficha;
    case Barra::FrmVerbet_Toolbar1:
        return resumoSimbolos;
    case Barra::FrmVerbet_Toolbar5:
        return citacao;
    // These two windows, and any value outside the listed cases, get the plain two-button symbol
    // row.
    case Barra::FrmEstilos_Toolbar4:
    case Barra::FrmVerbet_Toolbar4:
        break;
    }
    return simbolos;
}

bool ChaveDaBarra(const QString& chave) {
    // "Symbol2" is listed, but ButtonClick handles it before this check is made.
    static const QStringList chaves = {"Bold", "Italic", "Underline", "Super",
                                       "Sub",  "Symbol", "Symbol2",   "Simb"};
    return chaves.contains(chave);
}

bool ChaveComEstado(const QString& chave) {
    // "CaixaAlta" shows a state but is not a bar key, so its click goes to the window.
    static const QStringList chaves = {"Bold", "Italic", "Underline", "Super",
                                       "Sub",  "Symbol", "Simb",      "CaixaAlta"};
    return chaves.contains(chave);
}

MudancaFormato MudancaDoBotao(const QString& chave, const FormatoSelecao& selecao) {
    MudancaFormato m;
    // A mixed selection becomes all plain.
    auto inverte = [](const std::optional<bool>& valor) { return valor.has_value() && !*valor; };
    // Raising or lowering normal or mixed text; any raised or lowered text goes back to normal.
    auto desloca = [&](int twips) {
        // Super on normal text sets offset 70 at 7 points. Super on text already raised (70) or
        // lowered (-30) sets offset 0 at 9 points, so subscript becomes normal, not superscript.
        const bool normal = !selecao.deslocamento || *selecao.deslocamento == 0;
        m.deslocamento = normal ? twips : 0;
        m.tamanho = normal ? 7.0 : 9.0;
    };
    if (chave == "Bold") {
        m.negrito = inverte(selecao.negrito);
    } else if (chave == "Italic") {
        m.italico = inverte(selecao.italico);
    } else if (chave == "Underline") {
        m.sublinhado = inverte(selecao.sublinhado);
    } else if (chave == "Super") {
        desloca(70);
    } else if (chave == "Sub") {
        desloca(-30);
    } else if (chave == "Symbol" || chave == "Simb") {
        // Only Arial, in any case, switches to Symbol. Symbol, any other font or a mixed selection
        // switches to Arial.
        const bool arial = selecao.fonte && selecao.fonte->compare(fonteNormal, Qt::CaseInsensitive) == 0;
        m.fonte = arial ? fonteSimbolos : fonteNormal;
    }
    return m;
}

bool BotaoPressionado(const QString& chave, const FormatoSelecao& selecao) {
    if (chave == "Bold") return selecao.negrito == true;
    if (chave == "Italic") return selecao.italico == true;
    if (chave == "Underline") return selecao.sublinhado == true;
    // The offset must be exactly 70 or -30; a mixed selection (nullopt) never matches.
    if (chave == "Super") return selecao.deslocamento == 70;
    if (chave == "Sub") return selecao.deslocamento == -30;
    if (chave == "Symbol" || chave == "Simb")
        return selecao.fonte && selecao.fonte->compare(fonteSimbolos, Qt::CaseInsensitive) == 0;
    // The button shows pressed for at least two characters that uppercasing leaves unchanged: "AB"
    // and "12" show pressed, while "A" and "Ab" do not.
    if (chave == "CaixaAlta") return selecao.texto.size() > 1 && selecao.texto == selecao.texto.toUpper();
    return false;
}
