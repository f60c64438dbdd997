#include "cli/HelpText.h"

#include "cli/ReportColumns.h"
#include "gnss/GpsInstant.h"
#include "gnss/IgsArchives.h"
#include "gnss/IgsProducts.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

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

// The help before the list of values, with the bounds of the calendar
// written from their constants.
void AppendUsage(std::string& out) {
    const std::string epochDate = IsoDateText(gps::EpochDate);
    const std::string lastDate = IsoDateText(gps::LastDate);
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
        "     orbivane-cli --month AAAA-MM | --year A\n"
        "     orbivane-cli --month AAAA-MM | --year A --format pdf|svg\n"
        "                  [--paper a4|letter] > ARQUIVO\n"
        "     orbivane-cli --help | --version\n"
        "ESCALA é --scale NOME ou --utc. Todas as formas aceitam --format FORMATO,\n"
        "--out-scale NOME e --add SEGUNDOS e, no lugar do registro, --products\n"
        "[all-names] ou --best [--archive NOME], --template TEXTO [--station\n"
        "NOME] ou --print FORMATO.\n"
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
        "                         linhas em branco são puladas\n"
        "  --month AAAA-MM        a folha do mês: uma linha por semana GPS, com o\n"
        "                         número da semana, os dias de domingo a sábado e,\n"
        "                         sob cada dia, o dia do ano; hoje em destaque num\n"
        "                         terminal (salvo com TERM=dumb ou NO_COLOR). Com\n"
        "                         json, csv, --products ou --template, um registro\n"
        "                         por dia do mês\n"
        "  --year A               as doze folhas do ano (sem --doy); com json, csv,\n"
        "                         --products ou --template, um registro por dia\n"
        "Páginas para imprimir (--format pdf ou svg, com --month ou --year):\n"
        "  o ano numa página, os doze meses com a semana GPS à esquerda de cada\n"
        "  linha e o dia do ano sob cada dia; o mês numa página para escrever, cada\n"
        "  dia com o dia do ano e o MJD. Em Liberation Sans (fonts-liberation),\n"
        "  embutida. A página vai para a saída padrão, que não pode ser um\n"
        "  terminal: redirecione-a para um arquivo.\n"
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
        "  --archive NOME         com --products ou --best, cada arquivo como o seu\n"
        "                         endereço num centro de dados global do IGS: bkg,\n"
        "                         cddis, esa ou ign (nada é baixado)\n"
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
        "  gps      o tempo GPS\n"
        "  utc      UTC, pela lista de segundos bissextos\n"
        "  tai      TAI = GPS + 19 s\n"
        "  tt       TT = TAI + 32,184 s\n"
        "  glonass  UTC + 3 h, com os segundos bissextos da UTC (o seu 23:59:60 é\n"
        "           02:59:60, hora de Moscou)\n"
        "  galileo  o tempo Galileo, igual ao GPS\n"
        "  beidou   o tempo BeiDou = GPS - 14 s\n"
        "  qzss     o tempo QZSS, igual ao GPS\n"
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
        "segundo bissexto, a fração é a parte desse dia de 86401 s. unix_seconds\n"
        "escreve 23:59:60 como o 00:00:00 seguinte, como o Unix o conta.\n",
    });
    // NOLINTEND(bugprone-suspicious-missing-comma)
    // clang-format on
}

