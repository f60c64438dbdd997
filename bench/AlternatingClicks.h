#pragma once

#include "window/Unit1.h"

#include <QString>

#include <array>

namespace orbivane::bench {

struct FieldSet {
    const char* Day;
    const char* Month;
    const char* Year;
    const char* Hour;
    const char* Minute;
    const char* Second;
};

// Two accepted inputs whose eight results all differ, so that every label
// is rewritten on every click when they alternate.
inline constexpr std::array<FieldSet, 2> AlternatingSets{{
    {"07", "04", "2019", "12", "34", "56"},
    {"15", "08", "2023", "08", "15", "30"},
}};

// Where ResultTexts has the final orbit file name.
inline constexpr std::size_t FinalOrbitFileResult = 5;

inline void TypeFields(const FieldSet& set) {
    Form1->Edit1->SetText(set.Day);
    Form1->Edit2->SetText(set.Month);
    Form1->Edit3->SetText(set.Year);
    Form1->Edit4->SetText(set.Hour);
    Form1->Edit5->SetText(set.Minute);
    Form1->Edit6->SetText(set.Second);
}

// The eight result labels of Form1, in the order that Button1Click writes
// them.
inline std::array<toolkit::Label*, 8> ResultLabels() {
    return {Form1->Label29, Form1->Label30, Form1->Label27, Form1->Label28,
            Form1->Label31, Form1->Label22, Form1->Label35, Form1->Label36};
}

inline std::array<QString, 8> ResultTexts() {
    std::array<QString, 8> texts;
    const std::array<toolkit::Label*, 8> labels = ResultLabels();
    for (std::size_t index = 0; index < labels.size(); ++index) {
        texts[index] = labels[index]->QtWidget().text();
    }
    return texts;
}

// The sets must be accepted (a refusal would open a modal box that nobody
// closes) and must differ in all eight results.
inline bool SetsChangeEveryLabel() {
    TypeFields(AlternatingSets[0]);
    Form1->Button1->QtWidget().click();
    const std::array<QString, 8> first = ResultTexts();
    TypeFields(AlternatingSets[1]);
    Form1->Button1->QtWidget().click();
    const std::array<QString, 8> second = ResultTexts();
    if (first[FinalOrbitFileResult] != QStringLiteral("igs20480.sp3.Z")) {
        return false;
    }
    for (std::size_t index = 0; index < first.size(); ++index) {
        if (first[index] == second[index] || first[index].isEmpty()) {
            return false;
        }
    }
    return true;
}

// Makes every result label of Form1 selectable as given: Never for the
// plain label's cost, Kept for a text control held all the time, OnDemand
// as the window has them.
inline void MakeResults(toolkit::Label::Selectable selectable) {
    for (toolkit::Label* label : ResultLabels()) {
        label->SetSelectable(selectable);
    }
}

}  // namespace orbivane::bench
