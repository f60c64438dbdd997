#include "cli/HelpText.h"

#include "cli/DisplayWidth.h"
#include "cli/FileTemplate.h"
#include "cli/GnsstkLetters.h"
#include "cli/HelpLayout.h"
#include "cli/ReportColumns.h"
#include "gnss/GpsInstant.h"
#include "gnss/IgsArchives.h"
#include "gnss/IgsProducts.h"
#include "gnss/TimeScales.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbivane::cli {
namespace {

constexpr std::string_view ProgramName = "orbivane-cli";
constexpr std::string_view Version = ORBIVANE_VERSION;

void AppendPieces(std::string& out, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        out.append(piece);
    }
}

std::string IsoDateText(const iso::IsoDate& date) {
    std::string text;
    AppendDate(text, date, DateStyle::Iso);
    return text;
}

std::string NumberText(std::int64_t number) {
    std::string text;
    AppendNumber(text, number);
    return text;
}

// The uses, the modes and the options up to --archive's label, with the
// bounds of the calendar written from their constants.
void AppendUsage(std::string& out) {
    const std::string epochDate = IsoDateText(gps::EpochDate);
    const std::string lastWeek = NumberText(gps::LastWeek);
    const std::string lastSecondOfWeek = NumberText(calendar::LastSecondOfWeek);
    const std::string daysPerLeapYear = NumberText(calendar::DaysPerLeapYear);
    const std::string epochModifiedJulianDay = NumberText(gps::EpochModifiedJulianDay);
    const std::string firstLongNameWeek = NumberText(igs::FirstLongNameWeek);
    // The help's lines are adjacent literals, joined on purpose.
    // clang-format off
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    AppendPieces(out, {
        "Uso: orbivane-cli [ESCALA] [DATA [HORA]]\n"
        "     orbivane-cli [ESCALA] --today [HORA]\n"
        "     orbivane-cli --week S --day D [HORA]\n"
        "     orbivane-cli --week S --sow SEGUNDOS\n"
        "     orbivane-cli --week10 S --rollover N --sow SEGUNDOS\n"
        "     orbivane-cli [ESCALA] --year A --doy N [HORA | --sod SEGUNDOS]\n"
        "     orbivane-cli [ESCALA] --mjd N[.F] [HORA] | --jd N[.F]\n"
        "     orbivane-cli --gps-seconds N[.F] | --unix N[.F]\n"
        "     orbivane-cli [ESCALA] --from DATA --to DATA [HORA]\n"
        "     orbivane-cli [ESCALA] -\n"
        "     orbivane-cli --span ARQUIVO... [--margin SEGUNDOS] [--format FORMATO]\n"
        "                  [--products | --best [--product CHAVES] [--fetch PASTA]]\n"
        "     orbivane-cli --month AAAA-MM | --year A\n"
        "     orbivane-cli --month AAAA-MM | --year A --format pdf|svg\n"
        "                  [--paper a4|letter] > ARQUIVO\n"
        "     orbivane-cli --help | --version\n"
        "ESCALA é --scale NOME ou --utc. As formas de um instante aceitam --format\n"
        "FORMATO, --out-scale NOME e --add SEGUNDOS e, no lugar do registro,\n"
        "--products [all-names] ou --best [--product CHAVES] [--archive LISTA]\n"
        "[--fetch PASTA], --template TEXTO [--station NOME] ou --print FORMATO.\n"
        "\n"
        "O calendário GPS do Orbivane para scripts. Para um instante em tempo GPS\n"
        "mostra a semana GPS, o dia GPS da semana, o dia do ano, o dia da semana, o\n"
        "dia juliano, o dia juliano modificado (MJD), os segundos da semana, os\n"
        "nomes dos arquivos de órbitas do IGS, a pasta da semana no arquivo do IGS,\n"
        "a semana de 10 bits que os receptores transmitem, as semanas Galileo e\n"
        "BeiDou, o mesmo instante em UTC, a data juliana, o tempo Unix e o ano\n"
        "decimal, ao nanossegundo e na escala de tempo pedida.\n"
        "\n"
        "Modos:\n"
        "  DATA                   a data AAAA-MM-DD ou DD/MM/AAAA; também com a hora\n"
        "                         num só argumento (\"2022-11-27 12:00:00\") ou em\n"
        "                         ISO 8601 com T (2022-11-27T12:00:00.5, um Z\n"
        "                         final dizendo UTC)\n"
        "  --today                o instante atual em tempo GPS (relógio do sistema\n"
        "                         mais os segundos bissextos); é o modo sem\n"
        "                         argumentos. Com HORA, a data de hoje nessa hora\n"
        "  --week S --day D       o dia D (0 = domingo a 6 = sábado) da semana GPS S\n"
        "                         (0 a ", lastWeek, ")\n"
        "  --week S --sow SEG     o segundo SEG (0 a ", lastSecondOfWeek, ", com fração) da\n"
        "                         semana GPS S\n"
        "  --week10 S --rollover N --sow SEG\n"
        "                         a semana de 10 bits S (0 a 1023) após N viradas,\n"
        "                         como os receptores a dão\n"
        "  --year A --doy N       o dia N (1 a ", daysPerLeapYear, ") do ano A; com --sod SEG, SEG\n"
        "                         segundos desde o início do dia (86400 e mais só\n"
        "                         num dia com segundo bissexto inserido)\n"
        "  --mjd N[.F]            a data juliana modificada (", epochModifiedJulianDay, " = ",
        epochDate, "); com\n"
        "                         fração, a parte do dia, sem HORA\n"
        "  --jd N[.F]             a data juliana (o dia começa ao meio-dia)\n"
        "  --gps-seconds N[.F]    segundos desde ", epochDate, " 00:00:00 GPS\n"
        "  --unix N[.F]           tempo Unix (POSIX): segundos UTC desde 1970-01-01\n"
        "                         sem os segundos bissextos; nenhum valor nomeia\n"
        "                         23:59:60, que o Unix conta como o 00:00:00 seguinte\n"
        "  --from DATA --to DATA  um registro por dia, de uma data à outra, inclusive\n"
        "  -                      lê da entrada padrão uma DATA [HORA] por linha (ou\n"
        "                         DATAThora, ou a época RINEX \"2022 11 27 12 00\n"
        "                         0.0000000\") e escreve um registro por linha;\n"
        "                         linhas em branco são puladas. Lê também as linhas\n"
        "                         de época dos arquivos RINEX 2, 3 e 4, cada campo\n"
        "                         nas colunas do formato: as de observação e a\n"
        "                         primeira de um registro de navegação RINEX 2, na\n"
        "                         escala de --scale,\n"
        "                           \" 22 11 27 12  0  0.0000000  0 12G01G02\"\n"
        "                           \"> 2022 11 27 12 00  0.0000000  0 12\"\n"
        "                           \" 1 22 11 27 12  0  0.0 ...\"\n"
        "                         e a primeira de um registro de navegação RINEX 3\n"
        "                         e 4, na escala do seu sistema (BeiDou em BDT,\n"
        "                         GLONASS em UTC; uma --scale diferente é recusada)\n"
        "                           \"G01 2022 11 27 12 00 00 ...\"\n"
        "  --month AAAA-MM        a folha do mês: uma linha por semana GPS, com o\n"
        "                         número da semana, os dias de domingo a sábado e,\n"
        "                         sob cada dia, o dia do ano; hoje em destaque num\n"
        "                         terminal (salvo com TERM=dumb ou NO_COLOR). Com\n"
        "                         json, csv, --products ou --template, um registro\n"
        "                         por dia do mês\n"
        "  --year A               as doze folhas do ano (sem --doy); com json, csv,\n"
        "                         --products ou --template, um registro por dia\n"
        "  --span ARQUIVO...      o intervalo das épocas de cada arquivo: observação\n"
        "                         RINEX 2.11, 3 ou 4 (também Hatanaka), navegação\n"
        "                         RINEX, órbita SP3-c ou SP3-d, relógio RINEX 3; com\n"
        "                         gzip, compress (.Z) ou bzip2 (ver abaixo)\n"
        "Páginas para imprimir (--format pdf ou svg, com --month ou --year):\n"
        "  o ano numa página, os doze meses com a semana GPS à esquerda de cada\n"
        "  linha e o dia do ano sob cada dia; o mês numa página para escrever, cada\n"
        "  dia com o dia do ano e o MJD, cada semana inteira (os dias dos meses\n"
        "  vizinhos em cinza). Sábados e domingos à parte. Ao pé, GPS-UTC e a\n"
        "  validade da lista (sem ela, \"desconhecido\", com um aviso) e a próxima\n"
        "  volta a 0 da semana de 10 bits. Em Liberation Sans (fonts-liberation),\n"
        "  regular e negrito, embutida. O PDF tem a data de SOURCE_DATE_EPOCH, ou\n"
        "  1980-01-06: a mesma página dá os mesmos bytes. A página vai para a saída\n"
        "  padrão, que não pode ser um terminal: redirecione-a para um arquivo.\n"
        "  Quem a desenha é /usr/libexec/orbivane/orbivane-calendar-page.\n"
        "  --paper PAPEL          a4 (padrão) ou letter, sempre em paisagem\n"
        "Opções:\n"
        "  HORA                   HH:MM:SS ou HH:MM:SS.F, F de 1 a 9 algarismos, para\n"
        "                         cada dia (padrão 00:00:00)\n"
        "  --scale NOME           a escala em que DATA, HORA, --year/--doy/--sod,\n"
        "                         --mjd e --jd são lidos (padrão gps; ver abaixo)\n"
        "  --utc                  o mesmo que --scale utc; 23:59:60 só no fim de um\n"
        "                         dia com segundo bissexto inserido\n"
        "  --out-scale NOME       a escala em que o registro escreve a data, a hora,\n"
        "                         o dia do ano, os dias e datas julianos, os segundos\n"
        "                         do dia e o ano decimal (padrão gps); as semanas e\n"
        "                         os segundos da semana ficam cada um no seu sistema\n"
        "  --add SEGUNDOS         desloca o instante (negativo e com fração também)\n"
        "                         antes de escrevê-lo; conta cada segundo que passa,\n"
        "                         o segundo bissexto inserido também\n"
        "  --format FORMATO       text (padrão), json ou csv; pdf ou svg, as páginas\n"
        "  --products [all-names] no lugar do registro, todos os produtos IGS do\n"
        "                         dia, com os nomes que o IGS usa na semana (longos\n"
        "                         a partir da semana ", firstLongNameWeek, "); all-names dá os dois\n"
        "                         nomes. É marcada a emissão ultrarrápida mais\n"
        "                         recente que o IGS costuma ter publicado até a hora\n"
        "  --best                 no lugar do registro, a melhor órbita e o melhor\n"
        "                         relógio do IGS para o instante que o IGS costuma\n"
        "                         ter publicado até agora (relógio do sistema):\n"
        "                         finais, senão rápidos, senão a emissão\n"
        "                         ultrarrápida publicada que cobre o instante\n"
        "  --archive LISTA        ",
    });
    // NOLINTEND(bugprone-suspicious-missing-comma)
    // clang-format on
}

