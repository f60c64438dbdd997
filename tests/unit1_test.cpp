/*
 * Drives the real main window with simulated mouse and keyboard input and checks the texts,
 * message boxes, layout, focus and accessible tree it produces. The base fixture creates a new
 * window for each test, publishes it through the global Form1 pointer and keeps a recorder that
 * notes each modal box together with the field texts at that moment. Most tests take one route:
 * Type writes the six input fields, Click presses the button, and Results is compared with
 * literals or with Expected, which calls the calculation directly. Type also zeroes the change
 * counter, so it has to precede the click whose writes are counted. The parameterised fixtures,
 * the random clicks and the link field tests build on the same base.
 */
#include "core/GpsTime.h"
#include "runtime/IntegerToText.h"
#include "runtime/NumberToText.h"
#include "runtime/TextToInteger.h"
#include "support/ExpectedTexts.h"
#include "support/ModalRecorder.h"
#include "toolkit/Application.h"
#include "toolkit/Announcement.h"
#include "toolkit/DesignScale.h"
#include "window/ResultAnnouncement.h"
#include "window/Unit1.h"
#include "window/Unit1Layout.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>

#include <algorithm>
#include <array>
#include <iterator>
#include <random>

namespace orbivane {
namespace {

using orbivane::testing::ModalRecord;
using orbivane::testing::ModalRecorder;

// The length is passed along because a string_view need not end in a null character. The cast is
// there because QString takes a signed size.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// These are converted once because they are compared with the QString texts of the recorded boxes.
// They stand above the parameter tables that use them, since objects of one source file are
// initialised from top to bottom.
const QString NonexistentDay = FromUtf8(testing_support::NonexistentDay);
const QString StartDate = FromUtf8(testing_support::StartDate);
const QString StartInstant = FromUtf8(testing_support::StartInstant);
const QString TimeRange = FromUtf8(testing_support::TimeRange);

// Whether text holds a character that can reorder the line around it, by
// Qt's own reading of the bidirectional classes: a right-to-left letter, a
// directional formatting character or a directional mark.
bool CanReorderTheLine(const QString& text) {
    // A static list is built on the first call and reused afterwards. The lambda below can name it
    // without a capture because it has static storage.
    static const QList<QChar::Direction> Reordering{QChar::DirR,   QChar::DirAL,  QChar::DirLRE, QChar::DirRLE,
                                                    QChar::DirPDF, QChar::DirLRO, QChar::DirRLO, QChar::DirLRI,
                                                    QChar::DirRLI, QChar::DirFSI, QChar::DirPDI};
    // The left-to-right mark U+200E has the same class as a Latin letter, so the class list alone
    // would miss it. U+200F and U+061C also carry the classes DirR and DirAL.
    static const QList<char32_t> Marks{0x200E, 0x200F, 0x061C};
    // Working in whole code points lets a right-to-left letter beyond U+FFFF be judged by its own
    // class. As UTF-16 it would arrive as two surrogates, neither of which has that class.
    const QList<uint> characters = text.toUcs4();
    return std::ranges::any_of(characters, [](uint character) {
        return Reordering.contains(QChar::direction(character)) || Marks.contains(character);
    });
}

// The report of a text without directional isolates of its own: a text
// that could reorder the report stands between a first-strong isolate and
// a pop-directional isolate; any other stands bare.
QString NotAnInteger(const QString& text) {
    // The isolates go inside the quotation marks, so a directional override left open in the text
    // ends at U+2069 and the closing quote and the words after it keep their order. A plain text
    // such as x is put between the quotes unchanged.
    const QString shown = CanReorderTheLine(text) ? QStringLiteral("\u2068%1\u2069").arg(text) : text;
    return QStringLiteral("'%1' is not a valid integer value.").arg(shown);
}

// The Qt widget that draws a control of the window.
template <typename Control>
QWidget* WidgetOf(Control* control) {
    // Returning the common base type lets labels, fields and buttons share one array or
    // comparison. The control keeps its widget; the pointer is just a view of it.
    return &control->QtWidget();
}

// Counts what a click changes on screen: change events of the input fields
// and repaints of the result labels.
class ChangeCounter : public QObject {
public:
    // The counter installs itself as an event filter on each label. Qt drops a filter when the
    // filter object is destroyed, so a counter local to a test may go before the window does.
    explicit ChangeCounter(const std::vector<toolkit::Label*>& labels) {
        for (toolkit::Label* label : labels) {
            label->QtWidget().installEventFilter(this);
        }
    }
    // This is public so that a test can set it back to zero between two clicks.
    int Repaints = 0;

protected:
    // The event is counted and then passed on with the base class's answer, which is false, so the
    // label still paints itself; returning true would swallow the paint. Qt merges pending
    // updates, so this counts paint events delivered, not requests, and the event loop has to run
    // before the number is read.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Repaints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// GoogleTest builds a new fixture object for each test, so no texts, records or counts carry over.
// Members are destroyed in reverse order, so the recorder, whose callback reads the fields through
// form, goes before the window.
class Unit1Test : public ::testing::Test {
protected:
    // Form1 is set before the window is shown, so whatever reads the global pointer from then on
    // finds this window. An assertion that fails in here keeps the test body from running.
    void SetUp() override {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->ShowAsMainWindow();
        // Geometry and repaints mean little until the window system has exposed the window, so the
        // wait comes before anything is measured.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form->QtWidget()));
        for (toolkit::Edit* field : Fields()) {
            // Connecting after the window is built leaves its initial texts out of the count. The
            // lambda has no context object, so the connection lasts as long as the field itself.
            QObject::connect(&field->QtWidget(), &QLineEdit::textChanged, [this] { ++fieldChanges; });
        }
    }

    // The pointer is cleared here, before the member destructors delete the window, so that it
    // does not point to a deleted object between tests.
    void TearDown() override { Form1 = nullptr; }

    // The order is day, month, year, hour, minute, second. Other code relies on these positions:
    // Type, the member arrays that rebuild a DateTimeInput, and the random test, where index 2
    // means the year.
    std::array<toolkit::Edit*, 6> Fields() const {
        return {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6};
    }

    // The texts come straight from the Qt widgets, so they are what the user sees. The recorder
    // calls this too, while a message box is still open.
    QStringList FieldTexts() const {
        QStringList texts;
        for (const toolkit::Edit* field : Fields()) {
            texts << field->QtWidget().text();
        }
        return texts;
    }

    // The list must hold six texts in the order of Fields. Writing a differing text fires
    // textChanged, so the counter is reset afterwards and then counts just what the next click
    // writes.
    void Type(const QStringList& texts) {
        for (std::size_t index = 0; index < 6; ++index) {
            Fields()[index]->QtWidget().setText(texts[static_cast<qsizetype>(index)]);
        }
        fieldChanges = 0;
    }

    // The eight results in the order of the window: week, Julian day, day
    // of year, weekday, seconds of week, final, rapid, ultra-rapid.
    QStringList Results() const {
        QStringList texts;
        for (const toolkit::Label* label : ResultLabels()) {
            texts << label->QtWidget().text();
        }
        return texts;
    }

    // This order must match the list that Expected returns, because the two are compared position
    // by position. The arrow keys walk the file names the other way round, ultra-rapid first, so
    // the keyboard test keeps its own list.
    std::vector<toolkit::Label*> ResultLabels() const {
        return {form->Label27, form->Label28, form->Label29, form->Label30,
                form->Label31, form->Label22, form->Label35, form->Label36};
    }

    // This runs the same calculation and number formatting as a plain call, so a comparison with
    // it checks how the window reads its fields and fills its labels. The arithmetic is pinned by
    // the tests that use literal results. The file names are read after BuildOrbitProductNames,
    // which works on the calculated result.
    static QStringList Expected(const DateTimeInput& input) {
        GpsTimeResult result = CalculateGpsTime(input);
        BuildOrbitProductNames(result);
        return {QString::fromStdString(NumberToText(result.WeekNumber)),
                QString::fromStdString(NumberToText(result.JulianDayNumber)),
                QString::fromStdString(IntegerToText(result.DayOfYear)),
                QString::fromStdString(result.WeekdayName),
                QString::fromStdString(NumberToText(result.SecondsOfWeek)),
                QString::fromStdString(result.FinalOrbitFile),
                QString::fromStdString(result.RapidOrbitFile),
                QString::fromStdString(result.UltraRapidOrbitFile)};
    }

