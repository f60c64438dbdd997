#include "ModalRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMetaObject>

namespace orbivane::testing {

ModalRecorder::ModalRecorder(std::function<QStringList()> snapshot) : snapshot_(std::move(snapshot)) {
    qApp->installEventFilter(this);
}

ModalRecorder::~ModalRecorder() {
    qApp->removeEventFilter(this);
}

QStringList ModalRecorder::Texts() const {
    QStringList texts;
    for (const ModalRecord& record : records_) {
        texts << record.Text;
    }
    return texts;
}

bool ModalRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = dynamic_cast<toolkit::MessageBox*>(watched)) {
            ModalRecord record;
            record.Caption = box->windowTitle();
            record.Text = box->Text();
            record.Icon = box->Kind();
            for (const QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                record.Buttons << button->text();
            }
            record.ApplicationModal = box->isModal() && box->windowModality() == Qt::ApplicationModal;
            if (snapshot_) {
                record.Snapshot = snapshot_();
            }
            records_.push_back(record);
            // Closed from the box's own nested loop, as a user's click would,
            // once it stands where it is shown.
            const std::size_t index = records_.size() - 1;
            QMetaObject::invokeMethod(
                box,
                [this, box, index] {
                    records_[index].FrameGeometry = box->frameGeometry();
                    box->OkButton()->click();
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orbivane::testing
