-- The empty main database "clean.cln": every new database is a byte copy of it.
-- Column order is part of the file format: copies and reports read fields by position.
-- Declared types carry Jet's meaning to the engine: VARCHAR(n) Text of n characters, LONGTEXT Memo,
-- SMALLINT 16-bit, INTEGER 32-bit, DATETIME Date. Text compares as Jet does: columns and indexes are
-- declared COLLATE PTBR, the engine's Portuguese comparison, which the program, the template builder and
-- its SQLite extension register (a tool without it reads the tables but cannot compare with it).

CREATE TABLE Verbetario (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Numero INTEGER,
    Tipo SMALLINT,
    Titulo VARCHAR(255) COLLATE PTBR,
    TituloRTF LONGTEXT COLLATE PTBR,
    Autores VARCHAR(255) COLLATE PTBR,
    [Editora/Revista/Jornal/Tese] VARCHAR(255) COLLATE PTBR,
    Paginas VARCHAR(50) COLLATE PTBR,
    Ano VARCHAR(50) COLLATE PTBR,
    [Local da Publicacao] VARCHAR(255) COLLATE PTBR,
    Idioma VARCHAR(100) COLLATE PTBR,
    [Aonde esta] VARCHAR(255) COLLATE PTBR,
    [Data da Publicacao] VARCHAR(100) COLLATE PTBR,
    Volume VARCHAR(100) COLLATE PTBR,
    [Titulo do Livro] VARCHAR(255) COLLATE PTBR,
    Editores VARCHAR(255) COLLATE PTBR,
    Resumo LONGTEXT COLLATE PTBR,
    NormPers LONGTEXT COLLATE PTBR,
    Edicao VARCHAR(100) COLLATE PTBR,
    Extra VARCHAR(255) COLLATE PTBR,
    [URL/midia] VARCHAR(255) COLLATE PTBR,
    [ISBN/ISSN] VARCHAR(100) COLLATE PTBR,
    CDD VARCHAR(100) COLLATE PTBR,
    Notas LONGTEXT COLLATE PTBR
);
CREATE UNIQUE INDEX VerbetarioNumero ON Verbetario (Numero);
CREATE INDEX VerbetarioTipo ON Verbetario (Tipo);
CREATE INDEX VerbetarioTitulo ON Verbetario (Titulo COLLATE PTBR);
CREATE INDEX VerbetarioAutores ON Verbetario (Autores COLLATE PTBR, Ano COLLATE PTBR);
CREATE INDEX VerbetarioAno ON Verbetario (Ano COLLATE PTBR);

CREATE TABLE Tipos (
    numero SMALLINT NOT NULL,
    Tipos VARCHAR(100) COLLATE PTBR,
    macrotipo INTEGER
);
CREATE UNIQUE INDEX TiposNumero ON Tipos (numero);

CREATE TABLE TipoXCampo (
    Tipo SMALLINT,
    coluna VARCHAR(64) COLLATE PTBR,
    [Nome do Campo] VARCHAR(100) COLLATE PTBR,
    Posicao SMALLINT,
    formatacao VARCHAR(255) COLLATE PTBR
);
CREATE INDEX TipoXCampoTipo ON TipoXCampo (Tipo, Posicao);

CREATE TABLE CamposComuns (
    [Nome do Campo] VARCHAR(100) COLLATE PTBR,
    coluna VARCHAR(64) COLLATE PTBR
);

CREATE TABLE Estilos (
    Estilo VARCHAR(255) COLLATE PTBR,
    Tipo SMALLINT,
    Formatacao LONGTEXT COLLATE PTBR
);
CREATE UNIQUE INDEX EstilosEstiloTipo ON Estilos (Estilo COLLATE PTBR, Tipo);

CREATE TABLE Palavras_Chave (
    Verbetario INTEGER,
    [Palavras-Chave] VARCHAR(255) COLLATE PTBR
);
CREATE INDEX PalavrasChaveVerbetario ON Palavras_Chave (Verbetario);
CREATE INDEX PalavrasChavePalavra ON Palavras_Chave ([Palavras-Chave] COLLATE PTBR);

CREATE TABLE PClist (
    ID INTEGER,
    PCS LONGTEXT COLLATE PTBR
);
CREATE INDEX PClistID ON PClist (ID);

CREATE TABLE ConsPCres (
    ID INTEGER
);

CREATE TABLE Projetos (
    ID_projeto SMALLINT NOT NULL PRIMARY KEY CHECK (ID_projeto BETWEEN -32768 AND 32767),
    jTitulo VARCHAR(255) COLLATE PTBR,
    jAutores VARCHAR(255) COLLATE PTBR,
    jData VARCHAR(50) COLLATE PTBR,
    jPublicacao VARCHAR(255) COLLATE PTBR,
    jObservacoes LONGTEXT COLLATE PTBR,
    jresumo LONGTEXT COLLATE PTBR
);

-- A link names a project and a reference that exist, once; it follows a renumbered project and goes with
-- either side.
CREATE TABLE ProjXverbet (
    ID_Projeto SMALLINT NOT NULL REFERENCES Projetos (ID_projeto) ON UPDATE CASCADE ON DELETE CASCADE,
    ID_verbet INTEGER NOT NULL REFERENCES Verbetario (ID) ON UPDATE CASCADE ON DELETE CASCADE,
    PRIMARY KEY (ID_Projeto, ID_verbet)
);
CREATE INDEX ProjXverbetVerbet ON ProjXverbet (ID_verbet);

CREATE TABLE Emprestimo (
    IDref INTEGER, -- Null: a loan kept by a conversion whose reference was gone
    IDag INTEGER,
    Data1 DATETIME,
    Data2 DATETIME,
    Devolvido VARCHAR(3) COLLATE PTBR,
    Obs VARCHAR(255) COLLATE PTBR,
    Nome VARCHAR(255) COLLATE PTBR
);
CREATE INDEX EmprestimoRef ON Emprestimo (IDref);
CREATE INDEX EmprestimoAg ON Emprestimo (IDag);

-- A reference takes its keywords and keyword list with it; loans stay. Triggers rather than foreign keys,
-- so that copying legacy orphan rows never aborts. Project links are keyed (above).
CREATE TRIGGER VerbetarioApagado AFTER DELETE ON Verbetario BEGIN
    DELETE FROM Palavras_Chave WHERE Verbetario = OLD.ID;
    DELETE FROM PClist WHERE ID = OLD.ID;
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

