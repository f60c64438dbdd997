#pragma once

#include "toolkit/Announcement.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"

#include <array>

namespace orbivane {

// The IGS Central Bureau's page on its products: the text of the reference
// link field, at start-up and after every change. It is shown, never opened.
// Its data() is a C string, as the layout table's texts are.
inline constexpr std::array ReferenceAddress = std::to_array("http://igscb.jpl.nasa.gov/components/prods_cb.html");

// The main window: the six input fields, the button "Calcular", the result
// labels, the reference link field, the two pictures and the credit lines,
// laid out from the table in Unit1Layout.
class TForm1 : public toolkit::Form {
public:
    TForm1();

    toolkit::GroupBox* GroupBox1 = nullptr;  // "Entrada:", the six input fields and the button
    toolkit::GroupBox* GroupBox2 = nullptr;  // "Resultados:", the five results of the date and time
    toolkit::GroupBox* GroupBox3 = nullptr;  // "Efemérides Precisas:", the reference link and the orbit files

    toolkit::Label* Label1 = nullptr;   // caption "Data (dd/mm/aaaa):"
    toolkit::Label* Label2 = nullptr;   // caption "Hora (hh:mm:ss):"
    toolkit::Label* Label3 = nullptr;   // "/" between day and month
    toolkit::Label* Label4 = nullptr;   // ":" between hour and minute
    toolkit::Label* Label5 = nullptr;   // "/" between month and year
    toolkit::Label* Label6 = nullptr;   // ":" between minute and second
    toolkit::Label* Label7 = nullptr;   // caption "Semana GPS:"
    toolkit::Label* Label8 = nullptr;   // caption "Dia Juliano:"
    toolkit::Label* Label9 = nullptr;   // caption "Segs da semana:"
    toolkit::Label* Label10 = nullptr;  // caption "Dia do Ano:"
    toolkit::Label* Label11 = nullptr;  // signature: "Orbivane, versão" and the version
    toolkit::Label* Label12 = nullptr;  // signature line "Calendário GPS exato"
    toolkit::Label* Label13 = nullptr;  // heading, second line
    toolkit::Label* Label15 = nullptr;  // caption "Dia da semana:"
    toolkit::Label* Label16 = nullptr;  // heading, first line: the name, the version and the title
    toolkit::Label* Label17 = nullptr;  // heading, third line
    toolkit::Label* Label18 = nullptr;  // signature link "Produtos do IGS"
    toolkit::Label* Label19 = nullptr;  // heading, fourth line
    toolkit::Label* Label20 = nullptr;  // signature line "Sem rede e sem arquivos"
    toolkit::Label* Label21 = nullptr;  // caption "Rápida:"
    toolkit::Label* Label22 = nullptr;  // result: the final orbit file, igsWWWWD.sp3.Z
    toolkit::Label* Label23 = nullptr;  // caption "Predita:"
    toolkit::Label* Label24 = nullptr;  // "h" after the hour
    toolkit::Label* Label25 = nullptr;  // "m" after the minute
    toolkit::Label* Label26 = nullptr;  // "s" after the second
    toolkit::Label* Label27 = nullptr;  // result: the GPS week
    toolkit::Label* Label28 = nullptr;  // result: the Julian day number
    toolkit::Label* Label29 = nullptr;  // result: the day of the year
    toolkit::Label* Label30 = nullptr;  // result: the weekday, in Portuguese
    toolkit::Label* Label31 = nullptr;  // result: the seconds of the GPS week
    toolkit::Label* Label32 = nullptr;  // caption "Precisa:"
    toolkit::Label* Label35 = nullptr;  // result: the rapid orbit file, igrWWWWD.sp3.Z
    toolkit::Label* Label36 = nullptr;  // result: the ultra-rapid orbit file, iguWWWWD_00.sp3.Z

    toolkit::Edit* Edit1 = nullptr;  // day
    toolkit::Edit* Edit2 = nullptr;  // month
    toolkit::Edit* Edit3 = nullptr;  // year
    toolkit::Edit* Edit4 = nullptr;  // hour
    toolkit::Edit* Edit5 = nullptr;  // minute
    toolkit::Edit* Edit6 = nullptr;  // second
    toolkit::Edit* Edit7 = nullptr;  // the reference link, ReferenceAddress

    toolkit::Button* Button1 = nullptr;  // "Calcular"

    toolkit::Image* Image1 = nullptr;  // the emblem, top left
    toolkit::Image* Image2 = nullptr;  // the satellite, top right

    // What a screen reader hears after each calculation: the results that
    // matter, with their captions.
    toolkit::Announcement ResultsAnnouncement{Client()};

    // The Calculate command: fields to accepted input to the eight results.
    void Button1Click(QObject* Sender);

    // Puts the reference address back after any change to Edit7.
    void Edit7Change(QObject* Sender);
};

// The program's one main window.
extern TForm1* Form1;

}  // namespace orbivane
