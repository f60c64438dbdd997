#include "window/Unit1.h"

#include "checking/InputChecks.h"
#include "core/GpsTime.h"
#include "runtime/IntegerToText.h"
#include "runtime/NumberToText.h"
#include "window/FormFieldAccess.h"
#include "window/MessageBoxSink.h"
#include "window/ResultAnnouncement.h"
#include "window/Unit1Assembly.h"

namespace orbivane {

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    AssembleMainWindow(*this);
    Button1->SetOnClick([this](QObject* sender) { Button1Click(sender); });
    Edit7->SetOnChange([this](QObject* sender) { Edit7Change(sender); });
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    FormFieldAccess fields({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6});
    MessageBoxSink messages;
    DateTimeInput input{};

    // Each field is read just before it is needed: the time is read only
    // after the date has been accepted or corrected.
    input.Day = fields.ReadInteger(InputField::Day);
    input.Month = fields.ReadInteger(InputField::Month);
    input.Year = fields.ReadInteger(InputField::Year);
    CheckDate(input, fields, messages);

    input.Hour = fields.ReadInteger(InputField::Hour);
    input.Minute = fields.ReadInteger(InputField::Minute);
    input.Second = fields.ReadInteger(InputField::Second);
    CheckTime(input, fields, messages);

    GpsTimeResult result = CalculateGpsTime(input);
    BuildOrbitProductNames(result);

    Label29->SetText(IntegerToText(result.DayOfYear));
    Label30->SetText(result.WeekdayName);
    Label27->SetText(NumberToText(result.WeekNumber));
    Label28->SetText(NumberToText(result.JulianDayNumber));
    Label31->SetText(NumberToText(result.SecondsOfWeek));
    Label22->SetText(result.FinalOrbitFile);
    Label35->SetText(result.RapidOrbitFile);
    Label36->SetText(result.UltraRapidOrbitFile);
    // Without a screen reader the click costs what the results alone cost.
    if (toolkit::Announcement::Heard()) {
        ResultsAnnouncement.Announce(ResultAnnouncementText(*this));
    }
}

void TForm1::Edit7Change(QObject* /*Sender*/) {
    Edit7->SetText(ReferenceAddress.data());
}

}  // namespace orbivane
