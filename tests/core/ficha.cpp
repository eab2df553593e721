/*
 * Drives the program from tests the way a user does. IniciaCom builds a database with the given
 * references, starts the program, shows the main window and keeps it in menu, which NovaFicha
 * needs before it can click a button. Clica and Digita first focus through Foca. Valor and Conta
 * read back what the editor wrote.
 */
#include "ficha.h"

#include "common/Global.h"
#include "core/FrmMenu.h"
#include "platform/forms/Registry.h"
#include "records/FrmVerbet.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace teste {

FrmMenu& FichaTeste::IniciaCom(const QList<QStringList>& referencias) {
    GuardaUltimoBanco(BancoComReferencias("acervo.kwz", referencias));
    menu = &Inicia();
    EXPECT_TRUE(menu->Iniciado());
    menu->Show();
    return *menu;
}

FrmVerbet& FichaTeste::NovaFicha(int tipo) {
    Clica(menu->CmdNova.at(tipo));
    return Editor();
}

FrmVerbet& FichaTeste::Editor() {
    return forms::Get<FrmVerbet>();
}

bool FichaTeste::EditorAberto() const {
    return (forms::Find<FrmVerbet>() != nullptr);
}

void FichaTeste::Foca(QWidget* w) {
    QApplication::setActiveWindow(w->window());
    w->setFocus(Qt::MouseFocusReason);
    // Processing events here lets the field that loses focus run its handler before the click or
    // typing that follows.
    QApplication::processEvents();
}

void FichaTeste::Clica(QWidget* w) {
    Foca(w);
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
}

void FichaTeste::Digita(QWidget* w, const QString& texto) {
    Foca(w);
    teste::Digita(w, texto);
}

QVariant FichaTeste::Valor(const QString& sql, const QVariantList& parametros) {
    jet::Recordset rs = G().BdPrincipal.OpenRecordset(sql, jet::RecordsetType::Snapshot, parametros);
    return rs.Eof() ? QVariant() : rs.Value(0);
}

int FichaTeste::Conta(const QString& tabela, const QString& condicao, const QVariantList& parametros) {
    return Valor("SELECT Count(*) FROM " + tabela + " WHERE " + condicao, parametros).toInt();
}

} // namespace teste
