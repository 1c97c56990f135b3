#pragma once

#include <QDateTime>
#include <QJsonObject>

#include <optional>

#include <QCoroTask>

#include "models/sozlesme.h"
#include "widgets/editor_page.h"

class AppState;
class LinkChoice;
class MoneyField;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The form of one contract, new or stored, as a page: kind, title, counterparty, project,
// amount and yearly increase, the start, end and renewal dates, the responsible person and a
// note. A new contract's input is kept as the draft "sozlesme_new". On a client there is no
// counterparty to choose: the persons are the office's, and a stored one stays as it is.
class SozlesmeEditor : public EditorPage {
    Q_OBJECT
public:
    static inline const QString kDraftKey = QStringLiteral("sozlesme_new");
    static inline const QString kAmountMessage = QStringLiteral("Geçerli bir tutar girin");
    static inline const QString kRateMessage = QStringLiteral("Geçerli bir oran girin");
    enum class DateRow { start, end, renewal };

    SozlesmeEditor(AppState& state, std::optional<Sozlesme> sozlesme, QWidget* parent = nullptr);

    // The contract the form would store now, its typed numbers read; none while one of them is
    // no number.
    std::optional<Sozlesme> formSozlesme() const;
    SozlesmeTuru tur() const { return m_tur; }
    std::optional<qint64> counterpartyId() const;
    bool projectsLoaded() const { return choicesLoaded(); }

    void pickDate(DateRow row) { dayRow(row)->pick(); }
    void clearDate(DateRow row) { dayRow(row)->clear(); }

signals:
    // The stored contract, just before the page closes.
    void saved(const Sozlesme& sozlesme);

protected:
    bool validate() override;
    QCoro::Task<bool> write() override;

private:
    void fillCounterparties();
    void setTur(SozlesmeTuru tur);
    DayRow* dayRow(DateRow row) const;
    // Chooses the counterparty, kept under the person's name when the drop-down does not offer
    // them.
    void setCounterparty(std::optional<qint64> id);
    QJsonObject collectDraft() const;
    void applyDraft(const QJsonObject& draft);
    void resetForm();

    AppState& m_state;
    std::optional<Sozlesme> m_sozlesme;
    bool m_counterparty;

    QButtonGroup* m_turChips;
    QLineEdit* m_title;
    QLabel* m_titleError;
    LinkChoice* m_cari = nullptr;
    LinkChoice* m_project;
    MoneyField* m_amount;
    QLabel* m_amountError;
    QLineEdit* m_rate;
    QLabel* m_rateError;
    DayRow* m_start;
    DayRow* m_end;
    DayRow* m_renewal;
    QLineEdit* m_responsible;
    QPlainTextEdit* m_note;

    SozlesmeTuru m_tur = SozlesmeTuru::musteri;
};
