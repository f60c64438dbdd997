#include "toolkit/AccessibleEdit.h"
#include "toolkit/Edit.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <array>
#include <memory>
#include <string>

namespace orbivane::toolkit {
namespace {

constexpr std::array Boundaries{QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                QAccessible::LineBoundary,     QAccessible::NoBoundary};

// The texts that the walks read: the window's defaults, the empty field,
// words, leading blanks, the reference address, accented letters composed
// and decomposed, a character outside the basic plane (a surrogate pair),
// two sentences, and a right-to-left word.
const QStringList WalkedTexts{
    QStringLiteral("06"),
    QStringLiteral("1980"),
    QString(),
    QStringLiteral("a b"),
    QStringLiteral("  15"),
    QStringLiteral("http://igscb.jpl.nasa.gov/components/prods_cb.html"),
    QStringLiteral("ação"),
    QStringLiteral("ac\u0327a\u0303o"),
    QStringLiteral("1\U0001F600 2"),
    QStringLiteral("Um. Dois... três?! 4"),
    QStringLiteral("\u05D0\u05D1 12"),
};

class AccessibleEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 100);
        edit = new Edit(&window);
        field = &edit->QtWidget();
        field->setGeometry(10, 10, 380, 21);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QAccessibleInterface* Interface() const { return QAccessible::queryAccessibleInterface(field); }
    QAccessibleTextInterface* Text() const { return Interface()->textInterface(); }

    QWidget window;
    Edit* edit = nullptr;
    QLineEdit* field = nullptr;
};

using TextQuery = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;

struct Answer {
    QString Text;
    int Start = 0;
    int End = 0;
};

Answer Ask(const QAccessibleTextInterface& text, TextQuery query, int offset, QAccessible::TextBoundaryType boundary) {
    Answer answer;
    answer.Text = (text.*query)(offset, boundary, &answer.Start, &answer.End);
    return answer;
}

// Every boundary type at every offset and a few beyond, before, at and
// after: each answer is the text of its span; the span at an offset holds
// it and touches its neighbours; the lines, paragraphs and the whole are
// the whole text; offsets outside the text have no span. Qt's own line
// edit never answers the word at the end of the text, so the walk is timed.
TEST_F(AccessibleEditTest, EveryBoundaryAnswersAtEveryOffsetWithTheSpanThatHoldsIt) {
    QElapsedTimer clock;
    clock.start();
    for (const QString& value : WalkedTexts) {
        field->setText(value);
        const QAccessibleTextInterface& text = *Text();
        const int length = static_cast<int>(value.size());
        ASSERT_EQ(text.characterCount(), length);
        for (const QAccessible::TextBoundaryType boundary : Boundaries) {
            for (int offset = -3; offset <= length + 2; ++offset) {
                const std::string where =
                    value.toStdString() + " boundary " + std::to_string(boundary) + " offset " + std::to_string(offset);
                SCOPED_TRACE(where);
                const Answer at = Ask(text, &QAccessibleTextInterface::textAtOffset, offset, boundary);
                const Answer before = Ask(text, &QAccessibleTextInterface::textBeforeOffset, offset, boundary);
                const Answer after = Ask(text, &QAccessibleTextInterface::textAfterOffset, offset, boundary);
                if (offset == -2) {
                    const Answer caret =
                        Ask(text, &QAccessibleTextInterface::textAtOffset, field->cursorPosition(), boundary);
                    EXPECT_EQ(at.Text, caret.Text);
                    EXPECT_EQ(at.Start, caret.Start);
                    continue;
                }
                if (offset < 0 || offset > length) {
                    for (const Answer& none : {at, before, after}) {
                        EXPECT_TRUE(none.Text.isEmpty());
                        EXPECT_EQ(none.Start, -1);
                        EXPECT_EQ(none.End, -1);
                    }
                    continue;
                }
                for (const Answer& answer : {at, before, after}) {
                    ASSERT_LE(0, answer.Start);
                    ASSERT_LE(answer.Start, answer.End);
                    ASSERT_LE(answer.End, length);
                    EXPECT_EQ(answer.Text, value.mid(answer.Start, answer.End - answer.Start));
                }
                EXPECT_LE(at.Start, offset);
                EXPECT_LE(offset, at.End);
                const bool emptyAtEnd = length == 0 || (offset == length && boundary == QAccessible::CharBoundary);
                EXPECT_EQ(at.Start == at.End, emptyAtEnd);
                EXPECT_EQ(before.End, at.Start == 0 ? 0 : at.Start);
                EXPECT_EQ(before.Start == before.End, at.Start == 0);
                EXPECT_EQ(after.Start, at.End);
                EXPECT_EQ(after.Start == after.End, at.End == length);
                if (boundary >= QAccessible::ParagraphBoundary) {
                    EXPECT_EQ(at.Text, value);
                }
            }
        }
    }
    EXPECT_LT(clock.elapsed(), 5000);
}

