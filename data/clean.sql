-- The empty main database "clean.cln": every new database is a byte copy of it.
-- Column order is part of the file format: copies and reports read fields by position.
-- Declared types carry Jet's meaning to the engine: VARCHAR(n) Text of n characters, LONGTEXT Memo,
-- SMALLINT 16-bit, INTEGER 32-bit, DATETIME Date. Text compares as Jet does (COLLATE NOCASE, which the
-- engine and the template builder register with Portuguese rules).

CREATE TABLE Verbetario (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Numero INTEGER,
    Tipo SMALLINT,
    Titulo VARCHAR(255) COLLATE NOCASE,
    TituloRTF LONGTEXT COLLATE NOCASE,
    Autores VARCHAR(255) COLLATE NOCASE,
    [Editora/Revista/Jornal/Tese] VARCHAR(255) COLLATE NOCASE,
    Paginas VARCHAR(50) COLLATE NOCASE,
    Ano VARCHAR(50) COLLATE NOCASE,
    [Local da Publicacao] VARCHAR(255) COLLATE NOCASE,
    Idioma VARCHAR(100) COLLATE NOCASE,
    [Aonde esta] VARCHAR(255) COLLATE NOCASE,
    [Data da Publicacao] VARCHAR(100) COLLATE NOCASE,
    Volume VARCHAR(100) COLLATE NOCASE,
    [Titulo do Livro] VARCHAR(255) COLLATE NOCASE,
    Editores VARCHAR(255) COLLATE NOCASE,
    Resumo LONGTEXT COLLATE NOCASE,
    NormPers LONGTEXT COLLATE NOCASE,
    Edicao VARCHAR(100) COLLATE NOCASE,
    Extra VARCHAR(255) COLLATE NOCASE,
    [URL/midia] VARCHAR(255) COLLATE NOCASE,
    [ISBN/ISSN] VARCHAR(100) COLLATE NOCASE,
    CDD VARCHAR(100) COLLATE NOCASE,
    Notas LONGTEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX VerbetarioNumero ON Verbetario (Numero);
CREATE INDEX VerbetarioTipo ON Verbetario (Tipo);
CREATE INDEX VerbetarioTitulo ON Verbetario (Titulo);
CREATE INDEX VerbetarioAutores ON Verbetario (Autores);
CREATE INDEX VerbetarioAno ON Verbetario (Ano);

CREATE TABLE Tipos (
    numero SMALLINT NOT NULL,
    Tipos VARCHAR(100) COLLATE NOCASE,
    macrotipo INTEGER
);
CREATE UNIQUE INDEX TiposNumero ON Tipos (numero);

CREATE TABLE TipoXCampo (
    Tipo SMALLINT,
    coluna VARCHAR(64) COLLATE NOCASE,
    [Nome do Campo] VARCHAR(100) COLLATE NOCASE,
    Posicao SMALLINT,
    formatacao VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX TipoXCampoTipo ON TipoXCampo (Tipo, Posicao);

CREATE TABLE CamposComuns (
    [Nome do Campo] VARCHAR(100) COLLATE NOCASE,
    coluna VARCHAR(64) COLLATE NOCASE
);

CREATE TABLE Estilos (
    Estilo VARCHAR(255) COLLATE NOCASE,
    Tipo SMALLINT,
    Formatacao LONGTEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX EstilosEstiloTipo ON Estilos (Estilo, Tipo);

CREATE TABLE Palavras_Chave (
    Verbetario INTEGER,
    [Palavras-Chave] VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX PalavrasChaveVerbetario ON Palavras_Chave (Verbetario);
CREATE INDEX PalavrasChavePalavra ON Palavras_Chave ([Palavras-Chave]);

CREATE TABLE PClist (
    ID INTEGER,
    PCS LONGTEXT COLLATE NOCASE
);
CREATE INDEX PClistID ON PClist (ID);

CREATE TABLE ConsPCres (
    ID INTEGER
);

CREATE TABLE Projetos (
    ID_projeto SMALLINT,
    jTitulo VARCHAR(255) COLLATE NOCASE,
    jAutores VARCHAR(255) COLLATE NOCASE,
    jData VARCHAR(50) COLLATE NOCASE,
    jPublicacao VARCHAR(255) COLLATE NOCASE,
    jObservacoes LONGTEXT COLLATE NOCASE,
    jresumo LONGTEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ProjetosID ON Projetos (ID_projeto);

CREATE TABLE ProjXverbet (
    ID_Projeto SMALLINT,
    ID_verbet INTEGER
);
CREATE INDEX ProjXverbetProjeto ON ProjXverbet (ID_Projeto);
CREATE INDEX ProjXverbetVerbet ON ProjXverbet (ID_verbet);

CREATE TABLE Emprestimo (
    IDref INTEGER NOT NULL,
    IDag INTEGER,
    Data1 DATETIME,
    Data2 DATETIME,
    Devolvido VARCHAR(3) COLLATE NOCASE,
    Obs VARCHAR(255) COLLATE NOCASE,
    Nome VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX EmprestimoRef ON Emprestimo (IDref);
CREATE INDEX EmprestimoAg ON Emprestimo (IDag);

-- A reference takes its keywords, project links and keyword list with it; loans stay. Triggers rather
-- than foreign keys, so that copying legacy orphan rows never aborts.
CREATE TRIGGER VerbetarioApagado AFTER DELETE ON Verbetario BEGIN
    DELETE FROM Palavras_Chave WHERE Verbetario = OLD.ID;
    DELETE FROM ProjXverbet WHERE ID_verbet = OLD.ID;
    DELETE FROM PClist WHERE ID = OLD.ID;
END;
CREATE TRIGGER ProjetoApagado AFTER DELETE ON Projetos BEGIN
    DELETE FROM ProjXverbet WHERE ID_Projeto = OLD.ID_projeto;
END;

-- One row per reference: the type's name first, every reference column in table order, the keyword
-- list last. Exports drop its 2nd, 4th and 5th columns (ID, Tipo, Titulo).
CREATE VIEW relat2 AS
SELECT Tipos.Tipos AS Tipos,
       Verbetario.ID AS ID, Verbetario.Numero AS Numero, Verbetario.Tipo AS Tipo,
       Verbetario.Titulo AS Titulo, Verbetario.TituloRTF AS TituloRTF, Verbetario.Autores AS Autores,
       Verbetario.[Editora/Revista/Jornal/Tese] AS [Editora/Revista/Jornal/Tese],
       Verbetario.Paginas AS Paginas, Verbetario.Ano AS Ano,
       Verbetario.[Local da Publicacao] AS [Local da Publicacao], Verbetario.Idioma AS Idioma,
       Verbetario.[Aonde esta] AS [Aonde esta], Verbetario.[Data da Publicacao] AS [Data da Publicacao],
       Verbetario.Volume AS Volume, Verbetario.[Titulo do Livro] AS [Titulo do Livro],
       Verbetario.Editores AS Editores, Verbetario.Resumo AS Resumo, Verbetario.NormPers AS NormPers,
       Verbetario.Edicao AS Edicao, Verbetario.Extra AS Extra, Verbetario.[URL/midia] AS [URL/midia],
       Verbetario.[ISBN/ISSN] AS [ISBN/ISSN], Verbetario.CDD AS CDD, Verbetario.Notas AS Notas,
       PClist.PCS AS PCS
FROM Verbetario
LEFT JOIN Tipos ON Tipos.numero = Verbetario.Tipo
LEFT JOIN PClist ON PClist.ID = Verbetario.ID;

-- Edits through relat2 reach Verbetario by ID; the type's name and the keyword list are not written.
CREATE TRIGGER relat2Alterado INSTEAD OF UPDATE ON relat2 BEGIN
    UPDATE Verbetario SET
        Numero = NEW.Numero, Tipo = NEW.Tipo, Titulo = NEW.Titulo, TituloRTF = NEW.TituloRTF,
        Autores = NEW.Autores, [Editora/Revista/Jornal/Tese] = NEW.[Editora/Revista/Jornal/Tese],
        Paginas = NEW.Paginas, Ano = NEW.Ano, [Local da Publicacao] = NEW.[Local da Publicacao],
        Idioma = NEW.Idioma, [Aonde esta] = NEW.[Aonde esta], [Data da Publicacao] = NEW.[Data da Publicacao],
        Volume = NEW.Volume, [Titulo do Livro] = NEW.[Titulo do Livro], Editores = NEW.Editores,
        Resumo = NEW.Resumo, NormPers = NEW.NormPers, Edicao = NEW.Edicao, Extra = NEW.Extra,
        [URL/midia] = NEW.[URL/midia], [ISBN/ISSN] = NEW.[ISBN/ISSN], CDD = NEW.CDD, Notas = NEW.Notas
    WHERE ID = OLD.ID;
END;
CREATE TRIGGER relat2Apagado INSTEAD OF DELETE ON relat2 BEGIN
    DELETE FROM Verbetario WHERE ID = OLD.ID;
END;

-- Seed rows: reference types, their field lists, the common fields and the default style "Padrão".
