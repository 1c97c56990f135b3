#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/cash_book.h"
#include "models/onay_talebi.h"
#include "widgets/form_dialog.h"

class LinkChoice;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QWidget;

// The owner's answer to a pending request: "Onayla" or "Reddet", the book an approved expense
// is paid from ("Kaydet" waits for it), and an optional reason for a refusal.
class OnayDecisionDialog : public FormDialog {
    Q_OBJECT
public:
    OnayDecisionDialog(const OnayTalebi& talep, const QList<CashBook>& books,
                       QWidget* parent = nullptr);

    const OnayTalebi& request() const { return m_talep; }
    OnayDurumu decision() const { return m_decision; }
    void setDecision(OnayDurumu decision);
    // The chosen book of an approved expense and the trimmed reason of a refusal (none when
    // empty); none for the other decision, whose field is hidden but may still hold a choice.
    std::optional<qint64> bookId() const;
    std::optional<QString> reason() const;

private:
    bool needsBook() const;
    // "Kaydet" rests until an approved expense has its book: nothing is left to refuse.
    void check() override {}
    void refresh();

    OnayTalebi m_talep;
    OnayDurumu m_decision = OnayDurumu::onaylandi;
    QButtonGroup* m_choices;
    Section m_bookBlock;
    LinkChoice* m_book;
    Section m_reasonBlock;
    QLineEdit* m_reason;
    QPushButton* m_save = nullptr;
};