// The options after --archive, and the calendar's rules, with its bounds
// written from their constants.
void AppendLaterOptions(std::string& out) {
    const std::string epochDate = IsoDateText(gps::EpochDate);
    const std::string lastDate = IsoDateText(gps::LastDate);
    // The help's lines are adjacent literals, joined on purpose.
    // clang-format off
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    AppendPieces(out, {
        "  --product CHAVES       com --products ou --best, só os produtos dessas\n"
        "                         chaves, separadas por vírgulas (ver product abaixo)\n"
        "  --fetch PASTA          baixa os arquivos que --products ou --best listam\n"
        "                         para PASTA/WWWW/nome, verificados (ver abaixo)\n"
        "  --uncompress           com --fetch, também o arquivo descomprimido ao lado\n"
        "  --quiet                com --fetch, sem o progresso na saída de erros\n"
        "  --jobs N               com --fetch, transferências ao mesmo tempo (1 a\n"
        "                         16, padrão 4; no máximo duas por servidor)\n"
        "  --margin SEGUNDOS      com --span, alarga cada intervalo dos dois lados\n"
        "                         (0 a 604800, uma semana, com fração; ver abaixo)\n"
        "  --template TEXTO       no lugar do registro, TEXTO com as palavras-chave\n"
        "                         abaixo trocadas; uma linha por modelo e por dia\n"
        "                         (repetível; só em text)\n"
        "  --station NOME         a estação de %r (repetível: uma linha por estação)\n"
        "  --help, -h             esta ajuda\n"
        "  --version              a versão\n"
        "  --                     fim das opções\n"
        "Cada opção com valor também se escreve --opção=valor. Os números levam só\n"
        "algarismos, sem sinal nem espaços (--add aceita um -), e os que dizem\n"
        "segundos até nove casas decimais depois de um ponto: mais é recusado,\n"
        "nunca arredondado.\n"
        "\n"
        "Calendário: o gregoriano proléptico da ISO 8601, de ", epochDate, " a\n",
        lastDate, "; o tempo GPS começa em ", epochDate, " 00:00:00 (semana 0,\n"
        "segundo 0). Sem ESCALA, datas e horas são tempo GPS, sem fuso horário nem\n"
        "segundos bissextos. Nada é corrigido: uma data, hora ou número fora das\n"
        "regras é recusado com uma mensagem na saída de erros.\n"
        "\n"
        "Escalas de tempo (--scale, --out-scale), cada uma diante do tempo GPS:\n"
    });
    // NOLINTEND(bugprone-suspicious-missing-comma)
    // clang-format on
}

