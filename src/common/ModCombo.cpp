#include "common/ModCombo.h"

#include "common/Global.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Keys.h"
#include "platform/forms/ListBox.h"
#include "platform/jet/jet.h"
#include "platform/shell/Ui.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

void MostraErroCombo(const jet::JetError& e, const QString& rotina) {
    shell::ui().MsgBox(QString("Erro: %1. %2").arg(e.Number()).arg(e.Description()), shell::vbOKOnly, rotina);
}

int IndiceDoCampo(jet::Recordset& rs, const QString& nome) {
    const int i = rs.ColumnIndex(nome);
    if (i < 0) rs.Fields(nome); // raises the engine's "item not found"
    return i;
}

template <class Caixa>
void PreencheDoRecordset(jet::Recordset& rs, Caixa& box, const QString& campoTexto,
                         const QString& campoDado) {
    box.Clear();
    try {
        const int texto = IndiceDoCampo(rs, campoTexto);
        const int dado = campoDado.isEmpty() ? -1 : IndiceDoCampo(rs, campoDado);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant valor = rs.Value(texto);
            if (valor.isNull() || valor.toString().isEmpty()) continue;
            box.AddItem(valor.toString());
            if (dado >= 0) box.SetItemData(box.NewIndex(), rs.Value(dado).toInt());
        }
    } catch (const jet::JetError& e) {
        MostraErroCombo(e, "RecordSetToComboBox");
    }
}

// The rows of the source on the file the box was filled from, a page at a time, while that file stays
// open: a list never opens again a database the program has closed.
forms::ListModel::PageReader Paginas(const jet::Database& bd, const QString& origem) {
    return [caminho = bd.Name(), origem](int primeira, int quantas) {
        if (!jet::DBEngine::IsOpen(caminho)) return jet::Recordset();
        return jet::DBEngine::OpenDatabase(caminho).OpenRows(origem, primeira, quantas);
    };
}

