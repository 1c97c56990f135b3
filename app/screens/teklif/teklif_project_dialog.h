#pragma once

#include "widgets/form_dialog.h"

class QLineEdit;

// "Projeye Dönüştür": the name of the project a quote becomes, offered filled in.
class TeklifProjectDialog : public FormDialog {
    Q_OBJECT
public:
    TeklifProjectDialog(const QString& proposal, QWidget* parent = nullptr);

    // The typed name, trimmed.
    QString projectName() const;

protected:
    // Any name closes the dialog; the screen makes no project of an empty one.
    void check() override {}

private:
    QLineEdit* m_name;
};