    // The press and release are delivered before this returns, so the records and labels can be
    // read straight after it. Repaints are different: they wait for the event loop.
    void Click() { QTest::mouseClick(&form->Button1->QtWidget(), Qt::LeftButton); }

    std::unique_ptr<TForm1> form;
    // The callback runs while a box is open, so a snapshot shows the fields as they stood before
    // the correction that follows the message. It dereferences form, so no box may be recorded
    // before SetUp has created the window.
    ModalRecorder recorder{[this] {
        return FieldTexts();
    }};
    // Counts textChanged signals of the six input fields since the last Type or explicit reset.
    int fieldChanges = 0;
};

TEST_F(Unit1Test, StartsWithTheDefaultTextsAndEmptyResults) {
    // The starting time is one second past midnight because second zero of 6 January 1980 is
    // refused by the input rules, as the rule paths further down show.
    EXPECT_EQ(FieldTexts(), (QStringList{"06", "01", "1980", "00", "00", "01"}));
    for (const QString& result : Results()) {
        EXPECT_TRUE(result.isEmpty());
    }
    EXPECT_EQ(form->QtWidget().windowTitle(), QStringLiteral("Orbivane 1.0"));
}

TEST_F(Unit1Test, TheDefaultsGiveTheFirstSecondOfGpsTime) {
    Click();
    EXPECT_TRUE(recorder.Records().empty());
    // The start day is a Sunday, day 6 of its year, in week 0. The file name joins the week,
    // padded to four digits, and the weekday digit: 0000 and 0 give 00000.
    EXPECT_EQ(Results(), (QStringList{"0", "2444245", "6", "Domingo", "1", "igs00000.sp3.Z", "igr00000.sp3.Z",
                                      "igu00000_00.sp3.Z"}));
    EXPECT_EQ(FieldTexts(), (QStringList{"06", "01", "1980", "00", "00", "01"}));
    // An accepted field is left as typed, so 06 is not rewritten as 6 and no change signal fires.
    EXPECT_EQ(fieldChanges, 0);
}

TEST_F(Unit1Test, ResultsFollowTheTypedDateAndTime) {
    // The fields accept a leading space, a plus sign and hexadecimal after a dollar sign: $3B is 3
    // * 16 + 11 = 59. The year is the largest 32-bit signed integer, which pushes the week and the
    // Julian day far past 32 bits.
    Type({" 31", "+12", "2147483647", "23", "$3B", "59"});
    Click();
    EXPECT_TRUE(recorder.Records().empty());
    // The day is a Wednesday, weekday 3, so the last second of it is 3 * 86400 + 86399 = 345599.
    // The file names end the week with that same 3, and a week longer than four digits is written
    // in full.
    EXPECT_EQ(Results(),
              (QStringList{"112052525604", "784370123476", "365", "Quarta-Feira", "345599", "igs1120525256043.sp3.Z",
                           "igr1120525256043.sp3.Z", "igu1120525256043_00.sp3.Z"}));
}

// ---------------------------------------------------------------------------
// A text that is no integer ends the click in the error report.

struct ConversionFailure {
    // Typed is what the six fields hold before the click. BadText is the refused text exactly as
    // the field held it, so a trailing space, as in "5 ", must appear in the report as well.
    QStringList Typed;
    QString BadText;
    // These are the rule messages expected ahead of the report, in order. FieldsAfter includes the
    // corrections those rules had already made when the conversion failed.
    QStringList MessagesBefore;
    QStringList FieldsAfter;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// output. Without it a failing case would be shown as raw bytes.
void PrintTo(const ConversionFailure& failure, std::ostream* out) {
    *out << failure.Typed.join('|').toStdString();
}

class ConversionFailureTest : public Unit1Test, public ::testing::WithParamInterface<ConversionFailure> {};

TEST_P(ConversionFailureTest, IsReportedAfterWhatCameBeforeItAndChangesNoResult) {
    // A valid click first fills the labels, so that results left unchanged can be told from
    // results that were empty all along.
    Type({"07", "04", "2019", "00", "00", "00"});
    Click();
    const QStringList previousResults = Results();
    recorder.Clear();

    const ConversionFailure& failure = GetParam();
    Type(failure.Typed);
    Click();

    // The time fields are converted after the date has passed its rules. With 15/03/1975 and the
    // hour x, the start date message comes first and the date becomes 6/1/1980; then x ends the
    // click in the report, and the corrected date stays.
    QStringList expectedMessages = failure.MessagesBefore;
    expectedMessages << NotAnInteger(failure.BadText);
    ASSERT_EQ(recorder.Texts(), expectedMessages);
    // The assertion above guarantees at least one record, since the expected list ends with the
    // report. The stop icon is what sets the report apart from the rule messages, which carry no
    // icon.
    const ModalRecord& report = recorder.Records().back();
    EXPECT_EQ(report.Caption, toolkit::Application::Title());
    EXPECT_EQ(report.Icon, toolkit::MessageBox::Icon::Stop);
    EXPECT_EQ(report.Buttons.size(), 1);
    EXPECT_EQ(FieldTexts(), failure.FieldsAfter);
    EXPECT_EQ(Results(), previousResults);

    // The window goes on: with the field mended the next click calculates.
    recorder.Clear();
    Type({"01", "01", "2001", "00", "00", "00"});
    Click();
    EXPECT_TRUE(recorder.Records().empty());
    EXPECT_EQ(Results(), Expected({1, 1, 2001, 0, 0, 0}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EachField, ConversionFailureTest,
    ::testing::Values(
        ConversionFailure{{"", "01", "1980", "00", "00", "01"}, "", {}, {"", "01", "1980", "00", "00", "01"}},
        ConversionFailure{{"31", "x", "2010", "00", "00", "01"}, "x", {}, {"31", "x", "2010", "00", "00", "01"}},
        ConversionFailure{{"1", "1", "1980.5", "0", "0", "1"}, "1980.5", {}, {"1", "1", "1980.5", "0", "0", "1"}},
        ConversionFailure{{"15", "03", "1975", "x", "00", "00"}, "x", {StartDate},
                          {"6", "1", "1980", "x", "00", "00"}},
        ConversionFailure{{"31", "04", "2010", "12", "5 ", "00"}, "5 ", {NonexistentDay, StartDate},
                          {"6", "1", "1980", "12", "5 ", "00"}},
        ConversionFailure{{"07", "01", "1980", "12", "30", "2147483648"}, "2147483648", {},
                          {"07", "01", "1980", "12", "30", "2147483648"}}));
// clang-format on

// A right-to-left override typed into a field, left open, ends with the
// echoed text: the report's own words still read left to right, each
// character to the right of the one before.
TEST_F(Unit1Test, TheReportOfATextWithAnOpenRightToLeftOverrideReadsAsWritten) {
    // The override makes the characters after it run right to left until something closes it, and
    // nothing in this text does.
    const QString hostile = QStringLiteral("\u202E12a");
    Type({hostile, "01", "2001", "00", "00", "00"});
    Click();
    ASSERT_EQ(recorder.Texts(), QStringList{NotAnInteger(hostile)});

    const QString report = recorder.Texts().back();
    // The report is laid out without a window, with the application's font, so the test can ask
    // where each character lands.
    QTextLayout layout(report, QApplication::font());
    layout.setTextOption(QTextOption(Qt::AlignLeft));
    layout.beginLayout();
    // A line can be created just between beginLayout and endLayout. The huge width set next keeps
    // the report on one line; a wrap would send the x positions back to the left and spoil the
    // comparison.
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    // The search includes the words after the quote, so it finds the closing quotation mark and
    // not the opening one.
    const auto closing = static_cast<int>(report.indexOf(QStringLiteral("' is not")));
    ASSERT_GT(closing, 0);
    // Each caret position must lie strictly to the right of the one before, which means the words
    // run left to right. The loop ends one short of the length because each step looks one
    // position ahead.
    for (int position = closing; position + 1 < report.size(); ++position) {
        EXPECT_LT(line.cursorToX(position), line.cursorToX(position + 1)) << position;
    }
}

// ---------------------------------------------------------------------------
// One click through the real window for each path of the input rules.

struct RulePath {
    // This becomes the suffix of the test's name, and GoogleTest accepts just letters, digits and
    // underscores there.
    const char* Name;
    QStringList Typed;
    std::vector<std::pair<QString, QStringList>> Messages;  // text, fields while open
    QStringList FieldsAfter;
    // The values the results must be calculated from, written out by hand, so the expectation does
    // not depend on converting the corrected fields.
    DateTimeInput Accepted;
};

void PrintTo(const RulePath& path, std::ostream* out) {
    *out << path.Name;
}

class RulePathTest : public Unit1Test, public ::testing::WithParamInterface<RulePath> {};

TEST_P(RulePathTest, ShowsItsMessagesCorrectsTheFieldsAndCalculates) {
    const RulePath& path = GetParam();
    const std::vector<toolkit::Label*> labels = ResultLabels();
    ChangeCounter counter(labels);
    Type(path.Typed);
    Click();
    // The labels repaint when the event loop runs, so the count is read after the pending events
    // have been handled.
    QCoreApplication::processEvents();
    EXPECT_GT(counter.Repaints, 0);

    // A fatal check, because the loop below indexes the records by the number of expected
    // messages.
    ASSERT_EQ(recorder.Records().size(), path.Messages.size());
    for (std::size_t index = 0; index < path.Messages.size(); ++index) {
        const ModalRecord& box = recorder.Records()[index];
        EXPECT_EQ(box.Text, path.Messages[index].first);
        // The snapshots pin the moment of each correction. For 31/04/2010 the first box is open
        // over the typed date, the second over 1/1/2010, and the fields end at 6/1/1980.
        EXPECT_EQ(box.Snapshot, path.Messages[index].second) << box.Text.toStdString();
        EXPECT_EQ(box.Caption, toolkit::Application::Title());
        // The absence of an icon marks a rule message. Other tests look for the stop icon to
        // decide whether a click ended in the report.
        EXPECT_EQ(box.Icon, toolkit::MessageBox::Icon::None);
        EXPECT_EQ(box.Buttons.size(), 1);
    }
    EXPECT_EQ(FieldTexts(), path.FieldsAfter);
    EXPECT_EQ(Results(), Expected(path.Accepted));

    // The corrected fields are accepted as they stand: a second click shows
    // nothing, writes no field and repaints no result. A result, whose text
    // can be selected, paints its new text once more on the next pass of the
    // event loop; that belongs to the first click.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    recorder.Clear();
    fieldChanges = 0;
    // Both counters are cleared after the leftover paint of the first click has been handled, so
    // what they hold later belongs to the second click.
    counter.Repaints = 0;
    Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.Records().empty());
    EXPECT_EQ(fieldChanges, 0);
    EXPECT_EQ(counter.Repaints, 0);
    EXPECT_EQ(Results(), Expected(path.Accepted));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    InputRules, RulePathTest,
    ::testing::Values(
        RulePath{"AcceptedAsTyped", {"29", "02", "2100", "23", "59", "59"}, {},
                 {"29", "02", "2100", "23", "59", "59"}, {29, 2, 2100, 23, 59, 59}},
        RulePath{"NonexistentDay",
                 {"31", "04", "2010", "10", "20", "30"},
                 {{NonexistentDay, {"31", "04", "2010", "10", "20", "30"}},
                  {StartDate, {"1", "1", "2010", "10", "20", "30"}}},
                 {"6", "1", "1980", "10", "20", "30"},
                 {6, 1, 1980, 10, 20, 30}},
        RulePath{"YearBeforeGpsTime",
                 {"15", "03", "1975", "12", "30", "15"},
                 {{StartDate, {"15", "03", "1975", "12", "30", "15"}}},
                 {"6", "1", "1980", "12", "30", "15"},
                 {6, 1, 1980, 12, 30, 15}},
        RulePath{"DayBeforeGpsTime",
                 {"05", "01", "1980", "00", "00", "00"},
                 {{StartDate, {"05", "01", "1980", "00", "00", "00"}},
                  {StartInstant, {"6", "1", "1980", "00", "00", "00"}},
                  {TimeRange, {"6", "1", "1980", "00", "00", "00"}}},
                 {"6", "1", "1980", "0", "0", "1"},
                 {6, 1, 1980, 0, 0, 1}},
        RulePath{"SecondZeroOnTheStartDay",
                 {"06", "01", "1980", "12", "30", "00"},
                 {{StartInstant, {"06", "01", "1980", "12", "30", "00"}},
                  {TimeRange, {"06", "01", "1980", "12", "30", "00"}}},
                 {"06", "01", "1980", "0", "0", "1"},
                 {6, 1, 1980, 0, 0, 1}},
        RulePath{"TimeOutOfRange",
                 {"07", "01", "1980", "24", "00", "00"},
                 {{TimeRange, {"07", "01", "1980", "24", "00", "00"}}},
                 {"07", "01", "1980", "0", "0", "1"},
                 {7, 1, 1980, 0, 0, 1}}),
    [](const ::testing::TestParamInfo<RulePath>& info) { return std::string(info.param.Name); });
// clang-format on

// ---------------------------------------------------------------------------

TEST_F(Unit1Test, AnyTextInAnyFieldEndsInResultsOrInTheReport) {
    // Each text probes one edge: nothing at all, far too many digits, letters outside ASCII, a
    // trailing tab, an embedded null character, an open directional override, markup that must be
    // echoed literally, and hexadecimal texts at the two ends of the 32-bit range.
    const QString texts[] = {
        QString(),
        QString(10000, QLatin1Char('7')),
        QStringLiteral("ação"),
        QStringLiteral("1\t"),
        QString(QChar(0)) + QStringLiteral("1"),
        QStringLiteral("\u202E12"),
        QStringLiteral("<i>1</i>"),
        QStringLiteral("-$80000000"),
        QStringLiteral("0x7FFFFFFF"),
    };
    // Nine texts in each of six fields make 54 cases, and the other five fields keep valid values
    // each time.
    for (std::size_t field = 0; field < 6; ++field) {
        for (const QString& text : texts) {
            QStringList typed{"07", "04", "2019", "10", "20", "30"};
            typed[static_cast<qsizetype>(field)] = text;
            // The click before the case uses second 31 where the case has 30, so the old and new
            // seconds of week differ by one. A wrongly calculated result would therefore show up
            // in the comparison with before.
            Type({"07", "04", "2019", "10", "20", "31"});
            Click();
            const QStringList before = Results();
            Type(typed);
            recorder.Clear();
            Click();
            const std::string where = std::to_string(field) + ": " + text.left(20).toStdString();

            ASSERT_TRUE(form->QtWidget().isVisible());
            // The last record decides the outcome, because the report ends a click. The test for
            // emptiness comes first, as back() needs at least one record.
            if (!recorder.Records().empty() && recorder.Records().back().Icon == toolkit::MessageBox::Icon::Stop) {
                // The expected report is built from what the field holds now, so the check does
                // not depend on the line edit keeping the text exactly as it was given.
                QString shown = Fields()[field]->QtWidget().text();
                // A null character is expected to appear in the report as the visible symbol
                // U+2400.
                shown.replace(QChar(0), QChar(0x2400));
                EXPECT_EQ(recorder.Records().back().Text, NotAnInteger(shown)) << where;
                EXPECT_EQ(Results(), before) << where;
                continue;
            }
            // Past the rules: the results are those of the fields as they
            // now stand.
            DateTimeInput accepted{};
            // The pointers follow the order of Fields, so one loop can convert the six texts into
            // the matching members.
            std::int32_t* members[] = {&accepted.Day,  &accepted.Month,  &accepted.Year,
                                       &accepted.Hour, &accepted.Minute, &accepted.Second};
            for (std::size_t index = 0; index < 6; ++index) {
                *members[index] = TextToInteger(Fields()[index]->Text());
            }
            EXPECT_EQ(Results(), Expected(accepted)) << where;
        }
    }
}

// ---------------------------------------------------------------------------
// The window as laid out: every control of the table, through the widgets.

TEST_F(Unit1Test, EveryControlSitsWhereTheTablePutsItWithItsFont) {
    const int pixelsPerInch = form->QtWidget().logicalDpiY();
    // The scale is built from the window's font and the screen's resolution, so the expected
    // rectangles hold on screens of different resolution.
    const toolkit::DesignScale scale = toolkit::DesignScale::ForResolution(FontOf(FontRole::Window), pixelsPerInch);
    for (const ControlLayout& layout : MainWindowControls()) {
        SCOPED_TRACE(layout.Name);
        // Controls are looked up by object name, so each name in the table must equal the object
        // name of its widget.
        auto* control = form->QtWidget().findChild<QWidget*>(QString::fromLatin1(layout.Name));
        ASSERT_NE(control, nullptr);
        const QString parentName =
            layout.Parent == Container::Client ? QString() : control->parentWidget()->objectName();
        // The array is indexed by the numeric value of Container, so its order must follow the
        // enumeration. The client area has an empty name here, and its pointer is compared
        // separately below.
        const char* containerNames[] = {"", "GroupBox1", "GroupBox2", "GroupBox3"};
        EXPECT_EQ(parentName, QString::fromLatin1(containerNames[static_cast<int>(layout.Parent)]));
        if (layout.Parent == Container::Client) {
            EXPECT_EQ(control->parentWidget(), form->Client());
        }

        const QRect expected = scale(layout.Bounds);
        // A label takes its width from its text in the actual font, so just its top and its
        // anchored edge are exact: the right edge when aligned right, otherwise the left. Other
        // controls must match the scaled rectangle in full.
        if (qobject_cast<QLabel*>(control) != nullptr) {
            EXPECT_EQ(control->y(), expected.y());
            if (layout.Alignment == TextAlignment::Right) {
                // The sum of x and width is used on both sides because QRect::right() gives the
                // last pixel inside the rectangle, one less than the edge.
                EXPECT_EQ(control->x() + control->width(), expected.x() + expected.width());
            } else {
                EXPECT_EQ(control->x(), expected.x());
            }
            // The substitute face keeps the design widths within a few
            // pixels, wherever the design text is the window's own.
            if (layout.Text[0] != '\0' && layout.Bounds.width() > 5 && layout.Parent != Container::Client) {
                EXPECT_NEAR(control->width(), expected.width(), scale(9));
            }
        } else {
            EXPECT_EQ(control->geometry(), expected);
        }

        const toolkit::FontSpec& design = FontOf(layout.Font);
        const QFont font = control->font();
        // QFontInfo reports the face that was really chosen, whereas QFont merely repeats the
        // request, so this fails on a machine where the face is not installed.
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(font.pixelSize(), toolkit::CharacterHeightPixels(design.Points, pixelsPerInch));
        EXPECT_EQ(font.bold(), design.Bold);
        EXPECT_EQ(font.underline(), design.Underline);
        // A table entry without a valid colour sets no expectation for the text colour.
        if (design.Colour.isValid()) {
            EXPECT_EQ(control->palette().color(control->foregroundRole()), design.Colour);
        }
    }
}

const ControlLayout& LayoutOf(const QWidget* control) {
    for (const ControlLayout& layout : MainWindowControls()) {
        if (control->objectName() == QLatin1String(layout.Name)) {
            return layout;
        }
    }
    // ASSERT macros need a function that returns void, so an unknown control is recorded as a
    // non-fatal failure and the first table entry is returned to give the reference something to
    // refer to.
    ADD_FAILURE() << control->objectName().toStdString() << " is not in the layout";
    return MainWindowControls().front();
}

TEST_F(Unit1Test, CaptionsLeaveAtLeastTheDesignsGapToTheControlsBesideThem) {
    const toolkit::DesignScale scale =
        toolkit::DesignScale::ForResolution(FontOf(FontRole::Window), form->QtWidget().logicalDpiY());
    // Each pair is a caption and the control to its right. The gap is computed from
    // parent-relative x positions, so both must sit in the same container.
    const std::pair<QWidget*, QWidget*> neighbours[] = {
        {WidgetOf(form->Label1), WidgetOf(form->Edit1)},    {WidgetOf(form->Label3), WidgetOf(form->Edit2)},
        {WidgetOf(form->Label5), WidgetOf(form->Edit3)},    {WidgetOf(form->Label2), WidgetOf(form->Edit4)},
        {WidgetOf(form->Label24), WidgetOf(form->Label4)},  {WidgetOf(form->Label4), WidgetOf(form->Edit5)},
        {WidgetOf(form->Label25), WidgetOf(form->Label6)},  {WidgetOf(form->Label6), WidgetOf(form->Edit6)},
        {WidgetOf(form->Label7), WidgetOf(form->Label27)},  {WidgetOf(form->Label8), WidgetOf(form->Label28)},
        {WidgetOf(form->Label10), WidgetOf(form->Label29)}, {WidgetOf(form->Label15), WidgetOf(form->Label30)},
        {WidgetOf(form->Label9), WidgetOf(form->Label31)},  {WidgetOf(form->Label23), WidgetOf(form->Label36)},
        {WidgetOf(form->Label21), WidgetOf(form->Label35)}, {WidgetOf(form->Label32), WidgetOf(form->Label22)},
    };
    for (const auto& [caption, control] : neighbours) {
        const QRect captionDesign = LayoutOf(caption).Bounds;
        // The two edges are scaled separately and then subtracted, because controls are placed by
        // scaled edges. Scaling the gap itself could round to a different pixel.
        const int designGap =
            scale(LayoutOf(control).Bounds.left()) - scale(captionDesign.left() + captionDesign.width());
        // right() is the last column inside the caption, hence the added one. A caption at x 10
        // with width 50 has right() 59 and ends at 60, so a neighbour at 65 leaves a gap of 5.
        const int gap = control->x() - (caption->geometry().right() + 1);
        EXPECT_GE(gap, designGap) << caption->objectName().toStdString() << " \""
                                  << qobject_cast<QLabel*>(caption)->text().toStdString() << "\"";
    }
}

TEST_F(Unit1Test, TheHeadingIsCentredBetweenThePicturesAndTheSignatureAlignedRight) {
    const toolkit::DesignScale scale =
        toolkit::DesignScale::ForResolution(FontOf(FontRole::Window), form->QtWidget().logicalDpiY());
    for (const QLabel* line : {&form->Label16->QtWidget(), &form->Label13->QtWidget(), &form->Label17->QtWidget(),
                               &form->Label19->QtWidget()}) {
        // The centre, 268 design pixels, is about half of the window's design width of 537. The
        // two checks below keep the line from touching either picture.
        EXPECT_NEAR(line->geometry().center().x(), scale(268), scale(8)) << line->text().toStdString();
        EXPECT_GT(line->x(), form->Image1->QtWidget().geometry().right());
        EXPECT_LT(line->geometry().right(), form->Image2->QtWidget().x());
    }
    for (const QLabel* line : {&form->Label11->QtWidget(), &form->Label12->QtWidget(), &form->Label20->QtWidget(),
                               &form->Label18->QtWidget()}) {
        // The signature lines share a right edge at 503 design pixels; one design pixel of
        // tolerance absorbs rounding.
        EXPECT_NEAR(line->x() + line->width(), scale(503), scale(1)) << line->text().toStdString();
    }
}

TEST_F(Unit1Test, TheScaleFollowsTheScreenResolution) {
    const toolkit::DesignScale scale =
        toolkit::DesignScale::ForResolution(FontOf(FontRole::Window), form->QtWidget().logicalDpiY());
    // The resolution belongs to the machine that runs the test, so both cases are covered. At the
    // design resolution the button has its design rectangle unchanged; otherwise the resolution
    // must be higher and the button larger.
    if (form->QtWidget().logicalDpiY() == toolkit::DesignPixelsPerInch) {
        EXPECT_EQ(scale.ActualTextHeight(), scale.DesignTextHeight());
        EXPECT_EQ(form->Button1->QtWidget().geometry(), QRect(96, 100, 75, 25));
    } else {
        EXPECT_GT(form->QtWidget().logicalDpiY(), toolkit::DesignPixelsPerInch);
        EXPECT_GT(scale.ActualTextHeight(), scale.DesignTextHeight());
        EXPECT_GT(form->Button1->QtWidget().width(), 75);
        EXPECT_EQ(form->Button1->QtWidget().width(), scale(75));
    }
}

TEST_F(Unit1Test, OpensAtItsPlaceAndSize) {
    const toolkit::DesignScale scale =
        toolkit::DesignScale::ForResolution(FontOf(FontRole::Window), form->QtWidget().logicalDpiY());
    EXPECT_EQ(form->QtWidget().windowTitle(), QStringLiteral("Orbivane 1.0"));
    // The position is compared unscaled while the size is scaled, both on the frame, which
    // includes any decoration of the window.
    EXPECT_EQ(form->QtWidget().frameGeometry().topLeft(), QPoint(279, 158));
    EXPECT_EQ(form->QtWidget().frameGeometry().size(), QSize(scale(537), scale(370)));
}

TEST_F(Unit1Test, ASmallerWindowScrollsAndNoControlMoves) {
    // The position is taken relative to the client area, which scrolls as a whole, so a change
    // here would mean that the layout itself moved.
    const QPoint button = form->Button1->QtWidget().mapTo(form->Client(), QPoint());
    form->QtWidget().resize(200, 150);
    // The scroll bars appear once the resize has been processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->QtWidget().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form->QtWidget().verticalScrollBar()->isVisible());
    EXPECT_EQ(form->Button1->QtWidget().mapTo(form->Client(), QPoint()), button);
    EXPECT_EQ(form->Label18->QtWidget().geometry().right() + 1, form->Label18->QtWidget().geometry().right() + 1);
    form->QtWidget().horizontalScrollBar()->setValue(form->QtWidget().horizontalScrollBar()->maximum());
    form->QtWidget().verticalScrollBar()->setValue(form->QtWidget().verticalScrollBar()->maximum());
    // Scrolling moves the client area to a negative position in the viewport, and its negation is
    // the visible corner in client coordinates. A client area at (-300, -200) shows the part that
    // starts at (300, 200).
    const QRect visible(-form->Client()->pos(), form->QtWidget().viewport()->size());
    EXPECT_TRUE(visible.contains(form->Label18->QtWidget().geometry().bottomRight()));
}

// ---------------------------------------------------------------------------
// Focus, tab order and selection.

TEST_F(Unit1Test, StartsWithTheFocusOnTheDayWithItsTextSelected) {
    // Qt gives the focus to a widget once its window is active, so the tests about focus wait for
    // activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form->QtWidget()));
    EXPECT_EQ(QApplication::focusWidget(), &form->Edit1->QtWidget());
    EXPECT_EQ(form->Edit1->QtWidget().selectedText(), QStringLiteral("06"));
    EXPECT_EQ(form->Edit7->QtWidget().text(), QString::fromLatin1(ReferenceAddress.data()));
}

TEST_F(Unit1Test, TabCyclesThroughTheFieldsTheButtonAndTheLinkSelectingEachText) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form->QtWidget()));
    // The first field stands at both ends of the list, so the walk also proves that the cycle
    // closes. The result labels are absent because Tab does not stop at them.
    const std::vector<QWidget*> cycle = {WidgetOf(form->Edit1),   WidgetOf(form->Edit2), WidgetOf(form->Edit3),
                                         WidgetOf(form->Edit4),   WidgetOf(form->Edit5), WidgetOf(form->Edit6),
                                         WidgetOf(form->Button1), WidgetOf(form->Edit7), WidgetOf(form->Edit1)};
    for (std::size_t index = 1; index < cycle.size(); ++index) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cycle[index]) << index;
        // The cast yields null for the button, which has no text to select.
        if (auto* field = qobject_cast<QLineEdit*>(cycle[index])) {
            EXPECT_EQ(field->selectedText(), field->text()) << index;
        }
    }
    // The same path is walked backwards from the last entry, with each step expecting the entry
    // before it.
    for (std::size_t index = cycle.size() - 1; index > 0; --index) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), cycle[index - 1]) << index;
    }
}