// Stepping from character to character gives back the text, with a
// surrogate pair and a letter with its combining mark each read as one.
TEST_F(AccessibleEditTest, TheCharactersOneAfterAnotherAreTheText) {
    for (const QString& value : WalkedTexts) {
        field->setText(value);
        QStringList characters;
        for (int offset = 0; offset < value.size();) {
            const Answer character =
                Ask(*Text(), &QAccessibleTextInterface::textAtOffset, offset, QAccessible::CharBoundary);
            ASSERT_GT(character.End, offset) << value.toStdString();
            characters << character.Text;
            offset = character.End;
        }
        EXPECT_EQ(characters.join(QString()), value);
        if (value == QStringLiteral("1\U0001F600 2")) {
            EXPECT_EQ(characters, (QStringList{"1", "\U0001F600", " ", "2"}));
        }
        if (value == QStringLiteral("ac\u0327a\u0303o")) {
            EXPECT_EQ(characters, (QStringList{"a", "c\u0327", "a\u0303", "o"}));
        }
    }
}

// The words are found whole, with the blanks between them a segment of
// their own, as Qt's line edit reads them; the word at the end of the text
// is the last one.
TEST_F(AccessibleEditTest, FindsTheWordsAndTheBlanksBetweenThem) {
    struct Case {
        QString Value;
        int Offset;
        QString Word;
        QString Before;
        QString After;
    };
    const Case cases[] = {
        {"a b", 0, "a", "", " "},    {"a b", 1, " ", "a", "b"},   {"a b", 2, "b", " ", ""},
        {"a b", 3, "b", " ", ""},    {"  15", 0, "  ", "", "15"}, {"  15", 3, "15", "  ", ""},
        {"1980", 4, "1980", "", ""}, {"ação", 2, "ação", "", ""},
    };
    for (const Case& word : cases) {
        SCOPED_TRACE(word.Value.toStdString() + " at " + std::to_string(word.Offset));
        field->setText(word.Value);
        const QAccessibleTextInterface& text = *Text();
        EXPECT_EQ(Ask(text, &QAccessibleTextInterface::textAtOffset, word.Offset, QAccessible::WordBoundary).Text,
                  word.Word);
        EXPECT_EQ(Ask(text, &QAccessibleTextInterface::textBeforeOffset, word.Offset, QAccessible::WordBoundary).Text,
                  word.Before);
        EXPECT_EQ(Ask(text, &QAccessibleTextInterface::textAfterOffset, word.Offset, QAccessible::WordBoundary).Text,
                  word.After);
    }
}

// Orca reads a field's text up to the end of the attribute run at the
// caret: the run is the whole text wherever the caret is, the end
// included.
TEST_F(AccessibleEditTest, TheAttributeRunIsTheWholeTextAtEveryOffset) {
    for (const QString& value : WalkedTexts) {
        field->setText(value);
        for (int offset = 0; offset <= value.size(); ++offset) {
            int start = -1;
            int end = -1;
            Text()->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << value.toStdString() << " at " << offset;
            EXPECT_EQ(end, value.size()) << value.toStdString() << " at " << offset;
        }
    }
}

TEST_F(AccessibleEditTest, IsEditableTextNamedAsTheFieldWithItsTextAsValue) {
    edit->SetAccessibleName("Ano");
    edit->SetAccessibleDescription("aaaa, da data dd/mm/aaaa");
    edit->SetText("1980");
    QAccessibleInterface* control = Interface();
    EXPECT_EQ(control->role(), QAccessible::EditableText);
    EXPECT_EQ(control->text(QAccessible::Name), QStringLiteral("Ano"));
    EXPECT_EQ(control->text(QAccessible::Description), QStringLiteral("aaaa, da data dd/mm/aaaa"));
    EXPECT_EQ(control->text(QAccessible::Value), QStringLiteral("1980"));
    const QAccessible::State state = control->state();
    EXPECT_TRUE(state.editable);
    EXPECT_FALSE(state.readOnly);
    EXPECT_TRUE(state.selectableText);
    EXPECT_TRUE(state.focusable);
}

