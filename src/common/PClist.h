#pragma once
// The keyword list table PClist: per reference its keywords joined by ", ".

namespace jet {
class Database;
}

// Rebuilds PClist from Palavras_Chave in one pass; throws jet::JetError.
void ReconstroiPClist(jet::Database& bd);

// Rebuilds PClist when keywords may have changed: while references changed in this run, and once after a
// database is opened (an earlier run may have changed keywords without rebuilding it). Reports failures.
void AtualizaPClist();
