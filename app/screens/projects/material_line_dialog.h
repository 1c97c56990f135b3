#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/stok_malzeme.h"
#include "utils/validators.h"
#include "widgets/form_dialog.h"

class LinkChoice;
class MoneyField;
class QLabel;
class QLineEdit;

// "Malzeme Ekle" or "Malzeme Düzenle": a material line of a project's budget or of a template,
// optionally picked from the stock under "Stoktan seç (opsiyonel)" (which fills the
// description, the unit and a cost price above 0). "Kaydet" closes only with a description and
// a quantity above 0, else "Açıklama ve miktar gerekli", and with a cost that reads.
class MaterialLineDialog : public FormDialog {
    Q_OBJECT
public:
    // What the line's fields hold.
    struct Line {
        std::optional<qint64> stokMalzemeId;
        QString description;
        double miktar = 0;
        QString unit;
        double birimMaliyet = 0;
    };

protected:
    // The names of the fields, their message and "Kaydet".
    struct Names {
        const char* stock;
        const char* description;
        const char* quantity;
        const char* unit;
        const char* cost;
        const char* error;
        const char* save;
        MessageLook errorLook = MessageLook::Small;
    };

    // `materials` are offered by name when there are any; `costRule` is the cost's sign.
    // `editing` names a stored line; unset, a line given is a stored one.
    MaterialLineDialog(const std::optional<Line>& existing, QList<StokMalzeme> materials,
                       const Names& names, const Validators::AmountRule& costRule, QWidget* parent,
                       std::optional<bool> editing = std::nullopt);

    // A stored line's fields (a budget's or a template's line).
    template <typename R>
    static std::optional<Line> lineOf(const std::optional<R>& stored);
    // The line as typed, trimmed; a stored material the stock no longer lists stays the line's.
    Line typed() const;
    // `record` with the typed fields; its id, owner and time stay.
    template <typename R>
    R typedInto(R record) const;
    void check() override;
    QLineEdit* description() const { return m_description; }

private:
    void pick();

    std::optional<qint64> m_stored;
    QList<StokMalzeme> m_materials;
    LinkChoice* m_stock = nullptr;
    QLineEdit* m_description;
    QLineEdit* m_quantity;
    QLineEdit* m_unit;
    MoneyField* m_cost;
    QLabel* m_error;
};

template <typename R>
std::optional<MaterialLineDialog::Line> MaterialLineDialog::lineOf(const std::optional<R>& stored)
{
    if (!stored) {
        return std::nullopt;
    }
    return Line{stored->stokMalzemeId, stored->description, stored->miktar, stored->unit,
                stored->birimMaliyet};
}

template <typename R>
R MaterialLineDialog::typedInto(R record) const
{
    const Line line = typed();
    record.stokMalzemeId = line.stokMalzemeId;
    record.description = line.description;
    record.unit = line.unit;
    record.miktar = line.miktar;
    record.birimMaliyet = line.birimMaliyet;
    return record;
}