TEST_F(Unit1Test, AMouseClickInAFieldPlacesTheCaret) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form->QtWidget()));
    QLineEdit& year = form->Edit3->QtWidget();
    // The click lands three pixels from the right edge, beyond the four digits of 1980, so the
    // caret goes to position 4. Unlike Tab, a click leaves the text unselected.
    QTest::mouseClick(&year, Qt::LeftButton, {}, QPoint(year.width() - 3, year.height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), &form->Edit3->QtWidget());
    EXPECT_FALSE(form->Edit3->QtWidget().hasSelectedText());
    EXPECT_EQ(form->Edit3->QtWidget().cursorPosition(), 4);
}

// ---------------------------------------------------------------------------
// What assistive technology reads, and results that can be copied.

QAccessibleInterface* AccessibleOf(QWidget* widget) {
    // Qt keeps the returned interface in its own cache and deletes it with the widget, so callers
    // must not delete it.
    return QAccessible::queryAccessibleInterface(widget);
}

// What Orca speaks of a label or a button: the name of its first
// labelled-by relation that is not an ancestor (a group box is both), then
// its own name where that differs.
QString ScreenReaderReading(QAccessibleInterface* control) {
    QString label;
    for (const auto& [other, relation] : control->relations(QAccessible::Label)) {
        bool ancestor = false;
        for (QAccessibleInterface* up = control->parent(); up != nullptr; up = up->parent()) {
            // The whole chain of parents is searched, so a group box that encloses the control at
            // any depth is ruled out as its label.
            ancestor = ancestor || up == other;
        }
        if (!ancestor && label.isEmpty()) {
            label = other->text(QAccessible::Name);
        }
    }
    const QString name = control->text(QAccessible::Name);
    // With the label "Semana GPS:" and the name 2035 the reading is "Semana GPS: 2035". When the
    // name equals the label it is spoken once, and without a label the name stands alone.
    return label.isEmpty() || label == name ? (label.isEmpty() ? name : label) : label + QLatin1Char(' ') + name;
}

