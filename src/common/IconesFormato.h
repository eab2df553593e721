#pragma once
// The pictures of the rich-text toolbars' buttons, drawn here so that they need no image files.

#include <QIcon>
#include <QString>

// The icon of a toolbar key; a null icon for keys shown by their caption ("Opcional").
QIcon IconeDoBotao(const QString& chave);
