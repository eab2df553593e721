#include "common/Caminho.h"

namespace {

bool EhSeparador(QChar c) {
    return c == '\\' || c == '/';
}

struct Pedacos {
    QString drive, pasta, pastaSemBarra, base, extensao, extensaoSemPonto;
};

Pedacos Separa(const QString& caminho) {
    Pedacos p;
    // A drive is a letter and a colon at the start ("C:"); a colon anywhere else is part of a folder or
    // file name, as names on this system may hold one.
    if (caminho.size() >= 2 && caminho[1] == ':' && caminho[0].unicode() < 128 && caminho[0].isLetter())
        p.drive = caminho.left(2);

    int primeira = -1, ultima = -1;
    for (int i = 0; i < caminho.size(); ++i) {
        if (EhSeparador(caminho[i])) {
            if (primeira < 0) primeira = i;
            ultima = i;
        }
    }

    if (!caminho.isEmpty() && EhSeparador(caminho.back())) {
        if (primeira == caminho.size() - 1) {
            p.pasta = p.pastaSemBarra = caminho.mid(primeira);
        } else {
            p.pasta = caminho.mid(primeira);
            p.pastaSemBarra = p.pasta.chopped(1);
        }
        return p;
    }

    QString resto;
    if (primeira >= 0) {
        p.pasta = caminho.mid(primeira, ultima - primeira + 1);
        p.pastaSemBarra = p.pasta.chopped(1);
        resto = caminho.mid(ultima + 1);
    } else {
        resto = p.drive.isEmpty() ? caminho : caminho.mid(2);
    }
    // A leading dot is part of the name, not an extension.
    const int ponto = resto.lastIndexOf('.');
    if (ponto > 0) {
        p.extensao = resto.mid(ponto);
        p.extensaoSemPonto = resto.mid(ponto + 1);
        p.base = resto.left(ponto);
    } else {
        p.base = resto;
    }
    return p;
}

} // namespace

QString ParteDoCaminho(const QString& caminho, int parte) {
    const Pedacos p = Separa(caminho);
    switch (parte) {
    case 1:
        return p.drive;
    case 2:
        return p.pasta;
    case -2:
        return p.pastaSemBarra;
    case 3:
        return p.drive + p.pasta;
    case -3:
        return p.drive + p.pastaSemBarra;
    case 4:
        return p.base;
    case 5:
        return p.extensao;
    case -5:
        return p.extensaoSemPonto;
    case 6:
        return p.base + p.extensao;
    case 7:
        return p.drive + p.pasta + p.base;
    default:
        return {};
    }
}