// The box of each character lies within the field and left of the next,
// and the point in its middle finds the character again.
TEST_F(AccessibleEditTest, CharacterBoxesAndPointsMeet) {
    edit->SetText("1980");
    const QRect fieldOnScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
    int previousRight = fieldOnScreen.left();
    for (int offset = 0; offset < 4; ++offset) {
        const QRect box = Text()->characterRect(offset);
        ASSERT_FALSE(box.isEmpty()) << offset;
        EXPECT_TRUE(fieldOnScreen.contains(box)) << offset;
        EXPECT_GE(box.left(), previousRight) << offset;
        previousRight = box.left() + box.width() - 1;
        const int found = Text()->offsetAtPoint(box.center());
        EXPECT_TRUE(found == offset || found == offset + 1) << offset << " found " << found;
    }
    EXPECT_TRUE(Text()->characterRect(4).isEmpty());
}

TEST_F(AccessibleEditTest, TheCaretAndTheSelectionAreTheFields) {
    edit->SetText("1980");
    QAccessibleTextInterface& text = *Text();
    text.setSelection(0, 1, 3);
    EXPECT_EQ(field->selectedText(), QStringLiteral("98"));
    EXPECT_EQ(text.selectionCount(), 1);
    int start = 0;
    int end = 0;
    text.selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 3));
    text.removeSelection(0);
    EXPECT_EQ(text.selectionCount(), 0);
    text.setCursorPosition(2);
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_EQ(text.cursorPosition(), 2);
}

// An edit from assistive technology changes the text as the user's would,
// with the change event, and within the field's length bound.
TEST_F(AccessibleEditTest, EditsFromAssistiveTechnologyGoThroughTheField) {
    edit->SetText("1980");
    QStringList changes;
    edit->SetOnChange([&](QObject*) { changes << field->text(); });
    QAccessibleEditableTextInterface* editing = Interface()->editableTextInterface();
    ASSERT_NE(editing, nullptr);
    editing->insertText(4, QStringLiteral("5"));
    editing->deleteText(0, 1);
    editing->replaceText(0, 1, QStringLiteral("7"));
    editing->insertText(9, QStringLiteral("x"));
    editing->insertText(0, QString(LongestTextCharacters, QLatin1Char('1')));
    Interface()->setText(QAccessible::Value, QStringLiteral("06"));
    EXPECT_EQ(changes, (QStringList{"19805", "9805", "7805", "06"}));
}

// The reference field reads as read-only, offers no editing and refuses
// edits from assistive technology, while the user still edits it.
TEST_F(AccessibleEditTest, AFieldReadOnlyToAssistiveTechnologyRefusesItsEditsButNotTheUsers) {
    edit->SetText("http://igscb.jpl.nasa.gov/");
    QAccessibleInterface* control = Interface();
    QAccessibleEditableTextInterface* editing = control->editableTextInterface();
    ASSERT_NE(editing, nullptr);
    edit->SetReadOnlyToAssistiveTechnology();
    EXPECT_TRUE(IsReadOnlyToAssistiveTechnology(*field));

    control = Interface();
    EXPECT_TRUE(control->state().readOnly);
    EXPECT_FALSE(control->state().editable);
    EXPECT_TRUE(control->state().selectableText);
    EXPECT_EQ(control->editableTextInterface(), nullptr);
    editing->insertText(0, QStringLiteral("x"));
    control->setText(QAccessible::Value, QStringLiteral("y"));
    EXPECT_EQ(field->text(), QStringLiteral("http://igscb.jpl.nasa.gov/"));

    EXPECT_FALSE(field->isReadOnly());
    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, QStringLiteral("z"));
    EXPECT_EQ(field->text(), QStringLiteral("http://igscb.jpl.nasa.gov/z"));
    EXPECT_EQ(Text()->characterCount(), field->text().size());
}

}  // namespace
}  // namespace orbivane::toolkit