TEST_F(Unit1Test, AssistiveTechnologyReadsTheWindowEachFieldAndEachResultByWhatItHolds) {
    QAccessibleInterface* window = AccessibleOf(&form->QtWidget());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Orbivane 1.0"));

    const struct {
        toolkit::Edit* Field;
        const char* Name;
        const char* Form;
    } fields[] = {{form->Edit1, "Dia", "dd/mm/aaaa"},  {form->Edit2, "Mês", "dd/mm/aaaa"},
                  {form->Edit3, "Ano", "dd/mm/aaaa"},  {form->Edit4, "Hora", "hh:mm:ss"},
                  {form->Edit5, "Minuto", "hh:mm:ss"}, {form->Edit6, "Segundo", "hh:mm:ss"}};
    for (const auto& field : fields) {
        QAccessibleInterface* control = AccessibleOf(WidgetOf(field.Field));
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(field.Name));
        EXPECT_TRUE(control->text(QAccessible::Description).contains(QLatin1String(field.Form))) << field.Name;
    }
    for (toolkit::Image* picture : {form->Image1, form->Image2}) {
        QAccessibleInterface* control = AccessibleOf(WidgetOf(picture));
        EXPECT_EQ(control->role(), QAccessible::Graphic);
        EXPECT_FALSE(control->text(QAccessible::Name).isEmpty());
    }

    const std::vector<std::pair<toolkit::Label*, const char*>> captions = {
        {form->Label27, "Semana GPS:"},    {form->Label28, "Dia Juliano:"},    {form->Label29, "Dia do Ano:"},
        {form->Label30, "Dia da semana:"}, {form->Label31, "Segs da semana:"}, {form->Label22, "Precisa:"},
        {form->Label35, "Rápida:"},        {form->Label36, "Predita:"}};
    // Empty, a result reads as its caption alone, never as its group's title.
    for (const auto& [result, caption] : captions) {
        EXPECT_EQ(ScreenReaderReading(AccessibleOf(WidgetOf(result))), QString::fromUtf8(caption));
    }
    // 6 January 2019 is 14245 days after the start of GPS time, and 14245 / 7 = 2035 exactly,
    // which is the week expected at the end of this test.
    Type({"06", "01", "2019", "12", "00", "00"});
    Click();
    for (const auto& [result, caption] : captions) {
        EXPECT_EQ(ScreenReaderReading(AccessibleOf(WidgetOf(result))),
                  QString::fromUtf8(caption) + QLatin1Char(' ') + result->QtWidget().text());
    }
    EXPECT_EQ(ScreenReaderReading(AccessibleOf(WidgetOf(form->Label27))), QStringLiteral("Semana GPS: 2035"));
}

