#pragma once

#include "widgets/cut_corner_dialog.h"

// "Servis Formu hazır": the saved form is opened, shared or printed from here; each choice
// closes the sheet first.
class ServisFormuSheet : public CutCornerDialog {
    Q_OBJECT
public:
    ServisFormuSheet(QString path, QByteArray pdf, QWidget* parent = nullptr);

private:
    void run(const std::function<void()>& action);

    QString m_path;
    QByteArray m_pdf;
};
