#pragma once
// The report window: one RTF document to read, edit, find in, save as ".rtf", print and exchange with the
// clipboard. Every report of the program ends here (PedidoRelatorio.h).

#include "platform/forms/Form.h"
#include "platform/forms/RichTextBox.h"

class BarraFormato;
class QAction;
class QPushButton;

class FrmRTF : public forms::Form {
    Q_OBJECT
public:
    FrmRTF();

    void Load() override;
    void Unload(bool& cancel) override;

    // A new document in the box, caret at the start; the search starts afresh. The busy pointer stays
    // until the box has the document.
    void PoeTexto(const QString& rtf);
    // The stored-citation report of the request in G(), replacing the text; a failure leaves the text as it
    // was.
    void MontaListaNormPers();

    // Handlers.
    void CmdSalvar_Click();
    void CmdImprimir_Click();
    void CmdCancel_Click();
    void mnucut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSelTudo_Click();
    void mnuLocalizar_Click();
    void mnulocprox_Click();
    void mnuConteudo_Click();
    void mnuSobre_Click();
    // The window's keys of the toolbars: "Save", "Print", "Cut", "Copy", "Paste", "Tab", "Tab2".
    void ComandoDaBarra(const QString& chave);

    forms::RichTextBox* Remis = nullptr;
    BarraFormato* tbToolBar = nullptr;
    BarraFormato* Toolbar4 = nullptr;
    QPushButton* CmdSalvar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdCancel = nullptr;

    QAction* MnuSalvar = nullptr;
    QAction* mnuimprimir = nullptr;
    QAction* mnuSair = nullptr;
    QAction* mnuDesfazer = nullptr;
    QAction* mnucut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuSelTudo = nullptr;
    QAction* mnuLocalizar = nullptr;
    QAction* mnulocprox = nullptr;
    QAction* mnuConteudo = nullptr;
    QAction* mnuSobre = nullptr;

private:
    void PoeDocumento(const QString& rtf, const forms::RichTextBox::Preparation& prepara);
    void CriaControles();
    void CriaMenus(class QMenuBar* barra);
    void LigaEventos();
    // Hanging indent of every paragraph: 500 twips for the reports' entries, or none; caret at the start.
    void DeslocaPrimeiraLinha(int twips);
};