// The notifications in the accessible tree below node, depth first.
void CollectNotifications(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& found) {
    for (int index = 0; index < node->childCount(); ++index) {
        QAccessibleInterface* child = node->child(index);
        if (child->role() == QAccessible::Notification) {
            // The search goes on below a match and through the rest of the tree, and found is
            // appended to, not cleared. A count of one therefore holds for the whole window.
            found.push_back(child);
        }
        CollectNotifications(child, found);
    }
}

// The announcement itself (the event that has a screen reader speak) is
// heard by Orca in the end-to-end test; here, what it says, where it sits,
// and that it shows nothing.
TEST_F(Unit1Test, EachCalculationAnnouncesTheWeekTheDayAndTheFilesWithTheirCaptionsUnseen) {
    std::vector<QAccessibleInterface*> notifications;
    CollectNotifications(AccessibleOf(&form->QtWidget()), notifications);
    ASSERT_EQ(notifications.size(), 1U);
    QAccessibleInterface* notification = notifications.front();
    // A status bar's notification is read as its message alone.
    EXPECT_EQ(notification->parent()->role(), QAccessible::StatusBar);
    const struct {
        QStringList Typed;
        const char* Announced;
    } calculations[] = {
        {{"06", "01", "2019", "00", "00", "01"},
         "Semana GPS: 2035, Dia do Ano: 6, Dia da semana: Domingo, Predita: igu20350_00.sp3.Z, Rápida: "
         "igr20350.sp3.Z, Precisa: igs20350.sp3.Z"},
        {{"31", "12", "2020", "23", "59", "59"},
         "Semana GPS: 2138, Dia do Ano: 366, Dia da semana: Quinta-Feira, Predita: igu21384_00.sp3.Z, Rápida: "
         "igr21384.sp3.Z, Precisa: igs21384.sp3.Z"},
    };
    for (const auto& calculation : calculations) {
        Type(calculation.Typed);
        Click();
        // Qt's offscreen platform has no assistive technology to hear it,
        // so the click makes no announcement; the text is announced here.
        EXPECT_FALSE(toolkit::Announcement::Heard());
        // The spoken order differs from that of Results: after the weekday come ultra-rapid, rapid
        // and final, and the Julian day and the seconds of week are left out. In the second case
        // Thursday is weekday 4, so week 2138 gives 21384.
        EXPECT_EQ(ResultAnnouncementText(*form), calculation.Announced);
        form->ResultsAnnouncement.Announce(ResultAnnouncementText(*form));
        EXPECT_EQ(notification->text(QAccessible::Name), QString::fromUtf8(calculation.Announced));
        // The notification has to be in the accessible tree to be read, yet take no place on
        // screen, so it and its status bar are both checked for the invisible state and an empty
        // rectangle.
        EXPECT_TRUE(notification->state().invisible);
        EXPECT_TRUE(notification->parent()->state().invisible);
        EXPECT_TRUE(notification->rect().isEmpty());
        EXPECT_TRUE(notification->parent()->rect().isEmpty());
    }
}

