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
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            ModalRecord record;
            record.Caption = box->windowTitle();
            record.Text = box->text();
            record.Format = box->textFormat();
            record.Icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                record.Buttons << button->text();
            }
            record.ApplicationModal = box->isModal() && box->windowModality() == Qt::ApplicationModal;
            record.FrameGeometry = box->frameGeometry();
            if (snapshot_) {
                record.Snapshot = snapshot_();
            }
            records_.push_back(record);
            // Closed from the box's own nested loop, as a user's click would.
            QMetaObject::invokeMethod(
                box, [box] { box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject(); },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orbivane::testing
