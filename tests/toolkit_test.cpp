#include "resources/ResourcePaths.h"
#include "support/ExpectedTexts.h"
#include "support/ModalRecorder.h"
#include "toolkit/Application.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Image.h"
#include "toolkit/JpegDecoder.h"
#include "toolkit/Label.h"
#include "toolkit/MessageBox.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/PlatformStartup.h"
#include "toolkit/WindowIcon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QColor>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

// How often the system's beep sounded. The toolkit's calls to it land here
// in place of Qt's, so that a test sees a refusal that makes no other sign.
int beeps = 0;

}  // namespace

void QApplication::beep() {
    ++beeps;
}

namespace orbivane::toolkit {
namespace {

// The window's first message, from the texts that every test shares.
QString StartDate() {
    return QString::fromUtf8(testing_support::StartDate.data(),
                             static_cast<qsizetype>(testing_support::StartDate.size()));
}

using orbivane::testing::ModalRecorder;

TEST(ApplicationTitle, IsTheFileNameCutAtTheFirstDotWithTheRestLowerCased) {
    const struct {
        const char* Path;
        const char* Title;
    } cases[] = {
        {"/usr/bin/orbivane", "orbivane"},
        {"/opt/Orbivane.bin", "Orbivane"},
        {"/opt/ORBIVANE.EXE", "Orbivane"},
        {"/opt/gps.tool.v2", "gps"},
        {"/dir.with.dots/Tool", "Tool"},
        {"relative/OrbiVane", "Orbivane"},
        {"noslash", "noslash"},
        {"/opt/.hidden", ""},
        {"/opt/ÉCOLE.x", "École"},
        {"/opt/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleFromExecutablePath(QString::fromUtf8(c.Path)), QString::fromUtf8(c.Title)) << c.Path;
    }
}

TEST(ApplicationTitle, ComesFromTheRunningExecutableAndNamesTheApplication) {
    EXPECT_EQ(Application::Title(), TitleFromExecutablePath(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(Application::Title(), QStringLiteral("toolkit_test"));
    EXPECT_EQ(QCoreApplication::applicationName(), Application::Title());
}

TEST(Application, DrawsWhatHasNoFontOfItsOwnInTheDefaultFontThroughItsSubstitute) {
    const int pixelsPerInch = QWidget().logicalDpiY();
    QLineEdit plain;
    MessageBox box(MessageBox::Icon::Stop, QStringLiteral("x"), nullptr);
    for (const QFont& font : {QApplication::font(), plain.font(), box.font(), box.OkButton()->font()}) {
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(font.pixelSize(), CharacterHeightPixels(DefaultFont.Points, pixelsPerInch));
        EXPECT_FALSE(font.bold());
    }
}

// What the label of an action shows: without its mnemonic marker and its
// shortcut.
QString ActionLabel(const QAction* action) {
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

TEST(Application, TheTextsThatTheToolkitDrawsItselfArePortuguese) {
    Edit field(nullptr);
    field.QtWidget().setText(QStringLiteral("1980"));
    const std::unique_ptr<QMenu> menu(field.QtWidget().createStandardContextMenu());
    QStringList labels;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            labels << ActionLabel(action);
        }
    }
    EXPECT_EQ(labels,
              (QStringList{"Desfazer", "Refazer", "Recortar", "Copiar", "Colar", "Excluir", "Selecionar tudo"}));
}

TEST(NoDisplayMessage, SaysWhatIsMissingAndWhatToDoOnOneLine) {
    const struct {
        const char* Platform;
        const char* Display;
        const char* Says;
    } cases[] = {
        {nullptr, nullptr, "a variável DISPLAY não está definida"},
        {"", "", "a variável DISPLAY não está definida"},
        {"xcb", nullptr, "a variável DISPLAY não está definida"},
        {nullptr, ":99", "não foi possível conectar à tela gráfica DISPLAY=:99"},
        {"xcb:nograbs", ":7", "não foi possível conectar à tela gráfica DISPLAY=:7"},
        {"wayland", ":0", "não foi possível iniciar a plataforma gráfica \"wayland\" (QT_QPA_PLATFORM=wayland)"},
        {nullptr, ":1\x1b]0;x\a", "DISPLAY=:1?]0;x?"},
    };
    for (const auto& c : cases) {
        const std::string message = NoDisplayMessage("orbivane", c.Platform, c.Display);
        EXPECT_THAT(message, ::testing::StartsWith("orbivane: ")) << message;
        EXPECT_THAT(message, ::testing::HasSubstr(c.Says)) << message;
        EXPECT_THAT(message, ::testing::HasSubstr("sessão gráfica")) << message;
        EXPECT_EQ(message.find_first_of("\n\r\x1b\a"), std::string::npos) << message;
    }
}

// Qt reads QT_QPA_PLATFORM as ";"-separated choices, each a name (in any
// case) with ":"-separated options, empty parts skipped: every choice
// must be the desktop's.
TEST(NamesOnlyDesktopPlatforms, TakesX11AndWaylandAndNothingElse) {
    const struct {
        const char* Platform;
        bool Desktop;
    } cases[] = {
        {nullptr, true},
        {"", true},
        {"xcb", true},
        {"XCB:nograbs", true},
        {"wayland", true},
        {"wayland-egl;xcb", true},
        {";xcb;", true},
        {"vnc", false},
        {"vnc:size=800x600", false},
        {":vnc", false},
        {"xcb;offscreen", false},
        {"Minimal", false},
        {"linuxfb", false},
        {"vkkhrdisplay", false},
        {"eglfs", false},
        {"xcbx", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamesOnlyDesktopPlatforms(c.Platform), c.Desktop) << (c.Platform != nullptr ? c.Platform : "unset");
    }
}

TEST(NotADesktopMessage, NamesThePlatformAndSaysWhatToDoOnOneLine) {
    const std::string message = NotADesktopMessage("orbivane", "xcb;VNC:size=1x1\x1b]0;x\a");
    EXPECT_EQ(message,
              "orbivane: a plataforma gráfica \"vnc\" (QT_QPA_PLATFORM=xcb;VNC:size=1x1?]0;x?) não abre janelas na "
              "área de trabalho. Execute o orbivane numa sessão gráfica X11 ou Wayland, ou remova QT_QPA_PLATFORM "
              "para usar o X11.");
}

TEST(ErrorReport, AppendsAFullStopWhenTheLastByteSortsAfterIt) {
    const struct {
        const char* Message;
        const char* Shown;
    } cases[] = {
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"ends.", "ends."},
        {"ends!", "ends!"},
        {"ends,", "ends,"},
        {"ends-", "ends-"},
        {"ends/", "ends/."},
        {"ends1", "ends1."},
        {"caf\xC3\xA9", "caf\xC3\xA9."},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorReportText(c.Message), c.Shown) << c.Message;
    }
}

TEST(Dispatch, ReportsAnEscapingErrorInAStopBoxAndGoesOn) {
    ModalRecorder recorder;
    bool ranAfter = false;
    Dispatch([] { throw std::runtime_error("'abc' is not a valid integer value"); });
    Dispatch([&] { ranAfter = true; });

    ASSERT_EQ(recorder.Records().size(), 1u);
    const auto& report = recorder.Records().front();
    EXPECT_EQ(report.Caption, Application::Title());
    EXPECT_EQ(report.Text, QStringLiteral("'abc' is not a valid integer value."));
    EXPECT_EQ(report.Icon, MessageBox::Icon::Stop);
    EXPECT_EQ(report.Buttons.size(), 1);
    EXPECT_TRUE(report.ApplicationModal);
    EXPECT_TRUE(ranAfter);
}

TEST(Dispatch, ReportsAVeryLongMessageWholeWithItsFullStop) {
    ModalRecorder recorder;
    const std::string longText(10000, '9');
    Dispatch([&] { throw std::runtime_error(longText); });
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_EQ(recorder.Records()[0].Text, QString::fromStdString(longText + "."));
}

TEST(ShowMessage, IsAModalBoxWithOneOkNoIconCentredAndCaptioned) {
    ModalRecorder recorder;
    ShowMessage(std::string(testing_support::StartDate));
    ASSERT_EQ(recorder.Records().size(), 1u);
    const auto& box = recorder.Records().front();
    EXPECT_EQ(box.Caption, Application::Title());
    EXPECT_EQ(box.Text, StartDate());
    EXPECT_EQ(box.Icon, MessageBox::Icon::None);
    EXPECT_EQ(box.Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(box.ApplicationModal);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((box.FrameGeometry.center() - screenCentre).manhattanLength(), 1);
}

// The text as the box shows it, in its label or its scrollable area.
QString ShownText(const MessageBox& box) {
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(box.TextWidget())) {
        return area->toPlainText();
    }
    return qobject_cast<const QLabel*>(box.TextWidget())->text();
}

TEST(MessageBox, StaysWithinTheScreenCentredWithItsWholeTextAndItsOkButtonInView) {
    QString everyTwoCharacters;
    for (int line = 0; line < 5000; ++line) {
        everyTwoCharacters += QStringLiteral("99\n");
    }
    const auto notAnInteger = [](const QString& text) {
        return QStringLiteral("'%1' is not a valid integer value.").arg(text);
    };
    const struct {
        const char* Name;
        QString Text;
        bool Scrolls;
    } cases[] = {
        {"short", StartDate(), false},
        {"markup", QStringLiteral("<b>bold</b> &amp;"), false},
        {"80 digits", notAnInteger(QString(80, QLatin1Char('7'))), false},
        {"one very long line", notAnInteger(QString(100000, QLatin1Char('7'))), true},
        {"thousands of lines", notAnInteger(everyTwoCharacters), true},
    };
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& c : cases) {
        for (const MessageBox::Icon icon : {MessageBox::Icon::None, MessageBox::Icon::Stop}) {
            SCOPED_TRACE(c.Name);
            MessageBox box(icon, c.Text, nullptr);
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            EXPECT_EQ(box.windowTitle(), Application::Title());
            EXPECT_EQ(box.ScrollsText(), c.Scrolls);
            EXPECT_EQ(ShownText(box), c.Text);
            if (box.ScrollsText()) {
                EXPECT_TRUE(box.TextWidget()->property("textInteractionFlags").toInt() & Qt::TextSelectableByMouse);
            } else {
                EXPECT_EQ(qobject_cast<const QLabel*>(box.TextWidget())->textFormat(), Qt::PlainText);
            }
            EXPECT_TRUE(available.contains(box.frameGeometry()))
                << box.frameGeometry().width() << "x" << box.frameGeometry().height();
            // Within a pixel of the centre on each axis, measured on the
            // doubled coordinates so that a half pixel counts as such.
            const QRect frame = box.frameGeometry();
            EXPECT_LE(std::abs(2 * frame.left() + frame.width() - 2 * available.left() - available.width()), 2);
            EXPECT_LE(std::abs(2 * frame.top() + frame.height() - 2 * available.top() - available.height()), 2);
            ASSERT_TRUE(box.OkButton()->isVisible());
            EXPECT_TRUE(box.rect().contains(QRect(box.OkButton()->mapTo(&box, QPoint()), box.OkButton()->size())));
        }
    }
}

TEST(MessageBox, HasNoMinimiseOrMaximiseButtonAndCannotBeResized) {
    MessageBox box(MessageBox::Icon::Stop, QStringLiteral("x"), nullptr);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint), Qt::WindowFlags());
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
}

