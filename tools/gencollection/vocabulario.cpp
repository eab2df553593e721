// The word lists of generated collections. Data, laid out by hand.
// clang-format off

#include "textos.h"

namespace colecao {

namespace {

// Reads each literal as UTF-8, so accented entries come out right only while this source is saved
// as UTF-8.
QStringList lista(std::initializer_list<const char*> itens) {
    QStringList l;
    l.reserve(int(itens.size()));
    for (const char* i : itens)
        l << QString::fromUtf8(i);
    return l;
}

// Subject headings: a base term, and for the first ones the forms a library catalogue adds.
QStringList palavrasChave() {
    // The loops below read base from index 0, so base must keep at least 70 entries. Its order
    // decides which headings get the added forms.
    const QStringList base = lista({
        "Educação", "Ensino fundamental", "Ensino médio", "Ensino superior", "Formação de professores",
        "Currículo", "Avaliação educacional", "Didática", "Alfabetização", "Letramento", "Educação infantil",
        "Educação de jovens e adultos", "Educação especial", "Educação a distância", "Políticas públicas",
        "Saúde pública", "Saúde coletiva", "Epidemiologia", "Atenção básica", "Enfermagem", "Nutrição",
        "Psicologia social", "Psicanálise", "Desenvolvimento infantil", "Sociologia", "Antropologia",
        "Ciência política", "Movimentos sociais", "Cidadania", "Democracia", "Direitos humanos", "História",
        "Historiografia", "Memória", "Patrimônio cultural", "Arqueologia", "Cultura popular",
        "Literatura brasileira", "Literatura portuguesa", "Poesia", "Romance", "Crítica literária",
        "Linguística", "Sociolinguística", "Análise do discurso", "Tradução", "Língua portuguesa", "Economia",
        "Desenvolvimento econômico", "Desigualdade social", "Pobreza", "Mercado de trabalho",
        "Agricultura familiar", "Reforma agrária", "Meio ambiente", "Sustentabilidade", "Mudanças climáticas",
        "Recursos hídricos", "Biodiversidade", "Amazônia", "Cerrado", "Mata Atlântica", "Urbanização",
        "Planejamento urbano", "Geografia", "Cartografia", "Demografia", "Migração", "Gênero", "Feminismo",
        "Relações étnico-raciais", "Povos indígenas", "Quilombolas", "Religião", "Filosofia", "Ética",
        "Epistemologia", "Fenomenologia", "Marxismo", "Administração pública", "Gestão escolar",
        "Administração", "Marketing", "Contabilidade", "Direito constitucional", "Direito civil",
        "Direito penal", "Jurisprudência", "Comunicação", "Jornalismo", "Mídia", "Redes sociais",
        "Tecnologia da informação", "Ciência da computação", "Inteligência artificial", "Banco de dados",
        "Engenharia de software", "Bibliotecas", "Biblioteconomia", "Arquivologia", "Ciência da informação",
        "Música", "Música popular brasileira", "Artes visuais", "Teatro", "Cinema brasileiro", "Fotografia",
        "Arquitetura", "Urbanismo", "Química", "Física", "Matemática", "Estatística", "Ensino de ciências",
        "Ensino de matemática", "Biologia", "Genética", "Ecologia", "Zoologia", "Botânica", "Medicina",
        "Farmacologia", "Odontologia", "Educação física", "Esporte", "Lazer", "Turismo", "Trabalho",
        "Sindicalismo", "Industrialização", "Globalização", "Relações internacionais", "Segurança pública",
        "Violência", "Juventude", "Envelhecimento", "Família", "Infância", "Inclusão social", "Acessibilidade",
        "Sociedade civil", "Estado", "Federalismo", "Eleições", "Partidos políticos", "Imprensa", "Colonização",
        "Escravidão", "Império", "República", "Ditadura militar", "Modernismo", "Barroco", "Iluminismo",
        "Renascimento", "Idade Média", "Antiguidade clássica", "Metodologia científica", "Pesquisa qualitativa",
        "Estudo de caso", "Etnografia", "História oral", "Análise de conteúdo"
    });
    QStringList todas = base;
    // Entries 0 to 69 each gain a " - Brasil" form, and entries 0 to 39 a " - História" form. So
    // "Educação" also yields "Educação - Brasil" and "Educação - História", and the list ends 110
    // entries longer than base.
    for (int i = 0; i < 70; ++i)
        todas << base[i] + QStringLiteral(" - Brasil");
    for (int i = 0; i < 40; ++i)
        todas << base[i] + QStringLiteral(" - História");
    return todas;
}

// Sorteio::Um picks by index over each list's current size. Adding, removing or moving an entry
// therefore changes the text a seed produces from that draw on.
Vocabulario monta() {
    Vocabulario v;
    // PessoaInvertida upper-cases the drawn surname, so "Gonçalves" becomes "GONÇALVES". prenomes
    // takes the first letter of one of these for an initial.
    v.sobrenomes = lista({
        "Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima", "Gomes",
        "Costa", "Ribeiro", "Martins", "Carvalho", "Almeida", "Lopes", "Soares", "Fernandes", "Vieira",
        "Barbosa", "Rocha", "Dias", "Nascimento", "Andrade", "Moreira", "Nunes", "Marques", "Machado", "Mendes",
        "Freitas", "Cardoso", "Ramos", "Gonçalves", "Santana", "Teixeira", "Araújo", "Monteiro", "Moura",
        "Correia", "Cavalcanti", "Batista", "Campos", "Pinto", "Castro", "Brandão", "Magalhães", "Figueiredo",
        "Guimarães", "Siqueira", "Queiroz", "Falcão", "Aragão", "Conceição", "Assunção", "Simões", "Damasceno",
        "Peixoto", "Xavier", "Bezerra", "Tavares", "Prado", "Leão", "Coelho", "Macedo", "Sampaio", "Bastos",
        "Amaral", "Rezende", "Vasconcelos", "Medeiros", "Fonseca", "Miranda", "Morais", "Pacheco", "Sá",
        "Toledo", "Bueno", "Lacerda", "Uchôa", "Lins", "Galvão", "Romão"
    });
    // prenomes draws both given names of a person from this list or from the feminine one. The
    // list is chosen half and half and never mixed within one person.
    v.nomesMasculinos = lista({
        "João", "José", "Antônio", "Carlos", "Paulo", "Pedro", "Lucas", "Luiz", "Marcos", "Luís", "Gabriel",
        "Rafael", "Daniel", "Marcelo", "Bruno", "Eduardo", "Felipe", "Raimundo", "Rodrigo", "Sérgio", "Fábio",
        "Vinícius", "Otávio", "Jorge", "Renato", "Rui", "Caio", "Túlio", "Érico", "Ítalo"
    });
    // There are 40 feminine names against 30 masculine ones, so each feminine first name is drawn
    // about 1 time in 80, and each masculine one about 1 time in 60.
    v.nomesFemininos = lista({
        "Maria", "Ana", "Francisca", "Juliana", "Adriana", "Márcia", "Fernanda", "Patrícia", "Aline", "Sandra",
        "Camila", "Amanda", "Bruna", "Jéssica", "Letícia", "Júlia", "Luciana", "Vanessa", "Mariana", "Gabriela",
        "Vera", "Vitória", "Larissa", "Cláudia", "Beatriz", "Helena", "Célia", "Inês", "Iara", "Cecília",
        "Regina", "Sônia", "Tânia", "Mônica", "Heloísa", "Ângela", "Flávia", "Lúcia", "Débora", "Simone"
    });
    v.editoras = lista({
        "Atlas", "Cortez", "Vozes", "Companhia das Letras", "Record", "Saraiva", "Ática", "Scipione", "Moderna",
        "Zahar", "Paz e Terra", "Contexto", "Autêntica", "Papirus", "Artmed", "Edusp", "Editora UFMG",
        "Editora da Unicamp", "Editora UFRJ", "FGV", "Boitempo", "Perspectiva", "Martins Fontes", "Senac",
        "Blucher", "LTC", "Elsevier", "Globo", "Rocco", "Objetiva", "Loyola", "Paulus", "Editora Unesp",
        "EDUFBA", "Editora UnB", "Hucitec", "Summus", "Cengage Learning"
    });
    // Repeats weight the draw: São Paulo fills 3 of the 39 slots (1 in 13) and Rio de Janeiro 2.
    // Every other place has 1.
    v.locais = lista({
        "São Paulo", "São Paulo", "São Paulo", "Rio de Janeiro", "Rio de Janeiro", "Belo Horizonte",
        "Porto Alegre", "Curitiba", "Salvador", "Recife", "Fortaleza", "Brasília", "Florianópolis", "Campinas",
        "Goiânia", "Belém", "Manaus", "Niterói", "Vitória", "Natal", "João Pessoa", "Maceió", "Aracaju",
        "Teresina", "São Luís", "Cuiabá", "Campo Grande", "Londrina", "Juiz de Fora", "Viçosa", "Petrópolis",
        "Lisboa", "Coimbra", "Porto", "Buenos Aires", "Paris", "Londres", "Madrid", "New York"
    });
    // Titles keep '&' and ':' as written. TextoRtf escapes only backslash and braces, so both pass
    // through it unchanged.
    v.revistas = lista({
        "Revista Brasileira de Educação", "Educação & Sociedade", "Cadernos de Pesquisa",
        "Revista de Saúde Pública", "Ciência & Saúde Coletiva", "Revista Brasileira de Ciências Sociais",
        "Dados", "Novos Estudos Cebrap", "Estudos Avançados", "Revista de Administração Pública",
        "Psicologia: Teoria e Pesquisa", "Revista Brasileira de História", "Tempo Social",
        "Cadernos de Saúde Pública", "Química Nova", "Revista Brasileira de Geografia", "Pró-Posições",
        "Educação em Revista", "Revista Estudos Feministas", "Ambiente & Sociedade",
        "Revista Brasileira de Economia", "Opinião Pública", "Lua Nova", "Horizontes Antropológicos",
        "Ciência da Informação", "Perspectivas em Ciência da Informação", "Revista de Letras"
    });
    v.jornais = lista({
        "Folha de S. Paulo", "O Estado de S. Paulo", "O Globo", "Jornal do Brasil", "Correio Braziliense",
        "Zero Hora", "Estado de Minas", "A Tarde", "Jornal do Commercio", "Gazeta do Povo", "O Povo",
        "Diário de Pernambuco", "Valor Econômico"
    });
    v.cadernos = lista({
        "Ilustrada", "Caderno 2", "Mercado", "Cotidiano", "Ciência", "Opinião", "Mais!", "Prosa & Verso",
        "Educação", "Economia", "Cultura"
    });
    v.instituicoes = lista({
        "Universidade de São Paulo", "Universidade Estadual de Campinas",
        "Universidade Federal de Minas Gerais", "Universidade Federal do Rio de Janeiro",
        "Universidade Federal do Rio Grande do Sul", "Universidade de Brasília",
        "Universidade Federal da Bahia", "Universidade Federal de Pernambuco",
        "Pontifícia Universidade Católica de São Paulo", "Universidade Estadual Paulista",
        "Universidade Federal de Santa Catarina", "Universidade Federal do Paraná",
        "Universidade Federal do Ceará", "Universidade Federal Fluminense", "Fundação Oswaldo Cruz",
        "Instituto de Pesquisa Econômica Aplicada", "Instituto Brasileiro de Geografia e Estatística",
        "Empresa Brasileira de Pesquisa Agropecuária", "Universidade Federal do Pará"
    });
    v.eventos = lista({
        "Congresso Brasileiro de Sociologia", "Reunião Anual da ANPEd", "Simpósio Brasileiro de Banco de Dados",
        "Encontro Nacional de Geógrafos", "Congresso da Sociedade Brasileira de Computação",
        "Seminário Nacional de História da Educação", "Congresso Brasileiro de Saúde Coletiva",
        "Encontro Anual da ANPOCS", "Simpósio Nacional de História", "Encontro Nacional de Economia",
        "Congresso Internacional de Linguística", "Encontro Nacional de Pesquisa em Ciência da Informação",
        "Congresso Brasileiro de Enfermagem", "Seminário Internacional de Educação Ambiental"
    });
    // These are separate from the keyword list, so a word in both, such as "Educação", is drawn
    // from each list independently.
    v.areas = lista({
        "Educação", "Sociologia", "História", "Saúde Pública", "Letras", "Economia", "Geografia",
        "Ciência da Computação", "Psicologia", "Antropologia Social", "Ciência da Informação",
        "Ciência Política", "Enfermagem", "Engenharia Civil", "Química", "Administração"
    });
    // Português holds 7 of the 13 slots, so a drawn language is Portuguese a little over half the
    // time.
    v.idiomas = lista({
        "Português", "Português", "Português", "Português", "Português", "Português", "Português", "Inglês",
        "Inglês", "Espanhol", "Francês", "Alemão", "Italiano"
    });
    // Built by the helper instead of listed, so it holds the base headings and their added forms.
    // PalavrasChave compares exact strings, so "Educação" and "Educação - Brasil" count as two
    // distinct keywords.
    v.palavrasChave = palavrasChave();
    v.series = lista({
        "Coleção Primeiros Passos", "Biblioteca Básica", "Coleção Questões da Nossa Época", "Série Princípios",
        "Coleção Docência em Formação", "Série Estudos", "Coleção Repensando", "Coleção Leituras Filosóficas",
        "Biblioteca do Pensamento Brasileiro"
    });
    v.produtoras = lista({
        "Globo Filmes", "Conspiração Filmes", "O2 Filmes", "VideoFilmes", "Diler & Associados", "TV Escola",
        "Instituto Moreira Salles", "Cinemateca Brasileira"
    });
    v.gravadoras = lista({
        "Biscoito Fino", "Som Livre", "Universal Music", "Warner Music", "EMI-Odeon", "Philips", "Continental",
        "Eldorado", "Sony Music"
    });
    v.ementas = lista({
        "Institui o Código Civil", "Estabelece as diretrizes e bases da educação nacional",
        "Dispõe sobre a proteção de dados pessoais", "Dispõe sobre o Estatuto da Criança e do Adolescente",
        "Institui a Política Nacional de Resíduos Sólidos", "Regulamenta o acesso a informações",
        "Dispõe sobre o Sistema Único de Saúde", "Altera a legislação tributária federal"
    });
    v.enciclopedias = lista({
        "Enciclopédia Barsa", "Enciclopédia Mirador Internacional", "Dicionário Houaiss da língua portuguesa",
        "Enciclopédia Itaú Cultural", "Dicionário histórico-biográfico brasileiro",
        "Enciclopédia de Literatura Brasileira"
    });
    v.titulosOriginais = lista({
        "The structure of scientific revolutions", "Surveiller et punir",
        "La distinction: critique sociale du jugement", "Pedagogy of freedom", "The interpretation of cultures",
        "Les mots et les choses", "Imagined communities", "El laberinto de la soledad",
        "Die protestantische Ethik", "Orientalism"
    });
    v.instrumentos = lista({
        "piano", "violão", "coro misto", "orquestra de cordas", "flauta e piano", "quarteto de cordas",
        "voz e violão", "banda sinfônica"
    });
    v.localizacoes = lista({
        "Biblioteca Central, estante 12", "Acervo pessoal, estante da sala", "Biblioteca Setorial de Educação",
        "Arquivo digital (PDF)", "Acervo pessoal, caixa 3", "Biblioteca do departamento",
        "Gabinete, prateleira 2", "Pasta de artigos 2019"
    });
    // Each note is a full sentence that carries its own stop.
    v.notas = lista({
        "Doação do autor.", "Exemplar autografado.", "Cópia xerográfica.", "Leitura obrigatória da disciplina.",
        "Citado na tese.", "Emprestado por um colega.", "Ver também o capítulo 3."
    });
    // Kept as text, so "004.65" keeps its leading zero.
    v.cdd = lista({
        "370.981", "306.4", "981.05", "301", "869.93", "614.4", "338.981", "320.981", "004.65", "025.3",
        "780.981", "372.4", "155.4", "341.27", "910.981", "577", "510.7", "658.4"
    });
    v.categorias = lista({
        "Aluno", "Professor", "Colega", "Pesquisador", "Orientando", "Biblioteca", "Amigo"
    });
    v.bairros = lista({
        "Centro", "Jardim América", "Vila Mariana", "Boa Vista", "Santa Efigênia", "Botafogo", "Liberdade",
        "Pinheiros", "Cidade Universitária", "Barra", "Aldeota", "Savassi"
    });
    // Each entry joins a city and its state abbreviation with '/'.
    v.cidadesUf = lista({
        "São Paulo/SP", "Rio de Janeiro/RJ", "Belo Horizonte/MG", "Porto Alegre/RS", "Curitiba/PR",
        "Salvador/BA", "Recife/PE", "Fortaleza/CE", "Brasília/DF", "Campinas/SP", "Florianópolis/SC",
        "Goiânia/GO", "Belém/PA", "Niterói/RJ", "Viçosa/MG"
    });
    v.ruas = lista({
        "Rua das Flores", "Avenida Paulista", "Rua XV de Novembro", "Avenida Brasil", "Rua São João",
        "Rua da Consolação", "Avenida Afonso Pena", "Rua Augusta", "Travessa do Ouvidor", "Alameda Santos",
        "Rua Conceição", "Avenida Beira-Mar"
    });
    // Titulo starts from one of these themes, so each theme begins with a capital that Resumo
    // lowers mid-sentence. Foreign words are italic through a pair of '_': "O conceito de
    // _habitus_" gives "\i habitus\i0 " in RTF. An unpaired '_' would leave italic on to the end.
    v.temas = lista({
        "A formação de professores", "O ensino de ciências", "A história da educação",
        "As políticas públicas de saúde", "A escola pública", "O trabalho docente",
        "A avaliação da aprendizagem", "A leitura literária", "O conceito de _habitus_",
        "A _práxis_ pedagógica", "O _ethos_ profissional", "A agricultura familiar", "As cidades médias",
        "A imprensa operária", "Os movimentos sociais urbanos", "A música popular", "O romance de trinta",
        "A poesia concreta", "A cultura escolar", "A participação política", "A desigualdade de renda",
        "O mercado de trabalho", "A gestão democrática", "Os povos indígenas", "A memória coletiva",
        "O patrimônio histórico", "A saúde mental", "A atenção primária", "O desenvolvimento sustentável",
        "A gestão de recursos hídricos", "Os conflitos agrários", "A juventude", "A inclusão digital",
        "As redes sociais", "A inteligência artificial", "Os bancos de dados", "A ciência aberta",
        "O acesso à informação", "A biblioteca escolar", "O livro didático", "A alfabetização de adultos",
        "A educação do campo", "O currículo escolar", "A violência urbana", "A segurança alimentar",
        "A migração interna", "O trabalho infantil", "A religiosidade popular", "O teatro de revista",
        "O cinema novo", "A arquitetura moderna", "A crítica literária", "A tradução literária",
        "O _lobby_ empresarial", "A economia solidária"
    });
    // Titulo appends these after a space, so each starts with a lower-case preposition: "A
    // juventude na era digital".
    v.contextos = lista({
        "no Brasil", "no Brasil contemporâneo", "na Amazônia", "em São Paulo", "no Nordeste brasileiro",
        "no século XIX", "no século XX", "na Primeira República", "durante o Estado Novo", "na escola pública",
        "na América Latina", "em Minas Gerais", "no Rio Grande do Sul", "nas periferias urbanas",
        "na era digital", "no ensino superior", "na educação infantil", "em comunidades quilombolas",
        "no semiárido", "em Portugal e no Brasil"
    });
    // Titulo appends these after ": ", hence the lower case: "A juventude na era digital: teoria e
    // prática".
    v.subtitulos = lista({
        "desafios e perspectivas", "um estudo de caso", "uma abordagem crítica", "história e memória",
        "teoria e prática", "limites e possibilidades", "uma análise comparativa", "notas para um debate",
        "trajetórias e identidades", "entre o discurso e a prática", "uma revisão sistemática",
        "o que dizem os dados", "contribuições para a pesquisa", "da teoria à sala de aula",
        "uma leitura bourdieusiana", "avanços e retrocessos", "conceitos e métodos"
    });
    // Resumo puts these after "A pesquisa baseia-se " and adds the stop itself, so each begins
    // with "em" and ends without a stop. "_corpus_" is italic, as in temas.
    v.metodos = lista({
        "em pesquisa documental e entrevistas semiestruturadas", "em levantamento bibliográfico",
        "em dados do censo demográfico", "em observação participante",
        "em análise de conteúdo de _corpus_ jornalístico", "em questionários aplicados a 320 participantes",
        "em estudo de caso múltiplo", "em séries históricas oficiais"
    });
    // Resumo uses these after "Os resultados indicam que " and inside a bold pair of '*'. So no
    // entry may hold '*', and none ends with a stop, since Resumo adds one.
    v.achados = lista({
        "há uma distância entre as normas e as práticas", "as desigualdades regionais persistem",
        "a participação dos sujeitos é decisiva", "os resultados dependem das condições locais",
        "as mudanças recentes ainda não chegaram às instituições", "a formação continuada faz diferença"
    });
    // MesAbreviado returns these as they stand: the abbreviations carry their own stop, and "maio"
    // is written whole.
    v.meses = lista({
        "jan.", "fev.", "mar.", "abr.", "maio", "jun.", "jul.", "ago.", "set.", "out.", "nov.", "dez."
    });
    return v;
}
} // namespace

const Vocabulario& Vocab() {
    // A function-local static, built on the first call even when first calls race, and kept for
    // the life of the program. The references that Sorteio::Um returns into these lists therefore
    // stay valid.
    static const Vocabulario v = monta();
    return v;
}

} // namespace colecao