-- Seed rows: the reference types, their field lists, the common fields and the default style "Padrão".
-- Type 0 is the generic type: its field list and template serve any type without its own. It is not a kind of
-- document, so its macrotipo (2) keeps it out of both new-reference lists. Type 7 of older databases is 42 now,
-- so 7 stays free.
INSERT INTO Tipos (numero, Tipos, macrotipo) VALUES
    (0, 'Geral', 2),
    (1, 'Livro', 0),
    (2, 'Periódico (Artigo)', 0),
    (3, 'Livro (Artigo)', 0),
    (4, 'Jornal (Artigo)', 0),
    (5, 'Tese', 0),
    (6, 'Evento (Artigo)', 0),
    (8, 'Dissertação', 0),
    (9, 'Monografia (TCC)', 0),
    (10, 'Anais de Evento', 0),
    (11, 'Norma Técnica', 0),
    (12, 'Patente', 0),
    (13, 'Mapa', 0),
    (14, 'Partitura', 0),
    (15, 'Folheto', 0),
    (16, 'Legislação', 0),
    (17, 'Periódico (Fascículo)', 0),
    (18, 'Resenha', 0),
    (19, 'Enciclopédia (Verbete)', 0),
    (20, 'Dicionário', 0),
    (21, 'Obra Traduzida', 0),
    (22, 'Documento Iconográfico', 0),
    (40, 'Livro Eletrônico', 1),
    (41, 'Livro Eletrônico (Artigo)', 1),
    (42, 'Relatório Técnico', 0),
    (43, 'Site (Página da Internet)', 1),
    (44, 'CD-ROM/DVD-ROM', 1),
    (45, 'E-mail', 1),
    (46, 'Base de Dados', 1),
    (47, 'Evento Eletrônico (Artigo)', 1),
    (48, 'Periódico Eletrônico (Artigo)', 1),
    (49, 'Jornal Eletrônico (Artigo)', 1),
    (50, 'Documento Eletrônico', 1),
    (51, 'Tese/Dissertação Eletrônica', 1),
    (52, 'Filme/Vídeo', 1),
    (53, 'Gravação de Som', 1);