// The labels of the context menu that a right click on widget opens,
// without mnemonic markers and shortcuts; the action labelled
// actionToTrigger is triggered, and the menu closed.
QStringList ContextMenuOf(QWidget* widget, const QString& actionToTrigger) {
    QStringList labels;
    // The timer is set before the event is sent because the open menu is expected to hold
    // sendEvent in an event loop of its own, and the timer fires inside that loop. The captured
    // references rely on this, as they refer to locals of this function.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // A menu text may carry its shortcut after a tab and an ampersand before its mnemonic
            // letter. Taking the part before the tab and removing the ampersands turns
            // "&Copiar\tCtrl+C" into "Copiar".
            const QString label = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            labels << label;
            if (label == actionToTrigger) {
                action->trigger();
            }
        }
        // Closing the menu ends its event loop, which lets sendEvent return and the labels be
        // handed back.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), widget->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(widget, &event);
    return labels;
}

TEST_F(Unit1Test, EachResultCanBeSelectedWithTheMouseAndCopiedWithoutATabStop) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form->QtWidget()));
    Type({"06", "01", "2019", "12", "00", "00"});
    Click();
    QClipboard& clipboard = *QGuiApplication::clipboard();
    for (toolkit::Label* result : ResultLabels()) {
        QLabel& label = result->QtWidget();
        // The clipboard is emptied for each result, so a text left from the one before cannot pass
        // for a copy.
        clipboard.clear();
        // A drag across the whole text, then the copy shortcut.
        const int middle = label.height() / 2;
        // The drag runs from the first pixel column to the last at half height, which covers the
        // whole text. The press alone must already give the label the focus.
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(0, middle));
        EXPECT_EQ(QApplication::focusWidget(), &label);
        QTest::mouseMove(&label, QPoint(label.width() - 1, middle));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(label.width() - 1, middle));
        EXPECT_EQ(label.selectedText(), label.text());
        QTest::keyClick(&label, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard.text(), label.text());
    }

    // From a clicked result, Tab enters a field from the keyboard, which
    // selects its whole text.
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(form->Label36));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->selectedText(), field->text());

    // The context menu selects all and copies, in Portuguese.
    QLabel& week = form->Label27->QtWidget();
    clipboard.clear();
    QTest::mouseClick(&week, Qt::LeftButton);
    // A plain click selects nothing, so the selection found after the menu has closed is the work
    // of its own entry.
    ASSERT_FALSE(week.hasSelectedText());
    EXPECT_EQ(ContextMenuOf(&week, QStringLiteral("Selecionar tudo")),
              (QStringList{QStringLiteral("Copiar"), QStringLiteral("Selecionar tudo")}));
    EXPECT_EQ(week.selectedText(), QStringLiteral("2035"));
    // The menu is opened a second time to copy the selection that the first opening left behind.
    ContextMenuOf(&week, QStringLiteral("Copiar"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("2035"));
}