// ---------------------------------------------------------------------------

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        edit = new Edit(&window);
        widget = &edit->QtWidget();
        widget->setGeometry(10, 10, 150, 21);
        edit->SetText("reference");
        edit->SetOnChange([this](QObject* sender) {
            EXPECT_EQ(sender, widget);
            changes << widget->text();
        });
        window.show();
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        beeps = 0;
    }

    // Drags text from another program onto the field's start and drops it
    // there; tells whether the drop was accepted.
    bool Drop(const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPoint start(2, 5);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(start, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDropEvent drop(start, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        return drop.isAccepted();
    }

    QWidget window;
    Edit* edit = nullptr;
    QLineEdit* widget = nullptr;
    QStringList changes;
};

TEST_F(EditTest, WritingTheSameTextRaisesNoChange) {
    edit->SetText("reference");
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(EditTest, AProgramWriteRaisesOneChangeInsideTheWrite) {
    edit->SetText("Início");
    ASSERT_EQ(changes, QStringList{QStringLiteral("Início")});
    EXPECT_EQ(edit->Text(), "Início");
}

TEST_F(EditTest, EveryKindOfUserEditRaisesAChange) {
    widget->selectAll();
    QTest::keyClicks(widget, "ab");
    EXPECT_EQ(changes, (QStringList{"a", "ab"}));

    QTest::keyClick(widget, Qt::Key_Backspace);
    EXPECT_EQ(changes.back(), QStringLiteral("a"));

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(changes.back(), QStringLiteral("ab"));

    QGuiApplication::clipboard()->setText(QStringLiteral("cd"));
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(changes.back(), QStringLiteral("abcd"));

    widget->selectAll();
    QTest::keyClick(widget, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(changes.back(), QString());
    EXPECT_EQ(changes.size(), 6);
}

TEST_F(EditTest, TakesTextsUpToItsBoundWholeAndRefusesLongerOnesWhole) {
    const QString longest(LongestTextCharacters, QLatin1Char('7'));
    widget->selectAll();
    QGuiApplication::clipboard()->setText(longest);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(widget->text(), longest);
    EXPECT_EQ(changes.size(), 1);

    QTest::keyClick(widget, Qt::Key_End);
    QTest::keyClicks(widget, "8");
    EXPECT_EQ(widget->text(), longest);
    EXPECT_EQ(changes.size(), 1);

    EXPECT_EQ(beeps, 0);

    widget->selectAll();
    QGuiApplication::clipboard()->setText(longest + QStringLiteral("8"));
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(widget->text(), longest);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(beeps, 1);
}

// A drop is checked as a paste is: one too many is refused whole, with
// the beep, and not accepted, so that a program that moves the text it
// dragged keeps it.
TEST_F(EditTest, TakesADropUpToItsBoundWholeAndRefusesALongerOneWhole) {
    const QString reference = widget->text();
    EXPECT_FALSE(Drop(QString(LongestTextCharacters - reference.size() + 1, QLatin1Char('7'))));
    EXPECT_EQ(widget->text(), reference);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(beeps, 1);

    const QString filling(LongestTextCharacters - reference.size(), QLatin1Char('7'));
    EXPECT_TRUE(Drop(filling));
    EXPECT_TRUE(widget->text() == filling + reference);
    EXPECT_EQ(beeps, 1);
}

TEST_F(EditTest, TheContextMenusPasteTakesWhatFitsAndRefusesTheRestWhole) {
    const QString longest(LongestTextCharacters, QLatin1Char('7'));
    // Chooses "Colar" in the context menu as soon as it opens.
    const auto pasteFromTheMenu = [this] {
        QTimer::singleShot(0, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* menu = qobject_cast<QMenu*>(window); menu != nullptr && menu->isVisible()) {
                    for (QAction* action : menu->actions()) {
                        if (ActionLabel(action) == QStringLiteral("Colar")) {
                            action->trigger();
                        }
                    }
                    menu->close();
                    return;
                }
            }
            ADD_FAILURE() << "no context menu open";
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
    };
    widget->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("2024"));
    pasteFromTheMenu();
    EXPECT_EQ(widget->text(), QStringLiteral("2024"));

    widget->selectAll();
    QGuiApplication::clipboard()->setText(longest + QStringLiteral("8"));
    pasteFromTheMenu();
    EXPECT_EQ(widget->text(), QStringLiteral("2024"));
    EXPECT_EQ(changes, QStringList{QStringLiteral("2024")});
    EXPECT_EQ(beeps, 1);
}

TEST_F(EditTest, AWriteInsideTheChangeHandlerSettlesAfterOneNestedEvent) {
    int runs = 0;
    edit->SetOnChange([&](QObject*) {
        ++runs;
        edit->SetText("reference");
    });
    widget->end(false);
    QTest::keyClicks(widget, "x");
    EXPECT_EQ(widget->text(), QStringLiteral("reference"));
    EXPECT_EQ(runs, 2);
}

TEST_F(EditTest, AnErrorInTheChangeHandlerIsReported) {
    ModalRecorder recorder;
    edit->SetOnChange([](QObject*) { throw std::runtime_error("change failed"); });
    edit->SetText("other");
    ASSERT_EQ(recorder.Texts(), QStringList{QStringLiteral("change failed.")});
    EXPECT_EQ(widget->text(), QStringLiteral("other"));
}

// ---------------------------------------------------------------------------

TEST(Label, LeftAnchoredGrowsToTheRightAndNeverWraps) {
    QWidget window;
    auto* label = new Label(&window);
    const QLabel& widget = label->QtWidget();
    label->Place({95, 32, 5, 13}, Label::Anchor::Left);
    const int oneLineHeight = widget.height();
    label->SetText("igu1120525256043_00.sp3.Z and a good deal more text on one single line");
    EXPECT_EQ(widget.x(), 95);
    EXPECT_EQ(widget.y(), 32);
    EXPECT_NEAR(widget.width(), widget.fontMetrics().horizontalAdvance(widget.text()), 1);
    EXPECT_EQ(widget.height(), oneLineHeight);
    label->SetText("");
    EXPECT_EQ(widget.x(), 95);
    EXPECT_EQ(widget.width(), 0);
}

TEST(Label, KeptWithinAWidthTightensItsLettersOnlyWhereItsTextIsWider) {
    QWidget window;
    auto* label = new Label(&window);
    const QLabel& widget = label->QtWidget();
    label->Place({8, 72, 79, 13}, Label::Anchor::Left);
    label->SetText("Hora (hh:mm:ss):");
    const int naturalWidth = widget.width();
    const int glyphPixels = widget.font().pixelSize();

    label->KeepWithinWidth(naturalWidth - 6);
    EXPECT_EQ(widget.x(), 8);
    EXPECT_LE(widget.width(), naturalWidth - 6);
    EXPECT_GE(widget.width(), naturalWidth - 8);
    EXPECT_LT(widget.font().letterSpacing(), 0);
    EXPECT_EQ(widget.font().pixelSize(), glyphPixels);

    label->KeepWithinWidth(naturalWidth + 10);
    EXPECT_EQ(widget.width(), naturalWidth);
    EXPECT_EQ(widget.font().letterSpacing(), 0);
}

// Where no spacing can make the text fit (no text is as narrow as nothing,
// nor narrower), the label stops tightening one pixel a letter past the
// spacing that would fit it exactly, and keeps its place. Unbounded, the
// tightening went on for ever.
TEST(Label, KeptWithinAWidthThatNoTextFitsEndsWithItsLettersTightenedNoFurther) {
    QWidget window;
    auto* label = new Label(&window);
    const QLabel& widget = label->QtWidget();
    label->Place({8, 72, 79, 13}, Label::Anchor::Left);
    const QString text = QStringLiteral("Hora (hh:mm:ss):");
    label->SetText(text.toStdString());
    const qreal naturalWidth = widget.width();
    for (const int impossibleWidth : {1, 0, -1}) {
        label->KeepWithinWidth(impossibleWidth);
        EXPECT_EQ(widget.x(), 8) << impossibleWidth;
        EXPECT_GE(widget.font().letterSpacing(), (impossibleWidth - naturalWidth) / text.size() - 1.0)
            << impossibleWidth;
    }
}

TEST(Label, RightAnchoredKeepsItsRightEdge) {
    QWidget window;
    auto* label = new Label(&window);
    const QLabel& widget = label->QtWidget();
    label->Place({381, 280, 123, 14}, Label::Anchor::Right);
    for (const char* text : {"short", "a much longer signature line"}) {
        label->SetText(text);
        EXPECT_EQ(widget.geometry().left() + widget.width(), 504) << text;
        EXPECT_NEAR(widget.width(), widget.fontMetrics().horizontalAdvance(widget.text()), 1) << text;
    }
}

// The text control draws the text itself; the label whose text control
// comes and goes must draw it where and as a plain label does, before it
// has held one, while it holds one and after it has dropped it, growing to
// the right or, anchored right as for text that reads from the right, to
// the left.
TEST(Label, SelectableLooksTheSameAsPlainWithoutTheFocus) {
    for (const Label::Anchor anchor : {Label::Anchor::Left, Label::Anchor::Right}) {
        SCOPED_TRACE(anchor == Label::Anchor::Left ? "anchored left" : "anchored right");
        QWidget window;
        window.resize(300, 80);
        auto* plain = new Label(&window);
        auto* kept = new Label(&window);
        auto* onDemand = new Label(&window);
        auto* elsewhere = new QLineEdit(&window);
        elsewhere->move(0, 50);
        kept->SetSelectable(Label::Selectable::Kept);
        onDemand->SetSelectable(Label::Selectable::OnDemand);
        for (Label* label : {plain, kept, onDemand}) {
            label->SetFont({"MS Sans Serif", 10, true, false, QColor()}, window.logicalDpiY());
            label->Place({150, 0, 5, 16}, anchor);
            label->SetText("igu20480_00.sp3.Z");
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const auto looksPlain = [&](const char* when) {
            for (Label* label : {kept, onDemand}) {
                EXPECT_EQ(label->QtWidget().geometry(), plain->QtWidget().geometry()) << when;
                EXPECT_EQ(label->QtWidget().grab().toImage(), plain->QtWidget().grab().toImage()) << when;
            }
        };
        looksPlain("before the focus");
        QTest::mouseClick(&onDemand->QtWidget(), Qt::LeftButton);
        ASSERT_TRUE(onDemand->QtWidget().hasFocus());
        ASSERT_NE(onDemand->QtWidget().textInteractionFlags(), Qt::NoTextInteraction);
        elsewhere->setFocus(Qt::MouseFocusReason);
        looksPlain("holding the text control, without the focus");
        for (Label* label : {plain, kept, onDemand}) {
            label->SetText("igr20481.sp3.Z");
        }
        EXPECT_EQ(onDemand->QtWidget().textInteractionFlags(), Qt::NoTextInteraction);
        looksPlain("after new text");
        // Qt's label keeps a text control while it can take the focus.
        EXPECT_EQ(onDemand->QtWidget().focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(kept->QtWidget().focusPolicy(), Qt::ClickFocus);
        EXPECT_EQ(plain->QtWidget().focusPolicy(), Qt::NoFocus);
    }
}

TEST(MessageBox, TheStopIconIsNamedErrorForAssistiveTechnology) {
    MessageBox box(MessageBox::Icon::Stop, QStringLiteral("x"), nullptr);
    QStringList pictures;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(label);
        if (control->role() == QAccessible::Graphic) {
            pictures << control->text(QAccessible::Name);
        }
    }
    EXPECT_EQ(pictures, QStringList{QStringLiteral("Erro")});
}

// ---------------------------------------------------------------------------

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        field = new Edit(&window);
        field->QtWidget().setGeometry(10, 10, 100, 21);
        button = new Button(&window);
        button->QtWidget().setGeometry(10, 40, 75, 25);
        button->QtWidget().setText("Calcular");
        button->SetOnClick([this](QObject* sender) {
            EXPECT_EQ(sender, &button->QtWidget());
            ++clicks;
        });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    Edit* field = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksWithTheMouseOrTheKeyboardWhileFocused) {
    QTest::mouseClick(&button->QtWidget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    button->QtWidget().setFocus();
    QTest::keyClick(&button->QtWidget(), Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(&button->QtWidget(), Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, EnterInAFieldDoesNotClickIt) {
    field->QtWidget().setFocus();
    QTest::keyClick(&field->QtWidget(), Qt::Key_Return);
    QTest::keyClick(&field->QtWidget(), Qt::Key_Enter);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->QtWidget().isDefault());
}

TEST_F(ButtonTest, AnErrorInTheClickHandlerIsReportedAndTheNextClickWorks) {
    ModalRecorder recorder;
    bool fail = true;
    button->SetOnClick([&](QObject*) {
        ++clicks;
        if (fail) {
            throw std::runtime_error("'' is not a valid integer value");
        }
    });
    QTest::mouseClick(&button->QtWidget(), Qt::LeftButton);
    fail = false;
    QTest::mouseClick(&button->QtWidget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(recorder.Texts(), QStringList{QStringLiteral("'' is not a valid integer value.")});
}

TEST(GroupBox, NeverTakesTheFocus) {
    QWidget window;
    GroupBox box(&window);
    EXPECT_EQ(box.QtWidget().focusPolicy(), Qt::NoFocus);
}

// ---------------------------------------------------------------------------

TEST(PlaceWithin, KeepsTheDesignedPlaceWhenItFitsAndOtherwiseMovesJustEnough) {
    const QRect screen(0, 0, 800, 600);
    const struct {
        QRect Outer;
        QRect Placed;
    } cases[] = {
        {{279, 158, 537, 370}, {263, 158, 537, 370}},  // past the right edge
        {{279, 158, 500, 370}, {279, 158, 500, 370}},  // fits: untouched
        {{300, 0, 500, 600}, {300, 0, 500, 600}},      // fits exactly
        {{-20, 400, 300, 370}, {0, 230, 300, 370}},    // past the left and bottom edges
        {{279, 158, 1074, 740}, {0, 0, 800, 600}},     // larger than the screen
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceWithin(c.Outer, screen), c.Placed) << c.Outer.x() << "," << c.Outer.y();
    }
    EXPECT_EQ(PlaceWithin({279, 158, 537, 370}, {1600, 24, 800, 576}), QRect(1600, 158, 537, 370));
}

TEST(Form, OpensWhollyOnTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    Form form;
    QScrollArea& widget = form.QtWidget();
    form.SetInitialGeometry({available.right() - 100, 40, 300, 200});
    form.ShowAsMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_TRUE(available.contains(widget.frameGeometry())) << widget.frameGeometry().x();
    EXPECT_EQ(widget.frameGeometry().right(), available.right());
    EXPECT_EQ(widget.frameGeometry().top(), 40);
}

TEST(Form, ScrollsWhenSmallerThanItsControlsWhichNeverMove) {
    Form form;
    QScrollArea& widget = form.QtWidget();
    auto* farLabel = new Label(form.Client());
    farLabel->SetText("far");
    farLabel->Place({400, 300, 20, 13}, Label::Anchor::Left);
    form.SetInitialGeometry({10, 10, 600, 400});
    form.ShowAsMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_FALSE(widget.horizontalScrollBar()->isVisible());

    widget.resize(200, 150);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(widget.verticalScrollBar()->isVisible());
    EXPECT_EQ(farLabel->QtWidget().pos(), QPoint(400, 300));
    EXPECT_GE(widget.horizontalScrollBar()->maximum(), 400 + farLabel->QtWidget().width() - widget.viewport()->width());
}

// ---------------------------------------------------------------------------
// Pictures and the window icon.

QByteArray ReadResource(const char* path) {
    QFile file(QString::fromLatin1(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

std::vector<std::uint8_t> Bytes(const QByteArray& data) {
    return {data.begin(), data.end()};
}

DecodedPicture Decode(const std::vector<std::uint8_t>& data) {
    return DecodeJpeg(std::span<const std::uint8_t>(data));
}

QColor PixelOf(const DecodedPicture& picture, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) + static_cast<std::size_t>(x)) *
        std::size_t{RgbBytesPerPixel};
    return QColor(picture.RgbPixels[at], picture.RgbPixels[at + 1], picture.RgbPixels[at + 2]);
}

// A JPEG of one flat colour written with libjpeg itself, so the decoder can
// be tried on layouts that the embedded pictures do not use.
std::vector<std::uint8_t> EncodeFlatJpeg(int width, int height, const std::vector<std::uint8_t>& pixelSamples,
                                         bool progressive) {
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    const int components = static_cast<int>(pixelSamples.size());
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = components;
    compressor.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&compressor);
    if (progressive) {
        jpeg_simple_progression(&compressor);
    }
    jpeg_start_compress(&compressor, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x) {
        row.insert(row.end(), pixelSamples.begin(), pixelSamples.end());
    }
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&compressor, &rowPointer, 1);
    }
    jpeg_finish_compress(&compressor);
    std::vector<std::uint8_t> data(buffer, buffer + size);
    jpeg_destroy_compress(&compressor);
    std::free(buffer);
    return data;
}

std::size_t IndexOfMarker(const std::vector<std::uint8_t>& data, std::uint8_t marker) {
    for (std::size_t at = 0; at + 1 < data.size(); ++at) {
        if (data[at] == 0xFF && data[at + 1] == marker) {
            return at;
        }
    }
    ADD_FAILURE() << "marker " << int{marker} << " not found";
    return 0;
}

const struct EmbeddedPicture {
    const char* Path;
    int Width;
    int Height;
    QPoint BluePixel;  // a point known to be blue, which shows the channel order
} EmbeddedPictures[] = {
    {resources::EmblemPicturePath, 76, 61, {0, 0}},       // the frame's border
    {resources::SatellitePicturePath, 80, 64, {45, 62}},  // the ocean
};

TEST(DecodeJpeg, DecodesTheEmbeddedPicturesAsThreeComponentColour) {
    for (const EmbeddedPicture& embedded : EmbeddedPictures) {
        const DecodedPicture picture = Decode(Bytes(ReadResource(embedded.Path)));
        EXPECT_EQ(picture.Width, embedded.Width) << embedded.Path;
        EXPECT_EQ(picture.Height, embedded.Height) << embedded.Path;
        EXPECT_EQ(picture.Components, 3) << embedded.Path;
        ASSERT_EQ(picture.RgbPixels.size(),
                  static_cast<std::size_t>(embedded.Width * embedded.Height * RgbBytesPerPixel))
            << embedded.Path;
        const QColor blue = PixelOf(picture, embedded.BluePixel.x(), embedded.BluePixel.y());
        EXPECT_GT(blue.blue(), blue.red() + 40) << embedded.Path;
    }
}

TEST(DecodeJpeg, ExpandsGreyToRgbAndReadsProgressiveData) {
    const struct {
        std::vector<std::uint8_t> Samples;
        bool Progressive;
        int Components;
        QColor Expected;
    } cases[] = {
        {{200}, false, 1, QColor(200, 200, 200)},
        {{200}, true, 1, QColor(200, 200, 200)},
        {{200, 40, 90}, true, 3, QColor(200, 40, 90)},
    };
    constexpr int ToleranceLevels = 4;
    for (const auto& c : cases) {
        const DecodedPicture picture = Decode(EncodeFlatJpeg(24, 17, c.Samples, c.Progressive));
        ASSERT_EQ(picture.Width, 24);
        ASSERT_EQ(picture.Height, 17);
        EXPECT_EQ(picture.Components, c.Components);
        for (const QPoint point : {QPoint(0, 0), QPoint(23, 16), QPoint(11, 9)}) {
            const QColor pixel = PixelOf(picture, point.x(), point.y());
            EXPECT_NEAR(pixel.red(), c.Expected.red(), ToleranceLevels);
            EXPECT_NEAR(pixel.green(), c.Expected.green(), ToleranceLevels);
            EXPECT_NEAR(pixel.blue(), c.Expected.blue(), ToleranceLevels);
        }
    }
}

TEST(DecodeJpeg, RefusesPicturesLargerThanTheBoundOnEitherSide) {
    const std::vector<std::uint8_t> grey{128};
    EXPECT_EQ(Decode(EncodeFlatJpeg(MaxJpegSidePixels, 8, grey, false)).Width, MaxJpegSidePixels);
    EXPECT_TRUE(Decode(EncodeFlatJpeg(MaxJpegSidePixels + 1, 8, grey, false)).IsEmpty());
    EXPECT_TRUE(Decode(EncodeFlatJpeg(8, MaxJpegSidePixels + 1, grey, false)).IsEmpty());

    // A small file that claims to be 65535 x 65535.
    std::vector<std::uint8_t> claimsHuge = Bytes(ReadResource(resources::EmblemPicturePath));
    const std::size_t frame = IndexOfMarker(claimsHuge, 0xC0);
    for (std::size_t at = frame + 5; at < frame + 9; ++at) {
        claimsHuge[at] = 0xFF;
    }
    EXPECT_TRUE(Decode(claimsHuge).IsEmpty());
}

TEST(DecodeJpeg, GivesAnEmptyPictureForDataThatIsNotAWholeJpeg) {
    const std::vector<std::uint8_t> emblem = Bytes(ReadResource(resources::EmblemPicturePath));
    const std::size_t frame = IndexOfMarker(emblem, 0xC0);
    const std::size_t scan = IndexOfMarker(emblem, 0xDA);

    std::vector<std::uint8_t> flippedFrameMarker = emblem;
    flippedFrameMarker[frame + 1] ^= 0xFF;
    std::vector<std::uint8_t> flippedStartMarker = emblem;
    flippedStartMarker[1] ^= 0xFF;
    std::vector<std::uint8_t> scanWithAStrayMarker = emblem;
    scanWithAStrayMarker[scan + 40] = 0xFF;
    scanWithAStrayMarker[scan + 41] = 0xD4;  // a restart marker where none is due
    std::mt19937 generator(20240601);
    std::vector<std::uint8_t> randomBytes(4096);
    for (std::uint8_t& byte : randomBytes) {
        byte = static_cast<std::uint8_t>(generator() & 0xFFu);
    }
    std::vector<std::uint8_t> randomAfterStart = randomBytes;
    randomAfterStart[0] = 0xFF;
    randomAfterStart[1] = 0xD8;

    const struct {
        const char* Name;
        std::vector<std::uint8_t> Data;
    } cases[] = {
        {"empty", {}},
        {"start marker only", {0xFF, 0xD8}},
        {"cut inside the tables", {emblem.begin(), emblem.begin() + static_cast<std::ptrdiff_t>(frame + 4)}},
        {"cut inside the scan", {emblem.begin(), emblem.begin() + static_cast<std::ptrdiff_t>(emblem.size() * 2 / 3)}},
        {"cut before the end marker", {emblem.begin(), emblem.end() - 2}},
        {"flipped frame marker", flippedFrameMarker},
        {"flipped start marker", flippedStartMarker},
        {"stray marker in the scan", scanWithAStrayMarker},
        {"random bytes", randomBytes},
        {"random bytes after a start marker", randomAfterStart},
        {"the window icon", Bytes(ReadResource(resources::WindowIconPath))},
        {"text", {'J', 'F', 'I', 'F', '\n'}},
    };
    for (const auto& c : cases) {
        const DecodedPicture picture = Decode(c.Data);
        EXPECT_TRUE(picture.IsEmpty()) << c.Name;
        EXPECT_EQ(picture.Width, 0) << c.Name;
        EXPECT_EQ(picture.Height, 0) << c.Name;
        EXPECT_EQ(picture.Components, 0) << c.Name;
    }
    // Nothing of the failures lingers.
    EXPECT_EQ(Decode(emblem).Width, 76);
}

// A window stand-in whose background is one colour, holding a picture
// frame of the window's size, 81 x 65, at its top-left corner.
class PictureFrame : public ::testing::Test {
protected:
    PictureFrame() : frame_(&window_) {
        QPalette windowPalette = window_.palette();
        windowPalette.setColor(QPalette::Window, WindowBackground);
        window_.setPalette(windowPalette);
        window_.setAutoFillBackground(true);
        window_.resize(120, 100);
        // Were the frame to paint its own background, this is what would show.
        QPalette framePalette = frame_.QtWidget().palette();
        framePalette.setColor(QPalette::Window, Qt::green);
        frame_.QtWidget().setPalette(framePalette);
        frame_.QtWidget().setGeometry(0, 0, 81, 65);
    }

    QImage Shown() { return window_.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static inline const QColor WindowBackground = QColor(255, 0, 255);
    QWidget window_;
    Image frame_;
};

TEST_F(PictureFrame, PaintsEachPictureUnscaledAtItsTopLeftAndLeavesTheRestToTheWindow) {
    for (const EmbeddedPicture& embedded : EmbeddedPictures) {
        const QByteArray data = ReadResource(embedded.Path);
        frame_.LoadJpeg(data);
        EXPECT_EQ(frame_.PictureSize(), QSize(embedded.Width, embedded.Height));
        EXPECT_EQ(frame_.PictureComponents(), 3);

        const DecodedPicture decoded = Decode(Bytes(data));
        const QImage shown = Shown();
        int mismatches = 0;
        for (int y = 0; y < embedded.Height; ++y) {
            for (int x = 0; x < embedded.Width; ++x) {
                mismatches += shown.pixelColor(x, y) != PixelOf(decoded, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0) << embedded.Path;
        const int right = embedded.Width - 1;
        const int bottom = embedded.Height - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
            EXPECT_EQ(shown.pixelColor(corner).name(), PixelOf(decoded, corner.x(), corner.y()).name())
                << embedded.Path;
        }
        for (const QPoint uncovered : {QPoint(right + 1, 0), QPoint(80, 64), QPoint(0, bottom + 1)}) {
            EXPECT_EQ(shown.pixelColor(uncovered).name(), WindowBackground.name()) << embedded.Path;
        }
    }
}

TEST_F(PictureFrame, ShowsNothingWhenTheDataDoesNotDecode) {
    frame_.LoadJpeg(ReadResource(resources::SatellitePicturePath));
    ASSERT_EQ(frame_.PictureSize(), QSize(80, 64));
    frame_.LoadJpeg(QByteArray("not a picture"));
    EXPECT_EQ(frame_.PictureSize(), QSize(0, 0));
    EXPECT_EQ(frame_.PictureComponents(), 0);
    const QImage shown = Shown();
    for (const QPoint point : {QPoint(0, 0), QPoint(40, 30), QPoint(80, 64)}) {
        EXPECT_EQ(shown.pixelColor(point).name(), WindowBackground.name());
    }
}

TEST_F(PictureFrame, IgnoresTheMouseAndTakesNoFocus) {
    frame_.LoadJpeg(ReadResource(resources::EmblemPicturePath));
    EXPECT_EQ(window_.childAt(10, 10), nullptr);
    EXPECT_EQ(frame_.QtWidget().focusPolicy(), Qt::NoFocus);
}

std::uint32_t LittleEndian(const QByteArray& data, qsizetype at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(data.at(at + i));
    }
    return value;
}

const struct IconImage {
    int Size;
    int BitsPerPixel;
} WindowIconImages[] = {
    {48, 4}, {32, 4}, {16, 4}, {48, 8}, {32, 8}, {16, 8}, {48, 32}, {32, 32}, {16, 32}, {128, 32},
};

TEST(WindowIcon, FileHoldsTenBitmapsOfTheGivenSizesAndDepths) {
    const QByteArray ico = ReadResource(resources::WindowIconPath);
    ASSERT_GE(ico.size(), 6);
    EXPECT_EQ(LittleEndian(ico, 0, 2), 0u);  // reserved
    EXPECT_EQ(LittleEndian(ico, 2, 2), 1u);  // an icon, not a cursor
    ASSERT_EQ(LittleEndian(ico, 4, 2), std::size(WindowIconImages));
    for (std::size_t index = 0; index < std::size(WindowIconImages); ++index) {
        const IconImage& expected = WindowIconImages[index];
        const qsizetype entry = 6 + 16 * static_cast<qsizetype>(index);
        EXPECT_EQ(LittleEndian(ico, entry, 1), static_cast<std::uint32_t>(expected.Size)) << index;
        EXPECT_EQ(LittleEndian(ico, entry + 1, 1), static_cast<std::uint32_t>(expected.Size)) << index;
        EXPECT_EQ(LittleEndian(ico, entry + 6, 2), static_cast<std::uint32_t>(expected.BitsPerPixel)) << index;
        const std::uint32_t bytes = LittleEndian(ico, entry + 8, 4);
        const std::uint32_t offset = LittleEndian(ico, entry + 12, 4);
        ASSERT_LE(std::uint64_t{offset} + bytes, static_cast<std::uint64_t>(ico.size())) << index;

        const auto header = static_cast<qsizetype>(offset);
        EXPECT_EQ(LittleEndian(ico, header, 4), 40u) << index;  // BITMAPINFOHEADER
        EXPECT_EQ(LittleEndian(ico, header + 4, 4), static_cast<std::uint32_t>(expected.Size)) << index;
        EXPECT_EQ(LittleEndian(ico, header + 8, 4), static_cast<std::uint32_t>(2 * expected.Size)) << index;
        EXPECT_EQ(LittleEndian(ico, header + 12, 2), 1u) << index;
        EXPECT_EQ(LittleEndian(ico, header + 14, 2), static_cast<std::uint32_t>(expected.BitsPerPixel)) << index;
        EXPECT_EQ(LittleEndian(ico, header + 16, 4), 0u) << index;  // uncompressed

        // Header, palette, colour rows and AND-mask rows fill the entry
        // exactly, every row padded to 32 bits.
        const std::uint32_t size = static_cast<std::uint32_t>(expected.Size);
        const std::uint32_t bits = static_cast<std::uint32_t>(expected.BitsPerPixel);
        const std::uint32_t paletteBytes = bits <= 8 ? 4u << bits : 0u;
        const std::uint32_t colourRowBytes = (size * bits + 31) / 32 * 4;
        const std::uint32_t maskRowBytes = (size + 31) / 32 * 4;
        EXPECT_EQ(bytes, 40 + paletteBytes + size * (colourRowBytes + maskRowBytes)) << index;
    }
}

TEST(WindowIcon, QtReadsAllTenImagesWithTransparentSurroundings) {
    const QList<QImage> images = ReadIconImages(QString::fromLatin1(resources::WindowIconPath));
    ASSERT_EQ(images.size(), static_cast<qsizetype>(std::size(WindowIconImages)));
    for (qsizetype index = 0; index < images.size(); ++index) {
        const IconImage& expected = WindowIconImages[index];
        const QImage image = images[index].convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(expected.Size, expected.Size)) << index;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << index;
        EXPECT_EQ(qAlpha(image.pixel(expected.Size / 2, expected.Size / 2)), 255) << index;
        if (expected.BitsPerPixel <= 8) {
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    colours.insert(image.pixel(x, y));
                }
            }
            EXPECT_LE(colours.size(), 1 << expected.BitsPerPixel) << index;
        }
    }
}

TEST(WindowIcon, OffersEverySizeAndShowsThe32BitImageWhereSizesRepeat) {
    const QIcon icon = LoadWindowIcon(QString::fromLatin1(resources::WindowIconPath));
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48, 128}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
    const QList<QImage> images = ReadIconImages(QString::fromLatin1(resources::WindowIconPath));
    ASSERT_EQ(images.size(), 10);
    const auto asShown = [](const QImage& image) {
        return QPixmap::fromImage(image).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32), asShown(images[6]));
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32), asShown(images[8]));
    EXPECT_NE(asShown(images[6]), asShown(images[0]));
}

TEST(WindowIcon, ReadsNothingFromAFileThatIsNotAnIcon) {
    EXPECT_TRUE(ReadIconImages(QString::fromLatin1(resources::EmblemPicturePath)).isEmpty());
    EXPECT_TRUE(ReadIconImages(QStringLiteral(":/orbivane/missing.ico")).isEmpty());
}

}  // namespace
}  // namespace orbivane::toolkit
