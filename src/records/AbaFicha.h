#pragma once
// A tab of the reference editor with rules of its own (and the stored citation under the tabs, which has
// rules of its own too, CaixaCitacao.h). The editor (FrmVerbet) owns the record: its data
// control, the save, the delete and the rules of leaving a reference; a tab owns its controls and their
// handlers, binds its boxes to the record's columns through the editor's data control, and is told by the
// editor when the program's database is set, when the user enters the tab and when another reference is
// shown. The editor adds every page of its tab control that is such a tab to these calls by itself.
//
// To add a tab: derive from AbaFicha, create the controls in the constructor (geometry in twips,
// Posiciona / NovoRotulo / Em below), override what the tab needs of Carrega / Entra / Restaura, and add
// the page in FrmVerbet::CriaControles at its index.

#include "platform/forms/DataControl.h"
#include "records/LayoutFicha.h"

#include <QWidget>

#include <optional>
#include <vector>

class QEvent;
class QLabel;

namespace forms {
class ComboBox;
} // namespace forms

class AbaFicha : public QWidget {
    Q_OBJECT
public:
    // `ficha`: the editor's data control, whose current record is the reference shown.
    explicit AbaFicha(forms::DataControl& ficha, QWidget* parent = nullptr);

    // At the editor's Load: the tab's own data controls take the open database.
    virtual void Carrega() {}
    // The user entered the tab (the tab control's click); throws, the editor reports.
    virtual void Entra() {}
    // The editor shows a reference (each activation, "OK e Próximo"): the tab shows what is stored for it,
    // nothing of the reference shown before. Throws; the editor reports.
    virtual void Restaura() {}
    // Some box of the tab shows what the reference does not hold yet: the editor's next save writes it.
    bool Modificada() const;

protected:
    forms::DataControl& Ficha() const { return ficha_; }
    bool TemFichaAtual() const { return ficha_.HasCurrentRecord(); }
    // The shown reference's ID; the engine's error without a current record.
    qint32 IdAtual() const;
    // Binds a box of the tab to a column of the record ("" for a column the layout gives later).
    template <class Caixa> void Vincula(Caixa* caixa, const QString& coluna) {
        ficha_.Bindings().Bind(caixa, coluna);
        vinculadas_.push_back(caixa);
    }

private:
    forms::DataControl& ficha_;
    std::vector<QWidget*> vinculadas_;
};

// The editor's geometry helpers: places in twips, in the coordinates of the control's parent.
void Posiciona(QWidget* w, const Retangulo& r);
QLabel* NovoRotulo(const QString& texto, QWidget* pai, const Retangulo& r,
                   Qt::Alignment alinhamento = Qt::AlignLeft);
template <class W> W* Em(W* w, const Retangulo& r) {
    Posiciona(w, r);
    return w;
}

// A focus change that is the user's entering (true) or leaving (false) of a control; a window switch or an
// open list is neither.
std::optional<bool> EntraOuSai(const QEvent* event);

// Refills a look-up list marked stale; a failed refill leaves the mark, so that the next use tries again.
void AtualizaLista(bool& alterado, forms::ComboBox& box, const QString& sql, const QString& coluna);
