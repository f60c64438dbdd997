// A plain Qt window with the main window's controls, by number and kind,
// and nothing else: no pictures, no icon, no fonts of its own, no toolkit
// layer. Its start-up and memory are the floor that the program is measured
// against.

#include "bench/ControlCounts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

namespace counts = orbivane::bench;

// Every position and size below derives from these pixel values, chosen to fit the 537 by 370
// window: the third group box ends at 8 + 2 * 168 + 160 = 504.
constexpr int MarginPixels = 8;
constexpr int RowPixels = 20;
constexpr int GroupWidthPixels = 160;
constexpr int GroupHeightPixels = 150;
constexpr int LabelColumnWidthPixels = 100;
constexpr int LabelsPerColumn = 9;
constexpr int PictureSizePixels = 64;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Declared after the application so that it is destroyed first: a QWidget must not outlive its
    // QApplication. The window owns, directly or through a group box, every control created below
    // with new.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(counts::WindowWidthPixels, counts::WindowHeightPixels);

    QGroupBox* groups[counts::GroupBoxCount];
    for (int index = 0; index < counts::GroupBoxCount; ++index) {
        groups[index] = new QGroupBox(QStringLiteral("Group %1").arg(index + 1), &window);
        groups[index]->setGeometry(MarginPixels + index * (GroupWidthPixels + MarginPixels), MarginPixels,
                                   GroupWidthPixels, GroupHeightPixels);
    }
    for (int index = 0; index < counts::LineEditCount; ++index) {
        auto* edit = new QLineEdit(QStringLiteral("%1").arg(index), groups[index % counts::GroupBoxCount]);
        // Edits are dealt round the three boxes, a new row after each round. The seventh (index 6)
        // lands in box 0, row 2, at y = 40 + 40 = 80 and ends at 100, above the button at 122.
        edit->setGeometry(MarginPixels, 2 * RowPixels + (index / counts::GroupBoxCount) * RowPixels,
                          GroupWidthPixels - 2 * MarginPixels, RowPixels);
    }
    auto* button = new QPushButton(QStringLiteral("Button"), groups[0]);
    button->setGeometry(MarginPixels, GroupHeightPixels - RowPixels - MarginPixels, GroupWidthPixels / 2, RowPixels);

    const int labelsTop = GroupHeightPixels + 2 * MarginPixels;
    for (int index = 0; index < counts::LabelCount; ++index) {
        auto* label = new QLabel(QStringLiteral("Label %1").arg(index + 1), &window);
        // Labels fill columns downwards: index 32 goes to column 3, row 5, at x = 308, y = 166 +
        // 100 = 266.
        label->move(MarginPixels + (index / LabelsPerColumn) * LabelColumnWidthPixels,
                    labelsTop + (index % LabelsPerColumn) * RowPixels);
    }
    for (int index = 0; index < counts::PictureCount; ++index) {
        auto* picture = new QWidget(&window);
        picture->setGeometry(counts::WindowWidthPixels - (index + 1) * (PictureSizePixels + MarginPixels), labelsTop,
                             PictureSizePixels, PictureSizePixels);
    }

    // Shown last, because children added to a window already visible stay hidden until shown
    // themselves.
    window.show();
    return QApplication::exec();
}
