#pragma once
// The formatting toolbars of every rich-text box the user edits (the report, the style template, and
// the reference's title, abstract and stored citation): one table of which buttons each toolbar
// holds, by position, and the two rules they share: what a button does to the selection
// (AplicaFormato) and which buttons show pressed for a selection (SincronizaFormato).

#include <QList>
#include <QString>

#include <optional>

// Every toolbar of the program that serves a rich-text box, named by window and toolbar.
enum class Barra {
    FrmRTF_tbToolBar,
    FrmRTF_Toolbar4,
    FrmEstilos_tbToolBar,
    FrmEstilos_Toolbar4,
    FrmVerbet_Toolbar3,
    FrmVerbet_Toolbar4,
    FrmVerbet_tb_res,
    FrmVerbet_Toolbar1,
    FrmVerbet_Toolbar5
};

struct BotaoBarra {
    QString chave;   // empty: a separator (separators count in the positions)
    QString dica;    // tooltip
    QString legenda; // shown in place of an icon
};

// The buttons of a toolbar in order: position 1 is the first.
const QList<BotaoBarra>& BotoesDaBarra(Barra barra);

// Keys whose action the toolbar carries out on its box; the others are commands of the window.
bool ChaveDaBarra(const QString& chave);
// Keys whose button shows a state (pressed or not).
bool ChaveComEstado(const QString& chave);

// The selection's formatting as the box reports it; nullopt is a mixed selection.
struct FormatoSelecao {
    std::optional<bool> negrito;
    std::optional<bool> italico;
    std::optional<bool> sublinhado;
    std::optional<int> deslocamento; // twips
    std::optional<QString> fonte;
    QString texto;
};

// What a button sets on the selection; what it leaves unset stays as it is.
struct MudancaFormato {
    std::optional<bool> negrito;
    std::optional<bool> italico;
    std::optional<bool> sublinhado;
    std::optional<int> deslocamento; // twips
    std::optional<double> tamanho;   // points
    std::optional<QString> fonte;
};

MudancaFormato MudancaDoBotao(const QString& chave, const FormatoSelecao& selecao);
bool BotaoPressionado(const QString& chave, const FormatoSelecao& selecao);
