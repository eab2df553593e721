/*
 * Turns a type's field list into a LayoutDaFicha. The title and authors captions come from the
 * first field matching each column. Every other field becomes one row, in list order: it takes the
 * next label slot and, for an ordinary field, the next text box. Columns are matched without
 * regard to case. A field that finds no slot is named in semLugar and skipped, while later fields
 * may still be placed.
 */
#include "records/LayoutFicha.h"

using namespace geometria;

namespace {

bool Igual(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Returns the first matching field only, so a type listing the title or the authors twice takes
// its caption from the first of them.
const CampoDoTipo* Primeiro(const TipoDaFicha& tipo, const char* coluna) {
    for (const CampoDoTipo& c : tipo.campos)
        if (Igual(c.coluna, coluna)) return &c;
    return nullptr;
}

Caixa CaixaDaColuna(const QString& coluna) {
    if (Igual(coluna, "Editora/Revista/Jornal/Tese")) return Caixa::Editora;
    if (Igual(coluna, "Local da Publicacao")) return Caixa::Local;
    return Caixa::Texto;
}

} // namespace

bool ColunaComCaixaPropria(const QString& coluna) {
    return Igual(coluna, "TituloRTF") || Igual(coluna, "Ano") || Igual(coluna, "Autores") ||
           Igual(coluna, "Idioma");
}

LayoutDaFicha CalculaLayout(const TipoDaFicha& tipo) {
    LayoutDaFicha l;
    l.nomeTipo = tipo.nome;
    if (const CampoDoTipo* titulo = Primeiro(tipo, "TituloRTF")) l.legendaTitulo = titulo->nome;
    if (const CampoDoTipo* autores = Primeiro(tipo, "Autores")) {
        l.legendaAutores = autores->nome;
        // Example: an authors caption of 18 characters exceeds 17, so the label takes the two-line
        // rectangle, which starts 120 higher and is 405 tall.
        if (autores->nome.size() > LegendaAutoresLonga) l.rotuloAutores = RotuloAutoresDuasLinhas;
    }

    std::vector<const CampoDoTipo*> linhas;
    for (const CampoDoTipo& c : tipo.campos)
        if (!ColunaComCaixaPropria(c.coluna)) linhas.push_back(&c);
    // More than seven rows start at 120 with a step of 360 instead of 200 and 450; e.g. the third
    // dense row sits at 120 + 2·360 = 840.
    const bool denso = linhas.size() > size_t(LinhasFolgadas);
    int y = denso ? TopoDenso : TopoInicial;
    const int passo = denso ? PassoDenso : Passo;

    int i = 0, j = 0;
    for (const CampoDoTipo* c : linhas) {
        const Caixa caixa = CaixaDaColuna(c->coluna);
        // A publisher or place field needs only a label slot, while an ordinary field also needs a
        // text box, so after all eight text boxes are used a later combo field can still be
        // placed.
        if (i >= NumRotulos || (caixa == Caixa::Texto && j >= NumCaixas)) {
            l.semLugar << c->nome;
            continue;
        }
        LinhaDaFicha linha;
        linha.rotulo = i;
        linha.legenda = c->nome;
        linha.caixa = caixa;
        linha.coluna = c->coluna;
        linha.ordemTab = i + 3;
        linha.retanguloRotulo = {RotuloEsquerda, y + DescidaRotulo, RotuloLargura, AlturaRotulo};
        if (caixa == Caixa::Texto) {
            // A caption longer than 27 characters widens its label to 2940 and moves its box to
            // 2955 with width 5940. Otherwise the eighth text box (j = 7) is only 3855 wide, so
            // the year can share its line.
            const bool longa = c->nome.size() > LegendaLonga;
            linha.texto = j;
            if (longa) {
                linha.retanguloRotulo.largura = RotuloLarguraLonga;
                linha.retanguloCaixa = {CaixaEsquerdaLonga, y, CaixaLarguraLonga, AlturaCaixa};
            } else {
                const int largura = j == NumCaixas - 1 ? UltimaCaixaLargura : CaixaLargura;
                linha.retanguloCaixa = {CaixaEsquerda, y, largura, AlturaCaixa};
            }
            ++j;
        } else {
            linha.retanguloCaixa = {CaixaEsquerda, y, ComboLargura, AlturaCaixa};
        }
        l.linhas.push_back(linha);
        ++i;
        y += passo;
    }
    // With a label slot left, the year's label and box go on the line after the last row, at the
    // current y. With all ten slots used, they keep their reset place beside txtkwz(7).
    if (i < NumRotulos) {
        l.rotuloAno = {RotuloAnoEsquerda, y + DescidaRotulo, RotuloAnoLargura, AlturaRotulo};
        l.caixaAno = {CaixaAnoEsquerda, y, CaixaAnoInicial.largura, AlturaCaixa};
    }
    return l;
}
