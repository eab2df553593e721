-- The contacts database "agenda.age": borrowers, their categories and phone notes.

CREATE TABLE Agenda (
    COD INTEGER PRIMARY KEY AUTOINCREMENT,
    Nome VARCHAR(255) COLLATE PTBR,
    [End Resid] VARCHAR(255) COLLATE PTBR,
    [End Com] VARCHAR(255) COLLATE PTBR,
    Bairro VARCHAR(100) COLLATE PTBR,
    Cidade VARCHAR(100) COLLATE PTBR,
    UF VARCHAR(2) COLLATE PTBR,
    CEP VARCHAR(20) COLLATE PTBR,
    País VARCHAR(100) COLLATE PTBR,
    Tel1 VARCHAR(50) COLLATE PTBR,
    Tel2 VARCHAR(50) COLLATE PTBR,
    Tel3 VARCHAR(50) COLLATE PTBR,
    Obs1 VARCHAR(50) COLLATE PTBR,
    Obs2 VARCHAR(50) COLLATE PTBR,
    Obs3 VARCHAR(50) COLLATE PTBR,
    [e-mail] VARCHAR(255) COLLATE PTBR,
    Categoria VARCHAR(100) COLLATE PTBR,
    OBS LONGTEXT COLLATE PTBR
);
CREATE INDEX AgendaNome ON Agenda (Nome COLLATE PTBR);

CREATE TABLE Categorias (
    Categorias VARCHAR(100) COLLATE PTBR
);

CREATE TABLE Obs (
    Obs VARCHAR(50) COLLATE PTBR
);

-- Seed rows: the categories offered for a borrower and the notes offered beside each phone number.
INSERT INTO Categorias (Categorias) VALUES
    ('Aluno'), ('Professor'), ('Colega'), ('Pesquisador'), ('Orientando'), ('Biblioteca'), ('Funcionário'),
    ('Família'), ('Amigo'), ('Outros');

INSERT INTO Obs (Obs) VALUES
    ('Residencial'), ('Comercial'), ('Celular'), ('Recado'), ('Fax'), ('Ramal'), ('WhatsApp');
