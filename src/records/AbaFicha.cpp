/*
 * Holds the shared base of the editor's tabs together with free helpers: change tracking over the
 * boxes a tab bound, the shown record's ID, twip-based placement of controls, classification of
 * focus events, and the refill of a stale look-up list.
 */
#include "records/AbaFicha.h"

#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "platform/forms/Twips.h"

#include <QFocusEvent>
#include <QLabel>

#include <algorithm>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

} // namespace

AbaFicha::AbaFicha(forms::DataControl& ficha, QWidget* parent) : QWidget(parent), ficha_(ficha) {}

bool AbaFicha::Modificada() const {
    const forms::Binder& b = ficha_.Bindings();
    // True when the binder reports a change for any box this tab bound; a tab that bound nothing
    // is never modified.
    return std::any_of(vinculadas_.begin(), vinculadas_.end(),
                       [&b](const QWidget* w) { return b.Changed(w); });
}

qint32 AbaFicha::IdAtual() const {
    return ficha_.Recordset().Value("ID").toInt();
}

void Posiciona(QWidget* w, const Retangulo& r) {
    w->setGeometry(forms::FromTwips(r.esquerda), forms::FromTwips(r.topo), forms::FromTwips(r.largura),
                   forms::FromTwips(r.altura));
}

QLabel* NovoRotulo(const QString& texto, QWidget* pai, const Retangulo& r, Qt::Alignment alinhamento) {
    auto* l = new QLabel(texto, pai);
    // Vertical centring is always added to whatever horizontal alignment the caller passes.
    l->setAlignment(alinhamento | Qt::AlignVCenter);
    Posiciona(l, r);
    return l;
}

std::optional<bool> EntraOuSai(const QEvent* event) {
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) return std::nullopt;
    const Qt::FocusReason motivo = static_cast<const QFocusEvent*>(event)->reason();
    // Focus moves caused by opening a popup list or switching windows return nullopt, so they
    // count neither as entering nor as leaving.
    if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason) return std::nullopt;
    return tipo == QEvent::FocusIn;
}

void AtualizaLista(bool& alterado, forms::ComboBox& box, const QString& sql, const QString& coluna) {
    if (!alterado) return;
    try {
        PreencheCombo(box, sql, coluna);
        // The mark is cleared only after a successful fill. On failure it stays set and the error
        // is shown here instead of propagating.
        alterado = false;
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}