// How UTC is found, and the formats.
void AppendUtcAndFormats(std::string& out) {
    // The help's lines are adjacent literals, joined on purpose.
    // clang-format off
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    AppendPieces(out, {
        "\n"
        "UTC: GPS-UTC vem da lista do IERS que o pacote tzdata instala\n"
        "(leap-seconds.list na pasta $TZDIR, ou /usr/share/zoneinfo), como\n"
        "TAI-UTC - 19 s; a lista só é lida quando é preciso e é conferida pela sua\n"
        "linha de verificação (#h). Para um instante depois da validade da lista,\n"
        "um aviso. Sem uma lista íntegra, utc e glonass, --unix e --today falham\n"
        "e os outros modos deixam os valores UTC vazios, com um aviso.\n"
        "\n"
        "Formatos:\n"
        "  text  para um registro, um valor por linha, com o seu rótulo; para\n"
        "        vários, uma linha por registro com os valores na ordem abaixo,\n"
        "        separados por um espaço. Datas DD/MM/AAAA; \"-\" onde não há valor.\n"
        "  json  um objeto JSON (UTF-8) por linha, um por registro, com as chaves\n"
        "        abaixo; números sem aspas, null onde não há valor. Datas\n"
        "        AAAA-MM-DD. gps_seconds passa de 2^53 por volta do ano\n"
        "        285.000.000: daí em diante um leitor de JSON que guarda números\n"
        "        em double perde os seus últimos algarismos.\n"
        "  csv   uma linha de cabeçalho com as chaves abaixo e uma linha por\n"
        "        registro; campo vazio onde não há valor. Datas AAAA-MM-DD.\n"
        "\n"
        "Valores, nesta ordem (chave em json e csv, rótulo em text):\n",
    });
    // NOLINTEND(bugprone-suspicious-missing-comma)
    // clang-format on
}