-- Per type the columns the reference editor lays out and the spreadsheet import maps, in order, with the label
-- that captions the field and names it in templates, and the hint of the editor's "? Dica ?". The editor has ten
-- label slots (eight of them text boxes) besides title, authors, year and language, the import nineteen rows of
-- which six are fixed: so at most 13 rows a type. Columns of the fixed fields (location, notes, abstract, ISBN/ISSN,
-- CDD) are never listed; Idioma is listed only by types 20 and 21, for which the import drops its own language row.
-- Labels use only the accented letters that a template's field mark can carry.
INSERT INTO TipoXCampo (Tipo, coluna, [Nome do Campo], Posicao, formatacao) VALUES
    (0, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (0, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (0, 'Editores', 'Responsáveis', 3, 'Outros responsáveis, com a função. Ex.: SOUZA, Ana (org.); tradução de Pedro Lima.'),
    (0, 'Titulo do Livro', 'Obra Principal', 4, 'Título da obra maior em que o documento foi publicado (livro, anais, periódico).'),
    (0, 'Edicao', 'Edição', 5, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (0, 'Local da Publicacao', 'Local', 6, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (0, 'Editora/Revista/Jornal/Tese', 'Editora', 7, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (0, 'Data da Publicacao', 'Data', 8, 'Dia e mês abreviado. Ex.: 28 jun.'),
    (0, 'Ano', 'Ano', 9, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (0, 'Volume', 'Volume', 10, 'Número do volume, só o algarismo. Ex.: 12.'),
    (0, 'Paginas', 'Páginas', 11, 'Total de páginas (320) ou intervalo da parte (45-67).'),
    (0, 'Extra', 'Complemento', 12, 'Informação que completa a referência: série, suporte, notas.'),
    (0, 'URL/midia', 'URL/Mídia', 13, 'Endereço eletrônico ou suporte. Ex.: https://www.ibge.gov.br; 1 CD-ROM.'),
    (1, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (1, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (1, 'Editores', 'Tradutor(es)', 3, 'Nome do tradutor na ordem direta. Ex.: Maria Helena Souza.'),
    (1, 'Edicao', 'Edição', 4, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (1, 'Local da Publicacao', 'Local', 5, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (1, 'Editora/Revista/Jornal/Tese', 'Editora', 6, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (1, 'Ano', 'Ano', 7, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (1, 'Volume', 'Volume', 8, 'Número do volume, só o algarismo. Ex.: 12.'),
    (1, 'Paginas', 'Número de Páginas', 9, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (1, 'Extra', 'Série/Coleção', 10, 'Nome da série ou coleção e o número na série. Ex.: Coleção Primeiros Passos, 20.'),
    (2, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (2, 'TituloRTF', 'Título do Artigo', 2, 'Título da parte (artigo, capítulo, trabalho), sem aspas nem destaque. Subtítulo depois de dois-pontos.'),
    (2, 'Editora/Revista/Jornal/Tese', 'Revista', 3, 'Nome do periódico por extenso, como aparece no fascículo. Ex.: Revista Brasileira de Educação.'),
    (2, 'Local da Publicacao', 'Local', 4, 'Cidade de publicação do periódico. Ex.: Rio de Janeiro.'),
    (2, 'Volume', 'Volume', 5, 'Número do volume, só o algarismo. Ex.: 12.'),
    (2, 'Edicao', 'Fascículo', 6, 'Número do fascículo. Ex.: 3; 2, supl.'),
    (2, 'Paginas', 'Páginas', 7, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (2, 'Data da Publicacao', 'Período', 8, 'Mês ou meses abreviados, na língua da publicação. Ex.: jan., mar./abr., 2. sem.'),
    (2, 'Ano', 'Ano', 9, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (3, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (3, 'TituloRTF', 'Título do Capítulo', 2, 'Título da parte (artigo, capítulo, trabalho), sem aspas nem destaque. Subtítulo depois de dois-pontos.'),
    (3, 'Editores', 'Organizador(es)', 3, 'SOBRENOME, Nome do organizador ou editor da obra; vários: separados por ponto e vírgula.'),
    (3, 'Titulo do Livro', 'Título do Livro', 4, 'Título do livro em que a parte foi publicada.'),
    (3, 'Edicao', 'Edição', 5, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (3, 'Local da Publicacao', 'Local', 6, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (3, 'Editora/Revista/Jornal/Tese', 'Editora', 7, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (3, 'Ano', 'Ano', 8, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (3, 'Volume', 'Volume', 9, 'Número do volume, só o algarismo. Ex.: 12.'),
    (3, 'Paginas', 'Páginas', 10, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (4, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (4, 'TituloRTF', 'Título da Matéria', 2, 'Título da parte (artigo, capítulo, trabalho), sem aspas nem destaque. Subtítulo depois de dois-pontos.'),
    (4, 'Editora/Revista/Jornal/Tese', 'Jornal', 3, 'Nome do jornal. Ex.: Folha de S. Paulo; O Estado de Minas.'),
    (4, 'Local da Publicacao', 'Local', 4, 'Cidade do jornal. Ex.: São Paulo.'),
    (4, 'Volume', 'Caderno/Seção', 5, 'Nome do caderno ou da seção. Ex.: Ilustrada; Caderno 2.'),
    (4, 'Paginas', 'Páginas', 6, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (4, 'Data da Publicacao', 'Data', 7, 'Dia e mês abreviado. Ex.: 28 jun.'),
    (4, 'Ano', 'Ano', 8, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (5, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (5, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (5, 'Editores', 'Orientador(es)', 3, 'Nome do orientador na ordem direta. Ex.: Ana Maria Freitas.'),
    (5, 'Ano', 'Ano', 4, 'Ano do depósito ou da defesa. Ex.: 2015.'),
    (5, 'Paginas', 'Número de Folhas', 5, 'Número total de folhas, só o algarismo. Ex.: 185.'),
    (5, 'Titulo do Livro', 'Grau e Área', 6, 'Grau e área do curso. Ex.: Doutorado em Educação.'),
    (5, 'Editora/Revista/Jornal/Tese', 'Instituição', 7, 'Instituição e unidade em que o trabalho foi apresentado. Ex.: Faculdade de Educação, Universidade de São Paulo.'),
    (5, 'Local da Publicacao', 'Local', 8, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (6, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (6, 'TituloRTF', 'Título do Trabalho', 2, 'Título da parte (artigo, capítulo, trabalho), sem aspas nem destaque. Subtítulo depois de dois-pontos.'),
    (6, 'Editores', 'Nome do Evento', 3, 'Nome do evento por extenso, sem o número. Ex.: Congresso Brasileiro de Sociologia. Sai em maiúsculas.'),
    (6, 'Edicao', 'Número do Evento', 4, 'Número do evento, só o algarismo. Ex.: 9 (sai 9.).'),
    (6, 'Titulo do Livro', 'Título dos Anais', 5, 'Título do documento publicado: Anais, Resumos, Proceedings...'),
    (6, 'Local da Publicacao', 'Local', 6, 'Cidade do evento e da publicação. Ex.: Porto Alegre.'),
    (6, 'Editora/Revista/Jornal/Tese', 'Editora', 7, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (6, 'Ano', 'Ano', 8, 'Ano do evento e da publicação. Ex.: 2019.'),
    (6, 'Paginas', 'Páginas', 9, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (8, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (8, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (8, 'Editores', 'Orientador(es)', 3, 'Nome do orientador na ordem direta. Ex.: Ana Maria Freitas.'),
    (8, 'Ano', 'Ano', 4, 'Ano do depósito ou da defesa. Ex.: 2015.'),
    (8, 'Paginas', 'Número de Folhas', 5, 'Número total de folhas, só o algarismo. Ex.: 185.'),
    (8, 'Titulo do Livro', 'Grau e Área', 6, 'Grau e área do curso. Ex.: Doutorado em Educação.'),
    (8, 'Editora/Revista/Jornal/Tese', 'Instituição', 7, 'Instituição e unidade em que o trabalho foi apresentado. Ex.: Faculdade de Educação, Universidade de São Paulo.'),
    (8, 'Local da Publicacao', 'Local', 8, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (9, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (9, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (9, 'Editores', 'Orientador(es)', 3, 'Nome do orientador na ordem direta. Ex.: Ana Maria Freitas.'),
    (9, 'Ano', 'Ano', 4, 'Ano do depósito ou da defesa. Ex.: 2015.'),
    (9, 'Paginas', 'Número de Folhas', 5, 'Número total de folhas, só o algarismo. Ex.: 185.'),
    (9, 'Titulo do Livro', 'Grau e Área', 6, 'Grau e área do curso. Ex.: Doutorado em Educação.'),
    (9, 'Editora/Revista/Jornal/Tese', 'Instituição', 7, 'Instituição e unidade em que o trabalho foi apresentado. Ex.: Faculdade de Educação, Universidade de São Paulo.'),
    (9, 'Local da Publicacao', 'Local', 8, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (10, 'Editores', 'Nome do Evento', 1, 'Nome do evento por extenso, sem o número. Ex.: Congresso Brasileiro de Sociologia. Sai em maiúsculas.'),
    (10, 'Edicao', 'Número do Evento', 2, 'Número do evento, só o algarismo. Ex.: 9 (sai 9.).'),
    (10, 'TituloRTF', 'Título dos Anais', 3, 'Título do documento publicado: Anais, Resumos, Proceedings...'),
    (10, 'Local da Publicacao', 'Local', 4, 'Cidade do evento e da publicação. Ex.: Porto Alegre.'),
    (10, 'Editora/Revista/Jornal/Tese', 'Editora', 5, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (10, 'Ano', 'Ano', 6, 'Ano do evento e da publicação. Ex.: 2019.'),
    (10, 'Paginas', 'Número de Páginas', 7, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (11, 'Autores', 'Entidade', 1, 'Entidade responsável por extenso. Ex.: Associação Brasileira de Normas Técnicas. Sai em maiúsculas.'),
    (11, 'Extra', 'Código da Norma', 2, 'Sigla e número. Ex.: NBR 6023.'),
    (11, 'TituloRTF', 'Título', 3, 'Título da norma. Ex.: informação e documentação: referências: elaboração.'),
    (11, 'Local da Publicacao', 'Local', 4, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (11, 'Editora/Revista/Jornal/Tese', 'Editora', 5, 'Editora ou sigla da entidade. Ex.: ABNT.'),
    (11, 'Ano', 'Ano', 6, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (11, 'Paginas', 'Número de Páginas', 7, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (12, 'Autores', 'Inventor(es)', 1, 'SOBRENOME, Nome do inventor; vários: separados por ponto e vírgula.'),
    (12, 'TituloRTF', 'Título', 2, 'Título da invenção.'),
    (12, 'Editora/Revista/Jornal/Tese', 'Depositante', 3, 'Nome do depositante (pessoa ou empresa). Ex.: Universidade Federal de Minas Gerais.'),
    (12, 'Extra', 'Número da Patente', 4, 'País, tipo e número. Ex.: BR n. PI 0601234-5.'),
    (12, 'Data da Publicacao', 'Data de Depósito', 5, 'Dia, mês abreviado e ano do depósito. Ex.: 29 jun. 2001.'),
    (12, 'Ano', 'Ano da Concessão', 6, 'Ano da concessão da patente. Ex.: 2004.'),
    (13, 'Autores', 'Autor(es)', 1, 'Autor ou entidade responsável. Ex.: INSTITUTO BRASILEIRO DE GEOGRAFIA E ESTATÍSTICA.'),
    (13, 'TituloRTF', 'Título', 2, 'Título do mapa ou do atlas.'),
    (13, 'Edicao', 'Edição', 3, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (13, 'Local da Publicacao', 'Local', 4, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (13, 'Editora/Revista/Jornal/Tese', 'Editora', 5, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (13, 'Ano', 'Ano', 6, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (13, 'Paginas', 'Descrição Física', 7, 'Quantidade, cor e dimensões. Ex.: 1 mapa, color., 60 cm x 90 cm.'),
    (13, 'Extra', 'Escala', 8, 'Escala numérica. Ex.: 1:50.000.'),
    (14, 'Autores', 'Compositor(es)', 1, 'SOBRENOME, Nome do compositor.'),
    (14, 'TituloRTF', 'Título', 2, 'Título da obra musical.'),
    (14, 'Editores', 'Arranjador(es)', 3, 'Nome do arranjador na ordem direta.'),
    (14, 'Local da Publicacao', 'Local', 4, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (14, 'Editora/Revista/Jornal/Tese', 'Editora', 5, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (14, 'Ano', 'Ano', 6, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (14, 'Paginas', 'Descrição Física', 7, 'Quantidade de partituras e de páginas. Ex.: 1 partitura (12 p.).'),
    (14, 'Extra', 'Instrumentação', 8, 'Instrumentos ou vozes. Ex.: piano; coro misto.'),
    (15, 'Autores', 'Autor(es)', 1, 'Autor ou entidade responsável.'),
    (15, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (15, 'Local da Publicacao', 'Local', 3, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (15, 'Editora/Revista/Jornal/Tese', 'Editora', 4, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (15, 'Ano', 'Ano', 5, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (15, 'Paginas', 'Número de Páginas', 6, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (16, 'Autores', 'Jurisdição', 1, 'País, estado ou município. Ex.: Brasil; São Paulo (Estado). Sai em maiúsculas.'),
    (16, 'TituloRTF', 'Título', 2, 'Espécie, número e data do ato. Ex.: Lei nº 10.406, de 10 de janeiro de 2002.'),
    (16, 'Extra', 'Ementa', 3, 'Ementa do ato, resumida. Ex.: Institui o Código Civil.'),
    (16, 'Editora/Revista/Jornal/Tese', 'Publicação', 4, 'Nome da publicação oficial. Ex.: Diário Oficial da União.'),
    (16, 'Volume', 'Seção', 5, 'Seção da publicação. Ex.: seção 1.'),
    (16, 'Local da Publicacao', 'Local', 6, 'Cidade da publicação. Ex.: Brasília, DF.'),
    (16, 'Paginas', 'Páginas', 7, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (16, 'Data da Publicacao', 'Data', 8, 'Dia e mês abreviado. Ex.: 28 jun.'),
    (16, 'Ano', 'Ano', 9, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (17, 'Editora/Revista/Jornal/Tese', 'Periódico', 1, 'Título do periódico. Ex.: Conjuntura Econômica. Sai em maiúsculas.'),
    (17, 'TituloRTF', 'Título do Fascículo', 2, 'Título do fascículo ou do número especial, quando houver.'),
    (17, 'Local da Publicacao', 'Local', 3, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (17, 'Volume', 'Volume', 4, 'Número do volume, só o algarismo. Ex.: 12.'),
    (17, 'Edicao', 'Fascículo', 5, 'Número do fascículo. Ex.: 3; 2, supl.'),
    (17, 'Data da Publicacao', 'Período', 6, 'Mês ou meses abreviados, na língua da publicação. Ex.: jan., mar./abr., 2. sem.'),
    (17, 'Ano', 'Ano', 7, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (17, 'Paginas', 'Número de Páginas', 8, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (17, 'Extra', 'Complemento', 9, 'Ex.: Edição especial; Suplemento.'),
    (18, 'Autores', 'Autor(es)', 1, 'Autor da resenha. SOBRENOME, Nome.'),
    (18, 'TituloRTF', 'Título da Resenha', 2, 'Título da parte (artigo, capítulo, trabalho), sem aspas nem destaque. Subtítulo depois de dois-pontos.'),
    (18, 'Editores', 'Autor da Obra', 3, 'SOBRENOME, Nome do autor da obra resenhada.'),
    (18, 'Titulo do Livro', 'Título da Obra', 4, 'Título da obra resenhada.'),
    (18, 'Editora/Revista/Jornal/Tese', 'Revista', 5, 'Nome do periódico por extenso, como aparece no fascículo. Ex.: Revista Brasileira de Educação.'),
    (18, 'Local da Publicacao', 'Local', 6, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (18, 'Volume', 'Volume', 7, 'Número do volume, só o algarismo. Ex.: 12.'),
    (18, 'Edicao', 'Fascículo', 8, 'Número do fascículo. Ex.: 3; 2, supl.'),
    (18, 'Paginas', 'Páginas', 9, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (18, 'Data da Publicacao', 'Período', 10, 'Mês ou meses abreviados, na língua da publicação. Ex.: jan., mar./abr., 2. sem.'),
    (18, 'Ano', 'Ano', 11, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (19, 'Autores', 'Autor(es)', 1, 'Autor do verbete, quando assinado.'),
    (19, 'TituloRTF', 'Título do Verbete', 2, 'Título do verbete, como na enciclopédia.'),
    (19, 'Titulo do Livro', 'Título da Enciclopédia', 3, 'Título da enciclopédia ou do dicionário.'),
    (19, 'Edicao', 'Edição', 4, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (19, 'Local da Publicacao', 'Local', 5, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (19, 'Editora/Revista/Jornal/Tese', 'Editora', 6, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (19, 'Ano', 'Ano', 7, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (19, 'Volume', 'Volume', 8, 'Número do volume, só o algarismo. Ex.: 12.'),
    (19, 'Paginas', 'Páginas', 9, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (20, 'Autores', 'Autor(es)', 1, 'Autor ou organizador do dicionário.'),
    (20, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (20, 'Idioma', 'Idiomas', 3, 'Idiomas do dicionário. Ex.: português-inglês.'),
    (20, 'Edicao', 'Edição', 4, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (20, 'Local da Publicacao', 'Local', 5, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (20, 'Editora/Revista/Jornal/Tese', 'Editora', 6, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (20, 'Ano', 'Ano', 7, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (20, 'Volume', 'Volume', 8, 'Número de volumes da obra. Ex.: 3.'),
    (20, 'Paginas', 'Número de Páginas', 9, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (21, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (21, 'TituloRTF', 'Título', 2, 'Título da tradução.'),
    (21, 'Editores', 'Tradutor(es)', 3, 'Nome do tradutor na ordem direta. Ex.: Maria Helena Souza.'),
    (21, 'Idioma', 'Idioma do Original', 4, 'Idioma da obra original, em minúsculas. Ex.: inglês; francês.'),
    (21, 'Titulo do Livro', 'Título Original', 5, 'Título da obra no idioma original.'),
    (21, 'Edicao', 'Edição', 6, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (21, 'Local da Publicacao', 'Local', 7, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (21, 'Editora/Revista/Jornal/Tese', 'Editora', 8, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (21, 'Ano', 'Ano', 9, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (21, 'Paginas', 'Número de Páginas', 10, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (22, 'Autores', 'Autor(es)', 1, 'Autor da imagem (fotógrafo, pintor, ilustrador).'),
    (22, 'TituloRTF', 'Título', 2, 'Título da imagem; sem título: [Sem título].'),
    (22, 'Local da Publicacao', 'Local', 3, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (22, 'Editora/Revista/Jornal/Tese', 'Editora', 4, 'Editora ou instituição responsável.'),
    (22, 'Ano', 'Ano', 5, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (22, 'Paginas', 'Descrição Física', 6, 'Quantidade e especificação. Ex.: 1 fotografia, p&b; 1 cartaz, color.'),
    (22, 'Extra', 'Dimensões', 7, 'Altura x largura. Ex.: 16 cm x 56 cm.'),
    (40, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (40, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (40, 'Edicao', 'Edição', 3, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (40, 'Local da Publicacao', 'Local', 4, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (40, 'Editora/Revista/Jornal/Tese', 'Editora', 5, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (40, 'Ano', 'Ano', 6, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (40, 'Paginas', 'Número de Páginas', 7, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (40, 'URL/midia', 'Endereço (URL)', 8, 'Endereço eletrônico completo, como aparece no navegador. Ex.: https://www.scielo.br/j/rbe/'),
    (40, 'Extra', 'Data de Acesso', 9, 'Data da consulta: dia, mês abreviado e ano. Ex.: 12 mar. 2021.'),
    (41, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (41, 'TituloRTF', 'Título do Capítulo', 2, 'Título da parte (artigo, capítulo, trabalho), sem aspas nem destaque. Subtítulo depois de dois-pontos.'),
    (41, 'Editores', 'Organizador(es)', 3, 'SOBRENOME, Nome do organizador ou editor da obra; vários: separados por ponto e vírgula.'),
    (41, 'Titulo do Livro', 'Título do Livro', 4, 'Título do livro em que a parte foi publicada.'),
    (41, 'Edicao', 'Edição', 5, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (41, 'Local da Publicacao', 'Local', 6, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (41, 'Editora/Revista/Jornal/Tese', 'Editora', 7, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (41, 'Ano', 'Ano', 8, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (41, 'Paginas', 'Páginas', 9, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (41, 'URL/midia', 'Endereço (URL)', 10, 'Endereço eletrônico completo, como aparece no navegador. Ex.: https://www.scielo.br/j/rbe/'),
    (41, 'Extra', 'Data de Acesso', 11, 'Data da consulta: dia, mês abreviado e ano. Ex.: 12 mar. 2021.'),
    (42, 'Autores', 'Autor(es)', 1, 'Autor ou entidade responsável.'),
    (42, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (42, 'Editora/Revista/Jornal/Tese', 'Instituição', 3, 'Instituição responsável pelo relatório.'),
    (42, 'Local da Publicacao', 'Local', 4, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (42, 'Ano', 'Ano', 5, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (42, 'Paginas', 'Número de Páginas', 6, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (42, 'Extra', 'Série/Número', 7, 'Série e número do relatório. Ex.: Texto para Discussão, 2345.'),
    (43, 'Autores', 'Autor(es)', 1, 'Autor ou entidade responsável pelo conteúdo.'),
    (43, 'TituloRTF', 'Título', 2, 'Título da página ou do site.'),
    (43, 'Local da Publicacao', 'Local', 3, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (43, 'Editora/Revista/Jornal/Tese', 'Instituição', 4, 'Instituição que mantém o site.'),
    (43, 'Ano', 'Ano', 5, 'Ano da publicação ou da última atualização.'),
    (43, 'URL/midia', 'Endereço (URL)', 6, 'Endereço eletrônico completo, como aparece no navegador. Ex.: https://www.scielo.br/j/rbe/'),
    (43, 'Extra', 'Data de Acesso', 7, 'Data da consulta: dia, mês abreviado e ano. Ex.: 12 mar. 2021.'),
    (44, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (44, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (44, 'Edicao', 'Edição', 3, 'Número da edição, só o algarismo, a partir da segunda. Ex.: 2 (sai 2. ed.). Acréscimos: 3. rev. e ampl.'),
    (44, 'Local da Publicacao', 'Local', 4, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (44, 'Editora/Revista/Jornal/Tese', 'Editora', 5, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (44, 'Ano', 'Ano', 6, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (44, 'URL/midia', 'Mídia', 7, 'Suporte e quantidade. Ex.: 1 CD-ROM; 2 DVD.'),
    (45, 'Autores', 'Remetente', 1, 'SOBRENOME, Nome de quem enviou a mensagem.'),
    (45, 'TituloRTF', 'Assunto', 2, 'Assunto da mensagem.'),
    (45, 'Editores', 'Destinatário(s)', 3, 'Nome do destinatário na ordem direta.'),
    (45, 'Data da Publicacao', 'Data', 4, 'Dia e mês abreviado. Ex.: 28 jun.'),
    (45, 'Ano', 'Ano', 5, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (46, 'Autores', 'Autor(es)', 1, 'Autor ou entidade responsável pela base.'),
    (46, 'TituloRTF', 'Título', 2, 'Nome da base de dados.'),
    (46, 'Local da Publicacao', 'Local', 3, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (46, 'Editora/Revista/Jornal/Tese', 'Produtor', 4, 'Instituição que produz ou distribui a base.'),
    (46, 'Ano', 'Ano', 5, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (46, 'URL/midia', 'Endereço (URL)', 6, 'Endereço eletrônico completo, como aparece no navegador. Ex.: https://www.scielo.br/j/rbe/'),
    (46, 'Extra', 'Data de Acesso', 7, 'Data da consulta: dia, mês abreviado e ano. Ex.: 12 mar. 2021.'),
    (47, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (47, 'TituloRTF', 'Título do Trabalho', 2, 'Título da parte (artigo, capítulo, trabalho), sem aspas nem destaque. Subtítulo depois de dois-pontos.'),
    (47, 'Editores', 'Nome do Evento', 3, 'Nome do evento por extenso, sem o número. Ex.: Congresso Brasileiro de Sociologia. Sai em maiúsculas.'),
    (47, 'Edicao', 'Número do Evento', 4, 'Número do evento, só o algarismo. Ex.: 9 (sai 9.).'),
    (47, 'Titulo do Livro', 'Título dos Anais', 5, 'Título do documento publicado: Anais, Resumos, Proceedings...'),
    (47, 'Local da Publicacao', 'Local', 6, 'Cidade do evento e da publicação. Ex.: Porto Alegre.'),
    (47, 'Editora/Revista/Jornal/Tese', 'Editora', 7, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (47, 'Ano', 'Ano', 8, 'Ano do evento e da publicação. Ex.: 2019.'),
    (47, 'Paginas', 'Páginas', 9, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (47, 'URL/midia', 'Endereço (URL)', 10, 'Endereço eletrônico completo, como aparece no navegador. Ex.: https://www.scielo.br/j/rbe/'),
    (47, 'Extra', 'Data de Acesso', 11, 'Data da consulta: dia, mês abreviado e ano. Ex.: 12 mar. 2021.'),
    (48, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (48, 'TituloRTF', 'Título do Artigo', 2, 'Título da parte (artigo, capítulo, trabalho), sem aspas nem destaque. Subtítulo depois de dois-pontos.'),
    (48, 'Editora/Revista/Jornal/Tese', 'Revista', 3, 'Nome do periódico por extenso, como aparece no fascículo. Ex.: Revista Brasileira de Educação.'),
    (48, 'Local da Publicacao', 'Local', 4, 'Cidade de publicação do periódico. Ex.: Rio de Janeiro.'),
    (48, 'Volume', 'Volume', 5, 'Número do volume, só o algarismo. Ex.: 12.'),
    (48, 'Edicao', 'Fascículo', 6, 'Número do fascículo. Ex.: 3; 2, supl.'),
    (48, 'Paginas', 'Páginas', 7, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (48, 'Data da Publicacao', 'Período', 8, 'Mês ou meses abreviados, na língua da publicação. Ex.: jan., mar./abr., 2. sem.'),
    (48, 'Ano', 'Ano', 9, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (48, 'URL/midia', 'Endereço (URL)', 10, 'Endereço eletrônico completo, como aparece no navegador. Ex.: https://www.scielo.br/j/rbe/'),
    (48, 'Extra', 'Data de Acesso', 11, 'Data da consulta: dia, mês abreviado e ano. Ex.: 12 mar. 2021.'),
    (49, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (49, 'TituloRTF', 'Título da Matéria', 2, 'Título da parte (artigo, capítulo, trabalho), sem aspas nem destaque. Subtítulo depois de dois-pontos.'),
    (49, 'Editora/Revista/Jornal/Tese', 'Jornal', 3, 'Nome do jornal. Ex.: Folha de S. Paulo; O Estado de Minas.'),
    (49, 'Local da Publicacao', 'Local', 4, 'Cidade do jornal. Ex.: São Paulo.'),
    (49, 'Volume', 'Caderno/Seção', 5, 'Nome do caderno ou da seção. Ex.: Ilustrada; Caderno 2.'),
    (49, 'Paginas', 'Páginas', 6, 'Páginas inicial e final da parte, separadas por hífen. Ex.: 45-67.'),
    (49, 'Data da Publicacao', 'Data', 7, 'Dia e mês abreviado. Ex.: 28 jun.'),
    (49, 'Ano', 'Ano', 8, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (49, 'URL/midia', 'Endereço (URL)', 9, 'Endereço eletrônico completo, como aparece no navegador. Ex.: https://www.scielo.br/j/rbe/'),
    (49, 'Extra', 'Data de Acesso', 10, 'Data da consulta: dia, mês abreviado e ano. Ex.: 12 mar. 2021.'),
    (50, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (50, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (50, 'Local da Publicacao', 'Local', 3, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (50, 'Editora/Revista/Jornal/Tese', 'Editora', 4, 'Nome da editora sem palavras como Editora, Livraria ou Ltda. Ex.: Companhia das Letras; Atlas.'),
    (50, 'Ano', 'Ano', 5, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (50, 'Paginas', 'Número de Páginas', 6, 'Número total de páginas, só o algarismo. Ex.: 320.'),
    (50, 'URL/midia', 'Endereço (URL)', 7, 'Endereço eletrônico completo, como aparece no navegador. Ex.: https://www.scielo.br/j/rbe/'),
    (50, 'Extra', 'Data de Acesso', 8, 'Data da consulta: dia, mês abreviado e ano. Ex.: 12 mar. 2021.'),
    (51, 'Autores', 'Autor(es)', 1, 'SOBRENOME, Nome; SOBRENOME, Nome. Até três autores, separados por ponto e vírgula; mais de três: o primeiro seguido de et al. Ex.: SILVA, João; SOUZA, Maria.'),
    (51, 'TituloRTF', 'Título', 2, 'Título como aparece na obra; o subtítulo vem depois de dois-pontos. Ex.: Casa-grande e senzala: formação da família brasileira.'),
    (51, 'Editores', 'Orientador(es)', 3, 'Nome do orientador na ordem direta. Ex.: Ana Maria Freitas.'),
    (51, 'Ano', 'Ano', 4, 'Ano do depósito ou da defesa. Ex.: 2015.'),
    (51, 'Paginas', 'Número de Folhas', 5, 'Número total de folhas, só o algarismo. Ex.: 185.'),
    (51, 'Volume', 'Tipo de Trabalho', 6, 'Tese, Dissertação ou Trabalho de Conclusão de Curso.'),
    (51, 'Titulo do Livro', 'Grau e Área', 7, 'Grau e área do curso. Ex.: Doutorado em Educação.'),
    (51, 'Editora/Revista/Jornal/Tese', 'Instituição', 8, 'Instituição e unidade em que o trabalho foi apresentado. Ex.: Faculdade de Educação, Universidade de São Paulo.'),
    (51, 'Local da Publicacao', 'Local', 9, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (51, 'URL/midia', 'Endereço (URL)', 10, 'Endereço eletrônico completo, como aparece no navegador. Ex.: https://www.scielo.br/j/rbe/'),
    (51, 'Extra', 'Data de Acesso', 11, 'Data da consulta: dia, mês abreviado e ano. Ex.: 12 mar. 2021.'),
    (52, 'TituloRTF', 'Título', 1, 'Título do filme; sai em maiúsculas.'),
    (52, 'Editores', 'Direção', 2, 'Nome do diretor na ordem direta.'),
    (52, 'Editora/Revista/Jornal/Tese', 'Produtora', 3, 'Nome da produtora.'),
    (52, 'Local da Publicacao', 'Local', 4, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (52, 'Ano', 'Ano', 5, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (52, 'URL/midia', 'Mídia', 6, 'Suporte e quantidade. Ex.: 1 DVD; 1 vídeo.'),
    (52, 'Paginas', 'Duração', 7, 'Duração em minutos. Ex.: 120 min.'),
    (53, 'Autores', 'Intérprete(s)', 1, 'SOBRENOME, Nome do intérprete ou nome do grupo.'),
    (53, 'TituloRTF', 'Título', 2, 'Título do disco ou da gravação.'),
    (53, 'Editores', 'Compositor(es)', 3, 'Nome do compositor na ordem direta.'),
    (53, 'Local da Publicacao', 'Local', 4, 'Cidade da publicação, por extenso. Ex.: São Paulo. Cidades homônimas: acrescente o estado (Viçosa, MG).'),
    (53, 'Editora/Revista/Jornal/Tese', 'Gravadora', 5, 'Nome da gravadora.'),
    (53, 'Ano', 'Ano', 6, 'Ano da publicação em algarismos. Ex.: 2018. Sem data certa: [2018?] ou [ca. 2018].'),
    (53, 'URL/midia', 'Mídia', 7, 'Suporte e quantidade. Ex.: 1 CD; 1 disco vinil.'),
    (53, 'Paginas', 'Duração', 8, 'Duração total. Ex.: 52 min.');

-- Fields every template may name besides its type's own; coluna is a column of relat2.
INSERT INTO CamposComuns ([Nome do Campo], coluna) VALUES
    ('Número de Registro', 'Numero'),
    ('Tipo de Documento', 'Tipos'),
    ('Idioma', 'Idioma'),
    ('Localização', 'Aonde esta'),
    ('ISBN/ISSN', 'ISBN/ISSN'),
    ('CDD/CDU', 'CDD'),
    ('Notas', 'Notas'),
    ('Resumo', 'Resumo'),
    ('Palavras-Chave', 'PCS');

-- The style "Padrão", from which every stored citation is built: one template a type, in the customary Brazilian
-- form (AUTOR. Título. Edição. Local: Editora, ano.). Each is a document in the rich-text writer's shape, one
-- paragraph ending \par }, CR LF. Field marks <...> name the type's labels (in capitals: the value in capitals);
-- a group [...] around one mark disappears when the field is empty.
INSERT INTO Estilos (Estilo, Tipo, Formatacao)
SELECT 'Padrão', modelo.column1,
       '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}' || char(13, 10) ||
       '\pard\f0\fs18 ' || modelo.column2 || '\par }' || char(13, 10)
FROM (VALUES
    (0, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Respons\''e1veis>. ][In: <Obra Principal>. ][<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ][<Data> ]<Ano>[. v. <Volume>][. p. <P\''e1ginas>][. <Complemento>][. Dispon\''edvel em: <URL/M\''eddia>].'),
    (1, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [Tradu\''e7\''e3o de <Tradutor(es)>. ][<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ]<Ano>[. v. <Volume>][. <N\''famero de P\''e1ginas> p][. (<S\''e9rie/Cole\''e7\''e3o>)].'),
    (2, '[<Autor(es)> ]<T\''edtulo do Artigo>. \b <Revista>\b0 , [<Local>, ][v. <Volume>, ][n. <Fasc\''edculo>, ][p. <P\''e1ginas>, ][<Per\''edodo> ]<Ano>.'),
    (3, '[<Autor(es)> ]<T\''edtulo do Cap\''edtulo>. In: [<Organizador(es)> (org.). ]\b <T\''edtulo do Livro>\b0 . [<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ]<Ano>[. v. <Volume>][. p. <P\''e1ginas>].'),
    (4, '[<Autor(es)> ]<T\''edtulo da Mat\''e9ria>. \b <Jornal>\b0 , [<Local>, ][<Data> ]<Ano>[. <Caderno/Se\''e7\''e3o>][, p. <P\''e1ginas>].'),
    (5, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [Orientador: <Orientador(es)>. ]<Ano>. [<N\''famero de Folhas> f. ]Tese[ (<Grau e \''c1rea>)][ \''96 <Institui\''e7\''e3o>], [<Local>, ]<Ano>.'),
    (6, '[<Autor(es)> ]<T\''edtulo do Trabalho>. In: <NOME DO EVENTO>, [<N\''famero do Evento>., ]<Ano>[, <Local>]. [\b <T\''edtulo dos Anais>\b0 . ][<Local>: ][<Editora>, ]<Ano>[. p. <P\''e1ginas>].'),
    (8, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [Orientador: <Orientador(es)>. ]<Ano>. [<N\''famero de Folhas> f. ]Disserta\''e7\''e3o[ (<Grau e \''c1rea>)][ \''96 <Institui\''e7\''e3o>], [<Local>, ]<Ano>.'),
    (9, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [Orientador: <Orientador(es)>. ]<Ano>. [<N\''famero de Folhas> f. ]Trabalho de Conclus\''e3o de Curso[ (<Grau e \''c1rea>)][ \''96 <Institui\''e7\''e3o>], [<Local>, ]<Ano>.'),
    (10, '<NOME DO EVENTO>, [<N\''famero do Evento>., ]<Ano>[, <Local>]. \b <T\''edtulo dos Anais>\b0 . [<Local>: ][<Editora>, ]<Ano>[. <N\''famero de P\''e1ginas> p].'),
    (11, '[<ENTIDADE> ]\b <C\''f3digo da Norma>\b0 : <T\''edtulo>. [<Local>: ][<Editora>, ]<Ano>[. <N\''famero de P\''e1ginas> p].'),
    (12, '[<Inventor(es)> ]\b <T\''edtulo>\b0 . [Depositante: <Depositante>. ]<N\''famero da Patente>. [Dep\''f3sito: <Data de Dep\''f3sito>. ]Concess\''e3o: <Ano da Concess\''e3o>.'),
    (13, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ]<Ano>[. <Descri\''e7\''e3o F\''edsica>][. Escala <Escala>].'),
    (14, '[<Compositor(es)> ]\b <T\''edtulo>\b0 . [Arranjo de <Arranjador(es)>. ][<Local>: ][<Editora>, ]<Ano>[. <Descri\''e7\''e3o F\''edsica>][. <Instrumenta\''e7\''e3o>].'),
    (15, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Local>: ][<Editora>, ]<Ano>[. <N\''famero de P\''e1ginas> p]. Folheto.'),
    (16, '[<JURISDI\''c7\''c3O> ]<T\''edtulo>. [<Ementa>. ]\b <Publica\''e7\''e3o>\b0 [: <Se\''e7\''e3o>], [<Local>, ][p. <P\''e1ginas>, ][<Data> ]<Ano>.'),
    (17, '<PERI\''d3DICO>. [<T\''edtulo do Fasc\''edculo>. ][<Local>, ][v. <Volume>, ][n. <Fasc\''edculo>, ][<Per\''edodo> ]<Ano>[. <N\''famero de P\''e1ginas> p][. <Complemento>].'),
    (18, '[<Autor(es)> ]<T\''edtulo da Resenha>. Resenha da obra: [<Autor da Obra>. ]<T\''edtulo da Obra>. \b <Revista>\b0 , [<Local>, ][v. <Volume>, ][n. <Fasc\''edculo>, ][p. <P\''e1ginas>, ][<Per\''edodo> ]<Ano>.'),
    (19, '[<Autor(es)> ]<T\''edtulo do Verbete>. In: \b <T\''edtulo da Enciclop\''e9dia>\b0 . [<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ]<Ano>[. v. <Volume>][, p. <P\''e1ginas>].'),
    (20, '[<Autor(es)> ]\b <T\''edtulo>\b0 [ (<Idiomas>)]. [<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ]<Ano>[. <Volume> v][. <N\''famero de P\''e1ginas> p].'),
    (21, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [Tradu\''e7\''e3o de <Tradutor(es)>. ][<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ]<Ano>[. <N\''famero de P\''e1ginas> p][. Tradu\''e7\''e3o do <Idioma do Original>][. T\''edtulo original: <T\''edtulo Original>].'),
    (22, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Local>: ][<Editora>, ]<Ano>[. <Descri\''e7\''e3o F\''edsica>][, <Dimens\''f5es>].'),
    (40, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ]<Ano>[. <N\''famero de P\''e1ginas> p]. E-book. [Dispon\''edvel em: <Endere\''e7o (URL)>. ][Acesso em: <Data de Acesso>.]'),
    (41, '[<Autor(es)> ]<T\''edtulo do Cap\''edtulo>. In: [<Organizador(es)> (org.). ]\b <T\''edtulo do Livro>\b0 . [<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ]<Ano>[. p. <P\''e1ginas>]. E-book. [Dispon\''edvel em: <Endere\''e7o (URL)>. ][Acesso em: <Data de Acesso>.]'),
    (42, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Local>: ][<Institui\''e7\''e3o>, ]<Ano>[. <N\''famero de P\''e1ginas> p][. (<S\''e9rie/N\''famero>)]. Relat\''f3rio t\''e9cnico.'),
    (43, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Local>: ][<Institui\''e7\''e3o>, ]<Ano>. [Dispon\''edvel em: <Endere\''e7o (URL)>. ][Acesso em: <Data de Acesso>.]'),
    (44, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Edi\''e7\''e3o>. ed. ][<Local>: ][<Editora>, ]<Ano>[. <M\''eddia>].'),
    (45, '[<Remetente> ]\b <Assunto>\b0 . [Destinat\''e1rio: <Destinat\''e1rio(s)>. ][<Data> ]<Ano>. 1 mensagem eletr\''f4nica.'),
    (46, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Local>: ][<Produtor>, ]<Ano>. Base de dados. [Dispon\''edvel em: <Endere\''e7o (URL)>. ][Acesso em: <Data de Acesso>.]'),
    (47, '[<Autor(es)> ]<T\''edtulo do Trabalho>. In: <NOME DO EVENTO>, [<N\''famero do Evento>., ]<Ano>[, <Local>]. [\b <T\''edtulo dos Anais>\b0 . ][<Local>: ][<Editora>, ]<Ano>[. p. <P\''e1ginas>]. [Dispon\''edvel em: <Endere\''e7o (URL)>. ][Acesso em: <Data de Acesso>.]'),
    (48, '[<Autor(es)> ]<T\''edtulo do Artigo>. \b <Revista>\b0 , [<Local>, ][v. <Volume>, ][n. <Fasc\''edculo>, ][p. <P\''e1ginas>, ][<Per\''edodo> ]<Ano>. [Dispon\''edvel em: <Endere\''e7o (URL)>. ][Acesso em: <Data de Acesso>.]'),
    (49, '[<Autor(es)> ]<T\''edtulo da Mat\''e9ria>. \b <Jornal>\b0 , [<Local>, ][<Data> ]<Ano>[. <Caderno/Se\''e7\''e3o>][, p. <P\''e1ginas>]. [Dispon\''edvel em: <Endere\''e7o (URL)>. ][Acesso em: <Data de Acesso>.]'),
    (50, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [<Local>: ][<Editora>, ]<Ano>[. <N\''famero de P\''e1ginas> p]. [Dispon\''edvel em: <Endere\''e7o (URL)>. ][Acesso em: <Data de Acesso>.]'),
    (51, '[<Autor(es)> ]\b <T\''edtulo>\b0 . [Orientador: <Orientador(es)>. ]<Ano>. [<N\''famero de Folhas> f. ]<Tipo de Trabalho>[ (<Grau e \''c1rea>)][ \''96 <Institui\''e7\''e3o>], [<Local>, ]<Ano>. [Dispon\''edvel em: <Endere\''e7o (URL)>. ][Acesso em: <Data de Acesso>.]'),
    (52, '<T\''cdTULO>. [Dire\''e7\''e3o: <Dire\''e7\''e3o>. ][<Local>: ][<Produtora>, ]<Ano>[. <M\''eddia>][ (<Dura\''e7\''e3o>)].'),
    (53, '[<Int\''e9rprete(s)> ]\b <T\''edtulo>\b0 . [Composi\''e7\''e3o de <Compositor(es)>. ][<Local>: ][<Gravadora>, ]<Ano>[. <M\''eddia>][ (<Dura\''e7\''e3o>)].')
) AS modelo;