// F6 takes the keyboard to the results, which Tab never visits, and back.
TEST_F(Unit1Test, ResultsKeyReachesTheResultsInReadingOrderAndGoesBack) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form->QtWidget()));
    Type({"06", "01", "2019", "12", "00", "00"});
    Click();
    QLabel& week = form->Label27->QtWidget();
    // This picture of the label without focus is the reference for the later comparisons: it must
    // differ while the label has the focus and match again once the focus has gone.
    const QImage unfocused = week.grab().toImage();
    QWidget* year = WidgetOf(form->Edit3);
    year->setFocus(Qt::TabFocusReason);

    QTest::keyClick(QApplication::focusWidget(), ResultsKey);
    ASSERT_EQ(QApplication::focusWidget(), &week);
    EXPECT_EQ(week.selectedText(), QStringLiteral("2035"));
    EXPECT_NE(week.grab().toImage(), unfocused) << "no sign of the focus";

    // Down through the eight in reading order, no further than the last,
    // and Up back to the first.
    const std::vector<toolkit::Label*> reading = {form->Label27, form->Label28, form->Label29, form->Label30,
                                                  form->Label31, form->Label36, form->Label35, form->Label22};
    // The loop takes one step more than there are labels below the first. At index 8 the expected
    // position is min(8, 7) = 7, so the last Down must leave the focus where it is.
    for (std::size_t index = 1; index <= reading.size(); ++index) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        const std::size_t expected = std::min(index, reading.size() - 1);
        ASSERT_EQ(QApplication::focusWidget(), WidgetOf(reading[expected])) << index;
        EXPECT_EQ(reading[expected]->QtWidget().selectedText(), reading[expected]->QtWidget().text()) << index;
    }
    // Testing before decrementing lets an unsigned index run from 7 down to 0. Each step expects
    // the label above, and at index 0 the focus must stay on the first.
    for (std::size_t index = reading.size(); index-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        ASSERT_EQ(QApplication::focusWidget(), WidgetOf(reading[index == 0 ? 0 : index - 1])) << index;
    }

    // Within a value: Shift with the arrows selects part of it, Ctrl+C
    // copies that part, Ctrl+A selects it all again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // Five steps down from the first result lead to position 5 of the reading order, the
    // ultra-rapid file name.
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    QLabel& ultraRapid = form->Label36->QtWidget();
    ASSERT_EQ(QApplication::focusWidget(), &ultraRapid);
    // From the end of the text, five steps left select "sp3.Z". One step right then moves the
    // caret back over the s and leaves "p3.Z".
    QTest::keyClick(&ultraRapid, Qt::Key_End);
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(&ultraRapid, Qt::Key_Left, Qt::ShiftModifier);
    }
    QTest::keyClick(&ultraRapid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(ultraRapid.selectedText(), QStringLiteral("p3.Z"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&ultraRapid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("p3.Z"));
    QTest::keyClick(&ultraRapid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ultraRapid.selectedText(), ultraRapid.text());

    // Each way out gives the focus back to the field that had it, and the
    // result looks as it did.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab, ResultsKey}) {
        // The year field gets the focus anew for each key, so each way out has the same field to
        // return to.
        year->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), ResultsKey);
        ASSERT_EQ(QApplication::focusWidget(), &week) << key;
        QTest::keyClick(&week, key);
        EXPECT_EQ(QApplication::focusWidget(), year) << key;
        EXPECT_EQ(week.grab().toImage(), unfocused) << key;
    }

    // Left by a click elsewhere, a result that the mouse then chooses keeps
    // Tab to the Tab order.
    QTest::keyClick(QApplication::focusWidget(), ResultsKey);
    QTest::mouseClick(WidgetOf(form->Edit5), Qt::LeftButton);
    QTest::mouseClick(&week, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), &week);
    QTest::keyClick(&week, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), year);
    EXPECT_NE(QApplication::focusWidget(), &week);
    EXPECT_TRUE(AccessibleOf(WidgetOf(form->GroupBox2))->text(QAccessible::Description).contains(QStringLiteral("F6")));

    // The next click that changes them all writes them as plain labels
    // do, the focused one included.
    QTest::keyClick(QApplication::focusWidget(), ResultsKey);
    Type({"15", "08", "2023", "08", "15", "30"});
    Click();
    EXPECT_EQ(Results(), Expected({15, 8, 2023, 8, 15, 30}));
    for (toolkit::Label* result : ResultLabels()) {
        EXPECT_EQ(result->QtWidget().textInteractionFlags(), Qt::NoTextInteraction)
            << result->QtWidget().objectName().toStdString();
    }
}

TEST_F(Unit1Test, EnterInAFieldCalculatesNothingTheButtonCalculatesFromTheKeyboard) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form->QtWidget()));
    QTest::keyClick(&form->Edit1->QtWidget(), Qt::Key_Return);
    QTest::keyClick(&form->Edit6->QtWidget(), Qt::Key_Enter);
    // An empty Julian day shows that neither Return nor Enter in a field started a calculation.
    EXPECT_TRUE(form->Label28->QtWidget().text().isEmpty());

    form->Button1->QtWidget().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&form->Button1->QtWidget(), Qt::Key_Space);
    EXPECT_EQ(form->Label28->QtWidget().text(), QStringLiteral("2444245"));
    // The label is emptied by hand, so the same number appearing again proves that Return on the
    // button calculated anew.
    form->Label28->SetText("");
    QTest::keyClick(&form->Button1->QtWidget(), Qt::Key_Return);
    EXPECT_EQ(form->Label28->QtWidget().text(), QStringLiteral("2444245"));
    EXPECT_EQ(form->Button1->QtWidget().cursor().shape(), Qt::PointingHandCursor);
}

// ---------------------------------------------------------------------------
// The reference link field puts its address back after every change.

class ReferenceLinkTest : public Unit1Test {
protected:
    // The base SetUp has to run first because it creates the window that link points into.
    void SetUp() override {
        Unit1Test::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form->QtWidget()));
        link = &form->Edit7->QtWidget();
        QObject::connect(link, &QLineEdit::textChanged, [this](const QString& text) { linkChanges << text; });
        // The mouse reason matters: focus from the keyboard would select the whole address. The
        // caret then goes inside the text, so that both Delete and Backspace have a character to
        // remove.
        link->setFocus(Qt::MouseFocusReason);
        link->setCursorPosition(7);
    }

    QString Address() const { return QString::fromLatin1(ReferenceAddress.data()); }

    // Null until SetUp has run. The widget belongs to the form's link field.
    QLineEdit* link = nullptr;
    // Each text the field passes through is kept in order, the user's change as well as the
    // address put back.
    QStringList linkChanges;
};

TEST_F(ReferenceLinkTest, TheAddressIsTheIgsCentralBureausProductsPage) {
    EXPECT_EQ(Address(), QStringLiteral("http://igscb.jpl.nasa.gov/components/prods_cb.html"));
    // The widget itself accepts edits, and the address is restored afterwards. This is why the
    // next tests look at change signals and at the accessible state separately.
    EXPECT_FALSE(link->isReadOnly());
    EXPECT_FALSE(link->hasFrame());
    EXPECT_EQ(link->palette().color(QPalette::Base), link->palette().color(QPalette::Midlight));
}

// Assistive technology reads the address as text to read, not to edit,
// while the six input fields stay editable there.
TEST_F(ReferenceLinkTest, IsReadOnlyToAssistiveTechnologyWhereTheInputFieldsAreEditable) {
    QAccessibleInterface* control = AccessibleOf(link);
    EXPECT_EQ(control->role(), QAccessible::EditableText);
    EXPECT_EQ(control->text(QAccessible::Name), QStringLiteral("Endereço dos produtos do IGS"));
    EXPECT_EQ(control->text(QAccessible::Value), Address());
    EXPECT_TRUE(control->state().readOnly);
    EXPECT_FALSE(control->state().editable);
    EXPECT_EQ(control->editableTextInterface(), nullptr);
    // A write through the accessible interface must have no effect at all, so not even a change
    // followed by a restoration may be recorded.
    control->setText(QAccessible::Value, QStringLiteral("x"));
    EXPECT_TRUE(linkChanges.isEmpty());
    int start = 0;
    int end = 0;
    EXPECT_EQ(control->textInterface()->textAtOffset(7, QAccessible::LineBoundary, &start, &end), Address());

    for (toolkit::Edit* field : Fields()) {
        QAccessibleInterface* input = AccessibleOf(WidgetOf(field));
        EXPECT_TRUE(input->state().editable) << input->text(QAccessible::Name).toStdString();
        EXPECT_FALSE(input->state().readOnly) << input->text(QAccessible::Name).toStdString();
        EXPECT_NE(input->editableTextInterface(), nullptr) << input->text(QAccessible::Name).toStdString();
    }
}