// The notes after the list of values.
void AppendValueNotes(std::string& out) {
    const std::string firstLongNameWeek = NumberText(igs::FirstLongNameWeek);
    // The help's lines are adjacent literals, joined on purpose.
    // clang-format off
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    AppendPieces(out, {
        "Os nomes longos existem a partir da semana GPS ", firstLongNameWeek, " (2022-11-27), o da\n"
        "predita a partir de 2022-11-28, datado da véspera, onde o arquivo começa;\n"
        "a semana Galileo (GPS - 1024) a partir de 1999-08-22; o tempo BeiDou, 14 s\n"
        "atrás do GPS, a partir de 2006-01-01 00:00:00 UTC. Os valores UTC mostram\n"
        "23:59:60 durante um segundo bissexto inserido.\n"
        "Horas e segundos levam a fração do instante quando ele tem uma\n"
        "(12:34:56.789, 43200.5) e nenhuma quando não tem. A data juliana, a\n"
        "juliana modificada e o ano decimal levam as casas decimais que bastam\n"
        "para lê-los de volta no mesmo nanossegundo, e não mais; num dia com\n"
        "segundo bissexto, a fração do dia é a parte desse dia de 86401 s. O ano\n"
        "decimal dá a cada dia do ano a mesma parte, como o decimalyear do\n"
        "astropy. unix_seconds escreve 23:59:60 como o 00:00:00 seguinte, como o\n"
        "Unix o conta.\n",
    });
    // NOLINTEND(bugprone-suspicious-missing-comma)
    // clang-format on
}

// The first sentences on --products, before its product keys and issue
// hours, which come from the product table, and after them; wrapped as
// one paragraph.
constexpr std::string_view ProductsLead =
    "Produtos (--products), em json e csv um registro por produto e nome com as "
    "chaves date, time, gps_week, gps_day_of_week, day_of_year, week_folder, product (";
constexpr std::string_view ProductsIssueHours = "), issue_hour (";
constexpr std::string_view ProductsTail =
    " nos ultrarrápidos), naming (short ou long), file_name e latest_issue (true na emissão "
    "ultrarrápida mais recente até a hora). O nome longo de um produto ultrarrápido começa 24 h "
    "antes da sua emissão; as emissões de 2022-11-27 só têm nomes curtos.";

