#pragma once

#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace orbivane {

namespace detail {
template <std::size_t... Sizes>
constexpr auto JoinLiterals(const char (&... parts)[Sizes]) {
    std::array<char, (Sizes + ...) - sizeof...(Sizes) + 1> joined{};
    std::size_t position = 0;
    ((std::copy_n(parts, Sizes - 1, joined.begin() + position), position += Sizes - 1), ...);
    return joined;
}
}  // namespace detail

// The IGS Central Bureau's page on its products: the text of the reference
// link field, at start-up and after every change. It is shown, never opened.
inline constexpr char ReferenceHost[] = "igscb.jpl.nasa.gov";
inline constexpr auto ReferenceAddress = detail::JoinLiterals("http://", ReferenceHost, "/components/prods_cb.html");

// The main window: the six input fields, the button "Calcular", the result
// labels, the reference link field, the two pictures and the credit lines,
// laid out from the table in Unit1Layout.
class TForm1 : public toolkit::Form {
public:
    TForm1();

    toolkit::GroupBox* GroupBox1 = nullptr;
    toolkit::GroupBox* GroupBox2 = nullptr;
    toolkit::GroupBox* GroupBox3 = nullptr;

    toolkit::Label* Label1 = nullptr;
    toolkit::Label* Label2 = nullptr;
    toolkit::Label* Label3 = nullptr;
    toolkit::Label* Label4 = nullptr;
    toolkit::Label* Label5 = nullptr;
    toolkit::Label* Label6 = nullptr;
    toolkit::Label* Label7 = nullptr;
    toolkit::Label* Label8 = nullptr;
    toolkit::Label* Label9 = nullptr;
    toolkit::Label* Label10 = nullptr;
    toolkit::Label* Label11 = nullptr;
    toolkit::Label* Label12 = nullptr;
    toolkit::Label* Label13 = nullptr;
    toolkit::Label* Label15 = nullptr;
    toolkit::Label* Label16 = nullptr;
    toolkit::Label* Label17 = nullptr;
    toolkit::Label* Label18 = nullptr;
    toolkit::Label* Label19 = nullptr;
    toolkit::Label* Label20 = nullptr;
    toolkit::Label* Label21 = nullptr;
    toolkit::Label* Label22 = nullptr;
    toolkit::Label* Label23 = nullptr;
    toolkit::Label* Label24 = nullptr;
    toolkit::Label* Label25 = nullptr;
    toolkit::Label* Label26 = nullptr;
    toolkit::Label* Label27 = nullptr;
    toolkit::Label* Label28 = nullptr;
    toolkit::Label* Label29 = nullptr;
    toolkit::Label* Label30 = nullptr;
    toolkit::Label* Label31 = nullptr;
    toolkit::Label* Label32 = nullptr;
    toolkit::Label* Label35 = nullptr;
    toolkit::Label* Label36 = nullptr;

    toolkit::Edit* Edit1 = nullptr;
    toolkit::Edit* Edit2 = nullptr;
    toolkit::Edit* Edit3 = nullptr;
    toolkit::Edit* Edit4 = nullptr;
    toolkit::Edit* Edit5 = nullptr;
    toolkit::Edit* Edit6 = nullptr;
    toolkit::Edit* Edit7 = nullptr;

    toolkit::Button* Button1 = nullptr;

    toolkit::Image* Image1 = nullptr;
    toolkit::Image* Image2 = nullptr;

    // The Calculate command: fields to accepted input to the eight results.
    void Button1Click(QObject* Sender);

    // Puts the reference address back after any change to Edit7.
    void Edit7Change(QObject* Sender);
};

// The program's one main window.
extern TForm1* Form1;

}  // namespace orbivane
