#pragma once
// The about box.

#include "platform/forms/Form.h"

class QPushButton;

class Frmsobre : public forms::Form {
    Q_OBJECT
public:
    Frmsobre();
    void CmdFechar_Click();

    QPushButton* CmdFechar = nullptr;
};

// Shows the about box modal, centred over the calling window.
void MostraSobre(QWidget& chamador);