constexpr std::string_view ProductsAfterKeys =
    "Cada arquivo vem com a pasta da semana que o contém (WWWW/nome no texto,\n"
    "week_folder em json e csv): a semana da data do nome, que nos domingos é a\n"
    "anterior para os nomes longos ultrarrápidos. availability diz se o nome é\n"
    "um arquivo (file), se está numa forma que o IGS não usou nesse dia\n"
    "(naming_not_used, com all-names; sem week_folder, entre parênteses no\n"
    "texto) ou se o produto ainda não era publicado (not_yet_published, sem\n"
    "week_folder nem file_name; no texto \"publicado a partir de\" e o dia);\n"
    "first_day é o primeiro dia do produto: órbita e ERP finais 1992-06-14,\n"
    "rápidos 1996-06-30, ultrarrápidos 2000-03-05 (as emissões de 06 h e 18 h\n"
    "2008-03-18), relógios rápido e final de 5 min 2000-11-05, final de 30 s\n"
    "2008-12-14. Antes de 1992-06-14 o texto é uma só linha.\n"
    "latest_issue marca a emissão ultrarrápida mais recente que o IGS costuma\n"
    "ter publicado até a hora; usually_published é quando o IGS costuma\n"
    "publicar o arquivo (UTC): uma emissão ultrarrápida 3 h depois da sua\n"
    "hora, os rápidos 17 h depois do fim do dia, os finais 13 dias depois do\n"
    "fim da semana GPS; são prazos típicos, não garantidos.\n"
    "Com --best, o relógio final é o de 30 s, ou antes de 2008-12-14 o de 5 min;\n"
    "em json e csv um registro para a órbita e um para o relógio,\n"
    "com as chaves date, time, role (orbit ou clock), product, issue_hour,\n"
    "naming, week_folder, file_name e usually_published (null sem arquivo).\n"
    "Uma órbita ultrarrápida traz também os relógios: sem arquivo de relógio\n"
    "publicado, o relógio é o arquivo da órbita.\n"
    "\n"
    "Palavras-chave de --template:\n";

constexpr std::string_view TemplateExamples =
    "Exemplos:\n"
    "  --template %r00BRA_R_%Y%n0000_01D_30S_MO.crx.gz --station BRAZ\n"
    "  --template BRDC00IGS_R_%Y%n0000_01D_MN.rnx.gz\n"
    "  --template IGS0OPSFIN_%Y%n0000_01D_02H_GIM.INX.gz\n"
    "  --template COD0OPSFIN_%Y%n0000_01D_05M_ORB.SP3.gz\n"
    "  --template %W/igs%W%D.sp3.Z\n";

// --print, and the keywords that it adds to those of --template.
constexpr std::string_view PrintFormats =
    "\n"
    "Linhas formatadas (--print FORMATO, só em text; não vai com --products,\n"
    "--best, --template nem --station): no lugar do registro, uma linha por\n"
    "instante, o FORMATO com as palavras-chave de --template trocadas, menos\n"
    "%r; as do calendário na escala de --out-scale. As palavras-chave\n"
    "abaixo valem em --print e em --template (no instante GPS), cada uma como\n"
    "o registro a escreve, exata, \"-\" onde não há valor; as letras são as do\n"
    "GNSSTk onde estão livres:\n";

constexpr std::string_view BracesAndWidths =
    "Uma palavra-chave entre chaves termina na chave, para que qualquer letra\n"
    "a siga: %{h}a é a hora e um a, %{L}g a semana Galileo e um g. As larguras\n"
    "são fixas: cada palavra-chave escreve sempre os seus algarismos, e uma\n"
    "largura do printf (%03j, %2d) é recusada.\n";
constexpr std::string_view GnsstkOtherLead = "Letras do GNSSTk que aqui escrevem outra coisa:";
constexpr std::string_view GnsstkMissingLead = "Letras do GNSSTk que não há aqui:";

constexpr std::string_view PrintExample =
    "Exemplo:\n"
    "  orbivane-cli --print '%Y %n %s %J %U' 2022-11-27 12:34:56.789\n"
    "  2022 331 45296.789 2459911.0242683912037 1669552478.789\n";

