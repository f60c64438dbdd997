#include "support/ModalRecorder.h"
#include "toolkit/Application.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Label.h"
#include "toolkit/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <stdexcept>

namespace orbivane::toolkit {
namespace {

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
    EXPECT_EQ(report.Icon, QMessageBox::Critical);
    EXPECT_EQ(report.Buttons.size(), 1);
    EXPECT_TRUE(report.ApplicationModal);
    EXPECT_TRUE(ranAfter);
}

TEST(Dispatch, ShowsMarkupAndLongTextsAsPlainText) {
    ModalRecorder recorder;
    const std::string longText(10000, '9');
    Dispatch([] { throw std::runtime_error("<b>bold</b>"); });
    Dispatch([&] { throw std::runtime_error(longText); });
    ASSERT_EQ(recorder.Records().size(), 2u);
    EXPECT_EQ(recorder.Records()[0].Text, QStringLiteral("<b>bold</b>."));
    EXPECT_EQ(recorder.Records()[0].Format, Qt::PlainText);
    EXPECT_EQ(recorder.Records()[1].Text, QString::fromStdString(longText + "."));
}

TEST(ShowMessage, IsAModalBoxWithOneOkNoIconCentredAndCaptioned) {
    ModalRecorder recorder;
    ShowMessage("Início da Semana GPS: 06/janeiro/1980");
    ASSERT_EQ(recorder.Records().size(), 1u);
    const auto& box = recorder.Records().front();
    EXPECT_EQ(box.Caption, Application::Title());
    EXPECT_EQ(box.Text, QStringLiteral("Início da Semana GPS: 06/janeiro/1980"));
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.Buttons.size(), 1);
    EXPECT_TRUE(box.ApplicationModal);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((box.FrameGeometry.center() - screenCentre).manhattanLength(), 2);
}

// ---------------------------------------------------------------------------

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        edit = new Edit(&window);
        edit->setGeometry(10, 10, 150, 21);
        edit->SetText("reference");
        edit->SetOnChange([this](QObject* sender) {
            EXPECT_EQ(sender, edit);
            changes << edit->text();
        });
        window.show();
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    Edit* edit = nullptr;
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
    edit->selectAll();
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(changes, (QStringList{"a", "ab"}));

    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(changes.back(), QStringLiteral("a"));

    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(changes.back(), QStringLiteral("ab"));

    QGuiApplication::clipboard()->setText(QStringLiteral("cd"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(changes.back(), QStringLiteral("abcd"));

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(changes.back(), QString());
    EXPECT_EQ(changes.size(), 6);
}

TEST_F(EditTest, AWriteInsideTheChangeHandlerSettlesAfterOneNestedEvent) {
    int runs = 0;
    edit->SetOnChange([&](QObject*) {
        ++runs;
        edit->SetText("reference");
    });
    edit->end(false);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), QStringLiteral("reference"));
    EXPECT_EQ(runs, 2);
}

TEST_F(EditTest, AnErrorInTheChangeHandlerIsReported) {
    ModalRecorder recorder;
    edit->SetOnChange([](QObject*) { throw std::runtime_error("change failed"); });
    edit->SetText("other");
    ASSERT_EQ(recorder.Texts(), QStringList{QStringLiteral("change failed.")});
    EXPECT_EQ(edit->text(), QStringLiteral("other"));
}

// ---------------------------------------------------------------------------

TEST(Label, LeftAnchoredGrowsToTheRightAndNeverWraps) {
    QWidget window;
    auto* label = new Label(&window);
    label->Place({95, 32, 5, 13}, Label::Anchor::Left);
    const int oneLineHeight = label->height();
    label->SetText("igu1120525256043_00.sp3.Z and a good deal more text on one single line");
    EXPECT_EQ(label->x(), 95);
    EXPECT_EQ(label->y(), 32);
    EXPECT_NEAR(label->width(), label->fontMetrics().horizontalAdvance(label->text()), 1);
    EXPECT_EQ(label->height(), oneLineHeight);
    label->SetText("");
    EXPECT_EQ(label->x(), 95);
    EXPECT_EQ(label->width(), 0);
}

TEST(Label, RightAnchoredKeepsItsRightEdge) {
    QWidget window;
    auto* label = new Label(&window);
    label->Place({381, 280, 123, 14}, Label::Anchor::Right);
    for (const char* text : {"short", "a much longer signature line"}) {
        label->SetText(text);
        EXPECT_EQ(label->geometry().left() + label->width(), 504) << text;
        EXPECT_NEAR(label->width(), label->fontMetrics().horizontalAdvance(label->text()), 1) << text;
    }
}

// ---------------------------------------------------------------------------

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        field = new Edit(&window);
        field->setGeometry(10, 10, 100, 21);
        button = new Button(&window);
        button->setGeometry(10, 40, 75, 25);
        button->setText("Calcular");
        button->SetOnClick([this](QObject* sender) {
            EXPECT_EQ(sender, button);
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
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, EnterInAFieldDoesNotClickIt) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isDefault());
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
    QTest::mouseClick(button, Qt::LeftButton);
    fail = false;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(recorder.Texts(), QStringList{QStringLiteral("'' is not a valid integer value.")});
}

TEST(GroupBox, NeverTakesTheFocus) {
    QWidget window;
    GroupBox box(&window);
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
}

// ---------------------------------------------------------------------------

TEST(Form, ScrollsWhenSmallerThanItsControlsWhichNeverMove) {
    Form form;
    auto* farLabel = new Label(form.Client());
    farLabel->SetText("far");
    farLabel->Place({400, 300, 20, 13}, Label::Anchor::Left);
    form.SetInitialGeometry({10, 10, 600, 400});
    form.ShowAsMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(form.horizontalScrollBar()->isVisible());

    form.resize(200, 150);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form.verticalScrollBar()->isVisible());
    EXPECT_EQ(farLabel->pos(), QPoint(400, 300));
    EXPECT_GE(form.horizontalScrollBar()->maximum(), 400 + farLabel->width() - form.viewport()->width());
}

}  // namespace
}  // namespace orbivane::toolkit