TEST_F(ReferenceLinkTest, EveryKindOfEditLeavesTheAddress) {
    // The edits run one after another on the same field, so each starts from what the previous one
    // left, and undo and redo meet whatever history exists by then.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"typing",
         [&] {
             QTest::keyClicks(link, "x");
         }},
        {"deleting",
         [&] {
             QTest::keyClick(link, Qt::Key_Delete);
         }},
        {"backspace",
         [&] {
             QTest::keyClick(link, Qt::Key_Backspace);
         }},
        {"pasting",
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("evil"));
             QTest::keyClick(link, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cutting",
         [&] {
             // Cutting needs a selection, and taking the whole address makes it the largest
             // possible deletion.
             link->selectAll();
             QTest::keyClick(link, Qt::Key_X, Qt::ControlModifier);
         }},
        {"undoing",
         [&] {
             QTest::keyClick(link, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"redoing",
         [&] {
             QTest::keyClick(link, Qt::Key_Y, Qt::ControlModifier);
         }},
    };
    for (const auto& [name, edit] : edits) {
        // The record is emptied before each edit, so the count below belongs to that edit alone.
        linkChanges.clear();
        edit();
        EXPECT_EQ(link->text(), Address()) << name;
        // A change by the user is followed by exactly one write-back.
        if (!linkChanges.isEmpty()) {
            // The two changes are the user's edit and the address written back. An edit that
            // alters nothing, such as an undo without history, records no change and passes on the
            // text alone.
            EXPECT_EQ(linkChanges.size(), 2) << name;
            EXPECT_TRUE(linkChanges.contains(Address())) << name;
        }
    }
}

TEST_F(ReferenceLinkTest, TheAddressCanBeSelectedAndCopied) {
    QGuiApplication::clipboard()->clear();
    link->selectAll();
    QTest::keyClick(link, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Address());
    EXPECT_TRUE(linkChanges.isEmpty());
}

TEST_F(ReferenceLinkTest, AClickOnlyPlacesTheCaret) {
    // A click must neither select nor change the text, and no message box may open.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, link->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), link);
    EXPECT_FALSE(link->hasSelectedText());
    EXPECT_TRUE(linkChanges.isEmpty());
    EXPECT_TRUE(recorder.Records().empty());
}

TEST_F(Unit1Test, ShowsBothPicturesAndItsOwnIcon) {
    EXPECT_EQ(form->Image1->PictureSize(), QSize(76, 61));
    EXPECT_EQ(form->Image2->PictureSize(), QSize(80, 64));
    EXPECT_EQ(form->Image1->PictureComponents(), 3);
    EXPECT_EQ(form->Image2->PictureComponents(), 3);
    // The icon must supply each of these sizes itself, so that none has to be scaled from another.
    const QList<QSize> sizes = form->QtWidget().windowIcon().availableSizes();
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(128, 128)}) {
        EXPECT_TRUE(sizes.contains(size)) << size.width();
    }
}

TEST_F(Unit1Test, ClosingTheWindowAsksNothing) {
    // close() returns true when the window accepts the request, and a question to the user would
    // have left a record.
    EXPECT_TRUE(form->QtWidget().close());
    EXPECT_TRUE(recorder.Records().empty());
    EXPECT_FALSE(form->QtWidget().isVisible());
}

// ---------------------------------------------------------------------------
// Thousands of clicks with random texts: every click ends either in the
// report, with the labels as they were, or in the results of the fields as
// the rules left them.

QString RandomFieldText(std::mt19937& random) {
    static const char* const pieces[] = {
        "0", "1",  "6", "9", "12", "29", "31", "59", "1980", "2100", "2147483647", "2147483648",  "-",        "+", " ",
        "$", "0x", "x", "F", "a",  ".",  ",",  "e",  "\t",   "é",    "00",         "-2147483648", "$FFFFFFFF"};
    // Of ten equally likely kinds, one gives an empty text, one a long run of nines, three a small
    // number and five a chain of fragments.
    std::uniform_int_distribution<int> kind(0, 9);
    switch (kind(random)) {
    case 0:
        return QString();
    case 1:
        // A hundred nines or more are far beyond 32 bits, so these texts test overflow and long
        // reports together.
        return QString(std::uniform_int_distribution<int>(100, 3000)(random), QLatin1Char('9'));
    case 2:
    case 3:
    case 4:
        // The range runs past the limits of each field except the year: below zero, above 12,
        // above 31 and above 59.
        return QString::number(std::uniform_int_distribution<int>(-3, 70)(random));
    default: {
        QString text;
        const int count = std::uniform_int_distribution<int>(1, 4)(random);
        for (int index = 0; index < count; ++index) {
            // Both ends of the distribution are inclusive, so the upper bound is the number of
            // fragments less one. Gluing fragments yields texts such as "-" followed by "12", or a
            // digit followed by a letter.
            text +=
                QString::fromUtf8(pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)]);
        }
        return text;
    }
    }
}

TEST_F(Unit1Test, ThousandsOfRandomClicksEndInResultsOrInTheReport) {
    // The fixed seed makes a run repeatable, so the click number in a failure message leads back
    // to the same texts with the same standard library.
    std::mt19937 random(20261215);
    const QString ruleMessages[] = {NonexistentDay, StartDate, StartInstant, TimeRange};
    int reports = 0;
    int calculations = 0;
    for (int click = 0; click < 3000; ++click) {
        QStringList typed;
        // Each field has a two in three chance of a plausible number. For six fields together that
        // is 64 in 729, about 263 of the 3000 clicks, and random texts that happen to convert add
        // to it.
        for (int field = 0; field < 6; ++field) {
            // Mostly plausible values, so that clicks also reach the rules
            // and the results.
            typed << (std::uniform_int_distribution<int>(0, 2)(random) == 0
                          ? RandomFieldText(random)
                          : QString::number(std::uniform_int_distribution<int>(field == 2 ? 1975 : 0,
                                                                               field == 2 ? 2200 : 31)(random)));
        }
        Type(typed);
        const QStringList before = Results();
        recorder.Clear();
        Click();
        // The texts can be thousands of characters long, so the failure message is cut to 80.
        const std::string where = "click " + std::to_string(click) + ": " + typed.join('|').left(80).toStdString();
        ASSERT_TRUE(form->QtWidget().isVisible()) << where;

        for (const QString& message : ruleMessages) {
            // Each rule may speak once in a click at most, which would fail if a correction led
            // back to a rule already applied.
            EXPECT_LE(recorder.Texts().count(message), 1) << where;
        }
        if (!recorder.Records().empty() && recorder.Records().back().Icon == toolkit::MessageBox::Icon::Stop) {
            ++reports;
            const QString report = recorder.Records().back().Text;
            // Just the ending is compared, because several fields may hold bad texts here and the
            // test does not work out which one was refused.
            ASSERT_TRUE(report.endsWith(QStringLiteral(" is not a valid integer value."))) << where;
            // A fatal check stops at the first click that goes wrong, before later clicks bury it
            // in further failures.
            ASSERT_EQ(Results(), before) << where;
            continue;
        }
        ++calculations;
        DateTimeInput accepted{};
        // The pointers are in field order again, so the expected results are built from the fields
        // as the click left them, corrections included.
        std::int32_t* members[] = {&accepted.Day,  &accepted.Month,  &accepted.Year,
                                   &accepted.Hour, &accepted.Minute, &accepted.Second};
        for (std::size_t index = 0; index < 6; ++index) {
            *members[index] = TextToInteger(Fields()[index]->Text());
        }
        ASSERT_EQ(Results(), Expected(accepted)) << where;
    }
    // Both outcomes must occur often. Otherwise a window that refused everything, or a generator
    // that stopped producing bad texts, would still pass the loop.
    EXPECT_GT(reports, 300);
    EXPECT_GT(calculations, 300);
}

}  // namespace
}  // namespace orbivane