// The rows of a keyword list: the width in columns of each cell before a
// row's last, a 0 ending the row sooner. Keywords past the rows get a row
// each.
constexpr std::size_t CellsPerRow = 4;
using KeywordRow = std::array<std::size_t, CellsPerRow - 1>;
// clang-format off
constexpr std::array<KeywordRow, 6> DownloadKeywordRows{{
    {31, 14, 11},
    {11, 13, 14},
    {40,  0,  0},
    {40,  0,  0},
    {28,  0,  0},
    {28, 26,  0},
}};
constexpr std::array<KeywordRow, 6> ValueKeywordRows{{
    {28, 23, 0},
    {28, 23, 0},
    {28, 23, 0},
    {28, 23, 0},
    {28,  0, 0},
    {28,  0, 0},
}};
// clang-format on

// The description of each scale, in the help's words; a line break in it
// continues under the first line.
struct ScaleHelp {
    scales::TimeScale Scale;
    std::string_view Help;
};
constexpr std::array<ScaleHelp, 8> ScaleHelps{{
    {scales::TimeScale::Gps, "o tempo GPS"},
    {scales::TimeScale::Utc, "UTC, pela lista de segundos bissextos"},
    {scales::TimeScale::Tai, "TAI = GPS + 19 s"},
    {scales::TimeScale::Tt, "TT = TAI + 32,184 s"},
    {scales::TimeScale::Glonass,
     "UTC + 3 h, com os segundos bissextos da UTC (o seu 23:59:60 é\n02:59:60, hora de Moscou)"},
    {scales::TimeScale::Galileo, "o tempo Galileo, igual ao GPS"},
    {scales::TimeScale::BeiDou, "o tempo BeiDou = GPS - 14 s"},
    {scales::TimeScale::Qzss, "o tempo QZSS, igual ao GPS"},
}};

constexpr std::string_view ArchiveOptionLead = "centros de dados globais do IGS (";
constexpr std::string_view ArchiveOptionTail =
    ") ou raízes de espelhos (https://, http:// ou ftp://), separados por vírgulas: com --products ou --best, "
    "cada arquivo como o seu endereço no primeiro (nada é baixado); com --fetch, a ordem em que são tentados";
constexpr std::size_t OptionTextColumn = 25;
constexpr std::string_view ListLastJoin = "ou";

constexpr std::string_view ArchivesHead =
    "\n"
    "Centros de dados de --archive, cada um com a raiz das suas pastas de\n"
    "semana (conferidas em 2026-12-16 nas fontes públicas citadas no código;\n"
    "o cddis pede login Earthdata); com --archive, json e csv dão o endereço\n"
    "na chave url:\n";
constexpr std::size_t ArchiveNameWidth = 7;

constexpr std::string_view FetchHead =
    "\n"
    "Baixar (--fetch): cada arquivo que --products (sem all-names) ou --best\n"
    "lista, uma vez só, vai para PASTA/WWWW/nome (as pastas são criadas), do\n"
    "primeiro centro de dados que der um arquivo bom. Ele é baixado com um\n"
    "nome temporário na mesma pasta e só depois de verificado toma o seu nome:\n"
    "a lista de checksums da pasta, onde o centro publica uma (SHA512SUMS numa\n"
    "raiz de espelho); descomprimido por inteiro; o cabeçalho: órbita SP3 com\n"
    "a primeira época que o nome diz, relógio RINEX, ERP. Uma página HTML, um\n"
    "arquivo truncado ou outro produto é recusado e o próximo centro é\n"
    "tentado; falhas passageiras, algumas vezes antes. Um arquivo que já está\n"
    "na pasta e é bom fica (present); um download interrompido é retomado.\n"
    "Sem --archive: bkg (HTTPS), ign, esa e, por último, cddis, só quando o\n"
    "netrc ($NETRC, ou ~/.netrc) tem a linha \"machine urs.earthdata.nasa.gov\n"
    "login USUÁRIO password SENHA\" (o login Earthdata que o cddis pede).\n"
    "Uma linha (text) ou um registro (json, csv) por arquivo, na ordem da\n"
    "listagem, assim que ele e os anteriores terminam, com as chaves date (o\n"
    "dia do arquivo), product, issue_hour, week_folder, file_name, path,\n"
    "archive, outcome (fetched, present, not_yet_published, not_found ou\n"
    "failed), bytes, usually_published, reason e uncompressed_path. Num\n"
    "terminal, sem --quiet, o progresso numa linha da saída de erros. Quem\n"
    "baixa é o módulo orbivane-fetch.so da pasta de bibliotecas do pacote,\n"
    "carregado só quando há o que baixar.\n";

