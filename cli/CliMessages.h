#pragma once

#include <string>
#include <string_view>

namespace orbivane::cli {

// Exit codes: success; standard output could not be written, or the
// leap-second list that a UTC value needs could not be read; a refused or
// malformed argument or input. Nothing is ever corrected.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitRefused = 2;

// The program's messages, in UTF-8 Portuguese like the window's. Each is
// written as MessagePrefix + message, then the argument that it is about,
// shown safely; a malformed command line is followed by the usage hint.
// A message that states a bound of the calendar or of the input is written
// from its constant, by the writers of the records.
inline constexpr std::string_view MessagePrefix = "orbivane-cli: ";
inline constexpr std::string_view WarningPrefix = "orbivane-cli: aviso: ";
inline constexpr std::string_view UsageHint = "Use orbivane-cli --help para ver o uso.";

// The command line.
inline constexpr std::string_view UnknownOptionMessage = "opção desconhecida: ";
inline constexpr std::string_view MissingValueMessage = "falta o valor de ";
inline constexpr std::string_view UnexpectedValueMessage = "esta opção não leva valor: ";
inline constexpr std::string_view RepeatedOptionMessage = "opção repetida: ";
inline constexpr std::string_view ExtraArgumentMessage = "argumento a mais: ";
inline constexpr std::string_view ConflictingModesMessage =
    "escolha um só modo: DATA, -, --today, --week/--day, --week/--sow, --week10/--sow, --year/--doy, --year, "
    "--month, --mjd, --jd, --gps-seconds, --unix ou --from/--to";
inline constexpr std::string_view NeedsPartnerMessage = " exige ";
inline constexpr std::string_view AlternativeSeparator = " ou ";
inline constexpr std::string_view ScaleWithOwnScaleModeMessage =
    "--utc e --scale não se aplicam a --week, --week10, --gps-seconds nem --unix, que já dizem sua escala";
inline constexpr std::string_view UtcAndScaleMessage = "escolha --utc ou --scale, não os dois";
inline constexpr std::string_view UnknownScaleMessage =
    "escala de tempo desconhecida (use gps, utc, tai, tt, glonass, galileo, beidou ou qzss): ";
inline constexpr std::string_view OutScaleWithListingMessage =
    "--out-scale vale para os registros: não vai com --products, --best nem --template";
inline constexpr std::string_view UnknownFormatMessage = "formato desconhecido (use text, json, csv, pdf ou svg): ";
inline constexpr std::string_view UnknownProductsValueMessage = "valor desconhecido de --products (use all-names): ";
inline constexpr std::string_view StationWithoutTemplateMessage = "--station exige --template";
inline constexpr std::string_view ProductsWithTemplateMessage = "escolha --products ou --template, não os dois";
inline constexpr std::string_view BestWithListingMessage = "--best não vai com --products nem com --template";
inline constexpr std::string_view UnknownArchiveMessage =
    "centro de dados desconhecido em --archive (use bkg, cddis, esa ou ign): ";
inline constexpr std::string_view ArchiveWithoutFilesMessage = "--archive exige --products ou --best";
inline constexpr std::string_view TemplateWithFormatMessage =
    "--template escreve texto: não combina com --format json ou csv";
inline constexpr std::string_view EmptyStationMessage = "nome de estação vazio em --station";
inline constexpr std::string_view StationWithBlankMessage = "nome de estação com espaço ou caractere de controle: ";
inline constexpr std::string_view PrintWithFormatMessage =
    "--print escreve texto: não combina com --format json, csv, pdf ou svg";
inline constexpr std::string_view PrintWithListingMessage = "--print não vai com --products, --best nem --template";
inline constexpr std::string_view StationWithPrintMessage = "--station vale para --template, não para --print";
inline constexpr std::string_view SheetTakesNoTimeMessage =
    "as folhas de --month e --year não usam hora, escala nem --add (com --format json ou csv, um registro por dia): ";

// The pages, PDF and SVG.
inline constexpr std::string_view UnknownPaperMessage = "papel desconhecido (use a4 ou letter): ";
inline constexpr std::string_view PaperWithoutPageMessage = "--paper exige --format pdf ou svg";
inline constexpr std::string_view PageWithoutSheetMessage =
    "--format pdf e svg desenham a página de um mês (--month) ou de um ano (--year), não um intervalo de dias "
    "nem um instante";
inline constexpr std::string_view PageWithListingMessage =
    "--format pdf e svg desenham o calendário: não combinam com --products, --best nem --template";
inline constexpr std::string_view PageToTerminalMessage =
    "a página PDF ou SVG não é escrita num terminal: redirecione a saída para um arquivo, como em "
    "> calendario-gps.pdf";
inline constexpr std::string_view PageFontMissingMessage =
    "a fonte Liberation Sans não está instalada (pacote fonts-liberation): a página não foi desenhada";
inline constexpr std::string_view PageDrawingFailedMessage = "o cairo não conseguiu desenhar a página";

// Dates, times and counts.
inline constexpr std::string_view UnreadDateMessage = "data em forma não reconhecida (use AAAA-MM-DD ou DD/MM/AAAA): ";
inline constexpr std::string_view NonexistentDateMessage = "data inexistente: ";
std::string BeforeGpsTimeMessage();  // "data antes do início do tempo GPS (<gps::EpochDate>): "
std::string AfterCalendarMessage();  // "data depois do fim do calendário (<gps::LastDate>): "
inline constexpr std::string_view UnreadTimeMessage = "hora em forma não reconhecida (use HH:MM:SS ou HH:MM:SS.F): ";
inline constexpr std::string_view TooManyFractionDigitsMessage =
    "mais de nove casas decimais (o limite é o nanossegundo) em ";
inline constexpr std::string_view InvalidDecimalMessage =
    "número inválido (use algarismos e, se quiser, um ponto e a fração) em ";
std::string TooManyDayFractionDigitsMessage();  // "mais de <decimal::MostShareDigits> casas decimais em "
inline constexpr std::string_view FractionWithTimeMessage = "um MJD com fração já diz a hora: ";
inline constexpr std::string_view SecondsOfDayOutOfRangeMessage = "segundos do dia além do fim do dia: ";
inline constexpr std::string_view ZuluWithScaleMessage = "o Z final diz UTC, outra escala que a de --scale: ";
inline constexpr std::string_view TimeGivenTwiceMessage = "a hora já vem com a data: ";
inline constexpr std::string_view OutScaleNotCoveredMessage =
    "a lista de segundos bissextos não cobre o instante na escala ";
inline constexpr std::string_view TimeOutsideDayMessage = "hora fora do dia: ";
inline constexpr std::string_view NoLeapSecondMessage = "não houve segundo bissexto inserido neste instante (UTC): ";
inline constexpr std::string_view RemovedSecondMessage = "segundo removido da UTC (segundo bissexto negativo): ";
inline constexpr std::string_view InvalidCountMessage = "número inválido (use só algarismos) em ";
std::string WeekOutOfRangeMessage();  // "semana GPS fora do calendário (0 a <gps::LastWeek>): "
inline constexpr std::string_view DayOfWeekOutOfRangeMessage = "dia da semana fora de 0 (domingo) a 6 (sábado): ";
std::string SecondsOfWeekOutOfRangeMessage();  // "segundos da semana fora de 0 a <LastSecondOfWeek>: "
std::string YearOutOfRangeMessage();           // "ano fora do calendário (<first year> a <last year>): "
inline constexpr std::string_view NonexistentDayOfYearMessage = "dia do ano inexistente: ";
std::string MjdBeforeGpsTimeMessage();         // "MJD antes do início do tempo GPS (<gps::EpochModifiedJulianDay>): "
std::string MjdAfterCalendarMessage();         // "MJD depois do fim do calendário (<gps::LastModifiedJulianDay>): "
std::string JdBeforeGpsTimeMessage();          // "JD antes do início do tempo GPS (2444244.5): "
std::string JdAfterCalendarMessage();          // "JD depois do fim do calendário (antes de <last MJD + 2400001>.5): "
std::string Week10OutOfRangeMessage();         // "semana de 10 bits fora de 0 a 1023: "
std::string GpsSecondsAfterCalendarMessage();  // "segundos GPS depois do fim do calendário (<gps::LastSecond>): "
inline constexpr std::string_view ReversedRangeMessage = "--from é depois de --to: ";
inline constexpr std::string_view UnreadMonthMessage = "mês em forma não reconhecida (use AAAA-MM): ";
inline constexpr std::string_view NonexistentMonthMessage = "mês inexistente: ";
std::string MonthBeforeGpsTimeMessage();  // "mês antes do início do tempo GPS (<first month>): "
std::string MonthAfterCalendarMessage();  // "mês depois do fim do calendário (<last month>): "
inline constexpr std::string_view LeapSecondInRangeMessage =
    "23:59:60 não existe em todos os dias de um intervalo; peça o dia do segundo bissexto: ";

// File-name templates and the formats of --print: an unknown keyword, as
// "palavra-chave desconhecida na posição 5 de --template: %q", a control
// character, as "caractere de controle em --print: TEXT", and a station
// keyword without a station, or in a format, which names none.
inline constexpr std::string_view TemplateOption = "--template";
inline constexpr std::string_view PrintOption = "--print";
inline constexpr std::string_view UnknownKeywordMessage = "palavra-chave desconhecida na posição ";
inline constexpr std::string_view UnknownKeywordOf = " de ";
inline constexpr std::string_view TemplateControlMessage = "caractere de controle em ";
inline constexpr std::string_view OptionTextSeparator = ": ";
inline constexpr std::string_view StationKeywordWithoutStationMessage = "%r exige --station: ";
inline constexpr std::string_view StationKeywordInPrintMessage = "%r é a estação de --template e não vale em --print: ";

// Standard input, one line a record.
inline constexpr std::string_view LinePrefix = "linha ";
std::string LineTooLongMessage();  // "linha longa demais (mais de <LongestLineBytes> bytes)"
inline constexpr std::string_view ExtraFieldMessage = "campo a mais: ";
inline constexpr std::string_view UnreadLineMessage =
    "linha em forma não reconhecida (use DATA [HORA], DATAThora ou a época RINEX AAAA MM DD HH MM SS.F): ";
inline constexpr std::string_view InputReadFailedMessage = "não foi possível ler a entrada padrão: ";

// Standard output.
inline constexpr std::string_view OutputWriteFailedMessage = "não foi possível escrever na saída padrão: ";

// The machine: a clock before GPS time ("o relógio do sistema marca um
// instante antes do início do tempo GPS (<gps::EpochDate>): DATE TIME UTC"),
// and memory that ran out, written whole so that writing it allocates
// nothing.
std::string ClockBeforeGpsTimeMessage();
inline constexpr std::string_view OutOfMemoryLine = "orbivane-cli: memória insuficiente\n";

// The leap-second list.
inline constexpr std::string_view LeapListUnreadableMessage = "lista de segundos bissextos ilegível: ";
inline constexpr std::string_view LeapListMalformedLine = "linha malformada ";
inline constexpr std::string_view LeapListNotAtMidnight = "mudança fora da meia-noite UTC na linha ";
inline constexpr std::string_view LeapListOutOfOrder = "mudança fora de ordem na linha ";
inline constexpr std::string_view LeapListValueOutOfRange =
    "valor fora dos limites (data fora do calendário ou TAI-UTC além de 10000 s) na linha ";
inline constexpr std::string_view LeapListNotRegularFile = "não é um arquivo comum";
inline constexpr std::string_view LeapListNoEntries = "nenhuma mudança de TAI-UTC";
inline constexpr std::string_view LeapListNoExpiry = "sem data de validade (linha #@)";
inline constexpr std::string_view LeapListNoHash = "sem a linha de verificação #h: a lista está cortada?";
inline constexpr std::string_view LeapListHashMismatch =
    "os valores não conferem com a linha de verificação #h: a lista foi alterada ou danificada";
inline constexpr std::string_view LeapListTooLarge = "arquivo grande demais para uma lista de segundos bissextos";
inline constexpr std::string_view NoUtcWarning = "sem os valores UTC: ";
inline constexpr std::string_view ExpiredListWarning = "a lista de segundos bissextos ";
inline constexpr std::string_view ExpiredListValidUntil = " vale até ";
inline constexpr std::string_view ExpiredListAfter =
    "; depois dela GPS-UTC pode ter mudado (atualize o pacote tzdata). Valor usado: ";
inline constexpr std::string_view SecondsUnit = " s";

}  // namespace orbivane::cli
