#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

// "Cari ekstre PDF hazır": open, share or print the stored statement. Each action closes the
// sheet first.
class StatementReadySheet : public QDialog {
    Q_OBJECT
public:
    StatementReadySheet(const QString& path, const QByteArray& pdf, const QString& personName,
                        QWidget* parent = nullptr);
};
