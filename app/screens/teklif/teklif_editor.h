#pragma once

#include <QJsonObject>
#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/teklif.h"
#include "models/teklif_kalemi.h"
#include "widgets/editor_page.h"

class AppState;
class DayRow;
class MoneyField;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// "Yeni Teklif" or "Teklifi Düzenle" as a page: customer, amount, lines, dates, status and
// note. A new quote's input is kept as the draft "teklif_new"; once a stored quote has lines,
// its amount is their sum and cannot be typed. Reads and writes go to this machine's database.
class TeklifEditor : public EditorPage {
    Q_OBJECT
public:
    static inline const QString kDraftKey = QStringLiteral("teklif_new");

    TeklifEditor(AppState& state, std::optional<Teklif> teklif, QWidget* parent = nullptr);

    // Reads the stored quote's lines; with any, the amount becomes their total in kuruş. A
    // failed read says so and keeps the stored amount, which cannot be typed over meanwhile.
    QCoro::Task<> loadKalemler();
    // The lines page of the stored quote; the lines are read again once it closes.
    void openKalemler();
    bool kalemBazli() const { return !m_kalemler.isEmpty(); }

signals:
    // The quote was stored; the page is closing.
    void saved();

protected:
    // The customer and the amount; a refusal says why and reveals its field.
    bool validate() override;
    QCoro::Task<bool> write() override;

private:
    void buildFields(QVBoxLayout* column);
    void setCustomer(std::optional<qint64> id);
    void setStatus(TeklifDurumu status);
    // The validity as its day's midnight.
    std::optional<qint64> validUntil() const;
    void showKalemler();
    QJsonObject collectDraft() const;
    void applyDraft(const QJsonObject& draft);
    void resetForm();

    AppState& m_state;
    std::optional<Teklif> m_teklif;

    LinkChoice* m_customer;
    MoneyField* m_amount;
    QLabel* m_amountHelp;
    QPushButton* m_linesCard = nullptr;
    DayRow* m_date;
    DayRow* m_valid;
    QButtonGroup* m_statusChips;
    QPlainTextEdit* m_note;

    TeklifDurumu m_status = TeklifDurumu::beklemede;
    QList<TeklifKalemi> m_kalemler;
    // The last read of the lines failed: whether there are any is not known.
    bool m_kalemlerUnread = false;
};
