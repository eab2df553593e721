/*
 * Draws the toolbar icons in code rather than loading images. Desenha gives each key's lambda a
 * transparent 32-pixel pixmap with antialiasing, a dark 2-pixel pen and a blue highlight colour.
 * Letra centres text in a rectangle at a pixel size, Linhas draws text-like lines and Indice draws
 * a base letter with a raised or lowered figure. A key with no drawing gets a null icon.
 */
#include "common/IconesFormato.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

constexpr int lado = 32;
const QColor tinta(40, 40, 40);
const QColor destaque(30, 90, 170);

QIcon Desenha(const std::function<void(QPainter&)>& desenho) {
    QPixmap pixmap(lado, lado);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(tinta, 2));
    desenho(p);
    // The painter is ended before the pixmap is wrapped, so all drawing is finished when the icon
    // is made.
    p.end();
    return QIcon(pixmap);
}

void Letra(QPainter& p, const QString& texto, const QRect& onde, int tamanho, bool negrito = true,
           bool italico = false, const QString& familia = QStringLiteral("Liberation Serif")) {
    QFont f(familia);
    // Pixel size rather than point size keeps each glyph a fixed fraction of the 32-pixel square.
    f.setPixelSize(tamanho);
    f.setBold(negrito);
    f.setItalic(italico);
    p.setFont(f);
    p.drawText(onde, Qt::AlignCenter, texto);
}

// Lines of text, the first starting at primeira and the others at demais.
void Linhas(QPainter& p, int primeira, int demais) {
    // Four lines at y 7, 13, 19 and 25 all end at x 28. Linhas(p, 3, 12) starts the first line at
    // 3 and the rest at 12.
    for (int i = 0; i < 4; ++i)
        p.drawLine(i == 0 ? primeira : demais, 7 + i * 6, 28, 7 + i * 6);
}

void Indice(QPainter& p, int deslocamento) {
    Letra(p, "x", QRect(2, 6, 18, 22), 22, false);
    // Letra draws with the current pen, so this colours the figure. The figure's top is 10 plus
    // the offset: -8 puts it at y 2 and 10 puts it at y 20.
    p.setPen(destaque);
    Letra(p, "2", QRect(18, 10 + deslocamento, 12, 14), 14);
}

} // namespace

QIcon IconeDoBotao(const QString& chave) {
    if (chave == "Bold") return Desenha([](QPainter& p) { Letra(p, "N", QRect(0, 0, lado, lado), 26); });
    if (chave == "Italic")
        return Desenha([](QPainter& p) { Letra(p, "I", QRect(0, 0, lado, lado), 26, true, true); });
    if (chave == "Underline")
        return Desenha([](QPainter& p) {
            // The letter's box is 28 high, leaving room for the underline at y 29.
            Letra(p, "S", QRect(0, 0, lado, 28), 24);
            p.drawLine(8, 29, 24, 29);
        });
    if (chave == "Super") return Desenha([](QPainter& p) { Indice(p, -8); });
    if (chave == "Sub") return Desenha([](QPainter& p) { Indice(p, 10); });
    if (chave == "Symbol" || chave == "Simb")
        return Desenha([](QPainter& p) {
            Letra(p, QString::fromUtf8("Σ"), QRect(0, 0, lado, lado), 26, false, false, "DejaVu Sans");
        });
    if (chave == "Symbol2")
        return Desenha([](QPainter& p) {
            // A 1-pixel grid, four lines each way at 3, 12, 21 and 30, makes 9-pixel cells. Three
            // symbols then fill the diagonal cells.
            p.setPen(QPen(tinta, 1));
            for (int i = 0; i <= 3; ++i) {
                p.drawLine(3 + i * 9, 3, 3 + i * 9, 30);
                p.drawLine(3, 3 + i * 9, 30, 3 + i * 9);
            }
            p.setPen(destaque);
            Letra(p, QString::fromUtf8("α"), QRect(3, 3, 9, 9), 9, false, false, "DejaVu Sans");
            Letra(p, QString::fromUtf8("∑"), QRect(12, 12, 9, 9), 9, false, false, "DejaVu Sans");
            Letra(p, QString::fromUtf8("→"), QRect(21, 21, 9, 9), 9, false, false, "DejaVu Sans");
        });
    if (chave == "Save")
        return Desenha([](QPainter& p) {
            p.drawRoundedRect(4, 4, 24, 24, 2, 2);
            p.fillRect(9, 5, 14, 8, destaque);
            p.drawRect(9, 18, 14, 10);
        });
    if (chave == "Print")
        return Desenha([](QPainter& p) {
            p.drawRect(9, 3, 14, 9);
            p.drawRoundedRect(3, 12, 26, 11, 2, 2);
            // The white fill covers the body's outline where the sheet comes out, before the sheet
            // is outlined.
            p.fillRect(9, 20, 14, 9, Qt::white);
            p.drawRect(9, 20, 14, 9);
            p.setPen(destaque);
            p.drawPoint(25, 15);
        });
    if (chave == "Cut")
        return Desenha([](QPainter& p) {
            p.drawLine(10, 4, 20, 20);
            p.drawLine(22, 4, 12, 20);
            p.setPen(QPen(destaque, 2));
            p.drawEllipse(QPoint(9, 24), 5, 5);
            p.drawEllipse(QPoint(23, 24), 5, 5);
        });
    if (chave == "Copy")
        return Desenha([](QPainter& p) {
            p.drawRect(4, 4, 15, 19);
            // The white front sheet hides the back sheet's lines where they overlap.
            p.fillRect(12, 10, 16, 19, Qt::white);
            p.setPen(QPen(destaque, 2));
            p.drawRect(12, 10, 16, 19);
        });
    if (chave == "Paste")
        return Desenha([](QPainter& p) {
            p.drawRoundedRect(5, 6, 22, 24, 2, 2);
            p.fillRect(11, 3, 10, 6, destaque);
            p.setPen(QPen(tinta, 1));
            Linhas(p, 10, 10);
        });
    if (chave == "Tab")
        return Desenha([](QPainter& p) {
            Linhas(p, 3, 12);
            p.setPen(QPen(destaque, 2));
            p.drawLine(3, 30, 12, 30);
        });
    if (chave == "Tab2") return Desenha([](QPainter& p) { Linhas(p, 3, 3); });
    if (chave == "CaixaAlta")
        return Desenha(
            [](QPainter& p) { Letra(p, "Aa", QRect(0, 0, lado, lado), 20, true, false, "Liberation Sans"); });
    // Keys with no drawing, such as "Opcional", get a null icon.
    return QIcon();
}
