/*
 * Builds the form's controls from the layout tables, in stages that depend on each other. The
 * form's own caption, icon, geometry and font come first, then one control per table row, each
 * stored in the TForm1 member that the row points to. The later stages, which add accessible
 * texts, result captions and the focus order, reach the controls through those members or by name,
 * so they run once the controls exist. One Assembler carries the form, the resolution and the
 * scale through the stages.
 */
#include "window/Unit1Assembly.h"

#include "window/Unit1Layout.h"

#include "resources/ResourcePaths.h"
#include "toolkit/DesignScale.h"
#include "toolkit/LabelRoute.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace orbivane {
namespace {

struct GroupContainer {
    toolkit::GroupBox* TForm1::*Slot;
    Container Holds;
};

// Read in both directions: ContainerWidget goes from a Container to its group box, HeldBy from a
// group box to its Container. Client has no row, as it is what both fall back to. A new group box
// needs a row here: without one its controls would land in the window's client area, and if it had
// a tab stop, HeldBy would answer Client and CollectFocusChain would recurse without end.
constexpr GroupContainer GroupContainers[] = {
    {&TForm1::GroupBox1, Container::GroupBox1},
    {&TForm1::GroupBox2, Container::GroupBox2},
    {&TForm1::GroupBox3, Container::GroupBox3},
};

class Assembler {
public:
    Assembler(TForm1& form, int pixelsPerInch)
        : form_(form),
          pixelsPerInch_(pixelsPerInch),
          scale_(toolkit::DesignScale::ForResolution(FontOf(FontRole::Window), pixelsPerInch)) {}

    const toolkit::DesignScale& Scale() const { return scale_; }

    void Build(const ControlLayout& layout) {
        // The type of the member pointer held in the slot decides Kind, and with it the
        // constructor and the Fill overload, at compile time. A new kind in ControlSlot needs a
        // Fill that accepts it, or this does not compile.
        std::visit(
            [&]<typename Kind>(Kind* TForm1::*slot) {
                // The font comes before any text, so that the text is laid
                // out once, in that font.
                auto* control = new Kind(ContainerWidget(layout.Parent));
                control->SetFont(FontOf(layout.Font), pixelsPerInch_);
                control->SetName(layout.Name);
                const QRect bounds = scale_(layout.Bounds);
                Fill(*control, layout, bounds);
                ApplyLook(*control, layout.Appearance, bounds);
                // Rows built later find their parent through this member, so a group box must come
                // before the controls it holds.
                form_.*slot = control;
            },
            layout.Slot);
    }

    // Names the control for assistive technology.
    void Describe(const AccessibleText& text) const {
        std::visit(
            [&](auto* TForm1::*slot) {
                auto* control = form_.*slot;
                control->SetAccessibleName(text.Name);
                control->SetAccessibleDescription(text.Description);
            },
            text.Slot);
    }

    void LinkResult(const ResultCaption& link) const {
        toolkit::Label& result = *(form_.*link.Result);
        (form_.*link.Caption)->SetCaptionOf(result);
        result.SetSelectable(toolkit::Label::Selectable::OnDemand);
    }

    // Depth first through the containers in their tab order, as the user
    // meets the controls with Tab.
    void CollectFocusChain(Container container, std::vector<std::string>& chain) const {
        std::vector<const ControlLayout*> stops;
        for (const ControlLayout& layout : MainWindowControls()) {
            if (layout.Parent == container && layout.TabOrder != NoTabStop) {
                stops.push_back(&layout);
            }
        }
        // The sort is not stable, so two controls of one container must not share a TabOrder:
        // their order would be unspecified.
        std::ranges::sort(stops, {}, &ControlLayout::TabOrder);
        for (const ControlLayout* stop : stops) {
            // A group box adds no name of its own, only the stops inside it. With the present
            // tables the chain is Edit1 to Edit6, Button1, then Edit7; GroupBox2 holds no stop and
            // adds nothing.
            if (const auto* group = std::get_if<toolkit::GroupBox * TForm1::*>(&stop->Slot)) {
                CollectFocusChain(HeldBy(*group), chain);
            } else {
                chain.emplace_back(stop->Name);
            }
        }
    }

private:
    // Places the control and gives it the layout's text.
    static void Fill(toolkit::GroupBox& box, const ControlLayout& layout, const QRect& bounds) {
        box.SetCaption(layout.Text);
        box.Place(bounds);
    }

