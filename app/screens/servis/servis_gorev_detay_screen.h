#pragma once

#include <QWidget>

#include <QCoroTask>

#include "models/servis_talebi.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A technician's view of one assigned request on a client machine: start the work, report it
// finished in the field, send photos and parts and leave a note, all through the office.
// Billing stays with the office; the view shows the request as it was opened, and closes when
// the office closed the request meanwhile, so that the list below reads it again.
class ServisGorevDetayScreen : public QWidget {
    Q_OBJECT
public:
    ServisGorevDetayScreen(ServisTalebi talep, QString deviceText, QString customerName,
                           QWidget* parent = nullptr);

    QCoro::Task<> updateDurum(ServisDurumu durum);
    QCoro::Task<> parcaEkle();
    QCoro::Task<> fotoEkle();

private:
    void setSaving(bool saving);
    void setUploading(bool uploading);
    void refreshSent();
    void close();

    ServisTalebi m_talep;
    bool m_saving = false;
    int m_photosSent = 0;
    int m_partsSent = 0;
    QPlainTextEdit* m_note;
    QPushButton* m_camera = nullptr;
    QPushButton* m_gallery = nullptr;
    QLabel* m_sent = nullptr;
    QPushButton* m_action = nullptr;
    QString m_actionText;
};
