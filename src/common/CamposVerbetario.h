#pragma once
// The fields of the references' table (Verbetario) in the current layout, in the order of the table, which is
// the order imports, conversions and reports read them by.

#include <QStringList>

inline const QStringList CamposVerbetario = {"ID",
                                             "Numero",
                                             "Tipo",
                                             "Titulo",
                                             "TituloRTF",
                                             "Autores",
                                             "Editora/Revista/Jornal/Tese",
                                             "Paginas",
                                             "Ano",
                                             "Local da Publicacao",
                                             "Idioma",
                                             "Aonde esta",
                                             "Data da Publicacao",
                                             "Volume",
                                             "Titulo do Livro",
                                             "Editores",
                                             "Resumo",
                                             "NormPers",
                                             "Edicao",
                                             "Extra",
                                             "URL/midia",
                                             "ISBN/ISSN",
                                             "CDD",
                                             "Notas"};
