#pragma once
// Crafted workbooks made in the tests: an .xlsx package around a worksheet part and a shared strings
// part (libzip), and an .xls compound file around BIFF8 records.

#include "platform/xl/Cfb.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <functional>

#include <zip.h>

namespace teste {

// A part's content made a piece at a time, so that a part of hundreds of megabytes needs no memory.
struct Gerador {
    qint64 tamanho;
    std::function<QByteArray(qint64 de)> pedaco; // the bytes from de on (any length, at least one)
};

struct LeituraDoGerador {
    Gerador g;
    qint64 pos = 0;
    QByteArray resto;
};

inline zip_int64_t LeGerador(void* estado, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* l = static_cast<LeituraDoGerador*>(estado);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        l->pos = 0;
        l->resto.clear();
        return 0;
    case ZIP_SOURCE_READ: {
        zip_uint64_t n = 0;
        while (n < len && l->pos < l->g.tamanho) {
            if (l->resto.isEmpty()) l->resto = l->g.pedaco(l->pos).left(l->g.tamanho - l->pos);
            const zip_uint64_t k = std::min<zip_uint64_t>(len - n, zip_uint64_t(l->resto.size()));
            std::memcpy(static_cast<char*>(data) + n, l->resto.constData(), k);
            l->resto.remove(0, qsizetype(k));
            l->pos += qint64(k);
            n += k;
        }
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(l->g.tamanho);
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
        delete l;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

inline Gerador Fixo(const QByteArray& dados) {
    return {dados.size(), [dados](qint64 de) { return dados.mid(de); }};
}

// A part of n bytes: abertura, then the piece repeated, then fecho.
inline Gerador Repetido(const QByteArray& abertura, const QByteArray& peca, qint64 vezes,
                        const QByteArray& fecho) {
    const qint64 meio = peca.size() * vezes;
    QByteArray bloco = peca.repeated(std::max<qint64>(1, (1 << 16) / peca.size()));
    return {abertura.size() + meio + fecho.size(), [=](qint64 de) {
                if (de < abertura.size()) return abertura.mid(de);
                if (de < abertura.size() + meio) {
                    const qint64 em = (de - abertura.size()) % peca.size();
                    return bloco.mid(em).left(abertura.size() + meio - de);
                }
                return fecho.mid(de - abertura.size() - meio);
            }};
}

// A worksheet part: its rows between the opening and the end.
inline const QByteArray AberturaDaFolha =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
inline const QByteArray FimDaFolha = "</sheetData></worksheet>";
inline QByteArray ParteDaFolha(const QByteArray& linhas) {
    return AberturaDaFolha + linhas + FimDaFolha;
}

// An .xlsx of one sheet: the worksheet part and, when given, the shared strings part, deflated (fast, or
// as small as zlib makes them at level 9).
inline void GravaXlsx(const QString& caminho, const Gerador& folha, const Gerador* textos = nullptr,
                      int nivel = 1) {
    const QByteArray r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray pacote = "http://schemas.openxmlformats.org/package/2006/relationships";
    const QByteArray raiz = "<Relationships xmlns=\"" + pacote + "\"><Relationship Id=\"rId1\" Type=\"" + r +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray livro = "<workbook xmlns:r=\"" + r +
                             "\"><sheets><sheet name=\"P\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray relacoes =
        "<Relationships xmlns=\"" + pacote + "\"><Relationship Id=\"rId1\" Type=\"" + r +
        "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + r +
        "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    auto add = [&](const char* nome, const Gerador& g) {
        zip_source_t* s = zip_source_function(z, LeGerador, new LeituraDoGerador{g, 0, {}});
        const zip_int64_t i = zip_file_add(z, nome, s, ZIP_FL_OVERWRITE);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, zip_uint32_t(nivel));
    };
    add("_rels/.rels", Fixo(raiz));
    add("xl/workbook.xml", Fixo(livro));
    add("xl/_rels/workbook.xml.rels", Fixo(relacoes));
    add("xl/worksheets/sheet1.xml", folha);
    if (textos) add("xl/sharedStrings.xml", *textos);
    zip_close(z);
}

// BIFF8 records, and a workbook stream of globals and one sheet stored in a compound file.
inline QByteArray Registro(uint16_t tipo, const QByteArray& dados) {
    QByteArray r(4, '\0');
    qToLittleEndian(tipo, r.data());
    qToLittleEndian(uint16_t(dados.size()), r.data() + 2);
    return r + dados;
}

template <typename... T> QByteArray Bytes(T... valores) {
    QByteArray b;
    auto poe = [&b](auto v) {
        char buf[sizeof v];
        qToLittleEndian(v, buf);
        b.append(buf, sizeof v);
    };
    (poe(valores), ...);
    return b;
}

// A string with a 16-bit length, 8-bit characters.
inline QByteArray Texto8(const QByteArray& latin1) {
    return Bytes(uint16_t(latin1.size()), uint8_t(0)) + latin1;
}

struct LivroBiff {
    QByteArray globais; // records after BOF, before BOUNDSHEET (formats, XF, DATEMODE, WINDOW1...)
    QByteArray textos;  // SST and its CONTINUE records, after BOUNDSHEET
    QByteArray celulas; // the sheet's records between its BOF and EOF

    QByteArray Fluxo() const {
        const QByteArray bof =
            Registro(0x0809, Bytes(uint16_t(0x0600), uint16_t(5), uint32_t(0), uint32_t(0)));
        const QByteArray bofFolha =
            Registro(0x0809, Bytes(uint16_t(0x0600), uint16_t(0x10), uint32_t(0), uint32_t(0)));
        const QByteArray nome = Bytes(uint8_t(1), uint8_t(0)) + "P";
        const qsizetype antes = bof.size() + globais.size() + 4 + 6 + nome.size() + textos.size() + 4;
        return bof + globais + Registro(0x0085, Bytes(uint32_t(antes), uint8_t(0), uint8_t(0)) + nome) +
               textos + Registro(0x000A, {}) + bofFolha + celulas + Registro(0x000A, {});
    }
    void Grava(const QString& caminho) const {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QByteArray fluxo = Fluxo();
        xl::cfb::WriteSingleStream(f, QStringLiteral("Workbook"), {&fluxo});
    }
};

} // namespace teste
