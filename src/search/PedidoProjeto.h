#pragma once
// How other windows reach the project window `FrmProjetos`: on a project, for a new project, for the
// browse of all projects, and on the first project of a title or authors. Each shows the window, modeless,
// and reports its own failures.

#include <QString>

// The window on the project with that number (the reference editor's "Detalhes"). A project that is no
// longer there is said so; the window is not shown.
void PedidoProjeto(qint16 projeto);

// "Novo Projeto": on an empty table project 1 is created here and shown; otherwise the window appends
// project ProjMax + 1 when it is activated.
void PedidoProjetoNovo();

// "Consulta corrida": with projects in the table, the window with its navigation bar; nothing otherwise.
void PedidoProjetoCorrida();

// "Consulta Título" / "Consulta Autores": the first project whose jTitulo / jAutores is the text, as the
// database compares texts (no wildcards). Nothing happens on an empty table; two beeps when nothing
// matches, and the window is not shown.
enum class CampoDoProjeto { Titulo, Autores };
void PedidoProjetoPorCampo(CampoDoProjeto campo, const QString& texto);
