#include "cli/HelpText.h"

#include "cli/ReportColumns.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr std::string_view Usage =
    "Uso: orbivane-cli [DATA [HORA]] [--format FORMATO]\n"
    "     orbivane-cli --today [HORA] [--format FORMATO]\n"
    "     orbivane-cli --week S --day D [HORA] [--format FORMATO]\n"
    "     orbivane-cli --year A --doy N [HORA] [--format FORMATO]\n"
    "     orbivane-cli --from DATA --to DATA [HORA] [--format FORMATO]\n"
    "     orbivane-cli --help\n"
    "\n"
    "O calendário GPS do Orbivane para scripts. Para uma data e uma hora, lidas\n"
    "em tempo GPS como na janela (sem fuso horário nem segundos bissextos),\n"
    "mostra a semana GPS, o dia GPS da semana, o dia do ano, o dia da semana, o\n"
    "dia juliano, o dia juliano modificado (MJD, da data às 00:00:00), os\n"
    "segundos da semana, os nomes dos arquivos de órbitas do IGS (precisa,\n"
    "rápida e predita), a pasta da semana no arquivo do IGS e, a partir da\n"
    "semana GPS 2238 (27/11/2022), os nomes longos dos arquivos.\n"
    "\n"
    "Modos:\n"
    "  DATA                   a data AAAA-MM-DD ou DD/MM/AAAA\n"
    "  --today                a data de hoje em UTC; é o modo sem argumentos\n"
    "  --week S --day D       a data do dia D (0 = domingo a 6 = sábado) da\n"
    "                         semana GPS S (0 a 112052525604)\n"
    "  --year A --doy N       a data do dia N (1 a 366) do ano A\n"
    "  --from DATA --to DATA  uma linha por dia, de uma data à outra, inclusive\n"
    "Opções:\n"
    "  HORA                   HH:MM:SS em tempo GPS, para cada dia (padrão\n"
    "                         00:00:00)\n"
    "  --format FORMATO       text (padrão), json ou csv\n"
    "  --help, -h             esta ajuda\n"
    "Cada opção com valor também se escreve --opção=valor. Os números levam só\n"
    "algarismos, sem sinal nem espaços.\n"
    "\n"
    "Regras: as da janela. Todo ano divisível por 4 é bissexto, também 2100, e\n"
    "a partir de 01/03/2100 o calendário se afasta do gregoriano. A primeira\n"
    "data é 06/01/1980, e nela o segundo 0 não é aceito. Uma data ou hora que\n"
    "a janela recusaria não é corrigida: as mensagens da janela vão para a\n"
    "saída de erros e o código de saída é 2. Um argumento malformado também dá\n"
    "uma mensagem na saída de erros e o código 2.\n"
    "\n"
    "Formatos:\n"
    "  text  para um dia, um valor por linha, com o seu rótulo; com --from/--to,\n"
    "        uma linha por dia com os valores na ordem abaixo, separados por um\n"
    "        espaço. Datas DD/MM/AAAA; \"-\" onde não há valor.\n"
    "  json  um objeto JSON (UTF-8) por linha, um por dia, com as chaves abaixo;\n"
    "        números sem aspas, null onde não há valor. Datas AAAA-MM-DD.\n"
    "  csv   uma linha de cabeçalho com as chaves abaixo e uma linha por dia;\n"
    "        campo vazio onde não há valor. Datas AAAA-MM-DD.\n"
    "\n"
    "Valores, nesta ordem (chave em json e csv, rótulo em text):\n";

constexpr std::string_view ExitCodes =
    "\n"
    "Códigos de saída: 0 sucesso; 2 data ou hora recusada, ou argumento\n"
    "inválido.\n";

constexpr std::string_view KeyIndent = "  ";
constexpr std::size_t KeyLabelGap = 2;

}  // namespace

void WriteHelp(std::ostream& out) {
    out << Usage;
    std::size_t widestKey = 0;
    for (const ReportColumn& column : ReportColumns()) {
        widestKey = std::max(widestKey, column.Key.size());
    }
    for (const ReportColumn& column : ReportColumns()) {
        out << KeyIndent << column.Key << std::string(widestKey - column.Key.size() + KeyLabelGap, ' ')
            << column.Label << '\n';
    }
    out << ExitCodes;
}

}  // namespace orbivane::cli
