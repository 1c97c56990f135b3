#pragma once

#include "widgets/cut_corner_dialog.h"

class QLineEdit;

// "Projeye Dönüştür": the name of the project a quote becomes, offered filled in.
class TeklifProjectDialog : public CutCornerDialog {
    Q_OBJECT
public:
    TeklifProjectDialog(const QString& proposal, QWidget* parent = nullptr);

    // The typed name, trimmed.
    QString projectName() const;

private:
    QLineEdit* m_name;
};