// Whether the source is a statement ordered by the text field alone: its items then come in the order
// of the engine's text comparison (every text column of the program's files is declared with it).
bool OrdenadaPeloTexto(const QString& origem, const QString& campoTexto) {
    static const QRegularExpression ordem(
        QStringLiteral(R"(\bORDER\s+BY\s+(?:(?:\[[^\]]*\]|\w+)\.)?(\[[^\]]*\]|\w+)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = ordem.match(origem);
    if (!m.hasMatch()) return false;
    QString coluna = m.captured(1);
    if (coluna.startsWith('[')) coluna = coluna.mid(1, coluna.size() - 2);
    return coluna.compare(campoTexto, Qt::CaseInsensitive) == 0;
}

// The rows of such a source whose text lies in a range, the bounds as parameters, so that the column's
// index finds them.
forms::ListModel::RangeReader Faixa(const jet::Database& bd, const QString& origem,
                                    const QString& campoTexto) {
    QString interna = origem.trimmed();
    while (interna.endsWith(';'))
        interna = interna.chopped(1).trimmed();
    const QString campo = "[" + campoTexto + "]";
    const auto sql = [&](const char* limite) {
        return "SELECT * FROM (" + interna + ") WHERE " + campo + limite + " ? AND " + campo + " < ?";
    };
    return [caminho = bd.Name(), desde = sql(" >="), depois = sql(" >")](const QString& baixo, bool incluido,
                                                                         const QString& abaixo) {
        if (!jet::DBEngine::IsOpen(caminho)) return jet::Recordset();
        return jet::DBEngine::OpenDatabase(caminho).OpenRecordset(
            incluido ? desde : depois, jet::RecordsetType::ForwardOnly, {baixo, abaixo});
    };
}

template <class Caixa>
void Preenche(jet::Database& bd, Caixa& box, const QString& origem, const QString& campoTexto,
              const QString& campoDado, bool manterTexto) {
    const QString texto = manterTexto ? box.Text() : QString();
    bd.OpenRows(origem, 0, 0); // a source that cannot be opened fails here, to the caller
    // The same query on data unchanged since the box was filled from it gives the rows the box holds:
    // the tab refreshes that refill the same lists over and over read nothing.
    const QByteArray origemDosItens =
        bd.DataStamp() + '\n' + QStringList{origem, campoTexto, campoDado}.join('\n').toUtf8();
    if (!box.KeepFill(origemDosItens)) {
        shell::BusyCursor ocupado;
        box.Clear();
        try {
            forms::ListModel::Source fonte{Paginas(bd, origem), campoTexto, campoDado, origemDosItens};
            if (OrdenadaPeloTexto(origem, campoTexto)) fonte.range = Faixa(bd, origem, campoTexto);
            // A page read later, as the list is scrolled or searched, fails as the filling would.
            fonte.failed = [](const jet::JetError& e) { MostraErroCombo(e, "RecordSetToComboBox"); };
            box.FillItems(std::move(fonte));
        } catch (const jet::JetError& e) {
            MostraErroCombo(e, "RecordSetToComboBox");
        }
    }
    if constexpr (std::is_same_v<Caixa, forms::ComboBox>) {
        if (manterTexto) box.SetText(texto);
    }
}

bool ManterTexto(const forms::ComboBox& box) {
    return box.ComboStyle() != forms::ComboBox::DropDownList;
}

} // namespace

void RecordSetToComboBox(jet::Recordset& rs, forms::ComboBox& box, const QString& campoTexto,
                         const QString& campoDado) {
    PreencheDoRecordset(rs, box, campoTexto, campoDado);
}

void RecordSetToComboBox(jet::Recordset& rs, forms::ListBox& box, const QString& campoTexto,
                         const QString& campoDado) {
    PreencheDoRecordset(rs, box, campoTexto, campoDado);
}

void PreencheCombo(jet::Database& bd, forms::ComboBox& box, const QString& origem, const QString& campoTexto,
                   const QString& campoDado) {
    Preenche(bd, box, origem, campoTexto, campoDado, ManterTexto(box));
}

void PreencheCombo(forms::ComboBox& box, const QString& origem, const QString& campoTexto,
                   const QString& campoDado) {
    PreencheCombo(G().BdPrincipal, box, origem, campoTexto, campoDado);
}

void PreencheCombo(forms::ListBox& box, const QString& origem, const QString& campoTexto,
                   const QString& campoDado) {
    Preenche(G().BdPrincipal, box, origem, campoTexto, campoDado, false);
}

void PreencheComboAgenda(forms::ComboBox& box, const QString& origem, const QString& campoTexto,
                         const QString& campoDado) {
    PreencheCombo(G().BdAgenda, box, origem, campoTexto, campoDado);
}

void PreencheEstilos(forms::ComboBox& box, bool comPersonalizada) {
    PreencheCombo(box, "select distinct estilos.estilo from estilos order by estilo", "Estilo");
    if (comPersonalizada) box.AddItem(NormalizacaoPersonalizada);
}

int BinarySearchComboBox(const forms::ComboBox& box, const QString& texto) {
    int baixo = 0, alto = box.ListCount() - 1;
    while (baixo <= alto) {
        const int meio = (alto + baixo) / 2;
        const int c = jet::CompareText(texto, box.List(meio));
        if (c < 0)
            alto = meio - 1;
        else if (c > 0)
            baixo = meio + 1;
        else
            return meio;
    }
    return -1;
}

void AutoCompleteCombo(forms::ComboBox& box) {
    EstadoGlobal& g = G();
    if (g.NaoCompletar) {
        g.NaoCompletar = false;
        return;
    }
    const QString texto = box.Text();
    const QString item = box.FindStringText(texto, -1);
    if (item.isEmpty() || item.size() == texto.size()) return;
    // The write below raises Change again; that one must not complete.
    g.NaoCompletar = true;
    box.SetSelText(item.mid(texto.size()));
    box.SetSelStart(int(texto.size()));
    box.SetSelLength(int(item.size() - texto.size()));
}

void IncrementalSearchCombo2(forms::ComboBox& box, int& keyAscii) {
    // Every printable character searches, accented letters too: left to the box, an "ã" typed after a
    // found item would land inside its text ("Sãão Paulo").
    const bool backspace = keyAscii == forms::key::Back;
    if (!backspace && (keyAscii < 32 || keyAscii == 127)) return;
    const int inicio = box.SelStart();
    // Backspace at the start has nothing to remove: the key is consumed and the box left as it is.
    if (backspace && inicio == 0) {
        keyAscii = 0;
        return;
    }
    const QString antes = box.Text().left(inicio);
    const QString prefixo = inicio == 0 ? QString(QChar(keyAscii))
                            : backspace ? antes.chopped(1)
                                        : antes + QChar(keyAscii);
    // The search starts after item 1 and wraps round, as the lists have always searched.
    const QString achado = box.FindStringText(prefixo, 1);
    box.SetText(achado.isEmpty() ? prefixo : achado);
    box.SetSelStart(int(prefixo.size()));
    keyAscii = 0;
}

void NaoCompletarAoApagar(int keyCode) {
    if (keyCode == forms::key::Delete || keyCode == forms::key::Back) G().NaoCompletar = true;
}
