#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/satis.h"
#include "models/satis_kalemi.h"

// The two rules of a quick sale before it is stored: whether it may be stored, and its total.
class SatisService {
public:
    static inline const QString kEmptyCart = QStringLiteral("Sepet boş — en az bir ürün ekleyin.");
    static inline const QString kQuantityNotPositive =
        QStringLiteral("Miktar sıfırdan büyük olmalı.");
    static inline const QString kNegativePrice = QStringLiteral("Birim fiyat negatif olamaz.");
    static inline const QString kUnreadQuantity = QStringLiteral("Geçerli bir miktar girin.");
    static inline const QString kUnreadPrice = QStringLiteral("Geçerli bir birim fiyat girin.");
    static inline const QString kTooLarge = QStringLiteral("Satış tutarı çok büyük.");
    static inline const QString kNoCashBook = QStringLiteral("Nakit tahsilat için bir kasa seçin.");
    static inline const QString kNoCustomer =
        QStringLiteral("Veresiye satış için bir müşteri seçin.");

    // The first message that refuses the sale, or none. Lines are checked in order, each its
    // quantity before its price, so the first bad line decides; a price of 0 is allowed. A
    // quantity, a line or a total that Money cannot hold in whole kuruş is refused too.
    static std::optional<QString> validate(std::optional<qint64> cashBookId,
                                           std::optional<qint64> customerId,
                                           const QList<SatisKalemi>& lines,
                                           SatisOdemeTuru odemeTuru);
    // Quantity times unit price over the lines, with every decimal kept.
    static double computeTotal(const QList<SatisKalemi>& lines);
};
