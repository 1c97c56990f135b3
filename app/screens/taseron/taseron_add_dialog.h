#pragma once

#include "models/taseron_calisani.h"
#include "widgets/form_dialog.h"

class QLabel;
class QLineEdit;

// "Çalışan Ekle": a crew member's full name and job. "Ekle" refuses an empty name.
class TaseronAddDialog : public FormDialog {
    Q_OBJECT
public:
    explicit TaseronAddDialog(qint64 firmId, QWidget* parent = nullptr);

    // The member as typed, papers incomplete; call after the dialog was accepted.
    TaseronCalisani member() const;

protected:
    void check() override;

private:
    qint64 m_firmId;
    QLineEdit* m_name;
    QLabel* m_nameError;
    QLineEdit* m_job;
};