constexpr std::string_view SpanHead =
    "\n"
    "Arquivos (--span): cada argumento é um arquivo, reconhecido pelo conteúdo,\n"
    "não pelo nome, e lido uma vez, de ponta a ponta, em memória constante. Um\n"
    "registro por arquivo: o tipo e a versão, a compressão, a escala do\n"
    "arquivo, a primeira e a última época nela e em tempo GPS, o intervalo, o\n"
    "número de épocas, o marcador ou o número de satélites quando o cabeçalho\n"
    "os dá, e os dias GPS que o intervalo toca (semana/dia); json e csv com\n"
    "as chaves file, kind, version, compression, scale, first_date,\n"
    "first_time, last_date, last_time, first_gps_date, first_gps_time,\n"
    "last_gps_date, last_gps_time, interval_s, epochs, marker, satellites,\n"
    "margin_s, first_gps_week, first_gps_day_of_week, last_gps_week,\n"
    "last_gps_day_of_week e notes. Um arquivo recusado (de outro tipo, cortado\n"
    "no meio, com uma época fora de ordem) é dito com a sua linha, e os outros\n"
    "ainda são lidos. Com --products, os produtos de cada dia que os\n"
    "intervalos tocam, uma vez só; com --best, os da última época de cada\n"
    "arquivo; com --fetch também, esses arquivos baixados. Por que --margin:\n"
    "uma órbita perto da meia-noite é interpolada com épocas dos dois lados, e\n"
    "pede o arquivo do dia vizinho; uma margem de uma hora (--margin 3600) ou\n"
    "de algumas épocas da órbita traz esse dia também. Para PPP, numa linha:\n"
    "  orbivane-cli --best --span estacao.crx.gz --fetch produtos/\n"
    "Quem lê é o módulo orbivane-formats.so da pasta de bibliotecas do\n"
    "pacote, carregado só por --span.\n";

constexpr std::string_view ExitCodes =
    "\n"
    "Códigos de saída: 0 sucesso (com --fetch, todo arquivo pedido está na\n"
    "pasta, verificado); 1 falha da máquina ou da rede: a saída padrão não\n"
    "pôde ser escrita, a entrada padrão não pôde ser lida, a lista de segundos\n"
    "bissextos que um valor UTC exige não pôde ser lida ou não cobre o\n"
    "instante, o relógio do sistema marca um instante antes do tempo GPS\n"
    "(--today, --best), a memória acabou, a página não pôde ser desenhada\n"
    "(sem a fonte Liberation Sans ou seu negrito, por falha do cairo, ou sem\n"
    "o programa que desenha as páginas), um arquivo de --fetch falhou em todo\n"
    "centro de dados, um arquivo de --span não pôde ser aberto ou lido, ou o\n"
    "módulo que baixa ou o que lê arquivos não pôde ser carregado; 2\n"
    "argumento, data, hora, linha de entrada ou arquivo de --span recusado, ou\n"
    "página pedida para um terminal; 3 com --fetch, nenhum arquivo falhou, mas\n"
    "algum ainda não foi publicado (not_yet_published) ou não está em nenhum\n"
    "centro de dados (not_found).\n";

constexpr std::string_view KeyIndent = "  ";
constexpr std::size_t KeyLabelGap = 2;
constexpr std::size_t ScaleNameGap = 2;

// Every value of the record, with its key and its label, in the record's
// order.
void AppendValues(std::string& out) {
    std::size_t widestKey = 0;
    for (const ReportColumn& column : ReportColumns()) {
        widestKey = std::max(widestKey, column.Key.size());
    }
    for (const ReportColumn& column : ReportColumns()) {
        out.append(KeyIndent)
            .append(column.Key)
            .append(widestKey - column.Key.size() + KeyLabelGap, ' ')
            .append(column.Label)
            .push_back('\n');
    }
}

// The names come from the scales' own table, so that a scale added there
// appears here, even before its description is written.
void AppendScales(std::string& out) {
    std::size_t widestName = 0;
    for (const scales::ScaleName& scale : scales::ScaleNames()) {
        widestName = std::max(widestName, scale.Key.size());
    }
    const std::size_t helpColumn = KeyIndent.size() + widestName + ScaleNameGap;
    for (const scales::ScaleName& scale : scales::ScaleNames()) {
        out.append(KeyIndent).append(scale.Key).append(widestName - scale.Key.size() + ScaleNameGap, ' ');
        const auto help = std::ranges::find(ScaleHelps, scale.Scale, &ScaleHelp::Scale);
        std::string_view text = help == ScaleHelps.end() ? std::string_view{} : help->Help;
        for (std::size_t lineBreak = text.find('\n'); lineBreak != std::string_view::npos;
             lineBreak = text.find('\n')) {
            out.append(text.substr(0, lineBreak + 1)).append(helpColumn, ' ');
            text.remove_prefix(lineBreak + 1);
        }
        out.append(text).push_back('\n');
    }
}

