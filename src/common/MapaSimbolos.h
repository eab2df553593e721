#pragma once
// The symbol chart's buttons: five rows of Symbol-font bytes under four captions.

#include <QList>
#include <QString>

struct LinhaMapa {
    QString legenda;      // empty: the row stands under the caption of the row above
    QList<uchar> codigos; // 0: the blank button, which answers nothing
};

const QList<LinhaMapa>& LinhasDoMapa();

// The character a button shows and answers, in Unicode as the rich-text box keeps it; "" for 0.
QString SimboloDoCodigo(uchar codigo);

// The name of a symbol of the chart, in Portuguese, for its button's tooltip; "" for another text.
QString NomeDoSimbolo(const QString& simbolo);
