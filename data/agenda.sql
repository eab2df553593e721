-- The contacts database "agenda.age": borrowers, their categories and phone notes.

CREATE TABLE Agenda (
    COD INTEGER PRIMARY KEY AUTOINCREMENT,
    Nome VARCHAR(255) COLLATE NOCASE,
    [End Resid] VARCHAR(255) COLLATE NOCASE,
    [End Com] VARCHAR(255) COLLATE NOCASE,
    Bairro VARCHAR(100) COLLATE NOCASE,
    Cidade VARCHAR(100) COLLATE NOCASE,
    UF VARCHAR(2) COLLATE NOCASE,
    CEP VARCHAR(20) COLLATE NOCASE,
    País VARCHAR(100) COLLATE NOCASE,
    Tel1 VARCHAR(50) COLLATE NOCASE,
    Tel2 VARCHAR(50) COLLATE NOCASE,
    Tel3 VARCHAR(50) COLLATE NOCASE,
    Obs1 VARCHAR(50) COLLATE NOCASE,
    Obs2 VARCHAR(50) COLLATE NOCASE,
    Obs3 VARCHAR(50) COLLATE NOCASE,
    [e-mail] VARCHAR(255) COLLATE NOCASE,
    Categoria VARCHAR(100) COLLATE NOCASE,
    OBS LONGTEXT COLLATE NOCASE
);
CREATE INDEX AgendaNome ON Agenda (Nome);

CREATE TABLE Categorias (
    Categorias VARCHAR(100) COLLATE NOCASE
);

CREATE TABLE Obs (
    Obs VARCHAR(50) COLLATE NOCASE
);

-- Seed rows: the categories offered for a borrower and the notes offered beside each phone number.
INSERT INTO Categorias (Categorias) VALUES
    ('Aluno'), ('Professor'), ('Colega'), ('Pesquisador'), ('Orientando'), ('Biblioteca'), ('Funcionário'),
    ('Família'), ('Amigo'), ('Outros');

INSERT INTO Obs (Obs) VALUES
    ('Residencial'), ('Comercial'), ('Celular'), ('Recado'), ('Fax'), ('Ramal'), ('WhatsApp');
