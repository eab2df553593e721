#pragma once
// The reference editor as a user meets it: the program started on a database made from the template, the
// main window shown, and the editor opened from the "Inserções" tab.

#include "ambiente.h"

#include <QVariant>

class FrmMenu;
class FrmVerbet;
class QWidget;

namespace teste {

class FichaTeste : public AmbientePrograma {
protected:
    // Starts the program on a database with the references (title, authors, year; type 1, numbered from 1).
    FrmMenu& IniciaCom(const QList<QStringList>& referencias = {});
    // Clicks the new-reference button of the type on the main window; returns the editor.
    FrmVerbet& NovaFicha(int tipo);
    FrmVerbet& Editor();
    bool EditorAberto() const;

    // Moves the focus to the widget as a click there would, so that the field left runs its handler.
    static void Foca(QWidget* w);
    static void Clica(QWidget* w);
    static void Digita(QWidget* w, const QString& texto);

    // One value of the first row of a query on the open database; Null without a row.
    QVariant Valor(const QString& sql, const QVariantList& parametros = {});
    int Conta(const QString& tabela, const QString& condicao = "1=1", const QVariantList& parametros = {});

    UiRoteirizada ui;
    FrmMenu* menu = nullptr;
};

} // namespace teste
