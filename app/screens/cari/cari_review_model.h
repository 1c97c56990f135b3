#pragma once

#include <QList>
#include <QString>

#include "models/employee.h"
#include "services/cari_import_service.h"
#include "widgets/row_list_model.h"

// The rows of a current-account import under review, one card each in table order. The user
// changes a row's kind, what happens to it and the role of the person it makes through
// setData.
class CariReviewModel : public RowListModel<ParsedCariRow> {
public:
    enum Role {
        // "Yeni", or "%95 eşleşme".
        BadgeRole = Qt::UserRole + 1,
        BadgeColorRole,
        // "₺1234.50 · 05.03.2024 · Vade: 05.04.2024 · note".
        DetailRole,
        // A CariHareketTuru as int.
        TurRole,
        // ParsedCariRow::kSkip, kCreate or a person's id.
        TargetRole,
        TargetLabelRole,
        // "musteri" or "tedarikci".
        NewRoleRole,
        // Whether the row's movement goes to the person an earlier row makes: a new name
        // written alike ("AHMET YILMAZ" after "Ahmet Yılmaz") is one person, of that row's role.
        SharesPersonRole,
    };
    // One entry of the drop-down.
    struct Target {
        qint64 id = 0;
        QString label;
    };

    explicit CariReviewModel(QObject* parent = nullptr);

    // "Atla", "Yeni kişi oluştur", then "Ekle: <name>" for every customer and supplier of
    // `persons`, in their order.
    void setPersons(const QList<Employee>& persons);
    const QList<Target>& targets() const { return m_targets; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static QString detailOf(const ParsedCariRow& row);
    static QString badgeOf(const ParsedCariRow& row);

private:
    QString targetLabel(int place) const;
    // For each row, the earlier row whose new person it takes (CariImportOperations::personKey
    // alike, both made new), or -1.
    const QList<int>& sharedPersons() const;

    QList<Target> m_targets;
    mutable QList<int> m_shared;
    mutable bool m_sharedValid = false;
};