constexpr std::string_view ProductsAndTemplates =
    "\n"
    "Produtos (--products), em json e csv um registro por produto e nome com as\n"
    "chaves date, time, gps_week, gps_day_of_week, day_of_year, week_folder,\n"
    "product (final_orbit, rapid_orbit, ultra_rapid_orbit, final_clock,\n"
    "rapid_clock, final_erp, rapid_erp, ultra_rapid_erp), issue_hour (0, 6, 12 ou\n"
    "18 nos ultrarrápidos), naming (short ou long), file_name e latest_issue\n"
    "(true na emissão ultrarrápida mais recente até a hora). O nome longo de um\n"
    "produto ultrarrápido começa 24 h antes da sua emissão; as emissões de\n"
    "2022-11-27 só têm nomes curtos.\n"
    "Cada arquivo vem com a pasta da semana que o contém (WWWW/nome no texto,\n"
    "week_folder em json e csv): a semana da data do nome, que nos domingos é a\n"
    "anterior para os nomes longos ultrarrápidos. availability diz se o nome é\n"
    "um arquivo (file), se está numa forma que o IGS não usou nesse dia\n"
    "(naming_not_used, com all-names; sem week_folder, entre parênteses no\n"
    "texto) ou se o produto ainda não era publicado (not_yet_published, sem\n"
    "week_folder nem file_name; no texto \"publicado a partir de\" e o dia);\n"
    "first_day é o primeiro dia do produto: órbita e ERP finais 1992-06-14,\n"
    "rápidos 1996-06-30, ultrarrápidos 2000-03-05 (as emissões de 06 h e 18 h\n"
    "2008-03-18), relógios 2000-11-05. Antes de 1992-06-14 o texto é uma só\n"
    "linha.\n"
    "latest_issue marca a emissão ultrarrápida mais recente que o IGS costuma\n"
    "ter publicado até a hora; usually_published é quando o IGS costuma\n"
    "publicar o arquivo (UTC): uma emissão ultrarrápida 3 h depois da sua\n"
    "hora, os rápidos 17 h depois do fim do dia, os finais 13 dias depois do\n"
    "fim da semana GPS; são prazos típicos, não garantidos.\n"
    "Com --best, em json e csv um registro para a órbita e um para o relógio,\n"
    "com as chaves date, time, role (orbit ou clock), product, issue_hour,\n"
    "naming, week_folder, file_name e usually_published (null sem arquivo).\n"
    "Uma órbita ultrarrápida traz também os relógios: sem arquivo de relógio\n"
    "publicado, o relógio é o arquivo da órbita.\n"
    "\n"
    "Palavras-chave de --template:\n"
    "  %Y ano (4 algarismos ou mais)  %y ano (2)    %m mês     %d dia\n"
    "  %h hora    %M minuto    %S segundo    %n dia do ano (3 algarismos)\n"
    "  %W semana GPS (4 algarismos ou mais)    %D dia GPS da semana (0 a 6)\n"
    "  %H letra da hora, a (00 h) a x (23 h)   %ha hora em blocos de 3 h\n"
    "  %hb hora em blocos de 6 h   %hc hora em blocos de 12 h\n"
    "  %t minuto em blocos de 15   %r estação de --station   %% sinal %\n"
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
    "timeconvert do GNSSTk onde estão livres:\n"
    "  %f segundo com a fração     %F semana GPS          %w dia GPS da semana\n"
    "  %g segundos da semana GPS   %G semana de 10 bits   %E viradas da semana\n"
    "  %s segundos do dia          %J data juliana        %v ano decimal\n"
    "  %Q data juliana modificada  %U segundos Unix       %P nome da escala\n"
    "  %L semana Galileo           %Lg seus segundos da semana\n"
    "  %B semana BeiDou            %Bg seus segundos da semana\n"
    "Exemplo:\n"
    "  orbivane-cli --print '%Y %n %s %J %U' 2022-11-27 12:34:56.789\n"
    "  2022 331 45296.789 2459911.0242683912037 1669552478.789\n";

constexpr std::string_view ArchivesHead =
    "\n"
    "Centros de dados de --archive, cada um com a raiz das suas pastas de\n"
    "semana (conferidas em 2026-12-16 nas fontes públicas citadas no código;\n"
    "o cddis pede login Earthdata); com --archive, json e csv dão o endereço\n"
    "na chave url:\n";
constexpr std::size_t ArchiveNameWidth = 7;

constexpr std::string_view ExitCodes =
    "\n"
    "Códigos de saída: 0 sucesso; 1 a saída padrão não pôde ser escrita, ou a\n"
    "lista de segundos bissextos que um valor UTC exige não pôde ser lida; 2\n"
    "argumento, data, hora ou linha de entrada recusada, ou página pedida para\n"
    "um terminal.\n";

constexpr std::string_view KeyIndent = "  ";
constexpr std::size_t KeyLabelGap = 2;

}  // namespace

void AppendHelp(std::string& out) {
    AppendUsage(out);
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
    AppendValueNotes(out);
    out.append(ProductsAndTemplates).append(PrintFormats).append(ArchivesHead);
    for (const igs::ArchiveRoot& archive : igs::ArchiveRoots()) {
        out.append(KeyIndent).append(archive.Name).append(ArchiveNameWidth - archive.Name.size(), ' ');
        out.append(archive.Root).push_back('\n');
    }
    out.append(ExitCodes);
}

void AppendVersion(std::string& out) {
    out.append(ProgramName).append(" ").append(Version).push_back('\n');
}

}  // namespace orbivane::cli
