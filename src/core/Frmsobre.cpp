/*
 * Builds a fixed-size about dialog: the program's name, version and description stacked and
 * centred over an OK button that unloads the form. MostraSobre takes the instance the form
 * registry holds, centres it over the calling window and shows it modal to that window.
 */
#include "core/Frmsobre.h"

#include "platform/forms/Placement.h"
#include "platform/forms/Registry.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Frmsobre::Frmsobre() {
    setWindowTitle("Sobre o Quirelda");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* coluna = new QVBoxLayout(this);
    auto* nome = new QLabel("<span style='font-size:16pt; font-weight:bold'>Quirelda</span>");
    coluna->addWidget(nome, 0, Qt::AlignHCenter);
    coluna->addWidget(new QLabel("versão 4.0.2"), 0, Qt::AlignHCenter);
    coluna->addWidget(new QLabel("Gerenciador de referências bibliográficas, citações e empréstimos."), 0,
                      Qt::AlignHCenter);
    CmdFechar = new QPushButton("OK");
    CmdFechar->setDefault(true);
    coluna->addWidget(CmdFechar, 0, Qt::AlignHCenter);
    connect(CmdFechar, &QPushButton::clicked, this, [this] { CmdFechar_Click(); });
    // The size is fixed to what the layout asks for once every widget is added, so this call must
    // stay last.
    setFixedSize(sizeHint());
}

void Frmsobre::CmdFechar_Click() {
    forms::UnloadForm(*this);
}

void MostraSobre(QWidget& chamador) {
    auto& sobre = forms::Get<Frmsobre>();
    forms::CenterOver(sobre, chamador);
    sobre.ShowModal(&chamador);
}