    static void Fill(toolkit::Label& label, const ControlLayout& layout, const QRect& bounds) {
        // Placed first: placing sets the alignment, which drops the size
        // that the label measured for its text.
        label.Place(bounds, AnchorOf(layout));
        label.SetText(layout.Text);
    }

    static void Fill(toolkit::Edit& edit, const ControlLayout& layout, const QRect& bounds) {
        edit.Place(bounds);
        edit.SetText(layout.Text);
        edit.MoveCaretToStart();
    }

    static void Fill(toolkit::Button& button, const ControlLayout& layout, const QRect& bounds) {
        button.SetCaption(layout.Text);
        button.Place(bounds);
    }

    static void Fill(toolkit::Image& image, const ControlLayout& layout, const QRect& bounds) {
        image.Place(bounds);
        QFile picture(QString::fromLatin1(layout.Text));
        // A picture that cannot be opened leaves the image placed but with no data loaded, and
        // assembly goes on.
        if (picture.open(QIODevice::ReadOnly)) {
            image.LoadJpeg(picture.readAll());
        }
    }

    QWidget* ContainerWidget(Container container) const {
        for (const GroupContainer& group : GroupContainers) {
            if (group.Holds == container) {
                return (form_.*group.Slot)->Client();
            }
        }
        return form_.Client();
    }

    static Container HeldBy(toolkit::GroupBox* TForm1::*slot) {
        for (const GroupContainer& group : GroupContainers) {
            if (group.Slot == slot) {
                return group.Holds;
            }
        }
        return Container::Client;
    }

    static toolkit::Label::Anchor AnchorOf(const ControlLayout& layout) {
        // Both conditions are needed: Label29, marked RightToLeft, is anchored left under a
        // Portuguese locale and right under an Arabic one.
        const bool readsFromRight =
            layout.Reading == ReadingOrder::RightToLeft && QLocale().textDirection() == Qt::RightToLeft;
        return layout.Alignment == TextAlignment::Right || readsFromRight ? toolkit::Label::Anchor::Right
                                                                          : toolkit::Label::Anchor::Left;
    }

    // A look that the control's kind does not take is left out.
    template <typename Kind>
    static void ApplyLook(Kind& control, Look look, const QRect& bounds) {
        switch (look) {
        case Look::Plain:
            break;
        case Look::LinkField:
            if constexpr (std::is_same_v<Kind, toolkit::Edit>) {
                control.SetLinkLook();
                control.SetReadOnlyToAssistiveTechnology();
            }
            break;
        case Look::HandPointer:
            // Not guarded by if constexpr, so this is compiled for every kind in ControlSlot, and
            // each must have ShowHandPointer.
            control.ShowHandPointer();
            break;
        case Look::Caption:
            if constexpr (std::is_same_v<Kind, toolkit::Label>) {
                // The limit is the scaled width, not the design width from the table.
                control.KeepWithinWidth(bounds.width());
            }
            break;
        }
    }

    TForm1& form_;
    int pixelsPerInch_;
    toolkit::DesignScale scale_;
};

}  // namespace

void AssembleMainWindow(TForm1& form) {
    const int pixelsPerInch = form.PixelsPerInch();
    Assembler assembler(form, pixelsPerInch);
    const QRect outer = MainWindowLayout.OuterBounds;
    form.SetCaption(MainWindowLayout.Caption);
    form.SetIcon(resources::WindowIconPath);
    // Only the size is scaled; the screen position stays at 279, 158 at any resolution.
    form.SetInitialGeometry({outer.topLeft(), assembler.Scale()(outer).size()});
    form.SetFont(FontOf(FontRole::Window), pixelsPerInch);
    for (const ControlLayout& layout : MainWindowControls()) {
        assembler.Build(layout);
    }
    for (const AccessibleText& text : MainWindowAccessibleTexts()) {
        assembler.Describe(text);
    }
    std::vector<toolkit::Label*> results;
    for (const ResultCaption& link : MainWindowResultCaptions()) {
        assembler.LinkResult(link);
        results.push_back(form.*link.Result);
    }
    // Owned by the form's window.
    new toolkit::LabelRoute(form, std::move(results), QKeySequence(ResultsKey));
    std::vector<std::string> focusChain;
    assembler.CollectFocusChain(Container::Client, focusChain);
    form.SetTabOrder(focusChain);
}

}  // namespace orbivane