// Takes keywords and the rows to lay them out in.
void AppendKeywordRows(std::string& out, std::span<const TemplateKeyword> keywords, std::span<const KeywordRow> rows) {
    std::size_t next = 0;
    for (std::size_t row = 0; next < keywords.size(); ++row) {
        out.append(KeyIndent);
        for (std::size_t cell = 0; next < keywords.size(); ++cell) {
            const TemplateKeyword& keyword = keywords[next++];
            const std::string text = std::string(keyword.Spelling) + " " + std::string(keyword.Help);
            out.append(text);
            const std::size_t width = row < rows.size() && cell < rows[row].size() ? rows[row][cell] : 0;
            if (width == 0 || next == keywords.size()) {
                break;
            }
            out.append(std::max<std::size_t>(width, DisplayWidth(text) + 1) - DisplayWidth(text), ' ');
        }
        out.push_back('\n');
    }
}

// The letters of GNSSTk that mean another thing here, then those that
// are no keyword here, each with what GNSSTk writes and the keyword for
// that value here.
void AppendGnsstkLetters(std::string& out) {
    for (const bool keywordHere : {true, false}) {
        std::vector<std::string> items;
        for (const GnsstkLetter& letter : GnsstkLetters()) {
            if (IsKeyword(letter.Spelling) != keywordHere) {
                continue;
            }
            std::string item = std::string(letter.Spelling) + " (" + std::string(letter.There);
            item.append(letter.Here.empty() ? ")" : "; aqui " + std::string(letter.Here) + ")");
            items.push_back(std::move(item));
        }
        AppendWrapped(
            out, std::string(keywordHere ? GnsstkOtherLead : GnsstkMissingLead) + " " + JoinedList(items, {}) + ".", 0);
    }
}

void AppendArchiveOption(std::string& out) {
    AppendWrapped(out, std::string(ArchiveOptionLead) + ArchiveNamesListed() + std::string(ArchiveOptionTail),
                  OptionTextColumn);
}

void AppendProducts(std::string& out) {
    std::vector<std::string> keys;
    for (const igs::ProductDescription& product : igs::Products()) {
        keys.emplace_back(product.Key);
    }
    std::vector<std::string> hours;
    hours.reserve(igs::UltraRapidIssueHours.size());
    for (const std::int32_t hour : igs::UltraRapidIssueHours) {
        hours.push_back(NumberText(hour));
    }
    out.push_back('\n');
    AppendWrapped(out,
                  std::string(ProductsLead) + JoinedList(keys, {}) + std::string(ProductsIssueHours) +
                      JoinedList(hours, ListLastJoin) + std::string(ProductsTail),
                  0);
    out.append(ProductsAfterKeys);
}

void AppendArchives(std::string& out) {
    out.append(ArchivesHead);
    for (const igs::ArchiveRoot& archive : igs::ArchiveRoots()) {
        out.append(KeyIndent).append(archive.Name).append(ArchiveNameWidth - archive.Name.size(), ' ');
        out.append(archive.Root).push_back('\n');
    }
}

}  // namespace

// Every list that a table holds is written from it, so that the help
// cannot name a value, product, keyword, scale or data centre that the
// program lacks, nor miss one.
void AppendHelp(std::string& out) {
    AppendUsage(out);
    AppendArchiveOption(out);
    AppendLaterOptions(out);
    AppendScales(out);
    AppendUtcAndFormats(out);
    AppendValues(out);
    AppendValueNotes(out);
    AppendProducts(out);
    AppendKeywordRows(out, DownloadKeywords(), DownloadKeywordRows);
    out.append(TemplateExamples).append(PrintFormats);
    AppendKeywordRows(out, ValueKeywords(), ValueKeywordRows);
    out.append(BracesAndWidths);
    AppendGnsstkLetters(out);
    out.append(PrintExample);
    AppendArchives(out);
    out.append(FetchHead);
    out.append(SpanHead);
    out.append(ExitCodes);
}

void AppendVersion(std::string& out) {
    out.append(ProgramName).append(" ").append(Version).push_back('\n');
}

}  // namespace orbivane::cli
