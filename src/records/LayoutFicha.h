#pragma once
// The layout of the tab "Ficha Geral" for a reference type, computed from the type's field list: which
// label slot and which box each listed field takes, and where everything goes, in twips, in the tab's
// coordinates (the authors' label in the window's). The window applies it as it comes.
//
// Title, authors, year and language have boxes of their own; the publisher and the place take a label slot
// and go to their combo boxes; every other listed field takes the next label slot and the next text box.
// So a type shows at most ten fields besides those four, eight of them in text boxes. A field beyond the
// slots is not placed and is named in `semLugar`; the fields before and after it are placed as usual.

#include "records/CamposDoTipo.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct Retangulo {
    int esquerda = 0;
    int topo = 0;
    int largura = 0;
    int altura = 0;
    constexpr int Direita() const { return esquerda + largura; }
    constexpr int Base() const { return topo + altura; }
    bool operator==(const Retangulo&) const = default;
};

namespace geometria {

constexpr int NumRotulos = 10; // Rótulo(0) to Rótulo(9)
constexpr int NumCaixas = 8;   // txtkwz(0) to txtkwz(7)
constexpr int AlturaCaixa = 315;
constexpr int AlturaRotulo = 255;
constexpr int DescidaRotulo = 45; // a label sits this much below its box's top
constexpr int LegendaLonga = 27;  // a longer caption widens its label and narrows its box

constexpr int RotuloEsquerda = 20;
constexpr int RotuloLargura = 1955;
constexpr int RotuloLarguraLonga = 2940;
constexpr int CaixaEsquerda = 2000;
constexpr int CaixaLargura = 6900;
constexpr int UltimaCaixaLargura = 3855; // txtkwz(7): the year box may share its line
constexpr int CaixaEsquerdaLonga = 2955;
constexpr int CaixaLarguraLonga = 5940;
constexpr int ComboLargura = 6900; // publisher and place: they never move sideways

constexpr int TopoInicial = 200;
constexpr int Passo = 450;
constexpr int LinhasFolgadas = 7; // more rows than this are set closer
constexpr int TopoDenso = 120;
constexpr int PassoDenso = 360;

// The year's label and box where the reset puts them, and where they go on the line after the last row.
// At the reset place the box shares the tenth row's line with txtkwz(7), which ends at 5855; the label,
// from 4800 up to the box, is right-aligned, so its caption stands past that box's end, and the window
// keeps it under the text boxes and out of the mouse's way, so that it hides and takes no part of them.
constexpr Retangulo RotuloAnoInicial{4800, 3405, 2000, AlturaRotulo};
constexpr int LegendaAnoOcupa = 600; // what the caption "Ano" takes at the label's right end
constexpr Retangulo CaixaAnoInicial{6825, 3360, 1100, AlturaCaixa};
constexpr int RotuloAnoEsquerda = 60;
constexpr int RotuloAnoLargura = 1900;
constexpr int CaixaAnoEsquerda = 2000;

// The authors' label (window coordinates), on one line or on two for a caption longer than 17 characters.
constexpr int LegendaAutoresLonga = 17;
constexpr Retangulo RotuloAutores{120, 1725, 1800, 285};
constexpr Retangulo RotuloAutoresDuasLinhas{120, 1605, 1800, 405};

// The hint button and the room of the tab.
constexpr Retangulo BotaoDica{7700, 3780, 1200, 330};
constexpr int LarguraFicha = 9300;
constexpr int AlturaFicha = 4200;

} // namespace geometria

enum class Caixa { Texto, Editora, Local };

struct LinhaDaFicha {
    int rotulo = 0; // Rótulo(i)
    QString legenda;
    Retangulo retanguloRotulo;
    Caixa caixa = Caixa::Texto;
    int texto = -1; // txtkwz(j) for a text box
    QString coluna;
    Retangulo retanguloCaixa;
    int ordemTab = 0;
};

struct LayoutDaFicha {
    std::optional<QString> nomeTipo;
    std::optional<QString> legendaTitulo;  // none when the type lists no TituloRTF
    std::optional<QString> legendaAutores; // none: no authors box at all
    Retangulo rotuloAutores = geometria::RotuloAutores;
    std::vector<LinhaDaFicha> linhas;
    Retangulo rotuloAno = geometria::RotuloAnoInicial;
    Retangulo caixaAno = geometria::CaixaAnoInicial;
    QStringList semLugar; // labels of the fields no slot was left for
};

LayoutDaFicha CalculaLayout(const TipoDaFicha& tipo);

// The columns with boxes of their own, which never take a numbered slot.
bool ColunaComCaixaPropria(const QString& coluna);
