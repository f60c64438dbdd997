#pragma once

#include "toolkit/MessageBox.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

// Readable test failures for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{';
    for (const QString& text : texts) {
        *out << '"' << text.toStdString() << "\" ";
    }
    *out << '}';
}

namespace orbivane::testing {

// What a modal box showed when it opened, and what the window showed
// behind it at that moment.
struct ModalRecord {
    QString Caption;
    QString Text;
    toolkit::MessageBox::Icon Icon = toolkit::MessageBox::Icon::None;
    QStringList Buttons;
    bool ApplicationModal = false;
    QRect FrameGeometry;
    QStringList Snapshot;
};

// Closes every message box of the toolkit as soon as it is shown, through
// its OK button, after recording it. The snapshot function, when set, is
// called while the box is open.
class ModalRecorder : public QObject {
public:
    explicit ModalRecorder(std::function<QStringList()> snapshot = {});
    ~ModalRecorder() override;

    const std::vector<ModalRecord>& Records() const { return records_; }
    QStringList Texts() const;
    void Clear() { records_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QStringList()> snapshot_;
    std::vector<ModalRecord> records_;
};

}  // namespace orbivane::testing
