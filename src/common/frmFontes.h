#pragma once
// The symbol chart: 112 buttons showing characters of the Symbol font; a click answers that
// character, "Cancelar", Esc or the window's close box answer nothing. Made for each request.

#include <QDialog>
#include <QList>

class QPushButton;

class frmFontes : public QDialog {
    Q_OBJECT
public:
    explicit frmFontes(QWidget* dono = nullptr);

    QPushButton* Command2(int Index) const { return Command2_.value(Index, nullptr); }
    QPushButton* Command1() const { return Command1_; }

    void Command2_Click(int Index);
    void Command1_Click();

private:
    QList<QPushButton*> Command2_; // the symbol buttons, row by row
    QList<QString> simbolos_;
    QPushButton* Command1_;
};

// Shows the chart modally over its owner and returns the character chosen, also left in
// G().SimboloEscolhido; "" after "Cancelar" or the close box.
QString PedidoSimbolo(QWidget* dono);
