#include "window/Unit1Assembly.h"

#include "window/Unit1Layout.h"

#include "resources/ResourcePaths.h"
#include "toolkit/DesignScale.h"
#include "toolkit/WindowIcon.h"

#include <QFile>
#include <QCursor>
#include <QLocale>
#include <QPalette>

#include <algorithm>
#include <vector>

namespace orbivane {
namespace {

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

struct GroupContainer {
    toolkit::GroupBox* TForm1::*Slot;
    Container Holds;
};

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
        QWidget* parent = ContainerWidget(layout.Parent);
        const QRect bounds = scale_(layout.Bounds);
        QWidget* control = std::visit(
            Overloaded{
                [&](toolkit::GroupBox* TForm1::*slot) -> QWidget* {
                    auto* box = New<toolkit::GroupBox>(parent, layout);
                    box->setTitle(QString::fromUtf8(layout.Text));
                    box->setGeometry(bounds);
                    return form_.*slot = box;
                },
                [&](toolkit::Label* TForm1::*slot) -> QWidget* {
                    auto* label = New<toolkit::Label>(parent, layout);
                    // Placed first: placing sets the alignment, which drops
                    // the size that the label measured for its text.
                    label->Place(bounds, AnchorOf(layout));
                    label->SetText(layout.Text);
                    return form_.*slot = label;
                },
                [&](toolkit::Edit* TForm1::*slot) -> QWidget* {
                    auto* edit = New<toolkit::Edit>(parent, layout);
                    edit->setGeometry(bounds);
                    edit->SetText(layout.Text);
                    edit->setCursorPosition(0);
                    return form_.*slot = edit;
                },
                [&](toolkit::Button* TForm1::*slot) -> QWidget* {
                    auto* button = New<toolkit::Button>(parent, layout);
                    button->setText(QString::fromUtf8(layout.Text));
                    button->setGeometry(bounds);
                    return form_.*slot = button;
                },
                [&](toolkit::Image* TForm1::*slot) -> QWidget* {
                    auto* image = New<toolkit::Image>(parent, layout);
                    image->setGeometry(bounds);
                    QFile picture(QString::fromLatin1(layout.Text));
                    if (picture.open(QIODevice::ReadOnly)) {
                        image->LoadJpeg(picture.readAll());
                    }
                    return form_.*slot = image;
                },
            },
            layout.Slot);
        control->setObjectName(QString::fromLatin1(layout.Name));
        ApplyLook(*control, layout.Appearance, bounds);
    }

    // Depth first through the containers in their tab order, as the user
    // meets the controls with Tab.
    void CollectFocusChain(Container container, std::vector<QWidget*>& chain) const {
        std::vector<const ControlLayout*> stops;
        for (const ControlLayout& layout : MainWindowControls()) {
            if (layout.Parent == container && layout.TabOrder != NoTabStop) {
                stops.push_back(&layout);
            }
        }
        std::ranges::sort(stops, {}, &ControlLayout::TabOrder);
        for (const ControlLayout* stop : stops) {
            if (const auto* group = std::get_if<toolkit::GroupBox* TForm1::*>(&stop->Slot)) {
                CollectFocusChain(HeldBy(*group), chain);
            } else {
                chain.push_back(form_.Client()->findChild<QWidget*>(QString::fromLatin1(stop->Name)));
            }
        }
    }

private:
    // A new control with its font, given before any text so that the text
    // is laid out once, in that font.
    template <typename Control>
    Control* New(QWidget* parent, const ControlLayout& layout) const {
        auto* control = new Control(parent);
        toolkit::ApplyFont(*control, FontOf(layout.Font), pixelsPerInch_);
        return control;
    }

    QWidget* ContainerWidget(Container container) const {
        for (const GroupContainer& group : GroupContainers) {
            if (group.Holds == container) {
                return form_.*group.Slot;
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
        const bool readsFromRight =
            layout.Reading == ReadingOrder::RightToLeft && QLocale().textDirection() == Qt::RightToLeft;
        return layout.Alignment == TextAlignment::Right || readsFromRight ? toolkit::Label::Anchor::Right
                                                                          : toolkit::Label::Anchor::Left;
    }

    static void ApplyLook(QWidget& control, Look look, const QRect& bounds) {
        switch (look) {
            case Look::Plain:
                break;
            case Look::LinkField: {
                auto& field = static_cast<toolkit::Edit&>(control);
                field.setFrame(false);
                QPalette palette = field.palette();
                palette.setColor(QPalette::Base, palette.color(QPalette::Midlight));
                field.setPalette(palette);
                break;
            }
            case Look::HandPointer:
                control.setCursor(Qt::PointingHandCursor);
                break;
            case Look::Caption:
                static_cast<toolkit::Label&>(control).KeepWithinWidth(bounds.width());
                break;
        }
    }

    TForm1& form_;
    int pixelsPerInch_;
    toolkit::DesignScale scale_;
};

}  // namespace

void AssembleMainWindow(TForm1& form) {
    const int pixelsPerInch = form.logicalDpiY();
    Assembler assembler(form, pixelsPerInch);
    const QRect outer = MainWindowLayout.OuterBounds;
    form.setWindowTitle(QString::fromUtf8(MainWindowLayout.Caption));
    form.setWindowIcon(toolkit::LoadWindowIcon(QString::fromLatin1(resources::WindowIconPath)));
    form.SetInitialGeometry({outer.topLeft(), assembler.Scale()(outer).size()});
    toolkit::ApplyFont(form, FontOf(FontRole::Window), pixelsPerInch);
    for (const ControlLayout& layout : MainWindowControls()) {
        assembler.Build(layout);
    }
    std::vector<QWidget*> focusChain;
    assembler.CollectFocusChain(Container::Client, focusChain);
    form.SetTabOrder(focusChain);
}

}  // namespace orbivane
